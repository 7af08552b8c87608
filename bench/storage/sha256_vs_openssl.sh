#!/usr/bin/env bash
# SHA-256 of a 64 MiB file, side by side: our CSha256 (as picked, and portable) against
# "openssl dgst -sha256" with and without OpenSSL's use of the CPU's SHA extensions.
# Usage: bench/storage/sha256_vs_openssl.sh BUILD_DIR     (best of 7 runs each, file in page cache)
set -euo pipefail
build=${1:?build directory}
tool="$build/bench/storage/sha256_file"
data=$(mktemp)
trap 'rm -f "$data"' EXIT
head -c $((64 << 20)) /dev/urandom >"$data"

best_seconds() {  # best wall time of 7 runs of the command
  local best=999 start end
  for _ in 1 2 3 4 5 6 7; do
    start=$(date +%s.%N); "$@" >/dev/null; end=$(date +%s.%N)
    best=$(awk -v a="$start" -v b="$end" -v best="$best" 'BEGIN { t = b - a; print (t < best ? t : best) }')
  done
  echo "$best"
}
calc() { awk "BEGIN { printf \"%.2f\", $1 }"; }

[[ "$("$tool" "$data" | cut -d' ' -f1)" == "$(openssl dgst -sha256 -r "$data" | cut -d' ' -f1)" ]] ||
  { echo "digests differ" >&2; exit 1; }

ours=$(best_seconds "$tool" "$data")
ours_portable=$(best_seconds "$tool" --portable "$data")
openssl_ext=$(best_seconds openssl dgst -sha256 "$data")
openssl_noext=$(best_seconds env OPENSSL_ia32cap=:~0x20000000 openssl dgst -sha256 "$data")
mibs() { calc "64 / $1"; }
printf '%-44s %8s MiB/s\n' "CSha256 (block function as picked)" "$(mibs "$ours")" \
  "CSha256 portable block function" "$(mibs "$ours_portable")" \
  "openssl dgst -sha256" "$(mibs "$openssl_ext")" \
  "openssl dgst -sha256, SHA extensions masked" "$(mibs "$openssl_noext")"
printf 'ratio picked / openssl:                      %s\n' "$(calc "$openssl_ext / $ours")"
printf 'ratio picked / openssl without extensions:   %s\n' "$(calc "$openssl_noext / $ours")"
printf 'ratio portable / openssl without extensions: %s\n' "$(calc "$openssl_noext / $ours_portable")"

# In memory, without file reading: OpenSSL's own speed test beside the Google Benchmark figures.
speed() { "$@" openssl speed -evp sha256 -bytes 1048576 -seconds 3 2>/dev/null | awk 'END { printf "%.2f", $2 * 1000 / 1048576 }'; }
printf '%-44s %8s MiB/s\n' "openssl speed (in memory)" "$(speed env)" \
  "openssl speed, SHA extensions masked" "$(speed env OPENSSL_ia32cap=:~0x20000000)"
"$build/bench/storage/storage_bench" --benchmark_filter=Sha256 2>/dev/null | grep '^BM_'

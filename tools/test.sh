#!/usr/bin/env bash
# Builds everything and runs every test: the full suite, then the sanitizer build's share; ends
# with the names of the tests that failed, if any, above one line "N passed, M failed" over both.
#   tools/test.sh            everything
#   tools/test.sh --quick    the unit tests only (CTest label "quick"), in the main build
#   tools/test.sh -jN        build and test with N jobs (default: every core)
# The builds are CMakePresets.json's "default" and "asan" presets; WP_TEST_PRESETS names another
# pair (.ci/run: "ci ci-asan", warnings as errors). Extra CMake options come from WP_CMAKE_OPTIONS.
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
jobs=$(nproc)
for arg in "$@"; do
  case "$arg" in
    --quick) quick=true ;;
    -j[1-9]*) jobs=${arg#-j} ;;
    *) echo "usage: tools/test.sh [--quick] [-jN]" >&2; exit 2 ;;
  esac
done
[[ "$jobs" =~ ^[1-9][0-9]*$ ]] || { echo "tools/test.sh: -j needs a number of jobs, not '$jobs'" >&2; exit 2; }
read -r main_preset asan_preset <<<"${WP_TEST_PRESETS:-default asan}"
bash tools/setup.sh --test
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export NPM_CONFIG_UPDATE_NOTIFIER=false  # no "new version of npm" notice in the test output
read -r -a extra <<<"${WP_CMAKE_OPTIONS:-}"
passed=0
failed=0
failures=()

# Runs ctest with a test preset and adds its counts to the totals.
run_ctest() {
  local preset=$1
  shift
  local log status=0
  log=$(mktemp)
  ctest --preset "$preset" -j"$jobs" "$@" | tee "$log" || status=$?
  local total fails
  total=$(sed -n 's/.* tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -1)
  fails=$(sed -n 's/.* \([0-9]*\) tests failed out of.*/\1/p' "$log" | tail -1)
  # ctest's closing list: "The following tests FAILED:", then "  12 - name (Failed)" lines.
  while read -r name; do
    failures+=("$preset: $name")
  done < <(sed -n '/^The following tests FAILED:/,$ s/^[[:space:]]*[0-9]* - \(.*\) ([^)]*)$/\1/p' "$log")
  rm -f "$log"
  if [[ -z "$total" ]]; then
    failed=$((failed + 1))  # ctest itself did not finish
    failures+=("$preset: ctest did not finish")
  else
    passed=$((passed + total - fails))
    failed=$((failed + fails))
  fi
  return 0
}

cmake --preset "$main_preset" "${extra[@]}"
cmake --build --preset "$main_preset" -j"$jobs"
if $quick; then
  run_ctest "$main_preset" -L quick
else
  run_ctest "$main_preset"
  cmake --preset "$asan_preset" "${extra[@]}"
  cmake --build --preset "$asan_preset" -j"$jobs"
  run_ctest "$asan_preset"
fi
if [[ ${#failures[@]} -gt 0 ]]; then
  echo "Failed:"
  printf '  %s\n' "${failures[@]}"
fi
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]

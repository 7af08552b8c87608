#!/usr/bin/env bash
# Builds everything and runs every test: the full suite, then the sanitizer build's share; ends
# with the names of the tests that failed, if any, above one line "N passed, M failed" over both.
#   tools/test.sh            everything
#   tools/test.sh --quick    the unit tests only (CTest label "quick"), in the main build
# Extra CMake options come from WP_CMAKE_OPTIONS (.ci/run turns warnings into errors).
set -euo pipefail
cd "$(dirname "$0")/.."
quick=false
[[ "${1:-}" == "--quick" ]] && quick=true
bash tools/setup.sh --test
jobs=$(nproc)
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export NPM_CONFIG_UPDATE_NOTIFIER=false  # no "new version of npm" notice in the test output
read -r -a extra <<<"${WP_CMAKE_OPTIONS:-}"
passed=0
failed=0
failures=()

# Runs ctest in a build folder and adds its counts to the totals.
run_ctest() {
  local dir=$1
  shift
  local log status=0
  log=$(mktemp)
  (cd "$dir" && ctest --output-on-failure -j"$jobs" "$@") | tee "$log" || status=$?
  local total fails
  total=$(sed -n 's/.* tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -1)
  fails=$(sed -n 's/.* \([0-9]*\) tests failed out of.*/\1/p' "$log" | tail -1)
  # ctest's closing list: "The following tests FAILED:", then "  12 - name (Failed)" lines.
  while read -r name; do
    failures+=("$dir: $name")
  done < <(sed -n '/^The following tests FAILED:/,$ s/^[[:space:]]*[0-9]* - \(.*\) ([^)]*)$/\1/p' "$log")
  rm -f "$log"
  if [[ -z "$total" ]]; then
    failed=$((failed + 1))  # ctest itself did not finish
    failures+=("$dir: ctest did not finish")
  else
    passed=$((passed + total - fails))
    failed=$((failed + fails))
  fi
  return 0
}

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWP_TESTS=ON -DWP_BENCH=ON "${extra[@]}"
cmake --build build -j"$jobs"
if $quick; then
  run_ctest build -L quick
else
  run_ctest build
  cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DWP_SANITIZE=ON -DWP_TESTS=ON -DWP_BENCH=OFF "${extra[@]}"
  cmake --build build-asan -j"$jobs"
  run_ctest build-asan -L asan
fi
if [[ ${#failures[@]} -gt 0 ]]; then
  echo "Failed:"
  printf '  %s\n' "${failures[@]}"
fi
echo "$passed passed, $failed failed"
[[ $failed -eq 0 ]]

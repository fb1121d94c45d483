#!/usr/bin/env bash
# Command 2: set this machine up, build everything and run every test:
# unit, GL and end-to-end (under Xvfb when there is no display), then the
# unit tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

JOBS=$(nproc)
export WRAITHLY_PROBLEMS=stderr
export CCACHE_DIR="${CCACHE_DIR:-$PWD/.ccache}"

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$JOBS"

run_ctest() {
  if [ -n "${DISPLAY:-}" ]; then
    "$@"
  else
    xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" "$@"
  fi
}
run_ctest ctest --test-dir build --output-on-failure -j "$JOBS" --timeout 600

# The unit suites once more with the sanitizers (no assets, no window). The
# balance games (an hour of play each, minutes under the sanitizers) are left
# to the Release run; the soak scenarios here play a full house instead.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DWRAITHLY_SANITIZE=address,undefined \
  -DWRAITHLY_ASSETS=OFF -DWRAITHLY_BENCH=OFF -DWRAITHLY_GAME=OFF > /dev/null
cmake --build build-asan -j "$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS" -L unit -LE balance --timeout 600
echo "test.sh: every suite passed"

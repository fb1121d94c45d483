#!/usr/bin/env bash
# The soak: two hours of game time at eight times speed in a full house
# (35 rooms, their doors, a trap and four pieces of furniture in each, the
# visitor cap reached, two waves of bulldozers), with the bookkeeping of
# sprites, props and doors checked every 1000 sub-steps, in a simrun built
# with AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer.
# It takes minutes and is not part of test.sh.
#
#   scripts/soak.sh [MINUTES]     (default 120: the soak is played in three
#                                  equal parts with an awareness surge
#                                  before the second and the third)
#
# The build directory is build-asan (as test.sh configures it) unless
# WRAITHLY_SOAK_BUILD names another; it is configured when missing.
set -euo pipefail
cd "$(dirname "$0")/.."
MINUTES="${1:-120}"
BUILD="${WRAITHLY_SOAK_BUILD:-build-asan}"
export CCACHE_DIR="${CCACHE_DIR:-$PWD/.ccache}"

if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Debug -DWRAITHLY_SANITIZE=address,undefined \
    -DWRAITHLY_ASSETS=OFF -DWRAITHLY_BENCH=OFF -DWRAITHLY_GAME=OFF > /dev/null
fi
if ! grep -q '^WRAITHLY_SANITIZE:STRING=.*address' "$BUILD/CMakeCache.txt" ||
   ! grep -q '^WRAITHLY_SANITIZE:STRING=.*undefined' "$BUILD/CMakeCache.txt"; then
  echo "soak.sh: $BUILD is not built with address,undefined sanitizers" >&2
  exit 2
fi
cmake --build "$BUILD" -j2 --target simrun

PART=$(python3 -c "print(round($MINUTES / 3, 3))")
SCENARIO=$(mktemp --suffix=.sim)
trap 'rm -f "$SCENARIO"' EXIT
cat > "$SCENARIO" <<SIM
seed 11
mode 6
zoom 2
energy 1000000
fullhouse 7 5
check
speed 8
autoplay 5 wild
soak $PART
awareness 9000
soak $PART
awareness 9000
soak $PART
check
visitors
SIM

echo "soak.sh: $MINUTES minutes of game time at speed 8 in $BUILD"
START=$(date +%s)
status=0
WRAITHLY_PROBLEMS=stderr \
ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=0 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  "$BUILD/simrun" --assets content "$SCENARIO" || status=$?
echo "soak.sh: exit status $status after $(( $(date +%s) - START )) s of wall time"
exit "$status"

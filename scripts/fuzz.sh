#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, address and undefined-behaviour
# sanitizers) in build-fuzz and runs each for SECONDS (default 60).
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# Seeds come from our own files: the generated assets in build/Assets (run a
# normal build first for the richest corpus), content/ and content/mods/,
# plus a few small hand-made inputs. Corpora grow in build-fuzz/corpus/NAME;
# a finding is written to build-fuzz/findings/NAME/ and the script fails.
# Each run's log is build-fuzz/logs/NAME.log.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="$here/build-fuzz"
assets="$here/build/Assets"

all_targets=(fuzz_parse_save fuzz_atlas_description fuzz_frame_cache fuzz_font fuzz_wave fuzz_catalogue fuzz_mod_data fuzz_achievements)
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=("${all_targets[@]}")

if [ ! -f "$build/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DWRAITHLY_GAME=OFF -DWRAITHLY_ASSETS=OFF -DWRAITHLY_TESTS=OFF -DWRAITHLY_BENCH=OFF -DWRAITHLY_FUZZ=ON
fi
cmake --build "$build" -j2 --target "${targets[@]}"

seed() {  # seed NAME FILES...: copies existing files into the corpus
  local dir="$build/corpus/$1"
  shift
  mkdir -p "$dir"
  local f
  for f in "$@"; do [ -f "$f" ] && cp -f "$f" "$dir/seed-$(basename "$(dirname "$f")")-$(basename "$f")"; done
  return 0
}

seed_all() {
  shopt -s nullglob
  python3 "$here/fuzz/make_save_seeds.py" "$build/corpus/fuzz_parse_save" >/dev/null
  seed fuzz_atlas_description "$assets"/Atlas_*.json
  # Caches are written by the game on its first start; any build tree the
  # game has run in has them.
  local caches=("$assets"/*.jsonf "$here"/build-*/Assets/*.jsonf)
  seed fuzz_frame_cache "${caches[@]:0:12}"
  seed fuzz_font "$assets"/TestFont.bff
  local waves=("$assets"/*.wav)
  seed fuzz_wave "${waves[@]:0:6}"
  seed fuzz_catalogue "$here/content/Sprites.json" "$here"/content/mods/*/ModData.json
  seed fuzz_mod_data "$here"/content/mods/*/ModData.json
  seed fuzz_achievements "$here"/build/SaveFiles/Achievements.json
  python3 "$here/fuzz/make_small_seeds.py" "$build/corpus"
  shopt -u nullglob
}
seed_all

# Readers refuse anything larger than a real file of theirs is; these limits
# leave room for the seeds and for the fuzzer to grow them.
max_len() {
  case "$1" in
    fuzz_parse_save) echo 300000 ;;
    fuzz_catalogue) echo 200000 ;;
    fuzz_font) echo 300000 ;;
    *) echo 100000 ;;
  esac
}

mkdir -p "$build/logs"
failed=0
for target in "${targets[@]}"; do
  mkdir -p "$build/findings/$target" "$build/corpus/$target"
  log="$build/logs/$target.log"
  echo "== $target for ${seconds}s (log: $log)"
  # close_fd_mask=1 silences the readers' standard-output messages about
  # refused files; sanitizer reports go to standard error and stay.
  if ! "$build/$target" "$build/corpus/$target" -max_total_time="$seconds" -max_len="$(max_len "$target")" \
      -close_fd_mask=1 -print_final_stats=1 -artifact_prefix="$build/findings/$target/" -rss_limit_mb=2560 \
      >"$log" 2>&1; then
    echo "   FINDING: see $log and $build/findings/$target/"
    failed=1
  fi
  grep -E '^#[0-9]+.*(DONE|pulse)' "$log" | tail -n 1 || true
  grep -E 'stat::(number_of_executed_units|average_exec_per_sec|new_units_added|peak_rss_mb)' "$log" || true
done
exit $failed

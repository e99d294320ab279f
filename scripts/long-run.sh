#!/usr/bin/env bash
# The long run: the autopilot flies a headless run of two hours of game time (432,000 frames,
# or FRAMES) in the sanitizer build (build-asan, configured as scripts/test.sh does), from a
# strong plane (health, armor and guns at level 10) on stage 1, playing again after every game
# over. It passes with no sanitizer report and when neither the object count nor the resident
# memory grows past its bound; it prints both at the start, every ten minutes of game time and
# at the end, and the runs the autopilot finished.
#
#   bash scripts/long-run.sh [FRAMES] [SEED]
#
# Bounds. Objects: a stage scene holds about 1,200 objects when it loads and some hundreds more
# while waves, bullets, stars and a boss with its parts fly (2,100 in a busy tree); everything a
# stage made goes with its scene. A count above 2.5 times the one after loading can only be
# objects that are never freed. Memory: the first stages read and keep what each stage scene
# and boss needs (textures, templates, clips), and AddressSanitizer keeps freed blocks in
# quarantine (256 MB at most), so the growth is measured from the figure after the first ten
# minutes of game time, when the rotation's stage scenes have been seen: the end may be at most
# 1.5 times that plus 256 MiB (the quarantine filling up). A leak of a few hundred bytes a frame
# passes that over two hours and fails.
set -euo pipefail
cd "$(dirname "$0")/.."
frames="${1:-432000}"
seed="${2:-7}"
jobs=$(bash scripts/jobs.sh)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKP_WERROR=ON -DKP_SANITIZE=ON \
  -DKP_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs" --target kobbin-plane

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
binary=build-asan/kobbin-plane
"$binary" profile set health=10 armor=10 guns=10 --profile "$work/profile.db" >/dev/null

echo "long run: $frames frames, seed $seed, in $binary"
status=0
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  "$binary" --headless --scene 1 --autopilot --seed "$seed" --frames "$frames" \
  --profile "$work/profile.db" --verbose 2>"$work/log" || status=$?

grep -E 'figures after frame' "$work/log" || true
echo "runs over: $(grep -c 'autopilot: run .* over' "$work/log" || true); the last stages flown:"
grep -E 'autopilot: ' "$work/log" | tail -4 || true
if [ "$status" -ne 0 ] || grep -qE 'AddressSanitizer|LeakSanitizer|runtime error:' "$work/log"; then
  echo "long run: FAILED: exit $status, sanitizer reports:"
  grep -E -A20 'AddressSanitizer|LeakSanitizer|runtime error:' "$work/log" | head -80 || true
  exit 1
fi

# The figures: frame, objects, KiB.
grep -oE 'figures after frame [0-9]+: objects [0-9]+, resident memory [0-9]+' "$work/log" |
  sed -E 's/figures after frame ([0-9]+): objects ([0-9]+), resident memory ([0-9]+)/\1 \2 \3/' \
    >"$work/figures"
awk '
  NR == 1 { startObjects = $2; startKiB = $3 }
  NR == 2 { settledKiB = $3 }
  { if ($2 > maxObjects) maxObjects = $2; endFrame = $1; endObjects = $2; endKiB = $3; n = NR }
  END {
    if (n < 2) { print "long run: FAILED: no figures at the start and the end"; exit 1 }
    if (settledKiB == 0 || n == 2) settledKiB = startKiB
    objectBound = int(2.5 * startObjects)
    memoryBound = int(1.5 * settledKiB + 256 * 1024)
    printf "start: objects %d, resident memory %d KiB\n", startObjects, startKiB
    printf "end (frame %d): objects %d, resident memory %d KiB\n", endFrame, endObjects, endKiB
    printf "bounds: objects %d (most seen %d), memory %d KiB\n", objectBound, maxObjects, memoryBound
    if (maxObjects > objectBound) { print "long run: FAILED: the objects grew past the bound"; exit 1 }
    if (endKiB > memoryBound) { print "long run: FAILED: the memory grew past the bound"; exit 1 }
    print "long run: passed"
  }' "$work/figures"

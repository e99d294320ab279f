#!/usr/bin/env bash
# The game binary's frame, measured from outside: a headless "Woods" flight with every gun at
# level 10 (bench/woods_flight.input), timed as the difference between a 6,600-frame and a
# 600-frame run, best of 3 each, divided by the 6,000 frames between them. Start-up, loading
# and exit cancel out.
#
#   bash bench/binary_frame.sh [BINARY]    (default: build-release/kobbin-plane)
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
binary="${1:-$here/../build-release/kobbin-plane}"
if [[ ! -x "$binary" ]]; then
  echo "binary_frame.sh: no game binary at $binary (build it, or name it)" >&2
  exit 2
fi
input="$here/woods_flight.input"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
profile="$work/profile.db"
"$binary" profile set guns=10 --profile "$profile" >/dev/null

# Seconds of the best of three runs of N frames.
best_of_3() {
  local frames="$1" best="" t0 t1 dt
  for _ in 1 2 3; do
    t0=$(date +%s%N)
    SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$binary" --headless --scene Woods \
      --frames "$frames" --input "$input" --profile "$profile" >/dev/null 2>"$work/stderr" || {
      echo "binary_frame.sh: the $frames-frame run failed:" >&2
      cat "$work/stderr" >&2
      exit 1
    }
    t1=$(date +%s%N)
    dt=$((t1 - t0))
    if [[ -z "$best" || "$dt" -lt "$best" ]]; then best="$dt"; fi
  done
  echo "$best"
}

short=$(best_of_3 600)
long=$(best_of_3 6600)
awk -v s="$short" -v l="$long" 'BEGIN {
  printf "600 frames: %.1f ms, 6600 frames: %.1f ms (best of 3 each)\n", s / 1e6, l / 1e6
  printf "per frame: %.1f us\n", (l - s) / 6000 / 1e3
}'

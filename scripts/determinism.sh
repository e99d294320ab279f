#!/usr/bin/env bash
# The same seed and input script give the same world in two builds: runs a Woods flight in the
# Release-like build and in the sanitizer build, dumps the tree every EVERY frames in both and
# compares the dumps frame for frame. Builds nothing.
#   bash scripts/determinism.sh [BINARY_A] [BINARY_B]
#     default: build-test/kobbin-plane and build-asan/kobbin-plane
#   KP_DETERMINISM_FRAMES (default 240) and KP_DETERMINISM_EVERY (default 30)
# Fails with the first frame whose dumps differ and the object where they part.
set -euo pipefail
cd "$(dirname "$0")/.."
a=${1:-build-test/kobbin-plane}
b=${2:-build-asan/kobbin-plane}
frames=${KP_DETERMINISM_FRAMES:-240}
every=${KP_DETERMINISM_EVERY:-30}
scene=Woods seed=7 input=tests/data/replays/woods.input
for bin in "$a" "$b"; do
  if [ ! -x "$bin" ]; then
    echo "determinism: no game binary at $bin (build it first, see README)" >&2
    exit 2
  fi
done
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
checked=()
for ((f = 0; f <= frames; f += every)); do checked+=("$f"); done
for side in a b; do
  bin=${!side}
  dumps=()
  for f in "${checked[@]}"; do dumps+=(--dump-tree "$f:$out/$side-$f.json"); done
  SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin" --headless --scene "$scene" --seed "$seed" \
    --frames "$frames" --input "$input" "${dumps[@]}"
done
for f in "${checked[@]}"; do
  if ! cmp -s "$out/a-$f.json" "$out/b-$f.json"; then
    # "FILE FILE differ: byte N, line L": the object is the last one named before line L.
    line=$(cmp "$out/a-$f.json" "$out/b-$f.json" | awk '{print $NF}' || true)
    object=$(head -n "$line" "$out/a-$f.json" | grep '^   "path": ' | tail -n 1 |
      sed 's/^   "path": //; s/,$//')
    echo "determinism: $a and $b differ after frame $f, at the object ${object:-(the header)}" >&2
    echo "  $a: $(sed -n "${line}p" "$out/a-$f.json")" >&2
    echo "  $b: $(sed -n "${line}p" "$out/b-$f.json")" >&2
    exit 1
  fi
done
echo "determinism: $scene, seed $seed, $frames frames: the ${#checked[@]} dumps of both builds are identical"

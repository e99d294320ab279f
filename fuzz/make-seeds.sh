#!/usr/bin/env bash
# Makes the seed inputs of every fuzz target from the project's own files:
#   content  scenes, templates, families, parts and styles (content/ and tests/data/)
#   clip     clips and state-player controllers (content/ and tests/data/)
#   input    the input scripts the tests write, taken from their sources
#   record   profile records written by the codec (kp_fuzz_seeds), and those the tests spell out
#   replay   the committed replays (tests/data/replays/)
# Usage: fuzz/make-seeds.sh SEED_TOOL OUT_DIR   (SEED_TOOL: the built kp_fuzz_seeds)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
tool="$1"
out="$2"
rm -rf "$out"
mkdir -p "$out"/{content,clip,input,record,replay}

# Copies FILE to DIR under a name made of its path, so that files of the same name stay apart.
seed() {
  local file="$1" dir="$2" rel
  rel="${file#"$root"/}"
  cp "$file" "$dir/${rel//\//_}"
}

while IFS= read -r -d '' f; do
  case "$f" in
    */clips/* | */animators/*) seed "$f" "$out/clip" ;;
    *) seed "$f" "$out/content" ;;
  esac
done < <(find "$root/content" "$root/tests/data" -name '*.json' -print0)

# Input scripts: the string literals in the tests that start with "FRAME event".
n=0
while IFS= read -r literal; do
  n=$((n + 1))
  body="${literal:1:${#literal}-2}"
  printf '%b' "$body" >"$out/input/test-script-$n.txt"
done < <(grep -rhoE '"[0-9]+ (down|move|up|back|pause|resume)([^"\\]|\\.)*"' "$root/tests" | sort -u)

"$tool" "$out/record"
n=0
while IFS= read -r literal; do
  n=$((n + 1))
  printf '%s' "${literal:1:${#literal}-2}" >"$out/record/test-record-$n"
done < <(grep -rhoE '"-?[0-9]+(#-?[0-9]+)+"' "$root/tests" | sort -u)

while IFS= read -r -d '' f; do seed "$f" "$out/replay"; done < <(find "$root/tests/data/replays" -name '*.replay' -print0)

for t in content clip input record replay; do
  echo "make-seeds: $t: $(find "$out/$t" -type f | wc -l) seeds"
done

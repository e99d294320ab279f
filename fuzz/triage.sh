#!/usr/bin/env bash
# Groups the failing inputs of a target by what went wrong: the exception, the sanitizer's
# report or the promise broken, with the first frame in the game's own code.
# Usage: fuzz/triage.sh TARGET [FILE...]   (default: build-fuzz/artifacts/TARGET/*)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
t="$1"
shift
files=("$@")
if [ ${#files[@]} -eq 0 ]; then files=("$root/build-fuzz/artifacts/$t"/*); fi
for f in "${files[@]}"; do
  [ -f "$f" ] || continue
  out=$(ASAN_OPTIONS=detect_leaks=1 timeout 30 "$root/build-fuzz/fuzz/kp_fuzz_$t" -timeout=5 \
    -rss_limit_mb=2048 "$f" 2>&1 || true)
  what=$(echo "$out" | grep -m 1 -oE "what\(\): .*|broken promise: .*|SUMMARY: [A-Za-z]+: [a-z-]+|ERROR: libFuzzer: [a-z-]+|runtime error: .*" |
    sed -E "s/'[^']*'/'...'/g" || true)
  where=$(echo "$out" | grep -oE "$root/[^ ]+:[0-9]+" | grep -v FuzzMain | head -n 1 | sed "s#$root/##" || true)
  echo "${what:-passes} |${where}| $(basename "$f")"
done | sort | awk -F'|' '{key = $1 "|" $2; n[key]++; if (!(key in first)) first[key] = $3}
                          END {for (k in n) printf "%5d %s |%s\n", n[k], k, first[k]}' | sort -rn

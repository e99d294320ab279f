#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each for SECONDS (default 30), as many at once as there are jobs.
#
#   bash scripts/fuzz.sh [-j JOBS] [--keep-going] [SECONDS] [TARGET...]
#                                             targets: content clip input record replay (default: all)
#
# A run stops at its first crash, unless --keep-going: then each target runs in a child process
# that is restarted after a crash, hang or lack of memory, and every input that did it is kept.
#
# Seeds come from the project's own files (fuzz/make-seeds.sh); what a run learns is kept in
# build-fuzz/corpus/TARGET for the next. A crash, a hang (over 5 s on one input) or a run out
# of memory (over 2 GB) leaves its input in build-fuzz/artifacts/TARGET/ and fails the script;
# replay one with: build-fuzz/fuzz/kp_fuzz_TARGET FILE
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

jobs=""
keep_going=()
while [ $# -gt 0 ]; do
  case "$1" in
    -j) jobs="$2"; shift 2 ;;
    --keep-going) keep_going=(-fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1); shift ;;
    *) break ;;
  esac
done
seconds="${1:-30}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then targets=(content clip input record replay); fi

bash scripts/install-deps.sh
if [ -z "$jobs" ]; then
  jobs=$(bash scripts/jobs.sh)
  # A fuzzer may grow to its 2 GB limit.
  mem_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
  by_memory=$((mem_kb / (2 * 1024 * 1024)))
  if [ "$by_memory" -lt "$jobs" ]; then jobs=$by_memory; fi
  if [ "$jobs" -lt 1 ]; then jobs=1; fi
fi

build="$root/build-fuzz"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DKP_FUZZ=ON -DKP_BENCH=OFF
cmake --build "$build" -j "$jobs" --target fuzz
bash fuzz/make-seeds.sh "$build/fuzz/kp_fuzz_seeds" "$build/seeds" >/dev/null

declare -A max_len=([content]=65536 [clip]=65536 [input]=8192 [record]=8192 [replay]=16384)
declare -A dict=([content]=json.dict [clip]=json.dict [input]=input.dict [record]=record.dict
  [replay]=replay.dict)

run() {
  local t="$1"
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t" "$build/logs"
  # The seeds go in after the corpus folder, so new finds are written to the corpus only.
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    "$build/fuzz/kp_fuzz_$t" "$build/corpus/$t" "$build/seeds/$t" \
    -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len="${max_len[$t]}" \
    -dict="$root/fuzz/${dict[$t]}" -artifact_prefix="$build/artifacts/$t/" -print_final_stats=1 \
    ${keep_going[@]+"${keep_going[@]}"} >"$build/logs/$t.log" 2>&1
}

for t in "${targets[@]}"; do
  if [ -z "${max_len[$t]:-}" ]; then
    echo "fuzz: no target \"$t\" (content, clip, input, record, replay)" >&2
    exit 2
  fi
  rm -f "$build/artifacts/$t"/* 2>/dev/null || true
done

pids=()
names=()
status=0
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  run "$t" &
  pids+=($!)
  names+=("$t")
done
for i in "${!pids[@]}"; do
  wait "${pids[$i]}" || true
done

for t in "${targets[@]}"; do
  log="$build/logs/$t.log"
  # The last count: the final stats, or in a run that keeps going its last progress line.
  runs=$(awk '/stat::number_of_executed_units:/ {n = $2} /^#[0-9]+:? / {p = substr($1, 2)}
              END {sub(":", "", p); print n != "" ? n : p}' "$log")
  found=$(find "$build/artifacts/$t" -type f | sort)
  if [ -n "$found" ]; then
    status=1
    echo "fuzz: $t: ${runs:-?} runs; $(echo "$found" | wc -l) failing inputs, see $log:"
    grep -m 3 -E "what\(\)|broken promise|^==[0-9]+==ERROR|runtime error|ALARM|out-of-memory" "$log" || true
    echo "$found" | head -n 5 | sed 's/^/  /'
    echo "  (fuzz/triage.sh $t groups them by fault)"
  elif [ -z "$runs" ]; then
    status=1
    echo "fuzz: $t: did not run, see $log"
  else
    echo "fuzz: $t: ${runs} runs in ${seconds} s, no crash"
  fi
done
exit "$status"

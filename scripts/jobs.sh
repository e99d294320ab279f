#!/usr/bin/env bash
# Prints how many build and test jobs this machine takes: one a core (ninja alone would start
# two more than that), and fewer when memory is short. No file of the build needs more than
# about 0.5 GB to compile, 0.6 GB with the sanitizers: 1.5 GB a job leaves room for both.
set -euo pipefail
cores=$(nproc)
mem_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || echo 0)
jobs=$cores
if [ "${mem_kb:-0}" -gt 0 ]; then
  by_memory=$((mem_kb / (1536 * 1024)))
  if [ "$by_memory" -lt "$jobs" ]; then jobs=$by_memory; fi
fi
if [ "$jobs" -lt 1 ]; then jobs=1; fi
echo "$jobs"

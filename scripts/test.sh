#!/usr/bin/env bash
# Installs what the build needs, builds with warnings as errors and runs every test; then runs
# them again in a build with AddressSanitizer and UndefinedBehaviorSanitizer; then runs each
# fuzz target for KP_FUZZ_SECONDS (default 20; 0 skips them).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(bash scripts/jobs.sh)
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKP_WERROR=ON
cmake --build build-test -j "$jobs"
ctest --test-dir build-test --output-on-failure -j "$jobs"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKP_WERROR=ON -DKP_SANITIZE=ON -DKP_BENCH=OFF
cmake --build build-asan -j "$jobs"
# The "LongRun" suites (runs of many minutes of game time) ran above; under the sanitizers they
# would take hours: scripts/long-run.sh is their sanitizer run.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" -E "LongRun"

fuzz_seconds="${KP_FUZZ_SECONDS:-20}"
if [ "$fuzz_seconds" -gt 0 ]; then bash scripts/fuzz.sh "$fuzz_seconds"; fi

# The Release-like and the sanitizer build give the same world for the same seed and input.
bash scripts/determinism.sh build-test/kobbin-plane build-asan/kobbin-plane

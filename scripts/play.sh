#!/usr/bin/env bash
# Installs what the game needs, builds it (Release) and starts it in a window.
# Extra arguments go to the game: bash scripts/play.sh --fullscreen
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release -DKP_BENCH=OFF
cmake --build build-release --target kobbin-plane -j "$(bash scripts/jobs.sh)"
exec ./build-release/kobbin-plane "$@"

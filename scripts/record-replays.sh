#!/usr/bin/env bash
# Records the committed replays again, when the content or the game changes on purpose (the
# replay test refuses a replay of other content, and a changed game no longer matches it):
#   bash scripts/record-replays.sh [BINARY]      (default: build-test/kobbin-plane)
# Each replay under tests/data/replays/ is made from the input script beside it.
set -euo pipefail
cd "$(dirname "$0")/.."
binary=${1:-build-test/kobbin-plane}
if [ ! -x "$binary" ]; then
  echo "record-replays: no game binary at $binary (build it first, see README)" >&2
  exit 2
fi
# Woods (build index 1) on a scratch profile: a few hundred frames of play with a finger.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$binary" --headless --scene 1 --frames 450 \
  --input tests/data/replays/woods.input --record tests/data/replays/woods.replay
echo "record-replays: wrote tests/data/replays/woods.replay ($(grep -c ' in ' tests/data/replays/woods.replay) input lines)"

#!/usr/bin/env bash
# Screenshots of every main-gun attack over the Woods ground: the game's content with this
# fixture's scenes, the gun firing by itself. Usage: screens.sh BINARY OUTDIR
set -euo pipefail
bin=${1:?binary}
out=${2:?output folder}
here=$(cd "$(dirname "$0")" && pwd)
content=$(mktemp -d)
trap 'rm -rf "$content"' EXIT
cp -r "$here/../../../content/." "$content/"
cp -r "$here/scenes" "$here/templates" "$here/clips" "$here/build.json" "$content/"
mkdir -p "$out"
for weapon in 1_Waves 2_Rockets 3_FourLasers 4_Tesla 5_Bombs 6_Blades 7_FourLasersReversible; do
  sed "s#PlaneUniqueWeapon1_Waves#PlaneUniqueWeapon$weapon#" "$here/scenes/GunShow.json" \
    > "$content/scenes/GunShow.json"
  shots=()
  for frame in 40 80 140 230; do shots+=(--screenshot "$frame:$out/$weapon-$frame.png"); done
  "$bin" --headless --content "$content" --scene GunShow --frames 240 "${shots[@]}"
done

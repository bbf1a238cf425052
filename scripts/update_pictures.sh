#!/bin/sh
# Makes the reference frames of tests/pictures/ again from the current build, for
# when chapter 0 or its death picture change on purpose. Look
# at the new pictures before committing them.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
game="${1:-$root/build/src/app/tumbleverse}"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
XDG_CACHE_HOME="$out/cache" "$game" --headless --data-dir "$out" --script "$root/tests/pictures/pictures.scn" \
  --screenshots "$out" >"$out/run.txt" 2>&1 || { cat "$out/run.txt"; exit 1; }
for picture in chapter0 chapter0_man pictures_death; do
  cp "$out/$picture.png" "$root/tests/pictures/$picture.png"
done
echo "tests/pictures/ made again from $game"

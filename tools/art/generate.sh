#!/bin/sh
# Regenerates every picture (image/, and the same pictures at two and three
# times the size in image@2x/ and image@3x/) and sound of the game from the
# sources beside this script. Installs nothing; needs these Debian packages (also listed
# one per line in packages.txt):
#   python3-cairo python3-numpy vorbis-tools fonts-comfortaa fonts-cabin fontconfig
# Usage: tools/art/generate.sh            (from anywhere; writes into the repository)
# The output is byte-identical from run to run: fixed seeds, PNGs written
# without time chunks, fixed Ogg serial numbers.
set -eu

HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
PY=/usr/bin/python3   # Debian's interpreter, where python3-cairo/numpy live

missing=""
for pkg in $(cat "$HERE/packages.txt"); do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "ok installed" || missing="$missing $pkg"
done
if [ -n "$missing" ]; then
    echo "generate.sh: missing Debian packages:$missing" >&2
    echo "  apt-get install -y$missing" >&2
    exit 1
fi
# cairo falls back to another font silently, so make sure ours are found
for font in Comfortaa Cabin; do
    fc-match -f '%{family}\n' "$font:bold" | grep -q "^$font" || {
        echo "generate.sh: font $font not found by fontconfig" >&2; exit 1; }
done

TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

cd "$HERE"
echo "pictures..."
"$PY" images.py "$ROOT"
echo "sound effects and music..."
"$PY" sounds.py "$ROOT" "$TMP"

# Ogg Vorbis for the music loops; a fixed serial per file keeps output stable
serial=4101
for name in title 00 01 02 03; do
    oggenc -Q -q 2.5 --serial "$serial" -o "$ROOT/sound/$name.bgm" "$TMP/$name.wav"
    serial=$((serial + 1))
done
echo "done: $ROOT/image $ROOT/image@2x $ROOT/image@3x $ROOT/sound $ROOT/icons"

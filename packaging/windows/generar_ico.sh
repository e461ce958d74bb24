#!/usr/bin/env bash
# Makes velmo.ico, the Windows icon of the program and of its templates, and the window's
# icon the program carries (app/iconos/velmo-N.png), from velmo.svg, the picture the Linux
# desktop shows. The result is committed, so building needs neither tool;
# run this again after changing the picture (needs Debian's librsvg2-bin and imagemagick).
set -euo pipefail
cd "$(dirname "$0")"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
tamanos=(16 24 32 48 64 256)
for t in "${tamanos[@]}"; do
  rsvg-convert -w "$t" -h "$t" ../velmo.svg -o "$tmp/$t.png"
done
archivos=(); for t in "${tamanos[@]}"; do archivos+=("$tmp/$t.png"); done
convert "${archivos[@]}" velmo.ico
for t in 16 32 48 256; do
  cp "$tmp/$t.png" "../../app/iconos/velmo-$t.png"
done

#!/usr/bin/env bash
# The main job: install what the programs and their build need (not the
# test tools), build, set up a program directory and a data directory, write
# a member file of 120 fictitious members, set them as a member directory
# with the sample client demo3 (ten pages), convert the run into page
# metafiles with platemaker, and show the pages: in leafview when a display
# is present, else as one PDF (through sheetpress) and PNG images. Works from
# any current directory and as often as you like.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out="$top/out"
"$top/scripts/install-deps.sh" programs build
# Only the programs: the test suite has its own build (scripts/test.sh).
cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKUMI_GUI=ON \
      -DKUMI_TESTS=OFF >/dev/null
cmake --build "$top/build"

# ProgramDir holds the programs and, beside them, the settings files every
# program reads; DataDir receives sk.dat, the page metafiles and the images.
rm -rf "$out/kumi"
cmake --install "$top/build" --prefix "$out/kumi" >/dev/null
prog="$out/kumi/bin/"
data="$out/data/"
mkdir -p "$data"
rm -f "$data"/*.emf "$data"/*.pdf "$data"/*.png "$data"/sk.dat
"$prog/kumisetup" "$prog" "$data" "${prog}demo3"
# demo1's picture, for the smallest example (see the README).
cp "$out/kumi/share/kumi/kumidesk.bmp" "$data"
# The members: SAMPLE.DAT where demo3 reads it (its current folder), the
# picture of each row where platemaker looks for images (DataDir).
"$prog/membergen" --members 120 "$prog"
mv "${prog}DISK35.WMF" "$data"
# The page geometry comes from the built-in A4 PDF printer, whatever printers
# this machine has, so the job never prints on paper.
printf '[Windows]\ndevice=KUMI PDF,KUMIPDF,FILE:\n' > "$out/profile.ini"
export KUMI_PROFILE="$out/profile.ini"

cd "$prog"
echo "== demo3: the member directory of 120 members (${prog}SAMPLE.DAT)"
./demo3 --run
echo "== skdump ${data}sk.dat: $(./skdump "${data}sk.dat" | wc -l) records"
echo "== platemaker: converting the run into page metafiles"
./platemaker 2
first=$(sed -n 1p winpage.cfg | tr -d '"\r')
last=$(sed -n 2p winpage.cfg | tr -d '"\r')
echo "pages $first to $last"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  echo "== leafview: the pages on screen"
  exec ./leafview G
fi
echo "== no display: the pages as PDF and PNG"
./sheetpress "$first" "$last" PR
./pageexport --dpi 150 --out "$data" "$data"*.emf > /dev/null
echo
echo "The pages are in $data:"
echo "  the PDF:  ${data}${first}-${last}.pdf"
echo "  the PNGs: ${data}${first}.png to ${data}${last}.png (150 dpi)"

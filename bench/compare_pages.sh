#!/usr/bin/env bash
# Compares the pages two builds make of the same page files: the page
# metafiles' glyphs (each character of each text record with the place the
# advances give it, its font and colour, through emfdump) and the pages as
# pictures (pageexport's PNGs, pixels differing by more than FUZZ). Used
# before and after a change to the page metafiles, the player or the PDF path.
# Usage: bench/compare_pages.sh OLDBIN NEWBIN [SKDAT...]
# Without page files it takes demo1's run and the member directory of 120
# members (demo3), made by the programs in GEN (default NEWBIN). Needs
# python3 and ImageMagick's compare.
set -euo pipefail
old=$(cd "$1" && pwd)
new=$(cd "$2" && pwd)
shift 2
fuzz=${FUZZ:-5%}
dpi=${DPI:-100}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KUMI_MSGBOX_LOG="$work/messages.log" QT_QPA_PLATFORM=offscreen
printf '[Windows]\ndevice=KUMI PDF,KUMIPDF,FILE:\n' > "$work/profile.ini"
export KUMI_PROFILE="$work/profile.ini"

# The page files: those given, else demo1's and demo3's runs (the engine is
# not what is compared here).
gen=$(cd "${GEN:-$new}" && pwd)
mkdir -p "$work/sk"
if [ $# -gt 0 ]; then
  i=0
  for f in "$@"; do cp "$f" "$work/sk/$i-$(basename "$f")"; i=$((i + 1)); done
else
  mkdir -p "$work/gen/prog" "$work/gen/data"
  "$gen/kumisetup" "$work/gen/prog" "$work/gen/data" > /dev/null
  (cd "$work/gen/prog" && "$gen/demo1" --run > /dev/null)
  cp "$work/gen/data/sk.dat" "$work/sk/demo1.dat"
  "$gen/membergen" --members 120 "$work/gen/prog/"
  (cd "$work/gen/prog" && "$gen/demo3" --run > /dev/null)
  cp "$work/gen/data/sk.dat" "$work/sk/demo3.dat"
  cp "$work/gen/prog/DISK35.WMF" "$work/DISK35.WMF"
fi

glyphs() {
  python3 -c '
import re, sys
fonts = {}; font = ""; colour = ""
for line in sys.stdin:
    p = line.rstrip("\n").split(" ")
    if p[0] == "EXTCREATEFONTINDIRECTW":
        fonts[p[1]] = line[line.index(p[1]) + len(p[1]):].strip()
    elif p[0] == "SELECTOBJECT" and p[1] in fonts:
        font = fonts[p[1]]
    elif p[0] == "SETTEXTCOLOR":
        colour = p[1]
    elif p[0] == "EXTTEXTOUTW":
        m = re.match(r"EXTTEXTOUTW \((-?\d+),(-?\d+)\) \"(.*)\"( dx=([-\d,]+))?", line)
        x, y, text = int(m.group(1)), int(m.group(2)), m.group(3)
        dx = [int(v) for v in m.group(5).split(",")] if m.group(5) else []
        esc = int(re.search(r"escapement=(-?\d+)", font).group(1)) if "escapement=" in font else 0
        for i, ch in enumerate(text):
            print(f"({x},{y}) {ch} {font} {colour}")
            a = dx[i] if i < len(dx) else 0
            x, y = (x + a, y) if esc == 0 else (x, y - a) if esc == 2700 else (x, y + a) if esc == 900 else (x, y)
'
}

status=0
printf '%-24s %-6s %8s %8s %10s %12s\n' 'page file' page 'glyphs' 'same' 'records' 'pixels off'
for sk in "$work"/sk/*; do
  for side in old new; do
    bin=${!side}
    d="$work/$side/$(basename "$sk")"
    mkdir -p "$d/prog" "$d/data"
    "$bin/kumisetup" "$d/prog" "$d/data" > /dev/null
    cp "$sk" "$d/data/sk.dat"
    [ -f "$work/DISK35.WMF" ] && cp "$work/DISK35.WMF" "$d/data/"
    (cd "$d/prog" && "$bin/platemaker" 2 > /dev/null 2>&1) || true
    for emf in "$d"/data/*.emf; do
      [ -e "$emf" ] || continue
      "$bin/emfdump" "$emf" > "$emf.dump"
      glyphs < "$emf.dump" > "$emf.glyphs"
    done
    mkdir -p "$d/png"
    "$bin/pageexport" --dpi "$dpi" --out "$d/png/" "$d"/data/*.emf > /dev/null 2>&1 || true
  done
  o="$work/old/$(basename "$sk")"
  n="$work/new/$(basename "$sk")"
  for emf in "$o"/data/*.emf; do
    [ -e "$emf" ] || continue
    page=$(basename "$emf" .emf)
    g=$(wc -l < "$emf.glyphs")
    if cmp -s "$emf.glyphs" "$n/data/$page.emf.glyphs"; then same=yes; else same=NO; status=1; fi
    records="$(wc -l < "$emf.dump")/$(wc -l < "$n/data/$page.emf.dump")"
    off=$(compare -metric AE -fuzz "$fuzz" "$o/png/$page.png" "$n/png/$page.png" null: 2>&1 || true)
    [ "$off" = 0 ] || status=1
    printf '%-24s %-6s %8s %8s %10s %12s\n' "$(basename "$sk")" "$page" "$g" "$same" "$records" "$off"
  done
done
exit $status

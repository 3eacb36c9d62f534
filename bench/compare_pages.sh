#!/usr/bin/env bash
# Compares the pages two builds make of the same page files: the page
# metafiles' glyphs (each character of each text record with the place the
# advances give it, its font and colour, through emfdump), the pages as
# pictures (pageexport's PNGs, pixels differing by more than FUZZ), and the
# PDFs sheetpress makes of them: their pages as pictures (pdftoppm) and their
# words with where they stand (pdftotext -bbox; every page must have the
# same words, and the largest move of a word in points is shown). Used
# before and after a change to the page metafiles, the player or the PDF path.
# Usage: bench/compare_pages.sh OLDBIN NEWBIN [SKDAT...]
# Without page files it takes demo1's and demo2's runs and the member
# directory of 120 members (demo3), made by the programs in GEN (default
# NEWBIN). Needs python3, ImageMagick's compare and poppler-utils.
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
  (cd "$work/gen/prog" && "$gen/demo2" --run > /dev/null)
  cp "$work/gen/data/sk.dat" "$work/sk/demo2.dat"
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

# words FILE.pdf: one line per page, its words sorted, each with its box.
words() {
  pdftotext -bbox "$1" - | python3 -c '
import re, sys
for page in sys.stdin.read().split("<page ")[1:]:
    w = re.findall(r"<word xMin=\"([\d.]+)\" yMin=\"([\d.]+)\" xMax=\"[\d.]+\" yMax=\"[\d.]+\">(.*?)</word>", page)
    print(" ".join(f"{t}@{float(x):.3f},{float(y):.3f}" for x, y, t in w))
'
}

# moved OLD NEW: "same" when every page has the same characters, with how
# many words pdftotext grouped otherwise and how far the furthest of the
# others moved (points); "NO" otherwise.
moved() {
  python3 - "$1" "$2" <<'PY'
import sys
a = open(sys.argv[1], encoding="utf-8").read().splitlines()
b = open(sys.argv[2], encoding="utf-8").read().splitlines()
def parse(line):
    out = []
    for item in line.split():
        t, _, at = item.rpartition("@")
        x, y = at.split(",")
        out.append((t, float(x), float(y)))
    return out
worst, regrouped, same = 0.0, 0, len(a) == len(b)
for p, q in zip(a, b):
    p, q = parse(p), parse(q)
    if sorted("".join(w[0] for w in p)) != sorted("".join(w[0] for w in q)):
        same = False
        continue
    others = {(w[0]) for w in q}
    regrouped += sum(1 for w in p if w[0] not in others)
    where = {}
    for w in q:
        where.setdefault(w[0], []).append(w)
    for w in p:
        near = [max(abs(w[1] - v[1]), abs(w[2] - v[2])) for v in where.get(w[0], [])]
        if near:
            worst = max(worst, min(near))
print(f"same,{regrouped} regrouped,{worst:.3f}pt" if same else "NO")
PY
}

status=0
printf '%-24s %-6s %8s %8s %10s %12s %12s\n' 'page file' page 'glyphs' 'same' 'records' 'pixels off' 'PDF pixels'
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
    # The PDF of all pages, and its pages as pictures.
    mkdir -p "$d/pdf"
    if [ -f "$d/prog/winpage.cfg" ]; then
      first=$(sed -n 1p "$d/prog/winpage.cfg" | tr -d '"\r')
      last=$(sed -n 2p "$d/prog/winpage.cfg" | tr -d '"\r')
      (cd "$d/prog" && "$bin/sheetpress" "$first" "$last" PR > /dev/null 2>&1) || true
      if [ -f "$d/data/$first-$last.pdf" ]; then
        mv "$d/data/$first-$last.pdf" "$d/pages.pdf"
        pdftoppm -r "$dpi" -png "$d/pages.pdf" "$d/pdf/p"
        words "$d/pages.pdf" > "$d/pages.words"
      fi
    fi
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
    # The PDF's page of the same number (pdftoppm numbers them from 1).
    i=$(( $(ls "$o"/data/*.emf | grep -n "/$page.emf\$" | cut -d: -f1) ))
    po=$(ls "$o"/pdf/p-*.png 2>/dev/null | sed -n "${i}p")
    pn=$(ls "$n"/pdf/p-*.png 2>/dev/null | sed -n "${i}p")
    pdfoff=-
    if [ -n "$po" ] && [ -n "$pn" ]; then
      pdfoff=$(compare -metric AE -fuzz "$fuzz" "$po" "$pn" null: 2>&1 || true)
    fi
    printf '%-24s %-6s %8s %8s %10s %12s %12s\n' "$(basename "$sk")" "$page" "$g" "$same" "$records" "$off" "$pdfoff"
  done
  if [ -f "$o/pages.words" ] && [ -f "$n/pages.words" ]; then
    m=$(moved "$o/pages.words" "$n/pages.words")
    echo "$(basename "$sk"): PDF words $m"
    case $m in NO) status=1 ;; esac
  elif [ -f "$o/pages.words" ] || [ -f "$n/pages.words" ]; then
    echo "$(basename "$sk"): only one build wrote a PDF"
    status=1
  fi
done
exit $status

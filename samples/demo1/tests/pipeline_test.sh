#!/usr/bin/env bash
# demo1's page from end to end, headless: the client's run into sk.dat
# (compared with a golden dump reviewed by hand), platemaker in batch mode
# into a page metafile (its text and shapes), and sheetpress into a PDF whose
# text reads back.
#
# The fonts are pinned: a private fontconfig set-up holds the IPA files and
# decoys, IPAex files listed under the IPA families (as a stale cache lists
# Debian's fonts-japanese-*.ttf once they point at IPAex) and named so that
# the toolkit, taking the last file of a family, would pick them. IPAex maps
# 大 and its radical ⼤ to one glyph. Without the IPA files the programs that
# draw say so and write nothing.
# Needs poppler-utils, fonts-ipafont and fonts-ipaexfont.
# Usage: pipeline_test.sh BINDIR GOLDEN IMAGE
set -euo pipefail
bin=$(cd "$1" && pwd)
golden=$2
image=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prog="$work/prog/"
data="$work/data/"
mkdir -p "$prog" "$data"
"$bin/kumisetup" "$prog" "$data"
cp "$image" "$data"
printf '[Windows]\ndevice=KUMI PDF,KUMIPDF,FILE:\n' > "$work/profile.ini"
export KUMI_PROFILE="$work/profile.ini"
export KUMI_MSGBOX_LOG="$work/messages.log"
export QT_QPA_PLATFORM=offscreen
cd "$prog"

fail() { echo "FAIL: $*" >&2; exit 1; }

# A fontconfig set-up over folder $1 holding links NAME=TARGET ...; files
# named *-decoy-m* and *-decoy-g* are listed as IPAMincho and IPAGothic.
fontconfig_over() {
  local dir=$1 pair
  shift
  mkdir -p "$dir/fonts"
  for pair in "$@"; do
    [ -f "${pair#*=}" ] || fail "${pair#*=} missing (apt-get install fonts-ipafont fonts-ipaexfont)"
    ln -s "${pair#*=}" "$dir/fonts/${pair%%=*}"
  done
  cat > "$dir/fonts.conf" <<END
<?xml version="1.0"?>
<fontconfig>
<dir>$dir/fonts</dir>
<cachedir>$dir/cache</cachedir>
<match target="scan"><test name="file" compare="contains"><string>-decoy-m</string></test>
<edit name="family" mode="assign_replace"><string>IPAMincho</string></edit></match>
<match target="scan"><test name="file" compare="contains"><string>-decoy-g</string></test>
<edit name="family" mode="assign_replace"><string>IPAGothic</string></edit></match>
</fontconfig>
END
}
ipa=/usr/share/fonts/opentype/ipafont
ipaex=/usr/share/fonts/opentype/ipaexfont
fontconfig_over "$work/fonts" ipam.ttf=$ipa-mincho/ipam.ttf ipag.ttf=$ipa-gothic/ipag.ttf \
  zz-decoy-m.ttf=$ipaex-mincho/ipaexm.ttf zz-decoy-g.ttf=$ipaex-gothic/ipaexg.ttf
fontconfig_over "$work/nofonts" zz-decoy-m.ttf=$ipaex-mincho/ipaexm.ttf \
  zz-decoy-g.ttf=$ipaex-gothic/ipaexg.ttf
export FONTCONFIG_FILE="$work/fonts/fonts.conf"

"$bin/demo1" --run
"$bin/skdump" "${data}sk.dat" > "$work/sk.dump"
diff -u "$golden" "$work/sk.dump" || fail "sk.dat differs from the golden dump"

"$bin/platemaker" 2 || fail "platemaker ended with $?"
[ -f "${data}0001.emf" ] || fail "no page metafile"
[ "$(tr -d '\r' < winpage.cfg)" = $'"0001"\n"0001"' ] || fail "winpage.cfg: $(cat winpage.cfg)"
"$bin/emfdump" "${data}0001.emf" > "$work/page.dump"
# A run of characters is one text record with an advance for each glyph.
texts=$(grep '^EXTTEXTOUTW' "$work/page.dump" | grep -o 'dx=[-0-9,]*' | tr ',' '\n' | wc -l)
[ "$texts" -eq 12 ] || fail "expected 12 glyphs on the page, found $texts"
strings=$(grep '^EXTTEXTOUTW' "$work/page.dump" | sed 's/^[^"]*"\([^"]*\)".*/\1/' | tr -d '\n')
for glyph in 大 中 小; do
  [ "$(grep -o "$glyph" <<<"$strings" | wc -l)" -eq 4 ] || fail "glyph $glyph in $strings"
done
grep -q 'ROUNDRECT' "$work/page.dump" || fail "no rounded box"
# The picture comes from the data directory's kumidesk.bmp (170 x 84 pixels).
grep -q 'STRETCHDIBITS .*bitmap=170x84' "$work/page.dump" || fail "no picture"
[ "$(grep -c 'LINETO' "$work/page.dump")" -ge 2 ] || fail "the two rules are missing"

"$bin/sheetpress" 0001 0001 PR || fail "sheetpress ended with $?"
[ -f "${data}0001-0001.pdf" ] || fail "no PDF"
# pdftotext (poppler-utils) is one of the build's packages: without it the
# PDF would go unchecked, so its absence fails the test.
command -v pdftotext >/dev/null || fail "pdftotext not found (apt-get install poppler-utils)"
text=$(pdftotext "${data}0001-0001.pdf" -)
for glyph in 大 中 小; do
  [ "$(grep -o "$glyph" <<<"$text" | wc -l)" -eq 4 ] || fail "PDF text ($glyph): $text"
done
if [ -s "$work/messages.log" ]; then fail "unexpected messages: $(cat "$work/messages.log")"; fi
"$bin/pageexport" --dpi 100 --out "$work" "${data}0001.emf" > /dev/null || fail "pageexport"
[ -s "$work/0001.png" ] || fail "no page image"

# Without the IPA files: a message naming the font and its package, and
# neither a PDF nor an image.
rm "${data}0001-0001.pdf" "$work/0001.png"
status=0
FONTCONFIG_FILE="$work/nofonts/fonts.conf" "$bin/sheetpress" 0001 0001 PR || status=$?
[ "$status" -eq 1 ] || fail "sheetpress without the fonts ended with $status"
[ ! -e "${data}0001-0001.pdf" ] || fail "a PDF without its fonts"
status=0
FONTCONFIG_FILE="$work/nofonts/fonts.conf" "$bin/pageexport" --out "$work" "${data}0001.emf" \
  > /dev/null 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "pageexport without the fonts ended with $status"
[ ! -e "$work/0001.png" ] || fail "an image without its fonts"
# sheetpress checks both faces before it starts; the page image needs the
# face of F1, Mincho.
mincho="フォントがありません	フォント IPAMincho（ipam.ttf）が見つかりません。fonts-ipafont パッケージをインストールしてください。"
gothic="フォントがありません	フォント IPAGothic（ipag.ttf）が見つかりません。fonts-ipafont パッケージをインストールしてください。"
[ "$(cat "$work/messages.log")" = "$mincho"$'\n'"$gothic"$'\n'"$mincho" ] ||
  fail "messages: $(cat "$work/messages.log")"
echo "pipeline ok"

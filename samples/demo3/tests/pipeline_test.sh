#!/usr/bin/env bash
# The member directory from end to end, headless: membergen writes thirteen
# members, demo3 --run sets them on two pages, platemaker draws the page
# metafiles (with the diskette picture in every row) and sheetpress prints
# a PDF whose text reads back.
# The fonts are pinned to the IPA files by a private fontconfig set-up.
# Needs poppler-utils and fonts-ipafont.
# Usage: pipeline_test.sh BINDIR
set -euo pipefail
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prog="$work/prog/"
data="$work/data/"
mkdir -p "$prog" "$data"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$bin/kumisetup" "$prog" "$data"
"$bin/membergen" --members 13 "$prog"
mv "${prog}DISK35.WMF" "$data"
printf '[Windows]\ndevice=KUMI PDF,KUMIPDF,FILE:\n' > "$work/profile.ini"
export KUMI_PROFILE="$work/profile.ini"
export KUMI_MSGBOX_LOG="$work/messages.log"
export QT_QPA_PLATFORM=offscreen
ipa=/usr/share/fonts/opentype/ipafont
mkdir -p "$work/fonts/files"
for f in "$ipa-mincho/ipam.ttf" "$ipa-gothic/ipag.ttf"; do
  [ -f "$f" ] || fail "$f missing (apt-get install fonts-ipafont)"
  ln -s "$f" "$work/fonts/files/"
done
cat > "$work/fonts/fonts.conf" <<END
<?xml version="1.0"?>
<fontconfig><dir>$work/fonts/files</dir><cachedir>$work/fonts/cache</cachedir></fontconfig>
END
export FONTCONFIG_FILE="$work/fonts/fonts.conf"
cd "$prog"

[ "$("$bin/demo3" --run)" = "編集終了: 2 ページ" ] || fail "demo3 --run"
"$bin/skdump" "${data}sk.dat" > "$work/sk.dump"
[ "$(cut -c1-4 "$work/sk.dump" | sort -u | tr '\n' ' ')" = "0098 0099 " ] ||
  fail "pages: $(cut -c1-4 "$work/sk.dump" | sort -u | tr '\n' ' ')"
marks=$(grep -c '"〒"' "$work/sk.dump")

"$bin/platemaker" 2 || fail "platemaker ended with $?"
[ "$(tr -d '\r' < winpage.cfg)" = $'"0098"\n"0099"' ] || fail "winpage.cfg: $(cat winpage.cfg)"
for page in 0098:12 0099:1; do
  "$bin/emfdump" "${data}${page%:*}.emf" > "$work/page.dump"
  # The picture's case is its one polygon.
  [ "$(grep -c '^POLYGON' "$work/page.dump")" -eq "${page#*:}" ] || fail "pictures on ${page%:*}"
  # Every character record of the page is one glyph of its text records
  # (a run of characters is one record, with an advance for each).
  chars=$(grep -c "^${page%:*} CHR" "$work/sk.dump")
  [ "$chars" -gt 100 ] || fail "characters on ${page%:*}: $chars"
  glyphs=$(grep '^EXTTEXTOUTW' "$work/page.dump" | grep -o 'dx=[-0-9,]*' | tr ',' '\n' | wc -l)
  [ "$glyphs" -eq "$chars" ] || fail "glyphs on ${page%:*}: $glyphs of $chars"
done

"$bin/sheetpress" 0098 0099 PR || fail "sheetpress ended with $?"
[ -f "${data}0098-0099.pdf" ] || fail "no PDF"
command -v pdftotext >/dev/null || fail "pdftotext not found (apt-get install poppler-utils)"
text=$(pdftotext "${data}0098-0099.pdf" -)
[ "$(grep -c 'さくら会 会員名簿' <<<"$text")" -eq 2 ] || fail "titles: $text"
[ "$(grep -o '〒' <<<"$text" | wc -l)" -eq "$marks" ] || fail "postal marks: $text"
for word in クラブ 98 99 木 村 由 美; do
  grep -q "$word" <<<"$text" || fail "PDF text lacks $word"
done
if [ -s "$work/messages.log" ]; then fail "unexpected messages: $(cat "$work/messages.log")"; fi

# Without SAMPLE.DAT: the message, status 1, and the page file stays.
rm SAMPLE.DAT
before=$(md5sum < "${data}sk.dat")
status=0
"$bin/demo3" --run > /dev/null || status=$?
[ "$status" -eq 1 ] || fail "demo3 --run without SAMPLE.DAT ended with $status"
[ "$(cat "$work/messages.log")" = $'エラー\t編集ファイルが見つかりません。' ] ||
  fail "messages: $(cat "$work/messages.log")"
[ "$(md5sum < "${data}sk.dat")" = "$before" ] || fail "the page file changed"
echo "pipeline ok"

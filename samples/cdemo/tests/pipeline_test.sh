#!/usr/bin/env bash
# cdemo from end to end, headless: membergen's sample.dat of thirteen members into
# sk.dat (three excerpts compared with golden dumps reviewed by hand: the
# first page's furniture, one member row, the page change), platemaker in
# batch mode into page metafiles, sheetpress into a PDF whose text reads
# back, and pageexport into PNGs (kept in $KUMI_KEEP_PAGES when set).
# Needs poppler-utils and fonts-ipafont.
# Usage: pipeline_test.sh BINDIR GOLDENDIR
set -euo pipefail
bin=$(cd "$1" && pwd)
goldens=$(cd "$2" && pwd)
source "$(dirname "$0")/../../tests/pipeline_env.sh"

# Without sample.dat: the message, exit status -1, and no page file.
status=0
"$bin/cdemo" --run || status=$?
[ "$status" -eq 255 ] || fail "cdemo without sample.dat ended with $status"
[ "$(cat "$work/messages.log")" = $'エラー\t編集ファイルが見つかりません。' ] || fail "messages: $(cat "$work/messages.log")"
[ ! -e "${data}sk.dat" ] || fail "a page file without sample.dat"
rm "$work/messages.log"

"$bin/membergen" --members 13 . || fail "membergen ended with $?"
"$bin/cdemo" --run || fail "cdemo ended with $?"
[ "$(cat "$work/messages.log")" = $'メッセージ\t編集終了しました。' ] || fail "messages: $(cat "$work/messages.log")"
"$bin/skdump" "${data}sk.dat" > "$work/sk.dump"
# Started as from the workbench (a window system, here Qt's offscreen one):
# the same pages, the same closing message.
rm "${data}sk.dat" "$work/messages.log"
"$bin/cdemo" || fail "cdemo (windowed) ended with $?"
[ "$(cat "$work/messages.log")" = $'メッセージ\t編集終了しました。' ] || fail "messages: $(cat "$work/messages.log")"
"$bin/skdump" "${data}sk.dat" | cmp -s - "$work/sk.dump" || fail "the windowed run set other pages"

# The furniture: every record of page 0089 before the first member's name.
awk '/^0089 CHR  y=516 x=288 /{exit} {print}' "$work/sk.dump" > "$work/furniture.dump"
diff -u "$goldens/cdemo-furniture.skdump.golden" "$work/furniture.dump" || fail "first page's furniture"
# The first member's row: the characters set between its rules (y 488 to 800); its
# workplace address is set at 80 % width to stay on one line.
awk '$1 == "0089" && $2 == "CHR" { y = substr($3, 3) + 0; if (y >= 488 && y < 800) print }' \
  "$work/sk.dump" > "$work/member.dump"
diff -u "$goldens/cdemo-member.skdump.golden" "$work/member.dump" || fail "first member's row"
# The page change: page 0090's page number, title and its one member's name.
awk '$1 == "0090" && $2 == "CHR" {
  y = substr($3, 3) + 0; x = substr($4, 3) + 0
  if (y == 4328 || y == 96 || (y == 516 && x < 796)) print
}' "$work/sk.dump" > "$work/page.dump"
diff -u "$goldens/cdemo-pagechange.skdump.golden" "$work/page.dump" || fail "page change"
[ "$(grep -c '^0090 K1   y1=174 x1=144 y2=4232 x2=3088' "$work/sk.dump")" -eq 1 ] || fail "page 0090's box"
[ "$(cut -c1-4 "$work/sk.dump" | sort -u | tr '\n' ' ')" = "0089 0090 " ] || fail "pages: not 0089 and 0090"

"$bin/platemaker" 2 || fail "platemaker ended with $?"
[ "$(tr -d '\r' < winpage.cfg)" = $'"0089"\n"0090"' ] || fail "winpage.cfg: $(cat winpage.cfg)"
"$bin/sheetpress" 0089 0090 PR || fail "sheetpress ended with $?"
text=$(pdf_text "${data}0089-0090.pdf")
for want in "さくら会会員名簿２０２６年版" "卒業期" "クラブ" "木村" "吹奏楽部" "〒" "09-7708-2302" \
            "福岡県みどり市緑が丘" "89" "90"; do
  grep -q -- "$want" <<<"$text" || fail "PDF text lacks $want"
done
"$bin/pageexport" --dpi 150 --out "$work" "${data}0089.emf" "${data}0090.emf" > /dev/null || fail "pageexport"
[ -s "$work/0089.png" ] && [ -s "$work/0090.png" ] || fail "no page images"
if [ -n "${KUMI_KEEP_PAGES:-}" ]; then cp "$work"/*.png "${data}"*.pdf "$KUMI_KEEP_PAGES"/; fi
[ "$(cat "$work/messages.log")" = $'メッセージ\t編集終了しました。' ] || fail "messages: $(cat "$work/messages.log")"
echo "pipeline ok"

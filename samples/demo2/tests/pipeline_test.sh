#!/usr/bin/env bash
# demo2 from end to end, headless: its page into sk.dat (the first line and
# the HT lines compared with golden dumps reviewed by hand), platemaker in
# batch mode into a page metafile, sheetpress into a PDF whose text reads
# back, and pageexport into a PNG (kept in $KUMI_KEEP_PAGES when set).
# Needs poppler-utils and fonts-ipafont.
# Usage: pipeline_test.sh BINDIR GOLDENDIR
set -euo pipefail
bin=$(cd "$1" && pwd)
goldens=$(cd "$2" && pwd)
source "$(dirname "$0")/../../tests/pipeline_env.sh"

"$bin/demo2" --run || fail "demo2 ended with $?"
[ ! -s "$work/messages.log" ] || fail "messages: $(cat "$work/messages.log")"
"$bin/skdump" "${data}sk.dat" > "$work/sk.dump"
# The first line, and the HT heading and sample (y from 2700 on).
awk '$2 == "CHR" { y = substr($3, 3) + 0; if (y == 500 || y >= 2700) print }' "$work/sk.dump" \
  > "$work/lines.dump"
diff -u "$goldens/demo2-lines.skdump.golden" "$work/lines.dump" || fail "first and HT lines"
[ "$(cut -c1-4 "$work/sk.dump" | sort -u)" = "0001" ] || fail "pages other than 0001"

"$bin/platemaker" 2 || fail "platemaker ended with $?"
[ "$(tr -d '\r' < winpage.cfg)" = $'"0001"\n"0001"' ] || fail "winpage.cfg: $(cat winpage.cfg)"
"$bin/sheetpress" 0001 0001 PR || fail "sheetpress ended with $?"
text=$(pdf_text "${data}0001-0001.pdf")
for want in "［ＰＤテーブル・ＲＢテーブル］" "［ＰＤテーブル・ＫＺテーブル］" "まずは傍点処理" \
            "次はアンダーライン処理" "次は強調処理" "次はイタリック処理" "次は取消し線処理" \
            "［ＰＤテーブル・ＨＴテーブル］" "ＨＴテーブルの見本です。" "東都府"; do
  grep -q -- "$want" <<<"$text" || fail "PDF text lacks $want"
done
# The paired delimiters take no room and are not drawn.
if grep -q '[（）＜＞｛｝【】]' <<<"$text"; then fail "delimiters drawn: $text"; fi
"$bin/pageexport" --dpi 150 --out "$work" "${data}0001.emf" > /dev/null || fail "pageexport"
[ -s "$work/0001.png" ] || fail "no page image"
if [ -n "${KUMI_KEEP_PAGES:-}" ]; then cp "$work/0001.png" "${data}0001-0001.pdf" "$KUMI_KEEP_PAGES"/; fi
[ ! -s "$work/messages.log" ] || fail "messages: $(cat "$work/messages.log")"
echo "pipeline ok"

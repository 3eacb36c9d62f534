#!/usr/bin/env bash
# kumisetup: a fresh setup writes the five settings files naming the data
# directory, stored absolute and normalised; a directory code page 932
# cannot spell is refused, not written with '?' in its place.
# Usage: kumisetup_test.sh KUMISETUP
set -euo pipefail
kumisetup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/prog" "$work/データ"
"$kumisetup" "$work/prog" "$work/データ" || fail "setup ended with $?"
for f in WINPRM.cfg WINCTL.cfg WINFONT.cfg WINCOLOR.cfg WINKEI.cfg; do
  [ -s "$work/prog/$f" ] || fail "no $f"
done
# The faces: Mincho for the text (F1), Gothic for the headings (F2).
fonts=$(head -n 2 "$work/prog/WINFONT.cfg" | tr -d '\r' | iconv -f CP932 -t UTF-8)
[ "$fonts" = $'"F1","ＭＳ 明朝"\n"F2","ＭＳ ゴシック"' ] || fail "WINFONT.cfg: $fonts"
line=$(head -n 1 "$work/prog/WINPRM.cfg" | tr -d '\r' | iconv -f CP932 -t UTF-8)
[ "$line" = "3,\"$work/データ/\"" ] || fail "WINPRM.cfg line 1: $line"

# Relative folders are stored absolute (against the current folder at setup
# time) and normalised, so programs started from any folder find them.
mkdir -p "$work/rel/kumi/bin" "$work/rel/data"
here=$(cd "$work/rel" && pwd -P)
(cd "$work/rel" && "$kumisetup" kumi/bin ./kumi/../data) || fail "relative setup ended with $?"
[ -s "$work/rel/kumi/bin/WINPRM.cfg" ] || fail "relative setup wrote no WINPRM.cfg in kumi/bin"
winprm=$(tr -d '\r' < "$work/rel/kumi/bin/WINPRM.cfg")
[ "$(sed -n 1p <<< "$winprm")" = "3,\"$here/data/\"" ] || fail "relative DataDir: $(sed -n 1p <<< "$winprm")"
[ "$(sed -n 5p <<< "$winprm")" = "2,\"$here/kumi/bin/\"" ] || fail "relative ProgramDir: $(sed -n 5p <<< "$winprm")"
[ "$(sed -n 2p <<< "$winprm")" = "4,\"$here/kumi/bin/demo1\"" ] || fail "relative client: $(sed -n 2p <<< "$winprm")"
(cd "$work/rel/data" && "$kumisetup" .. . ../bin/client) || fail "dot setup ended with $?"
winprm=$(tr -d '\r' < "$work/rel/WINPRM.cfg")
[ "$(sed -n 1p <<< "$winprm")" = "3,\"$here/data/\"" ] || fail "dot DataDir: $(sed -n 1p <<< "$winprm")"
[ "$(sed -n 5p <<< "$winprm")" = "2,\"$here/\"" ] || fail "dot ProgramDir: $(sed -n 5p <<< "$winprm")"
[ "$(sed -n 2p <<< "$winprm")" = "4,\"$here/bin/client\"" ] || fail "relative client path: $(sed -n 2p <<< "$winprm")"

mkdir -p "$work/prog2" "$work/café"
status=0
"$kumisetup" "$work/prog2" "$work/café" 2> "$work/err" || status=$?
[ "$status" -eq 2 ] || fail "an unspellable data directory gave status $status"
grep -q "data directory .*café.* code page 932" "$work/err" || fail "message: $(cat "$work/err")"
[ ! -e "$work/prog2/WINPRM.cfg" ] || fail "WINPRM.cfg written anyway"
echo "kumisetup ok"

#!/usr/bin/env bash
# The client author's guide's example: the guide shows the program as it is
# built, and the program prints and writes what the guide says.
# Usage: example_test.sh EXAMPLE SKDUMP DOCSDIR
set -euo pipefail
example=$(realpath "$1")
skdump=$(realpath "$2")
docs=$(cd "$3" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# The fenced block after the marker line is the example file, byte for byte.
awk '/^<!-- example: examples\/first_client.c -->$/ { on = 1; next }
     on && /^```c$/ { inside = 1; next }
     inside && /^```$/ { exit }
     inside { print }' "$docs/client-guide.md" > "$work/shown.c"
diff -u "$docs/examples/first_client.c" "$work/shown.c" || fail "the guide shows another program"

cd "$work"
printf '3,"%s/"\r\n' "$work" > WINPRM.cfg
export KUMI_MSGBOX_LOG="$work/messages.log"
"$example" > out.txt || fail "the example ended with $?"
diff -u "$docs/tests/first_client.out.golden" out.txt || fail "the example's output"
"$skdump" sk.dat > sk.dump
diff -u "$docs/tests/first_client.skdump.golden" sk.dump || fail "the example's page file"
# The output the guide quotes.
while IFS= read -r line; do
  grep -qxF "    $line" "$docs/client-guide.md" || fail "the guide does not quote: $line"
done < out.txt
[ ! -s messages.log ] || fail "messages: $(cat messages.log)"
echo "example ok"

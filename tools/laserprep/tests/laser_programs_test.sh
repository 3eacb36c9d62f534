#!/usr/bin/env bash
# Both programs end with status 1 and say, in the message log and on
# standard error, that the printer language is not here.
set -u
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
for program in "$@"; do
  name=$(basename "$program")
  status=0
  KUMI_MSGBOX_LOG="$scratch/$name.log" "$program" 2>"$scratch/$name.err" || status=$?
  if [ "$status" -ne 1 ]; then echo "$name ended with $status, not 1"; exit 1; fi
  want="$name"$'\t'"レーザショット (LIPS) のプリンタ言語は、この環境にはありません。"
  if ! grep -qF -- "$want" "$scratch/$name.log"; then
    echo "$name logged:"; cat "$scratch/$name.log"; exit 1
  fi
  if ! grep -qF "プリンタ言語" "$scratch/$name.err"; then
    echo "$name said on standard error:"; cat "$scratch/$name.err"; exit 1
  fi
done
echo "ok"

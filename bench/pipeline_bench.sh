#!/usr/bin/env bash
# The whole pipeline from member data to PDF, and each of its stages, on 120,
# 1,200 and 12,000 members (10, 100 and 1,000 pages of the member directory):
#   engine      demo3 --run          SAMPLE.DAT -> sk.dat
#   platemaker  platemaker 2         sk.dat -> page metafiles
#   sheetpress  sheetpress F L PR    page metafiles -> one PDF (built-in PDF printer)
#   whole       the three in a row
# Each stage runs RUNS times after one unmeasured run. Prints per size and
# stage the median elapsed time, pages per second at that median and the
# largest peak memory (GNU time's maximum resident set). Build in Release:
#   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DKUMI_SANITIZE=OFF -DKUMI_TESTS=OFF
#   cmake --build build-rel --target demo3 membergen kumisetup platemaker sheetpress
# Usage: bench/pipeline_bench.sh [BINDIR [RUNS [MEMBERS...]]]
# KEEP=DIR keeps the outputs of the last run of each size in DIR/MEMBERS/.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$top/build-rel/bin}" && pwd)
runs=${2:-5}
shift $(( $# > 2 ? 2 : $# ))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(120 1200 12000)
[ -x /usr/bin/time ] || { echo "GNU time is missing (apt-get install time)" >&2; exit 1; }
for p in demo3 membergen kumisetup platemaker sheetpress; do
  [ -x "$bin/$p" ] || { echo "$bin/$p is missing" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KUMI_MSGBOX_LOG="$work/messages.log"
# The page geometry and the PDF come from the built-in A4 PDF printer,
# whatever printers this machine has.
printf '[Windows]\ndevice=KUMI PDF,KUMIPDF,FILE:\n' > "$work/profile.ini"
export KUMI_PROFILE="$work/profile.ini"
export QT_QPA_PLATFORM=offscreen

# run DIR COMMAND...: one timed run in DIR; prints "seconds peak-KiB".
run() {
  local dir=$1
  shift
  local out
  out=$(cd "$dir" && /usr/bin/time -f '%e %M' "$@" 2>&1 >/dev/null | tail -1)
  case $out in
    [0-9]*' '[0-9]*) echo "$out" ;;
    *) echo "failed: $* -> $out" >&2; exit 1 ;;
  esac
}

median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

printf '%8s %6s %-11s %10s %10s %10s\n' members pages stage 'median s' 'pages/s' 'peak MiB'
for members in "${sizes[@]}"; do
  prog="$work/$members/prog/"
  data="$work/$members/data/"
  mkdir -p "$prog" "$data"
  "$bin/kumisetup" "$prog" "$data" > /dev/null
  "$bin/membergen" --members "$members" "$prog"
  mv "${prog}DISK35.WMF" "$data"
  declare -A t=() peak=()
  for stage in engine platemaker sheetpress; do peak[$stage]=0; t[$stage]=""; done
  whole=()
  pages=0
  for ((r = 0; r <= runs; r++)); do
    rm -f "$data"*.emf "$data"*.pdf "$data"sk.dat
    e=$(run "$prog" "$bin/demo3" --run)
    p=$(run "$prog" "$bin/platemaker" 2)
    first=$(sed -n 1p "${prog}winpage.cfg" | tr -d '"\r')
    last=$(sed -n 2p "${prog}winpage.cfg" | tr -d '"\r')
    s=$(run "$prog" "$bin/sheetpress" "$first" "$last" PR)
    [ -s "${data}${first}-${last}.pdf" ] || { echo "no PDF for $members members" >&2; exit 1; }
    pages=$(find "$data" -maxdepth 1 -name '*.emf' | wc -l)
    [ "$r" -eq 0 ] && continue  # the unmeasured run warms the caches
    i=0
    for stage in engine platemaker sheetpress; do
      case $stage in engine) v=$e ;; platemaker) v=$p ;; sheetpress) v=$s ;; esac
      t[$stage]+="${v% *} "
      kb=${v#* }
      [ "$kb" -gt "${peak[$stage]}" ] && peak[$stage]=$kb
    done
    whole+=("$(awk -v a="${e% *}" -v b="${p% *}" -v c="${s% *}" 'BEGIN {print a + b + c}')")
  done
  wpeak=0
  for stage in engine platemaker sheetpress; do
    # shellcheck disable=SC2086
    m=$(median ${t[$stage]})
    awk -v m="$members" -v p="$pages" -v s="$stage" -v t="$m" -v k="${peak[$stage]}" \
      'BEGIN {printf "%8d %6d %-11s %10.3f %10.1f %10.1f\n", m, p, s, t, (t > 0 ? p / t : 0), k / 1024}'
    [ "${peak[$stage]}" -gt "$wpeak" ] && wpeak=${peak[$stage]}
  done
  m=$(median "${whole[@]}")
  awk -v m="$members" -v p="$pages" -v t="$m" -v k="$wpeak" \
    'BEGIN {printf "%8d %6d %-11s %10.3f %10.1f %10.1f\n", m, p, "whole", t, (t > 0 ? p / t : 0), k / 1024}'
  if [ -n "${KEEP:-}" ]; then
    mkdir -p "$KEEP/$members"
    cp "$data"sk.dat "$data"*.emf "$data"*.pdf "$KEEP/$members/"
  fi
  unset t peak
done
if [ -s "$work/messages.log" ]; then
  echo "messages during the runs:" >&2
  cat "$work/messages.log" >&2
fi

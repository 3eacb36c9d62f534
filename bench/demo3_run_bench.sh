#!/usr/bin/env bash
# The member directory as a whole program: demo3 --run on 120, 1,200 and
# 12,000 members (10, 100 and 1,000 pages), each size run RUNS times after
# one unmeasured run. Prints per size the median elapsed time, pages per
# second at that median, and the largest peak memory (GNU time's maximum
# resident set). Build the programs in Release first:
#   cmake -S . -B build-rel -G Ninja -DCMAKE_BUILD_TYPE=Release -DKUMI_TESTS=OFF
#   cmake --build build-rel --target demo3 membergen kumisetup skdump
# Usage: bench/demo3_run_bench.sh [BINDIR [RUNS [SIZES...]]]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
bin=$(cd "${1:-$top/build-rel/bin}" && pwd)
runs=${2:-5}
shift $(( $# > 2 ? 2 : $# ))
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(120 1200 12000)
[ -x /usr/bin/time ] || { echo "GNU time is missing (apt-get install time)" >&2; exit 1; }
for p in demo3 membergen kumisetup skdump; do
  [ -x "$bin/$p" ] || { echo "$bin/$p is missing" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export KUMI_MSGBOX_LOG="$work/messages.log"

printf '%8s %6s %10s %10s %12s\n' members pages 'median s' 'pages/s' 'peak MiB'
for members in "${sizes[@]}"; do
  prog="$work/$members/prog/"
  data="$work/$members/data/"
  mkdir -p "$prog" "$data"
  "$bin/kumisetup" "$prog" "$data" > /dev/null
  "$bin/membergen" --members "$members" "$prog"
  mv "${prog}DISK35.WMF" "$data"
  times=()
  peak=0
  for ((r = 0; r <= runs; r++)); do
    out=$(cd "$prog" && /usr/bin/time -f '%e %M' "$bin/demo3" --run 2>&1 >/dev/null | tail -1)
    [ "$r" -eq 0 ] && continue  # the unmeasured run warms the caches
    times+=("${out% *}")
    kb=${out#* }
    [ "$kb" -gt "$peak" ] && peak=$kb
  done
  pages=$("$bin/skdump" "${data}sk.dat" 2>/dev/null | cut -c1-4 | sort -u | wc -l || true)
  [ "$pages" -gt 0 ] || pages=$(( (members + 11) / 12 ))
  median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  awk -v m="$members" -v p="$pages" -v t="$median" -v k="$peak" \
    'BEGIN {printf "%8d %6d %10.2f %10.1f %12.1f\n", m, p, t, (t > 0 ? p / t : 0), k / 1024}'
done
if [ -s "$work/messages.log" ]; then
  echo "messages during the runs:" >&2
  cat "$work/messages.log" >&2
fi

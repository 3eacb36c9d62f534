#!/usr/bin/env bash
# Every program a user may start answers --help and --version on standard
# output with status 0, and an option it does not take on standard error
# with its usage and status 2, before it touches anything: no window system
# (run without a display, and again on Qt's offscreen platform, where
# platemaker could convert), no settings, no data folder, no message box.
# A program folder set up as for a real run, with an sk.dat and an old page
# metafile, must come out byte for byte as it went in.
# Usage: program_options_test.sh VERSION PROGRAM...
set -euo pipefail
version=$1
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

prog="$work/prog/"
data="$work/data/"
mkdir -p "$prog" "$data" "$work/home"
for p in "$@"; do
  [ "$(basename "$p")" = kumisetup ] && "$p" "$prog" "$data" > /dev/null
done
[ -s "${prog}WINPRM.cfg" ] || { echo "FAIL: kumisetup is not among the programs" >&2; exit 1; }
printf '[Windows]\ndevice=KUMI PDF,KUMIPDF,FILE:\n' > "$work/profile.ini"
# One character record of page 0001 (組 at Q12), and the page metafile of an
# earlier run that a conversion would overwrite.
printf '0001\x40\x01\x00\x00\x80\x00\x00\x00\x91\x67\x30\x30\xc1\x30\x4b\x30\x301\x00Y\x00' \
  > "${data}sk.dat"
echo "an earlier run" > "${data}0001.emf"
echo "an earlier range" > "${prog}winpage.cfg"

snapshot() {
  (cd "$work" && find . -mindepth 1 -path ./out -prune -o -print0 | sort -z |
     xargs -0 stat -c '%n %s %Y %a' && find . -path ./out -prune -o -type f -print0 | sort -z |
     xargs -0 md5sum)
}
before=$(snapshot)

# run ENV-MODE PROGRAM ARGS...: status in $status, output in out/stdout, out/stderr.
run() {
  local mode=$1
  shift
  mkdir -p "$work/out"
  local -a env=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home"
                XDG_CONFIG_HOME="$work/home" KUMI_PROFILE="$work/profile.ini"
                KUMI_MSGBOX_LOG="$work/out/msgbox.log")
  [ "$mode" = offscreen ] && env+=(QT_QPA_PLATFORM=offscreen)
  status=0
  (cd "$prog" && "${env[@]}" timeout 60 "$@" > "$work/out/stdout" 2> "$work/out/stderr") ||
    status=$?
}

for mode in nodisplay offscreen; do
  for program in "$@"; do
    name=$(basename "$program")
    what="$name ($mode)"

    run "$mode" "$program" --help
    [ "$status" -eq 0 ] || fail "$what --help: status $status: $(head -c 300 "$work/out/stderr")"
    head -n 1 "$work/out/stdout" | grep -q "^使い方: $name" ||
      fail "$what --help: no usage: $(head -c 200 "$work/out/stdout")"
    grep -q -- "--version" "$work/out/stdout" || fail "$what --help does not name --version"
    [ ! -s "$work/out/stderr" ] || fail "$what --help wrote on stderr: $(head -c 300 "$work/out/stderr")"
    [ ! -e "$work/out/msgbox.log" ] || fail "$what --help showed a message box"

    run "$mode" "$program" --version
    [ "$status" -eq 0 ] || fail "$what --version: status $status"
    [ "$(cat "$work/out/stdout")" = "$name (kumi) $version" ] ||
      fail "$what --version: $(head -c 200 "$work/out/stdout")"
    [ ! -s "$work/out/stderr" ] || fail "$what --version wrote on stderr"

    # sheetpress takes page names, which may begin with '-': no option of
    # its own to refuse.
    if [ "$name" != sheetpress ]; then
      run "$mode" "$program" --no-such-option
      [ "$status" -eq 2 ] || fail "$what --no-such-option: status $status"
      [ ! -s "$work/out/stdout" ] || fail "$what --no-such-option wrote on stdout"
      grep -q -- "--no-such-option" "$work/out/stderr" && grep -q "^使い方: $name" "$work/out/stderr" ||
        fail "$what --no-such-option: $(head -c 300 "$work/out/stderr")"
    fi
    rm -rf "$work/out"

    after=$(snapshot)
    if [ "$after" != "$before" ]; then
      fail "$what changed the program or data folder:"
      diff <(echo "$before") <(echo "$after") >&2 || true
      before=$after
    fi
  done
done

# The windowed starts without a display: a clear word and status 1, not
# Qt's abort, and nothing touched.
for program in "$@"; do
  name=$(basename "$program")
  case "$name" in
    demo1 | kumidesk) args=() ;;
    platemaker | leafview | embedhost) args=(G) ;;
    *) continue ;;
  esac
  run nodisplay "$program" "${args[@]}"
  [ "$status" -eq 1 ] || fail "$name ${args[*]} without a display: status $status"
  grep -q "^$name: 画面に接続できません" "$work/out/stderr" ||
    fail "$name ${args[*]} without a display: $(head -c 300 "$work/out/stderr")"
  rm -rf "$work/out"
  after=$(snapshot)
  [ "$after" = "$before" ] || { fail "$name ${args[*]} without a display changed a folder"; before=$after; }
done

[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "$# programs answer --help, --version and unknown options"

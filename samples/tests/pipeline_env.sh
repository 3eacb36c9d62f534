# Sourced by the samples' pipeline tests: a program folder and a data folder
# in a scratch folder ($work, $prog, $data), set up by kumisetup; the A4 PDF
# printer; message boxes into $work/messages.log; Qt offscreen; fonts pinned
# to the IPA files. Leaves the shell in $prog. Needs $bin.
# KUMI_KEEP_WORK=1 keeps the scratch folder.
work=$(mktemp -d)
trap '[ -n "${KUMI_KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
prog="$work/prog/"
data="$work/data/"
mkdir -p "$prog" "$data"
fail() { echo "FAIL: $*" >&2; exit 1; }

"$bin/kumisetup" "$prog" "$data"
printf '[Windows]\ndevice=KUMI PDF,KUMIPDF,FILE:\n' > "$work/profile.ini"
export KUMI_PROFILE="$work/profile.ini"
export KUMI_MSGBOX_LOG="$work/messages.log"
export QT_QPA_PLATFORM=offscreen
mkdir -p "$work/fonts"
for font in /usr/share/fonts/opentype/ipafont-mincho/ipam.ttf \
            /usr/share/fonts/opentype/ipafont-gothic/ipag.ttf; do
  [ -f "$font" ] || fail "$font missing (apt-get install fonts-ipafont)"
  ln -s "$font" "$work/fonts/"
done
printf '<?xml version="1.0"?>\n<fontconfig><dir>%s</dir><cachedir>%s</cachedir></fontconfig>\n' \
  "$work/fonts" "$work/fontcache" > "$work/fonts.conf"
export FONTCONFIG_FILE="$work/fonts.conf"
command -v pdftotext >/dev/null || fail "pdftotext not found (apt-get install poppler-utils)"
cd "$prog"

# pdf_text FILE: the PDF's text, blanks left out (headings are spread with them).
pdf_text() { pdftotext "$1" - | sed 's/[ 　]//g'; }

#!/usr/bin/env bash
# Installs the Debian packages of the groups named on the command line
# (programs, build, tests; all three when none is named), as listed in
# scripts/debian-packages.txt, that are missing. Nothing is downloaded when
# all are present.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
list="$here/debian-packages.txt"
mapfile -t known < <(sed -n 's/^\[\([a-z-]*\)\][[:space:]]*$/\1/p' "$list")
groups=("$@")
[ ${#groups[@]} -gt 0 ] || groups=("${known[@]}")
for g in "${groups[@]}"; do
  if ! printf '%s\n' "${known[@]}" | grep -qx -- "$g"; then
    echo "install-deps: no group '$g' in $list (groups: ${known[*]})" >&2
    exit 2
  fi
done
# The packages of the chosen groups: the lines after a chosen [group]
# header, less comments and blank lines.
mapfile -t wanted < <(awk -v chosen=" ${groups[*]} " '
  /^[[:space:]]*#/ || /^[[:space:]]*$/ { next }
  /^\[[a-z-]+\][[:space:]]*$/ { g = $0; gsub(/[][[:space:]]/, "", g); take = index(chosen, " " g " ") > 0; next }
  take { print $1 }' "$list")
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all ${#wanted[@]} packages of ${groups[*]} present"
  exit 0
fi
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "install-deps: installing ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Writes app/Startcode.txt anew: the functions of the program that one start runs,
# from the log-in through the opening sequence to the closing, recorded with
# callgrind. The Release link lays them side by side (app/CMakeLists.txt).
#
#   scripts/startcode.sh <release build folder> <DOMVIRA_HOME> <DOMVIRA_USERDATA> <password>
#
# The two folders hold a firm whose last user logs in with <password> (a staff
# member, so that the CRM window is made too), with the "what is new" and
# newsletter hints ticked off (a start waits for them otherwise).
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 4 ] || { sed -n '5p' "$0"; exit 2; }
build=$1 home=$2 user=$3 password=$4
exe=$build/app/domvira
arbeit=$(mktemp -d)
trap 'rm -rf "$arbeit"' EXIT
printf 'LogInDlg: set cxEditPassWort=%s; click BtnAnmelden\nMain: close\n' "$password" \
  >"$arbeit/skript"
# An office PC's screen: the default 800 x 800 would bring the message about too small a screen.
echo '{"screens": [{"name": "Buero", "x": 0, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96, "dpr": 1}]}' \
  >"$arbeit/bildschirm.json"
starten() {
  rm -f "$arbeit/log"
  QT_QPA_PLATFORM=offscreen:configfile=$arbeit/bildschirm.json DOMVIRA_HOME=$home DOMVIRA_USERDATA=$user DOMVIRA_TEST_DRUCKER=1 \
    DOMVIRA_TEST_SCRIPT=$arbeit/skript DOMVIRA_TEST_LOG=$arbeit/log "$@" "$exe" >/dev/null 2>&1
}
# The first start of a new program file shows what is new; the one recorded is the start after it.
starten
starten valgrind --tool=callgrind --demangle=no --compress-strings=no --dump-instr=no --callgrind-out-file="$arbeit/cg"
grep -q '^BEREIT' "$arbeit/log" || { echo "the start did not get to its main window:" >&2; cat "$arbeit/log" >&2; exit 1; }
{
  echo "# Functions of the program that a start runs (scripts/startcode.sh); the Release"
  echo "# link lays them side by side. A name that is gone is passed over."
  # Functions of the program's own file; callgrind marks recursion levels with 'N.
  awk -v exe="$(realpath "$exe")" '/^ob=/ { eigen = (substr($0, 4) == exe) } eigen && /^fn=/ { print substr($0, 4) }' "$arbeit/cg" |
    sed "s/'[0-9]*$//" | grep -v '^0x\|^(' | LC_ALL=C sort -u
} >app/Startcode.txt
echo "app/Startcode.txt: $(grep -vc '^#' app/Startcode.txt) functions"

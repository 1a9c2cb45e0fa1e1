#!/usr/bin/env bash
# The program needs at least one printer. A machine without any gets the CUPS
# PDF printer ("PDF"), which writes printouts as PDF files.
set -euo pipefail
if command -v lpstat >/dev/null 2>&1 && [ -n "$(lpstat -e 2>/dev/null)" ]; then
  exit 0
fi
sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo -E)
export DEBIAN_FRONTEND=noninteractive
if ! dpkg-query -W -f='${Status}' printer-driver-cups-pdf 2>/dev/null | grep -q "install ok installed"; then
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends cups printer-driver-cups-pdf
fi
# Without a service manager (a container, a machine after a restart) nothing starts
# the scheduler. `lpstat -r` ends with status 0 whether it runs or not: its text
# tells ("scheduler is running" / "scheduler is not running").
scheduler_running() {
  [ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ]
}
if ! scheduler_running; then
  "${sudo[@]}" mkdir -p /run/cups
  "${sudo[@]}" cupsd
  for _ in $(seq 1 40); do scheduler_running && break; sleep 0.5; done
  if ! scheduler_running; then
    echo "The printing system (cupsd) did not start; the program needs a printer." >&2
    exit 1
  fi
fi
if [ -z "$(lpstat -e 2>/dev/null)" ]; then
  "${sudo[@]}" lpadmin -p PDF -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E
fi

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
# Without a service manager the scheduler is not started by the package.
if ! lpstat -r >/dev/null 2>&1; then
  "${sudo[@]}" cupsd
  for _ in $(seq 1 20); do lpstat -r >/dev/null 2>&1 && break; sleep 0.5; done
fi
if [ -z "$(lpstat -e 2>/dev/null)" ]; then
  "${sudo[@]}" lpadmin -p PDF -v cups-pdf:/ -P /usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd -E
fi

#!/usr/bin/env bash
# Installs with apt whatever the build, the program and the tests need and is missing.
set -euo pipefail
packages=(
  g++ cmake ninja-build ccache pkg-config lld-16
  qt6-base-dev qt6-base-dev-tools qt6-translations-l10n
  firebird-dev libfbclient2 firebird3.0-server-core firebird3.0-utils firebird3.0-server
  libgtest-dev libgmock-dev libbenchmark-dev
  nettle-dev zlib1g-dev libzip-dev
  tango-icon-theme
  libxlsxwriter-dev poppler-utils unzip
  libqrencode-dev zbar-tools
  libxml2-dev libical-dev
  libcurl4-openssl-dev libgmime-3.0-dev
  libhunspell-dev hunspell-de-de
  python3-aiosmtpd openssl
  baresip radicale
  qt6-webengine-dev qt6-pdf-dev qt6-multimedia-dev
  fonts-liberation fonts-ocr-b
  libreoffice-writer-nogui python3-docx unrtf antiword
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo -E)
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -q
  "${sudo[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

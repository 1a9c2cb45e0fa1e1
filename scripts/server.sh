#!/usr/bin/env bash
# Makes this PC the Domvira server PC that workstations share:
#   - installs the Firebird server package when it is missing,
#   - gives the database account SYSDBA a random password, kept owner-only in the
#     program folder's domvira.ini and printed once for the workstations,
#   - lets the server listen on the address given (default: this PC's LAN address),
#   - keeps the firm's databases in a folder the server owns (an existing database
#     of the program folder is moved there after a backup),
#   - writes LokalerServer=1, ServerPort, ServerAdresse and DatenbankOrdner into domvira.ini,
#   - starts the server (as a service where a service manager runs, else the
#     server process itself).
# Running it again changes nothing that is already right.
#
#   scripts/server.sh [--adresse IP | --nur-lokal] [--port N]
#
# Run it as the user who runs Domvira on this PC; the system steps use sudo.
set -euo pipefail

FB_ETC=${DOMVIRA_FIREBIRD_ETC:-/etc/firebird/3.0}
FB_SECURITY=${DOMVIRA_FIREBIRD_SECURITY:-/var/lib/firebird/3.0/system/security3.fdb}
DB_ORDNER=${DOMVIRA_SERVER_DATEN:-/var/lib/domvira/daten}
PROGRAMM=${DOMVIRA_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/domvira}
PROGRAMM=${PROGRAMM%/}
INI="$PROGRAMM/domvira.ini"
BEGINN="# Domvira server PC: begin (scripts/server.sh)"
ENDE="# Domvira server PC: end"

# A password of 24 letters and digits from the system's random source.
passwort_erzeugen() {
  local pw
  pw=$(LC_ALL=C tr -dc 'A-Za-z0-9' </dev/urandom | head -c 24 || true)
  [ ${#pw} -eq 24 ] || { echo "Kein Zufall verfügbar." >&2; return 1; }
  printf '%s\n' "$pw"
}

# This PC's first IPv4 address that is not loopback; 127.0.0.1 when it has none.
lan_adresse() {
  local a
  for a in $(hostname -I 2>/dev/null || true); do
    case "$a" in
      127.*|*:*) ;;
      *) printf '%s\n' "$a"; return 0 ;;
    esac
  done
  printf '127.0.0.1\n'
}

adresse_pruefen() {
  [[ "$1" =~ ^([0-9]{1,3})\.([0-9]{1,3})\.([0-9]{1,3})\.([0-9]{1,3})$ ]] || return 1
  local i
  for i in 1 2 3 4; do ((BASH_REMATCH[i] <= 255)) || return 1; done
}

port_pruefen() {
  [[ "$1" =~ ^[0-9]{1,5}$ ]] && (($1 >= 1 && $1 <= 65535))
}

# Reads KEY of section [Datenbank] of the ini file ($1); empty when absent.
ini_lesen() {
  local datei=$1 schluessel=$2
  [ -f "$datei" ] || return 0
  awk -v k="$schluessel" '
    BEGIN { IGNORECASE = 1 }
    /^\[/ { drin = (tolower($0) ~ /^\[datenbank\][ \t\r]*$/); next }
    drin { i = index($0, "="); if (i > 0 && tolower(substr($0, 1, i - 1)) == tolower(k)) { v = substr($0, i + 1); sub(/\r$/, "", v); print v; exit } }
  ' "$datei"
}

# A file of mode 0600 holding $1 (no line end), its name on standard output:
# secrets reach awk and the server's tools through such files, never on a
# command line that every user of this PC can read in the process list.
geheim_datei() {
  local datei
  datei=$(umask 077 && mktemp)
  printf '%s' "$1" >"$datei"
  printf '%s\n' "$datei"
}

# Sets KEY=VALUE in section [Datenbank] of the ini file ($1), keeping every other
# line; the file is written under a temporary name and renamed, owner-only. The
# value travels through a file of mode 0600 (it may be a password).
ini_schreiben() {
  local datei=$1 schluessel=$2 wert=$3 tmp wdatei
  (umask 077 && mkdir -p "$(dirname "$datei")")
  tmp=$(umask 077 && mktemp "$datei.XXXXXX")
  wdatei=$(geheim_datei "$wert")
  if [ -f "$datei" ]; then
    awk -v k="$schluessel" -v wdatei="$wdatei" '
      BEGIN { v = ""; if ((getline v < wdatei) < 0) v = ""; close(wdatei) }
      /^\[/ {
        if (drin && !gesetzt) { print k "=" v; gesetzt = 1 }
        drin = (tolower($0) ~ /^\[datenbank\][ \t\r]*$/); gesehen = gesehen || drin; print; next
      }
      drin { i = index($0, "="); if (i > 0 && tolower(substr($0, 1, i - 1)) == tolower(k)) { if (!gesetzt) print k "=" v; gesetzt = 1; next } }
      { print }
      END { if (!gesehen) print "[Datenbank]"; if (!gesetzt) print k "=" v }
    ' "$datei" >"$tmp"
  else
    printf '[Datenbank]\n%s=%s\n' "$schluessel" "$wert" >"$tmp"
  fi
  rm -f "$wdatei"
  chmod 600 "$tmp"
  mv -f "$tmp" "$datei"
}

# The lines of firebird.conf that the server PC needs.
konfiguration_text() {
  local adresse=$1 port=$2
  cat <<EOF
$BEGINN
RemoteBindAddress = $adresse
RemoteServicePort = $port
ServerMode = Super
AuthServer = Srp
AuthClient = Srp
UserManager = Srp
WireCrypt = Enabled
$ENDE
EOF
}

# firebird.conf ($1) with the block of konfiguration_text in place of an earlier
# one (and of the same keys set elsewhere), on standard output.
konfiguration_einsetzen() {
  local datei=$1 adresse=$2 port=$3
  awk -v b="$BEGINN" -v e="$ENDE" '
    $0 == b { weg = 1; next }
    $0 == e { weg = 0; next }
    weg { next }
    /^[ \t]*(RemoteBindAddress|RemoteServicePort|ServerMode|AuthServer|AuthClient|UserManager|WireCrypt)[ \t]*=/ { next }
    { print }
  ' "$datei"
  konfiguration_text "$adresse" "$port"
}

als_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

dienst_verfuegbar() {
  [ -d /run/systemd/system ] && command -v systemctl >/dev/null
}

# The package's own service: the systemd unit, else its init script (which starts
# the guardian fbguard and keeps its pid file); never processes found by name.
INIT_SKRIPT=/etc/init.d/firebird3.0

server_laeuft() {
  if dienst_verfuegbar; then
    systemctl is-active --quiet firebird3.0
  else
    als_root "$INIT_SKRIPT" status >/dev/null 2>&1
  fi
}

server_stoppen() {
  if dienst_verfuegbar; then
    als_root systemctl stop firebird3.0 || true
  else
    als_root "$INIT_SKRIPT" stop >/dev/null || true
  fi
}

server_starten() {
  if dienst_verfuegbar; then
    als_root systemctl enable firebird3.0 >/dev/null 2>&1 || true
    als_root systemctl start firebird3.0
  else
    # No service manager (a container): the init script starts the server process.
    als_root "$INIT_SKRIPT" start
  fi
}

paket_installieren() {
  if ! dpkg-query -W -f='${Status}' firebird3.0-server 2>/dev/null | grep -q "install ok installed"; then
    echo "Installiere den Firebird-Server (firebird3.0-server) ..."
    als_root env DEBIAN_FRONTEND=noninteractive apt-get update -q
    als_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends firebird3.0-server firebird3.0-utils
  fi
}

# Sets the SYSDBA password in the server's security database (server stopped).
# The password reaches isql and the package's note through files of mode 0600.
passwort_setzen() {
  local pw=$1 sql pwdatei neu
  sql=$(als_root mktemp)
  als_root chmod 600 "$sql"
  printf "CREATE OR ALTER USER SYSDBA PASSWORD '%s' USING PLUGIN Srp;\nCOMMIT;\n" "$pw" | als_root tee "$sql" >/dev/null
  als_root env -u ISC_USER -u ISC_PASSWORD isql-fb -q -user SYSDBA -i "$sql" "$FB_SECURITY"
  als_root rm -f "$sql"
  # The package's note of the old password is no longer true.
  if als_root test -f "$FB_ETC/SYSDBA.password"; then
    pwdatei=$(geheim_datei "$pw")
    neu=$(umask 077 && mktemp)
    als_root cat "$FB_ETC/SYSDBA.password" | awk -v pwdatei="$pwdatei" '
      BEGIN { pw = ""; if ((getline pw < pwdatei) < 0) pw = ""; close(pwdatei) }
      /^ISC_PASSWORD=/ { print "ISC_PASSWORD=\"" pw "\""; next }
      { print }
    ' >"$neu"
    rm -f "$pwdatei"
    als_root chmod 600 "$FB_ETC/SYSDBA.password"
    als_root tee "$FB_ETC/SYSDBA.password" <"$neu" >/dev/null
    rm -f "$neu"
  fi
}

# Moves the program folder's databases into the server's folder after a backup.
datenbanken_verschieben() {
  local quelle="$PROGRAMM/daten" f
  local gruppe
  gruppe=$(id -gn)
  als_root mkdir -p "$DB_ORDNER"
  als_root chown firebird:firebird "$(dirname "$DB_ORDNER")"
  als_root chmod 0711 "$(dirname "$DB_ORDNER")"
  # The server owns the folder; the program's user (its own group) may create and
  # rename the files the server writes there (a new database is built under a
  # temporary name); nobody else may enter it.
  als_root chown "firebird:$gruppe" "$DB_ORDNER"
  als_root chmod 2770 "$DB_ORDNER"
  for f in domvira2011.fdb berichte.fdb; do
    [ -f "$quelle/$f" ] || continue
    if als_root test -e "$DB_ORDNER/$f"; then
      echo "$DB_ORDNER/$f ist schon vorhanden; $quelle/$f bleibt, wo es ist."
      continue
    fi
    local sicherung
    sicherung="$quelle/${f%.fdb}-vor-server-$(date +%Y%m%d-%H%M%S).fbk"
    # with the program's own engine settings and lock folder, as the program opens the file
    (umask 077 && if [ -d "$PROGRAMM/firebird" ]; then
       export FIREBIRD="$PROGRAMM/firebird" FIREBIRD_LOCK="$PROGRAMM/firebird/lock" FIREBIRD_TMP="$PROGRAMM/firebird/tmp"
     fi
     gbak -b -user SYSDBA "$quelle/$f" "$sicherung")
    chmod 600 "$sicherung"
    als_root mv "$quelle/$f" "$DB_ORDNER/$f"
    als_root chown "firebird:$gruppe" "$DB_ORDNER/$f"
    als_root chmod 0660 "$DB_ORDNER/$f"
    echo "$f liegt jetzt in $DB_ORDNER (Sicherung: $sicherung)."
  done
}

main() {
  local adresse="" port=3050
  while [ $# -gt 0 ]; do
    case "$1" in
      --adresse) adresse=${2:-}; shift 2 ;;
      --nur-lokal) adresse=127.0.0.1; shift ;;
      --port) port=${2:-}; shift 2 ;;
      -h|--help) sed -n '2,16p' "$0"; return 0 ;;
      *) echo "Unbekannte Angabe: $1" >&2; return 2 ;;
    esac
  done
  [ -n "$adresse" ] || adresse=$(lan_adresse)
  adresse_pruefen "$adresse" || { echo "Keine gültige IPv4-Adresse: $adresse" >&2; return 2; }
  port_pruefen "$port" || { echo "Kein gültiger Port: $port" >&2; return 2; }

  paket_installieren
  local pw neu=0
  pw=$(ini_lesen "$INI" Passwort)
  if [ -z "$pw" ] || [ "$pw" = masterkey ]; then
    pw=$(passwort_erzeugen)
    neu=1
  fi

  local conf="$FB_ETC/firebird.conf" tmp alt
  tmp=$(mktemp)
  alt=$(mktemp)
  als_root cat "$conf" >"$alt"
  konfiguration_einsetzen "$alt" "$adresse" "$port" >"$tmp"
  rm -f "$alt"
  local aendern=0
  als_root cmp -s "$tmp" "$conf" || aendern=1
  [ "$neu" -eq 1 ] && aendern=1
  if ! als_root test -e "$DB_ORDNER/domvira2011.fdb" && [ -f "$PROGRAMM/daten/domvira2011.fdb" ]; then aendern=1; fi
  # An earlier run that was cut off is done again as a whole.
  local marke="$PROGRAMM/.server-einrichtung"
  [ -e "$marke" ] && aendern=1

  # The password is kept before the server gets it: a run cut off after this
  # point is repeated with the same password.
  ini_schreiben "$INI" Benutzer SYSDBA
  ini_schreiben "$INI" Passwort "$pw"
  if [ "$aendern" -eq 1 ]; then
    (umask 077 && : >"$marke")
    server_stoppen
    als_root cp "$tmp" "$conf"
    passwort_setzen "$pw"
    datenbanken_verschieben
    rm -f "$marke"
  fi
  rm -f "$tmp"
  ini_schreiben "$INI" LokalerServer 1
  ini_schreiben "$INI" ServerPort "$port"
  ini_schreiben "$INI" ServerAdresse "$adresse"
  ini_schreiben "$INI" DatenbankOrdner "$DB_ORDNER"
  if [ -z "$(ini_lesen "$INI" MailSchluessel)" ]; then
    ini_schreiben "$INI" MailSchluessel "$(passwort_erzeugen)$(passwort_erzeugen)"
  fi
  server_laeuft || server_starten

  echo
  echo "Domvira Server-PC: Firebird hört auf $adresse, Port $port."
  echo "Datenbanken: $DB_ORDNER"
  echo "Einstellungen (nur für $(id -un) lesbar): $INI"
  if [ "$neu" -eq 1 ]; then
    echo
    echo "Für die Arbeitsplätze (einmalig angezeigt, danach in $INI):"
    echo "  Benutzer:  SYSDBA"
    echo "  Kennwort:  $pw"
    echo "  Schlüssel für E-Mail-Kennwörter: $(ini_lesen "$INI" MailSchluessel)"
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  main "$@"
fi

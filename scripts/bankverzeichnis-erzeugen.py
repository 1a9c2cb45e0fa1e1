#!/usr/bin/env python3
"""Writes the bank-code directory "d_a_ch_blz_bic.csv" that ships with the program.

Source: the German bank-code file of the Bundesbank as Debian's package
libaqbanking-data keeps it (/usr/share/aqbanking/bankinfo/de/banks.data).
One line per bank code: bank code;1;BIC;bank name. A bank code listed with
several branches takes the BIC and name of its first entry that has a BIC;
bank codes without any BIC are left out (the directory needs one).

    apt-get install libaqbanking-data
    python3 scripts/bankverzeichnis-erzeugen.py [banks.data] [target]
"""
import sys
import urllib.parse
from pathlib import Path

QUELLE = Path("/usr/share/aqbanking/bankinfo/de/banks.data")
ZIEL = Path(__file__).resolve().parent.parent / "receivables" / "bankverzeichnis" / "d_a_ch_blz_bic.csv"


def eintraege(text):
    """The records of banks.data as dicts of their top-level keys."""
    satz, tiefe = {}, 0
    for zeile in text.splitlines():
        zeile = zeile.strip()
        if not zeile or zeile.startswith("#"):
            continue
        if zeile.endswith("{"):
            tiefe += 1
            continue
        if zeile == "}":
            tiefe -= 1
            continue
        if tiefe == 0 and "=" in zeile:
            schluessel, wert = zeile.split("=", 1)
            if schluessel == "bankId" and satz:
                yield satz
                satz = {}
            satz[schluessel] = urllib.parse.unquote(wert.strip().strip('"'))
    if satz:
        yield satz


def main():
    quelle = Path(sys.argv[1]) if len(sys.argv) > 1 else QUELLE
    ziel = Path(sys.argv[2]) if len(sys.argv) > 2 else ZIEL
    banken = {}
    for s in eintraege(quelle.read_text(encoding="utf-8")):
        blz, bic, name = s.get("bankId", ""), s.get("bic", "").strip(), " ".join(s.get("bankName", "").split())
        if len(blz) != 8 or not blz.isdigit() or not bic or blz in banken:
            continue
        banken[blz] = (bic, name)
    zeilen = [f"{blz};1;{bic};{name}" for blz, (bic, name) in sorted(banken.items())]
    ziel.write_text("\r\n".join(zeilen) + "\r\n", encoding="utf-8", newline="")
    print(f"{len(zeilen)} Bankleitzahlen nach {ziel}")


if __name__ == "__main__":
    main()

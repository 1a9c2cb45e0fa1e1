#!/usr/bin/env python3
"""Refreshes receivables/indexdaten/INDEXMIETEN_VPI.csv, the consumer price index
the program ships, from the open data of the federal statistics office.

Source: Statistisches Bundesamt (Destatis), GENESIS table 61111-0002
"Verbraucherpreisindex: Deutschland, Monate", base 2020 = 100, monthly from
January 1991; licence Datenlizenz Deutschland - Namensnennung - Version 2.0
(https://www.govdata.de/dl-de/by-2-0). The table is fetched as flat CSV
("ffcsv") with the office's guest access and written as the program reads it:
one line "year;month;value" per month, decimal comma, CR LF.

    scripts/vpi-aktualisieren.py [--url URL] [--datei FILE]

Afterwards update the months named in receivables/indexdaten/SOURCES.md. The
series on base 2015 (INDEXMIETEN_VPI_2015.csv) ended in 2022 and stays as it is.
"""
import argparse
import pathlib
import sys
import urllib.request

URL = ("https://www-genesis.destatis.de/genesisWS/rest/2020/data/tablefile?username=GAST&password=GAST"
       "&name=61111-0002&area=all&compress=false&transpose=false&startyear=1991&format=ffcsv&language=de")
DATEI = pathlib.Path(__file__).resolve().parent.parent / "receivables" / "indexdaten" / "INDEXMIETEN_VPI.csv"


def monate(text):
    """{(year, month): value} from the flat table (or from lines of the file itself)."""
    zeilen = [z.strip() for z in text.splitlines() if z.strip()]
    aus = {}
    if zeilen and all(len(z.split(";")) == 3 and z[:4].isdigit() for z in zeilen):
        for z in zeilen:
            j, m, w = z.split(";")
            aus[(int(j), int(m))] = float(w.replace(",", "."))
        return aus
    kopf = [s.strip('"').strip().lower() for s in zeilen[0].split(";")]
    wert = next((i for i, n in enumerate(kopf) if n in ("value", "wert")), None)
    code = next((i for i, n in enumerate(kopf) if n in ("value_variable_code", "wert_merkmal_code")), None)
    if wert is None:
        wert = next((i for i, n in enumerate(kopf) if n.startswith("preis1") and not n.endswith("_q")), None)
    if wert is None:
        sys.exit("Die Tabelle hat keine Spalte mit dem Indexwert.")
    for z in zeilen[1:]:
        f = [s.strip('"').strip() for s in z.split(";")]
        if len(f) <= wert or (code is not None and (len(f) <= code or not f[code].upper().startswith("PREIS1"))):
            continue
        jahr = next((int(t) for t in f if len(t) == 4 and t.isdigit() and 1900 <= int(t) <= 2200), 0)
        monat = next((int(t[5:]) for t in f if len(t) == 7 and t.upper().startswith("MONAT") and t[5:].isdigit()), 0)
        try:
            w = float(f[wert].replace(",", "."))
        except ValueError:
            continue
        if jahr and 1 <= monat <= 12 and w > 0:
            aus[(jahr, monat)] = w
    return aus


def main():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    p.add_argument("--url", default=URL)
    p.add_argument("--datei", type=pathlib.Path, default=DATEI)
    a = p.parse_args()
    with urllib.request.urlopen(a.url, timeout=120) as antwort:
        text = antwort.read().decode("utf-8-sig", errors="replace")
    werte = monate(text)
    if not werte:
        sys.exit("Die Tabelle enthält keine Monatswerte.")
    inhalt = "".join(f"{j};{m:02d};{w:.1f}".replace(".", ",") + "\r\n" for (j, m), w in sorted(werte.items()))
    neu = a.datei.with_suffix(".neu")
    neu.write_bytes(inhalt.encode("ascii"))
    neu.replace(a.datei)
    erster, letzter = min(werte), max(werte)
    print(f"{a.datei}: {len(werte)} Monate, {erster[1]:02d}/{erster[0]} bis {letzter[1]:02d}/{letzter[0]}")


if __name__ == "__main__":
    main()

#pragma once
#include "accounting/DatevJournal.h"
#include "accounting/DatevMandant.h"

#include <QByteArray>
#include <QDate>
#include <functional>
#include <vector>

namespace domv {

class Database;

// The DATEV transfer files of one client and one calendar year: "DE001" (the
// booking records in 256-byte blocks) and "DV01" (the 128-byte control record).
// All text in them is single-byte in the German OEM code page (850).
class DatevExport {
public:
    // The bytes of both files and what the writer counted.
    struct Dateien {
        QByteArray de001;
        QByteArray dv01;
        int bloecke = 0;
        int zOffset = 0;         // the closing "z" within the last block
        int satzanzahl = 0;      // journal rows plus the second records of transfers
        double mandantensumme = 0; // corrected for the rows written differently
    };
    // Builds both files from the journal rows; `transit` is the DATEV account of
    // the transit account 99990, `summe` the journal's client sum.
    static Dateien erzeugen(const std::vector<DatevJournalZeile>& zeilen, const DatevMandant& m, const QDate& von,
                            const QDate& bis, int transit, double summe);

    struct Ergebnis {
        bool geschrieben = false;
        QString meldung; // shown as information when not empty
        int satzanzahl = 0;
        double mandantensumme = 0;
    };
    // The whole command: the checks, the overwrite question (frage: true = Yes),
    // both files written under temporary names and put in place together.
    // fortschritt(i, n) is called per journal row.
    static Ergebnis ausfuehren(Database& db, const DatevJournal& journal, const DatevMandant& m,
                               const std::function<bool(const QString&)>& frage,
                               const std::function<void(int, int)>& fortschritt = {});

    // Field helpers of the record layouts.
    // Cuts `text` to `breite` (keeping its first characters) or pads it with
    // `fuell` on the right (rechts) or on the left.
    static QByteArray DatevFeldFormatieren(const QByteArray& text, int breite, bool rechts, char fuell);
    // Pads with "0" on the left to at least `breite`.
    static QByteArray NullenVoranstellen(int breite, const QByteArray& text);
    // A 16-bit unsigned number, low byte first.
    static QByteArray DatevBinaerzahl(int zahl);
    // Text from the program's (Windows-1252) repertoire to code page 850. Typographic
    // quotes, dashes and letters with caron take their plain form, "€" becomes
    // "E", control characters a blank, every other character without a place "?".
    static QByteArray AnsiZuOem(const QString& text);
    // The amount digits: two decimals, at least one integer digit, no separators.
    static QByteArray betragZiffern(double betrag);
    static QByteArray kopfsatz(const DatevMandant& m, const QDate& von, const QDate& bis);
    static QByteArray buchungssatz(const QString& vorzeichen, double umsatz, int konto, int gegenkonto,
                                   const QString& belegfeld, const QDate& datum, const QString& text, const QString& stSatz);
    static QByteArray steuerungssatz(const DatevMandant& m, const QDate& von, const QDate& bis, int bloecke, int zOffset);

    static const QString kMsgMehrereJahre;
    static const QString kMsgDurchlaufkonto;
};

}

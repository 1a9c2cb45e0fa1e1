#pragma once
#include "accounting/DatevJournal.h"
#include "accounting/DatevMandant.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <functional>
#include <vector>

namespace domv {

class Database;

// The DATEV export of one client and one calendar year. By default the DATEV
// format (DatevFormat: booking batch, account labels, debtors and creditors);
// for a client that chose them the older transfer files "DE001" (the booking
// records in 256-byte blocks) and "DV01" (the 128-byte control record), whose
// text is single-byte in the German OEM code page (850).
class DatevExport {
public:
    // One side of a booking record: the DATEV account and the house account behind it.
    struct Seite {
        int konto = 0;  // DATEV account
        int onr = 0;    // house account (house, number, class); knr 0 for none
        int knr = 0;
        int klasse = 0;
    };
    // One booking record as both formats hand it over: a journal row, or one of
    // the two records of a transfer through the transit account, or an offset
    // credit turned round.
    struct Satz {
        QString vorzeichen; // "+" or "-"
        double umsatz = 0;
        Seite soll, haben;  // Konto and Gegenkonto
        const DatevJournalZeile* zeile = nullptr;
    };
    struct Saetze {
        std::vector<Satz> liste;
        int anzahl = 0;      // journal rows plus the second records of transfers
        double summe = 0;    // the client sum corrected for the rows written differently
    };
    // The records of the journal rows in their order; `summe` the journal's client sum.
    static Saetze saetze(const std::vector<DatevJournalZeile>& zeilen, int transit, double summe);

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
    // the files of the client's format written under temporary names and put in
    // place together. fortschritt(i, n) is called per journal row; `jetzt` is the
    // creation time the DATEV format's files carry (empty: the clock's).
    static Ergebnis ausfuehren(Database& db, const DatevJournal& journal, const DatevMandant& m,
                               const std::function<bool(const QString&)>& frage,
                               const std::function<void(int, int)>& fortschritt = {}, const QDateTime& jetzt = {});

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

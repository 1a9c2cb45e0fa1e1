#pragma once
#include "core/report/ReportData.h"

#include <QDate>
#include <QMap>
#include <QString>

namespace domv {

class Database;

// The cash-basis journal of receipts and expenses of one house: the rows of the
// procedure JOURNAL_EINAUS in the chosen order, the net, VAT and gross totals,
// and the texts and layout type of the printout.
class JournalEinAus {
public:
    // "Drucken:" (also the procedure's ART).
    enum Seite : int { kEinnahmen = 0, kAusgaben = 1, kBeide = 2 };
    // "Sortiere:"
    enum Sortierung : int { kDatum = 0, kBelegNr = 1, kBetrag = 2 };

    struct Summen {
        double einNetto = 0, einBrutto = 0, ausNetto = 0, ausBrutto = 0;
        double einUst() const { return einBrutto - einNetto; }
        double ausUst() const { return ausBrutto - ausNetto; }
        double saldoNetto() const { return einNetto - ausNetto; }
        double saldoBrutto() const { return einBrutto - ausBrutto; }
        double saldoUst() const { return einUst() - ausUst(); }
    };

    struct Auswahl {
        int onr = 0;
        int eVon = 0, eBis = 0, aVon = 0, aBis = 0; // account ranges as digits
        QDate von, bis;
        bool nachKonten = false; // "Buchungsübersicht nach Konten"
        int seite = kBeide;
        int sortierung = kDatum;
    };

    static inline const QString kMsgKeineKonten = QStringLiteral("Noch keine Konten angelegt. Ausdruck nicht möglich.");
    static inline const QString kMsgAusgabeBis =
        QStringLiteral("Ausgabekonto bis kleiner als Ausgabekonto von. Ausdruck nicht möglich.");
    static inline const QString kMsgEinnahmeBis =
        QStringLiteral("Einnahmekonto bis kleiner als Einnahmekonto von. Ausdruck nicht möglich.");

    // The ORDER BY line of the mode and sort index.
    static QString orderBy(bool nachKonten, int sortierung);
    // The layout type of the mode and "Drucken:" choice.
    static QString layoutTyp(bool nachKonten, int seite);
    // The account number of an entry of the account boxes (its first nine characters).
    static int kontoNr(const QString& eintrag);
    // Net = gross / (1 + rate / 100) where a rate is given and not 0.
    static Summen summieren(const report::ReportRows& zeilen);
    // A sum as the status shows it: "#,##0.00 €".
    static QString betragText(double betrag, const QString& geldsymbol);
    // The status value by name ("BETRAG_NETTO_EIN", …, and "BETRAG_NETTO" etc. of the chosen side).
    static QMap<QString, QString> statusTexte(const Summen& s, int seite, const QString& geldsymbol);

    static report::ReportRows zeilen(Database& db, const Auswahl& a);
};

}

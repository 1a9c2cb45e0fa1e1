#pragma once
#include "accounting/DatevMandant.h"

#include <QDate>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace domv {

class Database;

// One row of the DATEV journal ("Primanota"): a booking translated into DATEV
// terms, with the copies of the booking's fields the exports and prints need.
struct DatevJournalZeile {
    QDate datum;
    int konto = 0;      // DATEV account of the debit side
    QString belegfeld1; // voucher field
    QVariant belegNr;
    int gegenkonto = 0; // DATEV account of the credit side
    QString textExp;    // export text, at most 44 characters
    QString vorzeichen; // "+" or "-"
    double umsatz = 0;  // the signed booking amount
    QString stSatz;     // tax key, empty when none
    int kSoll = 0, kHaben = 0;
    QString kStrSoll, kStrHaben, text;
    QVariant mwst;
    int onrSoll = 0, onrHaben = 0, artSoll = 0, artHaben = 0;
    QVariant opNr;
    int bnr = 0;
    QVariant opBetrag;
};

// Builds the DATEV journal of one client and one period house by house: every
// booking of a client's house whose two accounts are linked to DATEV accounts
// (through the house's or house 0's links), with sign, export text, tax key and
// voucher field. Reads only.
class DatevJournal {
public:
    explicit DatevJournal(Database& db);

    // False when the DATEV chart is empty (nothing else is done).
    bool laden(const DatevMandant& m, const QDate& von, const QDate& bis, bool zehnTageRegel);

    const std::vector<DatevJournalZeile>& zeilen() const { return m_zeilen; }
    // Signed sum of the rows ("Mandantensumme").
    double mandantensumme() const { return m_summe; }
    // Lines naming the rows whose DATEV account equals its counter-account.
    const QStringList& konflikte() const { return m_konflikte; }
    // The period the journal covers: with the 10-day rule the end lies 11 days
    // after the chosen one (the transfer files carry it).
    QDate von() const { return m_von; }
    QDate bis() const { return m_bis; }

    // The pieces of a row, open for the tests of their rules.
    // The export text in at most `laenge` characters (the journal's field holds 44).
    static QString exportText(const DatevJournalZeile& z, bool onrText, int laenge = 44);
    // chartSteuer(datevKnr): whether the DATEV account exports its tax key;
    // gemischt(knr): whether the house account has mixed VAT use.
    template <class Steuer, class Gemischt>
    static QString steuerschluessel(const DatevJournalZeile& z, Steuer chartSteuer, Gemischt gemischt);
    static QString konfliktZeile(const DatevJournalZeile& z);
    static QString konfliktMeldung(const QStringList& zeilen);
    // "Anzahl der Datensätze: …" of the status bar.
    static QString statusText(int anzahl, double summe, const QString& geldsymbol);

    // The grid's columns and a row's texts as the grid shows them.
    static QStringList spalten();
    static QStringList anzeige(const DatevJournalZeile& z, const QString& geldsymbol);
    // "DATEV_EXPORT.CSV": a line of the column captions, then the rows as shown,
    // every value in double quotes, separated by ",", Windows-1252, CR LF.
    static QByteArray csv(const std::vector<DatevJournalZeile>& zeilen, const QString& geldsymbol);
    // Writes it into the folder; empty when written, otherwise the German failure.
    static QString csvSchreiben(const QString& ordner, const std::vector<DatevJournalZeile>& zeilen,
                                const QString& geldsymbol);

    static const QString kMsgKeineKonten;

private:
    QString belegfeld(const DatevJournalZeile& z);

    Database& m_db;
    std::vector<DatevJournalZeile> m_zeilen;
    QStringList m_konflikte;
    double m_summe = 0;
    QDate m_von, m_bis;
};

template <class Steuer, class Gemischt>
QString DatevJournal::steuerschluessel(const DatevJournalZeile& z, Steuer chartSteuer, Gemischt gemischt)
{
    if (z.mwst.isNull())
        return {};
    const int satz = qRound(z.mwst.toDouble() * 100); // percent with two decimals
    const bool vor2007 = z.datum < QDate(2007, 1, 1);
    auto in = [](int art, int a, int b) { return art >= a && art <= b; };
    if (in(z.artHaben, 10, 19) || in(z.artSoll, 10, 19)) {
        const int konto = in(z.artHaben, 10, 19) ? z.gegenkonto : z.konto;
        if (!chartSteuer(konto))
            return {};
        switch (satz) {
        case 0: return QStringLiteral("1");
        case 700: return QStringLiteral("2");
        case 1600: return vor2007 ? QStringLiteral("3") : QStringLiteral("5");
        case 1900: return QStringLiteral("3");
        default: return {};
        }
    }
    if (z.artHaben == 1 || z.artSoll == 1) {
        const int konto = z.artHaben == 1 ? z.gegenkonto : z.konto;
        QString s;
        if (chartSteuer(konto)) {
            switch (satz) {
            case 1500: s = QStringLiteral("7"); break;
            case 700: s = QStringLiteral("8"); break;
            case 1600: s = vor2007 ? QStringLiteral("9") : QStringLiteral("7"); break;
            case 1900: s = QStringLiteral("9"); break;
            default: break;
            }
        }
        if (satz > 0 && gemischt(z.artHaben == 1 ? z.kHaben : z.kSoll))
            s.prepend(u'9');
        return s;
    }
    return {};
}

}

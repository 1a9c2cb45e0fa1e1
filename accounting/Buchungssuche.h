#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace domv {

class Dataset;

// The booking search of the lists window: the rows of the list shown that match
// amount, text and voucher number, or a bank-statement number in a year.
namespace Buchungssuche {

struct Kriterien {
    bool kontoauszug = false; // the tab "Kontoauszugs-Nr."
    double betrag = 0.0;      // 0 is no criterion
    QString text;             // empty is no criterion
    int belegNr = 0;          // 0 is no criterion
    int kauszugNr = 0;
    int jahr = 0;
};

struct Treffer {
    int BNR = 0;
    QString datum, konto, bKonto, belegNr, kAusz, text, betrag;
};

// The refusal of a search without a criterion.
std::optional<QString> pruefen(const Kriterien& k);
// The years of the list: 20 before to 20 after the given one.
QList<int> jahre(int aktuell);
// Every row of the caller's dataset that matches, in its order. art: "KTOBUCH",
// "ZahlUebersicht", "Journal" or another kind; bankText: the caller's bank choice.
QList<Treffer> suchen(const Dataset& ds, const QString& art, const QString& bankText, const Kriterien& k,
                      const QString& geldsymbol);
// The chosen BNR: the selected hit or the first; none without hits.
std::optional<int> gewaehlt(const QList<Treffer>& treffer, int zeile);

inline const QString kKeineTreffer = QStringLiteral("Keine Buchungen mit den angegebenen Suchkriterien im Zeitraum gefunden.");

}

}

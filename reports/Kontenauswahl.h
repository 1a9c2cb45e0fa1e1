#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

namespace domv {

class Database;

// The rules of the account picker of the lists (TEKontenAuswDlg): which of
// the candidate accounts of a house are chosen for a criterion — 0 "Alle",
// 1 "Wohnhaft im Zeitraum", 2 the current tenants or owners (number ending in
// "00"), 3 the former ones.
class Kontenauswahl {
public:
    struct Belegung {
        QDate beginn; // invalid: none recorded
        QDate ende;
    };
    // Occupancy of an account of the house; std::nullopt when it has none.
    using BelegungLesen = std::function<std::optional<Belegung>(int knr)>;

    // Splits the candidates (texts beginning with the account's display form)
    // into the left (available) and right (chosen) list.
    static std::pair<QStringList, QStringList> aufteilen(int kriterium, const QStringList& kandidaten, const QDate& von,
                                                         const QDate& bis, const BelegungLesen& belegung);
    // Whether an occupancy overlaps the period; an empty end counts as
    // 31.12.2900, an empty begin as 01.01.1900.
    static bool wohnhaft(const QDate& beginn, const QDate& ende, const QDate& von, const QDate& bis);
    // The occupancy reader of a house: tenants from BEWOHNER, owners from EIGENTUEMER.
    static BelegungLesen belegungAus(Database& db, int onr, bool bewohner);
    // The criterion entries of the picker.
    static QStringList kriterien(bool bewohner);
    // The account numbers of chosen entries (first eight characters), joined
    // by ", "; entries that hold no account add nothing.
    static QString kontenListe(const QStringList& gewaehlt);
};

}

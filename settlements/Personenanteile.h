#pragma once
#include <QDate>
#include <QHash>
#include <QPair>
#include <QString>

#include <optional>
#include <vector>

namespace domv {

class Database;
class TVars;

// The share values one settlement run uses per person account: the shares of
// ANTEILE, the person counts of PERSONEN and the meter readings of WZAEHLER
// turned into one ABRANTEILE row per account taking part (KABRECHNEN > 1). The
// keys in use and their kinds come from the key slots of the current house
// (TVars::Schluessel), the kind of run from TVars::AbrAuswArt.
class Personenanteile {
public:
    Personenanteile(Database& db, TVars& vars);

    // laufNr becomes ABRANTEILE.ID; personenArt 7 limits the copy of the current
    // persons' proportional shares to their former persons to tenants, 8 to
    // owners, other values to none; datumVon..datumBis is the run's period. All
    // steps are one unit of work (inside the caller's unit a savepoint of it).
    void RecalcPersonShares(int laufNr, int personenArt, const QDate& datumVon, const QDate& datumBis);

    // "(end1 * factor1 + …) - (start1 * factor1 + …) as Z<n>" over the meters of
    // key n; empty when the key has no meter.
    QString ZaehlerDifferenzAusdruck(int n) const;

    // The person-days of person key n (2, 48, 49, 51, 98, 99) of an account within
    // ihrVon..ihrBis: each count from its AB to the day before the next count's AB,
    // the last one to ihrBis in a budget plan and to the run's end otherwise.
    double PersonenTage(int n, int onr, int knr, const QDate& ihrVon, const QDate& ihrBis);

    // Keys 2, 48, 49, 51, 98 and 99 take persons times days.
    static bool istPersonenSchluessel(int n);

private:
    void anteileFruehererPersonen(int onr, int personenArt);
    void wirtschaftsplanSummen(int onr, int laufNr);

    struct Zahl {
        double anz;
        QDate ab;
    };
    std::vector<Zahl> personenZahlen(int onr, int knr, int ptnr);

    Database& m_db;
    TVars& m_vars;
    QDate m_bis;
    // The house's person counts by KNR * 10 + PTNR, ordered by AB: read at once
    // for the accounts of one run.
    std::optional<QHash<QPair<int, int>, std::vector<Zahl>>> m_zahlen;
};

}

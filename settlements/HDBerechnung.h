#pragma once
#include "masterdata/Anteile.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace domv {

class Database;
class Query;

// The household-services amounts (§ 35a EStG) of a settlement: the eligible
// parts of the period's bookings (HDBUCH) distributed to every tenant and owner
// of the last run by the keys and shares the run used, one HDDETAIL line per
// person and expense group.
class HDBerechnung {
public:
    inline static const QString kMsgKeineAufwendungen =
        QStringLiteral("Bescheinigung kann nicht erstellt werden. Keine Aufwendungen lt. §35a EStg. gebucht.");

    struct Parameter {
        int onr = 0;
        QDate abrVon, abrBis;
        int basisArt = 1;        // 1 tenants, 2 owners and tenants separately, 3 owners' association
        double heizGesamt = 0;   // the house's heating costs; 0 for an external heating settlement
    };

    // One line of an overview: a group of kind, text, passing-on mark and the two
    // keys, with its smallest booking number and the sum of its eligible parts.
    struct Zeile {
        int art = 0;
        QString text;
        QString kverteilung;
        int key1 = 0, key2 = 0;
        int bnr = 0;
        double betrag = 0;
    };

    // schluessel: names, kinds and the run's totals of the house's keys.
    HDBerechnung(Database& db, const Anteile::Schluesseltabelle& schluessel);
    ~HDBerechnung();

    // The tenant side (debit account KBEW "J") or the owner side ("N") of the
    // period's bookings with household-services parts; groups summing to 0 are left out.
    static QList<Zeile> uebersicht(Database& db, int onr, const QDate& von, const QDate& bis, bool bewohnerSeite);

    // The whole computation for the house as one unit of work: the house's old
    // lines go, the new ones are written; an error leaves the old lines. False
    // (nothing changed) when both overviews are empty.
    using Fortschritt = std::function<void(int position, int anzahl, const QString& text)>;
    bool berechnen(const Parameter& p, const Fortschritt& fortschritt = {});

    // The tenant account of the unit whose tenancy overlaps the period (the last
    // one read when several do); 0 when none.
    int TenantKNRInPeriod(int onr, int unit, const QDate& von, const QDate& bis);
    // The names of the keys ("<first>/<second>"), "Heizkostenabr." when there are none.
    QString KeyNamesText(int onr, int key1, int key2);

private:
    struct Person;
    // One booking of a line: its eligible, invoice and material amounts and what
    // its debit account says about passing on, heating and keys.
    struct Buchung {
        double betrag = 0, gesamt = 0, material = 0;
        QString kverteilung;
        bool heizung = false;
        int k1 = 0, k2 = 0;
        double p1 = 0, p2 = 0;
    };
    // The bookings of an overview line as its computation reads them; the same for
    // every person, so read once per computation.
    struct Linie {
        Zeile zeile;
        QList<Buchung> buchungen;
        bool bewohnerSeite = false; // of the tenant overview
    };
    QList<Linie> linienLesen(const QList<Zeile>& zeilen, bool bewohnerSeite);
    void ComputeHDPerson(const Person& person, const QList<Linie>& linien, bool tenantLookup);
    // A share row of the run (ABRANTEILE): S1..S99 and HEIZK, empty columns 0.
    struct Anteilsatz {
        bool gefunden = false;
        std::array<double, 100> s{};
        double heizk = 0;
    };
    void ComputeHDLine(const Person& person, const Linie& linie, const Anteilsatz& anteile, const Anteilsatz& einheitAnteile);
    Anteilsatz anteilZeile(int knr);
    Anteilsatz einheitsAnteile(int ownerKnr, int enr);

    Database& m_db;
    const Anteile::Schluesseltabelle& m_schluessel;
    Parameter m_p;
    int m_bsonst = 0;
    std::unique_ptr<Query> m_einfuegen;       // the HDDETAIL insert of a computation
    QHash<QPair<int, int>, QString> m_namen;  // KeyNamesText of a computation
    QHash<int, Anteilsatz> m_anteile;         // the house's share rows of a computation, by account
    bool m_anteileGelesen = false;
};

}

#pragma once
#include "masterdata/Anteile.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace domv {

class Database;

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
    void ComputeHDPerson(const Person& person, const QList<Zeile>& zeilen, bool tenantLookup, bool bewohnerSeite);
    void ComputeHDLine(const Person& person, const Zeile& zeile, bool bewohnerSeite, const QVariantMap& anteile,
                       const QVariantMap& einheitAnteile);
    QVariantMap anteilZeile(int knr);
    QVariantMap einheitsAnteile(int ownerKnr, int enr);

    Database& m_db;
    const Anteile::Schluesseltabelle& m_schluessel;
    Parameter m_p;
    int m_bsonst = 0;
};

}

#pragma once
#include "masterdata/Einheiten.h"
#include "masterdata/tests/HausFixture.h"

#include <QDate>

namespace domv::test {

// Houses with units whose tenants and owners move, payment dates, appointments
// and graduated steps, as the overview page and the lists read them.
class Uebersicht : public HausBasis {
protected:
    // A unit whose tenant (account 100000 + enr * 100) has the name and dates.
    void mieter(int onr, int enr, const QString& name, const QDate& einzug = {}, const QDate& auszug = {})
    {
        Einheiten::anlegen(db(), onr, enr);
        db().execute(QStringLiteral("update BEWOHNER set BNAME=:N, BVNAME='Vorname', VBEGINN=:E, VENDE=:A where ONR=:O and KNR=:K"),
                     {{QStringLiteral("N"), name}, {QStringLiteral("E"), einzug.isValid() ? QVariant(einzug) : QVariant()},
                      {QStringLiteral("A"), auszug.isValid() ? QVariant(auszug) : QVariant()}, {QStringLiteral("O"), onr},
                      {QStringLiteral("K"), 100000 + enr * 100}});
    }
    // The unit's owner account with a new owner person.
    int eigentuemer(int onr, int enr, const QString& name, const QDate& beginn = {}, const QDate& ende = {})
    {
        const int eignr = int(db().genId(QStringLiteral("EIGADR_EIGNR_GEN")));
        db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME) values (:E, :N, 'Vorname')"),
                     {{QStringLiteral("E"), eignr}, {QStringLiteral("N"), name}});
        db().execute(QStringLiteral("update EIGENTUEMER set EIGNR=:E, EZBEGINN=:B, EZENDE=:Z where ONR=:O and KNR=:K"),
                     {{QStringLiteral("E"), eignr}, {QStringLiteral("B"), beginn.isValid() ? QVariant(beginn) : QVariant()},
                      {QStringLiteral("Z"), ende.isValid() ? QVariant(ende) : QVariant()}, {QStringLiteral("O"), onr},
                      {QStringLiteral("K"), 200000 + enr * 100}});
        return eignr;
    }
    void zahlung(int ztnr, int haus, const QDate& faellig, double betrag, const QVariant& splitnr = {}, const QString& text = QStringLiteral("Miete"))
    {
        db().execute(QStringLiteral("insert into ZTERMIN (ZTNR, HAUS, TEXT, BETRAG, GKONTOSTR, FAELLIG, SPLITNR) "
                                    "values (:Z, :H, :T, :B, 'Bank', :F, :S)"),
                     {{QStringLiteral("Z"), ztnr}, {QStringLiteral("H"), haus}, {QStringLiteral("T"), text},
                      {QStringLiteral("B"), betrag}, {QStringLiteral("F"), faellig}, {QStringLiteral("S"), splitnr}});
    }
    void termin(int nr, const QDate& datum, const QString& betreff, const QString& bearbeiter = QStringLiteral("Maier"),
                const QString& erledigt = QStringLiteral("N"))
    {
        db().execute(QStringLiteral("insert into TERMINE (NR, DATUM, ZEIT, WOTAG, BETREFF, BEARBEITER, ERLEDIGT) "
                                    "values (:N, :D, '10:00:00', 'Mo', :B, :W, :E)"),
                     {{QStringLiteral("N"), nr}, {QStringLiteral("D"), datum}, {QStringLiteral("B"), betreff},
                      {QStringLiteral("W"), bearbeiter}, {QStringLiteral("E"), erledigt}});
    }
    // Graduated steps of a tenant's payment kind: (date, amount) pairs in order.
    void staffeln(int onr, int knr, int zpos, const QList<QPair<QDate, double>>& stufen)
    {
        QString cols, vals;
        SqlParams p{{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("Z"), zpos}};
        for (int i = 0; i < stufen.size(); ++i) {
            cols += QStringLiteral(", DATUM%1, BETRAG%1").arg(i + 1);
            vals += QStringLiteral(", :D%1, :B%1").arg(i + 1);
            p.insert(QStringLiteral("D%1").arg(i + 1), stufen[i].first);
            p.insert(QStringLiteral("B%1").arg(i + 1), stufen[i].second);
        }
        db().execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS%1) values (:O, :K, :Z%2)").arg(cols, vals), p);
    }
};

}

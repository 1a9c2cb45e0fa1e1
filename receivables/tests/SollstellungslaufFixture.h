#pragma once
#include "accounting/tests/AccountingFixture.h"
#include "core/datamod/TU1_DM.h"
#include "masterdata/Einheiten.h"
#include "receivables/Sollstellungslauf.h"

namespace domv::test {

// Houses with units, tenants, owners and their graduated agreed payments, and the
// monthly run over them.
class SollstellungslaufTest : public AccountingTest {
protected:
    std::unique_ptr<TU1_DM> u1;
    std::unique_ptr<Sollstellungslauf> lauf;

    void SetUp() override
    {
        AccountingTest::SetUp();
        u1 = std::make_unique<TU1_DM>(db());
        U1_DM = u1.get();
        Vars->AktVerwNr = 1;
        Vars->AlleObjekte = 0;
        Vars->MahnTage1 = 10;
        lauf = std::make_unique<Sollstellungslauf>(db(), *Vars, *dm, *u1, u1->ASollMemData);
        lauf->Monat = 5;
        lauf->Jahr = 2010;
        lauf->HausNr = 1;
    }
    void TearDown() override
    {
        lauf.reset();
        U1_DM = nullptr;
        u1.reset();
        AccountingTest::TearDown();
    }

    // A house (BSONST 2: tenants and owners); its payment kinds and their
    // accounts come with it.
    void sollhaus(int onr, int bsonst = 2)
    {
        haus(onr, QStringLiteral("Haus %1").arg(onr), bsonst);
    }
    // A unit with its tenant (account 100000 + 100 × enr) and owner (200000 + 100 × enr).
    void einheit(int onr, int enr, const QString& ebez = QStringLiteral("EG links"))
    {
        Einheiten::anlegen(db(), onr, enr);
        db().execute(QStringLiteral("update WOHNUNG set EBEZ=:B where ONR=:O and ENR=:E"),
                     {{QStringLiteral("B"), ebez}, {QStringLiteral("O"), onr}, {QStringLiteral("E"), enr}});
    }
    void mieterDaten(int onr, int knr, const SqlParams& werte)
    {
        for (auto it = werte.cbegin(); it != werte.cend(); ++it)
            db().execute(QStringLiteral("update BEWOHNER set %1=:W where ONR=:O and KNR=:K").arg(it.key()),
                         {{QStringLiteral("W"), it.value()}, {QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}});
    }
    void eigentuemerPerson(int onr, int knr, int eignr, const QString& name)
    {
        db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME) values (:N, :NAME, 'Eva')"),
                     {{QStringLiteral("N"), eignr}, {QStringLiteral("NAME"), name}});
        db().execute(QStringLiteral("update EIGENTUEMER set EIGNR=:N where ONR=:O and KNR=:K"),
                     {{QStringLiteral("N"), eignr}, {QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}});
    }
    // Graduated steps of one payment kind: (date, amount) pairs.
    void staffel(int onr, int knr, int zpos, const QList<QPair<QDate, double>>& stufen)
    {
        QString cols = QStringLiteral("ONR, KNR, ZPOS"), vals = QStringLiteral(":O, :K, :Z");
        SqlParams p{{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("Z"), zpos}};
        for (int i = 0; i < stufen.size(); ++i) {
            cols += QStringLiteral(", DATUM%1, BETRAG%1").arg(i + 1);
            vals += QStringLiteral(", :D%1, :B%1").arg(i + 1);
            p.insert(QStringLiteral("D%1").arg(i + 1), stufen[i].first);
            p.insert(QStringLiteral("B%1").arg(i + 1), stufen[i].second);
        }
        db().execute(QStringLiteral("update or insert into STAFFELVZ (%1) values (%2) matching (ONR, KNR, ZPOS)").arg(cols, vals), p);
    }
    void vzArt(int onr, int knr, int soll, int monat)
    {
        db().execute(QStringLiteral("update VORAUSZ set SOLL=:S, MONAT=:M where ONR=:O and KNR=:K"),
                     {{QStringLiteral("S"), soll}, {QStringLiteral("M"), monat}, {QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}});
    }
    QString smonat(int onr, int jahr = 2010)
    {
        return value(QStringLiteral("select SMONAT from SOLLGEST where ONR=:O and JAHR=:J"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("J"), jahr}})
            .toString();
    }
    // Debit rows on tenant and owner accounts (of one house).
    int buchungen(int onr = -1)
    {
        if (onr < 0)
            return value(QStringLiteral("select count(*) from BUCHUNG where KSOLL>=100000")).toInt();
        return value(QStringLiteral("select count(*) from BUCHUNG where KSOLL>=100000 and ONRSOLL=:O"), {{QStringLiteral("O"), onr}})
            .toInt();
    }
};

}

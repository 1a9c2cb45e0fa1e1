#pragma once
#include "core/datamod/TU1_DM.h"
#include "masterdata/Einheiten.h"
#include "reserves/WEGAbstimmung.h"
#include "reserves/tests/ReservesFixture.h"

#include <QStringList>
#include <memory>
#include <tuple>
#include <vector>

namespace domv::test {

// The lines of a table as "text = amount", joined by "|".
inline QString zeilenText(const std::vector<WEGAbstimmung::Zeile>& t)
{
    QStringList z;
    for (const WEGAbstimmung::Zeile& r : t)
        z << r.text + QStringLiteral(" = ") + QString::number(r.betrag, 'f', 2);
    return z.join(u'|');
}

// House 5 after its settlement 2013 and its reserve settlement: position 1 with a
// stock account "Festgeld", a second position whose stock account is empty, a
// bank, a liability, the owners' results and a December payment valued in January.
class WEGAbstimmungTest : public ReservesTest {
protected:
    std::unique_ptr<TU1_DM> u1;
    int pos2 = 0;
    int abgrenzung = 0;

    void SetUp() override
    {
        ReservesTest::SetUp();
        u1 = std::make_unique<TU1_DM>(db());
        db().execute(QStringLiteral("update RUECKPOS set NAME='Instandhaltung', ANFSTAND=1000, ZUF=500, ENTN=-200, POS1=10, POS2=-3, POS3=5, "
                                    "POS1NAME='Zinsen', POS2NAME='', POS3NAME=null, POS1CHECK='J', POS2CHECK='J', POS3CHECK='J', ENDSTAND=1312, USCHL=52 "
                                    "where NR=:P"),
                     {{QStringLiteral("P"), pos1}});
        pos2 = pos1 + 100;
        db().execute(QStringLiteral("insert into RUECKPOS (NR, ONR, NAME, KONTO_VZ, ANFSTAND, ZUF, ENTN, POS1, POS2, POS3, POS4, POS5, POS6, ENDSTAND, USCHL) "
                                    "values (:P, 5, 'Dach', 60120, 300, 0, 0, 0, 0, 0, 0, 0, 0, 300, 53)"),
                     {{QStringLiteral("P"), pos2}});
        bestandskonto(pos1, 22001, QStringLiteral("Festgeld"));
        db().execute(QStringLiteral("update RUECKBKT set BEZ2='Sparkasse', ANFSTAND=1000, ZUF=500, ENTN=-200, POS1=10, POS2=-3, POS3=5, "
                                    "ENDSTAND=1312 where ONR=5 and KNR=22001"));
        bestandskonto(pos2, 22002, QStringLiteral("Tagesgeld"));
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (5, 1, 1800)"));
        buchung(kHaus, 1800, kHaus, 4000, 800, QDate(2013, 5, 1), QStringLiteral("Einzahlung"));
        buchung(kHaus, 4000, kHaus, 841, 100, QDate(2013, 3, 1), QStringLiteral("Dach"));
        abgrenzung = buchung(kHaus, 1800, kHaus, 4000, 500, QDate(2013, 12, 30), QStringLiteral("Heizöl"));
        db().execute(QStringLiteral("update BUCHUNG set WDATUM='2014-01-02' where BNR=:B"), {{QStringLiteral("B"), abgrenzung}});

        for (const auto& [knr, vz, zuf] : {std::tuple{200100, 900.0, 200.0}, std::tuple{200700, 500.0, 100.0}})
            db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, ABRVON, ABRBIS, HAUSGGES, WEG_ZUF_GES_SOLL, ENTRL_ANTEIL, HAUSGVZ) "
                                        "values (5, :K, '2013-01-01', '2013-12-31', 1000, :Z, 0, :V)"),
                         {{QStringLiteral("K"), knr}, {QStringLiteral("V"), vz}, {QStringLiteral("Z"), zuf}});
        for (const auto& [knr, erg, rl] : {std::tuple{200100, 150.0, 50.0}, std::tuple{200700, -50.0, 20.0}})
            db().execute(QStringLiteral("insert into NKGUTNA (ONR, KNR, GESERG, RL1) values (5, :K, :G, :R)"),
                         {{QStringLiteral("K"), knr}, {QStringLiteral("G"), erg}, {QStringLiteral("R"), rl}});
        db().execute(QStringLiteral("insert into NKDETAIL (NR, ONR, KNR, KBRUTTOANTEIL) values (1, 5, 200100, 999.99)"));

        for (int enr : {1, 7})
            Einheiten::anlegen(db(), kHaus, enr);
        db().execute(QStringLiteral("update ANTEILE set S52=875, S53=1 where ONR=5 and KNR=200100"));
        db().execute(QStringLiteral("update ANTEILE set S52=125, S53=0.5 where ONR=5 and KNR=200700"));
        db().commitRetaining();
    }
    WEGAbstimmung berechnet(int onr = kHaus, int land = 1)
    {
        WEGAbstimmung a(db(), *dm2, u1->RAPIBQuery);
        a.Berechnen(onr, land);
        return a;
    }
};

}

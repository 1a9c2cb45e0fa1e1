#pragma once
#include "settlements/Sonderumlage.h"
#include "settlements/tests/SettlementsFixture.h"

namespace domv::test {

// An owners' association of three units (key 52 "MEA", total 1000; key 53 with
// total 0; key 54 by days), the first owner paying by direct debit, a former
// owner of unit 3, and a paying bank of the house.
class SonderumlageTest : public AktuellesHausTest<1> {
protected:
    void SetUp() override
    {
        AktuellesHausTest<1>::SetUp();
        if (HasFatalFailure())
            return;
        db().execute(QStringLiteral("insert into BANKEN (NR, INHABER, KONTO, BLZ, BEZEICHNUNG, BIC, IBAN) values "
                                    "(1, 'WEG Lindenhof', '532013000', '37040044', 'Commerzbank', 'COBADEFFXXX', 'DE89370400440532013000')"));
        db().execute(QStringLiteral("update OBJEKTE set GA52=1000, GA53=0, LEVBANKNR=1, LEVBANKNR2=1 where ONR=1"));
        db().execute(QStringLiteral("update EUSCHLU set BEZ='MEA', EINHEIT='Ant.', ART=1 where ONR=1 and NR=52"));
        db().execute(QStringLiteral("update EUSCHLU set BEZ='Leer', EINHEIT='Ant.', ART=1 where ONR=1 and NR=53"));
        db().execute(QStringLiteral("update EUSCHLU set ART=2 where ONR=1 and NR=54"));
        for (int e = 1; e <= 3; ++e)
            db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (1, :E, :B, 'Wohnung')"),
                         {{QStringLiteral("E"), e}, {QStringLiteral("B"), QStringLiteral("Whg %1").arg(e)}});
        eigentuemer(200100, 1, QStringLiteral("Berg"), true, 333.3333);
        eigentuemer(200200, 2, QStringLiteral("Lenz"), false, 333.3333);
        eigentuemer(200300, 3, QStringLiteral("Mohr"), false, 333.3334);
        eigentuemer(200301, 4, QStringLiteral("Alt"), false, 0); // a former owner
        db().commitRetaining();
    }
    void eigentuemer(int knr, int eignr, const QString& name, bool lastschrift, double anteil)
    {
        db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, ENR, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (1, :K, :KS, :N, 'N', :E, 0, 0, 0) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("KS"), TVars::KNRToStr(knr)}, {QStringLiteral("N"), name},
                      {QStringLiteral("E"), (knr - 200000) / 100}});
        db().execute(QStringLiteral("update or insert into EIGADR (EIGNR, ENAME, EVNAME, EKONTOINH, EBANK, EBLZ, EKONTO, EBIC, EIBAN) "
                                    "values (:G, :N, 'Eva', :N, 'Postbank', '10010010', '123456', 'PBNKDEFF', 'DE21100100100000123456') "
                                    "matching (EIGNR)"),
                     {{QStringLiteral("G"), eignr}, {QStringLiteral("N"), name}});
        db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ENR, ID, EIGNR, EZBEGINN, ELASTJA) values (1, :K, :E, :K, :G, "
                                    "'2000-01-01', :L) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("E"), (knr - 200000) / 100}, {QStringLiteral("G"), eignr},
                      {QStringLiteral("L"), lastschrift ? QStringLiteral("J") : QStringLiteral("N")}});
        db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, S52, S53) values (1, :K, :S, 5) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("S"), anteil}});
    }
    static QList<double> betraege(const QList<Sonderumlage::Zeile>& z)
    {
        QList<double> l;
        for (const auto& r : z)
            l << r.betrag;
        return l;
    }
};


}

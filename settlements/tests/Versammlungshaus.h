#pragma once
#include "settlements/Versammlungen.h"
#include "settlements/tests/SettlementsFixture.h"

namespace domv::test {

// Two owners' associations, 1 "Lindenhof" and 2 "Rosengarten", each with meeting 1.
// House 1 has four owner accounts under key 52 (total 1000): Berg owns units 1 and 2
// (200, 300), Lenz unit 3 (250), Mohr unit 4 (250).
class VersammlungTest : public SettlementsTest {
protected:
    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        haus(1, 1);
        haus(2, 1, QStringLiteral("Rosengarten"));
        aktuellesHaus(1);
        db().execute(QStringLiteral("update OBJEKTE set GA52 = 1000 where ONR = 1"));
        db().execute(QStringLiteral("update EUSCHLU set BEZ = 'MEA', EINHEIT = 'Ant.' where ONR = 1 and NR = 52"));
        Vars->LoadUmlageschluessel(1, false, db());
        eigentuemer(200100, 1, QStringLiteral("Berg"), 200, 10);
        eigentuemer(200200, 1, QStringLiteral("Berg"), 300, 20);
        eigentuemer(200300, 2, QStringLiteral("Lenz"), 250, 30);
        eigentuemer(200400, 3, QStringLiteral("Mohr"), 250, 40);
        versammlung(1, 1);
        versammlung(2, 1);
        db().commitRetaining();
    }
    void eigentuemer(int knr, int eignr, const QString& name, double s52, double s53, int onr = 1)
    {
        const int enr = (knr - 200000) / 100;
        db().execute(QStringLiteral("update or insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (:O, :E, :B, 'Wohnung') matching (ONR, ENR)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("E"), enr}, {QStringLiteral("B"), QStringLiteral("Whg %1").arg(enr)}});
        db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, ENR, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (:O, :K, :KS, :N, 'N', :E, 0, 0, 0) matching (ONR, KNR)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("KS"), TVars::KNRToStr(knr)},
                      {QStringLiteral("N"), name}, {QStringLiteral("E"), enr}});
        db().execute(QStringLiteral("update or insert into EIGADR (EIGNR, ENAME, EVNAME) values (:G, :N, 'Eva') matching (EIGNR)"),
                     {{QStringLiteral("G"), eignr}, {QStringLiteral("N"), name}});
        db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ENR, ID, EIGNR, EZBEGINN) values (:O, :K, :E, :K, :G, "
                                    "'2000-01-01') matching (ONR, KNR)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("E"), enr}, {QStringLiteral("G"), eignr}});
        db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, S52, S53) values (:O, :K, :S, :T) matching (ONR, KNR)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("S"), s52}, {QStringLiteral("T"), s53}});
    }
    void versammlung(int onr, int vernr, const QString& verart = QStringLiteral("ordentliche"))
    {
        db().execute(QStringLiteral("insert into VERSAMMLUNG (ONR, VERNR, OBEZ, VERART, VERSTR, VERPLZORT, VERDAT, VERZEIT, USCHL) "
                                    "values (:O, :V, 'Lindenhof', :A, 'Gasthof Post', '80331 München', '2025-03-05', '18:30:00', 52)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("V"), vernr}, {QStringLiteral("A"), verart}});
        Versammlungen::standardThemen(db(), onr, vernr);
    }
    // Main items 1..n of meeting (onr, vernr), each with `unter` sub-items, titled "H" and "H.U".
    void agenda(int onr, int vernr, int haupt, int unter)
    {
        db().execute(QStringLiteral("delete from VERTHEMEN where ONR = :O and VERNR = :V"), {{QStringLiteral("O"), onr}, {QStringLiteral("V"), vernr}});
        for (int h = 1; h <= haupt; ++h)
            for (int u = 0; u <= unter; ++u)
                db().execute(QStringLiteral("insert into VERTHEMEN (VERNR, ONR, HTP, UTP, KURZBEZ, ABSTIMMUNG, IMPBESCHL, DOPPQUAL) "
                                            "values (:V, :O, :H, :U, :K, 'N', 'N', 'N')"),
                             {{QStringLiteral("O"), onr},
                              {QStringLiteral("V"), vernr},
                              {QStringLiteral("H"), h},
                              {QStringLiteral("U"), u},
                              {QStringLiteral("K"), u == 0 ? QString::number(h) : QStringLiteral("%1.%2").arg(h).arg(u)}});
        db().commitRetaining();
    }
    // The agenda as "number title" lines in agenda order: "1. 1", "1.1 1.1", ...
    QStringList gliederung(int onr = 1, int vernr = 1)
    {
        QStringList l;
        for (const Versammlungen::Thema& t : Versammlungen::themen(db(), onr, vernr))
            l << Versammlungen::knotenText(t);
        return l;
    }
    int themaId(int htp, int utp, int onr = 1, int vernr = 1)
    {
        return wert(QStringLiteral("select ID from VERTHEMEN where ONR = :O and VERNR = :V and HTP = :H and UTP = :U"),
                    {{QStringLiteral("O"), onr}, {QStringLiteral("V"), vernr}, {QStringLiteral("H"), htp}, {QStringLiteral("U"), utp}})
            .toInt();
    }
    int anzahl(const QString& tabelle, int onr = 1, int vernr = 1)
    {
        // the table is one of the four meeting tables named by the test itself
        return wert(QStringLiteral("select count(*) from %1 where ONR = :O and VERNR = :V").arg(tabelle),
                    {{QStringLiteral("O"), onr}, {QStringLiteral("V"), vernr}})
            .toInt();
    }
    void teilnehmen(int onr, int vernr, const QList<int>& konten)
    {
        Versammlungen::teilnehmerEintragen(db(), onr, vernr, Versammlungen::teilnehmerAnteile(db(), onr, konten, 52));
        db().commitRetaining();
    }
};

}

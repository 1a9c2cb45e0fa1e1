#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "receivables/Kaution.h"
#include "receivables/tests/ManuelleSollstellungFixture.h"

namespace domv::test {
namespace {

// Tenant 100100 Maier of house 1 (bank data in SEPA form) and the deposit ledger.
class KautionTest : public ManuelleSollstellungTest {
protected:
    void SetUp() override
    {
        ManuelleSollstellungTest::SetUp();
        SEPAFormat = true;
    }
    void TearDown() override
    {
        SEPAFormat = false;
        ManuelleSollstellungTest::TearDown();
    }
    void eintrag(int onr, int knr, const QString& text, double betrag, bool einzahlung, const QDate& datum = QDate(2024, 1, 2))
    {
        db().execute(QStringLiteral("insert into BUCHKAUT (NR, ONR, KNR, DATUM, TEXT, BETRAG, EINZAHLUNG) "
                                    "values (next value for BUCHKAUT_NR_GEN, :O, :K, :D, :T, :B, :E)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("D"), datum},
                      {QStringLiteral("T"), text}, {QStringLiteral("B"), betrag},
                      {QStringLiteral("E"), einzahlung ? QStringLiteral("J") : QStringLiteral("N")}});
        db().commitRetaining();
    }
    Dataset& ledger(int onr = 1, int knr = 100100)
    {
        Dataset& ds = dm->BuKautIBDataSet;
        ds.close();
        ds.setSelectSql(QStringLiteral("select * from BUCHKAUT where ONR=:iONR and KNR=:iKNR order by DATUM, NR"));
        ds.setParam(QStringLiteral("iONR"), onr);
        ds.setParam(QStringLiteral("iKNR"), knr);
        ds.open();
        return ds;
    }
    void bewohner(int onr, int knr, const SqlParams& werte)
    {
        QStringList cols{QStringLiteral("ONR"), QStringLiteral("KNR")}, vals{QStringLiteral(":ONR"), QStringLiteral(":KNR")};
        SqlParams p = werte;
        p.insert(QStringLiteral("ONR"), onr);
        p.insert(QStringLiteral("KNR"), knr);
        for (auto it = werte.cbegin(); it != werte.cend(); ++it) {
            cols << it.key();
            vals << u':' + it.key();
        }
        db().execute(QStringLiteral("insert into BEWOHNER (%1) values (%2)").arg(cols.join(u','), vals.join(u',')), p);
    }
    int auftraege() { return value(QStringLiteral("select count(*) from AUFTRAG")).toInt(); }
    QStringList eintraege()
    {
        QStringList l;
        Query q(db(), QStringLiteral("select TEXT, BETRAG, EINZAHLUNG from BUCHKAUT where KNR = 100100 order by NR"));
        q.exec();
        while (q.next())
            l << q.value(0).toString() + u'|' + QString::number(q.value(1).toDouble(), 'f', 2) + u'|' + q.value(2).toString();
        return l;
    }
};

TEST_F(KautionTest, PaidInCountsOnlyMarkedPaymentsWhileTheBalanceCountsEveryEntry)
{
    eintrag(1, 100100, QStringLiteral("Einzahlung"), 1500.00, true);
    eintrag(1, 100100, QStringLiteral("Zinsen"), 12.34, false);
    eintrag(1, 100100, QStringLiteral("ZaSt."), -3.09, false);
    eintrag(1, 100101, QStringLiteral("Einzahlung"), 999.00, true); // another tenant's ledger
    const Kaution::Salden s = Kaution::salden(ledger());
    EXPECT_DOUBLE_EQ(s.einbezahlt, 1500.00);
    EXPECT_DOUBLE_EQ(s.stand, 1509.25);
    EXPECT_EQ(Kaution::betragText(s.einbezahlt, QStringLiteral("€")), QStringLiteral("1.500,00 €"));
    EXPECT_EQ(Kaution::betragText(s.stand, QStringLiteral("€")), QStringLiteral("1.509,25 €"));
}

TEST_F(KautionTest, NewEntryTakesANumberTodayAndIsNoPaymentUntilMarked)
{
    Dataset& ds = ledger();
    Kaution::eintragAnfuegen(ds, 1, 100100, QDate(2024, 5, 6));
    ds.setValue(QStringLiteral("TEXT"), QStringLiteral("Zinsen"));
    ds.setValue(QStringLiteral("BETRAG"), 4.5);
    Kaution::eintragSpeichern(ds);
    db().rollbackRetaining(); // committed: nothing left to undo
    EXPECT_EQ(eintraege(), (QStringList{QStringLiteral("Zinsen|4.50|N")}));
    EXPECT_EQ(value(QStringLiteral("select DATUM from BUCHKAUT")).toDate(), QDate(2024, 5, 6));
    Kaution::eintragLoeschen(ledger());
    db().rollbackRetaining();
    EXPECT_TRUE(eintraege().isEmpty());
}

TEST_F(KautionTest, AFailedSaveUndoesItsWorkAndKeepsTheEntryForTheEditor)
{
    db().executeScript(QStringLiteral("SET TERM ^ ;\n"
                                      "CREATE EXCEPTION E_TEST_KAUT 'Eintrag abgelehnt'^\n"
                                      "CREATE TRIGGER T_TEST_KAUT FOR BUCHKAUT BEFORE INSERT AS BEGIN\n"
                                      "  IF (NEW.TEXT = 'Soli') THEN EXCEPTION E_TEST_KAUT;\n"
                                      "END^\n"
                                      "SET TERM ; ^\n"));
    db().commitRetaining();
    Dataset& ds = ledger();
    Kaution::eintragAnfuegen(ds, 1, 100100);
    ds.setValue(QStringLiteral("TEXT"), QStringLiteral("Soli"));
    ds.setValue(QStringLiteral("BETRAG"), -0.17);
    EXPECT_ANY_THROW(Kaution::eintragSpeichern(ds));
    EXPECT_TRUE(ds.isEditing()) << "the editor keeps the entry";
    EXPECT_EQ(ds.value(QStringLiteral("TEXT")).toString(), QStringLiteral("Soli"));
    ds.setValue(QStringLiteral("TEXT"), QStringLiteral("Soli."));
    Kaution::eintragSpeichern(ds);
    db().rollbackRetaining();
    EXPECT_EQ(eintraege(), (QStringList{QStringLiteral("Soli.|-0.17|N")}));
}

// The settlement's steps by the boxes chosen, balance 1,509.25.
TEST_F(KautionTest, SettlementRunsTheChosenStepsInOrder)
{
    struct Fall {
        const char* name;
        Kaution::Abrechnungswahl wahl;
        bool mitBank;
        bool ausgefuehrt;
        int gedruckt;
        int auftraege;
        QStringList nachEintrag; // the ledger after the run
        const char* meldung;
    };
    const QStringList vorher{QStringLiteral("Einzahlung|1500.00|J"), QStringLiteral("Zinsen|12.34|N"), QStringLiteral("ZaSt.|-3.09|N")};
    const Fall faelle[] = {
        {"no box", {}, true, false, 0, 0, vorher, "Bitte mindestens eine Option anklicken."},
        {"box 3 alone", {false, false, true}, true, true, 0, 0, vorher + QStringList{QStringLiteral("Rückzahlung Kaution|-1509.25|N")}, nullptr},
        {"box 2", {false, true, false}, true, true, 0, 1, vorher, "Die Überweisung über 1.509,25 € wurde erstellt"},
        {"box 2 without bank data, 1 and 3 still run", {true, true, true}, false, true, 1, 0,
         vorher + QStringList{QStringLiteral("Rückzahlung Kaution|-1509.25|N")}, "fehlender oder unvollständiger Bankverbindung"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db().execute(QStringLiteral("delete from BUCHKAUT"));
        db().execute(QStringLiteral("delete from AUFTRAG"));
        db().execute(QStringLiteral("update BEWOHNER set BIBAN = :I where KNR = 100100"),
                     {{QStringLiteral("I"), f.mitBank ? QVariant(QStringLiteral("DE89370400440532013000")) : QVariant()}});
        db().commitRetaining();
        eintrag(1, 100100, QStringLiteral("Einzahlung"), 1500.00, true);
        eintrag(1, 100100, QStringLiteral("Zinsen"), 12.34, false);
        eintrag(1, 100100, QStringLiteral("ZaSt."), -3.09, false);
        messages.messages.clear();
        int gedruckt = 0;
        const bool ok = Kaution::abrechnen(db(), 1, 100100, 1509.25, f.wahl, [&] {
            EXPECT_EQ(auftraege(), 0) << "the statement comes first";
            ++gedruckt;
        });
        db().rollbackRetaining(); // what the steps committed stays
        EXPECT_EQ(ok, f.ausgefuehrt);
        EXPECT_EQ(gedruckt, f.gedruckt);
        EXPECT_EQ(auftraege(), f.auftraege);
        EXPECT_EQ(eintraege(), f.nachEintrag);
        if (f.meldung)
            EXPECT_TRUE(messages.contains(QString::fromUtf8(f.meldung))) << messages.texts().join(u'\n').toStdString();
        else
            EXPECT_TRUE(messages.messages.empty());
    }
}

TEST_F(KautionTest, RepaymentOrderCarriesTheBalanceAndPurposeWithoutOpenItem)
{
    ASSERT_TRUE(Kaution::rueckzahlungUeberweisen(db(), 1, 100100, 1509.25));
    db().rollbackRetaining();
    Query q(db(), QStringLiteral("select BETRAG, VZWECK1, OP, ONR, KNR, EMPFIBAN from AUFTRAG"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 1509.25);
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Rueckzahlung Kaution"));
    EXPECT_TRUE(q.value(2).isNull());
    EXPECT_EQ(q.value(3).toInt(), 1);
    EXPECT_EQ(q.value(4).toInt(), 100100);
    EXPECT_EQ(q.value(5).toString(), QStringLiteral("DE89370400440532013000"));
    EXPECT_FALSE(q.next());
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 0) << "no open item";
}

// Four tenants of house 1: Alt without agreed deposit, Voll fully paid (moved out
// 2019, settled), Teil partly paid, and a vacancy row with an agreed deposit.
class Kautionsliste : public KautionTest {
protected:
    std::unique_ptr<Dataset> liste;

    void SetUp() override
    {
        KautionTest::SetUp();
        db().execute(QStringLiteral("update BEWOHNER set BNAME = 'Alt', KAUT_VEREINBART = 0 where KNR = 100100"));
        bewohner(1, 100200, {{QStringLiteral("BNAME"), QStringLiteral("Voll")}, {QStringLiteral("BVNAME"), QStringLiteral("Vera")},
                             {QStringLiteral("KAUT_VEREINBART"), 1000.0}, {QStringLiteral("VBEGINN"), QDate(2010, 1, 1)},
                             {QStringLiteral("VENDE"), QDate(2019, 6, 30)}, {QStringLiteral("KAUT_ABGERECHNET"), QDate(2019, 8, 1)}});
        bewohner(1, 100300, {{QStringLiteral("BNAME"), QStringLiteral("Teil")}, {QStringLiteral("KAUT_VEREINBART"), 900.0},
                             {QStringLiteral("VBEGINN"), QDate(2019, 7, 1)}, {QStringLiteral("BSTR"), QStringLiteral("Ring 2")},
                             {QStringLiteral("BPLZORT"), QStringLiteral("50667 Köln")}});
        bewohner(1, 100400, {{QStringLiteral("BNAME"), QStringLiteral("Leerstand")}, {QStringLiteral("KAUT_VEREINBART"), 500.0},
                             {QStringLiteral("BEWSTATUS"), 1}});
        db().commitRetaining();
        eintrag(1, 100100, QStringLiteral("Einzahlung"), 300.0, true);
        eintrag(1, 100200, QStringLiteral("Einzahlung"), 1000.0, true);
        eintrag(1, 100200, QStringLiteral("Zinsen"), 20.0, false);
        eintrag(1, 100200, QStringLiteral("Rückzahlung Kaution"), -1020.0, false);
        eintrag(1, 100300, QStringLiteral("Einzahlung"), 600.0, true);
        liste = std::make_unique<Dataset>(db(), QStringLiteral("KautListIBQuery"));
    }
    // Rows as "KNR ERHALTEN OFFEN STAND".
    QStringList laden(const Kaution::Listenfilter& f)
    {
        liste->close();
        Kaution::listenParameter(*liste, f);
        liste->open();
        liste->fetchAll();
        QStringList l;
        for (int r = 0; r < liste->recordCount(); ++r)
            l << QStringLiteral("%1 %2 %3 %4")
                     .arg(liste->value(r, QStringLiteral("KNR")).toInt())
                     .arg(liste->value(r, QStringLiteral("ERHALTEN")).toDouble(), 0, 'f', 2)
                     .arg(liste->value(r, QStringLiteral("OFFEN")).toDouble(), 0, 'f', 2)
                     .arg(liste->value(r, QStringLiteral("STAND")).toDouble(), 0, 'f', 2);
        return l;
    }
};

TEST_F(Kautionsliste, ReceivedOpenAndHeldFromTheLedgers)
{
    EXPECT_EQ(laden({}), (QStringList{QStringLiteral("100200 1000.00 0.00 0.00"), QStringLiteral("100300 600.00 -300.00 600.00"),
                                      QStringLiteral("100400 0.00 -500.00 0.00")}))
        << "the tenant without agreed deposit never appears";
    liste->locate(QStringLiteral("KNR"), 100300);
    EXPECT_EQ(liste->value(QStringLiteral("NAME")).toString(), QStringLiteral("Teil"));
    EXPECT_EQ(liste->value(QStringLiteral("ANSCHRIFT")).toString(), QStringLiteral("Ring 2, 50667 Köln"));
    EXPECT_TRUE(liste->value(QStringLiteral("ABGERECHNET")).isNull());
}

TEST_F(Kautionsliste, FiltersBySettlementOpenAmountVacancyAndPeriod)
{
    using K = Kaution;
    struct Fall {
        const char* name;
        K::Listenfilter filter;
        QStringList konten;
    };
    auto f = [](int filter, bool leer = false, bool alle = true, QDate von = {}, QDate bis = {}, int haus = -1) {
        K::Listenfilter l;
        l.filter = filter;
        l.leerstandAusblenden = leer;
        l.alleBewohner = alle;
        l.von = von;
        l.bis = bis;
        l.haus = haus;
        return l;
    };
    const Fall faelle[] = {
        {"settled", f(K::Abgerechnet), {"100200"}},
        {"not settled", f(K::NichtAbgerechnet), {"100300", "100400"}},
        {"open: only deposits not fully received", f(K::Offen), {"100300", "100400"}},
        {"open without vacancy", f(K::Offen, true), {"100300"}},
        {"all without vacancy", f(K::Alle, true), {"100200", "100300"}},
        {"period 2020-2024: the tenancy ended 2019 is out", f(K::Alle, false, false, {2020, 1, 1}, {2024, 12, 31}), {"100300", "100400"}},
        {"period 2019 first half", f(K::Alle, false, false, {2019, 1, 1}, {2019, 6, 30}), {"100200", "100400"}},
        {"another house", f(K::Alle, false, true, {}, {}, 2), {}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.name);
        QStringList konten;
        for (const QString& z : laden(c.filter))
            konten << z.section(u' ', 0, 0);
        EXPECT_EQ(konten, c.konten);
    }
    // "Offen" whatever the settlement state: the partly paid deposit settled.
    db().execute(QStringLiteral("update BEWOHNER set KAUT_ABGERECHNET = '2024-01-01' where KNR = 100300"));
    QStringList offen = laden(f(K::Offen, true));
    EXPECT_EQ(offen, (QStringList{QStringLiteral("100300 600.00 -300.00 600.00")}));
}

TEST_F(Kautionsliste, AllTenantsMeansNineteenHundredToTwentyFifty)
{
    Kaution::Listenfilter f;
    f.von = QDate(2024, 1, 1);
    f.bis = QDate(2024, 1, 31); // ignored for "Alle Bewohner"
    Kaution::listenParameter(*liste, f);
    EXPECT_EQ(liste->param(QStringLiteral("DTVON")).toDate(), QDate(1900, 1, 1));
    EXPECT_EQ(liste->param(QStringLiteral("DTBIS")).toDate(), QDate(2050, 1, 1));
    EXPECT_EQ(liste->param(QStringLiteral("IONRVON")).toInt(), 1);
    EXPECT_EQ(liste->param(QStringLiteral("IONRBIS")).toInt(), 999);
    EXPECT_EQ(liste->param(QStringLiteral("IABGERECHNET")).toInt(), 0);
    EXPECT_EQ(Kaution::kopfZeitraum(QStringLiteral("Alle Bewohner"), true, f.von, f.bis), QStringLiteral("Zeitraum: Alle Bewohner"));
    EXPECT_EQ(Kaution::kopfZeitraum(QStringLiteral("Vorjahr"), false, QDate(2023, 1, 1), QDate(2023, 12, 31)),
              QStringLiteral("Zeitraum: Vorjahr von 01.01.2023 bis 31.12.2023"));
}

}
}

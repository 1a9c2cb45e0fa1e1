#include "receivables/Umsatzzeilen.h"
#include "receivables/tests/OnlineBankingFixture.h"

#include <gtest/gtest.h>

using namespace domv;
using namespace domv::test;

namespace {

// Lines of bank 11 (book balance 1,000.00) on the booking page.
class Umsatzzeilenregeln : public OnlineBankingTest {
protected:
    std::unique_ptr<Umsatzzeilen> z;

    void SetUp() override
    {
        OnlineBankingTest::SetUp();
        z = std::make_unique<Umsatzzeilen>(*ob);
    }
    void TearDown() override
    {
        z.reset();
        OnlineBankingTest::TearDown();
    }
    void zeile(int nr, int status, double betrag, const QString& sh, const SqlParams& mehr = {})
    {
        SqlParams p{{QStringLiteral("NR"), nr},
                    {QStringLiteral("STATUS"), status},
                    {QStringLiteral("DATUM"), QDate(2024, 5, nr)},
                    {QStringLiteral("BETRAG"), betrag},
                    {QStringLiteral("SH"), sh},
                    {QStringLiteral("GEBUCHT"), QStringLiteral("N")},
                    {QStringLiteral("BKONTOC"), 11},
                    {QStringLiteral("VZWECK1"), QStringLiteral("Zweck %1").arg(nr)}};
        for (auto it = mehr.begin(); it != mehr.end(); ++it)
            p.insert(it.key(), it.value());
        QStringList spalten = p.keys();
        QStringList werte;
        for (const QString& s : spalten)
            werte << u':' + s;
        db().execute(QStringLiteral("insert into BAUSZUG940 (%1) values (%2)").arg(spalten.join(u','), werte.join(u',')), p);
    }
    void oeffnen()
    {
        db().commitRetaining();
        ob->sperrListe = {11};
        ob->aktBank = 11;
        ob->letzteNr = -1;
        ob->listenOeffnen();
    }
    QVariant spalte(int nr, const char* feld)
    {
        return value(QStringLiteral("select %1 from BAUSZUG940 where NR = :NR").arg(QLatin1String(feld)), {{QStringLiteral("NR"), nr}});
    }
    QList<int> liste(Dataset& ds)
    {
        QList<int> l;
        for (int r = 0; ds.isOpen() && r < ds.recordCount(); ++r)
            l << ds.value(r, QStringLiteral("NR")).toInt();
        return l;
    }
};

TEST_F(Umsatzzeilenregeln, SettingAsideAndUndoRestoreStatusUpperListAndBookBalance)
{
    oeffnen();
    EXPECT_EQ(z->zurueckstellen(), Umsatzzeilen::kMsgKeinEintrag);

    struct Fall {
        int status;
        double betrag;
        const char* sh;
        const char* kstand; // book balance shown while the line is set aside
    };
    for (const Fall& f : {Fall{1, 100.0, "H", "1.100,00 €"}, Fall{8888, 40.0, "S", "960,00 €"}, Fall{0, 5.0, "H", "1.005,00 €"}}) {
        SCOPED_TRACE(f.status);
        db().execute(QStringLiteral("delete from BAUSZUG940"));
        const QString zweck = QStringLiteral("   ") + QString(75, u'x') + QStringLiteral("yz  ");
        zeile(1, f.status, f.betrag, QLatin1String(f.sh), {{QStringLiteral("VZWECK1"), zweck}});
        zeile(2, 1, 7.0, QStringLiteral("H"));
        oeffnen();
        ASSERT_TRUE(ob->umsaetze().locate(QStringLiteral("NR"), 1));
        EXPECT_EQ(ob->AnzahlZeigen().kstand, QStringLiteral("1.000,00 €"));

        EXPECT_EQ(z->zurueckstellen(), QString());
        EXPECT_EQ(spalte(1, "STATUS").toInt(), f.status + 10000);
        EXPECT_EQ(spalte(1, "GEBUCHT").toString(), QStringLiteral("J"));
        EXPECT_EQ(spalte(1, "TEXT").toString(), QString(70, u'x'));
        EXPECT_EQ(spalte(1, "GKTOAKT").toInt(), 11);
        EXPECT_EQ(liste(ob->umsaetze()), QList<int>{2});
        EXPECT_EQ(liste(ob->bearbeitet()), QList<int>{1});
        EXPECT_EQ(ob->letzteNr, 2); // the upper list moved on
        EXPECT_EQ(ob->AnzahlZeigen().kstand, QString::fromUtf8(f.kstand));
        EXPECT_EQ(ob->AnzahlZeigen().anzahl, QStringLiteral("1 Umsatz"));

        // "Buchung ändern" on it asks to undo; Yes restores it
        const Umsatzzeilen::Pruefung p = z->aenderungPruefen();
        ASSERT_EQ(p.art, Umsatzzeilen::Aenderung::Zuruecksetzen);
        EXPECT_EQ(p.text, QStringLiteral("Dieser Umsatz wurde als \"Später manuell buchen\" markiert. Status zurücksetzen?"));
        z->zuruecksetzen(p.nr);
        EXPECT_EQ(spalte(1, "STATUS").toInt(), f.status);
        EXPECT_EQ(spalte(1, "GEBUCHT").toString(), QStringLiteral("N"));
        EXPECT_TRUE(spalte(1, "GKTOAKT").isNull());
        EXPECT_EQ(liste(ob->umsaetze()), (QList<int>{1, 2}));
        EXPECT_TRUE(liste(ob->bearbeitet()).isEmpty());
        EXPECT_EQ(ob->AnzahlZeigen().kstand, QStringLiteral("1.000,00 €"));
        EXPECT_EQ(ob->AnzahlZeigen().anzahl, QStringLiteral("2 Umsätze"));
    }
}

TEST_F(Umsatzzeilenregeln, ChangingAHandledLineIsRefusedForReturnsCollectivesAndSplits)
{
    oeffnen();
    EXPECT_EQ(z->aenderungPruefen().art, Umsatzzeilen::Aenderung::Leer);
    EXPECT_EQ(z->aenderungPruefen().text, QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."));

    using A = Umsatzzeilen::Aenderung;
    struct Fall {
        const char* was;
        int gvc;
        QVariant onr, knr;
        const char* knrstr;
        A art;
        QString text;
    };
    const QVariant ohne;
    const Fall faelle[] = {
        {"return", 9, 1, 100100, "B.100.10", A::Abgelehnt, Umsatzzeilen::kMsgRetoure},
        {"return 109", 109, 1, 100100, "B.100.10", A::Abgelehnt, Umsatzzeilen::kMsgRetoure},
        {"collective transfer", 20, ohne, ohne, "", A::Abgelehnt, Umsatzzeilen::kMsgSammelUeberweisung},
        {"collective direct debit", 5, 1, ohne, "", A::Abgelehnt, Umsatzzeilen::kMsgSammelLastschrift},
        {"collective debit without house", 5, ohne, 100100, "", A::Abgelehnt, Umsatzzeilen::kMsgSammelLastschrift},
        {"split", 5, 1, 100100, "Splitb.", A::Abgelehnt, Umsatzzeilen::kMsgSplitbuchung},
        {"a posting", 5, 1, 100100, "B.100.10", A::Bearbeiten, QString()},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        db().execute(QStringLiteral("delete from BAUSZUG940"));
        zeile(1, 1, 10.0, QStringLiteral("H"),
              {{QStringLiteral("GEBUCHT"), QStringLiteral("J")}, {QStringLiteral("GKTOAKT"), 11}, {QStringLiteral("GVC"), f.gvc},
               {QStringLiteral("ONR"), f.onr}, {QStringLiteral("KNR"), f.knr}, {QStringLiteral("KNRSTR"), QLatin1String(f.knrstr)},
               {QStringLiteral("BNR"), 4711}});
        oeffnen();
        const Umsatzzeilen::Pruefung p = z->aenderungPruefen();
        EXPECT_EQ(p.art, f.art);
        EXPECT_EQ(p.text, f.text);
        EXPECT_EQ(p.bnr, f.art == A::Bearbeiten ? 4711 : -1);
    }
    EXPECT_EQ(Umsatzzeilen::kMsgSammelLastschrift,
              QStringLiteral("Diese Buchung ist Teil einer Sammel-Lastschrift (DTA) und kann nicht geändert werden. Wenn eine "
                             "Lastschrift storniert wurde, geben Sie bitte eine Rücklastschrift ein (Register Buchhaltung -> "
                             "Gruppe Buchen - > Schalter Buchen -> Rücklastschrift)."));

    // The changed posting: number, text, voucher, account text, house and VAT.
    Umsatzzeilen::Buchung b{.bnr = 4800, .text = QStringLiteral("Miete Mai"), .belNr = 17, .knr = 100200, .onr = 2, .mwst = 19.0};
    z->aenderungUebernehmen(1, b);
    EXPECT_EQ(spalte(1, "BNR").toInt(), 4800);
    EXPECT_EQ(spalte(1, "TEXT").toString(), QStringLiteral("Miete Mai"));
    EXPECT_EQ(spalte(1, "BELNR").toInt(), 17);
    EXPECT_EQ(spalte(1, "KNRSTR").toString(), QStringLiteral("B.002.00"));
    EXPECT_EQ(spalte(1, "ONR").toInt(), 2);
    EXPECT_DOUBLE_EQ(spalte(1, "MWST").toDouble(), 19.0);
    EXPECT_EQ(ob->bearbeitet().value(QStringLiteral("BNR")).toInt(), 4800);
    // without account and house those stay; a cancelled change (-1) writes nothing
    z->aenderungUebernehmen(1, {.bnr = 4801, .text = QStringLiteral("Miete"), .belNr = 18, .knr = -1, .onr = 0, .mwst = 0.0});
    EXPECT_EQ(spalte(1, "KNRSTR").toString(), QStringLiteral("B.002.00"));
    EXPECT_EQ(spalte(1, "ONR").toInt(), 2);
    z->aenderungUebernehmen(1, {.bnr = -1, .text = QStringLiteral("x")});
    EXPECT_EQ(spalte(1, "BNR").toInt(), 4801);
}

TEST_F(Umsatzzeilenregeln, DeleteAsksAndRemovesOnlyAnUnbookedLine)
{
    oeffnen();
    EXPECT_TRUE(z->loeschFrage().isEmpty());
    EXPECT_FALSE(z->loeschen());

    zeile(1, 1, 1234.5, QStringLiteral("S"), {{QStringLiteral("VZWECK1"), QStringLiteral("Strom Mai")}});
    zeile(2, 1, 20.0, QStringLiteral("H"));
    zeile(3, 1, 30.0, QStringLiteral("H"), {{QStringLiteral("GEBUCHT"), QStringLiteral("J")}, {QStringLiteral("GKTOAKT"), 11}});
    oeffnen();
    ASSERT_TRUE(ob->umsaetze().locate(QStringLiteral("NR"), 1));
    EXPECT_EQ(z->loeschFrage(), QStringLiteral("Wollen Sie den noch nicht gebuchten Umsatz\r\r1.234,50 €\r\rStrom Mai\r\rwirklich löschen?"));
    EXPECT_TRUE(z->loeschen());
    EXPECT_EQ(zeilen(), 2);
    EXPECT_EQ(liste(ob->umsaetze()), QList<int>{2});

    // booked meanwhile: the row stays
    ASSERT_TRUE(ob->umsaetze().locate(QStringLiteral("NR"), 2));
    db().execute(QStringLiteral("update BAUSZUG940 set GEBUCHT = 'J' where NR = 2"));
    EXPECT_FALSE(z->loeschen());
    EXPECT_EQ(zeilen(), 2);
}

TEST_F(Umsatzzeilenregeln, PrintSumAddsReceiptsAndSubtractsPayments)
{
    oeffnen();
    EXPECT_DOUBLE_EQ(z->druckSumme(), 0.0);
    const SqlParams behandelt{{QStringLiteral("GEBUCHT"), QStringLiteral("J")}, {QStringLiteral("GKTOAKT"), 11}};
    zeile(1, 1, 100.10, QStringLiteral("H"), behandelt);
    zeile(2, 10008, 250.25, QStringLiteral("S"), behandelt); // set aside counts too
    zeile(3, 1, 0.05, QStringLiteral("H"), behandelt);
    zeile(4, 1, 999.0, QStringLiteral("H")); // unbooked: not in the lower list
    oeffnen();
    EXPECT_DOUBLE_EQ(z->druckSumme(), -150.10);
    EXPECT_EQ(z->druckSummeText(), QStringLiteral("-150,10 €"));
    const auto rows = z->druckZeilen();
    EXPECT_EQ(rows->rowCount(), 3);
    EXPECT_EQ(rows->value(1, QStringLiteral("SH")).toString(), QStringLiteral("S"));
}

}

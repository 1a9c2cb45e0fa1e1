#include "accounting/Buchungsroutinen.h"
#include "receivables/Zahlungsterminlauf.h"
#include "receivables/tests/ZahlungstermineFixture.h"

namespace domv::test {
namespace {

using L = Zahlungsterminlauf;

class ZahlungsterminlaufTest : public ZahlungstermineTest {
protected:
    const QDate heute{2024, 6, 10};
    std::unique_ptr<Buchungsroutinen> routinen;

    void SetUp() override
    {
        ZahlungstermineTest::SetUp();
        routinen = std::make_unique<Buchungsroutinen>(db(), *Vars);
    }
    void TearDown() override
    {
        routinen.reset();
        ZahlungstermineTest::TearDown();
    }
    L::Ergebnis lauf(const QList<int>& ztnrs)
    {
        L l(db(), *routinen);
        l.heute = heute;
        l.geldsymbol = QStringLiteral("€");
        return l.ausfuehren(ztnrs);
    }
    QList<QVariantList> zeilen(const QString& sql, const SqlParams& p = {})
    {
        Query q(db(), sql);
        q.bind(p);
        q.exec();
        QList<QVariantList> l;
        while (q.next())
            l << q.row();
        return l;
    }
};

TEST_F(ZahlungsterminlaufTest, SupplierDatesBecomeOpenItemsAndOnlyTheOneAskingGetsAnOrder)
{
    Zahlungstermin mit = termin(120, QDate(2024, 6, 1), QStringLiteral("Wartung Aufzug"));
    mit.sollUeb = true;
    mit.vzweck2 = QStringLiteral("Rechnung 17");
    const int a = neu(mit);
    const int b = neu(termin(80, QDate(2024, 6, 5), QStringLiteral("Strom")));
    HDAnteile h;
    h.betrag[3] = 30;
    h.gesamt[3] = 120;
    Zahlungstermine::HDBuchSchreiben(db(), a, -1, h, 2, 70005);

    const L::Ergebnis e = lauf({a, b});
    EXPECT_EQ(e.erzeugt, (QList<int>{a, b}));
    EXPECT_TRUE(e.fehler.isEmpty());
    EXPECT_EQ(L::abschluss(e), QStringLiteral("Offene Posten/Überweisungen wurden erstellt."));

    const auto posten = zeilen(QStringLiteral("select BNR, OPNR, OPBETRAG, KSOLL, KHABEN, LASTBANK, DATUM, TEXT from BUCHUNG order by BNR"));
    ASSERT_EQ(posten.size(), 2);
    for (const QVariantList& p : posten) {
        EXPECT_EQ(p[1], p[0]) << "each posting is its own open item";
        EXPECT_EQ(p[3].toInt(), 4000);
        EXPECT_EQ(p[4].toInt(), 70005);
        EXPECT_EQ(p[5].toInt(), 5);
    }
    EXPECT_DOUBLE_EQ(posten[0][2].toDouble(), 120);
    EXPECT_EQ(posten[0][6].toDate(), QDate(2024, 6, 1));
    for (int z : {a, b})
        EXPECT_EQ(Zahlungstermine::lesen(db(), z).erzeugt, heute);
    EXPECT_EQ(value(QStringLiteral("select BNR from HDBUCH where ZTNR=:Z"), {{QStringLiteral("Z"), a}}), posten[0][0]);

    const auto auftraege = zeilen(QStringLiteral("select BETRAG, OP, KNR, ONR, BANKNR, WSYMBOL, EMPF, EMPFIBAN, AGEBER, AGEBERKONTO, "
                                                 "VZWECK1, VZWECK2, DRUCKEN, AART, DATUM from AUFTRAG"));
    ASSERT_EQ(auftraege.size(), 1);
    const QVariantList& o = auftraege[0];
    EXPECT_DOUBLE_EQ(o[0].toDouble(), 120);
    EXPECT_EQ(o[1], posten[0][0]);
    EXPECT_EQ(o[2].toInt(), 4000);
    EXPECT_EQ(o[3].toInt(), 1);
    EXPECT_EQ(o[4].toInt(), 5);
    EXPECT_EQ(o[5].toString(), QStringLiteral("EUR"));
    EXPECT_EQ(o[6].toString(), QStringLiteral("Blitz GmbH"));
    EXPECT_EQ(o[7].toString(), QStringLiteral("DE89370601930000000999"));
    EXPECT_EQ(o[8].toString(), QStringLiteral("WEG Parkhaus"));
    EXPECT_EQ(o[9].toString(), QStringLiteral("1234567"));
    EXPECT_EQ(o[10].toString(), QStringLiteral("Wartung Aufzug"));
    EXPECT_EQ(o[11].toString(), QStringLiteral("Rechnung 17"));
    EXPECT_EQ(o[12].toString(), QStringLiteral("J"));
    EXPECT_EQ(o[13].toInt(), 1);
    EXPECT_EQ(o[14].toDate(), heute);

    // A second run offers nothing any more.
    const L::Ergebnis zweiter = lauf({a, b});
    EXPECT_TRUE(zweiter.erzeugt.isEmpty());
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 2);
}

TEST_F(ZahlungsterminlaufTest, ASplitGroupIsOneSplitItemNumberedByItsFirstPostingWithOneOrder)
{
    QList<int> koepfe;
    for (double f : {1.0, 2.0}) {
        Zahlungstermin z = termin(175 * f, QDate(2024, 6, 1), QStringLiteral("Heizung"));
        z.sollUeb = true;
        koepfe << splitNeu(z, {split(4000, 100 * f), split(4100, 50 * f), split(4000, 25 * f)});
    }
    const L::Ergebnis e = lauf(koepfe);
    ASSERT_EQ(e.erzeugt, koepfe);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const double f = i + 1;
        const auto posten = zeilen(QStringLiteral("select BNR, SPLITNR, OPNR, BETRAG from BUCHUNG where BNR in "
                                                  "(select BNR from BUCHUNG where SPLITNR=(select min(SPLITNR) from BUCHUNG "
                                                  "where BETRAG=:B)) order by BNR"),
                                   {{QStringLiteral("B"), 100 * f}});
        ASSERT_EQ(posten.size(), 3);
        const QVariant erste = posten[0][0];
        for (const QVariantList& p : posten) {
            EXPECT_EQ(p[1], erste);
            EXPECT_EQ(p[2], erste);
        }
        EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from SPLITBUCH where BNR=:B"), {{QStringLiteral("B"), erste}}).toDouble(), 175 * f);
        EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from AUFTRAG where OP=:B"), {{QStringLiteral("B"), erste}}).toDouble(), 175 * f);
    }
    EXPECT_EQ(value(QStringLiteral("select count(*) from SPLITBUCH")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from AUFTRAG")).toInt(), 2);
}

TEST_F(ZahlungsterminlaufTest, AReserveDateMovesTheMoneyIntoTheReserve)
{
    Zahlungstermin z = termin(300, QDate(2024, 6, 1), QStringLiteral("Zuführung"));
    z.uart = 4;
    z.konto = 4900;
    z.liefnr = 30200;
    z.rlaknr = 30200;
    const int r = neu(z);
    const L::Ergebnis e = lauf({r});
    EXPECT_TRUE(e.ruecklage);
    EXPECT_EQ(L::abschluss(e), QStringLiteral("Offene Posten/Überweisungen wurden erstellt. Rücklagekonto gebucht."));
    const auto posten = zeilen(QStringLiteral("select KSOLL, KHABEN, BETRAG, OPNR, BANKNRHABEN from BUCHUNG order by BNR"));
    ASSERT_EQ(posten.size(), 2);
    EXPECT_EQ(posten[0][0].toInt(), 4900);
    EXPECT_EQ(posten[0][1].toInt(), 2750);
    EXPECT_EQ(posten[1][0].toInt(), 30200);
    EXPECT_EQ(posten[1][1].toInt(), 1810);
    EXPECT_EQ(posten[1][4].toInt(), 5);
    EXPECT_TRUE(posten[0][3].isNull() || posten[0][3].toInt() <= 0) << "no open item";

    // Without the second direct-debit bank a reserve date cannot be posted: it stays open and is named.
    db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR2=null where ONR=1"));
    z.text = QStringLiteral("Zuführung 2");
    const int r2 = neu(z);
    const L::Ergebnis ohne = lauf({r2});
    EXPECT_TRUE(ohne.erzeugt.isEmpty());
    EXPECT_EQ(ohne.nichtGebucht, QStringList{QStringLiteral("Zuführung 2")});
    EXPECT_FALSE(Zahlungstermine::lesen(db(), r2).erzeugt.isValid());
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 2);
    EXPECT_TRUE(L::abschluss(ohne).contains(QStringLiteral("Zuführung 2")));
}

TEST_F(ZahlungsterminlaufTest, AFailingSecondSplitRowUndoesTheGroupAndKeepsTheDatesBefore)
{
    const int vorher = neu(termin(50, QDate(2024, 6, 1), QStringLiteral("Vorher")));
    const int kopf = splitNeu(termin(150, QDate(2024, 6, 2)), {split(4000, 100, QStringLiteral("Gruppe")), split(4100, 50)});
    const int danach = neu(termin(60, QDate(2024, 6, 3), QStringLiteral("Danach")));
    // The database refuses postings on 4100.
    db().execute(QStringLiteral("create exception E_TEST_ABGELEHNT 'abgelehnt'"));
    db().commitRetaining();
    db().execute(QStringLiteral("create trigger T_TEST_ABLEHNEN for BUCHUNG before insert as begin "
                                "if (new.KSOLL = 4100) then exception E_TEST_ABGELEHNT; end"));
    db().commitRetaining();
    routinen = std::make_unique<Buchungsroutinen>(db(), *Vars); // its statements prepared with the trigger

    const L::Ergebnis e = lauf({vorher, kopf, danach});
    EXPECT_EQ(e.erzeugt, QList<int>{vorher});
    EXPECT_EQ(e.fehlerZtnr, kopf);
    EXPECT_EQ(e.fehler, QStringLiteral("Zahlungstermin \"Gruppe\" kann nicht sollgestellt werden. Bitte Zahlungstermin bearbeiten und "
                                       "einen Lieferanten auswählen."));
    EXPECT_FALSE(e.fehlerUrsache.isEmpty());
    db().rollbackRetaining(); // whatever was not committed goes
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 1) << "the group's first posting was undone";
    EXPECT_EQ(value(QStringLiteral("select count(*) from SPLITBUCH")).toInt(), 0);
    EXPECT_EQ(Zahlungstermine::lesen(db(), vorher).erzeugt, heute);
    EXPECT_FALSE(Zahlungstermine::lesen(db(), kopf).erzeugt.isValid());
    EXPECT_FALSE(Zahlungstermine::lesen(db(), danach).erzeugt.isValid()) << "the run ends at the failing date";
}

TEST_F(ZahlungsterminlaufTest, OrdersNeedThePayersAccountNumberOrWithSepaItsIban)
{
    Zahlungstermin z = termin(70, QDate(2024, 6, 1), QStringLiteral("Ohne Konto"));
    z.sollUeb = true;
    db().execute(QStringLiteral("update BANKEN set KONTO=null where NR=5"));
    const int a = neu(z);
    const L::Ergebnis e = lauf({a});
    EXPECT_EQ(e.erzeugt, QList<int>{a}) << "the posting is made";
    EXPECT_TRUE(e.auftraege.isEmpty());
    EXPECT_EQ(e.ohneAuftrag, QStringList{QStringLiteral("Ohne Konto")});

    L l(db(), *routinen);
    l.heute = heute;
    l.sepa = true;
    l.geldsymbol = QStringLiteral("CHF");
    z.text = QStringLiteral("Mit IBAN");
    const L::Ergebnis s = l.ausfuehren({neu(z)});
    ASSERT_EQ(s.auftraege.size(), 1);
    EXPECT_EQ(value(QStringLiteral("select WSYMBOL from AUFTRAG")).toString(), QStringLiteral("CHF"));
}

TEST_F(ZahlungsterminlaufTest, ACancelledFuelQuestionEndsTheRunAtThatDate)
{
    const int a = neu(termin(50, QDate(2024, 6, 1), QStringLiteral("Erster")));
    const int b = neu(termin(60, QDate(2024, 6, 2), QStringLiteral("Heizöl")));
    int gefragt = 0;
    routinen->Brennstoffmenge = [&](const QString&, const QString&, std::optional<double>) -> std::optional<double> {
        ++gefragt;
        return std::nullopt;
    };
    db().execute(QStringLiteral("update KONTEN set BHEIZ='J' where ONR=1 and KNR=4000"));
    // Only the second date's account asks: give the first its own account without heating.
    db().execute(QStringLiteral("update ZTERMIN set KONTO=4100 where ZTNR=:Z"), {{QStringLiteral("Z"), a}});
    const L::Ergebnis e = lauf({a, b});
    EXPECT_TRUE(e.abgebrochen);
    EXPECT_EQ(e.erzeugt, QList<int>{a});
    EXPECT_FALSE(Zahlungstermine::lesen(db(), b).erzeugt.isValid());
    EXPECT_EQ(gefragt, 1);
}

}
}

#include "receivables/Zahlungsterminserie.h"
#include "receivables/tests/ZahlungstermineFixture.h"

namespace domv::test {
namespace {

using Z = Zahlungstermine;

// ---- The series generator ---------------------------------------------------

TEST(Zahlungsterminserie, DatesOfTheIntervalDayMonthAndLastYear)
{
    const QDate heute(2023, 6, 1);
    struct Fall {
        const char* name;
        Zahlungsterminserie::Vorgabe v;
        QList<QDate> erwartet;
    };
    QList<QDate> monatlich;
    for (int j : {2023, 2024})
        for (int m = 1; m <= 12; ++m)
            monatlich << QDate(j, m, QDate(j, m, 1).daysInMonth());
    const Fall faelle[] = {
        {"quarterly, day 15, month 2, from the start of the year", {1, 15, 2, 2023, false},
         {QDate(2023, 2, 15), QDate(2023, 5, 15), QDate(2023, 8, 15), QDate(2023, 11, 15)}},
        {"the same from today (01.06.)", {1, 15, 2, 2023, true}, {QDate(2023, 8, 15), QDate(2023, 11, 15)}},
        {"monthly on the 31st to next year: the last day of every month, 29.02. in the leap year", {0, 31, 1, 2024, false}, monatlich},
        {"yearly in December, three years ahead: four dates", {4, 1, 12, 2026, false},
         {QDate(2023, 12, 1), QDate(2024, 12, 1), QDate(2025, 12, 1), QDate(2026, 12, 1)}},
        {"half-yearly, day 30 in month 2: February's last day and August", {2, 30, 2, 2024, false},
         {QDate(2023, 2, 28), QDate(2023, 8, 30), QDate(2024, 2, 29), QDate(2024, 8, 30)}},
        {"two-monthly, day 28 in month 2", {3, 28, 2, 2023, true},
         {QDate(2023, 6, 28), QDate(2023, 8, 28), QDate(2023, 10, 28), QDate(2023, 12, 28)}},
        {"a last year before the current one gives nothing", {1, 1, 1, 2022, false}, {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(Zahlungsterminserie::termine(f.v, heute), f.erwartet);
    }
    EXPECT_EQ(monatlich.size(), 24);
    EXPECT_EQ(monatlich[1], QDate(2023, 2, 28));
    EXPECT_EQ(monatlich[3], QDate(2023, 4, 30));
    EXPECT_EQ(monatlich[13], QDate(2024, 2, 29));
}

TEST(Zahlungsterminserie, MonthChoicesFollowTheInterval)
{
    EXPECT_EQ(Zahlungsterminserie::monate(0), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Zahlungsterminserie::monate(1).size(), 3);
    EXPECT_EQ(Zahlungsterminserie::monate(2).size(), 6);
    EXPECT_EQ(Zahlungsterminserie::monate(3).size(), 2);
    EXPECT_EQ(Zahlungsterminserie::monate(4).size(), 12);
}

// ---- The editor's save paths -------------------------------------------------

TEST_F(ZahlungstermineTest, ASplitHeadSavedWithoutSplitBecomesSingleAndItsOtherRowsGo)
{
    const int kopf = splitNeu(termin(175, QDate(2024, 3, 1)), {split(4000, 100), split(4100, 50), split(4000, 25)});
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from ZTERMIN where SPLITNR=:K"), {{QStringLiteral("K"), kopf}}), 3);
    Z::Eingabe e;
    e.terminNr = kopf;
    e.werte = termin(175, QDate(2024, 3, 1), QStringLiteral("Wartung gesamt"));
    EXPECT_EQ(Z::speichern(db(), e), QList<int>{kopf});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZTERMIN")), 1);
    const Zahlungstermin z = Z::lesen(db(), kopf);
    EXPECT_EQ(z.splitnr, -1);
    EXPECT_EQ(z.text, QStringLiteral("Wartung gesamt"));
    EXPECT_DOUBLE_EQ(z.betrag, 175.0);
}

TEST_F(ZahlungstermineTest, ADatePostedMeanwhileIsNotRewritten)
{
    const int nr = neu(termin(100, QDate(2024, 3, 1)));
    db().execute(QStringLiteral("update ZTERMIN set ERZEUGT='2024-03-01' where ZTNR=:Z"), {{QStringLiteral("Z"), nr}});
    Z::Eingabe e;
    e.terminNr = nr;
    e.werte = termin(150, QDate(2024, 3, 1));
    EXPECT_THROW(Z::speichern(db(), e), DbError);
    EXPECT_DOUBLE_EQ(Z::lesen(db(), nr).betrag, 100.0);
}

TEST_F(ZahlungstermineTest, SplitRowsBecomeOneGroupPerDateOrASingleDateForOneRow)
{
    const int einzeln = splitNeu(termin(80, QDate(2024, 3, 1)), {split(4100, 80, QStringLiteral("Müll"))});
    const Zahlungstermin z = Z::lesen(db(), einzeln);
    EXPECT_EQ(z.splitnr, -1) << "a split of one row is a single payment date";
    EXPECT_EQ(z.konto, 4100);
    EXPECT_EQ(z.text, QStringLiteral("Müll"));

    Z::Eingabe e;
    e.werte = termin(0, {});
    e.serie = true;
    e.split = true;
    for (int m = 1; m <= 12; ++m)
        e.serienTermine << qMakePair(QDate(2024, m, 15), 90.0);
    e.splits = {split(4000, 30), split(4100, 50), split(4000, 10)};
    const QList<int> koepfe = Z::speichern(db(), e);
    ASSERT_EQ(koepfe.size(), 12);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        const QList<Zahlungstermin> g = Z::gruppe(db(), koepfe[i]);
        ASSERT_EQ(g.size(), 3);
        EXPECT_EQ(g[0].ztnr, koepfe[i]) << "each group has its own head";
        for (const Zahlungstermin& t : g) {
            EXPECT_EQ(t.faellig, QDate(2024, i + 1, 15));
            EXPECT_EQ(t.liefnr, 70005);
            EXPECT_EQ(t.gkonto, 5);
        }
    }
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZTERMIN")), 37);
}

TEST_F(ZahlungstermineTest, RefusalsOfTheSaveNameThePageAndSaveNothing)
{
    struct Fall {
        const char* name;
        std::function<void(Z::Eingabe&)> aendern;
        const char* text;
        int seite;
    };
    const Fall faelle[] = {
        {"split sum differs", [this](Z::Eingabe& e) { e.werte.betrag = 100.01; e.split = true; e.splits = {split(4000, 60), split(4100, 40)}; },
         "Zahlungstermin kann nicht gespeichert werden. Der Gesamtbetrag (100,01) muss gleich der Summe der Splitbeträge (100,00 sein.", 1},
        {"new without amount", [](Z::Eingabe& e) { e.werte.betrag = 0; }, "Geben Sie bitte einen Betrag ungleich Null ein.", 2},
        {"no recipient", [](Z::Eingabe& e) { e.werte.liefnr = -1; }, "Bitte wählen Sie \"Lieferant:\" aus.", 1},
        {"no account", [](Z::Eingabe& e) { e.werte.konto = -1; }, "Bitte wählen Sie bitte ein Konto aus.", 1},
        {"split without rows", [](Z::Eingabe& e) { e.split = true; }, "Geben Sie mindestens einen Split ein (Schalter \"+\" klicken).", 1},
        {"no booking text", [](Z::Eingabe& e) { e.werte.text = QStringLiteral("  "); }, "Geben Sie bitte einen Buchungstext ein.", 1},
        {"series without dates", [](Z::Eingabe& e) { e.serie = true; }, "Bitte generieren Sie mindestens einen Zahlunstermin (Datum und Betrag).", 2},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Z::Eingabe e;
        e.werte = termin(100, QDate(2024, 3, 1));
        f.aendern(e);
        const Z::Pruefung p = Z::pruefen(e, QStringLiteral("Lieferant:"), true);
        EXPECT_EQ(p.text, QString::fromUtf8(f.text));
        EXPECT_EQ(p.seite, f.seite);
        EXPECT_THROW(Z::speichern(db(), e), std::invalid_argument);
    }
    Z::Eingabe e;
    e.werte = termin(100, QDate(2024, 3, 1));
    e.werte.sollUeb = true;
    EXPECT_EQ(Z::pruefen(e, QStringLiteral("Lieferant:"), false).seite, 3) << "an order needs the recipient's bank data";
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZTERMIN")), 0);
}

// ---- Household-service shares -------------------------------------------------

TEST_F(ZahlungstermineTest, SharesAreWrittenPerKindWithRecipientAndGroup)
{
    HDAnteile a;
    a.betrag[4] = 500;
    a.gesamt[4] = 800;
    a.material[4] = 300;
    a.text[4] = QStringLiteral("Dachreparatur");
    Z::Eingabe e;
    e.werte = termin(800, QDate(2024, 5, 1));
    e.anteile = a;
    const int nr = Z::speichern(db(), e).value(0);
    Query q(db(), QStringLiteral("select ART, BETRAG, BETRAG_GES, BETRAG_MATERIAL, LIEFKNR, GROUPNR, BNR from HDBUCH where ZTNR=:Z"));
    q.bind(QStringLiteral("Z"), nr);
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 4);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 500);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 800);
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 300);
    EXPECT_EQ(q.value(4).toInt(), 70005);
    EXPECT_TRUE(q.isNull(5));
    EXPECT_TRUE(q.isNull(6));
    EXPECT_FALSE(q.next()) << "one row for the one kind entered";

    // Twelve generated dates share the first date's number; two have none.
    for (int n : {12, 2}) {
        SCOPED_TRACE(n);
        Z::Eingabe s;
        s.werte = termin(0, {});
        s.serie = true;
        for (int m = 1; m <= n; ++m)
            s.serienTermine << qMakePair(QDate(2025, m, 1), 50.0);
        HDAnteile b;
        b.betrag[3] = 20;
        b.gesamt[3] = 50;
        s.anteile = b;
        const QList<int> nrn = Z::speichern(db(), s);
        ASSERT_EQ(nrn.size(), n);
        for (int z : nrn) {
            const QVariant g = value(QStringLiteral("select GROUPNR from HDBUCH where ZTNR=:Z"), {{QStringLiteral("Z"), z}});
            if (n > 2)
                EXPECT_EQ(g.toInt(), nrn[0]);
            else
                EXPECT_TRUE(g.isNull());
        }
    }

    // A reserve payment writes none.
    Z::Eingabe r;
    r.werte = termin(300, QDate(2024, 5, 1));
    r.werte.uart = 4;
    r.werte.konto = 4900;
    r.werte.liefnr = 30200;
    r.werte.rlaknr = 30200;
    r.anteile = a;
    const int rn = Z::speichern(db(), r).value(0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from HDBUCH where ZTNR=:Z"), {{QStringLiteral("Z"), rn}}), 0);
}

TEST_F(ZahlungstermineTest, RewritingASplitGroupKeepsItsSharesWithTheNewHead)
{
    HDAnteile a;
    a.betrag[3] = 40;
    a.gesamt[3] = 100;
    Z::Eingabe e;
    e.werte = termin(100, QDate(2024, 3, 1));
    e.split = true;
    e.splits = {split(4000, 60), split(4100, 40)};
    e.anteile = a;
    const int alt = Z::speichern(db(), e).value(0);
    ASSERT_EQ(anzahl(QStringLiteral("select count(*) from HDBUCH where ZTNR=:Z"), {{QStringLiteral("Z"), alt}}), 1);

    Z::Eingabe neu = e;
    neu.terminNr = alt;
    neu.anteile.reset(); // not opened again in this dialog
    neu.splits = {split(4000, 70), split(4100, 30)};
    const int kopf = Z::speichern(db(), neu).value(0);
    EXPECT_NE(kopf, alt);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZTERMIN where ZTNR=:A or SPLITNR=:A"), {{QStringLiteral("A"), alt}}), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from HDBUCH where ZTNR=:Z"), {{QStringLiteral("Z"), kopf}}), 1)
        << "the shares moved to the new head instead of going with the old rows";
}

TEST_F(ZahlungstermineTest, ASupplierIsAssignedToHouseAndAccountOnce)
{
    Z::lieferantZuordnen(db(), 70005, 1, 4000);
    Z::lieferantZuordnen(db(), 70005, 1, 4000);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from LIEFONRKNR where LNR=11 and ONR=1 and KNR=4000 and LIEFKNR=70005")), 1);
}

// ---- The planner's list and actions --------------------------------------------

TEST_F(ZahlungstermineTest, TheListShowsHeadsWithTheirTotalAndFiltersByPeriodAndSearch)
{
    const QDate heute(2024, 6, 10);
    const int alt = neu(termin(1234.5, QDate(2023, 1, 5), QStringLiteral("Versicherung \"Feuer\"")));
    const int bald = neu(termin(80, heute.addDays(3), QStringLiteral("Müllabfuhr")));
    neu(termin(90, heute.addDays(30), QStringLiteral("Spät")));
    const int kopf = splitNeu(termin(175, heute), {split(4000, 100, QStringLiteral("Heizung")), split(4100, 50), split(4000, 25)});
    const int erledigt = neu(termin(10, heute.addDays(-1), QStringLiteral("Erledigt")));
    db().execute(QStringLiteral("update ZTERMIN set ERZEUGT=:H where ZTNR=:Z"), {{QStringLiteral("H"), heute}, {QStringLiteral("Z"), erledigt}});
    Vars->AktVerwNr = 1;

    auto nummern = [this](const Z::Filter& f) {
        QList<int> l;
        for (const Z::Zeile& z : Z::laden(db(), f))
            l << z.ztnr;
        return l;
    };
    Z::Filter f;
    f.zeitraum = 11;
    f.von = heute;
    f.bis = heute.addDays(14);
    f.verwNr = 1;
    EXPECT_EQ(nummern(f), (QList<int>{alt, kopf, bald})) << "long overdue open dates included, created ones left out";

    const QList<Z::Zeile> zeilen = Z::laden(db(), f);
    EXPECT_EQ(zeilen[1].text, QStringLiteral("Heizung [Split: 3]"));
    EXPECT_DOUBLE_EQ(zeilen[1].betrag, 175.0);
    EXPECT_EQ(zeilen[1].splitAnzahl, 3);

    struct Fall {
        const char* suche;
        QList<int> erwartet;
    };
    const Fall faelle[] = {
        {"1.234,50", {alt}},
        {"müll", {bald}},
        {"\"feuer", {alt}},
        {"elektro", {alt, kopf, bald}}, // the recipient's text
        {"4100", {}},                    // the account text of the split head is 4000
        {"'", {}},
    };
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.suche);
        Z::Filter s = f;
        s.suche = QString::fromUtf8(c.suche);
        EXPECT_EQ(nummern(s), c.erwartet);
    }

    Z::Filter zeitraum = f;
    zeitraum.zeitraum = 7;
    zeitraum.von = heute.addDays(-1);
    zeitraum.bis = heute;
    EXPECT_EQ(nummern(zeitraum), (QList<int>{erledigt, kopf})) << "other periods show created dates too";
    zeitraum.von = QDate(2030, 1, 1);
    zeitraum.bis = QDate(2030, 1, 31);
    EXPECT_TRUE(nummern(zeitraum).isEmpty());

    Z::Filter andereVerwaltung = f;
    andereVerwaltung.verwNr = 2;
    EXPECT_TRUE(nummern(andereVerwaltung).isEmpty());
    andereVerwaltung.alleObjekte = true;
    EXPECT_EQ(nummern(andereVerwaltung).size(), 3);
}

TEST_F(ZahlungstermineTest, NextYearCopiesOpenWithSharesAndLeavesTheSource)
{
    Z::Eingabe e;
    e.werte = termin(200, QDate(2024, 3, 15));
    e.werte.vzweck2 = QStringLiteral("Zeile 2");
    HDAnteile a;
    a.betrag[3] = 50;
    a.gesamt[3] = 200;
    e.anteile = a;
    const int quelle = Z::speichern(db(), e).value(0);
    db().execute(QStringLiteral("update ZTERMIN set ERZEUGT='2024-03-15' where ZTNR=:Z"), {{QStringLiteral("Z"), quelle}});
    const int schalt = neu(termin(10, QDate(2024, 2, 29)));
    const int kopf = splitNeu(termin(175, QDate(2024, 4, 1)), {split(4000, 100), split(4100, 50), split(4000, 25)});

    const QList<int> kopien = Z::jahrPlusEins(db(), {quelle, schalt, kopf});
    ASSERT_EQ(kopien.size(), 3);
    const Zahlungstermin k = Z::lesen(db(), kopien[0]);
    EXPECT_EQ(k.faellig, QDate(2025, 3, 15));
    EXPECT_FALSE(k.erzeugt.isValid()) << "the copy is open";
    EXPECT_TRUE(k.vzweck2.isEmpty());
    EXPECT_DOUBLE_EQ(k.betrag, 200);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from HDBUCH where ZTNR=:Z and ART=3 and BETRAG=50 and BETRAG_GES=200"),
                     {{QStringLiteral("Z"), kopien[0]}}),
              1);
    EXPECT_EQ(Z::lesen(db(), quelle).faellig, QDate(2024, 3, 15));
    EXPECT_EQ(Z::lesen(db(), kopien[1]).faellig, QDate(2025, 2, 28));
    const QList<Zahlungstermin> g = Z::gruppe(db(), kopien[2]);
    ASSERT_EQ(g.size(), 3);
    for (const Zahlungstermin& t : g) {
        EXPECT_EQ(t.splitnr, kopien[2]);
        EXPECT_EQ(t.faellig, QDate(2025, 4, 1));
    }
}

TEST_F(ZahlungstermineTest, DeletingTakesTheGroupAndLeavesACreatedDatesSharesWithItsPosting)
{
    HDAnteile a;
    a.betrag[3] = 50;
    a.gesamt[3] = 200;
    Z::Eingabe e;
    e.werte = termin(200, QDate(2024, 3, 15));
    e.anteile = a;
    const int offen = Z::speichern(db(), e).value(0);
    const int erzeugt = Z::speichern(db(), e).value(0);
    db().execute(QStringLiteral("update ZTERMIN set ERZEUGT='2024-03-15' where ZTNR=:Z"), {{QStringLiteral("Z"), erzeugt}});
    const int bnr = buchung(1, 4000, 0, 70005, 200, QDate(2024, 3, 15));
    db().execute(QStringLiteral("update HDBUCH set BNR=:B where ZTNR=:Z"), {{QStringLiteral("B"), bnr}, {QStringLiteral("Z"), erzeugt}});
    const int kopf = splitNeu(termin(175, QDate(2024, 4, 1)), {split(4000, 100), split(4100, 75)});

    Z::loeschen(db(), {offen, erzeugt, kopf});
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from ZTERMIN")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from HDBUCH where BNR=:B and ZTNR is null"), {{QStringLiteral("B"), bnr}}), 1);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from HDBUCH")), 1) << "an open date's shares go with it";
}

TEST_F(ZahlungstermineTest, ChangingSeveralRowsLeavesSplitHeadsAndCreatedDates)
{
    const int a = neu(termin(100, QDate(2024, 3, 1)));
    const int b = neu(termin(200, QDate(2024, 3, 2)));
    const int kopf = splitNeu(termin(175, QDate(2024, 4, 1)), {split(4000, 100), split(4100, 75)});
    db().execute(QStringLiteral("update ZTERMIN set ERZEUGT='2024-03-02' where ZTNR=:Z"), {{QStringLiteral("Z"), b}});
    Z::Aenderung x;
    x.betrag = -12.5;
    x.zweck = qMakePair(QStringLiteral("Rechnung 1"), QStringLiteral("Kunde 2"));
    const Z::Mehrfach m = Z::mehrfachAendern(db(), {a, b, kopf}, x);
    EXPECT_EQ(m.gespeichert, 1);
    EXPECT_EQ(m.splitUebersprungen, 1);
    EXPECT_DOUBLE_EQ(Z::lesen(db(), a).betrag, -12.5);
    EXPECT_EQ(Z::lesen(db(), a).vzweck2, QStringLiteral("Kunde 2"));
    EXPECT_EQ(Z::lesen(db(), a).text, QStringLiteral("Wartung")) << "the text was not ticked";
    EXPECT_DOUBLE_EQ(Z::lesen(db(), b).betrag, 200);
    EXPECT_EQ(Z::mehrfachMeldung(m),
              QStringLiteral("Die Daten wurden für alle markierten und noch nicht gebuchten Zahlungstermine gespeichert.\r\r1 "
                             "Zahlungstermin(e) (Split auf mehrere Ausgabekonten) konnten nicht geändert werden. Bitte einzeln ändern."));
}

}
}

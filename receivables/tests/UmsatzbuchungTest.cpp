#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "core/Voreinstellungen.h"
#include "core/db/UnitOfWork.h"
#include "receivables/Umsatzbuchung.h"
#include "receivables/tests/SuchlaufFixture.h"

namespace domv::test {

// Bank 11 of house 1 (ledger 1811): Maier's open rent of 500.00, an invoice of
// Elektro Blitz (70010) of 300.00, owner Ernst (person 7), collector 88 of 900.00.
class UmsatzbuchungTest : public SuchlaufTest {
protected:
    std::unique_ptr<Umsatzbuchung> regeln;
    std::unique_ptr<Buchungsroutinen> routinen;
    Voreinstellungen alt;

    void SetUp() override
    {
        SuchlaufTest::SetUp();
        alt = voreinstellungen();
        buchungswerte() = Buchungswerte{};
        regeln = std::make_unique<Umsatzbuchung>(db(), *Vars);
        routinen = std::make_unique<Buchungsroutinen>(db(), *Vars);
    }
    void TearDown() override
    {
        voreinstellungen() = alt;
        buchungswerte() = Buchungswerte{};
        routinen.reset();
        regeln.reset();
        SuchlaufTest::TearDown();
    }
    QList<int> bnrs(const QList<OffenerPosten>& l)
    {
        QList<int> out;
        for (const OffenerPosten& p : l)
            out << p.BNR;
        return out;
    }
    Umsatz umsatz(int status, double betrag, const QString& sh, int onr, int knr)
    {
        Umsatz u;
        u.NR = 1;
        u.STATUS = status;
        u.BETRAG = betrag;
        u.SH = sh;
        u.ONR = onr;
        u.KNR = knr;
        u.BKONTOC = 11;
        u.DATUM = QDate(2024, 6, 3);
        u.VZWECK1 = QStringLiteral("Sammelüberweisung Juni");
        return u;
    }
    double spalte(int bnr, const char* col)
    {
        return value(QStringLiteral("select %1 from BUCHUNG where BNR = :B").arg(QLatin1String(col)), {{QStringLiteral("B"), bnr}}).toDouble();
    }
};

TEST_F(UmsatzbuchungTest, OpenItemsOfALineByWhatItsStatusGives)
{
    const int eig = offenerPosten(1, 200100, 60100, 80.0);
    const int gutschrift = offenerPosten(1, 100100, 60000, -20.0);
    db().commitRetaining();
    using P = Umsatzbuchung::OPParameter;
    const auto p = [](int status, QVariant ionr, QVariant knr, QVariant bank, QVariant eignr, QVariant ibnr, QVariant betrag,
                      QVariant sh) {
        P x;
        x.ISTATUS = status;
        x.IONR = ionr;
        x.KNR = knr;
        x.BANKNR = bank;
        x.EIGNR = eignr;
        x.IBNR = ibnr;
        x.RBETRAG = betrag;
        x.SOLL_HABEN = sh;
        return x;
    };
    const QVariant n;
    const int rechnung = value(QStringLiteral("select BNR from BUCHUNG where KHABEN = 70010")).toInt();
    struct Fall {
        const char* was;
        P p;
        QList<int> erwartet;
    } faelle[] = {
        {"account, money in", p(4, 1, 100100, 11, n, n, n, QStringLiteral("H")), {opMaier}},
        {"account, money out", p(4, 1, 100100, 11, n, n, n, QStringLiteral("S")), {gutschrift}},
        {"account, both sides", p(4, 1, 100100, 11, n, n, n, n), {opMaier, gutschrift}},
        {"bank of another house", p(4, 1, 100100, 13, n, n, n, QStringLiteral("H")), {}},
        {"owner person", p(3, n, n, 11, 7, n, n, QStringLiteral("H")), {eig}},
        {"creditor, every house", p(4, 0, 70010, 11, n, n, n, QStringLiteral("H")), {rechnung}},
        {"creditor, bank of no house of the item", p(4, 0, 70010, 13, n, n, n, QStringLiteral("H")), {}},
        {"collective by number", p(2, n, n, n, n, 88, n, n), {88}},
        {"collective by amount, a cent off", p(222, n, n, 11, n, n, 900.01, n), {88}},
        {"collective by amount, other amount", p(222, n, n, 11, n, n, 901.0, n), {}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(bnrs(regeln->offenePosten(f.p)), f.erwartet) << f.was;
    const auto liste = regeln->offenePosten(p(2, n, n, n, n, 88, n, n));
    ASSERT_EQ(liste.size(), 1);
    EXPECT_EQ(liste[0].LBNR, 88);
    EXPECT_DOUBLE_EQ(liste[0].OPBETRAG, 900.0);

    // Owners are listed by person when booked by hand, by account in the batch.
    const Umsatz u = umsatz(1, 80.0, QStringLiteral("H"), 1, 200100);
    const P hand = regeln->opParameter(u, 11, false);
    EXPECT_EQ(hand.ISTATUS, 3);
    EXPECT_EQ(hand.EIGNR.toInt(), 7);
    EXPECT_EQ(hand.SOLL_HABEN.toString(), QStringLiteral("H"));
    const P stapel = regeln->opParameter(u, 11, true);
    EXPECT_EQ(stapel.ISTATUS, 4);
    EXPECT_EQ(stapel.KNR.toInt(), 200100);
    // A creditor's payment looks for the other side.
    EXPECT_EQ(regeln->opParameter(umsatz(1, 300.0, QStringLiteral("S"), 1, 70010), 11, true).SOLL_HABEN.toString(), QStringLiteral("H"));
}

// Three positions of collective 55 paying the invoices 100, 200 and 300.
class Sammelueberweisung : public UmsatzbuchungTest {
protected:
    QList<int> rechnungen;
    void SetUp() override
    {
        UmsatzbuchungTest::SetUp();
        db().execute(QStringLiteral("delete from BUCHUNG"));
        int nr = 10;
        for (double b : {100.0, 200.0, 300.0}) {
            const int r = offenerPosten(1, 4000, 70010, b);
            db().execute(QStringLiteral("update BUCHUNG set TEXT = :T, MWST = 19 where BNR = :B"),
                         {{QStringLiteral("T"), QStringLiteral("Rechnung %1").arg(b)}, {QStringLiteral("B"), r}});
            rechnungen << r;
            einfuegen(QStringLiteral("UEBDTA"), {{QStringLiteral("NR"), nr++}, {QStringLiteral("GKONTO"), 11}, {QStringLiteral("BETRAG"), b},
                                                 {QStringLiteral("LBNR"), 55}, {QStringLiteral("ART"), 1}, {QStringLiteral("OP"), r},
                                                 {QStringLiteral("ONR"), 1}, {QStringLiteral("KNR"), 70010},
                                                 {QStringLiteral("TEXT"), QStringLiteral("Elektro Blitz")}});
        }
        einfuegen(QStringLiteral("UEBDTA"), {{QStringLiteral("NR"), 20}, {QStringLiteral("GKONTO"), 11}, {QStringLiteral("BETRAG"), 600.0},
                                             {QStringLiteral("LBNR"), 55}, {QStringLiteral("ART"), 3}});
        db().commitRetaining();
    }
    // Line 3, the collective transfer of item 55, with the voucher settings; the running voucher is 17.
    Umsatz sammelUmsatz(bool autoBel, bool belegSueb)
    {
        voreinstellungen().BuchAutoBel = autoBel;
        voreinstellungen().BelegSUEB = belegSueb;
        buchungswerte().LfdBelegNr = 17;
        Umsatz u = umsatz(3, 600.0, QStringLiteral("S"), 0, 0);
        u.OPBNR = 55;
        return u;
    }
    static Umsatzbuchung::SammelVorgaben hausVorgaben()
    {
        Umsatzbuchung::SammelVorgaben v;
        v.bankNr = 11;
        v.haus = 1;
        return v;
    }
    Umsatzbuchung::SammelErgebnis buchen(bool autoBel = true)
    {
        Umsatz u = sammelUmsatz(autoBel, false);
        Umsatzbuchung::SammelVorgaben v = hausVorgaben();
        v.automatisch = true;
        return regeln->SammelUeberweisungBuchen(u, v, *routinen, buchungswerte());
    }
    int uebdta() { return value(QStringLiteral("select count(*) from UEBDTA where LBNR = 55")).toInt(); }
};

TEST_F(Sammelueberweisung, ACentAboveTheInvoiceBooksTwoCentsRefuse)
{
    struct Fall {
        double mehr;
        bool gebucht;
    } faelle[] = {{0.01, true}, {0.02, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.mehr);
        UnitOfWork fall(db()); // left without commit: the next case starts afresh
        db().execute(QStringLiteral("update UEBDTA set BETRAG = 100 + :M where NR = 10"), {{QStringLiteral("M"), f.mehr}});
        const auto e = buchen();
        EXPECT_EQ(e.art == Umsatzbuchung::SammelErgebnis::Gebucht, f.gebucht);
        if (f.gebucht) {
            EXPECT_TRUE(e.meldungen.isEmpty());
            for (int r : rechnungen)
                EXPECT_NEAR(spalte(r, "OPBETRAG"), 0.0, 0.0101) << r;
            EXPECT_EQ(uebdta(), 0);
            EXPECT_EQ(e.text, QStringLiteral("Rechnung 300 Bel.Nr. 17-19"));
            EXPECT_EQ(e.belegNr, 19);
            EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KHABEN = 1811 and KSOLL = 70010 and BANKNRHABEN = 11")).toInt(), 3);
        } else {
            EXPECT_EQ(e.meldungen, QStringList{Umsatzbuchung::kMsgSammelKeinOP(QStringLiteral("Sammelüberweisung Juni"))});
            EXPECT_EQ(uebdta(), 4);
            EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 3);
        }
    }
}

TEST_F(Sammelueberweisung, WithoutAutomaticVoucherNumbersTheTextNamesTheFirstAndTheRunningLessOne)
{
    const auto e = buchen(false);
    ASSERT_EQ(e.art, Umsatzbuchung::SammelErgebnis::Gebucht);
    EXPECT_TRUE(e.text.endsWith(QStringLiteral(" Bel.Nr. 17-16"))) << e.text.toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where BELEGNR = 17 and KHABEN = 1811")).toInt(), 3);
}

TEST_F(Sammelueberweisung, CashBasisReplacesTheInvoiceByTheExpenseCarryingItsShares)
{
    Vars->IstBuchhaltung = 1;
    db().execute(QStringLiteral("insert into HDBUCH (NR, BNR, BETRAG, BETRAG_GES, BETRAG_MATERIAL) values (1, :B, 50, 50, 0)"),
                 {{QStringLiteral("B"), rechnungen[2]}});
    const auto e = buchen();
    ASSERT_EQ(e.art, Umsatzbuchung::SammelErgebnis::Gebucht);
    for (int r : rechnungen)
        EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where BNR = :B"), {{QStringLiteral("B"), r}}).toInt(), 0);
    const int neu = value(QStringLiteral("select BNR from HDBUCH where NR = 1")).toInt();
    EXPECT_EQ(neu, e.bnr);
    EXPECT_EQ(int(spalte(neu, "KSOLL")), 4000);
    EXPECT_EQ(int(spalte(neu, "KHABEN")), 1811);
    EXPECT_DOUBLE_EQ(spalte(neu, "BETRAG"), 300.0);
    EXPECT_DOUBLE_EQ(spalte(neu, "MWST"), 19.0);
}

TEST_F(Sammelueberweisung, APositionFittingNoRuleIsListedAndKeepsItsTransferRow)
{
    // The second invoice is no longer its own open item.
    db().execute(QStringLiteral("update BUCHUNG set OPNR = null where BNR = :B"), {{QStringLiteral("B"), rechnungen[1]}});
    const auto e = buchen();
    ASSERT_EQ(e.art, Umsatzbuchung::SammelErgebnis::Gebucht);
    const QString name = value(QStringLiteral("select KBEZ from KONTEN where ONR = 0 and KNR = 70010")).toString().trimmed();
    ASSERT_FALSE(name.isEmpty());
    EXPECT_EQ(e.nichtGebucht, QStringList{name + QStringLiteral(" 200,00")});
    EXPECT_EQ(value(QStringLiteral("select count(*) from UEBDTA where LBNR = 55 and ART <> 3")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select OP from UEBDTA where LBNR = 55 and ART <> 3")).toInt(), rechnungen[1]);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KHABEN = 1811")).toInt(), 2);
}

TEST_F(Sammelueberweisung, TheVoucherPromptStartsTheNumbersOrCancelsTheLine)
{
    Umsatz u = sammelUmsatz(true, true);
    Umsatzbuchung::SammelVorgaben v = hausVorgaben();
    int vorschlag = -1;
    v.belegFrage = [&](int nr) -> std::optional<int> {
        vorschlag = nr;
        return std::nullopt;
    };
    EXPECT_EQ(regeln->SammelUeberweisungBuchen(u, v, *routinen, buchungswerte()).art, Umsatzbuchung::SammelErgebnis::Abbruch);
    EXPECT_EQ(vorschlag, 17);
    EXPECT_EQ(uebdta(), 4);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KHABEN = 1811")).toInt(), 0);
    v.belegFrage = [](int) -> std::optional<int> { return 40; };
    const auto e = regeln->SammelUeberweisungBuchen(u, v, *routinen, buchungswerte());
    ASSERT_EQ(e.art, Umsatzbuchung::SammelErgebnis::Gebucht);
    EXPECT_EQ(e.text, QStringLiteral("Rechnung 300 Bel.Nr. 40-42"));
    EXPECT_EQ(value(QStringLiteral("select min(BELEGNR) from BUCHUNG where KHABEN = 1811")).toInt(), 40);
}

TEST_F(Sammelueberweisung, AMissingAccountRefusesOncePerPosition)
{
    db().execute(QStringLiteral("update UEBDTA set KNR = 4711 where NR in (10, 11)"));
    const auto e = buchen();
    EXPECT_EQ(e.art, Umsatzbuchung::SammelErgebnis::Abgelehnt);
    EXPECT_EQ(e.meldungen.size(), 2);
    EXPECT_EQ(e.meldungen.value(0), Umsatzbuchung::kMsgSammelKeinKonto(QStringLiteral("Sammelüberweisung Juni")));
}

}

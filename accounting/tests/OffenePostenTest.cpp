#include "accounting/BuchenZustand.h"
#include "accounting/Buchungswerte.h"
#include "accounting/OffenePosten.h"
#include "accounting/tests/BuchungsFixture.h"
#include "core/Voreinstellungen.h"
#include "core/db/UnitOfWork.h"
#include "core/testing/TestSupport.h"

using namespace domv;

namespace {

class OffenePostenTest : public test::BuchungsTest {
protected:
    BuchenZustand z;
    Buchungswerte w;
    std::unique_ptr<OffenePosten> op;

    void SetUp() override
    {
        BuchungsTest::SetUp();
        for (int knr : {100201, 100301, 200301})
            konto(kHaus, knr, knr < 200000 ? 60 : 62);
        mieter(kHaus, 100301, 1, QStringLiteral("J"), QStringLiteral("N"));
        mieter(kHaus, 100201, 1, QStringLiteral("N"), QStringLiteral("N"));
        db.commitRetaining();
        z.BelegNrHausNr = -1;
        op = std::make_unique<OffenePosten>(db, *vars, *r, z, w);
    }

    QList<OffenerPosten> liste(const OPFilter& f = {})
    {
        OPFilter g = f;
        g.BankNr = kBank;
        return op->laden(g);
    }
    OffenerPosten zeile(int bnr)
    {
        for (const OffenerPosten& p : liste())
            if (p.BNR == bnr)
                return p;
        ADD_FAILURE() << "item " << bnr << " not listed";
        return {};
    }
    // A debit position of any tenant or owner account of house 1.
    int soll(int knr, double betrag, const QDate& datum = QDate(2024, 3, 1), const QString& text = QStringLiteral("Miete"))
    {
        vars->LoadVZArten(kHaus, db);
        vars->CopyVZArrays(knr);
        Sollstellung s;
        s.ONR = kHaus;
        s.KNR = knr;
        s.Datum = datum;
        s.Total = betrag;
        s.Text = text;
        s.VZArten = vars->VZAktiv;
        s.Betraege[1] = betrag;
        return r->SollstellungBuchen(s);
    }
    // A supplier invoice booked as an open item: expense 4000 against creditor 71001.
    int rechnung(double betrag, double mwst = 19.0)
    {
        Buchungszeile b{.ONR = kHaus, .KSoll = kAufwand, .KHaben = kKreditor, .KlasseSoll = 1, .KlasseHaben = 71,
                        .Datum = QDate(2024, 3, 2), .WDatum = QDate(2024, 3, 2), .Mwst = mwst, .Betrag = betrag,
                        .Text = QStringLiteral("Rechnung Dach"), .Art = 7};
        r->InsertBuchung(b);
        return b.OPNR;
    }
    int zahlen(const OffenerPosten& p, double betrag, const QDate& datum = QDate(2024, 3, 10))
    {
        int bankKonto = kBankKonto;
        int zaehler = 0;
        UnitOfWork uow(db);
        op->OPZahlungBuchen(p, kBank, bankKonto, datum, betrag, p.TEXT, 1, zaehler, 2);
        uow.commit();
        return z.LetzteBNR;
    }
};

TEST_F(OffenePostenTest, TheListShowsDebtorSupplierAndSplitItemsOfTheBanksHouses)
{
    const int miete = soll(kMieter, 500.0);
    const int split = BuchungsTest::miete(400.0, 100.0, QDate(2024, 4, 1));
    const int inv = rechnung(119.0);
    // A house that does not keep bank 5 is not listed.
    haus(2, QDate(2024, 1, 1), QDate(2024, 12, 31));
    konto(2, 100101, 60);
    Sollstellung fremd;
    fremd.ONR = 2;
    fremd.KNR = 100101;
    fremd.Datum = QDate(2024, 3, 1);
    fremd.Total = 80.0;
    fremd.Text = QStringLiteral("Miete");
    fremd.VZArten = vars->VZAktiv;
    fremd.Betraege[1] = 80.0;
    r->SollstellungBuchen(fremd);

    const QList<OffenerPosten> l = liste();
    ASSERT_EQ(l.size(), 3);
    const OffenerPosten m = zeile(miete);
    EXPECT_EQ(m.ISDEBITOR, 1);
    EXPECT_EQ(m.KNR, kMieter);
    EXPECT_EQ(m.KKLASSE, 60);
    EXPECT_DOUBLE_EQ(m.OPBETRAG, 500.0);
    EXPECT_EQ(m.KNROP, 60000);
    EXPECT_TRUE(m.KNRSTR.contains(QStringLiteral("Konto"))) << m.KNRSTR.toStdString();
    const OffenerPosten s = zeile(split);
    EXPECT_EQ(s.SPLITNR, split);
    EXPECT_DOUBLE_EQ(s.OPBETRAG, 500.0);
    const OffenerPosten i = zeile(inv);
    EXPECT_EQ(i.ISDEBITOR, 2);
    EXPECT_EQ(i.KNR, kKreditor);
    EXPECT_EQ(i.KNROP, kAufwand);
    EXPECT_EQ(i.ONR, kHaus);
    EXPECT_EQ(i.LASTERZEUGT, -1);
    // Supplier invoices count against the sum.
    EXPECT_DOUBLE_EQ(OffenePosten::summe(l), 500.0 + 500.0 - 119.0);

    // The same row from the one-item procedure, and the account's items.
    const auto d = op->direkt(split);
    ASSERT_TRUE(d);
    EXPECT_DOUBLE_EQ(d->OPBETRAG, 500.0);
    EXPECT_EQ(d->KNR, kMieter);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from OFFENE_SOLLSTELLUNGEN_KONTO(1, 100101, 'J', null)")).toInt(), 2);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from OFFENE_SOLLSTELLUNGEN_KONTO(1, 100101, 'N', null)")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from OFFENE_SOLLSTELLUNGEN_KONTO(0, 71001, 'J', 5)")).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from OFFENE_SOLLSTELLUNGEN_KONTO(0, 71001, 'J', 99)")).toInt(), 0);
    // The lists window counts the same debtor classes.
    EXPECT_EQ(wert(QStringLiteral("select count(*) from OFFENE_POSTEN_LISTE(-1, 0, 0, '2024-01-01', '2024-12-31')")).toInt(), 4);
}

TEST_F(OffenePostenTest, FiltersAreParametersAndReadUnitAmountHouseAndText)
{
    soll(kMieter, 100.0);                                        // unit 1
    const int whg3 = soll(100301, 12.5);                         // unit 3, tenant
    const int eig3 = soll(200301, 30.0);                         // unit 3, owner
    const int gutschrift = soll(100201, -12.5, QDate(2024, 3, 1), QStringLiteral("Gutschrift 100%"));
    auto bnrs = [&](const OPFilter& f) {
        QList<int> out;
        for (const OffenerPosten& p : liste(f))
            out << p.BNR;
        std::sort(out.begin(), out.end());
        return out;
    };
    OPFilter f;
    f.Suche = true;
    f.Whg = QStringLiteral("3");
    EXPECT_EQ(bnrs(f), (QList<int>{whg3, eig3}));
    f = {};
    f.Suche = true;
    f.Betrag = QStringLiteral("12,50");
    EXPECT_EQ(bnrs(f), (QList<int>{whg3, gutschrift}));
    // A percent sign is a character, not a wildcard.
    f = {};
    f.Suche = true;
    f.Text = QStringLiteral("100%");
    EXPECT_EQ(bnrs(f), (QList<int>{gutschrift}));
    f.Text = QStringLiteral("%");
    EXPECT_EQ(bnrs(f), (QList<int>{gutschrift}));
    // Search fields count only while searching.
    f.Suche = false;
    EXPECT_EQ(bnrs(f).size(), 4);
    // Views: claims are positive debtor items.
    f = {};
    f.Sicht = 1;
    EXPECT_EQ(bnrs(f).size(), 3);
    f.Sicht = 2;
    EXPECT_EQ(bnrs(f), (QList<int>{gutschrift}));
    f = {};
    f.Lastschrift = 1;
    EXPECT_TRUE(bnrs(f).contains(whg3));
    EXPECT_FALSE(bnrs(f).contains(gutschrift));
    f.Lastschrift = 2;
    EXPECT_TRUE(bnrs(f).contains(gutschrift));
    EXPECT_FALSE(bnrs(f).contains(whg3));

    for (const auto& [feld, text] : {std::pair{1, "x1"}, std::pair{2, "abc"}}) {
        OPFilter g;
        g.Suche = true;
        (feld == 1 ? g.Haus : g.Betrag) = QString::fromLatin1(text);
        EXPECT_THROW(liste(g), OPFilterFehler) << text;
    }
}

TEST_F(OffenePostenTest, SlotsAndDistributionOfAPayment)
{
    EXPECT_EQ(OffenePosten::ZahlungsartSlot(60000), 1);
    EXPECT_EQ(OffenePosten::ZahlungsartSlot(60010), 2);
    EXPECT_EQ(OffenePosten::ZahlungsartSlot(60170), 8);
    EXPECT_EQ(OffenePosten::ZahlungsartSlot(60080), 1);
    EXPECT_EQ(OffenePosten::ZahlungsartSlot(4000), 1);
    std::array<double, 9> vorrat{0, 20, 5}, bedarf{0, 0, 30};
    const auto e = OffenePosten::ZahlungVerteilen(vorrat, bedarf);
    EXPECT_DOUBLE_EQ(e[1], 20.0);
    EXPECT_DOUBLE_EQ(e[2], 5.0);
    for (size_t i = 3; i <= 8; ++i)
        EXPECT_DOUBLE_EQ(e[i], 0.0);
}

TEST_F(OffenePostenTest, APaymentClosesTheItemWithTheItemsDateAsValueDate)
{
    const int item = soll(kMieter, 500.0, QDate(2024, 3, 1));
    const int bnr = zahlen(zeile(item), 500.0, QDate(2024, 3, 10));
    EXPECT_DOUBLE_EQ(spalte(item, "OPBETRAG").toDouble(), 0.0);
    EXPECT_EQ(spalte(bnr, "DATUM").toDate(), QDate(2024, 3, 10));
    EXPECT_EQ(spalte(bnr, "WDATUM").toDate(), QDate(2024, 3, 1));
    EXPECT_EQ(spalte(bnr, "KSOLL").toInt(), kBankKonto);
    EXPECT_EQ(spalte(bnr, "KHABEN").toInt(), kMieter);
    EXPECT_EQ(spalte(bnr, "OPNR").toInt(), item);
    EXPECT_TRUE(liste().isEmpty());
}

TEST_F(OffenePostenTest, ASplitItemIsPaidInOnePostingWithItsParts)
{
    const int item = BuchungsTest::miete(400.0, 100.0);
    const OffenerPosten p = zeile(item);
    const double offen = op->LoadOPSplit(p.SPLITNR, w.Split.VZBetraege);
    EXPECT_DOUBLE_EQ(offen, 500.0);
    EXPECT_DOUBLE_EQ(w.Split.VZBetraege[1], 400.0);
    EXPECT_EQ(w.OPTeilKonto[1], 60000);
    EXPECT_DOUBLE_EQ(w.Split.VZBetraege[3], 100.0);
    const int bnr = zahlen(p, 500.0);
    EXPECT_EQ(anzahl(QStringLiteral("OPBETRAG is null")), 1);
    EXPECT_DOUBLE_EQ(spalte(bnr, "BETRAG").toDouble(), 500.0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BUCHZAHL where BNR=%1").arg(bnr)).toInt(), 2);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select sum(BETRAG) from BUCHZAHL where BNR=%1").arg(bnr)).toDouble(), 500.0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select sum(OPBETRAG) from BUCHUNG where SPLITNR=%1").arg(item)).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select OPBETRAG from SPLITBUCH where BNR=%1").arg(item)).toDouble(), 0.0);
}

TEST_F(OffenePostenTest, ACollectiveOfThreeIsPaidUnderANewCollectiveNumber)
{
    double summe = 0.0;
    for (int knr : {kMieter, 100201, 100301}) {
        const int bnr = soll(knr, 100.0 + knr % 1000);
        db.execute(QStringLiteral("update BUCHUNG set LBNR = 77 where BNR = %1").arg(bnr));
        summe += 100.0 + knr % 1000;
    }
    db.execute(QStringLiteral("insert into SLEVBUCH (LBNR, BETRAG, OPBETRAG, DATUM, TEXT, BANKNR, ONR) "
                              "values (77, :B, :B, '2024-03-01', 'Soll Sammel-LEV März', 5, 1)"),
               {{QStringLiteral("B"), summe}});
    const QList<OffenerPosten> l = liste();
    ASSERT_EQ(l.size(), 1); // the members are paid with their collective
    EXPECT_EQ(l[0].BNR, 77);
    EXPECT_EQ(l[0].LBNR, 77);
    EXPECT_EQ(wert(QStringLiteral("select first 1 TEXT from OFFENE_SOLLSTELLUNGEN_KONTO(1, 100101, 'J', null)")).toString().left(4),
              QStringLiteral("[S] "));

    voreinstellungen().BuchAutoBel = true;
    w.LfdBelegNr = 10;
    zahlen(l[0], summe);
    const int neu = wert(QStringLiteral("select LBNR from SLEVBUCH where OPNR = 77")).toInt();
    EXPECT_NE(neu, 77);
    EXPECT_EQ(wert(QStringLiteral("select TEXT from SLEVBUCH where LBNR = %1").arg(neu)).toString(), QStringLiteral("Sammel-LEV März"));
    EXPECT_EQ(anzahl(QStringLiteral("LBNR = %1 and OPBETRAG is null").arg(neu)), 3);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select OPBETRAG from SLEVBUCH where LBNR = 77")).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select sum(OPBETRAG) from BUCHUNG where LBNR = 77")).toDouble(), 0.0);
    EXPECT_EQ(w.LfdBelegNr, 11);
}

TEST_F(OffenePostenTest, CashBasisTurnsAPaidInvoiceIntoABankExpenseKeepingItsShares)
{
    vars->IstBuchhaltung = 1;
    const int inv = rechnung(119.0);
    db.execute(QStringLiteral("insert into HDBUCH (NR, BNR, BETRAG, BETRAG_GES, BETRAG_MATERIAL) values (1, %1, 50, 50, 0)").arg(inv));
    const int bnr = zahlen(zeile(inv), 119.0);
    EXPECT_EQ(anzahl(QStringLiteral("BNR = %1").arg(inv)), 0);
    EXPECT_EQ(spalte(bnr, "KSOLL").toInt(), kAufwand);
    EXPECT_EQ(spalte(bnr, "KHABEN").toInt(), kBankKonto);
    EXPECT_DOUBLE_EQ(spalte(bnr, "MWST").toDouble(), 19.0);
    EXPECT_DOUBLE_EQ(spalte(bnr, "BETRAG").toDouble(), 119.0);
    EXPECT_EQ(wert(QStringLiteral("select BNR from HDBUCH where NR = 1")).toInt(), bnr);
    EXPECT_TRUE(liste().isEmpty());
}

TEST_F(OffenePostenTest, DeletingAPartlyPaidTenantItemClosesItAtThePaidAmount)
{
    const int item = soll(kMieter, 100.0);
    zahlen(zeile(item), 40.0);
    ASSERT_TRUE(op->postenLoeschen(zeile(item), true, false));
    db.commitRetaining();
    EXPECT_DOUBLE_EQ(spalte(item, "BETRAG").toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(spalte(item, "OPBETRAG").toDouble(), 0.0);
    EXPECT_TRUE(messages.messages.empty()); // no question
    // A supplier's item goes through the deletion's question.
    const int inv = rechnung(119.0);
    messages.answers = {mrNo};
    EXPECT_FALSE(op->postenLoeschen(zeile(inv), true, false));
    EXPECT_EQ(anzahl(QStringLiteral("BNR = %1").arg(inv)), 1);
}

TEST_F(OffenePostenTest, TheLockTakesABankOnceAndALeftoverRowAloneDoesNotBlock)
{
    Banksperre sperre(db);
    EXPECT_EQ(sperre.sperren(kBank), Banksperre::Ergebnis::Gesperrt);
    // Only this program on the database: its own or a leftover row is ignored and left.
    EXPECT_EQ(sperre.sperren(kBank), Banksperre::Ergebnis::AlleinIgnoriert);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from DOMVLOCK")).toInt(), 1);
    sperre.freigeben(kBank);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from DOMVLOCK")).toInt(), 0);
}

}

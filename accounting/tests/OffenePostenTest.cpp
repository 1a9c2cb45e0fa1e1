#include "accounting/BuchenZustand.h"
#include "accounting/Buchungswerte.h"
#include "accounting/OffenePosten.h"
#include "accounting/tests/BuchungsFixture.h"
#include "core/Messages.h"
#include "core/Voreinstellungen.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/testing/TestSupport.h"

#include <array>
#include <atomic>
#include <thread>
#include <tuple>

using namespace domv;

namespace {

class OffenePostenTest : public test::BuchungsTest {
protected:
    BuchenZustand z;
    Buchungswerte w;
    // The tenant's settlement credit of 120,00 on 1 February 2024.
    static Sollstellung abrechnungsguthaben()
    {
        Sollstellung gut;
        gut.ONR = kHaus;
        gut.KNR = kMieter;
        gut.Datum = QDate(2024, 2, 1);
        gut.Total = -120.0;
        gut.GN = true;
        gut.Text = QStringLiteral("Abrechnung 2023");
        return gut;
    }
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
    // The lists window lists the same tenant, owner and supplier items.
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

// More items than the first screen holds, on few days and accounts: every
// sorting gives its order (ties by number), and the window's reading in pages
// gives the same rows in the same order, the first screen first.
TEST_F(OffenePostenTest, EverySortingGivesItsOrderAndThePagesTheWholeList)
{
    const QList<int> konten{kMieter, 100201, 100301, 200301};
    for (int i = 0; i < 90; ++i)
        soll(konten[i % 4], 10.0 + (i * 7) % 13, QDate(2024, 3, 1).addDays((i * 5) % 11));
    db.commitRetaining();
    // The keys of each sorting, the number last.
    using Schluessel = std::tuple<double, double, double, int>;
    auto schluessel = [](int sortierung, const OffenerPosten& p) {
        const double tag = double(p.DATUM.toJulianDay());
        return sortierung == 1   ? Schluessel{tag, p.ONR, p.KNR, p.BNR}
               : sortierung == 2 ? Schluessel{p.ONR, p.KNR, tag, p.BNR}
                                 : Schluessel{p.OPBETRAG, p.ONR, p.KNR, p.BNR};
    };
    for (int sortierung : {1, 2, 3}) {
        OPFilter f;
        f.Sortierung = sortierung;
        const QList<OffenerPosten> l = liste(f);
        ASSERT_EQ(l.size(), 90);
        for (int i = 1; i < l.size(); ++i)
            EXPECT_LT(schluessel(sortierung, l[i - 1]), schluessel(sortierung, l[i])) << "sorting " << sortierung << " row " << i;

        SqlParams p;
        f.BankNr = kBank;
        Dataset ds(db, QStringLiteral("OffenePostenQuery"), OffenePosten::abfrage(f, p));
        for (auto it = p.cbegin(); it != p.cend(); ++it)
            ds.setParam(it.key(), it.value());
        ds.setFetchInPages(60);
        ds.open();
        ASSERT_EQ(ds.recordCount(), 60);
        EXPECT_TRUE(ds.isFetching());
        ds.fetchAll();
        QList<int> seiten, ganz;
        for (const OffenerPosten& o : OffenePosten::zeilenLesen(ds, 0, ds.recordCount() - 1))
            seiten << o.BNR;
        for (const OffenerPosten& o : l)
            ganz << o.BNR;
        EXPECT_EQ(seiten, ganz) << "sorting " << sortierung;
    }
}

// The window's first screen of a long list is read without the rest: the
// engine's count of rows read by the list's connection (seen from a second
// connection) stays a fraction of what the whole list reads.
TEST_F(OffenePostenTest, TheFirstScreenIsReadWithoutTheRestOfTheList)
{
    const QList<int> konten{kMieter, 100201, 100301, 200301};
    for (int i = 0; i < 400; ++i)
        soll(konten[i % 4], 10.0 + i % 17, QDate(2024, 1, 1).addDays(i % 300));
    db.commitRetaining();
    const QVariant verbindung = db.scalar(QStringLiteral("select current_connection from rdb$database"));
    Database beobachter;
    beobachter.open(db.path());
    auto gelesen = [&] {
        beobachter.commit(); // each reading of the monitoring tables in a transaction of its own
        return beobachter
            .scalar(QStringLiteral("select r.MON$RECORD_SEQ_READS + r.MON$RECORD_IDX_READS from MON$ATTACHMENTS a "
                                   "join MON$RECORD_STATS r on r.MON$STAT_ID = a.MON$STAT_ID where a.MON$ATTACHMENT_ID = :A"),
                    {{QStringLiteral("A"), verbindung}})
            .toLongLong();
    };
    OPFilter f;
    f.BankNr = kBank;
    SqlParams p;
    Dataset ds(db, QStringLiteral("OffenePostenQuery"), OffenePosten::abfrage(f, p));
    for (auto it = p.cbegin(); it != p.cend(); ++it)
        ds.setParam(it.key(), it.value());
    ds.setFetchInPages(60);
    // once before, so that reading the procedure's definition does not count
    ds.open();
    ds.close();
    const qint64 vorher = gelesen();
    ds.open();
    const qint64 ersterBildschirm = gelesen() - vorher;
    ASSERT_EQ(ds.recordCount(), 60);
    ds.fetchAll();
    const qint64 ganz = gelesen() - vorher;
    EXPECT_EQ(ds.recordCount(), 400);
    EXPECT_LT(ersterBildschirm * 3, ganz) << ersterBildschirm << " of " << ganz;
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

// A statement line of one tenant matched to his own item of a collective direct debit:
// the member is paid alone; the collective and the other member stay as they were.
TEST_F(OffenePostenTest, AMemberOfACollectiveIsPaidAloneAsItself)
{
    const int eigenes = soll(kMieter, 50.0);
    const int anderes = soll(100201, 70.0);
    db.execute(QStringLiteral("update BUCHUNG set LBNR = 78 where BNR in (%1, %2)").arg(eigenes).arg(anderes));
    db.execute(QStringLiteral("insert into SLEVBUCH (LBNR, BETRAG, OPBETRAG, DATUM, TEXT, BANKNR, ONR) "
                              "values (78, 120, 120, '2024-03-01', 'Soll Sammel-LEV März', 5, 1)"));
    const QList<OffenerPosten> mitglieder = op->konto(kHaus, kMieter, true, -1);
    ASSERT_EQ(mitglieder.size(), 1);
    const OffenerPosten& m = mitglieder[0];
    EXPECT_EQ(m.BNR, eigenes);
    EXPECT_TRUE(m.sammlerMitglied());
    EXPECT_FALSE(m.sammler());
    const int vorher = anzahl(QStringLiteral("1=1"));
    const double stand = wert(QStringLiteral("select KSTAND from BANKEN where NR = %1").arg(kBank)).toDouble();

    const int bnr = zahlen(m, 50.0);
    EXPECT_EQ(anzahl(QStringLiteral("1=1")), vorher + 1) << "one posting, for this member only";
    EXPECT_EQ(spalte(bnr, "OPNR").toInt(), eigenes);
    EXPECT_DOUBLE_EQ(spalte(bnr, "BETRAG").toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(spalte(eigenes, "OPBETRAG").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(spalte(anderes, "OPBETRAG").toDouble(), 70.0) << "the other member stays open";
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select OPBETRAG from SLEVBUCH where LBNR = 78")).toDouble(), 120.0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SLEVBUCH")).toInt(), 1) << "no collective payment was made";
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KSTAND from BANKEN where NR = %1").arg(kBank)).toDouble(), stand + 50.0)
        << "the bank holds the member's payment, not the collective's";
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

TEST_F(OffenePostenTest, SeveralItemsPaidWithOnePayment)
{
    struct Fall {
        const char* name;
        double zahlung;
        std::optional<int> ueberSlot; // nothing: the question is cancelled
        double erste, zweite;         // paid on 300.00 and 200.00
        bool meldung;
    };
    // 550.00 on non-split items: the last takes the 50.00 more without a question.
    // 450.00: the larger item bears the shortfall.
    for (const Fall& f : {Fall{"overpaid", 550.0, std::nullopt, 300.0, 250.0, false},
                          Fall{"short", 450.0, std::nullopt, 250.0, 200.0, false}}) {
        db.execute(QStringLiteral("delete from BUCHUNG"));
        const int a = soll(kMieter, 300.0, QDate(2024, 3, 1));
        const int b = soll(kMieter, 200.0, QDate(2024, 4, 1));
        QList<int> gebucht;
        OffenePosten::MehrereHooks hooks;
        hooks.gebucht = [&](int bnr) { gebucht << bnr; };
        int konto = kBankKonto;
        UnitOfWork uow(db);
        op->MehrereOPBuchen({zeile(a), zeile(b)}, kBank, konto, QDate(2024, 4, 5), f.zahlung, 500.0, 500.0 - f.zahlung, {}, hooks);
        uow.commit();
        ASSERT_EQ(gebucht.size(), 2) << f.name;
        EXPECT_DOUBLE_EQ(spalte(gebucht[0], "BETRAG").toDouble(), f.erste) << f.name;
        EXPECT_DOUBLE_EQ(spalte(gebucht[1], "BETRAG").toDouble(), f.zweite) << f.name;
        EXPECT_EQ(spalte(gebucht[1], "TEXT").toString(), QStringLiteral("Miete")) << f.name;
    }
    // Equal amounts: the later one bears the shortfall.
    db.execute(QStringLiteral("delete from BUCHUNG"));
    const int a = soll(kMieter, 200.0, QDate(2024, 3, 1));
    const int b = soll(kMieter, 200.0, QDate(2024, 4, 1));
    int konto = kBankKonto;
    op->MehrereOPBuchen({zeile(a), zeile(b)}, kBank, konto, QDate(2024, 4, 5), 350.0, 400.0, 50.0, {}, {});
    EXPECT_DOUBLE_EQ(spalte(a, "OPBETRAG").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(spalte(b, "OPBETRAG").toDouble(), 50.0);

    // A split last item asks where the overpayment goes, before anything is booked;
    // cancelled, nothing of the payment is booked.
    for (const std::optional<int> slot : {std::optional<int>(3), std::optional<int>()}) {
        db.execute(QStringLiteral("delete from BUCHUNG"));
        messages.messages.clear();
        const int einfach = soll(kMieter, 300.0, QDate(2024, 3, 1));
        const int split = BuchungsTest::miete(150.0, 50.0, QDate(2024, 4, 1));
        OffenePosten::MehrereHooks hooks;
        QList<int> angeboten;
        hooks.ueberzahlung = [&](double ueber, const QList<int>& arten) {
            EXPECT_DOUBLE_EQ(ueber, 50.0);
            angeboten = arten;
            return slot;
        };
        const bool gebucht =
            op->MehrereOPBuchen({zeile(einfach), zeile(split)}, kBank, konto, QDate(2024, 4, 5), 550.0, 500.0, -50.0, {}, hooks);
        EXPECT_EQ(gebucht, slot.has_value());
        EXPECT_EQ(angeboten, (QList<int>{1, 3}));
        const double gezahlt = wert(QStringLiteral("select coalesce(sum(BETRAG), 0) from BUCHUNG where OPBETRAG is null")).toDouble();
        if (slot) {
            EXPECT_DOUBLE_EQ(gezahlt, 550.0);
            EXPECT_DOUBLE_EQ(wert(QStringLiteral("select sum(BETRAG) from BUCHZAHL where KNR = 60020")).toDouble(), 100.0);
        } else {
            EXPECT_DOUBLE_EQ(gezahlt, 0.0);
            EXPECT_DOUBLE_EQ(spalte(einfach, "OPBETRAG").toDouble(), 300.0);
            EXPECT_TRUE(messages.contains(kMsgUeberzahlungOhneZiel(QStringLiteral("50,00 ") + vars->Geldsymbol)))
                << messages.texts().join(u'|').toStdString();
        }
    }
}

TEST_F(OffenePostenTest, CreditsAreConvertedIntoPaidAdvancesOrAbsorbed)
{
    // A settlement credit becomes a paid advance on the first class-11 kind (else 60000, class 10).
    const Sollstellung gut = abrechnungsguthaben();
    const int g = r->SollstellungBuchen(gut);
    const OffenerPosten p = zeile(g);
    EXPECT_EQ(p.ISGN, 1);
    op->GuthabenUmwandeln(p, QDate(2024, 3, 1));
    db.commitRetaining();
    EXPECT_EQ(anzahl(QStringLiteral("TEXT starting with 'Umw. '")), 3);
    EXPECT_DOUBLE_EQ(spalte(g, "OPBETRAG").toDouble(), 0.0);
    // The credit is used up: settled, and as much again stands as a paid advance.
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KBRUTTO from KONTEN where ONR=1 and KNR=100101")).toDouble(), 0.0);
    vars->LoadVZArten(kHaus, db);
    vars->CopyVZArrays(kMieter);
    int erwartet = 60000;
    for (size_t i = 1; i <= 8; ++i)
        if (vars->VZAktiv.Klasse[i] == 11) {
            erwartet = vars->VZAktiv.Konto[i];
            break;
        }
    EXPECT_EQ(wert(QStringLiteral("select KHABEN from BUCHUNG where TEXT starting with 'Umw. ' and OPNR = BNR")).toInt(), erwartet);
    EXPECT_TRUE(liste().isEmpty());

    // An overpayment credit of -30.00 on a debit position of 300.00 goes into it.
    const int item = soll(kMieter, 300.0);
    zahlen(zeile(item), 330.0);
    const OffenerPosten ueber = zeile(item);
    EXPECT_DOUBLE_EQ(ueber.OPBETRAG, -30.0);
    op->GuthabenUmwandeln(ueber, QDate(2024, 3, 15));
    EXPECT_DOUBLE_EQ(spalte(item, "BETRAG").toDouble(), 330.0);
    EXPECT_DOUBLE_EQ(spalte(item, "OPBETRAG").toDouble(), 0.0);
}

TEST_F(OffenePostenTest, PaymentPartsAreCollectedPerPaymentKind)
{
    const int split = BuchungsTest::miete(400.0, 100.0);
    op->LoadOPSplit(split, w.Split.VZBetraege);
    const int zahlung = zahlen(zeile(split), 500.0);
    std::array<double, 9> anteile{};
    op->ZahlungsanteileSammeln(zahlung, anteile);

    EXPECT_DOUBLE_EQ(anteile[1], 400.0);
    EXPECT_DOUBLE_EQ(anteile[3], 100.0);
}

TEST_F(OffenePostenTest, ACreditIsOffsetAgainstTheNextRent)
{
    // 550.00 paid on a rent of 500.00 leaves a credit of -50.00.
    const int alt = soll(kMieter, 500.0, QDate(2024, 3, 1));
    db.execute(QStringLiteral("update OBJEKTE set BELNR = 70 where ONR = 1"));
    const int zahlung = zahlen(zeile(alt), 550.0, QDate(2024, 3, 5));
    ASSERT_EQ(spalte(zahlung, "BELEGNR").toInt(), 70);
    const int neu = soll(kMieter, 500.0, QDate(2024, 4, 1));
    const OffenerPosten g = zeile(alt);
    ASSERT_DOUBLE_EQ(g.OPBETRAG, -50.0);
    w.LfdBelegNr = 5;
    {
        UnitOfWork uow(db);
        op->Verrechnen(g, {{zeile(neu), 500.0}}, QDate(2024, 4, 3));
        uow.commit();
    }
    EXPECT_EQ(anzahl(QStringLiteral("BNR = %1").arg(zahlung)), 0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select BETRAG from BUCHUNG where OPNR = %1 and OPBETRAG is null").arg(neu)).toDouble(), 50.0);
    EXPECT_EQ(wert(QStringLiteral("select TEXT from BUCHUNG where OPNR = %1 and OPBETRAG is null").arg(neu)).toString().left(6),
              QStringLiteral("Verr. "));
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select BETRAG from BUCHUNG where OPNR = %1 and OPBETRAG is null").arg(alt)).toDouble(), 500.0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BUCHUNG where BELEGNR = 70 and OPBETRAG is null")).toInt(), 2);
    EXPECT_DOUBLE_EQ(spalte(alt, "OPBETRAG").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(spalte(neu, "OPBETRAG").toDouble(), 450.0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select KSTAND from BANKEN where NR = 5")).toDouble(), 550.0);
    EXPECT_EQ(w.LfdBelegNr, 5);
    EXPECT_FALSE(z.BelegNrFest);

    // A settlement credit without a payment behind it is posted against the rent.
    const Sollstellung gut = abrechnungsguthaben();
    const int gn = r->SollstellungBuchen(gut);
    op->Verrechnen(zeile(gn), {{zeile(neu), 100.0}}, QDate(2024, 4, 3));
    EXPECT_DOUBLE_EQ(spalte(neu, "OPBETRAG").toDouble(), 350.0);
    EXPECT_DOUBLE_EQ(spalte(gn, "OPBETRAG").toDouble(), -20.0);
    EXPECT_EQ(anzahl(QStringLiteral("TEXT starting with 'Verr. ' and KSOLL = 100101 and BANKNRSOLL is null")), 2);
}


// Two workstations pay the same item from the lists they read: while the first
// payment's unit is open the second meets the record-in-use text, afterwards the
// message naming the item; the item is paid once. A plain, a split and a
// collective item.
TEST_F(OffenePostenTest, TwoWorkstationsPayingOneItemPayItOnce)
{
    Database andere;
    andere.open(db.path());
    TVars vars2;
    vars2.LoadStatus(andere);
    Buchungsroutinen r2(andere, vars2);
    BuchenZustand z2;
    Buchungswerte w2;
    z2.BelegNrHausNr = -1;
    OffenePosten op2(andere, vars2, r2, z2, w2);

    const int einfach = soll(kMieter, 500.0, QDate(2024, 3, 1), QStringLiteral("Miete März"));
    const int geteilt = BuchungsTest::miete(400.0, 100.0);
    double summe = 0.0;
    for (int knr : {100201, 100301}) {
        const int bnr = soll(knr, 200.0);
        db.execute(QStringLiteral("update BUCHUNG set LBNR = 77 where BNR = %1").arg(bnr));
        summe += 200.0;
    }
    db.execute(QStringLiteral("insert into SLEVBUCH (LBNR, BETRAG, OPBETRAG, DATUM, TEXT, BANKNR, ONR) "
                              "values (77, :B, :B, '2024-03-01', 'Soll Sammel-LEV März', 5, 1)"),
               {{QStringLiteral("B"), summe}});
    db.commitRetaining();

    struct Fall {
        const char* name;
        int bnr;
        const char* zahlungen; // payments of the item once it is paid
    };
    const Fall faelle[] = {
        {"plain", einfach, "select count(*) from BUCHUNG where OPNR = %1 and OPBETRAG is null"},
        {"split", geteilt, "select count(*) from BUCHUNG where OPNR = %1 and OPBETRAG is null"},
        {"collective", 77, "select count(*) from SLEVBUCH where OPNR = %1"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const OffenerPosten p = zeile(f.bnr); // both windows read the same list
        ASSERT_EQ(p.BNR, f.bnr);
        auto zahlen2 = [&] {
            if (p.split() && !p.sammler())
                op2.LoadOPSplit(p.SPLITNR, w2.Split.VZBetraege);
            int bankKonto = kBankKonto;
            int zaehler = 0;
            UnitOfWork uow(andere);
            op2.OPZahlungBuchen(p, kBank, bankKonto, QDate(2024, 3, 10), p.OPBETRAG, p.TEXT, 1, zaehler, 2);
            uow.commit();
        };
        {
            if (p.split() && !p.sammler())
                op->LoadOPSplit(p.SPLITNR, w.Split.VZBetraege);
            int bankKonto = kBankKonto;
            int zaehler = 0;
            UnitOfWork uow(db);
            op->OPZahlungBuchen(p, kBank, bankKonto, QDate(2024, 3, 10), p.OPBETRAG, p.TEXT, 1, zaehler, 2);
            // At the same moment on the other workstation:
            try {
                zahlen2();
                ADD_FAILURE() << "paid twice at once";
            } catch (const DbError& e) {
                EXPECT_TRUE(e.isLockConflict());
                EXPECT_EQ(e.message(), kMsgDatensatzGesperrt);
            }
            uow.commit();
        }
        // Later, from the list it still shows:
        try {
            zahlen2();
            ADD_FAILURE() << "paid twice";
        } catch (const PostenGeaendert& e) {
            EXPECT_EQ(e.text(), OffenePosten::geaendertText(p, 0.0));
            EXPECT_TRUE(e.text().contains(p.TEXT.trimmed())) << e.text().toStdString();
        }
        andere.rollbackRetaining();
        EXPECT_EQ(wert(QString::fromLatin1(f.zahlungen).arg(f.bnr)).toInt(), 1);
    }
    EXPECT_DOUBLE_EQ(spalte(einfach, "OPBETRAG").toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select OPBETRAG from SPLITBUCH where BNR=%1").arg(geteilt)).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select OPBETRAG from SLEVBUCH where LBNR = 77")).toDouble(), 0.0);
    EXPECT_TRUE(liste().isEmpty());
    andere.close();
}


// Two workstations pay one item at the same moment, 50 times: each item is paid
// once, the other payment is refused naming the item (or meets the record-in-use
// text while the first still holds the row), and no payment row of 0,00 is ever
// written. A window that still shows the item after it was paid (0,00 open) is
// refused as well, as is a payment of 0,00.
TEST_F(OffenePostenTest, TwoWorkstationsPayingOneItemFiftyTimesWriteNoZeroRow)
{
    struct Platz {
        Database db;
        TVars vars;
        std::unique_ptr<Buchungsroutinen> r;
        BuchenZustand z;
        Buchungswerte w;
        std::unique_ptr<OffenePosten> op;
    };
    std::array<Platz, 2> plaetze;
    for (Platz& p : plaetze) {
        p.db.open(db.path());
        p.vars.LoadStatus(p.db);
        p.r = std::make_unique<Buchungsroutinen>(p.db, p.vars);
        p.z.BelegNrHausNr = -1;
        p.op = std::make_unique<OffenePosten>(p.db, p.vars, *p.r, p.z, p.w);
    }
    enum Ausgang { Bezahlt, Abgelehnt, Gesperrt, Anderes };
    int abgelehnt = 0;
    for (int lauf = 1; lauf <= 50; ++lauf) {
        SCOPED_TRACE(lauf);
        const int bnr = soll(kMieter, 100.0 + lauf, QDate(2024, 3, 1), QStringLiteral("Miete Lauf %1").arg(lauf));
        db.commitRetaining();
        const OffenerPosten p = zeile(bnr); // both windows read the same list
        std::array<Ausgang, 2> ausgang{Anderes, Anderes};
        std::array<QString, 2> text;
        std::atomic<int> bereit{0};
        auto zahlen = [&](int i) {
            Platz& pl = plaetze[size_t(i)];
            ++bereit;
            while (bereit.load() < 2) {
            }
            try {
                int bankKonto = kBankKonto;
                int zaehler = 0;
                UnitOfWork uow(pl.db);
                pl.op->OPZahlungBuchen(p, kBank, bankKonto, QDate(2024, 3, 10), p.OPBETRAG, p.TEXT, 1, zaehler, 2);
                uow.commit();
                ausgang[size_t(i)] = Bezahlt;
            } catch (const PostenGeaendert& e) {
                ausgang[size_t(i)] = Abgelehnt;
                text[size_t(i)] = e.text();
            } catch (const DbError& e) {
                ausgang[size_t(i)] = e.message() == kMsgDatensatzGesperrt ? Gesperrt : Anderes;
                text[size_t(i)] = e.message();
            }
        };
        std::thread a(zahlen, 0), b(zahlen, 1);
        a.join();
        b.join();
        EXPECT_EQ(int(ausgang[0] == Bezahlt) + int(ausgang[1] == Bezahlt), 1) << text[0].toStdString() << text[1].toStdString();
        for (int i = 0; i < 2; ++i) {
            EXPECT_NE(ausgang[size_t(i)], Anderes) << text[size_t(i)].toStdString();
            if (ausgang[size_t(i)] == Abgelehnt) {
                ++abgelehnt;
                EXPECT_TRUE(text[size_t(i)].contains(u'"' + p.TEXT.trimmed() + u'"')) << text[size_t(i)].toStdString();
                EXPECT_TRUE(text[size_t(i)].contains(QStringLiteral("wurde inzwischen an einem anderen Arbeitsplatz bezahlt")))
                    << text[size_t(i)].toStdString();
            }
        }
        db.commitRetaining(); // a fresh look at what the others committed
        EXPECT_EQ(wert(QStringLiteral("select count(*) from BUCHUNG where OPNR = %1 and OPBETRAG is null").arg(bnr)).toInt(), 1);
        EXPECT_DOUBLE_EQ(spalte(bnr, "OPBETRAG").toDouble(), 0.0);

        // The list a window still shows after the item was paid: nothing is open.
        OffenerPosten bezahlt = p;
        bezahlt.OPBETRAG = 0.0;
        for (double betrag : {0.0, p.OPBETRAG}) {
            Platz& pl = plaetze[0];
            int bankKonto = kBankKonto;
            int zaehler = 0;
            UnitOfWork uow(pl.db);
            EXPECT_THROW(pl.op->OPZahlungBuchen(bezahlt, kBank, bankKonto, QDate(2024, 3, 10), betrag, p.TEXT, 1, zaehler, 2),
                         PostenGeaendert);
        }
    }
    EXPECT_GT(abgelehnt, 0);
    db.commitRetaining();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BUCHUNG where OPNR is not null and OPBETRAG is null and BETRAG = 0")).toInt(), 0);
    // A payment of 0,00 of an item that is open is refused too.
    const int bnr = soll(kMieter, 50.0);
    db.commitRetaining();
    const OffenerPosten offen = zeile(bnr);
    try {
        zahlen(offen, 0.0);
        ADD_FAILURE() << "a payment of 0,00 was booked";
    } catch (const PostenGeaendert& e) {
        EXPECT_EQ(e.text(), QStringLiteral("Eine Zahlung von 0,00 wird nicht gebucht."));
    }
    EXPECT_EQ(wert(QStringLiteral("select count(*) from BUCHUNG where OPNR = %1 and OPBETRAG is null").arg(bnr)).toInt(), 0);
    for (Platz& p : plaetze)
        p.db.close();
}

}

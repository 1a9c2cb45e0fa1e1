#include "core/IniFile.h"
#include "core/db/DbError.h"
#include "receivables/tests/OnlineBankingFixture.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace domv;
using namespace domv::test;

namespace {

using OnlineBankingRegeln = OnlineBankingTest;

TEST_F(OnlineBankingRegeln, OffersTheBankAccountsOfTheAdministratorsHouses)
{
    // a cash account, a bank of no house and a bank of another administrator's house are not offered
    bank(20, 1, 1000, 1, QStringLiteral("Kasse"));
    db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 20, 1000)"));
    db().execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, BLZ, KONTO) values (21, 0, 'Ohne Haus', '1', '2')"));
    db().execute(QStringLiteral("insert into VERWALTER (NR, VERWNAME) values (2, 'Andere')"));
    haus(3, QStringLiteral("Fremdhaus"));
    db().execute(QStringLiteral("update OBJEKTE set VERWNR = 2 where ONR = 3"));
    onlineBank(22, 3, QStringLiteral("30030030"), QStringLiteral("333"), QStringLiteral("Fremd"));
    ob = neu();
    EXPECT_EQ(ob->bankNummern(), (QList<int>{11, 12, 13, 14}));
    const OnlineBank* b = ob->bank(11);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->schluessel, QStringLiteral("87052000/123456789"));
    EXPECT_EQ(b->kopf, QStringLiteral("Spk Chemnitz -> Konto 123456789, BLZ 870 520 00, Spk Chemnitz Giro"));
    EXPECT_DOUBLE_EQ(b->kstand, 1000.0);
    EXPECT_TRUE(b->onlineStand.isEmpty());
    EXPECT_EQ(b->kauszugNr, 0); // only with the statement-number setting

    ob->alleObjekte = true;
    ob->kauszugNr = true;
    ob->anzeigen();
    EXPECT_EQ(ob->bankNummern(), (QList<int>{11, 12, 13, 14, 22}));
    EXPECT_EQ(ob->bank(11)->kauszugNr, 4);
    EXPECT_EQ(ob->bank(11)->kauszugBlatt, 2);
}

TEST_F(OnlineBankingRegeln, AccountsEnteredTwiceAreNamed)
{
    EXPECT_TRUE(ob->DoppelteBankkontenPruefen().isEmpty());
    // the same digits count as the same account, as the import matches them
    onlineBank(15, 2, QStringLiteral("87052000"), QStringLiteral("0123456789"), QStringLiteral("Doppelt"));
    onlineBank(16, 1, QStringLiteral("45050050"), QStringLiteral("76198810"), QStringLiteral("Auch doppelt"));
    EXPECT_EQ(ob->DoppelteBankkontenPruefen(),
              QStringLiteral("Verbuchen von Umsätzen nicht möglich. Unter Stammdaten-Bestandskonten wurden die Konten:\r\r"
                             "BLZ 45050050, Konto 76198810\r\rBLZ 870 520 00, Konto 123456789\r\r"
                             "doppelt angelegt. Klicken Sie \"OK\" und löschen Sie die doppelt angelegten Konten unter "
                             "Stammdaten-Bestandskonten."));
}

TEST_F(OnlineBankingRegeln, BookingPageListsHeaderAndPlace)
{
    importieren({QStringLiteral("jejik_sparkasse.txt"), QStringLiteral("cmxl_mt940-with-detailed-end-balance.txt")});
    int suchlaeufe = 0;
    QList<int> gesuchtMitListe;
    ob->suchlauf = [&](OnlineBanking& o) {
        ++suchlaeufe;
        gesuchtMitListe << o.umsaetze().recordCount();
        EXPECT_TRUE(o.offenePosten().isOpen());
    };
    // the search run reads the open items of its bank through a procedure of the accounting
    ob->offenePosten().setSelectSql(QStringLiteral("select 1 as X from RDB$DATABASE where cast(:IGKONTO as integer) > 0 "
                                                   "and cast(:DTVON as date) < cast(:DTBIS as date)"));

    ob->sperrListe = {11, 12};
    ob->listenOeffnen();
    EXPECT_EQ(ob->umsaetze().recordCount(), 3);
    EXPECT_EQ(ob->aktBank, 12); // the earliest line: 22.02.2016
    ob->BankAktivieren();
    ob->BankAktivieren();
    EXPECT_EQ(suchlaeufe, 1);
    EXPECT_EQ(gesuchtMitListe, QList<int>{3});
    EXPECT_FALSE(ob->offenePosten().isOpen());
    EXPECT_EQ(ob->gesuchteBanken, QList<int>{12});

    OnlineBanking::Kopf k = ob->UmsatzKopfZeigen();
    EXPECT_EQ(k.anzahl, QStringLiteral("3 Umsätze"));
    EXPECT_EQ(k.bank, QStringLiteral("Spk Hagen -> Konto 76198810, BLZ 45050050, Spk Hagen Giro"));
    EXPECT_EQ(k.kstand, QStringLiteral("1.000,00 €"));
    // the line in view decides the bank of the header
    ob->umsaetze().setCurrentRow(1);
    EXPECT_TRUE(ob->ShowKontoKopf());
    EXPECT_EQ(ob->aktBank, 11);
    EXPECT_FALSE(ob->ShowKontoKopf());

    // set-aside lines of the lower list count into the book balance
    db().execute(QStringLiteral("update BAUSZUG940 set GKTOAKT = BKONTOC, STATUS = 10000, GEBUCHT = 'J' where BKONTOC = 11"));
    db().execute(QStringLiteral("insert into BAUSZUG940 (NR, STATUS, DATUM, BETRAG, SH, GEBUCHT, BKONTOC, GKTOAKT) "
                                "values (90, 10000, '2019-02-20', 50, 'H', 'J', 11, 11)"));
    ob->listenOeffnen();
    EXPECT_DOUBLE_EQ(ob->GebuchteSumme(), 10.0);
    ob->aktBank = 11;
    k = ob->AnzahlZeigen();
    EXPECT_EQ(k.anzahl, QStringLiteral("1 Umsatz"));
    EXPECT_EQ(k.bank.left(12), QStringLiteral("Spk Hagen ->")); // the bank of the only line
    ob->umsaetze().close();
    ob->aktBank = 11;
    EXPECT_EQ(ob->AnzahlZeigen().kstand, QStringLiteral("1.010,00 €"));
    EXPECT_EQ(ob->AnzahlZeigen().anzahl, QStringLiteral("0 Umsätze"));

    // a line of a bank that the window does not offer
    db().execute(QStringLiteral("insert into BAUSZUG940 (NR, STATUS, DATUM, BETRAG, SH, GEBUCHT, BKONTOC) "
                                "values (91, 0, '2019-02-20', 5, 'S', 'N', 99)"));
    ob->sperrListe = {99};
    ob->listenOeffnen();
    k = ob->UmsatzKopfZeigen();
    EXPECT_EQ(k.bank, QStringLiteral("Bankkonto keinem Objekt zugeordnet. Umsätze können nicht verbucht werden."));
    EXPECT_TRUE(k.kstand.isEmpty());
    EXPECT_TRUE(k.online.isEmpty());
}

TEST_F(OnlineBankingRegeln, AfterAHandledLineTheUpperListMovesOnToTheNext)
{
    importieren({QStringLiteral("cmxl_mt940.txt")});
    ob->sperrListe = {13};
    ob->listenOeffnen();
    ASSERT_EQ(ob->umsaetze().recordCount(), 2);
    const int erste = ob->umsaetze().value(0, QStringLiteral("NR")).toInt();
    const int zweite = ob->umsaetze().value(1, QStringLiteral("NR")).toInt();
    // the first line handled: booked and shown in the lower list
    db().execute(QStringLiteral("update BAUSZUG940 set GEBUCHT = 'J', GKTOAKT = 13 where NR = :NR"), {{QStringLiteral("NR"), erste}});
    ob->letzteNr = erste;
    ob->umsaetze().setCurrentRow(0);
    ob->ListenAktualisieren();
    EXPECT_EQ(ob->bearbeitet().value(QStringLiteral("NR")).toInt(), erste);
    EXPECT_EQ(ob->letzteNr, zweite);
    EXPECT_EQ(ob->umsaetze().recordCount(), 1);
    EXPECT_EQ(ob->umsaetze().value(QStringLiteral("NR")).toInt(), zweite);
    // at the end of the list the previous line is the next place
    db().execute(QStringLiteral("update BAUSZUG940 set GEBUCHT = 'N' where NR = :NR"), {{QStringLiteral("NR"), erste}});
    ob->ZeileWiederfinden();
    ASSERT_EQ(ob->umsaetze().recordCount(), 2);
    EXPECT_EQ(ob->umsaetze().currentRow(), 1);
    ob->ListenAktualisieren();
    EXPECT_EQ(ob->letzteNr, erste);
}

TEST_F(OnlineBankingRegeln, ClosingWritesTheLastPostingsOfEveryHouseNewestFirst)
{
    auto zeile = [&](int nr, int bnr, int onr, const char* gebucht) {
        db().execute(QStringLiteral("insert into BAUSZUG940 (NR, STATUS, DATUM, BETRAG, SH, GEBUCHT, BKONTOC, BNR, ONR) "
                                    "values (:NR, 1, '2024-05-02', 10, 'H', :G, 11, :BNR, :ONR)"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("BNR"), bnr}, {QStringLiteral("ONR"), onr},
                      {QStringLiteral("G"), QLatin1String(gebucht)}});
    };
    zeile(1, 100, 1, "J"); // booked before the window
    db().commitRetaining();
    const QString ini = userDir.path() + QStringLiteral("/BUCHLETZT20.INI");
    {
        IniFile f(ini);
        f.writeInteger(QStringLiteral("1"), QStringLiteral("1"), 500);
        f.writeInteger(QStringLiteral("1"), QStringLiteral("2"), -1);
        f.writeInteger(QStringLiteral("1"), QStringLiteral("3"), 501);
        for (int i = 1; i <= 20; ++i)
            f.writeInteger(QStringLiteral("0"), QString::number(i), 1000 + i);
    }
    ob = neu();
    EXPECT_EQ(ob->hoechsteBnr(), 100);
    zeile(2, 101, 1, "J");
    zeile(3, 102, 2, "J");
    zeile(4, 103, 1, "J");
    zeile(5, 104, 2, "N"); // not booked
    ob->sperrListe = {11};
    ASSERT_TRUE(ob->BankenSperren(ob->sperrListe));
    ob->schliessen(ini);

    auto liste = [&](int haus) {
        QList<int> l;
        for (int b : TVarsRoutines::LoadBuchLetzt20(ini, haus))
            l << b;
        return l;
    };
    QList<int> eins{103, 101, 500, 501};
    QList<int> zwei{102};
    QList<int> alle{103, 102, 101};
    for (int i = 1; i <= 17; ++i)
        alle << 1000 + i;
    for (QList<int>* l : {&eins, &zwei})
        while (l->size() < 20)
            *l << -1;
    EXPECT_EQ(liste(1), eins);
    EXPECT_EQ(liste(2), zwei);
    EXPECT_EQ(liste(0), alle);
    EXPECT_EQ(value(QStringLiteral("select count(*) from DOMVLOCK")).toInt(), 0);
    EXPECT_FALSE(DM_2->BankIBDataSet.isOpen());
    EXPECT_EQ(DM_2->BankIBDataSet.selectSql(), QStringLiteral("select * from BANKEN"));
}

TEST_F(OnlineBankingRegeln, MaintenanceEmptiesLinesOrLearnedTexts)
{
    importieren({QStringLiteral("jejik_sparkasse.txt")});
    db().execute(QStringLiteral("insert into ONLBLERN (NR, ONR, KNR, LERNTEXT, BUCHUNGSTEXT) values (1, 1, 100100, ' Miete Mai ', 'Miete')"));
    db().execute(QStringLiteral("update BANKEN set ONLKASSE = 2, ONLGEBONR = 1, ONLGEBKNR = 4100"));
    ob->lerntexteLaden();
    ASSERT_EQ(ob->lerntexte().size(), 1);
    EXPECT_EQ(ob->lerntexte()[0].lernText, QStringLiteral("Miete Mai"));
    EXPECT_EQ(ob->lerntexte()[0].knr, QStringLiteral("100100"));

    ob->lerndateiLoeschen();
    EXPECT_TRUE(ob->lerntexte().isEmpty());
    db().rollbackRetaining();
    EXPECT_EQ(value(QStringLiteral("select count(*) from ONLBLERN")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BANKEN where ONLKASSE is not null or ONLGEBONR is not null "
                                   "or ONLGEBKNR is not null")).toInt(), 0);
    EXPECT_EQ(zeilen(), 2);
    ob->leeren();
    db().rollbackRetaining();
    EXPECT_EQ(zeilen(), 0);
}

TEST_F(OnlineBankingRegeln, SettingsWithTheirDefaults)
{
    IniFile ini(userDir.path() + QStringLiteral("/DOMV.INI"));
    OnlineBankingEinstellungen e = OnlineBankingEinstellungen::laden(ini, QStringLiteral("/daten/OnlBanking"));
    EXPECT_EQ(e.verzeichnis, QStringLiteral("/daten/OnlBanking"));
    EXPECT_EQ(e.endung, QStringLiteral(".dat"));
    EXPECT_FALSE(e.loeschen);
    e.verzeichnis = QStringLiteral("/bank/");
    e.endung = QStringLiteral(".sta");
    e.loeschen = true;
    e.speichern(ini);
    EXPECT_EQ(ini.readString(QStringLiteral("ONLBANKING"), QStringLiteral("EXT")), QStringLiteral(".sta"));
    e = OnlineBankingEinstellungen::laden(ini, QStringLiteral("/x"));
    EXPECT_EQ(e.verzeichnis, QStringLiteral("/bank/"));
    EXPECT_TRUE(e.loeschen);
}

// ---- Locks between two workstations ------------------------------------------------

class OnlineBankingSperren : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server = sharedServer(&startFehler); }
    void SetUp() override
    {
        if (!server)
            FAIL() << "Firebird server did not start: " << startFehler.toStdString();
    }
    static FirebirdServer* server;
    static QString startFehler;
};
FirebirdServer* OnlineBankingSperren::server = nullptr;
QString OnlineBankingSperren::startFehler;

// One workstation: its connection and the window's rules on it.
struct Arbeitsplatz {
    Database db;
    Dataset banken{db, QStringLiteral("BankIBDataSet")};
    Dataset umsaetze{db, QStringLiteral("MT940IBDataSet")};
    Dataset bearbeitet{db, QStringLiteral("OnlAktBuchIBDataSet")};
    std::unique_ptr<OnlineBanking> ob;
    Arbeitsplatz(const QString& url, const ConnectOptions& o)
    {
        db.open(url, o);
        ob = std::make_unique<OnlineBanking>(db, banken, umsaetze, bearbeitet);
    }
    int sperren(int bank) { return db.scalar(QStringLiteral("select count(*) from DOMVLOCK where SATZ = :S"), {{QStringLiteral("S"), bank}}).toInt(); }
};

TEST_F(OnlineBankingSperren, SecondWorkstationIsWarnedAndReleasesOnlyItsOwnLocks)
{
    const QString pfad = copyTemplate(server->folder(), QStringLiteral("onlinebanking_sperren.fdb"));
    const QString url = server->url(QFileInfo(pfad).fileName());
    auto a = std::make_unique<Arbeitsplatz>(url, server->options());
    auto b = std::make_unique<Arbeitsplatz>(url, server->options());
    ASSERT_EQ(a->db.attachmentCount(), 2);

    EXPECT_TRUE(a->ob->BankenSperren({11}));
    EXPECT_EQ(b->sperren(11), 1);
    // the second is refused and locks none of its list
    EXPECT_FALSE(b->ob->BankenSperren({12, 11}));
    EXPECT_EQ(a->sperren(12), 0);
    // going back releases only its own locks
    b->ob->BankenFreigeben({12, 11});
    EXPECT_EQ(a->sperren(11), 1);
    EXPECT_TRUE(b->ob->BankenSperren({12}));
    EXPECT_EQ(a->sperren(12), 1);
    b.reset(); // its window goes: its lock goes with it
    EXPECT_EQ(a->sperren(12), 0);

    // alone, a lock left by a crashed workstation does not block, and stays its own
    a->db.execute(QStringLiteral("insert into DOMVLOCK (SATZ) values (13)"));
    a->db.commitRetaining();
    EXPECT_TRUE(a->ob->BankenSperren({13, 14}));
    a->ob->BankenFreigeben({11, 13, 14});
    EXPECT_EQ(a->sperren(11), 0);
    EXPECT_EQ(a->sperren(13), 1);
    EXPECT_EQ(a->sperren(14), 0);
    // the key refuses a second row of a bank
    try {
        a->db.execute(QStringLiteral("insert into DOMVLOCK (SATZ) values (13)"));
        FAIL() << "second lock row";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isKeyViolation()) << e.message().toStdString();
    }
}

}

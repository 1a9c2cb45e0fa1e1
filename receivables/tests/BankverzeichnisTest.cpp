#include "receivables/tests/ReceivablesFixture.h"
#include "receivables/Bankverzeichnis.h"
#include "receivables/Personenbank.h"

namespace domv::test {

namespace {

class BankverzeichnisTest : public ReceivablesTest {
protected:
    QString bank(const QString& blz) { return value(QStringLiteral("select BANK from ONLBBLZ where BLZ=:B"), {{QStringLiteral("B"), blz}}).toString(); }
    QString bic(const QString& blz) { return value(QStringLiteral("select BIC from ONLBBLZ where BLZ=:B"), {{QStringLiteral("B"), blz}}).toString(); }
    int zeilen() { return value(QStringLiteral("select count(*) from ONLBBLZ")).toInt(); }

    // The valid IBANs of the outside list, without blanks.
    static QStringList gueltigeIbans()
    {
        QFile f(testdaten(QStringLiteral("ibans_schwifty.csv")));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList out;
        for (const QString& z : QString::fromUtf8(f.readAll()).split(u'\n'))
            if (z.section(u',', 1, 1) == u"valid")
                out << z.section(u',', 0, 0).remove(u' ');
        return out;
    }
};

TEST_F(BankverzeichnisTest, LoadsTheBundesbankExcerptAndSkipsWhatItCannotLoad)
{
    // An older schema with a narrower bank name, widened by the load.
    db().execute(QStringLiteral("drop table ONLBBLZ"));
    db().commitRetaining();
    db().execute(QStringLiteral("create table ONLBBLZ (LAND integer not null, BLZ varchar(11) not null, BIC varchar(11), "
                                "BANK varchar(20), constraint PK_ONLBBLZ primary key (LAND, BLZ))"));
    db().commitRetaining();

    const QString datei = verzeichnisDatei({QStringLiteral("12345678;4;TESTDEFFXXX;Land vier"),
                                            QStringLiteral("23456789 ohne Trennzeichen"),
                                            QStringLiteral("34567890;x;TESTDEFFXXX;Land keine Zahl"),
                                            QStringLiteral("45678901;1;;ohne BIC")});
    QString ueberschrift;
    int gesamt = 0, schritte = 0, beendet = 0;
    Fortschritt f;
    f.beginnen = [&](const QString& u, int n) {
        ueberschrift = u;
        gesamt = n;
    };
    f.schritt = [&] { ++schritte; };
    f.beenden = [&] { ++beendet; };
    ASSERT_TRUE(Bankverzeichnis::ImportBankDirectory(db(), datei, f));
    db().rollbackRetaining(); // everything is committed

    EXPECT_EQ(zeilen(), 42) << "records without BIC and repeated bank codes give no row";
    EXPECT_EQ(bic(QStringLiteral("10000000")), QStringLiteral("MARKDEF1100"));
    EXPECT_EQ(bic(QStringLiteral("37040044")), QStringLiteral("COBADEFF370"));
    EXPECT_EQ(bank(QStringLiteral("10010222")), QStringLiteral("The Royal Bank of Scotland "));
    EXPECT_EQ(value(QStringLiteral("select max(char_length(BANK)) from ONLBBLZ")).toInt(), 27);
    EXPECT_EQ(value(QStringLiteral("select count(*) from ONLBBLZ where BLZ in ('12345678', '23456789', '34567890', '45678901')")).toInt(), 0);
    EXPECT_EQ(ueberschrift, QStringLiteral("Bankleitzahlen/BIC/IBAN-Verzeichnis für D, A u. CH wird aktualisiert"));
    EXPECT_EQ(gesamt, 58);
    EXPECT_EQ(schritte, 58);
    EXPECT_EQ(beendet, 1);

    // Current: the same file loads nothing; one more bank makes it stale.
    EXPECT_TRUE(Bankverzeichnis::aktuell(db(), datei));
    EXPECT_FALSE(Bankverzeichnis::ImportBankDirectory(db(), datei));
    verzeichnisDatei({QStringLiteral("19043;2;BKAUATWW;UniCredit Bank Austria AG")});
    EXPECT_FALSE(Bankverzeichnis::aktuell(db(), datei));
    EXPECT_TRUE(Bankverzeichnis::ImportBankDirectory(db(), datei));
    EXPECT_EQ(zeilen(), 43);
}

TEST_F(BankverzeichnisTest, WithoutTheFileNothingChanges)
{
    db().execute(QStringLiteral("insert into ONLBBLZ (LAND, BLZ, BIC, BANK) values (1, '37040044', 'COBADEFFXXX', 'Commerzbank')"));
    EXPECT_FALSE(Bankverzeichnis::ImportBankDirectory(db(), UserDatenPfad + QStringLiteral("fehlt.csv")));
    EXPECT_EQ(zeilen(), 1);
    EXPECT_TRUE(Bankverzeichnis::aktuell(db(), UserDatenPfad + QStringLiteral("fehlt.csv")));
    db().execute(QStringLiteral("delete from ONLBBLZ"));
    EXPECT_FALSE(Bankverzeichnis::aktuell(db(), UserDatenPfad + QStringLiteral("fehlt.csv")));
}

TEST_F(BankverzeichnisTest, LineFormat)
{
    struct Fall {
        const char* zeile;
        bool lesbar;
        bool ladbar;
        const char* bank;
    };
    const Fall faelle[] = {
        {"10000000;1;MARKDEF1100;Bundesbank", true, true, "Bundesbank"},
        {"10000000;1;MARKDEF1100;Bank; mit; Semikolons", true, true, "Bank; mit; Semikolons"},
        {"19043;2;BKAUATWW;Bank Austria", true, true, "Bank Austria"},
        {"00762;3;UBSWCHZH80A;UBS", true, true, "UBS"},
        {"12345678;4;TESTDEFFXXX;Land vier", true, false, "Land vier"},
        {"12345678;1;;ohne BIC", true, false, "ohne BIC"},
        {";1;TESTDEFFXXX;ohne BLZ", true, false, "ohne BLZ"},
        {"12345678;eins;TESTDEFFXXX;Land", false, false, ""},
        {"12345678;1;TESTDEFFXXX", false, false, ""},
        {"12345678 1 TESTDEFFXXX Name", false, false, ""},
    };
    for (const Fall& f : faelle) {
        Bankverzeichnis::Eintrag e;
        const bool lesbar = Bankverzeichnis::zeileLesen(QString::fromUtf8(f.zeile), e);
        EXPECT_EQ(lesbar, f.lesbar) << f.zeile;
        if (!lesbar)
            continue;
        EXPECT_EQ(Bankverzeichnis::ladbar(e), f.ladbar) << f.zeile;
        EXPECT_EQ(e.bank, QString::fromUtf8(f.bank)) << f.zeile;
    }
    Bankverzeichnis::Eintrag lang;
    ASSERT_TRUE(Bankverzeichnis::zeileLesen(QStringLiteral("1;1;X;") + QString(40, u'a'), lang));
    EXPECT_EQ(lang.bank.size(), 27);
}

TEST_F(BankverzeichnisTest, CompletionFillsOnlyEmptyBicAndIban)
{
    verzeichnisLaden();
    db().execute(QStringLiteral("insert into ONLBBLZ (LAND, BLZ, BIC, BANK) values (2, '19043', 'BKAUATWW', 'Bank Austria')"));
    haus(1, QStringLiteral("Parkhaus"));
    const SqlParams commerz{{QStringLiteral("BBLZ"), QStringLiteral("370 400 44")}, {QStringLiteral("BKONTO"), QStringLiteral("532013000")}};
    bewohner(1, 100100, commerz);
    SqlParams eigeneIban = commerz;
    eigeneIban.insert(QStringLiteral("BIBAN"), QStringLiteral("DE02 1001 0010 0006 8201 01"));
    bewohner(1, 100200, eigeneIban);
    bewohner(1, 100300, {{QStringLiteral("BBLZ"), QStringLiteral("123 456 78")}, {QStringLiteral("BKONTO"), QStringLiteral("4711")},
                         {QStringLiteral("BBIC"), QStringLiteral("ABCDEFGHXXX")}});
    bewohner(1, 100400, {{QStringLiteral("BBLZ"), QStringLiteral("370 400 44")}});
    bewohner(1, 100500, {{QStringLiteral("BBLZ"), QStringLiteral("19043")}, {QStringLiteral("BKONTO"), QStringLiteral("234573201")}});
    bewohner(1, 100600, {{QStringLiteral("BKONTO"), QStringLiteral("532013000")}});
    eigentuemer(1, 200100, 7, {{QStringLiteral("ENAME"), QStringLiteral("Ernst")}, {QStringLiteral("EBLZ"), QStringLiteral("10000000")},
                               {QStringLiteral("EKONTO"), QStringLiteral("12345")}});
    kontakt(3, 70001, QStringLiteral("Elektro Blitz"), {{QStringLiteral("BLZ"), QStringLiteral("37040044")}});
    zahlerBank(5, QStringLiteral("WEG Parkhaus"), QStringLiteral("Commerzbank"), QStringLiteral("37040044"), QStringLiteral("532013000"));
    db().execute(QStringLiteral("update VERWALTER set BLZ='10000000', KONTO='999' where NR=1"));
    db().execute(QStringLiteral("insert into BANKORT (BANK, BLZ) values ('Commerzbank Köln', '370 400 44')"));
    const int anr = auftrag(QStringLiteral("Maier"), 10,
                            {{QStringLiteral("EMPFBLZ"), QStringLiteral("10000000")}, {QStringLiteral("EMPFKONTO"), QStringLiteral("12345")},
                             {QStringLiteral("AGEBERBLZ"), QStringLiteral("370 400 44")}, {QStringLiteral("AGEBERKONTO"), QStringLiteral("532013000")}});
    db().commitRetaining();

    int gesamt = 0, schritte = 0;
    Fortschritt f;
    f.beginnen = [&](const QString&, int n) { gesamt = n; };
    f.schritt = [&] { ++schritte; };
    Bankverzeichnis::CompleteIBANBIC(db(), f);
    db().rollbackRetaining(); // committed table by table

    auto bew = [this](int knr, const char* spalte) {
        return value(QStringLiteral("select %1 from BEWOHNER where ONR=1 and KNR=:K").arg(QLatin1String(spalte)),
                     {{QStringLiteral("K"), knr}}).toString();
    };
    EXPECT_EQ(bew(100100, "BBIC"), QStringLiteral("COBADEFF370"));
    EXPECT_EQ(bew(100100, "BIBAN"), QStringLiteral("DE89 3704 0044 0532 0130 00"));
    EXPECT_TRUE(gueltigeIbans().contains(QStringLiteral("DE89370400440532013000")));
    EXPECT_EQ(bew(100100, "BBLZ"), QStringLiteral("370 400 44")) << "the bank code stays as entered";
    EXPECT_EQ(bew(100200, "BIBAN"), QStringLiteral("DE02 1001 0010 0006 8201 01")) << "a stored IBAN is never replaced";
    EXPECT_EQ(bew(100200, "BBIC"), QStringLiteral("COBADEFF370"));
    EXPECT_EQ(bew(100300, "BBIC"), QStringLiteral("ABCDEFGHXXX")) << "unknown bank code";
    EXPECT_EQ(bew(100300, "BIBAN"), QString());
    EXPECT_EQ(bew(100400, "BBIC"), QStringLiteral("COBADEFF370"));
    EXPECT_EQ(bew(100400, "BIBAN"), QString()) << "no account, no IBAN";
    EXPECT_EQ(bew(100500, "BIBAN"), QStringLiteral("AT61 1904 3002 3457 3201"));
    EXPECT_TRUE(gueltigeIbans().contains(QStringLiteral("AT611904300234573201")));
    EXPECT_EQ(bew(100600, "BIBAN"), QString()) << "no bank code";

    EXPECT_EQ(value(QStringLiteral("select EBIC from EIGADR where EIGNR=7")).toString(), QStringLiteral("MARKDEF1100"));
    EXPECT_EQ(value(QStringLiteral("select BIC from LIEFERAN where KNR=3")).toString(), QStringLiteral("COBADEFF370"));
    EXPECT_EQ(value(QStringLiteral("select IBAN from BANKEN where NR=5")).toString(), QStringLiteral("DE89 3704 0044 0532 0130 00"));
    EXPECT_EQ(value(QStringLiteral("select BIC from VERWALTER where NR=1")).toString(), QStringLiteral("MARKDEF1100"));
    EXPECT_EQ(value(QStringLiteral("select BIC from BANKORT")).toString(), QStringLiteral("COBADEFF370"));
    const SqlParams a{{QStringLiteral("A"), anr}};
    EXPECT_EQ(value(QStringLiteral("select EMPFBIC from AUFTRAG where ANR=:A"), a).toString(), QStringLiteral("MARKDEF1100"));
    EXPECT_FALSE(value(QStringLiteral("select EMPFIBAN from AUFTRAG where ANR=:A"), a).toString().isEmpty());
    EXPECT_EQ(value(QStringLiteral("select AGEBERBIC from AUFTRAG where ANR=:A"), a).toString(), QStringLiteral("COBADEFF370"));
    EXPECT_EQ(value(QStringLiteral("select AGEBERIBAN from AUFTRAG where ANR=:A"), a).toString(),
              QStringLiteral("DE89 3704 0044 0532 0130 00"));

    EXPECT_GT(gesamt, 0);
    EXPECT_LE(schritte, gesamt);
}

TEST_F(BankverzeichnisTest, AFailingTableLeavesTheTablesBeforeItCompleted)
{
    verzeichnisLaden();
    haus(1, QStringLiteral("Parkhaus"));
    bewohner(1, 100100, {{QStringLiteral("BBLZ"), QStringLiteral("37040044")}});
    db().execute(QStringLiteral("update VERWALTER set BLZ='10000000' where NR=1"));
    db().commitRetaining();
    db().execute(QStringLiteral("alter table VERWALTER add constraint CHK_TEST_BIC check (BIC is null)"));
    db().commitRetaining();

    EXPECT_THROW(Bankverzeichnis::CompleteIBANBIC(db()), DbError);
    db().rollbackRetaining();
    EXPECT_EQ(value(QStringLiteral("select BBIC from BEWOHNER where KNR=100100")).toString(), QStringLiteral("COBADEFF370"));
    EXPECT_TRUE(value(QStringLiteral("select BIC from VERWALTER where NR=1")).isNull());
}

TEST_F(BankverzeichnisTest, PersonBankOfEachKind)
{
    haus(1, QStringLiteral("Parkhaus"));
    bewohner(1, 100100, {{QStringLiteral("BNAME"), QStringLiteral("Maier")}, {QStringLiteral("BVNAME"), QStringLiteral("Hans")},
                         {QStringLiteral("BKONTO"), QStringLiteral("532013000")}, {QStringLiteral("BBLZ"), QStringLiteral("370 400 44")},
                         {QStringLiteral("BBANK"), QStringLiteral("Commerzbank")}, {QStringLiteral("BBIC"), QStringLiteral("COBADEFFXXX")},
                         {QStringLiteral("BIBAN"), QStringLiteral("DE89 3704 0044 0532 0130 00")}});
    bewohner(1, 100200, {{QStringLiteral("BNAME"), QStringLiteral("Huber")}, {QStringLiteral("BKONTOINH"), QStringLiteral("Eva Huber")}});
    eigentuemer(1, 200100, 7, {{QStringLiteral("ENAME"), QStringLiteral("Ernst")}, {QStringLiteral("EKONTO"), QStringLiteral("12345")}});
    kontakt(3, 70001, QStringLiteral("Elektro Blitz"), {{QStringLiteral("KONTOINH"), QStringLiteral("Blitz GmbH")},
                                                        {QStringLiteral("KONTO"), QStringLiteral("777")}});
    db().execute(QStringLiteral("insert into RUECKBKT (NR, ONR, KNR, BEZ, BANK, KONTO, ANFSTAND, ZUF, ENTN, ENDSTAND) "
                                "values (1, 1, 30200, 'Instandhaltungsrücklage', 'Sparkasse', '555', 0, 0, 0, 0)"));
    db().execute(QStringLiteral("insert into RUECKBKT (NR, ONR, KNR, BEZ, KONTO, ANFSTAND, ZUF, ENTN, ENDSTAND) "
                                "values (2, 1, 30300, 'Festgeld', '666', 0, 0, 0, 0)"));

    struct Fall {
        int art, onr, nummer;
        Personenbank erwartet;
    };
    const Fall faelle[] = {
        {3, 1, 100100, {"Maier", "532013000", "370 400 44", "Commerzbank", "COBADEFFXXX", "DE89 3704 0044 0532 0130 00"}},
        {3, 1, 100200, {"Eva Huber", "", "", "", "", ""}},
        {1, 1, 200100, {"Ernst", "12345", "", "", "", ""}},
        {2, 0, 70001, {"Blitz GmbH", "777", "", "", "", ""}},
        {4, 1, 30200, {"Hausverwaltung", "555", "", "Sparkasse", "", ""}},
        {4, 1, 30300, {"Hausverwaltung", "666", "", "Festgeld", "", ""}},
        {3, 1, 199900, {}},
        {4, 1, 30999, {"Hausverwaltung", "", "", "", "", ""}},
    };
    for (const Fall& f : faelle) {
        Personenbank b{"alt", "alt", "alt", "alt", "alt", "alt"};
        LoadPersonBank(db(), f.art, f.onr, f.nummer, b);
        const QStringList ist{b.inhaber, b.konto, b.blz, b.bank, b.bic, b.iban};
        const QStringList soll{f.erwartet.inhaber, f.erwartet.konto, f.erwartet.blz, f.erwartet.bank, f.erwartet.bic, f.erwartet.iban};
        EXPECT_EQ(ist, soll) << f.art << ' ' << f.nummer;
    }
    for (const auto& [art, nummer] : {std::pair{4, -1}, std::pair{0, 100100}, std::pair{5, 100100}}) {
        Personenbank b{"alt", "alt", "alt", "alt", "alt", "alt"};
        LoadPersonBank(db(), art, 1, nummer, b);
        EXPECT_EQ(b.inhaber, QStringLiteral("alt")) << art;
        EXPECT_EQ(b.iban, QStringLiteral("alt")) << art;
    }
}

}
}

// The transfers and direct debits of the monthly processing: bank choice, lists, dropping.
#include "specialproperty/SEVDaten.h"
#include "specialproperty/SEVUebLast.h"
#include "specialproperty/SEVZahlungslauf.h"
#include "specialproperty/tests/SEVFixture.h"

#include <QFile>
#include <QTemporaryDir>

namespace domv::test {

class SEVUebLastTest : public SEVTest {
protected:
    int sevknr = 0;
    std::unique_ptr<SEVDaten> daten;
    void SetUp() override
    {
        SEVTest::SetUp();
        hausMitEigentuemer(2);
        db().execute(QStringLiteral("update EIGADR set EKONTO='4711', EBLZ='50010517', EBANK='ING' where EIGNR=7"));
        bank(7, 1, 1100, 0, QStringLiteral("SEV1"));
        bank(9, 1, 1300, 0, QStringLiteral("SEV2"));
        db().execute(QStringLiteral("update BANKEN set BEZEICHNUNG='Sparkasse Nord', BLZ='37050198', INHABER='Verwaltung Bär', "
                                    "KONTO=case NR when 7 then '700100' else '900300' end"));
        sevknr = vertrag(1, 1, 7);
        db().execute(QStringLiteral("update SEVERTRAG set VERWNR=1, HGBANKNR=7"));
        db().execute(QStringLiteral("update VERWALTER set KONTO='111', BLZ='30020010', BANK='DB' where NR=1"));
        db().commitRetaining();
        daten = std::make_unique<SEVDaten>(db());
    }
    void TearDown() override
    {
        daten.reset();
        SEVTest::TearDown();
    }
    int item(int knr, double betrag, int bank, int status = 0)
    {
        const int bnr = posten(1, sevknr, knr, betrag, {}, status);
        db().execute(QStringLiteral("update SEVMIETEN set SEVBANKNR=:B where BNR=:N"), {{QStringLiteral("B"), bank}, {QStringLiteral("N"), bnr}});
        return bnr;
    }
    QList<int> bnrs(Dataset& ds)
    {
        QList<int> r;
        for (int i = 0; i < ds.recordCount(); ++i)
            r << ds.value(i, QStringLiteral("BNR")).toInt();
        return r;
    }
};

TEST_F(SEVUebLastTest, BankChoiceByCodeOrAccountAndTheListsOfAChoice)
{
    EXPECT_TRUE(SEVUebLast::bankenLaden(db(), false).leer()) << "no open item: no entry";
    const int hg = item(51, 250.0, 7);
    const int fee = item(50, 59.5, 9);
    const int einnahme = item(64, -30.0, 7);
    const int ausgabe = item(54, -30.0, 9);
    const int debit = item(64, 100.0, 7);
    item(51, 10.0, 7, 2); // made already: never listed

    const SEVUebLast::Bankwahl blz = SEVUebLast::bankenLaden(db(), false);
    EXPECT_EQ(blz.eintraege, QStringList{QStringLiteral("Sparkasse Nord (37050198)")});
    EXPECT_EQ(SEVUebLast::bankNummern(blz, false, 0), (QList<int>{7, 9}));
    const SEVUebLast::Bankwahl konto = SEVUebLast::bankenLaden(db(), true);
    EXPECT_EQ(konto.eintraege, (QStringList{QStringLiteral("SEV1 - Sparkasse Nord, Konto 700100, BLZ 37050198 Verwaltung Bär"),
                                            QStringLiteral("SEV2 - Sparkasse Nord, Konto 900300, BLZ 37050198 Verwaltung Bär")}));
    EXPECT_EQ(SEVUebLast::bankNummern(konto, true, 1), QList<int>{9});

    Dataset& ueb = daten->SEVUebIBDataSet;
    Dataset& last = daten->SEVLastIBDataSet;
    SEVUebLast::listeSetzen(ueb, true, 0, {7, 9});
    EXPECT_EQ(bnrs(ueb), (QList<int>{hg, einnahme, fee})) << "an income of -30 is a transfer; ordered by bank account";
    SEVUebLast::listeSetzen(last, false, 0, {7, 9});
    EXPECT_EQ(bnrs(last), (QList<int>{debit, ausgabe})) << "an expense of -30 is collected";
    SEVUebLast::listeSetzen(ueb, true, 1, {7, 9});
    EXPECT_EQ(bnrs(ueb), QList<int>{hg}) << "house money: kind 51 of 0 or more";
    SEVUebLast::listeSetzen(ueb, true, 2, {9});
    EXPECT_EQ(bnrs(ueb), QList<int>{fee});
    SEVUebLast::listeSetzen(ueb, true, 0, {9});
    EXPECT_FALSE(ueb.selectSql().contains(u'9')) << "the bank number is bound, not written into the statement";
    EXPECT_EQ(SEVUebLast::namensZusatz(true, 1), QStringLiteral("UEBERW_HAUSGELD_"));
    EXPECT_EQ(SEVUebLast::namensZusatz(true, 2), QStringLiteral("UEBERW_VERW_VERG_"));
    EXPECT_EQ(SEVUebLast::namensZusatz(true, 0), QStringLiteral("UEBERW_HAUSGELD_VVERG_"));
    EXPECT_EQ(SEVUebLast::namensZusatz(false, 0), QStringLiteral("LASTSCHR_"));
}

TEST_F(SEVUebLastTest, ItemsOfTwoAccountsInsertedAlternatelyMakeTwoGroups)
{
    QList<int> b;
    for (int bank : {7, 9, 7, 9})
        b << item(64, 10.0, bank);
    db().commitRetaining();
    Dataset& last = daten->SEVLastIBDataSet;
    SEVUebLast::listeSetzen(last, false, 0, {7, 9});
    QTemporaryDir ziel;
    SEVZahlungslauf::Optionen o;
    o.ordner = ziel.path();
    o.heute = QDate(2024, 3, 31);
    o.lastschriftSchluessel = SEVZahlungslauf::lastschriftTextschluessel(0);
    messages.answers = {mrNo};
    const auto e = SEVZahlungslauf::DTAUSLauf(db(), last, false, QStringLiteral("LASTSCHR_"), QDate(2024, 3, 31), o, {});
    ASSERT_TRUE(e.erstellt);
    QFile f(e.datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_EQ(bytes.size(), 2 * (128 + 2 * 256 + 128)) << "two A-E groups";
    EXPECT_EQ(bytes.count("0128A"), 2);
    EXPECT_EQ(bytes.mid(128 + 44, 5), QByteArray("04000")) << "the text key of the setting \"04\"";
    EXPECT_EQ(value(QStringLiteral("select count(distinct LBNR) from SEVMIETEN")).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select LBNR from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), b[0]}}),
              value(QStringLiteral("select LBNR from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), b[2]}}));
}

TEST_F(SEVUebLastTest, DroppingMarksTheItemAndStandsOnTheNeighbour)
{
    const int a = item(51, 100.0, 7, 1);
    const int b = item(51, 200.0, 7, 0);
    const int c = item(51, 300.0, 7, 0);
    db().commitRetaining();
    Dataset& ueb = daten->SEVUebIBDataSet;
    SEVUebLast::listeSetzen(ueb, true, 0, {7});
    ueb.locate(QStringLiteral("BNR"), a);
    EXPECT_EQ(SEVUebLast::loeschen(ueb), b);
    EXPECT_EQ(value(QStringLiteral("select STATUS from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), a}}).toInt(), 3);
    ueb.locate(QStringLiteral("BNR"), c);
    EXPECT_EQ(SEVUebLast::loeschen(ueb), b) << "the last row: the one before it";
    EXPECT_EQ(value(QStringLiteral("select STATUS from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), c}}).toInt(), 2);
    SEVUebLast::listeSetzen(ueb, true, 0, {7});
    EXPECT_EQ(bnrs(ueb), QList<int>{b});
}

}

// The settlement of contracts with owner or manager: the result of a period
// by variant and guarantee, the rows a settlement prints, the letter's address.
#include "core/db/Dataset.h"
#include "specialproperty/SEVAbrechnung.h"
#include "specialproperty/SEVDaten.h"
#include "specialproperty/tests/SEVFixture.h"

namespace domv::test {

class SEVAbrechnungTest : public SEVTest {
protected:
    int sevknr = 0;
    void SetUp() override
    {
        SEVTest::SetUp();
        hausMitEigentuemer(2);
        sevknr = vertrag(1, 1, 7);
    }
    // An item posted on buchdatum (status 10) or left open.
    void item(int knr, double betrag, int status, const QDate& buchdatum = QDate(2024, 5, 10), int sevk = -1)
    {
        const int bnr = posten(1, sevk < 0 ? sevknr : sevk, knr, betrag, {}, status);
        db().execute(QStringLiteral("update SEVMIETEN set BUCHDATUM=:D where BNR=:B"), {{QStringLiteral("D"), buchdatum}, {QStringLiteral("B"), bnr}});
    }
    void garantie(int art)
    {
        db().execute(QStringLiteral("update SEVERTRAG set MIETGARANTIEART=:A"), {{QStringLiteral("A"), art}});
    }
    // The sub-ledger of every case below.
    void musterbuchungen()
    {
        item(60, 100, 0);  // rent credits count whatever their status
        item(60, 200, 10);
        item(64, 30, 10);
        item(64, 1000, 0); // open: not counted
        item(61, 7, 10);
        item(62, 11, 10);
        item(63, 13, 10);
        item(50, 40, 10);
        item(53, 25, 10);
        item(51, 2, 10);
        item(54, 5, 0);                         // open expense
        item(60, 999, 10, QDate(2023, 12, 31)); // before the period
        item(50, 888, 10, QDate(2025, 1, 1));   // after it
    }
    const QDate von{2024, 1, 1}, bis{2024, 12, 31};
};

TEST_F(SEVAbrechnungTest, ResultByVariantAndGuarantee)
{
    musterbuchungen();
    struct Fall {
        const char* was;
        bool verwalter;
        int garantie;
        double einnahmen;
    };
    const Fall faelle[] = {
        {"owner without guarantee: credits and posted 64, not 61-63", false, 0, 330},
        {"owner with the guarantee by m²: as without", false, 1, 330},
        {"owner under the minimum guarantee: credits and posted 62, 63", false, 2, 324},
        {"manager: credits and posted 61-64", true, 0, 361},
        {"manager under the minimum guarantee: the same", true, 2, 361},
    };
    for (const Fall& f : faelle) {
        const SEVAbrechnung::Ergebnis e = SEVAbrechnung::berechnen(db(), 1, sevknr, von, bis, f.verwalter, f.garantie);
        EXPECT_DOUBLE_EQ(e.einnahmen, f.einnahmen) << f.was;
        EXPECT_DOUBLE_EQ(e.ausgaben, 67) << f.was << ": posted 50-59, the payout 53 inside";
        EXPECT_DOUBLE_EQ(e.auszahlungen, 25) << f.was;
        EXPECT_DOUBLE_EQ(e.ueberschuss, f.einnahmen - 67) << f.was;
    }
    const SEVAbrechnung::Ergebnis leer = SEVAbrechnung::berechnen(db(), 1, sevknr, QDate(2030, 1, 1), QDate(2030, 12, 31), false, 0);
    EXPECT_DOUBLE_EQ(leer.einnahmen, 0) << "an empty sum counts 0";
    EXPECT_DOUBLE_EQ(leer.ueberschuss, 0);
}

TEST_F(SEVAbrechnungTest, ResultTextIsPaddedToEightCharacters)
{
    const std::pair<double, const char*> faelle[] = {
        {5.0, "____5,00"}, {-12.0, "__-12,00"}, {1234.5, "1.234,50"}, {0.0, "____0,00"}, {-1234.5, "-1.234,50"}, {123.45, "__123,45"},
    };
    for (const auto& [wert, text] : faelle)
        EXPECT_EQ(SEVAbrechnung::ergebnisText(wert), QString::fromUtf8(text)) << wert;
}

TEST_F(SEVAbrechnungTest, ListEntryAndKey)
{
    EXPECT_EQ(SEVAbrechnung::schluessel(1, sevknr), QStringLiteral("001->S.001.00"));
    EXPECT_EQ(SEVAbrechnung::schluessel(1, sevknr).size(), 13);
    EXPECT_EQ(SEVAbrechnung::eintragText(1, sevknr, QStringLiteral("Müller"), QStringLiteral("Hans"), QStringLiteral("Whg 1"),
                                         QStringLiteral("____5,00")),
              QStringLiteral("001->S.001.00 Müller Hans, Whg 1\t____5,00"));
    const QString lang = SEVAbrechnung::eintragText(12, sevknr, QString(70, u'X'), QStringLiteral("Hans"), QStringLiteral("Whg"),
                                                    QStringLiteral("1,00"));
    EXPECT_EQ(lang, QStringLiteral("012->S.001.00 ") + QString(60, u'X') + QStringLiteral("\t1,00")) << "owner text cut at 60";
}

TEST_F(SEVAbrechnungTest, SwitchingTheVariantRewritesTheStoredTotals)
{
    musterbuchungen();
    garantie(2);
    einheit(1, 2, QStringLiteral("Whg 2"));
    vertrag(1, 2, 7, QDate(2025, 2, 1)); // starts after the period: not listed
    SEVDaten daten(db());
    Dataset& ds = daten.SEVAbrMasterIBDataSet;
    SEVAbrechnung::vertragslisteEinrichten(ds);
    ds.setParam(QStringLiteral("ONRVON"), 1);
    ds.setParam(QStringLiteral("ONRBIS"), 999);
    ds.setParam(QStringLiteral("DTVON"), von);
    ds.setParam(QStringLiteral("DTBIS"), bis);
    ds.open();
    ASSERT_EQ(ds.recordCount(), 1);
    auto gespeichert = [this](const char* spalte) {
        return value(QStringLiteral("select %1 from SEVERTRAG where SEVKNR=:S").arg(QLatin1String(spalte)), {{QStringLiteral("S"), sevknr}})
            .toDouble();
    };
    EXPECT_EQ(SEVAbrechnung::ergebnisSchreiben(ds, von, bis, false), QStringLiteral("__257,00"));
    EXPECT_DOUBLE_EQ(gespeichert("SALDOEIN"), 324);
    EXPECT_DOUBLE_EQ(gespeichert("SALDOAUS"), 67);
    EXPECT_DOUBLE_EQ(gespeichert("MIETAUSZAHLUNG"), 25);
    EXPECT_DOUBLE_EQ(gespeichert("UEBERSCHUSS"), 257);
    EXPECT_EQ(SEVAbrechnung::ergebnisSchreiben(ds, von, bis, true), QStringLiteral("__294,00"));
    EXPECT_DOUBLE_EQ(gespeichert("SALDOEIN"), 361);
    EXPECT_DOUBLE_EQ(gespeichert("UEBERSCHUSS"), 294);
    EXPECT_DOUBLE_EQ(ds.value(QStringLiteral("UEBERSCHUSS")).toDouble(), 294) << "the row the print reads";
    EXPECT_EQ(ds.value(QStringLiteral("MIETGARANTIEART")).toInt(), 2) << "read, not written";
}

TEST_F(SEVAbrechnungTest, SettlementRowsByVariant)
{
    musterbuchungen();
    item(64, 0, 10); // amount 0: dropped
    auto kinds = [this](const char* bmit) {
        Query q(db(), SEVAbrechnung::kZeilenSql);
        q.bind({{QStringLiteral("ONRVON"), 1}, {QStringLiteral("ONRBIS"), 1}, {QStringLiteral("DTVON"), von}, {QStringLiteral("DTBIS"), bis},
                {QStringLiteral("BMIT"), QString::fromLatin1(bmit)}});
        q.exec();
        QList<int> r;
        while (q.next())
            r << q.value(QStringLiteral("KNR")).toInt();
        return r;
    };
    EXPECT_EQ(kinds("J"), (QList<int>{60, 60, 64, 50, 51, 53})) << "income, expenses, payouts; 61-63 never";
    EXPECT_EQ(kinds("N"), (QList<int>{60, 60, 64, 50, 51})) << "the manager's settlement leaves out the payouts";

    EXPECT_FALSE(SEVAbrechnung::nurEinKonto(db(), 1, 1, von, bis, true));
    EXPECT_TRUE(SEVAbrechnung::nurEinKonto(db(), 1, 1, QDate(2023, 1, 1), QDate(2023, 12, 31), true)) << "only the credit of 2023";
    EXPECT_FALSE(SEVAbrechnung::nurEinKonto(db(), 1, 1, QDate(2030, 1, 1), QDate(2030, 12, 31), true)) << "no row at all";
}

TEST_F(SEVAbrechnungTest, AddressAndSalutationOfTheLetter)
{
    bank(9, 1, 1300, 0, QStringLiteral("SEV"));
    db().execute(QStringLiteral("update BANKEN set BEZEICHNUNG='Sparkasse Nord', BLZ='37050198', KONTO='700100' where NR=9"));
    struct Fall {
        const char* was;
        QStringList person; // EANREDE, ETITEL, EVNAME, ENAME, EBRIEFAN, EANREDE2, ETITEL2, EVNAME2, ENAME2, EBRIEFAN2
        const char* adr1;
        const char* adr2;
        const char* anrede;
    };
    const Fall faelle[] = {
        {"couple, only the second a woman: she comes first",
         {"Herr", "", "Hans", "Müller", "Sehr geehrter Herr", "Frau", "", "Erika", "Müller", "Sehr geehrte Frau"},
         "Frau Erika Müller", "Herr Hans Müller", "Sehr geehrte Frau Müller, sehr geehrter Herr Müller,"},
        {"couple, the first a woman: as entered",
         {"Frau", "Dr.", "Erika", "Müller", "Sehr geehrte Frau", "Herr", "", "Hans", "Meier", "Sehr geehrter Herr"},
         "Frau Dr. Erika Müller", "Herr Hans Meier", "Sehr geehrte Frau Müller, sehr geehrter Herr Meier,"},
        {"one person", {"Herr", "Dr.", "Hans", "Müller", "Sehr geehrter Herr", "", "", "", "", ""}, "Herr Dr.", "Hans Müller",
         "Sehr geehrter Herr Müller,"},
        {"a firm", {"Firma", "", "", "Bau GmbH", "Sehr geehrte Damen und Herren", "", "", "", "", ""}, "Firma", "Bau GmbH",
         "Sehr geehrte Damen und Herren,"},
    };
    const QStringList spalten = {"EANREDE", "ETITEL", "EVNAME", "ENAME", "EBRIEFAN", "EANREDE2", "ETITEL2", "EVNAME2", "ENAME2", "EBRIEFAN2"};
    for (const Fall& f : faelle) {
        SqlParams p{{QStringLiteral("N"), 7}};
        QStringList sets;
        for (int i = 0; i < spalten.size(); ++i) {
            sets << spalten[i] + QStringLiteral("=:P") + QString::number(i);
            p.insert(QStringLiteral("P") + QString::number(i), f.person[i]);
        }
        db().execute(QStringLiteral("update EIGADR set ESTR='Am Markt 3', EPLZORT='12345 Nordstadt', %1 where EIGNR=:N").arg(sets.join(u',')), p);
        const QVariantMap m = SEVAbrechnung::briefFelder(db(), 1, sevknr, 7, 9);
        EXPECT_EQ(m.value(QStringLiteral("ADR_1")).toString(), QString::fromUtf8(f.adr1)) << f.was;
        EXPECT_EQ(m.value(QStringLiteral("ADR_2")).toString(), QString::fromUtf8(f.adr2)) << f.was;
        EXPECT_EQ(m.value(QStringLiteral("BRIEF_ANREDE")).toString(), QString::fromUtf8(f.anrede)) << f.was;
        EXPECT_EQ(m.value(QStringLiteral("STRASSE")).toString(), QStringLiteral("Am Markt 3"));
        EXPECT_EQ(m.value(QStringLiteral("PLZ_ORT")).toString(), QStringLiteral("12345 Nordstadt"));
        EXPECT_EQ(m.value(QStringLiteral("BANKVERBINDUNG")).toString(), QStringLiteral("Bankverbindung: Sparkasse Nord, Konto 700100, BLZ 37050198"));
    }
    EXPECT_EQ(SEVAbrechnung::briefFelder(db(), 1, sevknr, 7, 9).value(QStringLiteral("SEVBEZ")).toString(),
              QStringLiteral("S.001.00 Bau GmbH , Whg 1"));
    EXPECT_EQ(SEVAbrechnung::briefFelder(db(), 1, sevknr, 7, {}).value(QStringLiteral("BANKVERBINDUNG")).toString(), QString())
        << "no bank account: no bank line";
    const QVariantMap ohne = SEVAbrechnung::briefFelder(db(), 1, sevknr, 4711, 9);
    for (const QString& f : SEVAbrechnung::kBerechneteFelder)
        EXPECT_EQ(ohne.value(f).toString(), QString()) << "no owner row: " << f.toStdString();
}

}

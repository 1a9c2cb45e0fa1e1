#include "receivables/tests/ReceivablesFixture.h"
#include "receivables/tests/XmlSchema.h"
#include "core/db/DbError.h"
#include "receivables/DTAUS.h"
#include "receivables/SEPAXML.h"
#include "receivables/Ueberweisungslauf.h"

#include <QDir>
#include <QFile>

namespace domv::test {

namespace {
const QDate kHeute(2010, 5, 3);
const QString kZweck27 = QStringLiteral("Guthaben Abrechnung 2009 NK"); // 27 characters
}

// Two paying accounts with their holder and bank data, orders from both.
class UeberweisungslaufTest : public ReceivablesTest {
protected:
    QTemporaryDir ziel;
    int maier = 0, stadtwerke = 0, hof = 0;

    void SetUp() override
    {
        ReceivablesTest::SetUp();
        haus(1, QStringLiteral("Lindenhof"));
        zahlerBank(1, QStringLiteral("WEG Lindenhof"), QStringLiteral("Commerzbank Köln"), QStringLiteral("370 400 44"),
                   QStringLiteral("532013000"), QStringLiteral("COBADEFFXXX"), QStringLiteral("DE89370400440532013000"));
        zahlerBank(2, QStringLiteral("WEG Lindenhof Rücklage"), QStringLiteral("Postbank"), QStringLiteral("20010020"),
                   QStringLiteral("202051"), QStringLiteral("PBNKDEFFXXX"), QStringLiteral("DE02120300000000202051"));
        ASSERT_EQ(kZweck27.size(), 27);
        maier = auftrag(QStringLiteral("Jörg Maier"), 1234.5,
                        mit(zahler(1), empfaenger("10000000", "12345", "MARKDEF1100", "DE21500500009876543210",
                                                  {{QStringLiteral("ONR"), 1}, {QStringLiteral("KNR"), 100100},
                                                   {QStringLiteral("VZWECK1"), kZweck27},
                                                   {QStringLiteral("VZWECK2"), QStringLiteral("Wohnung 1")}})));
        stadtwerke = auftrag(QStringLiteral("Stadtwerke"), 80.1,
                             mit(zahler(1), empfaenger("37050198", "999", "COLSDE33XXX", "DE87200500001234567890",
                                                       {{QStringLiteral("ONR"), 1}, {QStringLiteral("KNR"), 40000},
                                                        {QStringLiteral("OP"), 4711}, {QStringLiteral("VZWECK1"), QStringLiteral("Strom")}})));
        hof = auftrag(QStringLiteral("Hofgärtner"), 50,
                      mit(zahler(2), empfaenger("50010517", "4711", "INGDDEFFXXX", "DE21500500001234567897",
                                                {{QStringLiteral("VZWECK1"), QStringLiteral("Rasen")}})));
        db().commitRetaining();
        dm2->AuftrIBDataSet.setSelectSql(QStringLiteral("select * from auftrag where AART=1 order by BankNR, Datum, Empf"));
        dm2->AuftrIBDataSet.open();
    }
    void TearDown() override
    {
        dm2->AuftrIBDataSet.close();
        ReceivablesTest::TearDown();
    }

    static SqlParams empfaenger(const char* blz, const char* konto, const char* bic, const char* iban, const SqlParams& extra)
    {
        return mit(extra, {{QStringLiteral("EMPFBLZ"), QString::fromLatin1(blz)},
                           {QStringLiteral("EMPFKONTO"), QString::fromLatin1(konto)},
                           {QStringLiteral("EMPFBANK"), QStringLiteral("Bank")},
                           {QStringLiteral("EMPFBIC"), QString::fromLatin1(bic)},
                           {QStringLiteral("EMPFIBAN"), QString::fromLatin1(iban)}});
    }
    std::vector<Ueberweisungslauf::Auftrag> gewaehlt() { return Ueberweisungslauf::auftraege(dm2->AuftrIBDataSet); }
    QString ordner() const { return ziel.path() + u'/'; }
    QStringList dateien() const { return QDir(ziel.path()).entryList(QDir::Files | QDir::Hidden); }
    QByteArray lesen(const QString& name) const
    {
        QFile f(ziel.path() + u'/' + name);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
        return f.readAll();
    }
    // UEBDTA as "ART LBNR GKONTO BETRAG TEXT" lines in NR order.
    QStringList uebdta()
    {
        QStringList out;
        Query q(db(), QStringLiteral("select ART, LBNR, GKONTO, BETRAG, TEXT, OP, ONR, KNR from UEBDTA order by NR"));
        q.exec();
        while (q.next())
            out << QStringLiteral("%1 %2 %3 %4 %5").arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt())
                       .arg(q.value(3).toDouble(), 0, 'f', 2).arg(q.value(4).toString());
        return out;
    }
    int anzahlUebdta() { return value(QStringLiteral("select count(*) from UEBDTA")).toInt(); }
    QString drucken(int anr) { return value(QStringLiteral("select DRUCKEN from AUFTRAG where ANR=:A"), {{QStringLiteral("A"), anr}}).toString(); }
    void einfuegenScheitertBeimSammler()
    {
        db().executeScript(QStringLiteral("CREATE EXCEPTION E_TEST 'Sammler gesperrt';\n"
                                          "SET TERM ^ ;\n"
                                          "CREATE TRIGGER T_TEST FOR UEBDTA BEFORE INSERT AS BEGIN IF (NEW.ART = 3) THEN "
                                          "EXCEPTION E_TEST; END^\n"
                                          "SET TERM ; ^\n"));
    }
};

TEST_F(UeberweisungslaufTest, DTAUSFileWithALogicalFilePerPayingAccount)
{
    std::vector<Ueberweisungsformulare::Begleitzettel> zettel;
    const auto lauf = Ueberweisungslauf::DTAUSLauf(db(), gewaehlt(), ordner(), QDate(2010, 5, 4),
                                                   [&](const auto& b) { zettel.push_back(b); }, kHeute);
    ASSERT_EQ(lauf.ergebnis, Ueberweisungslauf::Ergebnis::Erstellt) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("DTAUS1")});
    EXPECT_TRUE(messages.contains(ordner() + QStringLiteral("DTAUS1 erstellt.")));
    const QByteArray d = lesen(QStringLiteral("DTAUS1"));
    ASSERT_EQ(d.size(), 128 + 2 * 256 + 128 + 128 + 256 + 128);
    // A C C E for the first account, A C E for the second.
    EXPECT_EQ(d.mid(0, 128), DTAUS::MakeDTASatzA(true, QStringLiteral("37040044"), QStringLiteral("WEG Lindenhof"),
                                                 QStringLiteral("532013000"), QStringLiteral("040510"), true));
    const QByteArray c1 = d.mid(128, 256);
    EXPECT_EQ(c1.mid(93, 27), QByteArray("JOERG MAIER                "));
    // The prefix comes first; the 27-character purpose loses its end.
    EXPECT_EQ(c1.mid(155, 27), QByteArray("O1W1 GUTHABEN ABRECHNUNG 20"));
    EXPECT_EQ(c1.mid(189, 27), QByteArray("WOHNUNG 1                  "));
    const QByteArray c2 = d.mid(384, 256);
    EXPECT_EQ(c2.mid(155, 27), QByteArray("STROM                      "));
    EXPECT_EQ(c2.mid(189, 27), QByteArray(".                          "));
    EXPECT_EQ(d.mid(640, 5), QByteArray("0128E"));
    EXPECT_EQ(d.mid(640 + 64, 13), QByteArray("0000000131460"));
    EXPECT_EQ(d.mid(768, 128), DTAUS::MakeDTASatzA(true, QStringLiteral("20010020"), QStringLiteral("WEG Lindenhof Ruecklage"),
                                                   QStringLiteral("202051"), QStringLiteral("040510"), true));
    EXPECT_EQ(d.mid(896 + 93, 27), QByteArray("HOFGAERTNER                "));
    EXPECT_EQ(d.mid(1152 + 10, 7), QByteArray("0000001"));

    // Two collectors with their own run numbers; transfers 9 (tenant), 62 (open item), 50.
    const QStringList rows = uebdta();
    ASSERT_EQ(rows.size(), 5) << rows.join(u'\n').toStdString();
    ASSERT_EQ(lauf.laufNummern.size(), 2);
    const int l1 = lauf.laufNummern[0], l2 = lauf.laufNummern[1];
    EXPECT_NE(l1, l2);
    EXPECT_EQ(rows, (QStringList{QStringLiteral("9 %1 1 1234.50 ").arg(l1) + kZweck27, QStringLiteral("62 %1 1 80.10 Strom").arg(l1),
                                 QStringLiteral("3 %1 1 1314.60 Sammel-UEB vom 03.05.2010 (Anzahl: 2)").arg(l1),
                                 QStringLiteral("50 %1 2 50.00 Rasen").arg(l2),
                                 QStringLiteral("3 %1 2 50.00 Sammel-UEB vom 03.05.2010 (Anzahl: 1)").arg(l2)}));
    EXPECT_EQ(value(QStringLiteral("select OP from UEBDTA where ART=62")).toInt(), 4711);
    EXPECT_EQ(value(QStringLiteral("select KNR from UEBDTA where ART=9")).toInt(), 100100);
    EXPECT_EQ(lauf.geschrieben, (QList<int>{maier, stadtwerke, hof}));

    // A slip per logical file, with the sums of its E record.
    ASSERT_EQ(zettel.size(), 2u);
    EXPECT_EQ(zettel[0].anzahl, 2);
    EXPECT_DOUBLE_EQ(zettel[0].summe, 1314.6);
    EXPECT_DOUBLE_EQ(zettel[0].summeKonten, 12345 + 999);
    EXPECT_DOUBLE_EQ(zettel[0].summeBLZ, 10000000.0 + 37050198.0);
    EXPECT_EQ(zettel[0].bank, QStringLiteral("Commerzbank Köln"));
    EXPECT_EQ(zettel[0].blz, QStringLiteral("37040044"));
    EXPECT_EQ(zettel[0].datum, QStringLiteral("04.05.2010"));
    EXPECT_EQ(zettel[0].absenderAdresse, QStringLiteral("Hauptstraße 1, 50667 Köln"));
    EXPECT_EQ(zettel[1].absender, QStringLiteral("WEG Lindenhof Rücklage"));

    // A second run finds the file: "No" keeps it and writes nothing.
    messages.answers = {mrNo, mrNo};
    const auto wieder = Ueberweisungslauf::DTAUSLauf(db(), gewaehlt(), ordner(), QDate(2010, 5, 4), {}, kHeute);
    EXPECT_EQ(wieder.ergebnis, Ueberweisungslauf::Ergebnis::Abgebrochen);
    EXPECT_TRUE(messages.contains(Ueberweisungslauf::kMsgDTAUSAbgebrochen));
    EXPECT_EQ(lesen(QStringLiteral("DTAUS1")), d);
    EXPECT_EQ(anzahlUebdta(), 5);
}

TEST_F(UeberweisungslaufTest, DTAUSRefusesAnEmptyDateAndAmountsOfZeroOrLess)
{
    EXPECT_EQ(Ueberweisungslauf::DTAUSLauf(db(), gewaehlt(), ordner(), {}, {}, kHeute).ergebnis,
              Ueberweisungslauf::Ergebnis::DatumFehlt);
    EXPECT_TRUE(messages.contains(Ueberweisungslauf::kMsgDTAUSOhneDatum));
    db().execute(QStringLiteral("update AUFTRAG set BETRAG = -5 where ANR = :A"), {{QStringLiteral("A"), hof}});
    dm2->AuftrIBDataSet.refresh();
    EXPECT_EQ(Ueberweisungslauf::DTAUSLauf(db(), gewaehlt(), ordner(), kHeute, {}, kHeute).ergebnis,
              Ueberweisungslauf::Ergebnis::Abgebrochen);
    EXPECT_TRUE(messages.contains(QStringLiteral("Die Überweisung an \"Hofgärtner\" über -5,00")));
    EXPECT_TRUE(dateien().isEmpty());
    EXPECT_EQ(anzahlUebdta(), 0);
}

TEST_F(UeberweisungslaufTest, DTAUSRefusesAnAccountThatDoesNotFitAndWritesNothing)
{
    db().execute(QStringLiteral("update AUFTRAG set EMPFKONTO = '35030077671' where ANR = :A"), {{QStringLiteral("A"), stadtwerke}});
    db().commitRetaining();
    dm2->AuftrIBDataSet.refresh();
    try {
        Ueberweisungslauf::DTAUSLauf(db(), gewaehlt(), ordner(), kHeute, {}, kHeute);
        ADD_FAILURE() << "an eleven-digit account was written";
    } catch (const std::out_of_range& e) {
        EXPECT_TRUE(QString::fromStdString(e.what()).startsWith(QStringLiteral("Die Überweisung an \"Stadtwerke\"")));
        EXPECT_TRUE(QString::fromStdString(e.what()).contains(QStringLiteral("\"35030077671\" hat mehr als 10 Stellen")));
    }
    EXPECT_EQ(dateien(), QStringList());
    EXPECT_EQ(anzahlUebdta(), 0);
    for (int anr : {maier, stadtwerke, hof})
        EXPECT_EQ(drucken(anr), QStringLiteral("J"));
}

TEST_F(UeberweisungslaufTest, SEPAFileWithABlockAndACollectorPerPayingAccount)
{
    const QDateTime jetzt(QDate(2010, 5, 3), QTime(10, 23, 45, 123));
    const auto lauf = Ueberweisungslauf::SEPALauf(db(), gewaehlt(), ordner(), QDate(2010, 5, 4), kHeute, jetzt);
    ASSERT_EQ(lauf.ergebnis, Ueberweisungslauf::Ergebnis::Erstellt) << messages.texts().join(u'\n').toStdString();
    const QString name = SEPAXML::dateiName(true, jetzt);
    EXPECT_EQ(dateien(), QStringList{name});
    EXPECT_EQ(lauf.datei, ordner() + name);
    EXPECT_TRUE(messages.contains(Ueberweisungslauf::sepaErstelltText(ordner())));
    const QByteArray xml = lesen(name);
    EXPECT_EQ(schemaFehler(xml, QStringLiteral("pain.001.001.09.xsd")), QStringList());
    auto x = [&](const char* pfad) { return xpath(xml, SEPAXML::kNamespaceUeberweisung, QString::fromLatin1(pfad)); };
    EXPECT_EQ(x("//p:PmtInf/p:NbOfTxs"), (QStringList{QStringLiteral("2"), QStringLiteral("1")}));
    EXPECT_EQ(x("//p:PmtInf/p:CtrlSum"), (QStringList{QStringLiteral("1314.60"), QStringLiteral("50.00")}));
    EXPECT_EQ(x("//p:PmtInf/p:Dbtr/p:Nm"), (QStringList{QStringLiteral("WEG Lindenhof"), QStringLiteral("WEG Lindenhof Ruecklage")}));
    // The purpose without prefix, both lines.
    EXPECT_EQ(x("//p:Ustrd").value(0), kZweck27 + QStringLiteral(" Wohnung 1"));
    EXPECT_EQ(x("//p:ReqdExctnDt/p:Dt"), (QStringList{QStringLiteral("2010-05-04"), QStringLiteral("2010-05-04")}));

    ASSERT_EQ(lauf.laufNummern.size(), 1);
    const int l = lauf.laufNummern[0];
    EXPECT_EQ(x("//p:MsgId"), QStringList{QStringLiteral("10-05-03-1023/%1").arg(l)});
    EXPECT_EQ(uebdta(), (QStringList{QStringLiteral("9 %1 1 1234.50 ").arg(l) + kZweck27, QStringLiteral("62 %1 1 80.10 Strom").arg(l),
                                     QStringLiteral("3 %1 1 1314.60 Sammel-UEB vom 03.05.2010 (Anzahl: 2)").arg(l),
                                     QStringLiteral("50 %1 2 50.00 Rasen").arg(l),
                                     QStringLiteral("3 %1 2 50.00 Sammel-UEB vom 03.05.2010 (Anzahl: 1)").arg(l)}));
    // The run numbers are drawn from the generator: the next run gets a higher one.
    EXPECT_GT(Ueberweisungslauf::LaufNummer(db()), l);
}

TEST_F(UeberweisungslaufTest, SEPAWithoutBankDataWritesNothingAndSetsTheOrdersAside)
{
    // The German version of 2009 needs every BIC (the 2019 one only the IBANs within the area).
    db().execute(QStringLiteral("update STATUS set SEPA_VERSION = 2009 where NR = 1"));
    db().execute(QStringLiteral("update AUFTRAG set EMPFBIC = null where ANR <> :A"), {{QStringLiteral("A"), hof}});
    db().execute(QStringLiteral("update AUFTRAG set AGEBERIBAN = '  ' where ANR = :A"), {{QStringLiteral("A"), hof}});
    db().commitRetaining();
    dm2->AuftrIBDataSet.refresh();
    EXPECT_EQ(Ueberweisungslauf::SEPALauf(db(), gewaehlt(), ordner(), {}, kHeute).ergebnis,
              Ueberweisungslauf::Ergebnis::DatumFehlt);
    EXPECT_TRUE(messages.contains(Ueberweisungslauf::kMsgSEPAOhneDatum));
    const auto lauf = Ueberweisungslauf::SEPALauf(db(), gewaehlt(), ordner(), kHeute, kHeute);
    EXPECT_EQ(lauf.ergebnis, Ueberweisungslauf::Ergebnis::Abgebrochen);
    EXPECT_TRUE(messages.contains(Ueberweisungslauf::fehlendeBankdatenText(3)));
    EXPECT_TRUE(dateien().isEmpty());
    EXPECT_EQ(anzahlUebdta(), 0);
    // Set aside at once, for good.
    db().rollbackRetaining();
    for (int anr : {maier, stadtwerke, hof})
        EXPECT_EQ(drucken(anr), QStringLiteral("N"));
}

TEST_F(UeberweisungslaufTest, AFailingInsertLeavesNoFileAndNoRow)
{
    einfuegenScheitertBeimSammler();
    EXPECT_THROW(Ueberweisungslauf::SEPALauf(db(), gewaehlt(), ordner(), kHeute, kHeute), DbError);
    EXPECT_THROW(Ueberweisungslauf::DTAUSLauf(db(), gewaehlt(), ordner(), kHeute, {}, kHeute), DbError);
    EXPECT_EQ(dateien(), QStringList());
    EXPECT_EQ(anzahlUebdta(), 0);
    for (int anr : {maier, stadtwerke, hof})
        EXPECT_EQ(drucken(anr), QStringLiteral("J"));
}

// The file's check runs while the rows are written: a file that fails it takes
// them back, and neither the file nor its note stays.
TEST_F(UeberweisungslaufTest, ASEPAFileFailingItsCheckLeavesNoFileAndNoRow)
{
    db().execute(QStringLiteral("update AUFTRAG set EMPFIBAN = 'DE1' where ANR = :A"), {{QStringLiteral("A"), hof}});
    db().commitRetaining();
    dm2->AuftrIBDataSet.refresh();
    const auto lauf = Ueberweisungslauf::SEPALauf(db(), gewaehlt(), ordner(), kHeute, kHeute);
    EXPECT_NE(lauf.ergebnis, Ueberweisungslauf::Ergebnis::Erstellt);
    EXPECT_TRUE(lauf.geschrieben.isEmpty());
    ASSERT_FALSE(messages.texts().isEmpty());
    EXPECT_TRUE(messages.texts().last().startsWith(SEPAXML::kMsgFehler + QStringLiteral("Die Datei entspricht nicht dem Schema")))
        << messages.texts().last().toStdString();
    EXPECT_EQ(dateien(), QStringList());
    EXPECT_EQ(anzahlUebdta(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from ZAHLDATEI")).toInt(), 0);
    for (int anr : {maier, stadtwerke, hof})
        EXPECT_EQ(drucken(anr), QStringLiteral("J"));
}

TEST_F(UeberweisungslaufTest, RunNumbersStayAboveEveryRunWrittenBefore)
{
    // A database of an older version: no generator, run numbers drawn as max + 1,
    // collector texts cut at 27 characters.
    db().executeScript(QStringLiteral("DROP SEQUENCE UEBDTA_LBNR_GEN;\n"
                                      "DROP TABLE UEBDTA;\n"
                                      "CREATE TABLE UEBDTA (NR INTEGER NOT NULL, GKONTO INTEGER, TEXT VARCHAR(27), BETRAG NUMERIC(18,2), "
                                      "LBNR INTEGER, ART INTEGER, OP INTEGER, ONR INTEGER, KNR INTEGER, "
                                      "CONSTRAINT PK_UEBDTA PRIMARY KEY (NR));\n"));
    db().execute(QStringLiteral("insert into UEBDTA (NR, LBNR, ART) values (1, 500, 3)"));
    db().commitRetaining();
    dm->UpgradeSchema();
    EXPECT_TRUE(dm->SchemaUpgradeFehler.isEmpty()) << dm->SchemaUpgradeFehler.toStdString();
    EXPECT_EQ(dm->FieldLength(QStringLiteral("UEBDTA"), QStringLiteral("TEXT")), 70);
    EXPECT_EQ(Ueberweisungslauf::LaufNummer(db()), 501);
    // A program that still writes max + 1 pushes the generator up again at the next start.
    db().execute(QStringLiteral("insert into UEBDTA (NR, LBNR, ART) values (2, 900, 3)"));
    db().commitRetaining();
    dm->UpgradeSchema();
    EXPECT_EQ(Ueberweisungslauf::LaufNummer(db()), 901);
    EXPECT_EQ(Ueberweisungslauf::ZweckPraefix(1, 100100), QStringLiteral("O1W1 "));
    EXPECT_EQ(Ueberweisungslauf::ZweckPraefix(QVariant(), 100100), QString());
    EXPECT_EQ(Ueberweisungslauf::ZweckPraefix(1, 40000), QString());
}

}

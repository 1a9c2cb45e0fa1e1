// Contacts and owner persons from delimited text files: reading records and
// fields, the preview, and the rows appended to the targets.
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/db/Win1252.h"
#include "masterdata/DatenImport.h"
#include "masterdata/tests/KontakteFixture.h"

#include <QFile>

namespace domv {
namespace datenimporttest {

using namespace DatenImport;

QList<QStringList> alle(const QByteArray& bytes, const Format& f)
{
    Leser leser(dekodieren(bytes, f.dos), f);
    QList<QStringList> r;
    QStringList felder;
    while (leser.naechster(felder))
        r << felder;
    return r;
}

Format fmt(QChar feld, QChar satz = u'\r', bool dos = false)
{
    Format f;
    f.feld = feld;
    f.satz = satz;
    f.dos = dos;
    return f;
}

struct LeseFall {
    const char* name;
    QByteArray bytes;
    Format format;
    QList<QStringList> erwartet;
};

TEST(DatenImportLeser, CutsRecordsAndFieldsAsAUserWrote)
{
    const QString umlaute = QStringLiteral("äöüß");
    const QByteArray dos("\x84\x94\x81\xE1");
    const std::vector<LeseFall> faelle = {
        {"semicolon with CR LF: no line feed in a first field", QByteArray("Name;Ort\r\nMeier;Bonn\r\nKurz;Ulm\r\n"),
         fmt(u';'), {{"Name", "Ort"}, {"Meier", "Bonn"}, {"Kurz", "Ulm"}}},
        {"quoted field stored without its quotes", QByteArray("\"Name\";\"Ort\"\r\n\"M\xfcller\";Bonn\r\n"), fmt(u';'),
         {{"Name", "Ort"}, {QStringLiteral("Müller"), "Bonn"}}},
        {"DOS umlauts converted", QByteArray("A\r\n") + dos + "\r\n", fmt(u';', u'\r', true), {{"A"}, {umlaute}}},
        {"ANSI leaves the bytes as they are", QByteArray("A\r\n") + dos + "\r\n", fmt(u';'),
         {{"A"}, {win1252::decode(dos)}}},
        {"@ splits", QByteArray("a@b@c\r\n"), fmt(u'@'), {{"a", "b", "c"}}},
        {"a separator inside quotes stays in the field", QByteArray("\"Bau, Nord\",Hans\r\n"), fmt(u','),
         {{"Bau, Nord", "Hans"}}},
        {"doubled quotes inside quotes", QByteArray("\"Er sagt \"\"Hallo\"\"\";x\r\n"), fmt(u';'),
         {{"Er sagt \"Hallo\"", "x"}}},
        {"a line end inside quotes stays in the field", QByteArray("\"Zeile 1\r\nZeile 2\";x\r\ny;z"), fmt(u';'),
         {{"Zeile 1\r\nZeile 2", "x"}, {"y", "z"}}},
        {"lines ending in a line feed alone", QByteArray("a;b\nc;d\n"), fmt(u';'), {{"a", "b"}, {"c", "d"}}},
        {"empty lines are no records, empty fields are kept", QByteArray("a;;b\r\n\r\n\r\n;c\r\n"), fmt(u';'),
         {{"a", "", "b"}, {"", "c"}}},
        {"tab and a record separator of its own", QByteArray("a\tb|c\td|"), fmt(u'\t', u'|'), {{"a", "b"}, {"c", "d"}}},
        {"no line end after the last record", QByteArray("a,b\r\nc,d"), fmt(u','), {{"a", "b"}, {"c", "d"}}},
    };
    for (const LeseFall& f : faelle)
        EXPECT_EQ(alle(f.bytes, f.format), f.erwartet) << f.name;
}

TEST(DatenImportLeser, EverySeparatorStandsForItsHeadCharacter)
{
    const QStringList& l = trennzeichenListe();
    ASSERT_EQ(l.size(), 18);
    EXPECT_EQ(TrennzeichenZeichen(l[kEnter]), QChar(u'\r'));
    EXPECT_EQ(TrennzeichenZeichen(l[1]), QChar(u'\t'));
    EXPECT_EQ(TrennzeichenZeichen(l[kKomma]), QChar(u','));
    const QString koepfe = QStringLiteral(";:.!&#%$*+-/\\@|");
    for (int i = 3; i < l.size(); ++i)
        EXPECT_EQ(TrennzeichenZeichen(l[i]), koepfe[i - 3]) << l[i].toStdString();
}

TEST(DatenImportLeser, PreviewShowsTheFirst29LinesOf100FieldsOfTheFirstBytes)
{
    QByteArray viele;
    for (int i = 0; i < 40; ++i)
        viele += QByteArray::number(i) + "\r\n";
    const QList<QStringList> z = vorschau(viele, fmt(u';'));
    ASSERT_EQ(z.size(), kVorschauZeilen);
    EXPECT_EQ(z.back(), QStringList{QStringLiteral("28")});

    QByteArray breit;
    for (int i = 0; i < 150; ++i)
        breit += QByteArray::number(i) + ";";
    EXPECT_EQ(vorschau(breit, fmt(u';')).front().size(), kVorschauSpalten);

    // Only the first 10,001 bytes are read for the preview.
    const QByteArray lang = QByteArray(10000, 'x') + "yz\r\nnext\r\n";
    const QList<QStringList> l = vorschau(lang, fmt(u';'));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.front().front(), QString(10000, u'x') + u'y');
}

// The import into the contacts and the owner persons of a test database.
class DatenImportTest : public test::KontakteDaten {
protected:
    void SetUp() override
    {
        KontakteDaten::SetUp();
        Dataset& k = kontakte();
        k.close();
        k.setSelectSql(QStringLiteral("select * from LIEFERAN where KNR=-1"));
        k.open();
    }
    void TearDown() override
    {
        kontakte().close();
        kontakte().setSelectSql(QStringLiteral("select * from LIEFERAN"));
        Main_DM->EigAdrIBDataSet.close();
        KontakteDaten::TearDown();
    }
    // The assignment for the target: field name → file column.
    QVector<int> paare(Dataset& ds, const QHash<QString, int>& p)
    {
        QVector<int> z(ds.fieldNames().size(), -1);
        for (auto it = p.begin(); it != p.end(); ++it)
            z[ds.fieldIndex(it.key())] = it.value();
        return z;
    }
    int kontakteAnzahl() { return count(QStringLiteral("select count(*) from LIEFERAN")); }
    QByteArray datevDatei()
    {
        QFile f(test::testdataDir() + QStringLiteral("/datev/ledermann_v700_EXTF_Stammdaten.csv"));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
};

TEST_F(DatenImportTest, ContactsGetTheirKeyTheCategoryAndOnlyThePairedFields)
{
    const QByteArray datei("Nachname;Vorname;Ort;Bemerkung\r\n\"Müller\";Hans;Bonn;egal\r\nKurz;Eva;Ulm;x\r\nLang;Otto;Kiel;y\r\n");
    const int vorher = kontakteAnzahl();
    const qint64 genVorher = db().scalar(QStringLiteral("select gen_id(LIEFERAN_KNR_GEN, 0) from RDB$DATABASE")).toLongLong();
    UnitOfWork wizard(db());
    Ziel art;
    art.kategorie = QStringLiteral("Handwerker");
    const int n = importieren(kontakte(), win1252::encode(QString::fromUtf8(datei)), fmt(u';'),
                              paare(kontakte(), {{QStringLiteral("NAME"), 0}, {QStringLiteral("ORT"), 2}}), art);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(kontakte().recordCount(), 3);
    wizard.commit();
    EXPECT_EQ(kontakteAnzahl(), vorher + 3);
    Dataset neu(db(), QStringLiteral("neu"),
                QStringLiteral("select KNR, NAME, VORNAME, ORT, BRANCHE, KATEGORIE from LIEFERAN where KNR > :G order by KNR"));
    neu.setParam(QStringLiteral("G"), genVorher);
    neu.open();
    ASSERT_EQ(neu.recordCount(), 3);
    EXPECT_EQ(neu.value(0, QStringLiteral("NAME")).toString(), QStringLiteral("Müller"));
    EXPECT_EQ(neu.value(2, QStringLiteral("ORT")).toString(), QStringLiteral("Kiel"));
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(neu.value(r, QStringLiteral("VORNAME")).isNull()) << "a target without pair stays empty";
        EXPECT_EQ(neu.value(r, QStringLiteral("BRANCHE")).toString(), QStringLiteral("Handwerker"));
        EXPECT_EQ(neu.value(r, QStringLiteral("KNR")).toLongLong(), genVorher + 1 + r);
    }
    // The contact list's category filter finds them.
    const QList<int> gefiltert = liste(0, QStringLiteral("Handwerker"));
    for (int r = 0; r < 3; ++r)
        EXPECT_TRUE(gefiltert.contains(neu.value(r, QStringLiteral("KNR")).toInt()));
}

TEST_F(DatenImportTest, OwnerPersonsGetTheirNumberFromTheGenerator)
{
    Dataset& eig = Main_DM->EigAdrIBDataSet;
    eig.close();
    eig.setSelectSql(QStringLiteral("select * from EIGADR where EIGNR = :IEIGNR"));
    eig.clearParams();
    eig.open();
    const qint64 gen = db().scalar(QStringLiteral("select gen_id(EIGADR_EIGNR_GEN, 0) from RDB$DATABASE")).toLongLong();
    UnitOfWork wizard(db());
    Ziel art;
    art.eigentuemer = true;
    EXPECT_EQ(importieren(eig, QByteArray("Name,Vorname\r\nBerg,Anna\r\nTal,Udo\r\n"), fmt(u','),
                          paare(eig, {{QStringLiteral("ENAME"), 0}, {QStringLiteral("EVNAME"), 1}}), art),
              2);
    wizard.commit();
    EXPECT_EQ(value(QStringLiteral("select EVNAME from EIGADR where EIGNR = :N"), {{QStringLiteral("N"), gen + 2}}).toString(),
              QStringLiteral("Udo"));
    EXPECT_EQ(value(QStringLiteral("select ENAME from EIGADR where EIGNR = :N"), {{QStringLiteral("N"), gen + 1}}).toString(),
              QStringLiteral("Berg"));
}

TEST_F(DatenImportTest, AnotherProgramsExportGivesFiveContacts)
{
    // Its first line names the columns; the line of the real column names is a record.
    const QByteArray datei = datevDatei();
    const QList<QStringList> kopf = vorschau(datei, fmt(u';'));
    ASSERT_GE(kopf.size(), 2);
    const int c700 = int(kopf[0].indexOf(QStringLiteral("700")));
    const int c5 = int(kopf[0].indexOf(QStringLiteral("5")));
    const int cDk = int(kopf[0].indexOf(QStringLiteral("Debitoren/Kreditoren")));
    ASSERT_EQ(c700, 1);
    ASSERT_EQ(cDk, 3);
    ASSERT_EQ(c5, 4);

    const int vorher = kontakteAnzahl();
    UnitOfWork wizard(db());
    EXPECT_EQ(importieren(kontakte(), datei, fmt(u';'),
                          // VORNAME holds 30 characters, less than the column-name record's
                          // "Vorname (Adressatentyp natürl. Person)": the first name goes to BRIEFAN.
                          paare(kontakte(), {{QStringLiteral("NAME"), c700}, {QStringLiteral("BRIEFAN"), c5},
                                             {QStringLiteral("NOTIZ"), cDk}}),
                          {}),
              5);
    wizard.commit();
    EXPECT_EQ(kontakteAnzahl(), vorher + 5);
    QStringList namen;
    for (int r = 0; r < kontakte().recordCount(); ++r)
        namen << kontakte().value(r, QStringLiteral("NAME")).toString() + u'|' + kontakte().value(r, QStringLiteral("BRIEFAN")).toString()
                     + u'|' + kontakte().value(r, QStringLiteral("NOTIZ")).toString();
    EXPECT_EQ(namen, (QStringList{
                         QStringLiteral("Name (Adressatentyp Unternehmen)|Vorname (Adressatentyp natürl. Person)|Name (Adressatentyp natürl. Person)"),
                         QStringLiteral("|Sabine|Mustermann"), QStringLiteral("Meyer GmbH||"),
                         QStringLiteral("Schulze GmbH||"), QStringLiteral("Scary Kitten  AG||")}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFERAN where NOTIZ = :N"),
                    {{QStringLiteral("N"), QStringLiteral("Name (Adressatentyp natürl. Person)")}}),
              1);
}

TEST_F(DatenImportTest, AValueTooLongStopsNamingRecordAndFieldAndLeavesNothing)
{
    const int vorher = kontakteAnzahl();
    // The other program's column names ("Name (Adressatentyp natürl. Person)", "Vorname (…)")
    // are its first record after the header; both are longer than the 30 characters of these columns.
    for (const auto& [feld, spalte] : std::vector<std::pair<QString, int>>{{QStringLiteral("ZUSATZ"), 3}, {QStringLiteral("VORNAME"), 4}}) {
        UnitOfWork wizard(db());
        try {
            importieren(kontakte(), datevDatei(), fmt(u';'),
                        paare(kontakte(), {{QStringLiteral("NAME"), 1}, {feld, spalte}}), {});
            ADD_FAILURE() << "no error for " << feld.toStdString();
        } catch (const Fehler& e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Datensatz 2: "))) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(u'"' + feld + u'"')) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QStringLiteral("30 Zeichen"))) << e.text().toStdString();
        }
        wizard.commit();
        EXPECT_EQ(kontakteAnzahl(), vorher) << feld.toStdString();
    }

    // Refused in the third record: the two before it are undone as well, a run before stays.
    UnitOfWork wizard(db());
    EXPECT_EQ(importieren(kontakte(), QByteArray("N\r\nErster Lauf\r\n"), fmt(u';'), paare(kontakte(), {{QStringLiteral("NAME"), 0}}), {}), 1);
    const QByteArray datei = "N;Z\r\nA;kurz\r\nB;kurz\r\nC;" + QByteArray(31, 'z') + "\r\nD;kurz\r\n";
    try {
        importieren(kontakte(), datei, fmt(u';'), paare(kontakte(), {{QStringLiteral("NAME"), 0}, {QStringLiteral("ZUSATZ"), 1}}), {});
        ADD_FAILURE() << "no error";
    } catch (const Fehler& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Datensatz 4: "))) << e.text().toStdString();
    }
    wizard.commit();
    EXPECT_EQ(kontakteAnzahl(), vorher + 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFERAN where NAME in ('A', 'B', 'C')")), 0);
}

TEST_F(DatenImportTest, ATenThousandAndFirstRecordIsImportedToo)
{
    QByteArray datei("Name\r\n");
    for (int i = 1; i <= 10001; ++i)
        datei += "K" + QByteArray::number(i) + "\r\n";
    const int vorher = kontakteAnzahl();
    UnitOfWork wizard(db());
    EXPECT_EQ(importieren(kontakte(), datei, fmt(u';'), paare(kontakte(), {{QStringLiteral("NAME"), 0}}), {}), 10001);
    wizard.commit();
    EXPECT_EQ(kontakteAnzahl(), vorher + 10001);
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFERAN where NAME = 'K10001'")), 1);
}


// What the database would refuse in its own words is named in German with the
// record and the field: a 20-digit number, a key another row holds, and a
// record whose quote is never closed (it would swallow the rest of the file).
// Each stops the run, and nothing of it stays.
TEST_F(DatenImportTest, RefusedRecordsAreNamedInGermanAndLeaveNothing)
{
    // A contact whose creditor account number the file gives again.
    db().execute(QStringLiteral("insert into LIEFERAN (KNR, NAME, LIEFKNR) values (-77, 'Kreditor', 70001)"));
    db().commitRetaining();
    const int vorher = kontakteAnzahl();
    const QString lief = kontakte().headerData(kontakte().fieldIndex(QStringLiteral("LIEFKNR")), Qt::Horizontal).toString();
    // A contact under the key the generator gives next: the import's first row meets it.
    const qint64 gen = db().scalar(QStringLiteral("select gen_id(LIEFERAN_KNR_GEN, 0) from RDB$DATABASE")).toLongLong();
    db().execute(QStringLiteral("insert into LIEFERAN (KNR, NAME) values (:K, 'Schon da')"), {{QStringLiteral("K"), gen + 2}});
    db().commitRetaining();
    struct Fall {
        const char* name;
        QByteArray datei;
        QString anfang;
        QStringList enthaelt;
    };
    const Fall faelle[] = {
        {"a 20-digit number", "N;Nr\r\nA;17\r\nB;12345678901234567890\r\nC;1\r\n", QStringLiteral("Datensatz 3: "),
         {u'"' + lief + u'"', QStringLiteral("ist zu groß")}},
        {"a number beyond the column's range", "N;Nr\r\nA;2147483648\r\n", QStringLiteral("Datensatz 2: "),
         {u'"' + lief + u'"', QStringLiteral("ist zu groß")}},
        {"a key another row holds", "N;Nr\r\nA;1\r\nB;2\r\nC;3\r\n", QStringLiteral("Datensatz 3: "),
         {QStringLiteral("Ein Datensatz mit demselben Schlüssel")}},
        {"an unclosed quote", "N;Nr\r\nA;1\r\n\"B;2\r\nC;3\r\nD;4\r\n", QStringLiteral("Datensatz 3: "),
         {QStringLiteral("Anführungszeichen, das bis zum Ende der Datei nicht geschlossen wird")}},
        {"an account number another contact holds", "N;Nr\r\nB;70001\r\nC;70002\r\n", QStringLiteral("Datensatz 2: "),
         {QStringLiteral("Der Wert 70001 im Feld \"") + lief + QStringLiteral("\" ist schon vergeben.")}},
        {"a negative account number", "N;Nr\r\nA;-5\r\nB;4\r\n", QStringLiteral("Datensatz 2: "),
         {QStringLiteral("Der Wert für das Feld \"") + lief + QStringLiteral("\" ist negativ")}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        // Each run starts where the generator stood, so the key case meets its row.
        db().execute(QStringLiteral("set generator LIEFERAN_KNR_GEN to %1").arg(gen));
        db().commitRetaining();
        UnitOfWork wizard(db());
        try {
            importieren(kontakte(), f.datei, fmt(u';'),
                        paare(kontakte(), {{QStringLiteral("NAME"), 0}, {QStringLiteral("LIEFKNR"), 1}}), {});
            ADD_FAILURE() << "no error";
        } catch (const Fehler& e) {
            EXPECT_TRUE(e.text().startsWith(f.anfang)) << e.text().toStdString();
            for (const QString& t : f.enthaelt)
                EXPECT_TRUE(e.text().contains(t)) << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QStringLiteral("von dieser Datei wurde nichts übernommen"))) << e.text().toStdString();
            EXPECT_FALSE(e.text().contains(QStringLiteral("\"ONR\""))) << e.text().toStdString();
            for (const char* englisch : {"violation", "overflow", "constraint", "arithmetic", "numeric"})
                EXPECT_FALSE(e.text().contains(QString::fromLatin1(englisch), Qt::CaseInsensitive)) << e.text().toStdString();
        }
        wizard.commit();
        EXPECT_EQ(kontakteAnzahl(), vorher + 1);
        EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFERAN where NAME in ('A', 'B', 'C', 'D')")), 0);
    }
}

TEST(DatenImportLeser, AnUnclosedQuoteIsReported)
{
    Leser leser(QStringLiteral("a;b\r\n\"c;d\r\ne;f\r\n"), fmt(u';'));
    QStringList felder;
    ASSERT_TRUE(leser.naechster(felder));
    EXPECT_FALSE(leser.offenesAnfuehrungszeichen());
    ASSERT_TRUE(leser.naechster(felder));
    EXPECT_TRUE(leser.offenesAnfuehrungszeichen());
    EXPECT_EQ(leser.nummer(), 2);
    EXPECT_EQ(felder, QStringList{QStringLiteral("c;d\r\ne;f\r\n")});
}

}
}

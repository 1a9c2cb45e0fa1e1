/*
 * Checks the census export from the small parts up to the finished files. Address splitting, field
 * rules and the id check run without a database; the fixture tests then store houses, load them as
 * Hauszeile rows and compare the generated lines. Those rows carry the chosen area and person keys
 * as cell texts, which the tests set before calling erhebungsdaten(). The list functions only
 * return lines; schreiben() turns them into a file, whose bytes are read back to check encoding
 * and line ends.
 */
#include "masterdata/Zensus.h"
#include "masterdata/tests/ZensusFixture.h"

#include <QFile>

namespace domv::test {
namespace {

// One address with the parts expected from it. For "Ringstraße 12a-14b" the name is the street, nr
// and zusatz are 12 and a, nrBis and zusatzBis are 14 and b.
struct Hausnummerfall {
    const char* strasse;
    const char* name;
    const char* nr;
    const char* zusatz;
    const char* nrBis;
    const char* zusatzBis;
};

TEST(ZensusAdressen, StrasseUndHausnummerWerdenZerlegt)
{
    // The less obvious rules: a comma separates a range just like a hyphen, a part after the
    // hyphen without digits joins the first suffix ("1a-b" gives 1 and ab), and whatever follows
    // the second number is dropped ("1-2-3-4" gives 1 and 2).
    const Hausnummerfall faelle[] = {
        {"Ringstraße 12a-14b", "Ringstraße", "12", "a", "14", "b"},
        {"Am Markt 5", "Am Markt", "5", "", "", ""},
        {"Hauptstr. 3 b", "Hauptstr.", "3", "b", "", ""},
        {"Weg 12-14", "Weg", "12", "", "14", ""},
        {"Weg 12, 14", "Weg", "12", "", "14", ""},
        {"Markt 5-7", "Markt", "5", "", "7", ""},
        {"Feldweg", "Feldweg", "", "", "", ""},
        {"Allee 1a-b", "Allee", "1", "ab", "", ""},
        {"Gasse 1-2-3-4", "Gasse", "1", "", "2", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.strasse);
        const Zensus::Adresse a = Zensus::strasseTeilen(QString::fromUtf8(f.strasse));
        EXPECT_EQ(a.strasse, QString::fromUtf8(f.name));
        // Blanks are removed before the number is split, so "3 b" is read as "3b" and gives number
        // 3 with suffix b.
        const Zensus::Hausnummer h = Zensus::hausnummerTeilen(QString(a.rest).remove(u' '));
        EXPECT_EQ(h.nr, QString::fromUtf8(f.nr));
        EXPECT_EQ(h.zusatz, QString::fromUtf8(f.zusatz));
        EXPECT_EQ(h.nrBis, QString::fromUtf8(f.nrBis));
        EXPECT_EQ(h.zusatzBis, QString::fromUtf8(f.zusatzBis));
    }
}

// Only the first blank separates, so "Frankfurt am Main" keeps its own blanks; a text without a
// blank is taken as the town.
TEST(ZensusAdressen, PlzUndOrtAmErstenLeerzeichen)
{
    const struct {
        const char* text;
        const char* plz;
        const char* ort;
    } faelle[] = {
        {"80331 München", "80331", "München"},
        {"60311 Frankfurt am Main", "60311", "Frankfurt am Main"},
        {"Hamburg", "", "Hamburg"},
        {"", "", ""},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.text);
        const Zensus::Adresse a = Zensus::plzOrtTeilen(QString::fromUtf8(f.text));
        EXPECT_EQ(a.plz, QString::fromUtf8(f.plz));
        EXPECT_EQ(a.ort, QString::fromUtf8(f.ort));
    }
}

TEST(ZensusFeldregel, TextGekuerztZahlNurGanz)
{
    QString z;
    // Blanks are trimmed before the text is cut to 5 characters: "  abcdefg " becomes "abcde".
    // Cutting first would leave only "abc".
    Zensus::CSVFeldAnhaengen(z, QStringLiteral("  abcdefg "), 5);
    Zensus::CSVFeldAnhaengen(z, QStringLiteral("   "), 5);
    Zensus::CSVZahlAnhaengen(z, QStringLiteral("12"));
    Zensus::CSVZahlAnhaengen(z, QStringLiteral("12a"));
    Zensus::CSVZahlAnhaengen(z, QString());
    // Five calls give five semicolons, since a rejected value still closes its field. The blank
    // text, "12a" and the null string leave their fields without quotes, which keeps the later
    // columns in place.
    EXPECT_EQ(z, QStringLiteral("\"abcde\";;\"12\";;;"));
}

// The length counts after trimming: the first id has 12 characters with its blanks and passes with
// the 10 that remain.
TEST(ZensusPruefung, IdMussZehnZeichenHaben)
{
    EXPECT_TRUE(Zensus::idGueltig(QStringLiteral(" 1234567890 ")));
    EXPECT_FALSE(Zensus::idGueltig(QStringLiteral("123456789")));
    EXPECT_FALSE(Zensus::idGueltig(QStringLiteral("12345678901")));
}

class Zensusexport : public ZensusBasis {
protected:
    // Reads the list anew on each call, so the house and at least one unit must be stored first;
    // haeuserLaden() leaves out houses without units. ADD_FAILURE does not stop the test, which
    // goes on with a default row.
    Zensus::Hauszeile zeile(int onr)
    {
        for (const Zensus::Hauszeile& h : Zensus::haeuserLaden(db()))
            if (h.onr == onr)
                return h;
        ADD_FAILURE() << "Haus " << onr << " fehlt";
        return {};
    }
};

TEST_F(Zensusexport, BestandslisteHausZeileUndReihenfolge)
{
    // Stored as 7 before 3 on purpose: the loaded list has to come back ordered by house number.
    haus(7, 2, 1, QStringLiteral("Haus"), QStringLiteral("Ringstraße 12a-14b"), QStringLiteral("80331 München"));
    haus(3, 0, 1, QStringLiteral("Haus"), QStringLiteral("Am Markt 5"), QStringLiteral("12000 Stadt"));
    haus(9, 0); // without units: not listed
    einheit(7, 1, 2001, 4001);
    einheit(3, 1, 2001, 4001);
    einheit(3, 2, 2002, 4002);

    const QList<Zensus::Hauszeile> alle = Zensus::haeuserLaden(db());
    ASSERT_EQ(alle.size(), 2);
    EXPECT_EQ(alle.at(0).onr, 3);
    EXPECT_EQ(alle.at(0).einheiten, 2);

    // Selected 3 then 7: written from the last of the selection.
    const QStringList l = Zensus::bestandsliste(QStringLiteral(" 1234567890 "), {zeile(7), zeile(3)});
    ASSERT_EQ(l.size(), 3);
    EXPECT_EQ(l.at(0), QStringLiteral("\"1234567890\";\"S\""));
    // Both numbers of a range come before both suffixes, so 12a-14b is written as 12, 14, a, b.
    // The last field has no semicolon after it.
    EXPECT_EQ(l.at(1), QStringLiteral("\"1\";\"1234567890\";\"7\";;;\"80331\";\"München\";;\"Ringstraße\";\"12\";\"14\";\"a\";\"b\";;\"1\";\"2\";\"1\""));
    EXPECT_EQ(l.at(2), QStringLiteral("\"1\";\"1234567890\";\"3\";;;\"12000\";\"Stadt\";;\"Am Markt\";\"5\";;;;;\"0\";\"2\";\"1\""));

    // schreiben() gets the folder with its closing slash, as UserDatenPfad holds it; the file name
    // follows from the kind of list.
    ASSERT_TRUE(Zensus::schreiben(Zensus::Bestandsliste, UserDatenPfad, l, nullptr));
    const QByteArray bytes = datei(QStringLiteral("ZENSUS_BESTANDSLISTE.CSV"));
    // The literal is split after \xdf because a hex escape takes in every hex digit that follows,
    // and the e would become part of it.
    EXPECT_TRUE(bytes.contains("\"Ringstra\xdf""e\";")); // Windows-1252
    EXPECT_TRUE(bytes.contains("\"M\xfcnchen\";"));
    EXPECT_TRUE(bytes.startsWith("\"1234567890\";\"S\"\r\n"));
    EXPECT_TRUE(bytes.endsWith("\"1\"\r\n"));
    EXPECT_EQ(bytes.count("\r\n"), 3);
    // As many bare \n as \r\n means that no line ends in \n alone; three lines give three line
    // ends, so the last one is terminated too.
    EXPECT_EQ(bytes.count('\n'), 3);
    EXPECT_EQ(QFile::permissions(UserDatenPfad + QStringLiteral("ZENSUS_BESTANDSLISTE.CSV")) & (QFile::ReadOther | QFile::ReadGroup), 0);
}

// A kind-0 house with area key 1 and person key 2 of the tenant side.
class ZensusErhebung : public Zensusexport {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the overriding SetUp(), so the base one has to be called here,
        // before any row is written.
        Zensusexport::SetUp();
        haus(5, 0, 1, QStringLiteral("Haus"), QStringLiteral("Am Markt 5"), QStringLiteral("80331 München"));
        schluessel(false, 5, 1, 1, QStringLiteral("Wohnfläche"), QStringLiteral("m²"));
        schluessel(false, 5, 7, 1, QStringLiteral("Nutzfläche"), QStringLiteral("m²"));
        schluessel(false, 5, 2, 2, QStringLiteral("Personen"), QStringLiteral("Pers"));
        schluessel(false, 5, 48, 2, QStringLiteral("Personen 2"), QStringLiteral("Pers"));
        schluessel(true, 5, 3, 1, QStringLiteral("Eigentum"), QStringLiteral("m²")); // owner side: not offered for kind 0
        person(900, QStringLiteral("Otto"), QStringLiteral("Eigner"));
        einheit(5, 1, 2001, 4001);
        einheit(5, 2, 2002, 4002);
        einheit(5, 3, 2003, 4003);
        // The three tenants differ in BMWSTAUSW and BEWSTATUS, which decides the fourth field of
        // their unit lines: 2 for Anna, 8 for Bert with J, 4 for Cleo with status 1.
        mieter(5, 2001, QStringLiteral("Anna"), QStringLiteral("Müller"));
        mieter(5, 2002, QStringLiteral("Bert"), QStringLiteral("Ober"), QStringLiteral("J"));
        mieter(5, 2003, QStringLiteral("Cleo"), QStringLiteral("Sommer"), QStringLiteral("N"), 1);
        for (int k : {4001, 4002, 4003})
            eigentuemer(5, k, 900);
        anteil(5, 2001, 1, 40.25);
        anteil(5, 4001, 1, 32.25); // together 72,5
        // Only unit 1 also has an owner share; units 2 and 3 show that a missing owner row does
        // not disturb the sum.
        anteil(5, 2002, 1, 50.4);
        anteil(5, 2003, 1, 60);
        anteil(5, 2001, 7, 11.5);
        personen(5, 2001, 1, 2, QDate(2010, 1, 1));
        personen(5, 2001, 1, 3, QDate(2011, 5, 1)); // the latest
        // Table 2 gets its own value 4, so reading the wrong table shows up against the 3 that is
        // the latest in table 1.
        personen(5, 2001, 2, 4, QDate(2011, 5, 1));
    }
    // Takes the keys as the texts of the selection list and returns the header line, the house
    // line and one line per unit. The choice lives only in the local row h and is not stored.
    QStringList ausgeben(const QString& flaeche, const QString& personenKey)
    {
        Zensus::Hauszeile h = zeile(5);
        h.flaeche = flaeche;
        h.personen = personenKey;
        return Zensus::erhebungsdaten(db(), QStringLiteral("1234567890"), {h});
    }
};

TEST_F(ZensusErhebung, AuswahllisteNurDerSeiteDesHauses)
{
    // Entries start with the key number padded to two digits, and the last argument picks the
    // kind: 1 area, 2 occupants. Owner key 3 is an area key too but must not appear.
    EXPECT_EQ(Zensus::schluesselAuswahl(db(), 5, 1),
              (QStringList{QStringLiteral("01 - Wohnfläche (m²)"), QStringLiteral("07 - Nutzfläche (m²)")}));
    EXPECT_EQ(Zensus::schluesselAuswahl(db(), 5, 2),
              (QStringList{QStringLiteral("02 - Personen (Pers)"), QStringLiteral("48 - Personen 2 (Pers)")}));
}

TEST_F(ZensusErhebung, SchluesselNurAusDerAuswahl)
{
    // A cell counts only if its number is one of the keys offered for the house; 0 means no key.
    // "01" works without the description, "03" fails because key 3 belongs to the owner side, and
    // "7;" fails although key 7 exists.
    const struct {
        const char* zelle;
        int nr;
    } faelle[] = {
        {"07 - Nutzfläche (m²)", 7}, {"01", 1}, {"", 0}, {"xx", 0}, {"03 - Eigentum (m²)", 0}, {"7;", 0}, {"1)--", 0}, {"00", 0},
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.zelle);
        EXPECT_EQ(Zensus::schluesselNr(db(), 5, 1, QString::fromUtf8(f.zelle)), f.nr);
    }
    Zensus::Hauszeile h = zeile(5);
    h.flaeche = QStringLiteral("01 - Wohnfläche (m²)");
    // The area key is valid throughout, so the result hangs on the person key alone: an unknown
    // text and an empty cell both make the row incomplete.
    h.personen = QStringLiteral("xx");
    EXPECT_FALSE(Zensus::schluesselVollstaendig(db(), {h}));
    h.personen.clear();
    EXPECT_FALSE(Zensus::schluesselVollstaendig(db(), {h}));
    h.personen = QStringLiteral("02 - Personen (Pers)");
    EXPECT_TRUE(Zensus::schluesselVollstaendig(db(), {h}));
}

TEST_F(ZensusErhebung, HausUndEinheitenZeilen)
{
    const QStringList l = ausgeben(QStringLiteral("01 - Wohnfläche (m²)"), QStringLiteral("02 - Personen (Pers)"));
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(l.at(0), QStringLiteral("\"1234567890\";\"S\""));
    // The 3 near the end is the number of units stored for house 5.
    EXPECT_EQ(l.at(1), QStringLiteral("\"1\";\"1234567890\";\"5\";;;\"80331\";\"München\";;\"Am Markt\";\"5\";;;;;\"1\";;\"3\";;;"));
    // tenant and owner share rows 40,25 + 32,25 = 72,5 -> 73; the latest count 3 of table 1
    EXPECT_EQ(l.at(2), QStringLiteral("\"2\";\"5\";\"1\";\"2\";;;\"73\";;;;\"3\";\"Anna\";\"Müller\";;"));
    // 50.4 is rounded to 50; without a PERSONEN row the count is written as 0 and not left blank.
    EXPECT_EQ(l.at(3), QStringLiteral("\"2\";\"5\";\"2\";\"8\";;;\"50\";;;;\"0\";\"Bert\";\"Ober\";;"));
    EXPECT_EQ(l.at(4), QStringLiteral("\"2\";\"5\";\"3\";\"4\";;;\"60\";;;;\"0\";\"Cleo\";\"Sommer\";;"));
}

TEST_F(ZensusErhebung, SchluesselSiebenUndPersonentabelleZwei)
{
    const QStringList l = ausgeben(QStringLiteral("07 - Nutzfläche (m²)"), QStringLiteral("48 - Personen 2 (Pers)"));
    ASSERT_EQ(l.size(), 5);
    // Key 7 reads share column S7, where 11.5 is rounded up to 12, and person key 48 reads table
    // 2, which holds 4.
    EXPECT_TRUE(l.at(2).startsWith(QStringLiteral("\"2\";\"5\";\"1\";\"2\";;;\"12\";;;;\"4\";"))) << l.at(2).toStdString();
    // Account 2002 has a share in S1 only, so with key 7 the area becomes 0 instead of falling
    // back to 50.4.
    EXPECT_TRUE(l.at(3).startsWith(QStringLiteral("\"2\";\"5\";\"2\";\"8\";;;\"0\";;;;\"0\";"))) << l.at(3).toStdString();
}

TEST_F(Zensusexport, ErhebungEigentuemerSeite)
{
    // Kind 1: the owner side; a tenant key 48 finds nothing there, owner key 51 its own table 1.
    haus(6, 1, 1, QStringLiteral("Haus"), QStringLiteral("Weg 1"), QStringLiteral("12000 Stadt"));
    schluessel(true, 6, 1, 1, QStringLiteral("Wohnfläche"), QStringLiteral("m²"));
    schluessel(true, 6, 48, 2, QStringLiteral("Personen"), QStringLiteral("Pers"));
    schluessel(true, 6, 51, 2, QStringLiteral("Personen E"), QStringLiteral("Pers"));
    einheit(6, 1, 2001, 4001);
    einheit(6, 2, 2002, 4002);
    mieter(6, 2001, QStringLiteral("Anna"), QStringLiteral("Müller"));
    mieter(6, 2002, QStringLiteral("Bert"), QStringLiteral("Ober"));
    person(901, QStringLiteral("Otto"), QStringLiteral("Eigner"));
    eigentuemer(6, 4001, 901, QStringLiteral("J"));
    eigentuemer(6, 4002, 901, QStringLiteral("N"), {}, QStringLiteral("J"));
    anteil(6, 4001, 1, 80.5);
    anteil(6, 4002, 1, 20.49);
    // The 5 in table 2 is what key 48 would find on the tenant side. Here key 48 has to give 0,
    // and key 51 the 2 from table 1.
    personen(6, 4001, 2, 5, QDate(2011, 1, 1));
    personen(6, 4001, 1, 2, QDate(2011, 1, 1));

    Zensus::Hauszeile h = zeile(6);
    h.flaeche = QStringLiteral("01 - Wohnfläche (m²)");
    h.personen = QStringLiteral("48 - Personen (Pers)");
    QStringList l = Zensus::erhebungsdaten(db(), QStringLiteral("1234567890"), {h});
    ASSERT_EQ(l.size(), 4);
    // The field before the unit count is 1 here, while house 5 of kind 0 leaves it empty.
    EXPECT_TRUE(l.at(1).endsWith(QStringLiteral(";\"1\";\"1\";\"2\";;;"))) << l.at(1).toStdString();
    // Name, area and usage now come from the owner account: EIGENNUTZER J gives 1 in the fourth
    // field, and 80.5 is rounded up to 81. The stored tenant Anna does not appear.
    EXPECT_EQ(l.at(2).toStdString(), "\"2\";\"6\";\"1\";\"1\";;;\"81\";;;;\"0\";\"Otto\";\"Eigner\";;");
    // EMWSTAUSW J gives 8, as BMWSTAUSW does for a tenant, and 20.49 is rounded down to 20.
    EXPECT_EQ(l.at(3).toStdString(), "\"2\";\"6\";\"2\";\"8\";;;\"20\";;;;\"0\";\"Otto\";\"Eigner\";;");

    // Only the person key changes, so the count going from 0 to 2 is due to the key alone.
    h.personen = QStringLiteral("51 - Personen E (Pers)");
    l = Zensus::erhebungsdaten(db(), QStringLiteral("1234567890"), {h});
    EXPECT_TRUE(l.at(2).contains(QStringLiteral(";;;\"2\";\"Otto\""))) << l.at(2).toStdString();
}

TEST_F(Zensusexport, EigentuemerlisteFelder)
{
    // One house with a number range and one with a single number, because the list writes the two
    // differently.
    haus(4, 1, 1, QStringLiteral("Haus"), QStringLiteral("Markt 5-7"), QStringLiteral("80331 München"));
    haus(8, 1, 1, QStringLiteral("Haus"), QStringLiteral("Markt 5"), QStringLiteral("80331 München"));
    einheit(4, 1, 2001, 4001, QStringLiteral("EG links"));
    einheit(4, 2, 2002, 4002, QStringLiteral("EG rechts"));
    einheit(8, 1, 2001, 4001, QStringLiteral("DG"));
    person(901, QStringLiteral("Otto"), QStringLiteral("Eigner"), QStringLiteral("10115 Berlin"), QStringLiteral("Lindenallee 12 b"));
    person(902, QStringLiteral("Eva"), QStringLiteral("Zweit"));
    eigentuemer(4, 4001, 901, QStringLiteral("N"), 902);
    eigentuemer(4, 4002, 901);
    eigentuemer(8, 4001, 901);

    // The rows are passed as 8, 4 and have to be written in that order, not by house number. The
    // blank before the id is trimmed.
    const QStringList l = Zensus::eigentuemerliste(db(), QStringLiteral(" 1234567890"), {zeile(8), zeile(4)});
    ASSERT_EQ(l.size(), 4);
    // PLZ, Ort, Straße and HsNr. occur twice: first for the house, then for the owner's own
    // address. The heading ends without a semicolon, the data lines with one.
    EXPECT_EQ(l.at(0), QStringLiteral("\"Objekt-Nr.\";\"Whg-Nr\";\"Berichtspflichtigen-ID\";\"PLZ\";\"Ort\";\"Straße\";\"HsNr.\";"
                                      "\"HsNr. Zusatz\";\"Bezeichnung\";\"Eig.Name 1\";\"Eig.Vorname 1\";\"PLZ\";\"Ort\";\"Straße\";"
                                      "\"HsNr.\";\"Eig.Name 2\";\"Eig.Vorname 2\""));
    // House number, unit number and a single street number stand without quotes. The owner's
    // number stays together as "12 b", as there is no suffix column for it.
    EXPECT_EQ(l.at(1), QStringLiteral("8;1;\"1234567890\";\"80331\";\"München\";\"Markt\";5;\"\";\"DG\";\"Eigner\";\"Otto\";"
                                      "\"10115\";\"Berlin\";\"Lindenallee\";\"12 b\";\"\";\"\";"));
    // The range is quoted as one text, "5-7". Second owner 902 fills the two name fields at the
    // end.
    EXPECT_EQ(l.at(2), QStringLiteral("4;1;\"1234567890\";\"80331\";\"München\";\"Markt\";\"5-7\";\"\";\"EG links\";\"Eigner\";\"Otto\";"
                                      "\"10115\";\"Berlin\";\"Lindenallee\";\"12 b\";\"Zweit\";\"Eva\";"));
    EXPECT_TRUE(l.at(3).startsWith(QStringLiteral("4;2;")));
    // Unit 2 has no second owner; its two name fields are still written, as quoted empty texts.
    EXPECT_TRUE(l.at(3).endsWith(QStringLiteral(";\"\";\"\";")));

    ASSERT_TRUE(Zensus::schreiben(Zensus::Eigentuemerliste, UserDatenPfad, l, nullptr));
    const QByteArray bytes = datei(QStringLiteral("ZENSUS_EIGENTUEMERLISTE.CSV"));
    EXPECT_TRUE(bytes.contains("\"Stra\xdf""e\";"));
    EXPECT_TRUE(bytes.contains("\"M\xfcnchen\""));
    EXPECT_EQ(bytes.count("\r\n"), 4);
    EXPECT_EQ(bytes.count('\n'), 4);
}

TEST_F(Zensusexport, MeldungNenntOrdnerUndDatei)
{
    // The folder is joined to the file name as it stands, so it must end in a slash.
    EXPECT_EQ(Zensus::erfolgsText(Zensus::Bestandsliste, QStringLiteral("/home/u/Daten/")),
              QStringLiteral("Die Bestandsliste zum Zensus 2011 wurde erfolgreich in das Verzeichnis "
                             "\"/home/u/Daten/ZENSUS_BESTANDSLISTE.CSV\" gesichert!"));
    // This list adds a note after the success sentence, set off by a blank line.
    EXPECT_TRUE(Zensus::erfolgsText(Zensus::Eigentuemerliste, QStringLiteral("/d/"))
                    .endsWith(QStringLiteral("\"/d/ZENSUS_EIGENTUEMERLISTE.CSV\" gesichert!\n\nBitte beachten Sie, dass dieser Export nur "
                                             "von WEG-Verwaltungen zu verwenden ist, die keine Angaben nach §6 Abs. 2 oder 3 "
                                             "ZensG 2011 machen können!")));
}

TEST_F(Zensusexport, SchreibfehlerWirdGemeldet)
{
    // A folder that cannot hold the file: false with a German message, nothing claimed written.
    QFile sperre(userDir.path() + QStringLiteral("/keinOrdner"));
    // An ordinary file takes the place of the folder, so opening a path below it fails whatever
    // rights the user has.
    ASSERT_TRUE(sperre.open(QIODevice::WriteOnly));
    sperre.close();
    QString fehler;
    // The message pointer is optional: the successful writes above pass nullptr.
    EXPECT_FALSE(Zensus::schreiben(Zensus::Bestandsliste, sperre.fileName() + u'/', {QStringLiteral("x")}, &fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

}
}

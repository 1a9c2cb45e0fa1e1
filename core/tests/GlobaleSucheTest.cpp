/*
 * Checks a text search that runs through houses, units, tenants, owners, contacts, suppliers,
 * appointments, evidence and bookings and writes its hits to one table. The first two tests call
 * static helpers on plain values; the others insert rows into a test database, run the search and
 * compare what SuchIBDataSet then holds. The fixture ties this together through shared state: the
 * global U1_DM and the settings in Vars, which decide whose houses are seen and how far back dated
 * rows count. A search needs the hit table's fields defined by Suche() and the table opened before
 * it starts. It then runs either in one call through Suchen or in steps through weiter.
 */
#include "core/datamod/GlobaleSuche.h"
#include "core/datamod/TU1_DM.h"
#include "core/tests/GlobalStateFixture.h"

using namespace domv;

namespace {

using V = GlobaleSuche::Vergleich;

// The match rule on single values: a case-insensitive substring; with whole
// words only the blank separates words and the first occurrence decides.
TEST(GlobaleSucheVergleich, SubstringAndWholeWords)
{
    // wert is the field content, text the search term, ganz the whole-word switch.
    struct Fall {
        const char* wert;
        const char* text;
        bool ganz;
        V erwartet;
    };
    // KeinGanzesWort is kept apart from Nicht: the text was found, but something other than a
    // blank or the end of the value touches it. In "Obermeier Meier" the first occurrence starts
    // after "Ober", so the free-standing second word no longer counts.
    const Fall faelle[] = {
        {"Obermeier", "Meier", false, V::Treffer},
        {"Obermeier", "Meier", true, V::KeinGanzesWort},
        {"Meier", "Meier", true, V::Treffer},
        {"Meier Hans", "Meier", true, V::Treffer},
        {"Hans Meier", "Meier", true, V::Treffer},
        {"Hans Meier jun.", "Meier", true, V::Treffer},
        {"Meier, Hans", "Meier", true, V::KeinGanzesWort},
        {"Hans.Meier", "Meier", true, V::KeinGanzesWort},
        {"Obermeier Meier", "Meier", true, V::KeinGanzesWort}, // the first occurrence decides
        {"MEIERHOF", "meier", false, V::Treffer},
        {"Straße am Bärenbach", "BÄREN", false, V::Treffer},
        {"Schulze", "Meier", false, V::Nicht},
        {"", "Meier", true, V::Nicht},
    };
    // The literals are decoded from UTF-8 first, because "BÄREN" can match "Bärenbach" without
    // regard to case only when Ä is one character and not two bytes.
    for (const Fall& f : faelle)
        EXPECT_EQ(GlobaleSuche::vergleiche(QString::fromUtf8(f.wert), QString::fromUtf8(f.text), f.ganz), f.erwartet)
            << f.wert << " / " << f.text << " / " << f.ganz;
}

// The text forms matter because the search compares them with what the user types: decimal comma,
// no thousands separator, German date order, and an empty text for a null value.
TEST(GlobaleSucheVergleich, ValuesAsTextAndTheDateWindow)
{
    EXPECT_EQ(GlobaleSuche::feldText(QVariant(1234.5)), "1234,5");
    EXPECT_EQ(GlobaleSuche::feldText(QVariant(100105)), "100105");
    EXPECT_EQ(GlobaleSuche::feldText(QVariant(QDate(2011, 3, 31))), "31.03.2011");
    EXPECT_EQ(GlobaleSuche::feldText(QVariant(QTime(10, 30))), "10:30:00");
    EXPECT_EQ(GlobaleSuche::feldText(QVariant()), "");
    // 30-day steps, not calendar months.
    EXPECT_EQ(GlobaleSuche::datumVon(QDate(2012, 5, 31), 3), QDate(2012, 3, 2));
    // One step back from 31 May is 1 May, where a calendar month would give 30 April. The three
    // steps above are 90 days and end on 2 March instead of 29 February.
    EXPECT_EQ(GlobaleSuche::datumVon(QDate(2012, 5, 31), 1), QDate(2012, 5, 1));
    // These labels, arrow included, are what the search writes to the DATENBANK column, so the
    // expected lists further down must spell them the same way.
    EXPECT_EQ(GlobaleSuche::SuchArtText(GlobaleSuche::Eigentuemer), "Eigentümer->");
    EXPECT_EQ(GlobaleSuche::SuchArtText(GlobaleSuche::Lieferant), "Lieferant->");
}

// One hit as the search table holds it.
struct Treffer {
    QString datenbank, titel, feld, text;
    // The keys stay QVariant so that a key the hit does not have (null) can be told from the
    // number 0.
    QVariant onr, enr, knr, nr;
};

// The check boxes of the search panel.
struct Auswahl {
    // The defaults search all groups for a substring; a test changes only the switches it is
    // about.
    bool ganz = false, objekte = true, wohnungen = true, kontakte = true, buchungen = true;
};

// Fixture that owns the data module, fills the tables through small helpers and reads the hits
// back. The message recorder collects the messages, so tests can check their wording and also that
// none appeared.
class GlobaleSucheTest : public test::GlobalStateTest {
protected:
    std::unique_ptr<TU1_DM> u1;
    test::MessageRecorder meldungen;

    void SetUp() override
    {
        GlobalStateTest::SetUp();
        // A fatal failure in the base class only ends the base's own SetUp, so it has to be asked
        // for here before db() is used.
        if (HasFatalFailure())
            return;
        u1 = std::make_unique<TU1_DM>(db());
        // The global points to the object owned by u1 and is valid only as long as u1 holds it.
        U1_DM = u1.get();
        // Starting point of the tests: administrator 1 is current, but the houses of all
        // administrators are searched, and dated rows count for three 30-day steps.
        Vars->AktVerwNr = 1;
        Vars->AlleObjekte = 1;
        Vars->SuchMonate = 3;
        Vars->Geldsymbol = QStringLiteral("€");
        // Administrator 2 is the one the hidden house belongs to in the administrator test.
        db().execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (2, 'Andere Verwaltung') matching (NR)"));
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the global is cleared before its object goes, and the module
        // goes before the base class tears down its state. After an early return from SetUp u1 is
        // empty and reset does nothing.
        U1_DM = nullptr;
        u1.reset();
        GlobalStateTest::TearDown();
    }

    // Writes a house, or overwrites the one with the same number. The street is built from the
    // number, so house 7 is in "Lindenstraße 7", which the expected titles rely on.
    void haus(int onr, const QString& obez, int verwnr = 1, int bsonst = 0)
    {
        // Builds the column names GA1 to GA99 and as many zeros; both lists must stay equally
        // long, since they fill the column list and the value list of one statement.
        QStringList ga, zero;
        for (int i = 1; i <= 99; ++i) {
            ga << QStringLiteral("GA%1").arg(i);
            zero << QStringLiteral("0");
        }
        db().execute(QStringLiteral("update or insert into OBJEKTE (ONR, OBEZ, OSTRASSE, OPLZORT, BSONST, VERWNR, %1) "
                                    "values (:ONR, :OBEZ, :STR, '80331 München', :BS, :V, %2) matching (ONR)")
                         .arg(ga.join(u','), zero.join(u',')),
                     {{"ONR", onr}, {"OBEZ", obez}, {"STR", QStringLiteral("Lindenstraße %1").arg(onr)}, {"BS", bsonst}, {"V", verwnr}});
    }
    // A plain insert, so a second call with the same keys is not an update; call it before
    // bewohner or eigentuemer for the same unit, which can overwrite rows that already exist.
    void wohnung(int onr, int enr, const QString& ebez, const QString& art = QStringLiteral("Wohnung"))
    {
        db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (:O, :E, :B, :A)"),
                     {{"O", onr}, {"E", enr}, {"B", ebez}, {"A", art}});
    }
    // The unit number is taken from the account number: 100300 % 100000 is 300, divided by 100
    // gives unit 3. The last two digits are left out of it.
    void bewohner(int onr, int knr, const QString& name, const QString& vorname = {}, const QString& zusatz = {})
    {
        // A unit row brings its tenant and owner rows with it.
        db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, BNAME, BVNAME, BZUSATZ) values (:O, :K, :E, :N, :V, :Z) "
                                    "matching (ONR, KNR)"),
                     {{"O", onr}, {"K", knr}, {"E", (knr % 100000) / 100}, {"N", name}, {"V", vorname}, {"Z", zusatz}});
    }
    // An owner takes two rows: the name is in EIGADR under eignr, and EIGENTUEMER links house and
    // account to it. Reusing an eignr with another name renames the owner wherever that number is
    // linked.
    void eigentuemer(int onr, int knr, int eignr, const QString& name, const QString& vorname = {})
    {
        db().execute(QStringLiteral("update or insert into EIGADR (EIGNR, ENAME, EVNAME) values (:G, :N, :V) matching (EIGNR)"),
                     {{"G", eignr}, {"N", name}, {"V", vorname}});
        db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, EIGNR) values (:O, :K, :G) matching (ONR, KNR)"),
                     {{"O", onr}, {"K", knr}, {"G", eignr}});
    }
    // Without liefknr the row is reported as a contact, with one as a supplier. First name, suffix
    // and phone numbers are fixed because the expected titles contain them.
    void kontakt(int knr, const QString& name, const QVariant& liefknr = {})
    {
        db().execute(QStringLiteral("insert into LIEFERAN (KNR, NAME, VORNAME, ZUSATZ, TEL1, FAX, LIEFKNR) "
                                    "values (:K, :N, 'Eva', 'GmbH', '089 123', '089 124', :L)"),
                     {{"K", knr}, {"N", name}, {"L", liefknr}});
    }
    // Serves both TERMINE and NACHWEIS. A table name cannot be a bound parameter, so it is put
    // into the statement text; the values are bound.
    void termin(const char* tabelle, int nr, const QDate& datum, int objekt, const QString& betreff)
    {
        db().execute(QStringLiteral("insert into %1 (NR, DATUM, ZEIT, BETREFF, OBJEKT) values (:NR, :D, :Z, :B, :O)").arg(QLatin1String(tabelle)),
                     {{"NR", nr}, {"D", datum}, {"Z", QTime(10, 30)}, {"B", betreff}, {"O", objekt}});
    }
    // The house stands on both sides of the booking; knr is the debit account and the credit
    // account is always 1000.
    void buchung(int bnr, int onr, int knr, const QDate& datum, const QString& text, double betrag)
    {
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, DATUM, TEXT) "
                                    "values (:B, :O, :O, :K, 1000, :BT, :D, :T)"),
                     {{"B", bnr}, {"O", onr}, {"K", knr}, {"BT", betrag}, {"D", datum}, {"T", text}});
    }

    // A whole search as the main window starts it; the hits in their order.
    std::vector<Treffer> suchen(const QString& text, Auswahl a = Auswahl(), bool* ok = nullptr)
    {
        Dataset& ds = u1->SuchIBDataSet;
        u1->Suche(); // defines the fields of the hit table
        // Reopened before each search, so that a test can search repeatedly and count only the
        // hits of the last run.
        ds.close();
        ds.open();
        // Returns when the search has ended. The result is false after a database error, but true
        // when the search stopped at the hit limit.
        const bool r = u1->Suchen(text, a.ganz, a.objekte, a.wohnungen, a.kontakte, a.buchungen);
        if (ok)
            *ok = r;
        return treffer();
    }
    // Reads the hit table by row index, which keeps the order of the table. Tests that drive the
    // search themselves call it directly.
    std::vector<Treffer> treffer()
    {
        Dataset& ds = u1->SuchIBDataSet;
        std::vector<Treffer> r;
        for (int i = 0; i < ds.recordCount(); ++i) {
            auto v = [&](const char* f) { return ds.value(i, QString::fromLatin1(f)); };
            r.push_back({v("DATENBANK").toString(), v("TITEL").toString(), v("FELD").toString(), v("TEXT").toString(), v("ONR"), v("ENR"),
                         v("KNR"), v("NR")});
        }
        return r;
    }
    // Reduces the hits to their kind labels, so that one comparison covers which kinds were found,
    // how often and in which order.
    static QStringList arten(const std::vector<Treffer>& t)
    {
        QStringList r;
        for (const Treffer& x : t)
            r << x.datenbank;
        return r;
    }
};

// Every statement runs against the program's schema, for all administrators and for one.
TEST_F(GlobaleSucheTest, EveryStatementRunsInBothVariants)
{
    // 1 searches all houses, 0 only those of the current administrator.
    for (int alle : {1, 0}) {
        Vars->AlleObjekte = alle;
        bool ok = false;
        // A text that occurs nowhere keeps the hit limit from ending the search before the later
        // statements have had their turn.
        EXPECT_TRUE(suchen(QStringLiteral("nichts zu finden"), {}, &ok).empty());
        EXPECT_TRUE(ok) << alle;
    }
    EXPECT_TRUE(meldungen.messages.empty()) << meldungen.texts().join(u'|').toStdString();
    EXPECT_FALSE(u1->TempIBQuery.isOpen());
}

// One matching row per kind; the hits must come in the fixed order of the kinds, whatever the
// order of insertion.
TEST_F(GlobaleSucheTest, TitlesAndKeysPerKind)
{
    haus(7, QStringLiteral("Parkblick Korn"));
    wohnung(7, 3, QStringLiteral("Laden Korn"), QStringLiteral("Gewerbe"));
    bewohner(7, 100300, QStringLiteral("Korn"), QStringLiteral("Anna"));
    eigentuemer(7, 200301, 71, QStringLiteral("Korn"), QStringLiteral("Otto"));
    kontakt(5001, QStringLiteral("Korn"));
    // The supplier number alone makes this row a "Lieferant->"; the name still contains "Korn".
    kontakt(5002, QStringLiteral("Kornelius Bau"), 70001);
    // The dates hang on today because the date window is counted back from the current day.
    const QDate heute = QDate::currentDate();
    termin("TERMINE", 11, heute.addDays(-2), 7, QStringLiteral("Besichtigung Korn"));
    termin("NACHWEIS", 12, heute.addDays(-1), 7, QStringLiteral("Brief an Korn"));
    buchung(31, 7, 100300, heute, QStringLiteral("Miete Korn"), 450);

    const auto t = suchen(QStringLiteral("korn"));
    // Must be fatal: the loop below reads t[i] for each expected row and would run past the end of
    // a shorter result.
    ASSERT_EQ(arten(t), QStringList({"Objekt->", "Wohnung->", "Bewohner->", "Eigentümer->", "Kontakt->", "Lieferant->", "Termine->",
                                     "Nachweis->", "Buchung->"}));
    const QString d2 = heute.addDays(-2).toString(QStringLiteral("dd.MM.yyyy"));
    const QString d1 = heute.addDays(-1).toString(QStringLiteral("dd.MM.yyyy"));
    // The last four values are house, unit, account and record number. Contacts, appointments and
    // evidence carry only the record number, even though the appointment row names house 7; a
    // booking carries all four.
    const std::vector<Treffer> erwartet = {
        {"Objekt->", "Haus 007 Parkblick Korn, Lindenstraße 7", "OBEZ", "Parkblick Korn", 7, {}, {}, {}},
        {"Wohnung->", "Haus 007 Whg. 003 Laden Korn, Gewerbe", "EBEZ", "Laden Korn", 7, 3, {}, {}},
        {"Bewohner->", "Haus 007 B.003.00 Korn Anna", "BNAME", "Korn", 7, 3, 100300, {}},
        {"Eigentümer->", "Haus 007 E.003.01 Korn Otto", "ENAME", "Korn", 7, 3, 200301, {}},
        {"Kontakt->", "Kontakt: Korn Eva GmbHTel. 089 123 Fax 089 124", "NAME", "Korn", {}, {}, {}, 5001},
        {"Lieferant->", "Lieferant: Kornelius Bau Eva GmbHTel. 089 123 Fax 089 124", "NAME", "Kornelius Bau", {}, {}, {}, 5002},
        {"Termine->", "Termin: " + d2 + " 10:30:00 Uhr Besichtigung Korn", "BETREFF", "Besichtigung Korn", {}, {}, {}, 11},
        {"Nachweis->", "Nachweis: " + d1 + " 10:30:00 Uhr Brief an Korn", "BETREFF", "Brief an Korn", {}, {}, {}, 12},
        {"Buchung->", "Buchung: " + heute.toString(QStringLiteral("dd.MM.yyyy")) + " Miete Korn   450,00 €  (Haus 007  Kto. B.003.00)",
         "TEXT", "Miete Korn", 7, 3, 100300, 31},
    };
    for (size_t i = 0; i < erwartet.size(); ++i) {
        const Treffer& e = erwartet[i];
        SCOPED_TRACE(e.datenbank.toStdString());
        EXPECT_EQ(t[i].titel, e.titel);
        EXPECT_EQ(t[i].feld, e.feld);
        EXPECT_EQ(t[i].text, e.text);
        // Null equals only null. Comparing toInt() alone would not do, since a null QVariant also
        // converts to 0.
        auto gleich = [](const QVariant& a, const QVariant& b) { return a.isNull() ? b.isNull() : (!b.isNull() && a.toInt() == b.toInt()); };
        EXPECT_TRUE(gleich(t[i].onr, e.onr)) << t[i].onr.toString().toStdString();
        EXPECT_TRUE(gleich(t[i].enr, e.enr)) << t[i].enr.toString().toStdString();
        EXPECT_TRUE(gleich(t[i].knr, e.knr)) << t[i].knr.toString().toStdString();
        EXPECT_TRUE(gleich(t[i].nr, e.nr)) << t[i].nr.toString().toStdString();
    }
}

// The booking title with a thousands amount, on a fixed day.
TEST_F(GlobaleSucheTest, BookingTitleOnAFixedDay)
{
    haus(7, QStringLiteral("Parkblick"));
    buchung(40, 7, 100100, QDate(2011, 3, 31), QStringLiteral("Miete März"), 1234.5);
    // The day and the currency symbol are handed over directly, so the result does not depend on
    // the clock: seen from 15 April 2011 the booking is 15 days old.
    GlobaleSuche::Umgebung u;
    u.heute = QDate(2011, 4, 15);
    u.geldsymbol = QStringLiteral("€");
    GlobaleSuche::Optionen o;
    o.buchungen = true;
    u1->Suche();
    u1->SuchIBDataSet.open();
    u1->Suche().starten(QStringLiteral("März"), o, u);
    // The steps do the work inside the condition; weiter returns false once the search has ended.
    while (u1->Suche().weiter(0)) {
    }
    const auto t = treffer();
    ASSERT_EQ(t.size(), 1u);
    // The title formats the amount as money, 1.234,50, whereas feldText turns the same number into
    // 1234,5.
    EXPECT_EQ(t[0].titel, "Buchung: 31.03.2011 Miete März   1.234,50 €  (Haus 007  Kto. B.001.00)");
    EXPECT_EQ(t[0].nr.toInt(), 40);
    // The unit comes out of the debit account: 100100 gives 1.
    EXPECT_EQ(t[0].enr.toInt(), 1);
}

// A row is judged by the first column that contains the text; a later column with a better match
// does not rescue it.
TEST_F(GlobaleSucheTest, WholeWordsAndTheDecidingColumn)
{
    haus(7, QStringLiteral("Parkblick"));
    bewohner(7, 100100, QStringLiteral("Obermeier"), {}, QStringLiteral("Meier"));
    bewohner(7, 100200, QStringLiteral("Meier"));
    bewohner(7, 100300, QStringLiteral("Hans Meier"));
    bewohner(7, 100400, QStringLiteral("Meier, Hans"));
    Auswahl nurWohnungen;
    // Tenants belong to the units switch, so it alone stays on.
    nurWohnungen.objekte = nurWohnungen.kontakte = nurWohnungen.buchungen = false;

    // As a substring the text is in all four names.
    EXPECT_EQ(suchen(QStringLiteral("Meier"), nurWohnungen).size(), 4u);
    nurWohnungen.ganz = true;
    const auto t = suchen(QStringLiteral("Meier"), nurWohnungen);
    QList<int> konten;
    for (const Treffer& x : t)
        konten << x.knr.toInt();
    // Obermeier decides its row (BNAME before BZUSATZ); "Meier, Hans" has no blank after the word.
    EXPECT_EQ(konten, QList<int>({100200, 100300}));
}

// Numbers are searched in their text form, so part of an account number is enough.
TEST_F(GlobaleSucheTest, AccountNumbersAndHouseNumbersAsText)
{
    haus(77, QStringLiteral("Parkblick"));
    wohnung(77, 1, QStringLiteral("EG"));
    bewohner(77, 100100, QStringLiteral("Schulz")); // the tenant row the unit brought
    eigentuemer(77, 200100, 701, QStringLiteral("Berger"));
    const QDate heute = QDate::currentDate();
    termin("TERMINE", 1, heute, 77, QStringLiteral("Begehung"));
    termin("NACHWEIS", 2, heute, 77, QStringLiteral("Protokoll"));
    buchung(5, 77, 1000, heute, QStringLiteral("Strom"), 12);

    // The tenant's account holds the text.
    auto t = suchen(QStringLiteral("0010"));
    // 100100 and 200100 both contain 0010 from their second digit on; the booking's account 1000
    // does not.
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].datenbank, "Bewohner->");
    EXPECT_EQ(t[0].feld, "KNR");
    EXPECT_EQ(t[1].datenbank, "Eigentümer->");

    // The house number: compared for the house, never for units, persons and
    // bookings; the house column of appointments and evidence is compared.
    t = suchen(QStringLiteral("77"));
    EXPECT_EQ(arten(t), QStringList({"Objekt->", "Termine->", "Nachweis->"}));
    // The street "Lindenstraße 77" contains the text too, so ONR here also shows that the house
    // number is compared before the street.
    EXPECT_EQ(t[0].feld, "ONR");
    EXPECT_EQ(t[1].feld, "OBJEKT");
}

// House 0 holds the same word as house 1 and still must not appear.
TEST_F(GlobaleSucheTest, HouseZeroIsNeverAHit)
{
    haus(0, QStringLiteral("Gemeinsam Sonderwort"));
    haus(1, QStringLiteral("Haus Sonderwort"));
    const auto t = suchen(QStringLiteral("Sonderwort"));
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].onr.toInt(), 1);
}

// The window includes its first day: with three steps a row 90 days old is found and one 91 days
// old is not, for appointments, evidence and bookings alike.
TEST_F(GlobaleSucheTest, DateWindowInThirtyDaySteps)
{
    haus(7, QStringLiteral("Parkblick"));
    const QDate heute = QDate::currentDate();
    termin("TERMINE", 1, heute.addDays(-90), 7, QStringLiteral("Termin Fenster 90"));
    termin("TERMINE", 2, heute.addDays(-91), 7, QStringLiteral("Termin Fenster 91"));
    termin("NACHWEIS", 3, heute.addDays(-91), 7, QStringLiteral("Nachweis Fenster 91"));
    buchung(1, 7, 1000, heute.addDays(-90), QStringLiteral("Buchung Fenster 90"), 1);
    buchung(2, 7, 1000, heute.addDays(-91), QStringLiteral("Buchung Fenster 91"), 1);
    auto t = suchen(QStringLiteral("Fenster"));
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].text, "Termin Fenster 90");
    EXPECT_EQ(t[1].text, "Buchung Fenster 90");
    // Four steps reach back 120 days and take in all five rows.
    Vars->SuchMonate = 4;
    EXPECT_EQ(suchen(QStringLiteral("Fenster")).size(), 5u);
}

// House 3 belongs to administrator 2, and everything but the contact hangs on that house.
TEST_F(GlobaleSucheTest, OtherAdministratorsStayHiddenExceptContacts)
{
    haus(3, QStringLiteral("Zanderhof"), 2);
    wohnung(3, 1, QStringLiteral("Zander EG"));
    bewohner(3, 100100, QStringLiteral("Zander"));
    eigentuemer(3, 200100, 31, QStringLiteral("Zander"));
    const QDate heute = QDate::currentDate();
    termin("TERMINE", 1, heute, 3, QStringLiteral("Zander"));
    termin("NACHWEIS", 2, heute, 3, QStringLiteral("Zander"));
    buchung(1, 3, 1000, heute, QStringLiteral("Zander"), 1);
    kontakt(5001, QStringLiteral("Zander"));

    Vars->AlleObjekte = 0;
    // A contact has no house and therefore no administrator to filter by.
    EXPECT_EQ(arten(suchen(QStringLiteral("Zander"))), QStringList({"Kontakt->"}));
    Vars->AktVerwNr = 2;
    // Eight is one hit each for house, unit, tenant, owner, contact, appointment, evidence and
    // booking.
    EXPECT_EQ(suchen(QStringLiteral("Zander")).size(), 8u);
    Vars->AktVerwNr = 1;
    Vars->AlleObjekte = 1;
    EXPECT_EQ(suchen(QStringLiteral("Zander")).size(), 8u);
}

// Fifty hits are allowed; the next one is still stored, then the search ends with a message.
TEST_F(GlobaleSucheTest, TheFiftyFirstHitEndsTheSearch)
{
    for (int onr = 1; onr <= 60; ++onr)
        haus(onr, QStringLiteral("Gartenstadt %1").arg(onr));
    kontakt(5001, QStringLiteral("Gartenstadt GmbH"));
    QStringList beschriftungen;
    // The callbacks refer to local variables of this test, so no search may run on this object
    // after the test body has ended.
    u1->Suche().beschriftung = [&](const QString& b) { beschriftungen << b; };
    bool vorher = false;
    // Called between storing hit 51 and showing the message, so the window can bring its list up
    // to date before the user has to answer.
    u1->Suche().vorGrenzMeldung = [&] { vorher = meldungen.messages.empty() && u1->SuchIBDataSet.recordCount() == 51; };
    bool ok = false;
    const auto t = suchen(QStringLiteral("Gartenstadt"), {}, &ok);
    // Reaching the limit counts as a regular end, not as an error.
    EXPECT_TRUE(ok);
    ASSERT_EQ(t.size(), 51u);
    // removeDuplicates returns how many entries it removed: 50 of 51 means that a single kind is
    // left.
    EXPECT_EQ(arten(t).removeDuplicates(), 50); // houses only: the contact was never searched
    EXPECT_TRUE(vorher);
    EXPECT_EQ(meldungen.texts(),
              QStringList({"Die Suche nach 'Gartenstadt' ergab mehr als 50 Treffer. Bitte einen eindeutigeren Suchbegriff eingeben."}));
    EXPECT_EQ(beschriftungen.first(), "Suche läuft. Bitte warten...");
    EXPECT_EQ(beschriftungen.last(), "Treffer 51");
    EXPECT_EQ(u1->Suche().trefferText(3, 51), "Treffer 3 von 51 für ->Gartenstadt");
    EXPECT_FALSE(u1->TempIBQuery.isOpen());
}

// The scan gives the window its turn between short steps and can be stopped.
TEST_F(GlobaleSucheTest, RunsInStepsAndStops)
{
    haus(7, QStringLiteral("Parkblick"));
    {
        Query ins(db(), QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, BNAME) values (7, :K, :E, :N)"));
        for (int i = 1; i <= 400; ++i) {
            // Accounts run from 100100 for unit 1 to 140000 for unit 400.
            ins.bind(QStringLiteral("K"), 100000 + i * 100);
            ins.bind(QStringLiteral("E"), i);
            // Each fortieth tenant is a Fischer, which makes 10 hits in 400 rows, spread far
            // enough apart to stop between them.
            ins.bind(QStringLiteral("N"), i % 40 == 0 ? QStringLiteral("Fischer %1").arg(i) : QStringLiteral("Name %1").arg(i));
            ins.exec();
        }
    }
    const size_t ganz = suchen(QStringLiteral("Fischer")).size();
    EXPECT_EQ(ganz, 10u);

    Dataset& ds = u1->SuchIBDataSet;
    ds.close();
    ds.open();
    // SucheBeginnen only starts the search; the calls to weiter carry it on.
    u1->SucheBeginnen(QStringLiteral("Fischer"), false, true, true, true, true);
    // Starts at 1 because the last call, the one that returns false, is a step as well.
    int schritte = 1;
    while (u1->Suche().weiter(1))
        ++schritte;
    EXPECT_GT(schritte, 5);
    // Cutting the scan into steps must neither lose nor repeat a hit.
    EXPECT_EQ(size_t(ds.recordCount()), ganz);

    ds.close();
    ds.open();
    u1->SucheBeginnen(QStringLiteral("Fischer"), false, true, true, true, true);
    // The assertion also ends the loop: if the search finished before the third hit, the count
    // would never get there.
    while (ds.recordCount() < 3)
        ASSERT_TRUE(u1->Suche().weiter(1));
    u1->Suche().abbrechen();
    EXPECT_FALSE(u1->Suche().laeuft());
    // After a stop weiter does nothing more and reports the end, so a caller's loop simply runs
    // out.
    EXPECT_FALSE(u1->Suche().weiter(0));
    EXPECT_EQ(ds.recordCount(), 3);
    EXPECT_FALSE(u1->TempIBQuery.isOpen());
}

// A database error ends the search with a message; the hits found so far stay.
TEST_F(GlobaleSucheTest, DatabaseErrorIsReportedAndHitsStay)
{
    haus(7, QStringLiteral("Kastanienhof"));
    kontakt(5001, QStringLiteral("Kastanie"));
    // Removing a column that the contact statement reads makes this one statement fail, after the
    // houses have already been searched.
    db().execute(QStringLiteral("alter table LIEFERAN drop VZWECK2"));
    // Firebird carries out a schema change only at commit; without it the search would still find
    // the column.
    db().commitRetaining();
    bool ok = true;
    const auto t = suchen(QStringLiteral("Kastanie"), {}, &ok);
    EXPECT_FALSE(ok);
    // The contact would have matched as well; only the house found before the error is left.
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].datenbank, "Objekt->");
    ASSERT_EQ(meldungen.messages.size(), 1u);
    EXPECT_TRUE(meldungen.texts().first().startsWith(QStringLiteral("Die Suche wurde wegen eines Datenbankfehlers abgebrochen.")));
    // The message passes on the database's own error text, recognisable by the name of the missing
    // column.
    EXPECT_TRUE(meldungen.texts().first().contains(QStringLiteral("VZWECK2")));
    // After an error the query must be closed and the search ended, just as after a normal end.
    EXPECT_FALSE(u1->TempIBQuery.isOpen());
    EXPECT_FALSE(u1->Suche().laeuft());
}

}

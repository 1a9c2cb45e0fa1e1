#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "receivables/tests/SollstellungslaufFixture.h"

namespace domv::test {
namespace {

using L = Sollstellungslauf;

TEST(Sollstellungsregeln, ZahlungFaelligFollowsTheIntervalOfTheKind)
{
    struct Fall {
        int soll, monat;
        QList<int> faellig;
    };
    const QList<Fall> faelle{
        {1, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {2, 2, {2, 5, 8, 11}},
        {3, 6, {6, 12}},
        {4, 12, {12}},
        {5, 2, {2, 4, 6, 8, 10, 12}},
        {0, 1, {}},
        {6, 1, {}},
    };
    for (const Fall& f : faelle) {
        QList<int> ist;
        for (int p = 1; p <= 12; ++p)
            if (L::ZahlungFaellig(f.soll, f.monat, p))
                ist << p;
        EXPECT_EQ(ist, f.faellig) << "Intervall " << f.soll << " Monat " << f.monat;
    }
}

TEST(Sollstellungsregeln, MonatsAnteilOfAThirtyDayMonth)
{
    const QDate erster(2010, 6, 1), letzter(2010, 6, 30);
    struct Fall {
        QDate beginn, ende;
        double anteil;
    };
    const QList<Fall> faelle{
        {QDate(2010, 6, 16), {}, 15.0 / 30},
        {QDate(2010, 6, 30), {}, 1.0 / 30},
        {QDate(2010, 6, 10), QDate(2010, 6, 20), 11.0 / 30},
        {QDate(2010, 6, 10), QDate(2010, 6, 30), 21.0 / 30},
        {QDate(2009, 1, 1), QDate(2010, 6, 10), 10.0 / 30},
        {QDate(2009, 1, 1), QDate(2010, 6, 30), 1.0},
        {{}, {}, 1.0},
        {QDate(2009, 1, 1), QDate(2010, 5, 31), 0.0},
        {QDate(2010, 7, 1), {}, 0.0},
    };
    for (const Fall& f : faelle)
        EXPECT_DOUBLE_EQ(L::MonatsAnteil(f.beginn, f.ende, erster, letzter), f.anteil)
            << f.beginn.toString(Qt::ISODate).toStdString() << " " << f.ende.toString(Qt::ISODate).toStdString();
}

class Lauf : public SollstellungslaufTest {
protected:
    // House 1 with two units: tenant Maier (due day 15, 500 rent from 2010,
    // 520 from July, 80 service charges), tenant Kurz (begins 16 May, no due day),
    // a vacancy, and owner Ernst of unit 1 (house money 200).
    void musterlauf()
    {
        sollhaus(1);
        einheit(1, 1);
        einheit(1, 2, QStringLiteral("OG rechts"));
        einheit(1, 3, QStringLiteral("DG"));
        mieterDaten(1, 100100, {{QStringLiteral("BNAME"), QStringLiteral("Maier")}, {QStringLiteral("BVNAME"), QStringLiteral("Max")},
                                {QStringLiteral("SOLLTAG"), 15}, {QStringLiteral("BLASTJA"), QStringLiteral("J")},
                                {QStringLiteral("VBEGINN"), QDate(2009, 1, 1)}, {QStringLiteral("BEWSTATUS"), 0}});
        mieterDaten(1, 100200, {{QStringLiteral("BNAME"), QStringLiteral("Kurz")}, {QStringLiteral("BVNAME"), QStringLiteral("Karl")},
                                {QStringLiteral("SOLLTAG"), QVariant()}, {QStringLiteral("BLASTJA"), QStringLiteral("N")},
                                {QStringLiteral("VBEGINN"), QDate(2010, 5, 17)}, {QStringLiteral("BEWSTATUS"), 0}});
        mieterDaten(1, 100300, {{QStringLiteral("BNAME"), QStringLiteral("Leer")}, {QStringLiteral("BEWSTATUS"), 1}});
        staffel(1, 100100, 1, {{QDate(2010, 1, 1), 500.0}, {QDate(2010, 7, 1), 520.0}});
        staffel(1, 100100, 3, {{QDate(2010, 1, 1), 80.0}});
        staffel(1, 100200, 1, {{QDate(2010, 1, 1), 600.0}});
        staffel(1, 100300, 1, {{QDate(2010, 1, 1), 450.0}});
        eigentuemerPerson(1, 200100, 1, QStringLiteral("Ernst"));
        staffel(1, 200100, 1, {{QDate(2009, 1, 1), 200.0}});
        db().commitRetaining();
    }
    QString zeile(const QString& sql) { return value(sql).toString(); }
    // The houses 1 (as above) and 2 (one tenant, rent 300), both chosen.
    void zweiHaeuser()
    {
        musterlauf();
        sollhaus(2);
        einheit(2, 1);
        staffel(2, 100100, 1, {{QDate(2010, 1, 1), 300.0}});
        db().commitRetaining();
        lauf->AlleHaeuser = true;
        lauf->HausListe = {1, 2};
    }
};

TEST_F(Lauf, MayPostsOneOpenItemPerPersonOverTheDueKinds)
{
    musterlauf();
    // Without RadioButtonDatum the date entered is ignored: no question.
    EXPECT_EQ(lauf->Sollstellen(QStringLiteral("01.07.2010")), L::Ausgang::Erstellt);
    EXPECT_TRUE(messages.messages.empty());

    EXPECT_EQ(lauf->Anzahl(), 3);
    EXPECT_EQ(smonat(1), QStringLiteral("000010000000"));
    // Maier: rent and service charges, one split item, dated on his due day.
    Query q(db(), QStringLiteral("select KSOLL, KHABEN, BETRAG, DATUM, TEXT, SPLITNR, OPNR from BUCHUNG where KSOLL>=100000 "
                                 "order by KSOLL, KHABEN"));
    q.exec();
    QStringList zeilen;
    QSet<int> splits;
    while (q.next()) {
        zeilen << QStringLiteral("%1 %2 %3 %4 %5")
                      .arg(q.value(0).toInt())
                      .arg(q.value(1).toInt())
                      .arg(q.value(2).toDouble(), 0, 'f', 2)
                      .arg(q.value(3).toDate().toString(QStringLiteral("dd.MM.yyyy")), q.value(4).toString());
        if (q.value(0).toInt() == 100100)
            splits << q.value(5).toInt();
    }
    EXPECT_EQ(zeilen, (QStringList{
                          QStringLiteral("100100 60000 500.00 15.05.2010 Miete 05.10 Maier Max, EG links"),
                          QStringLiteral("100100 60020 80.00 15.05.2010 Miete 05.10 Maier Max, EG links"),
                          // from the 17th: 15/31 of 600
                          QStringLiteral("100200 60000 290.32 01.05.2010 Miete 05.10 Kurz Karl, OG rechts"),
                          QStringLiteral("200100 60100 200.00 01.05.2010 Hausgeld 05.10 Ernst Eva, EG links"),
                      }));
    ASSERT_EQ(splits.size(), 1);
    EXPECT_GT(*splits.begin(), 0);
    EXPECT_EQ(value(QStringLiteral("select BETRAG from SPLITBUCH where BNR=:B"), {{QStringLiteral("B"), *splits.begin()}}).toDouble(), 580.0);

    Dataset& r = u1->ASollMemData;
    ASSERT_EQ(r.recordCount(), 3);
    EXPECT_EQ(r.value(0, QStringLiteral("KNR")).toString(), TVarsRoutines::KNRToStr(100100));
    EXPECT_EQ(r.value(0, QStringLiteral("DATUM")).toString(), QStringLiteral("15.05.2010"));
    EXPECT_EQ(r.value(0, QStringLiteral("LS")).toString(), QStringLiteral("J"));
    EXPECT_DOUBLE_EQ(r.value(0, QStringLiteral("BETRAG")).toDouble(), 580.0);
}

TEST_F(Lauf, ProRataAmountsAreRoundedPerKindAndAFixedDateTakesItsSteps)
{
    musterlauf();
    mieterDaten(1, 100100, {{QStringLiteral("VBEGINN"), QDate(2010, 6, 16)}});
    mieterDaten(1, 100200, {{QStringLiteral("VENDE"), QDate(2010, 5, 31)}});
    lauf->Monat = 6;
    lauf->MitDatum = true;
    messages.answers = {mrYes}; // the date lies in July: go on
    EXPECT_EQ(lauf->Sollstellen(QStringLiteral("01.07.2010")), L::Ausgang::Erstellt);
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(messages.messages.front().text, L::kMsgAndererMonat);
    // 15/30 of the July step 520 and of 80; every debit on the date entered; Kurz has left.
    EXPECT_EQ(zeile(QStringLiteral("select list(KSOLL || ':' || BETRAG || ':' || DATUM, ' ') from (select * from BUCHUNG "
                                   "where KSOLL>=100000 order by KSOLL, KHABEN)")),
              QStringLiteral("100100:260.00:2010-07-01 100100:40.00:2010-07-01 200100:200.00:2010-07-01"));
}

TEST_F(Lauf, AHouseWithNothingDueIsMarkedAndTheRunSaysSo)
{
    sollhaus(2);
    einheit(2, 1);
    staffel(2, 100100, 1, {{QDate(2010, 1, 1), 500.0}});
    for (int knr : {60000, 60010, 60020, 60030, 60100, 60110})
        vzArt(2, knr, 2, 1);
    db().commitRetaining();
    lauf->HausNr = 2;
    lauf->Monat = 2;
    EXPECT_EQ(lauf->Sollstellen(QString()), L::Ausgang::KeineZahlungen);
    EXPECT_EQ(smonat(2), QStringLiteral("010000000000"));
    EXPECT_EQ(buchungen(), 0);
    EXPECT_TRUE(messages.contains(QStringLiteral("Es sind keine Sollstellungen für Februar 2010 erforderlich.")));
}

TEST_F(Lauf, RepostQuestionsDecideWhichHousesArePosted)
{
    zweiHaeuser();
    EXPECT_EQ(lauf->MonatsStatusLaden()[4], L::NichtGebucht);
    EXPECT_EQ(smonat(2), QStringLiteral("000000000000")); // a first look creates the row

    // House 1 alone: May is partly posted.
    lauf->AlleHaeuser = false;
    lauf->HausNr = 1;
    ASSERT_EQ(lauf->Sollstellen(QString()), L::Ausgang::Erstellt);
    lauf->AlleHaeuser = true;
    EXPECT_EQ(lauf->MonatsStatusLaden()[4], L::Teilweise);

    // Yes: only house 2.
    messages.answers = {mrYes};
    ASSERT_EQ(lauf->Sollstellen(QString()), L::Ausgang::Erstellt);
    EXPECT_EQ(messages.messages.back().text, L::kMsgTeilweise);
    EXPECT_EQ(buchungen(1), 4);
    EXPECT_EQ(buchungen(2), 1);
    EXPECT_EQ(lauf->MonatsStatusLaden()[4], L::Gebucht);

    // Posted everywhere; No changes nothing.
    messages.messages.clear();
    messages.answers = {mrNo};
    EXPECT_EQ(lauf->Sollstellen(QString()), L::Ausgang::Abgebrochen);
    EXPECT_EQ(messages.messages.back().text, L::kMsgErneut);
    EXPECT_EQ(buchungen(), 5);
    EXPECT_EQ(smonat(1) + smonat(2), QStringLiteral("000010000000000010000000"));

    // Partly posted again (June of house 1 only), No then Yes: every house again.
    lauf->Monat = 6;
    lauf->AlleHaeuser = false;
    ASSERT_EQ(lauf->Sollstellen(QString()), L::Ausgang::Erstellt);
    lauf->AlleHaeuser = true;
    messages.answers = {mrNo, mrYes};
    ASSERT_EQ(lauf->Sollstellen(QString()), L::Ausgang::Erstellt);
    EXPECT_EQ(messages.messages.back().text, L::kMsgAlleErneut);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KSOLL>=100000 and ONRSOLL=1 and DATUM>='2010-06-01'")).toInt(), 8);
}

TEST_F(Lauf, AFailureInTheSecondHouseKeepsTheFirst)
{
    zweiHaeuser();
    lauf->MonatsStatusLaden();

    // Another workstation holds the flag row of house 2.
    Database andere;
    andere.open(db().path());
    andere.execute(QStringLiteral("update SOLLGEST set SMONAT=SMONAT where ONR=2 and JAHR=2010"));

    EXPECT_EQ(lauf->Sollstellen(QString()), L::Ausgang::Fehler);
    andere.rollbackRetaining();
    andere.close();

    ASSERT_FALSE(messages.messages.empty());
    const Message& m = messages.messages.back();
    EXPECT_TRUE(m.taskDialog);
    EXPECT_EQ(m.instruction, QStringLiteral("Ein Fehler ist aufgetreten."));
    // The losing run names the other workstation, not the user's input.
    EXPECT_EQ(m.text, QStringLiteral("Die Sollstellungen des Objekts 2 werden gerade an einem anderen Arbeitsplatz erzeugt. "
                                     "Warten Sie, bis der Lauf dort beendet ist, und starten Sie ihn dann erneut."));
    EXPECT_EQ(m.text, L::BelegtText(2));
    db().rollbackRetaining(); // house 1 was committed by the run itself
    EXPECT_EQ(smonat(1), QStringLiteral("000010000000"));
    EXPECT_EQ(buchungen(1), 4);
    EXPECT_EQ(smonat(2), QStringLiteral("000000000000"));
    EXPECT_EQ(buchungen(2), 0);
}

TEST_F(Lauf, AnOwnerUnderASpecialPropertyContractIsPostedWithItsAccount)
{
    musterlauf();
    db().execute(QStringLiteral("insert into SEVERTRAG (ONR, SEVKNR, EIGKNR, EIGNR, HGWEG, DATUMVON, DATUMBIS) "
                                "values (1, 300100, 200100, 1, 0, '2010-01-01', '2010-12-31')"));
    EXPECT_EQ(u1->SEVKontoZuEigentuemer(1, 200100, QDate(2010, 5, 1)), 300100);
    EXPECT_EQ(u1->SEVKontoZuEigentuemer(1, 200100, QDate(2011, 1, 1)), 0);
    EXPECT_EQ(u1->SEVKontoZuEigentuemer(1, 100100, QDate(2010, 5, 1)), 0);
    // A contract without an end date runs on; one that has not started does not count yet.
    db().execute(QStringLiteral("update SEVERTRAG set DATUMBIS = null"));
    EXPECT_EQ(u1->SEVKontoZuEigentuemer(1, 200100, QDate(2011, 1, 1)), 300100);
    EXPECT_EQ(u1->SEVKontoZuEigentuemer(1, 200100, QDate(2009, 12, 31)), 0);
    ASSERT_EQ(lauf->Sollstellen(QString()), L::Ausgang::Erstellt);
    EXPECT_EQ(value(QStringLiteral("select SEVKNR from BUCHUNG where KSOLL=200100")).toInt(), 300100);
}

TEST_F(Lauf, AnEnteredDateThatIsNoDateChangesNothing)
{
    musterlauf();
    lauf->MitDatum = true;
    EXPECT_EQ(lauf->Sollstellen(QStringLiteral("31.02.2010")), L::Ausgang::Fehler);
    EXPECT_TRUE(messages.contains(QStringLiteral("Die Sollstellungen konnten aufgrund eines Fehlers nicht erzeugt werden.")));
    EXPECT_EQ(buchungen(), 0);
    EXPECT_TRUE(smonat(1).isEmpty());
}

}
}

// DATEV clients and account links: defaults, required entries, the house lists
// (a house belongs to one client), the chart's class filter and the links.
#include "accounting/DatevKontenrahmen.h"
#include "accounting/DatevMandanten.h"
#include "accounting/tests/DatevFixture.h"

using namespace domv;
using namespace domv::test;

namespace {
DatevMandanten::Daten ausgefuellt(const QString& name)
{
    DatevMandanten::Daten d = DatevMandanten::neu();
    d.name = name;
    d.steuerberater = QStringLiteral("Kanzlei Klein");
    d.sachbearb = QStringLiteral("AB");
    d.pfad = QStringLiteral("/tmp/datev");
    return d;
}
}

TEST_F(DatevTest, ANewClientGetsItsDefaultsAndTheFolderItsSlash)
{
    const QString alt = UserDatenPfad;
    UserDatenPfad = ziel.path() + u'/';
    const DatevMandanten::Daten neu = DatevMandanten::neu();
    UserDatenPfad = alt;
    EXPECT_EQ(neu.beraterNr, QStringLiteral("1"));
    EXPECT_EQ(neu.mandantenNr, QStringLiteral("1"));
    EXPECT_TRUE(neu.onrText);
    EXPECT_EQ(neu.pfad, ziel.path() + u'/');

    DatevMandanten::Daten d = ausgefuellt(QStringLiteral("WEG Park"));
    d.objekte = QStringLiteral(";1;");
    const int nr = DatevMandanten::speichern(db(), d);
    db().rollbackRetaining(); // committed by the save itself
    EXPECT_EQ(value(QStringLiteral("select ONRTEXT from DATEVMAN where NR=:N"), {{QStringLiteral("N"), nr}}).toString(), QStringLiteral("J"));
    EXPECT_EQ(value(QStringLiteral("select BERATERNR from DATEVMAN where NR=:N"), {{QStringLiteral("N"), nr}}).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select MANDANTENNR from DATEVMAN where NR=:N"), {{QStringLiteral("N"), nr}}).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select PFAD from DATEVMAN where NR=:N"), {{QStringLiteral("N"), nr}}).toString(),
              QStringLiteral("/tmp/datev/"));
    EXPECT_EQ(value(QStringLiteral("select DATEVOBE || DATUMDRUCK || KENNWORT from DATEVMAN where NR=:N"), {{QStringLiteral("N"), nr}})
                  .toString(),
              QStringLiteral("JNN"));

    // The DATEV format unless the older transfer files are chosen; a client of
    // an older version (no value) exports the DATEV format.
    EXPECT_EQ(neu.format, DatevMandant::Dateiformat::DatevFormat);
    EXPECT_EQ(value(QStringLiteral("select DATEIFORMAT from DATEVMAN where NR=:N"), {{QStringLiteral("N"), nr}}).toInt(), 0);
    d = DatevMandanten::lesen(db(), nr);
    d.format = DatevMandant::Dateiformat::Uebergabedateien;
    DatevMandanten::speichern(db(), d);
    EXPECT_EQ(DatevMandanten::lesen(db(), nr).format, DatevMandant::Dateiformat::Uebergabedateien);
    EXPECT_EQ(DatevMandant::lesen(db(), nr).format, DatevMandant::Dateiformat::Uebergabedateien);
    db().execute(QStringLiteral("update DATEVMAN set DATEIFORMAT=null where NR=:N"), {{QStringLiteral("N"), nr}});
    EXPECT_EQ(DatevMandant::lesen(db(), nr).format, DatevMandant::Dateiformat::DatevFormat);
}

TEST_F(DatevTest, AHouseOfOneClientIsOfferedToAnotherOnlyOnceRemoved)
{
    haus(3, QStringLiteral("Hinterhaus"));
    DatevMandanten::Daten a = ausgefuellt(QStringLiteral("A"));
    a.objekte = QStringLiteral(";2;1;");
    a.nr = DatevMandanten::speichern(db(), a);
    DatevMandanten::Daten b = ausgefuellt(QStringLiteral("B"));

    auto lb = DatevMandanten::hauslisten(db(), b, true, 1);
    EXPECT_EQ(lb.frei, QStringList{QStringLiteral("003->Hinterhaus, Lindenstraße 1")});
    EXPECT_TRUE(lb.zugeordnet.isEmpty());
    const auto la = DatevMandanten::hauslisten(db(), a, true, 1);
    EXPECT_EQ(la.zugeordnet, (QStringList{QStringLiteral("002->Gartenhaus, Lindenstraße 1"), QStringLiteral("001->Parkhaus, Lindenstraße 1")}));
    EXPECT_EQ(DatevMandanten::objekteText(la.zugeordnet), QStringLiteral(";2;1;"));

    a.objekte = DatevMandanten::objekteText({la.zugeordnet[0]});
    DatevMandanten::speichern(db(), a);
    lb = DatevMandanten::hauslisten(db(), b, true, 1);
    EXPECT_EQ(lb.frei.size(), 2);
    EXPECT_TRUE(lb.frei.contains(QStringLiteral("001->Parkhaus, Lindenstraße 1")));

    // Deleting a client frees its houses at once.
    DatevMandanten::loeschen(db(), a.nr);
    db().rollbackRetaining();
    EXPECT_EQ(DatevMandanten::hauslisten(db(), b, true, 1).frei.size(), 3);
}

TEST_F(DatevTest, OnlyTheAdministratorsHousesWhenNotAllAreVisible)
{
    db().execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (2, 'Zweiter') matching (NR)"));
    db().execute(QStringLiteral("update OBJEKTE set VERWNR=2 where ONR=2"));
    const auto l = DatevMandanten::hauslisten(db(), ausgefuellt(QStringLiteral("B")), false, 2);
    EXPECT_EQ(l.frei, QStringList{QStringLiteral("002->Gartenhaus, Lindenstraße 1")});
}

TEST_F(DatevTest, SavingAClientChecksItsEntries)
{
    struct Fall {
        const char* name;
        std::function<void(DatevMandanten::Daten&)> aendern;
        int frei, zugeordnet;
        QString meldung;
        DatevMandanten::Seite seite;
    };
    using S = DatevMandanten::Seite;
    const Fall faelle[] = {
        {"complete", [](auto&) {}, 1, 1, QString(), S::Keine},
        {"no name", [](auto& d) { d.name = QStringLiteral("  "); }, 1, 1, DatevMandanten::kMsgPflichtfelder, S::Daten},
        {"no adviser", [](auto& d) { d.steuerberater.clear(); }, 1, 1, DatevMandanten::kMsgPflichtfelder, S::Daten},
        {"adviser number not a number", [](auto& d) { d.beraterNr = QStringLiteral("x"); }, 1, 1, DatevMandanten::kMsgPflichtfelder, S::Daten},
        {"no initials", [](auto& d) { d.sachbearb.clear(); }, 1, 1, DatevMandanten::kMsgPflichtfelder, S::Daten},
        {"no folder", [](auto& d) { d.pfad.clear(); }, 1, 1, DatevMandanten::kMsgPflichtfelder, S::Daten},
        {"free houses, none chosen", [](auto&) {}, 2, 0, DatevMandanten::kMsgObjektZuordnen, S::Objekte},
        {"every house held by others", [](auto&) {}, 0, 0, DatevMandanten::kMsgAlleZugeordnet, S::Objekte},
    };
    for (const Fall& f : faelle) {
        DatevMandanten::Daten d = ausgefuellt(QStringLiteral("A"));
        f.aendern(d);
        S seite = S::Keine;
        EXPECT_EQ(DatevMandanten::pruefen(d, f.frei, f.zugeordnet, &seite), f.meldung) << f.name;
        EXPECT_EQ(seite, f.seite) << f.name;
    }
}

TEST_F(DatevTest, ChartListOffersTheRowsOfTheAccountsClass)
{
    auto knr = [this](int klasse) {
        QList<int> l;
        Query q(db(), DatevKontenrahmen::fuerKlasse(klasse).auswahl);
        q.exec();
        while (q.next())
            l << q.value(QStringLiteral("KNR")).toInt();
        return l;
    };
    chart(1800, QStringLiteral("Festgeld"), QStringLiteral("Aktivkonto"), QStringLiteral("J"), QStringLiteral("N"));
    EXPECT_EQ(knr(12), (QList<int>{8100, 8400}));
    EXPECT_EQ(knr(20), (QList<int>{1000, 1200, 1800}));
    EXPECT_EQ(knr(30), (QList<int>{1590}));
    EXPECT_EQ(knr(1), (QList<int>{4930, 4940}));
    EXPECT_EQ(knr(60), (QList<int>{10000, 10001}));
    EXPECT_EQ(knr(99).size(), 10); // outside the table: the whole chart
    EXPECT_EQ(DatevKontenrahmen::titel(15), QStringLiteral("DATEV-Kontenrahmen (Erlöskonten)"));
    EXPECT_EQ(DatevKontenrahmen::fuerKlasse(22).art, QStringLiteral("Aktivkonto"));
    EXPECT_EQ(DatevKontenrahmen::fuerKlasse(22).finanz, QStringLiteral("J"));
    EXPECT_EQ(DatevKontenrahmen::fuerKlasse(71).art, QStringLiteral("Kreditoren"));
}

TEST_F(DatevTest, ADatevAccountWithATakenNumberNamesTheExistingOne)
{
    EXPECT_EQ(DatevKontenrahmen::speichern(db(), true, 4940, QStringLiteral("Zeitschriften"), QStringLiteral("Kostenkonto"),
                                           QStringLiteral("N"), false),
              DatevKontenrahmen::doppeltMeldung(4940, QStringLiteral("Fachliteratur"), QStringLiteral("Kostenkonto")));
    EXPECT_TRUE(DatevKontenrahmen::doppeltMeldung(4940, QStringLiteral("Fachliteratur"), QStringLiteral("Kostenkonto"))
                    .startsWith(QStringLiteral("Ein anderes Konto mit der eingegebene Kontonummer ist bereits vorhanden.\n\n4940 Fachliteratur (Kostenkonto)")));
    EXPECT_EQ(DatevKontenrahmen::speichern(db(), true, 0, QStringLiteral("x"), {}, {}, false), DatevKontenrahmen::kMsgNummerFehlt);
    EXPECT_EQ(DatevKontenrahmen::speichern(db(), true, 4950, QStringLiteral(" "), {}, {}, false), DatevKontenrahmen::kMsgNummerFehlt);
    // Another failure is not reported as a duplicate: a name too long for the column.
    EXPECT_THROW(DatevKontenrahmen::speichern(db(), true, 4950, QString(60, u'x'), {}, {}, false), DbError);
    EXPECT_EQ(DatevKontenrahmen::speichern(db(), true, 4950, QStringLiteral("Zeitschriften"), QStringLiteral("Kostenkonto"),
                                           QStringLiteral("N"), true),
              QString());
    db().rollbackRetaining();
    EXPECT_EQ(value(QStringLiteral("select STEXP from DATEVS04 where KNR=4950")).toString(), QStringLiteral("J"));
}

TEST_F(DatevTest, LinkingAllTenantsSetsEveryTenantAccountOfTheHouseOwnersUntouched)
{
    db().execute(QStringLiteral("update KONTEN set DATEVKNR=10001 where ONR=1 and KNR=200100"));
    EXPECT_EQ(DatevKontenrahmen::alleVerknuepfen(db(), 1, true, 10000), 2);
    db().rollbackRetaining();
    auto link = [this](int onr, int knr) {
        return value(QStringLiteral("select DATEVKNR from KONTEN where ONR=:O and KNR=:K"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}});
    };
    EXPECT_EQ(link(1, 100100).toInt(), 10000);
    EXPECT_EQ(link(1, 100101).toInt(), 10000); // had another link
    EXPECT_EQ(link(1, 200100).toInt(), 10001); // owner untouched
    EXPECT_EQ(link(2, 100101).toInt(), 10001); // other house untouched
    EXPECT_TRUE(link(2, 100100).isNull());

    DatevKontenrahmen::alleVerknuepfen(db(), 1, true, QVariant());
    EXPECT_TRUE(link(1, 100100).isNull());
    EXPECT_TRUE(link(1, 100101).isNull());
}

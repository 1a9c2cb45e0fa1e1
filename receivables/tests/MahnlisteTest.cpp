#include "receivables/tests/MahnFixture.h"

#include <algorithm>

namespace domv::test {

namespace {

using MahnlisteTest = MahnTest;

TEST_F(MahnlisteTest, ThresholdAppliesToDebitsAndCreditsInBothDirections)
{
    const int fuenf = op({.betrag = 5.00});
    const int mehr = op({.betrag = 5.01});
    const int bezahlt = op({.betrag = 80, .offen = 0.0});
    const int minusFuenf = gutschrift(100100, 5.00);
    const int minusMehr = gutschrift(100100, 5.01);
    db().commitRetaining();

    laden();
    EXPECT_EQ(opnrs(), QList<int>{mehr});

    // Open credits and overpayments only with the user's option, beyond the threshold too.
    laden({.mahnAlt = true});
    EXPECT_TRUE(opnrs().contains(mehr));
    EXPECT_TRUE(opnrs().contains(minusMehr));
    for (int nicht : {fuenf, bezahlt, minusFuenf})
        EXPECT_FALSE(opnrs().contains(nicht)) << nicht;
    liste().locate(QStringLiteral("OPNR"), minusMehr);
    EXPECT_DOUBLE_EQ(liste().value(QStringLiteral("BETRAG")).toDouble(), -5.01);
}

TEST_F(MahnlisteTest, ColumnsOrderAndWhatCountsAsAnItem)
{
    konto(1, 200100, QStringLiteral("Ernst"), 62);
    einfuegen(QStringLiteral("EIGADR"), {{QStringLiteral("EIGNR"), 7}, {QStringLiteral("ENAME"), QStringLiteral("Ernst")}});
    einfuegen(QStringLiteral("EIGENTUEMER"), {{QStringLiteral("ONR"), 1}, {QStringLiteral("KNR"), 200100}, {QStringLiteral("EIGNR"), 7},
                                              {QStringLiteral("EMAHNSPERRE"), QStringLiteral("J")}});
    const int alt = op({.betrag = 50, .datum = heute.addDays(-60), .stufe = 2});
    const int neu = op({.betrag = 60, .datum = heute.addDays(-5), .stufe = QVariant()});
    const int schulz = op({.knr = 100200, .betrag = 70});
    const int eig = op({.knr = 200100, .betrag = 90, .text = QStringLiteral("Hausgeld")});
    const int nk = split(100100, {{60000, 300}, {60010, 120}}, 350, {300, 120});
    op({.betrag = 40, .datum = heute.addDays(1)}); // posted after the key date
    db().commitRetaining();

    laden();
    // House, account, date descending; a split item once, with its SPLITBUCH amount.
    EXPECT_EQ(opnrs(), (QList<int>{neu, nk, alt, schulz, eig}));
    liste().locate(QStringLiteral("OPNR"), nk);
    EXPECT_DOUBLE_EQ(liste().value(QStringLiteral("BETRAG")).toDouble(), 350.0);
    EXPECT_EQ(liste().value(QStringLiteral("KNRSTR")).toString(), QStringLiteral("B.001.00 Maier"));
    EXPECT_EQ(liste().value(QStringLiteral("ONR")).toInt(), 1);
    EXPECT_EQ(liste().value(QStringLiteral("KNR")).toInt(), 100100);
    EXPECT_EQ(liste().value(QStringLiteral("DATUM")).toDate(), heute.addDays(-30));
    EXPECT_EQ(liste().value(QStringLiteral("ZZDATUM")).toDate(), heute.addDays(-16));
    liste().locate(QStringLiteral("OPNR"), eig);
    EXPECT_EQ(liste().value(QStringLiteral("KNRSTR")).toString(), QStringLiteral("E.001.00 Ernst"));
    EXPECT_EQ(liste().value(QStringLiteral("SPERRE")).toString(), QStringLiteral("J"));
    EXPECT_EQ(liste().text(QStringLiteral("SPERRE")), QStringLiteral("J"));
    EXPECT_EQ(liste().value(QStringLiteral("TEXT")).toString(), QStringLiteral("Hausgeld"));
    liste().locate(QStringLiteral("OPNR"), neu);
    EXPECT_TRUE(liste().value(QStringLiteral("STUFE")).isNull());
    EXPECT_EQ(liste().text(QStringLiteral("SPERRE")), QString());
}

TEST_F(MahnlisteTest, LevelFilterCollectorSwitchAndHouses)
{
    const int eins = op({.stufe = 1});
    const int ohne = op({.stufe = QVariant()});
    const int zwei = op({.stufe = 2});
    const int ra = op({.stufe = 4});
    const int sammler = op({.knr = 100200, .stufe = 2, .lbnr = 17});
    const int fremd = op({.onr = 3, .stufe = 1});
    const int muster = op({.onr = 999, .stufe = 1});
    db().commitRetaining();

    laden({.onr = -1, .mahnstufe = 4});
    EXPECT_EQ(opnrs(), QList<int>{ra});
    laden({.onr = -1, .mahnstufe = 2});
    EXPECT_EQ(opnrs(), (QList<int>{zwei, sammler}));
    // An item without a level is dunned as the first (and sorts before level 1).
    laden({.onr = -1, .mahnstufe = 1});
    EXPECT_EQ(opnrs(), (QList<int>{ohne, eins, muster}));

    laden({.onr = 1, .mahnstufe = 2, .slev = false});
    EXPECT_EQ(opnrs(), QList<int>{zwei});

    // "Alle Häuser": 1 to 999 of the current administrator, of every one when all are shown.
    laden({.onr = -1});
    EXPECT_EQ(opnrs().size(), 6);
    EXPECT_FALSE(opnrs().contains(fremd));
    EXPECT_TRUE(opnrs().contains(muster));
    Vars->AlleObjekte = 1;
    laden({.onr = -1});
    EXPECT_EQ(opnrs().size(), 7);
    EXPECT_TRUE(opnrs().contains(fremd));
    laden({.onr = 3});
    EXPECT_EQ(opnrs(), QList<int>{fremd});
}

// The name and the dunning block of a row come from the tenant's row for a tenant
// account and from the owner's row for an owner account, the account's own name
// first; an account whose person has no row is listed all the same.
TEST_F(MahnlisteTest, NameAndBlockOfTenantAndOwnerRowsAndOfAccountsWithoutPerson)
{
    konto(1, 100300, QString(), 60);
    bewohner(1, 100300, {{QStringLiteral("BNAME"), QStringLiteral("Lange")}, {QStringLiteral("BMAHNSPERRE"), QStringLiteral("J")}});
    konto(1, 100400, QStringLiteral("Lehmann"), 60); // a tenant's account without the tenant's row
    konto(1, 200500, QString(), 62);
    eigentuemer(1, 200500, 5, {{QStringLiteral("ENAME"), QStringLiteral("Otto")}});
    db().execute(QStringLiteral("update EIGENTUEMER set EMAHNSPERRE = 'J' where ONR = 1 and KNR = 200500"));
    konto(1, 200600, QStringLiteral("Eigentümer Voss"), 62);
    eigentuemer(1, 200600, 6, {{QStringLiteral("ENAME"), QStringLiteral("Voss")}});
    db().execute(QStringLiteral("update EIGENTUEMER set EMAHNSPERRE = 'N' where ONR = 1 and KNR = 200600"));
    // An owner's account whose number a tenant's row of the house also carries: the owner's block counts.
    bewohner(1, 200600, {{QStringLiteral("BNAME"), QStringLiteral("Falsch")}, {QStringLiteral("BMAHNSPERRE"), QStringLiteral("J")}});
    konto(1, 200700, QString(), 62); // an owner's account without the owner's row
    // The names the account rows were given by the database's own rules are taken away again.
    db().execute(QStringLiteral("update KONTEN set KBEZ = '' where ONR = 1 and KNR in (100300, 200500, 200700)"));

    const struct {
        int knr;
        const char* knrstr;
        QVariant sperre;
    } faelle[] = {
        {100300, "B.003.00 Lange", QStringLiteral("J")},
        {100400, "B.004.00 Lehmann", QVariant()},
        {200500, "E.005.00 Otto", QStringLiteral("J")},
        {200600, "E.006.00 Eigentümer Voss", QStringLiteral("N")},
        {200700, "E.007.00", QVariant()},
    };
    // Each account has two items, so that a following item of the same account
    // and the first of the next account are both seen; the same account number
    // in another house has that house's tenant.
    mieter(999, 100300, QStringLiteral("Kurz"));
    db().execute(QStringLiteral("update KONTEN set KBEZ = '' where ONR = 999 and KNR = 100300"));
    for (const auto& f : faelle)
        for (int tage : {20, 40})
            op({.knr = f.knr, .betrag = 30, .datum = heute.addDays(-tage)});
    for (int tage : {20, 40})
        op({.onr = 999, .knr = 100300, .betrag = 30, .datum = heute.addDays(-tage)});
    db().commitRetaining();

    laden();
    QMap<QPair<int, int>, int> gesehen;
    for (int r = 0; r < liste().recordCount(); ++r) {
        const int onr = liste().value(r, QStringLiteral("ONR")).toInt(), knr = liste().value(r, QStringLiteral("KNR")).toInt();
        const QString knrstr = liste().value(r, QStringLiteral("KNRSTR")).toString().trimmed();
        const QVariant sperre = liste().value(r, QStringLiteral("SPERRE"));
        ++gesehen[{onr, knr}];
        if (onr == 999) {
            EXPECT_EQ(knrstr, QStringLiteral("B.003.00 Kurz"));
            EXPECT_EQ(sperre.toString(), QStringLiteral("N"));
            continue;
        }
        const auto f = std::find_if(std::begin(faelle), std::end(faelle), [&](const auto& x) { return x.knr == knr; });
        if (f == std::end(faelle))
            continue;
        EXPECT_EQ(knrstr, QString::fromUtf8(f->knrstr)) << knr << " row " << r;
        EXPECT_EQ(sperre.toString(), f->sperre.toString()) << knr << " row " << r;
        EXPECT_EQ(sperre.isNull(), f->sperre.isNull()) << knr << " row " << r;
    }
    for (const auto& f : faelle)
        EXPECT_EQ(gesehen.value({1, f.knr}), 2) << f.knr;
    EXPECT_EQ(gesehen.value({999, 100300}), 2);
}

TEST_F(MahnlisteTest, DisplayTextsOfTheListFields)
{
    const QDate h(2024, 3, 10);
    const struct {
        int tage;
        const char* text;
    } faellig[] = {{-1, "gestern"}, {0, "heute"}, {1, "morgen"}, {-2, "seit 2 Tagen"}, {3, "in 3 Tagen"}, {-40, "seit 40 Tagen"}};
    for (const auto& f : faellig)
        EXPECT_EQ(Mahnliste::zahlungszielText(h.addDays(f.tage), h), QString::fromUtf8(f.text)) << f.tage;
    EXPECT_EQ(Mahnliste::zahlungszielText(QVariant(), h), QString());
    EXPECT_EQ(Mahnliste::stufeText(QVariant()), QStringLiteral("-"));
    EXPECT_EQ(Mahnliste::stufeText(4), QStringLiteral("RA"));
    EXPECT_EQ(Mahnliste::stufeText(2), QStringLiteral("2"));
    EXPECT_EQ(Mahnliste::sperreText(QStringLiteral("N")), QString());
    EXPECT_EQ(Mahnliste::sperreText(QVariant()), QString());
    EXPECT_EQ(Mahnliste::sperreText(QStringLiteral("J")), QStringLiteral("J"));

    // The list shows them through its handlers, amounts with the settings row's symbol.
    Vars->Geldsymbol = QStringLiteral("CHF");
    op({.betrag = 1234.5, .stufe = 4, .zz = heute.addDays(-1)});
    db().commitRetaining();
    laden();
    EXPECT_EQ(liste().text(QStringLiteral("ZZDATUM")), QStringLiteral("gestern"));
    EXPECT_EQ(liste().text(QStringLiteral("STUFE")), QStringLiteral("RA"));
    EXPECT_EQ(liste().text(QStringLiteral("BETRAG")), QStringLiteral("1.234,50 CHF"));
    EXPECT_EQ(liste().text(QStringLiteral("DATUM")), heute.addDays(-30).toString(QStringLiteral("dd.MM.yy")));
}

TEST_F(MahnlisteTest, LevelsAndDueDatesReachEveryRowOfAnItem)
{
    // Raising leaves 3 and RA alone (nothing to write); setting never writes RA.
    struct Fall {
        QVariant vorher;
        QVariant erhoeht;
    };
    const Fall faelle[] = {{QVariant(), 1}, {1, 2}, {2, 3}, {3, QVariant()}, {4, QVariant()}};
    for (const Fall& f : faelle) {
        EXPECT_EQ(Mahnliste::neueStufe(f.vorher, true, 0), f.erhoeht) << f.vorher.toInt();
        EXPECT_EQ(Mahnliste::neueStufe(f.vorher, false, 2), QVariant(2));
    }
    EXPECT_TRUE(Mahnliste::neueStufe(1, false, 4).isNull());

    const int a = split(100100, {{60000, 300}, {60010, 120}});
    const int b = op({.stufe = 2});
    const int c = op({.stufe = 3});
    const int d = op({.stufe = 4});
    db().execute(QStringLiteral("update BUCHUNG set MAHNSTUFE = null where OPNR = :A"), {{QStringLiteral("A"), a}});
    db().commitRetaining();
    laden();
    auto stufen = [&](int opnr) {
        QList<QVariant> out;
        Query q(db(), QStringLiteral("select MAHNSTUFE from BUCHUNG where OPNR=:O order by BNR"));
        q.bind(QStringLiteral("O"), opnr);
        q.exec();
        while (q.next())
            out << (q.isNull(0) ? QVariant() : QVariant(q.value(0).toInt()));
        return out;
    };

    Mahnliste::alleStufenAendern(db(), Mahnliste::posten(liste()), true, 0);
    EXPECT_EQ(stufen(a), (QList<QVariant>{1, 1}));
    EXPECT_EQ(stufen(b), QList<QVariant>{3});
    EXPECT_EQ(stufen(c), QList<QVariant>{3});
    EXPECT_EQ(stufen(d), QList<QVariant>{4});
    laden();
    Mahnliste::alleStufenAendern(db(), Mahnliste::posten(liste()), false, 2);
    for (int opnr : {a, b, c, d})
        for (const QVariant& s : stufen(opnr))
            EXPECT_EQ(s, QVariant(2)) << opnr;

    Mahnliste::stufeSetzen(db(), a, 4);
    EXPECT_EQ(stufen(a), (QList<QVariant>{4, 4}));
    Mahnliste::zahlungszielSetzen(db(), a, QDate(2031, 5, 6));
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where OPNR=:O and ZZDATUM = '2031-05-06'"), {{QStringLiteral("O"), a}})
                  .toInt(),
              2);
}

TEST_F(MahnlisteTest, JumpsTakeTheUnitFromTheAccountAndFormerPersonsTheirRow)
{
    konto(1, 100301, QStringLiteral("Früher"), 60);
    const struct {
        int code, knr, erwartet, enr;
    } faelle[] = {
        {14, 100200, 14, 2}, {3, 100200, 3, 2}, {2, 100200, 2, 2}, {14, 100301, 15, 3},
        // A former tenant's account without its row: nothing to open.
        {14, 100102, -1, 1}, {17, 100100, 17, 1}, {14, 200500, 14, 5},
    };
    for (const auto& f : faelle) {
        const Mahnliste::Sprung s = Mahnliste::sprung(db(), f.code, 1, f.knr);
        EXPECT_EQ(s.code, f.erwartet) << f.code << " " << f.knr;
        EXPECT_EQ(s.enr, f.enr) << f.knr;
        EXPECT_EQ(s.knr, f.knr);
        EXPECT_EQ(s.onr, 1);
    }
}


// The dunning levels of the accounts for one level's run: the level of an account's
// highest open debit item dated on or before the date; blocked accounts stay.
TEST_F(MahnlisteTest, DunningLevelsOfTheAccountsForEachLevel)
{
    mieter(1, 100300, QStringLiteral("Gesperrt"), QStringLiteral("J"));
    mieter(1, 100400, QStringLiteral("Neu"));
    op({.knr = 100100, .stufe = 1});
    op({.knr = 100100, .stufe = 2});                          // Maier: highest level 2
    op({.knr = 100200, .stufe = QVariant()});                 // Schulz: no level counts as 1
    op({.knr = 100200, .offen = 0.0, .stufe = 3});            // paid: does not count
    op({.knr = 100300, .stufe = 3});                          // blocked
    op({.knr = 100400, .datum = heute.addDays(-5), .stufe = 3}); // after the date
    db().execute(QStringLiteral("update KONTEN set KMAHNSTUFE = 7 where ONR = 1 and KNR = 100300"));
    db().execute(QStringLiteral("update KONTEN set KMAHNSTUFE = 3 where ONR = 1 and KNR = 100400"));
    db().commitRetaining();

    const auto stufen = [this] {
        QList<int> l;
        for (int knr : {100100, 100200, 100300, 100400})
            l << db().scalar(QStringLiteral("select coalesce(KMAHNSTUFE, -1) from KONTEN where ONR = 1 and KNR = :K"),
                             {{QStringLiteral("K"), knr}})
                     .toInt();
        return l;
    };
    const QDate stichtag = heute.addDays(-14);
    struct Fall {
        int stufe;
        QList<int> danach;
    };
    // Level 3 takes back the level of the account whose item is too recent.
    const Fall faelle[] = {{1, {-1, 1, 7, 3}}, {2, {2, 1, 7, 3}}, {3, {2, 1, 7, 0}}};
    for (const Fall& f : faelle) {
        db().execute(QStringLiteral("execute procedure BERECHNE_MAHNLISTE(:D, 1, 999, :S)"),
                     {{QStringLiteral("D"), stichtag}, {QStringLiteral("S"), f.stufe}});
        EXPECT_EQ(stufen(), f.danach) << "Mahnstufe " << f.stufe;
    }
}

}
}

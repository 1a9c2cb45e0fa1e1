#include "accounting/Buchungsroutinen.h"
#include "core/IniFile.h"
#include "core/db/Win1252.h"
#include "receivables/Mahnbriefe.h"
#include "receivables/tests/MahnFixture.h"

namespace domv::test {

namespace {

using Mahnliste::Posten;

class MahnbriefeTest : public MahnTest {
protected:
    Mahnbriefe::Gebuehren gebuehren() const
    {
        Mahnbriefe::Gebuehren g;
        g.je = {0.0, Vars->MahnGeb1, Vars->MahnGeb2, Vars->MahnGeb3};
        return g;
    }
    static Posten posten(int knr, const QString& name, double betrag, QVariant stufe, const QString& text = QStringLiteral("Miete"),
                         const QString& sperre = QStringLiteral("N"))
    {
        Posten p;
        p.onr = 1;
        p.knr = knr;
        p.knrstr = TVars::KNRToStr(knr) + u' ' + name;
        p.datum = QDate(2024, 3, 1);
        p.stufe = stufe;
        p.text = text;
        p.sperre = sperre;
        p.opnr = int(betrag * 100);
        p.betrag = betrag;
        return p;
    }
    static QList<QByteArray> zeilen(const Mahnbriefe::Empfaenger& e)
    {
        QList<QByteArray> out;
        for (const QString& z : e.opliste.split(QStringLiteral("\r\n")))
            out << win1252::encode(z);
        return out;
    }
};

TEST_F(MahnbriefeTest, ItemListIsSeventyFiveWin1252CharactersALine)
{
    const QString langerText =
        QStringLiteral("Miete März MAIER, Wohnung 1 mit einem Text, der über dreiundvierzig Zeichen hinausgeht");
    const std::vector<Posten> liste = {
        posten(100100, QStringLiteral("Maier"), 1234.5, 2, langerText),
        posten(100100, QStringLiteral("Maier"), 100, 1, QStringLiteral("gesperrt"), QStringLiteral("J")),
        posten(100100, QStringLiteral("Maier"), 20, 3, QStringLiteral("Nebenkosten maier")),
        posten(100100, QStringLiteral("Maier"), 500, 4, QStringLiteral("beim Anwalt")),
    };
    const QDate heute(2024, 4, 15);
    const std::vector<Mahnbriefe::Empfaenger> e = Mahnbriefe::empfaengerBilden(liste, 5, gebuehren(), heute, QStringLiteral("€"));
    ASSERT_EQ(e.size(), 1u);
    EXPECT_DOUBLE_EQ(e[0].betrag, 1254.5);
    EXPECT_EQ(e[0].maxStufe, 3);

    const QList<QByteArray> z = zeilen(e[0]);
    ASSERT_EQ(z.size(), 6);
    for (const QByteArray& zeile : z)
        EXPECT_EQ(zeile.size(), 75) << zeile.constData();
    EXPECT_EQ(z[0], QByteArray("Datum    Text                                       Mahnstufe        Betrag"));
    EXPECT_EQ(z[1], QByteArray(75, char(0xAF)));
    EXPECT_EQ(z[5], QByteArray(75, char(0xAF)));
    EXPECT_EQ(z[2], win1252::encode(QStringLiteral("01.03.24 Miete März , Wohnung 1 mit einem Text, der     2        1.234,50 €")));
    EXPECT_EQ(z[3], win1252::encode(QStringLiteral("01.03.24 Nebenkosten                                    3           20,00 €")));
    EXPECT_EQ(z[4], win1252::encode(QStringLiteral("15.04.24 Mahngebühr                                                 10,00 €")));

    // No fee line where the level has no fee.
    Vars->MahnGeb3 = 0;
    const std::vector<Mahnbriefe::Empfaenger> ohne = Mahnbriefe::empfaengerBilden(liste, 5, gebuehren(), heute, QStringLiteral("€"));
    ASSERT_EQ(ohne.size(), 1u);
    EXPECT_EQ(zeilen(ohne[0]).size(), 5);
    EXPECT_FALSE(ohne[0].opliste.contains(QStringLiteral("Mahngebühr")));
}

TEST_F(MahnbriefeTest, WhichAccountsBecomeRecipients)
{
    const std::vector<Posten> liste = {
        // The first row blocked at level 3: the highest level comes from the counting row.
        posten(100200, QStringLiteral("Schulz"), 40, 3, QStringLiteral("Miete"), QStringLiteral("J")),
        posten(100200, QStringLiteral("Schulz"), 50, QVariant()),
        // Everything blocked or with the lawyer.
        posten(100300, QStringLiteral("Weber"), 80, 1, QStringLiteral("Miete"), QStringLiteral("J")),
        posten(100300, QStringLiteral("Weber"), 90, 4),
        // Exactly the threshold, and a credit keeping the sum below it.
        posten(100400, QStringLiteral("Klein"), 5, 1),
        posten(100500, QStringLiteral("Groß"), 10, 2),
        posten(100500, QStringLiteral("Groß"), -6, 1),
        posten(200100, QStringLiteral("Ernst"), 5.01, 2),
    };
    const std::vector<Mahnbriefe::Empfaenger> e =
        Mahnbriefe::empfaengerBilden(liste, 5, gebuehren(), QDate(2024, 4, 15), QStringLiteral("€"));
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].knr, 100200);
    EXPECT_EQ(e[0].maxStufe, 1);
    EXPECT_DOUBLE_EQ(e[0].betrag, 50);
    EXPECT_TRUE(e[0].opliste.contains(QStringLiteral("       5,00 €"))); // MahnGeb1
    EXPECT_EQ(e[1].knr, 200100);
    EXPECT_EQ(e[1].maxStufe, 2);
    // Each letter carries the fee of its own level.
    EXPECT_TRUE(e[0].opliste.contains(Mahnbriefe::GebuehrZeile(QDate(2024, 4, 15), 5, QStringLiteral("€")))) << e[0].opliste.toStdString();
    EXPECT_TRUE(e[1].opliste.contains(Mahnbriefe::GebuehrZeile(QDate(2024, 4, 15), 7.5, QStringLiteral("€")))) << e[1].opliste.toStdString();

    // The table the letters read.
    Mahnbriefe::tabelleFuellen(u2->dxMemDataMahnBewEig, e);
    const std::vector<Mahnbriefe::Empfaenger> zurueck = Mahnbriefe::ausTabelle(u2->dxMemDataMahnBewEig);
    ASSERT_EQ(zurueck.size(), 2u);
    EXPECT_EQ(zurueck[1].onr, 1);
    EXPECT_EQ(zurueck[1].knr, 200100);
    EXPECT_DOUBLE_EQ(zurueck[1].betrag, 5.01);
    EXPECT_EQ(zurueck[1].maxStufe, 2);
    EXPECT_EQ(zurueck[1].opliste, e[1].opliste);
    u2->dxMemDataMahnBewEig.close();

    // The letters start on the focused account's recipient, owners writing to owners.
    EXPECT_EQ(Mahnbriefe::startEmpfaenger(e, 1, 200100), 1);
    EXPECT_EQ(Mahnbriefe::startEmpfaenger(e, 1, 100300), 0);
    const Mahnbriefe::Briefkontext eig = Mahnbriefe::briefkontext(1, 200301);
    EXPECT_EQ(eig.empfaengerArt, 2);
    EXPECT_EQ(eig.enr, 3);
    EXPECT_EQ(eig.eigKnr, 200301);
    EXPECT_EQ(eig.bewKnr, 100300);
    const Mahnbriefe::Briefkontext bew = Mahnbriefe::briefkontext(1, 100200);
    EXPECT_EQ(bew.empfaengerArt, 1);
    EXPECT_EQ(bew.bewKnr, 100200);
    EXPECT_EQ(bew.eigKnr, 200200);
}

TEST_F(MahnbriefeTest, FeesNeedTheFeeAccountOfEveryHouse)
{
    Buchungsroutinen routinen(db(), *Vars);
    mieter(1, 100300, QStringLiteral("Weber"));
    // One recipient per level: the fees 5.00, 7.50 and 10.00.
    const std::vector<Mahnbriefe::Empfaenger> empfaenger = {{1, 100100, QStringLiteral("B.001.00 Maier"), 120, {}, 2},
                                                            {1, 100200, QStringLiteral("B.002.00 Schulz"), 60, {}, 3},
                                                            {1, 100300, QStringLiteral("B.003.00 Weber"), 30, {}, 1}};
    Mahnbriefe::GebuehrenWahl wahl;
    wahl.keine = false;
    wahl.datum = QDate(2024, 4, 15);
    auto gebuehrBuchungen = [&] {
        return value(QStringLiteral("select count(*) from BUCHUNG where TEXT starting with 'Mahngebühr'")).toInt();
    };

    EXPECT_EQ(Mahnbriefe::gebuehrenSollstellen(db(), routinen, empfaenger, wahl, true, true),
              Mahnbriefe::fehlendesGebuehrenkontoText(1));
    EXPECT_TRUE(Mahnbriefe::fehlendesGebuehrenkontoText(1).endsWith(
        QStringLiteral("Sie müssen zuerst dem Objekt 1 ein Konto für Mahngebühren unter Register Verwaltung -> Gruppe Haus -> "
                       "Schalter Konten -> Spezielle Konten zuordnen\" zuordnen.")));
    EXPECT_EQ(gebuehrBuchungen(), 0);

    // The fee account's first key takes the fixed amount.
    schluessel(1, 3, QStringLiteral("Mahnkosten"), QStringLiteral("Euro"));
    konto(1, 4300, QStringLiteral("Mahngebühren"), 1, {{QStringLiteral("KUSCHLNR1"), 3}});
    db().execute(QStringLiteral("update OBJEKTE set BKTOMAHN = 4300 where ONR = 1"));
    db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR) values (1, 100100) matching (ONR, KNR)"));
    db().commitRetaining();
    EXPECT_EQ(Mahnbriefe::gebuehrenSollstellen(db(), routinen, empfaenger, wahl, true, true), QString());
    db().rollbackRetaining(); // nothing is left uncommitted
    EXPECT_EQ(gebuehrBuchungen(), 3);
    Query q(db(), QStringLiteral("select KSOLL, KHABEN, BETRAG, TEXT, DATUM from BUCHUNG where TEXT starting with 'Mahngebühr' "
                                 "order by KSOLL"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 100100);
    EXPECT_EQ(q.value(1).toInt(), 60020); // the first service-charge kind
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 7.5);
    EXPECT_EQ(q.value(3).toString(), QStringLiteral("Mahngebühr B.001.00 Maier"));
    EXPECT_EQ(q.value(4).toDate(), QDate(2024, 4, 15));
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 10);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 100300);
    EXPECT_DOUBLE_EQ(q.value(2).toDouble(), 5) << "level 1";
    q.close();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select S3 from ANTEILE where ONR = 1 and KNR = 100100")).toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select GA3 from OBJEKTE where ONR = 1")).toDouble(), 22.5);

    // "Keine": nothing at all.
    wahl.keine = true;
    EXPECT_EQ(Mahnbriefe::gebuehrenSollstellen(db(), routinen, empfaenger, wahl, true, true), QString());
    EXPECT_EQ(gebuehrBuchungen(), 3);

    // The debit position alone needs no fee account; a level without fee posts nothing.
    db().execute(QStringLiteral("update OBJEKTE set BKTOMAHN = null where ONR = 1"));
    Mahnbriefe::GebuehrenWahl nurSoll = wahl;
    nurSoll.keine = false;
    nurSoll.festbetrag = false;
    Vars->MahnGeb1 = 0;
    EXPECT_EQ(Mahnbriefe::gebuehrenSollstellen(db(), routinen, empfaenger, nurSoll, true, true), QString());
    EXPECT_EQ(gebuehrBuchungen(), 5);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select S3 from ANTEILE where ONR = 1 and KNR = 100100")).toDouble(), 7.5);
}

// What the fee dialog names before the letters: a level without fee, and for
// fixed amounts the house's fee account and its key.
TEST_F(MahnbriefeTest, FeeCheckNamesWhatIsMissing)
{
    const std::vector<Mahnbriefe::Empfaenger> empfaenger = {{1, 100100, QStringLiteral("B.001.00 Maier"), 120, {}, 1},
                                                            {1, 100200, QStringLiteral("B.002.00 Schulz"), 60, {}, 2}};
    Mahnbriefe::Gebuehren mitGebuehren;
    mitGebuehren.je = {0.0, 5.0, 7.5, 10.0};
    Mahnbriefe::Gebuehren ersteOhne = mitGebuehren;
    ersteOhne.je[1] = 0.0;
    const Mahnbriefe::GebuehrenWahl keine{true, true, true, {}};
    const Mahnbriefe::GebuehrenWahl soll{false, true, false, {}};
    const Mahnbriefe::GebuehrenWahl fest{false, false, true, {}};
    const auto pruefen = [&](const Mahnbriefe::GebuehrenWahl& w, const Mahnbriefe::Gebuehren& g, bool umlage = true) {
        return Mahnbriefe::gebuehrenPruefen(db(), empfaenger, w, g, umlage, umlage);
    };
    EXPECT_EQ(pruefen(keine, ersteOhne), QStringList());
    EXPECT_EQ(pruefen(soll, mitGebuehren), QStringList());
    EXPECT_EQ(pruefen(soll, ersteOhne), QStringList{Mahnbriefe::keineGebuehrText(1)});
    EXPECT_TRUE(Mahnbriefe::keineGebuehrText(1).startsWith(QStringLiteral("Für die 1. Mahnstufe ist keine Mahngebühr eingetragen")));
    EXPECT_EQ(pruefen(fest, mitGebuehren), QStringList{Mahnbriefe::fehlendesGebuehrenkontoText(1)});
    // A side whose fees are not allocatable charges no fixed amount.
    EXPECT_EQ(pruefen(fest, mitGebuehren, false), QStringList());
    konto(1, 4300, QStringLiteral("Mahngebühren"), 1);
    db().execute(QStringLiteral("update OBJEKTE set BKTOMAHN = 4300 where ONR = 1"));
    EXPECT_EQ(pruefen(fest, mitGebuehren), QStringList{Mahnbriefe::ohneSchluesselText(1, 4300)});
    db().execute(QStringLiteral("update KONTEN set KUSCHLNR1 = 3 where ONR = 1 and KNR = 4300"));
    EXPECT_EQ(pruefen(fest, mitGebuehren), QStringList());
}

TEST_F(MahnbriefeTest, RaisingAfterTheLettersNextLevelAndDueDate)
{
    const QDate h(2024, 4, 15);
    const struct {
        int stufe, t1, t2, t3;
        QDate ziel;
    } ziele[] = {{1, 14, 28, 42, h.addDays(14)}, {2, 14, 28, 42, h.addDays(14)}, {2, 14, 28, 20, h.addDays(7)},
                 {3, 14, 28, 42, h}, {0, 10, 30, 50, h.addDays(20)}};
    for (const auto& z : ziele)
        EXPECT_EQ(Mahnbriefe::neuesZahlungsziel(z.stufe, h, z.t1, z.t2, z.t3), z.ziel) << z.stufe;

    mieter(1, 100300, QStringLiteral("Weber"));
    const int ohne = op({.stufe = QVariant()});
    const int eins = op({.stufe = 1});
    const int zwei = op({.stufe = 2});
    const int drei = op({.stufe = 3});
    const int ra = op({.stufe = 4});
    const int gesperrt = op({.knr = 100300, .stufe = 1});
    const int andere = op({.knr = 100200, .stufe = 1});
    db().execute(QStringLiteral("update BEWOHNER set BMAHNSPERRE = 'J' where KNR = 100300"));
    db().commitRetaining();
    laden();
    ASSERT_EQ(liste().recordCount(), 7);

    Mahnbriefe::MahnstufeErhoehen(db(), Mahnliste::posten(liste()), {{1, 100100}, {1, 100300}}, h, 14, 28, 42);
    db().rollbackRetaining();
    auto stufe = [&](int opnr) { return value(QStringLiteral("select MAHNSTUFE from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), opnr}}).toInt(); };
    auto ziel = [&](int opnr) { return value(QStringLiteral("select ZZDATUM from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), opnr}}).toDate(); };
    EXPECT_EQ(stufe(ohne), 2);
    EXPECT_EQ(stufe(eins), 2);
    EXPECT_EQ(ziel(eins), h.addDays(14));
    EXPECT_EQ(stufe(zwei), 3);
    EXPECT_EQ(ziel(zwei), h.addDays(14));
    EXPECT_EQ(stufe(drei), 4);
    EXPECT_EQ(ziel(drei), h);
    EXPECT_EQ(stufe(ra), 4);
    EXPECT_EQ(ziel(ra), heute.addDays(-16));
    EXPECT_EQ(stufe(gesperrt), 1);
    EXPECT_EQ(stufe(andere), 1);
    EXPECT_EQ(value(QStringLiteral("select KMAHNSTUFE from KONTEN where ONR = 1 and KNR = 100100")).toInt(), 4);
    EXPECT_EQ(value(QStringLiteral("select MAHNDATUM from KONTEN where ONR = 1 and KNR = 100100")).toDate(), h);
    EXPECT_TRUE(value(QStringLiteral("select KMAHNSTUFE from KONTEN where ONR = 1 and KNR = 100300")).isNull());
}

TEST_F(MahnbriefeTest, FeeChoiceIsKeptInTheUserSettings)
{
    IniFile ini(TVars::DomvIniFileName());
    const Mahnbriefe::GebuehrenWahl vorgabe = Mahnbriefe::GebuehrenWahl::laden(ini);
    EXPECT_TRUE(vorgabe.keine);
    EXPECT_TRUE(vorgabe.sollstellen);
    EXPECT_TRUE(vorgabe.festbetrag);
    Mahnbriefe::GebuehrenWahl w{false, false, true, {}};
    w.speichern(ini);
    const Mahnbriefe::GebuehrenWahl gelesen = Mahnbriefe::GebuehrenWahl::laden(ini);
    EXPECT_FALSE(gelesen.keine);
    EXPECT_FALSE(gelesen.sollstellen);
    EXPECT_TRUE(gelesen.festbetrag);
    EXPECT_TRUE(Mahnbriefe::umlagefaehig(ini, false));
    ini.writeBool(QStringLiteral("RLMAHNGEBUEHR"), QStringLiteral("NICHTEIGUMLAGE"), true);
    EXPECT_FALSE(Mahnbriefe::umlagefaehig(ini, true));
    EXPECT_TRUE(Mahnbriefe::umlagefaehig(ini, false));
}

}
}

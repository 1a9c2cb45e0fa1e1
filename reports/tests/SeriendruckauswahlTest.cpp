#include "reports/Personendruck.h"
#include "reports/Seriendruckauswahl.h"

#include <gtest/gtest.h>

using namespace domv;
namespace S = domv::Seriendruckauswahl;

namespace {

S::Konto konto(int onr, int knr, const QString& kbez, QDate beginn = {}, QDate ende = {})
{
    S::Konto k;
    k.onr = onr;
    k.knr = knr;
    k.kbez = kbez;
    const QString z = QString::number(knr);
    k.knrstr = (knr < 200000 ? QStringLiteral("B.") : QStringLiteral("E.")) + z.mid(1, 3) + u'.' + z.mid(4, 2);
    k.beginn = beginn;
    k.ende = ende;
    return k;
}

}

TEST(Seriendruckauswahl, RowsAndResultEntries)
{
    const QString z = S::zeile(konto(7, 100100, QStringLiteral("Maier Max")));
    EXPECT_EQ(z, QStringLiteral("H007 B.001.00 Maier Max"));
    EXPECT_EQ(Personendruck::druckSchluessel(z), QStringLiteral("7_100100"));
    EXPECT_EQ(Personendruck::druckSchluessel(S::zeile(konto(12, 200302, QStringLiteral("Ernst")))), QStringLiteral("12_200302"));
}

TEST(Seriendruckauswahl, SideOfEachAccountBySelection)
{
    const S::Zeitraeume z{QDate(2013, 1, 1), QDate(2013, 12, 31), QDate(2013, 1, 1), QDate(2013, 6, 30)};
    S::Konto leer = konto(1, 100200, QStringLiteral("Leerstand"));
    leer.bewStatus = 1;
    S::Konto leerOhneName = konto(1, 100300, QStringLiteral("Wohnung frei"));
    leerOhneName.bewStatus = 1;
    S::Konto gemahnt = konto(1, 100400, QStringLiteral("Schuldner"));
    gemahnt.mahnstufe = 2;
    S::Konto gesperrt = konto(1, 100500, QStringLiteral("Gesperrt"));
    gesperrt.mahnsperre = QStringLiteral("J");
    struct Fall {
        const char* name;
        S::Konto k;
        const char* auswahl;
        bool eig;
        int modus;
        int seite;
    };
    const std::vector<Fall> faelle = {
        {"Alle: every account right", konto(1, 100101, QStringLiteral("Alt")), "Alle", false, 0, 1},
        {"Aktuelle: a current tenant right", konto(1, 100100, QStringLiteral("Maier")), "Aktuelle", false, 0, 1},
        {"Aktuelle: a former tenant not listed", konto(1, 100101, QStringLiteral("Alt")), "Aktuelle", false, 0, -1},
        {"Modus 20: current owner of the period right",
         konto(1, 200100, QStringLiteral("Berg"), QDate(2013, 7, 1)), "Aktuelle", true, 20, 1},
        {"Modus 20: owner who sold inside the period left",
         konto(1, 200101, QStringLiteral("Acker"), QDate(2005, 1, 1), QDate(2013, 6, 30)), "Aktuelle", true, 20, 0},
        {"Modus 20: owner beginning after the period not listed",
         konto(1, 200100, QStringLiteral("Neu"), QDate(2014, 2, 1)), "Aktuelle", true, 20, -1},
        {"Modus 20: owner who sold before the period not listed",
         konto(1, 200301, QStringLiteral("Dorn"), QDate(2001, 1, 1), QDate(2012, 12, 31)), "Aktuelle", true, 20, -1},
        {"Frühere: a former tenant right", konto(1, 100101, QStringLiteral("Alt")), "Frühere", false, 0, 1},
        {"Frühere: a current tenant not listed", konto(1, 100100, QStringLiteral("Maier")), "Frühere", false, 0, -1},
        {"Nur Leerstand: a vacancy named so right", leer, "Nur Leerstand", false, 0, 1},
        {"Nur Leerstand: a vacancy of another name left", leerOhneName, "Nur Leerstand", false, 0, 0},
        {"Nur Leerstand: an occupied unit not listed", konto(1, 100100, QStringLiteral("Maier")), "Nur Leerstand", false, 0, -1},
        {"Wohnhaft im Zeitraum: open-ended tenancy right",
         konto(1, 100100, QStringLiteral("Maier"), QDate(2010, 1, 1)), "Wohnhaft im Zeitraum", false, 4, 1},
        {"Wohnhaft im Zeitraum: moved in after it left",
         konto(1, 100100, QStringLiteral("Maier"), QDate(2013, 7, 1)), "Wohnhaft im Zeitraum", false, 4, 0},
        {"Mahnstufe 2 right", gemahnt, "Mahnstufe 2", false, 2, 1},
        {"Mahnstufe 1 left", gemahnt, "Mahnstufe 1", false, 2, 0},
        {"Mahnsperre right", gesperrt, "Mahnsperre", false, 2, 1},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(S::seite(f.k, QString::fromUtf8(f.auswahl), f.eig, f.modus, z), f.seite) << f.name;
}

TEST(Seriendruckauswahl, ListsLeaveNamelessAccountsOutAndAgreedPaymentsShowOneList)
{
    const std::vector<S::Konto> k = {konto(7, 100100, QStringLiteral("Maier")), konto(7, 100101, QStringLiteral("Alt")),
                                     konto(7, 100200, QString())};
    const S::Zeitraeume z{};
    S::Listen l = S::listen(k, QStringLiteral("Alle"), false, 1, z);
    EXPECT_EQ(l.rechts.size(), 2);
    EXPECT_TRUE(l.links.isEmpty());
    S::Konto gemahnt = k[1];
    gemahnt.mahnstufe = 1;
    l = S::listen({k[0], gemahnt}, QStringLiteral("Mahnstufe 1"), false, 3, z);
    EXPECT_EQ(l.rechts, QStringList({QStringLiteral("H007 B.001.01 Alt"), QStringLiteral("H007 B.001.00 Maier")}));
    EXPECT_TRUE(l.links.isEmpty());
}

TEST(Seriendruckauswahl, SelectionsAndSortEntriesByKind)
{
    EXPECT_EQ(S::auswahlTexte(11).size(), 9);
    EXPECT_EQ(S::auswahlTexte(14).last(), QStringLiteral("Wohnhaft im Zeitraum"));
    EXPECT_EQ(S::auswahlTexte(20).size(), 4);
    EXPECT_EQ(S::auswahlTexte(20).value(S::startAuswahl(20)), QStringLiteral("Aktuelle"));
    EXPECT_EQ(S::sortierungen(true, true).last(), QStringLiteral("Eig.-Nr. u. Whg.-Nr."));
    EXPECT_EQ(S::sortierungen(false, false), QStringList({QStringLiteral("Name"), QStringLiteral("Whg.-Nr.")}));
    EXPECT_EQ(S::mahnstufe(QStringLiteral("Mahnstufe 3")), 3);
    EXPECT_EQ(S::mahnstufe(QStringLiteral("Mahnstufe RA")), 0);
}

#include "core/TVars.h"
#include "reports/Hausauswahl.h"
#include "reports/Kontenauswahl.h"
#include "reports/Listenkatalog.h"
#include "reports/Listenwahl.h"

#include <gtest/gtest.h>

using namespace domv;

TEST(Listenkatalog, ThirtyFiveTypesInThreeGroups)
{
    EXPECT_EQ(Listenkatalog::typen().size(), 35u);
    EXPECT_EQ(Listenkatalog::anzahl(0), 12);
    EXPECT_EQ(Listenkatalog::anzahl(1), 13);
    EXPECT_EQ(Listenkatalog::anzahl(2), 10);
    for (int g = 0; g < 3; ++g) {
        const auto items = Listenkatalog::gruppe(g);
        for (int t = 0; t < int(items.size()); ++t)
            EXPECT_EQ(items[size_t(t)]->typ, t) << g;
    }
    EXPECT_EQ(Listenkatalog::caption(*Listenkatalog::eintrag(0, 1)), "Kontoauszug");
    EXPECT_EQ(Listenkatalog::hint(*Listenkatalog::eintrag(0, 3)), "Buchungsübersicht nach Konten");
    EXPECT_EQ(Listenkatalog::hint(*Listenkatalog::eintrag(0, 1)), "Kontoauszug");
    EXPECT_EQ(Listenkatalog::caption(*Listenkatalog::eintrag(2, 9)), "Geburtstagsliste");
    EXPECT_EQ(Listenkatalog::eintrag(2, 10), nullptr);
    EXPECT_EQ(Listenkatalog::seitenName(9), "PxT");
}

TEST(Listenkatalog, EveryLoadedTypeHasALoaderAndOnlyThose)
{
    for (const Listentyp& t : Listenkatalog::typen())
        EXPECT_EQ(!Listenkatalog::lader(t.gruppe, t.typ).isEmpty(), t.geladen) << t.gruppe << "/" << t.typ;
    // The move list and the terminated units share one loader; so do the account
    // statement and the payment overview.
    EXPECT_EQ(Listenkatalog::lader(1, 9), Listenkatalog::lader(1, 11));
    EXPECT_EQ(Listenkatalog::lader(2, 7), QStringLiteral("LoadEinAuszugListe"));
    EXPECT_EQ(Listenkatalog::lader(0, 7), QStringLiteral("LoadKontoauszug"));
    EXPECT_TRUE(Listenkatalog::lader(1, 0).isEmpty());
    EXPECT_EQ(Listenkatalog::hilfe(0, 4), 494);
    EXPECT_EQ(Listenkatalog::hilfe(1, 3), 47);
    EXPECT_EQ(Listenkatalog::hilfe(2, 3), 46);
}

TEST(Listenwahl, OpenItemsViewFollowsTheHandedOverAccount)
{
    struct Fall {
        int knr, bisher, erwartet;
    };
    for (const Fall& f : {Fall{-1, 1, 0}, Fall{70001, 0, 1}, Fall{100100, 1, 0}, Fall{0, 1, 1}, Fall{-2, 0, 0}, Fall{4000, 0, 1},
                          Fall{100000, 0, 1}, Fall{200100, 1, 0}})
        EXPECT_EQ(Listenwahl::opAnsicht(f.knr, f.bisher), f.erwartet) << f.knr;
    const Listenansicht a = Listenwahl::ansicht(0, 5, {3, 0, 70001, 0});
    EXPECT_EQ(a.ansichtIndex, 1);
    EXPECT_EQ(a.kontenArt, 9);
    EXPECT_EQ(a.kontenHaus, 0); // the creditors of all houses
    const Listenansicht b = Listenwahl::ansicht(0, 5, {3, 0, -1, 1});
    EXPECT_EQ(b.ansichtIndex, 0);
    EXPECT_EQ(b.kontenArt, 2);
    EXPECT_EQ(b.kontenHaus, 3);
    EXPECT_EQ(b.ansichtEintraege, QStringList({QStringLiteral("Forderungen"), QStringLiteral("Verbindlichkeiten")}));
}

TEST(Listenwahl, ControlsPerListType)
{
    struct Fall {
        int g, t;
        bool haus, alle, bank, von, bis, klasse, zeitraum, konten, auswaehlen, laden;
        int seite;
    };
    const Fall faelle[] = {
        {0, 0, false, false, true, false, false, false, true, true, true, true, 0},
        {0, 1, true, false, false, true, false, true, true, true, true, true, 0},
        {0, 2, true, false, false, true, true, true, true, true, false, true, 0},
        {0, 4, true, false, false, false, false, false, true, false, false, true, 2},
        {0, 5, true, true, false, true, true, false, true, true, false, true, 0},
        {0, 6, true, true, false, false, false, false, false, false, false, true, 0},
        {0, 8, true, false, false, true, false, false, false, true, false, true, 3},
        {0, 10, true, false, false, false, false, false, true, false, false, true, 5},
        {0, 11, true, false, false, true, false, false, true, true, true, true, 6},
        {1, 0, true, false, false, false, false, false, false, false, false, false, 7},
        {1, 2, true, true, false, false, false, false, false, false, false, false, 8},
        {1, 6, true, false, false, false, false, false, false, false, false, false, 9},
        {1, 12, true, true, false, false, false, false, true, false, false, true, 0},
        {2, 7, true, true, false, false, false, false, true, false, false, true, 0},
    };
    for (const Fall& f : faelle) {
        const Listenansicht a = Listenwahl::ansicht(f.g, f.t, {2, 2, -1, 0});
        SCOPED_TRACE(std::to_string(f.g) + "/" + std::to_string(f.t));
        EXPECT_EQ(a.hausBar, f.haus);
        EXPECT_EQ(a.alleObjekte, f.alle);
        EXPECT_EQ(a.bank, f.bank);
        EXPECT_EQ(a.kontoVon, f.von);
        EXPECT_EQ(a.kontoBis, f.bis);
        EXPECT_EQ(a.klasse, f.klasse);
        EXPECT_EQ(a.zeitraumBar, f.zeitraum);
        EXPECT_EQ(a.kontenBar, f.konten);
        EXPECT_EQ(a.auswaehlen, f.auswaehlen);
        EXPECT_EQ(a.laden, f.laden);
        EXPECT_EQ(a.seite, f.seite);
    }
    // The journal with an account shows it in both range combos, without one the whole range.
    EXPECT_TRUE(Listenwahl::ansicht(0, 2, {2, 0, 4000, 0, true}).bisGleichVon);
    EXPECT_FALSE(Listenwahl::ansicht(0, 2, {2, 0, 4000, 0, false}).bisGleichVon);
    EXPECT_FALSE(Listenwahl::ansicht(0, 2, {2, 0, -1, 0}).bisGleichVon);
    // The single statement lists owners for an owner account of a mixed house.
    EXPECT_EQ(Listenwahl::ansicht(0, 11, {2, 2, 200100, 0}).bewEigIndex, 1);
    EXPECT_EQ(Listenwahl::ansicht(0, 11, {2, 2, 100100, 0}).kontenArt, 0);
    EXPECT_EQ(Listenwahl::ansicht(0, 11, {2, 1, -1, 0}).kontenArt, 1);
    EXPECT_EQ(Listenwahl::ansicht(0, 0, {2, 0, -1, 0}).kontenBarCaption, QStringLiteral("Bankkonto auswählen"));
    EXPECT_EQ(Listenwahl::ansicht(0, 7, {2, 0, -1, 0}).summeSaldoText, QStringLiteral("Neuer Kontostand:"));
}

TEST(Listenwahl, HouseKindMovesBetweenTenantAndOwnerGroups)
{
    struct Fall {
        int g, t, art, g2, t2;
    };
    const Fall faelle[] = {
        {1, 12, 1, 2, 9},  // tenants' birthdays become the owners'
        {2, 9, 0, 1, 12},  // and back
        {1, 10, 1, 2, 0},  // a type above 8 starts the owner group from the top
        {1, 5, 1, 2, 5},
        {2, 5, 0, 1, 5},   // the type number stays
        {1, 12, 2, 1, 12}, // a mixed house shows both groups
        {0, 3, 1, 0, 3},
    };
    for (const Fall& f : faelle) {
        int g = f.g, t = f.t;
        Listenwahl::hausartAnpassen(g, t, f.art);
        EXPECT_EQ(g, f.g2) << f.g << "/" << f.t << " kind " << f.art;
        EXPECT_EQ(t, f.t2) << f.g << "/" << f.t << " kind " << f.art;
    }
    EXPECT_FALSE(Listenwahl::gruppeErlaubt(1, 1));
    EXPECT_FALSE(Listenwahl::gruppeErlaubt(2, 0));
    EXPECT_TRUE(Listenwahl::gruppeErlaubt(2, 2));
    EXPECT_EQ(Listenwahl::gruppeAbgelehntText(1), QStringLiteral("Das aktuelle Haus ist ein WEG-Haus. Wechsel auf Bewohner nicht möglich."));
    EXPECT_EQ(Listenwahl::gruppeAbgelehntText(2),
              QStringLiteral("Das aktuelle Haus ist ein Mietshaus. Wechsel auf Eigentümer nicht möglich."));
}

TEST(Listenwahl, AccountEntries)
{
    const QStringList eintraege{QStringLiteral("00001    Hausmeister"), QStringLiteral("00007    Strom"),
                                QStringLiteral("00070    Wasser"), QStringLiteral("B.001.00 Maier"), QStringLiteral("E.001.00 Ernst")};
    EXPECT_EQ(Listenwahl::findKontoEntry(eintraege, QStringLiteral("7")), 1);
    EXPECT_EQ(Listenwahl::findKontoEntry(eintraege, QStringLiteral("70")), 2);
    EXPECT_EQ(Listenwahl::findKontoEntry(eintraege, QStringLiteral("B.001.00")), 3);
    EXPECT_EQ(Listenwahl::findKontoEntry(eintraege, QStringLiteral("99")), -1);

    EXPECT_EQ(Listenwahl::kontoAusEintrag(QStringLiteral("B.001.00 Maier")), 100100);
    EXPECT_EQ(Listenwahl::kontoAusEintrag(QStringLiteral("E.001.00 Ernst")), 200100);
    EXPECT_EQ(Listenwahl::kontoAusEintrag(QStringLiteral("00007    Strom")), 7);
    // An entry whose first characters hold no account number adds nothing.
    EXPECT_EQ(Listenwahl::kontoAusEintrag(QStringLiteral("1; drop t")), -1);
    EXPECT_EQ(Listenwahl::kontoAusEintrag(QString()), -1);
    EXPECT_EQ(Listenwahl::hausAusEintrag(QStringLiteral("005 Haus, Straße")), 5);
    EXPECT_EQ(Listenwahl::hausAusEintrag(QStringLiteral("abc")), -1);
}

TEST(Listenwahl, OpeningBalanceText)
{
    const QString eur = QStringLiteral("€");
    EXPECT_EQ(Listenwahl::saldoAltText(-1234.5, true, eur), QStringLiteral("1.234,50 € S"));
    EXPECT_EQ(Listenwahl::saldoAltText(1234.5, true, eur), QStringLiteral("1.234,50 € H"));
    EXPECT_EQ(Listenwahl::saldoAltText(0, true, eur), QStringLiteral("0,00 € H"));
    EXPECT_EQ(Listenwahl::saldoAltText(-1234.5, false, eur), QStringLiteral("-1.234,50 €"));
    EXPECT_EQ(Listenwahl::betragText(0, eur), QStringLiteral("0,00 €"));
    struct Fall {
        bool ganz, aus, negSichtbar, negAn, erwartet;
    };
    for (const Fall& f : {Fall{false, false, false, false, true}, Fall{true, false, false, false, false},
                          Fall{false, true, false, false, false}, Fall{true, false, true, true, true},
                          Fall{true, false, true, false, false}, Fall{true, false, false, true, false}})
        EXPECT_EQ(Listenwahl::saldoAltAuswerten(f.ganz, f.aus, f.negSichtbar, f.negAn), f.erwartet);
}

TEST(Listenwahl, KeyCombosLeaveOutPersonCountsAndMeterKeys)
{
    std::array<TUmlageschluessel, 100> keys{};
    for (int i = 1; i <= 99; ++i) {
        keys[size_t(i)].Nr = i;
        keys[size_t(i)].Bezeichnung = QStringLiteral("S%1").arg(i);
        keys[size_t(i)].Einheit = QStringLiteral("qm");
        keys[size_t(i)].Art = 1;
    }
    keys[7].Art = 4;
    keys[60].Art = 4;
    keys[12].Art = 2;
    keys[55].Art = 2;
    std::vector<int> nummern;
    Listenwahl::schluesselEintraege(1, 10, keys, &nummern);
    for (int nr : {2, 48, 49, 7})
        EXPECT_EQ(std::count(nummern.begin(), nummern.end(), nr), 0) << nr;
    EXPECT_EQ(nummern.size(), 45u);
    Listenwahl::schluesselEintraege(2, 8, keys, &nummern);
    for (int nr : {51, 98, 99, 60})
        EXPECT_EQ(std::count(nummern.begin(), nummern.end(), nr), 0) << nr;
    EXPECT_EQ(nummern.front(), 50);
    const QStringList u = Listenwahl::schluesselEintraege(1, 1, keys, &nummern);
    EXPECT_EQ(u.front(), QStringLiteral("Keine Anteile ausweisen"));
    EXPECT_EQ(u[1], QStringLiteral(" 1 - S1 (qm) Bew."));
    EXPECT_EQ(Listenwahl::schluesselAusEintrag(u[1]), 1);
    EXPECT_EQ(Listenwahl::schluesselAusEintrag(Listenwahl::schluesselEintraege(2, 0, keys)[1]), 50);

    // The owners' person-days page: one period entry and the keys 50-99 of kind 2.
    const QStringList z = Listenwahl::pxtZeitraeume(2, QDate(2024, 1, 1), QDate(2024, 12, 31), QDate(2024, 7, 1), QDate(2025, 6, 30));
    EXPECT_EQ(z, QStringList{QStringLiteral("Hausgeldabrechnung 01.01.2024 bis 31.12.2024")});
    EXPECT_EQ(Listenwahl::pxtSchluessel(2, keys), QStringList{QStringLiteral("55 - S55")});
    EXPECT_EQ(Listenwahl::pxtSchluessel(1, keys), QStringList{QStringLiteral("12 - S12")});
    EXPECT_EQ(Listenwahl::pxtZeitraeume(1, QDate(2024, 1, 1), QDate(2024, 12, 31), QDate(2024, 7, 1), QDate(2025, 6, 30)).size(), 2);

    const QStringList jahre = Listenwahl::jahre(2026);
    EXPECT_EQ(jahre.size(), 41);
    EXPECT_EQ(jahre[20], QStringLiteral("2026"));
}

TEST(Kontenauswahl, LivingInThePeriod)
{
    const QDate von(2024, 1, 1), bis(2024, 12, 31);
    EXPECT_TRUE(Kontenauswahl::wohnhaft(QDate(2020, 1, 1), von, von, bis));        // moved out on the first day
    EXPECT_FALSE(Kontenauswahl::wohnhaft(QDate(2025, 1, 1), {}, von, bis));        // moved in the day after the end
    EXPECT_TRUE(Kontenauswahl::wohnhaft({}, {}, von, bis));                        // no dates
    EXPECT_FALSE(Kontenauswahl::wohnhaft(QDate(2020, 1, 1), QDate(2023, 12, 31), von, bis));
    EXPECT_TRUE(Kontenauswahl::wohnhaft(bis, {}, von, bis));
}

TEST(Kontenauswahl, CriteriaSplitTheAccounts)
{
    const QStringList k{QStringLiteral("B.001.00 Maier"), QStringLiteral("B.001.01 Alt"), QStringLiteral("B.002.00 Neu")};
    const auto belegung = [](int knr) -> std::optional<Kontenauswahl::Belegung> {
        if (knr == 100101)
            return Kontenauswahl::Belegung{QDate(2010, 1, 1), QDate(2020, 6, 30)};
        if (knr == 100200)
            return Kontenauswahl::Belegung{QDate(2025, 1, 1), {}};
        return std::nullopt;
    };
    const QDate von(2024, 1, 1), bis(2024, 12, 31);
    EXPECT_EQ(Kontenauswahl::aufteilen(0, k, von, bis, belegung).second, k);
    EXPECT_EQ(Kontenauswahl::aufteilen(1, k, von, bis, belegung).second, QStringList{k[0]});
    EXPECT_EQ(Kontenauswahl::aufteilen(2, k, von, bis, belegung).second, QStringList({k[0], k[2]}));
    EXPECT_EQ(Kontenauswahl::aufteilen(3, k, von, bis, belegung).second, QStringList{k[1]});
    EXPECT_EQ(Kontenauswahl::aufteilen(3, k, von, bis, belegung).first, QStringList({k[0], k[2]}));
    EXPECT_EQ(Kontenauswahl::kontenListe({k[0], QStringLiteral("x; delete"), k[2]}), QStringLiteral("100100, 100200"));
    EXPECT_EQ(Kontenauswahl::kriterien(false)[3], QStringLiteral("Ausgezogene Eigentümer"));
}

TEST(Hausauswahl, EntriesAndTheIncomeQuery)
{
    EXPECT_EQ(Hausauswahl::eintrag(5, QStringLiteral("Parkhaus"), QStringLiteral("Lindenstraße 1"), QStringLiteral("12345 Ort")),
              QStringLiteral("005  Parkhaus, Lindenstraße 1, 12345 Ort"));
    EXPECT_EQ(Hausauswahl::eintrag(12, QStringLiteral("Haus"), QString(), QStringLiteral("Ort")), QStringLiteral("012  Haus, Ort"));

    const QString basis = QStringLiteral("select * from EINNAHMEN_OBJ (:ONR_VON,:ONR_BIS,:DTVON,:DTBIS)");
    auto eine = Hausauswahl::einnahmenAbfrage({QStringLiteral("007  A")}, 3);
    ASSERT_TRUE(eine);
    EXPECT_EQ(eine->onrVon, 7);
    EXPECT_EQ(eine->onrBis, 7);
    EXPECT_EQ(eine->sql, basis);
    auto alle = Hausauswahl::einnahmenAbfrage({QStringLiteral("009  C"), QStringLiteral("002  A"), QStringLiteral("007  B")}, 3);
    ASSERT_TRUE(alle);
    EXPECT_EQ(alle->sql, basis);
    EXPECT_EQ(alle->onrVon, 2);
    EXPECT_EQ(alle->onrBis, 9);
    auto zwei = Hausauswahl::einnahmenAbfrage({QStringLiteral("009  C"), QStringLiteral("002  A")}, 3);
    ASSERT_TRUE(zwei);
    EXPECT_EQ(zwei->sql, basis + QStringLiteral("\nwhere ONR in (2,9,1000)"));
    // Only checked house numbers reach the statement.
    auto fremd = Hausauswahl::einnahmenAbfrage({QStringLiteral("1) ;"), QStringLiteral("000  X")}, 3);
    EXPECT_FALSE(fremd);
    EXPECT_FALSE(Hausauswahl::einnahmenAbfrage({}, 3));
}

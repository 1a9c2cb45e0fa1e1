// The page "Heute" of the master-data overview: payment dates around today,
// the week's appointments, the reminders of due move-outs and rent steps with
// the procedures behind them, and the account items of the houses popup.
#include "core/TVars.h"
#include "core/db/Database.h"
#include "masterdata/Tagesuebersicht.h"
#include "masterdata/tests/UebersichtFixture.h"

namespace domv {
namespace {

namespace T = Tagesuebersicht;
const QDate kMontag(2026, 3, 16);

class TagesuebersichtTest : public test::Uebersicht {
protected:
    QList<int> zahlungsNummern(const QDate& heute, bool alle = false, int verw = 1)
    {
        QList<int> n;
        for (const auto& z : T::zahlungstermine(db(), heute, alle, verw))
            n << z.ztnr;
        return n;
    }
    QStringList zeilen(const QString& sql)
    {
        Query q(db(), sql);
        q.exec();
        QStringList out;
        while (q.next()) {
            QStringList z;
            for (int i = 0; i < q.columnCount(); ++i)
                z << (q.value(i).typeId() == QMetaType::QDate ? q.value(i).toDate().toString(Qt::ISODate) : q.value(i).toString());
            out << z.join(u'|');
        }
        return out;
    }
};

TEST_F(TagesuebersichtTest, PaymentDatesCoverTodayPlusMinusFourteenDaysInclusive)
{
    haus(1);
    const QDate heute = kMontag;
    zahlung(1, 1, heute.addDays(-15), 10);
    zahlung(2, 1, heute.addDays(-14), 20);
    zahlung(3, 1, heute, 30);
    zahlung(4, 1, heute.addDays(14), 40);
    zahlung(5, 1, heute.addDays(15), 50);
    EXPECT_EQ(zahlungsNummern(heute), (QList<int>{2, 3, 4}));
}

TEST_F(TagesuebersichtTest, ASplitShowsOnceByItsHeadWithTheSumOfItsRows)
{
    haus(1);
    zahlung(10, 1, kMontag, 50, 10, QStringLiteral("Kopf"));
    zahlung(11, 1, kMontag, 30, 10, QStringLiteral("Teil 1"));
    zahlung(12, 1, kMontag, 20.5, 10, QStringLiteral("Teil 2"));
    zahlung(13, 1, kMontag, 7, QVariant(), QStringLiteral("Einzeln"));
    const auto z = T::zahlungstermine(db(), kMontag, false, 1);
    ASSERT_EQ(z.size(), 2);
    EXPECT_EQ(z[0].text, QStringLiteral("Kopf"));
    EXPECT_DOUBLE_EQ(z[0].betrag, 100.5);
    EXPECT_EQ(z[1].text, QStringLiteral("Einzeln"));
    EXPECT_DOUBLE_EQ(z[1].betrag, 7);
}

TEST_F(TagesuebersichtTest, OtherAdministratorsHousesOnlyWithAllHouses)
{
    haus(1, 0, 1);
    haus(2, 0, administration(QStringLiteral("Andere")));
    zahlung(1, 1, kMontag, 10);
    zahlung(2, 2, kMontag, 20);
    EXPECT_EQ(zahlungsNummern(kMontag, false, 1), (QList<int>{1}));
    EXPECT_EQ(zahlungsNummern(kMontag, true, 1), (QList<int>{1, 2}));
}

TEST_F(TagesuebersichtTest, EveryAmountCarriesTheCurrencySymbolOfTheSettings)
{
    for (const char* symbol : {"CHF", "€"}) {
        const QString s = QString::fromUtf8(symbol);
        EXPECT_EQ(T::betragText(1234.5, s), QStringLiteral("1.234,50 ") + s);
        EXPECT_TRUE(T::betragText(-3, s).endsWith(s));
    }
}

TEST_F(TagesuebersichtTest, AppointmentWeekEndsOnTheComingSunday)
{
    struct Fall {
        QDate heute, ende, endeWoche;
    };
    const Fall faelle[] = {
        {kMontag, QDate(2026, 3, 22), QDate(2026, 3, 22)},              // Monday: the coming Sunday
        {QDate(2026, 3, 21), QDate(2026, 3, 22), QDate(2026, 3, 22)},   // Saturday: tomorrow
        {QDate(2026, 3, 22), QDate(2026, 3, 29), QDate(2026, 3, 22)},   // Sunday: a week later; the staff choice: that day
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(T::terminEnde(f.heute), f.ende) << f.heute.toString().toStdString();
        EXPECT_EQ(T::terminEndeWoche(f.heute), f.endeWoche) << f.heute.toString().toStdString();
    }
}

TEST_F(TagesuebersichtTest, AppointmentsUpToTheEndDayOpenOnlyAndOfTheChosenStaffMember)
{
    const QDate ende = T::terminEnde(kMontag);
    termin(1, kMontag, QStringLiteral("Heute"));
    termin(2, ende, QStringLiteral("Letzter Tag"), QStringLiteral("Huber"));
    termin(3, ende.addDays(1), QStringLiteral("Zu spät"));
    termin(4, kMontag.addDays(2), QStringLiteral("Erledigt"), QStringLiteral("Maier"), QStringLiteral("J"));
    termin(5, kMontag.addDays(-1), QStringLiteral("Gestern"));
    auto betreffe = [&](const QString& wer, const QDate& bis) {
        QStringList b;
        for (const auto& t : T::termine(db(), kMontag, bis, wer))
            b << t.betreff;
        return b;
    };
    EXPECT_EQ(betreffe({}, ende), (QStringList{"Heute", "Letzter Tag"}));
    EXPECT_EQ(betreffe(QStringLiteral("Maier"), ende), (QStringList{"Heute"}));
    // On a Sunday the staff choice lists that day alone.
    const QDate sonntag(2026, 3, 22);
    EXPECT_EQ(betreffe({}, T::terminEndeWoche(sonntag)), (QStringList{"Heute", "Letzter Tag"}));
}

TEST_F(TagesuebersichtTest, MoveProceduresListTheMovesOfTheRangeBothDaysIncluded)
{
    haus(1, 2);
    haus(2, 2);
    const QDate von = kMontag, bis = kMontag.addDays(30);
    mieter(1, 1, QStringLiteral("Auszug"), QDate(2020, 1, 1), bis);
    mieter(1, 2, QStringLiteral("Einzug"), von, {});
    mieter(2, 3, QStringLiteral("Beides"), von.addDays(1), von.addDays(5));
    mieter(2, 4, QStringLiteral("Danach"), QDate(2020, 1, 1), bis.addDays(1));
    mieter(2, 5, QStringLiteral("Davor"), QDate(2020, 1, 1), von.addDays(-1));
    Einheiten::anlegen(db(), 2, 6); // empty unit: no move
    eigentuemer(1, 1, QStringLiteral("Verkauft"), QDate(2019, 1, 1), von.addDays(3));
    eigentuemer(2, 3, QStringLiteral("Gekauft"), von.addDays(3), {});
    auto bei = [&](int haus, const char* seite, int art) {
        return zeilen(QStringLiteral("select ONR, KNR, BESTR, EINDATUM, AUSDATUM from BEAUSEINZUG(%1, '%2', '%3', '%4', %5)")
                          .arg(haus)
                          .arg(von.toString(Qt::ISODate), bis.toString(Qt::ISODate), QString::fromLatin1(seite))
                          .arg(art));
    };
    EXPECT_EQ(bei(-1, "J", 2), (QStringList{"1|100100|Vorname Auszug|2020-01-01|2026-04-15", "2|100300|Vorname Beides|2026-03-17|2026-03-21"}));
    EXPECT_EQ(bei(-1, "J", 1), (QStringList{"1|100200|Vorname Einzug|2026-03-16|", "2|100300|Vorname Beides|2026-03-17|2026-03-21"}));
    EXPECT_EQ(bei(-1, "J", 0).size(), 3);
    EXPECT_EQ(bei(2, "J", 0), (QStringList{"2|100300|Vorname Beides|2026-03-17|2026-03-21"}));
    EXPECT_EQ(bei(-1, "N", 2), (QStringList{"1|200100|Vorname Verkauft|2019-01-01|2026-03-19"}));
    EXPECT_EQ(bei(-1, "N", 1), (QStringList{"2|200300|Vorname Gekauft|2026-03-19|"}));
}

TEST_F(TagesuebersichtTest, RentStepProcedureGivesEachDueStepWithItsPredecessorAndKind)
{
    haus(1);
    haus(2);
    mieter(1, 1, QStringLiteral("Staffel"), QDate(2020, 1, 1));
    mieter(2, 2, QStringLiteral("Geht"), QDate(2020, 1, 1), kMontag.addDays(5));
    // Steps: one due today, one after the range, one first step in the range (no increase).
    staffeln(1, 100100, 1, {{QDate(2025, 1, 1), 500}, {kMontag, 550}, {kMontag.addDays(40), 600}});
    staffeln(1, 100100, 2, {{kMontag.addDays(1), 100}});
    // The tenancy ends before the step: not due.
    staffeln(2, 100200, 1, {{QDate(2025, 1, 1), 400}, {kMontag.addDays(10), 450}});
    const QString kind = value(QStringLiteral("select first 1 BEZ from VORAUSZ where ONR=1 and KKLASSE<15 order by NR")).toString();
    const QStringList rows = zeilen(QStringLiteral("select ONR, KNR, BEWSTR, STAFFMIETALT, SDATUMALT, STAFFMIET, SDATUM, DIFFSTAFFMIET, VZBEZ "
                                                   "from STAFFMIETERH(-1, '2026-03-16', '2026-04-15')"));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1|100100|Vorname Staffel|500|2025-01-01|550|2026-03-16|50|") + kind}));
    EXPECT_TRUE(zeilen(QStringLiteral("select * from STAFFMIETERH(2, '2026-03-16', '2026-04-15')")).isEmpty());
    EXPECT_EQ(zeilen(QStringLiteral("select ONR, KNR from STAFFMIETERH(1, '2026-03-16', '2026-03-16')")), (QStringList{"1|100100"}))
        << "one house, both days of the range included";
}

TEST_F(TagesuebersichtTest, RemindersCountMoveOutsAndStepsOfTheChosenDays)
{
    haus(1, 2);
    const QDate heute = kMontag;
    mieter(1, 1, QStringLiteral("A"), QDate(2020, 1, 1), heute.addDays(10));
    mieter(1, 2, QStringLiteral("B"), QDate(2020, 1, 1), heute.addDays(30));
    mieter(1, 3, QStringLiteral("C"), QDate(2020, 1, 1), heute.addDays(31));
    eigentuemer(1, 1, QStringLiteral("E"), QDate(2019, 1, 1), heute.addDays(20));
    staffeln(1, 100100, 1, {{QDate(2025, 1, 1), 500}, {heute.addDays(1), 550}});
    staffeln(1, 100200, 1, {{QDate(2025, 1, 1), 500}, {heute.addDays(2), 550}});
    const int dreissig = int(T::tageAuswahl().indexOf(QStringLiteral("30")));
    ASSERT_EQ(T::tage(dreissig), 30);
    const T::Auszuege a = T::auszuegeZaehlen(db(), heute, T::tage(dreissig));
    EXPECT_EQ(T::auszugEintrag(a.bewohner, true), QStringLiteral("Ein- Auszugsliste für Bewohner ( 2 Wechsel)"));
    EXPECT_EQ(T::auszugEintrag(a.eigentuemer, false), QStringLiteral("Ein- Auszugsliste für Eigentümer ( 1 Wechsel)"));
    EXPECT_EQ(T::auszugLabel(a), QStringLiteral("3 Wohnungswechsel"));
    // "1": steps due by tomorrow only.
    EXPECT_EQ(T::staffelnZaehlen(db(), heute, T::tage(0)), 1);
    EXPECT_EQ(T::staffelLabel(T::staffelnZaehlen(db(), heute, T::tage(1))), QStringLiteral("2 Staffelmieterhöhungen"));
    EXPECT_EQ(T::tage(-1), 1) << "an unset combo counts as its first item";
}

TEST_F(TagesuebersichtTest, PopupAccountItemsFollowTheManagementKind)
{
    struct Fall {
        int bsonst;
        bool bew, eig;
        const char* bewAuszug;
        const char* eigUebersicht;
    };
    const Fall faelle[] = {
        {0, true, false, "Kontoauszug B.003.00 Mieter", "Zahlungsübersicht Eigentümer"},
        {1, false, true, "Kontoauszug Bewohner", "Zahlungsübersicht E.003.00 Besitzer"},
        {2, true, true, "Kontoauszug B.003.00 Mieter", "Zahlungsübersicht E.003.00 Besitzer"},
    };
    for (const Fall& f : faelle) {
        const T::Kontoeintraege k = T::kontoeintraege(f.bsonst, 3, QStringLiteral("Mieter "), QStringLiteral("Besitzer"));
        EXPECT_EQ(k.bewohnerAktiv, f.bew) << f.bsonst;
        EXPECT_EQ(k.eigentuemerAktiv, f.eig) << f.bsonst;
        EXPECT_EQ(k.bewohnerAuszug, QString::fromUtf8(f.bewAuszug)) << f.bsonst;
        EXPECT_EQ(k.eigentuemerUebersicht, QString::fromUtf8(f.eigUebersicht)) << f.bsonst;
        EXPECT_EQ(k.bewohnerKnr, 100300);
        EXPECT_EQ(k.eigentuemerKnr, 200300);
    }
}

}
}

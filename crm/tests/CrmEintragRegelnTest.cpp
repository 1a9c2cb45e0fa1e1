#include "crm/CrmEintragRegeln.h"
#include "crm/CrmVars.h"
#include "crm/tests/CrmFixture.h"

#include <gtest/gtest.h>

namespace domv {
namespace {

using R = CrmEintragRegeln;

QDateTime am(int tag, int stunde, int minute = 0)
{
    return QDateTime(QDate(2026, 5, tag), QTime(stunde, minute));
}

R::Eingabe gueltig(int art)
{
    R::Eingabe e;
    e.art = art;
    e.betreff = QStringLiteral("Dach undicht");
    e.status = 0;
    e.typ = 1;
    e.start = am(10, 9);
    e.ende = am(10, 10);
    return e;
}

TEST(CrmEintragRegeln, SaveChecksComeInTheirOrderForEachKind)
{
    struct Fall {
        const char* was;
        int art;
        std::function<void(R::Eingabe&)> aendern;
        QString text;
    };
    const auto alles = [](R::Eingabe& e) {
        e.betreff = QStringLiteral("   ");
        e.status = -1;
        e.typ = -1;
        e.erinnerungAn = true;
        e.endet = true;
        e.ende = e.start.addSecs(-60);
    };
    const Fall faelle[] = {
        {"blank subject first (task)", CrmVars::Aufgabe, alles, R::kMsgBetreff},
        {"blank subject first (call)", CrmVars::Anruf, alles, R::kMsgBetreff},
        {"then the state", CrmVars::Vorgang, [&](R::Eingabe& e) { alles(e); e.betreff = QStringLiteral("x"); }, R::kMsgStatus},
        {"a call asks for its direction instead", CrmVars::Anruf, [&](R::Eingabe& e) { alles(e); e.betreff = QStringLiteral("x"); },
         R::kMsgTyp},
        {"then the lead time", CrmVars::Aufgabe,
         [&](R::Eingabe& e) { alles(e); e.betreff = QStringLiteral("x"); e.status = 2; }, R::kMsgErinnerung},
        {"a stored reminder needs no lead time", CrmVars::Aufgabe,
         [&](R::Eingabe& e) { alles(e); e.betreff = QStringLiteral("x"); e.status = 2; e.erinnerungGespeichert = true; }, R::kMsgEndzeit},
        {"end before start only with an end", CrmVars::Vorgang,
         [](R::Eingabe& e) { e.endet = false; e.ende = e.start.addDays(-3); }, QString()},
        {"calls have no end", CrmVars::Anruf, [](R::Eingabe& e) { e.endet = true; e.ende = e.start.addDays(-3); }, QString()},
        {"end equal to start is fine", CrmVars::Aufgabe, [](R::Eingabe& e) { e.endet = true; e.ende = e.start; }, QString()},
        {"an appointment names its end date", CrmVars::Termin, [](R::Eingabe& e) { e.endet = true; e.ende = e.start.addSecs(-60); },
         R::kMsgEnddatum},
    };
    for (const Fall& f : faelle) {
        R::Eingabe e = gueltig(f.art);
        f.aendern(e);
        EXPECT_EQ(R::Pruefen(e).text, f.text) << f.was;
    }
    EXPECT_EQ(R::kMsgBetreff, QStringLiteral("Bitte einen \"Betreff\" eingeben."));
    EXPECT_EQ(R::kMsgEnddatum, QStringLiteral("Das Enddatum liegt vor dem Startdatum."));
}

TEST(CrmEintragRegeln, ATaskReminderFollowsItsStartWhileCasesAndCallsKeepTheirs)
{
    const QVariant alt = am(1, 8);
    struct Fall {
        const char* was;
        int art;
        bool an;
        int index;
        QVariant gespeichert;
        QVariant erwartet;
        QVariant erwartetIn;
    };
    const Fall faelle[] = {
        {"new task, one day", CrmVars::Aufgabe, true, 16, {}, am(9, 9), 16},
        {"task recomputed although one is stored", CrmVars::Aufgabe, true, 16, alt, am(9, 9), 16},
        {"case keeps its stored reminder", CrmVars::Vorgang, true, 16, alt, alt, 3},
        {"call keeps its stored reminder", CrmVars::Anruf, true, 0, alt, alt, 3},
        {"case without one gets one", CrmVars::Vorgang, true, 4, {}, am(10, 8), 4},
        {"unticked clears", CrmVars::Vorgang, false, 16, alt, {}, {}},
        {"unticked task clears", CrmVars::Aufgabe, false, 16, alt, {}, {}},
    };
    for (const Fall& f : faelle) {
        const R::Erinnerung e = R::BeimSpeichern(f.art, f.an, f.index, f.gespeichert, f.gespeichert.isValid() ? QVariant(3) : QVariant(),
                                                 am(10, 9));
        EXPECT_EQ(e.zeit.toDateTime(), f.erwartet.toDateTime()) << f.was;
        EXPECT_EQ(e.zeit.isValid() && !e.zeit.isNull(), f.erwartet.isValid()) << f.was;
        EXPECT_EQ(e.in.toInt(), f.erwartetIn.toInt()) << f.was;
    }
}

TEST(CrmEintragRegeln, ThePersonOfAUnitFillsTenantAndOwnerByKindOfHouse)
{
    struct Fall {
        const char* was;
        int objektArt;
        int knr;
        int enr, bknr, eknr;
        bool bewohner;
    };
    const Fall faelle[] = {
        {"owner of unit 3, both kinds", 2, 200300, 3, 100300, 200300, false},
        {"tenant of unit 3, both kinds", 2, 100300, 3, 100300, 200300, true},
        {"former owner keeps his account, the current tenant joins", 2, 200301, 3, 100300, 200301, false},
        {"owner in an owners' house", 1, 200700, 7, 0, 200700, false},
        {"tenant in a rental house", 0, 101200, 12, 101200, 0, true},
        {"picker cancelled", 2, -1, 0, 0, 0, false},
        {"no account", 2, 0, 0, 0, 0, false},
    };
    for (const Fall& f : faelle) {
        const R::Zuordnung z = R::PersonZuordnen(f.objektArt, f.knr);
        EXPECT_EQ(z.enr, f.enr) << f.was;
        EXPECT_EQ(z.bknr, f.bknr) << f.was;
        EXPECT_EQ(z.eknr, f.eknr) << f.was;
        EXPECT_EQ(z.bewohner, f.bewohner) << f.was;
    }
    EXPECT_EQ(R::AdressModus(0), 5);
    EXPECT_EQ(R::AdressModus(1), 6);
    EXPECT_EQ(R::AdressModus(2), 7);
}

TEST(CrmEintragRegeln, OfTenQuickTextsOnlyTheFirstTwoCaptionsCarryAnAccelerator)
{
    QStringList eintraege;
    for (int i = 1; i <= 12; ++i)
        eintraege << QStringLiteral("Text %1").arg(i, 2).leftJustified(10, u' ') + QStringLiteral("Inhalt %1").arg(i);
    eintraege[2] = QStringLiteral("R&D       am «Datum» um «Zeit»<br>erledigt");
    const QList<R::QuickText> k = R::QuickTexte(eintraege);
    ASSERT_EQ(k.size(), 10);
    EXPECT_EQ(k[0].caption, QStringLiteral("&Text  1"));
    EXPECT_EQ(k[1].caption, QStringLiteral("&Text  2"));
    EXPECT_EQ(k[2].caption, QStringLiteral("R&&D")); // its own "&" stays a character
    for (int i = 3; i < 10; ++i)
        EXPECT_FALSE(k[i].caption.startsWith(u'&')) << i;
    EXPECT_EQ(k[0].text, QStringLiteral("Inhalt 1"));
    EXPECT_EQ(R::QuickTextAufloesen(k[2].text, am(10, 9, 5)), QStringLiteral("am 10.05.2026 um 09:05\nerledigt"));
}

TEST(CrmEintragRegeln, NewItemsStartAtTheNextHalfHour)
{
    const std::pair<QDateTime, QDateTime> faelle[] = {
        {am(10, 14, 0), am(10, 14, 30)},
        {am(10, 14, 30), am(10, 14, 30)},
        {am(10, 14, 31), am(10, 15, 0)},
        {am(10, 23, 45), am(11, 0, 0)}, // never 24:00
    };
    for (const auto& [jetzt, start] : faelle)
        EXPECT_EQ(CrmVars::DateTimeOf(jetzt), start) << jetzt.toString().toStdString();
}

class CrmRegelnDb : public test::CrmFixture {};

TEST_F(CrmRegelnDb, CallNumbersOfContactTenantAndOwnerWithTheirPrefixes)
{
    haus(1, 2);
    einheit(1, 3, QStringLiteral("EG"), QStringLiteral("Mieter"));
    db().execute(QStringLiteral("update BEWOHNER set BTEL = null, BTEL2 = '0711 22', BHANDY = '0170 33' where ONR = 1 and KNR = 100300"));
    const int eig = eigentuemer(QStringLiteral("Eigner"));
    db().execute(QStringLiteral("update EIGADR set ETEL1 = '0711 44', ETEL2 = '', EHANDY = '0171 55' where EIGNR = :N"),
                 {{QStringLiteral("N"), eig}});
    db().execute(QStringLiteral("update EIGENTUEMER set EIGNR = :N where ONR = 1 and KNR = 200300"), {{QStringLiteral("N"), eig}});
    const int firma = kontakt(QStringLiteral("Dachdecker"));
    db().execute(QStringLiteral("update LIEFERAN set TEL1 = '1', TEL2 = '2', MOBIL = '3' where KNR = :K"), {{QStringLiteral("K"), firma}});

    EXPECT_EQ(R::TelefonListe(db(), {}, 1, 100300, {}), (QStringList{QStringLiteral("d: 0711 22"), QStringLiteral("m: 0170 33")}));
    EXPECT_EQ(R::TelefonListe(db(), {}, 1, {}, 200300), (QStringList{QStringLiteral("p: 0711 44"), QStringLiteral("m: 0171 55")}));
    EXPECT_EQ(R::TelefonListe(db(), {}, 1, 0, 200300), (QStringList{QStringLiteral("p: 0711 44"), QStringLiteral("m: 0171 55")}));
    // the contact wins over a house link
    EXPECT_EQ(R::TelefonListe(db(), firma, 1, 100300, {}),
              (QStringList{QStringLiteral("d: 2"), QStringLiteral("p: 1"), QStringLiteral("m: 3")}));
    EXPECT_TRUE(R::TelefonListe(db(), {}, 1, {}, {}).isEmpty());
    EXPECT_EQ(R::NummerOhnePrefix(QStringLiteral("m: 0170 33")), QStringLiteral("0170 33"));
}

TEST_F(CrmRegelnDb, ChooserStatementBindsItsValues)
{
    R::AuswahlFilter f;
    f.mitarbeiter = 4711;
    f.onr = 3;
    f.kategorie = 2;
    f.zeitraum = R::AktuellerMonat;
    f.suche = QStringLiteral("O'Brien");
    const R::Abfrage a = R::VorgangAuswahl(f, QDate(2026, 2, 10));
    EXPECT_FALSE(a.sql.contains(QStringLiteral("O'Brien")));
    EXPECT_FALSE(a.sql.contains(QStringLiteral("4711")));
    EXPECT_EQ(a.params.value(QStringLiteral("VON")).toDateTime(), QDateTime(QDate(2026, 2, 1), QTime(0, 0)));
    EXPECT_EQ(a.params.value(QStringLiteral("BIS")).toDateTime(), QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)));
    EXPECT_TRUE(a.sql.startsWith(QStringLiteral("select Vorgang.* from Vorgang where (IDM1 = :MID or ")));
    EXPECT_TRUE(a.sql.endsWith(QStringLiteral(" order by ENDDATUM desc")));
}

}
}

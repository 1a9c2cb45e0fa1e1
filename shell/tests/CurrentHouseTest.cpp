#include "core/BookingView.h"
#include "shell/CurrentHouse.h"
#include "shell/StatusCounters.h"
#include "shell/tests/MainFixture.h"

#include "core/IniFile.h"

namespace domv::test {

class CurrentHouseTest : public MainFixture {};

TEST_F(CurrentHouseTest, NeighbourHouseIsTheNextLowerElseTheNextHigherNeverTheTemplate)
{
    struct Case {
        QList<int> houses;
        int nr;
        int expected;
    };
    const Case cases[] = {
        {{2, 4, 7}, 5, 4},
        {{7, 9}, 5, 7},
        {{5}, 5, -1},
        {{0, 5}, 5, -1}, // the template row 0 is never a result
        {{1, 3}, 1, 3},
    };
    for (const Case& c : cases) {
        db().execute(QStringLiteral("delete from KONTEN"));
        db().execute(QStringLiteral("delete from OBJEKTE"));
        for (int onr : c.houses)
            haus(onr, QStringLiteral("Haus"));
        CurrentHouse ch(db(), *Vars);
        EXPECT_EQ(ch.NachbarNummer(c.nr, true), c.expected) << "houses " << c.houses.size() << " nr " << c.nr;
    }
}

TEST_F(CurrentHouseTest, NeighbourUnitOfZeroIsTheLowestUnitOfTheCurrentHouse)
{
    haus(3, QStringLiteral("Haus"));
    haus(4, QStringLiteral("Anderes"));
    wohnung(3, 7, QStringLiteral("OG"));
    wohnung(3, 2, QStringLiteral("EG"));
    wohnung(4, 1, QStringLiteral("EG"));
    Vars->AktONR = 3;
    CurrentHouse ch(db(), *Vars);
    EXPECT_EQ(ch.NachbarNummer(0, false), 2);
    EXPECT_EQ(ch.NachbarNummer(7, false), 2);
    EXPECT_EQ(ch.NachbarNummer(2, false), 7);
    Vars->AktONR = 9;
    EXPECT_EQ(ch.NachbarNummer(0, false), -1);
}

TEST_F(CurrentHouseTest, LoadingTheHouseFillsGlobalStateAndAdministrator)
{
    haus(12, QStringLiteral("Rosenhof"), 2);
    db().execute(QStringLiteral("update OBJEKTE set BELNR=41, RECHNR=7, USTID='DE123' where ONR=12"));
    db().execute(QStringLiteral("update VERWALTER set VERWORT='Augsburg', MAILLOGIN='J', MAILOUTLOOK='N' where NR=1"));
    wohnung(12, 1, QStringLiteral("EG"), QStringLiteral("Müller"));
    wohnung(12, 2, QStringLiteral("OG"));
    Vars->AktONR = 12;
    CurrentHouse ch(db(), *Vars);
    EXPECT_EQ(ch.HausDatenLaden(), 2);
    EXPECT_EQ(AktObjektArt, 2);
    EXPECT_EQ(AktBelegNr, 41);
    EXPECT_EQ(Vars->RechNr, 7);
    EXPECT_EQ(Vars->RechNrGeladen, 7);
    EXPECT_EQ(Vars->HausUStID, "DE123");
    EXPECT_EQ(Vars->AktHausText, "012  Rosenhof Lindenstraße 12");
    EXPECT_EQ(Vars->AnzWohnungen, 2);
    EXPECT_EQ(Vars->VerwName, "Hausverwaltung Sommer");
    EXPECT_EQ(Vars->VerwOrt, "Augsburg");
    EXPECT_TRUE(Vars->SmtpAnmeldung);
    EXPECT_FALSE(Vars->MailOutlook);

    // A logged-in staff member keeps the mail settings of the staff row.
    Vars->IstMitarbeiter = true;
    Vars->SmtpAnmeldung = false;
    ch.VerwalterDatenLaden(1);
    EXPECT_FALSE(Vars->SmtpAnmeldung);
}

TEST_F(CurrentHouseTest, UnitTextAndMissingUnit)
{
    haus(3, QStringLiteral("Haus"));
    wohnung(3, 4, QStringLiteral("EG links"), QStringLiteral("Müller"));
    Vars->AktONR = 3;
    CurrentHouse ch(db(), *Vars);
    const QString text = ch.AktWohnungAnzeigen(*U2_DM, 0);
    EXPECT_EQ(Vars->AktENR, 4);
    EXPECT_TRUE(text.startsWith(QStringLiteral("004  EG links, "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Müller")));

    Vars->AnzWohnungen = 1;
    EXPECT_EQ(ch.AktWohnungAnzeigen(*U2_DM, 9), kKeineWohnung);
    EXPECT_EQ(Vars->AktENR, 0);
    EXPECT_EQ(Vars->AnzWohnungen, 0);
}

// ---- Status counters --------------------------------------------------------

class StatusCountersTest : public MainFixture {};

TEST_F(StatusCountersTest, DuePaymentsSpanTodayToTodayPlus14AndCountASplitOnce)
{
    haus(1, QStringLiteral("Eigenes"));
    haus(2, QStringLiteral("Fremdes"), 0, 2);
    const QDate heute = QDate::currentDate();
    int nr = 0;
    auto zt = [&](int hausNr, const QDate& faellig, QVariant erzeugt = {}, QVariant splitnr = {}) {
        db().execute(QStringLiteral("insert into ZTERMIN (ZTNR, HAUS, FAELLIG, ERZEUGT, SPLITNR) values (:N, :H, :F, :E, :S)"),
                     {{QStringLiteral("N"), ++nr}, {QStringLiteral("H"), hausNr}, {QStringLiteral("F"), faellig},
                      {QStringLiteral("E"), erzeugt}, {QStringLiteral("S"), splitnr}});
        return nr;
    };
    zt(1, heute);                    // counted
    zt(1, heute.addDays(14));        // counted: the last day
    zt(1, heute.addDays(15));        // too late
    zt(1, heute.addDays(-1));        // overdue, not in the span
    zt(1, heute, heute);             // already turned into a posting
    const int kopf = zt(1, heute.addDays(3)); // split head ...
    db().execute(QStringLiteral("update ZTERMIN set SPLITNR=:K where ZTNR=:K"), {{QStringLiteral("K"), kopf}});
    zt(1, heute.addDays(3), {}, kopf); // ... and its parts
    zt(1, heute.addDays(3), {}, kopf);
    zt(2, heute);                    // another administrator's house

    EXPECT_EQ(faelligeZahlungen(db(), heute, 1), 3);
    EXPECT_EQ(faelligeZahlungen(db(), heute, -1), 4);
    EXPECT_EQ(faelligeZahlungenCaption(3), "Fällige Zahlungen: 3");
    EXPECT_EQ(faelligeZahlungenCaption(0), "Keine fällige Zahlung");
}

TEST_F(StatusCountersTest, AppointmentsOfToday)
{
    db().execute(QStringLiteral("insert into TERMINE (NR, DATUM) values (1, :D)"), {{QStringLiteral("D"), QDate::currentDate()}});
    db().execute(QStringLiteral("insert into TERMINE (NR, DATUM) values (2, :D)"), {{QStringLiteral("D"), QDate::currentDate().addDays(1)}});
    EXPECT_EQ(termineHeute(db(), QDate::currentDate()), 1);
    EXPECT_EQ(termineCaption(false, false, 1), "Termine heute: 1");
    EXPECT_EQ(termineCaption(false, false, 0), "Keine Termine heute");
    EXPECT_EQ(termineCaption(true, false, 5), "Ak&tivitäten");
    EXPECT_EQ(termineCaption(false, true, 5), "Termine (Outlook)");
}

// ---- Booking view rules -----------------------------------------------------

TEST(BookingView, LastTwentyReadTheHouseSectionOrSectionZeroAndDaysGoBackByCalendar)
{
    QTemporaryDir d;
    const QString ini = d.path() + QStringLiteral("/BUCHLETZT20.INI");
    {
        IniFile f(ini);
        f.writeInteger(QStringLiteral("0"), QStringLiteral("1"), 900);
        f.writeInteger(QStringLiteral("0"), QStringLiteral("2"), 901);
        f.writeInteger(QStringLiteral("5"), QStringLiteral("1"), 500);
    }
    BookingViewChoice c;
    c.einHaus = false;
    c.aktONR = 5;
    BookingViewParams p = bookingViewParams(c, ini, QDate(2011, 3, 10));
    EXPECT_EQ(p.aktHaus, -1);
    EXPECT_EQ(p.b[0], 900);
    EXPECT_EQ(p.b[1], 901);
    EXPECT_EQ(p.b[2], -1);
    EXPECT_EQ(p.abDatum, QDate(2011, 3, 10));

    c.einHaus = true;
    p = bookingViewParams(c, ini, QDate(2011, 3, 10));
    EXPECT_EQ(p.aktHaus, 5);
    EXPECT_EQ(p.b[0], 500);

    c.zeitraum = 1;
    p = bookingViewParams(c, ini, QDate(2011, 3, 10));
    EXPECT_EQ(p.abDatum, QDate(2011, 3, 3));
    EXPECT_FALSE(p.mitListe);
    EXPECT_EQ(p.letzt20, 1);
    c.zeitraum = 4;
    EXPECT_EQ(bookingViewParams(c, ini, QDate(2011, 3, 10)).abDatum, QDate(2010, 12, 10));
}

TEST(BookingView, CaptionsOfColumnsAndPopup)
{
    EXPECT_EQ(kontoCaption(0, false), "Konto");
    EXPECT_EQ(kontoCaption(0, true), "B-Konto");
    EXPECT_EQ(kontoCaption(2, false), "Konto (S)");
    EXPECT_EQ(kontoCaption(1, true), "Konto (H)");

    BookingPopupCaptions c = bookingPopupCaptions(QStringLiteral("B.001.00 Müller"), QStringLiteral("Bank 1"), QStringLiteral("OP"));
    EXPECT_EQ(c.aendern, "Buchung ändern");
    EXPECT_EQ(c.konto, "Kontoauszug Konto:            B.001.00 Müller");
    EXPECT_EQ(c.gegenkonto, "Kontoauszug Gegenkonto:  Bank 1");
    EXPECT_EQ(c.offenePosten, "Offene Posten Übersicht:    B.001.00 Müller");
    EXPECT_EQ(c.zahlungen, "Zahlungsübersicht:              B.001.00 Müller");
    c = bookingPopupCaptions(QStringLiteral("01000 Girokonto"), QStringLiteral("04711 Strom"), QStringLiteral("SLE  "));
    EXPECT_EQ(c.aendern, "Sammler anzeigen");
    EXPECT_EQ(c.loeschen, "Sammler löschen");
    EXPECT_EQ(c.offenePosten, "Offene Posten Übersicht");
    c = bookingPopupCaptions(QStringLiteral("01000 Girokonto"), QStringLiteral("04711 Strom"), QStringLiteral("SO"));
    EXPECT_EQ(c.zahlungen, "Zahlungsübersicht:              04711 Strom");
}

TEST(BookingView, AccountDisplayFormOfTheBookingView)
{
    for (const auto& [ein, aus] : {std::pair{"100100 Müller", "B.001.00 Müller"}, {"200512 Berger", "E.005.12 Berger"},
                                   {"300100", "S.001.00"}, {"4711 Strom", "4711 Strom"}, {"Bank Nord", "Bank Nord"},
                                   {"B.001.00 Müller", "B.001.00 Müller"}, {"", ""}}) {
        EXPECT_EQ(kontoAnzeige(QString::fromUtf8(ein)), QString::fromUtf8(aus)) << ein;
    }
}

class BookingActionTest : public MainFixture {};

TEST_F(BookingActionTest, AccountEntriesHandTheDispatcherCodeAndAccount)
{
    haus(1, QStringLiteral("Haus"));
    auto buchung = [&](int bnr, int ksoll, int khaben, int artSoll, int artHaben, QVariant bankSoll = {}) {
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, BANKNRSOLL, BETRAG, DATUM) "
                                    "values (:B, 1, 1, :KS, :KH, :AS, :AH, :BS, 10, :D)"),
                     {{QStringLiteral("B"), bnr}, {QStringLiteral("KS"), ksoll}, {QStringLiteral("KH"), khaben},
                      {QStringLiteral("AS"), artSoll}, {QStringLiteral("AH"), artHaben}, {QStringLiteral("BS"), bankSoll},
                      {QStringLiteral("D"), QDate(2011, 3, 1)}});
    };
    buchung(1, 100100, 4711, 60, 30);
    buchung(2, 12000, 100100, 20, 60, 3);
    buchung(3, 300500, 4711, 71, 30);

    struct Case {
        int bnr, entry;
        const char* column;
        int code, knr;
    };
    const Case cases[] = {
        {1, 4, "B.001.00 Müller", 2, 100100}, // tenant account: its statement
        {2, 4, "Bank 3", 17, 3},              // bank row: the bank overview
        {1, 7, "", 30, 100100},
        {1, 9, "", 33, 100100},
        {3, 9, "", 2, 300500},                // creditor: its account statement
        {2, 7, "", 30, 100100},
    };
    for (const Case& c : cases) {
        const BookingAction a = bookingAccountAction(db(), c.bnr, c.entry, QString::fromUtf8(c.column), false);
        EXPECT_EQ(a.code, c.code) << c.bnr << "/" << c.entry;
        EXPECT_EQ(a.knr, c.knr) << c.bnr << "/" << c.entry;
    }
}

}

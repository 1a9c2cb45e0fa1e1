// The telephony's windows on a fake line: the incoming call, the own calls
// window that takes the note, and the missed calls kept between runs.
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/TelefonieHooks.h"
#include "core/datamod/TU1_DM.h"
#include "core/testing/FakeTelefonLeitung.h"
#include "core/testing/TestSupport.h"
#include "crm/tests/TelefonieFixture.h"
#include "crm/ui/TAnrufForm.h"
#include "crm/ui/TAnrufListeForm.h"
#include "crm/ui/TTAPILASTCALLForm.h"
#include "crm/ui/TelefonieRegistrierung.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <thread>

namespace domv {
namespace {

using TR = TelefonieRegeln;

class Telefonie : public test::TelefonieFixture {
protected:
    Telefonie()
        : TelefonieFixture(QStringLiteral("08912345"))
    {
    }
    std::unique_ptr<test::FakeLeitungScope> leitung;
    int schmidt = 0;
    QDateTime uhr = QDateTime(QDate(2026, 5, 10), QTime(9, 0));

    void SetUp() override
    {
        TelefonieFixture::SetUp();
        schmidt = eigentuemer(QStringLiteral("Schmidt"), QStringLiteral("Olga"));
        TVars::SavePhoneNumbers(schmidt, QStringLiteral("EID"), QStringLiteral("0711 5555"), {}, {}, db());
        // One row naming both a tenant and an owner: the tenant column wins.
        db().execute(QStringLiteral("insert into TAPITEL (BID, EID, TEL1) values (:B, :E, 4242)"),
                     {{QStringLiteral("B"), muellerId}, {QStringLiteral("E"), schmidt}});
        db().commitRetaining();

        // The program's start with telephony on: the line hands its events to anrufMelden.
        leitung = std::make_unique<test::FakeLeitungScope>();
        Vars->TapiAktiv = true;
        Vars->TAPITreiber = 0;
        ASSERT_TRUE(Vars->TapiRestart(false));
        ASSERT_TRUE(Vars->TapiLeitungOeffnen());
        telefonieRegistrieren(nullptr);
        TelefonieHooks::telefonieStarten()(nullptr);
        ASSERT_NE(anrufFenster(), nullptr);
        uhrStellen();
    }
    void TearDown() override
    {
        telefonieBeenden();
        leitung.reset();
        TelefonieFixture::TearDown();
    }
    void uhrStellen()
    {
        anrufFenster()->jetzt = [this] { return uhr; };
        if (TAnrufListeForm* l = anrufListeFenster())
            l->jetzt = [this] { return uhr; };
    }

    // The line reports, as the library would.
    void melden(int art, int zustand, const QString& nummer = {})
    {
        Anrufereignis e;
        e.art = art;
        e.zustand = zustand;
        e.anruf = 7;
        e.nummer = nummer;
        leitung->leitung->rueckruf(e);
    }
    void klingelt(const QString& nummer) { melden(Anrufereignis::Anrufzustand, Anrufereignis::Anbieten, nummer); }
    void aufgelegt() { melden(Anrufereignis::Anrufzustand, Anrufereignis::Getrennt); }

    QVariantList anruf(int id)
    {
        Query q(db(), QStringLiteral("select TYP, TEL, NAME, ONR, BKNR, EKNR, BETREFF from ANRUF where ID = :ID"));
        q.bind(QStringLiteral("ID"), id);
        q.exec();
        QVariantList r;
        if (q.next())
            for (int i = 0; i < 7; ++i)
                r << (q.value(i).isNull() ? QVariant() : q.value(i));
        return r;
    }
    void bild(QWidget* w, const char* datei)
    {
        EXPECT_TRUE(w->grab().save(QDir(test::outputDir()).filePath(QString::fromLatin1(datei))));
    }
};

TEST_F(Telefonie, TheRingingWindowNamesTheCallerAndAnUnansweredCallIsMissed)
{
    enum { Bewohner, Eigentuemer, Kontakt, KeineNummer, KeineSeite = -1 };
    struct Fall {
        const char* nummer;
        int seite;
        const char* name;
        const char* kategorie;
        const char* feld; // a field of the page and its value
        const char* wert;
        const char* bild;
    } faelle[] = {
        {"08912345", Bewohner, "Müller, Hans", "Bewohner", "BNAME", "Müller", "TAnrufForm_Bewohner.png"},
        // stored nationally, reported with the country code: another number
        {"+49 89 12345", KeineNummer, "Unbekannter Anrufer", "Unbekannt", nullptr, nullptr, "TAnrufForm_KeineNummer.png"},
        {"0711 5555", Eigentuemer, "Schmidt, Olga", "Eigentümer", "ENAME", "Schmidt", "TAnrufForm_Eigentuemer.png"},
        // held by a tenant and an owner in one row: the tenant
        {"4242", Bewohner, "Müller, Hans", "Bewohner", "BVNAME", "Hans", nullptr},
        // unreadable: no page at all
        {"anonym", KeineSeite, "Unbekannter Anrufer", "Unbekannt", nullptr, nullptr, nullptr},
    };
    TAnrufForm* f = anrufFenster();
    QList<TR::VerpassterAnruf> erwartet;
    for (const Fall& c : faelle) {
        SCOPED_TRACE(c.nummer);
        const QString nummer = QString::fromUtf8(c.nummer);
        klingelt(nummer);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(f->Angezeigt(), QStringLiteral("J"));
        EXPECT_TRUE(f->AnrufAktiv());
        EXPECT_EQ(f->Nummer(), nummer);
        EXPECT_EQ(test::control<QLabel>(*f, QStringLiteral("LabelNummer"))->text(), nummer);
        EXPECT_EQ(f->AnruferName(), QString::fromUtf8(c.name));
        EXPECT_EQ(f->Kategorie(), QString::fromUtf8(c.kategorie));
        QTabWidget* seiten = f->seiten();
        for (int s = Bewohner; s <= KeineNummer; ++s)
            EXPECT_EQ(seiten->isTabVisible(s), s == c.seite) << s;
        if (c.seite != KeineSeite) {
            EXPECT_EQ(seiten->currentIndex(), c.seite);
        }
        if (c.feld) {
            EXPECT_EQ(f->feld(QString::fromLatin1(c.feld)), QString::fromUtf8(c.wert));
        }
        if (c.bild)
            bild(f, c.bild);
        aufgelegt();
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(f->Angezeigt(), QStringLiteral("N"));
        EXPECT_FALSE(f->AnrufAktiv());
        erwartet.append({nummer, QString::fromUtf8(c.name), uhr, QString::fromUtf8(c.kategorie)});
    }
    EXPECT_EQ(verpasste(), erwartet);

    // The number arrives after the offer: the window shows the caller anew; an
    // unreadable number is missed as an unknown caller.
    klingelt(QString());
    melden(Anrufereignis::Anrufernummer, 0, QStringLiteral("08912345"));
    EXPECT_EQ(f->AnruferName(), QStringLiteral("Müller, Hans"));
    EXPECT_TRUE(f->seiten()->isTabVisible(Bewohner));
    melden(Anrufereignis::Anrufernummer, 0, QStringLiteral("+49 (89)"));
    EXPECT_FALSE(f->seiten()->isTabVisible(Bewohner));
    aufgelegt();
    EXPECT_EQ(verpasste().last(), (TR::VerpassterAnruf{QStringLiteral("+49 (89)"), QStringLiteral("Unbekannter Anrufer"), uhr,
                                                      QStringLiteral("Unbekannt")}));
    // A number reported with no call offered changes nothing.
    melden(Anrufereignis::Anrufernummer, 0, QStringLiteral("08912345"));
    EXPECT_FALSE(f->isVisible());
    EXPECT_TRUE(meldungen->messages.empty()) << meldungen->texts().join(u'\n').toStdString();
}

TEST_F(Telefonie, AnsweringStartsACommittedNoteAndTheNextCallSavesTheFirst)
{
    TAnrufForm* f = anrufFenster();
    const auto anrufe = [this] { return db().scalar(QStringLiteral("select count(*) from ANRUF")).toInt(); };
    const int vorher = anrufe();

    // Picked up at the telephone: neither missed nor noted.
    klingelt(QStringLiteral("08912345"));
    melden(Anrufereignis::Anrufzustand, Anrufereignis::Verbunden);
    EXPECT_TRUE(f->AngenommenFlag());
    aufgelegt();
    EXPECT_TRUE(verpasste().isEmpty());
    EXPECT_EQ(anrufe(), vorher);

    // "Annehmen": a note of the tenant's call, committed at once.
    klingelt(QStringLiteral("08912345"));
    test::control<QPushButton>(*f, QStringLiteral("btnAnnehmen"))->click();
    TAnrufListeForm* liste = anrufListeFenster();
    ASSERT_NE(liste, nullptr);
    EXPECT_TRUE(liste->isVisible());
    const int erste = liste->aktuelleId();
    ASSERT_GT(erste, 0);
    db().rollbackRetaining();
    EXPECT_EQ(anruf(erste), (QVariantList{0, QStringLiteral("08912345"), QStringLiteral("Müller Hans"), 1, 100100, QVariant(),
                                          QStringLiteral(" ")}));
    auto* betreff = test::control<QLineEdit>(*liste, QStringLiteral("cxDBTextEditBetreff"));
    EXPECT_TRUE(betreff->text().isEmpty()); // the placeholder blank is emptied for typing
    QTest::keyClicks(betreff, QStringLiteral("Heizung kalt"));
    EXPECT_TRUE(liste->geaendert());
    aufgelegt();
    EXPECT_TRUE(verpasste().isEmpty());

    // The owner calls while the note is still being typed: it is saved first.
    uhr = uhr.addSecs(300);
    klingelt(QStringLiteral("07115555"));
    test::control<QPushButton>(*f, QStringLiteral("btnAnnehmen"))->click();
    const int zweite = liste->aktuelleId();
    ASSERT_NE(zweite, erste);
    db().rollbackRetaining();
    EXPECT_EQ(anruf(erste).value(6).toString(), QStringLiteral("Heizung kalt"));
    EXPECT_EQ(anruf(zweite), (QVariantList{0, QStringLiteral("07115555"), QStringLiteral("Schmidt Olga"), QVariant(), QVariant(),
                                           schmidt, QStringLiteral(" ")}));
    EXPECT_EQ(liste->liste().recordCount(), 2);
    EXPECT_EQ(test::control<QTableWidget>(*liste, QStringLiteral("cxGridAnrufListe"))->rowCount(), 2);
    aufgelegt();

    // A subject typed and emptied again is stored as one blank when the window closes.
    QTest::keyClicks(betreff, QStringLiteral("x"));
    QTest::keyClick(betreff, Qt::Key_Backspace);
    test::control<QPlainTextEdit>(*liste, QStringLiteral("cxDBMemoNotiz"))->setPlainText(QStringLiteral("ruft zurück"));
    bild(liste, "TAnrufListeForm.png");
    liste->close();
    db().rollbackRetaining();
    EXPECT_EQ(anruf(zweite).value(6).toString(), QStringLiteral(" "));
    EXPECT_EQ(db().scalar(QStringLiteral("select NOTIZ from ANRUF where ID = :ID"), {{QStringLiteral("ID"), zweite}}).toString(),
              QStringLiteral("ruft zurück"));

    // An unknown caller's note has no links and no name.
    klingelt(QStringLiteral("+49 30 1"));
    test::control<QPushButton>(*f, QStringLiteral("btnAnnehmen"))->click();
    EXPECT_EQ(anruf(liste->aktuelleId()), (QVariantList{0, QStringLiteral("+49 30 1"), QString(), QVariant(), QVariant(),
                                                        QVariant(), QStringLiteral(" ")}));
    aufgelegt();
    EXPECT_TRUE(verpasste().isEmpty());
    EXPECT_TRUE(meldungen->messages.empty()) << meldungen->texts().join(u'\n').toStdString();
}

TEST_F(Telefonie, TheOwnCallsKeepTheirDayUntilTheWindowClosed)
{
    TAnrufListeForm* liste = anrufListeFenster();
    ASSERT_NE(liste, nullptr);
    const auto alt = [this](const QDateTime& datum) {
        const int id = int(db().genId(QStringLiteral("ANRUF_ID_GEN")));
        db().execute(QStringLiteral("insert into ANRUF (ID, STATUS, BETREFF, DATUM, TYP, IDM2) values (:ID, 0, 'alt', :D, 1, :M)"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("D"), datum}, {QStringLiteral("M"), ich}});
        db().commitRetaining();
        return id;
    };
    const int vorgestern = alt(QDateTime(QDate(2026, 5, 8), QTime(18, 0)));
    const int gestern = alt(QDateTime(QDate(2026, 5, 9), QTime(10, 0)));
    const auto ids = [liste] {
        QList<int> r;
        for (int i = 0; i < liste->liste().recordCount(); ++i)
            r << liste->liste().value(i, QStringLiteral("ID")).toInt();
        return r;
    };
    uhr = QDateTime(QDate(2026, 5, 10), QTime(23, 50));
    const int spaet = liste->AnrufHinzufuegen(-1, -1, -1, -1, 1, QStringLiteral("0301"), QStringLiteral("Bau"));
    EXPECT_EQ(ids(), (QList<int>{spaet, gestern}));
    EXPECT_EQ(test::control<QLabel>(*liste, QStringLiteral("LabelRichtung"))->text(), QStringLiteral("23:50 - Ausgehender Anruf"));

    // After midnight the list keeps its day while it stays open ...
    uhr = QDateTime(QDate(2026, 5, 11), QTime(0, 5));
    QTest::keyClicks(test::control<QLineEdit>(*liste, QStringLiteral("cxDBTextEditBetreff")), QStringLiteral("Termin"));
    ASSERT_TRUE(liste->AnrufSpeichern());
    EXPECT_EQ(ids(), (QList<int>{spaet, gestern}));
    // ... but a call after midnight opens it on the new day, so that its note can be typed.
    const int nachts = liste->AnrufHinzufuegen(-1, -1, -1, -1, 0, QStringLiteral("0302"), QString());
    EXPECT_EQ(ids(), (QList<int>{nachts, spaet}));
    EXPECT_FALSE(ids().contains(vorgestern));
    // Closing ends the list; the next call opens it again.
    liste->close();
    EXPECT_FALSE(liste->liste().isOpen());
    uhr = uhr.addSecs(60);
    const int danach = liste->AnrufHinzufuegen(-1, -1, -1, -1, 0, QStringLiteral("0302"), QString());
    EXPECT_EQ(ids(), (QList<int>{danach, nachts, spaet}));

    // Dialling the row's number; without one the user is asked for it.
    QStringList gewaehlt;
    liste->waehlen = [&](const QString& nummer, const QString& name) { gewaehlt << nummer + u'|' + name; };
    liste->btnTelWaehlenClick();
    test::control<QLineEdit>(*liste, QStringLiteral("cxDBTextEditTel"))->clear();
    liste->btnTelWaehlenClick();
    EXPECT_EQ(gewaehlt, QStringList{QStringLiteral("0302|")});
    EXPECT_TRUE(meldungen->contains(QStringLiteral("Bitte zuerst eine Tel-Nr. eingeben.")));
}

TEST_F(Telefonie, TheTwentyNewestMissedCallsAreKeptAtExitAndReadAtStart)
{
    for (int i = 1; i <= 25; ++i) {
        uhr = QDateTime(QDate(2026, 5, 10), QTime(8, i));
        klingelt(QStringLiteral("0711 %1").arg(i));
        aufgelegt();
    }
    ASSERT_EQ(verpasste().size(), 25);
    CommandCall call;
    call.punkt = QPoint(900, 700);
    ASSERT_TRUE(CommandRegistry::instance().run(QStringLiteral("TTAPILASTCALLForm"), QStringLiteral("Verpasster Anruf"), call));
    TTAPILASTCALLForm* fenster = verpassteAnrufeFenster();
    ASSERT_NE(fenster, nullptr);
    EXPECT_EQ(test::control<QTableWidget>(*fenster, QStringLiteral("cxGridLastCall"))->rowCount(), 25);
    // A call missed while the list is open shows at once.
    klingelt(QStringLiteral("0711 26"));
    aufgelegt();
    EXPECT_EQ(test::control<QTableWidget>(*fenster, QStringLiteral("cxGridLastCall"))->rowCount(), 26);
    bild(fenster, "TTAPILASTCALLForm_Start.png");

    TelefonieHooks::telefonieBeenden()();
    IniFile ini(TVars::DomvIniFileName());
    EXPECT_EQ(ini.readString(QStringLiteral("TAPITEL1"), QStringLiteral("TELNR")), QStringLiteral("0711 26"));
    EXPECT_EQ(ini.readString(QStringLiteral("TAPITEL20"), QStringLiteral("TELNR")), QStringLiteral("0711 7"));
    EXPECT_FALSE(ini.sectionExists(QStringLiteral("TAPITEL21")));
    EXPECT_EQ(ini.readString(QStringLiteral("TAPITEL1"), QStringLiteral("KATEGORIE")), QStringLiteral("Unbekannt"));

    // The next start reads them back, the newest last; a section whose number is
    // "0" is skipped and cannot be called back.
    ini.writeString(QStringLiteral("TAPITEL5"), QStringLiteral("TELNR"), QStringLiteral("0"));
    U1_DM->TAPILetzt20MemData.close();
    TelefonieHooks::telefonieStarten()(nullptr);
    uhrStellen();
    const QList<TR::VerpassterAnruf> gelesen = verpasste();
    ASSERT_EQ(gelesen.size(), 19);
    EXPECT_EQ(gelesen.first().telnr, QStringLiteral("0711 7"));
    EXPECT_EQ(gelesen.last().telnr, QStringLiteral("0711 26"));
    EXPECT_EQ(gelesen.last().datzeit, QDateTime(QDate(2026, 5, 10), QTime(8, 25))); // the 26th came at the last uhr
    for (const TR::VerpassterAnruf& a : gelesen)
        EXPECT_NE(a.telnr, QStringLiteral("0711 22"));
    ASSERT_TRUE(CommandRegistry::instance().run(QStringLiteral("TTAPILASTCALLForm"), QStringLiteral("Verpasster Anruf"), call));
    EXPECT_EQ(test::control<QTableWidget>(*verpassteAnrufeFenster(), QStringLiteral("cxGridLastCall"))->rowCount(), 19);

    // A start that never loaded the list writes nothing at exit: the calls stay.
    U1_DM->TAPILetzt20MemData.close();
    TelefonieHooks::telefonieBeenden()();
    EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readString(QStringLiteral("TAPITEL1"), QStringLiteral("TELNR")),
              QStringLiteral("0711 26"));
    TelefonieHooks::telefonieStarten()(nullptr);
}

TEST_F(Telefonie, EventsFromTheLibrarysThreadAreHandledOnTheUiThreadInOrder)
{
    std::thread fremd([this] {
        klingelt(QStringLiteral("08912345"));
        aufgelegt();
    });
    fremd.join();
    EXPECT_TRUE(verpasste().isEmpty()); // nothing ran on the other thread
    QCoreApplication::processEvents();
    ASSERT_EQ(verpasste().size(), 1);
    EXPECT_EQ(verpasste().first().name, QStringLiteral("Müller, Hans"));
    EXPECT_FALSE(anrufFenster()->isVisible());
}

}
}

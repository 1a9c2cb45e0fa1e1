#include "core/CommandRegistry.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/datamod/UpgradeHooks.h"
#include "correspondence/NachweisTermin.h"
#include "crm/CrmVars.h"
#include "crm/Tcrm_DM.h"
#include "crm/ui/CrmRegistration.h"
#include "crm/ui/TFrameMail.h"
#include "crm/ui/TcrmFormMain.h"
#include "crm/ui/TcrmFrameUeberblick.h"
#include "masterdata/tests/StammdatenFixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

namespace domv {
namespace {

using CrmRegistration = test::Stammdaten;

TEST_F(CrmRegistration, MakesTheDataModuleReadsTheTrafficLightAndInstallsTheTakeover)
{
    {
        IniFile ini(UserDatenPfad + QStringLiteral("DOMV.INI"));
        ini.writeInteger(QStringLiteral("CRM"), QStringLiteral("TAGEROT"), -5);
        ini.writeInteger(QStringLiteral("CRM"), QStringLiteral("FARBEGELB"), 0x00FFFF);
    }
    crmVars() = CrmVars();
    auto hauptfenster = std::make_unique<QWidget>();
    registerCrm(hauptfenster.get());
    ASSERT_NE(crm_DM, nullptr);
    EXPECT_EQ(&crm_DM->database(), &db());
    EXPECT_EQ(crm_DM->IBDataSetMitarbeiter, &Mitarbeiter_DM->MitarbeiterIBDataSet);
    EXPECT_EQ(crmVars().TageRot, -5);
    EXPECT_EQ(crmVars().TageGelb, 0);
    EXPECT_EQ(crmVars().FarbeGelb, 0x00FFFF);

    ASSERT_TRUE(bool(UpgradeHooks::termineUebernehmen()));
    db().execute(QStringLiteral("insert into TERMINE (NR, DATUM, BETREFF) values (1, '2024-03-01', 'Alt')"));
    UpgradeHooks::termineUebernehmen()(db());
    EXPECT_EQ(value(QStringLiteral("select BETREFF from TERMINE_CRM")).toString(), QStringLiteral("Alt"));

    // an evidence record's appointment goes through the CRM's appointment rules
    ASSERT_TRUE(NachweisTerminHooks::terminEintragen().installiert());
    NachweisTermin t;
    t.beginn = QDateTime(QDate(2024, 3, 4), QTime(9, 0));
    t.knr = 200100;
    t.mitarbeiterId = 3;
    t.erfasst = QDateTime(QDate(2024, 2, 28), QTime(17, 30));
    const int terminNr = nachweisAlsTermin(db(), t);
    EXPECT_EQ(crmVars().NeueTerminNR, terminNr);
    // made when it was entered, not on its own date
    EXPECT_EQ(value(QStringLiteral("select BETREFF || '|' || EKNR || '|' || ENDET_AM || '|' || ERFASST from TERMINE_CRM where NR=%1")
                        .arg(terminNr))
                  .toString(),
              QStringLiteral("Kein Betreff|200100|2024-03-04 10:00:00.0000|2024-02-28 17:30:00.0000"));

    // the status bar's "E-Mail" (modus 1) opens the CRM window on a working mail page
    QTemporaryDir mail;
    const QString pfadVorher = EMailPfad;
    const int kontenVorher = Vars->AnzEMailKonten;
    EMailPfad = mail.path() + u'/';
    Vars->AnzEMailKonten = 1;
    {
        CommandCall call;
        call.modus = 1;
        ASSERT_TRUE(CommandRegistry::instance().run(QStringLiteral("TcrmFormMain"), QStringLiteral("E-Mail"), call));
        auto* fenster = hauptfenster->findChild<TcrmFormMain*>();
        ASSERT_TRUE(fenster);
        EXPECT_EQ(fenster->aktiveSeite(), TcrmFormMain::EMail);
        auto* seite = qobject_cast<TFrameMail*>(fenster->seitenFrame(TcrmFormMain::EMail));
        ASSERT_TRUE(seite);
        EXPECT_TRUE(seite->knoten(QStringLiteral("Posteingang")));
        EXPECT_TRUE(QFileInfo(mail.filePath(QStringLiteral("Papierkorb"))).isDir());
        delete fenster;
    }
    EMailPfad = pfadVorher;
    Vars->AnzEMailKonten = kontenVorher;

    // the data module goes with the main window
    hauptfenster.reset();
    EXPECT_EQ(crm_DM, nullptr);
    UpgradeHooks::termineUebernehmen() = {};
    NachweisTerminHooks::terminEintragen() = {};
    crmVars() = CrmVars();
}

// The main window starts the chat after the CRM window and ends it at exit: the
// own row online with its address, then offline; the "Chat" command counts the
// colleagues and shows the window.
TEST_F(CrmRegistration, TheChatStartsAndEndsThroughTheMainWindowsHooks)
{
    const int ich = staff(QStringLiteral("Ichmann"), {1});
    const int kollege = staff(QStringLiteral("Kollege"), {1});
    db().execute(QStringLiteral("update MITARBEITER set NICKNAME = 'kollege' where ID = :ID"), {{QStringLiteral("ID"), kollege}});
    Vars->AktMitarbeiterID = ich;
    QTcpServer frei;
    ASSERT_TRUE(frei.listen(QHostAddress::LocalHost, 0));
    Vars->ChatPort = frei.serverPort();
    frei.close();
    auto hauptfenster = std::make_unique<QWidget>();
    registerCrm(hauptfenster.get());
    HauptfensterDienste& d = hauptfensterDienste();
    ASSERT_TRUE(d.chatStarten.installiert());
    ASSERT_TRUE(d.chatBeenden.installiert());
    const auto zeile = [&] {
        return value(QStringLiteral("select coalesce(IP_ADRESSE, '-') || '|' || CHAT_STATUS from MITARBEITER where ID = :ID"),
                     {{QStringLiteral("ID"), ich}})
            .toString();
    };

    // no chat name: no chat
    d.chatStarten(hauptfenster.get());
    EXPECT_FALSE(Vars->ChatAktiv);

    db().execute(QStringLiteral("update MITARBEITER set NICKNAME = 'ich' where ID = :ID"), {{QStringLiteral("ID"), ich}});
    d.chatStarten(hauptfenster.get());
    EXPECT_TRUE(Vars->ChatAktiv);
    EXPECT_TRUE(zeile().endsWith(QStringLiteral("|101")));
    EXPECT_FALSE(zeile().startsWith(u'-'));
    CommandCall call;
    ASSERT_TRUE(CommandRegistry::instance().run(QStringLiteral("TcrmChatForm"), QStringLiteral("Chat"), call));
    EXPECT_EQ(call.ergebnis, 1);
    auto* chat = hauptfenster->findChild<QWidget*>(QStringLiteral("TcrmChatForm"));
    ASSERT_TRUE(chat);
    EXPECT_TRUE(chat->isVisible());

    d.chatBeenden();
    EXPECT_FALSE(Vars->ChatAktiv);
    EXPECT_EQ(zeile(), QStringLiteral("-|104"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(hauptfenster->findChild<QWidget*>(QStringLiteral("TcrmChatForm")));
    d.chatStarten = {};
    d.chatBeenden = {};
    hauptfenster.reset();
}

}
}

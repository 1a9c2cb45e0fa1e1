// Administrations, their staff and the staff members' start passwords.
#include "core/Passwords.h"
#include "core/SmtpVersand.h"
#include "core/TVars.h"
#include "core/testing/SmtpTestServer.h"
#include "masterdata/EMailKonten.h"
#include "core/datamod/TMain_DM.h"
#include "core/ui/TNewPasswordDlg.h"
#include "core/ui/TPasswordDlg.h"
#include "masterdata/Mitarbeiter.h"
#include "masterdata/Verwaltungen.h"
#include "masterdata/tests/StammdatenFixture.h"
#include "masterdata/ui/TMitarbeiterEdDlg.h"
#include "masterdata/ui/TMitarbeiterListForm.h"
#include "masterdata/ui/TVerwListDlg.h"
#include "masterdata/ui/TcrmVerwDatenDlg.h"
#include "masterdata/ui/Stammdaten.h"
#include "core/WindowRegistry.h"
#include "masterdata/tests/StammdatenFenster.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace domv {
namespace {

using test::control;

class Verwaltung : public test::Stammdaten {
protected:
    Dataset& verwalter() { return Main_DM->VerwalterIBDataSet; }
    void verwalterOeffnen(int nr)
    {
        verwalter().close();
        verwalter().setSelectSql(QStringLiteral("select * from verwalter"));
        verwalter().open();
        ASSERT_TRUE(verwalter().locate(QStringLiteral("NR"), nr));
    }
};

TEST_F(Verwaltung, ListRefusesTheOnlyAndTheAssignedAdministrationAndDropsACancelledNewOne)
{
    verwalterOeffnen(1);
    TVerwListDlg liste(verwalter(), *mitarbeiterDm);
    liste.show();
    screenshot(liste, QStringLiteral("verwaltungen"));
    control<QPushButton>(liste, QStringLiteral("DelBitBtn"))->click();
    EXPECT_TRUE(said(Verwaltungen::kMsgEinzige));

    // A new administration whose dialog is cancelled leaves no row, nor its staff assignment.
    const int vorher = count(QStringLiteral("select count(*) from VERWALTER"));
    answer({mrYes});
    test::beiDialog<TcrmVerwDatenDlg>([](TcrmVerwDatenDlg& dlg) {
        EXPECT_TRUE(control<QTabWidget>(dlg, QStringLiteral("cxPageControl1"))->isTabVisible(2)); // fax tab
        control<QLineEdit>(dlg, QStringLiteral("cxDBTextEditVERWNAME"))->setText(QStringLiteral("Neu"));
        control<QPushButton>(dlg, QStringLiteral("CancelBtn"))->click();
    });
    control<QPushButton>(liste, QStringLiteral("NeuBitBtn"))->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from VERWALTER")), vorher);

    // The logged-in administration with a house assigned stays.
    administration(QStringLiteral("Zweite"));
    house(7, 1);
    db().commitRetaining();
    liste.Positionieren(1);
    answer({mrYes});
    control<QPushButton>(liste, QStringLiteral("DelBitBtn"))->click();
    EXPECT_TRUE(said(Verwaltungen::kMsgZugeordnet));
    EXPECT_EQ(count(QStringLiteral("select count(*) from VERWALTER where NR=1")), 1);
    EXPECT_TRUE(liste.isVisible());
}

TEST_F(Verwaltung, AdministrationDialogNeedsStaffAndItsAbbruchLeavesTheCallersWorkAlone)
{
    const int nr = Verwaltungen::neu(db());
    db().commitRetaining();
    // Work of the caller, not yet committed.
    db().execute(QStringLiteral("insert into BANKORT (BANK, ART) values ('Offen', 1)"));
    verwalterOeffnen(nr);
    verwalter().edit();
    TcrmVerwDatenDlg dlg(verwalter(), *mitarbeiterDm);
    dlg.show();
    // Work done inside the dialog, after it opened.
    db().execute(QStringLiteral("insert into BANKORT (BANK, ART) values ('Im Dialog', 1)"));
    control<QLineEdit>(dlg, QStringLiteral("cxDBTextEditVERWNAME"))->setText(QStringLiteral("Ohne Personal"));
    control<QPushButton>(dlg, QStringLiteral("OKBtn"))->click();
    EXPECT_TRUE(said(Mitarbeiter::kMsgKeinMitarbeiter));
    EXPECT_TRUE(dlg.isVisible());
    screenshot(dlg, QStringLiteral("verwaltung_daten"));
    control<QTabWidget>(dlg, QStringLiteral("cxPageControl1"))->setCurrentIndex(1);
    screenshot(dlg, QStringLiteral("verwaltung_bank"));
    control<QTabWidget>(dlg, QStringLiteral("cxPageControl1"))->setCurrentIndex(2);
    screenshot(dlg, QStringLiteral("verwaltung_fax"));
    control<QPushButton>(dlg, QStringLiteral("CancelBtn"))->click();
    EXPECT_EQ(count(QStringLiteral("select count(*) from BANKORT where BANK='Offen'")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from BANKORT where BANK='Im Dialog'")), 0);
    EXPECT_TRUE(value(QStringLiteral("select VERWNAME from VERWALTER where NR=:N"), {{QStringLiteral("N"), nr}}).isNull());
}

TEST_F(Verwaltung, PickingAnotherAdministrationWithAPasswordNeedsThatPassword)
{
    const int zweite = administration(QStringLiteral("Zweite"));
    db().execute(QStringLiteral("update VERWALTER set CPPW=:P where NR=:N"),
                 {{QStringLiteral("P"), Kennwort::schuetzen(QStringLiteral("zweite1"))}, {QStringLiteral("N"), zweite}});
    db().commitRetaining();
    verwalterOeffnen(1);
    TVerwListDlg liste(verwalter(), *mitarbeiterDm);
    liste.setBestaetigen(QStringLiteral("&Auswahl"), true);
    liste.VerwNr = zweite; // the house's own administration needs no password
    liste.show();
    ASSERT_TRUE(verwalter().locate(QStringLiteral("NR"), zweite));
    control<QPushButton>(liste, QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(liste.result(), QDialog::Accepted);

    liste.VerwNr = 1;
    liste.show();
    ASSERT_TRUE(verwalter().locate(QStringLiteral("NR"), zweite));
    test::beiDialog<TPasswordDlg>([](TPasswordDlg& p) { control<QPushButton>(p, QStringLiteral("BtnAbbruch"))->click(); });
    control<QPushButton>(liste, QStringLiteral("OKBtn"))->click();
    EXPECT_TRUE(said(QStringLiteral("Kennwort nicht eingegeben.")));
    EXPECT_TRUE(liste.isVisible());
    test::beiDialog<TPasswordDlg>([](TPasswordDlg& p) {
        control<QLineEdit>(p, QStringLiteral("EditKennwort"))->setText(QStringLiteral("zweite1"));
        control<QPushButton>(p, QStringLiteral("BtnWeiter"))->click();
    });
    control<QPushButton>(liste, QStringLiteral("OKBtn"))->click();
    EXPECT_FALSE(liste.isVisible());
    EXPECT_EQ(liste.VerwNr, zweite);
}

TEST_F(Verwaltung, ARowInUseElsewhereIsReportedAndTheInputStays)
{
    verwalterOeffnen(1);
    verwalter().edit();
    TcrmVerwDatenDlg dlg(verwalter(), *mitarbeiterDm);
    dlg.show();
    Database andere;
    andere.open(path);
    andere.execute(QStringLiteral("update VERWALTER set VERWTEL='1' where NR=1"));
    control<QLineEdit>(dlg, QStringLiteral("cxDBTextEditVERWNAME"))->setText(QStringLiteral("Neu"));
    control<QPushButton>(dlg, QStringLiteral("OKBtn"))->click();
    EXPECT_TRUE(said(kMsgDatensatzGesperrt));
    EXPECT_TRUE(dlg.isVisible());
    andere.rollbackRetaining();
    andere.close();
    control<QPushButton>(dlg, QStringLiteral("OKBtn"))->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(value(QStringLiteral("select VERWNAME from VERWALTER where NR=1")).toString(), QStringLiteral("Neu"));
}

TEST_F(Verwaltung, OtherSubsystemsEditOneAdministrationByItsNumber)
{
    administration(QStringLiteral("Zweite"));
    db().commitRetaining();
    verwalterOeffnen(1);
    const int zeilen = verwalter().recordCount();
    StammdatenRegistrieren();
    struct Fall {
        int nr;
        const char* knopf; // nullptr: no dialog
        bool gespeichert;
    } faelle[] = {{1, "OKBtn", true}, {1, "CancelBtn", false}, {999, nullptr, false}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knopf ? f.knopf : "missing");
        messages->messages.clear();
        db().execute(QStringLiteral("update VERWALTER set KONTOINH=null where NR=1"));
        db().commitRetaining();
        if (f.knopf)
            test::beiDialog<TcrmVerwDatenDlg>([&f](TcrmVerwDatenDlg& dlg) {
                EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("cxDBTextEditVERWNAME"))->text(), QStringLiteral("Verwalter"));
                control<QLineEdit>(dlg, QStringLiteral("cxDBTextEditKONTOINH"))->setText(QStringLiteral("Bär Verwaltungs GmbH"));
                control<QPushButton>(dlg, QString::fromLatin1(f.knopf))->click();
            });
        QVariantMap felder{{QStringLiteral("NR"), f.nr}};
        EXPECT_EQ(WindowRegistry::instance().open(QStringLiteral("TcrmVerwDatenDlg"), felder, QStringLiteral("Verwalter")), f.gespeichert);
        EXPECT_EQ(value(QStringLiteral("select KONTOINH from VERWALTER where NR=1")).toString(),
                  f.gespeichert ? QStringLiteral("Bär Verwaltungs GmbH") : QString());
        EXPECT_EQ(texts(), f.knopf ? QStringList() : QStringList{Vars->MsgListeLeer});
        // The shared dataset stands as it stood: every administration.
        EXPECT_EQ(verwalter().selectSql(), QStringLiteral("select * from verwalter"));
        EXPECT_TRUE(verwalter().isOpen());
        EXPECT_EQ(verwalter().recordCount(), zeilen);
    }
}

TEST_F(Verwaltung, StaffListCreatesWithDefaultsAndACancelledNewMemberLeavesNoRow)
{
    TMitarbeiterEdDlg editor(*mitarbeiterDm);
    TMitarbeiterListForm liste(*mitarbeiterDm, editor);
    liste.setBestaetigen(QStringLiteral("&Zurück"), false);
    test::beiDialog<TMitarbeiterListForm>([this](TMitarbeiterListForm& l) {
        const int vorher = count(QStringLiteral("select count(*) from MITARBEITER"));
        test::beiDialog<TMitarbeiterEdDlg>([](TMitarbeiterEdDlg& ed) {
            EXPECT_TRUE(control<QLineEdit>(ed, QStringLiteral("cxDBTextEditName"))->text().isEmpty());
            EXPECT_TRUE(control<QLineEdit>(ed, QStringLiteral("cxDBTextEditEMailPfad"))->text().endsWith(u'/'));
            control<QPushButton>(ed, QStringLiteral("CancelBtn"))->click();
        });
        control<QPushButton>(l, QStringLiteral("cxButtonNeu"))->click();
        EXPECT_EQ(count(QStringLiteral("select count(*) from MITARBEITER")), vorher);

        test::beiDialog<TMitarbeiterEdDlg>([](TMitarbeiterEdDlg& ed) {
            control<QLineEdit>(ed, QStringLiteral("cxDBTextEditName"))->setText(QStringLiteral("Dora"));
            control<QLineEdit>(ed, QStringLiteral("cxDBTextEditVorname"))->setText(QStringLiteral("D."));
            control<QLineEdit>(ed, QStringLiteral("cxDBTextEditLoginName"))->setText(QStringLiteral("dd"));
            screenshot(ed, QStringLiteral("mitarbeiter_editor"));
            control<QTabWidget>(ed, QStringLiteral("cxPageControl1"))->setCurrentIndex(1);
            screenshot(ed, QStringLiteral("mitarbeiter_editor_email"));
            control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
        });
        control<QPushButton>(l, QStringLiteral("cxButtonNeu"))->click();
        screenshot(l, QStringLiteral("mitarbeiter_liste"));
        l.accept();
    });
    EXPECT_TRUE(liste.Ausfuehren());
    db().rollbackRetaining();
    Query q(db(), QStringLiteral("select ID, EMAILPFAD, ZUGRIFF from MITARBEITER where NAME='Dora'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), UserDatenPfad + QStringLiteral("EMail/") + q.value(0).toString() + u'/');
    EXPECT_EQ(q.value(2).toInt(), 2);
}

TEST_F(Verwaltung, StaffEditorChecksInOrderAndTakesTheSelectedAccountsAddress)
{
    const int eva = staff(QStringLiteral("Eva"), {1});
    db().execute(QStringLiteral("insert into EMAIL_KONTEN (ID, MITARBEITER_ID, EMAIL) values (5, :E, 'eva@verwaltung.de')"),
                 {{QStringLiteral("E"), eva}});
    Dataset& ds = mitarbeiterDm->MitarbeiterIBDataSet;
    ds.open();
    ASSERT_TRUE(ds.locate(QStringLiteral("ID"), eva));
    ds.edit();
    TMitarbeiterEdDlg ed(*mitarbeiterDm);
    ed.show();
    control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
    EXPECT_TRUE(said(Mitarbeiter::kMsgNamenskuerzel));
    control<QLineEdit>(ed, QStringLiteral("cxDBTextEditLoginName"))->setText(QStringLiteral("ev"));
    control<QRadioButton>(ed, QStringLiteral("cxRadioButtonKennwortJa"))->setChecked(true);
    control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
    EXPECT_TRUE(said(Mitarbeiter::kMsgKennwortEingeben));
    EXPECT_FALSE(control<QRadioButton>(ed, QStringLiteral("cxRadioButtonOutlook"))->isEnabled()); // no Outlook here
    control<QRadioButton>(ed, QStringLiteral("cxRadioButtonKennwortNein"))->setChecked(true);
    control<QLineEdit>(ed, QStringLiteral("cxDBTextEditEMail"))->setText(QStringLiteral("getippt@x.de"));
    control<QLineEdit>(ed, QStringLiteral("cxDBTextEditNickname"))->setText(QStringLiteral("eva"));
    control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(ed.result(), QDialog::Accepted);
    EXPECT_TRUE(said(QStringLiteral("muss Domvira neu gestartet werden")));
    EXPECT_EQ(value(QStringLiteral("select EMAIL from MITARBEITER where ID=:E"), {{QStringLiteral("E"), eva}}).toString(),
              QStringLiteral("eva@verwaltung.de"));
    EXPECT_EQ(value(QStringLiteral("select MAILOUTLOOK from MITARBEITER where ID=:E"), {{QStringLiteral("E"), eva}}).toString(),
              QStringLiteral("N"));
}

TEST_F(Verwaltung, StartPasswordIsKeptAsVerifierAndTakingItAwayNeedsTheOldOne)
{
    Mitarbeiter::StartKennwort k;
    int gefragt = 0;
    bool altesRichtig = false;
    k.altesKennwortPruefen = [&](const QString& gespeichert) {
        ++gefragt;
        return altesRichtig && Kennwort::stimmt(QStringLiteral("geheim1"), gespeichert);
    };
    k.neuesKennwortAbfragen = [] { return std::optional<QString>(QStringLiteral("geheim1")); };
    k.anzeigen(QStringLiteral(" "));
    EXPECT_FALSE(k.ja()); // a blank text counts as no password
    EXPECT_TRUE(k.aendern());
    EXPECT_EQ(gefragt, 0);
    EXPECT_TRUE(Kennwort::istGeschuetzt(k.wert()));
    const QString gespeichert = k.wert();

    k.anzeigen(gespeichert);
    EXPECT_TRUE(k.ja());
    answer({mrOk});
    EXPECT_FALSE(k.neinWaehlen()); // refused: stays "Ja" with the password
    EXPECT_TRUE(k.ja());
    EXPECT_EQ(k.wert(), gespeichert);
    answer({mrCancel});
    EXPECT_FALSE(k.aendern()); // the information cancelled
    EXPECT_EQ(gefragt, 1);
    altesRichtig = true;
    answer({mrOk});
    EXPECT_TRUE(k.neinWaehlen());
    EXPECT_FALSE(k.gesetzt());
    EXPECT_TRUE(said(Mitarbeiter::kMsgAltesKennwort));
}

TEST_F(Verwaltung, FirstStartModeHidesTheFaxTabAndTheAccessRights)
{
    verwalterOeffnen(1);
    verwalter().edit();
    TcrmVerwDatenDlg dlg(verwalter(), *mitarbeiterDm);
    dlg.ErsterStart = true;
    test::beiDialog<TcrmVerwDatenDlg>([](TcrmVerwDatenDlg& d) {
        auto* pages = control<QTabWidget>(d, QStringLiteral("cxPageControl1"));
        EXPECT_FALSE(pages->isTabVisible(2));
        test::beiDialog<TMitarbeiterEdDlg>([](TMitarbeiterEdDlg& ed) {
            EXPECT_FALSE(control<QTabWidget>(ed, QStringLiteral("cxPageControl1"))->isTabVisible(2));
            control<QLineEdit>(ed, QStringLiteral("cxDBTextEditLoginName"))->setText(QStringLiteral("mus"));
            control<QPushButton>(ed, QStringLiteral("OKBtn"))->click();
        });
        control<QPushButton>(d, QStringLiteral("cxButtonMitarbeiterDaten"))->click();
        control<QLineEdit>(d, QStringLiteral("cxDBTextEditVERWNAME"))->setText(QStringLiteral("Muster"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);
    EXPECT_EQ(dlg.MitarbeiterID, 1);
    EXPECT_EQ(value(QStringLiteral("select VERWNAME from VERWALTER where NR=1")).toString(), QStringLiteral("Muster"));
    EXPECT_EQ(value(QStringLiteral("select LOGINNAME from MITARBEITER where ID=1")).toString(), QStringLiteral("mus"));
    // The seed's blank first name was left as it was.
    EXPECT_EQ(value(QStringLiteral("select VORNAME from MITARBEITER where ID=1")).toString(), QStringLiteral(" "));
}

TEST_F(Verwaltung, TestMailButtonSendsThroughTheUsersAccount)
{
    test::SmtpTestServer server;
    ASSERT_TRUE(server.starten({})) << server.fehler().toStdString();
    Vars->SmtpHost = QStringLiteral("127.0.0.1");
    Vars->SmtpPort = server.port();
    Vars->SmtpTLS = 0;
    Vars->SmtpAnmeldung = false;
    Vars->VerwMail = QStringLiteral("ich@example.org");
    verwalterOeffnen(1);
    verwalter().edit();
    TcrmVerwDatenDlg dlg(verwalter(), *mitarbeiterDm);
    dlg.show();
    control<QPushButton>(dlg, QStringLiteral("TestMailBtn"))->click();
    EXPECT_TRUE(said(EMailKonten::kTestErfolg)) << texts().join(u'|').toStdString();
    ASSERT_EQ(server.nachrichten().size(), 1);
    server.anhalten();
    control<QPushButton>(dlg, QStringLiteral("TestMailBtn"))->click();
    EXPECT_TRUE(said(EMailKonten::kTestFehler));
    EXPECT_TRUE(said(QStringLiteral("ich@example.org: Keine Verbindung zum SMTP-Server.")));
    dlg.reject();
}

}
}

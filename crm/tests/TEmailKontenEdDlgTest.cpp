// The e-mail account editor as a user meets it through the staff editor: the
// checks, the signature, the default account, the delete rule and the test message.
#include "core/IniFile.h"
#include "core/MailKennwort.h"
#include "core/SmtpVersand.h"
#include "core/TVars.h"
#include "core/testing/SmtpTestServer.h"
#include "core/ui/WindowHooks.h"
#include "crm/EMailKontoEingaben.h"
#include "crm/ui/CrmRegistration.h"
#include "crm/ui/TEmailKontenEdDlg.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "masterdata/tests/StammdatenFixture.h"
#include "masterdata/ui/TMitarbeiterEdDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

namespace domv {
namespace {

using test::control;

class EmailKontenEditor : public test::Stammdaten {
protected:
    std::unique_ptr<QWidget> hauptfenster;
    std::unique_ptr<TMitarbeiterEdDlg> staff;

    void SetUp() override
    {
        Stammdaten::SetUp();
        hauptfenster = std::make_unique<QWidget>();
        registerCrm(hauptfenster.get());
        Dataset& ds = mitarbeiterDm->MitarbeiterIBDataSet;
        ds.open();
        ASSERT_TRUE(ds.locate(QStringLiteral("ID"), 1));
        ds.edit();
        staff = std::make_unique<TMitarbeiterEdDlg>(*mitarbeiterDm);
        staff->show();
        staff->findChild<QTabWidget*>(QStringLiteral("cxPageControl1"))->setCurrentIndex(1);
    }
    void TearDown() override
    {
        staff->reject();
        staff.reset();
        WindowHooks::emailKontenEditor() = {};
        hauptfenster.reset();
        Stammdaten::TearDown();
    }
    // Opens the editor with the staff editor's button and runs `aktion` in it.
    void oeffnen(const char* knopf, std::function<void(TEmailKontenEdDlg&)> aktion)
    {
        test::beiDialog<TEmailKontenEdDlg>(aktion);
        control<QPushButton>(*staff, QString::fromLatin1(knopf))->click();
    }
    // Key presses carrying the characters, also those QTest has no key for ("ü").
    static void tasten(QWidget* w, const QString& text)
    {
        for (const QChar c : text) {
            if (c == u'\n') {
                QTest::keyClick(w, Qt::Key_Return);
                continue;
            }
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QKeyEvent los(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &druck);
            QCoreApplication::sendEvent(w, &los);
        }
    }
    static void tippen(TEmailKontenEdDlg& d, const char* feld, const QString& text)
    {
        auto* e = control<QLineEdit>(d, QString::fromLatin1(feld));
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Delete);
        tasten(e, text);
    }
    static void ausfuellen(TEmailKontenEdDlg& d, int smtpPort = 25)
    {
        tippen(d, "cxDBTextEditName", QStringLiteral("Max Muster"));
        tippen(d, "cxDBTextEditEMail", QStringLiteral("mm@example.org"));
        tippen(d, "cxDBTextEditHost", QStringLiteral("pop.example.org"));
        tippen(d, "cxDBTextEditSMTP", QStringLiteral("127.0.0.1"));
        tippen(d, "cxDBTextEditUserName", QStringLiteral("benutzer"));
        tippen(d, "cxDBTextEditPass", QStringLiteral("geheim"));
        tippen(d, "cxDBTextEditSMTPPort", QString::number(smtpPort));
    }
    QString standardKonto()
    {
        return IniFile(TVars::DomvIniFileName()).readString(QStringLiteral("Voreinstellungen"), QStringLiteral("CRM_MAIL_KONTO_1"), {});
    }
    static void bild(QWidget& d, const QString& name)
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(d.grab().save(QDir(test::outputDir()).filePath(QStringLiteral("crm_emailkonto_") + name + QStringLiteral(".png"))));
    }
};

TEST_F(EmailKontenEditor, ChecksRunInOrderEachOnItsPageAndField)
{
    const struct {
        const char* feld;   // typed into before the next save
        const char* text;
        const char* meldung; // the message of the check that fails next
        int seite;
        const char* fokus;
    } schritte[] = {
        {nullptr, nullptr, "Bitte Ihren Namen eingeben. Damit identifizeren Sie sich als Absender Ihrer E-Mails.", 0, "cxDBTextEditName"},
        {"cxDBTextEditName", "Max", "Bitte Ihre eigene E-Mail Adresse eingeben.", 0, "cxDBTextEditEMail"},
        {"cxDBTextEditEMail", "mm@localhost", "\"mm@localhost\" ist keine gültige E-Mail. Bitte berichtigen.", 1, "cxDBTextEditEMail"},
        {"cxDBTextEditEMail", "mm@example.org", "Bitte den Namen des Posteingangsservers eingeben.", 0, "cxDBTextEditHost"},
        {"cxDBTextEditHost", "pop.example.org", "Bitte den Namen des Postausgangsservers eingeben.", 0, "cxDBTextEditSMTP"},
        {"cxDBTextEditSMTP", "smtp.example.org", "Bitte den Benutzernamen für die Anmeldung am E-Mail Server eingeben.", 0, "cxDBTextEditUserName"},
        {"cxDBTextEditUserName", "mm", "Bitte das Kennwort für die Anmeldung am E-Mail Server eingeben.", 0, "cxDBTextEditPass"},
        {"cxDBTextEditPass", "geheim", "Bitte den Port eingeben (Standatd: 110) eingeben.", 1, "cxDBTextEditPort"},
        {"cxDBTextEditPort", "110", "Bitte den Port eingeben (Standatd: 25) eingeben.", 1, "cxDBTextEditSMTPPort"},
    };
    bool gelaufen = false;
    oeffnen("cxButtonEMailKontoNeu", [&](TEmailKontenEdDlg& d) {
        gelaufen = true;
        // The new row's ports are set; clearing them reaches the port checks.
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("cxDBTextEditPort"))->text(), QStringLiteral("110"));
        EXPECT_EQ(control<QComboBox>(d, QStringLiteral("cxComboBoxTLS"))->currentIndex(), 1);
        tippen(d, "cxDBTextEditPort", QStringLiteral("0"));
        control<QLineEdit>(d, QStringLiteral("cxDBTextEditSMTPPort"))->clear();
        auto* seiten = control<QTabWidget>(d, QStringLiteral("cxPageControl1"));
        for (const auto& s : schritte) {
            if (s.feld)
                tippen(d, s.feld, QString::fromUtf8(s.text));
            messages->messages.clear();
            // The address check leaves the page as it is: start it on the other page.
            seiten->setCurrentIndex(s.seite == 1 && QByteArray(s.fokus) == "cxDBTextEditEMail" ? 1 : 0);
            EXPECT_FALSE(d.Speichern()) << s.meldung;
            EXPECT_EQ(texts(), QStringList{QString::fromUtf8(s.meldung)});
            EXPECT_EQ(seiten->currentIndex(), s.seite) << s.meldung;
            EXPECT_EQ(d.focusWidget(), control<QWidget>(d, QString::fromLatin1(s.fokus))) << s.meldung;
        }
        bild(d, QStringLiteral("weitere"));
        tippen(d, "cxDBTextEditSMTPPort", QStringLiteral("25"));
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    ASSERT_TRUE(gelaufen);
    EXPECT_EQ(count(QStringLiteral("select count(*) from EMAIL_KONTEN")), 0);
}

TEST_F(EmailKontenEditor, NewDefaultAccountWithSignatureAndTheDeleteRule)
{
    // Another account exists, so the default box shows.
    db().execute(QStringLiteral("insert into EMAIL_KONTEN (ID, MITARBEITER_ID, EMAIL, NAME) values (900, 1, 'alt@example.org', 'Alt')"));
    db().commitRetaining();
    staff->reject();
    staff = std::make_unique<TMitarbeiterEdDlg>(*mitarbeiterDm);
    mitarbeiterDm->MitarbeiterIBDataSet.edit();
    staff->show();

    oeffnen("cxButtonEMailKontoNeu", [&](TEmailKontenEdDlg& d) {
        ausfuellen(d);
        auto* standard = control<QCheckBox>(d, QStringLiteral("cxCheckBoxStandard"));
        EXPECT_TRUE(standard->isVisibleTo(&d));
        EXPECT_FALSE(standard->isChecked());
        standard->setChecked(true);
        // Not left on the server: the delete rule is hidden; the days stand at 7.
        auto* belassen = control<QCheckBox>(d, QStringLiteral("cxDBCheckBoxBelassen"));
        auto* loeschen = control<QCheckBox>(d, QStringLiteral("cxCheckBoxLoeschen"));
        EXPECT_TRUE(loeschen->isHidden());
        belassen->setChecked(true);
        EXPECT_FALSE(loeschen->isHidden());
        // A new account proposes deleting after 7 days; the user clears the box: 0 days.
        EXPECT_TRUE(loeschen->isChecked());
        EXPECT_EQ(control<QSpinBox>(d, QStringLiteral("cxDBSpinEditTage"))->value(), 7);
        control<QTabWidget>(d, QStringLiteral("cxPageControl1"))->setCurrentIndex(1);
        bild(d, QStringLiteral("weitere_belassen"));
        loeschen->setChecked(false);
        auto* memo = control<QPlainTextEdit>(d, QStringLiteral("cxMemoSignatur"));
        memo->setFocus();
        tasten(memo, QStringLiteral("Mit freundlichen Grüßen\nMax Muster\n<b>Hausverwaltung</b>"));
        control<QTabWidget>(d, QStringLiteral("cxPageControl1"))->setCurrentIndex(0);
        bild(d, QStringLiteral("konto"));
        control<QTabWidget>(d, QStringLiteral("cxPageControl1"))->setCurrentIndex(2);
        bild(d, QStringLiteral("signatur"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    db().commitRetaining();
    ASSERT_EQ(count(QStringLiteral("select count(*) from EMAIL_KONTEN")), 2);
    const int id = value(QStringLiteral("select ID from EMAIL_KONTEN where ID <> 900")).toInt();
    ASSERT_GT(id, 0);
    EXPECT_EQ(value(QStringLiteral("select MITARBEITER_ID from EMAIL_KONTEN where ID=:I"), {{QStringLiteral("I"), id}}).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select SIGNATUR from EMAIL_KONTEN where ID=:I"), {{QStringLiteral("I"), id}}).toString(),
              QStringLiteral("Mit freundlichen Grüßen<br>Max Muster<br><b>Hausverwaltung</b>"));
    EXPECT_EQ(value(QStringLiteral("select AUF_SERVER_BELASSEN from EMAIL_KONTEN where ID=:I"), {{QStringLiteral("I"), id}}).toString(),
              QStringLiteral("J"));
    EXPECT_EQ(value(QStringLiteral("select AUF_SERVER_BELASSEN_TAGE from EMAIL_KONTEN where ID=:I"), {{QStringLiteral("I"), id}}).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select USETLS from EMAIL_KONTEN where ID=:I"), {{QStringLiteral("I"), id}}).toInt(), 1);
    const QString pass = value(QStringLiteral("select PASS from EMAIL_KONTEN where ID=:I"), {{QStringLiteral("I"), id}}).toString();
    EXPECT_TRUE(MailKennwort::istGeschuetzt(pass));
    EXPECT_EQ(MailKennwort::lesen(pass), QStringLiteral("geheim"));
    EXPECT_EQ(standardKonto(), QString::number(id));

    // Opened again: three lines, 0 days shown as 7 with the box clear; clearing the default writes -1.
    ASSERT_TRUE(mitarbeiterDm->EMailKontenIBDataSet.locate(QStringLiteral("ID"), id));
    oeffnen("cxButtonEMailKontoBearbeiten", [&](TEmailKontenEdDlg& d) {
        EXPECT_EQ(control<QPlainTextEdit>(d, QStringLiteral("cxMemoSignatur"))->toPlainText(),
                  QStringLiteral("Mit freundlichen Grüßen\nMax Muster\n<b>Hausverwaltung</b>"));
        EXPECT_FALSE(control<QCheckBox>(d, QStringLiteral("cxCheckBoxLoeschen"))->isChecked());
        EXPECT_EQ(control<QSpinBox>(d, QStringLiteral("cxDBSpinEditTage"))->value(), 7);
        auto* standard = control<QCheckBox>(d, QStringLiteral("cxCheckBoxStandard"));
        EXPECT_TRUE(standard->isChecked());
        standard->setChecked(false);
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    db().commitRetaining();
    EXPECT_EQ(standardKonto(), QStringLiteral("-1"));
    EXPECT_EQ(value(QStringLiteral("select AUF_SERVER_BELASSEN_TAGE from EMAIL_KONTEN where ID=:I"), {{QStringLiteral("I"), id}}).toInt(), 0);
}

TEST_F(EmailKontenEditor, WindowButtonAsksAndYesStoresTheSignature)
{
    db().execute(QStringLiteral("insert into EMAIL_KONTEN (ID, MITARBEITER_ID, NAME, EMAIL, HOST, SMTP, USERNAME, PASS, PORT, SMTP_PORT, "
                                "AUF_SERVER_BELASSEN, AUF_SERVER_BELASSEN_TAGE, SIGNATUR) values (901, 1, 'Max', 'mm@example.org', "
                                "'pop', 'smtp', 'mm', :P, 110, 25, 'J', 14, 'Alt<BR>Zeile')"),
                 {{QStringLiteral("P"), MailKennwort::schuetzen(QStringLiteral("geheim"))}});
    db().commitRetaining();
    staff->reject();
    staff = std::make_unique<TMitarbeiterEdDlg>(*mitarbeiterDm);
    mitarbeiterDm->MitarbeiterIBDataSet.edit();
    staff->show();
    oeffnen("cxButtonEMailKontoBearbeiten", [&](TEmailKontenEdDlg& d) {
        // A single account: no default box.
        EXPECT_FALSE(control<QCheckBox>(d, QStringLiteral("cxCheckBoxStandard"))->isVisibleTo(&d));
        EXPECT_TRUE(control<QCheckBox>(d, QStringLiteral("cxCheckBoxLoeschen"))->isChecked());
        EXPECT_EQ(control<QSpinBox>(d, QStringLiteral("cxDBSpinEditTage"))->value(), 14);
        auto* memo = control<QPlainTextEdit>(d, QStringLiteral("cxMemoSignatur"));
        EXPECT_EQ(memo->toPlainText(), QStringLiteral("Alt\nZeile"));
        memo->setPlainText(QStringLiteral("Neu"));
        // Yes with a cleared name keeps the editor open.
        tippen(d, "cxDBTextEditName", QString());
        answer({mrYes});
        EXPECT_FALSE(d.close());
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(said(QStringLiteral("Bitte Ihren Namen eingeben.")));
        tippen(d, "cxDBTextEditName", QStringLiteral("Max"));
        answer({mrYes});
        EXPECT_TRUE(d.close());
    });
    db().commitRetaining();
    EXPECT_TRUE(said(QStringLiteral("Änderungen speichern?")));
    EXPECT_EQ(value(QStringLiteral("select SIGNATUR from EMAIL_KONTEN where ID=901")).toString(), QStringLiteral("Neu"));
    EXPECT_EQ(value(QStringLiteral("select AUF_SERVER_BELASSEN_TAGE from EMAIL_KONTEN where ID=901")).toInt(), 14);
    // The password was not retyped: the stored value stays the one it was.
    EXPECT_EQ(MailKennwort::lesen(value(QStringLiteral("select PASS from EMAIL_KONTEN where ID=901")).toString()), QStringLiteral("geheim"));
}

TEST_F(EmailKontenEditor, TestMessageGoesOutWithTheFieldsOverStartTlsAndLeavesTheSettings)
{
    test::SmtpTestServer server;
    ASSERT_TRUE(server.starten({test::SmtpTestServer::Modus::StartTls, true, {}})) << server.fehler().toStdString();
    SmtpVersand::setZertifikatsdatei(server.zertifikat());
    Vars->SmtpHost = QStringLiteral("eigener.example.org");
    Vars->SmtpPasswort = QStringLiteral("eigenes");
    Vars->VerwMail = QStringLiteral("ich@example.org");
    oeffnen("cxButtonEMailKontoNeu", [&](TEmailKontenEdDlg& d) {
        ausfuellen(d, server.port());
        control<QPushButton>(d, QStringLiteral("cxButtonTestMail"))->click();
        EXPECT_TRUE(said(QStringLiteral("Die E-Mail wurde erfolgreich an Ihren Postausgangsserver (SMTP) übermittelt.")))
            << texts().join(u'|').toStdString();
        // A wrong password: the server's refusal, never the password.
        messages->messages.clear();
        tippen(d, "cxDBTextEditPass", QStringLiteral("falsch-xyz"));
        control<QPushButton>(d, QStringLiteral("cxButtonTestMail"))->click();
        EXPECT_TRUE(said(QStringLiteral("Die E-Mail konnte aufgrund des folgenden Fehlers nicht übermittelt werden:")));
        EXPECT_FALSE(texts().join(u'|').contains(QStringLiteral("falsch-xyz")));
        ASSERT_FALSE(messages->messages.empty());
        EXPECT_EQ(messages->messages.back().kind, MsgKind::Error);
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    ASSERT_EQ(server.nachrichten().size(), 1);
    const QJsonObject m = server.lesen(server.nachrichten()[0]);
    EXPECT_EQ(m.value(QStringLiteral("subject")).toString(), QStringLiteral("Test E-Mail aus Domvira (CRM-Modul)"));
    EXPECT_EQ(m.value(QStringLiteral("to")).toString(), QStringLiteral("mm@example.org"));
    const QJsonObject u = server.umschlag(server.nachrichten()[0]);
    EXPECT_TRUE(u.value(QStringLiteral("tls")).toBool());
    EXPECT_TRUE(u.value(QStringLiteral("auth")).toBool());
    EXPECT_EQ(Vars->SmtpHost, QStringLiteral("eigener.example.org"));
    EXPECT_EQ(Vars->SmtpPasswort, QStringLiteral("eigenes"));
    EXPECT_EQ(Vars->VerwMail, QStringLiteral("ich@example.org"));
    // The test saved nothing.
    EXPECT_EQ(count(QStringLiteral("select count(*) from EMAIL_KONTEN")), 0);
    SmtpVersand::setZertifikatsdatei({});
}

}
}

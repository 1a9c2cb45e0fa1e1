// The CRM's mail window as a staff member meets it: writing from the CRM window,
// the recipient lines and table, the checks before sending, quick texts, the
// type-ahead, the spell check and the errors of a failed send.
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/MailKennwort.h"
#include "core/MailStore.h"
#include "core/SmtpVersand.h"
#include "core/TVars.h"
#include "core/testing/SmtpTestServer.h"
#include "core/testing/TestSupport.h"
#include "crm/Rechtschreibung.h"
#include "crm/tests/CrmFixture.h"
#include "crm/ui/RechtschreibMarken.h"
#include "crm/ui/TcrmEMailDatenDlg.h"
#include "crm/ui/TcrmFormMain.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "masterdata/ui/TAdresseAuswahlForm.h"
#include "crm/ui/TcrmEinstellungenForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace domv {
namespace {

using test::control;

class MailFenster : public test::CrmFixture {
protected:
    test::SmtpTestServer server;
    QTemporaryDir mailWurzel;
    std::unique_ptr<QWidget> eltern;
    TcrmEMailDatenDlg* dlg = nullptr;

    void SetUp() override
    {
        CrmFixture::SetUp();
        ASSERT_TRUE(server.starten({test::SmtpTestServer::Modus::StartTls, true, {QStringLiteral("weg@example.org")}}))
            << server.fehler().toStdString();
        SmtpVersand::setZertifikatsdatei(server.zertifikat());
        konto(920, QStringLiteral("ich@example.org"));
        EMailPfad = mailWurzel.path() + u'/';
        Vars->AnzEMailKonten = 1;
        MitarbeiterName = QStringLiteral("Ichmann");
        crmVars().EMailFont = QStringLiteral("Arial");
        eltern = std::make_unique<QWidget>();
    }
    void TearDown() override
    {
        eltern.reset();
        SmtpVersand::setZertifikatsdatei({});
        Rechtschreibung::woerterbuchOrdner() = QStringLiteral("/usr/share/hunspell/");
        CrmFixture::TearDown();
    }
    void konto(int id, const QString& email, const QString& name = QStringLiteral("Ich"))
    {
        db().execute(QStringLiteral("insert into EMAIL_KONTEN (ID, MITARBEITER_ID, NAME, EMAIL, HOST, SMTP, USERNAME, PASS, PORT, "
                                    "SMTP_PORT, USETLS, SIGNATUR) values (:ID, :M, :N, :E, 'pop', '127.0.0.1', 'benutzer', :P, 110, "
                                    ":PORT, 1, 'Viele Grüße<br>Ichmann')"),
                     {{QStringLiteral("ID"), id}, {QStringLiteral("M"), ich}, {QStringLiteral("N"), name}, {QStringLiteral("E"), email},
                      {QStringLiteral("P"), MailKennwort::schuetzen(QStringLiteral("geheim"))},
                      {QStringLiteral("PORT"), server.port()}});
        db().commitRetaining();
    }
    TcrmEMailDatenDlg& fenster()
    {
        if (!dlg) {
            dlg = new TcrmEMailDatenDlg(*crm, eltern.get());
            dlg->LoadMailKonten();
        }
        return *dlg;
    }
    // Opens the window through NewMail and runs `aktion` while it shows.
    bool neu(const QStringList& an, std::function<void(TcrmEMailDatenDlg&)> aktion, const QString& betreff = {},
             const QStringList& anhaenge = {}, int vorgang = -1)
    {
        test::beiDialog<TcrmEMailDatenDlg>(aktion);
        QStringList fehler;
        return fenster().NewMail(betreff, {}, {}, {}, an, {}, {}, anhaenge, false, EMailPfad, fehler, vorgang);
    }
    static void tasten(QWidget* w, const QString& text)
    {
        for (const QChar c : text) {
            QKeyEvent druck(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(w, &druck);
        }
    }
    static void tippen(QWidget& d, const char* feld, const QString& text)
    {
        auto* e = control<QLineEdit>(d, QString::fromLatin1(feld));
        e->setFocus();
        tasten(e, text);
    }
    static void senden(QWidget& d) { control<QAction>(d, QStringLiteral("dxBarButtonSenden"))->trigger(); }
    static QString status(QWidget& d, const char* name) { return control<QLabel>(d, QString::fromLatin1(name))->text(); }
    QStringList umschlag(int i)
    {
        QStringList l;
        for (const auto& v : server.umschlag(server.nachrichten().at(i)).value(QStringLiteral("to")).toArray())
            l << v.toString();
        return l;
    }
    MailStore::Index gesendet()
    {
        MailStore::Index i;
        i.laden(MailStore::ordnerPfad(EMailPfad, MailStore::kGesendet) + MailStore::kIndexDatei);
        return i;
    }
    static void bild(QWidget& w, const char* name)
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(QDir(test::outputDir()).filePath(QString::fromLatin1(name))));
    }
};

TEST_F(MailFenster, NewUserWritesFromTheCrmWindowAndTheMailArrivesAndIsFiled)
{
    TcrmFormMain crmFenster(nullptr, false);
    crmFenster.InitCRM();
    // made at its first use, in the CRM window
    EXPECT_EQ(TcrmEMailDatenDlg::instanz(), nullptr);
    bool gezeigt = false;
    test::beiDialog<TcrmEMailDatenDlg>([&](TcrmEMailDatenDlg& d) {
        gezeigt = true;
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Neue E-Mail verfassen"));
        // one account: no sender choice
        EXPECT_FALSE(control<QWidget>(d, QStringLiteral("PanelAbsender"))->isVisible());
        // a new message starts with the signature in the e-mail font
        EXPECT_TRUE(d.html().contains(QStringLiteral("Ichmann")));
        EXPECT_EQ(d.focusWidget(), control<QLineEdit>(d, QStringLiteral("EditAn")));
        tippen(d, "EditAn", QStringLiteral("eva@example.org"));
        tippen(d, "edBetreff", QStringLiteral("Ablesung"));
        auto* editor = control<QTextEdit>(d, QStringLiteral("Editor"));
        editor->setFocus();
        editor->moveCursor(QTextCursor::Start);
        QTest::keyClicks(editor, QStringLiteral("Die Ablesung ist am Montag."));
        bild(d, "crm_email_verfassen.png");
        senden(d);
    });
    control<QAction>(crmFenster, QStringLiteral("dxBarButtonEMailNeu"))->trigger();
    ASSERT_TRUE(gezeigt);
    ASSERT_NE(TcrmEMailDatenDlg::instanz(), nullptr);
    EXPECT_EQ(TcrmEMailDatenDlg::instanz()->parentWidget(), &crmFenster);
    EXPECT_TRUE(messages->messages.empty()) << messages->texts().join(u'\n').toStdString();
    ASSERT_EQ(server.nachrichten().size(), 1);
    EXPECT_EQ(umschlag(0), QStringList{QStringLiteral("eva@example.org")});
    const QJsonObject m = server.lesen(server.nachrichten().at(0));
    EXPECT_EQ(m.value(QStringLiteral("subject")).toString(), QStringLiteral("Ablesung"));
    QFile eml(server.nachrichten().at(0));
    ASSERT_TRUE(eml.open(QIODevice::ReadOnly));
    const QByteArray roh = eml.readAll();
    EXPECT_TRUE(roh.contains("text/html"));
    EXPECT_TRUE(roh.contains("Montag"));
    MailStore::Index i = gesendet();
    ASSERT_EQ(i.anzahl(), 1);
    EXPECT_EQ(i.wert(0, QStringLiteral("AN")), QStringLiteral("eva@example.org"));
    EXPECT_EQ(i.wert(0, QStringLiteral("VORGANG_ID")), QString());
}

TEST_F(MailFenster, GivenAddressesSpreadOverTheLinesAndTheTable)
{
    neu({QStringLiteral("a@x.de"), QStringLiteral("b@x.de"), QStringLiteral("c@x.de"), QStringLiteral("d@x.de")},
        [&](TcrmEMailDatenDlg& d) {
            EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("EditAn"))->text(), QStringLiteral("a@x.de"));
            EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("EditCC"))->text(), QStringLiteral("b@x.de"));
            EXPECT_EQ(control<QComboBox>(d, QStringLiteral("ComboBoxCCBCC"))->currentText(), QStringLiteral(" An:"));
            auto* t = control<QTableWidget>(d, QStringLiteral("cxGridAn"));
            ASSERT_EQ(t->rowCount(), 2);
            EXPECT_EQ(t->item(0, 0)->text(), QStringLiteral("  An:"));
            EXPECT_EQ(t->item(1, 1)->text(), QStringLiteral("d@x.de"));
            EXPECT_EQ(d.kopfHoehe(), 184);
            EXPECT_EQ(status(d, "StatusEmpfaenger"), QStringLiteral(" Empfänger: 4"));
            bild(d, "crm_email_vier_empfaenger.png");
            // removing the table's rows brings the short header back
            t->setCurrentCell(0, 0);
            control<QToolButton>(d, QStringLiteral("cxButtonEmpfaengerEntfernen"))->click();
            t->setCurrentCell(0, 0);
            control<QToolButton>(d, QStringLiteral("cxButtonEmpfaengerEntfernen"))->click();
            EXPECT_EQ(d.kopfHoehe(), 100);
            d.reject();
        });
    neu({QStringLiteral("a@x.de"), QStringLiteral("b@x.de")}, [&](TcrmEMailDatenDlg& d) {
        EXPECT_EQ(control<QTableWidget>(d, QStringLiteral("cxGridAn"))->rowCount(), 0);
        EXPECT_EQ(d.kopfHoehe(), 100);
        d.reject();
    });
    // closed without sending: nothing of it is kept
    EXPECT_TRUE(server.nachrichten().isEmpty());
    EXPECT_EQ(gesendet().anzahl(), 0);
}

TEST_F(MailFenster, TypedLinesAreSentWithTheirKindOnceEachAndABadAddressStopsTheSend)
{
    // an invalid address in a line: its message, nothing sent, the window keeps the input
    neu({}, [&](TcrmEMailDatenDlg& d) {
        tippen(d, "EditAn", QStringLiteral("Hans Meier <hans@meier>"));
        tippen(d, "edBetreff", QStringLiteral("Zähler"));
        senden(d);
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("\"hans@meier\" ist keine gültige E-Mail. Bitte berichtigen.")});
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("EditAn"))->text(), QStringLiteral("Hans Meier <hans@meier>"));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("edBetreff"))->text(), QStringLiteral("Zähler"));
        // nothing at all: asked for a recipient
        control<QLineEdit>(d, QStringLiteral("EditAn"))->clear();
        messages->messages.clear();
        senden(d);
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Bitte einen Empfänger eingeben.")});
        d.reject();
    });
    EXPECT_TRUE(server.nachrichten().isEmpty());

    // " Bcc:" in the second line with the first empty; the same address added twice is one
    messages->messages.clear();
    const bool ok = neu({}, [&](TcrmEMailDatenDlg& d) {
        tippen(d, "EditCC", QStringLiteral("blind@example.org"));
        control<QComboBox>(d, QStringLiteral("ComboBoxCCBCC"))->setCurrentIndex(2);
        control<QToolButton>(d, QStringLiteral("cxButtonCCPlus"))->click();
        EXPECT_EQ(d.kopfHoehe(), 184);
        tippen(d, "EditAn", QStringLiteral("eva@example.org"));
        control<QToolButton>(d, QStringLiteral("cxButtonAnPlus"))->click();
        tippen(d, "EditAn", QStringLiteral("eva@example.org"));
        control<QToolButton>(d, QStringLiteral("cxButtonAnPlus"))->click();
        EXPECT_EQ(d.tabelle().size(), 2);
        tippen(d, "EditCC", QStringLiteral("kopie@example.org"));
        control<QComboBox>(d, QStringLiteral("ComboBoxCCBCC"))->setCurrentIndex(1);
        senden(d);
    });
    EXPECT_TRUE(ok) << messages->texts().join(u'\n').toStdString();
    ASSERT_EQ(server.nachrichten().size(), 1);
    EXPECT_EQ(umschlag(0), (QStringList{QStringLiteral("eva@example.org"), QStringLiteral("kopie@example.org"),
                                        QStringLiteral("blind@example.org")}));
    QFile eml(server.nachrichten().at(0));
    ASSERT_TRUE(eml.open(QIODevice::ReadOnly));
    EXPECT_FALSE(eml.readAll().contains("blind@"));
}

TEST_F(MailFenster, ARefusedRecipientShowsTheServersTextAndKeepsTheWindow)
{
    const QString anhang = mailWurzel.filePath(QStringLiteral("plan.pdf"));
    QFile f(anhang);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4");
    f.close();
    const bool ok = neu({QStringLiteral("weg@example.org")}, [&](TcrmEMailDatenDlg& d) {
        EXPECT_TRUE(control<QWidget>(d, QStringLiteral("PanelAnhang"))->isVisible());
        EXPECT_EQ(status(d, "StatusAnhaenge"), QStringLiteral(" Anhänge: 1"));
        senden(d);
        ASSERT_EQ(messages->messages.size(), 1u);
        const QString text = messages->texts().at(0);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Fehler beim Versenden der Nachricht.\n\n"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("550"))) << text.toStdString();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("edBetreff"))->text(), QStringLiteral("Plan"));
        EXPECT_EQ(d.anhaenge(), QStringList{anhang});
        // the attachment gone: removing from an empty list says so
        control<QListWidget>(d, QStringLiteral("lbAnhaenge"))->setCurrentRow(0);
        control<QPushButton>(d, QStringLiteral("cxButtonAnhangEntfernen"))->click();
        messages->messages.clear();
        control<QPushButton>(d, QStringLiteral("cxButtonAnhangEntfernen"))->click();
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Kein Eintrag. Löschen nicht möglich.")});
        d.reject();
    }, QStringLiteral("Plan"), {anhang});
    EXPECT_FALSE(ok);
    EXPECT_EQ(gesendet().anzahl(), 0);
    EXPECT_TRUE(QDir(MailStore::ordnerPfad(EMailPfad, MailStore::kGesendet)).entryList({QStringLiteral("*.msg")}).isEmpty());
}

TEST_F(MailFenster, ALineCorrectedAfterARefusalIsSentWithoutItsFormerText)
{
    const bool ok = neu({QStringLiteral("weg@example.org")}, [&](TcrmEMailDatenDlg& d) {
        senden(d);
        ASSERT_EQ(messages->messages.size(), 1u);
        auto* an = control<QLineEdit>(d, QStringLiteral("EditAn"));
        an->clear();
        tippen(d, "EditAn", QStringLiteral("eva@example.org"));
        senden(d);
    }, QStringLiteral("Zählerstand"));
    EXPECT_TRUE(ok) << messages->texts().join(u'\n').toStdString();
    ASSERT_EQ(server.nachrichten().size(), 1);
    EXPECT_EQ(umschlag(0), QStringList{QStringLiteral("eva@example.org")});
    EXPECT_EQ(gesendet().anzahl(), 1);
}

TEST_F(MailFenster, AbbruchInTheProgressWindowStopsTheTransferAndKeepsNothing)
{
    const QString gross = mailWurzel.filePath(QStringLiteral("gross.bin"));
    QFile f(gross);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(3 * 1024 * 1024, 'g'));
    f.close();
    // "Abbruch" is clicked as soon as the progress window shows
    QTimer klicker;
    bool geklickt = false;
    QObject::connect(&klicker, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == u"TcrmMail_ProgressForm" && w->isVisible() && !geklickt) {
                geklickt = true;
                EXPECT_EQ(control<QLabel>(*w, QStringLiteral("LabelInfo"))->text(), QStringLiteral("E-Mail wird versendet."));
                control<QPushButton>(*w, QStringLiteral("cxButtonAbbruch"))->click();
            }
    });
    klicker.start(1);
    const bool ok = neu({QStringLiteral("eva@example.org")}, [&](TcrmEMailDatenDlg& d) {
        senden(d);
        ASSERT_EQ(messages->messages.size(), 1u);
        const QString text = messages->texts().at(0);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Fehler beim Versenden der Nachricht.\n\n")));
        EXPECT_TRUE(text.endsWith(QStringLiteral("\nAbbruch durch Anwender."))) << text.toStdString();
        EXPECT_TRUE(d.isVisible());
        d.reject();
    }, QStringLiteral("Groß"), {gross});
    EXPECT_TRUE(geklickt);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(server.nachrichten().isEmpty());
    EXPECT_EQ(gesendet().anzahl(), 0);
    EXPECT_TRUE(QDir(MailStore::ordnerPfad(EMailPfad, MailStore::kGesendet)).entryList({QStringLiteral("*.msg")}).isEmpty());
}

TEST_F(MailFenster, AReplyToAnHtmlMailHoldsTheQuotedTextOnce)
{
    crmVars().EMailReplyAutoText = true;
    test::beiDialog<TcrmEMailDatenDlg>([&](TcrmEMailDatenDlg& d) {
        const QString text = control<QTextEdit>(d, QStringLiteral("Editor"))->toPlainText();
        EXPECT_EQ(text.count(QStringLiteral("Der Zähler steht bei 1234.")), 1) << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("Ichmann")), 1);
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("edBetreff"))->text(), QStringLiteral("AW: Zähler"));
        d.reject();
    });
    QStringList fehler;
    fenster().NewMail(QStringLiteral("AW: Zähler"), QStringLiteral("Der Zähler steht bei 1234."),
                      QStringLiteral("<p>Der Zähler steht bei <b>1234</b>.</p>"), QStringLiteral("Am 01.05.2026 schrieb eva@example.org:"),
                      {QStringLiteral("eva@example.org")}, {}, {}, {}, false, EMailPfad, fehler, -1);
}

TEST_F(MailFenster, SenderChoiceOnlyWithSeveralAccountsAndQuickTextsInsertToday)
{
    konto(921, QStringLiteral("zwei@example.org"), QStringLiteral("Zweites"));
    IniFile(UserDatenPfad + QStringLiteral("DOMV.INI"))
        .writeInteger(QStringLiteral("Voreinstellungen"), QStringLiteral("CRM_MAIL_KONTO_") + QString::number(ich), 921);
    Vars->QuickTexteEMail = {QStringLiteral("Gruß      Stand «Datum», Ihr Team"), QStringLiteral("Termin    Bis bald")};
    neu({QStringLiteral("eva@example.org")}, [&](TcrmEMailDatenDlg& d) {
        EXPECT_TRUE(control<QWidget>(d, QStringLiteral("PanelAbsender"))->isVisible());
        EXPECT_EQ(control<QComboBox>(d, QStringLiteral("ComboBoxAbsender"))->currentText(), QStringLiteral("Zweites <zwei@example.org>"));
        auto* q1 = control<QPushButton>(d, QStringLiteral("dxBarButtonQT1"));
        EXPECT_EQ(q1->text(), QStringLiteral("&Gruß"));
        EXPECT_FALSE(control<QPushButton>(d, QStringLiteral("dxBarButtonQT3"))->isVisible());
        q1->click();
        EXPECT_TRUE(control<QTextEdit>(d, QStringLiteral("Editor"))
                        ->toPlainText()
                        .contains(QStringLiteral("Stand ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")) + u','));
        // another account chosen for this and the next mail
        control<QComboBox>(d, QStringLiteral("ComboBoxAbsender"))->setCurrentIndex(0);
        d.reject();
    });
    // an account added meanwhile is offered; the one chosen stays chosen
    konto(922, QStringLiteral("drei@example.org"), QStringLiteral("Drittes"));
    neu({QStringLiteral("eva@example.org")}, [&](TcrmEMailDatenDlg& d) {
        auto* absender = control<QComboBox>(d, QStringLiteral("ComboBoxAbsender"));
        EXPECT_EQ(absender->count(), 3);
        EXPECT_EQ(absender->currentText(), QStringLiteral("Ich <ich@example.org>"));
        d.reject();
    });
}

TEST_F(MailFenster, QuickTextBarStateIsKeptAndItsSetUpOpensTheSettings)
{
    neu({}, [&](TcrmEMailDatenDlg& d) {
        auto* an = control<QCheckBox>(d, QStringLiteral("cxCheckBoxQuickText"));
        EXPECT_TRUE(an->isChecked());
        an->click();
        EXPECT_FALSE(control<QWidget>(d, QStringLiteral("dxBarQuickText"))->isVisible());
        int seite = -1;
        QTimer::singleShot(0, [&] {
            if (auto* e = qobject_cast<TcrmEinstellungenForm*>(QApplication::activeModalWidget())) {
                seite = e->seite();
                e->reject();
            } else if (QApplication::activeModalWidget()) {
                QApplication::activeModalWidget()->close();
            }
        });
        control<QPushButton>(d, QStringLiteral("dxBarButtonQuickTextKonfig"))->click();
        EXPECT_EQ(seite, int(TcrmEinstellungenForm::Quicktext));
        EXPECT_TRUE(messages->texts().isEmpty());
        d.reject();
    });
    delete dlg;
    dlg = nullptr;
    EXPECT_FALSE(IniFile(UserDatenPfad + QStringLiteral("DOMV.INI")).readBool(QStringLiteral("EMAIL"), QStringLiteral("QUICKTEXTEINAUS"), true));
    neu({}, [&](TcrmEMailDatenDlg& d) {
        EXPECT_FALSE(control<QCheckBox>(d, QStringLiteral("cxCheckBoxQuickText"))->isChecked());
        EXPECT_FALSE(control<QWidget>(d, QStringLiteral("dxBarQuickText"))->isVisible());
        d.reject();
    });
}

TEST_F(MailFenster, AddressPickerAttachmentsSignatureAndBold)
{
    haus(1);
    einheit(1, 1, QStringLiteral("EG"), QStringLiteral("Müller"));
    const QString a = mailWurzel.filePath(QStringLiteral("a.pdf"));
    const QString b = mailWurzel.filePath(QStringLiteral("b.xlsx"));
    const auto dateiDialog = TcrmEMailDatenDlg::dateiAuswahl();
    TcrmEMailDatenDlg::dateiAuswahl() = [&](QWidget*) { return QStringList{a, b, a}; };
    neu({}, [&](TcrmEMailDatenDlg& d) {
        // "&An:": the address picker for e-mail; its choice goes into the first line
        int modus = -1;
        test::beiDialog<TAdresseAuswahlForm>([&](TAdresseAuswahlForm& p) {
            modus = p.Modus;
            p.seiteZeigen(Adressauswahl::Seite::Bewohner);
            p.liste(Adressauswahl::Seite::Bewohner).first();
            p.AuswahlClick();
        });
        control<QPushButton>(d, QStringLiteral("cxButtonAn"))->click();
        EXPECT_EQ(modus, 1);
        EXPECT_TRUE(control<QLineEdit>(d, QStringLiteral("EditAn"))->text().contains(QStringLiteral("m@example.org")));
        EXPECT_FALSE(control<QTableWidget>(d, QStringLiteral("cxGridTreffer"))->isVisible());
        // "Anhang": chosen files once each
        control<QAction>(d, QStringLiteral("dxBarButtonAnhang"))->trigger();
        EXPECT_EQ(d.anhaenge(), (QStringList{a, b}));
        EXPECT_TRUE(control<QWidget>(d, QStringLiteral("PanelAnhang"))->isVisible());
        EXPECT_EQ(status(d, "StatusAnhaenge"), QStringLiteral(" Anhänge: 2"));
        // "Signatur" at the caret, "Fett" on the selection
        auto* editor = control<QTextEdit>(d, QStringLiteral("Editor"));
        editor->clear();
        control<QAction>(d, QStringLiteral("dxBarButtonSignatur"))->trigger();
        EXPECT_TRUE(editor->toPlainText().contains(QStringLiteral("Viele Grüße\nIchmann"))) << editor->toPlainText().toStdString();
        editor->selectAll();
        control<QAction>(d, QStringLiteral("dxBarButtonFett"))->trigger();
        EXPECT_EQ(editor->textCursor().charFormat().fontWeight(), QFont::Bold);
        d.reject();
    });
    TcrmEMailDatenDlg::dateiAuswahl() = dateiDialog;
}

TEST_F(MailFenster, TypeAheadShowsHitsKeysMoveAndEnterTakesOne)
{
    haus(1);
    einheit(1, 1, QStringLiteral("EG"), QStringLiteral("Müller"));
    einheit(1, 2, QStringLiteral("OG"), QStringLiteral("Mühlbauer"));
    db().execute(QStringLiteral("update BEWOHNER set BEMAIL = 'mb@example.org' where BNAME = 'Mühlbauer'"));
    neu({}, [&](TcrmEMailDatenDlg& d) {
        auto* an = control<QLineEdit>(d, QStringLiteral("EditAn"));
        tippen(d, "EditAn", QStringLiteral("mü"));
        auto* treffer = control<QTableWidget>(d, QStringLiteral("cxGridTreffer"));
        ASSERT_TRUE(treffer->isVisible());
        EXPECT_EQ(treffer->item(0, 0)->text(), QStringLiteral("Eva Mühlbauer <mb@example.org>"));
        bild(d, "crm_email_treffer.png");
        QTest::keyClick(an, Qt::Key_Escape);
        EXPECT_FALSE(treffer->isVisible());
        tasten(an, QStringLiteral("x"));
        EXPECT_FALSE(treffer->isVisible()); // "müx": no hit
        QTest::keyClick(an, Qt::Key_Backspace);
        ASSERT_TRUE(treffer->isVisible());
        // Down moves to the next hit; Enter takes it and goes on to the subject
        ASSERT_EQ(treffer->rowCount(), 2);
        QTest::keyClick(an, Qt::Key_Down);
        QTest::keyClick(an, Qt::Key_Return);
        EXPECT_FALSE(treffer->isVisible());
        EXPECT_EQ(an->text(), QStringLiteral("Eva Müller <m@example.org>"));
        EXPECT_EQ(d.focusWidget(), control<QLineEdit>(d, QStringLiteral("edBetreff")));
        // Tab: from the subject into the text
        QTest::keyClick(control<QLineEdit>(d, QStringLiteral("edBetreff")), Qt::Key_Tab);
        EXPECT_EQ(d.focusWidget(), control<QTextEdit>(d, QStringLiteral("Editor")));
        d.reject();
    });
}

TEST_F(MailFenster, TheSpellCheckDialogChangesAWordAndAddsAnother)
{
    if (!Rechtschreibung::woerterbuchVorhanden())
        GTEST_SKIP() << "hunspell-de-de is not installed";
    neu({}, [&](TcrmEMailDatenDlg& d) {
        auto* editor = control<QTextEdit>(d, QStringLiteral("Editor"));
        editor->setPlainText(QStringLiteral("Das Hauss von Ichmannweg."));
        QStringList woerter;
        test::beiDialog<QDialog>([&](QDialog& s) {
            woerter << control<QLabel>(s, QStringLiteral("LabelWort"))->text();
            auto* liste = control<QListWidget>(s, QStringLiteral("ListeVorschlaege"));
            const auto haus = liste->findItems(QStringLiteral("Haus"), Qt::MatchExactly);
            ASSERT_FALSE(haus.isEmpty());
            liste->setCurrentItem(haus.first());
            control<QPushButton>(s, QStringLiteral("ButtonAendern"))->click();
            woerter << control<QLabel>(s, QStringLiteral("LabelWort"))->text();
            control<QPushButton>(s, QStringLiteral("ButtonHinzufuegen"))->click();
        });
        control<QAction>(d, QStringLiteral("dxBarButtonSpellStarten"))->trigger();
        EXPECT_EQ(woerter, (QStringList{QStringLiteral("Hauss"), QStringLiteral("Ichmannweg")}));
        EXPECT_EQ(editor->toPlainText(), QStringLiteral("Das Haus von Ichmannweg."));
        EXPECT_EQ(messages->texts(), QStringList{QStringLiteral("Die Rechtschreibprüfung ist abgeschlossen.")});
        d.reject();
    });
    // the added word is kept for the user
    Rechtschreibung r;
    r.laden(UserDatenPfad + QStringLiteral("Spell.cfg"));
    EXPECT_TRUE(r.korrekt(QStringLiteral("Ichmannweg")));
}

// The window is made with the CRM at start; its dictionaries are read when it is
// first shown, in time for the text it opens with.
TEST_F(MailFenster, TheDictionariesAreReadAtTheFirstShowingInTimeForItsText)
{
    if (!Rechtschreibung::woerterbuchVorhanden())
        GTEST_SKIP() << "no German dictionary installed";
    IniFile(UserDatenPfad + QStringLiteral("DOMV.INI")).writeBool(QStringLiteral("SPELLEMAIL"), QStringLiteral("EINAUS"), true);
    fenster();
    QStringList markiert;
    test::beiDialog<TcrmEMailDatenDlg>([&](TcrmEMailDatenDlg& d) {
        auto* editor = control<QTextEdit>(d, QStringLiteral("Editor"));
        for (QTextBlock b = editor->document()->firstBlock(); b.isValid(); b = b.next())
            for (const QTextLayout::FormatRange& f : b.layout()->formats())
                if (f.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                    markiert << b.text().mid(f.start, f.length);
        d.reject();
    });
    QStringList fehler;
    fenster().NewMail(QStringLiteral("Heizung"), {}, {}, {}, {QStringLiteral("a@x.de")}, {}, {}, {}, false, EMailPfad, fehler, -1);
    // the signature's name, which no dictionary knows, is marked as the window opens
    EXPECT_EQ(markiert, QStringList{QStringLiteral("Ichmann")});
}

TEST_F(MailFenster, SpellCheckMarksUnknownWordsAndNamesAMissingDictionary)
{
    if (!Rechtschreibung::woerterbuchVorhanden())
        GTEST_SKIP() << "hunspell-de-de is not installed";
    Rechtschreibung r;
    ASSERT_TRUE(r.laden(UserDatenPfad + QStringLiteral("Spell.cfg")));
    const QString text = QStringLiteral("Das Hauss hat eine Heizung.");
    const QList<RechtschreibMarken::Fund> funde = RechtschreibMarken::unbekannt(text, r);
    ASSERT_EQ(funde.size(), 1);
    EXPECT_EQ(text.mid(funde[0].anfang, funde[0].laenge), QStringLiteral("Hauss"));
    // an added word is known, also to the next checker of the user
    EXPECT_TRUE(r.hinzufuegen(QStringLiteral("Hauss")));
    Rechtschreibung r2;
    r2.laden(UserDatenPfad + QStringLiteral("Spell.cfg"));
    EXPECT_TRUE(r2.korrekt(QStringLiteral("Hauss")));
    EXPECT_EQ(QFileInfo(UserDatenPfad + QStringLiteral("Spell.cfg")).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);

    // live marks in the editor while "Automatisch prüfen" is on
    neu({}, [&](TcrmEMailDatenDlg& d) {
        EXPECT_TRUE(control<QAction>(d, QStringLiteral("dxBarButtonSpellAuto"))->isChecked());
        auto* editor = control<QTextEdit>(d, QStringLiteral("Editor"));
        // "Hauss" was added above; "Heizunng" is still unknown
        editor->setPlainText(QStringLiteral("Das Hauss hat eine Heizunng."));
        QStringList markiert;
        const QTextBlock b = editor->document()->firstBlock();
        for (const QTextLayout::FormatRange& f : b.layout()->formats())
            if (f.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline)
                markiert << b.text().mid(f.start, f.length);
        EXPECT_EQ(markiert, QStringList{QStringLiteral("Heizunng")});
        // switched off: kept for the next time the window is made
        control<QAction>(d, QStringLiteral("dxBarButtonSpellAuto"))->trigger();
        EXPECT_FALSE(IniFile(UserDatenPfad + QStringLiteral("DOMV.INI")).readBool(QStringLiteral("SPELLEMAIL"), QStringLiteral("EINAUS"), true));
        d.reject();
    });

    // no dictionary: the error names the German dictionary file
    QTemporaryDir leer;
    Rechtschreibung::woerterbuchOrdner() = leer.path() + u'/';
    neu({}, [&](TcrmEMailDatenDlg& d) {
        control<QAction>(d, QStringLiteral("dxBarButtonSpellStarten"))->trigger();
        ASSERT_EQ(messages->messages.size(), 1u);
        EXPECT_EQ(messages->messages[0].kind, MsgKind::Error);
        EXPECT_EQ(messages->texts().at(0), QStringLiteral("Fehler: Datei ") + leer.path()
                                               + QStringLiteral("/de_DE.dic wurde nicht gefunden. Bitte kontaktieren Sie den technischen Support."));
        // switching live checking on without a dictionary says the same and stays off
        messages->messages.clear();
        control<QAction>(d, QStringLiteral("dxBarButtonSpellAuto"))->trigger();
        EXPECT_FALSE(control<QAction>(d, QStringLiteral("dxBarButtonSpellAuto"))->isChecked());
        EXPECT_EQ(messages->messages.size(), 1u);
        d.reject();
    });
}

}
}

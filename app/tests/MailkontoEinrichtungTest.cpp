// A new firm sets up its staff member's mail account through the administration
// data and sends a letter right away: the mail switch, the sender and the mail
// folder follow the saved account without a restart of the program.
#include "core/SmtpVersand.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TMitarbeiter_DM.h"
#include "core/db/Dataset.h"
#include "core/testing/SmtpTestServer.h"
#include "core/ui/WindowHooks.h"
#include "correspondence/tests/SerienbriefFixture.h"
#include "correspondence/ui/TAnWenDlg.h"
#include "correspondence/ui/TEMailDatenDlg.h"
#include "correspondence/ui/TX.h"
#include "correspondence/ui/TtxTvDlg.h"
#include "crm/ui/TEmailKontenEdDlg.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "masterdata/ui/TMitarbeiterEdDlg.h"
#include "masterdata/ui/TcrmVerwDatenDlg.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace domv::test {
namespace {

class MailkontoEinrichtung : public Serienbrief {
protected:
    SmtpTestServer server;
    std::unique_ptr<TMitarbeiter_DM> mitarbeiterDm;
    std::unique_ptr<TtxTvDlg> brief;

    void SetUp() override
    {
        Serienbrief::SetUp();
        if (HasFatalFailure())
            return;
        mitarbeiterDm = std::make_unique<TMitarbeiter_DM>(db());
        Mitarbeiter_DM = mitarbeiterDm.get();
        haus(1, 0);
        einheit(1, 1);
        bewohner(1, 100100, QStringLiteral("BANREDE='Frau', BVNAME='Anna', BNAME='Berger', BEMAIL='berger@example.org', EMAIL_JA='J'"));
        sql("update KONTEN set KBEZ='Berger' where ONR=1 and KNR=100100");
        sql("update VERWALTER set VERWNAME='Hausverwaltung Berger', VERWMAIL=null where NR=1");
        db().commitRetaining();
        // Logged in as the first staff member of a new database.
        Vars->IstMitarbeiter = true;
        Vars->AlleObjekte = true;
        Vars->LoadVerwalter(1, 1, db());
        WindowHooks::emailKontenEditor() = [](Dataset& konten, bool standard, QWidget* parent) {
            TEmailKontenEdDlg dlg(konten, standard, parent);
            return dlg.exec() == QDialog::Accepted;
        };
        SerienBrForm = form.get();
        form->kontext.hausNr = 1;
        form->kontext.empfaengerArt = 1;
        brief = std::make_unique<TtxTvDlg>(*dm, *u2);
        brief->tx().tippen("Guten Tag ");
        brief->tx().FieldInsert(QStringLiteral("«B-Name1»"), 4);
    }
    void TearDown() override
    {
        brief.reset();
        SerienBrForm = nullptr;
        WindowHooks::emailKontenEditor() = {};
        Mitarbeiter_DM = nullptr;
        mitarbeiterDm.reset();
        SmtpVersand::setZertifikatsdatei({});
        Serienbrief::TearDown();
    }
};

TEST_F(MailkontoEinrichtung, AnAccountSetUpInTheAdministrationDataSendsTheNextLetter)
{
    ASSERT_TRUE(server.starten({SmtpTestServer::Modus::Klartext, true, {}})) << server.fehler().toStdString();
    EXPECT_FALSE(Vars->EMailMoeglich);

    Dataset& verwalter = Main_DM->VerwalterIBDataSet;
    verwalter.close();
    verwalter.setSelectSql(QStringLiteral("select * from verwalter"));
    verwalter.open();
    ASSERT_TRUE(verwalter.locate(QStringLiteral("NR"), 1));
    verwalter.edit();
    TcrmVerwDatenDlg verwaltung(verwalter, *mitarbeiterDm);
    verwaltung.show();

    // "Daten" of the staff member, "Neues E-Mail Konto", the account typed in,
    // a mail folder typed that does not exist yet.
    const QString ordner = UserDatenPfad + QStringLiteral("Post/Anna");
    bool kontoGespeichert = false;
    beiDialog<TMitarbeiterEdDlg>([&](TMitarbeiterEdDlg& m) {
        control<QLineEdit>(m, "cxDBTextEditVorname")->setText(QStringLiteral("Anna"));
        control<QLineEdit>(m, "cxDBTextEditLoginName")->setText(QStringLiteral("AB"));
        control<QTabWidget>(m, "cxPageControl1")->setCurrentIndex(1);
        beiDialog<TEmailKontenEdDlg>([&](TEmailKontenEdDlg& k) {
            const std::pair<const char*, QString> felder[] = {
                {"cxDBTextEditName", QStringLiteral("Hausverwaltung Berger")}, {"cxDBTextEditEMail", QStringLiteral("buero@example.org")},
                {"cxDBTextEditHost", QStringLiteral("127.0.0.1")},             {"cxDBTextEditSMTP", QStringLiteral("127.0.0.1")},
                {"cxDBTextEditUserName", QStringLiteral("benutzer")},          {"cxDBTextEditPass", QStringLiteral("geheim")},
                {"cxDBTextEditPort", QStringLiteral("110")},                   {"cxDBTextEditSMTPPort", QString::number(server.port())}};
            for (const auto& [name, text] : felder)
                control<QLineEdit>(k, name)->setText(text);
            control<QComboBox>(k, "cxComboBoxTLS")->setCurrentIndex(0); // the user leaves it unencrypted
            control<QPushButton>(k, "OKBtn")->click();
            kontoGespeichert = k.result() == QDialog::Accepted;
        });
        control<QPushButton>(m, "cxButtonEMailKontoNeu")->click();
        control<QLineEdit>(m, "cxDBTextEditEMailPfad")->setText(ordner);
        control<QPushButton>(m, "OKBtn")->click();
    });
    control<QPushButton>(verwaltung, "cxButtonMitarbeiterDaten")->click();
    ASSERT_TRUE(kontoGespeichert) << messages->texts().join(u'\n').toStdString();
    // Closing the administration (its own e-mail field stays empty) keeps the account.
    control<QPushButton>(verwaltung, "OKBtn")->click();
    ASSERT_FALSE(verwaltung.isVisible()) << messages->texts().join(u'\n').toStdString();
    EXPECT_TRUE(Vars->EMailMoeglich);
    EXPECT_EQ(db().scalar("select EMAILPFAD from MITARBEITER where ID=1").toString(), ordner + u'/');
    EXPECT_EQ(EMailPfad, ordner + u'/');
    EXPECT_TRUE(QFileInfo(ordner).isDir());

    // The letter by e-mail, without a restart.
    brief->empfaengerDialog().zeigen = [](QDialog& d) {
        if (auto* mail = qobject_cast<TEMailDatenDlg*>(&d)) {
            mail->setBetreff(QStringLiteral("Ihr Brief"));
            mail->SendenClick();
            return mail->result();
        }
        static_cast<TAnWenDlg&>(d).OKBtnClick();
        return d.result();
    };
    brief->StartSeriendruck(Briefkontext::kEMail);
    ASSERT_EQ(server.nachrichten().size(), 1) << messages->texts().join(u'\n').toStdString();
    const QJsonObject umschlag = server.umschlag(server.nachrichten()[0]);
    EXPECT_TRUE(umschlag.value(QStringLiteral("auth")).toBool());
    EXPECT_EQ(umschlag.value(QStringLiteral("from")).toString(), QStringLiteral("buero@example.org"));
    const QJsonObject m = server.lesen(server.nachrichten()[0]);
    EXPECT_EQ(m.value(QStringLiteral("to")).toString(), QStringLiteral("berger@example.org"));
    EXPECT_EQ(m.value(QStringLiteral("from")).toString(), QStringLiteral("Hausverwaltung Berger <buero@example.org>"));
    EXPECT_EQ(m.value(QStringLiteral("subject")).toString(), QStringLiteral("Ihr Brief"));
}

}
}

// A serial letter started from a person list of the lists window and sent by
// e-mail as a user sends it: the move list's people reach the word processor
// with their addresses, and every one who agreed to e-mail gets his letter from
// the local mail server.
#include "core/WindowRegistry.h"
#include "core/testing/SmtpTestServer.h"
#include "correspondence/tests/SerienbriefFixture.h"
#include "correspondence/ui/CorrespondenceRegistration.h"
#include "correspondence/ui/TAnWenDlg.h"
#include "correspondence/ui/TEMailDatenDlg.h"
#include "correspondence/ui/TOpenDocDlg.h"
#include "correspondence/ui/TX.h"
#include "correspondence/ui/TtxTvDlg.h"
#include "core/db/Dataset.h"
#include "reports/Listendaten.h"
#include "reports/ui/Listenlader.h"
#include "reports/ui/Personenlistenlader.h"
#include "reports/ui/TListenForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace domv::test {
namespace {

class SerienbriefAusListe : public Serienbrief {
protected:
    SmtpTestServer server;
    QTemporaryDir ablage;
    const int jahr = QDate::currentDate().year();

    void SetUp() override
    {
        Serienbrief::SetUp();
        if (HasFatalFailure())
            return;
        haus(1, 0);
        // Three tenants moving out this year; the third never agreed to e-mail.
        const char* namen[] = {"Müller", "Schmidt", "Wagner"};
        for (int e = 1; e <= 3; ++e) {
            einheit(1, e);
            const QString name = QString::fromUtf8(namen[e - 1]);
            bewohner(1, 100000 + e * 100,
                     QStringLiteral("BNAME='%1', BEMAIL='%2@example.org', EMAIL_JA='%3', VBEGINN='2015-01-01', VENDE='%4-06-30'")
                         .arg(name, name.toLower().replace(u'ü', QStringLiteral("ue")), e < 3 ? QStringLiteral("J") : QStringLiteral("N"))
                         .arg(jahr));
            sql("update KONTEN set KBEZ=:N where ONR=1 and KNR=:K", {{"N", name}, {"K", 100000 + e * 100}});
        }
        db().commitRetaining();
        Vars->VerwName = QStringLiteral("Hausverwaltung Berger");
        Vars->VerwMail = QStringLiteral("verwaltung@example.org");
        Vars->EMailMoeglich = true;
        Vars->AlleObjekte = true;
        Vars->AktVerwNr = 1;
        Vars->AktONR = 1;
        Vars->DatumVon = QDate(jahr, 1, 1);
        Vars->DatumBis = QDate(jahr, 12, 31);
        NachweisPfad = ablage.path();
        registerCorrespondence(nullptr);
        personenlistenEinrichten();
    }
    void TearDown() override
    {
        for (const char* n : {"LoadStaffMietListe", "LoadEinAuszugListe", "LoadGeburtstagslisteBew", "LoadGeburtstagslisteEig"})
            Listenlader::instance().removeLader(QString::fromLatin1(n));
        NachweisPfad.clear();
        Serienbrief::TearDown();
    }
};

TEST_F(SerienbriefAusListe, EveryRecipientOfTheMoveListIsAddressedByEMail)
{
    ASSERT_TRUE(server.starten({})) << server.fehler().toStdString();
    Vars->SmtpHost = QStringLiteral("127.0.0.1");
    Vars->SmtpPort = server.port();
    Vars->SmtpTLS = 0;

    QStringList gewaehlt, verfuegbar;
    int schritt = 0;
    QTimer fahrer;
    QObject::connect(&fahrer, &QTimer::timeout, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (auto* bibliothek = qobject_cast<TOpenDocDlg*>(d); bibliothek && schritt == 0) {
            schritt = 1; // a new letter
            control<QPushButton>(*bibliothek, "NeuBtn")->click();
        } else if (auto* brief = qobject_cast<TtxTvDlg*>(d); brief && schritt == 1) {
            schritt = 2;
            brief->tx().tippen("Guten Tag ");
            brief->tx().FieldInsert(QStringLiteral("«B-Name1»"), 4);
            // The run's dialogs come while the click runs: this timer has to be free for them.
            QTimer::singleShot(0, control<QToolButton>(*brief, "dxBarButtonEMail"), &QToolButton::click);
        } else if (auto* empfaenger = qobject_cast<TAnWenDlg*>(d); empfaenger && schritt == 2) {
            schritt = 3;
            gewaehlt = empfaenger->ausgewaehlt();
            auto* links = control<QListWidget>(*empfaenger, "BSrcList");
            for (int i = 0; i < links->count(); ++i)
                verfuegbar << links->item(i)->text();
            control<QPushButton>(*empfaenger, "OKBtn")->click();
        } else if (auto* mail = qobject_cast<TEMailDatenDlg*>(d); mail && schritt == 3) {
            schritt = 4;
            mail->setBetreff("Ihr Auszug");
            control<QPushButton>(*mail, "dxOKBtn")->click();
        } else if (auto* verweigert = qobject_cast<TEMailDatenDlg*>(d); verweigert && schritt == 4) {
            verweigert->reject(); // "&Senden" refused a recipient: the test fails below
        } else if (auto* fertig = qobject_cast<TtxTvDlg*>(d); fertig && schritt == 4) {
            schritt = 5;
            messages->answers = {mrNo}; // the letter itself is not kept
            fertig->close();
        }
    });
    fahrer.start(20);

    std::unique_ptr<TListenForm> liste(TListenForm::Create(db(), nullptr));
    liste->ListGroup = 1;
    liste->ListType = 9;
    liste->HouseNr = 1;
    liste->ShowSuppressed = false;
    liste->show();
    Vars->FreiVon = QDate(jahr, 1, 1);
    Vars->FreiBis = QDate(jahr, 12, 31);
    auto* zeit = control<QComboBox>(*liste, "ZeitCBox");
    zeit->setCurrentIndex(0);
    zeit->setCurrentIndex(7);
    control<QComboBox>(*liste, "cbEinAuszug")->setCurrentIndex(2);
    ASSERT_EQ(liste->daten().BEAusEinzugQuery.recordCount(), 3);
    control<QPushButton>(*liste, "cxButtonSerienbrief")->click();
    fahrer.stop();
    ASSERT_EQ(schritt, 5);

    // The two who agreed are chosen with their addresses; the third stays to be chosen.
    ASSERT_EQ(gewaehlt.size(), 2);
    EXPECT_TRUE(gewaehlt[0].startsWith(QStringLiteral("H001 B.001.00 "))) << gewaehlt[0].toStdString();
    EXPECT_TRUE(gewaehlt[0].endsWith(QStringLiteral(" <mueller@example.org>"))) << gewaehlt[0].toStdString();
    EXPECT_TRUE(gewaehlt[1].endsWith(QStringLiteral(" <schmidt@example.org>"))) << gewaehlt[1].toStdString();
    ASSERT_EQ(verfuegbar.size(), 1);
    EXPECT_TRUE(verfuegbar[0].startsWith(QStringLiteral("H001 B.003.00 "))) << verfuegbar[0].toStdString();
    EXPECT_FALSE(verfuegbar[0].contains(u'<'));

    const QStringList mails = server.nachrichten();
    ASSERT_EQ(mails.size(), 2);
    const QStringList an = {QStringLiteral("mueller@example.org"), QStringLiteral("schmidt@example.org")};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(server.umschlag(mails[i]).value("to").toArray().at(0).toString(), an[i]);
        const QJsonObject m = server.lesen(mails[i]);
        EXPECT_EQ(m.value("subject").toString(), "Ihr Auszug");
        EXPECT_EQ(m.value("anhaenge").toArray().size(), 1);
    }
}

}
}

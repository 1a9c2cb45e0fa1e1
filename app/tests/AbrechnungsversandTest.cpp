// The settlements' distribution window with the correspondence registered as the
// program registers it: its e-mail and fax steps send each recipient its own PDF
// through the send loop to a local mail server.
#include "core/IniFile.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/SmtpTestServer.h"
#include "core/testing/TestSupport.h"
#include "correspondence/SerienbrFortschritt.h"
#include "correspondence/ui/CorrespondenceRegistration.h"
#include "correspondence/ui/TEMailDatenDlg.h"
#include "correspondence/ui/TVersandDlg.h"
#include "settlements/tests/VersandFixture.h"
#include "settlements/ui/TAbrAuswDlg.h"
#include "settlements/ui/TAbrEMailFaxDruckenDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <string_view>

namespace domv::test {
namespace {

class Abrechnungsversand : public VersandTest {
protected:
    void SetUp() override
    {
        VersandTest::SetUp();
        if (HasFatalFailure())
            return;
        Vars->VerwName = QStringLiteral("Hausverwaltung Sommer");
        Vars->VerwMail = QStringLiteral("verwaltung@example.org");
        Vars->FaxServer = QStringLiteral("fax.example.de");
        Vars->EMailMoeglich = true;
        Vars->FaxMoeglich = true;
        Land = 1;
        registerCorrespondence(nullptr);
    }
    void TearDown() override
    {
        report::correspondenceHooks() = report::CorrespondenceHooks();
        SerienbrFortschritt::setFabrik({});
        VersandTest::TearDown();
    }
    bool mailserver(SmtpTestServer& server, const QStringList& ablehnen)
    {
        if (!server.starten({SmtpTestServer::Modus::Klartext, false, ablehnen}))
            return false;
        Vars->SmtpHost = QStringLiteral("127.0.0.1");
        Vars->SmtpPort = server.port();
        Vars->SmtpTLS = 0;
        Vars->SmtpAnmeldung = false;
        return true;
    }
    QStringList dateien() { return QDir(ablage.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Name); }
};

// Each step as a user takes it: the button, then "&Senden" (or "Abbruch") in the
// compose dialog that comes up; a refusing server stops the run at that recipient.
TEST_F(Abrechnungsversand, EachStepSendsEveryRecipientItsOwnSettlement)
{
    struct Fall {
        const char* name;
        const char* knopf;
        const char* statusLabel;
        bool senden;             // "&Senden", else the compose dialog is cancelled
        QStringList ablehnen;    // recipients the server refuses
        QStringList an;          // envelope recipients received, in order
        QStringList dateiAnfang; // the start of each attachment's name
        QString status;
    };
    const QString eMailVorher = QStringLiteral("Status: Noch keine EMail versendet");
    const QList<Fall> faelle = {
        {"E-Mail", "cxButtonEmail", "cxLabelStatusEMail", true, {}, {"a@b.de", "w@x.de"},
         {"WEG-Abrechnung_E00100_Meier,Anna_0113_bis_1213_erstellt_am_", "WEG-Abrechnung_E00200_Weber,Jan_0113_bis_1213_erstellt_am_"},
         "Status: 2 E-Mails gesendet."},
        {"Fax", "cxButtonFax", "cxLabelStatusFax", true, {}, {"0049891234@fax.example.de"},
         {"WEG-Abrechnung_E00300_Lang,Udo_0113_bis_1213_erstellt_am_"}, "Status: 1 Fax gesendet."},
        {"E-Mail abgelehnt", "cxButtonEmail", "cxLabelStatusEMail", true, {"w@x.de"}, {"a@b.de"},
         {"WEG-Abrechnung_E00100_Meier,Anna_"}, eMailVorher},
        {"E-Mail abgebrochen", "cxButtonEmail", "cxLabelStatusEMail", false, {}, {}, {}, eMailVorher},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        SmtpTestServer server;
        ASSERT_TRUE(mailserver(server, f.ablehnen)) << server.fehler().toStdString();
        MessageRecorder meldungen;
        auto d = std::make_unique<TAbrAuswDlg>(db());
        d->show();
        d->AbrTitel = QStringLiteral("WEG-Abrechnung 2013");
        control<QComboBox>(*d, QStringLiteral("dxBarComboSendenAn"))->setCurrentIndex(3);
        d->FillTargetListFromNKMaster();

        // The compose dialog comes up modally while the step runs.
        int gezeigt = 0;
        QString titel;
        bool nachweisVerborgen = false;
        QTimer fahrer;
        QObject::connect(&fahrer, &QTimer::timeout, [&] {
            auto* v = qobject_cast<TVersandDlg*>(QApplication::activeModalWidget());
            if (!v || !v->isVisible() || gezeigt > 0)
                return;
            ++gezeigt;
            titel = v->windowTitle();
            nachweisVerborgen = control<QWidget>(*v, QStringLiteral("PanelNachweisErzeugen"))->isHidden();
            if (auto* mail = qobject_cast<TEMailDatenDlg*>(v))
                mail->setBetreff(QStringLiteral("Ihre Abrechnung 2013"));
            if (f.senden)
                control<QPushButton>(*v, QStringLiteral("dxOKBtn"))->click();
            else
                v->reject();
        });
        fahrer.start(10);
        QString status;
        d->sendeDialogAusfuehren = [&](TAbrEMailFaxDruckenDlg& s) {
            s.show();
            control<QPushButton>(s, QLatin1String(f.knopf))->click();
            status = control<QWidget>(s, QLatin1String(f.statusLabel))->property("text").toString();
            control<QPushButton>(s, QStringLiteral("OKBtn"))->click();
            return s.result();
        };
        d->EMailFaxDruckenZeigen(QStringLiteral("TEigAbrPr"));
        fahrer.stop();

        EXPECT_EQ(gezeigt, 1);
        EXPECT_EQ(titel, (std::string_view(f.knopf) == "cxButtonFax" ? QStringLiteral("Fax ") : QStringLiteral("E-Mail "))
                             + QStringLiteral("WEG-Abrechnung 2013"));
        EXPECT_TRUE(nachweisVerborgen) << "the window files the evidence itself";
        EXPECT_EQ(status, f.status) << meldungen.texts().join(u'|').toStdString();
        const QStringList eingang = server.nachrichten();
        ASSERT_EQ(eingang.size(), f.an.size()) << meldungen.texts().join(u'|').toStdString();
        for (int i = 0; i < eingang.size(); ++i) {
            EXPECT_EQ(server.umschlag(eingang[i]).value(QStringLiteral("to")).toArray().at(0).toString(), f.an[i]);
            const QJsonObject nachricht = server.lesen(eingang[i]);
            if (std::string_view(f.knopf) == "cxButtonEmail") {
                EXPECT_EQ(nachricht.value(QStringLiteral("subject")).toString(), QStringLiteral("Ihre Abrechnung 2013"));
            }
            const QJsonArray anhaenge = nachricht.value(QStringLiteral("anhaenge")).toArray();
            ASSERT_EQ(anhaenge.size(), 1) << "each recipient gets its own settlement only";
            const QString name = anhaenge.at(0).toObject().value(QStringLiteral("name")).toString();
            EXPECT_TRUE(name.startsWith(f.dateiAnfang[i]) && name.endsWith(QStringLiteral(".pdf"))) << name.toStdString();
        }
        if (!f.ablehnen.isEmpty()) {
            EXPECT_TRUE(meldungen.contains(f.ablehnen.front())) << meldungen.texts().join(u'|').toStdString();
        }
        EXPECT_TRUE(dateien().isEmpty()) << "the window deletes the PDFs after the step";
    }
}

}
}

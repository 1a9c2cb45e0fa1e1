// A dunning run as the office sends it: the dunning list in its default view
// "Alle Mahnungen", "Mahnen", the tenants' dunning letter of a new database by
// e-mail with fees to the local mail server. The levels rise, the fees are
// posted and charged on the fee account's key, and each mail carries its own
// letter under the letter's name.
#include "core/WindowRegistry.h"
#include "core/testing/SmtpTestServer.h"
#include "correspondence/ui/CorrespondenceRegistration.h"
#include "correspondence/ui/TAnWenDlg.h"
#include "correspondence/ui/TEMailDatenDlg.h"
#include "correspondence/ui/TOpenDocDlg.h"
#include "correspondence/ui/TtxTvDlg.h"
#include "receivables/tests/MahnFixture.h"
#include "receivables/ui/ReceivablesRegistration.h"
#include "receivables/ui/TMahnGebStatusDlg.h"
#include "receivables/ui/TMahnListDlg.h"
#include "app/tests/Vorlagenwahl.h"

#include <QApplication>
#include <QComboBox>
#include <QJsonArray>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace domv::test {
namespace {

class MahnlaufEMail : public MahnTest {
protected:
    SmtpTestServer server;
    QTemporaryDir ablage;
    int maier = 0, schulz = 0;

    void SetUp() override
    {
        MahnTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto& [enr, knr, name] : {std::tuple{1, 100100, "maier"}, std::tuple{2, 100200, "schulz"}}) {
            db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (1, :E, 'Wohnung', 'Wohnung')"),
                         {{QStringLiteral("E"), enr}});
            db().execute(QStringLiteral("update BEWOHNER set ENR=:E, BEMAIL=:M, EMAIL_JA='J' where ONR=1 and KNR=:K"),
                         {{QStringLiteral("E"), enr}, {QStringLiteral("M"), QStringLiteral("%1@example.org").arg(QLatin1String(name))},
                          {QStringLiteral("K"), knr}});
        }
        maier = op({.betrag = 450, .stufe = 1, .text = QStringLiteral("Miete Juni")});
        schulz = op({.knr = 100200, .betrag = 300, .stufe = 2, .text = QStringLiteral("Miete Mai")});
        // The house's fee account with its allocation key for the fixed amounts.
        schluessel(1, 3, QStringLiteral("Mahnkosten"), QStringLiteral("Euro"));
        konto(1, 4300, QStringLiteral("Mahngebühren"), 1, {{QStringLiteral("KUSCHLNR1"), 3}});
        db().execute(QStringLiteral("update OBJEKTE set BKTOMAHN = 4300 where ONR = 1"));
        for (int knr : {100100, 100200})
            db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR) values (1, :K) matching (ONR, KNR)"),
                         {{QStringLiteral("K"), knr}});
        db().commitRetaining();
        ASSERT_TRUE(server.starten({})) << server.fehler().toStdString();
        Vars->SmtpHost = QStringLiteral("127.0.0.1");
        Vars->SmtpPort = server.port();
        Vars->SmtpTLS = 0;
        Vars->VerwName = QStringLiteral("Hausverwaltung Berger");
        Vars->VerwMail = QStringLiteral("verwaltung@example.org");
        Vars->EMailMoeglich = true;
        NachweisPfad = ablage.path();
        registerCorrespondence(nullptr);
        registerReceivables(nullptr);
        dm->UpgradeSchema(); // the new database's templates
    }
    void TearDown() override
    {
        for (const char* w : {"TtxTvDlg", "TTVWasDlg", "TMahnGebStatusDlg", "MahnstufeErhoehen"})
            WindowRegistry::instance().remove(QLatin1String(w));
        NachweisPfad.clear();
        MahnTest::TearDown();
    }
    int stufe(int opnr)
    {
        return value(QStringLiteral("select MAHNSTUFE from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), opnr}}).toInt();
    }
};

TEST_F(MahnlaufEMail, FromAllDunningsTheLevelsRiseTheFeesArePostedAndEachMailCarriesItsLetter)
{
    int schritt = 0;
    QTimer fahrer;
    QObject::connect(&fahrer, &QTimer::timeout, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (auto* bibliothek = qobject_cast<TOpenDocDlg*>(d); bibliothek && schritt == 0) {
            schritt = 1;
            vorlageOeffnen(*bibliothek, QStringLiteral("Mahnung Bewohner (alle Mahnstufen)"));
        } else if (auto* brief = qobject_cast<TtxTvDlg*>(d); brief && schritt == 1) {
            schritt = 2;
            QTimer::singleShot(0, control<QToolButton>(*brief, "dxBarButtonEMail"), &QToolButton::click);
        } else if (auto* empfaenger = qobject_cast<TAnWenDlg*>(d); empfaenger && schritt == 2) {
            schritt = 3;
            EXPECT_EQ(empfaenger->ausgewaehlt().size(), 2);
            control<QPushButton>(*empfaenger, "OKBtn")->click();
        } else if (auto* mail = qobject_cast<TEMailDatenDlg*>(d); mail && schritt == 3) {
            schritt = 4;
            mail->setBetreff(QStringLiteral("Mahnung"));
            control<QPushButton>(*mail, "dxOKBtn")->click();
        } else if (auto* gebuehr = qobject_cast<TMahnGebStatusDlg*>(d); gebuehr && schritt == 4) {
            schritt = 5;
            control<QRadioButton>(*gebuehr, "RadioButton2")->click(); // both boxes ticked
            control<QPushButton>(*gebuehr, "OKBtn")->click();
        } else if (auto* fertig = qobject_cast<TtxTvDlg*>(d); fertig && schritt >= 4 && server.nachrichten().size() == 2) {
            schritt += 10; // 15 when the fee dialog came between
            fertig->close();
        }
    });
    messages.answers = {mrYes, mrNo}; // raise the levels; the letter itself is not kept
    fahrer.start(20);
    TMahnListDlg liste(db(), MahnTest::liste(), u2->dxMemDataMahnBewEig);
    liste.show();
    ASSERT_EQ(control<QComboBox>(liste, "cxComboBoxAnzeigen")->currentText(), QStringLiteral("Alle Mahnungen"));
    control<QPushButton>(liste, "BewBriefBtn")->click();
    fahrer.stop();
    liste.reject();
    ASSERT_EQ(schritt, 15) << messages.texts().join(u'\n').toStdString();

    // The levels rose, the accounts carry them.
    EXPECT_TRUE(messages.contains(QStringLiteral("Mahnstufe erhöhen?")));
    EXPECT_EQ(stufe(maier), 2);
    EXPECT_EQ(stufe(schulz), 3);
    EXPECT_EQ(value(QStringLiteral("select KMAHNSTUFE from KONTEN where ONR=1 and KNR=100200")).toInt(), 3);

    // The fees: a debit position per tenant with its level's fee, and the same
    // amount on the fee account's key.
    Query q(db(), QStringLiteral("select KSOLL, BETRAG from BUCHUNG where TEXT starting with 'Mahngebühr' order by KSOLL"));
    q.exec();
    QStringList gebuehren;
    while (q.next())
        gebuehren << QStringLiteral("%1:%2").arg(q.value(0).toInt()).arg(q.value(1).toDouble());
    EXPECT_EQ(gebuehren, QStringList({QStringLiteral("100100:5"), QStringLiteral("100200:7.5")}));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select S3 from ANTEILE where ONR=1 and KNR=100200")).toDouble(), 7.5);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select GA3 from OBJEKTE where ONR=1")).toDouble(), 12.5);

    // Each mail its own letter, named after it.
    const QStringList mails = server.nachrichten();
    ASSERT_EQ(mails.size(), 2);
    const QString name = QStringLiteral("Mahnung Bewohner (alle Mahnstufen)_H0011%1.pdf");
    for (int i = 0; i < 2; ++i) {
        const QJsonObject m = server.lesen(mails[i]);
        EXPECT_EQ(m.value(QStringLiteral("to")).toString(), i == 0 ? QStringLiteral("maier@example.org") : QStringLiteral("schulz@example.org"));
        EXPECT_EQ(m.value(QStringLiteral("anhaenge")).toArray().at(0).toObject().value(QStringLiteral("name")).toString(),
                  name.arg((i + 1) * 100, 5, 10, QLatin1Char('0')));
    }
}

}
}

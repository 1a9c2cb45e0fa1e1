// A dunning letter written in a new database as a user writes it: the start gives
// the database its templates, the dunning list's "Mahnen" opens the template
// library on them, and the tenants' dunning letter prints with the dunned items,
// the amounts and the texts of the account's dunning level.
#include "core/WindowRegistry.h"
#include "correspondence/ui/CorrespondenceRegistration.h"
#include "correspondence/ui/TAnWenDlg.h"
#include "correspondence/ui/TOpenDocDlg.h"
#include "correspondence/ui/TtxTvDlg.h"
#include "receivables/tests/MahnFixture.h"
#include "receivables/ui/TMahnListDlg.h"
#include "app/tests/Vorlagenwahl.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace domv::test {
namespace {

class MahnbriefVorlage : public MahnTest {
protected:
    QTemporaryDir ablage;

    void SetUp() override
    {
        MahnTest::SetUp();
        if (HasFatalFailure())
            return;
        db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (1, 1, 'EG links', 'Wohnung')"));
        db().execute(QStringLiteral("update BEWOHNER set ENR = 1, BANREDE = 'Herrn', BVNAME = 'Max', BSTR = 'Lindenweg 4', "
                                    "BPLZORT = '80331 München', BBRIEFAN = 'Sehr geehrter Herr Maier,' where ONR = 1 and KNR = 100100"));
        db().execute(QStringLiteral("update VERWALTER set VERWNAME = 'Hausverwaltung Berger', VERWSTR = 'Marktplatz 2', "
                                    "VERWORT = '80331 München' where NR = 1"));
        db().execute(QStringLiteral("update OBJEKTE set OPLZORT = '80331 München', LEVBANKNR = 1 where ONR = 1"));
        db().execute(QStringLiteral("update BANKEN set BEZEICHNUNG = 'Stadtsparkasse', IBAN = 'DE02700202700010108669', "
                                    "BIC = 'HYVEDEMMXXX', INHABER = 'WEG Parkhaus' where NR = 1"));
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 1, 1800)"));
        op({.betrag = 450, .datum = heute.addDays(-20), .stufe = 1, .text = QStringLiteral("Miete Juni")});
        db().commitRetaining();
        Vars->MahnzielTage = 10;
        registerCorrespondence(nullptr);
        // The dunning run's fee and level steps are the dunning list's: no fee, no raise.
        WindowRegistry::instance().add(QStringLiteral("TMahnGebStatusDlg"), [](QVariantMap& f) {
            f.insert(QStringLiteral("Keine"), true);
            return true;
        });
        WindowRegistry::instance().add(QStringLiteral("MahnstufeErhoehen"), [](QVariantMap&) { return true; });
    }
    void TearDown() override
    {
        for (const char* w : {"TtxTvDlg", "TTVWasDlg", "TMahnGebStatusDlg", "MahnstufeErhoehen"})
            WindowRegistry::instance().remove(QLatin1String(w));
        MahnTest::TearDown();
    }
};

TEST_F(MahnbriefVorlage, ADunningLetterIsWrittenFromTheTemplateOfANewDatabase)
{
    // The start of the new database (the connect's upgrade) brings the templates.
    ASSERT_EQ(value(QStringLiteral("select count(*) from DOKUMENTVORLAGEN")).toInt(), 0);
    dm->UpgradeSchema();
    ASSERT_EQ(value(QStringLiteral("select count(*) from DOKUMENTVORLAGEN where TREE_IDX = 10002")).toInt(), 3);

    const QString druck = QDir(ablage.path()).filePath(QStringLiteral("mahnung.pdf"));
    QStringList angeboten;
    QString titel;
    int schritt = 0;
    QTimer fahrer;
    QObject::connect(&fahrer, &QTimer::timeout, [&] {
        QWidget* d = QApplication::activeModalWidget();
        if (auto* bibliothek = qobject_cast<TOpenDocDlg*>(d); bibliothek && schritt == 0) {
            schritt = 1;
            angeboten = vorlageOeffnen(*bibliothek, QStringLiteral("Mahnung Bewohner (alle Mahnstufen)"));
        } else if (auto* brief = qobject_cast<TtxTvDlg*>(d); brief && schritt == 1) {
            schritt = 2;
            titel = brief->windowTitle();
            brief->druckerVorbereiten = [&](QPrinter& p) {
                p.setOutputFormat(QPrinter::PdfFormat);
                p.setOutputFileName(druck);
            };
            // The run's dialogs come while the click runs: this timer has to be free for them.
            QTimer::singleShot(0, control<QToolButton>(*brief, "dxBarButtonSeriendruck"), &QToolButton::click);
        } else if (auto* empfaenger = qobject_cast<TAnWenDlg*>(d); empfaenger && schritt == 2) {
            schritt = 3;
            control<QPushButton>(*empfaenger, "OKBtn")->click();
        } else if (auto* fertig = qobject_cast<TtxTvDlg*>(d); fertig && schritt == 3 && QFile::exists(druck)) {
            schritt = 4;
            fertig->close();
        }
    });
    fahrer.start(20);
    TMahnListDlg liste(db(), MahnTest::liste(), u2->dxMemDataMahnBewEig);
    liste.show();
    control<QPushButton>(liste, "BewBriefBtn")->click();
    fahrer.stop();
    liste.reject();
    ASSERT_EQ(schritt, 4);
    EXPECT_TRUE(angeboten.contains(QStringLiteral("Mahnung Eigentümer (alle Mahnstufen)"))) << angeboten.join(u'|').toStdString();
    EXPECT_TRUE(angeboten.contains(QStringLiteral("Indexmieterhöhung")));
    EXPECT_TRUE(titel.contains(QStringLiteral("Mahnung Bewohner (alle Mahnstufen)"))) << titel.toStdString();

    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), druck, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    const QString kopie = outputDir() + QStringLiteral("/mahnbrief_neue_datenbank.pdf");
    QFile::remove(kopie);
    QFile::copy(druck, kopie);
    const QString ziel = heute.addDays(10).toString(QStringLiteral("dd.MM.yyyy"));
    for (const QString& erwartet : {QStringLiteral("Hausverwaltung Berger · Marktplatz 2 · 80331 München"), QStringLiteral("Max Maier"),
                                    QStringLiteral("Lindenweg 4"), QStringLiteral("Mahnung zum Mietkonto EG links, Lindenstraße 1, 80331 München"),
                                    QStringLiteral("Sehr geehrter Herr Maier,"), QStringLiteral("Ihr Mietkonto zeigt per heute einen Rückstand auf."),
                                    QStringLiteral("Miete Juni"), QStringLiteral("Rückstand: 450,00"), QStringLiteral("Mahngebühr: 5,00"),
                                    QStringLiteral("Zu zahlen: 455,00"), QStringLiteral("bis zum ") + ziel,
                                    QStringLiteral("DE02700202700010108669, BIC HYVEDEMMXXX"), QStringLiteral("Stadtsparkasse"),
                                    QStringLiteral("Sollten Sie die Zahlung bereits vorgenommen"), QStringLiteral("Mit freundlichen Grüßen")})
        EXPECT_TRUE(text.contains(erwartet)) << erwartet.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(u'«')) << text.toStdString();
}

}
}

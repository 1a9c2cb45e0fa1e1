// The special-allocation window as a user meets it: amount, key and rounding,
// posting, the warning against a second posting, a refund, the list and the letters.
#include "settlements/tests/Sonderumlagehaus.h"
#include "masterdata/tests/Stammdatendruck.h"
#include "settlements/ui/SettlementsRegistration.h"
#include "settlements/ui/TSonUmlDlg.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/report/Report.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Datumsfeld.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QTest>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace domv::test {
namespace {

class TSonUmlDlgTest : public SonderumlageTest {
protected:
    void SetUp() override
    {
        SonderumlageTest::SetUp();
        if (HasFatalFailure())
            return;
        IniFile ini(TVars::DomvIniFileName());
        ini.eraseSection(QStringLiteral("SonUml1"));
        Vars->AktHausText = QStringLiteral("WEG 001->Lindenhof");
    }
    void eingeben(TSonUmlDlg& d, double betrag, const QString& text, int runden)
    {
        auto* b = control<TNumberEdit>(d, QStringLiteral("BetragNEdit"));
        b->setValue(betrag);
        control<Datumsfeld>(d, QStringLiteral("DatumMEdit"))->setDatum(QDate(2014, 3, 15));
        control<QLineEdit>(d, QStringLiteral("TextEEdit"))->setText(text);
        auto* schluessel = control<QComboBox>(d, QStringLiteral("USchlCBox"));
        schluessel->setCurrentIndex(schluessel->findText(QStringLiteral("52 - MEA (Ant.) ")));
        control<QComboBox>(d, QStringLiteral("RundenCBox"))->setCurrentIndex(runden);
        d.CalcShares();
    }
    QStringList status(TSonUmlDlg& d)
    {
        QStringList l;
        for (int r = 0; r < d.grid()->rowCount(); ++r)
            l << d.grid()->item(r, 4)->text();
        return l;
    }
    int buchungen() { return wert(QStringLiteral("select count(*) from BUCHUNG where KHABEN=60180")).toInt(); }
    QString pdfText(const QString& typ, const report::ReportBinder& binder, const QString& name)
    {
        return gedruckterText(typ, binder, name + QStringLiteral(".pdf"));
    }
};

TEST_F(TSonUmlDlgTest, TheCommandPostsTheLevyAndWarnsBeforeASecondPosting)
{
    registerSettlements(nullptr);
    MessageRecorder rec;
    QStringList nachher;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TSonUmlDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Haus WEG 001->Lindenhof"));
        EXPECT_EQ(d->grid()->rowCount(), 3);
        eingeben(*d, 1000, QStringLiteral("Dach"), 3); // "10 EUR"
        EXPECT_EQ(d->grid()->item(0, 3)->text(), QStringLiteral("340,00"));
        EXPECT_EQ(control<QLabel>(*d, QStringLiteral("GesamtLabel"))->text(), QStringLiteral("Gesamt: 1.000,0000 (Ant.)"));
        bild(*d, QStringLiteral("sonderumlage"));
        control<QPushButton>(*d, QStringLiteral("SollBitBtn"))->click();
        nachher = status(*d);
        d->findChild<QTabWidget*>(QStringLiteral("cxPageControl1"))->setCurrentIndex(1);
        bild(*d, QStringLiteral("sonderumlage_rundschreiben"));
        // Again in the same opening: "Nein" posts nothing.
        rec.answers = {mrNo};
        control<QPushButton>(*d, QStringLiteral("SollBitBtn"))->click();
        d->accept();
    });
    CommandRegistry::instance().run(QStringLiteral("SonderumlageWEG1Click"), QStringLiteral("Sonderumlage (WEG)"));
    EXPECT_EQ(nachher, (QStringList{QStringLiteral("Sollg./Lastschr. erstellt"), QStringLiteral("Sollgestellt"), QStringLiteral("Sollgestellt")}));
    EXPECT_TRUE(rec.contains(QStringLiteral("Sonderumlage sollgestellt. Für die Teilnehmer am Lastschrift-Einzugsverfahren")));
    EXPECT_TRUE(rec.contains(QStringLiteral("Die Sonderumlage wurden bereits in die Sollstellung übernommen.")));
    EXPECT_EQ(buchungen(), 3);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select sum(OPBETRAG) from BUCHUNG where KHABEN=60180")).toDouble(), 1020);

    // A new opening: the same levy is found among the debit positions.
    TSonUmlDlg d(db());
    d.vorbereiten();
    eingeben(d, 1000, QStringLiteral("Dach"), 0);
    rec.messages.clear();
    rec.answers = {mrNo};
    d.SollBitBtnClick();
    ASSERT_FALSE(rec.messages.empty());
    EXPECT_TRUE(rec.messages[0].text.startsWith(QStringLiteral("Die Sonderumlage wurden bereits")));
    EXPECT_EQ(buchungen(), 3);
}

TEST_F(TSonUmlDlgTest, RefusalsAndARefund)
{
    TSonUmlDlg d(db());
    d.vorbereiten();
    EXPECT_EQ(control<QComboBox>(d, QStringLiteral("USchlCBox"))->currentIndex(), 1) << "no stored choice: the second key";
    {
        d.show();
        auto* datum = control<Datumsfeld>(d, QStringLiteral("DatumMEdit"));
        d.activateWindow();
        datum->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([datum] { return datum->hasFocus(); }, 2000));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(datum, &enter);
        EXPECT_FALSE(datum->hasFocus()) << "Enter moves on";
    }
    MessageRecorder rec;
    control<TNumberEdit>(d, QStringLiteral("BetragNEdit"))->setValue(0);
    d.SollBitBtnClick();
    EXPECT_EQ(rec.messages.back().text, QStringLiteral("Bitte zuerst einen Betrag eingeben."));
    eingeben(d, 1000, QStringLiteral("Dach"), 0);
    control<Datumsfeld>(d, QStringLiteral("DatumMEdit"))->setText(QStringLiteral("31.02.2014"));
    d.SollBitBtnClick();
    EXPECT_EQ(rec.messages.back().text, QStringLiteral("Bitte geben Sie ein gültiges Datum ein."));
    EXPECT_EQ(buchungen(), 0);

    rec.answers = {mrYes};
    eingeben(d, -600, QStringLiteral("Rückzahlung"), 0);
    EXPECT_TRUE(rec.contains(QStringLiteral("Sie haben einen Betrag kleiner Null eingegeben.")));
    EXPECT_EQ(control<QPushButton>(d, QStringLiteral("SollBitBtn"))->text(), QStringLiteral("&Sollstellen/Überweisungen erzeugen"));
    d.SollBitBtnClick();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from AUFTRAG where ONR=1")).toInt(), 3);
    EXPECT_EQ(status(d), QStringList(3, QStringLiteral("Sollg./Überw. erstellt")));
    EXPECT_TRUE(rec.contains(QStringLiteral("Sonderumlage und Überweisungen erstellt.")));
}

TEST_F(TSonUmlDlgTest, TheListAndTheLettersPrintTheLevy)
{
    db().execute(QStringLiteral("update STATUS set SONUML_EINL='Das Dach muss erneuert werden.', SONUML_ABSCHL='Bitte überweisen Sie den Betrag.', "
                                "SONUML_ABSCHL_LEV='Wir buchen den Betrag von Ihrem Konto ab.'"));
    db().commitRetaining();
    Vars->Geldsymbol = QStringLiteral("€");
    TSonUmlDlg d(db());
    d.vorbereiten();
    eingeben(d, 1000, QStringLiteral("Dach"), 0);
    // The window's print texts and lines, printed on the shipped layouts.
    QString liste, briefe;
    d.berichtAusgabe = [&](const QString& typ, const report::ReportBinder& binder) {
        (typ == QLatin1String("TSonUmlDlg") ? liste : briefe) = pdfText(typ, binder, QStringLiteral("sonderumlage_") + typ);
    };
    d.PrintListOrLetters(1);
    for (const char* teil : {"Sonderumlage vom 15.03.2014", "Verwendungszweck: Sonderuml. Dach", "Betrag: 1000 € Umlage nach: 52 - MEA",
                             "Berg Eva", "333,33", "999,99"})
        EXPECT_TRUE(liste.contains(QString::fromUtf8(teil))) << teil << "\n" << liste.toStdString();
    d.PrintListOrLetters(2);
    const QStringList seiten = briefe.split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(seiten.size(), 3) << briefe.toStdString();
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Wir buchen den Betrag von Ihrem Konto ab."))) << seiten[0].toStdString();
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Bitte überweisen Sie den Betrag."))) << seiten[1].toStdString();
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Das Dach muss erneuert werden.")));
}

}
}

#include "heatingcosts/ui/TForm_Abr_Adresse.h"
#include "heatingcosts/ui/TForm_Wohnungen.h"
#include "heatingcosts/ui/TMainForm.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/report/ReportDocument.h"
#include "core/testing/TestSupport.h"
#include "heatingcosts/tests/AustauschFixture.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace domv::test {
namespace {

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

QString pdfText(const report::ReportDocument& doc, const QString& name)
{
    QDir().mkpath(outputDir());
    const QString pdf = outputDir() + u'/' + name + s(".pdf");
    EXPECT_TRUE(doc.writePdf(pdf));
    QImage seite(827, 1169, QImage::Format_RGB32);
    seite.fill(Qt::white);
    {
        QPainter maler(&seite);
        doc.paintPage(maler, 0);
    }
    seite.save(outputDir() + u'/' + name + s(".png"));
    QProcess p;
    p.start(s("pdftotext"), {s("-layout"), pdf, s("-")});
    p.waitForFinished();
    // pdftotext gives "ff" as its ligature.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified().replace(QChar(0xFB00), s("ff"));
}

// House 7 of the logged-in administrator with units 1, 3 and 12 (unit 3 vacant), and
// house 8 of another administrator.
class TMainFormDatenblattTest : public MitBenutzerordner<AelteresAustauschTest> {
protected:
    void SetUp() override
    {
        MitBenutzerordner::SetUp();
        if (HasFatalFailure())
            return;
        Vars->AlleObjekte = 0;
        haus(7, 0);
        haus(8, 0, s("Birkenhof"));
        verwalter(2, s("Verwaltung Zwei"));
        db().execute(s("update OBJEKTE set VERWNR = 2 where ONR = 8"));
        for (int enr : {1, 3, 12})
            db().execute(s("insert into WOHNUNG (ONR, ENR, EBEZ) values (7, :ENR, :EBEZ)"),
                         {{s("ENR"), enr}, {s("EBEZ"), s("Wohnung %1").arg(enr)}});
        for (int enr : {1, 12}) {
            const int knr = 100000 + enr * 100;
            db().execute(s("update or insert into BEWOHNER (ONR, KNR, BNAME, BVNAME) values (7, :KNR, :N, 'Eva') matching (ONR, KNR)"),
                         {{s("KNR"), knr}, {s("N"), enr == 1 ? s("Müller") : s("Weber")}});
            db().execute(s("update WOHNUNG set BKNR = :KNR where ONR = 7 and ENR = :ENR"), {{s("KNR"), knr}, {s("ENR"), enr}});
        }
        db().execute(s("insert into SET_A (ORDNUNGSBEGRIFF, KUNDENNR, ONR, ENR, NUTZERNR, OBEZ, OSTRASSE, OPLZORT, EBEZ) "
                       "values ('1234567890001', 4711, 7, 1, '007001', 'Lindenhof', 'Lindenstraße 1', '80331 München', 'Wohnung 1')"));
        db().commitRetaining();
    }
    void TearDown() override
    {
        Vars->AlleObjekte = 1;
        MitBenutzerordner::TearDown();
    }
};

TEST_F(TMainFormDatenblattTest, ANewUserChoosesTheUnitsOfAHouseAndPrintsTheDataSheet)
{
    MessageRecorder rec;
    TMainForm w(db());
    w.show();
    QApplication::processEvents();
    control<QPushButton>(w, s("Btn_Einstellungen"))->click();
    control<QPushButton>(w, s("Btn_A_erstellen"))->click();
    ASSERT_EQ(w.seite(), TMainForm::ASatzdaten);
    auto* quelle = control<QListWidget>(w, s("SrcList_Aset"));
    auto* ziel = control<QListWidget>(w, s("DstList_ASet"));
    ASSERT_EQ(quelle->count(), 1); // house 8 belongs to another administrator
    EXPECT_TRUE(quelle->item(0)->text().startsWith(s("007 -> Lindenhof")));
    auto* wohnungen = control<QPushButton>(w, s("Btn_Wohnungen"));
    auto* datenblatt = control<QPushButton>(w, s("Btn_Datenblatt"));
    EXPECT_FALSE(wohnungen->isEnabled());
    quelle->item(0)->setSelected(true);
    control<QPushButton>(w, s("Btn_Include_A"))->click();
    ASSERT_EQ(ziel->count(), 1);
    EXPECT_EQ(ziel->item(0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(wohnungen->isEnabled());
    EXPECT_FALSE(datenblatt->isEnabled());
    w.Btn_DatenblattClick();
    EXPECT_EQ(rec.texts(), QStringList{s("Nicht bei allen Objekten wurden die Wohnungen ausgewählt.\rWählen Sie erst die Wohnungen aus.")});
    ziel->item(0)->setCheckState(Qt::Checked); // a click on the tick changes nothing
    EXPECT_EQ(ziel->item(0)->checkState(), Qt::Unchecked);

    rec.messages.clear();
    int runde = 0;
    std::function<void(TForm_Wohnungen&)> waehlen = [&](TForm_Wohnungen& f) {
        auto* links = control<QListWidget>(f, s("SrcList"));
        auto* rechts = control<QListWidget>(f, s("DstList"));
        if (runde++ == 0) {
            EXPECT_EQ(f.windowTitle(), s("Wohnungsauswahl für A-Satz"));
            EXPECT_EQ(links->count(), 3);
            control<QPushButton>(f, s("Btn_OK"))->click(); // nothing chosen: refused, stays open
            control<QPushButton>(f, s("Btn_Include_All"))->click();
            bild(f, s("TForm_Wohnungen"));
        } else {
            // Opened again: the stored units stand on the right.
            EXPECT_EQ(links->count(), 0);
            EXPECT_EQ(rechts->count(), 3);
        }
        control<QPushButton>(f, s("Btn_OK"))->click();
    };
    sobaldOffen<TForm_Wohnungen>(waehlen);
    ziel->setCurrentRow(0);
    wohnungen->click();
    EXPECT_EQ(rec.texts(), QStringList{s("Bitte wählen Sie eine Wohnung.")});
    EXPECT_EQ(ziel->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(datenblatt->isEnabled());
    EXPECT_EQ(wert(s("select list(NUTZERNR || ':' || coalesce(EBEWOHNER, '') || ':' || coalesce(VNAME, ''), ' ') from "
                     "(select NUTZERNR, EBEWOHNER, VNAME from A_EXP order by ENR)"))
                  .toString(),
              s("007001:Müller:Eva 007003:: 007012:Weber:Eva"));
    sobaldOffen<TForm_Wohnungen>(waehlen);
    wohnungen->click();
    bild(w, s("TMainForm_4_A-Satzdaten"));

    QString text;
    w.listenVorschau = [&](const report::ReportDocument& d) { text = pdfText(d, s("TQRListForm_SetA")); };
    rec.messages.clear();
    datenblatt->click();
    EXPECT_EQ(rec.texts(), QStringList{s("Drucken Sie nachfolgenden Bericht aus und teilen Sie die Daten Ihrer Abrechnungsfirma mit.")});
    for (const char* t : {"A-Satz Datenblatt", "7 -> Lindenhof, Lindenstraße 1, 80331 München", "Abrechnungsart : 0 Heizung/Warm und Kaltwasser",
                          "Datensätze : Datentransfer über D- und W-Satz, ohne Vorzeichen und mit Wohnzeitraumende",
                          "Whg. : Einheitenbez. : Bewohner: NutzerNr. :", "001 Wohnung 1 Müller, Eva 007001", "003 Wohnung 3 007003",
                          "012 Wohnung 12 Weber, Eva 007012", "Seite 1"})
        EXPECT_TRUE(text.contains(s(t))) << t << "\n" << text.toStdString();
    auto* anschreiben = control<QPushButton>(w, s("Btn_Anschreiben_ASatz"));
    EXPECT_TRUE(anschreiben->isEnabled());

    // "4. Anschreiben drucken": the company chosen, the letter asking for A records.
    db().execute(s("insert into ABRFIRM (ID, FIRMA, STR, ORT, KUNDENNR, STANDARD) values (1, 'Wärmemess GmbH', "
                   "'Messweg 2', '10115 Berlin', '4711', 'J')"));
    db().commitRetaining();
    QString brief;
    w.briefVorschau = [&](const report::ReportDocument& d) { brief = pdfText(d, s("TQRListForm_Brief_A_Seite")); };
    sobaldOffen<TForm_Abr_Adresse>([](TForm_Abr_Adresse& a) { control<QPushButton>(a, s("OKBtn"))->click(); });
    anschreiben->click();
    EXPECT_TRUE(brief.contains(s("Objektdaten für den A-Satz zum elektronischen Datenaustausch (ARGE-Standard 2.1)"))) << brief.toStdString();
    EXPECT_TRUE(brief.contains(s("Wärmemess GmbH")));

    // Edition 3.02 knows no billing kind.
    Vars->DveximNeuStd = true;
    rec.messages.clear();
    datenblatt->click();
    EXPECT_FALSE(text.contains(s("Abrechnungsart"))) << text.toStdString();
    EXPECT_FALSE(text.contains(s("Datentransfer")));
    EXPECT_TRUE(text.contains(s("012 Wohnung 12 Weber, Eva 007012")));

    // The house moved back: its chosen units are gone.
    ziel->item(0)->setSelected(true);
    control<QPushButton>(w, s("Btn_Exclude_A"))->click();
    EXPECT_EQ(ziel->count(), 0);
    EXPECT_EQ(quelle->count(), 1);
    EXPECT_EQ(wert(s("select count(*) from A_EXP")).toInt(), 0);
    EXPECT_FALSE(wohnungen->isEnabled());
    EXPECT_FALSE(datenblatt->isEnabled());
    // ">>" lists it unticked again; "<<" takes every house back.
    control<QPushButton>(w, s("Btn_Include_All_A"))->click();
    ASSERT_EQ(ziel->count(), 1);
    EXPECT_EQ(ziel->item(0)->checkState(), Qt::Unchecked);
    control<QPushButton>(w, s("Btn_Exclude_All_A"))->click();
    EXPECT_EQ(ziel->count(), 0);
}

TEST_F(TMainFormDatenblattTest, TheSettingsListTheARecordsAndKeepTheAdministratorBlock)
{
    MessageRecorder rec;
    TMainForm w(db());
    w.show();
    QApplication::processEvents();
    control<QPushButton>(w, s("Btn_Einstellungen"))->click();
    QString text;
    w.listenVorschau = [&](const report::ReportDocument& d) { text = pdfText(d, s("TQRListForm_Alle_A")); };
    control<QPushButton>(w, s("Btn_ShowAll_A"))->click();
    for (const char* t : {"Vorhandene A-Sätze :", "KundenNr : 4711", "7 -> Lindenhof, Lindenstraße 1, 80331 München",
                          "Whg : Einheitenbez : NutzerNr. : Ordnungsbegriff :", "1 Wohnung 1 007001 1234567890001", "Seite 1"})
        EXPECT_TRUE(text.contains(s(t))) << t << "\n" << text.toStdString();

    control<QLineEdit>(w, s("VerwFirma"))->setText(s("Hausverwaltung Sommer"));
    control<QLineEdit>(w, s("VerwMail"))->setText(s("info@sommer.example"));
    control<QPushButton>(w, s("Btn_Verw_Speichern"))->click();
    EXPECT_TRUE(rec.texts().isEmpty()) << rec.texts().join(u'\n').toStdString();
    EXPECT_EQ(wert(s("select count(*) from VERW")).toInt(), 1);
    db().rollbackRetaining(); // committed
    EXPECT_EQ(wert(s("select VERWFIRMA || ' ' || VERWMAIL from VERW")).toString(), s("Hausverwaltung Sommer info@sommer.example"));
    control<QLineEdit>(w, s("VerwFirma"))->clear();
    w.setSeite(TMainForm::Startseite);
    w.setSeite(TMainForm::Einstellungen);
    EXPECT_EQ(control<QLineEdit>(w, s("VerwFirma"))->text(), s("Hausverwaltung Sommer"));
    control<QPushButton>(w, s("Btn_Verw_Speichern"))->click();
    EXPECT_EQ(wert(s("select count(*) from VERW")).toInt(), 1); // one block, saved again
}

}
}

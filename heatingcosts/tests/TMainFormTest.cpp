#include "heatingcosts/Exportliste.h"
#include "heatingcosts/ui/TForm_AbrFirma_bearb.h"
#include "heatingcosts/ui/TMainForm.h"
#include "heatingcosts/ui/TVXWillkForm.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "settlements/tests/SettlementsFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace domv::test {
namespace {

class TMainFormTest : public SettlementsTest {
protected:
    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(benutzer.isValid());
        alterPfad = UserDatenPfad;
        UserDatenPfad = benutzer.path() + u'/';
        Vars->AlleObjekte = 1;
    }
    void TearDown() override
    {
        UserDatenPfad = alterPfad;
        SettlementsTest::TearDown();
    }
    void aSatz(int onr, const QString& ordnungsbegriff)
    {
        db().execute(QStringLiteral("insert into SET_A (ORDNUNGSBEGRIFF, ONR, ENR) values (:O, :ONR, 1)"),
                     {{QStringLiteral("O"), ordnungsbegriff}, {QStringLiteral("ONR"), onr}});
        db().commitRetaining();
    }
    IniFile initstat() const { return IniFile(Exportliste::initstatDatei()); }
    template <class T>
    T* c(QWidget& w, const char* name)
    {
        return control<T>(w, QString::fromLatin1(name));
    }
    QTemporaryDir benutzer;
    QString alterPfad;
};

TEST_F(TMainFormTest, WithoutARecordsOnlyTheSettingsAreOffered)
{
    TMainForm w(db());
    w.show();
    QApplication::processEvents();
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Heizkosten Export- und Import- Schnittstelle für Domvira"));
    EXPECT_EQ(w.size(), QSize(800, 608));
    EXPECT_EQ(w.seite(), TMainForm::Startseite);
    EXPECT_EQ(w.hilfeKontext(), 348);
    EXPECT_FALSE(c<QPushButton>(w, "Btn_Export")->isEnabled());
    EXPECT_FALSE(c<QPushButton>(w, "Btn_Import")->isEnabled());
    EXPECT_TRUE(c<QPushButton>(w, "Btn_Einstellungen")->isEnabled());
    EXPECT_TRUE(c<QPushButton>(w, "Btn_Beenden")->isVisible());
    EXPECT_FALSE(c<QPushButton>(w, "Btn_Zurueck")->isVisible());
    EXPECT_EQ(initstat().readString(QStringLiteral("DATASTAT"), QStringLiteral("IST")), QStringLiteral("NONE"));
    bild(w, QStringLiteral("TMainForm_0_Startseite"));
}

TEST_F(TMainFormTest, TheWelcomeFormShowsUntilItIsTickedRead)
{
    {
        IniFile ini = initstat();
        ini.writeString(QStringLiteral("INITSTAT"), QStringLiteral("IST"), QStringLiteral("NEU"));
    }
    int gezeigt = 0;
    auto weiter = [&](bool ankreuzen) {
        QTimer::singleShot(0, [&, ankreuzen] {
            auto* f = qobject_cast<TVXWillkForm*>(QApplication::activeModalWidget());
            ASSERT_NE(f, nullptr);
            ++gezeigt;
            if (ankreuzen) {
                bild(*f, QStringLiteral("TVXWillkForm"));
                f->findChild<QCheckBox*>()->setChecked(true);
            }
            control<QPushButton>(*f, QStringLiteral("Btn_Weiter"))->click();
        });
    };
    {
        weiter(false);
        TMainForm w(db());
        w.show();
        QApplication::processEvents();
    }
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(Exportliste::initstat(), QStringLiteral("NEU"));
    {
        weiter(true);
        TMainForm w(db());
        w.show();
        QApplication::processEvents();
    }
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(Exportliste::initstat(), QStringLiteral("OLD"));
    {
        TMainForm w(db());
        w.show();
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    EXPECT_EQ(gezeigt, 2);
}

TEST_F(TMainFormTest, TheExportListKeepsFinishedMarksOnlyForThePresentPeriod)
{
    haus(1, 0, QStringLiteral("Lindenhof"));
    haus(2, 0, QStringLiteral("Birkenweg"));
    haus(4, 0, QStringLiteral("Fremdverwaltet"));
    db().execute(QStringLiteral("update OBJEKTE set HKVON='2011-01-01', HKBIS='2011-12-31' where ONR in (1, 2)"));
    verwalter(2, QStringLiteral("Andere Verwaltung"));
    db().execute(QStringLiteral("update OBJEKTE set VERWNR=2 where ONR=4"));
    db().execute(QStringLiteral("insert into SET_B (ID, ORDNUNGSBEGRIFF, ONR, ABRVON, ABRBIS) "
                                "values (1, '1111111110000', 1, '2011-01-01', '2011-12-31')"));
    db().commitRetaining();
    aSatz(1, QStringLiteral("1111111110001"));
    aSatz(2, QStringLiteral("2222222220001"));
    aSatz(4, QStringLiteral("4444444440001"));
    Vars->AlleObjekte = 0;
    Vars->AktVerwNr = 1;

    const QString eins = Exportliste::eintragText(1, QStringLiteral("Lindenhof"), QStringLiteral("Lindenstraße 1"),
                                                  QStringLiteral("80331 München"));
    EXPECT_EQ(eins, QStringLiteral("001 -> Lindenhof  Lindenstraße 1   80331 München"));
    // House 1 finished, house 2 not; the third item's house was renamed since.
    ASSERT_TRUE(Exportliste::speichern(UserDatenPfad, {{eins, true},
                                                       {Exportliste::eintragText(2, QStringLiteral("Birkenweg"),
                                                                                 QStringLiteral("Lindenstraße 1"),
                                                                                 QStringLiteral("80331 München")),
                                                        false},
                                                       {QStringLiteral("003 -> Altbau  X   Y"), true}}));

    MessageRecorder rec;
    TMainForm w(db());
    w.show();
    QApplication::processEvents();
    ASSERT_TRUE(c<QPushButton>(w, "Btn_Export")->isEnabled());
    c<QPushButton>(w, "Btn_Export")->click();
    EXPECT_EQ(w.seite(), TMainForm::Export);
    EXPECT_EQ(w.hilfeKontext(), 387);
    auto* quelle = c<QListWidget>(w, "SrcList_Export");
    auto* ziel = c<QListWidget>(w, "DstList_Export");
    // House 4 belongs to another administrator and is not offered.
    EXPECT_EQ(quelle->count(), 0);
    ASSERT_EQ(ziel->count(), 2);
    EXPECT_EQ(ziel->item(0)->text(), eins);
    EXPECT_EQ(ziel->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(ziel->item(1)->checkState(), Qt::Unchecked);
    // Not every item ticked: no export, no letter.
    EXPECT_FALSE(c<QPushButton>(w, "Btn_Daten_Speichern")->isEnabled());
    EXPECT_FALSE(c<QPushButton>(w, "Btn_Anschreiben_Export")->isEnabled());
    EXPECT_TRUE(c<QPushButton>(w, "Btn_Kostenpunkte")->isEnabled());
    // A click on a check box leaves it.
    ziel->item(1)->setCheckState(Qt::Checked);
    EXPECT_EQ(ziel->item(1)->checkState(), Qt::Unchecked);
    ziel->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(ziel->item(0)->checkState(), Qt::Checked);
    bild(w, QStringLiteral("TMainForm_1_Export"));

    // "<<" and ">>" move every house; both lists keep house order.
    c<QPushButton>(w, "Btn_Exclude_All")->click();
    EXPECT_EQ(ziel->count(), 0);
    EXPECT_EQ(quelle->count(), 2);
    EXPECT_FALSE(c<QPushButton>(w, "Btn_Kostenpunkte")->isEnabled());
    EXPECT_FALSE(c<QPushButton>(w, "Btn_Exclude")->isEnabled());
    c<QPushButton>(w, "Btn_Include_All")->click();
    ASSERT_EQ(ziel->count(), 2);
    EXPECT_EQ(ziel->item(0)->text(), eins);
    EXPECT_TRUE(c<QPushButton>(w, "Btn_Kostenpunkte")->isEnabled());

    // A double click on a house starts checking its cost points, not part of this version.
    rec.messages.clear();
    ziel->setCurrentRow(0);
    emit ziel->itemDoubleClicked(ziel->item(0));
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_TRUE(rec.messages[0].text.contains(QStringLiteral("steht in dieser Version noch nicht zur Verfügung")));

    // "Zurück" keeps the list; the marks moved with "<<" are gone.
    c<QPushButton>(w, "Btn_Zurueck")->click();
    EXPECT_EQ(w.seite(), TMainForm::Startseite);
    const auto liste = Exportliste::gespeichert(UserDatenPfad);
    ASSERT_EQ(liste.size(), 2);
    EXPECT_FALSE(liste[0].fertig);

    // Finished for 2011; the period becomes 2012: the mark lapses.
    ASSERT_TRUE(Exportliste::speichern(UserDatenPfad, {{eins, true}}));
    c<QPushButton>(w, "Btn_Export")->click();
    ASSERT_EQ(ziel->count(), 1);
    EXPECT_EQ(ziel->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(c<QPushButton>(w, "Btn_Daten_Speichern")->isEnabled());
    EXPECT_TRUE(c<QPushButton>(w, "Btn_Anschreiben_Export")->isEnabled());
    c<QPushButton>(w, "Btn_Zurueck")->click();
    db().execute(QStringLiteral("update OBJEKTE set HKVON='2012-01-01', HKBIS='2012-12-31' where ONR=1"));
    db().commitRetaining();
    c<QPushButton>(w, "Btn_Export")->click();
    ASSERT_EQ(ziel->count(), 1);
    EXPECT_EQ(ziel->item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(c<QPushButton>(w, "Btn_Daten_Speichern")->isEnabled());
}

TEST_F(TMainFormTest, PagesSettingsAndCompanies)
{
    haus(1, 0);
    aSatz(1, QStringLiteral("1111111110001"));
    MessageRecorder rec;
    TMainForm w(db());
    w.show();
    QApplication::processEvents();

    const char* namen[] = {"0_Startseite", "1_Export", "2_ExportSeite", "3_ImportSeite", "4_A-Satzdaten", "5_Einstellungen"};
    const int hilfe[] = {348, 387, 388, 397, 382, 381};
    for (int s = 0; s < 6; ++s) {
        w.setSeite(s);
        QApplication::processEvents();
        EXPECT_EQ(w.hilfeKontext(), hilfe[s]);
        EXPECT_EQ(c<QPushButton>(w, "Btn_Zurueck")->isVisible(), s != 0);
        if (s != 1 && s != 5)
            bild(w, QStringLiteral("TMainForm_") + QString::fromLatin1(namen[s]));
    }
    // "Zurück" on the A-record page leads to the settings.
    w.setSeite(TMainForm::ASatzdaten);
    c<QPushButton>(w, "Btn_Zurueck")->click();
    EXPECT_EQ(w.seite(), TMainForm::Einstellungen);
    // Edition-dependent captions are asked when shown.
    Vars->DveximNeuStd = true;
    w.setSeite(TMainForm::ImportSeite);
    EXPECT_FALSE(c<QWidget>(w, "plWasserkosten")->isVisible());
    Vars->DveximNeuStd = false;
    w.setSeite(TMainForm::ImportSeite);
    EXPECT_TRUE(c<QWidget>(w, "plWasserkosten")->isVisible());
    c<QPushButton>(w, "Btn_Zurueck")->click();

    // Settings, tab "Abrechnungsfirmen": a new company through the editor, then chosen as default.
    c<QPushButton>(w, "Btn_Einstellungen")->click();
    EXPECT_EQ(w.seite(), TMainForm::Einstellungen);
    QTimer::singleShot(0, [&] {
        auto& ed = w.firmaBearbeiten();
        EXPECT_EQ(ed.firmaId(), -1);
        control<QLineEdit>(ed, QStringLiteral("FIRMA"))->setText(QStringLiteral("Wärmemess GmbH"));
        control<QLineEdit>(ed, QStringLiteral("STR"))->setText(QStringLiteral("Messweg 2"));
        control<QLineEdit>(ed, QStringLiteral("ORT"))->setText(QStringLiteral("10115 Berlin"));
        control<QLineEdit>(ed, QStringLiteral("KUNDENNR"))->setText(QStringLiteral("4711"));
        control<QPushButton>(ed, QStringLiteral("Btn_Speichern"))->click();
    });
    c<QPushButton>(w, "Btn_Abr_Hinzu")->click();
    EXPECT_EQ(w.firmen().firmen().recordCount(), 1);
    EXPECT_FALSE(w.firmen().standardFirma());
    c<QPushButton>(w, "Btn_Abr_Auswahl")->click();
    ASSERT_TRUE(w.firmen().standardFirma());
    EXPECT_TRUE(c<QLabel>(w, "lblStandardFirma")->text().contains(QStringLiteral("Wärmemess GmbH")));
    w.findChild<QTabWidget*>()->setCurrentIndex(2);
    QApplication::processEvents();
    bild(w, QStringLiteral("TMainForm_5_Einstellungen"));

    // Deleting asks; "Nein" keeps the company.
    rec.answers = {mrNo};
    c<QPushButton>(w, "Btn_Abr_loeschen")->click();
    EXPECT_TRUE(rec.contains(QStringLiteral("Abrechnungsfirma wirklich löschen?")));
    EXPECT_EQ(w.firmen().firmen().recordCount(), 1);
    c<QPushButton>(w, "Btn_Zurueck")->click();
    EXPECT_EQ(w.seite(), TMainForm::Startseite);
}

}
}

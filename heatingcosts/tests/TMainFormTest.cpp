#include "heatingcosts/Exportliste.h"
#include "heatingcosts/ui/TForm_AbrFirma_bearb.h"
#include "heatingcosts/ui/TForm_Abr_Adresse.h"
#include "heatingcosts/ui/TForm_a_laden.h"
#include "heatingcosts/ui/TForm_Umlage2.h"
#include "heatingcosts/ui/TForm_qmHeiz.h"
#include "heatingcosts/ui/TMainForm.h"
#include "heatingcosts/ui/TVXHKZeitForm.h"
#include "heatingcosts/ui/TVXQRDPrWasDlg.h"
#include "heatingcosts/ui/TVXWillkForm.h"
#include "core/db/Dataset.h"
#include "core/report/ReportDocument.h"
#include "core/ui/TNumberEdit.h"
#include "core/ui/TPreviewForm.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "settlements/tests/SettlementsFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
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

    // A double click on a house starts checking its cost points; this house has no fuel yet.
    rec.messages.clear();
    ziel->setCurrentRow(0);
    emit ziel->itemDoubleClicked(ziel->item(0));
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_TRUE(rec.messages[0].text.startsWith(QStringLiteral("Für das entsprechende Objekt wurde noch keine Brennstoffart")));
    EXPECT_EQ(w.seite(), TMainForm::Export);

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

TEST_F(TMainFormTest, TheKeyDialogsNameTheirFailedSteps)
{
    MessageRecorder rec;
    haus(1, 1);
    db().execute(QStringLiteral("alter table EUSCHLU drop BEZ"));
    db().execute(QStringLiteral("alter table BUSCHLU drop BEZ"));
    db().commitRetaining();
    // The m² dialog: the owner side's keys name their read, the tenant side's failure is the server's text.
    for (const QString& art : {QStringLiteral("1"), QStringLiteral("0")}) {
        SCOPED_TRACE(art.toStdString());
        rec.messages.clear();
        TForm_qmHeiz qm(db());
        Exportdaten::Haus h;
        h.onr = 1;
        h.art = art;
        qm.setHaus(h);
        qm.show();
        ASSERT_EQ(rec.messages.size(), 1u);
        if (art == QStringLiteral("1")) {
            EXPECT_EQ(rec.messages[0].text, QStringLiteral("Error 0002 : Fehler qmHeiz : getEuschlu"));
            EXPECT_EQ(rec.messages[0].kind, MsgKind::Information);
        } else {
            EXPECT_EQ(rec.messages[0].kind, MsgKind::Error);
        }
        EXPECT_EQ(c<QComboBox>(qm, "cmbQmHeiz")->count(), 1) << "only the empty entry";
    }
    // The key dialog of the take-over: a box text without a key number names its box.
    TForm_Umlage2 umlage(db());
    umlage.setHaus(1, QStringLiteral("001 -> Haus"), {QStringLiteral("12 - Heizung")}, {}, TForm_Umlage2::Art::D);
    umlage.show();
    const struct {
        const char* box;
        const char* meldung;
    } boxen[] = {{"CmbUmlage", " Error 0003 : Fehler Umlage : Cmb."}, {"CmbUmlageWasser", " Error 0002 : Fehler Umlage : Cmb."}};
    for (const auto& b : boxen) {
        rec.messages.clear();
        auto* box = c<QComboBox>(umlage, b.box);
        box->addItem(QString::fromLatin1(b.box) + QStringLiteral(" ohne Nummer"));
        box->setCurrentIndex(box->count() - 1);
        EXPECT_EQ(rec.texts(), QStringList{QString::fromLatin1(b.meldung)});
    }
    rec.messages.clear();
    c<QPushButton>(umlage, "Btn_OK")->click();
    EXPECT_TRUE(umlage.isVisible()) << "no heating key was taken";
    EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("Bitte geben Sie einen Heizkosten-Umlageschlüssel an.")});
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


// The export of one house as a new user goes through it: the house with a stock fuel,
// one unit with its tenant and a few postings.
class TMainFormExportTest : public TMainFormTest {
protected:
    // The window shown on its export page with every house taken into the list.
    void exportAllerHaeuser(TMainForm& w)
    {
        w.show();
        QApplication::processEvents();
        c<QPushButton>(w, "Btn_Export")->click();
        c<QPushButton>(w, "Btn_Include_All")->click();
    }
    void SetUp() override
    {
        TMainFormTest::SetUp();
        if (HasFatalFailure())
            return;
        Vars->DveximNeuStd = false;
        haus(1, 0);
        db().execute(QStringLiteral("update OBJEKTE set HKVON='2011-01-01', HKBIS='2011-12-31', EXTHEIZART=11 where ONR=1"));
        db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ) values (1, 5, 'EG links')"));
        db().execute(QStringLiteral("update BEWOHNER set BNAME='Keller', BVNAME='Anna', VBEGINN='2005-01-01' where ONR=1 and KNR=100500"));
        db().execute(QStringLiteral("update ANTEILE set S1=72.5, S2=70 where ONR=1 and KNR=100500"));
        const char* konten[][3] = {{"18000", "Bank", nullptr}, {"40000", "Heizöl", "10"}, {"41000", "Wartung", "20"},
                                   {"42000", "Warmwasser", "30"}, {"43000", "Kaltwasser", "40"}, {"44000", "Heizung Zusatz", "50"}};
        for (const auto& k : konten)
            db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, IHEIZEXT, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                        "values (1, :K, :K, :B, 1, :I, 0, 0, 0) matching (ONR, KNR)"),
                         {{QStringLiteral("K"), QString::fromLatin1(k[0]).toInt()}, {QStringLiteral("B"), QString::fromUtf8(k[1])},
                          {QStringLiteral("I"), k[2] ? QVariant(QString::fromLatin1(k[2]).toInt()) : QVariant()}});
        int bnr = 900;
        for (const auto& [konto, betrag, menge] : std::initializer_list<std::tuple<int, double, QVariant>>{
                 {40000, 800.0, 1000.0}, {41000, 119.0, {}}, {42000, 30.0, {}}, {43000, 40.0, {}}, {44000, 50.0, {}}})
            db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, BETRAG, MWST, "
                                        "DATUM, WDATUM, BRENNSTMENGE, TEXT) values (:BNR, 1, 1, :K, 18000, 1, 20, :B, 19, '2011-05-02', "
                                        "'2011-05-02', :M, 'Rechnung')"),
                         {{QStringLiteral("BNR"), ++bnr}, {QStringLiteral("K"), konto}, {QStringLiteral("B"), betrag},
                          {QStringLiteral("M"), menge}});
        db().commitRetaining();
        aSatz(1, QStringLiteral("1234567890005"));
        db().execute(QStringLiteral("update SET_A set ENR=5 where ONR=1"));
        db().commitRetaining();
    }
    // Answers the m² dialog when it opens: the keys at the given rows, or "&Abbruch".
    void qmAntwort(TMainForm& w, int heiz, int warmw, bool abbrechen = false, bool bildMachen = false, int versuche = 20)
    {
        QTimer::singleShot(0, &w, [&w, heiz, warmw, abbrechen, bildMachen, versuche, this] {
            auto* qm = qobject_cast<TForm_qmHeiz*>(QApplication::activeModalWidget());
            if (!qm) {
                // Another dialog is still closing: ask again on the next turn.
                if (versuche > 0)
                    qmAntwort(w, heiz, warmw, abbrechen, bildMachen, versuche - 1);
                return;
            }
            ASSERT_EQ(qm, &w.qmHeiz());
            if (abbrechen) {
                control<QPushButton>(*qm, QStringLiteral("Btn_Abbruch"))->click();
                return;
            }
            auto* h = control<QComboBox>(*qm, QStringLiteral("cmbQmHeiz"));
            auto* ww = control<QComboBox>(*qm, QStringLiteral("cmbQmWarmw"));
            if (bildMachen) {
                // Without a heating key the dialog stays.
                h->setCurrentIndex(0);
                control<QPushButton>(*qm, QStringLiteral("Btn_OK"))->click();
                EXPECT_TRUE(qm->isVisible());
            }
            h->setCurrentIndex(heiz);
            ww->setCurrentIndex(warmw);
            if (bildMachen)
                bild(*qm, QStringLiteral("TForm_qmHeiz"));
            control<QPushButton>(*qm, QStringLiteral("Btn_OK"))->click();
        });
    }
};

TEST_F(TMainFormExportTest, ANewUserChecksTheCostPointsAndMarksTheHouseFinished)
{
    MessageRecorder rec;
    TMainForm w(db());
    exportAllerHaeuser(w);
    auto* ziel = c<QListWidget>(w, "DstList_Export");
    ASSERT_EQ(ziel->count(), 1);
    ziel->setCurrentRow(0);

    qmAntwort(w, 1, 2, false, true);
    c<QPushButton>(w, "Btn_Kostenpunkte")->click();
    EXPECT_TRUE(rec.contains(QStringLiteral("Bitte geben Sie den Umlageschlüssel für die qm Wohnfläche Heizung an.")));
    ASSERT_EQ(w.seite(), TMainForm::ExportSeite) << rec.texts().join(u'\n').toStdString();
    EXPECT_EQ(w.hilfeKontext(), 388);
    EXPECT_EQ(c<QLabel>(w, "lblObjekt")->text(), QStringLiteral(" 001: Lindenhof, Lindenstraße 1, 80331 München"));
    EXPECT_EQ(c<QLabel>(w, "lblLiegenschaftsNr")->text(), QStringLiteral("123456789"));
    EXPECT_EQ(c<QLabel>(w, "lblZeitraum")->text(), QStringLiteral("01.01.2011 - 31.12.2011"));
    EXPECT_EQ(c<QLabel>(w, "lblBrennstoffart")->text(), QStringLiteral("Öl in Liter"));
    EXPECT_FALSE(w.warten().isVisible());
    // The keys were stored for the next time.
    EXPECT_EQ(wert(QStringLiteral("select QMHEIZSCHLUESSEL from UMLAGE where ONR=1")).toInt(), 1);
    // Every tab has its rows.
    for (int k : {10, 20, 30, 40, 50})
        EXPECT_EQ(w.kostenGrid(k).recordCount(), 1) << k;
    ASSERT_EQ(w.wohnGrid().recordCount(), 1);
    EXPECT_EQ(w.wohnGrid().text(0, QStringLiteral("ENR")), QStringLiteral("005"));
    EXPECT_EQ(wert(QStringLiteral("select ABRFIRMA_ID from HK_WOHN where ONR=1")).toString(), QStringLiteral("001005.00"));
    auto* tabs = c<QTabWidget>(w, "PageControl_Export");
    ASSERT_EQ(tabs->count(), 6);
    for (int t = 0; t < tabs->count(); ++t) {
        tabs->setCurrentIndex(t);
        QApplication::processEvents();
        bild(w, QStringLiteral("TMainForm_2_ExportSeite_%1").arg(t));
    }
    EXPECT_EQ(ziel->item(0)->checkState(), Qt::Unchecked);

    // Finished without an end stock: the fuel tab comes to the front, nothing is stored.
    c<QCheckBox>(w, "Cbx_Objekt_fertig")->setChecked(true);
    rec.messages.clear();
    c<QPushButton>(w, "Btn_Zurueck")->click();
    EXPECT_TRUE(rec.contains(QStringLiteral("Bitte geben Sie mindestens einen Endbestand Datum an.")));
    EXPECT_EQ(w.seite(), TMainForm::ExportSeite);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from SET_B")).toInt(), 0);
    c<TNumberEdit>(w, "Num_Menge_Ende")->setText(QStringLiteral("1800"));
    c<QPushButton>(w, "Btn_Zurueck")->click();
    EXPECT_EQ(w.seite(), TMainForm::Export);
    EXPECT_EQ(ziel->item(0)->checkState(), Qt::Checked);
    EXPECT_TRUE(c<QPushButton>(w, "Btn_Daten_Speichern")->isEnabled());
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select ENDBESTAND from SET_B where ONR=1")).toDouble(), 1800.0);
    EXPECT_FALSE(w.wohnGrid().isOpen());

    // Checked again, "Nein" to the question on an unchanged house: unticked, the stock not stored again.
    db().execute(QStringLiteral("update SET_B set ENDBETRAG=999 where ONR=1"));
    db().commitRetaining();
    qmAntwort(w, 1, 2);
    c<QPushButton>(w, "Btn_Kostenpunkte")->click();
    ASSERT_EQ(w.seite(), TMainForm::ExportSeite);
    EXPECT_DOUBLE_EQ(c<TNumberEdit>(w, "Num_Menge_Ende")->Value(), 1800.0);
    EXPECT_FALSE(c<QCheckBox>(w, "Cbx_Objekt_fertig")->isChecked());
    rec.messages.clear();
    rec.answers = {mrNo};
    c<QPushButton>(w, "Btn_Zurueck")->click();
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_TRUE(rec.messages[0].text.startsWith(
        QStringLiteral("Sie haben die Kostenpunkte und die Mieterinformationen für das Objekt: 001 überprüft,\r")));
    EXPECT_EQ(rec.messages[0].helpContext, 14);
    EXPECT_EQ(w.seite(), TMainForm::Export);
    EXPECT_EQ(ziel->item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(c<QPushButton>(w, "Btn_Daten_Speichern")->isEnabled());
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select ENDBETRAG from SET_B where ONR=1")).toDouble(), 999.0);

    // "&Abbruch" in the key dialog: nothing is collected again.
    db().execute(QStringLiteral("delete from HK_KOSTEN"));
    db().commitRetaining();
    qmAntwort(w, 0, 0, true);
    c<QPushButton>(w, "Btn_Kostenpunkte")->click();
    EXPECT_EQ(w.seite(), TMainForm::Export);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from HK_KOSTEN")).toInt(), 0);
    EXPECT_EQ(wert(QStringLiteral("select QMWARMWSCHLUESSEL from UMLAGE where ONR=1")).toInt(), 2);
}

TEST_F(TMainFormExportTest, AHouseWithoutPeriodAsksForOne)
{
    db().execute(QStringLiteral("update OBJEKTE set HKVON=null, HKBIS=null, BKVON=null, BKBIS=null where ONR=1"));
    db().commitRetaining();
    MessageRecorder rec;
    TMainForm w(db());
    exportAllerHaeuser(w);
    c<QListWidget>(w, "DstList_Export")->setCurrentRow(0);

    // "Abbruch" in the period dialog stops.
    QTimer::singleShot(0, [] {
        auto* z = qobject_cast<TVXHKZeitForm*>(QApplication::activeModalWidget());
        ASSERT_NE(z, nullptr);
        control<QPushButton>(*z, QStringLiteral("Btn_Abbruch"))->click();
    });
    c<QPushButton>(w, "Btn_Kostenpunkte")->click();
    EXPECT_EQ(w.seite(), TMainForm::Export);

    // "bis" before "von" is refused; then the period is taken and stored in the house.
    QTimer::singleShot(0, [&] {
        auto* z = qobject_cast<TVXHKZeitForm*>(QApplication::activeModalWidget());
        ASSERT_NE(z, nullptr);
        EXPECT_EQ(z->windowTitle(), QStringLiteral("Heizkostenzeitraum"));
        control<QDateEdit>(*z, QStringLiteral("DTP_Von"))->setDate(QDate(2011, 12, 31));
        control<QDateEdit>(*z, QStringLiteral("DTP_Bis"))->setDate(QDate(2011, 1, 1));
        control<QPushButton>(*z, QStringLiteral("Btn_Zurueck"))->click();
        EXPECT_TRUE(rec.contains(QStringLiteral("Der Abrechnungszeit-Anfang muß vor dem Abrechnungszeit-Ende liegen.")));
        EXPECT_TRUE(z->isVisible());
        control<QDateEdit>(*z, QStringLiteral("DTP_Von"))->setDate(QDate(2011, 1, 1));
        control<QDateEdit>(*z, QStringLiteral("DTP_Bis"))->setDate(QDate(2011, 12, 31));
        bild(*z, QStringLiteral("TVXHKZeitForm"));
        rec.answers = {mrYes};
        qmAntwort(w, 1, 2);
        control<QPushButton>(*z, QStringLiteral("Btn_Zurueck"))->click();
    });
    c<QPushButton>(w, "Btn_Kostenpunkte")->click();
    EXPECT_TRUE(rec.contains(QStringLiteral("Wollen Sie die Daten in DOMVIRA übernehmen ?")));
    EXPECT_EQ(w.seite(), TMainForm::ExportSeite);
    EXPECT_EQ(wert(QStringLiteral("select HKBIS from OBJEKTE where ONR=1")).toDate(), QDate(2011, 12, 31));
    EXPECT_EQ(w.kostenGrid(10).recordCount(), 1);
}


TEST_F(TMainFormExportTest, AFinishedListIsSavedAsTheTwoExchangeFiles)
{
    MessageRecorder rec;
    TMainForm w(db());
    exportAllerHaeuser(w);
    c<QListWidget>(w, "DstList_Export")->setCurrentRow(0);
    qmAntwort(w, 1, 2);
    c<QPushButton>(w, "Btn_Kostenpunkte")->click();
    ASSERT_EQ(w.seite(), TMainForm::ExportSeite);
    c<TNumberEdit>(w, "Num_Menge_Ende")->setText(QStringLiteral("1800"));
    c<QCheckBox>(w, "Cbx_Objekt_fertig")->setChecked(true);
    c<QPushButton>(w, "Btn_Zurueck")->click();
    ASSERT_TRUE(c<QPushButton>(w, "Btn_Daten_Speichern")->isEnabled());

    QStringList titel;
    QStringList antworten{benutzer.filePath(QStringLiteral("ZAVORO")), benutzer.filePath(QStringLiteral("DTTECE"))};
    w.setSpeichernUnter([&](const QString& t, const QString& vorschlag) {
        titel << t;
        EXPECT_TRUE(vorschlag.endsWith(t.startsWith(QStringLiteral("B/K")) ? QStringLiteral("ZAVORO") : QStringLiteral("DTTECE")));
        return antworten.isEmpty() ? QString() : antworten.takeFirst();
    });
    rec.messages.clear();
    // The print chooser: "&Drucken" and "&Vorschau" give the check lists, "&Abbruch" writes nothing, "&Weiter" goes on.
    QTimer::singleShot(0, [&] {
        auto* p = qobject_cast<TVXQRDPrWasDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Übergabeprotokoll drucken"));
        bild(*p, QStringLiteral("TVXQRDPrWasDlg"));
        // "&Drucken" prints the two check lists, costs first.
        QStringList gedruckt;
        p->druckSenke = [&](const report::ReportDocument& d) { gedruckt << d.title; };
        control<QPushButton>(*p, QStringLiteral("OKBtn"))->click();
        EXPECT_EQ(gedruckt, (QStringList{QStringLiteral("Kontrollliste Kosten"), QStringLiteral("Kontrollliste Nutzer")}));
        EXPECT_TRUE(rec.messages.empty()) << rec.texts().join(u'\n').toStdString();
        // "&Vorschau" shows the two lists one after the other.
        int gezeigt = 0;
        std::function<void(int)> schliessen = [&](int versuche) {
            QTimer::singleShot(10, [&, versuche] {
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (auto* v = qobject_cast<TPreviewForm*>(t); v && v->isVisible()) {
                        ++gezeigt;
                        v->close();
                    }
                if (gezeigt < 2 && versuche > 0)
                    schliessen(versuche - 1);
            });
        };
        schliessen(100);
        control<QPushButton>(*p, QStringLiteral("BtnVorschau"))->click();
        QApplication::processEvents();
        EXPECT_EQ(gezeigt, 2);
        control<QPushButton>(*p, QStringLiteral("CancelBtn"))->click();
    });
    c<QPushButton>(w, "Btn_Daten_Speichern")->click();
    EXPECT_TRUE(titel.isEmpty());
    auto weiter = [] {
        QTimer::singleShot(0, [] {
            auto* p = qobject_cast<TVXQRDPrWasDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(p, nullptr);
            control<QPushButton>(*p, QStringLiteral("BtnWeiter"))->click();
        });
    };
    weiter();
    c<QPushButton>(w, "Btn_Daten_Speichern")->click();
    EXPECT_EQ(titel, (QStringList{QStringLiteral("B/K-Satz speichern unter :"), QStringLiteral("M/L-Satz speichern unter :")}));
    EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("Daten erfolgreich gespeichert.")});
    QFile bk(benutzer.filePath(QStringLiteral("ZAVORO"))), ml(benutzer.filePath(QStringLiteral("DTTECE")));
    ASSERT_TRUE(bk.open(QIODevice::ReadOnly));
    ASSERT_TRUE(ml.open(QIODevice::ReadOnly));
    const QList<QByteArray> bZeilen = bk.readAll().split('\n');
    // B1, B2 and five K records, each of 128 characters and CR LF.
    ASSERT_EQ(bZeilen.size(), 8);
    EXPECT_EQ(bZeilen[0].size(), 129);
    EXPECT_TRUE(bZeilen[0].endsWith("B1\r"));
    EXPECT_TRUE(bZeilen[2].startsWith("K0000000123456789"));
    EXPECT_TRUE(ml.readAll().startsWith("M0000000123456789000500"));
    EXPECT_TRUE(c<QPushButton>(w, "Btn_Anschreiben_Export")->isEnabled());

    // "4. Anschreiben drucken": the company chosen, the cover letter of the files.
    db().execute(QStringLiteral("insert into ABRFIRM (ID, FIRMA, STR, ORT, KUNDENNR, STANDARD) values (1, 'Wärmemess GmbH', "
                                "'Messweg 2', '10115 Berlin', '4711', 'J')"));
    db().commitRetaining();
    QString brief;
    w.briefVorschau = [&](const report::ReportDocument& d) { brief = d.title; };
    QTimer::singleShot(0, [&] {
        auto* a = qobject_cast<TForm_Abr_Adresse*>(QApplication::activeModalWidget());
        ASSERT_NE(a, nullptr);
        control<QPushButton>(*a, QStringLiteral("OKBtn"))->click();
    });
    c<QPushButton>(w, "Btn_Anschreiben_Export")->click();
    EXPECT_EQ(brief, QStringLiteral("Anschreiben Datenträger"));

    // The second file refused: only the B/K file is there, no success.
    antworten = QStringList{benutzer.filePath(QStringLiteral("ZAVORO2"))};
    rec.messages.clear();
    weiter();
    c<QPushButton>(w, "Btn_Daten_Speichern")->click();
    EXPECT_TRUE(QFile::exists(benutzer.filePath(QStringLiteral("ZAVORO2"))));
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_TRUE(rec.messages[0].text.startsWith(QStringLiteral("Die M/L-Datei wurde nicht gespeichert")));

    // The cost records' writer fails: its own error text, and no file is offered.
    db().execute(QStringLiteral("alter table HK_KOSTEN drop HDBETRAG"));
    db().commitRetaining();
    titel.clear();
    antworten = QStringList{benutzer.filePath(QStringLiteral("ZAVORO3"))};
    rec.messages.clear();
    weiter();
    c<QPushButton>(w, "Btn_Daten_Speichern")->click();
    EXPECT_EQ(rec.texts(), QStringList{QStringLiteral("Error 0013 : Fehler MainForm : K-Satz")});
    EXPECT_TRUE(titel.isEmpty());
    EXPECT_FALSE(QFile::exists(benutzer.filePath(QStringLiteral("ZAVORO3"))));
}

}
}

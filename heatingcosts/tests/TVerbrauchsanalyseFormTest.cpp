#include "heatingcosts/Verbrauchsanalyse.h"
#include "heatingcosts/Verbrauchsanalysedruck.h"
#include "heatingcosts/ui/THeizkostDlg.h"
#include "heatingcosts/ui/TVerbrAnalyseGesDataDlg.h"
#include "heatingcosts/ui/TVerbrauchsanalyseForm.h"
#include "heatingcosts/ui/HeatingCostsRegistration.h"
#include "core/ui/TPreviewForm.h"
#include "core/report/ReportStore.h"
#include "core/schema/SchemaScripts.h"
#include "settlements/tests/Berichtsdatenbank.h"
#include "settlements/ui/TAbrAuswDlg.h"
#include "settlements/ui/TAbrEMailFaxDruckenDlg.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/IniFile.h"
#include "heatingcosts/tests/AustauschFixture.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

namespace domv::test {
namespace {

namespace VA = Verbrauchsanalyse;
namespace VD = Verbrauchsanalysedruck;

// The heating-cost window shown, then the analysis of house 1 opened from it.
struct Analysefenster {
    THeizkostDlg heiz;
    std::optional<TVerbrauchsanalyseForm> f;
    Analysefenster(Database& db, TDM_2& dm2, Dataset& objekte) : heiz(db, dm2, objekte)
    {
        heiz.show();
        QApplication::processEvents();
        f.emplace(db, heiz);
        f->AnalyseObjekt = 1;
        f->show();
        QApplication::processEvents();
    }
};

class TVerbrauchsanalyseFormTest : public BenutzerdatenTest {
protected:
    void SetUp() override
    {
        BenutzerdatenTest::SetUp();
        if (HasFatalFailure())
            return;
        haus(1, 0);
        db().execute(QStringLiteral("update OBJEKTE set HKVON='2012-01-01', HKBIS='2012-12-31', HEIZEXTERN=null, FERNWAERME='N', "
                                    "HEIZEINH='Liter', HEIZPARA9='J', HEIZVERBRMENGE=10000, WARMWASSVERBR=100, WARMWASSTEMP=60, "
                                    "HEIZWERT=10, WWFEST=18, GESHEIZK=600, GESWWK=200, ENVBR_KENNWERT_REF=185 where ONR=1"));
        db().commitRetaining();
        aktuellesHaus(1);
        Vars->LoadUmlageschluessel(1, false, db());
    }
    void periode(int nr, int jahr, double kennwert)
    {
        db().execute(QStringLiteral("insert into VERBRANALYSEGES (ONR, DTVON, DTBIS, WOHNFLAECHE, KWH_HEIZ, KWH_WW, NR, BRENNSTMENGE, "
                                    "BRENNST_EINH, WW_BERECHNUNGSART, EUR_HEIZ, EUR_WW, HEIZWERT, GRADTAGFAKTOR, ENERGIEVERBRAUCHSKENNWERT) "
                                    "values (1, :V, :B, 500, 90000, 10000, :NR, 10000, 'Liter', 0, 600, 200, 10, 1, :K)"),
                     {{QStringLiteral("V"), QDate(jahr, 1, 1)}, {QStringLiteral("B"), QDate(jahr, 12, 31)}, {QStringLiteral("NR"), nr},
                      {QStringLiteral("K"), kennwert}});
    }
    int anzahl(const QString& sql) { return wert(sql).toInt(); }
    static void eingeben(QLineEdit* e, const QString& text)
    {
        e->setText(text);
        emit e->textEdited(text);
    }
};

TEST_F(TVerbrauchsanalyseFormTest, ANewUserSavesThePeriodAndComparesItWithTheYearBefore)
{
    periode(5, 2011, 240);
    db().commitRetaining();
    MessageRecorder m;
    m.answers = {mrYes};
    THeizkostDlg heiz(db(), *dm2, dm->ObjekteIBDataset);
    heiz.show();
    QApplication::processEvents();

    bool gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<TVerbrAnalyseGesDataDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        gesehen = true;
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Daten für Verbrauchsanalyse speichern "));
        EXPECT_TRUE(d->MitWohnungen);
        // The costs and the quantity are those the window's settlement wrote into the house.
        EXPECT_DOUBLE_EQ(d->HeizkostenGesamt, wert(QStringLiteral("select GESHEIZK from OBJEKTE where ONR=1")).toDouble());
        EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("DTVON"))->text(), QStringLiteral("01.01.2012"));
        EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("WW_GRAD"))->text(), QStringLiteral("60,00"));
        eingeben(control<QLineEdit>(*d, QStringLiteral("BRENNSTMENGE")), QStringLiteral("10.000"));
        eingeben(control<QLineEdit>(*d, QStringLiteral("WW_CBM")), QStringLiteral("100"));
        eingeben(control<QLineEdit>(*d, QStringLiteral("HEIZWERT")), QStringLiteral("10"));
        eingeben(control<QLineEdit>(*d, QStringLiteral("WOHNFLAECHE")), QStringLiteral("500"));
        eingeben(control<QLineEdit>(*d, QStringLiteral("GRADTAGFAKTOR")), QStringLiteral("1,1"));
        auto* methode = control<QComboBox>(*d, QStringLiteral("cxComboBoxBerechnungsart"));
        auto* seiten = control<QStackedWidget>(*d, QStringLiteral("NotebookWW"));
        const struct {
            int methode, seite;
            bool brennstoff;
            const char* bild;
        } faelle[] = {{VA::Direkt, 1, false, "TVerbrAnalyseGesDataDlg_Direkt"},
                      {VA::Prozentual, 2, true, "TVerbrAnalyseGesDataDlg_Prozentual"},
                      {VA::MitHeizwert, 0, true, "TVerbrAnalyseGesDataDlg_Vorgabe"}};
        for (const auto& f : faelle) {
            methode->setCurrentIndex(f.methode);
            EXPECT_EQ(seiten->currentIndex(), f.seite);
            EXPECT_EQ(control<QWidget>(*d, QStringLiteral("PanelBrennstoff"))->isVisible(), f.brennstoff);
            bild(*d, QString::fromLatin1(f.bild));
        }
        EXPECT_EQ(control<QLabel>(*d, QStringLiteral("cxLabelErg1"))->text(),
                  QStringLiteral("10.000,00 Liter x 10,00 kWh/Liter = 100.000,00 kWh"));
        EXPECT_EQ(control<QLabel>(*d, QStringLiteral("cxLabelErg2"))->text(), QStringLiteral("2.5 x 100,00 m³ x (60,00 °C-10) = 12.500,00 kWH"));
        EXPECT_EQ(control<QLabel>(*d, QStringLiteral("cxLabelErg6"))->text(), QStringLiteral("= 220 kWH/(m²a)"));
        control<QPushButton>(*d, QStringLiteral("SaveButton"))->click();
        EXPECT_FALSE(d->isVisible());
        if (d->isVisible())
            control<QPushButton>(*d, QStringLiteral("ButtonCancel"))->click();
    });
    control<QPushButton>(heiz, QStringLiteral("cxButtonVerbrauchsanalyseDaten"))->click();
    ASSERT_TRUE(gesehen);
    EXPECT_TRUE(m.contains(VA::kMsgSpeichernHinweis));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERBRANALYSEGES where ONR=1 and DTVON='2012-01-01'")), 1);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select ENERGIEVERBRAUCHSKENNWERT from VERBRANALYSEGES where ONR=1 and DTVON='2012-01-01'")).toDouble(),
                     220);
    EXPECT_EQ(IniFile(benutzer.filePath(QStringLiteral("DOMV.INI"))).readString(QStringLiteral("INTHK"), QStringLiteral("GRADTAGFAKTOR_TEMP")),
              QStringLiteral("1,1"));

    // The analysis window: the newest period marked, a second one with Ctrl.
    gesehen = false;
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TVerbrauchsanalyseForm*>(QApplication::activeModalWidget());
        ASSERT_NE(f, nullptr);
        gesehen = true;
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Verbrauchsanalyse"));
        auto* liste = control<QTableView>(*f, QStringLiteral("cxGridVerbrauchsdaten"));
        auto* gruppe = control<QGroupBox>(*f, QStringLiteral("cxGroupBoxEVK"));
        ASSERT_EQ(liste->model()->rowCount(), 2);
        EXPECT_EQ(liste->model()->headerData(7, Qt::Horizontal).toString(), QStringLiteral("Energ.Verbr. Kennw."));
        EXPECT_EQ(gruppe->title(), QStringLiteral("Energieverbrauchskennwert für den markierten Verbrauchsdatensatz:"));
        EXPECT_DOUBLE_EQ(f->MittelKennwert, 220);
        const QModelIndex zweite = liste->model()->index(1, 1);
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, Qt::ControlModifier, liste->visualRect(zweite).center());
        EXPECT_EQ(gruppe->title(), QStringLiteral("Durchschnittlicher Energieverbrauchskennwert (Zeiträume: 2)"));
        EXPECT_DOUBLE_EQ(f->MittelKennwert, 230);
        EXPECT_TRUE(control<QLabel>(*f, QStringLiteral("ImageSkala"))->isVisible());
        // The marker of 230 stands above the band.
        EXPECT_EQ(f->skala().pixelColor(230, 15), QColor(Qt::black));
        bild(*f, QStringLiteral("TVerbrauchsanalyseForm"));
        control<QPushButton>(*f, QStringLiteral("dxBarButtonKeine"))->click();
        EXPECT_FALSE(control<QLabel>(*f, QStringLiteral("ImageSkala"))->isVisible());
        EXPECT_EQ(gruppe->title(), VA::skalaUeberschrift(0));
        control<QPushButton>(*f, QStringLiteral("dxBarButtonFertig"))->click();
    });
    control<QPushButton>(heiz, QStringLiteral("cxButtonVerbrauchsanalyse"))->click();
    EXPECT_TRUE(gesehen);
}

TEST_F(TVerbrauchsanalyseFormTest, TheAnalysesCheckTheMarkedPeriods)
{
    THeizkostDlg heiz(db(), *dm2, dm->ObjekteIBDataset);
    TVerbrauchsanalyseForm f(db(), heiz);
    f.AnalyseObjekt = 1;
    QStringList gedruckt;
    f.berichtDrucken = [&](const QString& typ, const report::ReportBinder&) { gedruckt << typ; };
    MessageRecorder m;

    // An empty list refuses the row actions.
    f.show();
    QApplication::processEvents();
    f.dxBarButtonBearbeitenClick();
    f.analyse(3);
    EXPECT_EQ(m.texts(), QStringList(2, Vars->MsgListeLeer));
    f.close();

    for (int i = 0; i < 5; ++i)
        periode(5 + i, 2007 + i, 200 + i);
    db().commitRetaining();
    const struct {
        int perioden;
        std::vector<int> markiert;
        int art;
        QString meldung;
        int gedruckt;
    } faelle[] = {
        {5, {0, 1, 2, 3, 4}, 1, VA::kMsgMaximal4, 0},
        {5, {0, 1, 2, 3}, 1, {}, 1},
        {5, {0}, 3, {}, 1},                         // the energy check takes the current row
        {3, {0}, 2, VA::kMsgKeineWohnungsdaten, 0}, // one of three: all marked, but no unit rows
        {2, {0}, 1, {}, 1},                         // one of two: all marked
    };
    for (const auto& c : faelle) {
        SCOPED_TRACE(c.perioden);
        db().execute(QStringLiteral("delete from VERBRANALYSEGES where NR>=:N"), {{QStringLiteral("N"), 5 + c.perioden}});
        TVerbrauchsanalyseForm g(db(), heiz);
        g.AnalyseObjekt = 1;
        g.berichtDrucken = f.berichtDrucken;
        g.show();
        QApplication::processEvents();
        g.markieren(c.markiert);
        m.messages.clear();
        gedruckt.clear();
        g.analyse(c.art);
        EXPECT_EQ(m.texts(), c.meldung.isEmpty() ? QStringList() : QStringList{c.meldung});
        EXPECT_EQ(gedruckt.size(), c.gedruckt);
        if (c.perioden == 2)
            EXPECT_EQ(g.markierteNummern().size(), 2u);
        if (c.art == 3 && c.gedruckt)
            EXPECT_EQ(gedruckt.front(), VD::kTypEinjahr);
        g.close();
    }
}

TEST_F(TVerbrauchsanalyseFormTest, DeletingAPeriodTakesItsUnitRowsAndTheReferenceMovesItsMarker)
{
    periode(5, 2011, 220);
    db().execute(QStringLiteral("insert into VERBRANALYSEWHG (ID, NRGES, ENR, KWH_HEIZ, KWH_WW, EUR_HEIZ, EUR_WW, CBM_WW, "
                                "ENERGIEVERBRAUCHSKENNWERT) values (1, 5, 1, 1, 1, 1, 1, 1, 1)"));
    db().commitRetaining();
    Analysefenster fenster(db(), *dm2, dm->ObjekteIBDataset);
    THeizkostDlg& heiz = fenster.heiz;
    TVerbrauchsanalyseForm& f = *fenster.f;
    MessageRecorder m;

    auto* ref = control<QLineEdit>(f, QStringLiteral("ENVBR_KENNWERT_REF"));
    EXPECT_EQ(ref->text(), QStringLiteral("185"));
    EXPECT_EQ(f.skala().pixelColor(177, 84), QColor(Qt::black));
    ref->setText(QStringLiteral("300"));
    emit ref->editingFinished();
    EXPECT_EQ(f.skala().pixelColor(177, 84), QColor(Qt::white));
    EXPECT_EQ(f.skala().pixelColor(300, 80), QColor(Qt::black));
    EXPECT_DOUBLE_EQ(heiz.haus().objekte().value(QStringLiteral("ENVBR_KENNWERT_REF")).toDouble(), 300);

    m.answers = {mrNo};
    f.dxBarButtonLoeschenClick();
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERBRANALYSEGES")), 1);
    m.answers = {mrYes};
    f.dxBarButtonLoeschenClick();
    EXPECT_EQ(m.texts(), QStringList(2, VA::kMsgLoeschenFrage));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERBRANALYSEGES")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERBRANALYSEWHG")), 0);
    EXPECT_EQ(control<QTableView>(f, QStringLiteral("cxGridVerbrauchsdaten"))->model()->rowCount(), 0);
}

TEST_F(TVerbrauchsanalyseFormTest, EditingAStoredPeriodAndRefusingAnIndicatorOfZero)
{
    periode(5, 2011, 220);
    db().commitRetaining();
    THeizkostDlg heiz(db(), *dm2, dm->ObjekteIBDataset);
    TVerbrauchsanalyseForm f(db(), heiz);
    f.AnalyseObjekt = 1;
    f.show();
    QApplication::processEvents();
    MessageRecorder m;
    f.datenDialogVorbereiten = [&](TVerbrAnalyseGesDataDlg& d) {
        QTimer::singleShot(0, [&d, &m] {
            EXPECT_FALSE(d.MitWohnungen);
            EXPECT_DOUBLE_EQ(d.HeizkostenGesamt, 600);
            eingeben(control<QLineEdit>(d, QStringLiteral("WOHNFLAECHE")), QStringLiteral("0"));
            EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelErg6"))->text(), QStringLiteral("= 0 kWH/(m²a)"));
            EXPECT_FALSE(d.SaveButtonClick());
            EXPECT_TRUE(m.contains(VA::kMsgNichtBerechenbar));
            EXPECT_TRUE(d.isVisible());
            eingeben(control<QLineEdit>(d, QStringLiteral("WOHNFLAECHE")), QStringLiteral("400"));
            // Closing asks; "Ja" saves.
            m.answers = {mrYes};
            d.reject();
            EXPECT_FALSE(d.isVisible());
            if (d.isVisible())
                control<QPushButton>(d, QStringLiteral("ButtonCancel"))->click();
        });
    };
    f.dxBarButtonBearbeitenClick();
    EXPECT_TRUE(m.contains(VA::kMsgSpeichernFrage));
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select ENERGIEVERBRAUCHSKENNWERT from VERBRANALYSEGES where NR=5")).toDouble(), 250);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from VERBRANALYSEGES")), 1);
}

TEST_F(TVerbrauchsanalyseFormTest, ANewUserPrintsTheAnalysisOfTheUnitsThroughTheSendDialog)
{
    registerHeatingCosts(nullptr);
    berichtsdatenbankOeffnen(dm->reportDatabase, dir.path());
    db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ) values (1, 1, 'EG rechts')"));
    if (!wert(QStringLiteral("select 1 from KONTEN where ONR=1 and KNR=100100")).isValid())
        konto(1, 100100);
    db().execute(QStringLiteral("update KONTEN set KBEZ='Meier, Anna' where ONR=1 and KNR=100100"));
    periode(5, 2011, 240);
    periode(6, 2012, 220);
    for (int nr : {5, 6})
        db().execute(QStringLiteral("insert into VERBRANALYSEWHG (ID, NRGES, ENR, KWH_HEIZ, KWH_WW, EUR_HEIZ, EUR_WW, CBM_WW, "
                                    "ENERGIEVERBRAUCHSKENNWERT) values (:ID, :NR, 1, 9000, 1000, 600, 100, 12, 200)"),
                     {{QStringLiteral("ID"), nr}, {QStringLiteral("NR"), nr}});
    db().commitRetaining();
    Analysefenster fenster(db(), *dm2, dm->ObjekteIBDataset);
    TVerbrauchsanalyseForm& f = *fenster.f;
    MessageRecorder m;

    int gedruckt = 0;
    QString vorschauText;
    bool vorschauGesehen = false;
    f.abrechnungsdialogVorbereiten = [&](TAbrAuswDlg& d) {
        d.druckAusgabe = [&](const report::ReportDocument&) {
            ++gedruckt;
            return true;
        };
        d.sendeDialogAusfuehren = [&](TAbrEMailFaxDruckenDlg& s) {
            s.show();
            auto* vorschau = control<QPushButton>(s, QStringLiteral("cxButtonVorschau"));
            vorschauText = vorschau->text();
            vorschau->click();
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<TPreviewForm*>(w); p && p->objectName() == u"VerbrauchsanalyseVorschau") {
                    vorschauGesehen = true;
                    bild(*p, QStringLiteral("TVerbrauchsanalyse_Vorschau"));
                    p->close();
                    p->deleteLater();
                }
            bild(s, QStringLiteral("TVerbrauchsanalyse_Senden"));
            control<QPushButton>(s, QStringLiteral("cxButtonDruck"))->click();
            control<QPushButton>(s, QStringLiteral("OKBtn"))->click();
            return s.result();
        };
        QTimer::singleShot(0, [&d] {
            EXPECT_EQ(d.quellZeilen().size(), 1);
            d.IncAllBtnClick();
            d.OKBtnClick();
        });
    };
    control<QPushButton>(f, QStringLiteral("dxBarButtonObjektEinheiten"))->click();
    EXPECT_EQ(f.markierteNummern().size(), 2u) << "one of two marked: both compared";
    EXPECT_EQ(vorschauText, QStringLiteral("Vorschau (1)"));
    EXPECT_TRUE(vorschauGesehen);
    EXPECT_EQ(gedruckt, 1);
    EXPECT_TRUE(m.texts().isEmpty()) << m.texts().join(u'|').toStdString();
    EXPECT_EQ(TVerbrauchsanalyseForm::ausgebendesFenster(), nullptr);
    EXPECT_TRUE(AbrAuswDlg.isNull());
}

}
}

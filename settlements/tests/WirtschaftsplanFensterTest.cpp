// The budget plan's windows as a user meets them: the period dialog, the planned
// amounts, the planned heating costs, the total plan and the assistant.
#include "settlements/tests/SettlementsFixture.h"
#include "settlements/ui/SettlementsRegistration.h"
#include "settlements/ui/TAbrAuswDlg.h"
#include "settlements/ui/TAbrEMailFaxDruckenDlg.h"
#include "settlements/ui/TEWiplGesDlg.h"
#include "settlements/ui/TGesWiplPrForm.h"
#include "settlements/ui/TWIPLStepDlg.h"
#include "settlements/ui/TWiplHeizDlg.h"
#include "settlements/ui/TWiplZeitDlg.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/IniFile.h"
#include "core/WindowRegistry.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "core/ui/TInputBetragDlg.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Datumsfeld.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace domv::test {
namespace {

// Runs f on the modal window of type T once it is up.
template <class T>
void sobaldModal(std::function<void(T&)> f)
{
    QTimer::singleShot(0, [f] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget()))
            f(*w);
    });
}

class WirtschaftsplanFensterTest : public SettlementsTest {
protected:
    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        IniFile ini(TVars::DomvIniFileName());
        ini.eraseSection(QStringLiteral("WIPL"));
        ini.eraseSection(QStringLiteral("GESWIPL"));
        haus(1, 1);
        aktuellesHaus(1);
        db().execute(QStringLiteral("update OBJEKTE set HEIZEXTERN='N', GESHEIZANLK=700 where ONR=1"));
        db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBEW, KKSTNR, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (1, 60100, '60100', 'Hausgeld', 15, 'N', 3, 0, 0, 0) matching (ONR, KNR)"));
        for (auto [knr, name, klasse] : {std::tuple{40000, "Verwaltung", 1}, {40010, "Versicherung", 1}, {40030, "Zinserträge", 19}})
            db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBEW, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, KBRUTTOWJ, "
                                        "OPBETRAG, RFREI1) values (1, :K, :KS, :N, :KL, 'N', 1, 50, 10000, 0, 0, 0) matching (ONR, KNR)"),
                         {{QStringLiteral("K"), knr}, {QStringLiteral("KS"), QString::number(knr)}, {QStringLiteral("N"), QString::fromUtf8(name)},
                          {QStringLiteral("KL"), klasse}});
        db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBEW, KKSTNR, KUSCHLNR1, BHEIZ, KBRUTTOWJ, "
                                    "OPBETRAG, RFREI1) values (1, 40080, '40080', 'Gas', 1, 'N', 3, 5, 'J', 0, 0, 0) matching (ONR, KNR)"));
        for (int e = 1; e <= 2; ++e)
            db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (1, :E, :B, 'Wohnung')"),
                         {{QStringLiteral("E"), e}, {QStringLiteral("B"), QStringLiteral("Whg %1").arg(e)}});
        for (auto [knr, name, heizk] : {std::tuple{200100, "Berg", 300.0}, {200200, "Lenz", 400.0}}) {
            const int eignr = knr / 100 - 2000;
            db().execute(QStringLiteral("update or insert into EIGADR (EIGNR, ENAME, EVNAME) values (:G, :N, 'Eva') matching (EIGNR)"),
                         {{QStringLiteral("G"), eignr}, {QStringLiteral("N"), QString::fromUtf8(name)}});
            db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ENR, ID, EIGNR, EZBEGINN) values (1, :K, :E, :K, :G, '2000-01-01') "
                                        "matching (ONR, KNR)"),
                         {{QStringLiteral("K"), knr}, {QStringLiteral("E"), eignr}, {QStringLiteral("G"), eignr}});
            db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, HEIZK, S50) values (1, :K, :H, 500) matching (ONR, KNR)"),
                         {{QStringLiteral("K"), knr}, {QStringLiteral("H"), heizk}});
        }
        db().execute(QStringLiteral("update EUSCHLU set BEZ='MEA', ART=1 where ONR=1 and NR=50"));
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, GN, TEXT, MWST) "
                                    "values (900001, 1, 40000, 1, 1800, :D, :D, 1234.30, 0, 'Rechnung', 0)"),
                     {{QStringLiteral("D"), QDate(QDate::currentDate().year(), 3, 1)}});
        db().commitRetaining();
        zeit = std::make_unique<TWiplZeitDlg>(db());
        TWiplZeitDlg::setInstanz(zeit.get());
    }
    void TearDown() override
    {
        TWiplZeitDlg::setInstanz(nullptr);
        zeit.reset();
        Vars->AbrAuswArt = 0;
        SettlementsTest::TearDown();
    }
    QVariant konto(int knr, const char* spalte)
    {
        return wert(QStringLiteral("select %1 from KONTEN where ONR=1 and KNR=:K").arg(QLatin1String(spalte)), {{QStringLiteral("K"), knr}});
    }
    std::unique_ptr<TWiplZeitDlg> zeit;
};

TEST_F(WirtschaftsplanFensterTest, ThePeriodDialogRefusesAPeakWithoutMonthsAndStoresTheListPosition)
{
    const int y = QDate::currentDate().year();
    EXPECT_FALSE(zeit->Execute(false));
    EXPECT_EQ(zeit->datumText(0), QStringLiteral("01.01.%1").arg(y + 1));
    EXPECT_EQ(zeit->datumText(3), QStringLiteral("31.12.%1").arg(y));
    EXPECT_EQ(zeit->spitzeMonateIndex(), -1);

    MessageRecorder rec;
    bool offenNachMeldung = false;
    sobaldModal<TWiplZeitDlg>([&](TWiplZeitDlg& d) {
        control<Datumsfeld>(d, QStringLiteral("cxDateEdit2"))->setText(QStringLiteral("30.06.%1").arg(y + 1));
        control<QCheckBox>(d, QStringLiteral("WiplSpitzeCheckBox"))->setChecked(true);
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        offenNachMeldung = d.isVisible();
        control<QComboBox>(d, QStringLiteral("WiplSpitzeMonateCBox"))->setCurrentIndex(0); // "1"
        bild(d, QStringLiteral("wipl_zeitraum"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_TRUE(zeit->Execute(true));
    EXPECT_TRUE(offenNachMeldung);
    ASSERT_FALSE(rec.messages.empty());
    EXPECT_EQ(rec.messages[0].text, QString::fromUtf8(Wirtschaftsplanzeitraum::kMsgSpitzeOhneMonate));
    db().rollbackRetaining();
    EXPECT_EQ(wert(QStringLiteral("select WIENDE from OBJEKTE where ONR=1")).toDate(), QDate(y + 1, 6, 30)) << "6 months with monthly advances";
    const IniFile ini(TVars::DomvIniFileName());
    EXPECT_EQ(ini.readInteger(QStringLiteral("WIPL"), QStringLiteral("SPITZEMONATE1"), -5), 0);
    EXPECT_TRUE(ini.readBool(QStringLiteral("WIPL"), QStringLiteral("SPITZE1"), false));

    // The registry hands the dialog's values to the settlements page.
    registerSettlements(nullptr);
    TWiplZeitDlg::setInstanz(zeit.get());
    QVariantMap f{{QStringLiteral("Modus"), 0}};
    WindowRegistry::instance().open(QStringLiteral("TWiplZeitDlg"), f, QStringLiteral("Jahr"));
    EXPECT_EQ(f.value(QStringLiteral("cxDateEdit2")).toString(), QStringLiteral("30.06.%1").arg(y + 1));
    EXPECT_EQ(f.value(QStringLiteral("WiplSpitzeMonateCBox")).toInt(), 0);
    EXPECT_TRUE(f.value(QStringLiteral("WiplSpitzeCheckBox")).toBool());
}

TEST_F(WirtschaftsplanFensterTest, PlannedAmountsAreTypedAndRaised)
{
    const int y = QDate::currentDate().year();
    TEWiplGesDlg dlg(db());
    dlg.NeuVon = QStringLiteral("01.01.%1").arg(y + 1);
    dlg.NeuBis = QStringLiteral("31.12.%1").arg(y + 1);
    dlg.AltVon = QDate(y, 1, 1);
    dlg.AltBis = QDate(y, 12, 31);
    dlg.NurEigentuemer = true;
    MessageRecorder rec;
    rec.answers = {mrYes};
    sobaldModal<TEWiplGesDlg>([&](TEWiplGesDlg& d) {
        QTableWidget* g = d.grid(0);
        ASSERT_EQ(g->rowCount(), 3);
        EXPECT_EQ(g->item(0, 3)->text(), QStringLiteral("1.234,30 EUR"));
        EXPECT_EQ(g->item(0, 4)->text(), QStringLiteral("1.235,00 EUR")) << "the proposal";
        EXPECT_EQ(d.seiten()->tabText(1), QString(17, u' '));
        d.seiten()->setCurrentIndex(1);
        EXPECT_EQ(d.seiten()->currentIndex(), 0) << "the tenants' tab cannot be entered";
        g->item(1, 4)->setText(QStringLiteral("800,50")); // typed
        g->item(2, 4)->setText(QStringLiteral("abc"));     // refused, the amount stays
        g->selectRow(1);
        control<QPushButton>(d, QStringLiteral("ErhoehenBtnEig"))->click(); // marked: 800.50 * 1.03
        bild(d, QStringLiteral("wipl_planbetraege"));
        control<QRadioButton>(d, QStringLiteral("AlleRadioEig"))->setChecked(true);
        control<TNumberEdit>(d, QStringLiteral("ProzentEditEig"))->setValue(0);
        control<QPushButton>(d, QStringLiteral("ErhoehenBtnEig"))->click();
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_TRUE(dlg.Execute());
    db().rollbackRetaining();
    EXPECT_DOUBLE_EQ(konto(40000, "KWBRUTTO").toDouble(), 1235);
    EXPECT_DOUBLE_EQ(konto(40010, "KWBRUTTO").toDouble(), 824) << "824.515 cut to a whole number";
    EXPECT_DOUBLE_EQ(konto(40030, "KWBRUTTO").toDouble(), 0);
    EXPECT_TRUE(rec.contains(QStringLiteral("\"abc\" ist kein gültiger Betrag")));
    EXPECT_TRUE(rec.contains(QStringLiteral("Möchten Sie alle aktuellen Beträge in der Spalte \"WIPL neu\" um 0,00% erhöhen?")))
        << rec.texts().join(u'|').toStdString();
}

TEST_F(WirtschaftsplanFensterTest, OneUnitChangedRaisesThePlannedTotal)
{
    db().execute(QStringLiteral("update OBJEKTE set WIALTBEGIN='2000-01-01', WIALTENDE='2000-12-31' where ONR=1"));
    db().commitRetaining();
    TWiplHeizDlg dlg(db());
    ASSERT_TRUE(dlg.oeffnen());
    EXPECT_DOUBLE_EQ(dlg.gesamt()->Value(), 700);
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("LetzteLabel"))->text(), QStringLiteral("700,00 €"));
    EXPECT_TRUE(control<QLabel>(dlg, QStringLiteral("GeplantLabel"))->text().contains(QStringLiteral("für Eigentümer")));
    control<QPushButton>(dlg, QStringLiteral("BerechnenBitBtn"))->click();
    ASSERT_EQ(dlg.grid()->rowCount(), 2);
    EXPECT_EQ(dlg.grid()->item(0, 7)->text(), QStringLiteral("300,00"));
    dlg.grid()->setCurrentCell(0, 0);
    sobaldModal<TInputBetragDlg>([](TInputBetragDlg& b) {
        control<TNumberEdit>(b, QStringLiteral("NumberEdit1"))->setValue(350);
        control<QPushButton>(b, QStringLiteral("OKBtn"))->click();
    });
    control<QPushButton>(dlg, QStringLiteral("AendernBitBtn"))->click();
    EXPECT_DOUBLE_EQ(dlg.gesamt()->Value(), 750);
    EXPECT_EQ(dlg.grid()->currentRow(), 0);
    dlg.show();
    bild(dlg, QStringLiteral("wipl_heizkosten"));
    dlg.accept();
    db().rollbackRetaining();
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select WIPLHEIZK from OBJEKTE where ONR=1")).toDouble(), 750);
}

TEST_F(WirtschaftsplanFensterTest, TheAssistantLeadsThroughTheStepsAsANewUserWould)
{
    registerSettlements(nullptr);
    TWiplZeitDlg::setInstanz(zeit.get());
    Vars->AbrAuswArt = 4;
    auto dlg = std::make_unique<TWIPLStepDlg>(db());
    dlg->vorbereiten();
    dlg->show();
    const int y = QDate::currentDate().year();
    EXPECT_EQ(control<QLabel>(*dlg, QStringLiteral("TitelLabel"))->text(), QStringLiteral("Wirtschaftsplan (Eigentümer)"));
    EXPECT_EQ(control<QLabel>(*dlg, QStringLiteral("JahrLabel"))->text(),
              QStringLiteral("Jahr eingeben, eingestellt ist 01.01.%1 bis 31.12.%1").arg(y + 1));
    EXPECT_TRUE(control<QPushButton>(*dlg, QStringLiteral("Button2"))->isVisible());
    auto* nullw = control<QCheckBox>(*dlg, QStringLiteral("NullWCheckBox"));
    auto* nullwg = control<QCheckBox>(*dlg, QStringLiteral("cbNullWGKosten"));
    nullwg->setChecked(true);
    nullw->setChecked(true);
    EXPECT_FALSE(nullwg->isChecked());
    nullwg->setChecked(true);
    EXPECT_FALSE(nullw->isChecked());
    nullwg->setChecked(false);
    bild(*dlg, QStringLiteral("wipl_assistent"));

    // 1.: the period as it stands.
    sobaldModal<TWiplZeitDlg>([](TWiplZeitDlg& d) { control<QPushButton>(d, QStringLiteral("OKBtn"))->click(); });
    control<QPushButton>(*dlg, QStringLiteral("JahrEinButton"))->click();
    EXPECT_EQ(control<QLabel>(*dlg, QStringLiteral("JahrLabel"))->text(),
              QStringLiteral("Jahr eingeben, eingestellt ist 01.01.%1 - 31.12.%1").arg(y + 1));

    // 2.: a planned amount typed.
    sobaldModal<TEWiplGesDlg>([](TEWiplGesDlg& d) {
        d.grid(0)->item(1, 4)->setText(QStringLiteral("2000"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    control<QPushButton>(*dlg, QStringLiteral("PlanButton"))->click();
    EXPECT_DOUBLE_EQ(konto(40010, "KWBRUTTO").toDouble(), 2000);

    // 3.: the total plan; "Nein" changes nothing, "Ja" twice is harmless.
    QStringList gedruckt;
    const TGesWiplPrForm::Ausgabe vorher = TGesWiplPrForm::ausgabe();
    TGesWiplPrForm::ausgabe() = [&](const QString& typ, const report::ReportBinder& binder) {
        QByteArray layout;
        for (const auto& s : report::ReportStore::shippedLayouts())
            if (s.entry.typ == typ)
                layout = s.text;
        const report::ReportDocument doc = report::prepareReport(layout, binder, report::ReportTexts{}, {});
        gedruckt << typ;
        EXPECT_GT(doc.pageCount(), 0);
        EXPECT_EQ(konto(40080, "KBEZ").toString(), QStringLiteral("Heizkosten"));
    };
    MessageRecorder rec;
    rec.answers = {mrNo};
    control<QPushButton>(*dlg, QStringLiteral("GesWiplButton"))->click();
    EXPECT_EQ(gedruckt, QStringList{QStringLiteral("TGesWipl")});
    EXPECT_TRUE(konto(40000, "KWBRUTTOALT").isNull());
    EXPECT_DOUBLE_EQ(konto(60100, "KWBRUTTO").toDouble(), -(1235 + 2000)) << "no heating costs planned yet";
    EXPECT_EQ(konto(40080, "KBEZ").toString(), QStringLiteral("Gas"));
    rec.answers = {mrYes, mrYes};
    control<QPushButton>(*dlg, QStringLiteral("GesWiplButton"))->click();
    control<QPushButton>(*dlg, QStringLiteral("GesWiplButton"))->click();
    EXPECT_DOUBLE_EQ(konto(40000, "KWBRUTTOALT").toDouble(), 1235);

    // A print that fails: the heating account is "Gas" with key 5 again.
    TGesWiplPrForm::ausgabe() = [](const QString&, const report::ReportBinder&) { throw std::runtime_error("Druckerfehler"); };
    rec.answers = {mrNo};
    control<QPushButton>(*dlg, QStringLiteral("GesWiplButton"))->click();
    TGesWiplPrForm::ausgabe() = vorher;
    db().rollbackRetaining();
    EXPECT_EQ(konto(40080, "KBEZ").toString(), QStringLiteral("Gas"));
    EXPECT_EQ(konto(40080, "KUSCHLNR1").toInt(), 5);
    EXPECT_TRUE(rec.contains(QStringLiteral("Druckerfehler"))) << rec.texts().join(u'|').toStdString();

    // 4.: the individual plans of the owners with their new house money, beside
    // each owner's own house money of the old year.
    for (auto [knr, betrag] : {std::pair{200100, 250.0}, {200200, 260.0}})
        db().execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1) values (1, :K, 1, '2000-01-01', :B)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("B"), betrag}});
    db().commitRetaining();
    rec.answers.clear();
    sobaldModal<TAbrAuswDlg>([&](TAbrAuswDlg& d) {
        d.sendeDialogAusfuehren = [](TAbrEMailFaxDruckenDlg&) { return int(QDialog::Rejected); };
        d.IncAllBtnClick();
        control<QRadioButton>(d, QStringLiteral("RadioButton4"))->setChecked(true); // " nicht runden"
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    control<QPushButton>(*dlg, QStringLiteral("EinzWPButton"))->click();
    for (int knr : {200100, 200200}) {
        SCOPED_TRACE(knr);
        // Half of the planned 3,235.00 a year, as monthly house money.
        EXPECT_NEAR(wert(QStringLiteral("select HGNEUVZ from NKMASTER where ONR=1 and KNR=:K"), {{QStringLiteral("K"), knr}}).toDouble(),
                    (1235 + 2000) / 2.0 / 12, 0.01);
        EXPECT_EQ(wert(QStringLiteral("select count(*) from NKANPASS where ONR=1 and ART=18 and KNR=:K"), {{QStringLiteral("K"), knr}}).toInt(), 1);
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select HGALT from NKMASTER where ONR=1 and KNR=:K"), {{QStringLiteral("K"), knr}}).toDouble(),
                         knr == 200100 ? 250 : 260);
    }

    // 5.: the new house money goes to the master data only after the question.
    std::vector<int> modi;
    CommandRegistry::instance().add(QStringLiteral("TGeldAnpDlg"), [&](CommandCall& c) { modi.push_back(c.modus); });
    rec.answers = {mrNo};
    control<QPushButton>(*dlg, QStringLiteral("Button1"))->click();
    rec.answers = {mrYes};
    control<QPushButton>(*dlg, QStringLiteral("Button1"))->click();
    CommandRegistry::instance().remove(QStringLiteral("TGeldAnpDlg"));
    EXPECT_EQ(modi, std::vector<int>{3});

    // External heating-cost billing hides step 2a.
    db().execute(QStringLiteral("update OBJEKTE set HEIZEXTERN='J' where ONR=1"));
    db().commitRetaining();
    dlg->vorbereiten();
    EXPECT_FALSE(control<QPushButton>(*dlg, QStringLiteral("Button2"))->isVisible());
    dlg.reset();
    const IniFile ini(TVars::DomvIniFileName());
    EXPECT_FALSE(ini.readBool(QStringLiteral("GESWIPL"), QStringLiteral("NULLW"), true));
}

}
}

// The heating-cost settlement per account: its share columns, the components the
// window fills in a loaded layout, and the print from the heating-cost window
// through the settlement dialog and its send dialog.
#include "heatingcosts/Heizkostendruck.h"
#include "heatingcosts/Heizkostenanlage.h"
#include "heatingcosts/ui/HeatingCostsRegistration.h"
#include "heatingcosts/ui/THeizkostDlg.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/IniFile.h"
#include "core/Money.h"
#include "core/report/Report.h"
#include "core/report/ReportChooser.h"
#include "core/report/ReportStore.h"
#include "core/schema/SchemaScripts.h"
#include "core/ui/TPreviewForm.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "heatingcosts/tests/AustauschFixture.h"
#include "masterdata/tests/Stammdatendruck.h"
#include "settlements/tests/Berichtsdatenbank.h"
#include "settlements/ui/TAbrAuswDlg.h"
#include "settlements/ui/TAbrEMailFaxDruckenDlg.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>
#include <QRadioButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace domv::test {
namespace {

namespace HD = Heizkostendruck;

TEST(Heizkostendruck, AKeyUsedTwiceGivesOneShareColumnAndAnUnsetKeyGivesS0)
{
    EXPECT_EQ(HD::anteilSpalten({1, 7, 1, 5, 6}), (QStringList{QStringLiteral("S1"), QStringLiteral("S7"), QStringLiteral("S5"), QStringLiteral("S6")}));
    EXPECT_EQ(HD::anteilSpalten({3, 3, 3, 3, 3}), QStringList{QStringLiteral("S3")});
    EXPECT_TRUE(HD::anteilSpalten({1, 7, 1, 5, 0}).contains(QStringLiteral("S0")));
    EXPECT_EQ(HD::anteilFormat(2), QStringLiteral("#,##0.00"));
    EXPECT_EQ(HD::anteilFormat(3), QStringLiteral("#,##0.000"));
    EXPECT_EQ(HD::anteilFormat(0), QStringLiteral("#,##0.0000"));
    EXPECT_EQ(HD::anteilFormat(4), QStringLiteral("#,##0.0000"));
}

QByteArray ausgeliefertesLayout(const QString& typ)
{
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == typ && s.entry.nr < 1000)
            return s.text;
    return {};
}

HD::Komponenten heizoelMitTank()
{
    HD::Komponenten k;
    k.mitTank = true;
    k.brennstoff = QStringLiteral("Heizöl");
    k.einheitText = QStringLiteral("Liter");
    k.einheit = QStringLiteral("Liter");
    k.para9 = true;
    k.warmWassVerbr = 100;
    k.warmWassTemp = 60;
    k.heizwert = 10;
    k.wwEinheitenText = QStringLiteral("1.250,00");
    k.kaltwasserkosten = 90;
    k.kaltwasserText = QStringLiteral("90,00 EUR");
    k.geldsymbol = QStringLiteral("EUR");
    k.nachkommastellen = 2;
    k.schluessel = {HD::Schluessel{1, QStringLiteral("Wohnfläche"), QStringLiteral("qm"), 100},
                    HD::Schluessel{7, QStringLiteral("Heizung"), QStringLiteral("Einh"), 1000},
                    HD::Schluessel{1, QStringLiteral("Wohnfläche"), QStringLiteral("qm"), 100},
                    HD::Schluessel{5, QStringLiteral("Warmwasser"), QStringLiteral("m³"), 60},
                    HD::Schluessel{6, QStringLiteral("Kaltwasser"), QStringLiteral("m³"), 90}};
    return k;
}

// Every component of the table in the shipped layout, for the cases that change
// what it shows.
TEST(Heizkostendruck, TheLoaderFillsEveryComponentOfTheShippedLayout)
{
    const QByteArray text = ausgeliefertesLayout(HD::kBerichtTyp);
    ASSERT_FALSE(text.isEmpty());
    struct Fall {
        const char* was;
        std::function<void(HD::Komponenten&)> aendern;
        std::vector<std::pair<const char*, const char*>> texte; // component, text
        std::vector<std::pair<const char*, bool>> sichtbar;     // component, printed
    };
    const Fall faelle[] = {
        {"fuel oil with tank, §9",
         [](HD::Komponenten&) {},
         {{"BRENNL", "Brennstoffkosten (Heizöl)"}, {"WW2", "2.5 * 100,00 cbm * (60 - 10) Grad"}, {"WW3", "10,00 kWh/Liter"},
          {"WW4", "  =  1.250,00 Liter Heizöl"}, {"ReportLabel111", ""}, {"SN2", "Heizung"}, {"GA2", "1.000,00"}, {"E2", "Einh"},
          {"E7", "Einh"}, {"R7", ""}, {"KWGesLabel", "90,00 EUR"}, {"NettoLabel", "0,00 EUR"}, {"USTProzLabel", "0,00 %"}},
         {{"WW1", true}, {"HINW4", true}, {"Memo1", true}, {"Memo2", false}, {"R1", true}, {"R7", true}, {"T5", true},
          {"GA5", true}, {"SN5", true}, {"E5", true}, {"E10", true}, {"KWLabel", true}, {"KWGesLabel", true}}},
        {"district heat in MWh",
         [](HD::Komponenten& k) {
             k.mitTank = false;
             k.fernwaerme = true;
             k.einheitText = QStringLiteral("MWh");
             k.einheit = QStringLiteral("MWh");
         },
         {{"BRENNL", "Fernwärme (MWh)"}, {"WW3", ""}, {"WW4", "  =  1.250,00 MWh Fernwärme"}},
         {{"Memo1", false}, {"Memo2", false}, {"R1", false}, {"R7", false}}},
        {"fuel without tank counted in kWh",
         [](HD::Komponenten& k) {
             k.mitTank = false;
             k.ohneTank = true;
             k.brennstoff = QStringLiteral("Erdgas");
             k.einheitText = QStringLiteral("kWh");
             k.einheit = QStringLiteral("kWh");
         },
         {{"WW3", ""}, {"WW4", "  =  1.250,00 kWh Erdgas"}},
         {{"Memo1", false}, {"Memo2", true}, {"R1", false}, {"R6", false}}},
        {"electricity",
         [](HD::Komponenten& k) { k.brennstoff = QStringLiteral("Strom"); },
         {{"WW3", "10,00 kWh"}, {"WW4", "  =  1.250,00 Strom"}},
         {}},
        {"the 1,11 box and a rest value",
         [](HD::Komponenten& k) {
             k.mal111 = true;
             k.restWert = 1230;
             k.restWertText = QStringLiteral("1.230,00");
         },
         {{"ReportLabel111", "x 1,11"}, {"R7", "-1.230,00 EUR"}},
         {{"R7", true}}},
        {"percentage split",
         [](HD::Komponenten& k) { k.para9 = false; },
         {},
         {{"WW1", false}, {"WW2", false}, {"WW3", false}, {"WW4", false}, {"HINW1", false}, {"HINW2", false}, {"HINW3", false},
          {"HINW4", false}, {"Memo1", false}, {"Memo2", true}}},
        {"percentage split with district heat",
         [](HD::Komponenten& k) {
             k.para9 = false;
             k.fernwaerme = true;
             k.mitTank = false;
         },
         {},
         {{"Memo1", false}, {"Memo2", false}}},
        {"no cold-water costs",
         [](HD::Komponenten& k) { k.kaltwasserkosten = 0; },
         {},
         {{"T5", false}, {"GA5", false}, {"SN5", false}, {"E5", false}, {"E10", false}, {"KWLabel", false}, {"KWGesLabel", false},
          {"T4", true}, {"E9", true}}},
        {"VAT figures",
         [](HD::Komponenten& k) {
             k.netto = 1577.31;
             k.ustProzent = 16.53;
         },
         {{"NettoLabel", "1.577,31 EUR"}, {"USTProzLabel", "16,53 %"}},
         {}},
        {"three decimals",
         [](HD::Komponenten& k) { k.nachkommastellen = 3; },
         {{"GA1", "100,000"}},
         {}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        HD::Komponenten k = heizoelMitTank();
        f.aendern(k);
        report::Report r(report::ReportLayout::fromJson(text));
        HD::fuellen(r, k);
        for (const auto& [name, erwartet] : f.texte) {
            const report::ReportElement* e = r.layout().element(QLatin1String(name));
            ASSERT_NE(e, nullptr) << name;
            EXPECT_EQ(e->text, QString::fromUtf8(erwartet)) << name;
        }
        for (const auto& [name, erwartet] : f.sichtbar) {
            const report::ReportElement* e = r.layout().element(QLatin1String(name));
            ASSERT_NE(e, nullptr) << name;
            EXPECT_EQ(e->visible, erwartet) << name;
        }
        // The share columns of the keys, in the share mask.
        const report::ReportElement* t3 = r.layout().element(QStringLiteral("T3"));
        ASSERT_NE(t3, nullptr);
        EXPECT_EQ(t3->expression, QStringLiteral("TempIBQuery.S1")) << "the same key as T1";
        EXPECT_EQ(r.layout().element(QStringLiteral("T2"))->expression, QStringLiteral("TempIBQuery.S7"));
        EXPECT_EQ(t3->format, HD::anteilFormat(k.nachkommastellen));
    }
    // Every component of the table is in the shipped layout.
    report::ReportLayout l = report::ReportLayout::fromJson(text);
    QStringList namen{QStringLiteral("BRENNL"), QStringLiteral("ReportLabel111"), QStringLiteral("KWLabel"), QStringLiteral("KWGesLabel"),
                      QStringLiteral("Memo1"), QStringLiteral("Memo2"), QStringLiteral("NettoLabel"), QStringLiteral("USTProzLabel")};
    for (int i = 1; i <= 10; ++i)
        namen << QStringLiteral("E%1").arg(i);
    for (int i = 1; i <= 7; ++i)
        namen << QStringLiteral("R%1").arg(i);
    for (int i = 1; i <= 5; ++i)
        namen << QStringLiteral("T%1").arg(i) << QStringLiteral("GA%1").arg(i) << QStringLiteral("SN%1").arg(i);
    for (int i = 1; i <= 4; ++i)
        namen << QStringLiteral("WW%1").arg(i) << QStringLiteral("HINW%1").arg(i);
    for (const QString& n : namen)
        EXPECT_NE(l.element(n), nullptr) << n.toStdString();
    EXPECT_NE(l.band(QStringLiteral("BAND8")), nullptr);
    EXPECT_NE(l.band(QStringLiteral("BRENNSTOFF")), nullptr);
}

QString druckText(const report::ReportDocument& doc, const QString& name)
{
    return dokumentText(doc, name + QStringLiteral(".pdf"));
}

// The settlement's words for the cases that change them, as printed.
TEST(Heizkostendruck, TheShippedLayoutPrintsTheFormulaAndLeavesOutTheColdWater)
{
    const QByteArray text = ausgeliefertesLayout(HD::kBerichtTyp);
    ASSERT_FALSE(text.isEmpty());
    auto zeilen = std::make_shared<report::ReportRows>(QStringList{QStringLiteral("KNR"), QStringLiteral("NAME"), QStringLiteral("VNAME"),
                                                                   QStringLiteral("S1"), QStringLiteral("S7"), QStringLiteral("S5"),
                                                                   QStringLiteral("S6"), QStringLiteral("HEIZK")});
    zeilen->append({100100, QStringLiteral("Acker"), QStringLiteral("Anna"), 50, 600, 30, 40, 810.0});
    struct Fall {
        const char* name;
        std::function<void(HD::Komponenten&)> aendern;
        std::vector<const char*> drin, nicht;
    };
    const Fall faelle[] = {
        {"THeizKDlg_Para9",
         [](HD::Komponenten& k) {
             k.mal111 = true;
             k.restWert = 1230;
             k.restWertText = QStringLiteral("1.230,00");
         },
         {"2.5 * 100,00 cbm * (60 - 10) Grad", "x 1,11", "10,00 kWh/Liter", "1.250,00 Liter Heizöl", "-1.230,00 EUR", "90,00 EUR",
          "(Heizöl)", "Anna Acker", "810,00"},
         {}},
        {"THeizKDlg_Fernwaerme",
         [](HD::Komponenten& k) {
             k.para9 = false;
             k.mitTank = false;
             k.fernwaerme = true;
             k.einheitText = QStringLiteral("MWh");
             k.kaltwasserkosten = 0;
         },
         {"Fernwärme (MWh)", "810,00"},
         {"cbm", "Grad", "90,00", "Anfangsbestand"}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        HD::Komponenten k = heizoelMitTank();
        f.aendern(k);
        const QString pdf = druckText(report::prepareReport(text, HD::binder(zeilen, nullptr, k), {}, {}), QLatin1String(f.name));
        for (const char* t : f.drin)
            EXPECT_TRUE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
        for (const char* t : f.nicht)
            EXPECT_FALSE(pdf.contains(QString::fromUtf8(t))) << t << "\n" << pdf.toStdString();
    }
}

// The house of the distribution's fixture (heating period 2011, four tenants on
// the keys 1 area, 7 heating meters, 5 hot-water meters, 6 cold-water meters,
// one of them moved out on 30.06.2011), printed from the heating-cost window.
class HeizkostendruckFenster : public BenutzerdatenTest {
protected:
    void SetUp() override
    {
        BenutzerdatenTest::SetUp();
        if (HasFatalFailure())
            return;
        berichtsdatenbankOeffnen(dm->reportDatabase, dir.path());
        Vars->AbrNachkommastellen = 2;
        registerHeatingCosts(nullptr);
    }

    void mieterhaus(int kwuschl = 6)
    {
        haus(1, 0);
        db().execute(QStringLiteral("update OBJEKTE set HKVON='2011-01-01', HKBIS='2011-12-31', HEIZEXTERN='N', FERNWAERME='N', "
                                    "HEIZEINH='Liter', HEIZPARA9='N', BUSCHL1=1, BUSCHL2=7, WUSCHL1=1, WUSCHL2=5, KWUSCHL=:KW, "
                                    "BUSCHLPROZ1=30, BUSCHLPROZ2=70, WUSCHLPROZ1=30, WUSCHLPROZ2=70 where ONR=1"),
                     {{QStringLiteral("KW"), kwuschl}});
        schluessel(1, QStringLiteral("Wohnfläche"), QStringLiteral("qm"), 1, 0);
        schluessel(7, QStringLiteral("Heizung"), QStringLiteral("Einh"), 4, 1);
        schluessel(5, QStringLiteral("Warmwasser"), QStringLiteral("m³"), 4, 2);
        schluessel(6, QStringLiteral("Kaltwasser"), QStringLiteral("m³"), 4, 4);
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                    "values (1, 40000, '40000', 'Heizung', 1, 0, 0, 0)"));
        for (int e = 1; e <= 3; ++e)
            db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (1, :E, :B, 'Wohnung')"),
                         {{QStringLiteral("E"), e}, {QStringLiteral("B"), QStringLiteral("Whg %1").arg(e)}});
        //        knr     name        begin        end          fee   m²  heat hot cold
        mieter(100100, "Acker", {2005, 1, 1}, {}, false, {50, 600, 30, 40});
        mieter(100200, "Berg", {2008, 4, 1}, {}, true, {30, 300, 20, 35});
        mieter(100301, "Cramer", {2006, 1, 1}, {2011, 6, 30}, false, {20, 40, 6, 10});
        mieter(100300, "Dorn", {2011, 7, 1}, {}, false, {20, 60, 4, 5});
        gebuehr(100200, 25, QDate(2011, 7, 15));
        db().commitRetaining();
        aktuellesHaus(1);
        Vars->AktHausText = QStringLiteral("001 -> Lindenhof");
        Vars->LoadUmlageschluessel(1, false, db());
    }
    void schluessel(int nr, const QString& bez, const QString& einheit, int art, int zsumme)
    {
        db().execute(QStringLiteral("update BUSCHLU set BEZ=:B, EINHEIT=:E, ART=:A, ZSUMME=:Z, ZAEHLER=:J where ONR=1 and NR=:NR"),
                     {{QStringLiteral("B"), bez}, {QStringLiteral("E"), einheit}, {QStringLiteral("A"), art}, {QStringLiteral("Z"), zsumme},
                      {QStringLiteral("J"), art == 4 ? QStringLiteral("J") : QStringLiteral("N")}, {QStringLiteral("NR"), nr}});
    }
    void mieter(int knr, const char* name, QDate b, QDate e, bool nwg, std::array<double, 4> s)
    {
        const QVariant ende = e.isValid() ? QVariant(e) : QVariant(QMetaType(QMetaType::QDate));
        const int enr = (knr - 100000) / 100;
        db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, ENR, KABRECHNEN, IHRABRVON, IHRABRBIS, "
                                    "KBRUTTOWJ, OPBETRAG, RFREI1) values (1, :K, :KS, :N, 'J', 61, :E, 1, :V, :B, 0, 0, 0) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("KS"), TVars::KNRToStr(knr)}, {QStringLiteral("N"), QString::fromUtf8(name)},
                      {QStringLiteral("E"), enr}, {QStringLiteral("V"), b}, {QStringLiteral("B"), ende}});
        db().execute(QStringLiteral("update or insert into BEWOHNER (ONR, KNR, ENR, ID, BNAME, BVNAME, BANREDE, BSTR, BPLZORT, VBEGINN, VENDE, "
                                    "BNWG, BMWSTAUSW, EMAIL_JA, FAX_JA) values (1, :K, :E, :K, :N, 'Anna', 'Frau', 'Lindenstraße 1', "
                                    "'80331 München', :V, :B, :NWG, 'N', 'N', 'N') matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("E"), enr}, {QStringLiteral("N"), QString::fromUtf8(name)},
                      {QStringLiteral("V"), b}, {QStringLiteral("B"), ende}, {QStringLiteral("NWG"), nwg ? QStringLiteral("J") : QStringLiteral("N")}});
        db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, S1, HEIZK) values (1, :K, :S1, 33) matching (ONR, KNR)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("S1"), s[0]}});
        zaehler(1, knr, 1, 0, s[1]);
        zaehler(1, knr, 2, 0, s[2]);
        zaehler(1, knr, 3, 0, s[3]);
    }
    void gebuehr(int knr, double betrag, QDate wdatum)
    {
        const int bnr = int(db().genId(QStringLiteral("BUCHUNG_BNR_GEN")));
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, GN, TEXT) "
                                    "values (:B, 1, 40000, 1, :K, :D, :D, :BT, 0, 'Nutzerwechselgebühr')"),
                     {{QStringLiteral("B"), bnr}, {QStringLiteral("K"), knr}, {QStringLiteral("D"), wdatum}, {QStringLiteral("BT"), betrag}});
        db().execute(QStringLiteral("insert into BUCHHK_NWG (BNR, ONR, KNR) values (:B, 1, :K)"), {{QStringLiteral("B"), bnr}, {QStringLiteral("K"), knr}});
    }

    std::unique_ptr<THeizkostDlg> fenster()
    {
        auto d = std::make_unique<THeizkostDlg>(db(), *dm2, dm->ObjekteIBDataset);
        d->show();
        QApplication::processEvents();
        // The costs of the distribution's fixture: 1.000,00 heating 30/70, 300,00 +
        // 100,00 hot water 30/70, 90,00 cold water (the cost chain is tested on its own).
        d->haus().bearbeiten();
        d->haus().objekte().setValue(QStringLiteral("GESHEIZK"), 1000);
        d->Warmwasserkosten = 300;
        d->WWZusatzkosten = 100;
        d->Kaltwasserkosten = 90;
        return d;
    }
    // Chooses every account in the settlement dialog and confirms it (or cancels).
    static void abrechnungsdialogBestaetigen(bool weiter = true)
    {
        QTimer::singleShot(0, [weiter] {
            auto* a = qobject_cast<TAbrAuswDlg*>(QApplication::activeModalWidget());
            if (!a)
                return;
            if (!weiter) {
                a->BtnCancelClick();
                return;
            }
            a->IncAllBtnClick();
            a->OKBtnClick();
        });
    }
    int laufzeilen() { return wert(QStringLiteral("select count(*) from ABRANTEILE where ONR=1")).toInt(); }
};

TEST_F(HeizkostendruckFenster, PrintingDistributesWithTheRunsSharesAndRemovesThemAfterTheSendDialog)
{
    mieterhaus();
    auto d = fenster();
    MessageRecorder m;
    int lauf = 0;
    QStringList druckdaten;
    std::vector<report::ReportDocument> gedruckt;
    d->abrechnungsdialogVorbereiten = [&](TAbrAuswDlg& a) {
        a.druckAusgabe = [&](const report::ReportDocument& doc) {
            gedruckt.push_back(doc);
            return true;
        };
        a.sendeDialogAusfuehren = [&](TAbrEMailFaxDruckenDlg& s) {
            lauf = a.LaufNr;
            // The run's shares exist while the send dialog is open, the print data holds them.
            EXPECT_EQ(wert(QStringLiteral("select count(*) from ABRANTEILE where ID=:L"), {{QStringLiteral("L"), lauf}}).toInt(), 4);
            THeizkostDlg* f = THeizkostDlg::druckendesFenster();
            EXPECT_EQ(f, d.get());
            for (int knr : {100100, 100200, 100300, 100301}) {
                const QVariantMap e = f->HeizkostenErgebnis(knr);
                druckdaten << e.value(QStringLiteral("KNRSTR")).toString() + u' ' + e.value(QStringLiteral("NAME")).toString().trimmed();
            }
            s.show();
            control<QPushButton>(s, QStringLiteral("cxButtonDruck"))->click();
            control<QPushButton>(s, QStringLiteral("OKBtn"))->click();
            return s.result();
        };
    };
    abrechnungsdialogBestaetigen();
    d->btnDruckHKAbrClick();

    ASSERT_GT(lauf, 0) << m.texts().join(u'|').toStdString();
    EXPECT_EQ(druckdaten, (QStringList{QStringLiteral("B.001.00 Acker"), QStringLiteral("B.002.00 Berg"), QStringLiteral("B.003.00 Dorn"),
                                       QStringLiteral("B.003.01 Cramer")}));
    // One settlement per account, in the order of the accounts, on the shipped layout.
    ASSERT_EQ(gedruckt.size(), 4u) << m.texts().join(u'|').toStdString();
    const struct {
        const char* name;
        const char* heizk;
    } erwartet[] = {{"Acker", "810,00"}, {"Berg", "489,33"}, {"Dorn", "102,77"}, {"Cramer", "112,90"}};
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(erwartet[i].name);
        const QString text = druckText(gedruckt[i], QStringLiteral("THeizKDlg_%1").arg(QLatin1String(erwartet[i].name)));
        EXPECT_TRUE(text.contains(QStringLiteral("Anna ") + QLatin1String(erwartet[i].name))) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String(erwartet[i].heizk))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Heizkostenabrechnung")));
        EXPECT_TRUE(text.contains(QStringLiteral("01.01.2011 bis 31.12.2011")));
    }
    const QString acker = druckText(gedruckt[0], QStringLiteral("THeizKDlg_Acker"));
    // Key 1 used twice gives one column: heating base and hot-water base show its share.
    EXPECT_EQ(acker.count(QStringLiteral("100,00 qm")), 2) << acker.toStdString();
    EXPECT_EQ(acker.count(QStringLiteral("50,00 qm")), 2);
    EXPECT_TRUE(acker.contains(QStringLiteral("600,00")));
    EXPECT_TRUE(acker.contains(QStringLiteral("1.000,00")));
    EXPECT_TRUE(acker.contains(QStringLiteral("Kaltwasser")));

    EXPECT_EQ(wert(QStringLiteral("select HEIZK from ANTEILE where ONR=1 and KNR=100200")).toDouble(), 489.33);
    EXPECT_EQ(laufzeilen(), 0);
    EXPECT_EQ(AbrAuswDlg.data(), nullptr);
    EXPECT_TRUE(d->haus().objekte().isEditing());
    EXPECT_EQ(THeizkostDlg::druckendesFenster(), nullptr);
}

TEST_F(HeizkostendruckFenster, ThePrintDataHoldsTheAccountsOfTheRunWithTheirShareColumns)
{
    mieterhaus();
    auto d = fenster();
    MessageRecorder m;
    report::ReportRows zeilen;
    d->abrechnungsdialogVorbereiten = [&](TAbrAuswDlg& a) {
        a.sendeDialogAusfuehren = [&](TAbrEMailFaxDruckenDlg&) {
            HD::Auswahl w;
            w.onr = 1;
            w.lauf = a.LaufNr;
            w.spalten = HD::anteilSpalten({1, 7, 1, 5, 6});
            zeilen = HD::druckdaten(db(), w);
            return 1;
        };
    };
    abrechnungsdialogBestaetigen();
    d->btnDruckHKAbrClick();
    ASSERT_EQ(zeilen.rowCount(), 4) << m.texts().join(u'|').toStdString();
    const struct {
        int knr;
        double heizk, s1, s7, s5, s6;
    } erwartet[] = {{100100, 810.00, 50, 600, 30, 40}, {100200, 489.33, 30, 300, 20, 35}, {100300, 102.77, 20, 60, 4, 5},
                    {100301, 112.90, 20, 40, 6, 10}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(erwartet[i].knr);
        EXPECT_EQ(zeilen.value(i, QStringLiteral("KNR")).toInt(), erwartet[i].knr);
        EXPECT_NEAR(zeilen.value(i, QStringLiteral("HEIZK")).toDouble(), erwartet[i].heizk, 1e-9);
        EXPECT_EQ(zeilen.value(i, QStringLiteral("S1")).toDouble(), erwartet[i].s1);
        EXPECT_EQ(zeilen.value(i, QStringLiteral("S7")).toDouble(), erwartet[i].s7);
        EXPECT_EQ(zeilen.value(i, QStringLiteral("S5")).toDouble(), erwartet[i].s5);
        EXPECT_EQ(zeilen.value(i, QStringLiteral("S6")).toDouble(), erwartet[i].s6);
    }
    EXPECT_EQ(zeilen.fieldIndex(QStringLiteral("S2")), -1);
    EXPECT_EQ(zeilen.value(0, QStringLiteral("EBEZ")).toString().trimmed(), QStringLiteral("Whg 1"));
    EXPECT_EQ(laufzeilen(), 0);
}

TEST_F(HeizkostendruckFenster, AnUnsetColdWaterKeyIsRefusedAndTheRunsSharesAreRemoved)
{
    mieterhaus(0);
    auto d = fenster();
    MessageRecorder m;
    bool gesendet = false;
    d->abrechnungsdialogVorbereiten = [&](TAbrAuswDlg& a) {
        a.sendeDialogAusfuehren = [&](TAbrEMailFaxDruckenDlg&) {
            gesendet = true;
            return 1;
        };
    };
    abrechnungsdialogBestaetigen();
    d->btnDruckHKAbrClick();
    EXPECT_TRUE(m.contains(HD::kMsgUngueltigeSchluessel)) << m.texts().join(u'|').toStdString();
    EXPECT_FALSE(gesendet);
    EXPECT_EQ(laufzeilen(), 0);
    EXPECT_EQ(AbrAuswDlg.data(), nullptr);
    EXPECT_TRUE(d->haus().objekte().isEditing());
}

TEST_F(HeizkostendruckFenster, CancellingTheSettlementDialogComputesAndPrintsNothing)
{
    mieterhaus();
    auto d = fenster();
    MessageRecorder m;
    bool gesendet = false;
    d->abrechnungsdialogVorbereiten = [&](TAbrAuswDlg& a) {
        a.sendeDialogAusfuehren = [&](TAbrEMailFaxDruckenDlg&) {
            gesendet = true;
            return 1;
        };
    };
    abrechnungsdialogBestaetigen(false);
    d->btnDruckHKAbrClick();
    EXPECT_FALSE(gesendet);
    EXPECT_EQ(laufzeilen(), 0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from ANTEILE where ONR=1 and HEIZK<>33")).toInt(), 0);
    EXPECT_EQ(AbrAuswDlg.data(), nullptr);
    EXPECT_TRUE(d->haus().objekte().isEditing());
}

// The owner side of an owners' association: only the owner accounts of the run,
// with the names of their owner persons.
TEST_F(HeizkostendruckFenster, TheOwnerSideReadsTheOwnerAccountsAndTheirPersons)
{
    haus(2, 1, QStringLiteral("Eichenhof"));
    db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (2, 1, 'Whg 1', 'Wohnung')"));
    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME, ESTR, EPLZORT) values (901, 'Eigner', 'Otto', 'Am Markt 2', '80331 München')"));
    db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, ENR, KABRECHNEN, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                "values (2, 200100, 'E.001.00', 'Eigner', 'N', 1, 2, 0, 0, 0) matching (ONR, KNR)"));
    db().execute(QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ENR, ID, EIGNR, EIGENNUTZER, ENWG) values (2, 200100, 1, 200100, 901, 'N', 'N') "
                                "matching (ONR, KNR)"));
    db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, ENR, KABRECHNEN, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                "values (2, 100100, 'B.001.00', 'Mieter', 'J', 1, 2, 0, 0, 0) matching (ONR, KNR)"));
    db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, HEIZK) values (2, 200100, 412.5) matching (ONR, KNR)"));
    db().execute(QStringLiteral("update or insert into ANTEILE (ONR, KNR, HEIZK) values (2, 100100, 99) matching (ONR, KNR)"));
    for (int knr : {200100, 100100})
        db().execute(QStringLiteral("insert into ABRANTEILE (ID, ONR, KNR, S50) values (17, 2, :K, 60)"), {{QStringLiteral("K"), knr}});
    HD::Auswahl w;
    w.onr = 2;
    w.bewohnerseite = false;
    w.lauf = 17;
    w.spalten = {QStringLiteral("S50")};
    const report::ReportRows zeilen = HD::druckdaten(db(), w);
    ASSERT_EQ(zeilen.rowCount(), 1);
    EXPECT_EQ(zeilen.value(0, QStringLiteral("KNR")).toInt(), 200100);
    EXPECT_EQ(zeilen.value(0, QStringLiteral("NAME")).toString().trimmed(), QStringLiteral("Eigner"));
    EXPECT_EQ(zeilen.value(0, QStringLiteral("VNAME")).toString().trimmed(), QStringLiteral("Otto"));
    EXPECT_EQ(zeilen.value(0, QStringLiteral("STR")).toString().trimmed(), QStringLiteral("Am Markt 2"));
    EXPECT_EQ(zeilen.value(0, QStringLiteral("HEIZK")).toDouble(), 412.5);
    EXPECT_EQ(zeilen.value(0, QStringLiteral("S50")).toDouble(), 60);
    // Another run's rows are not read.
    w.lauf = 18;
    EXPECT_EQ(HD::druckdaten(db(), w).rowCount(), 0);
    // Key numbers outside 1 to 99 never reach the statement.
    w.spalten = {QStringLiteral("S0")};
    EXPECT_THROW(HD::druckdaten(db(), w), std::invalid_argument);
}

// As a new user would: "Heizkostenabrechnung drucken" on the last page, "&Weiter"
// in the settlement dialog, "Vorschau" in the send dialog.
TEST_F(HeizkostendruckFenster, AUserPrintsAndPreviewsTheSettlement)
{
    mieterhaus();
    auto d = fenster();
    MessageRecorder m;
    int seiten = 0;
    d->abrechnungsdialogVorbereiten = [&](TAbrAuswDlg& a) {
        a.sendeDialogAusfuehren = [&](TAbrEMailFaxDruckenDlg& s) {
            s.show();
            QApplication::processEvents();
            EXPECT_EQ(control<QWidget>(s, QStringLiteral("cxLabelBericht"))->property("text").toString(), QStringLiteral("Heizkostenabrechnung"));
            control<QPushButton>(s, QStringLiteral("cxButtonVorschau"))->click();
            QApplication::processEvents();
            TPreviewForm* v = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QStringLiteral("HeizkostenVorschau") && w->isVisible())
                    v = qobject_cast<TPreviewForm*>(w);
            EXPECT_NE(v, nullptr);
            if (v) {
                v->resize(900, 1000);
                QApplication::processEvents();
                bild(*v, QStringLiteral("THeizKDlg_Vorschau"));
                seiten = v->pageCount();
                delete v;
            }
            control<QPushButton>(s, QStringLiteral("OKBtn"))->click();
            return s.result();
        };
    };
    auto* knopf = d->findChild<QPushButton*>(QStringLiteral("btnDruckHKAbr"));
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->text(), QStringLiteral("Heizkostenabrechnung drucken"));
    abrechnungsdialogBestaetigen();
    knopf->click();
    // Every account of the run on its own page.
    EXPECT_EQ(seiten, 4);
    EXPECT_EQ(laufzeilen(), 0);
    EXPECT_FALSE(m.contains(QStringLiteral("steht in dieser Version noch nicht zur Verfügung"))) << m.texts().join(u'|').toStdString();
}

// "Bericht auswählen" in the send dialog opens the chooser on the heating-cost
// layouts; the choice serves the print, cancelling keeps the one before.
TEST_F(HeizkostendruckFenster, TheLayoutChosenInTheSendDialogServesThePrint)
{
    mieterhaus();
    const int eigene = report::ReportStore(dm->reportDatabase).createCopy(332, HD::kBerichtTyp, QStringLiteral("Meine Heizkostenabrechnung"));
    IniFile vorgaben(dir.path() + QStringLiteral("/berichte.ini"));
    TQRDPrWasDlg chooser(dm->reportDatabase, vorgaben);
    QRDPrWasDlg = &chooser;
    int antwort = mrYes;
    QString typ;
    chooser.modalRunner = [&]() -> int {
        typ = chooser.BerichtTyp();
        chooser.chooser().locate(eigene);
        return antwort;
    };
    auto d = fenster();
    MessageRecorder m;
    int gedruckt = 0;
    d->abrechnungsdialogVorbereiten = [&](TAbrAuswDlg& a) {
        a.druckAusgabe = [&](const report::ReportDocument&) {
            ++gedruckt;
            return true;
        };
        a.sendeDialogAusfuehren = [&](TAbrEMailFaxDruckenDlg& s) {
            s.show();
            control<QPushButton>(s, QStringLiteral("cxButtonBerichtWaehlen"))->click();
            EXPECT_EQ(s.layoutNr(), eigene);
            antwort = mrCancel;
            control<QPushButton>(s, QStringLiteral("cxButtonBerichtWaehlen"))->click();
            EXPECT_EQ(s.layoutNr(), eigene);
            EXPECT_EQ(control<QWidget>(s, QStringLiteral("cxLabelBericht"))->property("text").toString(),
                      QStringLiteral("Meine Heizkostenabrechnung"));
            control<QPushButton>(s, QStringLiteral("cxButtonDruck"))->click();
            control<QPushButton>(s, QStringLiteral("OKBtn"))->click();
            return s.result();
        };
    };
    abrechnungsdialogBestaetigen();
    d->btnDruckHKAbrClick();
    QRDPrWasDlg = nullptr;
    EXPECT_EQ(typ, HD::kBerichtTyp);
    EXPECT_EQ(gedruckt, 4) << m.texts().join(u'|').toStdString();
    EXPECT_EQ(laufzeilen(), 0);
}


// As a new user meets it: the house's heating account holds 4.800,00, one
// posting without fuel quantity and one of 3.000 l. The window proposes that
// account, page 2 and 3 show its costs, and the tenants' letters add up to them.
TEST_F(HeizkostendruckFenster, TheHeatingAccountsPostingsReachTheTenantsLetters)
{
    mieterhaus();
    db().execute(QStringLiteral("delete from BUCHHK_NWG"));
    db().execute(QStringLiteral("delete from BUCHUNG"));
    db().execute(QStringLiteral("update OBJEKTE set HEIZPARA9=null, BRENNKOSTKTO=null, FERNWAERME='N', HEIZANFMENGE=null, "
                                "HEIZANFBETRAG=null, HEIZRESTMENGE=0 where ONR=1"));
    db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                "values (1, 4010, '4010', 'Grundsteuer', 1, 0, 0, 0)"));
    db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                "values (1, 18000, '18000', 'Girokonto', 20, 0, 0, 0)"));
    for (const auto& [datum, betrag, menge] : {std::tuple{"2011-02-10", 1800.0, 0.0}, std::tuple{"2011-09-20", 3000.0, 3000.0}})
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, BETRAG, DATUM, "
                                    "WDATUM, TEXT, BRENNSTMENGE) values (next value for BUCHUNG_BNR_GEN, 1, 1, 40000, 18000, 1, 20, "
                                    ":B, :D, :D, 'Heizöl', :M)"),
                     {{QStringLiteral("B"), betrag}, {QStringLiteral("D"), QString::fromLatin1(datum)}, {QStringLiteral("M"), menge}});
    db().commitRetaining();

    MessageRecorder m;
    THeizkostDlg d(db(), *dm2, dm->ObjekteIBDataset);
    d.show();
    QApplication::processEvents();
    const auto text = [&d](const char* name) { return control<QLineEdit>(d, QString::fromLatin1(name))->text(); };
    EXPECT_EQ(control<QComboBox>(d, QStringLiteral("KontenCBox"))->currentData().toInt(), 40000);
    EXPECT_EQ(text("ZwiBetrag"), QStringLiteral("4.800,00"));
    EXPECT_EQ(text("HeizVerbrMenge"), QStringLiteral("3000"));
    EXPECT_EQ(text("HeizBrennK"), QStringLiteral("4.800,00"));
    auto* hinweis = control<QLabel>(d, QStringLiteral("MengeHinweisLabel"));
    EXPECT_FALSE(hinweis->isHidden());
    EXPECT_TRUE(hinweis->text().startsWith(QStringLiteral("1 Buchung des Brennstoffkontos hat keine Brennstoffmenge (1.800,00 €)")))
        << hinweis->text().toStdString();
    control<QPushButton>(d, QStringLiteral("wButton"))->click();
    bild(d, QStringLiteral("THeizkostDlg_2_Heizkonto_ohne_Menge"));
    control<QPushButton>(d, QStringLiteral("wButton"))->click();
    // An unset house: §9, which a house with hot-water meters needs.
    EXPECT_TRUE(control<QRadioButton>(d, QStringLiteral("HeizPara9RButton"))->isChecked());
    EXPECT_TRUE(control<QLabel>(d, QStringLiteral("Label65"))->text().contains(QStringLiteral("der Gesamtheizkosten von 4.800,00 €")));
    bild(d, QStringLiteral("THeizkostDlg_3_Warmwasser_Para9"));
    Dataset& o = dm->ObjekteIBDataset;
    EXPECT_DOUBLE_EQ(Money::Round2(o.value(QStringLiteral("GESHEIZK")).toDouble() + o.value(QStringLiteral("GESWWK")).toDouble()), 4800.0);

    std::vector<report::ReportDocument> gedruckt;
    d.abrechnungsdialogVorbereiten = [&](TAbrAuswDlg& a) {
        a.druckAusgabe = [&](const report::ReportDocument& doc) {
            gedruckt.push_back(doc);
            return true;
        };
        a.sendeDialogAusfuehren = [&](TAbrEMailFaxDruckenDlg& s) {
            s.show();
            control<QPushButton>(s, QStringLiteral("cxButtonDruck"))->click();
            control<QPushButton>(s, QStringLiteral("OKBtn"))->click();
            return s.result();
        };
    };
    abrechnungsdialogBestaetigen();
    d.btnDruckHKAbrClick();
    ASSERT_EQ(gedruckt.size(), 4u) << m.texts().join(u'|').toStdString();
    const QRegularExpression betrag(QStringLiteral("Ihre Heiz-, Warmwasser- und Kaltwasserkosten\\s+([0-9.]+,[0-9]{2})"));
    double summe = 0.0;
    for (size_t i = 0; i < gedruckt.size(); ++i) {
        const QString brief = druckText(gedruckt[i], QStringLiteral("THeizKDlg_Heizkonto_%1").arg(i));
        const QRegularExpressionMatch t = betrag.match(brief);
        ASSERT_TRUE(t.hasMatch()) << brief.toStdString();
        summe += QLocale(QLocale::German).toDouble(t.captured(1));
    }
    EXPECT_DOUBLE_EQ(Money::Round2(summe), 4800.0);
    d.accept();
}

}
}

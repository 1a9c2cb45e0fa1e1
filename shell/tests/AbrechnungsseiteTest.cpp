#include "shell/tests/MainFixture.h"

#include "core/Messages.h"
#include "core/WindowRegistry.h"
#include "core/report/ReportData.h"
#include "shell/Abrechnungsschritte.h"
#include "shell/ui/MainCommands.h"
#include "shell/ui/Ribbon.h"
#include "shell/ui/RibbonPages.h"
#include "shell/ui/TMain.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolBox>
#include <stdexcept>

namespace domv::test {

// The kind rules of the settlement steps, by the house's management kind and the page's choice.
TEST(Abrechnungsschritte, KindsByManagementKindAndChoice)
{
    struct Fall {
        int objektArt;
        bool gemeinsam;
        int weg, wegSammel, wipl, wiplMenue;
    };
    const Fall faelle[] = {
        {1, true, 3, 1, 4, 4},
        {1, false, 3, 1, 4, 4},
        {2, true, 3, 3, 5, 5},
        {2, false, 2, 2, 4, 5},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(testing::Message() << "kind " << f.objektArt << (f.gemeinsam ? " gemeinsam" : " getrennt"));
        EXPECT_EQ(Abrechnungsschritte::wegArt(f.objektArt, f.gemeinsam), f.weg);
        EXPECT_EQ(Abrechnungsschritte::wegSammelArt(f.objektArt, f.gemeinsam), f.wegSammel);
        EXPECT_EQ(Abrechnungsschritte::wiplArt(f.objektArt, f.gemeinsam), f.wipl);
        EXPECT_EQ(Abrechnungsschritte::wiplGemeinsamArt(f.objektArt), f.wiplMenue);
    }
    EXPECT_EQ(Abrechnungsschritte::wegAssistentText(QStringLiteral("&WEG-Abrechnung")),
              QStringLiteral("&WEG-Abrechnung (Einzelabrechnung für Eigentümer)"));
    EXPECT_EQ(Abrechnungsschritte::wegAssistentText(QStringLiteral("WEG-Abrechnung (E/B getrennt)")), QStringLiteral("WEG-Abrechnung (E/B getrennt)"));
}

// The budget values reach the settlement dialog in their order until the first
// date that is not one; budget year and period text always follow.
TEST(Abrechnungsschritte, BudgetHandOverStopsAtTheFirstInvalidDate)
{
    const QString alle[] = {QStringLiteral("WiplVon"), QStringLiteral("WiplBis"), QStringLiteral("AltVon"), QStringLiteral("AltBis"),
                            QStringLiteral("RueckwirkendMonate"), QStringLiteral("WiplSpitze")};
    struct Fall {
        const char* name;
        int falsch; // index of the date made invalid (-1: none)
        const char* text;
        int uebergeben; // values of the group handed over
    };
    const Fall faelle[] = {
        {"all valid", -1, "", 6},
        {"old end invalid", 3, "31.02.2011", 3},
        {"old end empty", 3, "", 3},
        {"new begin invalid", 0, "1.1.2012x", 0},
        {"new end not a date", 1, "Jahr", 1},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        Abrechnungsschritte::WiplZeitraum z;
        z.neuVon = QStringLiteral("01.01.2012");
        z.neuBis = QStringLiteral("31.12.2012");
        z.altVon = QStringLiteral("01.01.2011");
        z.altBis = QStringLiteral("31.12.2011");
        z.monate = 3;
        z.spitze = true;
        QString* daten[] = {&z.neuVon, &z.neuBis, &z.altVon, &z.altBis};
        if (f.falsch >= 0)
            *daten[f.falsch] = QString::fromUtf8(f.text);
        const QVariantMap m = Abrechnungsschritte::wiplUebergabe(z, 2012);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(m.contains(alle[i]), i < f.uebergeben) << alle[i].toStdString();
        EXPECT_EQ(m.value(QStringLiteral("Wiplzeitraum")).toInt(), 2012);
        EXPECT_EQ(m.value(QStringLiteral("WiplZeitraumText")).toString(), z.neuVon + QStringLiteral(" bis ") + z.neuBis);
        if (f.uebergeben == 6) {
            EXPECT_EQ(m.value(QStringLiteral("AltBis")).toDate(), QDate(2011, 12, 31));
            EXPECT_EQ(m.value(QStringLiteral("RueckwirkendMonate")).toInt(), 3);
            EXPECT_EQ(m.value(QStringLiteral("WiplSpitze")).toString(), QStringLiteral("J"));
        }
    }
}

class Abrechnungsseite : public DreiHaeuserTest {
protected:
    void SetUp() override
    {
        DreiHaeuserTest::SetUp();
        if (HasFatalFailure())
            return;
        haus(8, QStringLiteral("Gartenweg"), 0);
        wohnung(2, 1, QStringLiteral("EG links"), QStringLiteral("Müller"), QStringLiteral("Berger"));
        wohnung(4, 1, QStringLiteral("1. OG"), {}, QStringLiteral("Hofmann"));
        wohnung(7, 1, QStringLiteral("Laden"), QStringLiteral("Bäckerei Korn"), QStringLiteral("Lehmann"));
        wohnung(8, 1, QStringLiteral("EG"), QStringLiteral("Brandt"));
        db().execute(QStringLiteral("update OBJEKTE set BKVON='2011-01-01', BKBIS='2011-12-31' where ONR=7"));
        db().commitRetaining();
        Vars->AktONR = 7;
        Vars->AktENR = 1;
        // The settlement dialog as settlements registers it: records what the page hands over.
        WindowRegistry::instance().add(QStringLiteral("TAbrAuswDlg"), [this](QVariantMap& f) {
            laeufe.push_back({Vars->AbrAuswArt, f.value(QStringLiteral("AbrAuswArt")).toInt(), f.value(QStringLiteral("AbrTitel")).toString(), f,
                              seitenVerborgen()});
            if (werfen)
                throw std::runtime_error("Abrechnung abgebrochen: Testfehler");
            return true;
        });
    }
    void TearDown() override
    {
        WindowRegistry::instance().remove(QStringLiteral("TAbrAuswDlg"));
        w.reset();
        DreiHaeuserTest::TearDown();
    }

    struct Lauf {
        int abrAuswArt; // TVars.AbrAuswArt while the dialog runs
        int art;        // the kind handed over
        QString titel;
        QVariantMap werte;
        bool verborgen; // page control and navigation bar hidden meanwhile
    };

    void fenster()
    {
        w = std::make_unique<TMain>();
        w->resize(1280, 800);
        w->AnsichtStarten();
    }
    void seiteZeigen(int onr)
    {
        w->AktObjektSetzen(onr, 1, true);
        w->findChild<Ribbon*>()->setCurrentIndex(RibbonPages::SeiteAbrechnungen);
    }
    bool seitenVerborgen() const
    {
        return w && w->findChild<QTabWidget*>(QStringLiteral("cxPageControlAbr"))->isHidden()
            && w->findChild<QToolBox*>(QStringLiteral("dxNavBarListen"))->isHidden();
    }
    void waehlen(const char* radio) { control<QRadioButton>(*w, QString::fromLatin1(radio))->setChecked(true); }
    MainCommands* befehle() const { return w->findChild<MainCommands*>(); }

    std::unique_ptr<TMain> w;
    std::vector<Lauf> laeufe;
    bool werfen = false;
};

// Which kind each settlement step asks for, with the page's title.
TEST_F(Abrechnungsseite, EveryRunGetsTheKindOfItsStepAndThePageTitle)
{
    struct Fall {
        const char* name;
        int onr;
        const char* radio; // choice on the page (nullptr: as the page starts)
        const char* befehl;
        int art;
        const char* titel;
    };
    const char* nk = "Nebenkostenabrechnung 01.01.2011 bis 31.12.2011";
    const char* weg = "WEG-Abrechnung 01.01.2010 bis 31.12.2010";
    const char* weg7 = "WEG-Abrechnung 01.01.2011 bis 31.12.2011";
    const Fall faelle[] = {
        {"tenants' settlement", 7, nullptr, "MietNKButtonClick", 1, nk},
        {"owners' association only", 4, nullptr, "WEGAbrButtonClick", 3, weg},
        {"both kinds, E/B gemeinsam", 7, "WEG_EBGemeinsamRadioButton", "WEGAbrButtonClick", 3, weg7},
        {"both kinds, E/B getrennt", 7, "WEG_EBgetrenntRadioButton", "WEGAbrButtonClick", 2, weg7},
        {"budget, owners' association only", 4, nullptr, "WiplEinzelnButtonClick", 4, "Wirtschaftsplan"},
        {"budget, both kinds, owners and tenants", 7, "WiplBewRadioButton", "WiplEinzelnButtonClick", 5, "Wirtschaftsplan"},
        {"budget, both kinds, owners", 7, "WiplEigRadioButton", "WiplEinzelnButtonClick", 4, "Wirtschaftsplan"},
    };
    fenster();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        seiteZeigen(f.onr);
        if (f.radio)
            waehlen(f.radio);
        laeufe.clear();
        w->BefehlAusfuehren(QString::fromLatin1(f.befehl), QStringLiteral("Schritt"));
        ASSERT_EQ(laeufe.size(), 1u);
        EXPECT_EQ(laeufe[0].art, f.art);
        EXPECT_EQ(laeufe[0].abrAuswArt, f.art);
        EXPECT_EQ(laeufe[0].titel, QString::fromUtf8(f.titel));
        EXPECT_TRUE(laeufe[0].verborgen);
        EXPECT_FALSE(seitenVerborgen());
    }
    // The budget run also carries the budget period (the budget year while the
    // budget-period dialog is missing).
    const int jahr = QDate::currentDate().year();
    EXPECT_EQ(laeufe[0].werte.value(QStringLiteral("WiplVon")).toDate(), QDate(jahr, 1, 1));
    EXPECT_EQ(laeufe[0].werte.value(QStringLiteral("AltBis")).toDate(), QDate(jahr - 1, 12, 31));
    EXPECT_EQ(laeufe[0].werte.value(QStringLiteral("WiplSpitze")).toString(), QStringLiteral("N"));
}

// With the budget-period dialog its period reaches the page and the individual
// plans; an old end that is no date stops them.
TEST_F(Abrechnungsseite, BudgetPeriodDialogFeedsThePageAndTheIndividualPlans)
{
    QString altBis = QStringLiteral("30.06.2012");
    std::vector<int> modi;
    WindowRegistry::instance().add(QStringLiteral("TWiplZeitDlg"), [&](QVariantMap& f) {
        modi.push_back(f.value(QStringLiteral("Modus")).toInt());
        f.insert(QStringLiteral("cxDateEdit1"), QStringLiteral("01.07.2012"));
        f.insert(QStringLiteral("cxDateEdit2"), QStringLiteral("30.06.2013"));
        f.insert(QStringLiteral("cxDateEdit3"), QStringLiteral("01.07.2011"));
        f.insert(QStringLiteral("cxDateEdit4"), altBis);
        f.insert(QStringLiteral("WiplSpitzeMonateCBox"), 2);
        f.insert(QStringLiteral("WiplSpitzeCheckBox"), true);
        return true;
    });
    fenster();
    seiteZeigen(7);
    auto* jahr = control<QLabel>(*w, QStringLiteral("WiplNeuesJahrButtonClickLabel"));
    EXPECT_EQ(jahr->text(), QStringLiteral("Jahr eingeben, eingestellt ist 01.07.2012 bis 30.06.2013"));

    w->BefehlAusfuehren(QStringLiteral("WiplEinzelnButtonClick"), QStringLiteral("Einzelwirtschaftspläne für Eigentümer erstellen. "));
    ASSERT_EQ(laeufe.size(), 1u);
    const QVariantMap& alle = laeufe[0].werte;
    EXPECT_EQ(alle.value(QStringLiteral("AltBis")).toDate(), QDate(2012, 6, 30));
    EXPECT_EQ(alle.value(QStringLiteral("RueckwirkendMonate")).toInt(), 3);
    EXPECT_EQ(alle.value(QStringLiteral("WiplSpitze")).toString(), QStringLiteral("J"));
    EXPECT_EQ(alle.value(QStringLiteral("WiplZeitraumText")).toString(), QStringLiteral("01.07.2012 bis 30.06.2013"));

    // A period text that is no date stops the individual plans with a message
    // instead of running them on the settlement dialog's defaults.
    altBis = QStringLiteral("31.06.2012");
    {
        MessageRecorder rec;
        w->BefehlAusfuehren(QStringLiteral("WiplEinzelnButtonClick"), QStringLiteral("Einzelwirtschaftspläne für Eigentümer erstellen. "));
        EXPECT_EQ(laeufe.size(), 1u);
        EXPECT_TRUE(rec.contains(QStringLiteral("\"31.06.2012\" kein gültiges Datum"))) << rec.texts().join(u'|').toStdString();
    }

    // "&1." shows the dialog (Modus 1) and the label takes its new period.
    modi.clear();
    w->BefehlAusfuehren(QStringLiteral("WiplNeuesJahrButtonClick"), QStringLiteral("Jahr eingeben"));
    EXPECT_EQ(modi, std::vector<int>{1});
    EXPECT_EQ(jahr->text(), QStringLiteral("Jahr eingeben, eingestellt ist 01.07.2012 - 30.06.2013"));
    WindowRegistry::instance().remove(QStringLiteral("TWiplZeitDlg"));
}

// The settlement assistants of the classic menu get their kind, the owners' one its label.
TEST_F(Abrechnungsseite, ClassicAssistantsGetTheirKind)
{
    struct Fall {
        int onr;
        const char* befehl;
        const char* caption;
        const char* fenster;
        int art;
        const char* label; // nullptr: not checked
    };
    const Fall faelle[] = {
        {2, "NKAbrechnungBewohnerClick", "&Nebenkostenabrechnung Bewohner", "TAbrStepDlg", 1, nullptr},
        {7, "WEGAbrechnunggetrenntClick", "WEG-Abrechnung (E/B getrennt)", "TWEGStepDlg", 2, "WEG-Abrechnung (E/B getrennt)"},
        {7, "WEGAbrechnungEBgemeinsamClick", "WEG-Abrechnung (E/B gemeinsam)", "TWEGStepDlg", 3, "WEG-Abrechnung (E/B gemeinsam)"},
        {4, "WEGAbrechnungEBgemeinsamClick", "&WEG-Abrechnung", "TWEGStepDlg", 3, "&WEG-Abrechnung (Einzelabrechnung für Eigentümer)"},
        {7, "WIPLgetrenntClick", "W&irtschaftsplan (Eigentümer)", "TWIPLStepDlg", 4, nullptr},
        {4, "WIPLgemeinsamClick", "&Wirtschaftsplan", "TWIPLStepDlg", 4, nullptr},
        {7, "WIPLgemeinsamClick", "Wir&tschaftsplan (E/B gemeinsam)", "TWIPLStepDlg", 5, nullptr},
    };
    fenster();
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.befehl);
        w->AktObjektSetzen(f.onr, 1, true);
        int art = -1, modus = -1;
        QString label;
        CommandRegistry::instance().add(QString::fromLatin1(f.fenster), [&](CommandCall& c) {
            art = Vars->AbrAuswArt;
            modus = c.modus;
            label = c.titel;
        });
        w->BefehlAusfuehren(QString::fromLatin1(f.befehl), QString::fromUtf8(f.caption));
        CommandRegistry::instance().remove(QString::fromLatin1(f.fenster));
        EXPECT_EQ(art, f.art);
        EXPECT_EQ(modus, f.art);
        if (f.label)
            EXPECT_EQ(label, QString::fromUtf8(f.label));
    }
}

// A run that fails shows the error and gives the page back.
TEST_F(Abrechnungsseite, AFailedRunShowsTheErrorAndThePage)
{
    fenster();
    seiteZeigen(7);
    werfen = true;
    MessageRecorder rec;
    w->BefehlAusfuehren(QStringLiteral("MietNKButtonClick"), QStringLiteral("Nebenkostenabrechnungen für Bewohner"));
    ASSERT_EQ(laeufe.size(), 1u);
    EXPECT_TRUE(laeufe[0].verborgen);
    EXPECT_TRUE(rec.contains(QStringLiteral("Testfehler"))) << rec.texts().join(u'|').toStdString();
    EXPECT_FALSE(seitenVerborgen());
    // The next run starts again.
    werfen = false;
    w->BefehlAusfuehren(QStringLiteral("WEGAbrButtonClick"), QStringLiteral("WEG-Abrechnung (Einzelabrechnung)"));
    EXPECT_EQ(laeufe.size(), 2u);
}

// The certificate of household services runs the settlement dialog with kind 60.
TEST_F(Abrechnungsseite, CertificateRunsTheSettlementWithKind60)
{
    db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, ABRVON, ABRBIS) values (7, 100100, '2011-01-01', '2011-12-31')"));
    fenster();
    seiteZeigen(7);
    w->BefehlAusfuehren(QStringLiteral("cxButtonHDBewClick"), QStringLiteral("Bescheinigung §35a"));
    ASSERT_EQ(laeufe.size(), 1u);
    EXPECT_EQ(laeufe[0].art, 60);
    EXPECT_EQ(laeufe[0].titel, QStringLiteral("Nebenkostenabrechnung 01.01.2011 bis 31.12.2011"));
    EXPECT_FALSE(seitenVerborgen());
}

// The tenants' collective list: the tenants of the current house by account,
// with the settlement period as heading.
TEST_F(Abrechnungsseite, TenantsCollectiveListHoldsTheHousesTenantsByAccount)
{
    const struct {
        int onr, knr;
        const char* name;
    } zeilen[] = {{7, 100300, "Cramer"}, {7, 100100, "Adler"}, {7, 200100, "Lehmann"}, {7, 100200, "Bauer"}, {8, 100100, "Brandt"}};
    for (const auto& z : zeilen)
        db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, KNRSTR, NAME, BKERG) values (:O, :K, :S, :N, 12.5)"),
                     {{QStringLiteral("O"), z.onr},
                      {QStringLiteral("K"), z.knr},
                      {QStringLiteral("S"), QString::number(z.knr)},
                      {QStringLiteral("N"), QString::fromUtf8(z.name)}});
    db().commitRetaining();
    fenster();
    seiteZeigen(7);
    std::vector<Abrechnungsschritte::Sammelliste> gedruckt;
    befehle()->sammellisteDrucken = [&](const Abrechnungsschritte::Sammelliste& l) { gedruckt.push_back(l); };
    MessageRecorder rec;
    w->BefehlAusfuehren(QStringLiteral("MietNKSammelClick"), QStringLiteral("Nebenkostenabrechnung als Sammelliste"));
    ASSERT_EQ(gedruckt.size(), 1u) << rec.texts().join(u'|').toStdString();
    const Abrechnungsschritte::Sammelliste& l = gedruckt[0];
    EXPECT_EQ(l.typ, QStringLiteral("TMIETSammelListe"));
    EXPECT_EQ(l.ueberschrift, QStringLiteral("Buchungszeitraum von 01.01.2011 bis 31.12.2011"));
    ASSERT_TRUE(l.zeilen);
    QStringList namen;
    for (int i = 0; i < l.zeilen->rowCount(); ++i)
        namen << l.zeilen->value(i, QStringLiteral("NAME")).toString();
    EXPECT_EQ(namen, (QStringList{QStringLiteral("Adler"), QStringLiteral("Bauer"), QStringLiteral("Cramer")}));
    EXPECT_TRUE(l.zeilen->fieldNames().contains(QStringLiteral("ABRVON"), Qt::CaseInsensitive));

    // The owners' lists read the procedures the database brings: the house's
    // bank development of the period and the owners' results.
    w->BefehlAusfuehren(QStringLiteral("WEGGeldButtonClick"), QStringLiteral("Veränderung des WEG-Geldbestandes, Entwicklung Bankkonten "));
    w->BefehlAusfuehren(QStringLiteral("WEGSammelListButtonClick"), QStringLiteral("WEG-Abrechnung als Sammelliste"));
    ASSERT_EQ(gedruckt.size(), 3u) << rec.texts().join(u'|').toStdString();
    EXPECT_TRUE(rec.messages.empty()) << rec.texts().join(u'|').toStdString();
    EXPECT_EQ(gedruckt[1].typ, QStringLiteral("TEntwicklungGeld"));
    EXPECT_EQ(gedruckt[1].ueberschrift, QStringLiteral("Jahresabrechnung 01.01.2011 - 31.12.2011 (Entwicklung Bankkonten)"));
    EXPECT_EQ(gedruckt[2].typ, QStringLiteral("TWEGSammelListe"));
    ASSERT_EQ(gedruckt[2].zeilen->rowCount(), 1);
    EXPECT_EQ(gedruckt[2].zeilen->value(0, QStringLiteral("NAME")).toString(), QStringLiteral("Lehmann"));
}

// The owners' collective list of a house of both kinds takes its IART from the page's choice.
TEST_F(Abrechnungsseite, OwnersCollectiveListHandsTheChoiceToItsProcedure)
{
    db().execute(QStringLiteral("create or alter procedure WEG_SAMMELLIST (IONR integer, IART integer) returns (ONR integer, ART integer) "
                                "as begin ONR = :IONR; ART = :IART; suspend; end"));
    db().commitRetaining();
    fenster();
    std::vector<Abrechnungsschritte::Sammelliste> gedruckt;
    befehle()->sammellisteDrucken = [&](const Abrechnungsschritte::Sammelliste& l) { gedruckt.push_back(l); };
    const struct {
        int onr;
        const char* radio;
        int iart;
    } faelle[] = {{4, nullptr, 1}, {7, "WEG_EBGemeinsamRadioButton", 3}, {7, "WEG_EBgetrenntRadioButton", 2}};
    for (const auto& f : faelle) {
        seiteZeigen(f.onr);
        if (f.radio)
            waehlen(f.radio);
        gedruckt.clear();
        w->BefehlAusfuehren(QStringLiteral("WEGSammelListButtonClick"), QStringLiteral("WEG-Abrechnung als Sammelliste"));
        ASSERT_EQ(gedruckt.size(), 1u);
        ASSERT_EQ(gedruckt[0].zeilen->rowCount(), 1);
        EXPECT_EQ(gedruckt[0].zeilen->value(0, QStringLiteral("ONR")).toInt(), f.onr);
        EXPECT_EQ(gedruckt[0].zeilen->value(0, QStringLiteral("ART")).toInt(), f.iart) << f.onr;
        EXPECT_EQ(gedruckt[0].typ, QStringLiteral("TWEGSammelListe"));
    }
}

// The overall budget plan: the print gets the house's options, and afterwards
// "WIPL (Alt)" takes the planned figures only when the user agrees.
TEST_F(Abrechnungsseite, OverallPlanCopiesPlannedFiguresOfTheHouseOnYes)
{
    for (int onr : {7, 8})
        for (int knr : {40100, 40200})
            db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, KKLASSE, EA, KBRUTTOWJ, OPBETRAG, RFREI1, KWBRUTTO, KWBRUTTOALT) "
                                        "values (:O, :K, 40, 0, 0, 0, 0, :W, 1) matching (ONR, KNR)"),
                         {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("W"), knr / 100 + onr}});
    db().execute(QStringLiteral("update OBJEKTE set WIDATENALT='J' where ONR=7"));
    db().commitRetaining();
    fenster();
    seiteZeigen(7);
    std::vector<QVariantMap> drucke;
    WindowRegistry::instance().add(QStringLiteral("TGesWiplPrForm"), [&](QVariantMap& f) {
        drucke.push_back(f);
        return true;
    });
    auto alt = [this](int onr) {
        return db().scalar(QStringLiteral("select list(KWBRUTTOALT, ',') from (select KWBRUTTOALT from KONTEN where ONR=:O and KNR in (40100, 40200) order by KNR)"),
                           {{QStringLiteral("O"), onr}})
            .toString();
    };
    MessageRecorder rec;
    rec.answers = {mrNo};
    w->BefehlAusfuehren(QStringLiteral("WiplGesButtonClick"), QStringLiteral("Gesamtwirtschaftsplan Haus erstellen."));
    ASSERT_EQ(drucke.size(), 1u);
    EXPECT_TRUE(drucke[0].value(QStringLiteral("WiDatenAlt")).toBool());
    EXPECT_TRUE(drucke[0].value(QStringLiteral("HeizIntern")).toBool());
    EXPECT_TRUE(rec.contains(QStringLiteral("in die Spalte \"WIPL (Alt)\" übernommen werden?")));
    db().rollbackRetaining();
    EXPECT_EQ(alt(7), QStringLiteral("1.00,1.00"));

    rec.answers = {mrYes};
    w->BefehlAusfuehren(QStringLiteral("WiplGesButtonClick"), QStringLiteral("Gesamtwirtschaftsplan Haus erstellen."));
    db().rollbackRetaining(); // the copy is committed by the step
    EXPECT_EQ(alt(7), QStringLiteral("408.00,409.00"));
    EXPECT_EQ(alt(8), QStringLiteral("1.00,1.00"));
    WindowRegistry::instance().remove(QStringLiteral("TGesWiplPrForm"));

    // Without the print form the step says so and asks nothing.
    rec.messages.clear();
    w->BefehlAusfuehren(QStringLiteral("WiplGesButtonClick"), QStringLiteral("Gesamtwirtschaftsplan Haus erstellen."));
    ASSERT_EQ(rec.messages.size(), 1u);
    EXPECT_EQ(rec.messages[0].text, funktionNichtVerfuegbarText(QStringLiteral("Gesamtwirtschaftsplan Haus erstellen.")));
}

// "Haus wechseln" to a house the page's combo does not list (another administrator's).
TEST_F(Abrechnungsseite, HouseChangeToAHouseMissingFromTheCombo)
{
    haus(9, QStringLiteral("Fremdhaus"), 1, 2);
    db().execute(QStringLiteral("insert into BUSCHLU (LFDNR, NR, ONR, MKRNR, BEZ) values (gen_id(BUSCHLU_LFDNR_GEN, 1), 1, 9, 0, 'Haus neun')"));
    db().commitRetaining();
    fenster();
    seiteZeigen(7);
    auto* combo = control<QComboBox>(*w, QStringLiteral("dxComboHausBoxAbr"));
    ASSERT_GE(combo->currentIndex(), 0);
    TVars::setHausPicker([](int& onr) {
        onr = 9;
        return true;
    });
    w->BefehlAusfuehren(QStringLiteral("dxBarButtonAbrHausWechselnClick"), QStringLiteral("Haus wechseln"));
    TVars::setHausPicker({});
    EXPECT_EQ(Vars->AktONR, 9);
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_EQ(AktObjektArt, 1) << "the house's data are loaded";
    EXPECT_EQ(Vars->Schluessel[1].Bezeichnung, QStringLiteral("Haus neun")) << "its keys are loaded";
    EXPECT_TRUE(control<QTabWidget>(*w, QStringLiteral("cxPageControlAbr"))->currentIndex() == 1) << "the page shows the owners' sheet";

    // Back to a listed house: its entry is selected.
    TVars::setHausPicker([](int& onr) {
        onr = 8;
        return true;
    });
    w->BefehlAusfuehren(QStringLiteral("dxBarButtonAbrHausWechselnClick"), QStringLiteral("Haus wechseln"));
    TVars::setHausPicker({});
    EXPECT_EQ(Vars->AktONR, 8);
    EXPECT_TRUE(combo->currentText().startsWith(QStringLiteral("008 "))) << combo->currentText().toStdString();
}

// Steps whose window another subsystem brings name that window while it is missing.
TEST_F(Abrechnungsseite, StepsOfMissingWindowsSayTheyAreNotAvailable)
{
    fenster();
    seiteZeigen(7);
    const char* schritte[] = {"MietUmlKontrollButtonClick", "MietKontrollButtonClick", "WEGRuecklagenButtonClick", "WEGKontrollListButtonClick",
                              "WEGAntZaehlerstaendeSpeichernClick", "cxButtonRLVermoegenClick", "WiplNeuesJahrButtonClick",
                              "WiplGelanteKostenButtonClick", "cxButton2aClick", "MietAnzZaehlerstaendeSpeichernButtonClick"};
    for (const char* s : schritte) {
        MessageRecorder rec;
        w->BefehlAusfuehren(QString::fromLatin1(s), QStringLiteral("Schritt"));
        ASSERT_EQ(rec.messages.size(), 1u) << s;
        EXPECT_EQ(rec.messages[0].text, funktionNichtVerfuegbarText(QStringLiteral("Schritt"))) << s;
        EXPECT_FALSE(seitenVerborgen()) << s;
    }
    // The control lists open in their mode: 3 from the tenants' sheet.
    int modus = 0;
    CommandRegistry::instance().add(QStringLiteral("TKontrollDlg"), [&](CommandCall& c) { modus = c.modus; });
    w->BefehlAusfuehren(QStringLiteral("MietKontrollButtonClick"), QStringLiteral("Schritt"));
    EXPECT_EQ(modus, 3);
    w->BefehlAusfuehren(QStringLiteral("WEGKontrollListButtonClick"), QStringLiteral("Schritt"));
    EXPECT_EQ(modus, -1);
    CommandRegistry::instance().remove(QStringLiteral("TKontrollDlg"));
}

// "Anteile und Zählerstände speichern, neues Wirtschaftsjahr eingeben": the
// snapshot first; the new year only after it was saved.
TEST_F(Abrechnungsseite, NewYearOfTheTenantsSheetFollowsASavedSnapshot)
{
    fenster();
    seiteZeigen(7);
    std::vector<QString> schritte;
    int antwort = mrCancel;
    CommandRegistry::instance().add(QStringLiteral("AnteileZaehlerstaendeSpeichern"), [&](CommandCall& c) {
        schritte.push_back(QStringLiteral("Sicherung %1").arg(c.onr));
        c.ergebnis = antwort;
    });
    WindowRegistry::instance().add(QStringLiteral("TNeuesWSDLG"), [&](QVariantMap&) {
        schritte.push_back(QStringLiteral("Neues Jahr"));
        return true;
    });
    w->BefehlAusfuehren(QStringLiteral("MietAnzZaehlerstaendeSpeichernButtonClick"), QStringLiteral("Schritt"));
    antwort = mrOk;
    w->BefehlAusfuehren(QStringLiteral("MietAnzZaehlerstaendeSpeichernButtonClick"), QStringLiteral("Schritt"));
    CommandRegistry::instance().remove(QStringLiteral("AnteileZaehlerstaendeSpeichern"));
    WindowRegistry::instance().remove(QStringLiteral("TNeuesWSDLG"));
    EXPECT_EQ(schritte, (std::vector<QString>{QStringLiteral("Sicherung 7"), QStringLiteral("Sicherung 7"), QStringLiteral("Neues Jahr")}));
}

// A click on a step's label runs the step; the three sheets of a house of both kinds.
TEST_F(Abrechnungsseite, LabelClickRunsTheTenantsSettlement)
{
    fenster();
    w->show();
    seiteZeigen(7);
    auto* label = control<QWidget>(*w, QStringLiteral("MietNKButtonClickLabel"));
    auto* seiten = control<QTabWidget>(*w, QStringLiteral("cxPageControlAbr"));
    seiten->setCurrentIndex(0);
    QTest::mouseClick(label, Qt::LeftButton);
    ASSERT_EQ(laeufe.size(), 1u);
    EXPECT_EQ(laeufe[0].abrAuswArt, 1);
    const char* namen[] = {"Abrechnungsseite_Nebenkosten", "Abrechnungsseite_WEG", "Abrechnungsseite_Wirtschaftsplan"};
    for (int i = 0; i < 3; ++i) {
        seiten->setCurrentIndex(i);
        QApplication::processEvents();
        w->grab().save(outputDir() + QStringLiteral("/") + QString::fromLatin1(namen[i]) + QStringLiteral(".png"));
    }
}

}

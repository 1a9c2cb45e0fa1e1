// The run of the settlement dialog on the test house of a whole settlement: from
// "&Weiter" through the fixed amounts to the results.
#include "settlements/tests/Abrechnungshaus.h"
#include "settlements/tests/Berichtsdatenbank.h"
#include "settlements/ui/TAbrAuswDlg.h"
#include "settlements/ui/TAbrEMailFaxDruckenDlg.h"
#include "settlements/ui/TFestBEdDlg.h"
#include "settlements/ui/THDGesBetragDlg.h"

#include "core/report/ReportStore.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestSupport.h"
#include "core/ui/TPreviewForm.h"
#include "core/ui/TQRDPrWasDlg.h"

#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace domv::test {
namespace {

class TAbrAuswDlgLaufTest : public AbrechnungshausTest {
protected:
    void SetUp() override
    {
        AbrechnungshausTest::SetUp();
        if (HasFatalFailure())
            return;
        auswahlVorgabenLoeschen();
        abrechnungshausAnlegen();
        db().execute(QStringLiteral("update OBJEKTE set BKVON='2013-01-01', BKBIS='2013-12-31', HKVON='2013-01-01', HKBIS='2013-12-31' where ONR=1"));
        db().commitRetaining();
    }
    // The dialog of a tenants' settlement with every person chosen.
    std::unique_ptr<TAbrAuswDlg> dialog()
    {
        Vars->AbrAuswArt = 1;
        auto d = std::make_unique<TAbrAuswDlg>(db());
        d->show();
        d->IncAllBtnClick();
        control<QRadioButton>(*d, QStringLiteral("RadioButton4"))->setChecked(true); // " nicht runden"
        control<QRadioButton>(*d, QStringLiteral("IstVZRadioButton"))->setChecked(true);
        return d;
    }
    // Answers the fixed amounts with the given button once the window is up.
    void festbetraege(const QString& knopf, bool* gezeigt)
    {
        QTimer::singleShot(0, [knopf, gezeigt] {
            auto* w = qobject_cast<TFestBEdDlg*>(QApplication::activeModalWidget());
            if (!w)
                return;
            *gezeigt = true;
            control<QPushButton>(*w, knopf)->click();
        });
    }
    int ergebnisse() { return wert(QStringLiteral("select count(*) from NKMASTER where ONR=1")).toInt(); }
};

TEST_F(TAbrAuswDlgLaufTest, WeiterComputesEveryChosenPersonAndAbbruchInTheFixedAmountsKeepsTheLastRun)
{
    auto d = dialog();
    ASSERT_GT(d->zielZeilen().size(), 0);
    MessageRecorder meldungen;
    bool gezeigt = false;
    festbetraege(QStringLiteral("dxBarButtonWeiter"), &gezeigt);
    ASSERT_TRUE(d->AbrechnungAusfuehren());
    EXPECT_TRUE(gezeigt) << "the house has accounts on meter keys";
    const int zeilen = ergebnisse();
    EXPECT_EQ(zeilen, d->zielZeilen().size());
    EXPECT_GT(wert(QStringLiteral("select BKANT from NKMASTER where ONR=1 and KNR=100200")).toDouble(), 0);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from NKANPASS where ONR=1 and KNR=100200")).toInt(), 2);
    ASSERT_FALSE(meldungen.texts().isEmpty());
    EXPECT_NE(meldungen.texts().last().indexOf(QStringLiteral("TBewAbrPr")), -1) << meldungen.texts().last().toStdString();
    const double berg = wert(QStringLiteral("select GESERG from NKGUTNA where ONR=1 and KNR=100200")).toDouble();
    EXPECT_NE(berg, 0);

    // "&Abbruch" in the fixed amounts: the last run's results stay.
    d = dialog();
    gezeigt = false;
    festbetraege(QStringLiteral("dxBarButtonAbbruch"), &gezeigt);
    EXPECT_FALSE(d->AbrechnungAusfuehren());
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(ergebnisse(), zeilen);
    EXPECT_GT(wert(QStringLiteral("select count(*) from NKDETAIL where ONR=1")).toInt(), 0);

    // A second run of the same period keeps the credits and arrears of that period.
    d = dialog();
    festbetraege(QStringLiteral("dxBarButtonWeiter"), &gezeigt);
    ASSERT_TRUE(d->AbrechnungAusfuehren());
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select GESERG from NKGUTNA where ONR=1 and KNR=100200")).toDouble(), berg);
    EXPECT_EQ(ergebnisse(), zeilen);
}


// The run's closing message names a person without meter row; his figures are settled with consumption 0.
TEST_F(TAbrAuswDlgLaufTest, TheRunNamesAPersonWithoutMeterRow)
{
    db().execute(QStringLiteral("delete from WZAEHLER where ONR=1 and KNR=100400"));
    db().commitRetaining();
    auto d = dialog();
    MessageRecorder meldungen;
    bool gezeigt = false;
    festbetraege(QStringLiteral("dxBarButtonWeiter"), &gezeigt);
    ASSERT_TRUE(d->AbrechnungAusfuehren());
    EXPECT_TRUE(meldungen.contains(QStringLiteral("Ohne Zählerzeile: B.004.00 Ebert nimmt am Zählerschlüssel 4 \"Wasser\", 5 \"Wärme\" teil")))
        << meldungen.texts().join(u'|').toStdString();
}

TEST_F(TAbrAuswDlgLaufTest, TheNewLastInvoiceNumberIsStoredOnlyWhenTakenOver)
{
    db().execute(QStringLiteral("update OBJEKTE set RECHNR=41, RECHNRSTR='NK-' where ONR=1"));
    db().commitRetaining();
    for (const bool uebernehmen : {false, true}) {
        SCOPED_TRACE(uebernehmen);
        auto d = dialog();
        auto* box = control<QCheckBox>(*d, QStringLiteral("RechNrCheckBox"));
        ASSERT_FALSE(box->isHidden());
        box->setChecked(true);
        MessageRecorder meldungen;
        meldungen.answers = {uebernehmen ? mrYes : mrNo};
        bool gezeigt = false;
        festbetraege(QStringLiteral("dxBarButtonWeiter"), &gezeigt);
        ASSERT_TRUE(d->AbrechnungAusfuehren());
        ASSERT_FALSE(meldungen.messages.empty());
        EXPECT_EQ(meldungen.messages.front().instruction, QStringLiteral("Neue letzte Rechnungsnummer in die Stammdaten übernehmen?"));
        const int anzahl = ergebnisse();
        // Every result carries its number, the first one after the stored last one.
        EXPECT_EQ(wert(QStringLiteral("select min(RECHNR) from NKMASTER where ONR=1")).toString(), QStringLiteral("NK-42"));
        EXPECT_EQ(wert(QStringLiteral("select count(distinct RECHNR) from NKMASTER where ONR=1")).toInt(), anzahl);
        EXPECT_EQ(wert(QStringLiteral("select RECHNR from OBJEKTE where ONR=1")).toInt(), uebernehmen ? 41 + anzahl : 41);
        EXPECT_EQ(Vars->RechNr, uebernehmen ? 41 + anzahl : 41);
        db().execute(QStringLiteral("update OBJEKTE set RECHNR=41 where ONR=1"));
        db().commitRetaining();
    }
}
}
}

namespace domv::test {
namespace {

// As a new user would: every tenant chosen, "&Weiter", "&Weiter" in the fixed
// amounts, then the preview of the shipped tenants' layout from the distribution window.
TEST_F(TAbrAuswDlgLaufTest, WeiterLeadsToThePreviewOfEveryTenantsSettlement)
{
    berichtsdatenbankOeffnen(dm->reportDatabase, dir.path());
    QDir().mkpath(outputDir());

    int aufrufe = 0;
    int seiten = 0;
    QString gewaehlt;
    // The distribution window follows the run; its "Vorschau" shows every settlement.
    auto vorschau = [&](TAbrEMailFaxDruckenDlg& s) -> int {
        ++aufrufe;
        gewaehlt = s.Berichtstyp;
        s.show();
        control<QPushButton>(s, QStringLiteral("cxButtonVorschau"))->click();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TPreviewForm*>(w); p && p->isVisible()) {
                seiten = p->pageCount();
                p->resize(900, 1100);
                p->setPage(1);
                p->grab().save(outputDir() + QStringLiteral("/nk_bewohner_vorschau_1.png"));
                p->setPage(2);
                p->grab().save(outputDir() + QStringLiteral("/nk_bewohner_vorschau_2.png"));
                p->close();
            }
        control<QPushButton>(s, QStringLiteral("OKBtn"))->click();
        return s.result();
    };
    auto d = dialog();
    d->sendeDialogAusfuehren = vorschau;
    bool gezeigt = false;
    QTimer::singleShot(0, [&gezeigt] {
        auto* w = qobject_cast<TFestBEdDlg*>(QApplication::activeModalWidget());
        if (!w)
            return;
        gezeigt = true;
        w->grab().save(outputDir() + QStringLiteral("/festbetraege.png"));
        control<QPushButton>(*w, QStringLiteral("dxBarButtonWeiter"))->click();
    });
    MessageRecorder meldungen;
    const bool gerechnet = d->AbrechnungAusfuehren();
    dm->reportDatabase.close();
    ASSERT_TRUE(gerechnet);
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(gewaehlt, QStringLiteral("TBewAbrPr"));
    EXPECT_EQ(aufrufe, 1);
    EXPECT_EQ(seiten, ergebnisse()) << "one page per tenant of the fixture house";
    for (const QString& m : meldungen.texts())
        EXPECT_FALSE(m.contains(QStringLiteral("nicht zur Verfügung"))) << m.toStdString();
}

// "Bescheinigung nach § 35 a EStG …" checked: after the settlements are printed
// the run opens the household-services statement of the run's kind and period;
// unchecked it does not.
TEST_F(TAbrAuswDlgLaufTest, TheCertificateBoxOpensTheStatementAfterTheRun)
{
    const QString ohneZweiten = QStringLiteral("select count(*) from KONTEN where ONR=1 and (KUSCHLNR2 is null or KUSCHLNR2=0 or KUSCHLPROZ2=0)");
    ASSERT_GT(wert(ohneZweiten).toInt(), 0);
    berichtsdatenbankOeffnen(dm->reportDatabase, dir.path(), false);
    struct Schliessen {
        Database& db;
        ~Schliessen() { db.close(); }
    } schliessen{dm->reportDatabase};
    for (const bool an : {true, false}) {
        SCOPED_TRACE(an ? "checked" : "unchecked");
        auto d = dialog();
        auto* box = control<QCheckBox>(*d, QStringLiteral("HDBescheinigungCBox"));
        ASSERT_TRUE(box->isVisibleTo(d.get()));
        box->setChecked(an);
        QStringList reihenfolge;
        d->sendeDialogAusfuehren = [&](TAbrEMailFaxDruckenDlg& s) {
            reihenfolge << s.Berichtstyp;
            return int(mrOk);
        };
        QString titel, zeitraum;
        int art = 0;
        // The fixed amounts come first, then (checked) the statement, closed unchanged.
        QTimer antwort;
        antwort.setInterval(20);
        QObject::connect(&antwort, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* f = qobject_cast<TFestBEdDlg*>(w)) {
                control<QPushButton>(*f, QStringLiteral("dxBarButtonWeiter"))->click();
            } else if (auto* h = qobject_cast<THDGesBetragDlg*>(w)) {
                reihenfolge << QStringLiteral("THDGesBetragDlg");
                titel = h->windowTitle();
                zeitraum = control<QLabel>(*h, QStringLiteral("LabelDatum"))->text();
                art = h->parameter.basisArt;
                control<QPushButton>(*h, QStringLiteral("CancelBtn"))->click();
            }
        });
        antwort.start();
        MessageRecorder meldungen;
        ASSERT_TRUE(d->AbrechnungAusfuehren());
        antwort.stop();
        if (an) {
            EXPECT_EQ(reihenfolge, (QStringList{QStringLiteral("TBewAbrPr"), QStringLiteral("THDGesBetragDlg")}));
            EXPECT_TRUE(titel.startsWith(QStringLiteral("Bescheinigungen haushaltsnahe Dienstleistungen lt. §35a - Objekt "))) << titel.toStdString();
            EXPECT_EQ(zeitraum, QStringLiteral("Abrechnung 01.01.2013 bis 31.12.2013"));
            EXPECT_EQ(art, 1);
            EXPECT_EQ(wert(QString(ohneZweiten).replace(QStringLiteral("KUSCHLPROZ2=0"), QStringLiteral("KUSCHLPROZ2=0 and KUSCHLNR2<>-1"))).toInt(), 0)
                << "a missing second key is marked -1";
            EXPECT_EQ(Vars->AbrAuswArt, 1) << "the settlement kind is back after the certificates";
        } else {
            EXPECT_EQ(reihenfolge, QStringList{QStringLiteral("TBewAbrPr")});
        }
        d->reject();
        EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readBool(QStringLiteral("ABRAUSW"), QStringLiteral("HDBESCHEINIGUNG"), !an), an)
            << "the choice is kept for the next run when the dialog closes";
    }
}

// After an owners' run with owners and tenants settled separately the owners print
// first; only a house with both management kinds asks for the tenants, whose
// letters then hold the tenants alone.
TEST_F(TAbrAuswDlgLaufTest, OwnersRunAsksForTheTenantsOnlyInAMixedHouse)
{
    {
        auto d = dialog();
        bool gezeigt = false;
        festbetraege(QStringLiteral("dxBarButtonWeiter"), &gezeigt);
        MessageRecorder stumm;
        ASSERT_TRUE(d->AbrechnungAusfuehren());
    }
    // One owner's result beside the tenants' of the run.
    db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, ALT, NAME, GESERG) values (1, 200100, 'N', 'Eigentümer Eins', 12.5)"));
    berichtsdatenbankOeffnen(dm->reportDatabase, dir.path(), false);
    const QString frage = QStringLiteral("Wollen Sie jetzt die Abrechnung für die Bewohner erstellen?");
    const int bewohner = wert(QStringLiteral("select count(*) from NKMASTER where ONR=1 and KNR<200000")).toInt();
    struct Fall {
        const char* name;
        int bsonst;
        int antwort;
        QStringList typen;
        bool gefragt;
    } faelle[] = {
        {"owners-only house", 1, mrYes, {QStringLiteral("TEBGetrennt")}, false},
        {"mixed house, No", 2, mrNo, {QStringLiteral("TEBGetrennt")}, true},
        {"mixed house, Yes", 2, mrYes, {QStringLiteral("TEBGetrennt"), QStringLiteral("TBewAbrPr")}, true},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        db().execute(QStringLiteral("update OBJEKTE set BSONST=:A where ONR=1"), {{QStringLiteral("A"), f.bsonst}});
        Vars->AbrAuswArt = 2;
        TAbrAuswDlg d(db());
        d.show(); // reads the house
        QStringList typen;
        std::vector<int> seiten;
        d.sendeDialogAusfuehren = [&](TAbrEMailFaxDruckenDlg& s) {
            const QString typ = s.Berichtstyp;
            typen << typ;
            QByteArray text;
            for (const auto& l : report::ReportStore::shippedLayouts())
                if (l.entry.typ == typ)
                    text = l.text;
            seiten.push_back(report::prepareReport(text, d.druckBinder(), {}, {}).pageCount());
            return int(mrOk);
        };
        MessageRecorder m;
        m.answers = {f.antwort};
        d.AbrechnungDrucken(2);
        EXPECT_EQ(typen, f.typen);
        bool gefragt = false;
        for (const Message& x : m.messages)
            gefragt = gefragt || x.instruction == frage || x.text == frage;
        EXPECT_EQ(gefragt, f.gefragt);
        ASSERT_EQ(seiten.size(), size_t(f.typen.size()));
        EXPECT_EQ(seiten[0], 1) << "the owners' letters hold the owner alone";
        if (seiten.size() > 1) {
            EXPECT_EQ(seiten[1], bewohner) << "the tenants' letters hold the tenants alone";
        }
    }
}
}
}

// The year-end work of a house as a property manager does it: the two settlement
// assistants with their collective lists, and the snapshots of shares and
// meter readings saved, loaded and deleted.
#include "settlements/tests/Berichtsdatenbank.h"
#include "settlements/tests/SettlementsFixture.h"
#include "settlements/ui/JahresabschlussRegistration.h"
#include "settlements/ui/TAbrAuswDlg.h"
#include "settlements/ui/TAbrStepDlg.h"
#include "settlements/ui/TAntLoadDlg.h"
#include "settlements/ui/TAntSaveDlg.h"
#include "settlements/ui/TWEGStepDlg.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/IniFile.h"
#include "core/WindowRegistry.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportDocument.h"
#include "core/report/ReportPrinter.h"
#include "core/report/ReportTexts.h"
#include "core/report/ReportStore.h"
#include "core/schema/SchemaScripts.h"
#include "core/testing/TestSupport.h"
#include "core/ui/TPreviewForm.h"
#include "core/ui/TQRDPrWasDlg.h"
#include "masterdata/Einheiten.h"
#include "masterdata/Zaehlerstaende.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTimer>

namespace domv::test {
namespace {

namespace Z = Zaehlerstaende;

class JahresabschlussTest : public SettlementsTest {
protected:
    std::vector<Abrechnungsschritte::Sammelliste> listen;

    void SetUp() override
    {
        SettlementsTest::SetUp();
        if (HasFatalFailure())
            return;
        haus(12, 1, QStringLiteral("Birkenhof"));
        haus(13, 2, QStringLiteral("Ulmenhof"));
        db().execute(QStringLiteral("update OBJEKTE set BKVON='2013-01-01', BKBIS='2013-12-31' where ONR in (12, 13)"));
        for (int enr : {1, 2})
            Einheiten::anlegen(db(), 12, enr);
        db().commitRetaining();
        aktuellesHaus(12);
        Vars->AnzHaeuser = 2;
        Vars->AktHausText = QStringLiteral("012 -> Birkenhof");
        registerJahresabschluss(nullptr);
    }
    void TearDown() override
    {
        for (const char* id : {"TAbrStepDlg", "TWEGStepDlg", "AnteileZaehlerstaendeSpeichern", "AnteileuZhlerstndeladen1Click"})
            CommandRegistry::instance().remove(QString::fromLatin1(id));
        SettlementsTest::TearDown();
    }
    // Runs body on the next modal window of type T once it is shown.
    template <class T>
    void beantworten(std::function<void(T&)> body)
    {
        QTimer::singleShot(0, [body] {
            auto* w = qobject_cast<T*>(QApplication::activeModalWidget());
            if (!w) {
                ADD_FAILURE() << "no modal window";
                if (QApplication::activeModalWidget())
                    QApplication::activeModalWidget()->close();
                return;
            }
            body(*w);
        });
    }
    void bank(int nr, int knr, const QString& kurz, int onr = 12)
    {
        db().execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, KONTO) values (:N, 0, :K, '1')"),
                     {{QStringLiteral("N"), nr}, {QStringLiteral("K"), kurz}});
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KKLASSE, BANKNR, KBRUTTOWJ, OPBETRAG, RFREI1) values (:O, :K, :B, 20, :N, 0, 0, 0)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("B"), kurz}, {QStringLiteral("N"), nr}});
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (:O, :N, :K)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("N"), nr}, {QStringLiteral("K"), knr}});
    }
    void buchen(int kSoll, int kHaben, double betrag, const QDate& d)
    {
        db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, TEXT) "
                                    "values (gen_id(BUCHUNG_BNR_GEN, 1), 12, 12, :S, :H, :D, :D, :B, 'Buchung')"),
                     {{QStringLiteral("S"), kSoll}, {QStringLiteral("H"), kHaben}, {QStringLiteral("D"), d}, {QStringLiteral("B"), betrag}});
    }
    void ergebnis(int onr, int knr, const char* name, double kosten, double vz)
    {
        db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, KNRSTR, NAME, ABRVON, ABRBIS, HAUSGANT, ENTRL_ANTEIL, BKANT, HKANT, HAUSGVZ, "
                                    "GESERG, HGNEUVZ) values (:O, :K, :S, :N, '2013-01-01', '2013-12-31', :KO, 10, 40, 20, :V, :E, 95)"),
                     {{QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("S"), TVars::KNRToStr(knr)},
                      {QStringLiteral("N"), QString::fromUtf8(name)}, {QStringLiteral("KO"), kosten}, {QStringLiteral("V"), vz},
                      {QStringLiteral("E"), vz - kosten + 10}});
    }
    QString nachricht(const MessageRecorder& rec) { return rec.texts().join(u'|'); }
};

// "Entwicklung Bankkonten": per bank or cash account of the house the opening
// balance, the money in and out and the closing balance of the period, which the
// owners' step 4 asks for 01.01. to 31.12. with the day after as DTBIS_PLUSEINS.
TEST_F(JahresabschlussTest, BankDevelopmentAddsUpPerAccountOverThePeriod)
{
    bank(21, 1800, QStringLiteral("Girokonto"));
    bank(22, 1900, QStringLiteral("Kasse"));
    bank(23, 1800, QStringLiteral("Fremd"), 13);
    buchen(1800, 4000, 1000, QDate(2012, 6, 1));   // before the period
    buchen(1800, 4000, 250, QDate(2013, 1, 1));    // first day
    buchen(4000, 1800, 80, QDate(2013, 12, 31));   // last day
    buchen(1900, 1800, 30, QDate(2013, 7, 1));     // transfer to the cash
    buchen(1800, 4000, 999, QDate(2014, 1, 1));    // after the period
    db().commitRetaining();

    TWEGStepDlg dlg(db());
    dlg.listeDrucken = [this](const Abrechnungsschritte::Sammelliste& l) { listen.push_back(l); };
    dlg.show();
    EXPECT_EQ(dlg.bkBisPlusEins(), QDate(2014, 1, 1));
    control<QPushButton>(dlg, QStringLiteral("WEGGeldButton"))->click();
    ASSERT_EQ(listen.size(), 1u);
    const Abrechnungsschritte::Sammelliste& l = listen[0];
    EXPECT_EQ(l.typ, QStringLiteral("TEntwicklungGeld"));
    EXPECT_EQ(l.ueberschrift, QStringLiteral("Jahresabrechnung 01.01.2013 - 31.12.2013 (Entwicklung Bankkonten)"));
    EXPECT_EQ(l.haus, QStringLiteral("012 -> Birkenhof"));
    ASSERT_TRUE(l.zeilen);
    ASSERT_EQ(l.zeilen->rowCount(), 2) << "the other house's bank is not listed";
    const struct {
        const char* kurz;
        double anfang, ein, aus, ende;
    } erwartet[] = {{"Girokonto", 1000, 250, 110, 1140}, {"Kasse", 0, 30, 0, 30}};
    for (int i = 0; i < 2; ++i) {
        auto v = [&](const char* f) { return l.zeilen->value(i, QString::fromLatin1(f)).toDouble(); };
        EXPECT_EQ(l.zeilen->value(i, QStringLiteral("KURZBEZ")).toString(), QString::fromLatin1(erwartet[i].kurz));
        EXPECT_DOUBLE_EQ(v("ANFANGSBESTAND"), erwartet[i].anfang) << i;
        EXPECT_DOUBLE_EQ(v("EINGAENGE"), erwartet[i].ein) << i;
        EXPECT_DOUBLE_EQ(v("AUSGAENGE"), erwartet[i].aus) << i;
        EXPECT_DOUBLE_EQ(v("ENDBESTAND"), erwartet[i].ende) << i;
        EXPECT_DOUBLE_EQ(v("ANFANGSBESTAND") + v("EINGAENGE") - v("AUSGAENGE"), v("ENDBESTAND")) << i;
        EXPECT_EQ(l.zeilen->value(i, QStringLiteral("ENDETEXT")).toString(), QStringLiteral("Stand 31.12.2013"));
    }
}

// The owners' collective list: IART 2 for "E/B getrennt", 1 for "E/B gemeinsam"
// in an owners-only house and 3 in a house of both kinds; owners only, from the
// stored results.
TEST_F(JahresabschlussTest, OwnersCollectiveListTakesItsKindFromTheCommand)
{
    for (int onr : {12, 13}) {
        ergebnis(onr, 200200, "Zeller, Bernd", 600, 500);
        ergebnis(onr, 200100, "Adam, Clara", 400, 450);
        ergebnis(onr, 100100, "Mieter, Max", 100, 100);
    }
    db().commitRetaining();
    const struct {
        int onr, art, iart;
        double umlagefaehig;
    } faelle[] = {{12, 3, 1, 0}, {13, 3, 3, 60}, {13, 2, 2, 60}, {12, 2, 2, 60}};
    for (const auto& f : faelle) {
        aktuellesHaus(f.onr);
        Vars->AbrAuswArt = f.art;
        listen.clear();
        TWEGStepDlg dlg(db());
        dlg.listeDrucken = [this](const Abrechnungsschritte::Sammelliste& l) { listen.push_back(l); };
        dlg.show();
        control<QPushButton>(dlg, QStringLiteral("WEGSammelListButton"))->click();
        ASSERT_EQ(listen.size(), 1u);
        const report::ReportRows& z = *listen[0].zeilen;
        EXPECT_EQ(listen[0].typ, QStringLiteral("TWEGSammelListe"));
        ASSERT_EQ(z.rowCount(), 2) << f.onr;
        EXPECT_EQ(z.value(0, QStringLiteral("NAME")).toString(), QStringLiteral("Adam, Clara"));
        EXPECT_EQ(z.value(0, QStringLiteral("ART")).toInt(), f.iart) << f.onr << " " << f.art;
        EXPECT_DOUBLE_EQ(z.value(0, QStringLiteral("KOSTEN")).toDouble(), 390.0);
        EXPECT_DOUBLE_EQ(z.value(0, QStringLiteral("UMLAGEFAEHIG")).toDouble(), f.umlagefaehig);
        EXPECT_DOUBLE_EQ(z.value(1, QStringLiteral("ERGEBNIS")).toDouble(), -90.0);
    }
    EXPECT_EQ(TWEGStepDlg::sammelArt(2, 1), 2);
}

// The tenants' collective list: the tenants of the house by account from the
// stored results, printed with their costs, advances and results.
TEST_F(JahresabschlussTest, TenantsCollectiveListPrintsTheTenantsResults)
{
    aktuellesHaus(13);
    const struct {
        int knr;
        const char* name;
        double bk, vz;
    } mieter[] = {{100200, "Brandt, Eva", 812.40, 900}, {100100, "Acker, Tom", 1204.10, 1100}};
    for (const auto& m : mieter)
        db().execute(QStringLiteral("insert into NKMASTER (ONR, KNR, KNRSTR, NAME, ABRVON, ABRBIS, IHRABRVON, IHRABRBIS, BKANT, HKANT, BKVZ, HKVZ, "
                                    "BKERG, HKERG) values (13, :K, :S, :N, '2013-01-01', '2013-12-31', '2013-01-01', '2013-12-31', :B, 0, :V, 0, :E, 0)"),
                     {{QStringLiteral("K"), m.knr}, {QStringLiteral("S"), TVars::KNRToStr(m.knr)}, {QStringLiteral("N"), QString::fromUtf8(m.name)},
                      {QStringLiteral("B"), m.bk}, {QStringLiteral("V"), m.vz}, {QStringLiteral("E"), m.vz - m.bk}});
    ergebnis(13, 200100, "Eigner, Ulf", 400, 450);
    TAbrStepDlg dlg(db());
    dlg.listeDrucken = [this](const Abrechnungsschritte::Sammelliste& l) { listen.push_back(l); };
    dlg.show();
    control<QPushButton>(dlg, QStringLiteral("Button2"))->click();
    ASSERT_EQ(listen.size(), 1u);
    ASSERT_EQ(listen[0].zeilen->rowCount(), 2) << "tenants only";
    EXPECT_EQ(listen[0].typ, QStringLiteral("TMIETSammelListe"));

    QByteArray layout;
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == QLatin1String("TMIETSammelListe"))
            layout = s.text;
    ASSERT_FALSE(layout.isEmpty());
    report::ReportTexts texte;
    texte.BerichtZeitraum = listen[0].ueberschrift;
    texte.BerichtHaus = QStringLiteral("013 -> Ulmenhof");
    auto zeilen = listen[0].zeilen;
    const report::ReportDocument doc = report::prepareReport(
        layout, [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("ListenIBQuery"), zeilen.get()); }, texte, {});
    QDir().mkpath(outputDir());
    const QString pdf = outputDir() + QStringLiteral("/TMIETSammelListe.pdf");
    ASSERT_TRUE(doc.writePdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* t : {"Nebenkostenabrechnung - Sammelliste", "Buchungszeitraum von 01.01.2013 bis 31.12.2013", "Acker, Tom", "Brandt, Eva",
                          "2.016,50", "2.000,00", "-104,10", "87,60"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Eigner")));
    EXPECT_LT(text.indexOf(QStringLiteral("Acker")), text.indexOf(QStringLiteral("Brandt"))) << "by account";
}

// The period is read when an assistant is first shown: hiding and showing it
// around a step keeps it, a new opening reads it again.
TEST_F(JahresabschlussTest, AssistantsReadThePeriodOncePerOpening)
{
    TWEGStepDlg weg(db());
    TAbrStepDlg abr(db());
    for (QWidget* w : {static_cast<QWidget*>(&weg), static_cast<QWidget*>(&abr)}) {
        w->show();
        EXPECT_EQ(control<QLabel>(*w, QStringLiteral("ZeitLabel"))->text(), QStringLiteral("01.01.2013 bis 31.12.2013"));
    }
    db().execute(QStringLiteral("update OBJEKTE set BKVON='2014-01-01', BKBIS='2014-12-31' where ONR=12"));
    for (QWidget* w : {static_cast<QWidget*>(&weg), static_cast<QWidget*>(&abr)}) {
        w->hide();
        w->show();
        EXPECT_EQ(control<QLabel>(*w, QStringLiteral("ZeitLabel"))->text(), QStringLiteral("01.01.2013 bis 31.12.2013"));
    }
    EXPECT_EQ(weg.bkBis(), QDate(2013, 12, 31));
    TWEGStepDlg neu(db());
    neu.show();
    EXPECT_EQ(control<QLabel>(neu, QStringLiteral("ZeitLabel"))->text(), QStringLiteral("01.01.2014 bis 31.12.2014"));
    EXPECT_EQ(neu.bkBisPlusEins(), QDate(2015, 1, 1));
}

// Step 1 of both assistants: the settlement dialog with the kind's title and the
// period; the owners' assistant is hidden meanwhile and shown again.
TEST_F(JahresabschlussTest, StepOneRunsTheSettlementDialogWithThePeriodTitle)
{
    MessageRecorder rec;
    QStringList titel;
    bool verborgen = false;
    const auto antwort = [&](QWidget* assistent) {
        QTimer::singleShot(0, [&, assistent] {
            auto* d = qobject_cast<TAbrAuswDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            titel << d->AbrTitel;
            verborgen = !assistent->isVisible();
            d->reject();
        });
    };
    TWEGStepDlg weg(db());
    weg.show();
    antwort(&weg);
    control<QPushButton>(weg, QStringLiteral("WEGAbrButton"))->click();
    EXPECT_TRUE(verborgen);
    EXPECT_TRUE(weg.isVisible());
    Vars->AbrAuswArt = 1;
    TAbrStepDlg abr(db());
    abr.show();
    antwort(&abr);
    control<QPushButton>(abr, QStringLiteral("Button1"))->click();
    EXPECT_EQ(titel, (QStringList{QStringLiteral("WEG-Abrechnung 01.01.2013 bis 31.12.2013"),
                                  QStringLiteral("Nebenkostenabrechnung 01.01.2013 bis 31.12.2013")}));
}

// Steps that open other windows name them while missing; the tenants' step 6
// without any house says so first; the step 7 enters the new year only after a saved snapshot.
TEST_F(JahresabschlussTest, RentalStepsOpenTheirWindows)
{
    TAbrStepDlg dlg(db());
    dlg.show();
    {
        Vars->AnzHaeuser = 0;
        MessageRecorder rec;
        control<QPushButton>(dlg, QStringLiteral("Button6"))->click();
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(rec.messages[0].instruction, QStringLiteral("Noch kein Haus angelegt."));
        EXPECT_EQ(rec.messages[0].text, QStringLiteral("Legen Sie zuerst ein neues Haus unter Register Verwaltung -> Gruppe Haus -> Schalter Neu an."));
        Vars->AnzHaeuser = 2;
    }
    std::vector<std::pair<QString, int>> laeufe;
    for (const char* id : {"TUmKonWasForm", "TKontrollDlg", "MietGNButtonClick", "TGeldAnpDlg"})
        CommandRegistry::instance().add(QString::fromLatin1(id), [&laeufe, id](CommandCall& c) { laeufe.push_back({QString::fromLatin1(id), c.modus}); });
    for (const char* b : {"Button3", "Button4", "Button5", "Button6"})
        control<QPushButton>(dlg, QString::fromLatin1(b))->click();
    for (const char* id : {"TUmKonWasForm", "TKontrollDlg", "MietGNButtonClick", "TGeldAnpDlg"})
        CommandRegistry::instance().remove(QString::fromLatin1(id));
    EXPECT_EQ(laeufe, (std::vector<std::pair<QString, int>>{
                          {QStringLiteral("TUmKonWasForm"), -1}, {QStringLiteral("TKontrollDlg"), 3}, {QStringLiteral("MietGNButtonClick"), -1},
                          {QStringLiteral("TGeldAnpDlg"), 1}}));

    // Step 7: cancelling the snapshot leaves the new year alone; saving opens it.
    int neuesJahr = 0;
    WindowRegistry::instance().add(QStringLiteral("TNeuesWSDLG"), [&](QVariantMap&) {
        ++neuesJahr;
        return true;
    });
    beantworten<TAntSaveDlg>([](TAntSaveDlg& s) { control<QPushButton>(s, QStringLiteral("CancelBtn"))->click(); });
    control<QPushButton>(dlg, QStringLiteral("Button7"))->click();
    EXPECT_EQ(neuesJahr, 0);
    MessageRecorder rec;
    beantworten<TAntSaveDlg>([](TAntSaveDlg& s) { control<QPushButton>(s, QStringLiteral("OKBtn"))->click(); });
    control<QPushButton>(dlg, QStringLiteral("Button7"))->click();
    EXPECT_EQ(neuesJahr, 1);
    EXPECT_EQ(Z::sicherungen(db(), 12), (QStringList{QStringLiteral("12 - Jahr 2013")}));
    WindowRegistry::instance().remove(QStringLiteral("TNeuesWSDLG"));
    bild(dlg, QStringLiteral("TAbrStepDlg"));
}

// Saving: the default name, an empty name refused, an existing name overwritten
// only on "Ja", the message with the name typed.
TEST_F(JahresabschlussTest, SavingAskBeforeOverwritingAndKeepsTheOldSnapshotOnNo)
{
    {
        TAntSaveDlg dlg(db(), 12);
        EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("BezEdit"))->text(), QStringLiteral("Jahr 2013"));
        EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("HausLabel"))->text(), QStringLiteral("12 - "));
        EXPECT_EQ(dlg.bez(), QStringLiteral("12 - Jahr 2013"));
        EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("BezEdit"))->maxLength(), 25);
        control<QLineEdit>(dlg, QStringLiteral("BezEdit"))->setText(QStringLiteral("  "));
        MessageRecorder rec;
        dlg.OKBtnClick();
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(rec.messages[0].instruction, QStringLiteral("Bitte eine Bezeichnung eingeben."));
        EXPECT_NE(dlg.result(), QDialog::Accepted);
    }
    db().execute(QStringLiteral("update ANTEILE set S52=100 where ONR=12"));
    {
        MessageRecorder rec;
        beantworten<TAntSaveDlg>([](TAntSaveDlg& s) {
            bild(s, QStringLiteral("TAntSaveDlg"));
            control<QPushButton>(s, QStringLiteral("OKBtn"))->click();
        });
        EXPECT_TRUE(TAntSaveDlg::Ausfuehren(db(), 12, nullptr));
        EXPECT_EQ(nachricht(rec),
                  QStringLiteral("Die Anteile und Zählerstände aller Wohnungen wurden unter der Bezeichnung \"Jahr 2013\" gespeichert."));
    }
    db().execute(QStringLiteral("update ANTEILE set S52=200 where ONR=12"));
    const QString alt = QStringLiteral("select count(*) from ANTBACK where ONR=12 and BEZ='12 - Jahr 2013' and S52=%1");
    {
        TAntSaveDlg dlg(db(), 12);
        dlg.show();
        MessageRecorder rec;
        rec.answers = {mrNo};
        dlg.OKBtnClick();
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(rec.messages[0].instruction, QStringLiteral("Sicherung überschreiben?"));
        EXPECT_EQ(rec.messages[0].title, QStringLiteral("Eine Sicherung mit dieser Bezeichnung ist bereits vorhanden."));
        EXPECT_TRUE(dlg.isVisible()) << "the dialog stays open";
        EXPECT_GT(db().scalar(alt.arg(100)).toInt(), 0);
    }
    {
        MessageRecorder rec;
        rec.answers = {mrYes};
        beantworten<TAntSaveDlg>([](TAntSaveDlg& s) { control<QPushButton>(s, QStringLiteral("OKBtn"))->click(); });
        EXPECT_TRUE(TAntSaveDlg::Ausfuehren(db(), 12, nullptr));
        EXPECT_EQ(db().scalar(alt.arg(100)).toInt(), 0) << "the old snapshot is replaced";
        EXPECT_GT(db().scalar(alt.arg(200)).toInt(), 0);
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ANTBACK where ONR=12")).toInt(),
                  db().scalar(QStringLiteral("select count(*) from ANTEILE where ONR=12")).toInt());
    }
}

// Loading and deleting: an empty list refuses, the chosen snapshot comes back
// and the keys are repaired, a deletion asks first.
TEST_F(JahresabschlussTest, LoadingRestoresTheChosenSnapshotAndDeletingAsks)
{
    {
        TAntLoadDlg dlg(db(), 12);
        MessageRecorder rec;
        dlg.OKBtnClick();
        ASSERT_EQ(rec.messages.size(), 1u);
        EXPECT_EQ(rec.messages[0].instruction, QStringLiteral("Laden nicht möglich."));
        EXPECT_EQ(rec.messages[0].text, QStringLiteral("Für dieses Haus wurden noch keine Anteile und Zählerstände gespeichert."));
        dlg.BitBtnDelClick();
        EXPECT_EQ(rec.messages.back().instruction, QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich."));
    }
    db().execute(QStringLiteral("update ANTEILE set S52=100 where ONR=12"));
    Z::AnteileZaehlerstaendeSichern(db(), 12, QStringLiteral("12 - Jahr 2013"));
    Z::AnteileZaehlerstaendeSichern(db(), 12, QStringLiteral("12 - Jahr 2012"));
    db().execute(QStringLiteral("update ANTEILE set S52=7 where ONR=12"));
    db().commitRetaining();

    int repariert = 0;
    MessageRecorder rec;
    beantworten<TAntLoadDlg>([](TAntLoadDlg& l) {
        EXPECT_EQ(l.namen(), (QStringList{QStringLiteral("12 - Jahr 2012"), QStringLiteral("12 - Jahr 2013")}));
        EXPECT_EQ(l.gewaehlt(), QStringLiteral("12 - Jahr 2012")) << "the first is chosen";
        l.waehlen(QStringLiteral("12 - Jahr 2013"));
        bild(l, QStringLiteral("TAntLoadDlg"));
        control<QPushButton>(l, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_TRUE(TAntLoadDlg::Ausfuehren(db(), 12, nullptr, [&] { ++repariert; }));
    EXPECT_EQ(repariert, 1);
    EXPECT_EQ(nachricht(rec), QStringLiteral("Anteile und Zählerstände \"12 - Jahr 2013\" wurden geladen und aktualisiert."));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from ANTEILE where ONR=12 and KNR >= 200000 and S52 <> 100")).toInt(), 0);

    TAntLoadDlg dlg(db(), 12);
    dlg.waehlen(QStringLiteral("12 - Jahr 2012"));
    MessageRecorder frage;
    frage.answers = {mrNo, mrYes};
    dlg.BitBtnDelClick();
    EXPECT_EQ(frage.messages.back().instruction, QStringLiteral("12 - Jahr 2012 wirklich löschen?"));
    EXPECT_EQ(dlg.namen().size(), 2);
    dlg.BitBtnDelClick();
    EXPECT_EQ(dlg.namen(), (QStringList{QStringLiteral("12 - Jahr 2013")}));
    EXPECT_EQ(Z::sicherungen(db(), 12), (QStringList{QStringLiteral("12 - Jahr 2013")}));
}

// As a new user: the owners' assistant from the menu command, steps 2 and 4 each
// opening its list's preview, then "Anteile und Zählerstände speichern".
TEST_F(JahresabschlussTest, OwnersAssistantLeadsThroughListsAndSnapshot)
{
    berichtsdatenbankOeffnen(dm->reportDatabase, dir.path());
    IniFile vorgaben(dir.path() + QStringLiteral("/berichte.ini"));
    TQRDPrWasDlg chooser(dm->reportDatabase, vorgaben);
    QRDPrWasDlg = &chooser;
    ergebnis(12, 200100, "Adam, Clara", 400, 450);
    bank(21, 1800, QStringLiteral("Girokonto"));
    buchen(1800, 4000, 250, QDate(2013, 3, 1));
    db().commitRetaining();
    Vars->AbrAuswArt = 3;

    QStringList vorschauen;
    auto vorschau = [&](const QString& name) {
        QTimer::singleShot(0, [&, name] {
            EXPECT_EQ(QApplication::activeModalWidget(), &chooser);
            chooser.previewClick();
            TPreviewForm* p = chooser.lastPreview();
            EXPECT_NE(p, nullptr);
            if (p) {
                vorschauen << chooser.BerichtTyp();
                EXPECT_GT(p->pageCount(), 0);
                bild(*p, name);
                p->close();
            }
            chooser.reject();
        });
    };
    QTimer::singleShot(0, [&] {
        auto* a = qobject_cast<TWEGStepDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(control<QLabel>(*a, QStringLiteral("WEGAbrLabel"))->text(), QStringLiteral("WEG-Abrechnung (Einzelabrechnung für Eigentümer)"));
        bild(*a, QStringLiteral("TWEGStepDlg"));
        vorschau(QStringLiteral("TWEGSammelListe-Vorschau"));
        control<QPushButton>(*a, QStringLiteral("WEGSammelListButton"))->click();
        vorschau(QStringLiteral("TEntwicklungGeld-Vorschau"));
        control<QPushButton>(*a, QStringLiteral("WEGGeldButton"))->click();
        beantworten<TAntSaveDlg>([](TAntSaveDlg& s) { control<QPushButton>(s, QStringLiteral("OKBtn"))->click(); });
        MessageRecorder rec;
        control<QPushButton>(*a, QStringLiteral("WEGAntZaehlerButton"))->click();
        EXPECT_TRUE(rec.contains(QStringLiteral("\"Jahr 2013\" gespeichert"))) << rec.texts().join(u'|').toStdString();
        control<QPushButton>(*a, QStringLiteral("OKBtn"))->click();
    });
    CommandCall call;
    call.titel = QStringLiteral("&WEG-Abrechnung (Einzelabrechnung für Eigentümer)");
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("TWEGStepDlg"), QStringLiteral("&WEG-Abrechnung"), call));
    QRDPrWasDlg = nullptr;
    EXPECT_EQ(vorschauen, (QStringList{QStringLiteral("TWEGSammelListe"), QStringLiteral("TEntwicklungGeld")}));
    EXPECT_EQ(Z::sicherungen(db(), 12), (QStringList{QStringLiteral("12 - Jahr 2013")}));
}

}
}

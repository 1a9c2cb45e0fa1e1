#include "settlements/tests/SettlementsFixture.h"
#include "settlements/ui/SettlementsRegistration.h"
#include "settlements/ui/TAbrAuswDlg.h"
#include "settlements/ui/TEinAusZeitDlg.h"

#include "accounting/tests/Bildschirmfoto.h"
#include "core/IniFile.h"
#include "core/WindowRegistry.h"
#include "masterdata/ui/Datumsfeld.h"
#include "settlements/tests/Abrechnungsseite.h"
#include "shell/tests/MainFixture.h"
#include "shell/ui/TMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>

namespace domv::test {
namespace {

const QString kAbr = QStringLiteral("ABRAUSW");

// The settlement dialog on a house of 2013 with its tenants and owners.
class TAbrAuswDlgTest : public SettlementsTest {
protected:
    void SetUp() override
    {
        SettlementsTest::SetUp();
        Land = 1;
        // The options file lives as long as the test process.
        IniFile ini(TVars::DomvIniFileName());
        ini.eraseSection(kAbr);
        ini.eraseSection(QStringLiteral("Abrechnung"));
    }
    void TearDown() override
    {
        Vars->AbrAuswArt = 0;
        SettlementsTest::TearDown();
    }
    void haus2013(int bsonst)
    {
        haus(1, bsonst);
        db().execute(QStringLiteral("update OBJEKTE set BKVON='2013-01-01', BKBIS='2013-12-31', HKVON='2013-01-01', HKBIS='2013-12-31', "
                                    "ABRNKEINLTEXT='Sehr geehrte Mieter' where ONR=1"));
        aktuellesHaus(1);
    }
    void bewohner(int knr, const QString& name, QDate von, QDate bis = {}, const QString& email = {})
    {
        const int enr = (knr - 100000) / 100;
        konto(1, knr, 0);
        db().execute(QStringLiteral("update konten set KBEZ=:N, KABRECHNEN=NULL, ENR=:E where ONR=1 and KNR=:K"),
                     {{QStringLiteral("N"), name}, {QStringLiteral("E"), enr}, {QStringLiteral("K"), knr}});
        db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, ID, BNAME, VBEGINN, VENDE, BEMAIL, EMAIL_JA) values (1, :K, :E, :K, :N, :V, :B, :M, :J)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("E"), enr}, {QStringLiteral("N"), name}, {QStringLiteral("V"), von},
                      {QStringLiteral("B"), bis.isValid() ? QVariant(bis) : QVariant(QMetaType(QMetaType::QDate))},
                      {QStringLiteral("M"), email}, {QStringLiteral("J"), email.isEmpty() ? QStringLiteral("N") : QStringLiteral("J")}});
    }
    void eigentuemer(int knr, int eignr, const QString& name, const QString& eigennutzer = QStringLiteral("N"))
    {
        konto(1, knr, 0);
        db().execute(QStringLiteral("update konten set KBEZ=:N, KABRECHNEN=NULL, ENR=:E where ONR=1 and KNR=:K"),
                     {{QStringLiteral("N"), name}, {QStringLiteral("E"), (knr - 200000) / 100}, {QStringLiteral("K"), knr}});
        db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME) values (:G, :N)"), {{QStringLiteral("G"), eignr}, {QStringLiteral("N"), name}});
        db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR, ENR, ID, EIGNR, EIGENNUTZER, EZBEGINN) values (1, :K, :E, :K, :G, :EN, '2000-01-01')"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("E"), (knr - 200000) / 100}, {QStringLiteral("G"), eignr}, {QStringLiteral("EN"), eigennutzer}});
    }
    std::unique_ptr<TAbrAuswDlg> zeigen(int art)
    {
        db().commitRetaining();
        Vars->AbrAuswArt = art;
        auto d = std::make_unique<TAbrAuswDlg>(db());
        d->resize(990, 720);
        d->show();
        return d;
    }
    template <class T>
    static T* c(QWidget& w, const QString& name)
    {
        return control<T>(w, name);
    }
    static QString status(QWidget& w, const QString& name) { return c<QLabel>(w, name)->text(); }
    // Screenshots of every page the kind shows.
    static void seitenBilder(TAbrAuswDlg& d, const QString& name)
    {
        for (int i = 0; i < d.seiten()->count(); ++i) {
            if (d.seiten()->tabText(i) == TAbrAuswDlg::verborgen())
                continue;
            d.seiten()->setCurrentIndex(i);
            bild(d, QStringLiteral("abrausw_%1_seite%2").arg(name).arg(i));
        }
        d.seiten()->setCurrentIndex(0);
    }
};

TEST_F(TAbrAuswDlgTest, TenantsSettlementShowsItsPagesAndCountsTheTargetList)
{
    haus2013(0);
    bewohner(100100, QStringLiteral("Huber"), QDate(2010, 1, 1), {}, QStringLiteral("huber@example.de"));
    bewohner(100200, QStringLiteral("Krause"), QDate(2010, 1, 1));
    auto d = zeigen(1);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("NK-Abrechnung Bewohner"));
    EXPECT_EQ(d->seiten()->tabText(0), QStringLiteral("Abrechnen für ..."));
    EXPECT_EQ(d->seiten()->tabText(2), QStringLiteral("Text für Bewohner"));
    for (int i : {3, 4, 5, 6})
        EXPECT_EQ(d->seiten()->tabText(i), TAbrAuswDlg::verborgen()) << i;
    EXPECT_FALSE(c<QComboBox>(*d, QStringLiteral("dxBarComboAuswahl"))->isVisible());
    EXPECT_EQ(c<QPlainTextEdit>(*d, QStringLiteral("BEinlMemo"))->toPlainText(), QStringLiteral("Sehr geehrte Mieter"));
    EXPECT_EQ(c<QLabel>(*d, QStringLiteral("SrcLabel"))->text(), QStringLiteral("Bewohner"));
    EXPECT_EQ(d->quellZeilen(), (QStringList{QStringLiteral("B.001.00 Huber"), QStringLiteral("B.002.00 Krause")}));

    c<QComboBox>(*d, QStringLiteral("dxBarComboSendenAn"))->setCurrentIndex(1); // "E-Mail, Drucker"
    EXPECT_EQ(d->quellZeilen().first(), QStringLiteral("B.001.00 Huber <huber@example.de>"));
    c<QPushButton>(*d, QStringLiteral("IncAllBtn"))->click();
    EXPECT_EQ(status(*d, QStringLiteral("StatusDrucken")), QStringLiteral(" Drucken: 1"));
    EXPECT_EQ(status(*d, QStringLiteral("StatusEMail")), QStringLiteral(" EMail: 1"));
    EXPECT_EQ(status(*d, QStringLiteral("StatusFax")), QStringLiteral(" Fax: 0"));
    EXPECT_FALSE(c<QPushButton>(*d, QStringLiteral("IncludeBtn"))->isEnabled());
    EXPECT_TRUE(c<QPushButton>(*d, QStringLiteral("ExAllBtn"))->isEnabled());
    EXPECT_EQ(wert(QStringLiteral("select KABRECHNEN from KONTEN where ONR=1 and KNR=100100")).toInt(), 1);
    seitenBilder(*d, QStringLiteral("nk"));
    d->reject();
}

TEST_F(TAbrAuswDlgTest, OwnersSettlementShowsTheOwnerPagesAndTheRuling)
{
    haus2013(1);
    eigentuemer(200100, 1, QStringLiteral("Berg"), QStringLiteral("J"));
    eigentuemer(200200, 2, QStringLiteral("Lenz"));
    db().execute(QStringLiteral("update EIGENTUEMER set EZBEGINN='2013-03-01' where ONR=1 and KNR=200200"));
    auto d = zeigen(3);
    EXPECT_EQ(d->seiten()->tabText(5), QStringLiteral("1 Problem(e) "));
    EXPECT_EQ(d->windowTitle(), QStringLiteral("WEG-Abrechnung"));
    EXPECT_EQ(d->seiten()->tabText(3), QStringLiteral("Text für Eigentümer"));
    EXPECT_EQ(d->seiten()->tabText(6), QStringLiteral("BGH-Urteil vom 17.02.2012 (VZR 251/10)"));
    EXPECT_EQ(d->seiten()->tabText(2), TAbrAuswDlg::verborgen());
    EXPECT_EQ(c<QPlainTextEdit>(*d, QStringLiteral("memBGHHeizk_Text"))->toPlainText().split(u'\n').size(), 3);
    EXPECT_FALSE(c<QWidget>(*d, QStringLiteral("RadioButton1"))->isVisible()) << "no rounding for kind 3";
    auto* auswahl = c<QComboBox>(*d, QStringLiteral("dxBarComboAuswahl"));
    ASSERT_TRUE(auswahl->isVisible());
    auswahl->setCurrentIndex(1); // "Nur Eigennutzer"
    EXPECT_EQ(d->zielZeilen(), QStringList{QStringLiteral("E.001.00 Berg")});
    EXPECT_EQ(d->quellZeilen(), QStringList{QStringLiteral("E.002.00 Lenz")});
    seitenBilder(*d, QStringLiteral("weg"));
    d->reject();
}

TEST_F(TAbrAuswDlgTest, CommonSettlementOfAMixedHouseOffersTheCertificateHint)
{
    haus2013(2);
    eigentuemer(200100, 1, QStringLiteral("Berg"), QStringLiteral("J"));
    bewohner(100100, QStringLiteral("Huber"), QDate(2010, 1, 1));
    auto d = zeigen(3);
    EXPECT_EQ(d->windowTitle(), QStringLiteral("WEG-Abrechnung (E/B gemeinsam)"));
    EXPECT_EQ(d->PersonenArt, 9);
    auto* hinweis = c<QPushButton>(*d, QStringLiteral("dxBarLargeButtonHinweis35a"));
    EXPECT_TRUE(hinweis->isVisible());
    EXPECT_FALSE(c<QCheckBox>(*d, QStringLiteral("HGBVZCheckBox"))->isHidden());
    {
        MessageRecorder m;
        hinweis->click();
        ASSERT_EQ(m.messages.size(), 1u);
        EXPECT_TRUE(m.messages[0].text.startsWith(QStringLiteral("HINWEIS: Wenn Sie die Bescheinigung lt. §35a EStg. für Bewohner")));
    }
    c<QComboBox>(*d, QStringLiteral("dxBarComboAuswahl"))->setCurrentIndex(1);
    EXPECT_FALSE(hinweis->isVisible());
    EXPECT_EQ(d->zielZeilen(), QStringList{QStringLiteral("E.001.00 Berg")});
    d->reject();
}

TEST_F(TAbrAuswDlgTest, OptionsHandlersAndPlaceText)
{
    haus2013(0);
    db().execute(QStringLiteral("update OBJEKTE set HKVON='2013-07-01', HKBIS='2014-06-30' where ONR=1"));
    bewohner(100100, QStringLiteral("Huber"), QDate(2010, 1, 1));
    {
        IniFile ini(TVars::DomvIniFileName());
        ini.writeString(kAbr, QStringLiteral("ORT"), QStringLiteral("80331 München"));
        ini.writeBool(kAbr, QStringLiteral("NULLW"), true);
    }
    auto d = zeigen(1);
    EXPECT_EQ(c<QLineEdit>(*d, QStringLiteral("OrtEdit"))->text(), QStringLiteral("München"));
    EXPECT_FALSE(c<QRadioButton>(*d, QStringLiteral("BKHKRButton"))->isEnabled());
    EXPECT_TRUE(c<QRadioButton>(*d, QStringLiteral("BKRButton"))->isChecked());
    EXPECT_EQ(d->AbrVon, QDate(2013, 1, 1));

    auto* null = c<QCheckBox>(*d, QStringLiteral("NullCheckBox"));
    auto* gesSum = c<QCheckBox>(*d, QStringLiteral("GesSumCheckBox"));
    EXPECT_TRUE(null->isChecked());
    EXPECT_TRUE(gesSum->isEnabled());
    c<QCheckBox>(*d, QStringLiteral("cbNullWGKosten"))->click();
    EXPECT_FALSE(null->isChecked());
    EXPECT_FALSE(gesSum->isEnabled());

    // "Nur Heizkosten" takes the heating period and lists its persons anew.
    c<QRadioButton>(*d, QStringLiteral("HKRButton"))->click();
    EXPECT_EQ(d->AbrVon, QDate(2013, 7, 1));
    EXPECT_EQ(wert(QStringLiteral("select IHRABRBIS from KONTEN where ONR=1 and KNR=100100")).toDate(), QDate(2014, 6, 30));
    d->reject();
}

TEST_F(TAbrAuswDlgTest, CancelKeepsTheRunOptionsButSavesTextsAndCloseOptions)
{
    haus2013(0);
    bewohner(100100, QStringLiteral("Huber"), QDate(2010, 1, 1));
    {
        IniFile ini(TVars::DomvIniFileName());
        ini.writeInteger(kAbr, QStringLiteral("RUNDEN"), 2);
        ini.writeString(kAbr, QStringLiteral("ORT"), QStringLiteral("Augsburg"));
    }
    auto d = zeigen(1);
    c<QRadioButton>(*d, QStringLiteral("RadioButton4"))->setChecked(true);
    c<QRadioButton>(*d, QStringLiteral("BKRButton"))->click();
    c<QLineEdit>(*d, QStringLiteral("OrtEdit"))->setText(QStringLiteral("Passau"));
    c<QCheckBox>(*d, QStringLiteral("RechNrCheckBox"))->setChecked(true);
    c<QComboBox>(*d, QStringLiteral("dxBarComboSendenAn"))->setCurrentIndex(2);
    auto* memo = c<QPlainTextEdit>(*d, QStringLiteral("BGuthMemo"));
    d->seiten()->setCurrentIndex(2);
    QFocusEvent hinein(QEvent::FocusIn);
    QApplication::sendEvent(memo, &hinein);
    memo->setPlainText(QStringLiteral("Das Guthaben wird überwiesen."));
    c<QPushButton>(*d, QStringLiteral("BtnCancel"))->click();

    EXPECT_EQ(wert(QStringLiteral("select ABRNKABSCHLTEXTGUTH from OBJEKTE where ONR=1")).toString(), QStringLiteral("Das Guthaben wird überwiesen."));
    const IniFile ini(TVars::DomvIniFileName());
    EXPECT_TRUE(ini.readBool(kAbr, QStringLiteral("RECHNR")));
    EXPECT_EQ(ini.readInteger(kAbr, QStringLiteral("EMAILFAXDRUCK")), 2);
    EXPECT_EQ(ini.readInteger(kAbr, QStringLiteral("RUNDEN")), 2);
    EXPECT_EQ(ini.readString(kAbr, QStringLiteral("ORT")), QStringLiteral("Augsburg"));
    for (const QString& k : {QStringLiteral("ISTVZ1"), QStringLiteral("BKHK1"), QStringLiteral("NULLW"), QStringLiteral("NULLW2"),
                             QStringLiteral("HAUSSUMN"), QStringLiteral("NEUVZ")})
        EXPECT_FALSE(ini.valueExists(kAbr, k)) << k.toStdString();
}

TEST_F(TAbrAuswDlgTest, ACompletedRunKeepsItsOptions)
{
    haus2013(0);
    bewohner(100100, QStringLiteral("Huber"), QDate(2010, 1, 1));
    auto d = zeigen(1);
    c<QRadioButton>(*d, QStringLiteral("BKRButton"))->click();
    c<QRadioButton>(*d, QStringLiteral("IstSollVZRadioButton"))->setChecked(true);
    c<QRadioButton>(*d, QStringLiteral("RadioButton1"))->setChecked(true); // " 1 €"
    c<QLineEdit>(*d, QStringLiteral("OrtEdit"))->setText(QStringLiteral("Passau"));
    d->SaveRunOptions();
    d->SaveAbrAuswOptions();
    const IniFile ini(TVars::DomvIniFileName());
    EXPECT_EQ(ini.readInteger(kAbr, QStringLiteral("BKHK1")), 2);
    EXPECT_EQ(ini.readInteger(kAbr, QStringLiteral("ISTVZ1")), 2);
    EXPECT_EQ(ini.readInteger(kAbr, QStringLiteral("RUNDEN")), 3);
    EXPECT_EQ(ini.readString(kAbr, QStringLiteral("ORT")), QStringLiteral("Passau"));
    EXPECT_TRUE(ini.readBool(kAbr, QStringLiteral("NEUVZ")));
    EXPECT_EQ(ini.readInteger(QStringLiteral("Abrechnung"), QStringLiteral("VZ-ART")), 2);
    d->reject();
}

TEST_F(TAbrAuswDlgTest, WeiterNeedsATargetAndAsksAboutGaps)
{
    haus2013(0);
    bewohner(100100, QStringLiteral("Huber"), QDate(2013, 1, 15));
    auto d = zeigen(1);
    EXPECT_EQ(d->seiten()->tabText(5), QStringLiteral("1 Problem(e) "));
    EXPECT_EQ(d->problemListe()->item(0)->text(),
              QStringLiteral("01.01.2013 - 14.01.2013 Lücke: 014 Tag(e). 15.01.2013 - 31.12.2013 B.001.00 Huber"));
    d->seiten()->setCurrentIndex(5);
    bild(*d, QStringLiteral("abrausw_nk_seite5"));
    d->seiten()->setCurrentIndex(0);
    {
        MessageRecorder m;
        d->OKBtnClick();
        ASSERT_EQ(m.messages.size(), 1u);
        EXPECT_EQ(m.messages[0].instruction, QStringLiteral("Drucken der Abrechnung nicht möglich."));
        EXPECT_TRUE(d->isVisible());
    }
    c<QPushButton>(*d, QStringLiteral("IncAllBtn"))->click();
    {
        MessageRecorder m;
        m.answers = {mrNo};
        d->OKBtnClick();
        ASSERT_EQ(m.messages.size(), 1u);
        EXPECT_TRUE(m.messages[0].instruction.startsWith(QStringLiteral("Es wurden Lücken im Abrechnungszeitraum gefunden.")));
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(d->seiten()->currentIndex(), 5);
    }
    {
        MessageRecorder m;
        m.answers = {mrYes};
        d->OKBtnClick();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Accepted);
    }
}

TEST_F(TAbrAuswDlgTest, ForgottenChangeInsertsAVacancyAndCurrentTenantIsRefused)
{
    haus2013(0);
    bewohner(100100, QStringLiteral("Neu"), QDate(2014, 1, 1));
    bewohner(100101, QStringLiteral("Alt"), QDate(2000, 1, 1), QDate(2013, 9, 30));
    bewohner(100200, QStringLiteral("Weg"), QDate(2000, 1, 1), QDate(2013, 10, 31));
    auto d = zeigen(1);
    ASSERT_EQ(d->problemListe()->count(), 2);
    {
        // No line chosen.
        d->problemListe()->clearSelection();
        MessageRecorder m;
        d->VergessenMenuItemClick();
        ASSERT_EQ(m.messages.size(), 1u);
        EXPECT_EQ(m.messages[0].instruction, QStringLiteral("Keinen Eintrag gewählt."));
    }
    {
        d->problemListe()->setCurrentRow(1);
        MessageRecorder m;
        d->VergessenMenuItemClick();
        ASSERT_EQ(m.messages.size(), 1u);
        EXPECT_EQ(m.messages[0].instruction, QStringLiteral("Vergessenen Bewohnerwechsel einfügen."));
        EXPECT_TRUE(m.messages[0].text.contains(QStringLiteral("Führen Sie einen Bewohnerwechsel am 31.10.2013 durch!")));
    }
    {
        d->problemListe()->setCurrentRow(0);
        MessageRecorder m;
        d->VergessenMenuItemClick();
        ASSERT_EQ(m.messages.size(), 2u);
        EXPECT_EQ(m.messages[1].instruction, QStringLiteral("Vergessenen Bewohnerwechsel als Leerstand eingefügt."));
        EXPECT_TRUE(m.messages[1].text.startsWith(QStringLiteral("Haus 001 B.001.02 Leerstand 01.10.2013 - 31.12.2013")));
    }
    EXPECT_EQ(wert(QStringLiteral("select KKLASSE from KONTEN where ONR=1 and KNR=100102")).toInt(), 60);
    EXPECT_EQ(d->problemListe()->count(), 1);
    d->reject();
}

TEST_F(TAbrAuswDlgTest, PeriodDialogShowsAndSavesTheStoredPeriod)
{
    haus2013(0);
    bewohner(100100, QStringLiteral("Huber"), QDate(2013, 2, 1));
    auto d = zeigen(1);
    ASSERT_EQ(d->problemListe()->count(), 1);
    d->problemListe()->setCurrentRow(0);
    d->zeitraumDialog = [&](TEinAusZeitDlg& z) {
        z.show();
        EXPECT_EQ(z.windowTitle(), QStringLiteral("Zeitraum ändern"));
        EXPECT_EQ(control<QLabel>(z, QStringLiteral("Label5"))->text(), QStringLiteral("01.02.2013"));
        EXPECT_EQ(control<QLabel>(z, QStringLiteral("Label6"))->text(), QString()) << "no move-out stored";
        EXPECT_TRUE(z.bisFeld()->leer());
        bild(z, QStringLiteral("einauszeit"));
        z.vonFeld()->setDatum(QDate(2012, 12, 1));
        z.OKBtnClick();
        return z.result() == QDialog::Accepted;
    };
    d->ZeitraumEdMenuItemClick();
    EXPECT_EQ(wert(QStringLiteral("select VBEGINN from BEWOHNER where ONR=1 and KNR=100100")).toDate(), QDate(2012, 12, 1));
    EXPECT_TRUE(wert(QStringLiteral("select VENDE from BEWOHNER where ONR=1 and KNR=100100")).isNull());
    EXPECT_EQ(d->problemListe()->count(), 0);
    EXPECT_EQ(d->seiten()->tabText(5), TAbrAuswDlg::verborgen());
    EXPECT_EQ(d->seiten()->currentIndex(), 0);
    d->reject();
}

// As a new user would: the settlements page, "Nebenkostenabrechnungen für
// Bewohner", ">>", "&Weiter".
class AbrechnungHauptfenster : public AbrechnungsseiteTest {};

TEST_F(AbrechnungHauptfenster, TenantsSettlementFromTheSettlementsPage)
{
    lindenhofMitMaier();
    auto w = abrechnungsseite(); // as showing the settlements page does

    QWidget* seiten = w->findChild<QWidget*>(QStringLiteral("cxPageControlAbr"));
    ASSERT_TRUE(seiten);
    bool versteckt = false;
    MessageRecorder m;
    QTimer takt;
    amAbrechnungsdialog(takt, [&](TAbrAuswDlg* d) {
        versteckt = seiten->isHidden();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("NK-Abrechnung Bewohner"));
        EXPECT_EQ(d->AbrTitel, QStringLiteral("Nebenkostenabrechnung 01.01.2010 bis 31.12.2010"));
        control<QPushButton>(*d, QStringLiteral("IncAllBtn"))->click();
        EXPECT_EQ(control<QLabel>(*d, QStringLiteral("StatusDrucken"))->text(), QStringLiteral(" Drucken: 1"));
        control<QPushButton>(*d, QStringLiteral("OKBtn"))->click();
    });
    auto* knopf = w->findChild<QPushButton*>(QStringLiteral("MietNKButtonClickButton"));
    ASSERT_TRUE(knopf);
    knopf->click();
    EXPECT_TRUE(versteckt) << "the page's controls are hidden while the dialog runs";
    EXPECT_FALSE(seiten->isHidden());
    EXPECT_TRUE(m.contains(QStringLiteral("steht in dieser Version noch nicht zur Verfügung")));
    EXPECT_FALSE(AbrAuswDlg) << "released";
    EXPECT_FALSE(Vars->AbrAuswOffen);
}


TEST_F(AbrechnungHauptfenster, OwnersSettlementOfAMixedHouseSettledSeparately)
{
    haus(1, QStringLiteral("Lindenhof"), 2);
    wohnung(1, 1, QStringLiteral("EG links"), QStringLiteral("Maier"), QStringLiteral("Ernst"));
    db().execute(QStringLiteral("update EIGENTUEMER set EZBEGINN='2000-01-01' where ONR=1 and KNR=200100"));
    db().execute(QStringLiteral("update or insert into KONTEN (ONR, KNR, ENR, KNRSTR, KBEZ, KBRUTTOWJ, OPBETRAG, RFREI1) values "
                                "(1, 200100, 1, 'E.001.00', 'Ernst', 0, 0, 0) matching (ONR, KNR)"));
    auto w = abrechnungsseite();
    w->findChild<QRadioButton*>(QStringLiteral("WEG_EBgetrenntRadioButton"))->setChecked(true);

    QString titel, art;
    QTimer takt;
    amAbrechnungsdialog(takt, [&](TAbrAuswDlg* d) {
        titel = d->windowTitle();
        art = control<QComboBox>(*d, QStringLiteral("dxBarComboAuswahl"))->itemText(1);
        EXPECT_EQ(d->quellZeilen(), QStringList{QStringLiteral("E.001.00 Ernst")});
        control<QPushButton>(*d, QStringLiteral("BtnCancel"))->click();
    });
    MessageRecorder m;
    w->findChild<QPushButton*>(QStringLiteral("WEGAbrButtonClickButton"))->click();
    EXPECT_EQ(titel, QStringLiteral("WEG-Abrechnung (E/B getrennt)"));
    EXPECT_EQ(art, QStringLiteral("Keine Eigennutzer"));
    EXPECT_EQ(Vars->AbrAuswArt, 2);
    EXPECT_TRUE(m.messages.empty()) << "a cancelled dialog ends quietly";
}
}
}

// The house dialog, the new house, the number and field-name prompts and the house picker, driven as a user would.
#include "core/CommandRegistry.h"
#include "core/WindowRegistry.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/ui/WindowHooks.h"
#include "masterdata/Haeuser.h"
#include "masterdata/HausBankkonten.h"
#include "masterdata/Zahlungsarten.h"
#include "masterdata/tests/HausFixture.h"
#include "masterdata/ui/Stammdaten.h"
#include "masterdata/ui/TBankKNRInputDlg.h"
#include "masterdata/ui/TBankListDlg.h"
#include "masterdata/ui/TFreiEinDlg.h"
#include "masterdata/ui/Kartenansicht.h"
#include "masterdata/ui/THStammDlg.h"
#include "masterdata/ui/THausAuswDlg.h"
#include "masterdata/ui/TNumAusDlg.h"
#include "masterdata/tests/StammdatenFenster.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <type_traits>

namespace domv {
namespace {

using test::control;

// Hooks of later subsystems installed for one test.
template <class Hook>
struct Eingehaengt {
    Hook& hook;
    Eingehaengt(Hook& h, typename Hook::Funktion neu) : hook(h) { hook = std::move(neu); }
    ~Eingehaengt() { hook = {}; }
};

class HausDialog : public test::HausBasis {
protected:
    void SetUp() override
    {
        HausBasis::SetUp();
        StammdatenRegistrieren();
    }
    static QString jahr(int monat, int tag) { return QDate(QDate::currentDate().year(), monat, tag).toString(QStringLiteral("dd.MM.yyyy")); }
    int meldungen(const QString& text) const { return int(texts().count(text)); }
    // A house ready to be saved: a bank account 1200 chosen for the direct debits and this year's periods.
    int fertigesHaus(int onr, int art, const QString& obez = QStringLiteral("Haus"))
    {
        const int giro = bereitesHaus(onr, art, obez);
        aktuell(onr);
        return giro;
    }
    void aktuell(int onr)
    {
        Vars->AktONR = onr;
        Vars->AnzHaeuser = std::max(Vars->AnzHaeuser, 1);
        Vars->AktHausText = Haeuser::hausText(onr, QStringLiteral("Haus"), QStringLiteral("Weg 1"));
    }
    // The dialog on the current house; true when saved.
    bool bearbeiten(const std::function<void(THStammDlg&)>& aktion, bool* artGeaendert = nullptr)
    {
        THStammDlg dlg(*Main_DM);
        test::beiDialog<THStammDlg>(aktion);
        bool gespeichert = false, art = false;
        dlg.Bearbeiten(gespeichert, art);
        if (artGeaendert)
            *artGeaendert = art;
        return gespeichert;
    }
    // Attaches the first listed bank account through the bank list and the number dialog.
    void bankAnhaengen(THStammDlg& h, const QString& erwarteteNummer = QStringLiteral("1200"))
    {
        test::beiDialog<TBankListDlg>([erwarteteNummer](TBankListDlg& liste) {
            test::beiDialog<TBankKNRInputDlg>([erwarteteNummer](TBankKNRInputDlg& k) {
                EXPECT_EQ(control<QComboBox>(k, QStringLiteral("KNRComboBox"))->currentText(), erwarteteNummer);
                control<QPushButton>(k, QStringLiteral("OKBtn"))->click();
            });
            control<QPushButton>(liste, QStringLiteral("OKBtn"))->click();
        });
        control<QPushButton>(h, QStringLiteral("cxButtonBankHinzu"))->click();
    }
    // "Haus neu anlegen" with the free number at index nummer; ausfuellen works in the house dialog.
    void neuesHaus(int nummer, const std::function<void(THStammDlg&)>& ausfuellen, const std::function<void(QComboBox&)>& liste = {})
    {
        test::beiDialog<TNumAusDlg>([=](TNumAusDlg& d) {
            auto* nummern = control<QComboBox>(d, QStringLiteral("NumCBox"));
            if (liste)
                liste(*nummern);
            test::beiDialog<THStammDlg>(ausfuellen);
            nummern->setCurrentIndex(nummer);
            control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        });
        EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("HNeuClick"), QStringLiteral("Haus neu anlegen")));
    }
    void alleSeitenZeigen(THStammDlg& h, const QString& name)
    {
        auto* seiten = control<QTabWidget>(h, QStringLiteral("cxPageControl1"));
        for (int i = 0; i < seiten->count(); ++i) {
            seiten->setCurrentIndex(i);
            screenshot(h, QStringLiteral("%1_%2").arg(name).arg(i + 1, 2, 10, QLatin1Char('0')));
        }
        seiten->setCurrentIndex(0);
    }
};

TEST_F(HausDialog, ANewOwnersAssociationAsANewUserCreatesIt)
{
    haus(1);
    haus(2);
    haus(4);
    const int giro = bestandskonto(QStringLiteral("Giro"));
    db().commitRetaining();
    Vars->AnzHaeuser = 3;
    aktuell(1);
    answer({mrNo}); // no template chart

    neuesHaus(
        1,
        [this](THStammDlg& h) {
            EXPECT_EQ(h.windowTitle(), QStringLiteral("Neues Haus 5"));
            EXPECT_TRUE(control<QRadioButton>(h, QStringLiteral("cxRadioButtonMiet"))->isChecked());
            EXPECT_EQ(control<QLineEdit>(h, QStringLiteral("cxDBDateEditBKVON"))->text(), jahr(1, 1));
            EXPECT_EQ(control<QLineEdit>(h, QStringLiteral("cxDBDateEditHKBIS"))->text(), jahr(12, 31));
            EXPECT_EQ(control<QComboBox>(h, QStringLiteral("cxDBComboBoxArt"))->currentText(), QStringLiteral("Haus"));
            EXPECT_EQ(control<QLabel>(h, QStringLiteral("cxLabelFrei3"))->text(), QStringLiteral("Frei 3"));
            EXPECT_FALSE(control<QPushButton>(h, QStringLiteral("cxButtonNeuesWJ"))->isEnabled());
            control<QLineEdit>(h, QStringLiteral("cxDBTextEditOBEZ"))->setText(QStringLiteral("Lindenhof"));
            control<QLineEdit>(h, QStringLiteral("cxDBTextEditOSTRASSE"))->setText(QStringLiteral("Lindenstr. 5"));
            control<QLineEdit>(h, QStringLiteral("cxDBTextEditOPLZORT"))->setText(QStringLiteral("10115 Berlin"));
            bankAnhaengen(h);
            control<QRadioButton>(h, QStringLiteral("cxRadioButtonWEG"))->click();
            EXPECT_EQ(AktObjektArt, 1);
            EXPECT_FALSE(control<QGroupBox>(h, QStringLiteral("cxGroupBoxHK"))->isVisibleTo(&h));
            auto* bank = control<QComboBox>(h, QStringLiteral("cxComboBoxBank1"));
            ASSERT_EQ(bank->count(), 1);
            EXPECT_EQ(bank->currentIndex(), -1);
            bank->setCurrentIndex(0);
            alleSeitenZeigen(h, QStringLiteral("haus_neu"));
            control<QPushButton>(h, QStringLiteral("OKBtn"))->click();
        },
        [](QComboBox& nummern) {
            EXPECT_EQ(nummern.itemText(0), QStringLiteral("003"));
            EXPECT_EQ(nummern.itemText(1), QStringLiteral("005"));
            EXPECT_EQ(nummern.itemText(2), QStringLiteral("006"));
            EXPECT_EQ(nummern.currentText(), QStringLiteral("003"));
            screenshot(*nummern.window(), QStringLiteral("nummer_haus"));
        });

    EXPECT_EQ(Vars->AktONR, 5);
    EXPECT_EQ(Vars->AnzHaeuser, 4);
    auto n = [this](const QString& sql) { return count(sql, {{QStringLiteral("O"), 5}}); };
    EXPECT_EQ(n(QStringLiteral("select count(*) from VORAUSZ where ONR=:O")), 6);
    EXPECT_EQ(n(QStringLiteral("select count(*) from RUECKPOS where ONR=:O")), 1);
    const int pos = value(QStringLiteral("select NR from RUECKPOS where ONR=5")).toInt();
    EXPECT_EQ(konten(5, QStringLiteral("KNR in (60090, 60190, 60180)")), 3);
    EXPECT_EQ(konten(5, QStringLiteral("KNR in (30000, 30100, 840) and RLPOS=%1").arg(pos)), 3);
    EXPECT_EQ(konten(5, QStringLiteral("KNR in (60000, 60010, 60020, 60030, 60100, 60110)")), 6);
    EXPECT_EQ(konten(5, QStringLiteral("KNR=1200 and BANKNR=%1").arg(giro)), 1);
    EXPECT_TRUE(said(QStringLiteral("Rücklagenkonten wurden automatisch angelegt.")));
    EXPECT_EQ(n(QStringLiteral("select count(*) from BUSCHLU where ONR=:O")), 49);
    EXPECT_EQ(n(QStringLiteral("select count(*) from EUSCHLU where ONR=:O")), 50);
    EXPECT_EQ(n(QStringLiteral("select count(*) from OBJEKTE where ONR=:O and HKVON=BKVON and HKBIS=BKBIS and BSONST=1")), 1);
    EXPECT_EQ(n(QStringLiteral("select count(*) from OBJEKTE where ONR=:O and LEVBANKNR=%1 and LEVBANKNR2=%1").arg(giro)), 1);
    EXPECT_EQ(value(QStringLiteral("select VERWNR from OBJEKTE where ONR=5")).toInt(), 1);

    // It reopens with the same data.
    Vars->AktHausText = Haeuser::hausText(5, QStringLiteral("Lindenhof"), QStringLiteral("Lindenstr. 5"));
    EXPECT_FALSE(bearbeiten([](THStammDlg& h) {
        EXPECT_EQ(h.windowTitle(), QStringLiteral("Stammdaten Haus 005  Lindenhof, Lindenstr. 5"));
        EXPECT_EQ(control<QLineEdit>(h, QStringLiteral("cxDBTextEditOBEZ"))->text(), QStringLiteral("Lindenhof"));
        EXPECT_EQ(control<QLineEdit>(h, QStringLiteral("cxDBTextEditOPLZORT"))->text(), QStringLiteral("10115 Berlin"));
        EXPECT_TRUE(control<QRadioButton>(h, QStringLiteral("cxRadioButtonWEG"))->isChecked());
        EXPECT_EQ(control<QComboBox>(h, QStringLiteral("cxComboBoxBank1"))->currentIndex(), 0);
        EXPECT_EQ(control<QTableView>(h, QStringLiteral("cxGridBankkonten"))->model()->rowCount(), 1);
        EXPECT_EQ(control<QTableView>(h, QStringLiteral("cxGridEigentuemerVZ"))->model()->rowCount(), 2);
        EXPECT_EQ(control<QLineEdit>(h, QStringLiteral("cxDBDateEditBKVON"))->text(), jahr(1, 1));
        control<QPushButton>(h, QStringLiteral("CancelBtn"))->click();
    }));
}

TEST_F(HausDialog, ACancelledNewHouseLeavesNoRowOfItsNumberAnywhere)
{
    haus(1);
    bestandskonto(QStringLiteral("Giro"));
    db().commitRetaining();
    aktuell(1);
    // Cancelling the number choice writes nothing.
    test::beiDialog<TNumAusDlg>([](TNumAusDlg& d) { control<QPushButton>(d, QStringLiteral("CancelBtn"))->click(); });
    CommandRegistry::instance().run(QStringLiteral("HNeuClick"), QStringLiteral("Haus neu anlegen"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from OBJEKTE")), 1);

    neuesHaus(0, [this](THStammDlg& h) {
        bankAnhaengen(h);
        // Written at once: the bank account exists while the dialog is open.
        EXPECT_EQ(konten(2, QStringLiteral("KNR=1200")), 1);
        control<QPushButton>(h, QStringLiteral("CancelBtn"))->click();
    });
    EXPECT_EQ(resteVon(2), QStringList());
    EXPECT_EQ(count(QStringLiteral("select count(*) from OBJEKTE where ONR=2")), 0);
    EXPECT_EQ(Vars->AktONR, 1);
    EXPECT_EQ(Vars->AnzHaeuser, 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from BANKEN")), 1);
}

TEST_F(HausDialog, ANewMixedHouseTakesTheChosenTemplateChartAndItsKeys)
{
    for (const auto& [knr, kbew] : {std::pair{4000, "J"}, std::pair{4100, "N"}, std::pair{30000, "N"}})
        db().execute(QStringLiteral("insert into STAMMKTO (ONR, KNR, KBEZ, KBEW, KBRUTTOWJ, OPBETRAG, RFREI1, IFREI1) values (7, :K, :B, :W, 5, 0, 0, 1)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("B"), QStringLiteral("Vorlage %1").arg(knr)}, {QStringLiteral("W"), QString::fromLatin1(kbew)}});
    db().execute(QStringLiteral("insert into BUSCHLU (LFDNR, NR, MKRNR, BEZ, EINHEIT, ART) values (9001, 1, 7, 'Wohnfläche', 'qm', 1)"));
    db().execute(QStringLiteral("insert into EUSCHLU (LFDNR, NR, MKRNR, BEZ, EINHEIT, ART) values (9002, 50, 7, 'MEA', 'Ant', 1)"));
    bestandskonto(QStringLiteral("Giro"));
    db().commitRetaining();
    Eingehaengt haken(WindowHooks::musterkontenrahmenListe(), [](QWidget*) { return 7; });
    neuesHaus(0, [this](THStammDlg& h) {
        for (const char* f : {"cxDBTextEditOBEZ", "cxDBTextEditOSTRASSE", "cxDBTextEditOPLZORT"})
            control<QLineEdit>(h, QString::fromLatin1(f))->setText(QStringLiteral("Eichenhof"));
        bankAnhaengen(h);
        control<QRadioButton>(h, QStringLiteral("cxRadioButtonMietWEG"))->click();
        control<QComboBox>(h, QStringLiteral("cxComboBoxBank1"))->setCurrentIndex(0);
        control<QPushButton>(h, QStringLiteral("OKBtn"))->click();
        EXPECT_TRUE(said(Haeuser::kMsgZweiteBank));
        EXPECT_EQ(control<QTabWidget>(h, QStringLiteral("cxPageControl1"))->currentIndex(), THStammDlg::SeiteBankkonten);
        control<QComboBox>(h, QStringLiteral("cxComboBoxBank2"))->setCurrentIndex(0);
        answer({mrYes, mrOk}); // a template chart, then the hint before its list
        control<QPushButton>(h, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_EQ(konten(1, QStringLiteral("KNR in (4000, 4100) and KBRUTTOWJ=0")), 2);
    EXPECT_EQ(konten(1, QStringLiteral("IFREI1 is distinct from 0")), 0);
    EXPECT_EQ(konten(1, QStringLiteral("KNR=30000 and KBEZ='Vorlage 30000' and RLPOS is not null")), 1);
    EXPECT_EQ(value(QStringLiteral("select BEZ from BUSCHLU where ONR=1 and NR=1")).toString(), QStringLiteral("Wohnfläche"));
    EXPECT_EQ(value(QStringLiteral("select BEZ from EUSCHLU where ONR=1 and NR=50")).toString(), QStringLiteral("MEA"));
    EXPECT_EQ(Vars->Schluessel[50].Bezeichnung, QStringLiteral("MEA"));
}

TEST_F(HausDialog, SavingRestoresSampleHousesResetsEnergyUnitsAndWaitsForARowInUse)
{
    fertigesHaus(998, 1, QStringLiteral("Muster-WEG Haus"));
    db().execute(QStringLiteral("update OBJEKTE set OSTRASSE='Lilienallee 21', OPLZORT='80020 München', HEIZEXTERN='N', "
                                "FERNWAERME='N', EXTHEIZART=77 where ONR=998"));
    db().commitRetaining();
    EXPECT_TRUE(bearbeiten([this](THStammDlg& h) {
        EXPECT_TRUE(control<QRadioButton>(h, QStringLiteral("cxRadioButtonMitTank"))->isChecked());
        EXPECT_EQ(control<QComboBox>(h, QStringLiteral("cxComboBoxExtBrennstoff"))->currentIndex(), -1);
        control<QComboBox>(h, QStringLiteral("cxComboBoxEinheit"))->setEditText(QStringLiteral("kWh"));
        EXPECT_TRUE(said(Haeuser::kMsgEinheit));
        EXPECT_EQ(control<QComboBox>(h, QStringLiteral("cxComboBoxEinheit"))->currentText(), QStringLiteral("Liter"));
        control<QLineEdit>(h, QStringLiteral("cxDBTextEditOBEZ"))->setText(QStringLiteral("Umbenannt"));
        control<QLineEdit>(h, QStringLiteral("cxDBDateEditHKBIS"))->setText(QStringLiteral("30.06.2024"));

        Database andere;
        andere.open(path);
        andere.execute(QStringLiteral("update OBJEKTE set NOTIZ='x' where ONR=998"));
        control<QPushButton>(h, QStringLiteral("OKBtn"))->click();
        EXPECT_TRUE(said(kMsgDatensatzGesperrt));
        EXPECT_TRUE(h.isVisible());
        andere.rollbackRetaining();
        andere.close();
        control<QPushButton>(h, QStringLiteral("OKBtn"))->click();
        EXPECT_FALSE(h.isVisible());
    }));
    EXPECT_EQ(meldungen(Haeuser::kMsgMusterhaus), 1);
    EXPECT_EQ(Vars->AktHausText, QStringLiteral("998  Muster-WEG Haus, Lilienallee 21"));
    EXPECT_EQ(value(QStringLiteral("select OBEZ from OBJEKTE where ONR=998")).toString(), QStringLiteral("Muster-WEG Haus"));
    EXPECT_EQ(value(QStringLiteral("select HEIZEINH from OBJEKTE where ONR=998")).toString(), QStringLiteral("Liter"));
    EXPECT_EQ(value(QStringLiteral("select EXTHEIZART from OBJEKTE where ONR=998")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select HKBIS from OBJEKTE where ONR=998")).toDate(), QDate(2024, 12, 31)); // as BKBIS

    // Without tank the energy unit stays; an unchanged sample house says nothing.
    EXPECT_TRUE(bearbeiten([this](THStammDlg& h) {
        control<QRadioButton>(h, QStringLiteral("cxRadioButtonOhneTank"))->click();
        control<QComboBox>(h, QStringLiteral("cxComboBoxEinheit"))->setEditText(QStringLiteral("kWh"));
        control<QComboBox>(h, QStringLiteral("cxComboBoxExtBrennstoff"))->setCurrentIndex(40);
        control<QPushButton>(h, QStringLiteral("OKBtn"))->click();
    }));
    EXPECT_EQ(meldungen(Haeuser::kMsgEinheit), 1);
    EXPECT_EQ(meldungen(Haeuser::kMsgMusterhaus), 1);
    EXPECT_EQ(value(QStringLiteral("select HEIZEINH from OBJEKTE where ONR=998")).toString(), QStringLiteral("kWh"));
    EXPECT_TRUE(value(QStringLiteral("select FERNWAERME from OBJEKTE where ONR=998")).isNull());
    EXPECT_EQ(value(QStringLiteral("select EXTHEIZART from OBJEKTE where ONR=998")).toInt(), 143);
}

TEST_F(HausDialog, BankAccountsTabAttachesOnceAndRemovesOnlyWhatIsNotBooked)
{
    haus(7);
    const int kasse = bestandskonto(QStringLiteral("Kasse"), 1);
    bestandskonto(QStringLiteral("Giro"));
    anhaengen(7, kasse, 1000);
    db().execute(QStringLiteral("update OBJEKTE set BKVON='2024-01-01', HKVON='2024-01-01', BKBIS='2024-12-31', HKBIS='2024-12-31' where ONR=7"));
    db().commitRetaining();
    aktuell(7);
    EXPECT_FALSE(bearbeiten([this](THStammDlg& h) {
        auto* grid = control<QTableView>(h, QStringLiteral("cxGridBankkonten"));
        auto* bank1 = control<QComboBox>(h, QStringLiteral("cxComboBoxBank1"));
        EXPECT_EQ(grid->model()->rowCount(), 1); // the cash account is listed, but no direct-debit bank
        EXPECT_EQ(control<QLabel>(h, QStringLiteral("cxLabelEigentuemer"))->text(),
                  QStringLiteral("Eigentümer: <noch nicht ausgewählt, Schalter \"E\" klicken>"));
        EXPECT_EQ(bank1->count(), 0);
        control<QPushButton>(h, QStringLiteral("OKBtn"))->click();
        EXPECT_TRUE(said(Haeuser::kMsgErsteBank));
        EXPECT_EQ(control<QTabWidget>(h, QStringLiteral("cxPageControl1"))->currentIndex(), THStammDlg::SeiteBankkonten);
        EXPECT_TRUE(h.isVisible());

        bankAnhaengen(h);
        EXPECT_EQ(bank1->count(), 1);
        EXPECT_EQ(grid->model()->rowCount(), 2);
        const int vorher = konten(7);
        {
            test::Wegklicker<TBankKNRInputDlg> nummer;
            test::beiDialog<TBankListDlg>([](TBankListDlg& l) { control<QPushButton>(l, QStringLiteral("OKBtn"))->click(); });
            control<QPushButton>(h, QStringLiteral("cxButtonBankHinzu"))->click();
            EXPECT_EQ(nummer.gesehen, 0);
        }
        EXPECT_EQ(konten(7), vorher);
        screenshot(h, QStringLiteral("haus_bankkonten"));

        buchung(7, 1200, 60000);
        db().commitRetaining();
        grid->selectRow(0); // the bank account (ordered by kind)
        control<QPushButton>(h, QStringLiteral("cxButtonBankEntfernen"))->click();
        EXPECT_TRUE(said(HausBankkonten::kMsgGebucht));
        grid->selectRow(1);
        control<QPushButton>(h, QStringLiteral("cxButtonBankEntfernen"))->click();
        EXPECT_EQ(grid->model()->rowCount(), 1);
        control<QPushButton>(h, QStringLiteral("CancelBtn"))->click();
    }));
    // Written at once, kept after "&Abbruch".
    EXPECT_EQ(konten(7, QStringLiteral("KNR=1200")), 1);
    EXPECT_EQ(konten(7, QStringLiteral("KNR=1000")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from OBJBANKEN where ONR=7")), 1);
}

TEST_F(HausDialog, PaymentKindsTabLimitsNewKindsAndDeletesOnlyTheLastUnbookedOne)
{
    haus(7);
    for (int knr : {60040, 60050, 60060})
        db().execute(QStringLiteral("insert into VORAUSZ (ONR, BEZ, KKLASSE, SOLL, MONAT, PRIOR, KNR) values (7, 'VZ', 11, 1, 1, :P, :K)"),
                     {{QStringLiteral("P"), knr / 10 - 5999}, {QStringLiteral("K"), knr}});
    db().commitRetaining();
    aktuell(7);
    QList<WindowHooks::ZahlungsartAufruf> aufrufe;
    Eingehaengt haken(WindowHooks::zahlungsartEditor(), [&](const WindowHooks::ZahlungsartAufruf& a, QWidget*) {
        aufrufe << a;
        if (!a.bewohner || a.nr != -1)
            return false;
        // Saves an eighth kind with the priority of the first.
        Dataset& ds = *a.vorausz;
        ds.append();
        ds.setValue(QStringLiteral("NR"), int(db().genId(QStringLiteral("VORAUSZ_NR_GEN"))));
        ds.setValue(QStringLiteral("ONR"), a.haus);
        ds.setValue(QStringLiteral("BEZ"), QStringLiteral("Achte"));
        for (const auto& [f, v] : {std::pair{"KKLASSE", 10}, std::pair{"SOLL", 1}, std::pair{"MONAT", 1}, std::pair{"PRIOR", 1},
                                   std::pair{"KNR", 60070}})
            ds.setValue(QString::fromLatin1(f), v);
        ds.post();
        db().commitRetaining();
        return true;
    });
    EXPECT_FALSE(bearbeiten([&](THStammDlg& h) {
        auto* neu = control<QPushButton>(h, QStringLiteral("cxButtonVZNeu"));
        neu->click();
        ASSERT_EQ(aufrufe.size(), 1);
        EXPECT_EQ(aufrufe[0].anzahl, 7);
        EXPECT_EQ(aufrufe[0].haus, 7);
        EXPECT_TRUE(gesagt(Zahlungsarten::kPrioritaetAnweisung));
        EXPECT_EQ(control<QCheckBox>(h, QStringLiteral("cxCheckBoxVZ8"))->text(), QStringLiteral("Achte (Konto 60070)"));
        EXPECT_FALSE(control<QCheckBox>(h, QStringLiteral("cxCheckBoxVZ8"))->isHidden());
        neu->click();
        EXPECT_TRUE(said(Zahlungsarten::kMsgMax));
        EXPECT_EQ(aufrufe.size(), 1);
        control<QTabWidget>(h, QStringLiteral("cxPageControl1"))->setCurrentIndex(THStammDlg::SeiteZahlungen);
        screenshot(h, QStringLiteral("haus_zahlungen"));
        control<QRadioButton>(h, QStringLiteral("cxRadioButtonMietWEG"))->click();
        control<QTableView>(h, QStringLiteral("cxGridEigentuemerVZ"))->selectRow(1);
        control<QPushButton>(h, QStringLiteral("cxButtonEVZBearbeiten"))->click();
        ASSERT_EQ(aufrufe.size(), 2);
        EXPECT_FALSE(aufrufe[1].bewohner);
        EXPECT_FALSE(aufrufe[1].ersteZeile);
        EXPECT_EQ(aufrufe[1].anzahl, 2);
        control<QPushButton>(h, QStringLiteral("CancelBtn"))->click();
    }));
    EXPECT_EQ(konten(7, QStringLiteral("KNR=60070 and KBEZ='Achte'")), 1);
}

TEST_F(HausDialog, DeletingATenantKindNeedsTheLastUnbookedOneAndTakesItsSteps)
{
    haus(8);
    db().execute(QStringLiteral("delete from VORAUSZ where ONR=8 and KNR=60030"));
    konto(8, 100100);
    konto(8, 200100);
    for (const auto& [knr, zpos] : {std::pair{100100, 3}, std::pair{100100, 2}, std::pair{200100, 3}})
        db().execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS) values (8, :K, :Z)"), {{QStringLiteral("K"), knr}, {QStringLiteral("Z"), zpos}});
    buchung(8, 60030);
    db().commitRetaining();
    aktuell(8);
    EXPECT_FALSE(bearbeiten([this](THStammDlg& h) {
        auto* grid = control<QTableView>(h, QStringLiteral("cxGridBewohnerVZ"));
        auto* loeschen = control<QPushButton>(h, QStringLiteral("cxButtonVZLoeschen"));
        ASSERT_EQ(grid->model()->rowCount(), 3);
        grid->selectRow(0);
        loeschen->click();
        EXPECT_TRUE(said(Zahlungsarten::kMsgErste));
        grid->selectRow(1);
        loeschen->click();
        EXPECT_TRUE(said(Zahlungsarten::kMsgNichtLetzte));
        grid->selectRow(2);
        answer({mrYes});
        loeschen->click();
        EXPECT_TRUE(said(QStringLiteral("Wollen Sie \"Betriebskosten\" wirklich löschen?")));
        EXPECT_TRUE(said(Zahlungsarten::kMsgGebucht)); // a booking on a later account, 60030
        db().execute(QStringLiteral("delete from BUCHUNG"));
        db().commitRetaining();
        grid->selectRow(2);
        answer({mrYes});
        loeschen->click();
        EXPECT_EQ(grid->model()->rowCount(), 2);
        EXPECT_TRUE(control<QCheckBox>(h, QStringLiteral("cxCheckBoxVZ3"))->isHidden());
        control<QPushButton>(h, QStringLiteral("CancelBtn"))->click();
    }));
    EXPECT_EQ(count(QStringLiteral("select count(*) from VORAUSZ where ONR=8 and KNR=60020")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from STAFFELVZ where ONR=8 and ZPOS=3")), 1); // the owner's stays
    EXPECT_EQ(count(QStringLiteral("select count(*) from STAFFELVZ where ONR=8 and ZPOS=2")), 1);
}

TEST_F(HausDialog, EditCommandRepairsOwnersGivesReserveAccountsAndRecomputesAfterANewPeriod)
{
    fertigesHaus(9, 0);
    db().execute(QStringLiteral("insert into EIGENTUEMER (ONR, KNR) values (9, 200100)"));
    db().commitRetaining();
    QList<int> aktualisiert;
    Eingehaengt haken(WindowHooks::kontostaendeAktualisieren(), [&](Database&, int onr, QWidget*) { aktualisiert << onr; });
    test::beiDialog<THStammDlg>([](THStammDlg& h) {
        control<QRadioButton>(h, QStringLiteral("cxRadioButtonWEG"))->click();
        control<QLineEdit>(h, QStringLiteral("cxDBDateEditBKVON"))->setText(QStringLiteral("01.02.2024"));
        control<QPushButton>(h, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("HStammdatenClick"), QStringLiteral("Daten")));
    EXPECT_EQ(value(QStringLiteral("select EIGNR from EIGENTUEMER where ONR=9")).toInt(), -1);
    EXPECT_EQ(aktualisiert, QList<int>{9});
    EXPECT_EQ(konten(9, QStringLiteral("KNR in (30000, 30100, 840)")), 3);
    EXPECT_FALSE(said(QStringLiteral("Rücklagenkonten wurden automatisch angelegt.")));
    EXPECT_EQ(AktObjektArt, 1);
}

TEST_F(HausDialog, FreeFieldCaptionsAreRenamedThroughThePromptAndNeverEmpty)
{
    fertigesHaus(3, 0);
    EXPECT_TRUE(bearbeiten([](THStammDlg& h) {
        control<QTabWidget>(h, QStringLiteral("cxPageControl1"))->setCurrentIndex(THStammDlg::SeiteSonstiges);
        auto* frei1 = control<QLabel>(h, QStringLiteral("cxLabelFrei1"));
        auto* frei2 = control<QLabel>(h, QStringLiteral("cxLabelFrei2"));
        test::beiDialog<TFreiEinDlg>([](TFreiEinDlg& p) {
            auto* name = control<QLineEdit>(p, QStringLiteral("NameEdit"));
            EXPECT_EQ(name->maxLength(), 18);
            QTest::keyClick(name, Qt::Key_Return);
            EXPECT_TRUE(p.isVisible()); // Enter moves on, it does not close
            name->clear();
            screenshot(p, QStringLiteral("feldname"));
            control<QPushButton>(p, QStringLiteral("OKBtn"))->click();
        });
        QTest::mouseDClick(frei1, Qt::LeftButton);
        test::beiDialog<TFreiEinDlg>([](TFreiEinDlg& p) {
            control<QLineEdit>(p, QStringLiteral("NameEdit"))->setText(QStringLiteral("Baujahr"));
            control<QPushButton>(p, QStringLiteral("OKBtn"))->click();
        });
        QTest::mouseDClick(frei2, Qt::LeftButton);
        EXPECT_EQ(frei1->text(), QStringLiteral("     "));
        EXPECT_TRUE(h.FreifelderGeaendert);
        control<QLineEdit>(h, QStringLiteral("cxDBTextEditFRINH2"))->setText(QStringLiteral("1965"));

        control<QLineEdit>(h, QStringLiteral("cxDBDateEditBKVON"))->setText(QStringLiteral("01.07.2024"));
        control<QLineEdit>(h, QStringLiteral("cxDBDateEditBKBIS"))->setText(QStringLiteral("30.06.2025"));
        control<QPushButton>(h, QStringLiteral("cxButtonWieBK"))->click();
        control<QPushButton>(h, QStringLiteral("cxButtonImHaus"))->click();
        control<QComboBox>(h, QStringLiteral("cxDBComboBoxArt"))->setEditText(QStringLiteral("Reihenhaus"));
        control<QPushButton>(h, QStringLiteral("OKBtn"))->click();
    }));
    EXPECT_EQ(value(QStringLiteral("select HKVON || ' ' || HKBIS || ' ' || HMSTR || ' ' || HMORT || ' ' || ART from OBJEKTE where ONR=3")).toString(),
              QStringLiteral("2024-07-01 2025-06-30 Weg 1 12000 Stadt Reihenhaus"));
    // A typed kind of property is offered from now on.
    EXPECT_FALSE(bearbeiten([](THStammDlg& h) {
        EXPECT_GE(control<QComboBox>(h, QStringLiteral("cxDBComboBoxArt"))->findText(QStringLiteral("Reihenhaus")), 0);
        control<QPushButton>(h, QStringLiteral("CancelBtn"))->click();
    }));
    EXPECT_EQ(value(QStringLiteral("select HFREI1 from OBJEKTE where ONR=3")).toString(), QStringLiteral("     "));
    EXPECT_EQ(value(QStringLiteral("select HFREI2 || '=' || FRINH2 from OBJEKTE where ONR=3")).toString(), QStringLiteral("Baujahr=1965"));
}

TEST_F(HausDialog, NumberChoiceOfAUnitIsPerHouseAndCancelKeepsTheNumber)
{
    haus(1);
    haus(2);
    db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR) values (1, 1)"));
    db().execute(QStringLiteral("insert into WOHNUNG (ONR, ENR) values (1, 3)"));
    db().commitRetaining();
    Vars->AktONR = 1;
    TNumAusDlg dlg(db());
    test::beiDialog<TNumAusDlg>([](TNumAusDlg& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Eine neue Wohnugs-Nr. auswählen"));
        auto* liste = control<QComboBox>(d, QStringLiteral("NumCBox"));
        EXPECT_EQ(liste->itemText(0), QStringLiteral("002"));
        EXPECT_EQ(liste->itemText(1), QStringLiteral("004"));
        EXPECT_EQ(liste->count(), 997);
        screenshot(d, QStringLiteral("nummer_wohnung"));
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    int nr = 42;
    EXPECT_FALSE(dlg.Auswahl(false, nr));
    EXPECT_EQ(nr, 42);
    Vars->AktONR = 2;
    test::beiDialog<TNumAusDlg>([](TNumAusDlg& d) {
        EXPECT_EQ(control<QComboBox>(d, QStringLiteral("NumCBox"))->currentText(), QStringLiteral("001"));
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_TRUE(dlg.Auswahl(false, nr));
    EXPECT_EQ(nr, 1);
}

TEST_F(HausDialog, HousePickerSearchesNumbersAndTextsAndHidesRentalHousesForOwnersChoices)
{
    const int andere = administration(QStringLiteral("Andere"));
    const QString ort = QStringLiteral("50000 Stadt");
    haus(12, 0, 1, QStringLiteral("Haus"), QStringLiteral("Weg 1"), ort);
    haus(3, 1, 1, QStringLiteral("Block 12"), QStringLiteral("Weg 1"), ort);
    haus(4, 2, 1, QStringLiteral("Haus"), QStringLiteral("Weg 120"), ort);
    haus(5, 1, 1, QStringLiteral("Haus"), QStringLiteral("Weg 1"), QStringLiteral("31200 Ort"));
    haus(6, 0, 1, QStringLiteral("Anderes"), QStringLiteral("Weg 1"), ort);
    haus(7, 1, andere, QStringLiteral("Block 12"), QStringLiteral("Weg 1"), ort);
    db().commitRetaining();

    THausAuswDlg* dlg = HausAuswDlg();
    ASSERT_TRUE(dlg);
    auto* suche = control<QLineEdit>(*dlg, QStringLiteral("cxTextEditSuche"));
    auto* grid = control<QTableView>(*dlg, QStringLiteral("cxGridHaeuser"));
    auto gelistet = [&](const QString& text) {
        suche->setText(text);
        dlg->ListeLaden();
        QList<int> nummern;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            nummern << grid->model()->index(r, 0).data().toInt();
        return nummern;
    };
    dlg->show();
    EXPECT_EQ(gelistet(QStringLiteral("12")), (QList<int>{3, 4, 5, 12}));
    EXPECT_EQ(control<QLabel>(*dlg, QStringLiteral("StatusBar"))->text(), QStringLiteral(" Anzahl: 4"));
    EXPECT_EQ(gelistet(QStringLiteral("0")), (QList<int>{3, 4, 5, 6, 12}));
    EXPECT_EQ(gelistet(QStringLiteral("block")), (QList<int>{3}));
    dlg->NurWEG = true;
    EXPECT_EQ(gelistet(QStringLiteral("0")), (QList<int>{3, 4, 5}));
    dlg->NurWEG = false;
    Vars->AlleObjekte = 1;
    EXPECT_EQ(gelistet(QStringLiteral("12")), (QList<int>{3, 4, 5, 7, 12}));
    screenshot(*dlg, QStringLiteral("hausauswahl"));
    EXPECT_TRUE(gelistet(QStringLiteral("nirgends")).isEmpty());
    control<QPushButton>(*dlg, QStringLiteral("OKBtn"))->click();
    EXPECT_TRUE(gesagt(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.")));
    EXPECT_TRUE(dlg->isVisible());
    dlg->hide();
    // The shared picker outlives its showing: a search edit that loses its focus
    // while hidden reads nothing (the connection may be gone by then).
    suche->setText(QStringLiteral("12"));
    emit suche->editingFinished();
    EXPECT_EQ(grid->model()->rowCount(), 0);

    // As TVars.HausComboSelect reaches it: the preset house, the choice handed back.
    dlg->SucheBeendenClick();
    test::beiDialog<THausAuswDlg>([](THausAuswDlg& d) {
        auto* g = control<QTableView>(d, QStringLiteral("cxGridHaeuser"));
        EXPECT_EQ(g->currentIndex().row(), 3); // house 6
        g->selectRow(5);
        control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
    });
    int onr = 6;
    EXPECT_TRUE(TVars::pickHaus(onr));
    EXPECT_EQ(onr, 12);
    EXPECT_EQ(dlg->HausText, QStringLiteral("12 Haus Weg 1"));
}

TEST_F(HausDialog, TheMapTabShowsTheRouteFromTheOfficeToTheHouse)
{
    // The browser's helper processes refuse to start as root inside their sandbox.
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QTemporaryDir daten;
    Vars->DatenPfad = daten.path() + u'/';
    Vars->VerwStr = QStringLiteral("Büroweg 2");
    Vars->VerwOrt = QStringLiteral("10115 Berlin");
    haus(4, 0, 1, QStringLiteral("Haus"), QStringLiteral("Große Straße 5"), QStringLiteral("80331 München"));
    aktuell(4);
    QString seite;
    QSize ansicht;
    bearbeiten([&](THStammDlg& d) {
        auto* seiten = control<QTabWidget>(d, QStringLiteral("cxPageControl1"));
        seiten->setCurrentWidget(control<QWidget>(d, QStringLiteral("cxTabSheetKarte")));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("cxTextEditStrasse"))->text(), QStringLiteral("Große Straße 5"));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("cxTextEditStartOrt"))->text(), QStringLiteral("10115 Berlin"));
        auto* karte = d.findChild<Kartenansicht*>();
        ansicht = karte->ansichtsGroesse();
        seite = karte->KarteErstellen(true);
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("cxTextEditStrasse"))->text(), QStringLiteral("Grosse Strasse 5"));
        d.reject();
    });
    ASSERT_FALSE(seite.isEmpty());
    QFile f(seite);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("height:%1px;").arg(ansicht.height() - 190)));
    EXPECT_TRUE(text.contains(
        QStringLiteral("map.GetDirections([\"Büroweg 2, 10115 Berlin, Germany\", \"Grosse Strasse 5, 80331 München, Germany\"],options);")));
}

}
}

namespace domv {
namespace {

TEST_F(HausDialog, TheOwnerLetterNeedsAnOwnerAndOpensTheLetterForThem)
{
    fertigesHaus(9, 0);
    Vars->AktENR = 3;
    QList<QVariantMap> geoeffnet;
    WindowRegistry::instance().add(QStringLiteral("TtxTvDlg"), [&](QVariantMap& f) {
        geoeffnet << f;
        return true;
    });
    const auto brief = [](THStammDlg& h) {
        control<QPushButton>(h, QStringLiteral("cxButtonBriefEigentuemer"))->click();
        control<QPushButton>(h, QStringLiteral("CancelBtn"))->click();
    };
    db().execute(QStringLiteral("update OBJEKTE set EIGNR=-1 where ONR=9"));
    db().commitRetaining();
    test::beiDialog<THStammDlg>(brief);
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("HStammdatenClick"), QStringLiteral("Daten")));
    EXPECT_TRUE(said(QStringLiteral("Sie haben noch keinen Eigentümer ausgewählt (Schalter \"E\").")));
    EXPECT_TRUE(geoeffnet.isEmpty());

    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME) values (41, 'Hausherr')"));
    db().execute(QStringLiteral("update OBJEKTE set EIGNR=41 where ONR=9"));
    db().commitRetaining();
    test::beiDialog<THStammDlg>(brief);
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("HStammdatenClick"), QStringLiteral("Daten")));
    WindowRegistry::instance().remove(QStringLiteral("TtxTvDlg"));
    ASSERT_EQ(geoeffnet.size(), 1);
    const QVariantMap& f = geoeffnet.first();
    EXPECT_EQ(f.value(QStringLiteral("EigNr")).toInt(), 41);
    EXPECT_EQ(f.value(QStringLiteral("EmpfaengerArt")).toInt(), 5);
    EXPECT_EQ(f.value(QStringLiteral("EigKNR")).toInt(), 200300);
    EXPECT_EQ(f.value(QStringLiteral("BewKNR")).toInt(), 100300);
    EXPECT_EQ(f.value(QStringLiteral("ONR")).toInt(), 9);
}

}
}

// The unit dialog and the unit commands of the main window, driven as a user would.
#include "core/CommandRegistry.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "core/ui/WindowHooks.h"
#include "masterdata/BankOrte.h"
#include "masterdata/Bewohnerstatus.h"
#include "masterdata/EigentuemerListe.h"
#include "masterdata/Einheiten.h"
#include "masterdata/tests/HausFixture.h"
#include "masterdata/ui/Stammdaten.h"
#include "masterdata/ui/TEStammDlg.h"
#include "masterdata/ui/TEigListDlg.h"
#include "masterdata/ui/TNumAusDlg.h"
#include "masterdata/ui/TStaffelFrameDlg.h"
#include "masterdata/tests/StammdatenFenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace domv {
namespace {

using test::control;

class EinheitDialog : public test::HausBasis {
protected:
    int anzeigen = 0; // the status bar was asked to show the count
    QList<int> aktualisiert;

    void SetUp() override
    {
        HausBasis::SetUp();
        StammdatenRegistrieren();
        Vars->Geldsymbol = QStringLiteral("€");
        Vars->MwStSatz[1] = 0.19;
        Vars->MwStSatz[2] = 0.07;
        Vars->EArtListe = {QStringLiteral("Garage"), QStringLiteral("Gewerbe"), QStringLiteral("Wohnung")};
        Vars->AnredeListe = {QStringLiteral("Frau"), QStringLiteral("Herr")};
        Vars->TitelListe = {QStringLiteral("Dr.")};
        hauptfensterDienste().einheitenAnzeigen = [this] { ++anzeigen; };
        WindowHooks::kontostaendeAktualisieren() = [this](Database&, int onr, QWidget*) { aktualisiert << onr; };
    }
    void TearDown() override
    {
        hauptfensterDienste().einheitenAnzeigen = {};
        WindowHooks::kontostaendeAktualisieren() = {};
        HausBasis::TearDown();
    }
    // The house becomes current in the main window's way.
    void aktuell(int onr, int art)
    {
        Vars->AktONR = onr;
        AktObjektArt = art;
        Vars->AnzHaeuser = std::max(Vars->AnzHaeuser, 1);
        Vars->AktHausText = QStringLiteral("%1  Haus Weg 1").arg(onr, 3, 10, QLatin1Char('0'));
        Vars->AnzWohnungen = count(QStringLiteral("select count(*) from WOHNUNG where ONR=:O"), {{QStringLiteral("O"), onr}});
        Vars->AktENR = value(QStringLiteral("select min(ENR) from WOHNUNG where ONR=:O"), {{QStringLiteral("O"), onr}}).toInt();
    }
    void einheit(int onr, int enr, const QString& ebez = QStringLiteral("EG"), const QString& name = {})
    {
        Einheiten::anlegen(db(), onr, enr);
        db().execute(QStringLiteral("update WOHNUNG set EBEZ=:B where ONR=:O and ENR=:E"),
                     {{QStringLiteral("B"), ebez}, {QStringLiteral("O"), onr}, {QStringLiteral("E"), enr}});
        if (!name.isEmpty())
            db().execute(QStringLiteral("update BEWOHNER set BNAME=:N where ONR=:O and KNR=:K"),
                         {{QStringLiteral("N"), name}, {QStringLiteral("O"), onr}, {QStringLiteral("K"), Einheiten::bewohnerKonto(enr)}});
        db().commitRetaining();
    }
    // "Daten" of unit enr of the current house.
    bool daten(int enr, const std::function<void(TEStammDlg&)>& aktion)
    {
        Vars->AktENR = enr;
        test::beiDialog<TEStammDlg>(aktion);
        CommandCall call;
        EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("WStammdatenClick"), QStringLiteral("Daten"), call));
        return call.geaendert;
    }
    // "Wohnung neu anlegen" with the number dialog's choice left as proposed.
    void neueEinheit(const std::function<void(TEStammDlg&)>& ausfuellen, const QString& erwartet = {})
    {
        test::beiDialog<TNumAusDlg>([=](TNumAusDlg& d) {
            if (!erwartet.isEmpty())
                EXPECT_EQ(control<QComboBox>(d, QStringLiteral("NumCBox"))->currentText(), erwartet);
            test::beiDialog<TEStammDlg>(ausfuellen);
            control<QPushButton>(d, QStringLiteral("OKBtn"))->click();
        });
        EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("WNeuanlegenClick"), QStringLiteral("Wohnung neu anlegen")));
    }
    static void tippen(TEStammDlg& d, const QString& name, const QString& text)
    {
        auto* e = control<QLineEdit>(d, name);
        e->setText(text);
        emit e->editingFinished();
    }
    static void klick(TEStammDlg& d, const QString& name) { control<QPushButton>(d, name)->click(); }
    static void seite(TEStammDlg& d, int haupt, int unter = -1)
    {
        control<QTabWidget>(d, QStringLiteral("PageControlStammDlg"))->setCurrentIndex(haupt);
        if (unter >= 0)
            control<QTabWidget>(d, haupt == TEStammDlg::SeiteBewohner ? QStringLiteral("BewNotebook")
                                   : haupt == TEStammDlg::SeiteEigentuemer ? QStringLiteral("EigNotebook")
                                                                            : QStringLiteral("WhgNotebook"))
                ->setCurrentIndex(unter);
    }
    int meldungen(const QString& text) const { return int(texts().count(text)); }
    QStringList staffeln(int onr, int knr)
    {
        Query q(db(), QStringLiteral("select ZPOS, BETRAG1, DATUM1, DATUM2 from STAFFELVZ where ONR=:O and KNR=:K order by ZPOS"));
        q.bind(QStringLiteral("O"), onr);
        q.bind(QStringLiteral("K"), knr);
        q.exec();
        QStringList rows;
        while (q.next())
            rows << QStringLiteral("%1 %2 %3%4").arg(q.value(0).toString(), QString::number(q.value(1).toDouble(), 'f', 2),
                                                     q.value(2).toDate().toString(Qt::ISODate),
                                                     q.value(3).isNull() ? QString() : QStringLiteral(" +"));
        return rows;
    }
    static QDate monatsanfang()
    {
        const QDate h = QDate::currentDate();
        return QDate(h.year(), h.month(), 1);
    }
};

TEST_F(EinheitDialog, ANewUnitAsANewUserCreatesIt)
{
    haus(1, 0);
    db().commitRetaining();
    aktuell(1, 0);
    Vars->AnzEinheiten = 4;
    answer({mrNo}); // no person count now
    neueEinheit(
        [this](TEStammDlg& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Neue Einheit Nr. 1 im Haus 001  Haus Weg 1"));
            EXPECT_FALSE(control<QWidget>(d, QStringLiteral("WhgBackBtn"))->isVisible());
            EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DBEditBSTR"))->text(), QStringLiteral("Weg 1"));
            EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("cxDateEditZahlungsbeginn"))->text(), monatsanfang().toString(QStringLiteral("dd.MM.yyyy")));
            EXPECT_EQ(control<QComboBox>(d, QStringLiteral("DBComboBoxArt"))->currentText(), QStringLiteral("Wohnung"));
            EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelVZName3"))->text(), QStringLiteral("Betriebskosten"));
            EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelVZSoll3"))->text(), QStringLiteral("12x"));
            EXPECT_FALSE(control<QLineEdit>(d, QStringLiteral("cxDBCurrencyEditZ1"))->isReadOnly());
            // The owner page is not used in a house of rental management.
            EXPECT_FALSE(control<QTabWidget>(d, QStringLiteral("PageControlStammDlg"))->isTabEnabled(TEStammDlg::SeiteEigentuemer));
            tippen(d, QStringLiteral("DBEditEBEZ"), QStringLiteral("1. OG"));
            tippen(d, QStringLiteral("DBEditBVNAME"), QStringLiteral("Hans"));
            tippen(d, QStringLiteral("DBEditBNAME"), QStringLiteral("Müller"));
            seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewZahlungen);
            tippen(d, QStringLiteral("cxDBCurrencyEditZ1"), QStringLiteral("650,00"));
            tippen(d, QStringLiteral("cxDBCurrencyEditZ3"), QStringLiteral("120,00"));
            EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelBewSumme"))->text(), QStringLiteral("770,00 €"));
            screenshot(d, QStringLiteral("einheit_neu_zahlungen"));
            klick(d, QStringLiteral("OKBtn"));
        },
        QStringLiteral("001"));
    EXPECT_TRUE(said(QStringLiteral("Sie haben im Register \"Anteile\", Schalter \"Personenzahl\" keine Personenzahl eingegeben.")));

    EXPECT_EQ(value(QStringLiteral("select BKNR || ' ' || EKNR || ' ' || EBEZ from WOHNUNG where ONR=1 and ENR=1")).toString(),
              QStringLiteral("100100 200100 1. OG"));
    EXPECT_EQ(value(QStringLiteral("select BNAME || ', ' || BVNAME || ' ' || Z1 || ' ' || Z3 || ' ' || SOLLTAG from BEWOHNER where ONR=1 and KNR=100100")).toString(),
              QStringLiteral("Müller, Hans 650.00 120.00 1"));
    EXPECT_EQ(value(QStringLiteral("select EIGNR from EIGENTUEMER where ONR=1 and KNR=200100")).toInt(), -1);
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=1 and KNR=100100")).toString(), QStringLiteral("Müller, Hans 1. OG"));
    EXPECT_EQ(konten(1, QStringLiteral("KNR=200100")), 1);
    const QString beginn = monatsanfang().toString(Qt::ISODate);
    EXPECT_EQ(staffeln(1, 100100), (QStringList{QStringLiteral("1 650.00 ") + beginn, QStringLiteral("3 120.00 ") + beginn}));
    EXPECT_EQ(Vars->AktENR, 1);
    EXPECT_EQ(Vars->AnzWohnungen, 1);
    EXPECT_EQ(Vars->AnzEinheiten, 5);
    EXPECT_EQ(anzeigen, 1);
    // Committed: another connection sees the unit.
    Database andere;
    andere.open(path);
    EXPECT_EQ(andere.scalar(QStringLiteral("select count(*) from WOHNUNG where ONR=1")).toInt(), 1);
}

TEST_F(EinheitDialog, CancellingANewUnitLeavesNothingAndTheUnitBeforeCurrent)
{
    haus(1, 2);
    einheit(1, 4);
    aktuell(1, 2);
    const int konten0 = konten(1), bewohner0 = count(QStringLiteral("select count(*) from BEWOHNER"));
    // A cancelled number choice writes nothing.
    test::beiDialog<TNumAusDlg>([](TNumAusDlg& d) { control<QPushButton>(d, QStringLiteral("CancelBtn"))->click(); });
    CommandRegistry::instance().run(QStringLiteral("WNeuanlegenClick"), QStringLiteral("Wohnung neu anlegen"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from WOHNUNG")), 1);
    EXPECT_EQ(Vars->AnzWohnungen, 1);

    neueEinheit(
        [this](TEStammDlg& d) {
            EXPECT_EQ(Vars->AktENR, 5);
            tippen(d, QStringLiteral("DBEditEBEZ"), QStringLiteral("Dach"));
            seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewZahlungen);
            tippen(d, QStringLiteral("cxDBCurrencyEditZ1"), QStringLiteral("500"));
            // A graduated rent of a new unit is entered as steps; they go with the cancel too.
            EXPECT_FALSE(control<QPushButton>(d, QStringLiteral("StaffelBtn1"))->isVisible());
            control<QCheckBox>(d, QStringLiteral("DBCheckBoxStaffelMiete"))->click();
            EXPECT_TRUE(control<QPushButton>(d, QStringLiteral("StaffelBtn1"))->isVisible());
            EXPECT_TRUE(control<QLineEdit>(d, QStringLiteral("cxDBCurrencyEditZ1"))->isReadOnly());
            klick(d, QStringLiteral("StaffelBtn1"));
            auto* frame = d.findChild<TStaffelFrameDlg*>();
            frame->Einfuegen();
            auto* grid = control<QTableWidget>(*frame, QStringLiteral("StaffelcxGrid"));
            grid->item(0, 0)->setText(QStringLiteral("01.01.2024"));
            grid->item(0, 1)->setText(QStringLiteral("300,00"));
            klick(d, QStringLiteral("cxButtonStaffelZurueck"));
            EXPECT_EQ(staffeln(1, 100500).size(), 1);
            klick(d, QStringLiteral("CancelBtn"));
        },
        QStringLiteral("005"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from WOHNUNG where ENR=5")), 0);
    EXPECT_EQ(konten(1), konten0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from BEWOHNER")), bewohner0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from EIGENTUEMER where KNR=200500")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from STAFFELVZ")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ANTEILE where KNR in (100500, 200500)")), 0);
    EXPECT_EQ(Vars->AktENR, 4);
    EXPECT_EQ(Vars->AnzWohnungen, 1);
    EXPECT_EQ(anzeigen, 0);
}

TEST_F(EinheitDialog, ChecksStopTheSaveAtTheirPageAndAPassingSaveWritesStepsOnce)
{
    haus(1, 0);
    db().commitRetaining();
    aktuell(1, 0);
    SEPAFormat = true;
    neueEinheit([this](TEStammDlg& d) {
        auto* seiten = control<QTabWidget>(d, QStringLiteral("PageControlStammDlg"));
        auto* bew = control<QTabWidget>(d, QStringLiteral("BewNotebook"));
        klick(d, QStringLiteral("OKBtn"));
        EXPECT_EQ(messages->messages.back().text, QStringLiteral("Bitte das Feld \"Bezeichnung\" der Einheit eingeben."));
        EXPECT_EQ(messages->messages.back().kind, MsgKind::Error);
        EXPECT_TRUE(d.isVisible());
        tippen(d, QStringLiteral("DBEditEBEZ"), QStringLiteral("EG"));
        // E-mail allowed without an address, the fax allowed without a number: the fax first.
        control<QCheckBox>(d, QStringLiteral("DBCheckBoxEMailJa"))->setChecked(true);
        control<QCheckBox>(d, QStringLiteral("DBCheckBoxFaxJa"))->setChecked(true);
        seite(d, TEStammDlg::SeiteWohnung);
        klick(d, QStringLiteral("OKBtn"));
        EXPECT_EQ(texts().last(), QStringLiteral("Fax senden erlaubt. Geben Sie bitte eine Fax-Nr. ein."));
        EXPECT_EQ(seiten->currentIndex(), TEStammDlg::SeiteBewohner);
        EXPECT_EQ(d.focusWidget(), control<QWidget>(d, QStringLiteral("DBEditBFAX")));
        control<QCheckBox>(d, QStringLiteral("DBCheckBoxFaxJa"))->setChecked(false);
        control<QCheckBox>(d, QStringLiteral("DBCheckBoxEMailJa"))->setChecked(false);

        // Direct debit with an old-style account alone: a SEPA debit needs BIC and IBAN, not the bank code.
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewZahlungen);
        control<QCheckBox>(d, QStringLiteral("DBCheckBox1"))->click();
        tippen(d, QStringLiteral("cxDBCurrencyEditZ1"), QStringLiteral("700"));
        tippen(d, QStringLiteral("cxDBCurrencyEditZ2"), QStringLiteral("40"));
        tippen(d, QStringLiteral("DBEditSOLLTAG"), QStringLiteral("31"));
        tippen(d, QStringLiteral("DBEditBBANK"), QStringLiteral("Stadtsparkasse"));
        tippen(d, QStringLiteral("DBEditBKONTO"), QStringLiteral("4711"));
        answer({mrNo}); // no person count now
        klick(d, QStringLiteral("OKBtn"));
        EXPECT_TRUE(texts().last().contains(QStringLiteral("Bitte geben Sie die Bankverbindung vollständig ein (BIC oder IBAN für SEPA-ZV).")));
        EXPECT_TRUE(texts().last().startsWith(QStringLiteral("Sie haben \"Lastschriftermächtigung (SEPA)\"")));
        EXPECT_EQ(bew->currentIndex(), TEStammDlg::BewBank);
        EXPECT_EQ(d.focusWidget(), control<QWidget>(d, QStringLiteral("DBEditBBIC")));
        EXPECT_TRUE(staffeln(1, 100100).isEmpty()); // nothing written before the last check passed
        // The IBAN brings its bank code and account number with it.
        tippen(d, QStringLiteral("DBEditBIBAN"), QStringLiteral("DE78100200300000004711"));
        EXPECT_EQ(BankOrte::blzText(control<QLineEdit>(d, QStringLiteral("DBEditBBLZ"))->text()), QStringLiteral("100 200 30"));
        tippen(d, QStringLiteral("DBEditBBIC"), QStringLiteral("SSKMDEMMXXX"));
        answer({mrNo});
        klick(d, QStringLiteral("OKBtn"));
    });
    EXPECT_EQ(staffeln(1, 100100).size(), 2);
    EXPECT_EQ(value(QStringLiteral("select SOLLTAG || BLASTJA || BBLZ from BEWOHNER where ONR=1 and KNR=100100")).toString(),
              QStringLiteral("1J100 200 30"));
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=1 and KNR=100100")).toString(), QStringLiteral("Unbelegt EG"));
    SEPAFormat = false;

    // A first name alone, a due day kept, a changed designation renames both accounts.
    aktuell(1, 0);
    EXPECT_TRUE(daten(1, [](TEStammDlg& d) {
        tippen(d, QStringLiteral("DBEditBVNAME"), QStringLiteral("Hans"));
        tippen(d, QStringLiteral("DBEditEBEZ"), QStringLiteral("1. OG"));
        tippen(d, QStringLiteral("DBEditSOLLTAG"), QStringLiteral("28"));
        EXPECT_TRUE(control<QLineEdit>(d, QStringLiteral("cxDBCurrencyEditZ1"))->isReadOnly());
        klick(d, QStringLiteral("OKBtn"));
    }));
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=1 and KNR=100100")).toString(), QStringLiteral("Hans 1. OG"));
    EXPECT_EQ(value(QStringLiteral("select SOLLTAG from BEWOHNER where ONR=1 and KNR=100100")).toInt(), 28);
    EXPECT_EQ(staffeln(1, 100100).size(), 2);
}

TEST_F(EinheitDialog, OwnerChecksOfAnOwnersAssociation)
{
    haus(2, 1);
    einheit(2, 1, QStringLiteral("WE 1"));
    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME, EBLZ, EKONTO) values (7, 'Schulz', 'Eva', '1', '2')"));
    db().commitRetaining();
    aktuell(2, 1);
    SEPAFormat = true;
    EXPECT_TRUE(daten(1, [this](TEStammDlg& d) {
        EXPECT_EQ(control<QTabWidget>(d, QStringLiteral("PageControlStammDlg"))->currentIndex(), TEStammDlg::SeiteEigentuemer);
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelEigName"))->text(), QStringLiteral("<noch kein Eigentümer ausgewählt>"));
        seite(d, TEStammDlg::SeiteEigentuemer, TEStammDlg::EigZahlungen);
        control<QCheckBox>(d, QStringLiteral("DBCheckBox4"))->click();
        klick(d, QStringLiteral("OKBtn"));
        EXPECT_EQ(texts().mid(texts().size() - 2),
                  (QStringList{EinheitPruefung::kMsgEigLastschriftOhneEig, EinheitPruefung::kMsgEigBankHinweis}));
        EXPECT_EQ(control<QTabWidget>(d, QStringLiteral("EigNotebook"))->currentIndex(), TEStammDlg::EigPerson);
        // With an owner person whose bank data lack BIC and IBAN: check 5.
        db().execute(QStringLiteral("update EIGENTUEMER set EIGNR=7 where ONR=2 and KNR=200100"));
        Main_DM->EigentuemerIBDataSet.setValue(QStringLiteral("EIGNR"), 7);
        klick(d, QStringLiteral("OKBtn"));
        EXPECT_EQ(texts().last(), EinheitPruefung::msgEigBank(true));
        control<QCheckBox>(d, QStringLiteral("DBCheckBox4"))->click();
        klick(d, QStringLiteral("OKBtn"));
    }));
    SEPAFormat = false;
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=2 and KNR=200100")).toString(), QStringLiteral("Schulz, Eva WE 1"));
    EXPECT_EQ(value(QStringLiteral("select ELASTJA from EIGENTUEMER where ONR=2 and KNR=200100")).toString(), QStringLiteral("N"));
}

TEST_F(EinheitDialog, UnitCommandsProposeDeleteAndCount)
{
    haus(1, 0);
    for (int enr : {1, 2, 7})
        einheit(1, enr);
    aktuell(1, 0);
    test::beiDialog<TNumAusDlg>([](TNumAusDlg& d) {
        EXPECT_EQ(control<QComboBox>(d, QStringLiteral("NumCBox"))->currentText(), QStringLiteral("008"));
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    CommandRegistry::instance().run(QStringLiteral("WNeuanlegenClick"), QStringLiteral("Wohnung neu anlegen"));

    haus(3, 0);
    for (int enr : {3, 5, 9})
        einheit(3, enr);
    aktuell(3, 0);
    Vars->AnzEinheiten = 6;
    auto loeschen = [&](int enr) {
        Vars->AktENR = enr;
        CommandCall call;
        return CommandRegistry::instance().run(QStringLiteral("WLschenClick"), QStringLiteral("Wohnung löschen"), call);
    };
    // Cancel at the first question or No at the second deletes nothing.
    answer({mrCancel});
    loeschen(5);
    answer({mrOk, mrNo});
    loeschen(5);
    EXPECT_EQ(count(QStringLiteral("select count(*) from WOHNUNG where ONR=3")), 3);
    EXPECT_TRUE(gesagt(Einheiten::kMsgLoeschenHinweis));
    EXPECT_TRUE(gesagt(QStringLiteral("Wohnung 5 wirklich löschen?")));
    EXPECT_EQ(messages->messages.back().helpContext, 32);

    answer({mrOk, mrYes});
    loeschen(5);
    EXPECT_EQ(Vars->AktENR, 3);
    EXPECT_EQ(konten(3, QStringLiteral("KNR between 100500 and 100599 or KNR between 200500 and 200599")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from BEWOHNER where ONR=3 and KNR=100500")), 0);
    EXPECT_EQ(Vars->AnzWohnungen, 2);
    EXPECT_EQ(Vars->AnzEinheiten, 5);
    EXPECT_EQ(aktualisiert, QList<int>{3});
    answer({mrOk, mrYes});
    loeschen(3);
    EXPECT_EQ(Vars->AktENR, 9);

    // A collective posting on a tenant account refuses the delete.
    buchung(3, 1200, 100900);
    db().execute(QStringLiteral("update BUCHUNG set LBNR=1 where KHABEN=100900"));
    db().commitRetaining();
    loeschen(9);
    EXPECT_TRUE(gesagt(QStringLiteral("Wichtiger Hinweis: Für diese Wohnung sind bereits Sammler vorhanden. Wohnung kann nicht gelöscht "
                                      "werden!\rSie müssen die Buchungen und Sammler manuell im Kontoauszug - Kontenklasse Debitoren löschen.")));
    // Documents on the owners' portal too.
    db().execute(QStringLiteral("delete from BUCHUNG"));
    db().execute(QStringLiteral("insert into NACHWEIS (NR, OBJEKT, ENR, IMWEB) values (1, 3, 9, 1)"));
    db().commitRetaining();
    loeschen(9);
    EXPECT_TRUE(said(QStringLiteral("Es sind noch Dokumente (Anz: 1) im Internetportal vorhanden.")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from WOHNUNG where ONR=3")), 1);

    // A unit of a sample house leaves the count.
    haus(998, 0);
    db().commitRetaining();
    aktuell(998, 0);
    answer({mrNo});
    neueEinheit([](TEStammDlg& d) {
        tippen(d, QStringLiteral("DBEditEBEZ"), QStringLiteral("Muster"));
        klick(d, QStringLiteral("OKBtn"));
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from WOHNUNG where ONR=998")), 1);
    EXPECT_EQ(Vars->AnzEinheiten, 4);
}

TEST_F(EinheitDialog, StepsOfAPaymentKindAndTheContractMarks)
{
    haus(1, 0);
    einheit(1, 1, QStringLiteral("Laden"), QStringLiteral("Krämer"));
    const QDate heute = QDate::currentDate();
    db().execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1, DATUM2, BETRAG2) values (1, 100100, 1, :A, 1190, :B, 1300)"),
                 {{QStringLiteral("A"), heute.addYears(-1)}, {QStringLiteral("B"), heute.addMonths(2)}});
    db().commitRetaining();
    aktuell(1, 0);
    EXPECT_TRUE(daten(1, [this, heute](TEStammDlg& d) {
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewZahlungen);
        // The newest step lies ahead: today's amount is the older one; a kind without steps is 0.
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("cxDBCurrencyEditZ1"))->text(), QStringLiteral("1.190,00"));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("cxDBCurrencyEditZ3"))->text(), QStringLiteral("0,00"));
        EXPECT_TRUE(control<QLabel>(d, QStringLiteral("cxLabelStaffelHinweis"))->isVisible());

        // A commercial tenant at 19 %: 1.000,00 net, 190,00 VAT.
        auto* ust = control<QWidget>(d, QStringLiteral("PanelUst"));
        EXPECT_FALSE(ust->isVisible());
        control<QCheckBox>(d, QStringLiteral("GewerDBCBox"))->click();
        control<QComboBox>(d, QStringLiteral("MwstCBox"))->setCurrentIndex(0);
        EXPECT_EQ(control<QComboBox>(d, QStringLiteral("MwstCBox"))->currentText(), QStringLiteral("19,00"));
        EXPECT_TRUE(ust->isVisible());
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelUst00"))->text(), QStringLiteral("1.000,00 €"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelUst01"))->text(), QStringLiteral("190,00 €"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelUst32"))->text(), QStringLiteral("1.190,00 €"));
        screenshot(d, QStringLiteral("einheit_zahlungen_gewerbe"));

        // Index rent unchecks graduated rent (its details are another window's) and the reverse.
        auto* staffel = control<QCheckBox>(d, QStringLiteral("DBCheckBoxStaffelMiete"));
        auto* index = control<QCheckBox>(d, QStringLiteral("DBCheckBoxIndexmiete"));
        staffel->click();
        index->click();
        EXPECT_FALSE(staffel->isChecked());
        EXPECT_TRUE(gesagt(funktionNichtVerfuegbarText(QStringLiteral("Daten zum Indexmietvertrag"))));
        staffel->click();
        EXPECT_FALSE(index->isChecked());

        // The steps of the rent: a new step from today, the amount follows.
        klick(d, QStringLiteral("StaffelBtn1"));
        auto* frame = d.findChild<TStaffelFrameDlg*>();
        auto* grid = control<QTableWidget>(*frame, QStringLiteral("StaffelcxGrid"));
        EXPECT_EQ(control<QLabel>(*frame, QStringLiteral("cxLabelVZArt"))->text(), QStringLiteral("Miete"));
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("1.190,00"));
        screenshot(d, QStringLiteral("einheit_staffeln"));
        frame->Einfuegen();
        grid->item(2, 1)->setText(QStringLiteral("1250"));
        klick(d, QStringLiteral("cxButtonStaffelZurueck"));
        EXPECT_TRUE(said(QStringLiteral("Bitte Datum und Betrag eingeben.")));
        grid->item(2, 0)->setText(heute.addMonths(2).toString(QStringLiteral("dd.MM.yyyy")));
        klick(d, QStringLiteral("cxButtonStaffelZurueck"));
        EXPECT_TRUE(said(QStringLiteral("Das selbe Datum wurde für zwei Staffeln eingeben. Bitte ein doppelt eingegebenes Datum ändern.")));
        grid->item(2, 0)->setText(heute.toString(QStringLiteral("dd.MM.yyyy")));
        klick(d, QStringLiteral("cxButtonStaffelZurueck"));
        EXPECT_EQ(control<QStackedWidget>(d, QStringLiteral("BewZahlungenNotebook"))->currentIndex(), 0);
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("cxDBCurrencyEditZ1"))->text(), QStringLiteral("1.250,00"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelUst00"))->text(), QStringLiteral("1.050,42 €"));
        // Cancelling the steps changes nothing.
        klick(d, QStringLiteral("StaffelBtn3"));
        control<QTableWidget>(*frame, QStringLiteral("StaffelcxGrid"));
        frame->Einfuegen();
        klick(d, QStringLiteral("cxButtonStaffelAbbruch"));
        klick(d, QStringLiteral("OKBtn"));
    }));
    Query q(db(), QStringLiteral("select DATUM1, BETRAG1, DATUM2, BETRAG2, DATUM3, BETRAG3 from STAFFELVZ where ONR=1 and KNR=100100 and ZPOS=1"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(2).toDate(), heute); // ascending by date
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 1250);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 1300);
    EXPECT_EQ(count(QStringLiteral("select count(*) from STAFFELVZ where ONR=1 and KNR=100100")), 1);
    EXPECT_EQ(value(QStringLiteral("select Z1 || ' ' || BMWSTSATZ || ' ' || BMWSTAUSW || STAFFEL || IM_ISINDEXMIETE from BEWOHNER where ONR=1 and KNR=100100")).toString(),
              QStringLiteral("1250.00 1 JJN"));
}

TEST_F(EinheitDialog, CancelGoesBackToTheOpeningState)
{
    haus(1, 0);
    einheit(1, 1, QStringLiteral("EG"), QStringLiteral("Meier"));
    aktuell(1, 0);
    EXPECT_FALSE(daten(1, [this](TEStammDlg& d) {
        tippen(d, QStringLiteral("DBEditBNAME"), QStringLiteral("Anders"));
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewZahlungen);
        klick(d, QStringLiteral("StaffelBtn1"));
        auto* frame = d.findChild<TStaffelFrameDlg*>();
        frame->Einfuegen();
        auto* grid = control<QTableWidget>(*frame, QStringLiteral("StaffelcxGrid"));
        grid->item(0, 0)->setText(QStringLiteral("01.01.2024"));
        grid->item(0, 1)->setText(QStringLiteral("480"));
        klick(d, QStringLiteral("cxButtonStaffelZurueck"));
        EXPECT_EQ(staffeln(1, 100100).size(), 1);
        klick(d, QStringLiteral("CancelBtn"));
    }));
    db().commitRetaining();
    EXPECT_TRUE(staffeln(1, 100100).isEmpty());
    EXPECT_EQ(value(QStringLiteral("select BNAME from BEWOHNER where ONR=1 and KNR=100100")).toString(), QStringLiteral("Meier"));
}

TEST_F(EinheitDialog, LettingStatusOwnerOccupierAndPaymentMarks)
{
    haus(1, 2);
    einheit(1, 1, QStringLiteral("EG"), QStringLiteral("Müller"));
    einheit(1, 2, QStringLiteral("OG"), QStringLiteral("Leerstand"));
    db().execute(QStringLiteral("update BEWOHNER set BEWSTATUS=1 where ONR=1 and KNR=100200"));
    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME, ESTR, EPLZORT, ETEL1) values (8, 'Eigen', 'Otto', 'Hofweg 2', '12000 Stadt', '0711')"));
    db().commitRetaining();
    aktuell(1, 2);
    EXPECT_TRUE(daten(1, [this](TEStammDlg& d) {
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewPerson);
        const int vorher = int(messages->messages.size());
        answer({mrYes, mrYes});
        control<QComboBox>(d, QStringLiteral("StatusCBox"))->setCurrentIndex(1);
        EXPECT_EQ(int(messages->messages.size()), vorher + 2); // the warning, then the reset question
        EXPECT_TRUE(messages->messages[size_t(vorher)].text.startsWith(QStringLiteral("Wichtiger Hinweis: Der aktuelle Bewohner ist: Müller")));
        EXPECT_EQ(messages->messages.back().text, Bewohnerstatus::kFrageReset);
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DBEditBNAME"))->text(), QStringLiteral("Leerstand"));

        // Standing order and direct debit exclude each other.
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewZahlungen);
        auto* last = control<QCheckBox>(d, QStringLiteral("DBCheckBox1"));
        auto* dauer = control<QCheckBox>(d, QStringLiteral("DBCheckBoxDauerauftrag"));
        last->click();
        dauer->click();
        EXPECT_FALSE(last->isChecked());
        dauer->click();
        EXPECT_FALSE(last->isChecked());
        EXPECT_FALSE(dauer->isChecked());

        // Owner-occupier without an owner person: the hint, nothing copied, the fields locked all the same.
        seite(d, TEStammDlg::SeiteEigentuemer, TEStammDlg::EigPerson);
        answer({mrYes});
        control<QCheckBox>(d, QStringLiteral("EigennutzerCBox"))->click();
        EXPECT_TRUE(gesagt(Bewohnerstatus::kMsgKeinEigentuemer));
        EXPECT_TRUE(control<QLineEdit>(d, QStringLiteral("DBEditBNAME"))->isReadOnly());
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DBEditBNAME"))->text(), QStringLiteral("Leerstand"));
        control<QCheckBox>(d, QStringLiteral("EigennutzerCBox"))->click();
        EXPECT_TRUE(gesagt(Bewohnerstatus::kMsgNichtMehrEigennutzer));
        EXPECT_FALSE(control<QLineEdit>(d, QStringLiteral("DBEditBNAME"))->isReadOnly());
        klick(d, QStringLiteral("OKBtn"));
    }));
    EXPECT_EQ(value(QStringLiteral("select BNAME || ' ' || BEWSTATUS || ' ' || coalesce(BVNAME, '-') from BEWOHNER where ONR=1 and KNR=100100")).toString(),
              QStringLiteral("Leerstand 1 -"));

    // Back to "Vermietet" clears the vacancy name; with an owner person the owner-occupier copies it.
    db().execute(QStringLiteral("update EIGENTUEMER set EIGNR=8 where ONR=1 and KNR=200200"));
    db().commitRetaining();
    EXPECT_TRUE(daten(2, [this](TEStammDlg& d) {
        answer({mrYes});
        control<QComboBox>(d, QStringLiteral("StatusCBox"))->setCurrentIndex(0);
        EXPECT_TRUE(control<QLineEdit>(d, QStringLiteral("DBEditBNAME"))->text().isEmpty());
        seite(d, TEStammDlg::SeiteEigentuemer, TEStammDlg::EigPerson);
        answer({mrYes});
        control<QCheckBox>(d, QStringLiteral("EigennutzerCBox"))->click();
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DBEditBNAME"))->text(), QStringLiteral("Eigen"));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DBEditBSTR"))->text(), QStringLiteral("Hofweg 2"));
        EXPECT_FALSE(control<QWidget>(d, QStringLiteral("PanelEigennutzer"))->isHidden());
        screenshot(d, QStringLiteral("einheit_eigennutzer"));
        klick(d, QStringLiteral("OKBtn"));
    }));
    EXPECT_EQ(value(QStringLiteral("select BNAME || BVNAME || BTEL from BEWOHNER where ONR=1 and KNR=100200")).toString(), QStringLiteral("EigenOtto0711"));
    EXPECT_EQ(value(QStringLiteral("select EIGENNUTZER from EIGENTUEMER where ONR=1 and KNR=200200")).toString(), QStringLiteral("J"));

    // A former tenant is asked the reset question only.
    db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) values (1, 100101, 'Alt', 60, 0, 0, 0)"));
    db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, BNAME) values (1, 100101, 1, 'Früher')"));
    db().commitRetaining();
    Vars->GewaehltKNR = 100101;
    EXPECT_FALSE(daten(1, [this](TEStammDlg& d) {
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelBewKonto"))->text(), QStringLiteral("Konto: B.001.01  Früher"));
        const int vorher = int(messages->messages.size());
        answer({mrNo});
        control<QComboBox>(d, QStringLiteral("StatusCBox"))->setCurrentIndex(1);
        EXPECT_EQ(int(messages->messages.size()), vorher + 1);
        EXPECT_EQ(control<QComboBox>(d, QStringLiteral("StatusCBox"))->currentIndex(), 0);
        klick(d, QStringLiteral("CancelBtn"));
    }));
    Vars->GewaehltKNR = 0;
}

TEST_F(EinheitDialog, AWaitingTenantIsChosenFromTheContactsAndClearedWithItsBox)
{
    haus(1, 0);
    einheit(1, 1, QStringLiteral("EG"), QStringLiteral("Müller"));
    db().execute(QStringLiteral("insert into LIEFERAN (KNR, NAME, VORNAME, STRASSE, PLZ, ORT) values (41, 'Neu', 'Nina', 'Gartenweg 3', '12000', 'Stadt')"));
    db().commitRetaining();
    aktuell(1, 0);
    QVariantMap uebergeben;
    WindowRegistry::instance().add(QStringLiteral("TLiefListDlg"), [&](QVariantMap& f) {
        uebergeben = f;
        f.insert(QStringLiteral("KNR"), 41);
        return true;
    });
    EXPECT_TRUE(daten(1, [this](TEStammDlg& d) {
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewVertrag);
        klick(d, QStringLiteral("BewWarteAuswSButton"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelBewWarte"))->text(), QStringLiteral("Nina Neu, Gartenweg 3, 12000 Stadt"));
        EXPECT_TRUE(control<QCheckBox>(d, QStringLiteral("DBCheckBox5"))->isChecked());
        klick(d, QStringLiteral("OKBtn"));
    }));
    EXPECT_EQ(uebergeben.value(QStringLiteral("OKCaption")).toString(), QStringLiteral("&Auswahl"));
    EXPECT_EQ(uebergeben.value(QStringLiteral("KNR")).toInt(), -1);
    EXPECT_EQ(value(QStringLiteral("select BEWWARTE || BEWWARTENR from BEWOHNER where ONR=1 and KNR=100100")).toString(), QStringLiteral("J41"));

    // Opened again the list starts on the chosen contact; unticking the box lets the planned tenant go.
    EXPECT_TRUE(daten(1, [this](TEStammDlg& d) {
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewVertrag);
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelBewWarte"))->text(), QStringLiteral("Neu Nina"));
        klick(d, QStringLiteral("BewWarteAuswSButton"));
        control<QCheckBox>(d, QStringLiteral("DBCheckBox5"))->click();
        EXPECT_TRUE(control<QLabel>(d, QStringLiteral("cxLabelBewWarte"))->text().isEmpty());
        klick(d, QStringLiteral("OKBtn"));
    }));
    EXPECT_EQ(uebergeben.value(QStringLiteral("KNR")).toInt(), 41);
    EXPECT_EQ(value(QStringLiteral("select BEWWARTE || coalesce(BEWWARTENR, '-') from BEWOHNER where ONR=1 and KNR=100100")).toString(), QStringLiteral("N-"));
    StammdatenRegistrieren();
}

TEST_F(EinheitDialog, BalanceAndDunningOfTenantAndOwner)
{
    haus(1, 2);
    einheit(1, 1, QStringLiteral("EG"), QStringLiteral("Müller"));
    // The tenant owes 80,00 and was dunned; the owner is paid up and under special-property management.
    db().execute(QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, BETRAG, DATUM) values (1, 1, 1, 100100, 4000, 80, :D)"),
                 {{QStringLiteral("D"), QDate(2024, 3, 1)}});
    db().execute(QStringLiteral("update KONTEN set KMAHNSTUFE=2, MAHNDATUM=:D where ONR=1 and KNR=100100"), {{QStringLiteral("D"), QDate(2024, 4, 5)}});
    db().execute(QStringLiteral("update KONTEN set SEVKNR=300100 where ONR=1 and KNR=200100"));
    db().commitRetaining();
    aktuell(1, 2);
    daten(1, [this](TEStammDlg& d) {
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewPerson);
        auto* saldo = control<QLabel>(d, QStringLiteral("cxLabelBewSaldo"));
        EXPECT_EQ(saldo->text(), QStringLiteral("-80,00 €"));
        EXPECT_EQ(saldo->palette().color(QPalette::WindowText), QColor(Qt::red));
        EXPECT_FALSE(control<QWidget>(d, QStringLiteral("BewMahnPanel"))->isHidden());
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelBewMahnstufe"))->text(), QStringLiteral("2"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelBewGemahnt"))->text(), QStringLiteral("Zul. gemahnt: 05.04.24"));
        seite(d, TEStammDlg::SeiteEigentuemer, TEStammDlg::EigPerson);
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelEigSaldo"))->text(), QStringLiteral("0,00 €"));
        EXPECT_TRUE(control<QWidget>(d, QStringLiteral("EigMahnPanel"))->isHidden());
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelEigGemahnt"))->text(), QStringLiteral("Zuletzt gemahnt:"));
        EXPECT_FALSE(control<QWidget>(d, QStringLiteral("cxLabelSEV"))->isHidden());
        screenshot(d, QStringLiteral("einheit_saldo_sev"));
        klick(d, QStringLiteral("CancelBtn"));
    });
}

TEST_F(EinheitDialog, MovingThroughTheUnitsSavesFirstAndStopsAtTheEnds)
{
    haus(1, 0);
    einheit(1, 1, QStringLiteral("EG"));
    einheit(1, 3, QStringLiteral("OG"));
    aktuell(1, 0);
    EXPECT_FALSE(daten(1, [this](TEStammDlg& d) {
        QApplication::setActiveWindow(&d);
        QTest::keyClick(&d, Qt::Key_F5);
        EXPECT_EQ(texts().last(), Einheiten::kMsgErster);
        tippen(d, QStringLiteral("DBEditBNAME"), QStringLiteral("Erster"));
        QTest::keyClick(&d, Qt::Key_F6);
        EXPECT_EQ(d.Einheit, 3);
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DBEditEBEZ"))->text(), QStringLiteral("OG"));
        // Saved and committed on the way.
        Database andere;
        andere.open(path);
        EXPECT_EQ(andere.scalar(QStringLiteral("select BNAME from BEWOHNER where ONR=1 and KNR=100100")).toString(), QStringLiteral("Erster"));
        andere.close();
        // The last unit: the message, nothing saved (the empty designation says nothing).
        control<QLineEdit>(d, QStringLiteral("DBEditEBEZ"))->clear();
        const int vorher = int(messages->messages.size());
        QTest::keyClick(&d, Qt::Key_F6);
        EXPECT_EQ(int(messages->messages.size()), vorher + 1);
        EXPECT_EQ(texts().last(), QStringLiteral("Letzter Datensatz wird angezeigt."));
        // Backwards with the empty designation: its error, and the dialog stays.
        control<QTabWidget>(d, QStringLiteral("PageControlStammDlg"))->setCurrentIndex(TEStammDlg::SeiteWohnung);
        QTest::keyClick(&d, Qt::Key_F5);
        EXPECT_EQ(texts().last(), EinheitPruefung::kMsgBezeichnung);
        EXPECT_EQ(d.Einheit, 3);
        EXPECT_EQ(control<QTabWidget>(d, QStringLiteral("PageControlStammDlg"))->currentIndex(), TEStammDlg::SeiteWohnung);
        klick(d, QStringLiteral("CancelBtn"));
        EXPECT_TRUE(d.Geblaettert);
    }));
    EXPECT_EQ(Vars->AktENR, 1);
    EXPECT_EQ(value(QStringLiteral("select EBEZ from WOHNUNG where ONR=1 and ENR=3")).toString(), QStringLiteral("OG"));
}

TEST_F(EinheitDialog, RiskMarkPhoneNumbersAndFormerPartiesByTheirAccounts)
{
    haus(1, 0);
    einheit(1, 1, QStringLiteral("EG"), QStringLiteral("Müller"));
    einheit(1, 2, QStringLiteral("OG"), QStringLiteral("Schulz"));
    for (int knr : {100101, 100201}) {
        db().execute(QStringLiteral("insert into KONTEN (ONR, KNR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) values (1, :K, 'Alt', 60, 0, 0, 0)"),
                     {{QStringLiteral("K"), knr}});
        db().execute(QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, BNAME) values (1, :K, :E, :N)"),
                     {{QStringLiteral("K"), knr}, {QStringLiteral("E"), (knr - 100000) / 100}, {QStringLiteral("N"), QStringLiteral("Früher %1").arg(knr)}});
    }
    db().commitRetaining();
    aktuell(1, 0);
    Vars->TapiAktiv = true;
    EXPECT_TRUE(daten(1, [this](TEStammDlg& d) {
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewZahlungen);
        control<QCheckBox>(d, QStringLiteral("CheckBoxMAWagnis"))->click();
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewPerson);
        tippen(d, QStringLiteral("DBEditBTEL"), QStringLiteral("0711 / 12 34-5"));
        klick(d, QStringLiteral("OKBtn"));
    }));
    Vars->TapiAktiv = false;
    EXPECT_EQ(value(QStringLiteral("select MAWAGNIS from KONTEN where ONR=1 and KNR=100100")).toString(), QStringLiteral("J"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from TAPITEL t join BEWOHNER b on b.ID = t.BID where b.ONR=1 and b.KNR=100100 "
                                   "and t.TEL1 = 71112345")),
              1);

    // A former tenant moves through the account numbers its list was given, not through the units.
    Vars->GewaehltKNR = 100101;
    daten(1, [this](TEStammDlg& d) {
        d.Navigationsliste = {100101, 100201};
        QApplication::setActiveWindow(&d);
        QTest::keyClick(&d, Qt::Key_F6);
        EXPECT_EQ(d.BewKonto, 100201);
        EXPECT_EQ(d.Einheit, 2);
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DBEditBNAME"))->text(), QStringLiteral("Früher 100201"));
        QTest::keyClick(&d, Qt::Key_F6);
        EXPECT_EQ(texts().last(), Einheiten::kMsgLetzter);
        klick(d, QStringLiteral("CancelBtn"));
    });
    Vars->GewaehltKNR = 0;
}

TEST_F(EinheitDialog, TheOwnerPersonIsChosenFromTheOwnerList)
{
    haus(1, 2);
    einheit(1, 1, QStringLiteral("EG"), QStringLiteral("Müller"));
    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME) values (8, 'Eigen', 'Otto')"));
    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME) values (9, 'Zweit', 'Zora')"));
    db().execute(QStringLiteral("update EIGENTUEMER set EIGNR2=9 where ONR=1 and KNR=200100"));
    // Under special-property management: the contract moves with the holding.
    db().execute(QStringLiteral("update KONTEN set SEVKNR=300100 where ONR=1 and KNR=200100"));
    db().execute(QStringLiteral("insert into SEVERTRAG (ONR, SEVKNR, EIGNR) values (1, 300100, -1)"));
    db().commitRetaining();
    aktuell(1, 2);
    QList<QVariantMap> uebergeben;
    int wahl = 9;
    WindowRegistry::instance().add(QStringLiteral("TEigListDlg"), [&](QVariantMap& f) {
        uebergeben << f;
        f.insert(QStringLiteral("AuswahlEigNr"), wahl);
        return true;
    });
    EXPECT_TRUE(daten(1, [&](TEStammDlg& d) {
        seite(d, TEStammDlg::SeiteEigentuemer, TEStammDlg::EigPerson);
        // A further owner of the holding is refused as its first owner.
        klick(d, QStringLiteral("cxButtonEigAuswaehlen"));
        EXPECT_TRUE(gesagt(kMsgEigentuemerWeiterer));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelEigName"))->text(), QStringLiteral("<noch kein Eigentümer ausgewählt>"));
        wahl = 8;
        answer({mrYes});
        klick(d, QStringLiteral("cxButtonEigAuswaehlen"));
        EXPECT_TRUE(gesagt(kFrageNeuerEigentuemer));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelEigName"))->text(), QStringLiteral("Otto Eigen"));
        klick(d, QStringLiteral("OKBtn"));
    }));
    ASSERT_EQ(uebergeben.size(), 2);
    EXPECT_EQ(uebergeben[0].value(QStringLiteral("AuswahlEigNr")).toInt(), -1);
    EXPECT_TRUE(uebergeben[0].value(QStringLiteral("LoeschenSichtbar")).toBool());
    EXPECT_EQ(value(QStringLiteral("select EIGNR from EIGENTUEMER where ONR=1 and KNR=200100")).toInt(), 8);
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=1 and KNR=200100")).toString(), QStringLiteral("Eigen, Otto EG"));
    EXPECT_EQ(value(QStringLiteral("select EIGNR from SEVERTRAG where ONR=1 and SEVKNR=300100")).toInt(), 8);
    StammdatenRegistrieren();
}

TEST_F(EinheitDialog, FurtherOwnersAreAddedAndRemovedAfterTheFirstOne)
{
    haus(1, 2);
    einheit(1, 1, QStringLiteral("EG"), QStringLiteral("Weiß"));
    for (int n : {10, 11, 12, 13, 14, 15})
        db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME) values (:N, 'Mit', :V)"),
                     {{QStringLiteral("N"), n}, {QStringLiteral("V"), QString::number(n)}});
    db().commitRetaining();
    aktuell(1, 2);
    int wahl = 10;
    WindowRegistry::instance().add(QStringLiteral("TEigListDlg"), [&](QVariantMap& f) {
        f.insert(QStringLiteral("AuswahlEigNr"), wahl);
        return true;
    });
    EXPECT_TRUE(daten(1, [&](TEStammDlg& d) {
        seite(d, TEStammDlg::SeiteEigentuemer, TEStammDlg::EigPerson);
        auto* seiten = control<QStackedWidget>(d, QStringLiteral("NotebookEigAdr"));
        // Without a first owner there are no further ones.
        klick(d, QStringLiteral("cxButtonWeitereEig"));
        EXPECT_TRUE(gesagt(kMsgErsterEigentuemerZuerst));
        EXPECT_EQ(seiten->currentIndex(), 0);
        answer({mrYes});
        klick(d, QStringLiteral("cxButtonEigAuswaehlen"));
        klick(d, QStringLiteral("cxButtonWeitereEig"));
        ASSERT_EQ(seiten->currentIndex(), 1);
        klick(d, QStringLiteral("dxBarButtonEigAdrEntfernen"));
        EXPECT_TRUE(gesagt(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.")));
        int bearbeitet = 0;
        WindowRegistry::instance().add(QStringLiteral("TEigEditDlg"), [&](QVariantMap& f) {
            bearbeitet = f.value(QStringLiteral("EIGNR")).toInt();
            return true;
        });
        klick(d, QStringLiteral("dxBarButtonEigAdrAdd")); // the first owner again
        EXPECT_TRUE(gesagt(kMsgBereitsErsterEigentuemer));
        for (int n : {11, 12, 13, 14}) {
            wahl = n;
            klick(d, QStringLiteral("dxBarButtonEigAdrAdd"));
        }
        wahl = 15;
        klick(d, QStringLiteral("dxBarButtonEigAdrAdd"));
        EXPECT_TRUE(gesagt(kMsgMaxWeitereEigentuemer));
        auto* liste = control<QTableView>(d, QStringLiteral("cxGridWeitereEig"));
        ASSERT_EQ(liste->model()->rowCount(), 4);
        klick(d, QStringLiteral("dxBarButtonEigAdrEdit"));
        EXPECT_GE(bearbeitet, 11);
        klick(d, QStringLiteral("dxBarButtonEigAdrEntfernen")); // the first row of the list
        ASSERT_EQ(liste->model()->rowCount(), 3);
        for (int c = 0; c < liste->model()->columnCount(); ++c)
            if (liste->model()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Vorname"))
                wahl = liste->model()->index(0, c).data().toInt(); // the first name holds the number
        klick(d, QStringLiteral("dxBarButtonEigAdrAdd"));
        EXPECT_TRUE(gesagt(kMsgAdresseBereitsHinzugefuegt));
        klick(d, QStringLiteral("cxButtonWeitereZurueck"));
        EXPECT_EQ(control<QPushButton>(d, QStringLiteral("cxButtonWeitereEig"))->text(), QStringLiteral("Weitere Eigentümer (3)"));
        klick(d, QStringLiteral("OKBtn"));
    }));
    EXPECT_EQ(count(QStringLiteral("select count(*) from EIGENTUEMER where ONR=1 and KNR=200100 and EIGNR=10 and EIGNR2 is not null "
                                   "and EIGNR3 is not null and EIGNR4 is not null and EIGNR5 is null")),
              1);
    StammdatenRegistrieren();
}

TEST_F(EinheitDialog, FurtherAddressesOfTheTenantAreKeptWithoutGaps)
{
    haus(1, 0);
    einheit(1, 1, QStringLiteral("EG"), QStringLiteral("Weiß"));
    for (int k : {41, 42, 43, 44, 45})
        db().execute(QStringLiteral("insert into LIEFERAN (KNR, NAME, VORNAME) values (:K, 'Kontakt', :V)"),
                     {{QStringLiteral("K"), k}, {QStringLiteral("V"), QString::number(k)}});
    db().execute(QStringLiteral("update BEWOHNER set ADR_NR1=41, ADR_NR3=42, ADR_NR4=43 where ONR=1 and KNR=100100"));
    db().commitRetaining();
    aktuell(1, 0);
    int wahl = 41;
    WindowRegistry::instance().add(QStringLiteral("TLiefListDlg"), [&](QVariantMap& f) {
        f.insert(QStringLiteral("KNR"), wahl);
        return true;
    });
    EXPECT_TRUE(daten(1, [&](TEStammDlg& d) {
        auto* reiter = control<QTabWidget>(d, QStringLiteral("BewNotebook"));
        EXPECT_EQ(reiter->tabText(TEStammDlg::BewAdressen), QStringLiteral("Weitere Adressen (3) "));
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewAdressen);
        auto* liste = control<QTableView>(d, QStringLiteral("cxGridWeitereAdressen"));
        ASSERT_EQ(liste->model()->rowCount(), 3);
        klick(d, QStringLiteral("dxBarButtonAdrBewAdd"));
        EXPECT_TRUE(gesagt(kMsgAdresseBereitsHinzugefuegt));
        // The second of three goes, one comes: three again.
        liste->setCurrentIndex(liste->model()->index(1, 0));
        klick(d, QStringLiteral("dxBarButtonAdrBewDel"));
        EXPECT_EQ(reiter->tabText(TEStammDlg::BewAdressen), QStringLiteral("Weitere Adressen (2) "));
        wahl = 44;
        klick(d, QStringLiteral("dxBarButtonAdrBewAdd"));
        EXPECT_EQ(liste->model()->rowCount(), 3);
        wahl = 45;
        klick(d, QStringLiteral("dxBarButtonAdrBewAdd"));
        EXPECT_EQ(liste->model()->rowCount(), 4);
        klick(d, QStringLiteral("dxBarButtonAdrBewAdd"));
        EXPECT_TRUE(gesagt(kMsgMaxWeitereAdressen));
        liste->setCurrentIndex(liste->model()->index(3, 0));
        klick(d, QStringLiteral("dxBarButtonAdrBewDel"));
        screenshot(d, QStringLiteral("einheit_weitere_adressen"));
        klick(d, QStringLiteral("OKBtn"));
    }));
    Query q(db(), QStringLiteral("select ADR_NR1, ADR_NR2, ADR_NR3, ADR_NR4 from BEWOHNER where ONR=1 and KNR=100100"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_FALSE(q.value(0).isNull());
    EXPECT_FALSE(q.value(1).isNull());
    EXPECT_FALSE(q.value(2).isNull());
    EXPECT_TRUE(q.value(3).isNull());
    QSet<int> nummern{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()};
    EXPECT_EQ(nummern.size(), 3);
    EXPECT_TRUE(nummern.contains(41) || nummern.contains(42) || nummern.contains(43));
    StammdatenRegistrieren();
}

// The owner list of the owner administration, as the unit dialog opens it.
TEST_F(EinheitDialog, TheRealOwnerListChoosesTheOwnerPerson)
{
    haus(1, 2);
    einheit(1, 1, QStringLiteral("EG"), QStringLiteral("Müller"));
    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME) values (8, 'Eigen', 'Otto')"));
    db().commitRetaining();
    IniFile(TVars::DomvIniFileName()).writeInteger(QStringLiteral("EIGLIST"), QStringLiteral("AUSWAHL"), EigentuemerListe::Alle);
    aktuell(1, 2);
    EXPECT_TRUE(daten(1, [this](TEStammDlg& d) {
        seite(d, TEStammDlg::SeiteEigentuemer, TEStammDlg::EigPerson);
        test::beiDialog<TEigListDlg>([](TEigListDlg& l) {
            EXPECT_EQ(control<QPushButton>(l, QStringLiteral("OKBtn"))->text(), QStringLiteral("&Auswahl"));
            Main_DM->EigAdrIBDataSet.locate(QStringLiteral("EIGNR"), 8);
            control<QPushButton>(l, QStringLiteral("OKBtn"))->click();
        });
        answer({mrYes});
        klick(d, QStringLiteral("cxButtonEigAuswaehlen"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelEigName"))->text(), QStringLiteral("Otto Eigen"));
        klick(d, QStringLiteral("OKBtn"));
    }));
    EXPECT_EQ(value(QStringLiteral("select EIGNR from EIGENTUEMER where ONR=1 and KNR=200100")).toInt(), 8);
    EXPECT_EQ(Main_DM->EigAdrIBDataSet.selectSql(), EigentuemerListe::kSelectEinzeln);
}

TEST_F(EinheitDialog, TenantDataAreImportedFromAContactOrAnOwner)
{
    haus(1, 2);
    einheit(1, 1, QStringLiteral("EG"), QStringLiteral("Alt"));
    db().execute(QStringLiteral("insert into LIEFERAN (KNR, NAME, VORNAME, TEL1, BANK, KONTO) values (41, 'Kontaktmann', 'Kurt', '0711 1', 'Volksbank', '123')"));
    db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME, EVNAME, ETEL1, EBANK, ESTR) values (8, 'Eigner', 'Erna', '089 2', 'Sparkasse', 'Hofweg 2')"));
    db().execute(QStringLiteral("update EIGENTUEMER set EIGNR=8, ELASTJA='J' where ONR=1 and KNR=200100"));
    db().commitRetaining();
    aktuell(1, 2);
    int kontakt = -1;
    QVariantMap eigListe;
    WindowRegistry::instance().add(QStringLiteral("TLiefListDlg"), [&](QVariantMap& f) {
        f.insert(QStringLiteral("KNR"), kontakt);
        return true;
    });
    WindowRegistry::instance().add(QStringLiteral("TEigListDlg"), [&](QVariantMap& f) {
        eigListe = f;
        return true; // the preselected owner is taken
    });
    EXPECT_FALSE(daten(1, [&](TEStammDlg& d) {
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewPerson);
        auto* name = control<QLineEdit>(d, QStringLiteral("DBEditBNAME"));
        d.KontaktImportieren();
        EXPECT_TRUE(gesagt(kMsgKeinKontakt));
        EXPECT_EQ(name->text(), QStringLiteral("Alt"));
        kontakt = 41;
        d.KontaktImportieren();
        EXPECT_EQ(name->text(), QStringLiteral("Kontaktmann"));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DBEditBTEL"))->text(), QStringLiteral("0711 1"));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DBEditBBANK"))->text(), QStringLiteral("Volksbank"));
        // The owner of the unit: names, phone and bank, direct debit with it; the street stays.
        d.EigentuemerImportieren();
        EXPECT_EQ(eigListe.value(QStringLiteral("AuswahlEigNr")).toInt(), 8);
        EXPECT_EQ(name->text(), QStringLiteral("Eigner"));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DBEditBBANK"))->text(), QStringLiteral("Sparkasse"));
        EXPECT_TRUE(control<QCheckBox>(d, QStringLiteral("DBCheckBox1"))->isChecked());
        EXPECT_NE(control<QLineEdit>(d, QStringLiteral("DBEditBSTR"))->text(), QStringLiteral("Hofweg 2"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelEigName"))->text(), QStringLiteral("Erna Eigner"));
        // Choosing the same owner again asks nothing and names the account after him.
        seite(d, TEStammDlg::SeiteEigentuemer, TEStammDlg::EigPerson);
        const int vorher = int(messages->messages.size());
        klick(d, QStringLiteral("cxButtonEigAuswaehlen"));
        EXPECT_EQ(int(messages->messages.size()), vorher);
        EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=1 and KNR=200100")).toString(), QStringLiteral("Eigner, Erna EG"));
        // While the owner lives in the unit there is nothing to import.
        answer({mrYes});
        control<QCheckBox>(d, QStringLiteral("EigennutzerCBox"))->click();
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewPerson);
        klick(d, QStringLiteral("KontaktBtn"));
        EXPECT_TRUE(gesagt(kMsgImportEigennutzer));
        klick(d, QStringLiteral("CancelBtn"));
    }));
    // "&Abbruch" took the renaming back with the rest.
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR=1 and KNR=200100")).toString(), QStringLiteral("Unbelegt"));
    StammdatenRegistrieren();
}

TEST_F(EinheitDialog, FurtherOwnersAreWrittenWithoutGapsAndEveryPageIsShown)
{
    haus(1, 2);
    einheit(1, 1, QStringLiteral("EG"), QStringLiteral("Weiß"));
    for (int n : {10, 11, 12, 13})
        db().execute(QStringLiteral("insert into EIGADR (EIGNR, ENAME) values (:N, 'Mit')"), {{QStringLiteral("N"), n}});
    db().execute(QStringLiteral("update EIGENTUEMER set EIGNR=10, EIGNR2=11, EIGNR4=12, EIGNR5=13 where ONR=1 and KNR=200100"));
    db().execute(QStringLiteral("update OBJEKTE set ZAEHLNAM1='Kaltwasser', WFREI1='Baujahr' where ONR=1"));
    db().commitRetaining();
    aktuell(1, 2);
    Vars->AktionsCode = 22; // the tenancy-document page
    EXPECT_TRUE(daten(1, [this](TEStammDlg& d) {
        EXPECT_EQ(control<QTabWidget>(d, QStringLiteral("BewNotebook"))->currentIndex(), TEStammDlg::BewVertrag);
        EXPECT_EQ(Vars->AktionsCode, -1);
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("cxLabelZaehler1"))->text(), QStringLiteral("1. Kaltwasser"));
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("Label48"))->text(), QStringLiteral("Baujahr"));
        // The meter numbers of both pages are one field.
        control<QLineEdit>(d, QStringLiteral("DBEditEigZAEHLNR1"))->setText(QStringLiteral("KW-77"));
        EXPECT_EQ(control<QLineEdit>(d, QStringLiteral("DBEditZAEHLNR1"))->text(), QStringLiteral("KW-77"));
        EXPECT_EQ(control<QPushButton>(d, QStringLiteral("cxButtonWeitereEig"))->text(), QStringLiteral("Weitere Eigentümer (3)"));
        const QStringList haupt = {QStringLiteral("BewNotebook"), QStringLiteral("EigNotebook"), QStringLiteral("WhgNotebook")};
        for (int h = 0; h < 3; ++h) {
            auto* unter = control<QTabWidget>(d, haupt[h]);
            for (int u = 0; u < unter->count(); ++u) {
                seite(d, h, u);
                screenshot(d, QStringLiteral("einheit_%1_%2").arg(h + 1).arg(u + 1, 2, 10, QLatin1Char('0')));
            }
        }
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewZahlungen);
        klick(d, QStringLiteral("StaffelBtn1"));
        screenshot(d, QStringLiteral("einheit_1_02_staffeln"));
        klick(d, QStringLiteral("cxButtonStaffelAbbruch"));
        seite(d, TEStammDlg::SeiteEigentuemer, TEStammDlg::EigPerson);
        klick(d, QStringLiteral("cxButtonWeitereEig"));
        screenshot(d, QStringLiteral("einheit_2_01_weitere"));
        klick(d, QStringLiteral("cxButtonWeitereZurueck"));
        EXPECT_EQ(control<QPushButton>(d, QStringLiteral("cxButtonWeitereEig"))->text(), QStringLiteral("Weitere Eigentümer (3)"));
        klick(d, QStringLiteral("OKBtn"));
    }));
    EXPECT_EQ(count(QStringLiteral("select count(*) from EIGENTUEMER where ONR=1 and KNR=200100 and EIGNR2 is not null "
                                   "and EIGNR3 is not null and EIGNR4 is not null and EIGNR5 is null")),
              1);
    EXPECT_EQ(value(QStringLiteral("select ZAEHLNR1 from WOHNUNG where ONR=1 and ENR=1")).toString(), QStringLiteral("KW-77"));
    EXPECT_EQ(Vars->EStammSeite, TEStammDlg::SeiteEigentuemer);
}

}
}

namespace domv {
namespace {

// "&Kautionsverwaltung" opens the deposit ledger by its registry name on the
// dialog's tenant row, which the ledger edits and the dialog then saves.
TEST_F(EinheitDialog, TheDepositButtonOpensTheLedgerOnTheTenantRowTheDialogSaves)
{
    haus(1, 0);
    einheit(1, 1, QStringLiteral("EG"), QStringLiteral("Müller"));
    aktuell(1, 0);
    QVariantMap uebergeben;
    WindowRegistry::instance().add(QStringLiteral("TBuKautListDlg"), [&](QVariantMap& f) {
        uebergeben = f;
        Dataset& b = Main_DM->BewohnerIBDataSet;
        EXPECT_EQ(b.value(QStringLiteral("KNR")).toInt(), 100100);
        if (!b.isEditing())
            b.edit();
        b.setValue(QStringLiteral("KAUT_VEREINBART"), 1200.0);
        return true;
    });
    EXPECT_TRUE(daten(1, [this](TEStammDlg& d) {
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewKaution);
        klick(d, QStringLiteral("KautionBtn"));
        klick(d, QStringLiteral("OKBtn"));
    }));
    WindowRegistry::instance().remove(QStringLiteral("TBuKautListDlg"));
    EXPECT_EQ(uebergeben.value(QStringLiteral("ONR")).toInt(), 1);
    EXPECT_EQ(uebergeben.value(QStringLiteral("KNR")).toInt(), 100100);
    EXPECT_FALSE(uebergeben.value(QStringLiteral("SelbstBearbeiten")).toBool());
    EXPECT_EQ(messages->messages.size(), 0u) << messages->texts().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select KAUT_VEREINBART from BEWOHNER where ONR=1 and KNR=100100")).toDouble(), 1200.0);

    // A unit being created has no tenant account yet: the button only says what to do first.
    int geoeffnet = 0;
    WindowRegistry::instance().add(QStringLiteral("TBuKautListDlg"), [&](QVariantMap&) { return ++geoeffnet > 0; });
    neueEinheit([this](TEStammDlg& d) {
        seite(d, TEStammDlg::SeiteBewohner, TEStammDlg::BewKaution);
        klick(d, QStringLiteral("KautionBtn"));
        klick(d, QStringLiteral("CancelBtn"));
    });
    WindowRegistry::instance().remove(QStringLiteral("TBuKautListDlg"));
    EXPECT_EQ(geoeffnet, 0);
    EXPECT_TRUE(said(QStringLiteral("Bitte speichern Sie zuerst die Wohnungsdaten mit \"Speichern\" ab, wählen Sie anschliessend "
                                    "Wohnung-Daten und rufen Sie die Kautionsverwaltung auf.")));
    EXPECT_EQ(count(QStringLiteral("select count(*) from WOHNUNG where ONR=1")), 1);
}

TEST_F(EinheitDialog, IndexRentDetailsGetTheClauseOfTheTenantRowAndGiveItBack)
{
    haus(1, 0);
    einheit(1, 1, QStringLiteral("EG"), QStringLiteral("Müller"));
    db().execute(QStringLiteral("update BEWOHNER set VBEGINN='2008-03-15', IM_ISINDEXMIETE='J', IM_ERHPROZ=2.5 where ONR=1 and KNR=100100"));
    db().commitRetaining();
    aktuell(1, 0);
    QVariantMap uebergeben;
    WindowRegistry::instance().add(QStringLiteral("TIndexMietDatenDlg"), [&](QVariantMap& f) {
        uebergeben = f;
        f[QStringLiteral("IM_PROZ_SCHWELLE")] = QStringLiteral("N");
        f[QStringLiteral("IM_DIFF")] = 7.5;
        f[QStringLiteral("IM_MONAT")] = 4;
        f[QStringLiteral("IM_JAHR")] = 2020;
        f[QStringLiteral("IM_ERHPROZ")] = 9.9; // the dialog only shows it
        return true;
    });
    EXPECT_TRUE(daten(1, [this](TEStammDlg& d) {
        klick(d, QStringLiteral("cxButtonIndexMietvertrag"));
        klick(d, QStringLiteral("OKBtn"));
    }));
    WindowRegistry::instance().remove(QStringLiteral("TIndexMietDatenDlg"));
    EXPECT_EQ(uebergeben.value(QStringLiteral("VBEGINN")).toDate(), QDate(2008, 3, 15));
    EXPECT_TRUE(uebergeben.value(QStringLiteral("IM_MONAT")).isNull());
    EXPECT_DOUBLE_EQ(uebergeben.value(QStringLiteral("IM_ERHPROZ")).toDouble(), 2.5);
    EXPECT_EQ(value(QStringLiteral("select IM_PROZ_SCHWELLE from BEWOHNER where ONR=1 and KNR=100100")).toString(), QStringLiteral("N"));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select IM_DIFF from BEWOHNER where ONR=1 and KNR=100100")).toDouble(), 7.5);
    EXPECT_EQ(value(QStringLiteral("select IM_MONAT from BEWOHNER where ONR=1 and KNR=100100")).toInt(), 4);
    EXPECT_EQ(value(QStringLiteral("select IM_JAHR from BEWOHNER where ONR=1 and KNR=100100")).toInt(), 2020);
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select IM_ERHPROZ from BEWOHNER where ONR=1 and KNR=100100")).toDouble(), 2.5);
}

}
}

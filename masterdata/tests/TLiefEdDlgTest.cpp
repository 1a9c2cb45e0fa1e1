// Contacts and suppliers: the links, the export, and both windows driven as a
// user would.
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportStore.h"
#include "masterdata/Adresskopie.h"
#include "masterdata/Kontakte.h"
#include "masterdata/Kreditoren.h"
#include "masterdata/tests/KontakteFixture.h"
#include "masterdata/ui/Stammdaten.h"
#include "masterdata/ui/TAdresseAuswahlForm.h"
#include "masterdata/ui/THausAuswDlg.h"
#include "masterdata/ui/TLiefEdDlg.h"
#include "masterdata/ui/TLiefListDlg.h"
#include "masterdata/tests/StammdatenFenster.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

namespace domv {
namespace {

using test::control;

class KontakteTest : public test::KontakteDaten {
protected:
    void SetUp() override
    {
        KontakteDaten::SetUp();
        StammdatenRegistrieren();
    }
    // The editor on one contact of the shared dataset (knr 0: a new row).
    void editor(int knr, bool lieferant, const std::function<void(TLiefEdDlg&)>& aktion)
    {
        Dataset& ds = kontakte();
        ds.close();
        ds.setSelectSql(Kontakte::kSelectEinzeln);
        ds.setParam(QStringLiteral("INR"), knr ? knr : -1);
        ds.open();
        if (knr) {
            ds.edit();
        } else {
            ds.append();
            ds.setValue(QStringLiteral("KNR"), db().genId(QStringLiteral("LIEFERAN_KNR_GEN")));
        }
        TLiefEdDlg dlg(ds);
        dlg.Lieferant = lieferant;
        test::beiDialog<TLiefEdDlg>(aktion);
        dlg.exec();
        ds.close();
    }
    static void klick(QWidget& w, const char* name) { control<QPushButton>(w, QString::fromLatin1(name))->click(); }
    static void setzen(QWidget& w, const char* name, const QString& t) { control<QLineEdit>(w, QString::fromLatin1(name))->setText(t); }
    static QString nummer(QWidget& w) { return control<QLineEdit>(w, QStringLiteral("LIEFKNRDBEdit"))->text(); }
    // The contact list as the main window shows it; aktion works in it.
    void kontaktliste(const std::function<void(TLiefListDlg&)>& aktion, const char* befehl = "dxBarButtonKontakteClick")
    {
        test::beiDialog<TLiefListDlg>(aktion);
        ASSERT_TRUE(CommandRegistry::instance().run(QLatin1String(befehl), QStringLiteral("Kontakte")));
    }
};

// ---- The list's rules -----------------------------------------------------------------

TEST_F(KontakteTest, LinksAreKeptOnceAndTextsComposed)
{
    haus(1);
    const int k = kontakt(QStringLiteral("Maler"));
    EXPECT_TRUE(Kontakte::hausVerknuepfen(db(), k, 1));
    EXPECT_FALSE(Kontakte::hausVerknuepfen(db(), k, 1));
    EXPECT_EQ(count(QStringLiteral("select count(*) from KONTAKTONR")), 1);
    Kontakte::hausLoesen(db(), k, 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KONTAKTONR")), 0);
    EXPECT_EQ(Kontakte::adresse(QStringLiteral("Herr"), QString(), QStringLiteral("Max"), QStringLiteral("Maler"), QStringLiteral("GmbH"),
                                QStringLiteral("Weg 1"), QStringLiteral("70173"), QStringLiteral("Stuttgart")),
              QStringList({"Herr ", "Max Maler", "GmbH", "Weg 1", " ", "70173 Stuttgart"}).join(Adresskopie::zeilenende()));
    EXPECT_EQ(Kontakte::kontoLoesenFrage(1, 4000, QStringLiteral("Strom")), QStringLiteral("\"1-4000 Strom\" wirklich löschen?"));
}

// ---- The editor -----------------------------------------------------------------------

TEST_F(KontakteTest, NewSupplierGetsTheProposalAndItsAccountOnlyWhenAccepted)
{
    editor(0, true, [&](TLiefEdDlg& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Lieferant"));
        EXPECT_EQ(nummer(e), QStringLiteral("70000"));
        EXPECT_FALSE(control<QPushButton>(e, QStringLiteral("KontoauszugBtn"))->isEnabled());
        EXPECT_FALSE(control<QGroupBox>(e, QStringLiteral("GroupBoxZuordnen"))->isVisible());
        klick(e, "CancelBtn");
    });
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFERAN")), 0);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KONTEN where KNR not in (98000, 99990)")), 0); // the fixed accounts of house 0 stay

    Vars->KategorListe = {QStringLiteral("Handwerker"), QStringLiteral("Versorger")};
    SEPAFormat = true;
    editor(0, true, [&](TLiefEdDlg& e) {
        klick(e, "OKBtn");
        EXPECT_EQ(texts().last(), QStringLiteral("Bitte Feld \"Name\" eingeben."));
        setzen(e, "NAMEDBEdit", QStringLiteral("Stadtwerke"));
        setzen(e, "VORNAMEDBEdit", QStringLiteral("Netz"));
        setzen(e, "ZUSATZDBEdit", QStringLiteral("AG"));
        klick(e, "OKBtn");
        EXPECT_EQ(texts().last(), QStringLiteral("Bitte eine Kategorie auswählen."));
        control<QComboBox>(e, QStringLiteral("BRANCHEDBComboBox"))->setCurrentIndex(1);
        for (const QString& n : {QStringLiteral("69999"), QStringLiteral("80000"), QString()}) {
            setzen(e, "LIEFKNRDBEdit", n);
            klick(e, "OKBtn");
            EXPECT_EQ(texts().last(), Kreditoren::kMsgBereich);
        }
        setzen(e, "LIEFKNRDBEdit", QStringLiteral("79999"));
        // SEPA without BIC and IBAN: the question; "Nein" saves all the same.
        setzen(e, "BLZDBEdit", QStringLiteral("600 501 01"));
        setzen(e, "KontoDBEdit", QStringLiteral("12345"));
        answer({mrNo});
        klick(e, "OKBtn");
        EXPECT_TRUE(texts().last().startsWith(QStringLiteral("Die Bankverbindung ist unvollständig. BIC oder IBAN für SEPA-ZV fehlen")));
        EXPECT_FALSE(e.isVisible());
    });
    db().rollbackRetaining();
    EXPECT_EQ(kreditorKonten(79999), 1);
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where KNR = 79999")).toString(), QStringLiteral("Stadtwerke, Netz, AG"));

    // Renaming renames the account; a number that is an account of a house is refused.
    haus(2);
    konto(2, 71111);
    db().commitRetaining();
    const int knr = value(QStringLiteral("select KNR from LIEFERAN")).toInt();
    editor(knr, true, [&](TLiefEdDlg& e) {
        EXPECT_TRUE(control<QPushButton>(e, QStringLiteral("KontoauszugBtn"))->isEnabled());
        setzen(e, "LIEFKNRDBEdit", QStringLiteral("71111"));
        klick(e, "OKBtn");
        EXPECT_EQ(texts().last(), Kreditoren::vergebenText(71111));
        setzen(e, "LIEFKNRDBEdit", QStringLiteral("79999"));
        setzen(e, "NAMEDBEdit", QStringLiteral("Neue Werke"));
        setzen(e, "BICDBEdit", QStringLiteral("SOLADEST600"));
        setzen(e, "IBANDBEdit", QStringLiteral("DE89 3704 0044 0532 0130 00"));
        klick(e, "OKBtn");
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(value(QStringLiteral("select KBEZ from KONTEN where ONR = 0 and KNR = 79999")).toString(), QStringLiteral("Neue Werke, Netz, AG"));
}

TEST_F(KontakteTest, BookingsFixTheCreditorNumber)
{
    haus(1);
    const int k = kontakt(QStringLiteral("Gebucht"), 70000);
    buchung(1, 70000);
    db().commitRetaining();
    editor(k, true, [&](TLiefEdDlg& e) {
        EXPECT_TRUE(control<QLineEdit>(e, QStringLiteral("LIEFKNRDBEdit"))->isReadOnly());
        klick(e, "CancelBtn");
    });
}

TEST_F(KontakteTest, AContactWithItsHousesAndPages)
{
    haus(1, 0, 1, QStringLiteral("Lindenhof"));
    Vars->KategorListe = {QStringLiteral("Handwerker")};
    int gewaehlt = 1;
    TVars::setHausPicker([&gewaehlt](int& onr) {
        onr = gewaehlt;
        return true;
    });
    editor(0, false, [&](TLiefEdDlg& e) {
        EXPECT_EQ(e.windowTitle(), QStringLiteral("Kontakt"));
        EXPECT_FALSE(control<QGroupBox>(e, QStringLiteral("GroupBoxBuchhaltung"))->isVisible());
        setzen(e, "NAMEDBEdit", QStringLiteral("Maler Klecks"));
        control<QComboBox>(e, QStringLiteral("BRANCHEDBComboBox"))->setCurrentIndex(0);
        // The first house link stores the new contact; the same house again stays one link.
        klick(e, "HausHinzufuegenBtn");
        klick(e, "HausHinzufuegenBtn");
        EXPECT_EQ(control<QTableView>(e, QStringLiteral("cxGridHaeuser"))->model()->rowCount(), 1);
        EXPECT_FALSE(control<QLabel>(e, QStringLiteral("LabelKeinObjekt"))->isVisible());
        auto* tabs = control<QTabWidget>(e, QStringLiteral("cxPageControl1"));
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            screenshot(e, QStringLiteral("kontakt_editor_%1").arg(i + 1));
        }
        // Cancelled after the store: the stored contact stays, without the later changes.
        setzen(e, "NAMEDBEdit", QStringLiteral("Geändert"));
        klick(e, "CancelBtn");
    });
    TVars::setHausPicker(HausWaehlen);
    db().rollbackRetaining();
    EXPECT_EQ(value(QStringLiteral("select NAME from LIEFERAN")).toString(), QStringLiteral("Maler Klecks"));
    EXPECT_EQ(count(QStringLiteral("select count(*) from KONTAKTONR where ONR = 1")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFERAN where LIEFKNR is not null")), 0);
}

TEST_F(KontakteTest, SupplierAccountLinksThroughTheAccountPicker)
{
    haus(1);
    konto(1, 4000, QStringLiteral("Strom"));
    const int k = kontakt(QStringLiteral("Stadtwerke"), 70000);
    db().commitRetaining();
    TVars::setHausPicker([](int& onr) {
        onr = 1;
        return true;
    });
    QVariantMap uebergeben;
    WindowRegistry::instance().add(QStringLiteral("TKtoAuswDlg"), [&uebergeben](QVariantMap& f) {
        uebergeben = f;
        f.insert(QStringLiteral("AktKNR"), 4000);
        return true;
    });
    editor(k, true, [&](TLiefEdDlg& e) {
        klick(e, "KontoHinzufuegenBtn");
        klick(e, "KontoHinzufuegenBtn");
        auto* grid = control<QTableView>(e, QStringLiteral("cxGridKontenzuordnung"));
        EXPECT_EQ(grid->model()->rowCount(), 1);
        screenshot(e, QStringLiteral("lieferant_editor_1"));
        answer({mrYes});
        klick(e, "KontoLoeschenBtn");
        EXPECT_TRUE(said(QStringLiteral("\"1-4000 Strom\" wirklich löschen?")));
        EXPECT_EQ(grid->model()->rowCount(), 0);
        klick(e, "KontoLoeschenBtn");
        EXPECT_EQ(texts().last(), Vars->MsgListeLeer);
        klick(e, "CancelBtn");
    });
    WindowRegistry::instance().remove(QStringLiteral("TKtoAuswDlg"));
    TVars::setHausPicker(HausWaehlen);
    EXPECT_EQ(uebergeben.value(QStringLiteral("AktONR")).toInt(), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFONRKNR")), 0);
}

TEST_F(KontakteTest, TheAccountPickerMakesANewCreditorThroughTheRegistry)
{
    Vars->KategorListe = {QStringLiteral("Handwerker")};
    QVariantMap f{{QStringLiteral("NeuerKontakt"), true}, {QStringLiteral("ONR"), 1}};
    test::beiDialog<TLiefEdDlg>([&](TLiefEdDlg& e) {
        EXPECT_FALSE(control<QTableView>(e, QStringLiteral("cxGridKontenzuordnung"))->isVisible());
        setzen(e, "NAMEDBEdit", QStringLiteral("Dachdecker"));
        control<QComboBox>(e, QStringLiteral("BRANCHEDBComboBox"))->setCurrentIndex(0);
        answer({mrNo}); // no bank data
        klick(e, "OKBtn");
    });
    ASSERT_TRUE(WindowRegistry::instance().open(QStringLiteral("TLiefEdDlg"), f, QStringLiteral("Neuer Lieferant")));
    EXPECT_EQ(f.value(QStringLiteral("LIEFKNR")).toInt(), 70000);
    EXPECT_EQ(kreditorKonten(70000), 1);
}

// ---- The list window -------------------------------------------------------------------

TEST_F(KontakteTest, ListViewsCaptionsAndPositioning)
{
    haus(1);
    Vars->KategorListe = {QStringLiteral("Handwerker"), QStringLiteral("Versorger")};
    const int maler = kontakt(QStringLiteral("Maler Klecks"), 0, QStringLiteral("Handwerker"), QStringLiteral("Esslingen"));
    kontakt(QStringLiteral("Bauamt"), 0, QStringLiteral("Behörde"));
    const int werke = kontakt(QStringLiteral("Stadtwerke"), 70000, QStringLiteral("Versorger"), QStringLiteral("Esslingen"));
    db().commitRetaining();
    kontaktliste([&](TLiefListDlg& l) {
        EXPECT_EQ(l.windowTitle(), QStringLiteral("Adressen - Kontakte und Lieferanten"));
        EXPECT_EQ(control<QLabel>(l, QStringLiteral("StatusBar"))->text(), QStringLiteral(" Kontakte: 3"));
        EXPECT_FALSE(control<QPushButton>(l, QStringLiteral("CancelBtn"))->isVisible());
        EXPECT_FALSE(control<QPushButton>(l, QStringLiteral("KontoauszugBtn"))->isEnabled());
        l.resize(1300, 720);
        screenshot(l, QStringLiteral("kontaktliste"));
        control<QTabWidget>(l, QStringLiteral("cxGridKontakte"))->setCurrentIndex(1);
        screenshot(l, QStringLiteral("kontaktliste_karten"));
        control<QTabWidget>(l, QStringLiteral("cxGridKontakte"))->setCurrentIndex(0);
        control<QComboBox>(l, QStringLiteral("cxComboBoxKategorie"))->setCurrentIndex(2);
        EXPECT_EQ(kontakte().recordCount(), 1);
        // A search resets category and house.
        auto* suche = control<QLineEdit>(l, QStringLiteral("cxTextEditSuche"));
        suche->setText(QStringLiteral("esslingen"));
        emit suche->editingFinished();
        EXPECT_EQ(control<QComboBox>(l, QStringLiteral("cxComboBoxKategorie"))->currentIndex(), 0);
        EXPECT_EQ(kontakte().recordCount(), 2);
        control<QComboBox>(l, QStringLiteral("cxComboBoxAnsicht"))->setCurrentIndex(Kontakte::Lieferanten);
        EXPECT_EQ(l.windowTitle(), QStringLiteral("Adressen - Lieferanten (Kreditoren)"));
        EXPECT_EQ(control<QGroupBox>(l, QStringLiteral("dxRibbonGroupKontakt"))->title(), QStringLiteral("Lieferant"));
        EXPECT_EQ(kontakte().recordCount(), 1);
        klick(l, "OKBtn");
    });
    EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("Kontakte"), QStringLiteral("Kategorie"), -1), 0);

    // A caller that sets only the contact finds the list on it, whatever supplier was chosen before.
    QVariantMap f{{QStringLiteral("KNR"), maler}, {QStringLiteral("LiefKNR"), 70000}};
    test::beiDialog<TLiefListDlg>([&](TLiefListDlg& l) {
        EXPECT_EQ(kontakte().value(QStringLiteral("KNR")).toInt(), maler);
        EXPECT_FALSE(control<QGroupBox>(l, QStringLiteral("dxRibbonGroupDaten"))->isVisible());
        EXPECT_TRUE(control<QPushButton>(l, QStringLiteral("CancelBtn"))->isVisible());
        kontakte().locate(QStringLiteral("KNR"), werke);
        klick(l, "OKBtn");
    });
    ASSERT_TRUE(WindowRegistry::instance().open(QStringLiteral("TLiefListDlg"), f, QStringLiteral("Kontakt")));
    EXPECT_EQ(f.value(QStringLiteral("LiefKNR")).toInt(), 70000);
    EXPECT_EQ(f.value(QStringLiteral("AuswahlTexte")).toStringList().value(0), QStringLiteral("Stadtwerke"));
    EXPECT_EQ(LiefListDlg()->okCaption(), QStringLiteral("&Zurück"));

    // An empty list refuses the choice.
    f = {{QStringLiteral("Ansicht"), 0}};
    test::beiDialog<TLiefListDlg>([&](TLiefListDlg& l) {
        auto* suche = control<QLineEdit>(l, QStringLiteral("cxTextEditSuche"));
        suche->setText(QStringLiteral("niemand"));
        emit suche->editingFinished();
        klick(l, "OKBtn");
        EXPECT_TRUE(said(QStringLiteral("Kein Datensatz vorhanden. Auswahl nicht möglich. \"Neu\" oder \"Abbruch\" klicken.")));
        klick(l, "CancelBtn");
    });
    EXPECT_FALSE(WindowRegistry::instance().open(QStringLiteral("TLiefListDlg"), f, QStringLiteral("Kontakt")));
}

TEST_F(KontakteTest, ListDeletesConvertsAndExports)
{
    haus(1, 0, 1, QStringLiteral("Lindenhof"));
    Vars->KategorListe = {QStringLiteral("Handwerker")};
    const int maler = kontakt(QStringLiteral("Maler Klecks"));
    const int gebucht = kontakt(QStringLiteral("Gebucht"), 70010);
    const int werke = kontakt(QStringLiteral("Stadtwerke Süd"), 70020);
    db().execute(QStringLiteral("update LIEFERAN set EMAIL = 'info@werke.de', NOTIZ = 'Zähler \"A\"' where KNR = :K"), {{QStringLiteral("K"), werke}});
    buchung(1, 70010);
    db().commitRetaining();
    QString typ;
    kontaktliste(
        [&](TLiefListDlg& l) {
            l.berichtDrucken = [&typ](const QString& t, const report::ReportBinder&) { typ = t; };
            EXPECT_EQ(l.windowTitle(), QStringLiteral("Adressen - Lieferanten (Kreditoren)"));
            EXPECT_FALSE(control<QComboBox>(l, QStringLiteral("cxComboBoxAnsicht"))->isEnabled());
            klick(l, "ExportBtn");
            klick(l, "DruckenBtn");
            // A supplier with bookings: neither deleted nor turned into a contact.
            kontakte().locate(QStringLiteral("KNR"), gebucht);
            answer({mrYes});
            klick(l, "LoeschenBtn");
            EXPECT_EQ(texts().last(), Kontakte::kMsgLieferantMitBuchungen);
            klick(l, "UmwandelnBtn");
            EXPECT_EQ(texts().last(), Kontakte::kontaktBuchungen(70010));
            // Without bookings the supplier becomes a contact of the house of the box.
            control<QComboBox>(l, QStringLiteral("cxComboBoxHaus"))->setCurrentIndex(1);
            control<QComboBox>(l, QStringLiteral("cxComboBoxHaus"))->setCurrentIndex(0);
            kontakte().locate(QStringLiteral("KNR"), werke);
            answer({mrYes});
            klick(l, "UmwandelnBtn");
            EXPECT_EQ(texts().last(), QStringLiteral("Stadtwerke Süd wurde als Kontakt für alle Häuser angelegt."));
            EXPECT_EQ(kontakte().recordCount(), 1);
            klick(l, "OKBtn");
        },
        "LieferantenKreditoren1Click");
    EXPECT_EQ(typ, QStringLiteral("TLiefListDlg"));
    const QStringList zeilen = datei(QStringLiteral("KONTAKTE.CSV")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(zeilen.size(), 4);
    EXPECT_EQ(zeilen[0], QStringLiteral("Konto-Nr.;Name;Vorname;Zusatz;Ansprechpartner;Kategorie;Tel. (p);Tel. (d);Fax;Strasse;PLZ;Ort;"
                                        "Bank;Konto;BLZ;Anrede;EMail;Handy;Internet;Briefanrede;Titel;Notiz;BIC;IBAN"));
    EXPECT_TRUE(zeilen[2].startsWith(QStringLiteral("\"70020\";\"Stadtwerke Süd\";\"\";"))) << zeilen[2].toStdString();
    EXPECT_TRUE(zeilen[2].contains(QStringLiteral("\"Zähler  A \""))) << zeilen[2].toStdString();
    EXPECT_EQ(kreditorKonten(70020), 0);

    // The contact becomes the first supplier again; deleting it takes its account along.
    kontaktliste([&](TLiefListDlg& l) {
        kontakte().locate(QStringLiteral("KNR"), maler);
        answer({mrYes});
        klick(l, "UmwandelnBtn");
        EXPECT_EQ(texts().last(), QStringLiteral("Maler Klecks wurde als Lieferant mit der Konto-Nr. 70020 angelegt."));
        klick(l, "ExportBtn");
        answer({mrYes});
        klick(l, "LoeschenBtn");
        klick(l, "OKBtn");
    });
    const QString kopf = datei(QStringLiteral("KONTAKTE.CSV")).section(QStringLiteral("\r\n"), 0, 0);
    EXPECT_TRUE(kopf.startsWith(QStringLiteral("K.-Nr.;Konto-Nr.;Name;"))) << kopf.toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFERAN where KNR = :K"), {{QStringLiteral("K"), maler}}), 0);
    EXPECT_EQ(kreditorKonten(70020), 0);
}

// A long contact list shows its first screen at once; the rest, and with it the
// count, follows on the window's event loop. The export writes the whole list.
TEST_F(KontakteTest, ALongListShowsItsFirstScreenAndReadsTheRestOnTheEventLoop)
{
    db().execute(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 150) do begin "
                                "insert into LIEFERAN (KNR, NAME) values (:i, 'Firma ' || lpad(:i, 3, '0')); i = i + 1; end end"));
    db().commitRetaining();
    kontaktliste([&](TLiefListDlg& l) {
        Dataset& ds = kontakte();
        EXPECT_EQ(ds.fetchInPages(), 60);
        // The window reaches the test through a timer, by which time the event
        // loop may have read everything: the reload shows the first screen again.
        l.ListeLaden();
        EXPECT_EQ(ds.recordCount(), 60);
        EXPECT_TRUE(ds.isFetching());
        EXPECT_EQ(control<QLabel>(l, QStringLiteral("StatusBar"))->text(), QStringLiteral(" Kontakte: wird geladen..."));
        for (int i = 0; i < 1000 && ds.isFetching(); ++i)
            QApplication::processEvents();
        EXPECT_FALSE(ds.isFetching());
        EXPECT_EQ(ds.recordCount(), 150);
        EXPECT_EQ(control<QLabel>(l, QStringLiteral("StatusBar"))->text(), QStringLiteral(" Kontakte: 150"));

        // Export while the rest is still to come: every contact is written.
        l.ListeLaden();
        ASSERT_TRUE(ds.isFetching());
        klick(l, "ExportBtn");
        EXPECT_EQ(ds.recordCount(), 150);
        EXPECT_EQ(control<QLabel>(l, QStringLiteral("StatusBar"))->text(), QStringLiteral(" Kontakte: 150"));
        klick(l, "OKBtn");
    });
    EXPECT_EQ(datei(QStringLiteral("KONTAKTE.CSV")).count(QStringLiteral("\r\n")), 151);
    // The shared dataset reads whole again for its other users.
    EXPECT_EQ(kontakte().fetchInPages(), 0);
}

// The address book of the CRM windows lists the contacts of every house: each
// page shows its first screen at once and reads the rest on the event loop; a
// contact far down the list is chosen.
TEST_F(KontakteTest, TheAddressBookShowsItsFirstScreenAndReadsTheRestOnTheEventLoop)
{
    db().execute(QStringLiteral("execute block as declare i integer = 1; begin while (i <= 150) do begin "
                                "insert into LIEFERAN (KNR, NAME) values (:i, 'Firma ' || lpad(:i, 3, '0')); i = i + 1; end end"));
    db().commitRetaining();
    TAdresseAuswahlForm f(db());
    f.Modus = 4;
    int ersteSeite = -1, anzahl = -1;
    bool lasNoch = false;
    test::beiDialog<TAdresseAuswahlForm>([&](TAdresseAuswahlForm& a) {
        a.seiteZeigen(Adressauswahl::Seite::Kontakte);
        a.listeLaden();
        Dataset& ds = a.liste(Adressauswahl::Seite::Kontakte);
        ersteSeite = ds.recordCount();
        lasNoch = ds.isFetching();
        for (int i = 0; i < 1000 && ds.isFetching(); ++i)
            QApplication::processEvents();
        anzahl = ds.recordCount();
        ds.setCurrentRow(140);
        a.AuswahlClick();
    });
    ASSERT_EQ(f.exec(), QDialog::Accepted);
    EXPECT_EQ(ersteSeite, 60);
    EXPECT_TRUE(lasNoch);
    EXPECT_EQ(anzahl, 150);
    EXPECT_EQ(f.Name, QStringLiteral("Firma 141"));
    EXPECT_EQ(f.LiefKNR, 141);
}

TEST_F(KontakteTest, NewEntriesFromTheListFollowTheView)
{
    Vars->KategorListe = {QStringLiteral("Handwerker")};
    kontaktliste([&](TLiefListDlg& l) {
        test::beiDialog<TLiefEdDlg>([&](TLiefEdDlg& e) {
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Lieferant"));
            klick(e, "CancelBtn");
        });
        answer({mrNo}); // "Lieferant=Nein"
        klick(l, "NeuBtn");
        test::beiDialog<TLiefEdDlg>([&](TLiefEdDlg& e) {
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Kontakt"));
            setzen(e, "NAMEDBEdit", QStringLiteral("Neu"));
            control<QComboBox>(e, QStringLiteral("BRANCHEDBComboBox"))->setCurrentIndex(0);
            klick(e, "OKBtn");
        });
        answer({mrYes});
        klick(l, "NeuBtn");
        EXPECT_EQ(control<QLabel>(l, QStringLiteral("StatusBar"))->text(), QStringLiteral(" Kontakte: 1"));
        klick(l, "OKBtn");
    });
    // The cancelled new supplier left nothing behind.
    EXPECT_EQ(count(QStringLiteral("select count(*) from LIEFERAN")), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from KONTEN where KNR not in (98000, 99990)")), 0); // the fixed accounts of house 0 stay
}

}
}

// Owner persons: the list's delete, export and printouts, and both windows
// driven as a user would.
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Voreinstellungen.h"
#include "core/WindowRegistry.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/report/Report.h"
#include "core/report/ReportStore.h"
#include "masterdata/Adresskopie.h"
#include "masterdata/Eigentuemer.h"
#include "masterdata/EigentuemerListe.h"
#include "masterdata/tests/EigentuemerFixture.h"
#include "masterdata/ui/Stammdaten.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/TEigEditDlg.h"
#include "masterdata/ui/TEigListDlg.h"
#include "masterdata/tests/StammdatenFenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QMenu>

namespace domv {
namespace {

using test::control;

class EigentuemerTest : public test::EigentuemerDaten {
protected:
    void SetUp() override
    {
        EigentuemerDaten::SetUp();
        StammdatenRegistrieren();
    }
    // The editor on an owner row (nr -1: a new one).
    void editor(int nr, const std::function<void(TEigEditDlg&)>& aktion, bool neu = false)
    {
        Dataset& ds = eigAdr();
        ds.close();
        ds.setParam(QStringLiteral("IEIGNR"), nr);
        ds.open();
        if (neu) {
            ds.append();
            ds.setValue(QStringLiteral("EIGNR"), db().genId(QStringLiteral("EIGADR_EIGNR_GEN")));
        } else {
            ds.edit();
        }
        TEigEditDlg dlg(ds);
        dlg.NeuAnlage = neu;
        test::beiDialog<TEigEditDlg>(aktion);
        dlg.exec();
        ds.close();
    }
    static void klick(QWidget& w, const char* name) { control<QPushButton>(w, QString::fromLatin1(name))->click(); }
    static void setzen(QWidget& w, const char* name, const QString& t) { control<QLineEdit>(w, QString::fromLatin1(name))->setText(t); }
};

TEST_F(EigentuemerTest, ListDeletesWithItsQuestionAndGuard)
{
    haus(5, 1);
    const int erster = eigentuemer(QStringLiteral("Erster"));
    const int frei = eigentuemer(QStringLiteral("Frei"));
    haltung(5, 200100, erster);
    db().commitRetaining();
    TEigListDlg dlg(eigAdr(), 5);
    test::beiDialog<TEigListDlg>([&](TEigListDlg& l) {
        control<QComboBox>(l, QStringLiteral("cxComboBoxAuswahl"))->setCurrentIndex(EigentuemerListe::Alle);
        ASSERT_TRUE(eigAdr().locate(QStringLiteral("EIGNR"), erster));
        answer({mrYes});
        klick(l, "LoeschenBtn");
        EXPECT_TRUE(said(QStringLiteral("Möchten Sie den Eigentümer Erster wirklich löschen?")));
        EXPECT_TRUE(said(QStringLiteral("noch dem Haus 5, Wohnung E.001.00 zugeordnet ist.")));
        ASSERT_TRUE(eigAdr().locate(QStringLiteral("EIGNR"), frei));
        answer({mrNo});
        klick(l, "LoeschenBtn");
        EXPECT_EQ(eigAdr().recordCount(), 2);
        answer({mrYes});
        klick(l, "LoeschenBtn");
        EXPECT_EQ(eigAdr().recordCount(), 1);
        EXPECT_EQ(control<QLabel>(l, QStringLiteral("StatusBar"))->text(), QStringLiteral("Anzahl: 1"));
        l.reject();
    });
    dlg.exec();
    EXPECT_EQ(count(QStringLiteral("select count(*) from EIGADR where EIGNR > 0")), 1);
}

TEST_F(EigentuemerTest, ANewOwnerAsANewUserCreatesIt)
{
    haus(1, 1);
    Vars->AktONR = 1;
    db().commitRetaining();
    auto neu = [&](const std::function<void(TEigEditDlg&)>& ausfuellen) {
        test::beiDialog<TEigEditDlg>(ausfuellen);
    };
    test::beiDialog<TEigListDlg>([&](TEigListDlg& l) {
        EXPECT_EQ(l.windowTitle(), QStringLiteral("Eigentümerverwaltung"));
        EXPECT_EQ(control<QPushButton>(l, QStringLiteral("OKBtn"))->text(), QStringLiteral("&Zurück"));
        EXPECT_FALSE(control<QPushButton>(l, QStringLiteral("CancelBtn"))->isVisible());
        neu([&](TEigEditDlg& e) {
            EXPECT_EQ(e.windowTitle(), QStringLiteral("Stammdaten Eigentümer"));
            control<QComboBox>(e, QStringLiteral("EANREDEDBComboBox"))->setEditText(QStringLiteral("Frau"));
            setzen(e, "EVNAMEDBEdit", QStringLiteral("Eva"));
            setzen(e, "ENAMEDBEdit", QStringLiteral("Müller"));
            emit control<QLineEdit>(e, QStringLiteral("ENAMEDBEdit"))->editingFinished();
            setzen(e, "ESTRDBEdit", QStringLiteral("Königstraße 1"));
            setzen(e, "EPLZORTDBEdit", QStringLiteral("70173 Stuttgart"));
            control<QTabWidget>(e, QStringLiteral("cxPageControl1"))->setCurrentIndex(1);
            EXPECT_EQ(control<QLabel>(e, QStringLiteral("KopfzeileBank"))->text(), QStringLiteral("Müller Eva, Königstraße 1, 70173 Stuttgart"));
            auto* blz = control<QLineEdit>(e, QStringLiteral("BLZDBEdit"));
            blz->setText(QStringLiteral("600 501 01"));
            emit blz->editingFinished();
            klick(e, "OKBtn");
        });
        klick(l, "NeuBtn");
        EXPECT_EQ(control<QLabel>(l, QStringLiteral("StatusBar"))->text(), QStringLiteral("Anzahl: 1"));

        // The same name again: "Nein" keeps the editor open on the name.
        neu([&](TEigEditDlg& e) {
            setzen(e, "EVNAMEDBEdit", QStringLiteral("Eva"));
            setzen(e, "ENAMEDBEdit", QStringLiteral("Müller"));
            control<QTabWidget>(e, QStringLiteral("cxPageControl1"))->setCurrentIndex(2);
            answer({mrNo});
            klick(e, "OKBtn");
            EXPECT_TRUE(said(QStringLiteral("Ein Eigentümer mit dem Vornamen \"Eva\" und dem Namen \"Müller\" ist bereits vorhanden! "
                                            "Trotzdem neu anlegen?")));
            EXPECT_TRUE(e.isVisible());
            EXPECT_EQ(control<QTabWidget>(e, QStringLiteral("cxPageControl1"))->currentIndex(), 0);
            EXPECT_EQ(e.focusWidget(), control<QLineEdit>(e, QStringLiteral("ENAMEDBEdit")));
            klick(e, "CancelBtn");
        });
        klick(l, "NeuBtn");
        klick(l, "OKBtn");
    });
    ASSERT_TRUE(CommandRegistry::instance().run(QStringLiteral("Eigentmer2Click"), QStringLiteral("Eigentümer")));
    db().rollbackRetaining();
    ASSERT_EQ(count(QStringLiteral("select count(*) from EIGADR where EIGNR > 0")), 1);
    EXPECT_EQ(value(QStringLiteral("select EANREDE || '|' || EVNAME || '|' || ENAME || '|' || ESTR || '|' || EPLZORT || '|' || EBLZ || '|' || "
                                   "EKONTOINH || '|' || FAX_JA || EMAIL_JA from EIGADR where EIGNR > 0"))
                  .toString(),
              QStringLiteral("Frau|Eva|Müller|Königstraße 1|70173 Stuttgart|600 501 01|Müller Eva|NN"));
}

TEST_F(EigentuemerTest, EditorChecksBirthdaysAndBankCodeAndShowsItsPages)
{
    const int nr = eigentuemer(QStringLiteral("Maier"), QStringLiteral("Eva"));
    db().execute(QStringLiteral("update EIGADR set GEBURTSDATUM = '1960-05-01', EEMAIL = 'eva.maier.de' where EIGNR = :N"),
                 {{QStringLiteral("N"), nr}});
    db().commitRetaining();
    SEPAFormat = true;
    editor(nr, [&](TEigEditDlg& e) {
        auto* geb1 = control<QCheckBox>(e, QStringLiteral("Geburtstag1CheckBox"));
        auto* geb2 = control<QCheckBox>(e, QStringLiteral("Geburtstag2CheckBox"));
        EXPECT_TRUE(geb1->isChecked());
        EXPECT_TRUE(control<Datumsfeld>(e, QStringLiteral("GEBURTSDATUMDBDateEdit"))->isVisible());
        EXPECT_FALSE(control<Datumsfeld>(e, QStringLiteral("GEBURTSDATUM2DBDateEdit"))->isVisible());
        auto* tabs = control<QTabWidget>(e, QStringLiteral("cxPageControl1"));
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            screenshot(e, QStringLiteral("eigentuemer_editor_%1").arg(i + 1));
        }
        auto* blz = control<QLineEdit>(e, QStringLiteral("BLZDBEdit"));
        blz->setText(QStringLiteral("370 400 4"));
        emit blz->editingFinished();
        EXPECT_TRUE(said(Eigentuemer::kMsgBLZUnvollstaendig));
        blz->clear();

        // Fax allowed without number comes before the e-mail without "@".
        control<QCheckBox>(e, QStringLiteral("FaxJaCheckBox"))->setChecked(true);
        control<QCheckBox>(e, QStringLiteral("EMailJaCheckBox"))->setChecked(true);
        klick(e, "OKBtn");
        EXPECT_EQ(texts().last(), Eigentuemer::kMsgFaxNr);
        setzen(e, "EFAXDBEdit", QStringLiteral("0711 99"));
        klick(e, "OKBtn");
        EXPECT_EQ(texts().last(), Eigentuemer::kMsgEMail);
        setzen(e, "EEMAILDBEdit", QStringLiteral("eva@maier.de"));
        geb2->setChecked(true);
        klick(e, "OKBtn");
        EXPECT_EQ(texts().last(), Eigentuemer::kMsgGeburtsdatum);
        EXPECT_TRUE(e.isVisible());
        // Unticked, a typed date goes.
        control<Datumsfeld>(e, QStringLiteral("GEBURTSDATUM2DBDateEdit"))->setText(QStringLiteral("02.02.1962"));
        geb2->setChecked(false);
        geb1->setChecked(false);
        klick(e, "OKBtn");
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(value(QStringLiteral("select coalesce(cast(GEBURTSDATUM as varchar(10)), '-') || coalesce(cast(GEBURTSDATUM2 as varchar(10)), '-') "
                                   "|| FAX_JA || EMAIL_JA || EFAX from EIGADR where EIGNR = :N"),
                    {{QStringLiteral("N"), nr}})
                  .toString(),
              QStringLiteral("--JJ0711 99"));
}

TEST_F(EigentuemerTest, MandateReferenceAndMandateForm)
{
    const int nr = eigentuemer(QStringLiteral("Maier"), QStringLiteral("Eva"));
    db().execute(QStringLiteral("update EIGADR set ESTR = 'Weg 2', EIBAN = 'DE89 3704 0044 0532 0130 00', SEPA_MAN_ART = 3 where EIGNR = :N"),
                 {{QStringLiteral("N"), nr}});
    db().commitRetaining();
    SEPAFormat = true;
    Vars->HausSEPAMandatStd.clear();
    Vars->HausSEPACI = QStringLiteral("DE98ZZZ09999999999");
    QString typ;
    report::ReportBinder binder;
    // After the form, the SEPA hint of its key.
    QStringList hinweise;
    voreinstellungenDienste().sepaHinweis = [&](const QString& schluessel) { hinweise << schluessel; };
    editor(nr, [&](TEigEditDlg& e) {
        e.berichtDrucken = [&](const QString& t, const report::ReportBinder& b) {
            typ = t;
            binder = b;
        };
        EXPECT_EQ(control<QComboBox>(e, QStringLiteral("SEPA_MAN_ARTComboBox"))->currentIndex(), 3);
        klick(e, "MandatStdBtn");
        EXPECT_EQ(texts().last(), Eigentuemer::kMsgKeineMandatsreferenz);
        EXPECT_TRUE(control<QLineEdit>(e, QStringLiteral("SEPA_MAN_NRDBEdit"))->text().isEmpty());
        Vars->HausSEPAMandatStd = QStringLiteral("MANDAT-0001");
        klick(e, "MandatStdBtn");
        EXPECT_EQ(control<QLineEdit>(e, QStringLiteral("SEPA_MAN_NRDBEdit"))->text(), QStringLiteral("MANDAT-0001"));
        control<Datumsfeld>(e, QStringLiteral("SEPA_MAN_DATDBDateEdit"))->setText(QStringLiteral("01.03.2024"));
        klick(e, "MandatDruckBtn");
        klick(e, "CancelBtn");
    });
    voreinstellungenDienste().sepaHinweis = {};
    ASSERT_EQ(typ, QStringLiteral("TSEPALastManEig"));
    EXPECT_EQ(hinweise, QStringList{QStringLiteral("SEPA_VORDRUCK")});
    QByteArray layout;
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == typ)
            layout = s.text;
    ASSERT_FALSE(layout.isEmpty());
    const report::ReportDocument doc = report::prepareReport(layout, binder, report::ReportTexts(), report::ReportEnvironment());
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.writePdf(test::outputDir() + QStringLiteral("/masterdata_sepa_mandat_eigentuemer.pdf")));
    // Cancelled: nothing of the editor was stored.
    EXPECT_TRUE(value(QStringLiteral("select SEPA_MAN_NR from EIGADR where EIGNR = :N"), {{QStringLiteral("N"), nr}}).isNull());
}

TEST_F(EigentuemerTest, PickerChoosesAndCancelsAndKeepsItsSelectionBox)
{
    haus(5, 1);
    const int a = eigentuemer(QStringLiteral("Albers"), QStringLiteral("Anna"));
    const int b = eigentuemer(QStringLiteral("Berger"));
    haltung(5, 200100, a);
    db().commitRetaining();
    IniFile(TVars::DomvIniFileName()).writeInteger(QStringLiteral("EIGLIST"), QStringLiteral("AUSWAHL"), EigentuemerListe::Alle);

    QVariantMap f{{QStringLiteral("AuswahlEigNr"), b}, {QStringLiteral("ONR"), 5}};
    test::beiDialog<TEigListDlg>([&](TEigListDlg& l) {
        EXPECT_TRUE(control<QPushButton>(l, QStringLiteral("CancelBtn"))->isVisible());
        EXPECT_EQ(eigAdr().value(QStringLiteral("EIGNR")).toInt(), b);
        EXPECT_EQ(control<QLabel>(l, QStringLiteral("StatusBar"))->text(), QStringLiteral("Anzahl: 2"));
        screenshot(l, QStringLiteral("eigentuemer_liste"));
        eigAdr().locate(QStringLiteral("EIGNR"), a);
        klick(l, "OKBtn");
    });
    EXPECT_TRUE(WindowRegistry::instance().open(QStringLiteral("TEigListDlg"), f, QStringLiteral("Eigentümer")));
    EXPECT_EQ(f.value(QStringLiteral("AuswahlEigNr")).toInt(), a);
    EXPECT_EQ(f.value(QStringLiteral("AuswahlName")).toString(), QStringLiteral("Albers, Anna"));
    // The shared dataset is back on its one-row form.
    EXPECT_EQ(eigAdr().selectSql(), EigentuemerListe::kSelectEinzeln);

    // "<Objekt>" chosen and kept; a preselected owner outside the filter: the first row; cancel gives -1.
    f = {{QStringLiteral("AuswahlEigNr"), b}, {QStringLiteral("ONR"), 5}};
    test::beiDialog<TEigListDlg>([&](TEigListDlg& l) {
        control<QComboBox>(l, QStringLiteral("cxComboBoxAuswahl"))->setCurrentIndex(EigentuemerListe::Objekt);
        EXPECT_EQ(eigAdr().recordCount(), 1);
        EXPECT_TRUE(control<QComboBox>(l, QStringLiteral("cxComboBoxAktFrueher"))->isVisible());
        klick(l, "CancelBtn");
    });
    EXPECT_FALSE(WindowRegistry::instance().open(QStringLiteral("TEigListDlg"), f, QStringLiteral("Eigentümer")));
    EXPECT_EQ(f.value(QStringLiteral("AuswahlEigNr")).toInt(), -1);
    EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("EIGLIST"), QStringLiteral("AUSWAHL")), EigentuemerListe::Objekt);
    test::beiDialog<TEigListDlg>([&](TEigListDlg& l) {
        EXPECT_EQ(control<QComboBox>(l, QStringLiteral("cxComboBoxAuswahl"))->currentIndex(), EigentuemerListe::Objekt);
        EXPECT_EQ(eigAdr().value(QStringLiteral("EIGNR")).toInt(), a);
        l.reject();
    });
    WindowRegistry::instance().open(QStringLiteral("TEigListDlg"), f, QStringLiteral("Eigentümer"));
}

TEST_F(EigentuemerTest, ExportAndPrintoutOfTheList)
{
    const int nr = eigentuemer(QStringLiteral("Müller \"Senior\""), QStringLiteral("Jürgen"), QStringLiteral("70173 Stuttgart"));
    db().execute(QStringLiteral("update EIGADR set EANREDE = 'Herr', SEPA_MAN_DAT = '2024-03-01', SEPA_MAN_ART = 1, ENOTIZ = 'Notiz;1' "
                                "where EIGNR = :N"),
                 {{QStringLiteral("N"), nr}});
    eigentuemer(QStringLiteral("Albers"));
    db().commitRetaining();
    QString typ;
    report::ReportBinder binder;
    TEigListDlg dlg(eigAdr(), 0);
    dlg.berichtDrucken = [&](const QString& t, const report::ReportBinder& b) {
        typ = t;
        binder = b;
    };
    test::beiDialog<TEigListDlg>([&](TEigListDlg& l) {
        control<QComboBox>(l, QStringLiteral("cxComboBoxAuswahl"))->setCurrentIndex(EigentuemerListe::Alle);
        klick(l, "ExportBtn");
        klick(l, "DruckenBtn");
        l.reject();
    });
    dlg.exec();

    const QString csv = datei(QStringLiteral("EIGENTUEMER.CSV"));
    const QStringList zeilen = csv.split(QStringLiteral("\r\n"));
    ASSERT_EQ(zeilen.size(), 4) << csv.toStdString(); // header, two rows, the empty end
    EXPECT_EQ(zeilen[0], QStringLiteral("Name;Vorname;Straße;PLZ Ort;Name 2;Vorname 2;Telefon;Telefon 2;Handy;Fax;EMail;Internet;Zusatz;"
                                        "Zusatz (2);Bank;BLZ;Konto;Kontoinhaber;Anrede ;Titel;Briefanrede;Anrede 2;Titel 2;"
                                        "Briefanrede 2;Notiz;EMAIL_JA;FAX_JA;EBIC;EIBAN;DRUCKWAS;SEPA_MAN_NR;SEPA_MAN_DAT;SEPA_MAN_ART"));
    EXPECT_TRUE(zeilen[1].startsWith(QStringLiteral("\"Albers\";\"\";")));
    EXPECT_TRUE(zeilen[2].startsWith(QStringLiteral("\"Müller  Senior \";\"Jürgen\";\"\";\"70173 Stuttgart\";"))) << zeilen[2].toStdString();
    EXPECT_TRUE(zeilen[2].endsWith(QStringLiteral(";\"\";\"01.03.2024\";\"1\""))) << zeilen[2].toStdString();
    EXPECT_TRUE(zeilen[2].contains(QStringLiteral("\"Herr\"")));
    EXPECT_TRUE(said(QStringLiteral("EIGENTUEMER.CSV exportiert")));

    ASSERT_EQ(typ, QStringLiteral("TEigListDlg"));
    QByteArray layout;
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == typ)
            layout = s.text;
    report::ReportTexts texte;
    texte.BerichtTitel = report::Berichtstexte.BerichtTitel;
    EXPECT_EQ(texte.BerichtTitel, QStringLiteral("Liste der Eigentümer"));
    const report::ReportDocument doc = report::prepareReport(layout, binder, texte, report::ReportEnvironment());
    EXPECT_EQ(doc.pageCount(), 1);
    EXPECT_TRUE(doc.writePdf(test::outputDir() + QStringLiteral("/masterdata_eigentuemerliste.pdf")));
}

// A firm's owners: the list shows its first screen at once and the rest, with
// the count, on the window's event loop. Export, printout and a deletion far down
// the list work on the whole list.
TEST_F(EigentuemerTest, ALongListShowsItsFirstScreenAndReadsTheRestOnTheEventLoop)
{
    QList<int> nr;
    for (int i = 1; i <= 150; ++i)
        nr << eigentuemer(QStringLiteral("Eigner %1").arg(i, 3, 10, QLatin1Char('0')));
    db().commitRetaining();
    int gedruckt = -1;
    TEigListDlg dlg(eigAdr(), 0);
    dlg.berichtDrucken = [&](const QString&, const report::ReportBinder&) { gedruckt = eigAdr().recordCount(); };
    test::beiDialog<TEigListDlg>([&](TEigListDlg& l) {
        Dataset& ds = eigAdr();
        QLabel* status = control<QLabel>(l, QStringLiteral("StatusBar"));
        const auto zuEnde = [&] {
            for (int i = 0; i < 1000 && ds.isFetching(); ++i)
                QApplication::processEvents();
        };
        control<QComboBox>(l, QStringLiteral("cxComboBoxAuswahl"))->setCurrentIndex(EigentuemerListe::Alle);
        l.ListeLaden(); // read anew: the window's own loop may have read it to its end already
        EXPECT_EQ(ds.recordCount(), 60);
        EXPECT_TRUE(ds.isFetching());
        EXPECT_EQ(status->text(), QStringLiteral("Anzahl: wird geladen..."));
        zuEnde();
        EXPECT_FALSE(ds.isFetching());
        EXPECT_EQ(ds.recordCount(), 150);
        EXPECT_EQ(ds.value(149, QStringLiteral("ENAME")).toString(), QStringLiteral("Eigner 150"));
        EXPECT_EQ(status->text(), QStringLiteral("Anzahl: 150"));

        // Sorted by a column header: read anew in that order, again in pages.
        auto* kopf = control<QTableView>(l, QStringLiteral("cxGridEigentuemer"))->horizontalHeader();
        kopf->setSortIndicator(ds.fieldIndex(QStringLiteral("ENAME")), Qt::DescendingOrder);
        EXPECT_TRUE(ds.isFetching());
        EXPECT_EQ(ds.value(0, QStringLiteral("ENAME")).toString(), QStringLiteral("Eigner 150"));
        zuEnde();
        EXPECT_EQ(ds.recordCount(), 150);
        EXPECT_EQ(ds.value(149, QStringLiteral("ENAME")).toString(), QStringLiteral("Eigner 001"));
        EXPECT_EQ(status->text(), QStringLiteral("Anzahl: 150"));

        // Export and printout while the rest is still to come: every owner.
        l.ListeLaden();
        ASSERT_TRUE(ds.isFetching());
        klick(l, "ExportBtn");
        EXPECT_EQ(status->text(), QStringLiteral("Anzahl: 150"));
        l.ListeLaden();
        klick(l, "DruckenBtn");
        EXPECT_EQ(gedruckt, 150);

        // Deleting the 100th owner stands on the one after it, beyond the first screen.
        l.ListeLaden();
        ASSERT_TRUE(ds.locate(QStringLiteral("EIGNR"), nr[99]));
        answer({mrYes});
        klick(l, "LoeschenBtn");
        EXPECT_EQ(ds.currentRow(), 99);
        EXPECT_EQ(ds.value(QStringLiteral("EIGNR")).toInt(), nr[100]);
        zuEnde();
        EXPECT_EQ(status->text(), QStringLiteral("Anzahl: 149"));
        l.reject();
    });
    dlg.exec();
    EXPECT_EQ(datei(QStringLiteral("EIGENTUEMER.CSV")).count(QStringLiteral("\r\n")), 151);
    // The shared dataset reads whole again for its other users.
    EXPECT_EQ(eigAdr().fetchInPages(), 0);
}

TEST_F(EigentuemerTest, ClipboardAndContactActions)
{
    const int nr = eigentuemer(QStringLiteral("Maier"), QStringLiteral("Eva"));
    db().execute(QStringLiteral("update EIGADR set ESTR = 'Weg 2', EPLZORT = '70173 Stuttgart', EANREDE = 'Frau', ETEL1 = '0711 1' "
                                "where EIGNR = :N"),
                 {{QStringLiteral("N"), nr}});
    db().commitRetaining();
    editor(nr, [&](TEigEditDlg& e) {
        klick(e, "ZwischenablageBtn1");
        EXPECT_EQ(QApplication::clipboard()->text(),
                  QStringList({"Frau ", "Eva Maier", "", "Weg 2", "70173 Stuttgart"}).join(Adresskopie::zeilenende()));
        auto* menue = control<QToolButton>(e, QStringLiteral("KontaktierenBtn"))->menu();
        emit menue->aboutToShow();
        QStringList eintraege;
        for (QAction* a : menue->actions())
            eintraege << a->text();
        EXPECT_EQ(eintraege, (QStringList{QStringLiteral("Tel. : 0711 1"), QStringLiteral("Tel. : "), QStringLiteral("Mobil: "),
                                          QStringLiteral("eMail: "), QStringLiteral("Internet: ")}));
        menue->actions()[1]->trigger(); // an empty number
        EXPECT_EQ(texts().last(), QStringLiteral("Kein Eintrag. Funktion nicht möglich."));
        klick(e, "CancelBtn");
    });
}

}
}

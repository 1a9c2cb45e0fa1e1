#include "receivables/tests/ReceivablesFixture.h"
#include "receivables/tests/XmlSchema.h"
#include "core/CommandRegistry.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/Voreinstellungen.h"
#include "core/report/ReportStore.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Datumsfeld.h"
#include "receivables/SEPAHinweis.h"
#include "receivables/SEPAXML.h"
#include "receivables/Ueberweisungsformulare.h"
#include "receivables/Ueberweisungsliste.h"
#include "receivables/Zahlungsdatei.h"
#include "core/ui/HinweisMitCheckbox.h"
#include "receivables/ui/ReceivablesRegistration.h"
#include "receivables/ui/TUListeDlg.h"
#include "receivables/ui/TUebAuswDlg.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QSysInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>

namespace domv::test {

// House 1 with two paying accounts of the same bank code and one of another,
// orders from each.
class TUListeDlgTest : public ReceivablesTest {
protected:
    QTemporaryDir ziel;
    std::vector<QString> gedruckt; // print types printed at once
    QString listenTyp;
    report::ReportBinder listenBinder;
    int a1 = 0, a2 = 0, a3 = 0;

    void SetUp() override
    {
        ReceivablesTest::SetUp();
        haus(1, QStringLiteral("Lindenhof"));
        Vars->AktONR = 1;
        zahlerBank(1, QStringLiteral("WEG Lindenhof"), QStringLiteral("Commerzbank Köln"), QStringLiteral("37040044"),
                   QStringLiteral("532013000"), QStringLiteral("COBADEFFXXX"), QStringLiteral("DE89370400440532013000"));
        zahlerBank(2, QStringLiteral("WEG Lindenhof Rücklage"), QStringLiteral("Commerzbank Köln"), QStringLiteral("37040044"),
                   QStringLiteral("532013001"), QStringLiteral("COBADEFFXXX"), QStringLiteral("DE62370400440532013001"));
        zahlerBank(3, QStringLiteral("WEG Lindenhof"), QStringLiteral("Postbank"), QStringLiteral("20010020"),
                   QStringLiteral("202051"), QStringLiteral("PBNKDEFFXXX"), QStringLiteral("DE02120300000000202051"));
        for (int nr : {1, 2, 3}) {
            konto(1, 20000 + nr, QStringLiteral("Bank %1").arg(nr), 20, {{QStringLiteral("BANKNR"), nr}});
            einfuegen(QStringLiteral("OBJBANKEN"), {{QStringLiteral("ONR"), 1}, {QStringLiteral("BANKNR"), nr},
                                                    {QStringLiteral("KNR"), 20000 + nr}});
        }
        konto(1, 100100, QStringLiteral("Maier"), 1);
        konto(1, 40000, QStringLiteral("Strom"), 40);
        a1 = auftrag(QStringLiteral("Jörg Maier"), 1234.5, order(1, "DE21500500009876543210", 100100, QStringLiteral("Guthaben 2009")));
        a2 = auftrag(QStringLiteral("Stadtwerke"), 80.1, order(1, "DE87200500001234567890", 40000, QStringLiteral("Strom Mai")));
        a3 = auftrag(QStringLiteral("Hausmeister Hof"), 50, order(2, "DE21500500001234567897", 40000, QStringLiteral("Rasen")));
        db().commitRetaining();
        Vars->AktBankNr = 1;
        IniFile(TVars::DomvIniFileName()).writeString(QStringLiteral("DTA"), QStringLiteral("PfadUeb"), ziel.path() + u'/');
    }

    SqlParams order(int bank, const char* iban, int knr, const QString& zweck)
    {
        Query q(db(), QStringLiteral("select INHABER, BEZEICHNUNG, BLZ, KONTO, BIC, IBAN from BANKEN where NR=:NR"));
        q.bind(QStringLiteral("NR"), bank);
        q.exec();
        EXPECT_TRUE(q.next());
        return {{QStringLiteral("BANKNR"), bank},     {QStringLiteral("AGEBER"), q.value(0)},
                {QStringLiteral("AGEBERBANK"), q.value(1)}, {QStringLiteral("AGEBERBLZ"), q.value(2)},
                {QStringLiteral("AGEBERKONTO"), q.value(3)}, {QStringLiteral("AGEBERBIC"), q.value(4)},
                {QStringLiteral("AGEBERIBAN"), q.value(5)}, {QStringLiteral("EMPFBIC"), QStringLiteral("COLSDE33XXX")},
                {QStringLiteral("EMPFIBAN"), QString::fromLatin1(iban)}, {QStringLiteral("EMPFKONTO"), QStringLiteral("12345")},
                {QStringLiteral("EMPFBLZ"), QStringLiteral("37050198")}, {QStringLiteral("EMPFBANK"), QStringLiteral("Sparkasse")},
                {QStringLiteral("ONR"), 1},              {QStringLiteral("KNR"), knr},
                {QStringLiteral("VZWECK1"), zweck}};
    }

    std::unique_ptr<TUListeDlg> fenster(int modus)
    {
        auto dlg = std::make_unique<TUListeDlg>(dm2->AuftrIBDataSet);
        dlg->Modus = modus;
        dlg->sofortDrucken = [this](const QString& typ, const report::ReportBinder&) { gedruckt.push_back(typ); };
        dlg->berichtDrucken = [this](const QString& typ, const report::ReportBinder& b) {
            listenTyp = typ;
            listenBinder = b;
        };
        // "create" in the choice dialog with the orders as they are chosen.
        dlg->auswahlZeigen = [](TUebAuswDlg& d) {
            d.show();
            d.erzeugenButton()->click();
            return d.result();
        };
        if (modus == 3) {
            dlg->BankleitzahlenLaden();
            dlg->AuftraggeberListeLaden();
        } else {
            dlg->BankenLaden();
        }
        dlg->show();
        return dlg;
    }
    QString drucken(int anr) { return value(QStringLiteral("select DRUCKEN from AUFTRAG where ANR=:A"), {{QStringLiteral("A"), anr}}).toString(); }
    int anzahl(const char* tabelle) { return value(QStringLiteral("select count(*) from %1").arg(QLatin1String(tabelle))).toInt(); }
};

TEST_F(TUListeDlgTest, SEPAFileOfOneAccountFromTheButtonToTheFolder)
{
    SEPAFormat = true;
    auto dlg = fenster(1);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Überweisungen (SEPA pain.001.001.09)"));
    auto* knopf = control<QPushButton>(*dlg, QStringLiteral("PrintBtn"));
    EXPECT_EQ(knopf->text(), QStringLiteral("SEPA Datei erstellen"));
    auto* grid = control<QTableView>(*dlg, QStringLiteral("cxGridUebListDlg"));
    Dataset& ds = dm2->AuftrIBDataSet;
    EXPECT_FALSE(grid->isColumnHidden(ds.fieldIndex(QStringLiteral("EMPFIBAN"))));
    EXPECT_TRUE(grid->isColumnHidden(ds.fieldIndex(QStringLiteral("EMPFBLZ"))));
    EXPECT_TRUE(control<QPushButton>(*dlg, QStringLiteral("ZielBtn"))->isVisible());
    EXPECT_FALSE(control<QCheckBox>(*dlg, QStringLiteral("AlleCheckBox"))->isVisible());
    EXPECT_EQ(control<QLabel>(*dlg, QStringLiteral("StatusBar1"))->text(), QStringLiteral("Anzahl Überweisungen: 2"));
    bild(*dlg, QStringLiteral("ueberweisungsliste_sepa"));

    // The file is written (its message), no list, the created orders deleted.
    messages.answers = {mrOk, mrNo, mrYes};
    knopf->click();
    const QStringList dateien = QDir(ziel.path()).entryList(QDir::Files | QDir::Hidden);
    ASSERT_EQ(dateien.size(), 1) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(dateien.front().startsWith(QStringLiteral("SEPA_UEBERWEISUNG_")));
    QFile f(ziel.path() + u'/' + dateien.front());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(schemaFehler(f.readAll(), QStringLiteral("pain.001.001.09.xsd")), QStringList());
    EXPECT_TRUE(messages.contains(QStringLiteral("Die SEPA-XML-Datei wurde erfolgreich in das Verzeichnis")));
    EXPECT_TRUE(messages.contains(Ueberweisungsliste::kFrageListeDrucken));
    EXPECT_TRUE(listenTyp.isEmpty());
    EXPECT_EQ(anzahl("UEBDTA where ART = 3"), 1);
    EXPECT_EQ(anzahl("AUFTRAG"), 1);
    EXPECT_EQ(drucken(a3), QStringLiteral("J"));
    EXPECT_EQ(dlg->anzahl(), 0);
    EXPECT_EQ(control<QLabel>(*dlg, QStringLiteral("StatusBar1"))->text(), QStringLiteral("Anzahl Überweisungen: 0"));
}

TEST_F(TUListeDlgTest, ChosenOrdersKeptAsSentWithTheListPrinted)
{
    // DTAUS without a slip: the list is printed, the orders stay with "N".
    auto dlg = fenster(1);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Überweisungen (DTAUS)"));
    messages.answers = {mrNo, mrOk, mrYes, mrNo};
    control<QPushButton>(*dlg, QStringLiteral("PrintBtn"))->click();
    EXPECT_TRUE(QFileInfo::exists(ziel.path() + QStringLiteral("/DTAUS1"))) << messages.texts().join(u'\n').toStdString();
    EXPECT_TRUE(gedruckt.empty());
    EXPECT_EQ(listenTyp, QStringLiteral("TUebListe"));
    EXPECT_TRUE(report::Berichtstexte.BerichtTitel.startsWith(QStringLiteral("Liste der Überweisungen erstellt am ")));
    EXPECT_EQ(drucken(a1), QStringLiteral("N"));
    EXPECT_EQ(drucken(a2), QStringLiteral("N"));
    EXPECT_EQ(drucken(a3), QStringLiteral("J"));
    EXPECT_EQ(anzahl("UEBDTA"), 3);
    // The shipped list layout on the orders of the run.
    QByteArray layout;
    for (const auto& l : report::ReportStore::shippedLayouts())
        if (l.entry.typ == u"TUebListe")
            layout = l.text;
    ASSERT_FALSE(layout.isEmpty());
    const report::ReportDocument doc = report::prepareReport(layout, listenBinder, report::Berichtstexte, {});
    const QString pdf = outputDir() + QStringLiteral("/ueberweisungsliste.pdf");
    ASSERT_TRUE(doc.writePdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const char* erwartet : {"Liste der Überweisungen erstellt am", "Auftraggeber: WEG Lindenhof, Commerzbank Köln, IBAN DE89370400440532013000",
                                 "Jörg Maier", "O1W1 Guthaben 2009", "1.234,50", "80,10", "Summe Auftraggeberkonto:", "1.314,60"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet << "\n" << text.toStdString();

    // An empty date is refused and the cursor goes there.
    control<Datumsfeld>(*dlg, QStringLiteral("DatumMaskEdit"))->clear();
    db().execute(QStringLiteral("update AUFTRAG set DRUCKEN='J'"));
    db().commitRetaining();
    dlg->ListeLaden();
    messages.messages.clear();
    control<QPushButton>(*dlg, QStringLiteral("PrintBtn"))->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("DTAUS-Datei kann nicht erstellt werden. Bitte ein Datum eingeben.")));
    EXPECT_EQ(anzahl("UEBDTA"), 3);
}

TEST_F(TUListeDlgTest, QIFExportLeavesTheOrdersChosen)
{
    auto dlg = fenster(2);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Überweisungen in QIF-Format für Online Banking exportieren"));
    EXPECT_FALSE(control<QPushButton>(*dlg, QStringLiteral("ZielBtn"))->isVisible());
    bild(*dlg, QStringLiteral("ueberweisungsliste_qif"));
    QString vorschlag;
    const QString datei = ziel.path() + QStringLiteral("/export.qif");
    dlg->dateiWaehlen = [&](const QString& v) {
        vorschlag = v;
        return datei;
    };
    control<QPushButton>(*dlg, QStringLiteral("PrintBtn"))->click();
    EXPECT_TRUE(QFileInfo(vorschlag).fileName().startsWith(QStringLiteral("UOnl_Kto_532013000_vom_"))) << vorschlag.toStdString();
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("!Type:Bank\r\nD"));
    // No question follows, the orders stay chosen and nothing is recorded.
    EXPECT_FALSE(messages.contains(Ueberweisungsliste::kFrageLoeschen));
    EXPECT_EQ(drucken(a1), QStringLiteral("J"));
    EXPECT_EQ(drucken(a2), QStringLiteral("J"));
    EXPECT_EQ(anzahl("UEBDTA"), 0);
}

TEST_F(TUListeDlgTest, FormsOfOneOrderOrOfTheChosenOnes)
{
    auto dlg = fenster(0);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Überweisungen auf DIN A4 Formular"));
    EXPECT_TRUE(control<QCheckBox>(*dlg, QStringLiteral("AlleCheckBox"))->isVisible());
    EXPECT_TRUE(control<QPushButton>(*dlg, QStringLiteral("ClearBtn"))->isVisible());
    EXPECT_FALSE(control<QPushButton>(*dlg, QStringLiteral("ZielBtn"))->isVisible());
    bild(*dlg, QStringLiteral("ueberweisungsliste_formulare"));

    // The marked order alone: printed, DRUCKEN unchanged.
    auto* menue = control<QMenu>(*dlg, QStringLiteral("dxRibbonPopupMenuDruckWas"));
    menue->findChild<QAction*>(QStringLiteral("Aktuellmarkierteberweisung1"))->trigger();
    EXPECT_EQ(gedruckt, std::vector<QString>{Ueberweisungsformulare::kNeuesFormular});
    EXPECT_TRUE(messages.contains(Ueberweisungsliste::formulareEinlegenText()));
    EXPECT_FALSE(messages.contains(Ueberweisungsliste::kFrageLoeschen));
    EXPECT_EQ(drucken(a1), QStringLiteral("J"));

    // All banks, the old form, several orders: afterwards kept with "N".
    control<QCheckBox>(*dlg, QStringLiteral("AlleCheckBox"))->click();
    EXPECT_EQ(dlg->anzahl(), 3);
    EXPECT_FALSE(control<QComboBox>(*dlg, QStringLiteral("BankCBox"))->isVisible());
    control<QRadioButton>(*dlg, QStringLiteral("RadioButton2"))->click();
    messages.answers = {mrOk, mrNo};
    menue->findChild<QAction*>(QStringLiteral("Mehrereberweisungen1"))->trigger();
    EXPECT_EQ(gedruckt.back(), Ueberweisungsformulare::kAltesFormular);
    for (int anr : {a1, a2, a3})
        EXPECT_EQ(drucken(anr), QStringLiteral("N"));
}

TEST_F(TUListeDlgTest, BankCodeChoiceListsTheOrdersOfItsAccounts)
{
    auto dlg = fenster(3);
    auto* bank = control<QComboBox>(*dlg, QStringLiteral("BankCBox"));
    ASSERT_EQ(bank->count(), 2);
    EXPECT_EQ(bank->itemText(0), QStringLiteral("Postbank (BLZ 20010020)"));
    EXPECT_EQ(bank->itemText(1), QStringLiteral("Commerzbank Köln (BLZ 37040044)"));
    EXPECT_EQ(dlg->anzahl(), 0);
    bank->setCurrentIndex(1);
    EXPECT_EQ(dlg->anzahl(), 3);
    const auto zahler = Ueberweisungsliste::AuftraggeberListeLaden(db(), QStringLiteral("37040044"));
    EXPECT_EQ(zahler.nummern, (QList<int>{1, 2}));
    EXPECT_EQ(zahler.texte.value(1), QStringLiteral("Konto 2, Konto 532013001, BLZ 37040044, Commerzbank Köln, WEG Lindenhof Rücklage"));
    EXPECT_EQ(Ueberweisungsliste::bankleitzahlAusText(QStringLiteral("Bank")), QString());

    // Delete asks with the payee's name.
    messages.answers = {mrYes};
    const QString empf = dm2->AuftrIBDataSet.value(QStringLiteral("EMPF")).toString();
    control<QPushButton>(*dlg, QStringLiteral("DelBtn"))->click();
    EXPECT_TRUE(messages.contains(Ueberweisungsliste::loeschenFrage(empf)));
    EXPECT_EQ(dlg->anzahl(), 2);
    EXPECT_EQ(anzahl("AUFTRAG"), 2);
    control<QPushButton>(*dlg, QStringLiteral("NeuBtn"))->click();
    EXPECT_TRUE(messages.contains(Ueberweisungsliste::kMsgNeu));
}

TEST_F(TUListeDlgTest, CommandOpensTheListAndRefusesWithoutBankAccounts)
{
    db().execute(QStringLiteral("delete from OBJBANKEN"));
    registerReceivables(nullptr);
    CommandCall call;
    call.modus = 0;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("TUListeDlg"), QStringLiteral("DIN A4 Formular"), call));
    EXPECT_TRUE(messages.contains(Ueberweisungsliste::kMsgKeineBanken));
    // The shared order dataset has its own select again.
    EXPECT_EQ(dm2->AuftrIBDataSet.selectSql(), QStringLiteral("select * from AUFTRAG"));
    for (const char* id : {"TUListeDlg", "ImportBankDirectory", "cxButtonBICIBANClick"})
        CommandRegistry::instance().remove(QLatin1String(id));
    WindowRegistry::instance().remove(QStringLiteral("TUebDlg"));
    voreinstellungenDienste().sepaHinweis = {};
}

// The start, once logged in: a payment file whose run was committed before a
// crash is put in place and the user is told where; one whose run was not is removed.
TEST_F(TUListeDlgTest, TheStartFinishesThePaymentFilesOfInterruptedRuns)
{
    registerReceivables(nullptr);
    ASSERT_TRUE(hauptfensterDienste().unterbrocheneLaeufeAbschliessen);
    QTemporaryDir ziel;
    auto notiz = [&](int nr, const QString& name, int stand) {
        const QString pfad = ziel.path() + u'/' + name;
        QFile f(Zahlungsdatei::tempName(pfad, nr));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Inhalt " + name.toLatin1());
        f.close();
        db().execute(QStringLiteral("insert into ZAHLDATEI (NR, ZIEL, TEMPDATEI, STAND, RECHNER, PID) values (:NR, :Z, :T, :S, :R, 0)"),
                     {{QStringLiteral("NR"), nr}, {QStringLiteral("Z"), pfad}, {QStringLiteral("T"), Zahlungsdatei::tempName(pfad, nr)},
                      {QStringLiteral("S"), stand}, {QStringLiteral("R"), QSysInfo::machineHostName()}});
        return pfad;
    };
    const QString fertig = notiz(7, QStringLiteral("DTAUS1"), 1);
    notiz(8, QStringLiteral("SEPA_UEBERWEISUNG_x.XML"), 0);
    db().commitRetaining();
    hauptfensterDienste().unterbrocheneLaeufeAbschliessen();
    EXPECT_TRUE(messages.contains(Zahlungsdatei::fertiggestelltText({fertig}))) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(QDir(ziel.path()).entryList(QDir::Files), QStringList{QStringLiteral("DTAUS1")});
    EXPECT_EQ(value(QStringLiteral("select count(*) from ZAHLDATEI")).toInt(), 0);
    hauptfensterDienste().unterbrocheneLaeufeAbschliessen = {};
    for (const char* id : {"TUListeDlg", "ImportBankDirectory", "cxButtonBICIBANClick"})
        CommandRegistry::instance().remove(QLatin1String(id));
    WindowRegistry::instance().remove(QStringLiteral("TUebDlg"));
    voreinstellungenDienste().sepaHinweis = {};
}

TEST_F(TUListeDlgTest, SEPAHintOncePerKeyUntilSwitchedOff)
{
    QStringList gezeigt;
    QList<QUrl> geoeffnet;
    bool haken = false, ja = true;
    auto box = [&](const QString& text, const QString& titel, bool& nichtMehr) {
        gezeigt << titel + u':' + text.left(20);
        nichtMehr = haken;
        return ja;
    };
    auto oeffnen = [&](const QUrl& u) { geoeffnet << u; };
    SEPAHinweis::SEPAHint(QStringLiteral("SEPA_VORDRUCK"), box, oeffnen);
    EXPECT_TRUE(gezeigt.isEmpty()) << "nothing without the SEPA switch";
    SEPAFormat = true;
    SEPAHinweis::SEPAHint(QStringLiteral("SEPA_VORDRUCK"), box, oeffnen);
    EXPECT_EQ(gezeigt, QStringList{QStringLiteral("SEPA:Sie möchten Lastschr")});
    EXPECT_EQ(geoeffnet, QList<QUrl>{QUrl(SEPAHinweis::kStandardAdresse)});
    haken = true;
    ja = false;
    SEPAHinweis::SEPAHint(QStringLiteral("SEPA_VORDRUCK"), box, oeffnen);
    SEPAHinweis::SEPAHint(QStringLiteral("SEPA_VORDRUCK"), box, oeffnen);
    EXPECT_EQ(gezeigt.size(), 2);
    EXPECT_EQ(geoeffnet.size(), 1);
    EXPECT_FALSE(IniFile(TVars::DomvIniFileName()).readBool(QStringLiteral("HinweisAnzeigen"), QStringLiteral("SEPA_VORDRUCK"), true));
    // Another key is asked on its own; the address is a setting.
    IniFile(TVars::DomvIniFileName()).writeString(QStringLiteral("SEPA"), QStringLiteral("Hinweisadresse"), QStringLiteral("https://example.org/sepa"));
    ja = true;
    SEPAHinweis::SEPAHint(QStringLiteral("SEPA_LASTSCHR_FENSTER"), box, oeffnen);
    EXPECT_EQ(geoeffnet.back(), QUrl(QStringLiteral("https://example.org/sepa")));

    // The box itself: Yes with the check box ticked.
    bool nichtMehr = false;
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_TRUE(box);
        bild(*box, QStringLiteral("sepa_hinweis"));
        control<QCheckBox>(*box, QStringLiteral("CheckBox1"))->setChecked(true);
        control<QPushButton>(*box, QStringLiteral("JaBtn"))->click();
    });
    EXPECT_TRUE(HinweisMitCheckbox(SEPAHinweis::text(), SEPAHinweis::kTitel, nichtMehr));
    EXPECT_TRUE(nichtMehr);
}

// The orders of a bank pile up: the list shows its first screen at once and the
// rest, with the count, on the event loop. The printed list and a run take every
// order, also when started before the list was read to its end.
TEST_F(TUListeDlgTest, ALongListShowsItsFirstScreenAndARunTakesEveryOrder)
{
    for (int i = 3; i <= 150; ++i)
        auftrag(QStringLiteral("Firma %1").arg(i, 3, 10, QLatin1Char('0')), i,
                order(1, "DE87200500001234567890", 40000, QStringLiteral("Rechnung %1").arg(i)));
    db().commitRetaining();
    auto dlg = fenster(1);
    Dataset& ds = dm2->AuftrIBDataSet;
    QLabel* status = control<QLabel>(*dlg, QStringLiteral("StatusBar1"));
    const auto zuEnde = [&] {
        for (int i = 0; i < 1000 && ds.isFetching(); ++i)
            QCoreApplication::processEvents();
    };
    EXPECT_EQ(ds.recordCount(), 60);
    ASSERT_TRUE(ds.isFetching());
    EXPECT_EQ(status->text(), QStringLiteral("Anzahl Überweisungen: wird geladen..."));
    zuEnde();
    EXPECT_EQ(ds.recordCount(), 150);
    EXPECT_EQ(dlg->anzahl(), 150);
    EXPECT_EQ(status->text(), QStringLiteral("Anzahl Überweisungen: 150"));

    dlg->ListeLaden();
    ASSERT_TRUE(ds.isFetching());
    control<QPushButton>(*dlg, QStringLiteral("PrintListBtn"))->click();
    EXPECT_EQ(listenTyp, QStringLiteral("TUebListe"));
    EXPECT_EQ(ds.recordCount(), 150);
    EXPECT_EQ(status->text(), QStringLiteral("Anzahl Überweisungen: 150"));

    // A DTAUS run started at once: every order of the bank is chosen and sent.
    dlg->ListeLaden();
    ASSERT_TRUE(ds.isFetching());
    messages.answers = {mrNo, mrOk, mrYes, mrNo};
    control<QPushButton>(*dlg, QStringLiteral("PrintBtn"))->click();
    EXPECT_EQ(anzahl("AUFTRAG where BANKNR = 1 and DRUCKEN = 'J'"), 0) << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(anzahl("AUFTRAG where BANKNR = 1 and DRUCKEN = 'N'"), 150);
    dlg.reset();
    // The shared dataset reads whole again for its other users.
    EXPECT_EQ(ds.fetchInPages(), 0);
}

}

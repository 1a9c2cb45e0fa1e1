#include "core/testing/Druckmerker.h"
#include "receivables/tests/LastschriftFixture.h"
#include "core/HauptfensterDienste.h"
#include "core/IniFile.h"
#include "core/Voreinstellungen.h"
#include "core/ui/HinweisMitCheckbox.h"
#include "masterdata/ui/Datumsfeld.h"
#include "receivables/SEPAXML.h"
#include "receivables/ui/TLastSchrDlg.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QProcess>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

namespace domv::test {

class TLastSchrDlgTest : public LastschriftTest {
protected:
    std::unique_ptr<TLastSchrDlg> dlg;
    QStringList gedruckt;
    // The SEPA hint the window asks for: recorded, never the modal box that an
    // earlier test of this binary may have registered with the program's services.
    QStringList hinweise;
    std::function<void(const QString&)> alterHinweis;

    void SetUp() override
    {
        LastschriftTest::SetUp();
        Vars->AktONR = 1;
        Vars->AktVerwNr = 1;
        alterHinweis = voreinstellungenDienste().sepaHinweis;
        voreinstellungenDienste().sepaHinweis = [this](const QString& schluessel) { hinweise << schluessel; };
    }
    void TearDown() override
    {
        dlg.reset();
        voreinstellungenDienste().sepaHinweis = alterHinweis;
        voreinstellungen().LastschKey = 1;
        LastschriftTest::TearDown();
    }
    void oeffnen(int wert)
    {
        dlg = std::make_unique<TLastSchrDlg>(db());
        dlg->setModusWert(wert);
        dlg->Zielordner = ordner();
        dlg->sofortDrucken = [this](const QString& typ, const report::ReportBinder&) { gedruckt << typ; };
        dlg->berichtDrucken = dlg->sofortDrucken;
        dlg->listeFragen = [] { return false; };
        dlg->qifZeigen = {};
        dlg->show();
    }
    template <class T>
    T* c(const char* name)
    {
        return control<T>(*dlg, QString::fromLatin1(name));
    }
    // Selects the rows of a list with these BNR.
    void waehlen(const char* grid, const QList<int>& bnr)
    {
        auto* g = c<QTableView>(grid);
        g->clearSelection();
        for (int r = 0; r < g->model()->rowCount(); ++r)
            if (bnr.contains(g->model()->index(r, 7).data().toInt()))
                g->selectionModel()->select(g->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
};

// Many due debits: the lists show their first screen at once and the rest on
// the window's event loop; sum and count wait for the whole list.
TEST_F(TLastSchrDlgTest, ALongListShowsItsFirstScreenAndReadsTheRestOnTheEventLoop)
{
    db().execute(QStringLiteral(
        "execute block as declare i integer = 0; declare b integer; declare d date; begin "
        "d = dateadd(1 - extract(day from current_date) day to current_date); while (i < 150) do begin "
        "b = next value for BUCHUNG_BNR_GEN; "
        "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, DATUM, WDATUM, BETRAG, OPBETRAG, OPNR, TEXT, LASTERZEUGT) "
        "values (:b, 1, 1, 100100, 60000, :d, :d, 10, 10, :b, 'Miete', 0); i = i + 1; end end"));
    db().commitRetaining();
    oeffnen(1);
    ASSERT_TRUE(dlg->laedtNoch());
    EXPECT_EQ(dlg->zeilen().size(), 60u);
    EXPECT_EQ(c<QTableView>("cxGridLastSchr1")->model()->rowCount(), 60);
    EXPECT_EQ(c<QLabel>("StatusBar1")->text(), QStringLiteral("Lastschriften werden geladen..."));
    for (int i = 0; i < 1000 && dlg->laedtNoch(); ++i)
        QApplication::processEvents();
    ASSERT_FALSE(dlg->laedtNoch());
    EXPECT_EQ(dlg->zeilen().size(), 150u);
    EXPECT_EQ(c<QTableView>("cxGridLastSchr1")->model()->rowCount(), 150);
    EXPECT_EQ(c<QLabel>("SummeLabel")->text(), QStringLiteral("1.500,00 €"));
    EXPECT_EQ(c<QLabel>("StatusBar1")->text(), QStringLiteral("Anzahl zu erstellen: 150"));

    // The rows to collect are those of the whole list, also while the rest is still to come.
    dlg->LastschriftenLaden();
    ASSERT_TRUE(dlg->laedtNoch());
    EXPECT_EQ(dlg->unten().size(), 150);
    EXPECT_FALSE(dlg->laedtNoch());
    EXPECT_EQ(c<QLabel>("StatusBar1")->text(), QStringLiteral("Anzahl zu erstellen: 150"));
}

TEST_F(TLastSchrDlgTest, SEPAFileFromTheLowerListWithACollector)
{
    const int a = lastschrift(1, 100100, {500.0, 120.0}, monatsErster, QStringLiteral("Miete"));
    const int b = lastschrift(1, 100200, {300.0}, monatsErster, QStringLiteral("Miete"));
    const int c3 = lastschrift(1, 100300, {90.0}, monatsErster, QStringLiteral("Miete"));
    const int morgen = lastschrift(1, 200100, {250.0}, heute.addDays(1), QStringLiteral("Hausgeld"));
    const int erstellt = lastschrift(1, 100200, {30.0}, monatsErster, QStringLiteral("Nachzahlung"), 1);
    const int anderes = lastschrift(2, 100100, {400.0}, monatsErster, QStringLiteral("Miete"));
    db().commitRetaining();
    SEPAFormat = true;
    oeffnen(1);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Lastschriften (SEPA pain.008.001.08)"));
    // the hint comes after the show, over the window as it stands
    EXPECT_TRUE(hinweise.isEmpty());
    QApplication::processEvents();
    EXPECT_EQ(hinweise, QStringList{QStringLiteral("SEPA_LASTSCHR_FENSTER")});
    EXPECT_EQ(c<QPushButton>("AlleLastErzBtn")->text(), QStringLiteral("&SEPA Datei erstellen"));
    EXPECT_FALSE(c<QPushButton>("ErstellteBitBtn")->isVisible());
    EXPECT_TRUE(c<QPushButton>("ZielWaehlBtn")->isVisible());
    // Account mode: both collecting accounts with debits, the house's own chosen.
    auto* bank = c<QComboBox>("BLZCBox");
    ASSERT_EQ(bank->count(), 2);
    EXPECT_EQ(bank->currentText(),
              QStringLiteral("Konto 1 - Commerzbank Köln, Konto 532013000, BLZ 370 400 44 WEG Lindenhof"));
    EXPECT_EQ(dlg->oben(), (QList<int>{erstellt, morgen}));
    EXPECT_EQ(dlg->unten(), (QList<int>{a, b, c3}));
    EXPECT_EQ(c<QLabel>("SummeLabel")->text(), QStringLiteral("1.010,00 €"));
    EXPECT_EQ(c<QLabel>("StatusBar1")->text(), QStringLiteral("Anzahl zu erstellen: 3"));

    EXPECT_FALSE(c<QPushButton>("ExcludeBtn")->isEnabled());
    waehlen("cxGridLastSchr1", {b});
    ASSERT_TRUE(c<QPushButton>("ExcludeBtn")->isEnabled());
    c<QPushButton>("ExcludeBtn")->click();
    EXPECT_EQ(dlg->unten(), (QList<int>{a, c3}));
    EXPECT_EQ(c<QLabel>("SummeLabel")->text(), QStringLiteral("710,00 €"));
    bild(*dlg, QStringLiteral("TLastSchrDlg"));

    messages.answers = {mrYes};
    c<QPushButton>("AlleLastErzBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("als \"Ausführungsdatum\""))) << messages.texts().join(u'\n').toStdString();
    ASSERT_EQ(dateien().size(), 1) << messages.texts().join(u'\n').toStdString();
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BETRAG from SLEVBUCH")).toDouble(), 710.0);
    EXPECT_EQ(value(QStringLiteral("select TEXT from SLEVBUCH")).toString(),
              QStringLiteral("Soll Sammel-LEV ") + heute.toString(QStringLiteral("dd.MM.yyyy")));
    // Reloaded: the collected ones are gone, the one moved up is due again.
    EXPECT_EQ(dlg->unten(), QList<int>{b});
    EXPECT_EQ(dlg->oben(), (QList<int>{erstellt, morgen}));
    EXPECT_FALSE(dlg->oben().contains(anderes));
}

TEST_F(TLastSchrDlgTest, FormsMarkTheDebitsAndSlipsMarkNothing)
{
    const int alt = lastschrift(1, 100100, {100.0}, monatsErster.addMonths(-1), QStringLiteral("Miete alt"));
    const int neu = lastschrift(1, 100200, {200.0}, monatsErster, QStringLiteral("Miete"));
    db().commitRetaining();
    oeffnen(0);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Lastschriften auf DIN A4 Formular"));
    EXPECT_EQ(dlg->unten(), (QList<int>{alt, neu}));
    // The list of the lower list, grouped by bank account.
    report::ReportBinder liste;
    QString typ;
    dlg->berichtDrucken = test::druckMerken(typ, liste);
    c<QPushButton>("PrintBtn")->click();
    EXPECT_EQ(typ, QStringLiteral("TLastListe"));
    const report::ReportDocument doc = report::prepareReport(layout(typ), liste, {}, {});
    const QString pdf = outputDir() + QStringLiteral("/lastschriften_liste.pdf");
    ASSERT_TRUE(doc.writePdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& erwartet : {QStringLiteral("Liste der Lastschriften erstellt am ") + heute.toString(QStringLiteral("dd.MM.yyyy")),
                                    QStringLiteral("Jörg Maier"), QStringLiteral("Anna Schulz"), QStringLiteral("300,00"),
                                    QStringLiteral("Lastschriften für: WEG Lindenhof")})
        EXPECT_TRUE(text.contains(erwartet)) << erwartet.toStdString() << "\n" << text.toStdString();
    dlg->berichtDrucken = dlg->sofortDrucken;

    // "Vor dem:" keeps the first of the month: the earlier month moves up.
    EXPECT_EQ(c<Datumsfeld>("VorDemMaskEdit")->datum(), monatsErster);
    c<QPushButton>("VorDatumSButton")->click();
    EXPECT_EQ(dlg->unten(), QList<int>{neu});
    EXPECT_EQ(dlg->oben(), QList<int>{alt});
    // The text key 04 asks first; No ends the run.
    voreinstellungen().LastschKey = 0;
    messages.answers = {mrNo};
    c<QPushButton>("AlleLastErzBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Sind Sie sicher das Sie diesen Schlüssel verwenden wollen?")));
    EXPECT_TRUE(gedruckt.isEmpty());
    voreinstellungen().LastschKey = 1;

    messages.answers = {mrOk};
    c<QPushButton>("AlleLastErzBtn")->click();
    EXPECT_EQ(gedruckt, QStringList{QStringLiteral("TLastForm")});
    EXPECT_EQ(feld(neu, "LASTERZEUGT").toInt(), 1);
    EXPECT_EQ(feld(alt, "LASTERZEUGT").toInt(), 0);
    EXPECT_EQ(c<QTableView>("cxGridLastSchr1")->model()->index(0, 6).data().toString(), QStringLiteral("Erstellt"));
    c<QPushButton>("ErstellteBitBtn")->click();
    EXPECT_TRUE(dlg->unten().isEmpty());
    messages.answers.clear();
    c<QPushButton>("AlleLastErzBtn")->click();
    EXPECT_TRUE(messages.contains(Lastschriften::kMsgKeine));

    // Swiss payment slips, nothing marked: the QR-bill by default, which the
    // German collecting accounts cannot take, then with a Swiss account and its
    // QR-IBAN; the orange slip when chosen.
    dlg.reset();
    Land = 3;
    oeffnen(0);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Bankeinzahlungsschein auf DIN A4 Formular"));
    EXPECT_EQ(c<QPushButton>("AlleLastErzBtn")->text(), QStringLiteral("&Alle BESR erzeugen"));
    const qsizetype vorher = gedruckt.size();
    messages.answers.clear();
    c<QPushButton>("AlleLastErzBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("nimmt nur Konten in der Schweiz oder in Liechtenstein")))
        << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(gedruckt.size(), vorher);
    db().execute(QStringLiteral("update BANKEN set IBAN='CH9300762011623852957', QRIBAN='CH4431999123000889012', "
                                "STR='Bahnhofstrasse 1', PLZORT='8001 Zürich'"));
    db().commitRetaining();
    dlg.reset();
    oeffnen(0);
    messages.answers = {mrOk};
    c<QPushButton>("AlleLastErzBtn")->click();
    EXPECT_EQ(gedruckt.last(), QStringLiteral("TBESRFormQR"));
    voreinstellungen().ZahlscheinQR = false;
    messages.answers = {mrOk};
    c<QPushButton>("AlleLastErzBtn")->click();
    voreinstellungen().ZahlscheinQR = true;
    EXPECT_EQ(gedruckt.last(), QStringLiteral("TBESRForm"));
    EXPECT_EQ(feld(alt, "LASTERZEUGT").toInt(), 0);
    Land = 1;
}

TEST_F(TLastSchrDlgTest, BankCodeModeListsTheAccountsOfOneCode)
{
    const int a = lastschrift(1, 100100, {100.0}, monatsErster, QStringLiteral("Miete"));
    const int b = lastschrift(2, 100100, {200.0}, monatsErster, QStringLiteral("Miete"));
    db().commitRetaining();
    SEPAFormat = false;
    QStringList status;
    hauptfensterDienste().statusTextSetzen = [&](const QString& t) { status << t; };
    oeffnen(11);
    hauptfensterDienste().statusTextSetzen = {};
    // The main window says which bank code is counted, then hides its panel.
    EXPECT_EQ(status, (QStringList{QStringLiteral("Lastschriftenliste wird generiert. BLZ 37040044"), QString()}));
    EXPECT_EQ(dlg->Modus, 1);
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Lastschriften (DTAUS)"));
    auto* bank = c<QComboBox>("BLZCBox");
    ASSERT_EQ(bank->count(), 1);
    EXPECT_EQ(bank->currentText(), QStringLiteral("Commerzbank Köln (BLZ 37040044)"));
    EXPECT_EQ(dlg->unten(), (QList<int>{a, b}));
    c<QPushButton>("AlleLastErzBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Ausgewählte Lastschriften wurden erstellt in:\r\r")))
        << messages.texts().join(u'\n').toStdString();
    EXPECT_EQ(dateien(), QStringList{QStringLiteral("DTAUS1")});
    EXPECT_EQ(value(QStringLiteral("select count(*) from SLEVBUCH")).toInt(), 0); // one debit per account
    EXPECT_TRUE(dlg->unten().isEmpty());

    // The options stay for the next time.
    c<QCheckBox>("BegleitCheckBox")->setChecked(true);
    c<QPushButton>("OKBtn")->click();
    EXPECT_TRUE(IniFile(TVars::DomvIniFileName()).readBool(QStringLiteral("DTA"), QStringLiteral("LASTBEGLEITZETTEL")));

    // Without debits the choice says so.
    db().execute(QStringLiteral("delete from BUCHUNG"));
    db().commitRetaining();
    dlg.reset();
    oeffnen(1);
    ASSERT_EQ(c<QComboBox>("BLZCBox")->count(), 1);
    EXPECT_EQ(c<QComboBox>("BLZCBox")->currentText(), Lastschriften::kMsgKeine);
}


// The hint of the SEPA mode stands over the window once it is shown; the window
// closed while the hint is up takes the hint with it, and its exec() returns
// (before, the hint was asked inside the show, and a window closed then left the
// program waiting in its hidden loop).
TEST_F(TLastSchrDlgTest, TheSEPAHintStandsOverTheShownWindowAndGoesWithIt)
{
    SEPAFormat = true;
    dlg = std::make_unique<TLastSchrDlg>(db());
    dlg->setModusWert(1);
    dlg->Zielordner = ordner();
    bool hinweisGezeigt = false;
    bool fensterSichtbar = false, hinweisBeantwortet = false, hinweisJa = true;
    QWidget* ueber = nullptr;
    voreinstellungenDienste().sepaHinweis = [&](const QString& schluessel) {
        hinweise << schluessel;
        fensterSichtbar = dlg->isVisible();
        ueber = QApplication::activeModalWidget();
        // the hint's own box, as the program's registration shows it
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == QLatin1String("HinweisMitCheckbox") && w->isVisible()) {
                    hinweisGezeigt = true;
                    bild(*w, QStringLiteral("TLastSchrDlg_SEPAHinweis"));
                }
            dlg->reject(); // the window closed by the program while the hint is up
        });
        bool nichtMehr = false;
        hinweisJa = HinweisMitCheckbox(QStringLiteral("SEPA-Hinweis"), QStringLiteral("Hinweis"), nichtMehr, ueber);
        hinweisBeantwortet = true;
    };
    // a watchdog: a test that would hang ends with the window closed instead
    QTimer wache;
    wache.setSingleShot(true);
    QObject::connect(&wache, &QTimer::timeout, [this] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != dlg.get())
                w->close();
        dlg->reject();
    });
    wache.start(10000);
    dlg->exec();
    EXPECT_TRUE(wache.isActive()) << "the window ended only by the watchdog";
    wache.stop();
    EXPECT_EQ(hinweise, QStringList{QStringLiteral("SEPA_LASTSCHR_FENSTER")});
    EXPECT_TRUE(fensterSichtbar);
    EXPECT_EQ(ueber, dlg.get());
    EXPECT_TRUE(hinweisGezeigt);
    EXPECT_TRUE(hinweisBeantwortet);
    EXPECT_FALSE(hinweisJa);
    EXPECT_FALSE(dlg->isVisible());
}

}

#include "accounting/Buchungswerte.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/db/UnitOfWork.h"
#include "masterdata/tests/StammdatenFixture.h"
#include "receivables/tests/Bankfenster.h"
#include "receivables/tests/OnlineBankingFixture.h"
#include "receivables/ui/TOnlBankAuswDlg.h"
#include "receivables/ui/ReceivablesRegistration.h"
#include "receivables/ui/TOnlineBDlg.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "masterdata/tests/StammdatenFenster.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

namespace domv::test {

namespace {

class OnlineBankingFenster : public OnlineBankingTest {
protected:
    std::unique_ptr<TOnlineBDlg> dlg;

    void SetUp() override
    {
        OnlineBankingTest::SetUp();
        ob.reset(); // the window has its own
        Vars->AktVerwNr = 1;
        Vars->BasisPfad = userDir.path() + u'/';
        IniFile ini(TVars::DomvIniFileName());
        ini.writeString(QStringLiteral("ONLBANKING"), QStringLiteral("Verzeichnis"), ordner.path());
        ini.writeString(QStringLiteral("ONLBANKING"), QStringLiteral("EXT"), QStringLiteral(".sta"));
    }
    void TearDown() override
    {
        test::bankfensterSchliessen(dlg);
        OnlineBankingTest::TearDown();
    }
    void zeigen()
    {
        dlg = std::make_unique<TOnlineBDlg>(db(), *DM_2);
        dlg->show();
        QApplication::processEvents();
    }
    template <class T>
    T* c(const char* name) { return control<T>(*dlg, QString::fromLatin1(name)); }
    QListWidget* dateien() { return c<QListWidget>("Mt940FilesCheckListBox"); }
    Dataset& bankListe() { return DM_2->BankIBDataSet; }
    QStringList bankSpalte(const char* feld)
    {
        QStringList l;
        for (int r = 0; r < bankListe().recordCount(); ++r)
            l << bankListe().text(r, QLatin1String(feld));
        return l;
    }
    int sperren() { return value(QStringLiteral("select count(*) from DOMVLOCK")).toInt(); }
    // Every visible column of the grid has a title, and its section is wide enough for it.
    void kopfzeilenPruefen(const char* grid)
    {
        auto* g = c<QTableView>(grid);
        ASSERT_TRUE(g);
        const QHeaderView* h = g->horizontalHeader();
        int sichtbar = 0;
        for (int col = 0; col < g->model()->columnCount(); ++col) {
            if (g->isColumnHidden(col))
                continue;
            ++sichtbar;
            const QString titel = g->model()->headerData(col, Qt::Horizontal).toString();
            EXPECT_FALSE(titel.trimmed().isEmpty()) << grid << " column " << col;
            EXPECT_GE(h->sectionSize(col), h->fontMetrics().horizontalAdvance(titel))
                << grid << " " << titel.toStdString();
        }
        EXPECT_GT(sichtbar, 0) << grid;
    }
};

TEST_F(OnlineBankingFenster, FilesCheckedBanksListedImportedAndBookingPageOpened)
{
    kopie(QStringLiteral("cmxl_mt940-with-detailed-end-balance.txt"), QStringLiteral("cmxl_detailed_end_balance.sta"));
    kopie(QStringLiteral("wolph_details_60-63.sta"));
    zeigen();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Banking Modul"));
    EXPECT_EQ(dlg->seite(), 0);
    EXPECT_EQ(c<QLabel>("VerzLabel")->text(), ordner.path() + u'/');
    ASSERT_EQ(dateien()->count(), 2);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(dateien()->item(i)->checkState(), Qt::Checked);
    // both banks with their new period, by bank code
    EXPECT_EQ(bankSpalte("NR"), (QStringList{"14", "12"}));
    EXPECT_EQ(bankSpalte("OnlDatumVonBis"), (QStringList{"14.09 - 14.09", "01.01 - 22.02"}));
    EXPECT_EQ(bankSpalte("ONLUMSBIS"), (QStringList{QStringLiteral("12.345,98 €"), QStringLiteral("15,00 €")}));
    EXPECT_FALSE(c<QPushButton>("ZButton")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("PrintBtn")->isVisible());
    EXPECT_EQ(c<QLabel>("StatusBar1")->text(), QStringLiteral("  Neue Umsätze aus einer MT-940 Datei einlesen"));
    dlg->resize(1100, 700);
    QApplication::processEvents();
    bild(*dlg, QStringLiteral("TOnlineBDlg_Auswahl"));

    // "&Weiter": imported, the bank selected in the list (the first) locked and shown
    c<QPushButton>("WButton")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Es wurden insgesamt 2 Umsätze gelesen. Davon wurden 2 Umsätze "
                                                 "importiert und 0 bereits importierte Umsätze übersprungen.")))
        << messages.texts().join(u'|').toStdString();
    // the statements whose balances do not add up are named after it
    EXPECT_TRUE(messages.contains(QStringLiteral("Der Kontoauszug 00001/00001 des Kontos BLZ 450 500 50, Konto 76198810 in "
                                                 "der Datei cmxl_detailed_end_balance.sta geht nicht auf")));
    EXPECT_TRUE(messages.contains(QStringLiteral("(Differenz 4,00).")));
    EXPECT_EQ(dlg->seite(), 1);
    EXPECT_EQ(zeilen(), 2);
    EXPECT_EQ(dlg->banking().sperrListe, QList<int>{14});
    EXPECT_EQ(value(QStringLiteral("select SATZ from DOMVLOCK")).toInt(), 14);
    EXPECT_EQ(DM_2->MT940IBDataSet.recordCount(), 1);
    EXPECT_EQ(c<QLabel>("Label7")->text(), QStringLiteral("Testbank -> Konto 1020304050, BLZ 12345678, Testbank Giro"));
    EXPECT_EQ(c<QLabel>("AnzUmsLabel")->text(), QStringLiteral("1 Umsatz"));
    EXPECT_EQ(c<QLabel>("KStandDomvLabel")->text(), QStringLiteral("1.000,00 €"));
    EXPECT_EQ(c<QLabel>("KStandOnlineLabel")->text(), QStringLiteral("12.345,98 €"));
    EXPECT_TRUE(c<QPushButton>("ZButton")->isEnabled());
    EXPECT_FALSE(c<QPushButton>("WButton")->isEnabled());
    EXPECT_TRUE(c<QPushButton>("BankWechselSpeedButton")->isVisible());
    EXPECT_EQ(c<QLabel>("StatusBar1")->text(), QStringLiteral("  Umsätze aus einer MT-940 Datei buchen"));
    // the period of this import is remembered
    EXPECT_EQ(value(QStringLiteral("select ONLZULBIS from BANKEN where NR = 12")).toDate(), QDate(2016, 2, 22));

    // "Bankkonto wechseln": both banks chosen, both locked and listed
    QTimer::singleShot(0, [&] {
        auto* ausw = qobject_cast<TOnlBankAuswDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(ausw);
        auto* grid = control<QTableView>(*ausw, QStringLiteral("BankencxGrid"));
        EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 1);
        grid->selectAll();
        QApplication::processEvents();
        bild(*ausw, QStringLiteral("TOnlBankAuswDlg"));
        control<QPushButton>(*ausw, QStringLiteral("OKBtn"))->click();
    });
    c<QPushButton>("BankWechselSpeedButton")->click();
    EXPECT_EQ(dlg->banking().sperrListe, (QList<int>{14, 12}));
    EXPECT_EQ(sperren(), 2);
    EXPECT_EQ(DM_2->MT940IBDataSet.recordCount(), 2);
    EXPECT_EQ(c<QLabel>("AnzUmsLabel")->text(), QStringLiteral("2 Umsätze"));
    // amounts in the grid format
    EXPECT_EQ(DM_2->MT940IBDataSet.text(1, QStringLiteral("BETRAG")), QStringLiteral("233,15"));
    QApplication::processEvents();
    bild(*dlg, QStringLiteral("TOnlineBDlg_Verbuchen"));
    // every list of the window shows a title over each of its columns
    for (const char* grid : {"BankcxGridDBTableView1", "cxGrid1DBBandedTableView1", "cxGrid2DBTableView1"})
        kopfzeilenPruefen(grid);

    // back: the locks go; closing writes the settings
    c<QPushButton>("ZButton")->click();
    EXPECT_EQ(dlg->seite(), 0);
    EXPECT_EQ(sperren(), 0);
    c<QCheckBox>("Mt940DelCheckBox")->setChecked(true);
    c<QPushButton>("CancelBtn")->click();
    EXPECT_EQ(dlg->result(), int(QDialog::Accepted));
    EXPECT_TRUE(IniFile(TVars::DomvIniFileName()).readBool(QStringLiteral("ONLBANKING"), QStringLiteral("MTDEL")));
    EXPECT_FALSE(DM_2->MT940IBDataSet.isOpen());
}

TEST_F(OnlineBankingFenster, ImportedFilesAreDeletedWhenChosenAndASecondImportFindsNothingNew)
{
    kopie(QStringLiteral("wolph_details_60-63.sta"));
    datei(QStringLiteral("fremd.sta"), {QStringLiteral(":20:STARTUMS"), QStringLiteral(":25:99999999/42")});
    zeigen();
    EXPECT_TRUE(messages.contains(QStringLiteral("BLZ 999 999 99, Konto 42")));
    c<QCheckBox>("Mt940DelCheckBox")->setChecked(true);
    c<QPushButton>("WButton")->click();
    EXPECT_EQ(dlg->seite(), 1);
    EXPECT_EQ(dateien()->count(), 0);
    EXPECT_FALSE(QFile::exists(ordner.path() + QStringLiteral("/wolph_details_60-63.sta")));
    EXPECT_FALSE(QFile::exists(ordner.path() + QStringLiteral("/fremd.sta")));
    c<QPushButton>("ZButton")->click();

    kopie(QStringLiteral("wolph_details_60-63.sta"));
    dlg->DateilisteLaden();
    messages.messages.clear();
    c<QCheckBox>("Mt940DelCheckBox")->setChecked(false);
    c<QPushButton>("WButton")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Es wurden insgesamt 1 Umsätze gelesen. Davon wurden 0 Umsätze importiert und 1 bereits "
                                                 "importierte Umsätze übersprungen.")));
    EXPECT_EQ(dateien()->count(), 1);
}

TEST_F(OnlineBankingFenster, WithoutCheckedFilesTheSelectedBankIsOpenedWithoutAnImport)
{
    kopie(QStringLiteral("wolph_details_60-63.sta"));
    // an unbooked line of bank 13 from an earlier import keeps it in the list
    db().execute(QStringLiteral("insert into BAUSZUG940 (NR, STATUS, DATUM, BETRAG, SH, GEBUCHT, BKONTOC) "
                                "values (1, 0, '2024-05-02', 10, 'H', 'N', 13)"));
    db().commitRetaining();
    zeigen();
    dateien()->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_EQ(bankSpalte("NR"), QStringList{"13"});
    c<QPushButton>("WButton")->click();
    EXPECT_EQ(dlg->seite(), 1);
    EXPECT_EQ(zeilen(), 1);
    EXPECT_EQ(dlg->banking().sperrListe, QList<int>{13});
    EXPECT_EQ(c<QLabel>("AnzUmsLabel")->text(), QStringLiteral("1 Umsatz"));
    EXPECT_FALSE(messages.contains(QStringLiteral("Es wurden insgesamt")));
}

TEST_F(OnlineBankingFenster, ReopensWhereAndHowLargeItWasClosed)
{
    zeigen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    dlg->resize(dlg->width() + 40, dlg->height() + 30);
    dlg->move(150, 110);
    QApplication::processEvents();
    const QPoint wo = dlg->pos();
    const QSize groesse = dlg->size();
    for (int mal = 1; mal <= 2; ++mal) {
        c<QPushButton>("CancelBtn")->click();
        dlg.reset();
        zeigen();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
        EXPECT_EQ(dlg->pos(), wo) << "opening " << mal;
        EXPECT_EQ(dlg->size(), groesse) << "opening " << mal;
    }
}

TEST_F(OnlineBankingFenster, NothingToBookKeepsTheFirstPageAndEmptyFilesAreReported)
{
    QFile leer(ordner.path() + QStringLiteral("/leer.sta"));
    ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
    leer.close();
    datei(QStringLiteral("notiz.sta"), {QStringLiteral("Kein Kontoauszug")});
    zeigen();
    EXPECT_TRUE(messages.contains(QStringLiteral("/leer.sta ist leer und enthält keine gültigen Daten.")));
    // a file without a statement is not offered, and the user is told
    EXPECT_TRUE(messages.contains(QStringLiteral("und werden nicht angeboten:\r\rnotiz.sta")));
    EXPECT_EQ(dateien()->count(), 1);
    dateien()->item(0)->setCheckState(Qt::Unchecked);
    c<QPushButton>("WButton")->click();
    EXPECT_EQ(dlg->seite(), 0);
    EXPECT_TRUE(messages.contains(OnlineBanking::kMsgKeineUmsaetze));

    // the file page: delete asks first
    messages.answers = {mrNo};
    c<QPushButton>("FileDelBitBtn")->click();
    EXPECT_TRUE(messages.contains(QStringLiteral("Keine MT940-Kontoauszugsdateien angeklickt.")));
    c<QPushButton>("AlleMarkieren")->click();
    messages.answers = {mrNo};
    c<QPushButton>("FileDelBitBtn")->click();
    EXPECT_EQ(dateien()->count(), 1);
    messages.answers = {mrYes};
    c<QPushButton>("FileDelBitBtn")->click();
    EXPECT_EQ(dateien()->count(), 0);
    EXPECT_FALSE(QFile::exists(ordner.path() + QStringLiteral("/leer.sta")));
}

TEST_F(OnlineBankingFenster, AccountsEnteredTwiceKeepTheWindowClosed)
{
    onlineBank(15, 2, QStringLiteral("12345678"), QStringLiteral("1020304050"), QStringLiteral("Doppelt"));
    db().commitRetaining();
    TOnlineBDlg d(db(), *DM_2);
    EXPECT_FALSE(d.Execute());
    EXPECT_FALSE(d.isVisible());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(messages.messages[0].text.contains(QStringLiteral("BLZ 12345678, Konto 1020304050\r\rdoppelt angelegt.")));
}

TEST_F(OnlineBankingFenster, AnotherWorkstationsLockIsAWarningAndStaysWhenGoingBack)
{
    kopie(QStringLiteral("wolph_details_60-63.sta"));
    Database andere;
    andere.open(db().path());
    {
        Banksperren s(andere);
        ASSERT_EQ(s.sperren({14}), Banksperren::Ergebnis::Gesperrt);
        zeigen();
        c<QPushButton>("WButton")->click();
        EXPECT_TRUE(messages.contains(OnlineBanking::kMsgGesperrt));
        EXPECT_EQ(dlg->seite(), 1);
        EXPECT_EQ(DM_2->MT940IBDataSet.recordCount(), 1);
        c<QPushButton>("ZButton")->click();
        EXPECT_EQ(value(QStringLiteral("select count(*) from DOMVLOCK where SATZ = 14")).toInt(), 1);
        dlg->reject();
    }
    andere.close();
}

TEST_F(OnlineBankingFenster, HiddenMaintenanceAsksBeforeItDeletes)
{
    ob = neu();
    importieren({QStringLiteral("jejik_sparkasse.txt")});
    ob.reset();
    db().execute(QStringLiteral("insert into ONLBLERN (NR, ONR, KNR, LERNTEXT, BUCHUNGSTEXT) values (1, 1, 100100, 'Miete Mai', 'Miete')"));
    db().commitRetaining();
    zeigen();
    EXPECT_FALSE(c<QPushButton>("Button1")->isVisible());
    QTest::mouseDClick(c<QLabel>("Label1"), Qt::LeftButton);
    EXPECT_TRUE(c<QPushButton>("Button1")->isVisible());
    EXPECT_TRUE(c<QPushButton>("Button2")->isVisible());
    messages.answers = {mrNo, mrNo};
    c<QPushButton>("Button1")->click();
    c<QPushButton>("Button2")->click();
    EXPECT_EQ(zeilen(), 2);
    EXPECT_EQ(value(QStringLiteral("select count(*) from ONLBLERN")).toInt(), 1);
    EXPECT_TRUE(messages.contains(QStringLiteral("Wirklich alle Kontoauszugszeilen löschen?")));
    messages.answers = {mrYes, mrYes};
    c<QPushButton>("Button1")->click();
    c<QPushButton>("Button2")->click();
    EXPECT_EQ(zeilen(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from ONLBLERN")).toInt(), 0);
}

TEST_F(OnlineBankingFenster, BankingCommandRunsTheWindowInTheOnlineModeWithTheSharedBookingDialog)
{
    registerReceivables(nullptr);
    buchungswerte().OnlineModus = false;
    buchungswerte().KAuszugNrAktiv = true;
    bool gesehen = false;
    beiDialog<TOnlineBDlg>([&](TOnlineBDlg& d) {
        gesehen = true;
        EXPECT_TRUE(buchungswerte().OnlineModus);
        EXPECT_FALSE(buchungswerte().KAuszugNrAktiv);
        EXPECT_NE(BuchenDlg, nullptr);
        control<QPushButton>(d, QStringLiteral("CancelBtn"))->click();
    });
    CommandRegistry::instance().run(QStringLiteral("BankingModul1Click"), QString());
    EXPECT_TRUE(gesehen);
    EXPECT_FALSE(buchungswerte().OnlineModus);
    EXPECT_TRUE(buchungswerte().KAuszugNrAktiv);
    EXPECT_EQ(BuchenDlg, nullptr);
    CommandRegistry::instance().remove(QStringLiteral("BankingModul1Click"));
}

// ---- Choice of bank accounts -----------------------------------------------------

class BankAuswahl : public OnlineBankingTest {
protected:
    std::unique_ptr<TOnlBankAuswDlg> ausw;
    void SetUp() override
    {
        OnlineBankingTest::SetUp();
        db().execute(QStringLiteral("update BANKEN set ONLNEU = 'J' where NR in (11, 12, 13)"));
        db().commitRetaining();
        ob->bankListeOeffnen();
        ob->aktBank = 12;
        ausw = std::make_unique<TOnlBankAuswDlg>(*ob);
    }
    void TearDown() override
    {
        ausw.reset();
        OnlineBankingTest::TearDown();
    }
    QTableView* grid() { return control<QTableView>(*ausw, QStringLiteral("BankencxGrid")); }
    QList<int> markiert()
    {
        QList<int> l;
        for (const QModelIndex& i : grid()->selectionModel()->selectedRows())
            l << ob->bankListe().value(i.row(), QStringLiteral("NR")).toInt();
        std::sort(l.begin(), l.end());
        return l;
    }
    void ok() { control<QPushButton>(*ausw, QStringLiteral("OKBtn"))->click(); }
};

TEST_F(BankAuswahl, StartsOnTheCurrentBankFiltersByHouseAndReturnsTheChosenBanks)
{
    ausw->show();
    QApplication::processEvents();
    EXPECT_EQ(ausw->windowTitle(), QStringLiteral("Ein oder mehrere Bankkonten auswählen"));
    EXPECT_EQ(markiert(), QList<int>{12});
    auto* haus = control<QComboBox>(*ausw, QStringLiteral("HausCBox"));
    ASSERT_EQ(haus->count(), 3);
    EXPECT_EQ(haus->itemText(0), QStringLiteral("< alle Häuser >"));
    EXPECT_EQ(haus->itemText(1), QStringLiteral("001 Parkhaus Lindenstraße 1, "));
    auto* alle = control<QPushButton>(*ausw, QStringLiteral("AlleSpeedButton"));
    EXPECT_FALSE(alle->isEnabled());

    // one house: its banks with new statements only
    haus->setCurrentIndex(2);
    emit haus->activated(2);
    EXPECT_EQ(ob->bankListe().recordCount(), 1);
    EXPECT_EQ(ob->bankListe().value(0, QStringLiteral("NR")).toInt(), 13);
    EXPECT_TRUE(alle->isEnabled());
    alle->click();
    EXPECT_EQ(ob->bankListe().recordCount(), 3);
    EXPECT_EQ(haus->currentIndex(), 0);

    // OK without a selection takes the row in view
    grid()->clearSelection();
    ob->bankListe().locate(QStringLiteral("NR"), 11);
    ok();
    EXPECT_EQ(ausw->result(), int(QDialog::Accepted));
    EXPECT_EQ(ausw->gewaehlt(), QList<int>{11});
    EXPECT_FALSE(ausw->startModus());

    // three rows: three banks, in list order
    ob->sperrListe = {11};
    ausw->show();
    QApplication::processEvents();
    EXPECT_EQ(markiert(), QList<int>{11});
    grid()->selectAll();
    ok();
    EXPECT_EQ(ausw->gewaehlt(), (QList<int>{13, 12, 11}));
}

TEST_F(BankAuswahl, AnEmptyListKeepsTheDialogOpen)
{
    db().execute(QStringLiteral("update BANKEN set ONLNEU = 'N'"));
    ob->bankListeOeffnen();
    ausw->show();
    QApplication::processEvents();
    ok();
    EXPECT_TRUE(ausw->isVisible());
    EXPECT_TRUE(messages.contains(QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.")));
    ausw->reject();
}

}
}

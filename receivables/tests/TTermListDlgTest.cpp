#include "core/testing/Druckmerker.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "core/IniFile.h"
#include "core/WindowRegistry.h"
#include "core/report/ReportDocument.h"
#include "receivables/tests/ZahlungstermineFixture.h"
#include "receivables/ui/TDatBetrDlg.h"
#include "receivables/ui/THKAuswForm.h"
#include "receivables/ui/TTermListDlg.h"
#include "receivables/ui/TZTEditDlg.h"
#include "receivables/ui/TZTGenForm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTreeWidget>

namespace domv::test {
namespace {

// The planner and its dialogs over house 1; the account picker answers with
// the expense account 4000 and the supplier 70005.
class TTermListDlgTest : public ZahlungstermineTest {
protected:
    void SetUp() override
    {
        ZahlungstermineTest::SetUp();
        Vars->AktVerwNr = 1;
        Vars->AktONR = 1;
        WindowRegistry::instance().add(QStringLiteral("TKtoAuswDlg"), [](QVariantMap& f) {
            const bool empfaenger = f.value(QStringLiteral("Auswahlart")).toInt() == 14;
            f.insert(QStringLiteral("AktKNR"), empfaenger ? 70005 : 4000);
            f.insert(QStringLiteral("KontoText"), empfaenger ? QStringLiteral("70005 Elektro Blitz") : QStringLiteral("4000 Hausmeister"));
            f.insert(QStringLiteral("RLPos"), -1);
            f.insert(QStringLiteral("UstVor"), 19.0);
            return true;
        });
    }

    template <class T>
    static T* modal()
    {
        return qobject_cast<T*>(QApplication::activeModalWidget());
    }
    static QTreeWidget* grid(TTermListDlg& d) { return control<QTreeWidget>(d, QStringLiteral("cxGridTermList")); }
    static void klick(QWidget& w, const char* name) { control<QPushButton>(w, QLatin1String(name))->click(); }
};

TEST_F(TTermListDlgTest, ANewPaymentDateIsListedAndTurnedIntoAnOpenItem)
{
    TTermListDlg dlg(db(), *dm2);
    const QDate heute = QDate::currentDate();
    dlg.Heute = heute;
    bool durch = false;
    QTimer::singleShot(0, [&] {
        QTreeWidget* g = grid(dlg);
        ASSERT_EQ(g->topLevelItemCount(), 1);
        EXPECT_EQ(g->topLevelItem(0)->text(1), QStringLiteral("Keine Zahlungen im ausgewählten Zeitraum."));
        EXPECT_FALSE(control<QPushButton>(dlg, QStringLiteral("OPBtn"))->isEnabled());
        klick(dlg, "AlleMarkButton");
        EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("Label4"))->text(), QStringLiteral("0"));

        QTimer::singleShot(0, [&] {
            TZTEditDlg* ed = modal<TZTEditDlg>();
            ASSERT_NE(ed, nullptr);
            EXPECT_EQ(ed->windowTitle(), QStringLiteral("Neuer Zahlungstermin"));
            klick(*ed, "KontoBtn");
            klick(*ed, "LiefBtn");
            EXPECT_EQ(control<QLabel>(*ed, QStringLiteral("LiefLabel"))->text(), QStringLiteral("70005 Elektro Blitz"));
            control<QComboBox>(*ed, QStringLiteral("BTextCBox"))->setCurrentText(QStringLiteral("Wartung Heizung"));
            auto* tabs = control<QTabWidget>(*ed, QStringLiteral("cxPageControl1"));
            bild(*ed, QStringLiteral("TZTEditDlg_Seite1"));
            tabs->setCurrentIndex(1);
            auto* betrag = control<QLineEdit>(*ed, QStringLiteral("NumberEdit1"));
            betrag->setFocus();
            betrag->setText(QStringLiteral("250,00"));
            control<QDateEdit>(*ed, QStringLiteral("DateTimePicker1"))->setDate(heute.addDays(2));
            bild(*ed, QStringLiteral("TZTEditDlg_Seite2"));
            tabs->setCurrentIndex(2);
            EXPECT_EQ(control<QLineEdit>(*ed, QStringLiteral("EmpfEdit"))->text(), QStringLiteral("Blitz GmbH"));
            bild(*ed, QStringLiteral("TZTEditDlg_Seite3"));
            messages.answers = {mrNo};
            klick(*ed, "OKBtn");
        });
        klick(dlg, "ZTNeuBitBtn");
        EXPECT_TRUE(messages.contains(QStringLiteral("Möchten Sie bei Fälligkeit des Zahlungstermins eine Überweisung erzeugen?")));

        klick(dlg, "ListeButton");
        ASSERT_EQ(dlg.zeilen().size(), 1);
        const Zahlungstermine::Zeile z = dlg.zeilen()[0];
        EXPECT_EQ(z.text, QStringLiteral("Wartung Heizung"));
        EXPECT_DOUBLE_EQ(z.betrag, 250.0);
        EXPECT_EQ(z.faellig, heute.addDays(2));
        EXPECT_TRUE(dlg.Geaendert);

        dlg.markieren({z.ztnr});
        EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("Label4"))->text(), QStringLiteral("1"));
        ASSERT_TRUE(control<QPushButton>(dlg, QStringLiteral("OPBtn"))->isEnabled());
        klick(dlg, "OPBtn");
        EXPECT_TRUE(messages.contains(QStringLiteral("Offene Posten/Überweisungen wurden erstellt.")));
        EXPECT_EQ(g->topLevelItem(0)->text(6), heute.toString(QStringLiteral("dd.MM.yyyy")));
        EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KSOLL=4000 and KHABEN=70005 and BETRAG=250")).toInt(), 1);
        bild(dlg, QStringLiteral("TTermListDlg_Liste"));
        klick(dlg, "HeuteButton");
        bild(dlg, QStringLiteral("TTermListDlg_Heute"));
        durch = true;
        dlg.accept();
    });
    dlg.exec();
    EXPECT_TRUE(durch);
}

TEST_F(TTermListDlgTest, DeletingOneMarkedRowAsksNothingTwoAskOnce)
{
    const QDate heute(2024, 6, 10);
    const int a = neu(termin(10, heute, QStringLiteral("A")));
    const int b = neu(termin(20, heute, QStringLiteral("B")));
    const int c = neu(termin(30, heute, QStringLiteral("C")));
    TTermListDlg dlg(db(), *dm2);
    dlg.Heute = heute;
    dlg.Modus = 11;
    QTimer::singleShot(0, [&] {
        EXPECT_FALSE(dlg.gruppiert()) << "mode 11 opens the list view";
        ASSERT_EQ(dlg.zeilen().size(), 3);
        dlg.markieren({a});
        klick(dlg, "ZTDElBitBtn");
        EXPECT_TRUE(messages.texts().isEmpty());
        dlg.markieren({b, c});
        messages.answers = {mrYes};
        klick(dlg, "ZTDElBitBtn");
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Wollen Sie die markierten Zahlungen wirklich löschen?")});
        EXPECT_TRUE(dlg.zeilen().isEmpty());
        dlg.accept();
    });
    dlg.exec();
    EXPECT_TRUE(dlg.Geaendert);
}

TEST_F(TTermListDlgTest, NextYearOnlyInTheListViewAndMarkingCreatedRowsDisablesTheRun)
{
    const QDate heute(2024, 3, 15);
    const int a = neu(termin(10, heute, QStringLiteral("A")));
    const int b = neu(termin(20, heute, QStringLiteral("B")));
    db().execute(QStringLiteral("update ZTERMIN set ERZEUGT=:H where ZTNR=:Z"), {{QStringLiteral("H"), heute}, {QStringLiteral("Z"), b}});
    TTermListDlg dlg(db(), *dm2);
    dlg.Heute = heute;
    QTimer::singleShot(0, [&] {
        klick(dlg, "HeuteButton");
        dlg.markieren({a});
        klick(dlg, "JahrPlus1BitBtn");
        EXPECT_TRUE(messages.contains(QStringLiteral("Bitte zuerst in die Listenansicht wechseln")));
        klick(dlg, "ListeButton");
        control<QComboBox>(dlg, QStringLiteral("ZeitCBox"))->setCurrentIndex(8);
        ASSERT_EQ(dlg.zeilen().size(), 2);
        klick(dlg, "MarkErlButton");
        EXPECT_EQ(dlg.markiert(), QList<int>{b});
        EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("Label4"))->text(), QStringLiteral("0"));
        EXPECT_FALSE(control<QPushButton>(dlg, QStringLiteral("OPBtn"))->isEnabled());
        dlg.markieren({a});
        messages.answers = {mrYes};
        klick(dlg, "JahrPlus1BitBtn");
        EXPECT_EQ(dlg.zeilen().size(), 3);
        EXPECT_EQ(value(QStringLiteral("select count(*) from ZTERMIN where FAELLIG='2025-03-15' and ERZEUGT is null")).toInt(), 1);
        dlg.accept();
    });
    dlg.exec();
}

TEST_F(TTermListDlgTest, TheGeneratorAddsSeriesIntoOneListAndTheEditorSavesThemAsGroups)
{
    TZTEditDlg ed(db(), *dm2);
    ed.Haus = 1;
    bool durch = false;
    QTimer::singleShot(0, [&] {
        klick(ed, "KontoBtn");
        klick(ed, "LiefBtn");
        control<QComboBox>(ed, QStringLiteral("BTextCBox"))->setCurrentText(QStringLiteral("Versicherung"));
        ed.generator()->Heute = QDate(2023, 6, 1);
        QTimer::singleShot(0, [&] {
            TZTGenForm* gen = modal<TZTGenForm>();
            ASSERT_NE(gen, nullptr);
            control<QComboBox>(*gen, QStringLiteral("ZComboBox"))->setCurrentIndex(1);
            control<QComboBox>(*gen, QStringLiteral("TagCBox"))->setCurrentIndex(14);
            control<QComboBox>(*gen, QStringLiteral("MonatCBox"))->setCurrentIndex(1);
            control<QComboBox>(*gen, QStringLiteral("JahrCBox"))->setCurrentIndex(0);
            auto* betrag = control<QLineEdit>(*gen, QStringLiteral("NumberEdit2"));
            betrag->setText(QStringLiteral("120"));
            messages.answers = {mrNo};
            gen->Add1ButtonClick();
            betrag->setText(QStringLiteral("80"));
            messages.answers = {mrYes};
            gen->Add1ButtonClick();
            auto* tabelle = control<QTableWidget>(*gen, QStringLiteral("cxGridZtGen"));
            EXPECT_EQ(tabelle->rowCount(), 6) << "two series in one list";
            bild(*gen, QStringLiteral("TZTGenForm"));
            QTimer::singleShot(0, [&] {
                TDatBetrDlg* db = modal<TDatBetrDlg>();
                ASSERT_NE(db, nullptr);
                bild(*db, QStringLiteral("TDatBetrDlg"));
                db->reject();
            });
            tabelle->selectRow(0);
            gen->AendernClick();
            tabelle->selectRow(5);
            gen->LoeschenClick();
            gen->OKBtnClick();
        });
        klick(ed, "GenBtn");
        EXPECT_EQ(control<QTableWidget>(ed, QStringLiteral("cxGridGen"))->rowCount(), 5);
        ed.splitHinzufuegen({1, 4000, QStringLiteral("4000 Hausmeister"), QStringLiteral("Anteil 1"), 19.0, 100});
        ed.splitHinzufuegen({1, 4100, QStringLiteral("4100 Müllabfuhr 100%"), QStringLiteral("Anteil 2"), 19.0, 20});
        ed.SplitSchalten(true);
        EXPECT_TRUE(messages.contains(QStringLiteral("Der Gesamtbetrag kann nicht gesplittet werden.")))
            << "120 and 80 are not one amount";
        control<QTabWidget>(ed, QStringLiteral("cxPageControl1"))->setCurrentIndex(0);
        bild(ed, QStringLiteral("TZTEditDlg_Serie"));
        messages.answers = {mrNo};
        klick(ed, "OKBtn");
        durch = true;
    });
    EXPECT_TRUE(ed.Bearbeiten());
    EXPECT_TRUE(durch);
    EXPECT_EQ(ed.gespeichert().size(), 5);
    EXPECT_EQ(value(QStringLiteral("select count(*) from ZTERMIN where SPLITNR is null and KONTO=4000 and LIEFNR=70005")).toInt(), 5);
}

TEST_F(TTermListDlgTest, TheSplitPageOfTheEditor)
{
    const int kopf = splitNeu(termin(175, QDate(2024, 6, 1), QStringLiteral("Heizung")),
                              {split(4000, 100), split(4100, 50), split(4000, 25)});
    TZTEditDlg ed(db(), *dm2);
    ed.TerminNr = kopf;
    ed.Haus = 1;
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(ed.windowTitle(), QStringLiteral("Zahlungstermin bearbeiten"));
        EXPECT_EQ(control<QTableWidget>(ed, QStringLiteral("cxGridSplit"))->rowCount(), 3);
        EXPECT_FALSE(control<QComboBox>(ed, QStringLiteral("BTextCBox"))->isVisible());
        bild(ed, QStringLiteral("TZTEditDlg_Split"));
        ed.reject();
    });
    EXPECT_FALSE(ed.Bearbeiten());
}

TEST_F(TTermListDlgTest, TheListPrintsItsRowsSelectionAndTotal)
{
    const QDate heute(2024, 6, 10);
    neu(termin(1234.5, heute, QStringLiteral("Versicherung")));
    splitNeu(termin(175, heute.addDays(1)), {split(4000, 100, QStringLiteral("Heizung")), split(4100, 75)});
    TTermListDlg dlg(db(), *dm2);
    dlg.Heute = heute;
    dlg.Modus = 11;
    QString typ;
    report::ReportBinder binder;
    dlg.berichtDrucken = test::druckMerken(typ, binder);
    QTimer::singleShot(0, [&] {
        klick(dlg, "PrintBitBtn");
        dlg.accept();
    });
    dlg.exec();
    ASSERT_EQ(typ, QStringLiteral("ZTermListDlg"));
    const report::ReportDocument doc = report::prepareReport(layout(typ), binder, {}, {});
    const QString pdf = outputDir() + QStringLiteral("/zahlungstermine.pdf");
    ASSERT_TRUE(doc.writePdf(pdf));
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(p.waitForFinished(30000));
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    for (const QString& erwartet : {QStringLiteral("Auswahl: Alle Häuser / Alle Konten"), QStringLiteral("Heizung [Split: 2]"),
                                    QStringLiteral("1.234,50"), QStringLiteral("175,00"), QStringLiteral("1.409,50 €"),
                                    QStringLiteral("11.06.2024")})
        EXPECT_TRUE(text.contains(erwartet)) << erwartet.toStdString() << "\n" << text.toStdString();
}

TEST_F(TTermListDlgTest, AReserveAccountMakesAReservePaymentAndSharesNeedAnAllocatedAccount)
{
    db().execute(QStringLiteral("update KONTEN set KKSTNR=3 where ONR=1 and KNR=4100")); // takes no part in the settlements
    TZTEditDlg ed(db(), *dm2);
    ed.Haus = 1;
    QTimer::singleShot(0, [&] {
        auto* splitSchalter = control<QCheckBox>(ed, QStringLiteral("cxCheckBoxSplitNoSplit"));
        auto* fuer = control<QLabel>(ed, QStringLiteral("FuerLabel"));
        EXPECT_TRUE(splitSchalter->isVisible());
        ed.empfaengerSetzen(70005, QStringLiteral("70005 Elektro Blitz"), -1);
        const int pos = value(QStringLiteral("select RLPOS from KONTEN where ONR=1 and KNR=4900")).toInt();
        ed.kontoSetzen(4900, QStringLiteral("4900 Zuführung Rücklage"), pos, {}, 0.0);
        EXPECT_FALSE(splitSchalter->isVisible()) << "a reserve payment is never split";
        EXPECT_EQ(fuer->text(), QStringLiteral("Rücklagen:"));
        EXPECT_EQ(control<QLabel>(ed, QStringLiteral("LiefLabel"))->text(), QStringLiteral("Kein Konto ausgewählt..."))
            << "the supplier chosen before is no reserve";
        EXPECT_FALSE(control<QPushButton>(ed, QStringLiteral("BitBtn35a"))->isEnabled());

        ed.kontoSetzen(4100, QStringLiteral("4100 Müllabfuhr 100%"), -1, {}, 19.0);
        EXPECT_TRUE(splitSchalter->isVisible());
        EXPECT_EQ(fuer->text(), QStringLiteral("Lieferant:"));
        messages.messages.clear();
        klick(ed, "BitBtn35a");
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral(
                                        "Anteile §35a können nur für umlagefähige Konten eingegeben werden!\r\rHinweis: Wenn Sie "
                                        "Heizkosten über ein externes Abrechnungsunternehmen abrechnen, erhalten Sie\rvom "
                                        "Abrechnungsunternehmen eine separate Bescheinigung.")});
        ed.reject();
    });
    EXPECT_FALSE(ed.Bearbeiten());
    EXPECT_EQ(value(QStringLiteral("select count(*) from ZTERMIN")).toInt(), 0);
}

TEST_F(TTermListDlgTest, CancellingThePrintQuestionChangesNothing)
{
    const QDate heute(2024, 6, 10);
    Zahlungstermin z = termin(120, heute, QStringLiteral("Wartung"));
    z.sollUeb = true;
    const int a = neu(z);
    IniFile(TVars::DomvIniFileName()).writeBool(QStringLiteral("ZTERMINE"), QStringLiteral("UEBDR"), true);
    TTermListDlg dlg(db(), *dm2);
    dlg.Heute = heute;
    dlg.Modus = 11;
    QTimer::singleShot(0, [&] {
        EXPECT_TRUE(control<QCheckBox>(dlg, QStringLiteral("UebDruckCheckBox"))->isChecked());
        dlg.markieren({a});
        messages.answers = {mrCancel};
        klick(dlg, "OPBtn");
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Sie möchten Überweisungen drucken. Bitte legen Sie die "
                                                               "Überweisungsvorlagen in Ihren Drucker ein.")});
        dlg.accept();
    });
    dlg.exec();
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG")).toInt(), 0);
    EXPECT_EQ(value(QStringLiteral("select count(*) from AUFTRAG")).toInt(), 0);
    EXPECT_FALSE(Zahlungstermine::lesen(db(), a).erzeugt.isValid());
    EXPECT_FALSE(dlg.Geaendert);
}

TEST_F(TTermListDlgTest, TheFilterDialogGivesHouseAndAccount)
{
    THKAuswForm f(*dm2);
    f.Haus = 1;
    f.Konto = -1;
    QTimer::singleShot(0, [&] {
        bild(f, QStringLiteral("THKAuswForm"));
        control<QComboBox>(f, QStringLiteral("KtoCBox"))->setCurrentIndex(0);
        f.AuswahlClick();
    });
    ASSERT_EQ(f.exec(), QDialog::Accepted);
    EXPECT_EQ(f.Haus, 1);
    EXPECT_EQ(f.Konto, -1) << "\"Alle Konten\" stays chosen until an account is picked";
    EXPECT_EQ(f.hausText(), QStringLiteral("Haus 001"));
}

}
}

#include "receivables/Lerndatei.h"
#include "receivables/tests/SuchlaufFixture.h"
#include "receivables/ui/TOnlBLernBearbeitenForm.h"
#include "receivables/ui/TOnlBONRKNRZuDlg.h"
#include "receivables/ui/TOnlLernListDlg.h"
#include "receivables/ui/TOnlLiefKNRDlg.h"
#include "receivables/ui/TOnlbKBSpeichernDlg.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace domv::test {

namespace {

class ZuordnungFenster : public SuchlaufTest {
protected:
    std::unique_ptr<TOnlBONRKNRZuDlg> dlg;

    void SetUp() override
    {
        SuchlaufTest::SetUp();
        dlg = std::make_unique<TOnlBONRKNRZuDlg>(db(), &lern, such.get());
        dlg->setHaeuser({{1, QStringLiteral("001 Parkhaus, Lindenstraße 1")}}, 1);
    }
    void TearDown() override
    {
        dlg.reset();
        SuchlaufTest::TearDown();
    }
    template <class T>
    T* c(const char* name) { return control<T>(*dlg, QString::fromLatin1(name)); }

    static TOnlBONRKNRZuDlg::Zeile zeile(double betrag, const QString& zweck)
    {
        TOnlBONRKNRZuDlg::Zeile z;
        z.nr = 1;
        z.datum = QDate(2024, 6, 3);
        z.betrag = betrag;
        z.sh = QStringLiteral("H");
        z.nameKunde = QStringLiteral("Max Mustermann");
        z.umsinfo = QStringLiteral("GUTSCHRIFT");
        z.vzweck = zweck;
        z.bank = 11;
        return z;
    }
};

TEST_F(ZuordnungFenster, AssignedByTypingATenantAccount)
{
    const auto z = zeile(20.0, QStringLiteral("Miete Juni Wohnung 3"));
    dlg->setZeile(z);
    dlg->setSeite(TOnlBONRKNRZuDlg::Zuordnen);
    dlg->show();
    QApplication::processEvents();
    EXPECT_EQ(c<QPushButton>("OKBtn")->text(), QStringLiteral("&Weiter"));
    EXPECT_FALSE(c<QWidget>("PanelLiefLern")->isVisible());
    QTest::keyClicks(c<QLineEdit>("BEKtoMaskEdit"), QStringLiteral("b00100"));
    bild(*dlg, QStringLiteral("TOnlBONRKNRZuDlg_Zuordnen"));
    c<QPushButton>("OKBtn")->click();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(dlg->ONR, 1);
    EXPECT_EQ(dlg->KNR, 100100);
    EXPECT_EQ(dlg->Auswahl(), 1);
    SuchZeile s;
    s.betrag = 20.0;
    s.sh = QStringLiteral("H");
    s.gvc = 51;
    const SuchErgebnis e = such->zugeordnet(s, dlg->ONR, dlg->KNR);
    EXPECT_EQ(e.status, 111); // one open item of another amount

    // a creditor typed into the expense field belongs to no house
    dlg->show();
    QApplication::processEvents();
    QTest::keyClicks(c<QLineEdit>("KtoMaskEdit"), QStringLiteral("70010"));
    c<QPushButton>("OKBtn")->click();
    EXPECT_EQ(dlg->ONR, 0);
    EXPECT_EQ(dlg->KKLASSE, 71);
    EXPECT_FALSE(dlg->LernenNachBuchung);

    // a tenant account in the expense field is refused, the dialog stays
    dlg->show();
    QApplication::processEvents();
    QTest::keyClicks(c<QLineEdit>("KtoMaskEdit"), QStringLiteral("b00100"));
    c<QPushButton>("OKBtn")->click();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(messages.contains(Zuordnung::kMsgKeinAusgabeKonto));
    dlg->reject();
}

TEST_F(ZuordnungFenster, LearningPageStoresTheMarkedText)
{
    auto z = zeile(20.0, QStringLiteral("Dauerauftrag Miete Wohnung 3 Maier"));
    z.onr = 1;
    z.knr = 100100;
    dlg->setZeile(z);
    dlg->KNR = 100100;
    dlg->setSeite(TOnlBONRKNRZuDlg::Lernprog);
    dlg->show();
    QApplication::processEvents();
    EXPECT_EQ(c<QPushButton>("OKBtn")->text(), QStringLiteral("&Lernen"));
    EXPECT_EQ(c<QPushButton>("CancelBtn")->text(), QStringLiteral("&Nicht lernen"));
    EXPECT_TRUE(c<QCheckBox>("NameLernCBox")->isChecked());

    // four characters are refused
    c<QPlainTextEdit>("Memo1")->setPlainText(QStringLiteral("Miet"));
    c<QPushButton>("OKBtn")->click();
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(messages.contains(Lerndatei::kMsgMarkieren));

    // a mouse selection in the purpose becomes the learned text
    auto* zweck = c<QPlainTextEdit>("DBMemo1");
    QTextCursor cur = zweck->textCursor();
    cur.setPosition(13);
    cur.setPosition(28, QTextCursor::KeepAnchor);
    zweck->setTextCursor(cur);
    QTest::mouseRelease(zweck->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(c<QPlainTextEdit>("Memo1")->toPlainText(), QStringLiteral("Miete Wohnung 3"));
    bild(*dlg, QStringLiteral("TOnlBONRKNRZuDlg_Lernprog"));
    c<QPushButton>("OKBtn")->click();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(value(QStringLiteral("select LERNTEXT from ONLBLERN")).toString(), QStringLiteral("Miete Wohnung 3||Max Mustermann"));
    EXPECT_EQ(value(QStringLiteral("select KNR from ONLBLERN")).toInt(), 100100);
    ASSERT_EQ(lern.size(), 1);
}

TEST_F(ZuordnungFenster, SeveralAccountsAndCollectors)
{
    // a search whose index was never read: the dialog reads it for its first line
    auto ungeladen = std::make_unique<Suchlauf>(db(), 1);
    dlg = std::make_unique<TOnlBONRKNRZuDlg>(db(), &lern, ungeladen.get());
    dlg->setHaeuser({{1, QStringLiteral("001 Parkhaus, Lindenstraße 1")}}, 1);
    such = std::move(ungeladen);
    bool alleEigentuemer = true;
    dlg->setZeile(zeile(10.0, QStringLiteral("Miete")));
    EXPECT_TRUE(dlg->Execute(QStringLiteral("50010517/5555"), alleEigentuemer));
    EXPECT_FALSE(alleEigentuemer);
    EXPECT_EQ(dlg->Kandidaten, (QStringList{QStringLiteral("1/100200"), QStringLiteral("1/100300")}));
    dlg->setSeite(TOnlBONRKNRZuDlg::MehrereK);
    dlg->show();
    QApplication::processEvents();
    EXPECT_EQ(c<QTableWidget>("cxGridOnlonrknrzuGrid1")->rowCount(), 2);
    bild(*dlg, QStringLiteral("TOnlBONRKNRZuDlg_MehrereK"));
    c<QTableWidget>("cxGridOnlonrknrzuGrid1")->selectRow(1);
    c<QPushButton>("OKBtn")->click();
    EXPECT_EQ(dlg->KNR, 100300);
    // only a reserve bank account: no candidate
    EXPECT_FALSE(dlg->Execute(QStringLiteral("60050101/88"), alleEigentuemer));

    for (double b : {99.98, 99.99, 100.01, 100.02})
        einfuegen(QStringLiteral("UEBDTA"), {{QStringLiteral("NR"), int(b * 100)}, {QStringLiteral("GKONTO"), 11},
                                             {QStringLiteral("BETRAG"), b}, {QStringLiteral("LBNR"), int(b * 100)},
                                             {QStringLiteral("ART"), 3}, {QStringLiteral("TEXT"), QStringLiteral("Sammler %1").arg(b)}});
    dlg->setZeile(zeile(100.0, QStringLiteral("Sammler")));
    dlg->setSeite(TOnlBONRKNRZuDlg::MehrereSUEB);
    dlg->show();
    QApplication::processEvents();
    EXPECT_EQ(c<QTableWidget>("cxGridOnlonrknrzuGrid2")->rowCount(), 2);
    bild(*dlg, QStringLiteral("TOnlBONRKNRZuDlg_Mehrere_SUEB"));
    c<QTableWidget>("cxGridOnlonrknrzuGrid2")->selectRow(1);
    c<QPushButton>("OKBtn")->click();
    EXPECT_EQ(dlg->LBNR, 10001);
}

TEST_F(ZuordnungFenster, LearnedTextListEditsAndDeletes)
{
    Lerndatei l(db());
    const int a = l.LernEintragSpeichern(-1, 1, 100100, QStringLiteral("Miete Mai||Max Mustermann"), QStringLiteral("Miete"));
    l.LernEintragSpeichern(-1, 1, 100200, QStringLiteral("Hausgeld Juni"), {});
    l.LernEintragSpeichern(-1, 1, 4000, QStringLiteral("Wartung Heizung"), {});
    l.LernEintragSpeichern(-1, 7, 4711, QStringLiteral("Konto gibt es nicht"), {});
    db().commitRetaining();
    TOnlLernListDlg liste(db());
    liste.show();
    QApplication::processEvents();
    auto* grid = control<QTableWidget>(liste, QStringLiteral("cxGridOnlLernList"));
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(control<QLabel>(liste, QStringLiteral("StatusBar1"))->text(), QStringLiteral(" Einträge: 4"));
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Hausgeld Juni"));
    EXPECT_TRUE(grid->item(1, 2)->text().isEmpty()); // its account is gone
    bild(liste, QStringLiteral("TOnlLernListDlg"));

    // editing keeps the name part; an apostrophe is kept
    grid->selectRow(2);
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TOnlBLernBearbeitenForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(form);
        auto* text = control<QLineEdit>(*form, QStringLiteral("EditLerntext"));
        EXPECT_EQ(text->text(), QStringLiteral("Miete Mai"));
        bild(*form, QStringLiteral("TOnlBLernBearbeitenForm"));
        text->setText(QStringLiteral("Miet"));
        control<QPushButton>(*form, QStringLiteral("OKBtn"))->click();
        EXPECT_TRUE(form->isVisible());
        text->setText(QStringLiteral("Miete Mai's"));
        control<QPushButton>(*form, QStringLiteral("OKBtn"))->click();
    });
    liste.BearbeitenClick();
    EXPECT_TRUE(messages.contains(Lerndatei::kMsgMindestens));
    EXPECT_EQ(value(QStringLiteral("select LERNTEXT from ONLBLERN where NR = :N"), {{QStringLiteral("N"), a}}).toString(),
              QStringLiteral("Miete Mai's||Max Mustermann"));

    // three selected rows go, the fourth stays
    grid->clearSelection();
    grid->setSelectionMode(QAbstractItemView::MultiSelection);
    for (int r : {0, 1, 3})
        grid->selectRow(r);
    messages.answers = {mrYes};
    liste.LoeschenClick();
    EXPECT_TRUE(messages.contains(QStringLiteral("Wollen Sie alle markierten Lerntexte wirklich löschen?")));
    EXPECT_EQ(value(QStringLiteral("select count(*) from ONLBLERN")).toInt(), 1);
    EXPECT_EQ(value(QStringLiteral("select NR from ONLBLERN")).toInt(), a);
    EXPECT_EQ(liste.anzahl(), 1);
}

// Every payer leaves a learned text: the list shows its first screen at once,
// the rest and the count on the event loop; an entry edited far down the list
// is selected again after the list is read anew.
TEST_F(ZuordnungFenster, ALongLearnedTextListShowsItsFirstScreenAndReadsTheRestOnTheEventLoop)
{
    Lerndatei l(db());
    QList<int> nr;
    for (int i = 1; i <= 150; ++i)
        nr << l.LernEintragSpeichern(-1, 1, 100100, QStringLiteral("Miete %1").arg(i, 3, 10, QLatin1Char('0')), {});
    db().commitRetaining();
    TOnlLernListDlg liste(db());
    liste.show();
    auto* grid = control<QTableWidget>(liste, QStringLiteral("cxGridOnlLernList"));
    auto* status = control<QLabel>(liste, QStringLiteral("StatusBar1"));
    EXPECT_EQ(grid->rowCount(), 60);
    EXPECT_EQ(status->text(), QStringLiteral(" Einträge: wird geladen..."));
    for (int i = 0; i < 1000 && grid->rowCount() < 150; ++i)
        QApplication::processEvents();
    ASSERT_EQ(grid->rowCount(), 150);
    EXPECT_EQ(grid->item(149, 0)->text(), QStringLiteral("Miete 150"));
    EXPECT_EQ(status->text(), QStringLiteral(" Einträge: 150"));

    grid->selectRow(139);
    QTimer::singleShot(0, [&] {
        auto* form = qobject_cast<TOnlBLernBearbeitenForm*>(QApplication::activeModalWidget());
        ASSERT_TRUE(form);
        control<QLineEdit>(*form, QStringLiteral("EditLerntext"))->setText(QStringLiteral("Miete 140 neu"));
        control<QPushButton>(*form, QStringLiteral("OKBtn"))->click();
    });
    liste.BearbeitenClick();
    EXPECT_EQ(grid->currentRow(), 139);
    EXPECT_EQ(grid->item(139, 0)->text(), QStringLiteral("Miete 140 neu"));
    EXPECT_EQ(grid->item(139, 0)->data(Qt::UserRole).toInt(), nr[139]);
}

TEST_F(ZuordnungFenster, BankDetailsAndSupplierAccountDialogs)
{
    verzeichnisLaden();
    TOnlbKBSpeichernDlg kb(db(), false);
    // equal: not shown
    EXPECT_EQ(kb.Execute(u'B', 0, 1, 100100, QStringLiteral("1234567"), QStringLiteral("37040044")), 1);
    // Escape declines
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_TRUE(w);
        bild(*w, QStringLiteral("TOnlbKBSpeichernDlg"));
        QTest::keyClick(w, Qt::Key_Escape);
    });
    EXPECT_EQ(kb.Execute(u'B', 0, 1, 100100, QStringLiteral("532013000"), QStringLiteral("37040044")), 7);
    EXPECT_EQ(value(QStringLiteral("select BKONTO from BEWOHNER where ONR = 1 and KNR = 100100")).toString(), QStringLiteral("1234567"));
    // a person without record: the message, nothing written
    EXPECT_EQ(kb.Execute(u'B', 0, 2, 100100, QStringLiteral("1"), QStringLiteral("37040044")), 2);
    EXPECT_TRUE(messages.contains(BankdatenUebernahme::kMsgNichtGefunden));
    // "&Übernehmen"
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_TRUE(w);
        control<QPushButton>(*w, QStringLiteral("OKBtn"))->click();
    });
    EXPECT_EQ(kb.Execute(u'L', 1, 0, 0, QStringLiteral("4444"), QStringLiteral("37040044")), 6);
    EXPECT_EQ(value(QStringLiteral("select BLZ from LIEFERAN where KNR = 1")).toString(), QStringLiteral("370 400 44"));

    konto(1, 4711, QStringLiteral("Gartenpflege"), 1);
    TOnlLiefKNRDlg lk(db());
    lk.ONR = 1;
    lk.setLieferant(QStringLiteral("Elektro Blitz"));
    lk.setKonten({QStringLiteral("4711"), QStringLiteral("4000")});
    lk.show();
    QApplication::processEvents();
    auto* liste = control<QListWidget>(lk, QStringLiteral("ListBox1"));
    ASSERT_EQ(liste->count(), 2);
    EXPECT_EQ(liste->item(0)->text(), QStringLiteral("04711 Gartenpflege"));
    bild(lk, QStringLiteral("TOnlLiefKNRDlg"));
    liste->setCurrentRow(1);
    control<QPushButton>(lk, QStringLiteral("AuswahlBtn"))->click();
    EXPECT_EQ(lk.gewaehlt(), QStringLiteral("04000"));
}

}

}

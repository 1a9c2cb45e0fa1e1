#include "accounting/tests/AccountingFixture.h"
#include "reports/tests/Listenfenster.h"
#include "core/db/Dataset.h"
#include "reports/Kontolisten.h"
#include "reports/Listendaten.h"
#include "reports/ui/Buchhaltungslisten.h"
#include "reports/ui/Personenkontenlisten.h"
#include "reports/ui/Listenlader.h"
#include "reports/ui/TListenForm.h"
#include "core/ui/GruppierteListe.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QStackedWidget>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>
#include <QTest>

using namespace domv;
using namespace domv::test;

namespace {

void bild(QWidget* w, const QString& name)
{
    fensterbild(w, name, QSize(1200, 650));
}

bool spalteSichtbar(TListenForm& f, const QString& feld, Dataset& ds)
{
    const int c = ds.fieldIndex(feld);
    return c >= 0 && !f.grid()->isColumnHidden(c);
}

}

// The money lists in the lists window: house 1 with bank 1, tenant B.001.00
// and a few postings of January and February.
class BuchhaltungslistenFensterTest : public Listenhaus {
protected:
    void SetUp() override
    {
        Listenhaus::SetUp();
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 1, 1800)"));
        const int jan = buchung(1, 100100, 1, 5000, 500, QDate(2026, 1, 3), QStringLiteral("Miete Januar"));
        db().execute(QStringLiteral("update BUCHUNG set OPBETRAG = 0 where BNR = :B"), {{QStringLiteral("B"), jan}});
        const int zahl = buchung(1, 1800, 1, 100100, 500, QDate(2026, 1, 5), QStringLiteral("Zahlung Maier"));
        db().execute(QStringLiteral("update BUCHUNG set WDATUM = '2026-01-07', OPNR = :O where BNR = :B"),
                     {{QStringLiteral("B"), zahl}, {QStringLiteral("O"), jan}});
        const int feb = buchung(1, 100100, 1, 5000, 500, QDate(2026, 2, 3), QStringLiteral("Miete Februar"));
        db().execute(QStringLiteral("update BUCHUNG set OPBETRAG = 300 where BNR = :B"), {{QStringLiteral("B"), feb}});
        buchung(1, 1800, 1, 100100, 200, QDate(2026, 2, 6), QStringLiteral("Teilzahlung"));
        buchung(1, 4000, 1, 1800, 119, QDate(2026, 2, 10), QStringLiteral("Hausmeister Februar"));
        db().execute(QStringLiteral("update BUCHUNG set MWST = 19 where TEXT = 'Hausmeister Februar'"));
        db().commitRetaining();
        Vars->AktONR = 1;
        Vars->DatumVon = QDate(2026, 1, 1);
        Vars->DatumBis = QDate(2026, 12, 31);
        buchhaltungslistenEinrichten();
    }

    std::unique_ptr<TListenForm> oeffnen(int typ, int knr = -1)
    {
        auto f = listenfenster(db(), 0, typ, 1, knr);
        f->show();
        return f;
    }
    void zeitraum(TListenForm& f, const QDate& von, const QDate& bis) { zeitraumEingeben(f, von, bis); }
};

TEST_F(BuchhaltungslistenFensterTest, KontoauszugWDatumUndZeitraum)
{
    auto f = oeffnen(1, 100100);
    zeitraum(*f, QDate(2026, 1, 1), QDate(2026, 12, 31));
    Dataset& ds = f->daten().KAuszugIBQuery;
    auto* w = control<QCheckBox>(*f, "WCheckBox");
    auto* wb = control<QCheckBox>(*f, "WBCheckBox");
    w->setChecked(false);
    EXPECT_FALSE(spalteSichtbar(*f, QStringLiteral("WDATUM"), ds));
    EXPECT_FALSE(wb->isEnabled());
    w->setChecked(true);
    ASSERT_TRUE(ds.isOpen());
    EXPECT_TRUE(spalteSichtbar(*f, QStringLiteral("WDATUM"), ds));
    EXPECT_EQ(f->grid()->horizontalHeader()->sortIndicatorSection(), ds.fieldIndex(QStringLiteral("WDATUM")));
    EXPECT_TRUE(wb->isEnabled());
    EXPECT_TRUE(ds.selectSql().contains(QStringLiteral("order by WDATUM")));
    const int jahr = ds.recordCount();
    EXPECT_GT(jahr, 0);
    // A period change reloads the list.
    zeitraum(*f, QDate(2026, 2, 1), QDate(2026, 2, 28));
    EXPECT_LT(ds.recordCount(), jahr);
    EXPECT_EQ(ds.param(QStringLiteral("DTVON")).toDate(), QDate(2026, 2, 1));
    bild(f.get(), QStringLiteral("Liste_0_1_Kontoauszug"));
}

TEST_F(BuchhaltungslistenFensterTest, BildschirmfotosDerGeldlisten)
{
    struct Fall {
        int typ;
        int knr;
        const char* name;
    };
    for (const Fall& fall : {Fall{0, -1, "Liste_0_0_UebersichtBankkonto"}, Fall{5, -1, "Liste_0_5_OffenePosten"},
                             Fall{6, -1, "Liste_0_6_Finanzstatus"}, Fall{7, 100100, "Liste_0_7_Zahlungsuebersicht"}}) {
        SCOPED_TRACE(fall.name);
        auto f = oeffnen(fall.typ, fall.knr);
        zeitraum(*f, QDate(2026, 1, 1), QDate(2026, 12, 31));
        ASSERT_NE(f->grid()->model(), nullptr);
        EXPECT_GT(f->grid()->model()->rowCount(), 0);
        // No caption is cut ("OP Gesamtbetrag").
        const QHeaderView* h = f->grid()->horizontalHeader();
        for (int c = 0; c < h->count(); ++c)
            if (!h->isSectionHidden(c))
                EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c)) << f->grid()->model()->headerData(c, Qt::Horizontal).toString().toStdString();
        bild(f.get(), QString::fromLatin1(fall.name));
    }
}

// The new balance stands only beside the lists that have one; the financial
// status sums the chosen accounts, all of them while none is chosen.
TEST_F(BuchhaltungslistenFensterTest, NeuerSaldoUndFinanzstatusDerAuswahl)
{
    struct Fall {
        int typ, knr;
        bool neuerSaldo;
    };
    for (const Fall& fall : {Fall{0, -1, true}, Fall{1, 100100, true}, Fall{2, -1, false}, Fall{3, -1, false}, Fall{5, -1, false},
                             Fall{6, -1, false}, Fall{7, 100100, true}}) {
        auto f = oeffnen(fall.typ, fall.knr);
        EXPECT_EQ(control<QLabel>(*f, "LabelSummeSaldo")->isVisible(), fall.neuerSaldo) << fall.typ;
        EXPECT_EQ(control<QLabel>(*f, "LabelNeuerSaldo")->isVisible(), fall.neuerSaldo) << fall.typ;
    }
    db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 2, 1000)"));
    db().commitRetaining();
    auto f = oeffnen(6);
    auto* umsatz = control<QLabel>(*f, "UmsBetragLabel");
    const QString gesamt = umsatz->text();
    const QAbstractItemModel* m = f->grid()->model();
    ASSERT_EQ(m->rowCount(), 2);
    f->grid()->selectRow(1);
    EXPECT_EQ(umsatz->text(), QStringLiteral("€ ") + Kontolisten::seitenText(m->index(1, 7).data().toDouble()));
    control<QPushButton>(*f, "FinanzstatusUalleSButton")->click();
    EXPECT_EQ(f->grid()->selectionModel()->selectedRows().size(), 2);
    EXPECT_EQ(umsatz->text(), gesamt);
    f->grid()->selectRow(0);
    control<QPushButton>(*f, "FinanzstatusUKeineSButton")->click();
    EXPECT_FALSE(f->grid()->selectionModel()->hasSelection());
    EXPECT_EQ(umsatz->text(), gesamt);
}

TEST_F(BuchhaltungslistenFensterTest, SummenUnterDenListen)
{
    auto op = oeffnen(5);
    zeitraum(*op, QDate(2026, 1, 1), QDate(2026, 12, 31));
    EXPECT_EQ(control<QLabel>(*op, "SumOPLabel")->text(), QStringLiteral("500,00 €"));
    EXPECT_EQ(control<QLabel>(*op, "SumZahlungLabel")->text(), QStringLiteral("200,00 €"));
    EXPECT_EQ(control<QLabel>(*op, "SumRestOPLabel")->text(), QStringLiteral("300,00 €"));

    auto bank = oeffnen(0);
    zeitraum(*bank, QDate(2026, 2, 1), QDate(2026, 2, 28));
    EXPECT_EQ(control<QLabel>(*bank, "SaldoAltLabel")->text(), QStringLiteral("500,00 € H"));
    EXPECT_EQ(control<QLabel>(*bank, "LabelNeuerSaldo")->text(), QStringLiteral("581,00 € H"));

    auto zue = oeffnen(7, 100100);
    zeitraum(*zue, QDate(2026, 1, 1), QDate(2026, 12, 31));
    EXPECT_DOUBLE_EQ(zue->PaymentSumDebit, 1000);
    EXPECT_DOUBLE_EQ(zue->PaymentSumPaid, 700);
    EXPECT_DOUBLE_EQ(zue->PaymentBalance, -300);
    EXPECT_EQ(control<QLabel>(*zue, "LabelKauszugSaldo")->text(), QStringLiteral("300,00 € S"));

    // The sums are made when a list first shows them and filled by its load: they get
    // the room their texts need, in a window opened on the list or come to it from another.
    const auto passen = [](TListenForm& f) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (const QLabel* l : control<QStackedWidget>(f, "NotebookSaldo")->currentWidget()->findChildren<QLabel*>())
            if (l->isVisible())
                EXPECT_GE(l->width(), l->sizeHint().width()) << f.ListType << ' ' << l->text().toStdString();
    };
    passen(*op);
    passen(*zue);
    auto* liste = control<QListWidget>(*bank, "dxnavbarListenItems0");
    for (int typ : {7, 5}) {
        liste->setCurrentRow(typ);
        emit liste->itemClicked(liste->item(typ));
        passen(*bank);
    }
}

// Open items of all tenants, one tenant's single statement in the same window,
// open items again: the whole range with its sum, not the tenant shown last.
TEST_F(BuchhaltungslistenFensterTest, OffenePostenBehaltenIhrenBereichNachEinemEinzelkontoauszug)
{
    const int offen = buchung(1, 100101, 1, 5000, 80, QDate(2026, 2, 3), QStringLiteral("Miete Alt Februar"));
    db().execute(QStringLiteral("update BUCHUNG set OPBETRAG = 80 where BNR = :B"), {{QStringLiteral("B"), offen}});
    db().commitRetaining();
    personenkontenlistenEinrichten();
    auto f = oeffnen(5);
    zeitraum(*f, QDate(2026, 1, 1), QDate(2026, 12, 31));
    auto* von = control<QComboBox>(*f, "dxCBoxListenKontoVon");
    auto* bis = control<QComboBox>(*f, "dxCBoxListenKontoBis");
    auto* summe = control<QLabel>(*f, "SumRestOPLabel");
    auto* typen = control<QListWidget>(*f, "dxnavbarListenItems0");
    const auto klicken = [typen](int typ) {
        QListWidgetItem* item = typen->item(typ);
        typen->scrollToItem(item);
        QTest::mouseClick(typen->viewport(), Qt::LeftButton, {}, typen->visualItemRect(item).center());
    };
    const auto bereich = [&] { return std::pair{von->currentIndex(), bis->currentIndex() - (bis->count() - 1)}; };
    ASSERT_EQ(f->daten().OPListeIBQuery.recordCount(), 2);
    EXPECT_EQ(bereich(), std::pair(0, 0));
    EXPECT_EQ(summe->text(), QStringLiteral("380,00 €"));

    klicken(11);
    ASSERT_EQ(f->ListType, 11);
    const int alt = von->findText(QStringLiteral("B.001.01"), Qt::MatchStartsWith);
    ASSERT_GE(alt, 0);
    von->setCurrentIndex(alt);
    EXPECT_EQ(f->AccountNr, 100101);

    klicken(5);
    ASSERT_EQ(f->ListType, 5);
    EXPECT_EQ(bereich(), std::pair(0, 0)) << von->currentText().toStdString() << " bis " << bis->currentText().toStdString();
    EXPECT_EQ(f->daten().OPListeIBQuery.recordCount(), 2);
    EXPECT_EQ(summe->text(), QStringLiteral("380,00 €"));

    // A window opened for one account shows that account alone.
    auto einzeln = oeffnen(5, 100101);
    EXPECT_EQ(control<QComboBox>(*einzeln, "dxCBoxListenKontoVon")->currentText().left(8), QStringLiteral("B.001.01"));
    EXPECT_EQ(control<QComboBox>(*einzeln, "dxCBoxListenKontoBis")->currentText().left(8), QStringLiteral("B.001.01"));
}

// Grouped lists show a tree of captions in place of the grid; every list type
// that groups its rows, with the captions in their order and the rows under each.
TEST_F(BuchhaltungslistenFensterTest, GruppierteListen)
{
    haus(2, QStringLiteral("Zweithaus"));
    konto(1, 2410, QStringLiteral("Handkasse"), 24);
    konto(2, 2410, QStringLiteral("Handkasse"), 24);
    konto(2, 4000, QStringLiteral("Hausmeister"), 1);
    bank(3, 2, 1810, 0, QStringLiteral("Volksbank"));
    db().execute(QStringLiteral("update BANKEN set BLZ = '10000000' where NR = 1"));
    db().execute(QStringLiteral("update BANKEN set BLZ = '10000000' where NR = 2"));
    db().execute(QStringLiteral("update BANKEN set BLZ = '20000000' where NR = 3"));
    db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 2, 1000)"));
    db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (2, 3, 1810)"));
    buchung(1, 4000, 1, 2410, 10, QDate(2026, 1, 5), QStringLiteral("Kasse Haus 1"));
    buchung(2, 4000, 2, 2410, 20, QDate(2026, 1, 6), QStringLiteral("Kasse Haus 2"));
    buchung(2, 4000, 2, 2410, 30, QDate(2026, 1, 7), QStringLiteral("Kasse Haus 2 b"));
    db().commitRetaining();

    struct Zeilen {
        QString gruppe;
        QStringList texte; // the first shown column of each row
    };
    const auto baum = [](TListenForm& f, int spalte) {
        std::vector<Zeilen> r;
        QAbstractItemModel* m = f.gruppenBaum()->model();
        for (int g = 0; g < m->rowCount(); ++g) {
            const QModelIndex gi = m->index(g, 0);
            Zeilen z{m->data(gi).toString(), {}};
            for (int i = 0; i < m->rowCount(gi); ++i)
                z.texte << m->data(m->index(i, spalte, gi)).toString();
            r.push_back(z);
        }
        return r;
    };

    {
        SCOPED_TRACE("cash account over all houses: one group per house");
        auto f = oeffnen(1, 2410);
        zeitraum(*f, QDate(2026, 1, 1), QDate(2026, 1, 31));
        EXPECT_FALSE(f->gruppenBaum()->isVisible());
        control<QCheckBox>(*f, "cxBarCBoxListenAlleObjekte")->setChecked(true);
        ASSERT_TRUE(f->gruppenBaum()->isVisible());
        EXPECT_FALSE(f->grid()->isVisible());
        EXPECT_EQ(f->gruppierung()->gruppenFeld(), QStringLiteral("ONR"));
        const int text = [&] {
            for (int c = 0; c < f->gruppierung()->columnCount(); ++c)
                if (f->gruppierung()->headerData(c, Qt::Horizontal).toString() == QStringLiteral("Text"))
                    return c;
            return -1;
        }();
        ASSERT_GE(text, 0);
        const auto g = baum(*f, text);
        ASSERT_EQ(g.size(), 2u);
        EXPECT_EQ(g[0].gruppe, QStringLiteral("Objekt 001"));
        EXPECT_EQ(g[0].texte, QStringList{QStringLiteral("Kasse Haus 1")});
        EXPECT_EQ(g[1].gruppe, QStringLiteral("Objekt 002"));
        EXPECT_EQ(g[1].texte, (QStringList{QStringLiteral("Kasse Haus 2"), QStringLiteral("Kasse Haus 2 b")}));
        bild(f.get(), QStringLiteral("Liste_0_1_Kasse_AlleObjekte"));
        // One house again: the plain grid.
        control<QCheckBox>(*f, "cxBarCBoxListenAlleObjekte")->setChecked(false);
        EXPECT_FALSE(f->gruppenBaum()->isVisible());
        EXPECT_TRUE(f->grid()->isVisible());
    }
    {
        SCOPED_TRACE("financial status of all houses by house, by bank code, ungrouped");
        auto f = oeffnen(6);
        control<QCheckBox>(*f, "cxBarCBoxListenAlleObjekte")->setChecked(true);
        auto* gruppe = control<QComboBox>(*f, "ComboBoxFinanzstatusGruppiert");
        ASSERT_TRUE(gruppe->isEnabled());
        struct Fall {
            int eintrag;
            std::vector<Zeilen> erwartet; // captions and bank short names
        };
        for (const Fall& fall :
             {Fall{0, {{QStringLiteral("Objekt: 001"), {QStringLiteral("Sparkasse"), QStringLiteral("Kasse")}},
                       {QStringLiteral("Objekt: 002"), {QStringLiteral("Volksbank")}}}},
              Fall{1, {{QStringLiteral("BLZ: 10000000"), {QStringLiteral("Sparkasse"), QStringLiteral("Kasse")}},
                       {QStringLiteral("BLZ: 20000000"), {QStringLiteral("Volksbank")}}}}}) {
            SCOPED_TRACE(fall.eintrag);
            gruppe->setCurrentIndex(fall.eintrag);
            ASSERT_TRUE(f->gruppenBaum()->isVisible());
            const auto g = baum(*f, 1);
            ASSERT_EQ(g.size(), fall.erwartet.size());
            for (size_t i = 0; i < g.size(); ++i) {
                EXPECT_EQ(g[i].gruppe, fall.erwartet[i].gruppe);
                QStringList a = g[i].texte, e = fall.erwartet[i].texte;
                a.sort();
                e.sort();
                EXPECT_EQ(a, e);
            }
            if (fall.eintrag == 0)
                bild(f.get(), QStringLiteral("Liste_0_6_Finanzstatus_nach_Objekt"));
        }
        gruppe->setCurrentIndex(2);
        EXPECT_FALSE(f->gruppenBaum()->isVisible());
        EXPECT_EQ(f->grid()->model()->rowCount(), 3);
    }
    {
        SCOPED_TRACE("open items by account");
        auto f = oeffnen(5);
        zeitraum(*f, QDate(2026, 1, 1), QDate(2026, 12, 31));
        control<QCheckBox>(*f, "CheckBoxOPListeNachKonten")->setChecked(true);
        ASSERT_TRUE(f->gruppenBaum()->isVisible());
        const QStringList g = f->gruppierung()->gruppenTexte();
        ASSERT_EQ(g.size(), 1);
        EXPECT_TRUE(g[0].startsWith(QStringLiteral("B.001.00 "))) << g[0].toStdString();
    }
    {
        SCOPED_TRACE("payment overview by month");
        auto f = oeffnen(7, 100100);
        zeitraum(*f, QDate(2026, 1, 1), QDate(2026, 12, 31));
        control<QCheckBox>(*f, "cxCheckBoxZUebersichtMonate")->setChecked(true);
        ASSERT_TRUE(f->gruppenBaum()->isVisible());
        EXPECT_EQ(f->gruppierung()->gruppenTexte(), (QStringList{QStringLiteral("01.2026"), QStringLiteral("02.2026")}));
        bild(f.get(), QStringLiteral("Liste_0_7_Zahlungsuebersicht_nach_Monaten"));
    }
}

#include "accounting/tests/AccountingFixture.h"
#include "core/db/Dataset.h"
#include "reports/Listendaten.h"
#include "reports/ui/Buchhaltungslisten.h"
#include "reports/ui/Listenlader.h"
#include "reports/ui/TListenForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>

using namespace domv;
using namespace domv::test;

namespace {

void bild(QWidget* w, const QString& name)
{
    w->resize(w->size().expandedTo(QSize(1200, 650)));
    w->grab().save(outputDir() + u'/' + name + QStringLiteral(".png"));
}

bool spalteSichtbar(TListenForm& f, const QString& feld, Dataset& ds)
{
    const int c = ds.fieldIndex(feld);
    return c >= 0 && !f.grid()->isColumnHidden(c);
}

}

// The money lists in the lists window: house 1 with bank 1, tenant B.001.00
// and a few postings of January and February.
class BuchhaltungslistenFensterTest : public AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        Vars->AlleObjekte = true;
        Vars->AktVerwNr = 1;
        musterhaus();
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
        std::unique_ptr<TListenForm> f(TListenForm::Create(db(), nullptr));
        f->ListGroup = 0;
        f->ListType = typ;
        f->HouseNr = 1;
        f->AccountNr = knr;
        f->ShowSuppressed = false;
        f->show();
        return f;
    }
    void zeitraum(TListenForm& f, const QDate& von, const QDate& bis)
    {
        // "Eingegebenes Datum" with the dates entered
        Vars->FreiVon = von;
        Vars->FreiBis = bis;
        auto* z = control<QComboBox>(f, "ZeitCBox");
        z->setCurrentIndex(0);
        z->setCurrentIndex(7);
        control<QDateEdit>(f, "cxBardtVon")->setDate(von);
        control<QDateEdit>(f, "cxBardtBis")->setDate(bis);
    }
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
        bild(f.get(), QString::fromLatin1(fall.name));
    }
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
}

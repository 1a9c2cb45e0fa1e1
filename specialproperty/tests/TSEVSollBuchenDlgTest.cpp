// The confirmation "Sollstellung buchen" of one special-property item, and its posting.
#include "accounting/tests/Bildschirmfoto.h"
#include "core/Voreinstellungen.h"
#include "specialproperty/SEVRegeln.h"
#include "specialproperty/SEVSollBuchung.h"
#include "specialproperty/tests/SEVFixture.h"
#include "specialproperty/ui/TSEVSollBuchenDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace domv::test {

class TSEVSollBuchenDlgTest : public SEVTest {
protected:
    int sevknr = 0;
    std::unique_ptr<SEVSollBuchung> regeln;
    void SetUp() override
    {
        SEVTest::SetUp();
        sevknr = hausMitVertrag();
        regeln = std::make_unique<SEVSollBuchung>(db(), *vars, *dm2);
    }
    void TearDown() override
    {
        regeln.reset();
        SEVTest::TearDown();
    }
    int item(int status)
    {
        const int bnr = int(db().genId(QStringLiteral("SEVMIETEN_BNR_GEN")));
        db().execute(QStringLiteral("insert into SEVMIETEN (BNR, ONR, KNR, SEVKNR, DATUM, BELEGNR, BETRAG, TEXT, JAHRMONAT, STATUS, "
                                    "SEVBANKNR, MWST) values (:BNR, 1, 54, :SEVKNR, '2024-03-15', 12, 119, 'Dachrinne', 202403, "
                                    ":STATUS, 7, 19)"),
                     {{QStringLiteral("BNR"), bnr}, {QStringLiteral("SEVKNR"), sevknr}, {QStringLiteral("STATUS"), status}});
        db().commitRetaining();
        return bnr;
    }
    std::unique_ptr<TSEVSollBuchenDlg> oeffnen(int bnr)
    {
        auto d = std::make_unique<TSEVSollBuchenDlg>(db(), *regeln);
        d->BNR = bnr;
        d->Datum = QDate(2024, 4, 5);
        d->show();
        return d;
    }
};

TEST_F(TSEVSollBuchenDlgTest, AReserveItemConfirmedWithTheBoxClearedIsPostedWithThePostingDate)
{
    const int p = item(3);
    auto d = oeffnen(p);
    EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("DatumBuchEdit"))->text(), QStringLiteral("05.04.2024"));
    EXPECT_EQ(control<QLineEdit>(*d, QStringLiteral("TextEdit"))->text(), QStringLiteral("Dachrinne"));
    EXPECT_TRUE(control<QLabel>(*d, QStringLiteral("LabelKonto"))->text().startsWith(QStringLiteral("54 - ")));
    EXPECT_TRUE(control<QLabel>(*d, QStringLiteral("LabelSEVBank"))->text().startsWith(QStringLiteral("SEV-Konto -> Kto. 12345")));
    auto* srl = control<QCheckBox>(*d, QStringLiteral("CheckBoxSRL"));
    EXPECT_TRUE(srl->isVisible());
    EXPECT_TRUE(srl->isChecked());
    bild(*d, QStringLiteral("TSEVSollBuchenDlg"));
    srl->setChecked(false);
    control<QPushButton>(*d, QStringLiteral("OKBtn"))->click();
    ASSERT_EQ(d->result(), QDialog::Accepted) << messages.texts().join(u'|').toStdString();

    const int b = regeln->SollstellungBuchen(p, d->eingabe());
    EXPECT_EQ(value(QStringLiteral("select DATUM from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), p}}).toDate(), QDate(2024, 4, 5));
    EXPECT_EQ(value(QStringLiteral("select JAHRMONAT from SEVMIETEN where BNR=:B"), {{QStringLiteral("B"), p}}).toInt(), 202404);
    EXPECT_EQ(value(QStringLiteral("select WDATUM from BUCHUNG where BNR=:B"), {{QStringLiteral("B"), b}}).toDate(), QDate(2024, 4, 5));
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from SEVMIETEN where KNR=52")), 0) << "no withdrawal";
}

TEST_F(TSEVSollBuchenDlgTest, RefusalsKeepTheDialogOpen)
{
    auto d = oeffnen(item(2));
    EXPECT_FALSE(control<QCheckBox>(*d, QStringLiteral("CheckBoxSRL"))->isVisible());
    control<QLineEdit>(*d, QStringLiteral("TextEdit"))->clear();
    control<QPushButton>(*d, QStringLiteral("OKBtn"))->click();
    control<QLineEdit>(*d, QStringLiteral("TextEdit"))->setText(QStringLiteral("Dach"));
    control<QLineEdit>(*d, QStringLiteral("BetragNumberEdit"))->setText(QStringLiteral("0"));
    control<QPushButton>(*d, QStringLiteral("OKBtn"))->click();
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("Bitte einen Text eingeben."), QStringLiteral("Bitte einen Betrag eingeben.")}));
    EXPECT_TRUE(d->isVisible());
}

}

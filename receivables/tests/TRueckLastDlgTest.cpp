#include "accounting/Buchungswerte.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/TBuchenDlg.h"
#include "core/Voreinstellungen.h"
#include "receivables/tests/Bankfenster.h"
#include "receivables/tests/RuecklastschriftFixture.h"
#include "receivables/ui/TManSollBDlg.h"
#include "receivables/ui/TRueckLastDlg.h"
#include "receivables/ui/Zahlungsdialoge.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>

namespace domv::test {
namespace {

// The return-debit dialog on the house of the return-debit rules.
class TRueckLastDlgTest : public RuecklastschriftTest {};

TEST_F(TRueckLastDlgTest, OnlineTheDialogBooksTheStatementAmountWithTheFee)
{
    TRueckLastDlg dlg(db());
    Ruecklastschriftwerte w;
    w.Haus = 1;
    w.HausText = QStringLiteral("001 -> Parkhaus, Lindenstraße 1, ");
    w.BankNr = 1;
    w.BankKontoNr = 1800;
    w.BankText = QStringLiteral("Sparkasse");
    w.Datum = QDate(2024, 6, 5);
    w.BelegNr = 33;
    w.Online = true;
    w.KNR = 100100;
    w.KontoText = QStringLiteral("1001.00 Maier");
    w.OnlineBetrag = 653.0;
    w.Text = QStringLiteral("RUECKLASTSCHRIFT Miete Juni");
    w.Gebuehr = 3.0;
    dlg.setzen(w);
    QString bericht;
    dlg.berichtZeigen = [&](const QString& b) { bericht = b; };
    dlg.splitDialog = [](TManSollBDlg& d) {
        for (auto [name, text] : {std::pair{"Z1Edit", "500"}, std::pair{"Z2Edit", "140"}}) {
            auto* e = control<QLineEdit>(d, QString::fromLatin1(name));
            e->setText(QString::fromLatin1(text));
            emit e->editingFinished();
        }
        d.OKBtnClick();
        return d.result() == QDialog::Accepted;
    };
    dlg.show();
    EXPECT_FALSE(control<QPushButton>(dlg, QStringLiteral("BESButton"))->isVisible());
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("OnlineBetragLabel"))->text(), QStringLiteral("Online-Betrag: 653,00 €"));
    EXPECT_TRUE(control<QLabel>(dlg, QStringLiteral("Label10"))->isVisible());
    EXPECT_FALSE(control<QCheckBox>(dlg, QStringLiteral("CheckBox2"))->isVisible());
    EXPECT_FALSE(control<QLabel>(dlg, QStringLiteral("Label6"))->text().isEmpty());

    dlg.BetragBitBtnClick();
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("SumLabel"))->text(), QStringLiteral("643,00 €"));
    EXPECT_FALSE(dlg.OKBtnClick());
    EXPECT_TRUE(messages.contains(QStringLiteral("Die Summe Rücklastschrift muss gleich 653,00 € sein.")));
    EXPECT_EQ(anzahl(), 0);

    dlg.splitDialog = [](TManSollBDlg& d) {
        auto* e = control<QLineEdit>(d, QStringLiteral("Z2Edit"));
        e->setText(QStringLiteral("150"));
        emit e->editingFinished();
        d.OKBtnClick();
        return d.result() == QDialog::Accepted;
    };
    dlg.BetragBitBtnClick();
    EXPECT_EQ(control<QLabel>(dlg, QStringLiteral("SumLabel"))->text(), QStringLiteral("653,00 €"));
    bild(dlg, QStringLiteral("TRueckLastDlg"));
    ASSERT_TRUE(dlg.OKBtnClick());
    EXPECT_EQ(dlg.Buchungstext(), QStringLiteral("RUECKLASTSCHRIFT Miete Juni"));
    EXPECT_GT(dlg.BNR(), 0);
    EXPECT_TRUE(bericht.startsWith(QStringLiteral("Rücklastschriftgebühr 3,00 €")));
    EXPECT_EQ(zeilen(QStringLiteral("Rücklastschrift RUECKLASTSCHRIFT Miete Juni"), 60010).second, 153.0);
}

TEST_F(TRueckLastDlgTest, TheArrearsBoxWantsAnAccountAndSwitchesThePageForTenants)
{
    TRueckLastDlg dlg(db());
    Ruecklastschriftwerte w;
    w.Haus = 1;
    w.Datum = QDate(2024, 6, 5);
    dlg.setzen(w);
    dlg.show();
    // No fee: the hint says that none is booked.
    EXPECT_TRUE(control<QLabel>(dlg, QStringLiteral("LabelRLHinweis"))->isVisible());
    control<QLineEdit>(dlg, QStringLiteral("NumberEditRLGebuehr"))->setText(QStringLiteral("3"));
    dlg.SummeAnzeigen();
    EXPECT_FALSE(control<QLabel>(dlg, QStringLiteral("LabelRLHinweis"))->isVisible());
    auto* gn = control<QCheckBox>(dlg, QStringLiteral("GNCheckBox"));
    gn->setChecked(true);
    dlg.GNCheckBoxClick();
    EXPECT_FALSE(gn->isChecked());
    EXPECT_TRUE(messages.contains(Ruecklastschrift::kMsgKontoZuerst));

    dlg.kontoPicker = [](int& knr, QString& text) {
        knr = 100100;
        text = QStringLiteral("1001.00 Maier");
        return true;
    };
    dlg.BESButtonClick();
    EXPECT_EQ(control<QLineEdit>(dlg, QStringLiteral("Edit1"))->text(), QStringLiteral("Miete 06.24 Maier"));
    gn->setChecked(true);
    dlg.GNCheckBoxClick();
    EXPECT_EQ(control<QStackedWidget>(dlg, QStringLiteral("Notebook1"))->currentIndex(), 1);
    // Unchecking "automatisch sollstellen" offers the fixed amount.
    auto* auto1 = control<QCheckBox>(dlg, QStringLiteral("CheckBox1"));
    auto1->setChecked(false);
    dlg.CheckBox1Click();
    EXPECT_TRUE(control<QCheckBox>(dlg, QStringLiteral("CheckBox2"))->isVisible());
    EXPECT_FALSE(control<QLabel>(dlg, QStringLiteral("Label10"))->isVisible());
}

TEST_F(TRueckLastDlgTest, TheBookingDialogsButtonBooksWithItsBankDateAndVoucherAndAdvancesTheVoucher)
{
    registerZahlungsdialoge();
    struct Weg {
        ~Weg()
        {
            test::zahlungsdialogeEntfernen();
            voreinstellungen() = Voreinstellungen{};
        }
    } weg;
    voreinstellungen().BuchAutoBel = true;
    Vars->AktONR = 1;
    Vars->AnzHaeuser = 1;
    TBuchenDlg buchen(*dm, *dm2);
    buchen.prepare();
    buchen.show();
    QApplication::processEvents();
    control<QLineEdit>(buchen, QStringLiteral("DatumBuchEdit"))->setText(QStringLiteral("05.06.2024"));
    control<QLineEdit>(buchen, QStringLiteral("BelegNrNumberEdit"))->setText(QStringLiteral("33"));
    bool gezeigt = false;
    QTimer::singleShot(0, &buchen, [&] {
        auto* d = qobject_cast<TRueckLastDlg*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        gezeigt = true;
        EXPECT_EQ(control<QLabel>(*d, QStringLiteral("BankNameLabel"))->text(),
                  control<QComboBox>(buchen, QStringLiteral("BankCBox"))->currentText());
        d->kontoPicker = [](int& knr, QString& text) {
            knr = 100100;
            text = QStringLiteral("1001.00 Maier");
            return true;
        };
        d->splitDialog = [](TManSollBDlg& s) {
            auto* e = control<QLineEdit>(s, QStringLiteral("Z1Edit"));
            e->setText(QStringLiteral("500"));
            emit e->editingFinished();
            s.OKBtnClick();
            return s.result() == QDialog::Accepted;
        };
        d->berichtZeigen = [](const QString&) {};
        d->BESButtonClick();
        control<QLineEdit>(*d, QStringLiteral("NumberEditRLGebuehr"))->setText(QStringLiteral("3"));
        d->BetragBitBtnClick();
        if (!d->OKBtnClick())
            d->reject();
    });
    control<QPushButton>(buchen, QStringLiteral("BitBtn4"))->click();
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(value(QStringLiteral("select count(*) from BUCHUNG where KSOLL = 4500 and KHABEN = 1800 and BELEGNR = 33 "
                                   "and DATUM = '2024-06-05'"))
                  .toInt(),
              1);
    EXPECT_EQ(zeilen(kText, 60000), std::make_pair(0.0, 500.0));
    EXPECT_EQ(buchungswerte().LfdBelegNr, 34);
    EXPECT_EQ(control<QLineEdit>(buchen, QStringLiteral("BelegNrNumberEdit"))->text(), QStringLiteral("34"));
}


}
}

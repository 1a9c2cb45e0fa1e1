#include "accounting/HDBuch.h"
#include "accounting/tests/HDBuchFixture.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/TBuchenDlg.h"
#include "accounting/ui/THDBetragEditDlg.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "core/IniFile.h"
#include "core/ui/TNumberEdit.h"
#include "accounting/tests/Bildschirmfoto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace domv;
using test::bild;
using test::control;

namespace {

// The dialog of the household-services shares on the sample house.
class HDBuchDlgTest : public test::HDBuchTest {};

TEST_F(HDBuchDlgTest, DialogNetEntryCancelAndTextMemory)
{
    Vars->HDDienstleistungen = {QStringLiteral("Winterdienst")};
    IniFile(TVars::DomvIniFileName()).writeBool(QStringLiteral("HDBUCH"), QStringLiteral("AK3NETTO"), true);
    IniFile(TVars::DomvIniFileName()).writeInteger(QStringLiteral("HDBUCH"), QStringLiteral("AK3USTINDEX"), 0);
    THDBetragEditDlg d(db());
    d.HausNr = 1;
    d.KontoNr = 4000;
    d.BuchBetrag = 500.0;
    d.setKopf(QStringLiteral("01.03.2024"), QStringLiteral("4000 Hausmeister"), QStringLiteral("Rechnung"), QStringLiteral("500,00 €"));
    EXPECT_TRUE(control<QCheckBox>(d, QStringLiteral("CheckBoxAK3"))->isChecked());
    EXPECT_EQ(control<QComboBox>(d, QStringLiteral("Text3CBox"))->count(), 1);
    int ergebnis = -1;
    QTimer::singleShot(0, [&] {
        auto* labour = control<TNumberEdit>(d, QStringLiteral("Betrag3Edit"));
        labour->setFocus();
        labour->setText(QStringLiteral("100"));
        d.arbeitskostenVerlassen(3);
        d.arbeitskostenVerlassen(3);
        EXPECT_EQ(control<QLabel>(d, QStringLiteral("Label1"))->text(), QStringLiteral("Umlage auf Bewohner (nach qm)"));
        const HDAnteile a = d.anteile();
        EXPECT_NEAR(a.betrag[3], 119.0, 1e-9);
        EXPECT_NEAR(a.gesamt[3], 500.0, 1e-9);
        EXPECT_NEAR(a.material[3], 381.0, 1e-9);
        // OK without a text is refused, the text field gets the focus.
        d.OKBtnClick();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(messages.contains(QStringLiteral("Bitte Art der Leistung eingeben.")));
        control<QComboBox>(d, QStringLiteral("Text3CBox"))->setEditText(QStringLiteral("Gartenpflege"));
        d.textMerken(3);
        bild(d, QStringLiteral("hd_betrag_dialog"));
        d.reject();
    });
    ergebnis = d.exec();
    EXPECT_EQ(ergebnis, int(QDialog::Rejected));
    // Cancel put the amounts back; the new text stays offered to both service kinds.
    EXPECT_EQ(d.anteile().betrag[3], 0.0);
    EXPECT_EQ(d.anteile().gesamt[3], 0.0);
    EXPECT_GE(control<QComboBox>(d, QStringLiteral("Text4CBox"))->findText(QStringLiteral("Gartenpflege")), 0);
    EXPECT_TRUE(Vars->HDDienstleistungen.contains(QStringLiteral("Gartenpflege")));

    // The heating account set to not allocable shows its hint; the shares can still be entered.
    d.KontoNr = 4300;
    d.setKopf({}, QStringLiteral("4300 Heizung extern"), {}, {});
    QTimer::singleShot(0, [&] {
        control<TNumberEdit>(d, QStringLiteral("Betrag1Edit"))->setText(QStringLiteral("20"));
        control<QComboBox>(d, QStringLiteral("Text1CBox"))->setEditText(QStringLiteral("Putzhilfe"));
        d.OKBtnClick();
    });
    EXPECT_EQ(d.exec(), int(QDialog::Accepted));
    EXPECT_TRUE(messages.contains(QStringLiteral("Hinweis: Konto \"4300 Heizung extern\" ist unter Haus-Kontenrahmen-Konten auf nicht umlagefähig gestellt.")));
    EXPECT_EQ(d.anteile().betrag[1], 20.0);
}

// The "§&35a" button of the booking dialog.
class HDKnopfTest : public test::HDBuchTest {
protected:
    void SetUp() override
    {
        HDBuchTest::SetUp();
        Vars->AktONR = 1;
        Vars->AktVerwNr = 1;
        Vars->AnzHaeuser = 1;
        KtoAuswDlg = new TKtoAuswDlg(*dm2);
        Begleitdialoge::instance().add(QStringLiteral("THDBetragEditDlg"),
                                       [this](QWidget* p) -> QDialog* { return new THDBetragEditDlg(db(), p); });
        dlg = std::make_unique<TBuchenDlg>(*dm, *dm2);
        Begleitdialoge::instance().remove(QStringLiteral("THDBetragEditDlg"));
        dlg->kontoPicker = [](TKtoAuswDlg&, int) { return false; };
        dlg->prepare();
        dlg->show();
        QApplication::processEvents();
        hd = qobject_cast<THDBetragEditDlg*>(dlg->begleiter(QStringLiteral("THDBetragEditDlg")));
    }
    void TearDown() override
    {
        dlg.reset();
        delete KtoAuswDlg;
        KtoAuswDlg = nullptr;
        HDBuchTest::TearDown();
    }
    void eingeben(const QString& soll, const QString& betrag)
    {
        dlg->FormShortCut(Qt::Key_F6);
        auto* s = control<QLineEdit>(*dlg, QStringLiteral("KtoSMaskEdit"));
        s->setText(soll);
        dlg->KtoSMaskEditOnExit();
        control<QLineEdit>(*dlg, QStringLiteral("KtoHMaskEdit"))->setText(QStringLiteral("1800"));
        dlg->KtoHMaskEditExit();
        control<TNumberEdit>(*dlg, QStringLiteral("BetragNumberEdit"))->setText(betrag);
    }
    // Opens the shares, reads them, sets kind 1 and confirms.
    HDAnteile oeffnenUndBestaetigen(double betrag1)
    {
        HDAnteile gezeigt;
        QTimer::singleShot(0, [&] {
            gezeigt = hd->anteile();
            control<TNumberEdit>(*hd, QStringLiteral("Betrag1Edit"))->setText(QString::number(betrag1));
            control<QComboBox>(*hd, QStringLiteral("Text1CBox"))->setEditText(QStringLiteral("Putzhilfe"));
            hd->OKBtnClick();
        });
        dlg->HDBitBtnClick();
        return gezeigt;
    }
    std::unique_ptr<TBuchenDlg> dlg;
    THDBetragEditDlg* hd = nullptr;
};

TEST_F(HDKnopfTest, NewEntryStartsEmptyEveryTimeAndIsStoredWithThePosting)
{
    ASSERT_TRUE(hd);
    eingeben(QStringLiteral("4000"), {});
    // Without an amount the shares are not opened.
    dlg->HDBitBtnClick();
    EXPECT_TRUE(messages.contains(QStringLiteral("Bitte zuerst den Buchungsbetrag eingeben.")));
    control<TNumberEdit>(*dlg, QStringLiteral("BetragNumberEdit"))->setText(QStringLiteral("500"));
    EXPECT_EQ(oeffnenUndBestaetigen(30).betrag[1], 0.0);
    EXPECT_TRUE(dlg->Z.HDAnteilOffen);
    EXPECT_EQ(hd->anteile().betrag[1], 30.0);
    EXPECT_EQ(hd->BuchBetrag, 500.0);
    // The second opening starts empty again; its confirmation replaces the first.
    EXPECT_EQ(oeffnenUndBestaetigen(40).betrag[1], 0.0);
    const int bnr = gebucht();
    dlg->HDBuchSpeichern(bnr);
    EXPECT_EQ(value(QStringLiteral("select BETRAG from HDBUCH where BNR=:B"), {{QStringLiteral("B"), bnr}}).toDouble(), 40.0);
}

TEST_F(HDKnopfTest, ChangedPostingShowsItsStoredRowsUntilSaved)
{
    const int bnr = gebucht();
    HDAnteile a;
    a.betrag[2] = 12;
    a.text[2] = QStringLiteral("Hausmeister");
    a.betrag[4] = 100;
    a.text[4] = QStringLiteral("Dach");
    a.gesamt[4] = 500;
    a.material[4] = 400;
    HDBuch::speichern(db(), bnr, a);
    eingeben(QStringLiteral("4000"), QStringLiteral("500"));
    dlg->Z.Aenderungsmodus = true;
    dlg->Z.AendernBNR = bnr;
    dlg->Z.HDAnteilGespeichert = false;
    for (int mal = 0; mal < 2; ++mal) {
        HDAnteile gezeigt;
        QTimer::singleShot(0, [&] {
            gezeigt = hd->anteile();
            hd->reject();
        });
        dlg->HDBitBtnClick();
        EXPECT_EQ(gezeigt.betrag[2], 12.0) << mal;
        EXPECT_EQ(gezeigt.text[4], QStringLiteral("Dach")) << mal;
        EXPECT_EQ(gezeigt.material[4], 400.0) << mal;
    }
}

TEST_F(HDKnopfTest, OnlyForAllocatedCostAccounts)
{
    eingeben(QStringLiteral("4300"), QStringLiteral("100"));
    bool gezeigt = false;
    QTimer::singleShot(0, [&] {
        if (auto* m = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            gezeigt = true;
            m->reject();
        }
    });
    dlg->HDBitBtnClick();
    QApplication::processEvents();
    EXPECT_FALSE(gezeigt);
    EXPECT_TRUE(messages.contains(QStringLiteral("Anteile §35a können nur für umlagefähige Konten eingegeben werden!")));
}

}

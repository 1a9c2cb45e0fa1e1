#include "accounting/HDBuch.h"
#include "accounting/tests/AccountingFixture.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/TBuchenDlg.h"
#include "accounting/ui/THDBetragEditDlg.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "core/IniFile.h"
#include "core/ui/TNumberEdit.h"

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

// ---- Rules ----

TEST(HDArbeitskosten, NetLabourTotalAndMaterial)
{
    struct Fall {
        double betrag, vorher;
        bool netto;
        double buch, erwBetrag, erwGesamt, erwMaterial;
        bool geaendert;
    };
    const Fall faelle[] = {
        {100.0, 0.0, true, 500.0, 119.0, 500.0, 381.0, true},   // net at 19 % becomes gross
        {200.0, 0.0, false, 500.0, 200.0, 500.0, 300.0, true},  // gross stays
        {500.0, 0.0, false, 500.0, 500.0, 500.0, 0.0, true},    // labour = booking: no material
        {119.0, 119.0, true, 500.0, 119.0, 7.0, 8.0, false},    // left again unchanged: no second VAT
        {0.0, 0.0, true, 500.0, 0.0, 7.0, 8.0, false},          // empty: nothing
        {600.0, 0.0, false, 500.0, 600.0, 500.0, -100.0, true}, // above the booking: negative material
    };
    for (const Fall& f : faelle) {
        const HDArbeitskosten r = HDBuch::arbeitskostenVerlassen(f.betrag, f.vorher, f.netto, 0.19, f.buch, 7.0, 8.0);
        EXPECT_NEAR(r.betrag, f.erwBetrag, 1e-9) << f.betrag;
        EXPECT_NEAR(r.gesamt, f.erwGesamt, 1e-9) << f.betrag;
        EXPECT_NEAR(r.material, f.erwMaterial, 1e-9) << f.betrag;
        EXPECT_EQ(r.geaendert, f.geaendert) << f.betrag;
    }
    // The converted amount is what counts as unchanged afterwards.
    const HDArbeitskosten r = HDBuch::arbeitskostenVerlassen(100.0, 0.0, true, 0.19, 500.0, 0, 0);
    EXPECT_FALSE(HDBuch::arbeitskostenVerlassen(r.betrag, r.vorher, true, 0.19, 500.0, r.gesamt, r.material).geaendert);
}

TEST(HDPruefung, OrderOfTheChecks)
{
    HDAnteile a;
    EXPECT_TRUE(HDBuch::pruefen(a).ok());
    // Kind 4 and kind 3 both wrong, kind 1 without text: kind 1 first.
    a.betrag[1] = 50;
    a.betrag[3] = 100;
    a.text[3] = QStringLiteral("Reinigung");
    a.gesamt[3] = 10;
    a.betrag[4] = 100;
    a.text[4] = QStringLiteral("Dach");
    a.gesamt[4] = 10;
    HDPruefung p = HDBuch::pruefen(a);
    EXPECT_EQ(p.meldung, QStringLiteral("Bitte einen Tätigkeit eingeben."));
    EXPECT_EQ(p.feld, QStringLiteral("Text1CBox"));
    a.text[1] = QStringLiteral("Putzhilfe");
    p = HDBuch::pruefen(a);
    EXPECT_EQ(p.meldung, QStringLiteral("Der Gesamtbetrag ist kleiner als die Summe aus Material- und Arbeitskosten. Bitte ändern."));
    EXPECT_EQ(p.feld, QStringLiteral("Betrag4GesEdit"));
    a.gesamt[4] = 100;
    EXPECT_EQ(HDBuch::pruefen(a).feld, QStringLiteral("Betrag3GesEdit"));
    a.gesamt[3] = 100;
    EXPECT_TRUE(HDBuch::pruefen(a).ok());
    // Labour above the total leaves a negative material: refused.
    a.betrag[3] = 120;
    a.material[3] = -20;
    p = HDBuch::pruefen(a);
    EXPECT_EQ(p.feld, QStringLiteral("Betrag3MaterialEdit"));
    EXPECT_TRUE(p.meldung.contains(QStringLiteral("nicht negativ")));
    a.betrag[3] = 0;
    a.text[2].clear();
    a.betrag[2] = 1;
    EXPECT_EQ(HDBuch::pruefen(a).feld, QStringLiteral("Text2CBox"));
}

// ---- Store, account hints and the dialog ----

class HDBuchTest : public test::AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        musterhaus();
        // A heating account set to not allocable.
        konto(1, 4300, QStringLiteral("Heizung extern"), 1,
              {{QStringLiteral("KKSTNR"), 3}, {QStringLiteral("BHEIZ"), QStringLiteral("N")}, {QStringLiteral("IHEIZK"), -1}});
        db().commitRetaining();
    }
    int gebucht() { return buchung(1, 4000, 1, 1800, 500.0, QDate(2024, 3, 1)); }
};

TEST_F(HDBuchTest, SavedAsOneRowPerKindAfterDeletingTheOldOnes)
{
    const int bnr = gebucht();
    HDAnteile a;
    a.betrag[1] = 50;
    a.text[1] = QStringLiteral("Putzhilfe");
    a.gesamt[1] = 99; // ignored for kinds 1 and 2
    a.betrag[3] = 119;
    a.text[3] = QStringLiteral("Gartenpflege");
    a.gesamt[3] = 500;
    a.material[3] = 381;
    HDBuch::speichern(db(), bnr, a);
    HDBuch::speichern(db(), bnr, a);
    EXPECT_EQ(value(QStringLiteral("select count(*) from HDBUCH where BNR=:B"), {{QStringLiteral("B"), bnr}}).toInt(), 2);
    EXPECT_EQ(value(QStringLiteral("select BETRAG_GES from HDBUCH where BNR=:B and ART=1"), {{QStringLiteral("B"), bnr}}).toDouble(), 0.0);
    const HDAnteile b = HDBuch::laden(db(), bnr);
    EXPECT_EQ(b.betrag[1], 50.0);
    EXPECT_EQ(b.text[3], QStringLiteral("Gartenpflege"));
    EXPECT_EQ(b.gesamt[3], 500.0);
    EXPECT_EQ(b.material[3], 381.0);
    EXPECT_EQ(b.betrag[2], 0.0);
    // Numbers from the generator, distinct.
    EXPECT_EQ(value(QStringLiteral("select count(distinct NR) from HDBUCH")).toInt(), 2);
    HDBuch::speichern(db(), bnr, HDAnteile{});
    EXPECT_EQ(value(QStringLiteral("select count(*) from HDBUCH where BNR=:B"), {{QStringLiteral("B"), bnr}}).toInt(), 0);
}

TEST_F(HDBuchTest, AllocationLabelAndHeatingHint)
{
    HDKontoHinweis h = HDBuch::kontoHinweis(db(), 1, 4000, 0);
    EXPECT_EQ(h.umlage, QStringLiteral("Umlage auf Bewohner (nach qm)"));
    EXPECT_FALSE(h.nichtUmlagefaehig);
    EXPECT_EQ(HDBuch::kontoHinweis(db(), 1, 2400, 0).umlage, QStringLiteral("Umlage auf Eigentümer"));
    h = HDBuch::kontoHinweis(db(), 1, 4300, 0);
    EXPECT_TRUE(h.nichtUmlagefaehig);
    EXPECT_EQ(h.umlage, QStringLiteral("Umlage auf Eigentümer"));
}

TEST_F(HDBuchTest, DialogNetEntryCancelAndTextMemory)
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
class HDKnopfTest : public HDBuchTest {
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

#include "heatingcosts/ui/HeatingCostsRegistration.h"
#include "heatingcosts/ui/TBrennMDlg.h"
#include "heatingcosts/ui/THeizkostDlg.h"

#include "accounting/Buchungsroutinen.h"
#include "accounting/Buchungswerte.h"
#include "accounting/tests/AccountingFixture.h"
#include "accounting/tests/Bildschirmfoto.h"
#include "accounting/ui/Begleitdialoge.h"
#include "accounting/ui/TBuchenDlg.h"
#include "accounting/ui/TKtoAuswDlg.h"
#include "core/CommandRegistry.h"
#include "core/TVarsRoutines.h"
#include "core/ui/TNumberEdit.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace domv::test {
namespace {

// Answers the next modal TBrennMDlg: types the quantity (nothing: leaves the field
// as it is) and presses the button; records what the dialog showed.
struct Antwort {
    explicit Antwort(QString m, const char* k = "OKBtn")
        : menge(std::move(m))
        , knopf(k)
    {
    }
    QString menge;
    const char* knopf; // "OKBtn", "CancelBtn" or nullptr for the close box
    QString gezeigt, einheit, betrag;
    bool gesehen = false;
    // Waits for the dialog: the booking dialog may do other work before it asks.
    void planen(int versuche = 200)
    {
        QTimer::singleShot(versuche == 200 ? 0 : 10, [this, versuche] {
            auto* d = qobject_cast<TBrennMDlg*>(QApplication::activeModalWidget());
            if (!d && versuche > 0) {
                planen(versuche - 1);
                return;
            }
            ASSERT_NE(d, nullptr) << (QApplication::activeModalWidget() ? QApplication::activeModalWidget()->windowTitle().toStdString()
                                                                        : std::string("no modal window"));
            gesehen = true;
            auto* edit = control<TNumberEdit>(*d, QStringLiteral("NumberEdit1"));
            gezeigt = edit->text();
            einheit = control<QLabel>(*d, QStringLiteral("Label2"))->text();
            betrag = control<QLabel>(*d, QStringLiteral("Label3"))->text();
            EXPECT_EQ(d->focusWidget(), edit);
            if (!menge.isNull()) {
                edit->selectAll();
                QTest::keyClicks(edit, menge);
            }
            if (knopf)
                control<QPushButton>(*d, QString::fromLatin1(knopf))->click();
            else
                d->close();
        });
    }
};

TEST(TBrennMDlg, ReturnsTheQuantityOnlyAfterSpeichern)
{
    struct Fall {
        const char* name;
        QString menge;
        const char* knopf;
        double ergebnis;
        bool bestaetigt;
    };
    const Fall faelle[] = {
        {"Speichern with an empty quantity is an advance payment", QString(), "OKBtn", 0.0, true},
        {"Speichern with a quantity", QStringLiteral("2000"), "OKBtn", 2000.0, true},
        {"Abbruch", QStringLiteral("300"), "CancelBtn", 0.0, false},
        {"the close box", QStringLiteral("300"), nullptr, 0.0, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        TBrennMDlg d;
        d.setEinheit(QStringLiteral("Liter"));
        d.setBetragText(QStringLiteral("Betrag: 1.200,00 €"));
        Antwort a{f.menge, f.knopf};
        a.planen();
        EXPECT_EQ(d.Execute(), f.ergebnis);
        EXPECT_TRUE(a.gesehen);
        EXPECT_EQ(d.Bestaetigt, f.bestaetigt);
        EXPECT_EQ(a.einheit, QStringLiteral("Liter"));
        EXPECT_EQ(a.betrag, QStringLiteral("Betrag: 1.200,00 €"));
    }
}

TEST(TBrennMDlg, ASecondCallShowsTheFirstQuantity)
{
    TBrennMDlg d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Brennstoffmenge"));
    EXPECT_EQ(d.size(), QSize(409, 199));
    d.setEinheit(QStringLiteral("Liter"));
    d.setBetragText(QStringLiteral("Betrag: 1.200,00 €"));
    Antwort erste{QStringLiteral("1500,5")};
    erste.planen();
    EXPECT_EQ(d.Execute(), 1500.5);
    Antwort zweite{QString()};
    zweite.planen();
    EXPECT_EQ(d.Execute(), 1500.5);
    EXPECT_EQ(zweite.gezeigt, QStringLiteral("1.500,50"));

    // Through the booking dialog's interface: a changed posting presets its stored quantity.
    Antwort dritte{QString()};
    dritte.planen();
    EXPECT_EQ(d.brennstoffmengeErfassen(QStringLiteral("kg"), QStringLiteral("Betrag: 80,00 €"), 700.0), 700.0);
    EXPECT_EQ(dritte.gezeigt, QStringLiteral("700,00"));
    EXPECT_EQ(dritte.einheit, QStringLiteral("kg"));
    Antwort abbruch{QString(), "CancelBtn"};
    abbruch.planen();
    EXPECT_EQ(d.brennstoffmengeErfassen(QStringLiteral("kg"), QStringLiteral("Betrag: 80,00 €"), std::nullopt), std::nullopt);

    d.show();
    QApplication::processEvents();
    bild(d, QStringLiteral("TBrennMDlg"));
}

// ---- A new user books fuel and finds it in the heating-cost window ------------------------

class BrennstoffBuchungTest : public AccountingTest {
protected:
    void SetUp() override
    {
        AccountingTest::SetUp();
        QFile::remove(TVarsRoutines::BuchLetzt20IniFileName());
        buchungswerte() = Buchungswerte{};
        musterhaus();
        db().execute(QStringLiteral("insert into OBJBANKEN (ONR, BANKNR, KNR) values (1, 1, 1800)"));
        db().execute(QStringLiteral("update OBJEKTE set LEVBANKNR=1, HEIZEXTERN='N', FERNWAERME='N', HEIZEINH='Liter', "
                                    "BRENNKOSTKTO=4100, HKVON='2010-01-01', HKBIS='2010-12-31', HEIZPARA9='N' where ONR=1"));
        db().execute(QStringLiteral("update KONTEN set BHEIZ='J', KBEZ='Heizöl' where ONR=1 and KNR=4100"));
        db().commitRetaining();
        Vars->AktONR = 1;
        Vars->AktVerwNr = 1;
        Vars->AnzHaeuser = 1;
        KtoAuswDlg = new TKtoAuswDlg(*dm2);
        registerHeatingCosts(nullptr);
    }
    void TearDown() override
    {
        Begleitdialoge::instance().remove(QStringLiteral("TBrennMDlg"));
        Buchungsroutinen::brennstoffmengeStandard() = nullptr;
        CommandRegistry::instance().remove(QStringLiteral("Heizkostenabrechnung1Click"));
        delete KtoAuswDlg;
        KtoAuswDlg = nullptr;
        buchungswerte() = Buchungswerte{};
        AccountingTest::TearDown();
    }
    static void tippen(QWidget* w, const QString& text)
    {
        w->setFocus();
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->selectAll();
        QTest::keyClicks(w, text);
        QTest::keyClick(w, Qt::Key_Tab);
    }
};

TEST_F(BrennstoffBuchungTest, APostingOnTheFuelAccountAsksTheQuantityAndTheWindowListsIt)
{
    Antwort a{QStringLiteral("2000")};
    {
        TBuchenDlg dlg(*dm, *dm2);
        dlg.prepare();
        dlg.show();
        QApplication::processEvents();
        // The companion is made with the booking dialog and asks in its place.
        ASSERT_NE(dlg.findChild<TBrennMDlg*>(), nullptr);
        ASSERT_TRUE(dlg.brennstoffFrage);
        tippen(control<QLineEdit>(dlg, QStringLiteral("DatumBuchEdit")), QStringLiteral("15.03.2010"));
        tippen(control<QLineEdit>(dlg, QStringLiteral("KtoSMaskEdit")), QStringLiteral("4100"));
        tippen(control<QComboBox>(dlg, QStringLiteral("BTextCBox")), QStringLiteral("Lieferung Heizoel"));
        tippen(control<TNumberEdit>(dlg, QStringLiteral("BetragNumberEdit")), QStringLiteral("1200,00"));
        a.planen();
        control<QPushButton>(dlg, QStringLiteral("OKBtn"))->click();
    }
    ASSERT_TRUE(a.gesehen) << messages.texts().join(u'|').toStdString();
    EXPECT_EQ(a.einheit, QStringLiteral("Liter"));
    EXPECT_EQ(a.betrag, QStringLiteral("Betrag: 1.200,00 €"));
    EXPECT_DOUBLE_EQ(value(QStringLiteral("select BRENNSTMENGE from BUCHUNG where ONRSOLL=1 and KSOLL=4100")).toDouble(), 2000);

    THeizkostDlg fenster(db(), *dm2, dm->ObjekteIBDataset);
    fenster.show();
    QApplication::processEvents();
    auto* grid = control<QTableView>(fenster, QStringLiteral("BrennstGrid"));
    ASSERT_EQ(grid->model()->rowCount(), 1);
    QStringList zeile;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        zeile << grid->model()->index(0, c).data().toString();
    EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Menge"));
    EXPECT_EQ(zeile.value(1), QStringLiteral("2.000,00")) << zeile.join(u'|').toStdString();
    EXPECT_EQ(zeile.value(2), QStringLiteral("1.200,00"));
    EXPECT_DOUBLE_EQ(fenster.GekaufteMenge, 2000);
    EXPECT_DOUBLE_EQ(fenster.GekaufterBetrag, 1200);
    fenster.accept();
}


TEST_F(BrennstoffBuchungTest, ThePostingRoutinesOutsideTheBookingDialogAskThroughTheHook)
{
    auto& frage = Buchungsroutinen::brennstoffmengeStandard();
    ASSERT_TRUE(frage.installiert());
    // The question belongs to the window that asks and lives as long as it.
    std::unique_ptr<QWidget> fenster[3];
    auto aktiv = [&fenster](int i) {
        if (!fenster[i]) {
            fenster[i] = std::make_unique<QWidget>();
            fenster[i]->setWindowTitle(QStringLiteral("Aufrufer %1").arg(i));
            fenster[i]->show();
        }
        fenster[i]->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(fenster[i].get()));
    };
    struct Schritt {
        const char* was;
        int fenster; // -1: the first window is closed, the next one asks
        std::optional<double> vorgabe;
        QString gezeigt, tippen;
        const char* knopf;
        std::optional<double> ergebnis;
    } schritte[] = {
        {"a first new posting", 0, std::nullopt, QString(), QStringLiteral("750"), "OKBtn", 750.0},
        {"the next new posting shows the quantity typed last", 0, std::nullopt, QStringLiteral("750,00"), QString(), "OKBtn", 750.0},
        {"a changed posting shows its stored quantity", 0, 320.0, QStringLiteral("320,00"), QString(), "CancelBtn", std::nullopt},
        {"also when it is 0", 0, 0.0, QStringLiteral("0,00"), QStringLiteral("40"), "OKBtn", 40.0},
        {"another window starts empty", 1, std::nullopt, QString(), QStringLiteral("90"), "OKBtn", 90.0},
        {"the first window keeps its own", 0, std::nullopt, QStringLiteral("40,00"), QString(), "OKBtn", 40.0},
        {"a window made after the first closed starts empty", -1, std::nullopt, QString(), QString(), "CancelBtn", std::nullopt},
    };
    for (const Schritt& s : schritte) {
        SCOPED_TRACE(s.was);
        if (s.fenster < 0) {
            fenster[0].reset();
            aktiv(2);
        } else {
            aktiv(s.fenster);
        }
        Antwort a{s.tippen, s.knopf};
        a.planen();
        EXPECT_EQ(frage(QStringLiteral("Liter"), QStringLiteral("Betrag: 450,00 €"), s.vorgabe), s.ergebnis);
        EXPECT_TRUE(a.gesehen);
        EXPECT_EQ(a.gezeigt, s.gezeigt);
    }
}

}
}

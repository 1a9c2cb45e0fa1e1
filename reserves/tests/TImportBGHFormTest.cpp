// Splitting the house money of house 5 as a manager does it: the house selection,
// the split dialog with a typed planned allocation, and the apply.
#include "accounting/tests/Bildschirmfoto.h"
#include "core/CommandRegistry.h"
#include "core/TVars.h"
#include "core/ui/TNumberEdit.h"
#include "reserves/Hausgeldtrennung.h"
#include "reserves/tests/ReservesFixture.h"
#include "reserves/ui/ReservesRegistration.h"
#include "reserves/ui/TImpBGHObjektAuswahlForm.h"
#include "reserves/ui/TImportBGHForm.h"

#include <QApplication>
#include <QInputDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <functional>

namespace domv::test {
namespace {

class TImportBGHFormTest : public ReservesTest {
protected:
    void SetUp() override
    {
        ReservesTest::SetUp();
        db().execute(QStringLiteral("update OBJEKTE set BKVON = '2013-01-01', BKBIS = '2013-12-31', GA50 = 1000, LEVBANKNR2 = 1, "
                                    "OPLZORT = '12345 Lindenau' where ONR = 5"));
        db().execute(QStringLiteral("update KONTEN set KKSTNR = 1, KUSCHLNR1 = 50, KUSCHLNR2 = 0, KWBRUTTO = 12000 where ONR = 5 and KNR = 30000"));
        for (const auto& [knr, name] : {std::pair{200100, "Berg"}, std::pair{200200, "Acker"}}) {
            eigentuemer(knr, QString::fromUtf8(name), 100, QDate(2005, 1, 1));
            db().execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1) values (5, :K, 1, '2013-01-01', 300)"),
                         {{QStringLiteral("K"), knr}});
        }
        zahlung(200100, 15, 1500, QDate(2013, 3, 1));
        db().commitRetaining();
    }
    void TearDown() override
    {
        CommandRegistry::instance().remove(QStringLiteral("dxBarButtonHausgeldBGHTrennenClick"));
        ReservesTest::TearDown();
    }
    static QString zelle(QTableWidget* g, int r, int c) { return g && g->item(r, c) ? g->item(r, c)->text() : QString(); }
    // Runs each step on the next modal window that appears, in order.
    void nacheinander(QList<std::function<void(QWidget*)>> schritte)
    {
        auto* t = new QTimer(qApp);
        t->setInterval(20);
        auto liste = std::make_shared<QList<std::function<void(QWidget*)>>>(std::move(schritte));
        auto letztes = std::make_shared<QPointer<QWidget>>();
        QObject::connect(t, &QTimer::timeout, t, [t, liste, letztes] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w || w == letztes->data())
                return;
            *letztes = w;
            if (liste->isEmpty()) {
                t->deleteLater();
                return;
            }
            auto schritt = liste->takeFirst();
            schritt(w);
            if (liste->isEmpty())
                t->deleteLater();
        });
        t->start();
    }
};

TEST_F(TImportBGHFormTest, AManagerConvertsTheCurrentYearWithATypedAllocation)
{
    db().execute(QStringLiteral("insert into BGHUMSTELL (ONR, JAHR, STATUS) values (5, '2013', 0)"));
    db().commitRetaining();
    TImpBGHObjektAuswahlForm auswahl(db());
    auswahl.Heute = QDate(2013, 5, 15);
    auswahl.Laden();
    auto* liste = auswahl.findChild<QTableWidget*>(QStringLiteral("cxGrid"));
    ASSERT_EQ(liste->rowCount(), 1);
    EXPECT_EQ(zelle(liste, 0, 0), QStringLiteral("005 Lindenhof, Lindenstraße 1, 12345 Lindenau"));
    EXPECT_EQ(zelle(liste, 0, 1), QStringLiteral("2013"));
    EXPECT_EQ(zelle(liste, 0, 2), QStringLiteral("nicht umgestellt"));
    bild(auswahl, QStringLiteral("TImpBGHObjektAuswahlForm"));
    EXPECT_FALSE(liste->wordWrap());
    EXPECT_GE(liste->columnWidth(2), liste->fontMetrics().horizontalAdvance(QStringLiteral("nicht umgestellt"))) << "the status is not cut";

    bool gefahren = false;
    nacheinander({[&](QWidget* w) {
        auto* dlg = qobject_cast<TImportBGHForm*>(w);
        ASSERT_TRUE(dlg) << "the split dialog is not shown";
        gefahren = true;
        EXPECT_EQ(dlg->findChild<QLabel*>(QStringLiteral("lblObjekt"))->text(), QStringLiteral("Objekt: Lindenhof Lindenstraße 1, 12345 Lindenau"));
        EXPECT_EQ(dlg->findChild<QLabel*>(QStringLiteral("lblZeitraum"))->text(), QStringLiteral("Zeitraum: 01.01.2013 bis 31.12.2013"));
        auto* rl1 = dlg->findChild<TNumberEdit*>(QStringLiteral("edRL1"));
        EXPECT_DOUBLE_EQ(rl1->Value(), 12000); // the budget plan's amount
        EXPECT_TRUE(dlg->findChild<TNumberEdit*>(QStringLiteral("edRL2"))->isHidden());
        rl1->setText(QStringLiteral("4.800,00"));
        emit rl1->editingFinished();
        auto* vz = dlg->findChild<QTableWidget*>(QStringLiteral("cxGridVZ"));
        auto* umb = dlg->findChild<QTableWidget*>(QStringLiteral("cxGridUmbuchung"));
        EXPECT_FALSE(vz->isHidden());
        EXPECT_TRUE(vz->isColumnHidden(6)); // "Rueckl. (2)"
        ASSERT_EQ(vz->rowCount(), 2);
        // 480.00 a year, 40.00 a month; five months from January to May.
        EXPECT_EQ(zelle(vz, 0, 3), QStringLiteral("300,00"));
        EXPECT_EQ(zelle(vz, 0, 4), QStringLiteral("260,00"));
        EXPECT_EQ(zelle(vz, 0, 5), QStringLiteral("40,00"));
        EXPECT_EQ(zelle(vz, 0, 12), QStringLiteral("300,00"));
        EXPECT_EQ(zelle(umb, 0, 3), QStringLiteral("1.500,00"));
        EXPECT_EQ(zelle(umb, 0, 4), QStringLiteral("-200,00"));
        EXPECT_EQ(zelle(umb, 0, 5), QStringLiteral("200,00"));
        EXPECT_EQ(zelle(umb, 1, 5), QStringLiteral("0,00")); // Acker paid nothing
        EXPECT_EQ(zelle(umb, 2, 5), QStringLiteral("200,00")); // the footer
        auto* ok = dlg->findChild<QPushButton*>(QStringLiteral("cxButtonOK"));
        EXPECT_EQ(ok->text(), QStringLiteral("&Ergebnis in die Stammdaten übernehmen und umbuchen"));
        bild(*dlg, QStringLiteral("TImportBGHForm"));
        ok->click();
    }});
    auswahl.findChild<QPushButton*>(QStringLiteral("btnAktuell"))->click();
    ASSERT_TRUE(gefahren);
    EXPECT_TRUE(messages.contains(Hausgeldtrennung::kMsgAssistent));
    EXPECT_TRUE(messages.contains(QStringLiteral("Objekt 5 angepasst.")));
    EXPECT_TRUE(messages.contains(Hausgeldtrennung::kMsgKeineObjekte));
    EXPECT_EQ(zelle(liste, 0, 2), QStringLiteral("umgestellt"));
    EXPECT_EQ(value(QStringLiteral("select STATUS || '|' || RL1 from BGHUMSTELL where ONR = 5 and JAHR = '2013'")).toString(),
              QStringLiteral("1|4800.00"));
    EXPECT_EQ(value(QStringLiteral("select BETRAG1 from STAFFELVZ where ONR = 5 and KNR = 200200 and ZPOS = 2")).toDouble(), 40);
    bild(auswahl, QStringLiteral("TImpBGHObjektAuswahlForm_umgestellt"));

    // A second run of the converted year is refused.
    auswahl.findChild<QPushButton*>(QStringLiteral("btnAktuell"))->click();
    EXPECT_TRUE(messages.contains(Hausgeldtrennung::kMsgBereitsUmgestellt));
}

TEST_F(TImportBGHFormTest, AnEarlierYearFromTheCommandAndBackWithoutChange)
{
    registerReserves(nullptr);
    bool gefahren = false;
    nacheinander({
        [&](QWidget* w) {
            auto* auswahl = qobject_cast<TImpBGHObjektAuswahlForm*>(w);
            ASSERT_TRUE(auswahl) << "the house selection is not shown";
            // Opened for the first time: one row of the current year per owners' house.
            ASSERT_EQ(auswahl->zeilen().size(), 1);
            EXPECT_EQ(auswahl->zeilen()[0].JAHR, QString::number(QDate::currentDate().year()));
            QTimer::singleShot(0, auswahl, [auswahl] { auswahl->findChild<QPushButton*>(QStringLiteral("btnAlt"))->click(); });
        },
        [&](QWidget* w) {
            auto* frage = qobject_cast<QInputDialog*>(w);
            ASSERT_TRUE(frage) << "no year is asked for";
            EXPECT_EQ(frage->windowTitle(), QStringLiteral("Objekt 5"));
            EXPECT_EQ(frage->labelText(), QStringLiteral("Jahr: "));
            frage->setTextValue(QStringLiteral("13"));
            frage->accept();
        },
        [&](QWidget* w) {
            auto* frage = qobject_cast<QInputDialog*>(w);
            ASSERT_TRUE(frage) << "the year is not asked again";
            frage->setTextValue(QStringLiteral("2013"));
            frage->accept();
        },
        [&](QWidget* w) {
            auto* dlg = qobject_cast<TImportBGHForm*>(w);
            ASSERT_TRUE(dlg) << "the split dialog is not shown";
            gefahren = true;
            EXPECT_TRUE(dlg->findChild<QTableWidget*>(QStringLiteral("cxGridVZ"))->isHidden());
            EXPECT_EQ(dlg->findChild<QPushButton*>(QStringLiteral("cxButtonOK"))->text(), QStringLiteral("&Umbuchen (Hausgeld (-), Rücklagen)"));
            bild(*dlg, QStringLiteral("TImportBGHForm_frueheresJahr"));
            dlg->findChild<QPushButton*>(QStringLiteral("btnZurueck"))->click();
            QTimer::singleShot(0, [] {
                if (QWidget* a = QApplication::activeModalWidget())
                    if (auto* d = qobject_cast<QDialog*>(a))
                        d->reject();
            });
        },
    });
    CommandCall call;
    call.onr = 5;
    EXPECT_TRUE(CommandRegistry::instance().run(QStringLiteral("dxBarButtonHausgeldBGHTrennenClick"),
                                                QStringLiteral("Hausgeld in Hausgeld und Rücklagen trennen (BGH Urteil)"), call));
    ASSERT_TRUE(gefahren);
    EXPECT_TRUE(messages.contains(Hausgeldtrennung::msgKeinJahr(QStringLiteral("13"))));
    EXPECT_EQ(value(QStringLiteral("select STATUS from BGHUMSTELL where ONR = 5 and JAHR = '2013'")).toInt(), 2);
    EXPECT_EQ(anzahl(QStringLiteral("STAFFELVZ where ONR = 5 and ZPOS > 1")), 0);
    EXPECT_EQ(anzahl(QStringLiteral("BUCHUNG where TEXT starting with 'Umbuchung'")), 0);
}

}
}

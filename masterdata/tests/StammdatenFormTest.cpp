// The overview page of the tab "Verwaltung" as a user meets it: the houses with
// their units, the unit dialog from a unit row, the page "Heute" with its
// payment dates and reminders, and the popup of the houses grid.
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/datamod/TU2_DM.h"
#include "masterdata/tests/StammdatenFenster.h"
#include "masterdata/tests/UebersichtFixture.h"
#include "masterdata/ui/Stammdaten.h"
#include "masterdata/ui/TEStammDlg.h"
#include "masterdata/ui/TStammdatenForm.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QTreeWidget>

namespace domv {
namespace {

using test::control;

class StammdatenFormTest : public test::Uebersicht {
protected:
    QWidget hauptfenster;
    QGroupBox* suche = nullptr;

    void SetUp() override
    {
        Uebersicht::SetUp();
        StammdatenRegistrieren();
        Vars->Geldsymbol = QStringLiteral("€");
        suche = new QGroupBox(&hauptfenster);
        suche->setObjectName(QStringLiteral("cxGroupBoxSuchen"));
        suche->hide();
        // The main window's way of following the lists' cursors.
        U2_DM->AktObjektAnzeigen = [this](bool haus) {
            if (haus) {
                Vars->AktONR = U2_DM->ObjekteIBQuery.value(QStringLiteral("ONR")).toInt();
                Vars->AnzWohnungen = count(QStringLiteral("select count(*) from WOHNUNG where ONR=:O"), {{QStringLiteral("O"), Vars->AktONR}});
            } else
                Vars->AktENR = U2_DM->EinhIBQuery.value(QStringLiteral("ENR")).toInt();
        };
    }
    void TearDown() override
    {
        U2_DM->AktObjektAnzeigen = nullptr;
        U2_DM->ObjekteIBQuery.close();
        U2_DM->EinhIBQuery.close();
        Uebersicht::TearDown();
    }
    void hausliste()
    {
        Dataset& ds = U2_DM->ObjekteIBQuery;
        ds.close();
        ds.setParam(QStringLiteral("verwnr"), 1);
        ds.setParam(QStringLiteral("verwnr1"), 1);
        ds.open();
    }
    // The form shown with its houses tree laid out.
    QTreeView* objekteAnzeigen(TStammdatenForm& form)
    {
        form.show();
        QCoreApplication::processEvents();
        return control<QTreeView>(form, QStringLiteral("cxGridObjekte"));
    }
    QStringList texte(QTreeWidget* t)
    {
        QStringList out;
        for (int i = 0; i < t->topLevelItemCount(); ++i) {
            QTreeWidgetItem* g = t->topLevelItem(i);
            if (g->childCount() == 0)
                out << g->text(0) + u'|' + g->text(3);
            for (int c = 0; c < g->childCount(); ++c)
                out << g->child(c)->text(1) + u'|' + g->child(c)->text(3);
        }
        return out;
    }
};

TEST_F(StammdatenFormTest, TheHousesListOpensAUnitDialogFromAUnitRow)
{
    haus(1, 0, 1, QStringLiteral("Lindenhof"));
    haus(2, 2, 1, QStringLiteral("Parkhaus"));
    mieter(2, 1, QStringLiteral("Erster"));
    mieter(2, 4, QStringLiteral("Vierter"));
    hausliste();
    Vars->AktONR = 1;
    TStammdatenForm form(db(), &hauptfenster, nullptr);
    auto* grid = objekteAnzeigen(form);
    QAbstractItemModel* m = grid->model();
    ASSERT_EQ(m->rowCount(), 2);
    EXPECT_EQ(m->index(0, 0).data().toString(), QStringLiteral("001 "));
    EXPECT_EQ(m->index(1, 1).data().toString(), QStringLiteral("Parkhaus"));
    EXPECT_TRUE(grid->isExpanded(m->index(0, 0))) << "the current house opens";

    const QModelIndex haus2 = m->index(1, 0);
    grid->expand(haus2);
    ASSERT_EQ(m->rowCount(haus2), 3) << "the caption row and two units";
    EXPECT_EQ(m->index(0, 2, haus2).data().toString(), QStringLiteral("Name Bewohner"));
    const QModelIndex vierter = m->index(2, 0, haus2);
    EXPECT_EQ(m->index(2, 2, haus2).data().toString(), QStringLiteral("Vierter, Vorname"));
    screenshot(form, QStringLiteral("TStammdatenForm_Objekte"));

    int einheit = -1;
    test::beiDialog<TEStammDlg>([&](TEStammDlg& d) {
        einheit = d.Einheit;
        d.reject();
    });
    emit grid->doubleClicked(vierter);
    EXPECT_EQ(einheit, 4) << texts().join(u'\n').toStdString();
    EXPECT_EQ(Vars->AktONR, 2);
    EXPECT_EQ(Vars->AktENR, 4);
}

// Column widths come from the texts without shaping every cell: each text of
// every row, the last one too, still fits its column, whatever its letters.
TEST_F(StammdatenFormTest, EveryColumnFitsItsWidestTextDownToTheLastRow)
{
    const QStringList namen{QStringLiteral("iiiiiiiiiiiiiiiiiiiiiiiii"), QStringLiteral("AVAVAVAVAVAVAVAVAVAVAVAVA"),
                            QStringLiteral("Ärztehaus Öde Übergasse ß"), QStringLiteral("Haus – € 12 … „Linden“"),
                            QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWW")};
    for (int i = 0; i < namen.size(); ++i)
        haus(i + 1, 0, 1, namen[i], namen[namen.size() - 1 - i], QStringLiteral("12000 ") + namen[i].left(15));
    mieter(1, 1, QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMM"));
    mieter(1, 2, QStringLiteral("Šimák – Ørsted"));
    hausliste();
    Vars->AktONR = 1;
    TStammdatenForm form(db(), &hauptfenster, nullptr);
    auto* grid = objekteAnzeigen(form);
    QAbstractItemModel* m = grid->model();
    ASSERT_EQ(m->rowCount(), namen.size());
    ASSERT_EQ(m->rowCount(m->index(0, 0)), 3) << "the caption row and two units of the opened house";
    QFont fett = grid->font();
    fett.setBold(true);
    auto pruefen = [&](const QModelIndex& parent, int r, int einzug) {
        for (int c = 0; c < m->columnCount(); ++c) {
            const QModelIndex i = m->index(r, c, parent);
            const QFont f = i.data(Qt::FontRole).isValid() ? i.data(Qt::FontRole).value<QFont>() : grid->font();
            const int noetig = QFontMetrics(f).horizontalAdvance(i.data().toString()) + (c == 0 ? einzug : 0);
            EXPECT_GE(grid->columnWidth(c), noetig) << "row " << r << " column " << c << ": " << i.data().toString().toStdString();
        }
    };
    for (int r = 0; r < m->rowCount(); ++r) {
        pruefen({}, r, 0);
        for (int e = 0; e < m->rowCount(m->index(r, 0)); ++e)
            pruefen(m->index(r, 0), e, 2 * grid->indentation());
    }
}

TEST_F(StammdatenFormTest, TermineShowsTodayUnlessTheSearchIsOpen)
{
    haus(1);
    hausliste();
    hauptfenster.show();
    TStammdatenForm form(db(), &hauptfenster, nullptr);
    form.show();
    suche->show();
    form.TermineClick();
    EXPECT_EQ(form.seite(), TStammdatenForm::SeiteObjekte);
    EXPECT_TRUE(said(QStringLiteral("Bitte zuerst die Suche beenden.")));
    suche->hide();
    auto* suchfeld = new QWidget(&hauptfenster);
    suchfeld->setObjectName(QStringLiteral("SuchF4Edit"));
    suchfeld->show();
    form.TermineClick();
    EXPECT_EQ(form.seite(), TStammdatenForm::SeiteHeute);
    EXPECT_FALSE(suchfeld->isVisible()) << "the main window's search field gives way to today's page";
    // No payment date: one line says so and nothing is written.
    EXPECT_EQ(texte(control<QTreeWidget>(form, QStringLiteral("cxGridZahlungstermine"))), (QStringList{"Keine Zahlungen|"}));
    EXPECT_EQ(count(QStringLiteral("select count(*) from ZTERMIN")), 0);
    control<QLabel>(form, QStringLiteral("cxLabelZurueck"))->linkActivated(QStringLiteral("#"));
    EXPECT_EQ(form.seite(), TStammdatenForm::SeiteObjekte);
    EXPECT_TRUE(suchfeld->isVisible());
    // The main window's search shortcut leads back from "Heute" by name.
    form.TermineClick();
    EXPECT_TRUE(QMetaObject::invokeMethod(&form, "HauslisteZeigen"));
    EXPECT_EQ(form.seite(), TStammdatenForm::SeiteObjekte);
    // Closing the program: the notice alone.
    EXPECT_TRUE(QMetaObject::invokeMethod(&form, "BeendenZeigen"));
    EXPECT_EQ(form.seite(), TStammdatenForm::SeiteBeenden);
    EXPECT_TRUE(control<QGroupBox>(form, QStringLiteral("cxGroupBoxBeenden"))->isVisible());
    EXPECT_FALSE(control<QWidget>(form, QStringLiteral("PanelKopf"))->isVisible());
}

TEST_F(StammdatenFormTest, TodayShowsPaymentsInTheCurrencyAndCountsTheReminders)
{
    const QDate heute = QDate::currentDate();
    haus(1, 2);
    mieter(1, 1, QStringLiteral("Geht"), QDate(2020, 1, 1), heute.addDays(25));
    mieter(1, 2, QStringLiteral("AuchWeg"), QDate(2020, 1, 1), heute.addDays(3));
    eigentuemer(1, 1, QStringLiteral("Verkauft"), QDate(2019, 1, 1), heute.addDays(12));
    staffeln(1, 100100, 1, {{QDate(2020, 1, 1), 500}, {heute.addDays(1), 550}});
    staffeln(1, 100200, 1, {{QDate(2020, 1, 1), 500}, {heute.addDays(2), 520}});
    zahlung(1, 1, heute, 100, 1, QStringLiteral("Kopf"));
    zahlung(2, 1, heute, 50, 1, QStringLiteral("Teil"));
    zahlung(3, 1, heute.addDays(3), 12.5, {}, QStringLiteral("Einzeln"));
    Vars->Geldsymbol = QStringLiteral("CHF");
    hausliste();
    TStammdatenForm form(db(), &hauptfenster, nullptr);
    form.show();
    form.SeiteZeigen(TStammdatenForm::SeiteHeute);
    const QStringList zeilen = texte(control<QTreeWidget>(form, QStringLiteral("cxGridZahlungstermine")));
    EXPECT_EQ(zeilen, (QStringList{"Kopf|150,00 CHF", "Einzeln|12,50 CHF"}));

    auto* auszug = control<QComboBox>(form, QStringLiteral("cxComboBoxAuszugTage"));
    auszug->setCurrentText(QStringLiteral("30"));
    EXPECT_EQ(control<QLabel>(form, QStringLiteral("cxLabelAuszug"))->text(), QStringLiteral("3 Wohnungswechsel"));
    auto* menue = control<QMenu>(form, QStringLiteral("PopupMenuAuszug"));
    EXPECT_EQ(menue->actions().at(0)->text(), QStringLiteral("Ein- Auszugsliste für Bewohner ( 2 Wechsel)"));
    EXPECT_EQ(menue->actions().at(1)->text(), QStringLiteral("Ein- Auszugsliste für Eigentümer ( 1 Wechsel)"));
    EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("VOREINSTELLUNEN"), QStringLiteral("ERINNERUNGAUSZUGTAGE"), -1),
              auszug->currentIndex());
    auto* staffel = control<QComboBox>(form, QStringLiteral("cxComboBoxStaffelTage"));
    staffel->setCurrentText(QStringLiteral("2"));
    EXPECT_EQ(control<QLabel>(form, QStringLiteral("cxLabelStaffel"))->text(), QStringLiteral("2 Staffelmieterhöhungen"));
    staffel->setCurrentText(QStringLiteral("1"));
    EXPECT_EQ(control<QLabel>(form, QStringLiteral("cxLabelStaffel"))->text(), QStringLiteral("1 Staffelmieterhöhungen"));
    screenshot(form, QStringLiteral("TStammdatenForm_Heute"));

    // "Zahlungstermine bearbeiten/sollstellen": the payment planner, then the dates again.
    int planer = -1;
    CommandRegistry::instance().add(QStringLiteral("TTermListDlg"), [&](CommandCall& c) {
        planer = c.modus;
        zahlung(4, 1, heute.addDays(-2), 7, {}, QStringLiteral("Neu"));
    });
    control<QPushButton>(form, QStringLiteral("cxButtonZahlungstermine"))->click();
    CommandRegistry::instance().remove(QStringLiteral("TTermListDlg"));
    EXPECT_EQ(planer, 0);
    EXPECT_EQ(texte(control<QTreeWidget>(form, QStringLiteral("cxGridZahlungstermine"))).first(), QStringLiteral("Neu|7,00 CHF"));

    // The move-out list opens for the reminder's window, all houses.
    CommandCall gesehen;
    QDate von, bis;
    bool flag = false;
    CommandRegistry::instance().add(QStringLiteral("ListeAnzeigen"), [&](CommandCall& c) {
        gesehen = c;
        von = Vars->ErinnerungVon;
        bis = Vars->ErinnerungBis;
        flag = Vars->ErinnerungsListe;
    });
    menue->actions().at(1)->trigger();
    CommandRegistry::instance().remove(QStringLiteral("ListeAnzeigen"));
    EXPECT_EQ(gesehen.gruppe, 2);
    EXPECT_EQ(gesehen.typ, 7);
    EXPECT_TRUE(flag);
    EXPECT_EQ(von, heute);
    EXPECT_EQ(bis, heute.addDays(30));
    EXPECT_FALSE(Vars->ErinnerungsListe);

    // The stored day choices and the staff read at the show come back with the
    // next page, even when "Heute" is first shown after the staff changed.
    Vars->SaveStatusMemo({QStringLiteral("Meier"), QStringLiteral(" "), QStringLiteral("Schulze ")}, QStringLiteral("TERMBEAR"), db());
    TStammdatenForm wieder(db(), &hauptfenster, nullptr);
    wieder.show();
    Vars->SaveStatusMemo({QStringLiteral("Später")}, QStringLiteral("TERMBEAR"), db());
    wieder.SeiteZeigen(TStammdatenForm::SeiteHeute);
    EXPECT_EQ(control<QComboBox>(wieder, QStringLiteral("cxComboBoxAuszugTage"))->currentText(), QStringLiteral("30"));
    EXPECT_EQ(control<QComboBox>(wieder, QStringLiteral("cxComboBoxStaffelTage"))->currentText(), QStringLiteral("1"));
    auto* bearbeiter = control<QComboBox>(wieder, QStringLiteral("cxComboBoxBearbeiter"));
    QStringList namen;
    for (int i = 0; i < bearbeiter->count(); ++i)
        namen << bearbeiter->itemText(i);
    EXPECT_EQ(namen, (QStringList{"<alle>", "Meier", "Schulze"}));
    EXPECT_EQ(IniFile(TVars::DomvIniFileName()).readInteger(QStringLiteral("VOREINSTELLUNEN"), QStringLiteral("ERINNERUNGAUSZUGTAGE"), -1),
              auszug->currentIndex());
}

TEST_F(StammdatenFormTest, PopupEnablesTheAccountItemsByTheHousesKind)
{
    haus(1, 1, 1, QStringLiteral("WEG"));
    haus(2, 2, 1, QStringLiteral("Gemischt"));
    mieter(1, 3, QStringLiteral("Mieter1"));
    eigentuemer(1, 3, QStringLiteral("Besitzer1"));
    mieter(2, 3, QStringLiteral("Mieter2"));
    eigentuemer(2, 3, QStringLiteral("Besitzer2"));
    hausliste();
    TStammdatenForm form(db(), &hauptfenster, nullptr);
    form.show();
    auto* grid = control<QTreeView>(form, QStringLiteral("cxGridObjekte"));
    QAbstractItemModel* m = grid->model();
    struct Fall {
        int zeile;
        bool bew;
        const char* bewText;
        const char* eigText;
    };
    const Fall faelle[] = {{0, false, "Kontoauszug Bewohner", "Kontoauszug E.003.00 Besitzer1"},
                           {1, true, "Kontoauszug B.003.00 Mieter2", "Kontoauszug E.003.00 Besitzer2"}};
    for (const Fall& f : faelle) {
        const QModelIndex haus = m->index(f.zeile, 0);
        grid->expand(haus);
        grid->setCurrentIndex(m->index(1, 0, haus));
        form.kontextmenueVorbereiten();
        QMenu* p = form.kontextmenue();
        auto item = [p](const char* n) { return p->findChild<QAction*>(QString::fromLatin1(n)); };
        EXPECT_EQ(item("KontoauszugBewohner")->isEnabled(), f.bew) << f.zeile;
        EXPECT_EQ(item("ZahlungsuebersichtBewohner")->isEnabled(), f.bew) << f.zeile;
        EXPECT_TRUE(item("KontoauszugEigentuemer")->isEnabled()) << f.zeile;
        EXPECT_TRUE(item("ZahlungsuebersichtEigentuemer")->isEnabled()) << f.zeile;
        EXPECT_EQ(item("KontoauszugBewohner")->text(), QString::fromUtf8(f.bewText));
        EXPECT_EQ(item("KontoauszugEigentuemer")->text(), QString::fromUtf8(f.eigText));
    }
    // The owner's statement of the focused unit opens through the lists.
    CommandCall gesehen;
    CommandRegistry::instance().add(QStringLiteral("ListeAnzeigen"), [&](CommandCall& c) { gesehen = c; });
    form.kontextmenue()->findChild<QAction*>(QStringLiteral("KontoauszugEigentuemer"))->trigger();
    CommandRegistry::instance().remove(QStringLiteral("ListeAnzeigen"));
    EXPECT_EQ(gesehen.gruppe, 0);
    EXPECT_EQ(gesehen.typ, 1);
    EXPECT_EQ(gesehen.knr, 200300);
    EXPECT_EQ(gesehen.onr, 2);
    EXPECT_EQ(Vars->GewaehltKNR, 200300);
}

}
}

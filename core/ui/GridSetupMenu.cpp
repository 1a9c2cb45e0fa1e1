#include "core/ui/GridSetupMenu.h"
#include "core/Messages.h"
#include "core/TVarsMessages.h"
#include "core/ui/GruppierteListe.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTableView>

namespace domv {

QTableView* AktGrid = nullptr;
QPointer<GruppierteListe> AktGruppierteListe;

namespace {
struct Menu {
    QMenu* menu = nullptr;
    QAction* indikator = nullptr;
    QAction* gitterlinien = nullptr;
    QAction* aufBreite = nullptr;
    QAction* optimal = nullptr;
    QAction* gruppieren = nullptr;
};

Menu& instance()
{
    static Menu m;
    if (m.menu)
        return m;
    m.menu = new QMenu;
    m.menu->setObjectName(QStringLiteral("dxRibbonPopupMenuGridSetup"));
    auto check = [&](const char* name, const QString& text) {
        QAction* a = m.menu->addAction(text);
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        QObject::connect(a, &QAction::toggled, [] { ApplyGridSetupButtons(AktGrid); });
        return a;
    };
    m.indikator = check("dxBarButtonIndikator", QStringLiteral("Indikator anzeigen"));
    m.gitterlinien = check("dxBarButtonGitterlinien", QStringLiteral("Gitterlinien anzeigen"));
    m.aufBreite = check("dxBarButtonAufBreiteAnpassen", QStringLiteral("Spaltenbreite auf Fensterbreite anpassen"));
    m.optimal = m.menu->addAction(QStringLiteral("Spaltenbreite an Inhalt anpassen (optimale Breite)"));
    m.optimal->setObjectName(QStringLiteral("dxBarButtonOptimaleSpaltenbreite"));
    QObject::connect(m.optimal, &QAction::triggered, [] {
        if (!AktGrid)
            return;
        TVarsMessages::SetColumnsToWidth(AktGrid, false);
        AktGrid->resizeColumnsToContents();
    });
    // Grouping switches the current grouped list's groups (plain grids have none).
    m.gruppieren = m.menu->addAction(QStringLiteral("Gruppieren"));
    m.gruppieren->setObjectName(QStringLiteral("dxBarButtonGruppieren"));
    m.gruppieren->setToolTip(QStringLiteral("Nach einer bestimmten Spalte gruppieren"));
    m.menu->setToolTipsVisible(true);
    m.gruppieren->setCheckable(true);
    m.gruppieren->setEnabled(false);
    QObject::connect(m.gruppieren, &QAction::toggled, [](bool an) {
        if (AktGruppierteListe)
            AktGruppierteListe->setGruppiert(an);
    });
    m.menu->addSeparator();
    QAction* sort = m.menu->addAction(QStringLiteral("Sortieren"));
    sort->setObjectName(QStringLiteral("dxBarButtonSortierenInfo"));
    QObject::connect(sort, &QAction::triggered, [] {
        MsgDlg(QStringLiteral("Klicken Sie einfach auf die Spaltenüberschrift, um die Liste nach dieser Spalte zu "
                              "sortieren."),
               MsgKind::Information);
    });
    QAction* filter = m.menu->addAction(QStringLiteral("Filtern"));
    filter->setObjectName(QStringLiteral("dxBarButtonFilterInfo"));
    QObject::connect(filter, &QAction::triggered, [] {
        MsgDlg(QStringLiteral("Klicken Sie einfach auf den Pfeil in der Spaltenüberschrift. Sie können dann\r"
                              "nur die Daten anklicken, die Sie in der Liste sehen wollen."),
               MsgKind::Information);
    });
    // Opening shows the states of the current grid.
    QObject::connect(m.menu, &QMenu::aboutToShow, [] {
        Menu& mm = instance();
        mm.gruppieren->blockSignals(true);
        mm.gruppieren->setEnabled(!AktGruppierteListe.isNull());
        mm.gruppieren->setChecked(AktGruppierteListe && AktGruppierteListe->gruppiert());
        mm.gruppieren->blockSignals(false);
        if (!AktGrid)
            return;
        for (QAction* a : {mm.indikator, mm.gitterlinien, mm.aufBreite})
            a->blockSignals(true);
        mm.indikator->setChecked(AktGrid->verticalHeader()->isVisible());
        mm.gitterlinien->setChecked(AktGrid->showGrid());
        mm.aufBreite->setChecked(TVarsMessages::ColumnsToWidth(AktGrid));
        for (QAction* a : {mm.indikator, mm.gitterlinien, mm.aufBreite})
            a->blockSignals(false);
    });
    return m;
}
}

QMenu* gridSetupMenu()
{
    return instance().menu;
}

void ApplyGridSetupButtons(QTableView* grid)
{
    if (!grid)
        return;
    const Menu& m = instance();
    TVarsMessages::SetColumnsToWidth(grid, m.aufBreite->isChecked());
    grid->verticalHeader()->setVisible(m.indikator->isChecked());
    grid->setShowGrid(m.gitterlinien->isChecked());
}

}

#include "core/ui/TVarsMessages_Look.h"
#include "core/AppStyles.h"
#include "core/FormGeometry.h"
#include "core/GridSort.h"
#include "core/IniFile.h"
#include "core/db/Dataset.h"
#include "core/TVars.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QTableView>

namespace domv {

namespace {
constexpr const char* kLookProperty = "domvLook";

QSize screenSize(QWidget* w)
{
    QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().size() : QSize(1024, 768);
}

FormGeometry currentGeometry(QWidget* form)
{
    FormGeometry g;
    g.maximized = form->isMaximized() || (form->windowState() & Qt::WindowMaximized);
    // The frame's position, as move() takes it back; geometry() would be the
    // client area's and let the window creep by its frame on every reopening.
    g.normal = form->normalGeometry().isValid() && g.maximized ? form->normalGeometry()
                                                               : QRect(form->pos(), form->size());
    return g;
}

void applyGeometry(QWidget* form, const FormGeometry& g)
{
    form->setWindowState(form->windowState() & ~Qt::WindowMaximized);
    form->resize(g.normal.size());
    form->move(g.normal.topLeft());
    if (g.maximized)
        form->setWindowState(form->windowState() | Qt::WindowMaximized);
}
}

void applyApplicationStyle(int nr)
{
    AnwendungsStil = (nr >= 0 && nr < kStyleCount) ? nr : kDefaultStyle;
    const AppStyle& s = appStyle(AnwendungsStil);
    QPalette pal = QApplication::palette();
    // A new application palette reaches every widget; the same colours again need not.
    if (pal.color(QPalette::AlternateBase) != s.oddRow) {
        pal.setColor(QPalette::AlternateBase, s.oddRow);
        QApplication::setPalette(pal);
    }
    for (QWidget* w : QApplication::allWidgets())
        if (w->property(kLookProperty).toBool())
            TVarsMessages::ApplyVistaLook(w);
}

void FocusNextControl(QWidget* from)
{
    if (!from)
        return;
    QWidget* window = from->window();
    QWidget* w = from->nextInFocusChain();
    while (w && w != from) {
        if (w->window() == window && w->isVisibleTo(window) && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)
            && !w->focusProxy()) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
        w = w->nextInFocusChain();
    }
}

void TVarsMessages::ApplyVistaLook(QWidget* component)
{
    if (!component)
        return;
    const AppStyle& s = appStyle(AnwendungsStil);
    component->setProperty(kLookProperty, true);
    // A page inside a window of the look has its colours already. A palette of
    // its own would give each of its controls a palette of their own, and the
    // style draws the cached pictures of buttons and boxes anew for every new one.
    QPalette p = component->palette();
    if (p.color(QPalette::Window) != s.dialogBackground || p.color(QPalette::AlternateBase) != s.oddRow) {
        p.setColor(QPalette::Window, s.dialogBackground);
        p.setColor(QPalette::AlternateBase, s.oddRow);
        component->setPalette(p);
    }
    component->setAutoFillBackground(true);
}

void TVarsMessages::LoadFormSize(const QString& section, QWidget* form)
{
    if (!form)
        return;
    const IniFile ini(formsIniPath());
    applyGeometry(form, loadFormSize(ini, section, currentGeometry(form), screenSize(form)));
}

void TVarsMessages::LoadFormPos(const QString& section, QWidget* form)
{
    if (!form)
        return;
    const IniFile ini(formsIniPath());
    applyGeometry(form, loadFormPos(ini, section, currentGeometry(form)));
}

void TVarsMessages::SaveFormPos(const QString& section, QWidget* form)
{
    if (!form)
        return;
    IniFile ini(formsIniPath());
    std::optional<bool> bruttoNetto;
    if (Vars)
        bruttoNetto = Vars->BruttoNetto;
    saveFormPos(ini, section, currentGeometry(form), bruttoNetto);
}

void TVarsMessages::ApplySizeRules(QWidget* form, QSize minimum)
{
    if (!form)
        return;
    form->setMinimumSize(minimumForScreen(minimum, screenSize(form)));
    form->setMaximumSize(kMaxFormWidth, kMaxFormHeight);
}

void TVarsMessages::LoadGridOptions(QTableView* grid)
{
    if (!grid)
        return;
    const GridOptions o = loadGridOptions(grid->objectName());
    const QByteArray layout = loadViewLayout(grid->objectName());
    if (!layout.isEmpty())
        grid->horizontalHeader()->restoreState(layout); // a broken layout leaves the designed one
    SetColumnsToWidth(grid, o.autoWidth);
    grid->verticalHeader()->setVisible(o.indicator);
    grid->setShowGrid(o.gridLines);
}

void TVarsMessages::SetColumnsToWidth(QTableView* grid, bool on)
{
    if (!grid)
        return;
    // Equal shares of the width (a stretch of every column) cut texts: the columns
    // keep their widths and the last visible one fills the window.
    grid->setProperty("domvSpaltenAufBreite", on);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grid->horizontalHeader()->setStretchLastSection(on);
}

bool TVarsMessages::ColumnsToWidth(const QTableView* grid)
{
    if (!grid)
        return false;
    const QVariant v = grid->property("domvSpaltenAufBreite");
    if (v.isValid())
        return v.toBool();
    return grid->horizontalHeader()->count() > 0 && grid->horizontalHeader()->sectionResizeMode(0) == QHeaderView::Stretch;
}

void TVarsMessages::SaveGridOptions(QTableView* grid)
{
    if (!grid)
        return;
    GridOptions o;
    o.autoWidth = grid->horizontalHeader()->count() == 0 || ColumnsToWidth(grid);
    o.indicator = grid->verticalHeader()->isVisible();
    o.gridLines = grid->showGrid();
    saveGridOptions(grid->objectName(), o);
    saveViewLayout(grid->objectName(), grid->horizontalHeader()->saveState());
}

bool TVarsMessages::EnterToTab(QWidget* sender, QKeyEvent* key, QWidget* window)
{
    if (!key || (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter))
        return false;
    QWidget* from = sender ? sender : (window ? window->focusWidget() : nullptr);
    FocusNextControl(from);
    key->accept();
    return true;
}

QPoint TVarsMessages::ControlScreenPos(QWidget* control)
{
    return control ? control->mapToGlobal(QPoint(0, 0)) : QPoint();
}

void TVarsMessages::FillBuchungstexte(QComboBox* combo, int haus, int konto, Database& db)
{
    if (!combo)
        return;
    combo->clear();
    combo->addItems(Buchungstexte(haus, konto, db));
}

bool TVarsMessages::GridSortToOrderBy(QTableView* view)
{
    auto* ds = view ? qobject_cast<Dataset*>(view->model()) : nullptr;
    if (!ds)
        return false;
    const QHeaderView* h = view->horizontalHeader();
    const int section = h->sortIndicatorSection();
    const QStringList fields = ds->fieldNames();
    if (section < 0 || section >= fields.size())
        return false;
    return domv::GridSortToOrderBy({{fields[section], 0, h->sortIndicatorOrder() == Qt::DescendingOrder}}, *ds);
}

void TVarsMessages::ConnectGridSort(QTableView* view)
{
    if (!view)
        return;
    QHeaderView* h = view->horizontalHeader();
    h->setSectionsClickable(true);
    h->setSortIndicatorShown(true);
    h->setSortIndicator(-1, Qt::AscendingOrder);
    QObject::connect(h, &QHeaderView::sortIndicatorChanged, view, [view] { GridSortToOrderBy(view); });
}

bool TVarsMessages::HausComboSelect(QComboBox* combo)
{
    if (!combo)
        return false;
    int onr = HausNrAusText(combo->currentText());
    if (!pickHaus(onr))
        return false;
    for (int i = 0; i < combo->count(); ++i)
        if (HausNrAusText(combo->itemText(i)) == onr) {
            combo->setCurrentIndex(i);
            break;
        }
    return true;
}

}

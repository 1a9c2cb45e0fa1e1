#pragma once
#include "core/Messages.h"

#include <QPoint>
#include <QSize>
#include <QStringList>
#include <functional>

class QWidget;
class QKeyEvent;
class QTableView;
class QComboBox;

namespace domv {

class Database;
class Dataset;
class SortableQuery;
struct GridSortColumn;

// The message routines, form look and geometry and the
// shared entry routines that every subsystem reaches as TVars::Name. TVars
// derives from this class (the standard message texts are its fields). The routines that take a widget are defined in
// core/ui (link domv_core_ui to use them).
class TVarsMessages {
public:
    // Message box: kind, help context and buttons as the callers pass them.
    static int MsgDlg(const QString& text, MsgKind kind, int helpContext, MsgButtons buttons);
    static int MsgDlg(const QString& text, MsgKind kind, MsgButtons buttons = MsgButton::OK, int helpContext = 0);
    // Task dialog; buttonFlags of TaskButtonFlag.
    static int TaskMsgDlg(const QString& instruction, const QString& content, int buttonFlags, MsgKind kind,
                          const QString& title = {});

    // Look: the form colour of the current style (AnwendungsStil) and the
    // program's font for a form and everything it owns.
    static void ApplyVistaLook(QWidget* component);

    // Geometry kept per user in "DOMVFORMS.INI".
    static void LoadFormSize(const QString& section, QWidget* form);
    static void LoadFormPos(const QString& section, QWidget* form);
    static void SaveFormPos(const QString& section, QWidget* form);
    // Minimum size of a resizable window (reduced on small screens) and the
    // maximum of 2048 by 2048.
    static void ApplySizeRules(QWidget* form, QSize minimum);

    // Grid options and view layouts kept per user in "CXGRIDS.INI"; the grid's
    // object name names its section.
    static void LoadGridOptions(QTableView* grid);
    static void SaveGridOptions(QTableView* grid);
    // "Spaltenbreite auf Fensterbreite anpassen": the columns keep the widths their
    // window gave them (never squeezed below header and content), the last one takes
    // what is left of the window's width.
    static void SetColumnsToWidth(QTableView* grid, bool on);
    static bool ColumnsToWidth(const QTableView* grid);

    // Rewrites the last line of the dataset's select with the columns' sort and
    // reopens it when that changed; true when it did.
    static bool GridSortToOrderBy(const QList<GridSortColumn>& columns, SortableQuery& dataset);
    static bool GridSortToOrderBy(const QList<GridSortColumn>& columns, Dataset& dataset);
    // A grid over a dataset: the column sorted by its header click.
    static bool GridSortToOrderBy(QTableView* view);
    // Lets the header clicks of a grid over a dataset sort it through its select.
    static void ConnectGridSort(QTableView* view);

    // Enter moves the focus to the next control of the window and is consumed
    // (true); any other key goes on (false).
    static bool EnterToTab(QWidget* sender, QKeyEvent* key, QWidget* window);
    // Screen position of the control's top-left corner.
    static QPoint ControlScreenPos(QWidget* control);

    // The account-class choice of a window for a group (0 rental management,
    // 1 owners' association, 2 both): refills items when the group changed and
    // returns the index to select, carried over from the old one or decided by
    // the account's class. Needs Vars (the class lists), and the database when an
    // account is given (without one that throws DbError).
    static int FillKontenklassenList(int neueGruppe, int alteGruppe, int konto, int haus, int alterIndex,
                                     QStringList& items, Database* db = nullptr);
    // The group code of the account lists for a class text.
    static int KontenklasseAusText(const QString& text);
    // The account's own booking texts, then the standard income texts (class 19)
    // or expense texts of Vars.
    static QStringList Buchungstexte(int haus, int konto, Database& db);
    static void FillBuchungstexte(QComboBox* combo, int haus, int konto, Database& db);
    // House combos: items begin with the house number in three digits. Opens the
    // shared house picker preset to the selected house; on OK selects the item of
    // the chosen house and returns true.
    static bool HausComboSelect(QComboBox* combo);
    // The house picker of the master data, registered at start: preset house in,
    // chosen house out; false when cancelled.
    using HausPicker = std::function<bool(int& onr)>;
    static void setHausPicker(HausPicker picker);
    static bool pickHaus(int& onr);
    static bool hasHausPicker();
    // The house number of a house combo item; -1 when it does not start with one.
    static int HausNrAusText(const QString& item);

    // A change handler shared by several data edits; does nothing.
    static void DummyDBEdit(QWidget*) {}
};

}

#pragma once
#include "core/Messages.h"

#include <QPoint>
#include <QSize>

class QWidget;
class QKeyEvent;
class QTableView;

namespace domv {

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

    // Rewrites the last line of the dataset's select with the columns' sort and
    // reopens it when that changed; true when it did.
    static bool GridSortToOrderBy(const QList<GridSortColumn>& columns, SortableQuery& dataset);
    static bool GridSortToOrderBy(const QList<GridSortColumn>& columns, Dataset& dataset);

    // Enter moves the focus to the next control of the window and is consumed
    // (true); any other key goes on (false).
    static bool EnterToTab(QWidget* sender, QKeyEvent* key, QWidget* window);
    // Screen position of the control's top-left corner.
    static QPoint ControlScreenPos(QWidget* control);
};

}

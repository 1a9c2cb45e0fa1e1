#include "core/TVarsMessages.h"
#include "core/GridSort.h"

namespace domv {

int TVarsMessages::MsgDlg(const QString& text, MsgKind kind, int helpContext, MsgButtons buttons)
{
    return domv::MsgDlg(text, kind, buttons, helpContext);
}

int TVarsMessages::MsgDlg(const QString& text, MsgKind kind, MsgButtons buttons, int helpContext)
{
    return domv::MsgDlg(text, kind, buttons, helpContext);
}

int TVarsMessages::TaskMsgDlg(const QString& instruction, const QString& content, int buttonFlags, MsgKind kind,
                              const QString& title)
{
    return domv::TaskMsgDlg(instruction, content, buttonFlags, kind, title);
}

bool TVarsMessages::GridSortToOrderBy(const QList<GridSortColumn>& columns, SortableQuery& dataset)
{
    return domv::GridSortToOrderBy(columns, dataset);
}

bool TVarsMessages::GridSortToOrderBy(const QList<GridSortColumn>& columns, Dataset& dataset)
{
    return domv::GridSortToOrderBy(columns, dataset);
}

}

/*
 * Turns a QLabel into a link-like control that emits clicked() on a left press and underlines its
 * text while the mouse is over it.
 */
#include "shell/ui/CommandLabel.h"

#include <QMouseEvent>

namespace domv {

CommandLabel::CommandLabel(const QString& text, bool bold, QWidget* parent)
    : QLabel(text, parent)
    , m_bold(bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

void CommandLabel::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        emit clicked();
    QLabel::mousePressEvent(e);
}

void CommandLabel::enterEvent(QEnterEvent* e)
{
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    QLabel::enterEvent(e);
}

void CommandLabel::leaveEvent(QEvent* e)
{
    QFont f = font();
    f.setUnderline(false);
    // Sets the constructor's weight again, so hovering always ends in m_bold.
    f.setBold(m_bold);
    setFont(f);
    QLabel::leaveEvent(e);
}

}

#include "core/ui/TNumberEdit.h"
#include "core/DisplayFormat.h"
#include "core/ui/TVarsMessages_Look.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace domv {

TNumberEdit::TNumberEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    resize(121, 25);
    UpdateFormat();
}

void TNumberEdit::setValue(double v)
{
    if (v == m_value)
        return;
    m_value = v;
    ShowValue();
}

void TNumberEdit::setDisplayFormat(const QString& f)
{
    if (f == m_format)
        return;
    m_format = f;
    ShowValue();
}

void TNumberEdit::setEntryRequired(TNumberEditType t)
{
    m_type = t;
    UpdateFormat();
}

void TNumberEdit::UpdateFormat()
{
    m_format = defaultDisplayFormat(m_type);
    ShowValue();
}

void TNumberEdit::ShowValue()
{
    // An empty field stays empty while its value is 0.
    if (m_value == 0.0 && text().isEmpty())
        return;
    setText(formatFloat(m_format, m_value));
}

void TNumberEdit::ParseText()
{
    const std::optional<double> v = parseNumberText(text());
    if (!v) {
        QApplication::beep();
        return;
    }
    m_value = *v;
}

void TNumberEdit::focusInEvent(QFocusEvent* e)
{
    QLineEdit::focusInEvent(e);
    // After the mouse click that brought the focus has placed the cursor.
    QTimer::singleShot(0, this, [this] {
        if (hasFocus())
            selectAll();
    });
    selectAll();
}

void TNumberEdit::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    ParseText();
    ShowValue();
}

void TNumberEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        FocusNextControl(this);
        e->accept();
        return;
    }
    const QString t = e->text();
    const bool ctrl = e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if (!ctrl && t.size() == 1 && t[0].isPrint()) {
        const int selStart = hasSelectedText() ? selectionStart() : cursorPosition();
        const int selLength = hasSelectedText() ? int(selectedText().size()) : 0;
        if (!numberKeyAccepted(m_type, text(), selStart, selLength, t[0])) {
            e->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(e);
}

}

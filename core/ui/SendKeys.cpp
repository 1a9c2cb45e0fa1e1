/*
 * Plays a parsed key string into the focused widget as pairs of press and release events. Parser
 * errors are shown first, and the strokes that were parsed are sent even then.
 */
#include "core/ui/SendKeys.h"
#include "core/Messages.h"
#include "core/SendKeysParser.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace domv {

namespace {
void showError(const QString& text)
{
    Message m;
    m.text = text;
    m.title = QStringLiteral("SendKeys");
    m.kind = MsgKind::Custom;
    showMessage(m);
}
}

bool SendKeys(const QString& keys, bool wait)
{
    const ParsedKeys parsed = parseSendKeys(keys);
    for (const QString& e : parsed.errors)
        showError(e);
    for (const KeyStroke& s : parsed.strokes) {
        // Looked up again for each stroke, because the one before may have moved the focus or
        // closed the window.
        QObject* target = QApplication::focusWidget();
        if (!target)
            target = QApplication::activeWindow();
        if (!target)
            break;
        const auto mods = Qt::KeyboardModifiers(s.modifiers);
        // Strokes with Ctrl or Alt carry no text, so an edit does not insert their letter.
        const QString text = (mods & (Qt::ControlModifier | Qt::AltModifier)) ? QString() : s.text;
        QKeyEvent press(QEvent::KeyPress, s.key, mods, text);
        QCoreApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, s.key, mods, text);
        QCoreApplication::sendEvent(target, &release);
        if (wait)
            QCoreApplication::processEvents();
    }
    return parsed.ok;
}

}

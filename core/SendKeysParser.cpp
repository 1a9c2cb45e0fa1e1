#include "core/SendKeysParser.h"

#include <Qt>

namespace domv {

namespace {
struct NamedKey {
    const char* name;
    int key;
};
const NamedKey kNamedKeys[] = {
    {"BACKSPACE", Qt::Key_Backspace}, {"BKSP", Qt::Key_Backspace}, {"BREAK", Qt::Key_Cancel},
    {"BS", Qt::Key_Backspace},        {"CAPSLOCK", Qt::Key_CapsLock}, {"CLEAR", Qt::Key_Clear},
    {"DEL", Qt::Key_Delete},          {"DELETE", Qt::Key_Delete},   {"DOWN", Qt::Key_Down},
    {"END", Qt::Key_End},             {"ENTER", Qt::Key_Return},    {"ESC", Qt::Key_Escape},
    {"ESCAPE", Qt::Key_Escape},       {"HELP", Qt::Key_Help},       {"HOME", Qt::Key_Home},
    {"INS", Qt::Key_Insert},          {"LEFT", Qt::Key_Left},       {"NUMLOCK", Qt::Key_NumLock},
    {"PGDN", Qt::Key_PageDown},       {"PGUP", Qt::Key_PageUp},     {"PRTSC", Qt::Key_Print},
    {"RIGHT", Qt::Key_Right},         {"SCROLLLOCK", Qt::Key_ScrollLock}, {"TAB", Qt::Key_Tab},
    {"UP", Qt::Key_Up},
};

int namedKey(const QString& name)
{
    if (name.size() >= 2 && name.size() <= 3 && name[0] == u'F') {
        bool ok = false;
        const int n = name.mid(1).toInt(&ok);
        if (ok && n >= 1 && n <= 16)
            return Qt::Key_F1 + n - 1;
        return 0;
    }
    for (const NamedKey& k : kNamedKeys)
        if (name == QLatin1String(k.name))
            return k.key;
    return 0;
}

// The key that types a character, with Shift for upper-case letters and the
// shifted signs of a German keyboard. 0: no key.
int charKey(QChar c, int& modifiers)
{
    if (c.isLetter() && c.unicode() < 128) {
        if (c.isUpper())
            modifiers |= Qt::ShiftModifier;
        return Qt::Key_A + (c.toUpper().unicode() - u'A');
    }
    if (c.isDigit())
        return Qt::Key_0 + (c.unicode() - u'0');
    if (c == u'\t')
        return Qt::Key_Tab;
    if (c == u'\r' || c == u'\n')
        return Qt::Key_Return;
    if (c.unicode() >= 32 && c.unicode() < 256)
        return c.unicode(); // Qt's key codes of Latin-1 signs are their code points
    return 0;
}
}

ParsedKeys parseSendKeys(const QString& keys)
{
    ParsedKeys out;
    if (keys.isEmpty()) {
        out.ok = false;
        return out;
    }
    int pending = 0;    // modifiers for the next key
    int group = 0;      // modifiers held for a group
    bool inGroup = false;
    auto push = [&](KeyStroke s, int times = 1) {
        s.modifiers |= pending | group;
        for (int i = 0; i < times; ++i)
            out.strokes << s;
        if (!inGroup)
            pending = 0;
    };
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QChar c = keys[i];
        if (c == u'+') {
            pending |= Qt::ShiftModifier;
        } else if (c == u'^') {
            pending |= Qt::ControlModifier;
        } else if (c == u'%') {
            pending |= Qt::AltModifier;
        } else if (c == u'(' && pending) {
            inGroup = true;
            group = pending;
            pending = 0;
        } else if (c == u')' && inGroup) {
            inGroup = false;
            group = 0;
        } else if (c == u'~') {
            push({Qt::Key_Return, 0, QStringLiteral("\r")});
        } else if (c == u'{') {
            // "{{}" and "{}}" are the braces themselves.
            if (keys.mid(i, 3) == QStringLiteral("{{}") || keys.mid(i, 3) == QStringLiteral("{}}")) {
                const QChar brace = keys[i + 1];
                push({brace == u'{' ? Qt::Key_BraceLeft : Qt::Key_BraceRight, Qt::ShiftModifier, QString(brace)});
                i += 2;
                continue;
            }
            const qsizetype close = keys.indexOf(u'}', i + 1);
            if (close < 0 || close - i - 1 > 20) {
                out.errors << QStringLiteral("No Close");
                out.ok = false;
                return out;
            }
            const QString raw = keys.mid(i + 1, close - i - 1);
            QString name = raw.toUpper();
            i = close;
            int times = 1;
            const qsizetype blank = name.indexOf(u' ');
            if (blank > 0) {
                bool ok = false;
                const int n = name.mid(blank + 1).trimmed().toInt(&ok);
                if (ok)
                    times = n;
                name = name.left(blank);
            }
            if (name.size() == 1) {
                int mods = 0;
                const QChar typed = raw[0];
                const int k = charKey(typed, mods);
                if (!k) {
                    out.errors << QStringLiteral("Invalid KeyName");
                    continue;
                }
                push({k, mods, QString(typed)}, times);
                continue;
            }
            const int k = namedKey(name);
            if (!k) {
                out.errors << QStringLiteral("Invalid Key Name");
                continue;
            }
            KeyStroke s{k, 0, {}};
            if (k == Qt::Key_NumLock)
                s.toggleNumLock = true;
            if (k == Qt::Key_Return)
                s.text = QStringLiteral("\r");
            else if (k == Qt::Key_Tab)
                s.text = QStringLiteral("\t");
            push(s, times);
        } else {
            int mods = 0;
            const int k = charKey(c, mods);
            if (!k) {
                out.errors << QStringLiteral("Invalid KeyName");
                continue;
            }
            push({k, mods, QString(c)});
        }
    }
    return out;
}

}

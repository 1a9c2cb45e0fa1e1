#pragma once
#include <QList>
#include <QString>
#include <QStringList>

namespace domv {

// One key press of a key string: a Qt key, its modifiers and the text it types.
struct KeyStroke {
    int key = 0;
    int modifiers = 0; // Qt::KeyboardModifiers
    QString text;
    bool toggleNumLock = false;
};

struct ParsedKeys {
    QList<KeyStroke> strokes;
    QStringList errors; // "No Close", "Invalid Key Name", "Invalid KeyName"
    bool ok = true;     // false: empty string or a missing closing brace
};

// Reads a key string: "+" Shift, "^" Ctrl, "%" Alt for the next key or a group
// "(...)"; "~" Enter; "{NAME}" or "{NAME n}" a named key (n times); any other
// character the key that types it.
ParsedKeys parseSendKeys(const QString& keys);

}

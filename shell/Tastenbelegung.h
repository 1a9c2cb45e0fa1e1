#pragma once
#include <QSet>
#include <QString>
#include <Qt>

class QKeySequence;

namespace domv {

// What a key of the main window does besides the window shortcuts of the
// command catalogue (TMain.FormShortCut). One place per key: a key the
// catalogue binds in a layout is the catalogue's there, and the table below
// gives nothing for it.
enum class TastenWirkung {
    Keine,          // the key goes on to the focused control
    Befehl,         // runs the command `befehl`
    TabZurueck,     // ribbon: the previous of the first four tabs
    TabVor,         // ribbon: the next of the first four tabs
    Tab,            // ribbon: the tab `wert`
    ListenComboZurueck, // ribbon, tab "Listen": the focused combo's previous entry
    ListenComboVor,     // ... its next entry
    Suchfeld,       // the focus into the search field
    BuchansichtArt, // classic: the booking view showing kind `wert` (0 bank bookings,
                    // 1 all bookings, 2 all bookings split)
};

struct Tastenbefehl {
    TastenWirkung wirkung = TastenWirkung::Keine;
    QString befehl;
    int wert = -1;
};

class Tastenbelegung {
public:
    // The command of Ctrl plus a letter ("" none).
    static QString strgBefehl(QChar buchstabe);
    // Whether a window shortcut of the catalogue takes this key in the layout.
    static bool imKatalog(const QKeySequence& taste, bool klassisch);
    // What a key does in the layout, before the state of the window is looked at.
    static Tastenbefehl fuer(int key, Qt::KeyboardModifiers modifiers, bool klassisch);

private:
    static QSet<QString> tasten(bool klassisch);
};

}

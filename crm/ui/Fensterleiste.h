#pragma once
#include <QAction>
#include <QKeySequence>
#include <QString>

class QToolBar;
class QWidget;

namespace domv {

// The commands of a mail window's tool bar.
namespace Fensterleiste {

// A command with its object name; its key works anywhere in the window.
QAction* neueAktion(QToolBar* leiste, const char* name, const QString& text, const QKeySequence& taste);
// The same, carried out by slot (with or without the checked state).
template <class Slot>
QAction* aktion(QToolBar* leiste, QWidget* fenster, const char* name, const QString& text, const QKeySequence& taste, Slot slot)
{
    QAction* a = neueAktion(leiste, name, text, taste);
    QObject::connect(a, &QAction::triggered, fenster, slot);
    return a;
}

}
}

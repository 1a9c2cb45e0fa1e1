#pragma once
#include <QApplication>
#include <QColor>
#include <QPalette>
#include <QWidget>

namespace domv {

// The application's colours as they stand, fixed on the control: a control with a style
// sheet takes them so, not its window's, and keeps them until its sheet is set again.
inline QPalette festeAnwendungsfarben(const QWidget* w)
{
    QPalette p = QApplication::palette(w);
    p.setResolveMask(~QPalette::ResolveMask(0));
    return p;
}

// A control's text colour in all its states, as a style sheet's `color:` gives it, but
// as a palette: one sheet at start makes Qt build its whole style-sheet style.
inline void textfarbeSetzen(QWidget* w, const QColor& farbe)
{
    QPalette p = festeAnwendungsfarben(w);
    for (QPalette::ColorRole rolle : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(rolle, farbe);
    QColor platzhalter = farbe;
    platzhalter.setAlpha((farbe.alpha() + 1) / 2);
    p.setColor(QPalette::PlaceholderText, platzhalter);
    w->setPalette(p);
}

}

#pragma once
#include <QColor>
#include <QString>

namespace domv {

// One of the 21 application styles (index = AnwendungsStil).
struct AppStyle {
    const char* skinName;      // also the name of the ribbon colour scheme
    QColor oddRow;             // background of odd grid rows
    QColor dialogBackground;   // form colour of dialogs
    QColor headingFont;        // product name and version lines of the information page
    const char* galleryButton; // caption of its button in the style gallery; nullptr: none
};

constexpr int kStyleCount = 21;
constexpr int kDefaultStyle = 16;

// The style of index nr; an index outside 0..20 gives the default style.
const AppStyle& appStyle(int nr);
// Index of a skin name, -1 when unknown.
int styleIndexOfSkin(const QString& skinName);

// The current style is the unit variable AnwendungsStil (core/TVars.h).

}

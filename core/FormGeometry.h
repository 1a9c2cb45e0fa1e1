#pragma once
#include <QRect>
#include <QSize>
#include <QString>
#include <optional>

namespace domv {

class IniFile;

// Size, position and state of a window as "DOMVFORMS.INI" keeps it.
struct FormGeometry {
    QRect normal; // left, top, width, height of the normal (not maximised) window
    bool maximized = false;
};

// "DOMVFORMS.INI" in the per-user data folder.
QString formsIniPath();

// The stored size over the designed one; a window without a stored width gets 67 %
// by 77 % of the screen (position unchanged).
FormGeometry loadFormSize(const IniFile& ini, const QString& section, FormGeometry designed, QSize screen);
// The stored size and position over the designed ones; nothing stored keeps them.
FormGeometry loadFormPos(const IniFile& ini, const QString& section, FormGeometry designed);
// Replaces the section: a maximised window keeps only wsMaximized. The section
// "Main" also holds BRUTTO/NETTO: the given value, else the stored one is kept.
void saveFormPos(IniFile& ini, const QString& section, const FormGeometry& g,
                 std::optional<bool> bruttoNetto = std::nullopt);

constexpr int kMaxFormWidth = 2048;
constexpr int kMaxFormHeight = 2048;
// A window's minimum size on a screen: narrower screens give their width less 40,
// lower screens their height less 60.
QSize minimumForScreen(QSize minimum, QSize screen);

}

#pragma once
#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

namespace domv {

// The colours of the word processor's font and background galleries: six
// themes of ten colours (the first two of the later themes are the window's
// background and text colours), five rows of tints under them, ten standard
// colours and the user's own colours. One theme choice feeds both galleries.
namespace Farbgalerie {

constexpr int kThemen = 6;
QStringList themenNamen();
// The ten colours of theme t (0-5); fenster and fensterText stand for the system colours.
std::array<QColor, 10> themenFarben(int thema, const QColor& fenster, const QColor& fensterText);
std::array<QColor, 10> standardFarben();

// x → 255 − p/100 × (255 − x) and x → x × p/100 per channel, halves to even.
QColor heller(const QColor& c, int prozent);
QColor dunkler(const QColor& c, int prozent);
// The five tints under a theme colour, by its brightness (r + g + b) div 3.
std::array<QColor, 5> abstufungen(const QColor& c);
// The 5 × 10 tint rows of a theme.
std::array<std::array<QColor, 10>, 5> abstufungsZeilen(const std::array<QColor, 10>& thema);

// The hint of a gallery item: the colour's web name, else "$" and six hex digits
// in blue-green-red order.
QString farbName(const QColor& c);

// A gallery's current colour: nullopt is automatic. Black given as a new colour
// counts as automatic; automatic text is black, automatic background white.
std::optional<QColor> gesetzt(const QColor& neu);
QColor wirksam(const std::optional<QColor>& farbe, bool hintergrund);

}

}

// One colour drop-down of the word processor (font colour, kind 0, or background,
// kind 1): the theme colours with five rows of tints, ten standard colours, the
// user's own colours, the automatic entry and "&Weitere Farben...". The theme
// rows follow the theme chosen in the shared "Schema" menu.
#pragma once
#include <QColor>
#include <QObject>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QLabel;
class QMenu;
class QToolButton;
class QWidget;

namespace domv {

class TColorPickerController : public QObject {
    Q_OBJECT
public:
    // The drop-down opens from `knopf`'s arrow.
    TColorPickerController(int art, QToolButton* knopf, QObject* parent = nullptr);

    int art() const { return m_art; }
    // nullopt: automatic (black text, white background).
    const std::optional<QColor>& farbe() const { return m_farbe; }
    QColor wirksameFarbe() const;
    void setFarbe(const std::optional<QColor>& farbe);
    // A colour of the gallery as the user clicks it (black counts as automatic).
    void waehlen(const QColor& farbe);
    void automatisch();
    void weitereFarben();
    void setThema(int thema);
    int thema() const { return m_thema; }

    QMenu* menu() const { return m_menu; }
    // The colours shown: the theme row, the tint rows, standard and own colours.
    std::array<QColor, 10> themenZeile() const;
    std::array<std::array<QColor, 10>, 5> abstufungen() const;
    std::vector<QColor> eigeneFarben() const { return m_eigene; }
    bool eigeneSichtbar() const;
    // The colour dialog of "&Weitere Farben..."; tests answer it.
    std::function<std::optional<QColor>(const QColor& aktuell)> farbDialog;

signals:
    void farbeGeaendert(TColorPickerController* controller);

private:
    QToolButton* feld(const QColor& c);
    void themaZeichnen();
    void glyphe();

    int m_art = 0;
    int m_thema = 0;
    std::optional<QColor> m_farbe;
    QToolButton* m_knopf = nullptr;
    QMenu* m_menu = nullptr;
    QWidget* m_galerie = nullptr;
    QGridLayout* m_raster = nullptr;
    std::array<QToolButton*, 60> m_themenFelder{};
    QLabel* m_eigeneTitel = nullptr;
    QGridLayout* m_eigeneRaster = nullptr;
    std::vector<QColor> m_eigene;
};

}

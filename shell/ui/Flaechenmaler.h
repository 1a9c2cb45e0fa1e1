#pragma once
#include <QColor>
#include <QObject>

class QWidget;

namespace domv {

// Paints a bar's background and a one-pixel line along its upper or lower edge
// before the bar paints itself: a style sheet doing the same would reach every
// button and label inside the bar.
class Flaechenmaler : public QObject {
public:
    enum class Linie { Oben, Unten };
    Flaechenmaler(QWidget* flaeche, Linie linie);
    void setFarben(const QColor& hintergrund, const QColor& linie);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* m_flaeche;
    Linie m_ort;
    QColor m_hintergrund;
    QColor m_linie;
};

}

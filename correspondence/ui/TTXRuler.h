#pragma once
// The ruler of the word processor: the page's text width in the page dialog's
// unit (cm or inches) at the zoom and scroll of its text control, the left indent
// of the paragraph at the input position and its tab stops. Dragging the indent
// mark moves the paragraph's left indent; a click on the scale sets a tab stop
// there, a click on a tab stop takes it away.
#include <QWidget>

namespace domv {

class TX;

class TTXRuler : public QWidget {
    Q_OBJECT
public:
    explicit TTXRuler(TX& tx, QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // The ruler's x of a distance from the left margin (twips) and back.
    double xVon(int twips) const;
    int twipsBei(double x) const;
    // A tab stop within this many pixels of a click is hit.
    static constexpr int kTreffer = 4;

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    double randLinks() const; // the ruler's x of the page's left margin
    TX& m_tx;
    bool m_ziehen = false;
};

}

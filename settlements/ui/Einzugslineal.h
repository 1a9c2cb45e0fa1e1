// The ruler over a description editor: a scale in centimetres across the text
// and the indents of the paragraph at the caret, the first line's mark above,
// the left and right marks below.
#pragma once
#include <QWidget>

class QTextBlockFormat;

namespace domv {

class Einzugslineal : public QWidget {
    Q_OBJECT
public:
    explicit Einzugslineal(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // The paragraph's indents (points): first line, left, right.
    void setzen(const QTextBlockFormat& absatz);
    // The marks as pixels from the text's left and right edge.
    int ersteZeile() const { return m_erste; }
    int links() const { return m_links; }
    int rechts() const { return m_rechts; }
    // Points as screen pixels (96 per inch).
    static int pixel(double punkte);

    // The text's left edge within the ruler, the editor's frame and margin.
    void setRand(int rand);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    int m_erste = 0, m_links = 0, m_rechts = 0;
    int m_rand = 0;
};

}

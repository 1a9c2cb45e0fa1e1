#pragma once
#include <QPixmap>
#include <QWidget>

namespace domv {

enum class TBitmapPanelStyle { stNormal, stStretch, stTile };
enum class TBevelCut { bvNone, bvLowered, bvRaised };

// A panel that paints a bitmap normal, stretched or tiled under its caption;
// optionally it acts as a button (bevels invert while pressed) or can be moved
// with the mouse.
class TBitmapPanel : public QWidget {
    Q_OBJECT
public:
    explicit TBitmapPanel(QWidget* parent = nullptr);

    QPixmap Bitmap() const { return m_bitmap; }
    void setBitmap(const QPixmap& p); // copies
    TBitmapPanelStyle Style = TBitmapPanelStyle::stTile;
    bool ButtonStyle = false;
    bool Move = false;
    bool Locked = false;
    QString Caption;
    Qt::Alignment Alignment = Qt::AlignHCenter;
    TBevelCut BevelInner = TBevelCut::bvNone;
    TBevelCut BevelOuter = TBevelCut::bvRaised;
    int BevelWidth = 1;
    int BorderWidth = 0;
    bool BorderSingle = false;

    // The rectangle inside the frame in which the bitmap and caption are drawn.
    QRect innerRect() const;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    void invertBevels();
    QPixmap m_bitmap;
    QPoint m_pressPoint;
    bool m_down = false;
};

}

// The picture view: one photo filling a window that scrolls over it, captioned
// with the photo's description.
#pragma once
#include <QDialog>
#include <QPixmap>

class QLabel;
class QScrollArea;

namespace domv {

class TViewForm : public QDialog {
    Q_OBJECT
public:
    explicit TViewForm(QWidget* parent = nullptr);

    // A copy of the picture shown; the scroll ranges follow its size.
    void setBild(const QPixmap& bild);
    const QPixmap& bild() const { return m_bild; }

    // The photo shown modally, captioned with its description; groesse: the
    // window's size, empty for the default (the screen less a margin).
    static void zeigen(QWidget* parent, const QPixmap& bild, const QString& beschreibung, const QSize& groesse = {});

private:
    QPixmap m_bild;
    QScrollArea* m_scroll = nullptr;
    QLabel* m_label = nullptr;
};

}

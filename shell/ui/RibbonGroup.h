#pragma once
#include <QFrame>

class QHBoxLayout;
class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;

namespace domv {

// One group of a ribbon tab: large buttons (icon above text), columns of up to
// three small buttons or labelled controls, and the group's caption below.
class RibbonGroup : public QFrame {
    Q_OBJECT
public:
    RibbonGroup(const QString& caption, QWidget* parent);
    QToolButton* addLarge(const QString& name, const QString& caption, const QString& icon, QMenu* menu = nullptr);
    QToolButton* addSmall(const QString& name, const QString& caption, const QString& icon, QMenu* menu = nullptr);
    // A control with a caption in front of it, in the small-item columns.
    void addControl(const QString& caption, QWidget* control);
    QLabel* captionLabel() const { return m_caption; }

private:
    QVBoxLayout* nextColumnSlot();
    QHBoxLayout* m_items;
    QVBoxLayout* m_column = nullptr;
    int m_inColumn = 3;
    QLabel* m_caption;
};

}

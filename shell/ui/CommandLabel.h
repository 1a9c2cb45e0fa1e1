#pragma once
#include <QLabel>

namespace domv {

// A label that runs a command when clicked and is underlined under the mouse.
class CommandLabel : public QLabel {
    Q_OBJECT
public:
    CommandLabel(const QString& text, bool bold, QWidget* parent);
signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    bool m_bold;
};

}

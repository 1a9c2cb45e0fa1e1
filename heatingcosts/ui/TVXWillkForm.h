// "Willkommen": the first steps of the heating-cost exchange, shown until the user ticks them read.
#pragma once
#include <QDialog>

class QCheckBox;
class QPushButton;

namespace domv {

class TVXWillkForm : public QDialog {
    Q_OBJECT
public:
    explicit TVXWillkForm(QWidget* parent = nullptr);

private:
    QCheckBox* m_gelesen = nullptr;
    QPushButton* m_weiter = nullptr;
};

}

// "Bitte warten . . .": the gauge the export's collections advance.
#pragma once
#include <QDialog>

class QProgressBar;

namespace domv {

class TForm_a_laden : public QDialog {
    Q_OBJECT
public:
    explicit TForm_a_laden(QWidget* parent = nullptr);
    // Shows the form over its owner with the gauge at 0.
    void zeigen();
    void setStand(int position, int maximum);
    QProgressBar* gauge() const { return m_gauge; }

private:
    QProgressBar* m_gauge = nullptr;
};

}

#pragma once
#include <QDialog>

class QLabel;
class QProgressBar;

namespace domv {

// The progress window "Bitte warten...", shown modeless by its caller: position
// and step are floating-point numbers, the gauge shows the position rounded.
class TLaufBForm : public QDialog {
    Q_OBJECT
public:
    explicit TLaufBForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QProgressBar* Gauge1 = nullptr;
    double Position = 0.0;
    double Step = 0.0;

    // Adds the step and shows the position, a half going to the even neighbour.
    void StepIt();
    static int gaugeValue(double position);
};

}

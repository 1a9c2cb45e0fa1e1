// "Bitte warten...": the progress window, shown modeless by its caller. The
// caller sets the text, the position 0 and the step (100 divided by the number
// of items), shows it, calls StepIt once per item and hides and frees it at the
// end. Position and step are floating-point numbers; the gauge shows the
// position rounded.
#pragma once
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace domv {

class TLaufBForm : public QDialog {
    Q_OBJECT
public:
    explicit TLaufBForm(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;
    // Sets the position and shows it on the gauge.
    void setPosition(double position);
    double position() const { return m_position; }
    void setStep(double step) { m_step = step; }
    double step() const { return m_step; }

    // Adds the step and shows the position, a half going to the even neighbour.
    void StepIt();
    static int gaugeValue(double position);

    // Work the user may stop shows "Abbrechen"; a click (or closing the window)
    // only notes it, the caller asks abgebrochen() after each item and ends there.
    void setAbbrechenMoeglich(bool moeglich);
    bool abgebrochen() const { return m_abgebrochen; }
    void reject() override;

private:
    QLabel* m_text = nullptr;
    QProgressBar* m_gauge = nullptr;
    double m_position = 0.0;
    double m_step = 0.0;
    QPushButton* m_abbrechen = nullptr;
    bool m_abgebrochen = false;
};

}

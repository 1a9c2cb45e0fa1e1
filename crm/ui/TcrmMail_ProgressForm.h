// "Fortschritt": the progress of sending a mail (and of the index reorganisation
// and the archive, which hide "Abbruch"). Stays on top, no window buttons.
#pragma once
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace domv {

class TcrmMail_ProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TcrmMail_ProgressForm(QWidget* parent = nullptr);

    QLabel* LabelInfo() const { return m_info; }
    QProgressBar* Gesamt() const { return m_gesamt; }
    QPushButton* AbbruchKnopf() const { return m_abbruch; }
    // Work that cannot be stopped: shown at 0 with its text, without "Abbruch".
    void ohneAbbruchZeigen(const QString& text);
    // The step the work has reached, shown at once.
    void schritt(int position, int maximum, const QString& text);
    // Set by "Abbruch", cleared when the window is shown.
    bool Abbruch = false;

protected:
    void showEvent(QShowEvent* e) override;
    void reject() override;

private:
    QLabel* m_info = nullptr;
    QProgressBar* m_gesamt = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}

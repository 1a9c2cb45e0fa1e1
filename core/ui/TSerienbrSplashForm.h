// "Bitte warten...": the progress window of the merge and send loops, always on
// top, with a heading, a status line, a bar, the total after "von " and the
// button "&Abbruch", which sets Abbruch; the loop polls it after each item.
// One instance at a time, held in SerienbrSplashForm while a loop runs.
#pragma once
#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

namespace domv {

class TSerienbrSplashForm : public QDialog {
    Q_OBJECT
public:
    // Clears the cancel flag and lets pending window messages run.
    explicit TSerienbrSplashForm(QWidget* parent = nullptr);
    ~TSerienbrSplashForm() override;

    bool Abbruch = false;

    void setUeberschrift(const QString& text);
    // Range 0..total, position 0, "von " and the total.
    void setGesamt(int gesamt);
    void setStatus(const QString& text);
    QString status() const;
    QString vonText() const;
    void setPosition(int position);
    int position() const;
    void weiter() { setPosition(position() + 1); }

private:
    QLabel* m_ueberschrift = nullptr;
    QLabel* m_status = nullptr;
    QProgressBar* m_balken = nullptr;
    QLabel* m_von = nullptr;
    QPushButton* m_abbruch = nullptr;
};

extern TSerienbrSplashForm* SerienbrSplashForm;

}

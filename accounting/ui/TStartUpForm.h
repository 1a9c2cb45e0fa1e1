// "Bitte warten, Sollstellungen werden gebucht": the progress window of a batch
// of open items and of a collective direct debit. The caller shows it, updates
// it and frees it.
#pragma once
#include <QDialog>

class QGroupBox;
class QLabel;
class QProgressBar;

namespace domv {

class TStartUpForm : public QDialog {
    Q_OBJECT
public:
    explicit TStartUpForm(QWidget* parent = nullptr);

    // Lower group: the batch; upper group: the members of a collective.
    void unten(const QString& zaehler, const QString& text);
    void oben(const QString& zaehler, const QString& text);
    void obenZeigen(bool an);
    void setSchritte1(int anzahl);
    void setSchritte2(int anzahl);
    void StepIt1();
    void StepIt2();

private:
    static void schritt(QProgressBar* g, double& stand, double weite);
    QGroupBox* m_oben = nullptr;
    QProgressBar* m_gauge1 = nullptr;
    QProgressBar* m_gauge2 = nullptr;
    QLabel* m_label1 = nullptr;
    QLabel* m_label5 = nullptr;
    QLabel* m_label3 = nullptr;
    QLabel* m_label4 = nullptr;
    double m_schritt1 = 0.0, m_stand1 = 0.0, m_schritt2 = 0.0, m_stand2 = 0.0;
};

}

// "Auswahl Zeitraum": the period prompt. It offers the period choices of
// ZeitraumListe and the dates of the chosen period for the house; index 8 (the
// whole period) hides the dates. The choice is not stored.
#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace domv {

class TZeitraumDlg : public QDialog {
    Q_OBJECT
public:
    explicit TZeitraumDlg(QWidget* parent = nullptr);

    // The house whose settlement period choice 4 uses.
    void setHaus(int onr) { m_haus = onr; }

    // After OK: the chosen period (8: the whole period), its text and dates.
    int zeitraum() const;
    QString zeitraumText() const;
    QString von() const;
    QString bis() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void periodChanged();

    int m_haus = 0;
    QComboBox* m_zeitraum = nullptr;
    QLineEdit* m_von = nullptr;
    QLineEdit* m_bis = nullptr;
    QLabel* m_vonLabel = nullptr;
    QLabel* m_bisLabel = nullptr;
    QPushButton* m_ok = nullptr;
};

}

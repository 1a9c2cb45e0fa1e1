#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace domv {

// The period prompt "Auswahl Zeitraum": the period choices of ZeitraumListe and the
// dates of the chosen period for the house; index 8 (the whole period) hides the
// dates. The choice is not stored.
class TZeitraumDlg : public QDialog {
    Q_OBJECT
public:
    explicit TZeitraumDlg(QWidget* parent = nullptr);

    int Haus = 0; // the house whose settlement period choice 4 uses

    QComboBox* ZeitCBox = nullptr;
    QLineEdit* VonMEdit = nullptr;
    QLineEdit* BisMEdit = nullptr;
    QLabel* VonLabel = nullptr;
    QLabel* BisLabel = nullptr;
    QPushButton* OKBtn = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void ZeitCBoxChange();
};

}

// "Neuen Betrag eingeben": a new amount, booking text or purpose, each behind
// its check box; the caller hides what it does not offer and reads the boxes
// and texts after "&Speichern".
#pragma once
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace domv {

class TNumberEdit;

class TInputBetragVZweckDlg : public QDialog {
    Q_OBJECT
public:
    explicit TInputBetragVZweckDlg(QWidget* parent = nullptr);

    // Shows the dialog with Amount; true on "&Speichern". Amount receives the
    // entered value.
    bool Execute(double& Amount, bool NonNegativeOnly);

    // What the caller offers and reads.
    QCheckBox* BetragCheckBox = nullptr;
    QCheckBox* BuTextCheckBox = nullptr;
    QCheckBox* cbVZweckEdit = nullptr;
    QLineEdit* Edit1 = nullptr;     // booking text
    QLineEdit* edVZweck1 = nullptr; // purpose lines, 27 characters each
    QLineEdit* edVZweck2 = nullptr;

    void OKBtnClick();

    // The refusal of an entry, empty when it may be saved.
    struct Eingabe {
        bool betrag = false, text = false, zweck = false;
        double wert = 0.0;
        bool nurPositiv = false;
        QString buText, zweck1, zweck2;
    };
    static QString fehler(const Eingabe& e);

private:
    TNumberEdit* m_betrag = nullptr; // NumberEdit1
    QPushButton* m_speichern = nullptr;
    bool m_nurPositiv = false;
};

}

// "Neuen Betrag eingeben": the amount prompt.
#pragma once
#include <QDialog>

class QPushButton;

namespace domv {

class TNumberEdit;

class TInputBetragDlg : public QDialog {
    Q_OBJECT
public:
    explicit TInputBetragDlg(QWidget* parent = nullptr);

    // Shows the prompt with Betrag; true when closed with "&Speichern". Betrag
    // receives the field's value in either case.
    bool Execute(double& Betrag, bool NurPositiv);

private:
    void save();

    TNumberEdit* m_betrag = nullptr;
    QPushButton* m_speichern = nullptr;
    QPushButton* m_abbruch = nullptr;
    bool m_nurPositiv = false;
};

}

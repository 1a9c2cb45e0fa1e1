// "Abweichende Zahlung aufteilen": asks for a payment that differs from the
// amount due and spreads it over the payment kinds by their priority.
#pragma once
#include "receivables/Prioritaetsaufteilung.h"

#include <QDialog>

class QLabel;
class QLineEdit;

namespace domv {

class TZPriorDlg : public QDialog {
    Q_OBJECT
public:
    explicit TZPriorDlg(QWidget* parent = nullptr);

    // Set by the caller before the split.
    Prioritaetsaufteilung::Betraege Offen{};
    double Soll = 0.0;
    double Zahlung = 0.0;
    int Haus = 0;
    void setHausLabel(const QString& text);
    void setSollLabel(const QString& text);

    // Splits `betraege` by the priorities of the working kinds (TVars.VZAktiv).
    // Silent: at once with Soll and Zahlung; otherwise the dialog shows Zahlung,
    // which becomes the amount due, and splits after "&Aufteilen" with the typed
    // payment. False when the dialog was left otherwise.
    bool SplitPayment(Prioritaetsaufteilung::Betraege& betraege, bool silent);

    void OKBtnClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLabel* m_haus = nullptr;     // HausLabel
    QLabel* m_soll = nullptr;     // SollLabel
    QLineEdit* m_zahlung = nullptr; // NumberEdit1
};

}

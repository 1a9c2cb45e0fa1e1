#pragma once
#include "shell/FruehereVersionen.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace domv {

// "Datenimport aus früheren Domvira Versionen" (help 67): the folder of an
// earlier version's data. "&Weiter" closes only when the folder holds them.
class TImpPfadDlg : public QDialog {
public:
    explicit TImpPfadDlg(QWidget* parent = nullptr);
    // The version, folder and file found by the last "&Weiter".
    const FruehereVersionen::Fund& fund() const { return m_fund; }
    void setOrdner(const QString& ordner);
    bool PfadPruefen();

private:
    void ordnerWaehlen();
    QLineEdit* m_ordner = nullptr;
    QPushButton* m_waehlen = nullptr;
    QPushButton* m_hilfe = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_weiter = nullptr;
    FruehereVersionen::Fund m_fund;
};

}

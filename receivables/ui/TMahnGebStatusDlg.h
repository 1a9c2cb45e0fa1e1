// "Mahngebühren": whether the dunning letters charge their fees, as a debit
// position and/or as a fixed amount in the settlement, and on which date. The
// choice is kept in "DOMV.INI" [MahnGeb].
#pragma once
#include "receivables/Mahnbriefe.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QRadioButton;

namespace domv {

class IniFile;

class TMahnGebStatusDlg : public QDialog {
    Q_OBJECT
public:
    // Reads the stored choice; the destructor writes it back.
    explicit TMahnGebStatusDlg(IniFile& ini, QWidget* parent = nullptr);
    ~TMahnGebStatusDlg() override;

    // The caller hides and clears the fixed-amount box when the recipients' fees
    // are not allocatable.
    void festbetragVerbergen();
    Mahnbriefe::GebuehrenWahl wahl() const;
    // What the choice lacks for the run's recipients; "&Weiter" names each and
    // keeps the dialog open (none: the choice alone is checked).
    std::function<QStringList(const Mahnbriefe::GebuehrenWahl&)> pruefen;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void AuswahlAbgleichen();
    void OKBtnClick();

    IniFile& m_ini;
    QRadioButton* m_keine = nullptr;      // RadioButton1
    QRadioButton* m_gebuehren = nullptr;  // RadioButton2
    QCheckBox* m_sollstellen = nullptr;   // CheckBox1
    QCheckBox* m_festbetrag = nullptr;    // CheckBox2
    QLabel* m_datumText = nullptr;
    QDateEdit* m_datum = nullptr;         // cxDateEdit1
};

}

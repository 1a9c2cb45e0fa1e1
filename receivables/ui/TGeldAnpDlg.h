// "Nebenkosten der Bewohner aufgrund der Nebenkostenabrechnung anpassen" (mode 1)
// and "Hausgeld der Eigentümer aufgrund des Wirtschaftsplans anpassen" (mode 3):
// the new advances of a settlement or budget plan into the master data.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"
#include "receivables/Geldanpassung.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableWidget;

namespace domv {

class TDM_2;
class TMain_DM;

class TGeldAnpDlg : public QDialog {
    Q_OBJECT
public:
    TGeldAnpDlg(TMain_DM& dm, TDM_2& dm2, QWidget* parent = nullptr);
    ~TGeldAnpDlg() override;

    int Modus = 1;
    QDate Heute; // invalid: today
    BerichtDrucken berichtDrucken;

    int exec() override;

    void HausListCBoxChange();
    void OKBtnClick();
    void EditBtnClick();
    void DelBtnClick();
    void PrintBtnClick();
    void Kundenwunsch(); // F3

    const QList<Geldanpassung::Zeile>& zeilen() const { return m_zeilen; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    void listeLaden();
    void zeigen();
    void einstellungenLesen();
    void einstellungenSchreiben();
    QString n(const QString& key) const { return key + QString::number(Modus); }
    QDate heute() const { return Heute.isValid() ? Heute : QDate::currentDate(); }
    QList<int> auswahl() const;

    TMain_DM& m_dm;
    TDM_2& m_dm2;
    bool m_bereit = false;
    bool m_kundenwunsch = false;
    QList<Geldanpassung::Zeile> m_zeilen;

    QComboBox* m_haus = nullptr;        // HausListCBox
    QTableWidget* m_grid = nullptr;     // cxGridGeldAnp
    QPushButton* m_anpassen = nullptr;  // OKBtn
    QPushButton* m_aendern = nullptr;   // EditBtn
    QLineEdit* m_text = nullptr;        // Edit1
    QComboBox* m_monate = nullptr;      // MonateCBox
    QComboBox* m_diff = nullptr;        // DiffCBox
    QComboBox* m_diff2 = nullptr;       // Diff2CBox
    QCheckBox* m_anpassCheck = nullptr; // AnpassCheckBox
    QCheckBox* m_spitze = nullptr;      // CheckBox1
    QRadioButton* m_gn = nullptr;       // GNRButton
    QRadioButton* m_nur = nullptr;      // NRButton
    QSpinBox* m_monat = nullptr;        // DateTimePickerMonat
    QSpinBox* m_jahr = nullptr;         // DateTimePickerJahr
    QLabel* m_anzahl = nullptr;
};

}

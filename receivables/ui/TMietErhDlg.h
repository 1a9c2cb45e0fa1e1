// "Miete, Nebenkosten oder Hausgeld erhöhen": raises one payment kind of selected
// current tenants or owners of a house by a rule, stores the new amounts as a
// new step and posts the retroactive difference.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"
#include "receivables/Mieterhoehungslauf.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;

namespace domv {

class Database;
class TDM_2;
class TMain_DM;
class TNumberEdit;

class TMietErhDlg : public QDialog {
    Q_OBJECT
public:
    TMietErhDlg(TMain_DM& dm, TDM_2& dm2, QWidget* parent = nullptr);
    ~TMietErhDlg() override;

    QDate Heute; // invalid: today
    BerichtDrucken berichtDrucken; // "&Liste drucken" (tests); empty: the report chooser

    int exec() override;

    void HausCBoxChange();
    void SeiteChange();
    void PosCBoxChange();
    void ComboBox1Change();
    void ZeitraumChange();
    void AlleSButtonClick();
    void SpeedButton1Click();
    void BitBtn1Click();
    void BitBtn2Click();
    void PrintBtnClick();

    const QList<Mieterhoehungslauf::Zeile>& zeilen() const { return m_zeilen; }

protected:
    void done(int r) override;

private:
    void aufbauen();
    void hausLaden();
    void positionenLaden();
    void schluesselLaden();
    void listeLaden();
    void auswahlZaehlen();
    void einstellungenLesen();
    void einstellungenSchreiben();
    int monate() const;
    QString zeitraumText() const;
    int position() const;
    QString regelBeschreibung() const;
    QDate heute() const { return Heute.isValid() ? Heute : QDate::currentDate(); }

    TMain_DM& m_dm;
    TDM_2& m_dm2;
    bool m_bereit = false;
    QList<Mieterhoehungslauf::Zeile> m_zeilen;

    QComboBox* m_haus = nullptr;        // HausCBox
    QRadioButton* m_bew = nullptr;      // BewRButton
    QRadioButton* m_eig = nullptr;      // EigRButton
    QComboBox* m_pos = nullptr;         // PosCBox
    QLabel* m_ohneStaffel = nullptr;
    QTableWidget* m_grid = nullptr;     // cxGridMietErh
    QLabel* m_anzahl = nullptr;
    QComboBox* m_regel = nullptr;       // ComboBox1
    QLabel* m_beispiel = nullptr;       // Label4
    QStackedWidget* m_panels = nullptr;
    TNumberEdit* m_betrag[5] = {};      // NumberEdit1 .. NumberEdit5
    QComboBox* m_schluessel0 = nullptr; // ComboBox2
    QComboBox* m_schluessel1 = nullptr; // ComboBox4
    QComboBox* m_rundung[3] = {};       // ComboBox3, ComboBox5, ComboBox7
    QDateEdit* m_ab = nullptr;          // DatumMEdit
    QCheckBox* m_rueck = nullptr;       // CheckBox1
    QComboBox* m_vonMonat = nullptr;
    QComboBox* m_vonJahr = nullptr;
    QComboBox* m_bisMonat = nullptr;
    QComboBox* m_bisJahr = nullptr;
    QLabel* m_monate = nullptr;
    QLineEdit* m_text = nullptr;        // Edit1
    QComboBox* m_diff = nullptr;        // DiffCBox
    QLabel* m_status = nullptr;
};

}

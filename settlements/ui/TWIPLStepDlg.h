// "Wirtschaftsplan erstellen": the budget-plan assistant of the current house,
// steps 1 to 5 from the periods to the new house money in the master data.
#pragma once
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace domv {

class Database;
class TWiplZeitDlg;

class TWIPLStepDlg : public QDialog {
    Q_OBJECT
public:
    TWIPLStepDlg(Database& db, QWidget* parent = nullptr);
    ~TWIPLStepDlg() override;

    // FormShow: the house's periods (defaults stored), step 2a, captions.
    void vorbereiten();

    void JahrEinButtonClick();  // 1
    void PlanButtonClick();     // 2
    void Button2Click();        // 2a
    void GesWiplButtonClick();  // 3
    void EinzWPButtonClick();   // 4
    void Button1Click();        // 5

private:
    TWiplZeitDlg* zeitDlg();
    QPushButton* schritt(class QGridLayout* g, int row, const QString& nr, const QString& name, QLabel* text);

    Database& m_db;
    int m_onr = 0;
    QLabel* m_titel = nullptr;        // TitelLabel
    QLabel* m_jahr = nullptr;         // JahrLabel
    QPushButton* m_heizKnopf = nullptr; // Button2
    QLabel* m_heizText = nullptr;     // Label2a
    QCheckBox* m_nullWerte = nullptr; // NullWCheckBox
    QCheckBox* m_nullWG = nullptr;    // cbNullWGKosten
    QCheckBox* m_umlZuerst = nullptr; // NichtUmlZuerstCheckBox
    QComboBox* m_sortierung = nullptr; // SortCBox
};

}

// "Indexmiete Anpassung": evaluates the index-rent tenants of a house for an index
// month, explains each result and adjusts the chosen rents.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"
#include "receivables/Indexmietanpassung.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace domv {

class Dataset;
class TMain_DM;
class TNumberEdit;
class TU2_DM;

class TIndexMieteListForm : public QDialog {
    Q_OBJECT
public:
    TIndexMieteListForm(TMain_DM& dm, TU2_DM& u2, QWidget* parent = nullptr);
    ~TIndexMieteListForm() override;

    // The main window's command "Anpassungen (Indexmieten)".
    static void Befehl(QWidget* parent);

    int LastYear = 0;   // the last month of the consumer price index
    int LastMonth = 0;
    QDate Heute;        // invalid: today
    QString Ordner;     // folder of the index files; empty: the database folder
    QString DownloadUrl; // empty: the maker's server
    BerichtDrucken berichtDrucken; // "&Liste drucken" (tests); empty: the report chooser

    // The houses of the box; false (after telling the user) when none has an index-rent tenant.
    bool HaeuserLaden();
    int exec() override;

    void HausCBoxPropertiesEditValueChanged();
    void cxComboBoxMonatPropertiesEditValueChanged();
    void NumberEditProzSchwelleChange();
    void cxButtonMarkiereAnpassungClick();
    void SpeedButton1Click();
    void BitBtnRundschreibenClick();
    void dxBarLargeButtonVPIWEBClick();
    void PrintBtnClick();

    Dataset& liste() const { return m_liste; }
    const Indexmietanpassung& anpassung() const { return m_anp; }

protected:
    void done(int r) override;

private:
    void aufbauen();
    void auswerten();
    void gridFuellen();
    void zeileGewaehlt();
    void auswahlGeaendert();
    void statusSetzen();
    void monatSetzen(int monat, int jahr);
    int monat() const;
    int jahr() const;
    QDate heute() const { return Heute.isValid() ? Heute : QDate::currentDate(); }
    QString ordner() const;

    TMain_DM& m_dm;
    TU2_DM& m_u2;
    Dataset& m_liste;
    Indexmietanpassung m_anp;
    bool m_gezeigt = false;

    QComboBox* m_haus = nullptr;        // HausCBox
    QComboBox* m_monat = nullptr;       // cxComboBoxMonat
    QComboBox* m_jahr = nullptr;        // cxComboBoxJahr
    TNumberEdit* m_schwelle = nullptr;  // NumberEditProzSchwelle
    QDateEdit* m_ab = nullptr;          // DatumMEdit
    QTableWidget* m_grid = nullptr;     // cxGridBewIndexList
    QLabel* m_anzahl = nullptr;
    QLabel* m_infoKopf = nullptr;
    QPlainTextEdit* m_info = nullptr;   // the explanation
    QLabel* m_status = nullptr;         // status bar
};

}

// "Einen Vertrag auswählen": picks one special-property contract from a list
// limited to a house, to current or expired contracts and by a search text.
#pragma once
#include "core/ListEntry.h"
#include "core/db/Dataset.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;
class QTableView;

namespace domv {

namespace Fensterteile {
class Suchfeld;
}
class SEVDaten;

class TSEVAuswDlg : public QDialog {
    Q_OBJECT
public:
    TSEVAuswDlg(SEVDaten& daten, QWidget* parent = nullptr);
    ~TSEVAuswDlg() override;

    // In: the house to preselect and the contract to stand on (0: none).
    // Out, after OK: the chosen contract; "A&bbruch" leaves both as they were.
    int AuswONR = 0;
    int AuswSEVKNR = 0;

    // The house list of the special-property window ("001 Name, Straße").
    void setHaeuser(const EntryList& haeuser);
    Dataset& liste() { return m_query; }

public slots:
    void OKBtnClick();
    void HausCBoxChange();
    void SuchBitBtnClick();
    void AlleBitBtnClick();
    // Reads the list of the filter and stands on AuswONR/AuswSEVKNR.
    void laden();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Database& m_db;
    SEVDaten& m_daten;
    Dataset m_query; // SEVIBQuery
    // The rows read before the list shows.
    static constexpr int kErsteZeilen = 60;
    bool m_bereit = false;
    int m_altONR = 0;
    int m_altSEVKNR = 0;
    QComboBox* m_haus = nullptr;          // HausCBox
    QPushButton* m_hausSuche = nullptr;   // HausSpeedButton
    QRadioButton* m_nurHaus = nullptr;    // NurHRButton
    QRadioButton* m_alleHaeuser = nullptr; // AlleORButton
    QComboBox* m_zeit = nullptr;          // VertraegeCBox
    Fensterteile::Suchfeld* m_suche = nullptr; // SuchF4Edit, AlleBitBtn
    QPushButton* m_suchen = nullptr;      // ImageNebenSuchEdit
    QTableView* m_grid = nullptr;         // cxGridSEVAusw
    QPushButton* m_ok = nullptr;          // OKBtn
    QPushButton* m_abbruch = nullptr;     // CancelBtn
};

}

// "Zeitraum des neuen Wirtschaftsjahres": the new and the old business year of the
// current house's budget plan, the evaluation basis of the old year, the old-data
// switch and the peak settlement. One instance for the whole run; the other
// budget-plan steps read its values while it is closed.
#pragma once
#include "settlements/Wirtschaftsplanzeitraum.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace domv {

class Database;
class Datumsfeld;

class TWiplZeitDlg : public QDialog {
    Q_OBJECT
public:
    explicit TWiplZeitDlg(Database& db, QWidget* parent = nullptr);
    // The instance outlives data modules (tests, a reconnect): each user hands the
    // connection it works on.
    void setDatabase(Database& db) { m_db = &db; }

    // The shared instance (WiplZeitDlg), made at start by the registration.
    static TWiplZeitDlg* instanz();
    static void setInstanz(TWiplZeitDlg* dlg);

    // Loads the periods of the current house (empty ones get their defaults and
    // are stored). With show the dialog runs modally: true when it closed with
    // "&Speichern". Without show it only loads and returns false.
    bool Execute(bool show);

    // The four date edits as "dd.mm.yyyy" texts, in the order new begin, new end, old begin, old end.
    QString datumText(int nr) const;
    QDate datum(int nr) const;
    bool buchungsdatum() const;
    bool spitze() const;
    int spitzeMonateIndex() const; // -1: none chosen

    // "&Speichern" (OKBtnClick): the checks, then the period is stored.
    void OKBtnClick();

private:
    Wirtschaftsplanzeitraum::Zeitraum eingabe() const;
    void optionenSchreiben();

    Database* m_db;
    int m_onr = 0;
    Datumsfeld* m_datum[4] = {};
    QRadioButton* m_buchungsdatum = nullptr;  // BDatumRadioButton
    QRadioButton* m_wertstellung = nullptr;   // WDatumRadioButton
    QCheckBox* m_datenAlt = nullptr;          // WiDatenAltCheckBox
    QCheckBox* m_spitze = nullptr;            // WiplSpitzeCheckBox
    QComboBox* m_monate = nullptr;            // WiplSpitzeMonateCBox
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
};

}

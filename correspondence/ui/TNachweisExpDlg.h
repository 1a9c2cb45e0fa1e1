// "Nachweis": what the evidence records of an output run share (date, staff member,
// subject, remark, folder, file format, portal), asked once before the run's loop.
#pragma once
#include "correspondence/NachweisExpWerte.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace domv {

class Database;

class TNachweisExpDlg : public QDialog {
    Q_OBJECT
public:
    explicit TNachweisExpDlg(Database& db, QWidget* parent = nullptr);
    // Keeps the staff name and the folder position for the next start.
    ~TNachweisExpDlg() override;

    // Sets the header for the number of recipients, presets subject and remark, and
    // shows the dialog; true when closed with "&Weiter".
    bool Execute(const QString& betreff, const QString& bemerkung, int anzahl);

    // Set up by the caller before each run.
    void setDateiformatSichtbar(bool sichtbar);
    void setInternetSichtbar(bool sichtbar);
    void setBetreffNurLesen(bool nurLesen);

    // The values after "&Weiter".
    const NachweisExpWerte& werte() const { return m_werte; }

    // Reads the folder list and the stored choices anew (also before each Execute).
    void laden();

protected:
    // Enter moves to the next field (a focused button is pressed).
    void keyPressEvent(QKeyEvent* e) override;

private:
    void weiter();
    void datumGeaendert();

    Database& m_db;
    NachweisExpWerte m_werte;
    QLabel* m_kopf = nullptr;            // LabelKopf
    QDateEdit* m_datum = nullptr;        // DatumEdit
    QLabel* m_wotag = nullptr;           // LabelWotag
    QComboBox* m_bearbeiter = nullptr;   // BearbCBox
    QLineEdit* m_betreff = nullptr;      // BetreffEdit
    QPlainTextEdit* m_bemerkung = nullptr; // BemerkungMemo
    QComboBox* m_ordner = nullptr;       // OrdnerCBox
    QWidget* m_formatPanel = nullptr;    // PanelDateiformat
    QComboBox* m_format = nullptr;       // DateiformatCBox
    QCheckBox* m_internet = nullptr;     // CheckBoxInternet
    bool m_geladen = false;
};

// The dialog of the run, made by its first caller and kept for later runs (nullptr
// before); the word processor releases it.
extern TNachweisExpDlg* NachweisExpDlg;

}

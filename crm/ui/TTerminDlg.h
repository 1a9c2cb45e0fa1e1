// "Termin": one appointment of the simple appointment list, on the list's
// dataset (append or edit already called by the caller).
#pragma once
#include "core/ListEntry.h"

#include <QDialog>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;

namespace domv {

class Database;
class Dataset;

class TTerminDlg : public QDialog {
    Q_OBJECT
public:
    // The list's choices, copied into the dialog.
    struct Auswahl {
        EntryList haeuser;
        EntryList eigentuemer;
        EntryList kontakte;
        QStringList bearbeiter;
    };
    TTerminDlg(Database& db, Dataset& ds, QWidget* parent = nullptr);
    ~TTerminDlg() override;

    void setAuswahl(const Auswahl& a);
    // The editor names after the dialog (a new one is added and stored).
    QStringList bearbeiter() const { return m_auswahl.bearbeiter; }

    // Prepare the dialog for a new row (DATUM today, NR from the generator,
    // WOTAG, ERLEDIGT "N" set by the caller's append) or for the current row.
    void NewTermin();
    void EditTermin();
    int neueNr() const { return m_neueNr; }

    // Fills a unit choice with the accounts of a house ("<alle>" first).
    static void FillKonten(Database& db, QComboBox* einheit, int haus);

    // "Speichern": false (after a message) when the row cannot be saved.
    bool speichern();
    // "Neu auswählen" with a chosen file (tests call it directly).
    void dokumentSetzen(const QString& pfad);
    void dokumentEntfernen();
    // Asks for a file; tests replace it.
    std::function<QString(const QString& start, const QString& filter)> dateiWaehlen;

protected:
    void done(int r) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    void zeilenwerteZeigen();
    void dokumentAnzeigen();
    void vorschau();
    void bearbeiterPruefen();

    Database& m_db;
    Dataset& m_ds;
    Auswahl m_auswahl;
    int m_neueNr = 0;
    bool m_gezeigt = false;

    QDateEdit* m_datum = nullptr;      // DatumEdit
    QLabel* m_wotag = nullptr;         // WotagLabel
    QComboBox* m_zeit = nullptr;       // ZeitCBox
    QCheckBox* m_erledigt = nullptr;   // ErledigtCheck
    QLineEdit* m_betreff = nullptr;    // BetreffEdit
    QComboBox* m_bearbeiter = nullptr; // BearbeiterCBox
    QPlainTextEdit* m_bemerkung = nullptr; // BemerkungMemo
    QComboBox* m_haus = nullptr;       // HausCBox
    QComboBox* m_einheit = nullptr;    // EinheitCBox
    QComboBox* m_eig = nullptr;        // EigCBox
    QComboBox* m_kontakt = nullptr;    // KontaktCBox
    QLabel* m_dokument = nullptr;      // DokumentLabel
    QToolButton* m_entfernen = nullptr; // EntfernenBtn
    QToolButton* m_vorschau = nullptr;  // VorschauBtn
};

}

// "Terminliste": the simple appointments (table TERMINE) of a house, unit, owner
// person, contact or equipment item, filtered by period, editor, done mark,
// document and search text, with new, edit, re-submission, delete, filing as
// evidence, the attached document and the CSV export. It keeps a dataset of its
// own, so the evidence records' dataset is never pointed at TERMINE.
#pragma once
#include "core/ListEntry.h"
#include "core/db/Dataset.h"
#include "crm/TerminListeRegeln.h"

#include <QDialog>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QTableView;
class QToolButton;
class QTreeView;

namespace domv {

class Database;
class GruppierteListe;
class TTerminDlg;
class TTree_AuswahlDlg;
namespace report {
class Report;
}

class TTerminListeDlg : public QDialog {
    Q_OBJECT
public:
    explicit TTerminListeDlg(Database& db, QWidget* parent = nullptr);
    ~TTerminListeDlg() override;

    // The caller's context, set before ShowTerminliste.
    int ObjektNr = -1;     // house, -1 all
    int KontoNr = -1;      // account to preselect, -1 none
    int EigNr = -1;        // owner person; -1 none, 0 all owners
    int KontaktNr = -1;    // contact; -1 none, 0 all contacts
    bool NurGeraet = false;
    int GeraetNr = 0;
    int ZeitraumWahl = -1; // period choice to start with, -1 the stored one
    bool SofortNeu = false;
    int NeueNr = 0;        // result: the new appointment's NR

    void ShowTerminliste();
    // All of ShowTerminliste before the list is shown (tests show it themselves).
    // False when the direct new appointment was all there was to do.
    bool Vorbereiten();
    // Fills the filter choices for the context.
    void OpenTermine();
    // Runs the list's query (after the window has opened).
    void ListeAktualisieren();
    TerminFilter filter() const;
    // The dialog on appointment nr alone (the main window's search); true when saved.
    bool EinenTerminBearbeiten(int nr);
    Dataset& daten() { return m_ds; }

    // Commands.
    void bearbeiten();
    void neu();
    void loeschenEinzeln();
    void loeschenAlle();
    void wiedervorlage();
    void inNachweisliste();
    // "E-Mail" / "Fax": the appointment's document to the recipients of its link.
    void senden(bool fax);
    void vorschau();
    void dokumentBearbeiten();
    void exportieren();
    void drucken();
    void heuteZeigen();
    void listeZeigen();
    bool gruppiert() const;
    QString statusText() const;

    // Runs a modal appointment dialog; tests replace it (default: exec()).
    std::function<int(TTerminDlg&)> dialogAusfuehren;
    // Runs the folder chooser; tests replace it (default: exec()).
    std::function<int(TTree_AuswahlDlg&)> ordnerAusfuehren;
    // The print through the report chooser; tests catch the type and the data.
    std::function<void(const QString& typ, const std::function<void(report::Report&)>& binder)> berichtDrucken;
    // Opens a file with the desktop's handler; tests record instead.
    std::function<bool(const QString& pfad)> dateiOeffnen;

protected:
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    QWidget* filterBereich();
    void zuordnungGeaendert(int index);
    void hausGeaendert();
    void zeitraumGeaendert();
    void datumGetippt();
    void gruppierungSetzen(bool an);
    void dialogZeigen(bool neuerSatz);
    bool leer() const;
    QString dokument() const;
    void einstellungenSchreiben();

    Database& m_db;
    Dataset m_ds;
    bool m_bereit = false; // the window has finished opening
    bool m_ersteMal = true;
    QDate m_freiVon, m_freiBis;
    EntryList m_haeuser, m_einheiten, m_eigentuemer, m_kontakte;
    QStringList m_bearbeiterListe;

    QComboBox* m_zuordnung = nullptr;    // AuswahlCBox
    QStackedWidget* m_seiten = nullptr;
    QComboBox* m_haus = nullptr;         // HausCBox
    QComboBox* m_einheit = nullptr;      // EinheitCBox
    QComboBox* m_eig = nullptr;          // EigCBox
    QComboBox* m_kontakt = nullptr;      // KontaktCBox
    QComboBox* m_kontaktHaus = nullptr;  // KontaktHausCBox
    QComboBox* m_zeitraum = nullptr;     // ZeitraumCBox
    QDateEdit* m_von = nullptr;          // DatumVonEdit
    QDateEdit* m_bis = nullptr;          // DatumBisEdit
    QLabel* m_bisLabel = nullptr;
    QComboBox* m_bearbeiter = nullptr;   // BearbeiterCBox
    QComboBox* m_anzeige = nullptr;      // AnzeigeCBox
    QCheckBox* m_nurDokument = nullptr;  // NurDokumentCheck
    QLineEdit* m_suche = nullptr;        // SuchEdit
    QToolButton* m_sucheEnde = nullptr;  // SucheBeendenBtn
    QTableView* m_grid = nullptr;        // TerminGrid
    QTreeView* m_gruppenAnsicht = nullptr; // TerminGruppiert
    GruppierteListe* m_gruppen = nullptr;
    QAction* m_heute = nullptr;          // HeuteBtn
    QAction* m_liste = nullptr;          // ListeBtn
    QLabel* m_anzahl = nullptr;          // AnzahlLabel
};

}

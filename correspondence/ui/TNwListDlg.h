// "Dokumenten- und Nachweismanagement": the evidence records of a house, unit,
// owner person, contact or equipment item, filtered by period, staff member,
// folder and search text, with the folder tree, the record commands and the
// preview of the current record's document.
#pragma once
#include "correspondence/Nachweisliste.h"
#include "correspondence/ui/TNWDlg.h"
#include "core/ListEntry.h"

#include <QDialog>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QModelIndex;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStackedWidget;
class QTableView;
class QToolButton;
class QTreeView;

namespace domv {

class PdfAnsicht;
class Database;
class Dataset;
class GruppierteListe;
class OrdnerbaumModell;
class TDM_2;
class TDokumentenordnerDlg;
class TNachweisInTerminDlg;
class TX;
namespace report {
class Report;
}

class TNwListDlg : public QDialog {
    Q_OBJECT
public:
    TNwListDlg(Database& db, TDM_2& dm2, QWidget* parent = nullptr);
    ~TNwListDlg() override;

    // The caller's presets, set before the window is opened.
    struct Vorgaben {
        int onr = -1;      // house filter; -1 all houses
        int knr = -1;      // tenant or owner account; -1 none
        int eig = -1;      // owner person, 0 none chosen; -1 owner assignment not active
        int kontakt = -1;  // contact, 0 none chosen; -1 contact assignment not active
        int gnr = -1;      // equipment filter; -1 off
        bool neu = false;  // start a new record at once, without showing the list
    };
    void setVorgaben(const Vorgaben& v) { m_vorgaben = v; }

    // The one entry of the modal callers.
    void ShowNachweisliste();
    // Fills the choices from the presets (first time: also folder, settings, houses).
    void OpenNachweise(bool ersteMal);
    // Runs the list's query (while refreshing is on) and stands on record `nr`.
    void RefreshNachweise(int nr = -1);
    // Brings the document pane and the status bar up to date for the current record.
    void UpdateVorschau();

    // The choices the editor shares.
    Nachweislisten listen() const;
    // The editor on a record the shared dataset stands on (the global search), or on
    // a new record for a file (the preview's export), the list itself hidden.
    bool editorAufSatz();
    bool editorFuerDatei(const QString& datei, int onr);
    // The editor that opens next is handed to this (tests answer it).
    std::function<void(TNWDlg&)> editorGeoeffnet;
    // Runs a modal editor; tests replace it (default: exec()).
    std::function<int(TNWDlg&)> editorAusfuehren;

    // Record commands.
    void bearbeiten();
    void neu();
    void loeschenEinzeln();
    void loeschenAlle();
    void portalEinzeln();
    void portalAlle();
    void wiedervorlage();
    void wiedervorlageMitDokument();
    void inAnderesArchiv();
    void inTerminliste();
    void dateiordner();
    // "&E-Mail" (output kind 18) and "&Fax" (44): the record's document once more.
    void senden(int ausgabeArt);
    // Tests answer the appointment-date and folder dialogs through these.
    std::function<int(TNachweisInTerminDlg&)> terminDlgAusfuehren;
    std::function<void(TDokumentenordnerDlg&)> dateiordnerAusfuehren;
    TNachweisInTerminDlg* terminDlg() const { return m_terminDlg; }
    void drucken();
    void exportieren();
    // The pane's commands.
    void vorschauZeigen();
    void starten();
    void dokumentBearbeiten();
    void kopieren();
    void setZoom(int prozent);
    void setAutoVorschau(bool an);

    // What the pane shows (tests).
    int vorschauSeite() const;
    QString dokumentText() const { return m_dokumentText; }
    int zoom() const { return m_zoom; }
    Nachweisliste::Filter filter() const;
    // The folder selected in the tree (0: "<alle>").
    int ordnerNr() const;
    void ordnerWaehlen(int nr);
    // The print through the report chooser; tests catch the type and the data.
    std::function<void(const QString& typ, const std::function<void(report::Report&)>& binder)> berichtDrucken;
    // Opens a file with its associated application; tests record instead.
    std::function<bool(const QString& pfad)> dateiOeffnen;

protected:
    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    QWidget* filterBereich();
    QWidget* vorschauBereich();
    void baumLaden();
    void baumMenue(const QPoint& pos);
    void ordnerBefehl(int welcher);
    void hausGeaendert();
    void zuordnungGeaendert(int index);
    void zeitraumGeaendert();
    void datumGetippt();
    void kontakteFuellen();
    void einheitenFuellen(int knr);
    void editorZeigen(bool neuerSatz, int nr);
    void schliessen();
    void gruppierungZeigen(bool an);
    void einstellungenSchreiben();
    bool leer() const;
    int aktuelleNr() const;
    QString aktuellesDokument() const;
    void bemerkungSpeichern();
    void seiteLeer();
    void dateiLaden(const QString& pfad);
    TNWDlg::Vorgabe neueVorgabe() const;
    QString zuordnungText(int row) const;

    Database& m_db;
    TDM_2& m_dm2;
    TNachweisInTerminDlg* m_terminDlg = nullptr; // kept with the list: the last date and time are offered again
    Dataset& m_ds;
    Vorgaben m_vorgaben;
    std::function<void()> m_vorherigeAktualisierung;
    bool m_aktualisieren = false; // the refresh switch
    bool m_vorschauAn = true;     // the preview switch
    bool m_autoVorschau = true;
    bool m_ersteMal = true;
    int m_listenBreite = 370;       // PREV_SPLITTER, applied at the first show
    bool m_breiteAngewandt = false;
    int m_zoom = 100;
    int m_zeitraum = 1;
    QDate m_freiVon, m_freiBis;
    QString m_dokumentText;
    QString m_bemerkungAlt;
    int m_bemerkungNr = 0;
    EntryList m_haeuser, m_einheiten, m_eigentuemer, m_kontakte;
    QStringList m_bearbeiterListe;
    OrdnerbaumModell* m_baum = nullptr;

    // Filters.
    QComboBox* m_zuordnung = nullptr;   // ZuordnungCBox
    QStackedWidget* m_zuordnungSeiten = nullptr;
    QComboBox* m_haus = nullptr;        // HausCBox
    QComboBox* m_einheit = nullptr;     // EinheitCBox
    QComboBox* m_eig = nullptr;         // EigCBox
    QComboBox* m_kontakt = nullptr;     // KontaktCBox
    QComboBox* m_zeitraumBox = nullptr; // ZeitraumCBox
    QDateEdit* m_von = nullptr;         // DatumVonEdit
    QDateEdit* m_bis = nullptr;         // DatumBisEdit
    QLabel* m_bisLabel = nullptr;
    QComboBox* m_bearbeiter = nullptr;  // BearbeiterCBox
    QCheckBox* m_nurDokument = nullptr; // NurDokumentCheck
    QCheckBox* m_freigabe = nullptr;    // FreigabeCheck
    // Tree, search, grid, remark.
    QTreeView* m_tree = nullptr;        // TreeView1
    QLabel* m_ordnerLabel = nullptr;    // OrdnerLabel
    QLineEdit* m_suche = nullptr;       // SuchEdit
    QToolButton* m_sucheEnde = nullptr; // SucheBeendenBtn
    QTableView* m_grid = nullptr;       // NWGrid
    QPlainTextEdit* m_bemerkung = nullptr; // BemerkungMemo
    QSplitter* m_splitter = nullptr;
    QAction* m_gruppiert = nullptr;     // GruppiertAction
    QTreeView* m_gruppenAnsicht = nullptr; // NWGruppiert: the list grouped by date
    GruppierteListe* m_gruppen = nullptr;
    // The pane.
    QStackedWidget* m_seiten = nullptr; // VorschauSeiten: 0 "TxTv", 1 "Andere"
    QStackedWidget* m_browser = nullptr;
    QLabel* m_leer = nullptr;
    PdfAnsicht* m_pdfView = nullptr;
    QLabel* m_bild = nullptr;
    QLabel* m_keine = nullptr;
    TX* m_tx = nullptr;                 // TXVorschau
    QCheckBox* m_autoBox = nullptr;     // AutoVorschauCheck
    QPushButton* m_vorschauBtn = nullptr; // VorschauBtn
    QPushButton* m_startenBtn = nullptr;  // StartenBtn
    QToolButton* m_kopierenBtn = nullptr; // KopierenBtn
    QToolButton* m_wiedervorlageDokBtn = nullptr; // WiedervorlageDokBtn
    QToolButton* m_bearbeitenDokBtn = nullptr;    // BearbeitenDokBtn
    QToolButton* m_zoomBtn = nullptr;   // ZoomBtn
    QMenu* m_zoomMenue = nullptr;
    QLabel* m_zugeordnet = nullptr;     // ZugeordnetLabel
    QLabel* m_dokumentLabel = nullptr;  // DokumentLabel
};

}

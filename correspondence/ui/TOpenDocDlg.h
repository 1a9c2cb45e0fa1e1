// "Dokumentvorlage öffnen": the template library. The user picks a template from
// the folder tree and its list, searches, previews, imports, exports, renames and
// deletes templates and keeps the folders. The word processor window makes it for
// one choice and loads the list through its LoadVorlagenListe.
#pragma once
#include "correspondence/Vorlagenbibliothek.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QToolButton;
class QTreeView;
class QTreeWidget;

namespace domv {

class Database;
class Dataset;
class TDocSaveAsDlg;
class TX;

class TOpenDocDlg : public QDialog {
    Q_OBJECT
public:
    // What the dialog asks of the word processor window.
    struct Wortprozessor {
        std::function<void()> listeLaden;                // TtxTvDlg.LoadVorlagenListe
        std::function<void()> textLeeren;                // "&Neu"
        std::function<QString&()> dokumentName;          // the window's document name
        std::function<int(TDocSaveAsDlg&)> speichernAls; // shows the save-as dialog modally
        TDocSaveAsDlg* speichernDlg = nullptr;
        // The export's file prompt (TVars.SaveTxDialog when empty).
        std::function<bool(QString& datei, int& filter)> exportDialog;
        // The import's file prompt; empty text when cancelled.
        std::function<QString()> importDialog;
    };

    TOpenDocDlg(Database& db, Dataset& vorlagen, Wortprozessor wp, QWidget* parent = nullptr);
    ~TOpenDocDlg() override;

    // Makes the template the most recent one in the main window's list and panes.
    static void AddZuletztVerwendet(int nr, const QString& name);

    // What the list shows now (the word processor's LoadVorlagenListe reads it).
    Vorlagenbibliothek::Listenauswahl auswahl() const;
    void setGruppenCaption(const QString& text);
    // The list after the dataset was (re)loaded.
    void listeAnzeigen();
    // The folder selected when the dialog closed (the window's current template folder).
    int ordnerNr() const;
    // The two dunning-fee options of RLMAHNGEBUEHR, negated.
    bool bewUmlage() const { return m_bewUmlage; }
    bool eigUmlage() const { return m_eigUmlage; }

    void RefreshAnsicht();
    int zoom() const { return m_zoom; }

    // Commands (the buttons; tests call them).
    void knotenWaehlen(int nr);
    void zeileWaehlen(int row);
    void suchen(const QString& text);
    void sucheBeenden();
    void oeffnenClick();
    void neuClick();
    void loeschenClick();
    void eigenschaftenClick();
    void importieren(const QString& datei);
    void exportierenClick();
    void zoomKleiner();
    void zoomGroesser();
    void vorschauUmschalten();
    void neueHauptgruppe();
    void neuerOrdner();
    void ordnerUmbenennen();
    void dokumenteVerschieben();
    void ordnerLoeschen();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    // List rows for the dataset's rows first..last as they are read.
    void zeilenAnfuegen(int first, int last);
    // The rows read before the list shows.
    static constexpr int kErsteZeilen = 60;
    void baumLaden(int auswahl);
    void auswahlGeaendert();
    int gewaehlt() const;
    QString knotenName(int nr) const;
    bool listeLeer() const;
    void einstellungenSchreiben();
    void zoomAnzeigen();

    Database& m_db;
    Dataset& m_ds;
    Wortprozessor m_wp;
    bool m_bereit = false;
    bool m_importLaeuft = false;
    bool m_bewUmlage = true;
    bool m_eigUmlage = true;
    int m_zoom = 100;
    int m_letzterKnoten = Vorlagenbibliothek::kAlle;
    bool m_einstellungenGeschrieben = false;

    QStandardItemModel* m_baumModell = nullptr;
    QTreeView* m_baum = nullptr;          // cxTreeView1
    QGroupBox* m_gruppe = nullptr;        // GroupBoxOrdner
    QLineEdit* m_suche = nullptr;         // EditSuche
    QToolButton* m_sucheStarten = nullptr;
    QToolButton* m_sucheBeenden = nullptr;
    QTreeWidget* m_liste = nullptr;       // cxGridVorlagen
    QWidget* m_vorschauPanel = nullptr;   // PanelVorschau
    TX* m_vorschau = nullptr;             // TXPreview
    TX* m_import = nullptr;               // TXImport
    QLabel* m_zoomLabel = nullptr;
    QToolButton* m_zoomMinus = nullptr;
    QToolButton* m_zoomPlus = nullptr;
    QCheckBox* m_datumGruppe = nullptr;   // cxCheckBoxDateGroup
    QPushButton* m_oeffnen = nullptr;
    QPushButton* m_neu = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_loeschen = nullptr;
    QPushButton* m_eigenschaften = nullptr;
    QPushButton* m_importieren = nullptr;
    QPushButton* m_exportieren = nullptr;
    QPushButton* m_vorschauBtn = nullptr;
    QPushButton* m_ordnerBtn = nullptr;
};

}

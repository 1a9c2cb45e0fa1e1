// "Adressen - Kontakte" / "Adressen - Lieferanten (Kreditoren)" / "Adressen -
// Kontakte und Lieferanten": the contacts and suppliers (LIEFERAN) on the shared
// contact dataset. One instance serves the whole run (LiefListDlg()); the main
// window shows it to manage the addresses, other windows as a picker.
//
// The public fields keep their values between uses: every caller sets those it
// relies on. A picker recaptions the first button "&Auswahl" (and may hide the
// groups besides "Funktion"), shows the list modally and on OK reads KNR,
// LiefKNR and AuswahlTexte; it restores "&Zurück" afterwards.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QGroupBox;
class QLabel;
class QListView;
class QPushButton;
class QTabWidget;
class QTableView;
class QToolButton;

namespace domv {

class Database;
class Dataset;
namespace Fensterteile {
class Suchfeld;
}

class TLiefListDlg : public QDialog {
    Q_OBJECT
public:
    explicit TLiefListDlg(Dataset& kontakte, QWidget* parent = nullptr);
    ~TLiefListDlg() override;

    int VorgabeONR = -1;        // house to preselect; -1: the house box as stored
    int Ansicht = 2;            // 0 contacts, 1 suppliers, 2 both
    bool NurLieferanten = false; // the view fixed to suppliers
    int KNR = -1;               // in: contact to position on; out: the chosen row's KNR
    int LiefKNR = -1;           // in: supplier to position on; out: the chosen creditor number (0 for a contact)
    QStringList AuswahlTexte;   // out: the chosen row's texts (Kontakte::auswahlTexte)

    void setOKCaption(const QString& caption);
    QString okCaption() const;
    // The groups "Kontakt", "Kommunikation", "Termine und Nachweise" and "Daten".
    void setGruppenSichtbar(bool sichtbar);

    BerichtDrucken berichtDrucken;

    Dataset& kontakte() { return m_ds; }
    void ListeLaden();
    // The rows the letter functions write to: the marked rows when several are marked, else all.
    QVariantList empfaenger() const;

public slots:
    void OKBtnClick();
    void NeuBtnClick();
    void BearbeitenBtnClick();
    void LoeschenBtnClick();
    void UmwandelnBtnClick();
    void DruckenBtnClick();
    void SerienbriefBtnClick();
    void ExportBtnClick();
    void ImportBtnClick();
    void KontoauszugBtnClick();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void ansichtAnwenden();
    void suchen();
    void sucheBeenden();
    void positionieren(int knr, int liefknr);
    void markieren(bool alle);
    int ansicht() const;
    int hausNr() const;
    bool leer() const;
    void spaltenSetzen();
    // " Kontakte: n" once the list is read to its end.
    void anzahlZeigen();
    // The rows read before the list shows.
    static constexpr int kErsteZeilen = 60;

    Dataset& m_ds;
    Database& m_db;
    bool m_geladen = false;

    QGroupBox* m_gruppeKontakt = nullptr;
    QList<QGroupBox*> m_gruppen;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_drucken = nullptr;
    QPushButton* m_neu = nullptr;
    QPushButton* m_bearbeiten = nullptr;
    QPushButton* m_loeschen = nullptr;
    QPushButton* m_serienbrief = nullptr;
    QPushButton* m_fax = nullptr;
    QToolButton* m_kontakt = nullptr;
    QPushButton* m_termine = nullptr;
    QPushButton* m_nachweise = nullptr;
    QPushButton* m_export = nullptr;
    QPushButton* m_import = nullptr;
    QPushButton* m_umwandeln = nullptr;
    QPushButton* m_kontoauszug = nullptr;
    QPushButton* m_hilfe = nullptr;
    QPushButton* m_karte = nullptr;
    QComboBox* m_ansicht = nullptr;
    QComboBox* m_kategorie = nullptr;
    QComboBox* m_haus = nullptr;
    QPushButton* m_hausSuche = nullptr;
    QPushButton* m_alle = nullptr;
    QPushButton* m_keine = nullptr;
    QTabWidget* m_tabs = nullptr;
    QTableView* m_grid = nullptr;
    QListView* m_karten = nullptr;
    Fensterteile::Suchfeld* m_suche = nullptr;
    QLabel* m_status = nullptr;
};

// The one contact list of the run, made on first use on DM_2's contact dataset.
TLiefListDlg* LiefListDlg(QWidget* parent = nullptr);

}

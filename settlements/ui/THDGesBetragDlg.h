// "Aufwendungen lt. §35 a EStG": the household-services expenses of the
// settlement period by kind, activity and key, for tenants and owners, the
// certificates' opening and closing texts, and "&Weiter (Einzelbescheinigungen)"
// computing each person's amounts.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"
#include "settlements/HDBerechnung.h"

#include <QDate>
#include <QDialog>
#include <array>
#include <functional>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace domv {

class Database;
class TJournalHDDlg;

class THDGesBetragDlg : public QDialog {
    Q_OBJECT
public:
    THDGesBetragDlg(Database& db, const Anteile::Schluesseltabelle& schluessel, QWidget* parent = nullptr);

    // The settlement kind the step started from (1 tenants, 2 both separately,
    // 3 owners' association), the house, the period and the heating total.
    HDBerechnung::Parameter parameter;

    // Pages, texts and overviews for the parameters (the show does it too).
    void vorbereiten();
    void LoadGrids();
    // "&Weiter (Einzelbescheinigungen)": the computation; the dialog closes with OK.
    void OKBtnClick();
    void btnDruckenClick();
    void BtnBuchEditClick();
    // "&Buchungsjournal drucken": the period in the journal options, then the
    // postings of the side with household-services parts.
    void PrintJournal(bool bewohner);

    // The short form of an expense kind ("GB", "SB", "HD", "HL").
    static QString artKurz(int art);
    BerichtDrucken berichtDrucken; // tests catch the print here
    // Shows the journal options modally (tests answer it here).
    std::function<int(TJournalHDDlg&)> journalOptionenZeigen;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    QString verteilung(int key1, int key2, bool bewohner);
    void textePruefen();

    Database& m_db;
    HDBerechnung m_berechnung;
    bool m_vorbereitet = false;
    bool m_texteGeaendert = false;
    std::array<QList<HDBerechnung::Zeile>, 2> m_zeilen; // 0 tenants, 1 owners

    QLabel* m_datum = nullptr;                 // LabelDatum
    QTabWidget* m_seiten = nullptr;            // cxPageControl1
    std::array<QWidget*, 2> m_seite{};         // "Bewohner", "Eigentümer"
    std::array<QTableWidget*, 2> m_grid{};     // cxGridBew, cxGridEig
    QPlainTextEdit* m_einl = nullptr;          // MemoEinl
    QPlainTextEdit* m_abschl = nullptr;        // MemoAbschl
    QWidget* m_status = nullptr;               // PanelStatus
    QLabel* m_statusText = nullptr;            // LabelStatus
    QProgressBar* m_fortschritt = nullptr;     // ProgressBar1
    QPushButton* m_weiter = nullptr;           // OKBtn
    QPushButton* m_abbruch = nullptr;          // CancelBtn
    QPushButton* m_bearbeiten = nullptr;       // BtnBuchEdit
    QPushButton* m_drucken = nullptr;          // btnDrucken
    QPushButton* m_journal = nullptr;          // btnBuchDrucken
    QPushButton* m_hilfe = nullptr;            // HelpBtn
    TJournalHDDlg* m_journalOptionen = nullptr; // keeps its choice between prints
};

}

// "Haus …" (TSonUmlDlg): the special allocation of an owners' association — the
// amount divided over the current owners by an owner-side key, posted as one debit
// position per owner (a refund with a transfer order), the list and the circular letter.
#pragma once
#include "core/report/ReportPrinter.h"
#include "settlements/Sonderumlage.h"

#include <functional>

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabWidget;
class QTableWidget;

namespace domv {

class Database;
class Datumsfeld;
class TNumberEdit;

class TSonUmlDlg : public QDialog {
    Q_OBJECT
public:
    TSonUmlDlg(Database& db, QWidget* parent = nullptr);
    ~TSonUmlDlg() override;

    // FormShow: texts, owners and their parts of the current house.
    void vorbereiten();
    void LoadOwners();
    // False when a negative amount was not confirmed.
    bool CalcShares();
    void SollBitBtnClick();
    // 1 list, 2 letters.
    void PrintListOrLetters(int modus);

    const QList<Sonderumlage::Zeile>& zeilen() const { return m_zeilen; }
    // What shows the report chooser for a layout type with the bound lines (tests print directly).
    std::function<void(const QString& typ, const report::ReportBinder& binder)> berichtAusgabe;
    QTableWidget* grid() const { return m_grid; }

    void done(int r) override;

private:
    int schluessel() const;
    double rundung() const;
    void zeigen();
    void SaveTexts();

    Database& m_db;
    Sonderumlage m_regeln;
    int m_onr = 0;
    QList<Sonderumlage::Zeile> m_zeilen;
    QString m_einheit;
    bool m_texteGeaendert = false;
    bool m_laden = false;
    QTabWidget* m_seiten = nullptr;     // cxPageControl1
    TNumberEdit* m_betrag = nullptr;    // BetragNEdit
    Datumsfeld* m_faellig = nullptr;    // DatumMEdit
    QLineEdit* m_text = nullptr;        // TextEEdit
    QComboBox* m_schluessel = nullptr;  // USchlCBox
    QComboBox* m_runden = nullptr;      // RundenCBox
    QLabel* m_gesamt = nullptr;         // GesamtLabel
    QTableWidget* m_grid = nullptr;     // cxGridSonUml
    QPushButton* m_soll = nullptr;      // SollBitBtn
    QPlainTextEdit* m_einl = nullptr;   // cxMemoEinl
    QPlainTextEdit* m_abschl = nullptr; // cxMemoAbschl
    QPlainTextEdit* m_abschlLev = nullptr; // cxMemoAbschl_LEV
    QStatusBar* m_status = nullptr;
};

}

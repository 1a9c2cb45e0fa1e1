// "Rücklagen-Bestandskonten für Haus ..." (the caption set by the caller): the list of
// the reserve stock accounts of one house and position, heading "Liste der
// Bestandskonten", in its plain, interest or choice mode.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"

#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTableView;

namespace domv {

class Ruecklagenbestandskonten;
class Database;
class TRueckKtoEdDlg;

class TRueckBKtoDlg : public QDialog {
    Q_OBJECT
public:
    explicit TRueckBKtoDlg(Database& db, QWidget* parent = nullptr);
    ~TRueckBKtoDlg() override;

    // Set by the caller before showing the list.
    int ONR = -1;
    int RueckPos = -1;
    bool ZinsModus = false;    // opened from the reserve settlement
    bool WDatum = false;       // postings by value date (the reserve settlement)
    bool AuswahlModus = false; // the caller wants a stock account chosen

    // The chosen row after OK.
    int NR = -1;
    int KNR = -1;
    QString BANK, KONTO, BLZ, BIC, IBAN;

    void OKBtnClick();
    void NeuBitBtnClick();
    void EditBitBtnClick();
    void DelBitBtnClick();
    void PrintBitBtnClick();

    TRueckKtoEdDlg& editor() { return *m_editor; }
    Ruecklagenbestandskonten& konten() { return *m_konten; }
    int anzahl() const;

    // Prints through the report chooser; tests replace it.
    BerichtDrucken berichtDrucken;
    // The date line of the printout ("Abgerechnet am ..."): empty until the first print.
    QString datumszeile() const { return m_datumszeile; }

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;

private:
    void statusZeigen();
    bool leerMelden();

    Database& m_db;
    std::unique_ptr<Ruecklagenbestandskonten> m_konten;
    TRueckKtoEdDlg* m_editor = nullptr;
    QString m_datumszeile;
    QPushButton* m_ok = nullptr;
    QPushButton* m_abbruch = nullptr;
    QPushButton* m_drucken = nullptr;
    QPushButton* m_bearbeiten = nullptr;
    QPushButton* m_neu = nullptr;
    QPushButton* m_loeschen = nullptr;
    QPushButton* m_hilfe = nullptr;
    QTableView* m_grid = nullptr;
    QLabel* m_status = nullptr;
};

}

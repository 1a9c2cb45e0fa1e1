// "Sammel Lastschriftsbuchung anzeigen": the postings of a direct-debit or
// payment collector; checked before it is booked, corrected or deleted.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"
#include "receivables/Sammleransicht.h"

#include <QDialog>
#include <optional>
#include <vector>

class QLabel;
class QPushButton;
class QSpinBox;
class QStandardItemModel;
class QTableView;
class QWidget;

namespace domv {

class Database;
class TSLEVEditDlg;

class TSLEVZeigForm : public QDialog {
    Q_OBJECT
public:
    explicit TSLEVZeigForm(Database& db, QWidget* parent = nullptr);
    ~TSLEVZeigForm() override;

    // Set by the opener before the window is shown.
    int LBNR = 0;
    int BNR = -1;              // position to place the cursor on
    bool BuchModus = false;    // about to be booked
    bool Online = false;       // the booking dialog runs in online-banking mode
    bool LoeschenErlaubt = false;
    bool BearbeitenZeigen = false;
    bool AnpassenZeigen = false;
    bool KAuszugZeigen = false; // [Voreinstellungen] KauszugNr
    int KAuszugNr = 1, KAuszugBlatt = 1;
    int BelegNr = 0;
    int Anpassungen = 0;        // "Anpassen" clicks, for the opener's report

    void vorbereiten();
    int Haus() const { return m_haus; }
    const std::vector<Sammleransicht::Zeile>& zeilen() const { return m_zeilen; }

    // Seams: the report chooser and the correction editor.
    BerichtDrucken berichtDrucken;
    std::function<bool(TSLEVEditDlg&)> editorZeigen;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void laden();
    void OKBtnClick();
    void DelBitBtnClick();
    void EditBitBtnClick();
    void AnpassButtonClick();
    void PrintBtnClick();

    Database& m_db;
    std::optional<Sammleransicht::Kopf> m_kopf;
    std::vector<Sammleransicht::Zeile> m_zeilen;
    int m_haus = 0;
    bool m_vorbereitet = false;

    QLabel* m_hinweis1 = nullptr;
    QLabel* m_hinweis2 = nullptr;
    QLabel* m_kontrolle = nullptr;
    QLabel* m_inhaltTitel = nullptr;
    QLabel* m_summe = nullptr;
    QLabel* m_anzahl = nullptr;
    QLabel* m_bearbeitenHinweis = nullptr;
    QTableView* m_grid = nullptr;
    QStandardItemModel* m_modell = nullptr;
    QWidget* m_buchPanel = nullptr;
    QSpinBox* m_beleg = nullptr;     // Beleg-Nr. with UpDown1
    QSpinBox* m_kauszug = nullptr;   // UpDown2
    QSpinBox* m_blatt = nullptr;     // UpDown3
    QWidget* m_kauszugTeil = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_loeschen = nullptr;
    QPushButton* m_bearbeiten = nullptr;
    QPushButton* m_anpassen = nullptr;
};

}

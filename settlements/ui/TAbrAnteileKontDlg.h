// "Übersicht der Abrechnungsanteile": the shares of all accounts of the current
// house in one key, or the readings of one meter, side by side with their
// total, for owners and tenants; single values are corrected in place and
// stored at once.
#pragma once
#include "settlements/Abrechnungsanteile.h"

#include <QDate>
#include <QDialog>
#include <array>

class QComboBox;
class QLabel;
class QPushButton;
class QTabWidget;
class QTableWidget;

namespace domv {

class Database;

class TAbrAnteileKontDlg : public QDialog {
    Q_OBJECT
public:
    // zaehlerModus: readings instead of shares; seite: the settlements page it was
    // opened from (1 service charges, 2 owners' association, 3 budget plan).
    TAbrAnteileKontDlg(Database& db, int onr, bool zaehlerModus, int seite, const QDate& von, const QDate& bis,
                       QWidget* parent = nullptr);
    ~TAbrAnteileKontDlg() override;

    // The commands "Anteile" and "Zählerstände" of the current house.
    static void Befehl(QWidget* parent, bool zaehlerModus, int seite);

    void KontenlistenLaden();
    void GridFuellen();
    // Stores an edited value of the current grid's row (column: the value column
    // or, in meter mode, the start column).
    void WertSpeichern(int zeile, bool anfang, double wert);

    double summe() const { return m_summe; }
    double anfangsSumme() const { return m_anfSumme; }

protected:
    void done(int r) override;

private:
    void buildUi();
    void oeffnen();
    bool bewohnerSeite() const;
    void fussAnzeigen();
    void schliessen();

    Database& m_db;
    int m_onr;
    bool m_zaehler;
    int m_seite;
    QDate m_von, m_bis;
    int m_objektArt = 0;
    bool m_anfangUndEnde = true;
    bool m_fuellen = false;
    bool m_geschlossen = false;
    double m_summe = 0;
    double m_anfSumme = 0;
    int m_k = 0;
    QList<int> m_konten[2]; // 0 tenants, 1 owners
    QList<Abrechnungsanteile::Zeile> m_zeilen;

    QLabel* m_haus = nullptr;                 // cxLabelObjekt
    QTabWidget* m_tabs = nullptr;             // cxPageControl1
    std::array<QComboBox*, 2> m_combo{};      // cxComboBoxBew, cxComboBoxEig
    std::array<QTableWidget*, 2> m_grid{};    // cxGridBew, cxGridEig
    std::array<QLabel*, 2> m_fuss{};          // footers of the value column
    QLabel* m_status = nullptr;               // dxStatusBar1
    QPushButton* m_fertig = nullptr;          // dxBarButtonFertig
    QPushButton* m_hilfe = nullptr;           // dxBarButtonHilfe
};

}

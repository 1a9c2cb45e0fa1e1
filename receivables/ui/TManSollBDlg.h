// "Betrag enthält folgende Zahlungsarten": one amount of a tenant or owner split
// over the payment kinds of the account's side, with its total.
#pragma once
#include "accounting/ui/Zahlungsarteneingabe.h"

#include <QDate>
#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace domv {

class Database;

class TManSollBDlg : public QDialog, public Zahlungsarteneingabe {
    Q_OBJECT
public:
    explicit TManSollBDlg(Database& db, QWidget* parent = nullptr);

    // Set by the caller before showing.
    int Haus = 0;
    int Konto = 0;               // below 200000 the tenant side, else the owner side
    bool NeuLaden = true;        // the kinds are read again at the next showing
    QDate PrefillDatum;          // the date of the prefill; empty: today
    bool NullErlaubt = false;
    bool OnlinePruefen = false;  // the total must equal OnlineBetrag
    double OnlineBetrag = 0.0;
    void setHausKtoLabel(const QString& text);
    void setGuthabenSichtbar(bool sichtbar);
    void setPanel1Sichtbar(bool sichtbar);

    // Read after OK (the amounts also in the shared VZBetraege).
    double Summe() const { return m_summe; }
    const std::array<double, 9>& Betraege() const { return m_betraege; }
    bool Ueberzahlung() const;
    bool GuthabenNachzahlung() const;

    void setBetraege(const std::array<double, 9>& betraege);
    // Kinds and rows of the account's side, the edits from the amounts.
    void vorbereiten();
    bool SummeBerechnen();
    void ZEditExit(int k);
    void AktZBitBtnClick();
    void GNCheckBoxClick();
    void OKBtnClick();

    bool zahlungsartenErfassen(Zahlungsartenwerte& w) override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void zeilenZeigen();

    Database& m_db;
    std::array<double, 9> m_betraege{};
    double m_summe = 0.0;
    QLabel* m_hausKto = nullptr;                 // HausKtoLabel
    QLabel* m_betragLabel = nullptr;             // Label1
    QLabel* m_summeLabel = nullptr;              // SollLabel
    std::array<QWidget*, 9> m_zeilen{};
    std::array<QLabel*, 9> m_namen{};            // Z1Label ..
    std::array<QLineEdit*, 9> m_edits{};         // Z1Edit ..
    QCheckBox* m_gn = nullptr;                   // GNCheckBox
    QWidget* m_panel1 = nullptr;                 // Panel1
    QRadioButton* m_normal = nullptr;            // NormalRadioButton
    QRadioButton* m_uez = nullptr;               // UezRadioButton
    QPushButton* m_aktZ = nullptr;               // AktZBitBtn
    QPushButton* m_ok = nullptr;                 // OKBtn
    bool m_panel1Sichtbar = false;
    bool m_gnSichtbar = false;
};

}

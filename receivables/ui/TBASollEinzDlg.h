// "Zahlung buchen" (also "Zahlung ändern", "Verrechnen", "Umwandeln"): a received
// payment against an open item split over the payment kinds, against several
// items, a credit offset against debit items or turned into prepayments. It
// posts nothing: the booking dialog reads page, amounts, text, bank and the
// chosen items.
#pragma once
#include "accounting/ui/Zahlungseingabe.h"
#include "receivables/Zahlungseingang.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace domv {

class Database;

class TBASollEinzDlg : public QDialog, public Zahlungseingabe {
    Q_OBJECT
public:
    explicit TBASollEinzDlg(Database& db, QWidget* parent = nullptr);
    ~TBASollEinzDlg() override;

    // ---- Inputs, set before vorbereiten() ----
    int Haus = 0;
    int Konto = 0;
    int Modus = 1;          // 1 payment, 2 offset a credit, 3 turn a credit into prepayments
    int OPArt = 1;          // 1 debtor item split over the kinds, 2 any other item
    bool IstGN = false;     // settlement credit or arrears
    double Zahlung = 0.0;
    double OPBetrag = 0.0;
    int BankNr = -1;
    QString KontoText;
    QString ItemText;       // TEXT of the open item
    int AktBNR = 0;
    int SplitNr = -1;
    int LastBank = -1;
    bool Aendern = false;
    bool Online = false;
    double OnlineBetrag = 0.0;
    int OnlineAnzahl = 0;
    Zahlungseingang::Betraege Betraege{}; // in: the kinds' open or entry amounts; out: the kinds' payments
    Zahlungseingang::Betraege Offen{};    // the kinds' open amounts
    void setBanken(const QStringList& namen, const QList<int>& nummern);

    // ---- Outputs after OK ----
    int Seite() const;      // 0 single item, 1 several items, 2 offset, 3 conversion
    QString BuchText;
    int BankKNR = 0;
    QList<int> AuswahlBNR;
    QList<double> AuswahlBetraege;
    double Restbetrag = 0.0;

    // What FormShow does; zahlungErfassen runs it before exec().
    void vorbereiten();
    void SummenBerechnen();
    void SollstellungenLaden();
    void PriorBitBtnClick();
    void OKBtnClick();
    void NumberEditExit();
    void UpDownClick(int feld, int delta); // feld 1 voucher, 2 statement, 3 sheet
    void AlleEigCheckBoxClick();

    bool zahlungErfassen(Zahlungswerte& w) override;

private:
    void BankCBoxChange();
    void KAuszugLaden();
    void KAuszugSpeichern();
    void KAuszugFelderZeigen();
    void ZahlungsartZeilenSetzen(const Zahlungseingang::Betraege& zeilen);
    void gridFuellen(QTableWidget* grid, const QList<Zahlungseingang::OPZeile>& zeilen);
    void grid1Auswahl();
    void grid2Auswahl();
    void grid3Auswahl();
    void nummer3Zeigen();
    double markiertSumme(QTableWidget* grid) const;
    QList<int> markierteZeilen(QTableWidget* grid) const;
    QTableWidget* gridDesModus() const;
    int bankDerAuswahl() const;
    QString kindName(int k) const;
    void einstellungenSchreiben();

    Database& m_db;
    QList<int> m_bankNummern;
    QList<int> m_zeilenBNR;
    QList<double> m_zeilenBetrag;
    Zahlungseingang::Betraege m_offenStart{};
    Zahlungseingang::Betraege m_autoSplit{};
    int m_letzteBank = -2;
    bool m_geladen = false;
    bool m_zeigt = false;
    bool m_fuellt = false;
    bool m_seiteGesetzt = false;
    bool m_kAuszug = false;
    double m_bleibt = 0.0;

    QPushButton* m_ok = nullptr;              // OKBtn
    QStackedWidget* m_notebook = nullptr;     // Notebook1
    QComboBox* m_bank = nullptr;              // BankCBox
    QLineEdit* m_beleg = nullptr;             // EnterEdit1
    QLineEdit* m_auszug = nullptr;            // EnterEdit2
    QLineEdit* m_blatt = nullptr;             // EnterEdit3
    QWidget* m_auszugFelder = nullptr;
    QLabel* m_hausLabel = nullptr;            // HausLabel
    QLabel* m_guthabenTitel = nullptr;        // LabelGuthaben
    QLabel* m_guthabenZeile = nullptr;
    QTabWidget* m_seiten = nullptr;           // PageControl1
    std::array<QWidget*, 9> m_zeilen{};       // PanelZ1 ..
    std::array<QLabel*, 9> m_art{};
    std::array<QLabel*, 9> m_op{};            // GOP1Label ..
    std::array<QLineEdit*, 9> m_z{};          // Z1Edit ..
    std::array<QLabel*, 9> m_rest{};          // RestOP1Label ..
    QLabel* m_summe = nullptr;                // SummeLabel
    QLabel* m_soll = nullptr;                 // SollLabel
    QLabel* m_bleibtLabel = nullptr;          // BleibtLabel
    QLabel* m_uez = nullptr;                  // UezLabel
    QWidget* m_textPanel = nullptr;           // BuTextPanel
    QLineEdit* m_text = nullptr;              // BuTextEnterEdit
    QPushButton* m_prior = nullptr;           // PriorBitBtn
    QLabel* m_onl = nullptr;                  // OnlLabel
    std::array<QLineEdit*, 8> m_num{};        // NumberEdit1 .. NumberEdit7
    QLabel* m_label9 = nullptr;               // Label9
    QLabel* m_sammler = nullptr;              // items held by a direct-debit collector
    QString m_sammlerHinweis;
    QTableWidget* m_grid1 = nullptr;          // cxGridBAsoEinzGrid1
    QTableWidget* m_grid2 = nullptr;
    QTableWidget* m_grid3 = nullptr;
    QCheckBox* m_alleEig = nullptr;           // AlleEigCheckBox
};

}

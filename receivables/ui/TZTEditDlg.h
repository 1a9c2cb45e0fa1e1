// "Zahlungstermin bearbeiten" / "Neuer Zahlungstermin": one planned payment of
// a house to a supplier or into a reserve, split over accounts or generated as
// a series, with its transfer data and household-service shares.
#pragma once
#include "receivables/Zahlungstermine.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QTableWidget;

namespace domv {

class Database;
class TDM_2;
class THDBetragEditDlg;
class TNumberEdit;
class TOnlSplitEdDlg;
class TZTGenForm;
class TDatBetrDlg;

class TZTEditDlg : public QDialog {
    Q_OBJECT
public:
    TZTEditDlg(Database& db, TDM_2& dm2, QWidget* parent = nullptr);
    ~TZTEditDlg() override;

    // Set by the opener.
    int TerminNr = -1; // ZTNR, -1 for a new payment date
    int Haus = 0;

    // Prepares and shows the dialog; true when it was saved.
    bool Bearbeiten();
    QList<int> gespeichert() const { return m_gespeichert; }
    TZTGenForm* generator() const { return m_gen; }

    // Handlers, public for the tests that drive the dialog.
    void KontoWahlClick();
    void LiefWahlClick();
    void HausCBoxChange();
    void SplitSchalten(bool split);
    void SplitAddClick();
    void SplitEditClick();
    void SplitDelClick();
    void GenerierenClick();
    void GenAendernClick();
    void GenLoeschenClick();
    void BitBtn35aClick();
    void EmpfBearbeitenClick();
    void BTextExit();
    void OKBtnClick();

    // What the pickers hand back, also for the tests.
    void kontoSetzen(int knr, const QString& text, int rlpos, const QStringList& buchungstexte, double ustVor);
    void empfaengerSetzen(int knr, const QString& text, int rlpos);
    void splitHinzufuegen(const Splitposten& s);
    void serieSetzen(const QList<QPair<QDate, double>>& termine);

private:
    void aufbauen();
    void hausLaden();
    void banken(int gewaehlt);
    void artSetzen(int art);
    void bankdatenLaden();
    void splitSumme();
    double gesamt() const;
    bool gesamtPruefen();
    Zahlungstermine::Eingabe eingabe() const;
    QStringList mwstListe() const;
    int mwstIndex(double satz) const;
    QStringList standardTexte() const;
    void splitZeileSetzen(int row, const Splitposten& s);
    Splitposten splitZeile(int row) const;
    bool splitBearbeiten(bool neu, int row);
    bool empfaengerVollstaendig() const;

    Database& m_db;
    TDM_2& m_dm2;
    bool m_neu = true;
    int m_art = 2;
    int m_konto = -1;
    int m_lief = -1;
    int m_rlaknr = -1;
    int m_rlpos = -1;
    int m_hausArt = 0;
    QString m_hausName;
    bool m_anteileGeladen = false;
    std::optional<HDAnteile> m_anteile;
    QList<int> m_gespeichert;

    QTabWidget* m_seiten = nullptr;        // cxPageControl1
    QStackedWidget* m_splitSeiten = nullptr;
    QComboBox* m_haus = nullptr;           // HausCBox
    QLabel* m_kontoLabel = nullptr;        // KontoLabel
    QPushButton* m_kontoWahl = nullptr;    // KontoBtn
    QCheckBox* m_splitNoSplit = nullptr;   // cxCheckBoxSplitNoSplit
    QCheckBox* m_splitSplit = nullptr;     // cxCheckBoxSplitSplit
    QTableWidget* m_splits = nullptr;      // cxGridSplit
    QPushButton* m_splitAdd = nullptr;     // SplitAddBitBtn
    QPushButton* m_splitEdit = nullptr;    // SplitEditBitBtn
    QPushButton* m_splitDel = nullptr;     // SplitDelBitBtn
    QLabel* m_fuerLabel = nullptr;         // FuerLabel
    QLabel* m_liefLabel = nullptr;         // LiefLabel
    QPushButton* m_liefWahl = nullptr;     // LiefBtn
    QCheckBox* m_ueb = nullptr;            // UebCheckBox
    QLabel* m_textLabel = nullptr;
    QComboBox* m_text = nullptr;           // BTextCBox
    QLabel* m_mwstLabel = nullptr;
    QComboBox* m_mwst = nullptr;           // BMwstCBox
    QRadioButton* m_ein = nullptr;         // EinRadioButton
    QRadioButton* m_serie = nullptr;       // SerieRadioButton
    QDateEdit* m_datum = nullptr;          // DateTimePicker1
    TNumberEdit* m_betrag = nullptr;       // NumberEdit1
    QTableWidget* m_serienGrid = nullptr;  // cxGridGen
    QPushButton* m_generieren = nullptr;   // GenBtn
    QPushButton* m_genAendern = nullptr;   // GenAendernBtn
    QPushButton* m_genLoeschen = nullptr;  // GenLoeschenBtn
    QPushButton* m_35a = nullptr;          // BitBtn35a
    QComboBox* m_bank = nullptr;           // BankCBox
    QLineEdit* m_empf = nullptr;
    QLineEdit* m_empfKonto = nullptr;
    QLineEdit* m_empfBlz = nullptr;
    QLineEdit* m_empfBank = nullptr;
    QLineEdit* m_empfIban = nullptr;
    QLineEdit* m_empfBic = nullptr;
    QPushButton* m_empfBearbeiten = nullptr;
    QComboBox* m_zweck1 = nullptr;         // VZweck1CBox
    QComboBox* m_zweck2 = nullptr;         // VZweck2CBox

    TOnlSplitEdDlg* m_splitDlg = nullptr;
    TZTGenForm* m_gen = nullptr;
    TDatBetrDlg* m_datBetr = nullptr;
    THDBetragEditDlg* m_hd = nullptr;
};

}

// "Manuelle Sollstellung": a single debit position of a tenant or owner posted by
// hand over the payment kinds, or a credit or arrear of an older settlement made
// elsewhere (G/N), with the payout order of a credit. The rules are
// ManuelleSollstellung; this window gathers the inputs.
#pragma once
#include "core/ListEntry.h"
#include "receivables/ManuelleSollstellung.h"

#include <QDialog>
#include <array>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;
class QWidget;

namespace domv {

class Database;
class TManSollBDlg;
class TNumberEdit;
struct CommandCall;

class TManSollDlg : public QDialog {
    Q_OBJECT
public:
    explicit TManSollDlg(Database& db, QWidget* parent = nullptr);
    ~TManSollDlg() override;

    // The main window's command: account `knr`, modus 1 the G/N mode; back the
    // last booking posted in `buchungNr` and the follow-up in TVars.AktionsCode.
    static void Befehl(QWidget* parent, CommandCall& call);

    // Set before showing.
    int Vorgabekonto = -1; // the account to preset, -1 none
    bool GNModus = false;
    // Read afterwards.
    int BuchungNr = -1;    // the last debit posted, -1 none
    int Haus() const { return m_haus; }
    int Konto() const { return m_konto; }
    int Auftrag() const { return m_auftrag; }

    // The handlers (public for the callers and tests that drive the dialog).
    void HausListCBoxChange();
    void BESButtonClick();
    void ModusClick();
    void BetragBitBtnClick();
    void BetragNumberEditExit();
    void OKBtnClick();
    void UebBitBtnClick();
    void Folgeansicht(int code);
    double Betrag() const;

    // The account picker (selection type 9): account and the picker's text, false
    // when cancelled (tests answer it; default: the shared account picker).
    std::function<bool(int onr, int& knr, QString& kontoText)> kontoPicker;
    // The split dialog after it is prepared: true on OK (default: shown modally).
    std::function<bool(TManSollBDlg& dlg)> splitDialog;
    // The transfer editor in its mode 4 with the prepared row ("Werte",
    // "Empfaenger", "BankNr"); true when saved, "GespeicherteANR" back
    // (default: the registered editor "TUebDlg").
    std::function<bool(QVariantMap& f)> ueberweisungEditor;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void buildUi();
    void FormShow();
    void modusAnwenden();
    void betragAnzeigen();
    void textSetzen(const QString& text);
    void kontoLeeren();
    int hausArt(int onr);
    bool splitVorbereiten();
    // The tenant or owner the user picks for the posting (false: none).
    bool personWaehlen(int& knr, QString& text);

    Database& m_db;
    ManuelleSollstellung m_regeln;
    EntryList m_haeuser;
    int m_haus = 0;
    int m_bsonst = 0;
    int m_konto = -1;
    bool m_gn = false;
    int m_auftrag = -1;
    bool m_gezeigt = false;
    bool m_textGetippt = false;
    bool m_textIntern = false;
    ManuelleSollstellung::Praefixe m_praefixe;
    std::array<double, 9> m_betraege{};
    double m_splitSumme = 0.0;
    TManSollBDlg* m_split = nullptr;

    QComboBox* m_hausListe = nullptr;      // HausListCBox
    QToolButton* m_hausSuche = nullptr;    // HausSpeedButton
    QTabWidget* m_tabs = nullptr;
    QWidget* m_seite = nullptr;            // cxTabSheet1
    QRadioButton* m_regulaer = nullptr;    // RadioButtonManSoll
    QRadioButton* m_gnKnopf = nullptr;     // RadioButtonGN
    QLabel* m_kontoLabel = nullptr;        // KontoLabel
    QPushButton* m_kontoWahl = nullptr;    // BESButton
    QLabel* m_seVertrag = nullptr;         // LabelSEVertrag
    QDateEdit* m_datum = nullptr;          // DateTimePicker1
    QLabel* m_betragTitel = nullptr;       // Label2
    QPushButton* m_betragWahl = nullptr;   // BetragBitBtn
    QLabel* m_betragLabel = nullptr;       // BetragLabel
    TNumberEdit* m_betragEdit = nullptr;   // BetragNumberEdit
    QLabel* m_waehrung = nullptr;          // Label5
    QLineEdit* m_text = nullptr;           // EnterEdit1
    QPushButton* m_ueb = nullptr;          // UebBitBtn
    QPushButton* m_sollstellen = nullptr;  // BitBtnSollstellen
    QPushButton* m_abbruch = nullptr;      // cxButtonAbbruch
    QMenu* m_menue = nullptr;              // PopupMenu1
};

}

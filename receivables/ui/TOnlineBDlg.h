// "Banking Modul": the online-banking window. Page "Auswahl" reads the
// statement files of a folder and shows the bank accounts with new statements
// or unbooked lines; page "Verbuchen" shows the unbooked statement lines of the
// chosen bank accounts above and the lines handled in the visit below.
#pragma once
#include "masterdata/ui/Berichtsdruck.h"
#include "receivables/OnlineBanking.h"

#include <QDialog>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;

namespace domv {

class Database;
class OnlineListenModell;
class Suchlauf;
class TDM_2;
class TOnlBankAuswDlg;
class TOnlBONRKNRZuDlg;
class TOnlBankKasseDlg;
class Umsatzzeilen;

class OnlineBuchungsmodus;

class TOnlineBDlg : public QDialog {
    Q_OBJECT
public:
    TOnlineBDlg(Database& db, TDM_2& dm2, QWidget* parent = nullptr);
    ~TOnlineBDlg() override;

    // Refuses to open (with the message) while bank accounts are entered twice;
    // otherwise shows the window modally. True when closed with "Beenden".
    bool Execute();

    OnlineBanking& banking() { return *m_ob; }
    domv::Suchlauf& suchlauf() { return *m_suchlauf; }
    // The assignment dialog the window keeps for its life (the booking of lines opens it).
    TOnlBONRKNRZuDlg& zuordnung() { return *m_zuordnung; }
    // The bank-to-cash dialog the window keeps for its life (preset per line, then Execute).
    TOnlBankKasseDlg& bankKasse() { return *m_bankKasse; }
    // The page shown: 0 files and banks, 1 booking.
    int seite() const;

    // The first page's "&Weiter": imports the checked files, locks the chosen
    // bank and opens the booking page.
    void WButtonClick();
    // Back to the first page; the locks are released.
    void ZButtonClick();
    // "Bankkonto wechseln": the choice of bank accounts on the booking page.
    void BankWechselSpeedButtonClick();
    void DateilisteLaden();
    void DateienVorschau();
    // Deletes the checked files (quiet: without messages and question).
    void DateienLoeschen(bool quiet);
    void BankAktivieren();
    void UmsatzKopfZeigen();
    void AnzahlZeigen();
    void ListenAktualisieren();

    // ---- Line actions of the booking page (TOnlineBDlg_Zeilen.cpp) ----
    // "Später &manuell buchen": sets the current line of the upper list aside.
    void SpaeterBitBtnClick();
    // "Buchung ändern" (also a double click on the lower list): changes the
    // posting of the handled line, or undoes its setting aside.
    void BuchEdBitBtnClick();
    // Deletes the current unbooked line after asking.
    void DelUmsatzSButtonClick();
    // "&Drucken": the lower list on a layout of the print type "TOnlBDlg".
    void PrintBtnClick();
    // The report chooser; tests catch the print type and the data.
    BerichtDrucken berichtDrucken;

    // ---- Booking the lines (TOnlineBDlg_Buchen.cpp) ----
    // "&Buchen" (and a double click on the upper list): the current line.
    void BuchenBitBtnClick();
    // " &Stapel buchen": every green line of statuses 1, 2, 3, 5, 6 and 8.
    void StapBuBitBtnClick();
    // One line by its status; true when it was booked.
    bool ZeileBuchen(bool stapel);
    // Hands the line to the booking dialog and marks it; true when booked.
    // automatisch: booked without the dialog, as the batch books.
    bool UmsatzBuchen(bool opModus, bool automatisch = false);
    // The online mode of the booking dialog (made with BuchenDlg).
    OnlineBuchungsmodus& buchungsmodus();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void FormShow();
    // A credit line of status 8888 offered to the open collectors of its bank
    // with its amount; nothing when none fits or every offer was declined.
    std::optional<bool> alsSammlerBuchen();
    // The administrator, country, currency and settings of the program.
    void umgebungUebernehmen();
    void FormClose();
    void SchalterSetzen();
    void seiteZeigen(int seite);
    QStringList markierteDateien() const;
    void alleMarkieren(bool an);
    int gewaehlteBank() const;
    void kopfZeigen(const OnlineBanking::Kopf& k);
    void sperrenMitWarnung(const QList<int>& banken);
    void DirButtonClick();
    void Button1Click();
    void Button2Click();
    // The line actions take over their buttons; the booking dialog's "Lernen"
    // reaches the assignment dialog of this window while it lives.
    void zeilenaktionenVerbinden();
    void zeilenaktionenLoesen();
    bool lernenAusBuchung(QVariantMap& f);
    std::unique_ptr<Umsatzzeilen> m_zeilen;

    Database& m_db;
    TDM_2& m_dm2;
    std::unique_ptr<OnlineBanking> m_ob;
    std::unique_ptr<domv::Suchlauf> m_suchlauf;
    // The search run of the current bank with the progress of the window.
    void Suchlauf(OnlineBanking& o);
    TOnlBankAuswDlg* m_bankAusw = nullptr;
    TOnlBONRKNRZuDlg* m_zuordnung = nullptr;
    TOnlBankKasseDlg* m_bankKasse = nullptr;
    bool m_gezeigt = false;
    bool m_geschlossen = false;
    bool m_vorschauAktiv = true;

    QPushButton* m_zurueck = nullptr;   // ZButton
    QPushButton* m_weiter = nullptr;    // WButton
    QPushButton* m_drucken = nullptr;   // PrintBtn
    QPushButton* m_lernen = nullptr;    // LernEdBitBtn
    QPushButton* m_beenden = nullptr;   // CancelBtn
    QPushButton* m_hilfe = nullptr;     // HelpBtn
    QStackedWidget* m_seiten = nullptr; // Notebook1
    QLabel* m_status = nullptr;         // StatusBar1

    // first page
    QLabel* m_ueberschrift1 = nullptr;  // Label1
    QLabel* m_verzeichnis = nullptr;    // VerzLabel
    QPushButton* m_verzeichnisWahl = nullptr; // DirButton
    QComboBox* m_endung = nullptr;      // MT940EndungCBox
    QCheckBox* m_loeschen = nullptr;    // Mt940DelCheckBox
    QListWidget* m_dateien = nullptr;   // Mt940FilesCheckListBox
    QPushButton* m_alle = nullptr;      // AlleMarkieren
    QPushButton* m_keine = nullptr;     // KeineMarkierenBitBtn
    QPushButton* m_dateienLoeschen = nullptr; // FileDelBitBtn
    QTableView* m_banken = nullptr;     // BankcxGridDBTableView1
    QLabel* m_fortschrittText = nullptr; // LabelProgress
    QProgressBar* m_fortschritt = nullptr; // cxProgress
    QPushButton* m_leeren = nullptr;    // Button1
    QPushButton* m_lerndateiLoeschen = nullptr; // Button2

    // booking page
    QLabel* m_bankKopf = nullptr;       // Label7
    QPushButton* m_bankWechsel = nullptr; // BankWechselSpeedButton
    QTableView* m_umsaetze = nullptr;   // cxGrid1DBBandedTableView1
    QTableView* m_bearbeitet = nullptr; // cxGrid2DBTableView1
    QLabel* m_anzahl = nullptr;         // AnzUmsLabel
    QLabel* m_kstand = nullptr;         // KStandDomvLabel
    QLabel* m_online = nullptr;         // KStandOnlineLabel
    OnlineListenModell* m_bankModell = nullptr;

    // Booking the lines.
    void buchenVerbinden();
    void zuordnungVorbereiten();
    bool zuordnenUndBuchen(bool mehrere);
    void zeileSetzen(const QList<QPair<QString, QVariant>>& werte);
    std::unique_ptr<OnlineBuchungsmodus> m_modus;
    bool m_stapelLaeuft = false;
    bool ruecklastschriftBuchen();
};

}

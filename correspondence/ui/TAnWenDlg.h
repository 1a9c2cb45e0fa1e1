// "Empfänger": the recipients of a letter, an e-mail or a fax chosen from the
// tenants, owners, contacts or owner persons, by their e-mail and fax consent;
// and the loops that send a document or settlements to the chosen ones.
#pragma once
#include "correspondence/Briefkontext.h"
#include "correspondence/Empfaengerlisten.h"

#include <QDialog>
#include <QVariantMap>
#include <functional>
#include <memory>

class QCheckBox;
class QDate;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace domv {

class Database;
class TEMailDatenDlg;
class TFaxDatenDlg;
class TMain_DM;
class TSerienBrForm;
class TTabListBox;

class TAnWenDlg : public QDialog {
    Q_OBJECT
public:
    // Uses the merge form given, else SerienBrForm, else makes one (and frees it again).
    explicit TAnWenDlg(TMain_DM& dm, QWidget* parent = nullptr, TSerienBrForm* form = nullptr);
    ~TAnWenDlg() override;

    // The letter context (house, unit, accounts, kinds, dunning run), which the
    // merge builders read: the merge form's.
    Briefkontext& kontext();
    TSerienBrForm& form() { return *m_form; }

    // Mode flags the callers set.
    bool NurAuswahl = false;       // only choose: OK "&Auswahl"
    bool WeiterModus = false;      // OK "&Weiter"
    bool ListenVorgegeben = false; // the caller fills the lists

    // Owner dunning fees may be allocated (DOMV.INI [RLMAHNGEBUEHR] NICHTEIGUMLAGE unset).
    bool EigUmlage = true;
    // The dunning level less one after OK, the default of the fee step (-1 outside a dunning run).
    int StandardMahnstufe = -1;
    // What the evidence dialog gave back at OK ("Datum", "Wotag", "Bearbeiter",
    // "Betreff", "Bemerkung", "OrdnerNr", "Endung", "Format"); empty without evidence.
    QVariantMap NachweisWerte;
    // "Mit Zahlungsübersicht" and the days of the period choice.
    bool mitZahlungsuebersicht() const;
    int zahlungsuebersichtTage() const;
    // Messages sent by the last SendAbrechnungen.
    int AnzGesendet = 0;

    // The compose dialogs the loops show (made on demand, owned by this dialog).
    TEMailDatenDlg& emailDlg();
    TFaxDatenDlg& faxDlg();

    // Prepares the lists and shows the dialog; true on OK.
    bool Ausfuehren();
    // Lets the user choose the recipients, compose the e-mail or fax for the
    // context's output kind and sends the document to each. False only when the
    // recipients dialog was cancelled. Without keepFile the document is removed
    // after a run without evidence records.
    bool SendToRecipients(int hausNr, int whgNr, int bewKnr, int eigKnr, int eigNr, int kontaktNr, const QString& dokument,
                          bool keepFile);
    // Sends prepared settlements: the chosen list holds one entry per file, the
    // compose dialog's attachments one file per entry. False on cancel or failure.
    bool SendAbrechnungen(int art);
    // The recipients step of an external word processor: the recipients for a
    // printed letter and the data-source file "serienbr.doc" for them; in a
    // dunning run then the level raise, the layout of the payment overviews, the
    // fee dialog, the fees and a payment overview per chosen account. True when
    // the file was written and the fee dialog (if any) confirmed.
    bool AusfuehrenSerienbrief();
    // The report chooser for the payment overviews ("TKZUeberDlg") in choice-only
    // mode, its modal result; and the print of one account's overview. Default:
    // the shared chooser (tests answer them).
    std::function<int()> uebersichtWaehlen;
    std::function<bool(int onr, int knr, int tage, const QDate& von)> uebersichtDrucken;
    // The same as the dunning runs call them: the chooser's modal result, and
    // the overview of one account for the period chosen in this dialog.
    int zahlungsuebersichtWaehlen();
    void zahlungsuebersichtDrucken(int onr, int knr);

    bool PrepareLists();
    void LoadRecipients();
    void ApplySearch(const QString& text);
    void OKBtnClick();

    // Handlers of the move buttons and the combos.
    void BIncludeBtnClick();
    void BExcludeBtnClick();
    void BIncAllBtnClick();
    void BExcAllBtnClick();
    void HausCBoxChange();
    void HausSpeedButtonClick();
    void AlleBitBtnClick();

    QStringList verfuegbar() const;
    QStringList ausgewaehlt() const;
    // The chosen list, as the settlements fill it.
    void setAusgewaehlt(const QStringList& eintraege);
    // Whether the evidence records of the run are wanted ("Nachweis erzeugen").
    bool nachweisGewaehlt() const;

    // How the dialog and its compose dialogs are shown (tests answer them).
    std::function<int(QDialog&)> zeigen;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void aufbauen();
    void beimZeigen();
    void listenZeigen();
    void laden();
    void verschieben(TTabListBox* von, TTabListBox* nach, bool alle);
    void BSetButtons();
    void hausWaehlen(int onr);
    void suchmodus(bool an);
    void labelsSetzen();
    int ohneFilter() const;
    bool sendePosten(int art, bool abrechnungen, const QString& dokument);

    TMain_DM& m_dm;
    Database& m_db;
    TSerienBrForm* m_form = nullptr;
    std::unique_ptr<TSerienBrForm> m_eigeneForm;
    Empfaengerlisten m_listen;
    TEMailDatenDlg* m_email = nullptr;
    TFaxDatenDlg* m_fax = nullptr;

    bool m_bereit = false;
    bool m_geaendert = true;
    bool m_vorauswahl = true;
    int m_vorbereitetFuer = -1; // output kind the lists were built for
    int m_hausArt = 2;

    QPushButton* m_ok = nullptr;          // OKBtn
    QComboBox* m_empfaenger = nullptr;    // EmpfCBox
    QComboBox* m_status = nullptr;        // StatusCBox
    QComboBox* m_haus = nullptr;          // HausCBox
    QPushButton* m_hausBtn = nullptr;     // HausSpeedButton
    QComboBox* m_sortierung = nullptr;    // SortCBox
    QLabel* m_empfLabel = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_hausLabel = nullptr;
    QLabel* m_sortLabel = nullptr;
    QWidget* m_mahnPanel = nullptr;       // PanelMahnung
    QLabel* m_mahnstufe = nullptr;        // LabelMahnstufe
    QCheckBox* m_zahlungsuebersicht = nullptr; // CheckBoxZahlungsuebersicht
    QComboBox* m_mahnTage = nullptr;      // MahnTageCBox
    QWidget* m_nachweisPanel = nullptr;   // PanelNachweis
    QCheckBox* m_nachweis = nullptr;      // CheckBoxNachweis
    QWidget* m_ohnePanel = nullptr;       // PanelEmailFax
    QCheckBox* m_ohne = nullptr;          // CheckBoxEmailFaxErlaubnis
    QComboBox* m_ohneArt = nullptr;       // ComboBoxEmailFax
    QLabel* m_auswaehlen = nullptr;       // LabelAuswaehlen
    QLabel* m_srcLabel = nullptr;         // SrcLabel
    QLabel* m_dstLabel = nullptr;         // DstLabel
    TTabListBox* m_src = nullptr;         // BSrcList
    TTabListBox* m_dst = nullptr;         // BDstList
    QPushButton* m_inc = nullptr;         // BIncludeBtn
    QPushButton* m_incAll = nullptr;      // BIncAllBtn
    QPushButton* m_exc = nullptr;         // BExcludeBtn
    QPushButton* m_excAll = nullptr;      // BExcAllBtn
    QLineEdit* m_such = nullptr;          // SuchF4Edit
    QLabel* m_suchHinweis = nullptr;      // LabelSuchHinweis
    QPushButton* m_suchEnde = nullptr;    // AlleBitBtn
    bool m_suchmodus = false;
};

}

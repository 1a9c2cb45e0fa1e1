// "Neue E-Mail verfassen": the CRM's mail window for a new message, a reply and
// a forward. One instance, made at its first use and reused; NewMail fills it,
// shows it modally and sends through the chosen account.
#pragma once
#include "crm/MailEntwurf.h"
#include "crm/MailSeite.h"

#include <QDialog>
#include <QPointer>

#include <array>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTableWidget;
class QTextEdit;
class QTimer;
class QToolBar;
class QToolButton;
class QWidget;

namespace domv {

class Rechtschreibung;
class RechtschreibMarken;
class TcrmMail_ProgressForm;
class Tcrm_DM;

class TcrmEMailDatenDlg : public QDialog {
    Q_OBJECT
public:
    explicit TcrmEMailDatenDlg(Tcrm_DM& dm, QWidget* parent = nullptr);
    ~TcrmEMailDatenDlg() override;

    // The one instance; null before its first use.
    static TcrmEMailDatenDlg* instanz();
    static TcrmEMailDatenDlg& erzeugen(Tcrm_DM& dm, QWidget* parent);
    // InitCRM names the CRM window the instance is made in at its first use; the
    // staff member's accounts are read into the data module now either way.
    static void vormerken(Tcrm_DM& dm, QWidget* crmFenster);
    // A reply or forward (or a mail with a case's quote) in the one window, made
    // when the CRM data are there; filed under wurzel and linked to case vorgangId
    // (-1: none). Without the CRM the not-available text; false then.
    static bool zitatVerfassen(const MailSeite::Zitat& z, const QString& wurzel, int vorgangId);

    // The CRM's way to write to an address: the window with the subject and the
    // address as To, the staff member's mail folder, no case. Without the CRM
    // window the not-available text.
    static bool MailTo(const QString& betreff, const QString& text, const QString& adresse);

    // Fills the window and shows it modally (sendNow: sends at once without
    // showing it). True when the message was sent; fehler receives the error texts.
    bool NewMail(const QString& betreff, const QString& textKoerper, const QString& htmlKoerper, const QString& zitatKopf,
                 const QStringList& an, const QStringList& cc, const QStringList& bcc, const QStringList& anhaenge,
                 bool sendNow, const QString& mailOrdner, QStringList& fehler, int vorgangId);
    // The next NewMail answers the message of that ID (with its References): the
    // reply carries In-Reply-To and References.
    void antwortAuf(const QString& messageId, const QStringList& referenzen);
    // The sender choice from the logged-in staff member's accounts.
    void LoadMailKonten();
    // Builds, files and sends the message the window holds; true without errors.
    bool SendMail();
    void LoadQuickTexts();
    // Adds the line's text with its kind to the recipients; false when it was refused.
    bool AddEmpfaenger(QLineEdit* zeile, int art, bool leeren);
    void SucheAdressen(QLineEdit* zeile);

    // What the window holds, for its callers and tests.
    QList<MailEntwurf::Empfaenger> tabelle() const;
    QStringList anhaenge() const { return m_anhaenge; }
    int kopfHoehe() const;
    QString html() const;

    // The open-file dialog of "Anhang" (tests put in their own).
    static std::function<QStringList(QWidget*)>& dateiAuswahl();

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void aufbauen();
    void leisteAufbauen(QToolBar* leiste);
    void kontoAnwenden();
    // The accounts from the database, the one of ID gewaehlt chosen (else the first).
    void kontenLaden(int gewaehlt);
    void koerperSetzen();
    void statusAktualisieren();
    void kopfHoeheSetzen(int hoehe);
    void plusKlick(QLineEdit* zeile);
    void adressenWaehlen(QLineEdit* zeile);
    void entfernenKlick();
    void anhangHinzufuegen();
    void anhangEntfernen();
    void anhangListeFuellen();
    void signaturEinfuegen();
    void quickTextEinfuegen(int n);
    void quickTextKonfigurieren();
    void trefferVerbergen();
    void trefferUebernehmen(int zeile);
    void sendenKlick();
    void setSendeModus(bool senden);
    void editorZustand();
    void schriftStufe(int schritt);
    void suchen();
    void rechtschreibungStarten();
    // Reads the dictionaries and the own words once; the window is made with the
    // CRM at start and may never be shown, so this waits for its first use.
    void woerterbuecherLaden();
    void automatischPruefen(bool ein);
    bool CheckWoerterbuch(bool still);
    QString iniDatei() const;

    Tcrm_DM& m_dm;
    // State of one NewMail.
    QString m_textKoerper, m_htmlKoerper, m_zitatKopf, m_mailOrdner;
    QStringList m_anhaenge;
    QStringList m_fehler;
    QStringList m_kontoIds;
    QString m_signatur;
    QString m_antwortAuf;
    QStringList m_referenzen;
    MailEntwurf::Auftrag m_auftrag; // the account applied
    int m_vorgangId = -1;
    bool m_sendet = false;
    bool m_bereit = false;
    QPointer<TcrmMail_ProgressForm> m_fortschritt;

    QToolBar* m_leiste = nullptr;
    QWidget* m_kopf = nullptr;
    QPushButton* m_anKnopf = nullptr;
    QLineEdit* m_editAn = nullptr;
    QToolButton* m_plusAn = nullptr;
    QComboBox* m_ccBcc = nullptr;
    QLineEdit* m_editCc = nullptr;
    QToolButton* m_plusCc = nullptr;
    QTableWidget* m_empfaenger = nullptr;
    QToolButton* m_entfernen = nullptr;
    QLineEdit* m_betreff = nullptr;
    QCheckBox* m_quickTextAnzeigen = nullptr;
    QWidget* m_quickTextLeiste = nullptr;
    std::array<QPushButton*, 10> m_quickTexte{};
    QTextEdit* m_editor = nullptr;
    QWidget* m_anhangPanel = nullptr;
    QListWidget* m_anhangListe = nullptr;
    QWidget* m_absenderPanel = nullptr;
    QComboBox* m_absender = nullptr;
    QLabel* m_statusEmpfaenger = nullptr;
    QLabel* m_statusAnhaenge = nullptr;
    QTableWidget* m_treffer = nullptr;
    QLineEdit* m_trefferZeile = nullptr;
    QList<MailEntwurf::Treffer> m_trefferListe;
    QAction* m_fett = nullptr;
    QAction* m_kursiv = nullptr;
    QAction* m_unterstrichen = nullptr;
    QAction* m_rueckgaengig = nullptr;
    QAction* m_automatisch = nullptr;
    QTimer* m_spellTimer = nullptr;
    std::unique_ptr<Rechtschreibung> m_rechtschreibung;
    QPointer<RechtschreibMarken> m_marken;
};

}

// "E-Mail": the covering message of a document sent to the chosen recipients:
// sender, subject, a body with the placeholders «Briefanrede» and «Name» that
// each recipient's values replace, templates per kind of recipient, the
// recipients, the attachments and the evidence folder.
#pragma once
#include "correspondence/EMailVorlagen.h"
#include "correspondence/ui/TVersandDlg.h"

class QMenu;
class QToolButton;

namespace domv {

class TX;

class TEMailDatenDlg : public TVersandDlg {
    Q_OBJECT
public:
    explicit TEMailDatenDlg(Database& db, QWidget* parent = nullptr);
    // Keeps the folder choice (DOMV.INI [Voreinstellungen] EMAILSEND_ARCHIV).
    ~TEMailDatenDlg() override;

    QStringList EmailAdressen; // one per recipient, filled by "&Senden"

    // The kind of recipients (1 tenants, 2 owners, 3/4 contacts, 5 owner
    // persons): it decides the templates and the placeholders' numbers.
    void setEmpfaengerArt(int empfaengerArt);
    int vorlagenArt() const { return m_art; }

    TX& tx() { return *m_tx; }
    QString betreff() const;
    void setBetreff(const QString& betreff);
    // Subject and text of a message that no template fills: set before the first
    // showing (the settlements' sending), they are the start when no template was
    // used last; the text follows the placeholder «Briefanrede».
    void setVorgabe(const QString& betreff, const QString& text);

    enum class Platzhalter { Name, Briefanrede };
    void PlatzhalterEinfuegen(Platzhalter welcher);
    // "Löschen": the selection, or the field the cursor stands in.
    void loeschenClick();
    void allesMarkieren();

    // Templates of the kind.
    const QList<EMailVorlagen::Eintrag>& vorlagen() const { return m_vorlagen; }
    int gewaehlteVorlage() const { return m_vorlage; } // index, -1 none
    void vorlageWaehlen(int index);
    void vorlageSpeichern();
    void vorlageLoeschen();
    // The name prompt of "Vorlage speichern" (false: cancelled); tests answer it.
    std::function<bool(QString& name)> nameFragen;

protected:
    void showEvent(QShowEvent* e) override;
    QString entfernenVerweigert(int index) const override;
    QString ohneAbsenderText() const override;
    QString adresse(const QString& eintrag) const override;
    QString ohneAdresseText(const QString& eintrag) const override;
    void uebernehmen(const QStringList& adressen) override;

private:
    void vorlagenMenueFuellen();
    void vorlageLaden(int nr);
    // Cut and copy are offered while there is a selection.
    void auswahlGeaendert();

    QComboBox* m_betreff = nullptr; // cxComboBoxBetreff
    TX* m_tx = nullptr;             // TXEMail
    QToolButton* m_cut = nullptr;   // dxBarButtonCut
    QToolButton* m_copy = nullptr;  // dxBarButtonCopy
    QMenu* m_vorlagenMenue = nullptr;
    QList<EMailVorlagen::Eintrag> m_vorlagen;
    int m_vorlage = -1;
    int m_art = 0;
    bool m_ersteAnzeige = true;
    QString m_vorgabeBetreff, m_vorgabeText;
};

}

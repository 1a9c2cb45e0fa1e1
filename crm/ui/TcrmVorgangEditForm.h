#pragma once
#include "crm/ui/CrmEintragEditor.h"
#include "crm/MailSeite.h"
#include "crm/ui/CrmListe.h"
#include "masterdata/ui/Berichtsdruck.h"

class QDateEdit;
class QTabWidget;
class QTimeEdit;

class QFileSystemWatcher;
class QListWidget;
class QTableWidget;

namespace domv {

class TcrmDateienHinzufuegenForm;

// "Vorgang": creates, edits and deletes one case (a row of VORGANG) with its
// activities (tasks, appointments, calls) and the companies involved.
class TcrmVorgangEditForm : public CrmEintragEditor {
    Q_OBJECT
public:
    TcrmVorgangEditForm(Tcrm_DM& dm, QWidget* parent = nullptr);
    ~TcrmVorgangEditForm() override;

    // A new case; keepOpen: the dataset is the cases page's open list. True when saved, with its ID.
    // vorlageId > 0: the case is made from that template (its columns, moved
    // activities and documents); cancelling removes all of it again.
    static bool NewVorgang(bool keepOpen, int& newId, QWidget* parent = nullptr, const QString& betreff = {},
                           const QString& notiz = {}, int vorlageId = -1);
    // Set while the template chooser edits templates: new and edited cases are templates.
    static bool VorlageModus;
    // Case id, or the dataset's current row for -1; true when saved, deleted or found deleted.
    static bool EditVorgang(int id, QWidget* parent = nullptr);
    // The open editor (null when none), for the CRM window's new items.
    static TcrmVorgangEditForm* offen();
    // The case being edited: new tasks and calls belong to it.
    static int OffeneVorgangID;
    static bool OffeneVorlage;

    // Reloads the activities and stands on (typ, id); id -1 keeps the current row.
    void RefreshMainList(int typ, int id);
    // The activity list for the row commands and the shared list menu.
    CrmListe crmListe();
    void ShowZuordnung() override;
    // "&Drucken": the case with its activities through the report chooser
    // ("TCRMVorgangDlg"); ERG1..ERG3 hold the object line, phone and e-mail.
    void btnDruckClick();
    // Prints through the report chooser; tests replace it.
    BerichtDrucken berichtDrucken;
    QTabWidget* seiten() const { return m_seiten; }

    // ---- Documents ------------------------------------------------------------
    // The case's documents folder, made when the case shows (false when it
    // cannot be made; the reason is said).
    bool DokumenteOeffnen();
    // Lists the folder's files again: the page caption and ANZ_DOC follow.
    void dokumenteAktualisieren();
    // "Hinzufügen" (neu: "Neu", which opens the file taken afterwards).
    void dokumenteHinzufuegen(bool neu);
    void dokumenteBearbeiten();
    void dokumenteLoeschen();
    QString dokumentOrdner() const { return m_dokOrdner; }
    QListWidget* dokumente() const { return m_dokumente; }
    // ---- Mails of the case ---------------------------------------------------------
    // Loads the chosen folder's mails of this case; the page caption follows.
    void mailsLaden();
    void mailsLoeschen();
    void mailVerknuepfungEntfernen();
    // 0 new, 1 answer, 3 forward (the selected mail), 5 the selected documents
    // as attachments; the sent mail carries the case. True when sent.
    bool MailVerfassen(int modus);
    // The compose window (tests replace it): true when sent.
    std::function<bool(const MailSeite::Zitat& daten, const QString& wurzel, int vorgangId)> mailSenden;
    QComboBox* mailOrdner() const { return m_mailOrdner; }
    QTableWidget* mails() const { return m_mails; }
    // Opens a document; tests replace it.
    std::function<void(const QString& pfad)> dokumentOeffnen;

protected:
    void showEvent(QShowEvent* e) override;
    void done(int r) override;
    void zeigenEigene() override;
    void schreibenEigene() override;
    QString loeschFrage() const override;

    // The page caption "Firmen (n)", or "Firmen" without companies.
    void firmenAnzahl(int anzahl) override;

private:
    static bool vorgangAusVorlage(int vorlageId, int& newId, QWidget* parent);
    void neueAktivitaet(int art);
    void firmenCaption();
    QLabel* m_nummer = nullptr;
    QTabWidget* m_seiten = nullptr;
    QTableView* m_aktivitaeten = nullptr;
    QToolButton* m_neu = nullptr;
    int m_onrBeimZeigen = 0;
    QWidget* m_dokSeite = nullptr;
    QListWidget* m_dokumente = nullptr;
    QFileSystemWatcher* m_dokWaechter = nullptr;
    TcrmDateienHinzufuegenForm* m_dateienForm = nullptr;
    QString m_dokOrdner;
    QWidget* m_mailSeite = nullptr;
    QComboBox* m_mailOrdner = nullptr;
    QTableWidget* m_mails = nullptr;
    QString m_mailWurzel;
};

}

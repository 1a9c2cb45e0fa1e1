// The "E-Mail" page of the CRM window: the staff member's mail folders, the
// messages of the chosen folder with their preview and attachments, the commands
// on them, and beside them the open cases, tasks and calls of the week.
#pragma once
#include "core/MailStore.h"
#include "crm/CrmSeitenliste.h"
#include "crm/ui/CrmListe.h"
#include "crm/MailSeite.h"

#include <QPointer>
#include <QWidget>
#include <utility>

#include <functional>
#include <memory>

class QAction;
class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QStackedWidget;
class QTextBrowser;
class QTimer;
class QToolButton;
class QTreeView;
class QTreeWidget;
class QTreeWidgetItem;

namespace domv {

class Database;
class GruppierteListe;
class MailHolen;
class TcrmFormMain;

class TFrameMail : public QWidget {
    Q_OBJECT
public:
    // crm may be null (the page alone, in tests): then its lists count as ready.
    TFrameMail(TcrmFormMain* crm, Database& db, const QString& wurzel, QWidget* parent = nullptr);
    ~TFrameMail() override;

    // The page of the CRM window (null while it has not been shown).
    static TFrameMail* instanz();

    // ---- State ------------------------------------------------------------------
    int AnzUngelesen = 0;
    QString AktMailDatei;
    QString FokusMsgID;
    QString AktOrdner;
    bool IndexGeaendert = false;
    int HolenLaeuft = 0;
    const QString& wurzel() const { return m_wurzel; }
    MailStore::Index& index() { return m_index; }

    // ---- Folders and list ---------------------------------------------------------
    // (Re)builds the folder tree; the node of the former folder (else the first) is selected.
    void CreateStandardFolders();
    // Shows the selected folder again and focuses the remembered message.
    void RefreshMailListe();
    // Writes the loaded index when it has changes; false when it could not be written.
    bool indexSpeichern();
    // The focused message's row of the index (-1 none), the selected ones.
    int fokusZeile() const;
    std::pair<int, QString> fokusUndText() const;
    QList<int> ausgewaehlteZeilen() const;
    // Focuses the list row of the message (false when it is not shown).
    bool fokussieren(const QString& msgId);
    void UngeleseneAnzeigen(int anzahl);

    // ---- Commands -----------------------------------------------------------------
    // 0 new, 1 reply, 2 reply to all, 3 forward; true when the mail was sent.
    bool MailVerfassen(int modus);
    void loeschen();
    void papierkorbLeeren();
    void alsUngelesenMarkieren();
    void kennzeichnen();
    void kategorisieren(int kategorieId);
    // A click in the flag column of a list row.
    void flagKlick(int listenZeile);
    void ZuVorgang();
    void inAufgabe();
    void inVorgang();
    void inTermin();
    void anhangOeffnen();
    void AnhaengeSpeichern(bool alle);
    void drucken();
    // The message in the viewer window; its command runs when it closes with OK.
    void nachrichtOeffnen();
    void linkKlick();

    // ---- Folder commands ------------------------------------------------------------
    void neuerOrdner();
    void ordnerLoeschen();
    void ordnerUmbenennen();
    // A folder node dropped onto another; true when it was moved.
    bool ordnerZiehen(QTreeWidgetItem* quelle, QTreeWidgetItem* ziel);
    // The selected messages dropped onto a folder node.
    void nachrichtenZiehen(QTreeWidgetItem* ziel);

    // Rebuilds the index of every folder from its message files (after saving the
    // loaded index) with the progress window, then shows the rebuilt list.
    void ReorganisiereOrdner();
    // Archives the messages before a chosen date into a zip file (after saving
    // the loaded index) and then reorganises the indexes.
    void ArchiviereMails();

    // ---- Side list ------------------------------------------------------------------
    void RefreshTerminListe(int mitarbeiterId);
    // The side list rebuilt for the chosen staff member on the entry (typ, id).
    void seitenlisteEintragZeigen(int typ, int id);
    // The side list for the row commands and the shared list menu.
    CrmListe crmListe();
    CrmSeitenliste& seitenliste();

    // ---- For the CRM window and the tests -------------------------------------------
    QTreeWidget* ordnerBaum() const { return m_baum; }
    QTreeWidget* liste() const { return m_liste; }
    QTreeWidgetItem* knoten(const QString& relativ) const;
    QWidget* kopf() const { return m_kopf; }
    QPushButton* linkKnopf() const { return m_link; }
    QListWidget* anhaenge() const { return m_anhaenge; }
    QTextBrowser* htmlAnsicht() const { return m_html; }
    QPlainTextEdit* textAnsicht() const { return m_text; }
    bool zeigtHtml() const;
    QString statusText() const;
    QTreeView* seitenAnsicht() const;
    QComboBox* mitarbeiterAuswahl() const;
    // The staff choice below the side list: "Meine", "[alle]" and the names.
    void mitarbeiterFuellen();

    // Seams of the page's dialogs. The compose window: true when sent.
    using Verfassen = std::function<bool(const MailSeite::Zitat& daten, const QString& wurzel)>;
    static Verfassen& verfassen();
    // A text prompt: false on Cancel.
    using Eingabe = std::function<bool(const QString& titel, const QString& frage, QString& text)>;
    static Eingabe& eingabe();
    // The printer dialog: false on Cancel.
    static std::function<bool(QPrinter& drucker)>& druckDialog();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    friend class OrdnerBaum;
    void aufbauen();
    bool listenBereit() const;
    void ordnerZeigen(QTreeWidgetItem* knoten);
    void listeFuellen();
    void nachrichtZeigen();
    void vorschauLeeren();
    void ButtonsAktualisieren();
    void markieren(const QString& spalte, const std::function<int(int alt)>& neu);
    void zeileAktualisieren(int indexZeile);
    void zeileFuellen(QTreeWidgetItem* item, int indexZeile);
    // The row of a message; rows still to come are shown first when it is not yet there.
    QTreeWidgetItem* listenItem(int indexZeile);
    // Shows the next rows of the sorted list (`anzahl` of them).
    void zeilenZeigen(int anzahl);
    // The next slice of rows still to come, or all of them.
    void weitereZeigen(bool alle);
    void papierkorbBeschriften();
    void statusSetzen(const QString& text);
    QString relativ(QTreeWidgetItem* knoten) const;
    int ebene(QTreeWidgetItem* knoten) const;
    bool istPosteingang(QTreeWidgetItem* knoten) const;
    bool imPapierkorb(QTreeWidgetItem* knoten) const;
    MailSeite::Filter filter() const;
    void popupVorbereiten();
    void nachWandlung();

    TcrmFormMain* m_crm = nullptr;
    QPointer<MailHolen> m_holen;
    Database& m_db;
    QString m_wurzel;
    MailStore::Index m_index;
    bool m_indexGeladen = false;
    // Index rows of the folder, newest first, that have no list row yet.
    QList<int> m_nochZuZeigen;
    QTimer* m_zeigenTimer = nullptr;
    static constexpr int kErsteZeilen = 100;
    MailStore::Inhalt m_msg;
    QString m_status;

    QTreeWidget* m_baum = nullptr;
    QTreeWidget* m_liste = nullptr;
    QWidget* m_kopf = nullptr;
    QLabel* m_von = nullptr;
    QLabel* m_betreff = nullptr;
    QLabel* m_an = nullptr;
    QLabel* m_ccTitel = nullptr;
    QLabel* m_cc = nullptr;
    QLabel* m_bccTitel = nullptr;
    QLabel* m_bcc = nullptr;
    QPushButton* m_link = nullptr;
    QStackedWidget* m_vorschau = nullptr;
    QPlainTextEdit* m_text = nullptr;
    QTextBrowser* m_html = nullptr;
    QListWidget* m_anhaenge = nullptr;
    QLabel* m_statusLabel = nullptr;
    QList<QAction*> m_listenBefehle; // enabled only while the list has rows
    QAction* m_antworten = nullptr;
    QAction* m_kennzeichnen = nullptr;
    QAction* m_ungelesen = nullptr;
    QAction* m_papierkorbLeeren = nullptr;
    QAction* m_filterMarkiert = nullptr;
    QAction* m_filterNeu = nullptr;
    QAction* m_filterAnhaenge = nullptr;
    QCheckBox* m_filterKategorie = nullptr;
    QComboBox* m_kategorieFilter = nullptr;
    QComboBox* m_kategorie = nullptr;
    class Seitenlistenbereich* m_seitenliste = nullptr;
    QCalendarWidget* m_datum = nullptr;
};

}

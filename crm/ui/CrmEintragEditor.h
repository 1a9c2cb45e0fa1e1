#pragma once
#include <optional>
#include "crm/CrmEintragRegeln.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QTimeEdit;
class QToolButton;
class QVBoxLayout;

namespace domv {

class Dataset;
class Tcrm_DM;

// What the case, task and call editors have in common: subject, note with
// quick texts, category, priority, reminder, staff list, the link area with the
// contact choices, the companies, the status bar and the close question. Each
// editor works on a dataset of the CRM data module whose current row it shows;
// the row exists in the database while the window is open.
class CrmEintragEditor : public QDialog {
    Q_OBJECT
public:
    ~CrmEintragEditor() override;

    // Runs the save checks and, when they pass, writes the row and closes with OK.
    bool speichern();
    // "&Abbruch": closes without a question and without saving.
    void abbrechen();

    bool geaendert() const { return m_geaendert; }
    // A change by the user once the window is ready.
    void geaendertSetzen();
    Dataset& dataset() const { return m_ds; }

protected:
    CrmEintragEditor(Tcrm_DM& dm, Dataset& ds, int art, const QString& titel, QWidget* parent);

    // The editor's own columns: fill the controls and write them back.
    virtual void zeigenEigene() = 0;
    virtual CrmEintragRegeln::Eingabe eingabe() const = 0;
    virtual void schreibenEigene() = 0;
    virtual QDateTime faellig() const = 0;
    virtual void fokusAuf(CrmEintragRegeln::Feld feld) = 0;
    // The row's link changed: rebuild the link area.
    virtual void ShowZuordnung() = 0;

    // Puts ds on the row an Edit routine opens: id -1 is its current row (false
    // when that row is gone, after reloading the list), else the row of that id
    // (true after the message when it was deleted meanwhile). Empty when the
    // editor is to be shown.
    static std::optional<bool> zeileFinden(Tcrm_DM& dm, Dataset& ds, const QString& tabelle, int id, const QString& geloescht);

    // Called from showEvent: fills the common controls, posts a new row.
    void oeffnen();
    bool istBereit() const { return m_bereit; }

    // The link area: caption, info text, badge and the contact choices of info.
    void zuordnungAnzeigen(const QString& caption, const QString& badge, bool mitKontakten);
    void kontakteFuellen();
    void personUmschalten();
    // "Zu einem Objekt zuordnen": house picker, then the address picker by the
    // house's kind; on OK the house and its person are set on the row.
    bool objektZuordnen();
    // "Zu einem Vorgang zuordnen": the case chooser; on OK the case and its house.
    bool vorgangZuordnen();
    void firmaHinzufuegen();
    void firmaEntfernen();
    void firmenLaden(int knr);
    // The companies' contact choices and buttons from the current company.
    void RefreshFirmen();
    void firmaBearbeiten();
    // The number of companies changed (the case editor names it on its page).
    virtual void firmenAnzahl(int anzahl) { Q_UNUSED(anzahl); }
    // The subject a mail from the link area's "E-Mail schreiben" carries; a
    // click into the e-mail choice always carries the item's subject.
    virtual QString mailBetreffKnopf() const;
    // A click into a choice left of its drop-down button (the choice's action).
    bool eventFilter(QObject* o, QEvent* e) override;
    void quickTexteLaden(const QStringList& eintraege);
    void quickTextEinfuegen(int i);

    void closeEvent(QCloseEvent* e) override;
    void done(int r) override;
    void keyPressEvent(QKeyEvent* e) override;

    Tcrm_DM& m_dm;
    Dataset& m_ds;
    int m_art;
    QString m_objText;
    bool m_bereit = false;
    bool m_geaendert = false;
    bool m_abbruch = false;
    bool m_loeschen = false;
    bool m_vorlage = false;

    QVBoxLayout* m_haupt = nullptr;
    QGridLayout* m_kopf = nullptr;
    QLineEdit* m_betreff = nullptr;
    QComboBox* m_kategorie = nullptr;
    QComboBox* m_prioritaet = nullptr;
    QCheckBox* m_erinnerungAn = nullptr;
    QComboBox* m_erinnerung = nullptr;
    QCheckBox* m_erledigt = nullptr;
    QPlainTextEdit* m_notiz = nullptr;
    QList<QPushButton*> m_quickKnoepfe;
    QList<CrmEintragRegeln::QuickText> m_quickTexte;
    QListWidget* m_mitarbeiter = nullptr;
    QLabel* m_zustaendig = nullptr;
    // Link area.
    QLabel* m_zuordnungCaption = nullptr;
    QLabel* m_zuordnungInfo = nullptr;
    QLabel* m_badge = nullptr;
    QToolButton* m_zuordnen = nullptr;
    QPushButton* m_aufheben = nullptr;
    QPushButton* m_bewEig = nullptr;
    QComboBox* m_telefon = nullptr;
    QPushButton* m_anrufen = nullptr;
    QComboBox* m_email = nullptr;
    QPushButton* m_mailen = nullptr;
    // Companies (cases and tasks).
    QWidget* m_firmenSeite = nullptr;
    QTableView* m_firmen = nullptr;
    QPushButton* m_firmaNeu = nullptr;
    QPushButton* m_firmaEntfernen = nullptr;
    QPushButton* m_firmaBearbeiten = nullptr;
    QObject* m_firmenAuswahl = nullptr; // the grid's selection model, once connected
    QComboBox* m_firmaTelefon = nullptr;
    QPushButton* m_firmaAnrufen = nullptr;
    QComboBox* m_firmaEmail = nullptr;
    QPushButton* m_firmaMailen = nullptr;
    QPushButton* m_firmaBrief = nullptr;
    QLabel* m_statusBar = nullptr;
    QPushButton* m_speichern = nullptr;
    QPushButton* m_abbruchKnopf = nullptr;
    QPushButton* m_loeschenKnopf = nullptr;
    QHBoxLayout* m_knopfZeile = nullptr;

    void firmenBauen();
    void briefStarten(bool anFirma);
    void zuordnungBauen(const QString& zuordnenHint);
    void knoepfeBauen();
    // Commands whose windows come with later parts of the CRM say so.
    void nichtVerfuegbar(const QString& was);
    // The smallest size, reduced on a smaller screen to its width - 40 and height - 60.
    void mindestGroesse(int breite, int hoehe);
    QPushButton* m_brief = nullptr;
    QPushButton* m_stammdaten = nullptr;
    QPushButton* m_quickSetup = nullptr;
};

// The reminder lead times, index = ERINNERUNG_IN.
QStringList erinnerungsZeiten();
// The states of cases and tasks, index = STATUS.
QStringList statusTexte();

}

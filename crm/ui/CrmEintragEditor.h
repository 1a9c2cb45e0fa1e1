#pragma once
#include <functional>
#include <memory>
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
    // "Löschen": after its question the delete marker, and the window closes with OK.
    void loeschenClick();

    bool geaendert() const { return m_geaendert; }
    // A change by the user once the window is ready.
    void geaendertSetzen();
    Dataset& dataset() const { return m_ds; }

protected:
    CrmEintragEditor(Tcrm_DM& dm, Dataset& ds, int art, const QString& titel, QWidget* parent);

    // The editor's own columns: fill the controls and write them back.
    virtual void zeigenEigene() = 0;
    // The input the save checks see; by default subject, reminder and the
    // status, start and end of zeitfelderBauen.
    virtual CrmEintragRegeln::Eingabe eingabe() const;
    virtual void schreibenEigene() = 0;
    // The time the reminder counts back from; by default the start column.
    virtual QDateTime faellig() const;
    // The control a failed check names.
    virtual void fokusAuf(CrmEintragRegeln::Feld feld);
    // The row's link changed: rebuild the link area.
    virtual void ShowZuordnung() = 0;
    // The question "Löschen" asks first; empty: none (the row goes at once).
    virtual QString loeschFrage() const { return {}; }

    // ---- Opening and saving a row ------------------------------------------------
    // A new row of table n.tabelle: the shared transaction committed, the dataset
    // reopened on the empty selection unless keepOpen, a row appended with the
    // common presets (creation stamp, key, the case and template of an open case
    // editor, the logged-in member as first staff member unless a template) and
    // the editor's own (vorbelegen); then the window; the row posted on OK, else
    // removed again; the dataset back as it was and the work committed.
    struct NeuerEintrag {
        QString tabelle;
        QString generator;
        bool keepOpen = false;
        int vorgangId = -1; // tasks and calls: their case unless the case editor is open
    };
    static bool neuZeigen(CrmEintragEditor& f, const NeuerEintrag& n, const std::function<void(Dataset&, const QDateTime& jetzt)>& vorbelegen,
                          int& newId);
    // An existing row: id, or the dataset's current row for -1 (zeileFinden); the
    // window made by machen once the row is there; on OK the change stamp and the
    // post, after "Löschen" the row removed, else the edit cancelled; committed.
    static bool bearbeitenZeigen(Tcrm_DM& dm, Dataset& ds, const QString& tabelle, int id, const QString& geloescht,
                                 const std::function<std::unique_ptr<CrmEintragEditor>()>& machen);

    // Puts ds on the row an Edit routine opens: id -1 is its current row (false
    // when that row is gone, after reloading the list), else the row of that id
    // (true after the message when it was deleted meanwhile). Empty when the
    // editor is to be shown.
    static std::optional<bool> zeileFinden(Tcrm_DM& dm, Dataset& ds, const QString& tabelle, int id, const QString& geloescht);

    // Called from showEvent: fills the common controls, posts a new row.
    void oeffnen();
    bool istBereit() const { return m_bereit; }

    // ---- Status, start and end (cases and tasks) --------------------------------
    // The state choice in step with "Erledigt:", the end shown only with
    // " Endet am", a start moved past the end taking the end along; rows 1 to 3
    // of the head. Shown, checked and written with the common controls.
    struct Zeitfelder {
        QString start, ende;                               // the row's columns
        QString startDatum, startZeit, endDatum, endZeit;  // the controls' object names
    };
    void zeitfelderBauen(const Zeitfelder& z);
    // The note on the left with the staff list on the right.
    void notizUndMitarbeiterBauen();

    // ---- The link area ------------------------------------------------------------
    struct Verknuepfung {
        QString zuordnenHinweis;
        // The choose button's menu offers a case and a house; else it picks a house.
        bool mitVorgang = true;
        // The columns "Zuordnung aufheben" sets to 0 (VORGANG_ID becomes -1 with a case link).
        QStringList aufheben;
        // Removing the link counts as a change of the item.
        bool aufhebenAendert = false;
    };
    void zuordnungBauen(const Verknuepfung& v);
    // One of the three forms of a link to a case or a house: the house with its
    // person, none, or the case ("Vorlage" for a template).
    struct ZuordnungTexte {
        QString ohne;          // caption without case and house
        QString vorgang;       // caption with a case
        QString hausStil;      // the badge's style sheet for a house and for a case
        QString vorgangStil;
        bool hausVomVorgang = false; // the open case editor's house goes into the row
    };
    void zuordnungZeigen(const ZuordnungTexte& t);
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
    // Status, start and end (zeitfelderBauen).
    Zeitfelder m_zeitfelder;
    QComboBox* m_status = nullptr;
    QDateEdit* m_startDatum = nullptr;
    QTimeEdit* m_startZeit = nullptr;
    QCheckBox* m_endet = nullptr;
    QDateEdit* m_endDatum = nullptr;
    QTimeEdit* m_endZeit = nullptr;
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
    // The quick texts (but the appointment's), the buttons and the status bar.
    void knoepfeBauen();
    // Commands whose windows come with later parts of the CRM say so.
    void nichtVerfuegbar(const QString& was);
    // The smallest size, reduced on a smaller screen to its width - 40 and height - 60.
    void mindestGroesse(int breite, int hoehe);
    QPushButton* m_brief = nullptr;
    QPushButton* m_stammdaten = nullptr;
    QPushButton* m_quickSetup = nullptr;

private:
    void zeitfelderZeigen();
    void zeitfelderSchreiben();
    void statusGewaehlt(int i);
    void erledigtGeklickt(bool an);
    void endetGeklickt(bool an);
};

// The reminder lead times, index = ERINNERUNG_IN.
QStringList erinnerungsZeiten();
// The states of cases and tasks, index = STATUS.
QStringList statusTexte();

}

// "Dokument und Nachweis" (Dokumenten und Nachweismanagement): one evidence record
// created or changed, its links, document, folder and its publication on the
// owners' and residents' web portal.
#pragma once
#include "correspondence/Nachweisportal.h"
#include "core/ListEntry.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTimeEdit;
class QToolButton;

namespace domv {

class Database;
class Dataset;
class TDocPreview;

// The choices the editor shares with the evidence list (each without "<alle>").
struct Nachweislisten {
    EntryList haeuser;
    EntryList eigentuemer;
    EntryList kontakte;
    QStringList bearbeiter;
};

class TNWDlg : public QDialog {
    Q_OBJECT
public:
    // `ds` is the shared evidence dataset, in append or edit state or on the record
    // to edit; `ordnerZeigen` asks for the archive folder (the list is hidden).
    TNWDlg(Database& db, Dataset& ds, const Nachweislisten& listen, bool ordnerZeigen, QWidget* parent = nullptr);
    ~TNWDlg() override;

    // What a new record gets besides date, number and weekday.
    struct Vorgabe {
        int ordnerNr = 0;
        int gnr = -1;
        int onr = -1;
        int knr = -1;
        int eig = -1;
        int lief = -1;
        QString dokument;
        QString betreff;
    };
    // Fills a new record (appends to the dataset unless it is appending already).
    void NewNachweis(const Vorgabe& v);
    int neueNr() const { return m_neueNr; }

    // The file dialog of "&Neu auswählen" (start folder in, chosen file out; empty:
    // nothing chosen). Tests replace it.
    std::function<QString(const QString& start)> dateiWaehlen;

    // "&Speichern": true when the record was saved and the dialog closes with OK.
    bool OKBtnClick();
    void abbrechen();
    // "&Neu auswählen" with the file given.
    void dokumentSetzen(const QString& pfad);
    void dokumentEntfernen();
    void vorschau();

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void done(int r) override;

private:
    void aufbauen();
    void anzeigen();
    void hausGeaendert();
    void einheitenFuellen(int onr, int knr);
    void publizierenGeklickt(bool an);
    void publikumGewaehlt(int publikum);
    void kategorienZeigen(int publikum, const QString& kategorie);
    void portalfelderFreigeben();
    void dokumentAnzeigen();
    int hausNr() const;
    int einheitKnr() const;
    QString dokument() const;

    Database& m_db;
    Dataset& m_ds;
    Nachweislisten m_listen;
    bool m_ordnerZeigen;
    bool m_fuellen = true; // the dialog's own changes do not count as the user's
    bool m_angezeigt = false;
    int m_neueNr = 0;
    int m_hausArt = 2;
    EntryList m_einheiten;
    Nachweisportal::Publikation m_gespeichert;
    int m_publikum = 0;
    QString m_kategorie;
    QString m_gemerkt[3];
    TDocPreview* m_vorschau = nullptr;

    QDateEdit* m_datum = nullptr;        // DatumEdit
    QLabel* m_wotag = nullptr;           // WotagLabel
    QTimeEdit* m_zeit = nullptr;         // ZeitEdit
    QCheckBox* m_erledigt = nullptr;     // ErledigtCheck (hidden)
    QLineEdit* m_betreff = nullptr;      // BetreffEdit
    QComboBox* m_bearbeiter = nullptr;   // BearbeiterCBox
    QPlainTextEdit* m_bemerkung = nullptr; // BemerkungMemo
    QComboBox* m_haus = nullptr;         // HausCBox
    QToolButton* m_hausWahl = nullptr;   // HausAuswahlBtn
    QComboBox* m_einheit = nullptr;      // EinheitCBox
    QWidget* m_personen = nullptr;       // EigLiefPanel
    QComboBox* m_eig = nullptr;          // EigCBox
    QComboBox* m_kontakt = nullptr;      // KontaktCBox
    QLabel* m_dokument = nullptr;        // DokumentLabel
    QPushButton* m_entfernen = nullptr;  // EntfernenBtn
    QPushButton* m_vorschauBtn = nullptr; // VorschauBtn
    QGroupBox* m_ordnerGruppe = nullptr; // OrdnerGroup
    QComboBox* m_ordner = nullptr;       // OrdnerCBox
    QGroupBox* m_portal = nullptr;       // PortalGroup
    QCheckBox* m_publizieren = nullptr;  // InternetCheck
    QLineEdit* m_portalname = nullptr;   // PortalnameEdit
    QLabel* m_publikumLabel = nullptr;   // PublikumLabel
    QRadioButton* m_eigBtn = nullptr;    // EigentuemerRadio
    QRadioButton* m_bewBtn = nullptr;    // BewohnerRadio
    QListWidget* m_kategorien = nullptr; // KategorieList
};

}

#pragma once
#include "core/ui/GruppierteListe.h"
#include "crm/CrmListenAbfragen.h"

#include <QHash>
#include <QWidget>
#include <functional>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSplitter;
class QToolBar;
class QTreeView;
class QVBoxLayout;

namespace domv {

class CrmSpaltenKopf;
class Database;
class Dataset;
class TcrmFormMain;

// A CRM list being rebuilt: ListeLaedt and the wait cursor for the length of a
// block, and what is to happen at its end, also when the rebuild fails.
class CrmListeNeuAufbau {
public:
    explicit CrmListeNeuAufbau(std::function<void()> danach = {});
    ~CrmListeNeuAufbau();
    CrmListeNeuAufbau(const CrmListeNeuAufbau&) = delete;
    CrmListeNeuAufbau& operator=(const CrmListeNeuAufbau&) = delete;

private:
    std::function<void()> m_danach;
};

// What the tasks and the cases page and the overview's "Detail" share: the filter
// column (houses, staff, companies with "+" and "−") over the shared CRM filters,
// the filter bar (running/done, category, period), the command bar over the list
// and the grouped list itself. The page rebuilds its list in RefreshListe.
class CrmFilterSeite : public QWidget {
    Q_OBJECT
public:
    // Where the pages differ.
    struct Aufbau {
        QString firmenTitel = QStringLiteral("Firmen:");
        QString laufendText;       // the caption before "laufende" / "erledigte"
        QString laufendHinweis;    // their hint; empty: none
        bool mitLetzten20 = true;  // the period list ends with "Letzten 20"
        bool ersteKategorieFiltert = false; // else the first category stands for all
        bool hausLoeschtPerson = true;      // a house click clears the unit and person filters
    };
    // art: 1 tasks, 32 cases, 0 the overview.
    CrmFilterSeite(TcrmFormMain& crm, Database& db, int art, const Aufbau& aufbau, QWidget* parent);

    // First show: filter lists, choices and the running/done bits.
    void einrichten(int erlUnerl);
    // Rebuilds the list; (-1, -1) keeps the focused row.
    virtual void RefreshListe(int typ, int id) = 0;

    // The statement filters as the controls and the shared filters stand.
    CrmListenAbfragen::Filter filter() const;
    // The running/done bits of the two boxes.
    int laufendWert() const;

    QListWidget* filterListe(int n) const { return m_filter[n]; }
    QLabel* filterTitel(int n) const { return m_filterTitel[n]; }
    QCheckBox* laufende() const { return m_laufende; }
    QCheckBox* erledigte() const { return m_erledigte; }
    QCheckBox* kategorie() const { return m_kategorie; }
    QComboBox* kategorien() const { return m_kategorien; }
    QCheckBox* zeitraum() const { return m_zeitraum; }
    QComboBox* zeitraumWahl() const { return m_zeitraumWahl; }
    QComboBox* monat() const { return m_monat; }
    QComboBox* jahr() const { return m_jahr; }
    QCheckBox* gruppieren() const { return m_gruppieren; }
    GruppierteListe* gruppierteListe() const { return m_gl; }
    // The list's header with its column filters, and the column of a field (-1: none).
    CrmSpaltenKopf* spaltenKopf() const { return m_kopf; }
    int spalte(const QString& feld) const;

    // A click on an entry of filter list n (0 houses, 1 staff, 2 companies).
    void filterListeGeklickt(int n);
    // "+": a company from the address picker joins the shared company list.
    void firmaHinzufuegen();
    void firmaEntfernen();

    // Fills the house, staff and company lists of a CRM page ("[alle]" first for
    // houses and companies, second for staff); each entry carries its number.
    static void filterListenFuellen(QListWidget* const listen[3], Database& db, int objSort);
    // The number an entry of a filter list stands for.
    static int eintragNummer(const QListWidget* liste, int zeile);
    // The company list of a page rebuilt from the shared list when they differ.
    static void firmenListeAbgleichen(QListWidget* liste);
    // The address picker for "+" (tests replace it): true with the company's KNR and name.
    static std::function<bool(QWidget* parent, int& knr, QString& name)>& firmaWaehlen();

protected:
    // Re-selects the filter entries in force and sets the captions above the lists.
    void filterAuswahlWiederherstellen();
    QVBoxLayout* listenPlatz() const { return m_listenPlatz; }
    QToolBar* werkzeug() const { return m_werkzeug; }
    QLayout* filterLeiste() const;
    QSplitter* splitter() const { return m_split; }
    QSplitter* listenSplitter() const { return m_listenSplit; }
    bool istAktiveSeite() const;
    // A command of the bar over the list.
    QAction* befehl(const char* name, const QString& text, const QString& hinweis = {});
    // The width of the filter column and the heights of its house and staff lists
    // (-1: as designed), set at the first show and read back when the page goes;
    // reading keeps what a page never laid out had.
    void groessenSetzen(int breite, int objekte, int mitarbeiter);
    void groessenLesen(int& breite, int& objekte, int& mitarbeiter) const;

    // The page's list: a grouped list over ds in a tree (in listenPlatz() unless
    // the page places it), its captions navy, the dataset following the focused
    // row, and with mitGruppieren the check box "Gruppieren" first on the filter bar.
    // Its cells: datumFeld as date with the time when it has one, ANZ_DOC when
    // above 0, the others as they are; drawn by listenStil.
    void listeBauen(Dataset& ds, const QList<GruppierteListe::Spalte>& spalten, const QString& datumFeld, const QString& name,
                    bool mitGruppieren, QWidget* platz = nullptr);
    // The commands "&Bearbeiten", "&Löschen" (Shift+Del) and "&Neu" after the
    // caption titel on the bar over the list.
    void zeilenBefehleBauen(const QString& titel, const QString& loeschHinweis, const QString& neuHinweis, std::function<void()> bearbeiten,
                            std::function<void()> loeschen, std::function<void()> neu);
    QTreeView* baum() const { return m_baum; }
    // The list shows its rows anew on the focused row: "Gruppieren" or a column
    // filter was switched once the page was set up.
    virtual void listeUmbauen() = 0;
    // Widths of the shown list's columns: the subject takes the room left, the
    // icon columns their picture's, the date its text's.
    void spaltenBreiten(const QString& datumFeld);
    // The first row of an item the list shows (its first group's first, when grouped).
    QModelIndex ersteZeile() const;
    // The cases' subjects for the captions of the case groups (sql: ID, BETREFF).
    void vorgangBetreffeLaden(const QString& sql);
    QString vorgangGruppenText(const QVariant& wert) const;
    // Reopens ds on the tasks' or cases' statement of the filters in force.
    void listenAbfrageOeffnen(Dataset& ds);
    // The category choice anew when the CRM settings changed the categories
    // (the chosen one kept by its ID).
    void kategorienAbgleichen();
    // The editor (true when it saved) on dataset row z; then the marks and the list on the row.
    void zeileBearbeiten(Dataset& ds, int z, const std::function<bool()>& editor);
    // "&Löschen" of dataset row z: the question naming its documents, the row
    // with its documents folder, the marks, and the list on the row naechste.
    void zeileLoeschen(Dataset& ds, int z, int naechste);

    // Display rules of a list row: a done row grey (but in the fields of
    // nieGrau), an open row's date in the traffic-light colour of its day, the
    // subject bold for priority 1; the icon columns' pictures and hints.
    static QVariant listenStil(const Dataset& ds, int zeile, const QString& feld, const QString& datumFeld, int rolle, const QFont& schrift,
                               const QStringList& nieGrau = {});
    // "Datum" of a row: the date, with the time when it has one.
    static QString datumText(const Dataset& ds, int zeile, const QString& feld);
    // Sets the other pages' "out of date" marks after a filter click.
    virtual void andereSeitenMarkieren() = 0;

    TcrmFormMain& m_crm;
    Database& m_db;
    const int m_art;
    const Aufbau m_aufbau;
    QTreeView* m_baum = nullptr;
    GruppierteListe* m_gl = nullptr;
    QCheckBox* m_gruppieren = nullptr;
    CrmSpaltenKopf* m_kopf = nullptr;
    bool m_eingerichtet = false;

private:
    QSplitter* m_split = nullptr;
    QSplitter* m_listenSplit = nullptr;
    QListWidget* m_filter[3] = {};
    QLabel* m_filterTitel[3] = {};
    QVBoxLayout* m_listenPlatz = nullptr;
    QToolBar* m_werkzeug = nullptr;
    QLayout* m_filterLeiste = nullptr;
    QCheckBox* m_laufende = nullptr;
    QCheckBox* m_erledigte = nullptr;
    QCheckBox* m_kategorie = nullptr;
    QComboBox* m_kategorien = nullptr;
    QCheckBox* m_zeitraum = nullptr;
    QComboBox* m_zeitraumWahl = nullptr;
    QComboBox* m_monat = nullptr;
    QComboBox* m_jahr = nullptr;
    QHash<int, QString> m_vorgangBetreffe;
    QList<GruppierteListe::Spalte> m_spalten;
};

}

#pragma once
#include "crm/CrmListenAbfragen.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QListWidget;
class QSplitter;
class QToolBar;
class QVBoxLayout;

namespace domv {

class Database;
class Dataset;
class TcrmFormMain;

// What the tasks and the cases page share with the overview: the filter column
// (houses, staff, companies with "+" and "−") over the shared CRM filters, the
// filter bar (running/done, category, period) and the command bar over the
// list. The page puts its list into listenPlatz() and rebuilds it in RefreshListe.
class CrmFilterSeite : public QWidget {
    Q_OBJECT
public:
    // art: 1 tasks, 32 cases.
    CrmFilterSeite(TcrmFormMain& crm, Database& db, int art, QWidget* parent);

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
    void setzeListenBereit(bool an);
    bool istAktiveSeite() const;
    // Display rules of a list row: a done row grey, an open row's date in its
    // traffic-light colour, the subject bold for priority 1.
    static QVariant listenStil(const Dataset& ds, int zeile, const QString& feld, const QString& datumFeld, int rolle, const QFont& schrift);
    // "Datum" of a row: the date, with the time when it has one.
    static QString datumText(const Dataset& ds, int zeile, const QString& feld);
    // Sets the page's "out of date" marks after a filter click.
    virtual void andereSeitenMarkieren() = 0;

    TcrmFormMain& m_crm;
    Database& m_db;
    const int m_art;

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
};

}

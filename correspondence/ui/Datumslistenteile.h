#pragma once
#include "core/ListEntry.h"
#include "masterdata/ui/Berichtsdruck.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTableView;
class QToolBar;
class QToolButton;
class QTreeView;
class QVBoxLayout;
class QWidget;

namespace domv {

class Dataset;
class GruppierteListe;
namespace report {
class ReportRows;
}

// The parts the evidence list and the appointment list share: dated records of a
// house, owner or contact, filtered by period and staff member, searched, shown flat
// or grouped by date, and printed with the filter's texts in the heading.
namespace Datumslistenteile {

// A command of the window's tool bar, run as the window's error boundary.
QAction* aktion(QToolBar* leiste, QWidget* fenster, const char* name, const QString& text, const QString& taste,
                const std::function<void()>& fn);
// "&Löschen" (Ctrl+L, LoeschenBtn) with its menu; the button itself runs the first entry.
struct Menuepunkt {
    QString text;
    const char* name;
    std::function<void()> fn;
};
QToolButton* loeschenKnopf(QToolBar* leiste, QWidget* fenster, const QList<Menuepunkt>& punkte);

// The filter area above the list: its rows below each other, the first starting
// with "Auswahl:" and the choice of what the records belong to (house and unit,
// owner, contact).
struct Filterbereich {
    QWidget* w = nullptr;
    QVBoxLayout* zeilen = nullptr;
    QHBoxLayout* ersteZeile = nullptr;
    QComboBox* zuordnung = nullptr;
};
Filterbereich filterbereich(QWidget* fenster, const QString& zuordnungName, const QString& kontaktText);

// The period row: "Zeitraum:" with its choices, the two dates with "bis" and "Bearbeiter:".
struct Zeitraumzeile {
    QComboBox* zeitraum = nullptr; // ZeitraumCBox
    QDateEdit* von = nullptr;      // DatumVonEdit
    QDateEdit* bis = nullptr;      // DatumBisEdit
    QLabel* bisLabel = nullptr;
    QComboBox* bearbeiter = nullptr; // BearbeiterCBox
};
Zeitraumzeile zeitraumZeile(QWidget* w, QHBoxLayout* l, const QStringList& zeitraeume);

// The flat list: read-only, whole rows, one at a time.
QTableView* raster(QWidget* eltern, const QString& name);
// The grouped view of the same rows, hidden until chosen.
QTreeView* gruppenAnsicht(QWidget* eltern, const QString& name, GruppierteListe* gruppen);
// Both views move the dataset to the row chosen; a double click edits it.
void auswahlVerbinden(QWidget* fenster, QTableView* raster, QTreeView* gruppiert, GruppierteListe* gruppen, Dataset& ds,
                      const std::function<void()>& bearbeiten);

// The search row: the field and its end button, which clears the search and reads again.
struct Suchzeile {
    QHBoxLayout* layout = nullptr;
    QLineEdit* suche = nullptr;     // SuchEdit
    QToolButton* ende = nullptr;    // SucheBeendenBtn
};
Suchzeile suchzeile(QWidget* eltern, QWidget* fenster, const QString& endeText, const QString& endeHinweis,
                    const std::function<void()>& neuLesen);
// F4 enters the search; true when the key was taken.
bool sucheTaste(QKeyEvent* e, QLineEdit* suche);

// A choice box of the filter: "<alle>" and the entries.
void fuellen(QComboBox* c, const EntryList& liste);
// The entry chosen, -1 for "<alle>".
int gewaehlt(const QComboBox* c);

// The printed list's rows: date, time, subject, assignment, staff member, document.
std::shared_ptr<report::ReportRows> druckzeilen();
// The heading's texts: the title and the filter as chosen.
QMap<QString, QString> drucktexte(const QString& titel, const QComboBox* einheit, const QComboBox* haus, const QComboBox* bearbeiter,
                                  const QComboBox* kontakt, const QComboBox* eig, const QString& kategorie);
// Prints through the report chooser, or hands type and binder to the test's catcher.
void drucken(QWidget* fenster, const BerichtDrucken& fang, const QString& typ, const QString& quelle,
             const std::shared_ptr<report::ReportRows>& zeilen, const QMap<QString, QString>& texte);

}
}

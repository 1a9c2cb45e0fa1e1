#pragma once

#include "crm/TerminKalenderRegeln.h"

#include <QDate>
#include <QVariantMap>
#include <QWidget>

class QCalendarWidget;
class QTabWidget;
class QTreeWidget;

namespace domv {

class Database;

// The CRM window's "Termine" page: five sheets over one list of the appointments
// (series expanded) in the sheet's days around the navigator's date.
class TFrameTermine : public QWidget {
    Q_OBJECT
public:
    TFrameTermine(Database& db, QWidget* parent = nullptr);

    void RefreshTermine();
    // A new appointment with the presets (strings empty and numbers -1 where the
    // caller has nothing) in the appointment editor, stored on "Speichern"; neueNr
    // gets its NR (-1 when cancelled). True.
    static bool AddTermin(const QString& betreff, const QString& notiz, const QString& kontakt, int vorgangId, int onr,
                          int enr, int bknr, int eknr, int kknr, int* neueNr = nullptr, QWidget* parent = nullptr);
    // "Termine" of the master data: a new appointment for the handed-over ONR, ENR,
    // BKNR, EKNR and KontaktNr (missing: -1); f gets its NR. True when it was saved.
    static bool AusStammdaten(QVariantMap& f);
    // A stored appointment in the editor, then the page reloaded; true when it was
    // saved or deleted.
    bool TerminBearbeiten(int nr);
    void zeigeDatum(const QDate& datum);
    int seite() const;
    void setSeite(int seite);
    QDate von() const { return m_von; }
    QDate bis() const { return m_bis; }
    QTreeWidget* liste() const { return m_liste; }

private:
    void navigatorGewaehlt();

    Database& m_db;
    QTabWidget* m_seiten = nullptr;
    QCalendarWidget* m_navigator = nullptr;
    QTreeWidget* m_liste = nullptr;
    QDate m_von;
    QDate m_bis;
    bool m_bereit = false;
};

}

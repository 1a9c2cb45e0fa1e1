#pragma once

#include "crm/TerminKalenderRegeln.h"

#include <QDate>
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

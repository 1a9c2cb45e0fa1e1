#pragma once
#include "core/db/Dataset.h"

#include <QDate>
#include <QDateTime>
#include <utility>

namespace domv {

// The open cases, tasks and calls beside the mail list, grouped by their due
// date: the query IBQuerySchedulerListe of one staff member or of all staff.
class CrmSeitenliste {
public:
    explicit CrmSeitenliste(Database& db);

    // From today - 720 days to the coming Sunday (a Sunday: the next one), both 00:00.
    static std::pair<QDateTime, QDateTime> Zeitraum(const QDate& heute);
    // The statement for a staff member (-1: all staff, also items without one).
    static QString Sql(int mitarbeiterId);
    // The staff member of the choice below the list: "Meine" the logged-in one,
    // "[alle]" -1, else the one with that display name (-1 when unknown).
    static int MitarbeiterDerAuswahl(int index, const QString& text, int aktMitarbeiterId);

    // Rebuilds the list; clears the mail page's side-list mark.
    void RefreshTerminListe(int mitarbeiterId, const QDate& heute = QDate::currentDate());
    // The same for a period of the caller's (the calendar's side list, rebuilt at
    // each show of its page), both ends included; the mark stays.
    void RefreshTerminListe(int mitarbeiterId, const QDateTime& von, const QDateTime& bis);
    Dataset IBQuerySchedulerListe;
};

}

#pragma once
#include <QDate>
#include <QString>

namespace domv {

class Database;

// Appointments of today: their count and the caption of the status-bar button.
// crm: the CRM is in use; outlook: appointments are kept in Outlook.
int termineHeute(Database& db, const QDate& today);
QString termineCaption(bool crm, bool outlook, int count);

// Payment-planner entries due from today to today + 14 days that were not yet
// turned into postings; a split entry counts once through its head entry.
// verwNr < 0: the houses of all administrators.
int faelligeZahlungen(Database& db, const QDate& today, int verwNr);
QString faelligeZahlungenCaption(int count);

}

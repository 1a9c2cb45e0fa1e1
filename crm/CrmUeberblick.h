#pragma once
#include "core/db/Database.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace domv {

class Dataset;

// What the overview page asks of the database: the three count lists of
// "Gesamt" (CRM_GET_UEBERBLICK) and the activity list of "Detail", the union of
// tasks, cases, appointments and calls under the page's filters. The search text
// and every filter value go in as bound parameters. No widgets here.
class CrmUeberblick {
public:
    // The three count lists: properties, staff, companies.
    enum class Zaehlung { Objekte, Mitarbeiter, Firmen };
    // Period choices of "Zeitraum".
    enum Zeitraum { Monat = 0, Jahr = 1, Letzte7 = 2, Letzte14 = 3, Letzte30 = 4 };

    // The filters of "Detail".
    struct Filter {
        int onr = -1;           // > 0: one property
        int mitarbeiterId = -1; // -1: all staff
        int firmaKnr = -1;      // -1: all companies
        int status = 1;         // 1 running, 2 done, 0 or 3 both
        bool kategorieAktiv = false;
        int kategorieId = 0;
        bool zeitraumAktiv = false;
        int zeitraum = Monat;
        int monat = 1;
        int jahr = 2000;
        QString suche;
        QDate heute = QDate::currentDate();
        int tageGruen = 3; // look-ahead without "Zeitraum"
    };

    struct Abfrage {
        QString sql;
        SqlParams params;
    };

    // ---- "Gesamt" --------------------------------------------------------------
    // The select of one count list; the property list is ordered by objSort
    // (0 number, 1 street, 2 town and street, 3 name), the others by name, the
    // total row first and, among staff, the logged-in member next.
    static QString zaehlungSql(Zaehlung art, int objSort);
    // "order by ..." of the property list.
    static QString ObjektSortierung(int objSort);
    // The parameters: the kind letter, each threshold date plus one day, the staff member.
    static SqlParams zaehlungParams(Zaehlung art, const QDate& rot, const QDate& gelb, const QDate& gruen, int aktMitarbeiter);
    // The text of a count row (BEZ) from NAME1..NAME3 and its ID.
    static QString bezeichnung(Zaehlung art, int objSort, const QVariant& id, const QString& name1, const QString& name2,
                               const QString& name3, int issum);
    // Sets the calculated BEZ of every row of an opened count list.
    static void bezeichnungenSetzen(Dataset& ds, Zaehlung art, int objSort);

    // ---- "Detail" --------------------------------------------------------------
    static Abfrage detailAbfrage(const Filter& f);
    // The first and last moment of a chosen period.
    static std::pair<QDateTime, QDateTime> zeitraumGrenzen(const Filter& f);
    // The same for a period choice (Monat .. Letzte30) of the CRM lists.
    static std::pair<QDateTime, QDateTime> zeitraumGrenzen(int zeitraum, int monat, int jahr, const QDate& heute);
    // The caption of a case group: "Vorgang: <subject> [00017] "; the case -1
    // (items without a case) shows its subject and a blank only.
    static QString gruppenText(int vorgangId, const QString& betreff);
    // Kind name and delete statement of a list row; false for an unknown kind.
    struct Art {
        QString name;
        QString tabelle;
        QString schluessel;
    };
    static bool artVonTyp(int typ, Art& art);
    // "<Art> \"<subject>\" wirklich löschen?"
    static QString loeschFrage(int typ, const QString& betreff);
    // Deletes the row of that kind by its key (one unit of work); false for an unknown kind.
    static bool loeschen(Database& db, int typ, int id);

    // The LIKE pattern "%text%" of a search text, its own % and _ matching themselves (escape '\').
    static QString SuchMuster(const QString& text);

    static const QString kMsgKeinEintrag;
};

}

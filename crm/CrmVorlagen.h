#pragma once
#include "core/db/Database.h"

#include <QDateTime>
#include <QString>

namespace domv {

// Case templates without widgets: a template is a VORGANG row with ISVORLAGE 1,
// its activities (calls, tasks, appointments with ISVORLAGE 1 and its ID) and its
// documents folder. A new case made from one gets copies of all three.
class CrmVorlagen {
public:
    struct Filter {
        QString suche;
        int kategorieId = -1; // -1: every category
        int onr = -1;         // -1: every house
    };
    struct Abfrage {
        QString sql;
        SqlParams params;
    };
    // The templates of the filters, by subject; every value bound.
    static Abfrage ListenAbfrage(const Filter& f);
    // "Vorlage \"Auszug\" wirklich löschen?", with documents
    // "Vorlage \"Auszug\" (inkl. zugeordneter Dokumente) wirklich löschen?".
    static QString LoeschFrage(const QString& betreff, int anzDoc);
    // Deletes the template (its activities go with it through the foreign keys)
    // and, with documents, moves its folder to the trash. No commit.
    static void Loeschen(Database& db, int vorlageId, const QString& nachweisPfad);

    // Appends the case made from the template: a copy of its row with STARTDATUM
    // beginn, ENDDATUM a day later, STATUS 0, ISVORLAGE 0, ONR 0, ERFASST jetzt,
    // the staff member in ERFASST_ID and IDM1, ENDET "N", a new ID; then its
    // activities (CopyVorlageAktivitaeten) and documents. The new ID; -1 when the
    // template is missing. No commit.
    static int VorgangAusVorlage(Database& db, int vorlageId, const QDateTime& beginn, const QDateTime& jetzt, int mitarbeiterId,
                                 const QString& nachweisPfad);
    // Copies the calls, tasks and appointments of the template to the new case,
    // their dates (and reminders) moved so that the template's start falls on
    // the day of jetzt at 00:00. The number of rows copied.
    static int CopyVorlageAktivitaeten(Database& db, int vorlageId, int neuId, const QDateTime& vorlageStart, const QDateTime& jetzt,
                                       int mitarbeiterId);
    // Copies the files of the template's documents folder into the case's
    // (made when missing); the number of files copied.
    static int DokumenteKopieren(const QString& nachweisPfad, int vorlageId, int neuId);
};

}

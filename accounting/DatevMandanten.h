#pragma once
#include "accounting/DatevMandant.h"

#include <QString>
#include <QStringList>

namespace domv {

class Database;

// The DATEV clients (table DATEVMAN): a house belongs to at most one client.
// Reading, checking and saving a client; the windows only show and collect.
class DatevMandanten {
public:
    // The columns the editor shows; nr -1 for a new client.
    struct Daten {
        int nr = -1;
        QString name, zusatz, str, plzOrt, tel, fax, email;
        QString steuerberater;
        QString beraterNr = QStringLiteral("1");
        QString mandantenNr = QStringLiteral("1");
        QString sachbearb;
        QString pfad;
        QString objekte;
        bool onrText = true;
        DatevMandant::Dateiformat format = DatevMandant::Dateiformat::DatevFormat;
    };
    // A new client: 1 for both numbers, "J" for the text option, the DATEV
    // format and the per-user data folder as the folder for the export.
    static Daten neu();
    static Daten lesen(Database& db, int nr);

    // The house lists of the editor: entries "001->Name, Straße, Ort".
    struct Hauslisten {
        QStringList frei;       // held by no client
        QStringList zugeordnet; // held by this client, in its order
    };
    // alleObjekte false: only the houses of administrator verwNr.
    static Hauslisten hauslisten(Database& db, const Daten& d, bool alleObjekte, int verwNr);
    // ";1;2;" from the entries of the right list.
    static QString objekteText(const QStringList& zugeordnet);
    // The folder with a trailing "/".
    static QString pfadMitSchluss(const QString& pfad);

    enum class Seite { Keine, Daten, Objekte };
    // The refusal of a save and the page it concerns; empty when the client can be saved.
    static QString pruefen(const Daten& d, int anzahlFrei, int anzahlZugeordnet, Seite* seite = nullptr);
    // Inserts or updates the client (objekte and pfad as given) in one unit of
    // work; a new one takes its number from DATEVMAN_NR_GEN. Returns the number.
    static int speichern(Database& db, Daten d);
    // Deletes a client at once (its houses are free for the others).
    static void loeschen(Database& db, int nr);

    static const QString kMsgPflichtfelder;
    static const QString kMsgObjektZuordnen;
    static const QString kMsgAlleZugeordnet;
    static const QString kMsgKeinObjekt;
};

}

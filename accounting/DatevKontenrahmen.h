#pragma once
#include <QString>
#include <QVariant>

namespace domv {

class Database;

// The DATEV chart (table DATEVS04) and the links of house and common accounts
// to it (KONTEN.DATEVKNR).
class DatevKontenrahmen {
public:
    // What the class of a house account means for the chart: the rows offered,
    // the caption's suffix and the kind of a new DATEV account.
    struct Klassenart {
        QString auswahl; // the select of the rows offered, ordered by KNR
        QString titelZusatz;
        QString art;
        QString finanz = QStringLiteral("N");
    };
    // A class outside the table offers the whole chart and no kind.
    static Klassenart fuerKlasse(int klasse);
    // "DATEV-Kontenrahmen" and the suffix of the class.
    static QString titel(int klasse);

    static bool vorhanden(Database& db, int knr);

    // Saves a DATEV account; neu: a new row. Empty when saved; otherwise the
    // refusal (missing entries, or another account with that number).
    // Other failures reach the caller as DbError.
    static QString speichern(Database& db, bool neu, int knr, const QString& konto, const QString& art,
                             const QString& finanz, bool steuerExport);
    // Deletes a DATEV account at once.
    static void loeschen(Database& db, int knr);

    // Sets the link of one account (datevKnr null: removes it); committed.
    static void verknuepfen(Database& db, int onr, int knr, const QVariant& datevKnr);
    // Sets the link of every tenant (class 60) or owner (class 62) account of the
    // house in one statement; committed.
    static int alleVerknuepfen(Database& db, int onr, bool bewohner, const QVariant& datevKnr);

    static const QString kMsgNummerFehlt;
    static const QString kMsgNichtImKontenrahmen;
    static QString doppeltMeldung(int knr, const QString& konto, const QString& art);
    static QString zuruecksetzenFrage(int alteNummer);
    static QString alleFrage(int datevKnr, bool bewohner);
};

}

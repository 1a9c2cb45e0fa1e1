#pragma once
#include "core/db/Dataset.h"

#include <QDate>
#include <QList>
#include <QString>

namespace domv {

class Database;

// What the reserve settlement prints: the house's settlement, the certificate for
// the owners' income-tax returns, or single statements of chosen owners.
enum class RLDruckart { Abrechnung = 0, Bescheinigung = 1, Einzeln = 2 };

// Which owners take part in a reserve settlement and the owner list the printed
// layouts, the reserve check and the single statements read. In Germany
// participation follows each owner's period of ownership and is written to the
// owner accounts (KABRECHNEN = the number of taking-part accounts of the unit,
// IHRABRVON .. IHRABRBIS); elsewhere the list holds the current owners, or the
// chosen ones, and nothing is marked.
class Ruecklagenbeteiligung {
public:
    explicit Ruecklagenbeteiligung(Database& db);

    // One row per owner account, by house and account: ONR, KNR, ENR, EIGNR,
    // ANTEIL (share in the position's key), GESANTEIL (the key's house total),
    // OBEZ, OSTRASSE, OPLZORT, VERWNAME, VERWFIRMA, VERWSTR, VERWORT, VERWTEL,
    // EBEZ, EZBEGINN, EZENDE, IST_RL_POS, SOLL_RL_POS and, in the participating
    // variant, KABRECHNEN, IHRABRVON, IHRABRBIS.
    Dataset ListenIBQuery;

    // Germany: rewrites the marks of every account of the house and commits.
    void markieren(int onr, const QDate& von, const QDate& bis, RLDruckart art);

    struct Auswahl {
        int onr = 0;
        int schluessel = 50;     // the position's allocation key (1..99)
        RLDruckart art = RLDruckart::Abrechnung;
        QList<int> gewaehlt;     // the chosen accounts of single statements
        bool einzelnNull = false; // only owners with a share above 0
        int land = 1;
    };
    // Builds and opens the list: in Germany the taking-part owners (marked
    // before), elsewhere the current or the chosen owners. For single statements
    // in Germany the chosen-accounts variant is kept for printing.
    void oeffnen(const Auswahl& a);
    // Reopens the list with the kept chosen-accounts variant (single statements).
    void gewaehlteOeffnen();
    void schliessen();

    // The select of a variant; the key's columns are named by number, every value is bound.
    static QString selectText(int schluessel, bool teilnehmend, bool nurAktuelle, int gewaehlt, bool einzelnNull);

private:
    void setzen(const QString& sql, const SqlParams& params);
    Database& m_db;
    QString m_gewaehltSql;
    SqlParams m_gewaehltParams;
};

}

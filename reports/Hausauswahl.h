#pragma once
#include "core/report/ReportPrinter.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace domv::report {
class ReportRows;
}

namespace domv {

class Database;

// The rental houses for the income report over several houses: the entries
// of the house picker (THausExtAuswDlg) and the query of the report.
class Hausauswahl {
public:
    // "005  Name, Street, Town"; each part only when not empty.
    static QString eintrag(int onr, const QString& obez, const QString& ostrasse, const QString& oplzort);
    // Rental houses (BSONST 0 or 2) of the administrator, all with alleObjekte.
    static QStringList mietobjekte(Database& db, int verwNr, bool alleObjekte);

    struct Abfrage {
        QString sql;
        int onrVon = 0;
        int onrBis = 0;
        QList<int> nummern; // the chosen houses, sorted
    };
    // The query of EINNAHMEN_OBJ for the chosen entries (house number in their
    // first three characters) out of angeboten offered: one house is both
    // bounds, all houses need no list, a part of them is listed. Only house
    // numbers 1-999 are taken; nullopt when none is left.
    static std::optional<Abfrage> einnahmenAbfrage(const QStringList& gewaehlt, int angeboten);
    // The rows of that query for the period (the list query ListenIBQuery of
    // the layouts of "TEinnahmenOBJDlg").
    static std::shared_ptr<report::ReportRows> einnahmenLesen(Database& db, const Abfrage& a, const QDate& von, const QDate& bis);
    static report::ReportBinder einnahmenBinder(std::shared_ptr<const report::ReportRows> zeilen);
    // The report heading's period: "Gesamter Zeitraum" or "Datum von … bis …".
    static QString zeitraumText(bool ganzerZeitraum, const QDate& von, const QDate& bis);
    static constexpr const char* kBerichtTyp = "TEinnahmenOBJDlg";
};

}

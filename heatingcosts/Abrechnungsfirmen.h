#pragma once
#include "core/db/Dataset.h"

#include <QString>
#include <optional>

namespace domv {

class Database;

// One heating-cost billing company (row of ABRFIRM).
struct Abrechnungsfirma {
    int id = -1; // -1: not stored yet
    QString firma;
    QString str;
    QString ort;
    QString tel;
    QString fax;
    QString mail;
    QString kundenNr;
    QString standard; // "J", "N" or empty (never chosen)
};

// The billing companies the administration works with, one marked as the default
// ("J" in STANDARD). Each change is its own unit of work.
class Abrechnungsfirmen {
public:
    static inline const QString kMsgAdresse =
        QStringLiteral("Bitte geben Sie die vollständige Adresse an.\r( Name, Strasse, PLZ Ort )");
    static inline const QString kMsgLoeschen = QStringLiteral("Abrechnungsfirma wirklich löschen?");

    explicit Abrechnungsfirmen(Database& db);

    // All companies (read-only list) and the default company.
    Dataset& firmen() { return m_firmen; }
    Dataset& standard() { return m_standard; }
    // Opens both lists, or reads them again when open.
    void oeffnen();
    void schliessen();

    // The company with this number as stored; nothing when there is none.
    std::optional<Abrechnungsfirma> laden(int id);
    std::optional<Abrechnungsfirma> standardFirma();
    // Name, street and place must hold text.
    static bool adresseVollstaendig(const Abrechnungsfirma& f);
    // Stores the company: a new one (id -1) draws its number from ABRFIRM_ID_GEN and
    // carries no default mark; an existing one keeps its number. Returns the number.
    // An incomplete address throws with kMsgAdresse and writes nothing.
    int speichern(const Abrechnungsfirma& f);
    // Makes the company the default and every other one not.
    void alsStandard(int id);
    void loeschen(int id);

private:
    void neuLesen();
    Database& m_db;
    Dataset m_firmen;
    Dataset m_standard;
};

}

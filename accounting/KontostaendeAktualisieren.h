#pragma once
#include <QString>
#include <functional>

namespace domv {

class Database;

// "Kontostände aktualisieren": a fixed series of data repairs over the whole
// database, then the recomputation of the stored balances of all houses (-1) or
// of one house and its banks. Each repair is its own unit of work; a repair that
// fails is rolled back and the run stops there, naming the repair and the
// server's text, so that nothing half-done waits for a later commit.
class KontostaendeAktualisieren {
public:
    static constexpr int kAnzahlReparaturen = 44;

    struct Ergebnis {
        bool ok = false;
        int fehlerReparatur = 0; // the repair that failed (0: none, 45: the recomputation)
        QString meldung;         // the closing message, or what failed
    };

    // berichte: the report database (its number generator is repaired); land:
    // the installation's country (STATUS.LAND), given to template charts and
    // bank codes stored without one.
    KontostaendeAktualisieren(Database& db, Database* berichte, int land);

    // All repairs, then the recomputation for onr (-1: all houses); schritt
    // hears the number of each repair before it runs (45: the recomputation).
    Ergebnis ausfuehren(int onr, const std::function<void(int schritt)>& schritt = {});

    // One repair (1 to kAnzahlReparaturen) in its own unit of work; throws DbError.
    void reparatur(int nr);

    // The closing message for onr.
    static QString meldung(int onr);
    static QString fehlerText(int nr, const QString& serverText);

private:
    void zahlteileOhneKonto();
    void personenKontenNamen(bool bewohner);
    void ruecklagenpositionen();
    void archivOrdner();
    void berichtsnummern();

    Database& m_db;
    Database* m_berichte;
    int m_land;
};

}

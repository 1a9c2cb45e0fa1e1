#pragma once

namespace domv {

class Database;

// While it lives, the bookings written, changed and deleted on the connection
// leave the stored balances alone (the trigger BUCHUNG_AD skips them; the
// transaction's context variable it sets survives commits and rollbacks that
// retain the transaction). The year-end closing uses it for its mass deletions
// and recomputes with KONTOSTAENDE_AKTUALISIEREN before it ends.
class KontostaendeAusgesetzt {
public:
    explicit KontostaendeAusgesetzt(Database& db);
    ~KontostaendeAusgesetzt();
    KontostaendeAusgesetzt(const KontostaendeAusgesetzt&) = delete;
    KontostaendeAusgesetzt& operator=(const KontostaendeAusgesetzt&) = delete;

private:
    Database& m_db;
};

}

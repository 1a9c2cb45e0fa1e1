#pragma once
#include "accounting/Buchungsschnittstelle.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

namespace domv {

class Database;

// The year-end closing "Alte Buchungen löschen" over every house: settled open
// items, collectives and plain bookings up to 31 December of the year go, the
// balances of banks and stock accounts (classes 22 to 27) are carried forward
// as "EB-Wert" against 98000 on 31 December, open items and everything that
// touches the following year stay.
//
// The deletions, carry-forwards, the recomputation of the stored balances and
// the removal of the monthly debit marks are one unit of work: a failure
// leaves the books as they were. The stored-balance trigger is held off for the
// closing's own transaction only (KontostaendeAusgesetzt); the balances taken
// before the deletions are kept in memory.
class Jahresabschluss {
public:
    // A refusal: its text and the house to show (-1: none).
    struct Verweigerung {
        QString meldung;
        int onr = -1;
        bool verweigert() const { return !meldung.isEmpty(); }
    };
    struct Ergebnis {
        bool ok = false;
        QStringList meldungen; // shown one after the other
    };
    // status, position and maximum of the progress bar (maximum 0: no bar)
    using Fortschritt = std::function<void(const QString& status, int position, int maximum)>;

    Jahresabschluss(Database& db, Buchungsschnittstelle buchungen);

    // The carry-forward account 98000 of house 0 exists.
    static bool saldovortragskontoVorhanden(Database& db);
    static inline const QString kOhneSaldovortragskonto =
        QStringLiteral("Buchungen können nicht gelöscht werden, weil das Saldovortragskonto 98000 nicht vorhanden ist.");
    static inline const QString kFehler = QStringLiteral("Ein Fehler beim Jahresabschluss ist aufgetreten.");

    // The selectable years (from this year - 10 to + 10) and the preselected index (the previous year).
    static QStringList jahre(int aktuellesJahr);
    static constexpr int kVorjahrIndex = 9;

    // The period and value-date checks for year jahr; an empty refusal lets the closing run.
    Verweigerung pruefen(int jahr);

    // The closing of jahr (after pruefen let it run).
    Ergebnis durchfuehren(int jahr, const Fortschritt& fortschritt = {});

private:
    Database& m_db;
    Buchungsschnittstelle m_buchungen;
};

}

#pragma once
#include "core/db/Database.h"

#include <QString>

namespace domv {

// The check of a database file of this PC that may be damaged (not in the state
// this workstation left it in at its last clean close), before the program's own
// process attaches it. An engine that crashes or hangs on broken pages must not
// take the program down, and a file the user may still decline must stay as it
// is: the helper program `domv_pruefung` (beside the program) attaches a copy of
// the file with the embedded engine, in a lock folder of its own, and reads
// every page through the engine's validation. A crash, a hang past the time
// limit or any other end of the helper counts as damage.
class DatenbankPruefung {
public:
    enum class Art { Haupt, Berichte };
    struct Befund {
        enum Ergebnis {
            Gesund,
            Beschaedigt,  // grund: why, in German
            NichtGeprueft // grund: why the check could not run (no room for the copy, no helper)
        };
        Ergebnis ergebnis = Gesund;
        QString grund;
        bool gesund() const { return ergebnis == Gesund; }
    };

    // The file `datei` checked through the helper; `anmeldung` is the account of
    // the embedded engine. Blocks until the helper ends or its time is up.
    static Befund pruefen(const QString& datei, Art art, const ConnectOptions& anmeldung);

    // What the helper checks in its own process: the copy `kopie` attached,
    // its base tables asked for, its pages counted and validated. Empty when
    // sound, else the German reason (the engine's texts go to the log).
    static QString kopiePruefen(const QString& kopie, Art art, const ConnectOptions& anmeldung);

    // The helper's entry: "domv_pruefung haupt|berichte <copy>", the account in
    // ISC_USER and ISC_PASSWORD. Exit 0: sound; 1: damaged, the reason on stdout;
    // 2: called wrongly.
    static int hilfsprogramm(int argc, char** argv);

    // The time the helper gets for a file of `bytes`: reading every page of a
    // large file takes long, a hang must not hold the start for ever.
    static int frist(qint64 bytes);
};

}

// The helper that checks a database file in a process of its own
// (DatenbankPruefung): an engine that crashes on broken pages ends this
// program, never the one the user works in.
#include "core/DatenbankPruefung.h"

int main(int argc, char** argv)
{
    return domv::DatenbankPruefung::hilfsprogramm(argc, argv);
}

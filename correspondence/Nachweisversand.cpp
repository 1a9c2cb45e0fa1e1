/*
 * Works out which recipient the dialog starts with when an evidence document is sent again. The
 * record's assignment decides the source: for a house or unit everything follows from the record,
 * for an owner or contact the surrounding house and unit come from the current global choice.
 */
#include "correspondence/Nachweisversand.h"

#include "core/TVarsRoutines.h"

namespace domv {

NachweisVersand nachweisVersandVorgaben(Database& db, Nachweisliste::Zuordnung zuordnung, const NachweisVersandSatz& s,
                                        const NachweisVersandAktuell& akt)
{
    NachweisVersand v;
    switch (zuordnung) {
    case Nachweisliste::Zuordnung::ObjektEinheit:
        v.hausNr = s.objekt;
        if (s.knr > 0) {
            v.vorausgewaehlt = true;
            if (s.knr <= 200000) {
                // Integer division drops the last two digits. Account 100503 gives unit 5, and the
                // owner's account is rebuilt as 5 * 100 + 200000 = 200500.
                v.whgNr = (s.knr - 100000) / 100;
                v.bewKnr = s.knr;
                v.eigKnr = v.whgNr * 100 + 200000;
                v.empfaengerArt = 1;
            } else {
                v.whgNr = (s.knr - 200000) / 100;
                v.eigKnr = s.knr;
                // The reverse case: 200501 gives unit 5 and the tenant account 100500. The
                // record's own account is kept as it is; only the other side is derived.
                v.bewKnr = v.whgNr * 100 + 100000;
                v.empfaengerArt = 2;
            }
        } else {
            // Owners' association only: the owners; rental or both: the tenants.
            v.empfaengerArt = s.objekt > 0 && TVarsRoutines::GetObjektArt(s.objekt, db) == 1 ? 2 : 1;
        }
        break;
    case Nachweisliste::Zuordnung::Eigentuemer:
        // The owner number comes from the record alone. Without one (0) nothing is preselected,
        // but the dialog still opens on owner persons.
        v.empfaengerArt = 5;
        v.vorausgewaehlt = s.eig > 0;
        v.hausNr = akt.hausFilter;
        v.whgNr = akt.whgNr;
        v.eigNr = s.eig;
        v.bewKnr = akt.bewKnr;
        v.eigKnr = akt.eigKnr;
        break;
    case Nachweisliste::Zuordnung::Kontakt:
        v.empfaengerArt = 4;
        v.vorausgewaehlt = s.lief > 0;
        v.hausNr = akt.hausFilter;
        v.whgNr = akt.whgNr;
        v.kontaktNr = s.lief;
        v.bewKnr = akt.bewKnr;
        v.eigKnr = akt.eigKnr;
        break;
    }
    return v;
}

}

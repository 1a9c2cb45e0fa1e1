#pragma once
#include <QString>

namespace domv {

class IniFile;

// The settings of the special-property window in DOMV.INI: read when the
// window is made, written when it closes (ORT of [ABRAUSW] is only read).
struct SEVEinstellungen {
    int UEBLASTBLZ = 0;     // [SEV] transfers and direct debits per bank code (0) or account (1)
    int SOLLSTBLZ = 0;      // [SEV] posting list per bank code or account
    int UEBLASTDTA = 0;     // [SEV] payment file (0) or forms (1)
    int MUUEBART = 0;       // [SEV] surplus transfers: payment file or forms
    int MUUEBLASTBLZ = 0;   // [SEV] surplus transfers per bank code or account
    int MUUEBLASTBLZ2 = 0;  // [SEV] surplus postings per bank code or account
    int UEBART = 0;         // [SEV] "<alle>", "Hausgeld", "Verwaltervergütung"
    int VERTRAEGE_ZEIT = 0; // [SEV] current, expired or all contracts
    bool ABREIG = true;     // [SEV] settlement for the owner (true) or the administrator
    double UEBERSCHUSSMINBETRAG = 5.0; // [SEV] smaller surpluses are not processed
    QString LASTSCHORT;     // [Voreinstellungen] place of issue of a payment run (written when a target folder is chosen)
    QString ORT;            // [ABRAUSW] place of the settlement
    QString SEVPfad;        // [DTA] folder of the payment files (empty: the per-user folder + "Export")

    void laden(const IniFile& ini);
    void speichern(IniFile& ini) const;
};

}

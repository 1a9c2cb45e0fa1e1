#pragma once
#include <QString>

namespace domv {

// The property context of one CRM item ("OBE": property, tenant, owner), filled
// by Tcrm_DM::LoadOBEInfo.
struct TOBEInfo {
    QString Betreff;     // subject of the case when loaded through a case
    QString ObjektText;  // the property
    QString WohnungText; // "007 EBEZ": the unit
    QString BewName;     // tenant: BNAME and BVNAME
    QString EigName;     // owner person: ENAME and EVNAME
    QString BewTel1, BewTel2, BewHandy, BewEMail;
    QString EigTel1, EigTel2, EigHandy, EigEMail;
    int ONR = 0;
    int ObjektArt = 0; // OBJEKTE.BSONST: 0 rental, 1 owners' association, 2 both
    bool IstBewohner = false; // the editor's contact choices show the tenant (else the owner)
    int EigNr = 0;     // EIGADR.EIGNR: the landlord of a rented house, else the unit's owner
    int BKNR = 0, EKNR = 0;
    int ONR2 = 0;
    QString BewName2; // second tenant
    QString EigName2; // second owner

    void clear() { *this = TOBEInfo(); }
};

}

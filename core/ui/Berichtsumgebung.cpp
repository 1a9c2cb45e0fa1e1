#include "core/ui/Berichtsumgebung.h"
#include "core/TVars.h"

namespace domv {

report::ReportEnvironment Berichtsumgebung;

report::ReportEnvironment aktuelleBerichtsumgebung()
{
    if (!Vars)
        return Berichtsumgebung;
    report::ReportEnvironment e;
    e.KeinSenden = Vars->KeinSenden;
    e.NurVorschau = Vars->NurVorschau;
    e.Geldsymbol = Vars->Geldsymbol;
    e.AktONR = Vars->AktONR;
    e.NachweisPfad = NachweisPfad;
    e.AbrNachkommastellen = Vars->AbrNachkommastellen;
    e.AbrAuswArt = Vars->AbrAuswArt;
    e.AktObjektArt = AktObjektArt;
    return e;
}

void setBerichtsZeitraum(const QDate& von, const QDate& bis)
{
    if (!Vars)
        return;
    Vars->DatumVon = von;
    Vars->DatumBis = bis;
}

void setNurVorschau(bool on)
{
    if (Vars)
        Vars->NurVorschau = on;
    else
        Berichtsumgebung.NurVorschau = on;
}

}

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
    return e;
}

void setNurVorschau(bool on)
{
    if (Vars)
        Vars->NurVorschau = on;
    else
        Berichtsumgebung.NurVorschau = on;
}

}

#include "core/TVars.h"
#include "core/datamod/TU1_DM.h"

namespace domv {

GlobaleSuche& TU1_DM::Suche()
{
    if (!m_suche)
        m_suche = std::make_unique<GlobaleSuche>(TempIBQuery, SuchIBDataSet);
    return *m_suche;
}

void TU1_DM::SucheBeginnen(const QString& Suchtext, bool GanzeWoerter, bool Objekte, bool Wohnungen, bool Kontakte, bool Buchungen)
{
    GlobaleSuche::Optionen o;
    o.ganzeWoerter = GanzeWoerter;
    o.objekte = Objekte;
    o.wohnungen = Wohnungen;
    o.kontakte = Kontakte;
    o.buchungen = Buchungen;
    GlobaleSuche::Umgebung u;
    if (Vars) {
        u.alleObjekte = Vars->AlleObjekte == 1;
        u.verwNr = Vars->AktVerwNr;
        u.suchMonate = Vars->SuchMonate;
        u.geldsymbol = Vars->Geldsymbol;
    }
    u.heute = QDate::currentDate();
    Suche().starten(Suchtext, o, u);
}

bool TU1_DM::Suchen(const QString& Suchtext, bool GanzeWoerter, bool Objekte, bool Wohnungen, bool Kontakte, bool Buchungen)
{
    SucheBeginnen(Suchtext, GanzeWoerter, Objekte, Wohnungen, Kontakte, Buchungen);
    while (Suche().weiter(0)) {
    }
    return Suche().fehlerfrei();
}

}

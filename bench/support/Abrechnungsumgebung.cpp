#include "bench/support/Abrechnungsumgebung.h"

namespace domv::bench {

Abrechnungsumgebung::Abrechnungsumgebung(const QString& datei, int haus, int auswertungsArt, int objektArt)
{
    Main_DM = &m_dm;
    Vars = &m_vars;
    m_dm.mainDatabase.open(datei);
    m_vars.AktONR = haus;
    m_vars.AbrAuswArt = auswertungsArt;
    m_vars.AbrNachkommastellen = 2;
    m_vars.Geldsymbol = QStringLiteral("€");
    AktObjektArt = objektArt;
    Land = 1;
    m_vars.LoadUmlageschluessel(haus, false, m_dm.mainDatabase);
    m_vars.LoadHeizKeys(haus, m_dm.mainDatabase);
}

Abrechnungsumgebung::~Abrechnungsumgebung()
{
    m_berechnung.reset();
    if (m_vz)
        m_vz->schliessen();
    m_vz.reset();
    m_dm.mainDatabase.close();
    Vars = nullptr;
    Main_DM = nullptr;
}

void Abrechnungsumgebung::vorauszahlungenLaden(bool ist, const QDate& von, const QDate& bis)
{
    Database& db = m_dm.mainDatabase;
    m_vz = std::make_unique<IstVorauszahlungen>(db, m_vars);
    m_vz->oeffnen();
    m_vz->LoadIstVorauszahlungen(ist, von, bis);
    m_lauf.vorauszahlungenUebernehmen(m_vz->summen());
    m_berechnung = std::make_unique<Abrechnungsberechnung>(db, m_vars, m_dm, m_lauf, *m_vz);
    m_berechnung->statusText = nullptr;
}

} // namespace domv::bench

#pragma once
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "reserves/IstVorauszahlungen.h"
#include "settlements/Abrechnungsberechnung.h"
#include "settlements/Abrechnungslauf.h"

#include <QDate>
#include <QString>
#include <memory>

namespace domv::bench {

// What a settlement run of one house holds before its timed part, as the
// settlement dialog builds it: the database opened by the program's data module,
// the program's globals set, the house's keys loaded; then, once the benchmark
// has summed its shares its own way, the paid advances and the computation over
// them. The destructor closes all and clears the globals.
class Abrechnungsumgebung {
public:
    // auswertungsArt and objektArt as the dialog sets them (1 service charges,
    // 4 budget plan; 0 rental house, 1 owners' association).
    Abrechnungsumgebung(const QString& datei, int haus, int auswertungsArt, int objektArt);
    ~Abrechnungsumgebung();
    Abrechnungsumgebung(const Abrechnungsumgebung&) = delete;
    Abrechnungsumgebung& operator=(const Abrechnungsumgebung&) = delete;

    // The paid advances of the period (ist: by the tenants' bookings) handed to
    // the run, and the computation set up over them.
    void vorauszahlungenLaden(bool ist, const QDate& von, const QDate& bis);

    Database& db() { return m_dm.mainDatabase; }
    TMain_DM& dm() { return m_dm; }
    TVars& vars() { return m_vars; }
    const TVars& vars() const { return m_vars; }
    const IstVorauszahlungen& vorauszahlungen() const { return *m_vz; }
    Abrechnungsberechnung& berechnung() { return *m_berechnung; }
    const Abrechnungsberechnung& berechnung() const { return *m_berechnung; }
    Abrechnungsberechnung::Parameter& parameter() { return m_p; }
    const Abrechnungsberechnung::Parameter& parameter() const { return m_p; }

private:
    TMain_DM m_dm;
    TVars m_vars;
    std::unique_ptr<IstVorauszahlungen> m_vz;
    Abrechnungslauf m_lauf;
    std::unique_ptr<Abrechnungsberechnung> m_berechnung;
    Abrechnungsberechnung::Parameter m_p;
};

} // namespace domv::bench

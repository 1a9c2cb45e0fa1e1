// The overloads of the shared routines that read and fill the global state
// instead of taking it as parameters.
#include "core/TVars.h"

#include <stdexcept>

namespace domv {

namespace {

TVars& globalVars()
{
    if (!Vars)
        throw std::logic_error("global state (Vars) not created");
    return *Vars;
}

} // namespace

void TVarsRoutines::PeriodToDates(int choice, int wholePeriodIndex, int house, QString& von, QString& bis,
                                  Database* db, QDate today)
{
    TVars& v = globalVars();
    PeriodToDates(choice, wholePeriodIndex, house, von, bis, v.DatumVon, v.DatumBis, v.FreiVon, v.FreiBis, db, today);
}

int TVarsRoutines::LoadPeriodChoice(const QString& key, QDate today)
{
    TVars& v = globalVars();
    return LoadPeriodChoice(key, v.DatumVon, v.DatumBis, v.FreiVon, v.FreiBis, today);
}

void TVarsRoutines::SavePeriodChoice(const QString& key, int choice)
{
    const TVars& v = globalVars();
    SavePeriodChoice(key, choice, v.DatumVon, v.DatumBis);
}

bool TVarsRoutines::AuftragAnlegen(int house, int knr, double amount, const QString& purpose, int openItem,
                                   Database& db, QDate today)
{
    return AuftragAnlegen(house, knr, amount, purpose, openItem, globalVars().Geldsymbol, SEPAFormat, db, today);
}

bool TVarsRoutines::ExportListCSV(const Dataset& ds, const QString& fileName, const QStringList& fields)
{
    return ExportListCSV(ds, fileName, globalVars().BasisPfad, fields);
}

}

// "Gesamtwirtschaftsplan": the print of the total budget plan of the current house
// (report type "TGesWipl") through the report chooser; never shown itself.
#pragma once
#include "core/report/ReportPrinter.h"

#include <QString>
#include <functional>

namespace domv {

class Database;

class TGesWiplPrForm {
public:
    explicit TGesWiplPrForm(Database& db);

    // Set by the caller before PrintPlan.
    bool WiDatenAlt = false;
    QString WiplVon, WiplBis, AltVon, AltBis; // "dd.mm.yyyy"
    bool HeizIntern = false;
    bool NurEigentuemer = false; // the owners-only plan (settlement kind 4)
    bool Wertstellung = false;   // the old year by value date

    // Prepares the plan accounts, shows the report chooser for "TGesWipl" and gives
    // the heating account back its name, first key and cost kind however the
    // print ends.
    void PrintPlan(bool nullWerte, bool nichtUmlZuerst, int sortierung, bool nullWGKosten);

    // What shows the chooser with the bound layout (tests put their own in).
    using Ausgabe = std::function<void(const QString& typ, const report::ReportBinder& binder)>;
    static Ausgabe& ausgabe();

private:
    Database& m_db;
};

}

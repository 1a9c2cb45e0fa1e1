#pragma once

#include "core/TVars.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>

namespace domv::zeitraumdaten {

// The period's dates become the program's period and stand in the edits, without the edits taking them
// for dates typed in (`schutz` holds them off meanwhile).
inline void zeigen(QDateEdit& von, QDateEdit& bis, bool& schutz, const QDate& dv, const QDate& db)
{
    if (Vars) {
        Vars->DatumVon = dv;
        Vars->DatumBis = db;
    }
    schutz = true;
    von.setDate(dv);
    bis.setDate(db);
    schutz = false;
}

// A date typed in: the choice becomes `eingegeben` and the edits' dates the program's period. False while
// the dialog sets the dates itself.
inline bool eingegeben(QComboBox& zeit, int eingegeben, const QDateEdit& von, const QDateEdit& bis, bool& schutz)
{
    if (schutz)
        return false;
    schutz = true;
    zeit.setCurrentIndex(eingegeben);
    schutz = false;
    if (Vars) {
        Vars->DatumVon = von.date();
        Vars->DatumBis = bis.date();
    }
    return true;
}

}

#pragma once
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"

#include <QString>
#include <QTemporaryDir>
#include <memory>

namespace domv::bench {

// The program's global state (Vars, Main_DM, DM_2) on a private copy of a
// database file, so a benchmark may write without spoiling the cached original.
// Vars starts with "€", administrator 1 and house 1.
struct ProgrammKopie {
    QTemporaryDir dir;
    std::unique_ptr<TVars> vars;
    std::unique_ptr<TMain_DM> dm;
    std::unique_ptr<TDM_2> dm2;

    explicit ProgrammKopie(const QString& original);
    ~ProgrammKopie();
    Database& db() { return dm->mainDatabase; }
};

}

#pragma once
#include "bench/support/BenchMain.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"

#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace domv::bench {

// A fresh owner-only copy of a database file in a folder of its own, so that a
// benchmark may write without spoiling the cached original.
struct Kopie {
    QTemporaryDir dir;
    QString pfad;
    explicit Kopie(const QString& original);
};

// One round of a benchmark that writes: such a copy opened by the program's data
// module, with the program's globals set (Main_DM; Vars with administrator 1 and
// every house). A benchmark adds the settings and modules its path needs; the
// destructor clears the globals.
struct Runde : Kopie {
    std::unique_ptr<TMain_DM> dm;
    std::unique_ptr<TVars> vars;

    explicit Runde(const QString& original);
    virtual ~Runde();
    Runde(const Runde&) = delete;
    Runde& operator=(const Runde&) = delete;
    Database& db() { return dm->mainDatabase; }
};

// A pair whose sides each start from a fresh copy of a database, in interleaved
// rounds: the copy (kopie) and the program's untimed preparation (vorProgramm)
// come before each side's timing. Once, before the rounds, both sides run on
// copies of their own and must leave the same rows (stand: a value with == and
// its row count in zeilen), or the program ends.
template <class Kopie, class Stand>
void imWechselAufKopien(benchmark::State& state, const char* name, const std::function<std::unique_ptr<Kopie>()>& kopie,
                        const std::function<void(Database&)>& programm, const std::function<void(Database&)>& referenz,
                        const std::function<Stand(Database&)>& stand, double ziel,
                        const std::function<void(Database&)>& vorProgramm = {})
{
    Stand p, r;
    {
        auto k = kopie();
        if (vorProgramm)
            vorProgramm(k->db());
        programm(k->db());
        p = stand(k->db());
    }
    {
        auto k = kopie();
        referenz(k->db());
        r = stand(k->db());
    }
    if (!(p == r))
        verschiedeneErgebnisse(QStringLiteral("%1: program and reference leave different rows: %2 rows (program) / %3 (reference)")
                                   .arg(QLatin1String(name))
                                   .arg(p.zeilen)
                                   .arg(r.zeilen));
    std::unique_ptr<Kopie> k;
    imWechsel(
        state, name, [&] { programm(k->db()); }, [&] { referenz(k->db()); }, ziel,
        [&](bool istProgramm) {
            k.reset();
            k = kopie();
            if (istProgramm && vorProgramm)
                vorProgramm(k->db());
        },
        [&] { k.reset(); });
}

}

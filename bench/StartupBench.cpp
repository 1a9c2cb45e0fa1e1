// Start-up, measured as whole processes on an up-to-date database with 100 houses:
// - BM_DomviraStartShown: process start to the main window first shown, then the
//   program ends (the test hook's "Gezeigt: ende"); the same work as the bare
//   program beside it, which opens one window and ends at the next turn of its loop.
// - BM_DomviraStartLoginExit: start, log-in through the test hook's script, the
//   opening sequence, closing (settings row and user files written).
// - BM_DomviraStartLoginExitFullCheck: the same with the schema checked in full at
//   the connect, as every start did before the workstation remembered a complete
//   catalogue (the remembered check is removed before each run).
// Each reports the CPU time of the started processes (user + system) beside the
// wall time, which scatters on a loaded machine.
#include "core/AppPaths.h"
#include "core/db/Database.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace domv;

namespace {

// CPU time of the ended child processes so far, in milliseconds.
double kinderCpuMs()
{
    rusage r {};
    getrusage(RUSAGE_CHILDREN, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

void cpuZaehlen(benchmark::State& state, double vorher)
{
    state.counters["cpu_ms"] = benchmark::Counter((kinderCpuMs() - vorher) / double(state.iterations()));
}

struct Fixture {
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QString home() const { return dir.path() + QStringLiteral("/home"); }
    QString script(const QString& name, const QByteArray& text) const
    {
        const QString s = dir.path() + u'/' + name;
        QFile f(s);
        if (f.open(QIODevice::WriteOnly))
            f.write(text);
        return s;
    }

    Fixture()
    {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("DOMVIRA_HOME"), home());
        env.insert(QStringLiteral("DOMVIRA_USERDATA"), dir.path() + QStringLiteral("/user"));
        env.insert(QStringLiteral("DOMVIRA_TEST_DRUCKER"), QStringLiteral("1"));
        // First start: creates the database and the administrator with a password.
        run(script(QStringLiteral("erst"),
                   "OberflaecheNeuAltForm: click OKBtn\nPasswFirstDlg: click BtnWeiter\n"
                   "crmVerwDatenDlg: set cxDBTextEditVERWNAME=Muster; click cxButtonMitarbeiterDaten; click OKBtn\n"
                   "MitarbeiterEdDlg: set cxDBTextEditLoginName=mus; check cxRadioButtonKennwortJa; click cxButtonKennwort; "
                   "click OKBtn\n"
                   "NewPasswordDlg: set Edit1=geheim1; set Edit2=geheim1; click BtnSpeichern\n"
                   "Main: close\n"));
        qputenv("DOMVIRA_HOME", home().toLocal8Bit());
        AppPaths::prepareFirebirdEnvironment();
        Database db;
        db.open(home() + QStringLiteral("/daten/domvira2011.fdb"));
        QStringList ga, zero;
        for (int i = 1; i <= 99; ++i) {
            ga << QStringLiteral("GA%1").arg(i);
            zero << QStringLiteral("0");
        }
        Query q(db, QStringLiteral("insert into OBJEKTE (ONR, OBEZ, VERWNR, %1) values (:ONR, :OBEZ, 1, %2)")
                        .arg(ga.join(u','), zero.join(u',')));
        for (int onr = 1; onr <= 100; ++onr) {
            q.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("OBEZ"), QStringLiteral("Haus %1").arg(onr)}});
            q.exec();
        }
        db.commit();
        db.close();
        anmelden = script(QStringLiteral("anmelden"), "LogInDlg: set cxEditPassWort=geheim1; click BtnAnmelden\nMain: close\n");
        gezeigt = script(QStringLiteral("gezeigt"), "Gezeigt: ende\n");
        // The first start after the houses were written checks the schema in full
        // and remembers it; the runs measured are the ones after it.
        run(anmelden);
    }

    int run(const QString& scriptFile)
    {
        QProcess p;
        QProcessEnvironment e = env;
        e.insert(QStringLiteral("DOMVIRA_TEST_SCRIPT"), scriptFile);
        p.setProcessEnvironment(e);
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(QStringLiteral(DOMVIRA_EXE), {});
        p.waitForFinished(120000);
        return p.exitCode();
    }

    QString anmelden;
    QString gezeigt;
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

void BM_DomviraStartShown(benchmark::State& state)
{
    Fixture& f = fixture();
    const double cpu = kinderCpuMs();
    for (auto _ : state) {
        if (f.run(f.gezeigt) != 0)
            state.SkipWithError("domvira did not end normally");
    }
    cpuZaehlen(state, cpu);
}
BENCHMARK(BM_DomviraStartShown)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_DomviraStartLoginExit(benchmark::State& state)
{
    Fixture& f = fixture();
    const double cpu = kinderCpuMs();
    for (auto _ : state) {
        if (f.run(f.anmelden) != 0)
            state.SkipWithError("domvira did not end normally");
    }
    cpuZaehlen(state, cpu);
}
BENCHMARK(BM_DomviraStartLoginExit)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_DomviraStartLoginExitFullCheck(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString gemerkt = f.dir.path() + QStringLiteral("/user/SCHEMASTAND.INI");
    const double cpu = kinderCpuMs();
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(gemerkt);
        state.ResumeTiming();
        if (f.run(f.anmelden) != 0)
            state.SkipWithError("domvira did not end normally");
    }
    cpuZaehlen(state, cpu);
    f.run(f.anmelden); // remembered again for the benchmarks after it
}
BENCHMARK(BM_DomviraStartLoginExitFullCheck)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_BareQtWindow(benchmark::State& state)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const double cpu = kinderCpuMs();
    for (auto _ : state) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(QStringLiteral(BARE_WINDOW_EXE), {});
        p.waitForFinished(60000);
    }
    cpuZaehlen(state, cpu);
}
BENCHMARK(BM_BareQtWindow)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}

BENCHMARK_MAIN();

// Start-up, measured as whole processes on an up-to-date database with 100 houses:
// - BM_DomviraStartShown: process start to the main window first shown, then the
//   program ends (the test hook's "Gezeigt: ende"); the same work as the bare
//   program beside it, which opens one window and ends once it is painted.
// - BM_DomviraStartLoginExit: start, log-in through the test hook's script, the
//   opening sequence, closing (settings row and user files written).
// - BM_DomviraStartLoginExitFullCheck: the same with the schema checked in full at
//   the connect, as every start did before the workstation remembered a complete
//   catalogue (the remembered check is removed before each run).
// Each reports the CPU time of the started processes (user + system) beside the
// wall time, which scatters on a loaded machine.
// - BM_StartBereitGegenAttach: start, log-in and opening sequence until the main
//   window is usable (the test hook's "BEREIT"), and the whole run to the end of
//   the closing, beside a bare Qt program that attaches the same database once,
//   reads a row, shows its window maximised on the same screen as the program's
//   (the same backing store), is usable once that is painted (its "BEREIT") and
//   ends. Each round runs both,
//   in turn which goes first; the minimum and median of the rounds and their
//   ratios are printed beside the goal. Its peak memory is held against the bare
//   program's with the rows the start reads (which the bare attach does not)
//   taken off it, as a plain reader would hold them.
// Both run on the offscreen platform with a screen of an office PC (1600 x 1000;
// its default of 800 x 800 would bring the program's message about too small a
// screen), as a user who has ticked off the "what is new" and newsletter hints
// (they wait for a click at every start and close until then). The bare program
// attaches a copy of the database: an attach writes the file's header, and a
// file written by another program since the last close is validated in full at
// the next start, which a workstation's own database never is.
#include "bench/support/BenchMain.h"
#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/db/Database.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <malloc.h>
#include <sys/resource.h>
#include <tuple>
#include <vector>

using namespace domv;
using domv::bench::median;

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

    // The offscreen platform's screen: an office PC's.
    QString plattform() const { return QStringLiteral("offscreen:configfile=") + dir.path() + QStringLiteral("/bildschirm.json"); }
    QString kopie() const { return dir.path() + QStringLiteral("/kopie.fdb"); }

    Fixture()
    {
        script(QStringLiteral("bildschirm.json"),
               R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": false, "screens": [{"name": "Buero", "x": 0, )"
               R"("y": 0, "width": 1600, "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), plattform());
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
        IniFile ini(dir.path() + QStringLiteral("/user/DOMV.INI"));
        ini.writeBool(QStringLiteral("Voreinstellungen"), QStringLiteral("WasIstNeu"), true);
        ini.writeBool(QStringLiteral("Voreinstellungen"), QStringLiteral("eMailNews"), true);
        QFile::copy(home() + QStringLiteral("/daten/domvira2011.fdb"), kopie());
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

// Start to usable main window may take this many times the bare attach, start to end the second.
constexpr double kZielBereit = 2.5;
constexpr double kZielEnde = 3.0;
// Its peak resident memory may take this many times the bare attach's.
constexpr double kZielSpeicher = 1.5;

struct Lauf {
    double bereitMs = -1; // to the line "BEREIT" of the log
    double endeMs = 0;    // to the end of the process
    double cpuMs = 0;     // user + system time of the whole process
    double spitzeMiB = 0; // peak resident memory (VmHWM)
    bool ok = false;
};

// The peak resident memory of a running process so far, in MiB (0 once it is gone).
double spitzeMiB(qint64 pid)
{
    QFile f(QStringLiteral("/proc/%1/status").arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& zeile : f.readAll().split('\n'))
        if (zeile.startsWith("VmHWM:"))
            return zeile.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return 0;
}

// The rows the start reads that the bare attach does not, in MiB as a plain
// reader holds them (the heap they take): the firm's and the user's rows, the
// house list, the current house's row and units, the CRM's lists; the start's
// own statements with the values it binds.
double startZeilenMiB(const QString& datei)
{
    Database db;
    db.open(datei);
    Query benutzer(db, QStringLiteral("select ID from MITARBEITER where LOGINNAME = 'mus'"));
    benutzer.exec();
    const QVariant id = benutzer.next() ? benutzer.value(0) : QVariant();
    Query erstes(db, QStringLiteral("select min(ONR) from OBJEKTE where ONR <> 0"));
    erstes.exec();
    const QVariant haus = erstes.next() ? erstes.value(0) : QVariant();
    const std::pair<const char*, SqlParams> abfragen[] = {
        {"select * from VERWALTER where NR = 1", {}},
        {"select ONR from OBJEKTE", {}},
        {"select NAME, VORNAME, LOGINNAME, ZUGRIFF, MAILOUTLOOK, EMAIL, EMAILPFAD, QUICKTEXT from MITARBEITER where ID = :ID",
         {{QStringLiteral("ID"), id}}},
        {"select * from EMAIL_KONTEN where MITARBEITER_ID = :ID order by ID", {{QStringLiteral("ID"), id}}},
        {"select * from STATUS where NR = 1", {}},
        {"select * from BUSCHLU where ONR = :ONR order by NR", {{QStringLiteral("ONR"), haus}}},
        {"select * from EUSCHLU where ONR = :ONR order by NR", {{QStringLiteral("ONR"), haus}}},
        {"select ONR, OBEZ, OSTRASSE, OPLZORT, ART, HMNAME, HMTEL, BSONST from OBJEKTE where ONR <> 0 order by ONR", {}},
        {"select ONR, OBEZ, OSTRASSE, BELNR, BSONST, RECHNR, RECHNRSTR, USTID, VERWNR, BKVON, BKBIS, STEUERNUMMER, FINANZAMT, "
         "SEPA_CI, SEPA_MANDAT_STD from OBJEKTE where ONR = :ONR",
         {{QStringLiteral("ONR"), haus}}},
        {"select w.ONR, w.ENR, w.EBEZ, w.ART, b.BNAME, b.BNAME2, b.BVNAME, b.BVNAME2, b.BTEL, b.BTEL2, b.BHANDY, a.ENAME, "
         "a.ENAME2, a.EVNAME, a.EVNAME2, a.ETEL1, a.ETEL2, a.EHANDY from WOHNUNG w left join BEWOHNER b on b.ONR = w.ONR and "
         "b.KNR = w.BKNR left join EIGENTUEMER e on e.ONR = w.ONR and e.KNR = w.EKNR left join EIGADR a on a.EIGNR = e.EIGNR "
         "where w.ONR = :ONR order by w.ENR",
         {{QStringLiteral("ONR"), haus}}},
        {"select ID, NAME, VORNAME from MITARBEITER order by NAME", {}},
        {"select KNR, NAME from LIEFERAN order by NAME", {}},
        {"select ID, BEZEICHNUNG from KATEGORIE_CRM order by ID", {}},
    };
    std::vector<std::vector<QVariantList>> gehalten;
    malloc_trim(0);
    const auto belegt = [] {
        const struct mallinfo2 m = mallinfo2();
        return double(m.uordblks + m.hblkhd);
    };
    double bytes = 0;
    for (const auto& [sql, werte] : abfragen) {
        Query q(db, QString::fromLatin1(sql));
        q.bind(werte);
        q.exec();
        const double vorher = belegt();
        gehalten.push_back(bench::zeilenBehalten(q));
        bytes += belegt() - vorher;
    }
    db.commit();
    return bytes / (1024.0 * 1024.0);
}

// One process; the log is looked at every millisecond while it runs.
Lauf laufen(const QString& exe, const QStringList& args, QProcessEnvironment env, const QString& log)
{
    QFile::remove(log);
    env.insert(QStringLiteral("DOMVIRA_TEST_LOG"), log);
    auto bereit = [&log] {
        QFile f(log);
        return f.open(QIODevice::ReadOnly) && f.readAll().contains("BEREIT\n");
    };
    QProcess p;
    p.setProcessEnvironment(env);
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    Lauf l;
    const double cpuVorher = kinderCpuMs();
    QElapsedTimer t;
    t.start();
    p.start(exe, args);
    const qint64 pid = p.processId();
    while (p.state() != QProcess::NotRunning && t.elapsed() < 120000) {
        p.waitForFinished(1);
        if (l.bereitMs < 0 && bereit())
            l.bereitMs = double(t.nsecsElapsed()) / 1e6;
        // Read while the process runs (the peak only grows); the last reading is
        // at most a millisecond before its end.
        l.spitzeMiB = std::max(l.spitzeMiB, spitzeMiB(pid));
    }
    l.endeMs = double(t.nsecsElapsed()) / 1e6;
    l.cpuMs = kinderCpuMs() - cpuVorher;
    if (p.state() != QProcess::NotRunning) {
        p.kill();
        p.waitForFinished();
        return l;
    }
    if (l.bereitMs < 0 && bereit())
        l.bereitMs = l.endeMs;
    l.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 && l.bereitMs >= 0;
    return l;
}

void BM_StartBereitGegenAttach(benchmark::State& state)
{
    Fixture& f = fixture();
    // The bare program gets the engine's folders the program makes for itself.
    QProcessEnvironment bareEnv = QProcessEnvironment::systemEnvironment();
    bareEnv.insert(QStringLiteral("QT_QPA_PLATFORM"), f.plattform());
    const QString datenbank = f.kopie();
    const QString log = f.dir.path() + QStringLiteral("/startlog");
    QProcessEnvironment progEnv = f.env;
    progEnv.insert(QStringLiteral("DOMVIRA_TEST_SCRIPT"), f.anmelden);
    const double zeilenMiB = startZeilenMiB(f.home() + QStringLiteral("/daten/domvira2011.fdb"));
    std::vector<double> pb, pe, rb, re, pc, rc, pm, rm;
    for (auto _ : state) {
        const bool programmZuerst = pb.size() % 2 == 0;
        Lauf prog, ref;
        for (int schritt = 0; schritt < 2; ++schritt) {
            if ((schritt == 0) == programmZuerst)
                prog = laufen(QStringLiteral(DOMVIRA_EXE), {}, progEnv, log);
            else
                ref = laufen(QStringLiteral(BARE_WINDOW_EXE), {datenbank}, bareEnv, log);
        }
        if (!prog.ok || !ref.ok) {
            state.SkipWithError(prog.ok ? "the bare program did not end normally" : "domvira did not end normally");
            return;
        }
        pb.push_back(prog.bereitMs);
        pe.push_back(prog.endeMs);
        rb.push_back(ref.bereitMs);
        re.push_back(ref.endeMs);
        pc.push_back(prog.cpuMs);
        rc.push_back(ref.cpuMs);
        pm.push_back(prog.spitzeMiB);
        rm.push_back(ref.spitzeMiB);
        state.SetIterationTime(prog.bereitMs / 1e3);
    }
    const auto mn = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
    state.counters["bereit_min_ms"] = mn(pb);
    state.counters["bereit_median_ms"] = median(pb);
    state.counters["ende_min_ms"] = mn(pe);
    state.counters["ende_median_ms"] = median(pe);
    state.counters["bare_bereit_min_ms"] = mn(rb);
    state.counters["bare_bereit_median_ms"] = median(rb);
    state.counters["bare_ende_min_ms"] = mn(re);
    state.counters["bare_ende_median_ms"] = median(re);
    state.counters["verhaeltnis_bereit_median"] = median(pb) / median(rb);
    state.counters["verhaeltnis_ende_median"] = median(pe) / median(re);
    state.counters["ziel"] = kZielBereit;
    for (const auto& [name, p, r, ziel] : {std::tuple{"start to usable main window", &pb, &rb, kZielBereit},
                                           std::tuple{"start to end", &pe, &re, kZielEnde}}) {
        QString ergebnis;
        bench::zielPruefen(name, median(*p) / median(*r), mn(*p) / mn(*r), ziel, &ergebnis);
        std::printf("%s: %zu rounds; program min %.1f ms, median %.1f ms; bare attach min %.1f ms, median %.1f ms; "
                    "ratio min %.2fx, median %.2fx (%s)\n",
                    name, p->size(), mn(*p), median(*p), mn(*r), median(*r), mn(*p) / mn(*r), median(*p) / median(*r),
                    qPrintable(ergebnis));
    }
    // Peak memory against the bare window's, with the rows the start reads that
    // the bare attach does not taken off the program's peak: peak <= goal x bare + rows.
    QString ergebnis;
    const double medianOhne = (median(pm) - zeilenMiB) / median(rm), minOhne = (mn(pm) - zeilenMiB) / mn(rm);
    bench::zielPruefen("peak memory of the start", medianOhne, minOhne, kZielSpeicher, &ergebnis);
    std::printf("peak memory: program min %.1f MiB, median %.1f MiB; bare attach min %.1f MiB, median %.1f MiB; "
                "rows the start reads %.2f MiB; ratio without them min %.2fx, median %.2fx (%s)\n",
                mn(pm), median(pm), mn(rm), median(rm), zeilenMiB, minOhne, medianOhne, qPrintable(ergebnis));
    std::printf("whole-process CPU (start to end): program min %.1f ms, median %.1f ms; bare attach min %.1f ms, median "
                "%.1f ms; ratio min %.2fx, median %.2fx (noted, no goal)\n",
                mn(pc), median(pc), mn(rc), median(rc), mn(pc) / mn(rc), median(pc) / median(rc));
    state.counters["spitze_median_mib"] = median(pm);
    state.counters["start_zeilen_mib"] = zeilenMiB;
    state.counters["bare_spitze_median_mib"] = median(rm);
    state.counters["cpu_median_ms"] = median(pc);
    state.counters["bare_cpu_median_ms"] = median(rc);
    std::fflush(stdout);
}
BENCHMARK(BM_StartBereitGegenAttach)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

}

int main(int argc, char** argv)
{
    return domv::bench::runBenchmarks(argc, argv);
}

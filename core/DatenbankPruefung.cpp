#include "core/DatenbankPruefung.h"
#include "core/Datensicherung.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <memory>
#include <vector>

extern char** environ;

Q_LOGGING_CATEGORY(lcPruefung, "domv.pruefung", QtInfoMsg)

namespace domv {

namespace {

const QString kProgramm = QStringLiteral("domv_pruefung");

// Beside the program, else where the build put it (tests, benchmarks). The
// program's folder comes from the kernel: the check may run before the
// application object exists.
QString programmPfad()
{
    QStringList orte{QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath() + u'/' + kProgramm};
#ifdef DOMV_MODUL_ORDNER
    orte << QStringLiteral(DOMV_MODUL_ORDNER "/") + kProgramm;
#endif
    for (const QString& o : orte)
        if (QFileInfo(o).isExecutable())
            return o;
    return {};
}

// A copy of `von` into the open, empty file `out`, through the kernel's copy
// where the file system can (a clone on btrfs or xfs).
bool kopieren(const QString& von, int out, QString* fehler)
{
    const int in = ::open(QFile::encodeName(von).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        *fehler = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat st {};
    const qint64 groesse = ::fstat(in, &st) == 0 ? qint64(st.st_size) : -1;
    bool ok = true;
    bool kernel = true;
    qint64 kopiert = 0;
    std::vector<char> puffer;
    for (;;) {
        ssize_t n = -1;
        if (kernel) {
            n = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
            // Some file systems refuse, or copy nothing without saying so: then by reading.
            if ((n < 0 && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL))
                || (n == 0 && kopiert < groesse)) {
                kernel = false;
                puffer.resize(size_t(1) << 20);
                continue;
            }
        } else {
            n = ::read(in, puffer.data(), puffer.size());
            for (ssize_t geschrieben = 0; n > 0 && geschrieben < n;) {
                const ssize_t w = ::write(out, puffer.data() + geschrieben, size_t(n - geschrieben));
                if (w < 0) {
                    n = -1;
                    break;
                }
                geschrieben += w;
            }
        }
        if (n > 0)
            kopiert += n;
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            *fehler = QString::fromLocal8Bit(std::strerror(errno));
            break;
        }
    }
    ::close(in);
    return ok;
}

QString megabyte(qint64 bytes)
{
    return QLocale(QLocale::German).toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

struct Lauf {
    bool gestartet = false;
    bool abgelaufen = false;
    int exitCode = -1;
    int signal = 0;
    QByteArray ausgabe;
    QByteArray protokoll;
};

// Runs the helper with the environment of this process and the given changes,
// reading what it writes until it ends or `frist` milliseconds have passed
// (then it is killed).
Lauf laufen(const QString& programm, const QStringList& argumente, const QList<std::pair<QByteArray, QByteArray>>& setzen,
            int frist)
{
    Lauf lauf;
    std::vector<QByteArray> env;
    for (char** e = environ; e && *e; ++e) {
        const QByteArray eintrag(*e);
        bool ersetzt = false;
        for (const auto& [name, wert] : setzen)
            ersetzt = ersetzt || eintrag.startsWith(name + '=');
        if (!ersetzt)
            env.push_back(eintrag);
    }
    for (const auto& [name, wert] : setzen)
        env.push_back(name + '=' + wert);
    std::vector<char*> envp;
    for (QByteArray& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<QByteArray> args{QFile::encodeName(programm)};
    for (const QString& a : argumente)
        args.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int aus[2], err[2];
    if (::pipe2(aus, O_CLOEXEC) != 0)
        return lauf;
    if (::pipe2(err, O_CLOEXEC) != 0) {
        ::close(aus[0]);
        ::close(aus[1]);
        return lauf;
    }
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, aus[1], 1);
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    // Nothing else of this process reaches the helper (the single-instance lock, the engine's files).
    posix_spawn_file_actions_addclosefrom_np(&fa, 3);
    pid_t pid = 0;
    const int r = ::posix_spawn(&pid, args[0].constData(), &fa, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&fa);
    ::close(aus[1]);
    ::close(err[1]);
    if (r != 0) {
        ::close(aus[0]);
        ::close(err[0]);
        qCWarning(lcPruefung) << "cannot start" << programm << ":" << std::strerror(r);
        return lauf;
    }
    lauf.gestartet = true;
    QDeadlineTimer ende(frist);
    pollfd fds[2] = {{aus[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int offen = 2;
    while (offen > 0) {
        const int warten = int(std::min<qint64>(ende.remainingTime(), 1000));
        if (ende.hasExpired()) {
            lauf.abgelaufen = true;
            break;
        }
        const int n = ::poll(fds, 2, warten);
        if (n < 0 && errno != EINTR)
            break;
        for (pollfd& p : fds) {
            if (p.fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            char puffer[4096];
            const ssize_t g = ::read(p.fd, puffer, sizeof puffer);
            if (g > 0) {
                QByteArray& ziel = p.fd == aus[0] ? lauf.ausgabe : lauf.protokoll;
                if (ziel.size() < (1 << 16))
                    ziel.append(puffer, int(g));
            } else if (g == 0 || errno != EINTR) {
                ::close(p.fd);
                p.fd = -1;
                --offen;
            }
        }
    }
    for (pollfd& p : fds)
        if (p.fd >= 0)
            ::close(p.fd);
    if (lauf.abgelaufen)
        ::kill(pid, SIGKILL);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!lauf.abgelaufen) {
        if (WIFEXITED(status))
            lauf.exitCode = WEXITSTATUS(status);
        else if (WIFSIGNALED(status))
            lauf.signal = WTERMSIG(status);
    }
    return lauf;
}

}

int DatenbankPruefung::frist(qint64 bytes)
{
    // The engine's validation reads some 50 MB a second on a slow disk; a
    // quarter of that and two minutes to spare.
    const qint64 ms = 120000 + bytes / (12 * 1024 * 1024) * 1000;
    if (const int test = qEnvironmentVariableIntValue("DOMVIRA_TEST_PRUEFUNG_FRIST"); test > 0)
        return test;
    return int(std::min<qint64>(ms, 6 * 3600 * 1000));
}

DatenbankPruefung::Befund DatenbankPruefung::pruefen(const QString& datei, Art art, const ConnectOptions& anmeldung)
{
    Befund b;
    const QString programm = programmPfad();
    if (programm.isEmpty()) {
        b.ergebnis = Befund::NichtGeprueft;
        b.grund = QStringLiteral("Die Datenbank muss vor dem Öffnen geprüft werden, doch das Prüfprogramm %1 fehlt neben dem "
                                 "Programm. Bitte installieren Sie Domvira erneut.")
                      .arg(kProgramm);
        return b;
    }
    const QFileInfo fi(datei);
    // Beside the file (the same disk: a quick copy), else in the temporary folder;
    // owner-only, removed afterwards (a crash leaves it to the next start's clean-up).
    std::unique_ptr<QTemporaryFile> kopie;
    QString fehler;
    for (const QString& ordner : {fi.absolutePath(), QDir::tempPath()}) {
        auto k = std::make_unique<QTemporaryFile>(ordner + u'/' + fi.fileName() + QStringLiteral(".pruefung-XXXXXX"));
        if (!k->open()) {
            fehler = k->errorString();
        } else if (kopieren(datei, k->handle(), &fehler) && k->flush()) {
            k->close();
            kopie = std::move(k);
            break;
        }
        qCWarning(lcPruefung).noquote() << "no copy for the check in" << ordner << ":" << fehler;
    }
    if (!kopie) {
        b.ergebnis = Befund::NichtGeprueft;
        b.grund = QStringLiteral("Die Datenbank muss vor dem Öffnen geprüft werden, doch für ihre Prüfkopie (%1) ist weder im "
                                 "Ordner %2 noch im temporären Ordner Platz (%3). Bitte schaffen Sie Platz auf dem Datenträger.")
                      .arg(megabyte(fi.size()), fi.absolutePath(), fehler);
        return b;
    }
    // A lock folder of its own: whatever a crashed engine leaves there concerns nobody else.
    QTemporaryDir sperren(QDir::tempPath() + QStringLiteral("/domv-pruefung-XXXXXX"));
    const QByteArray ordner = QFile::encodeName(sperren.path());
    const int zeit = frist(fi.size());
    const Lauf lauf = laufen(programm, {art == Art::Berichte ? QStringLiteral("berichte") : QStringLiteral("haupt"), kopie->fileName()},
                             {{"FIREBIRD_LOCK", ordner}, {"FIREBIRD_TMP", ordner}, {"ISC_USER", anmeldung.user.toUtf8()},
                              {"ISC_PASSWORD", anmeldung.password.toUtf8()}},
                             zeit);
    kopie.reset();
    for (const QByteArray& zeile : lauf.protokoll.split('\n'))
        if (!zeile.trimmed().isEmpty())
            qCInfo(lcPruefung).noquote() << "check of" << datei << ":" << QString::fromLocal8Bit(zeile);
    if (!lauf.gestartet) {
        b.ergebnis = Befund::NichtGeprueft;
        b.grund = QStringLiteral("Die Datenbank muss vor dem Öffnen geprüft werden, doch das Prüfprogramm %1 lässt sich nicht "
                                 "starten. Bitte installieren Sie Domvira erneut.")
                      .arg(programm);
        return b;
    }
    if (lauf.exitCode == 0)
        return b;
    b.ergebnis = Befund::Beschaedigt;
    if (lauf.abgelaufen) {
        qCWarning(lcPruefung) << "the check of" << datei << "did not end in" << zeit << "ms";
        b.grund = QStringLiteral("Die Prüfung der Datenbankseiten kam nach %1 Sekunden zu keinem Ende; die Datenbank-Software "
                                 "hängt an Seiten der Datei.")
                      .arg(std::max(1, zeit / 1000));
    } else if (lauf.signal != 0) {
        qCWarning(lcPruefung) << "the check of" << datei << "ended by signal" << lauf.signal;
        b.grund = QStringLiteral("Die Prüfung der Datenbankseiten brach ab: die Datenbank-Software stürzte beim Lesen von "
                                 "Seiten der Datei ab.");
    } else if (lauf.exitCode == 1 && !lauf.ausgabe.trimmed().isEmpty()) {
        b.grund = QString::fromUtf8(lauf.ausgabe).trimmed();
    } else {
        qCWarning(lcPruefung) << "the check of" << datei << "ended with" << lauf.exitCode;
        b.grund = QStringLiteral("Die Prüfung der Datenbankseiten brach ab (Code %1).").arg(lauf.exitCode);
    }
    return b;
}

QString DatenbankPruefung::kopiePruefen(const QString& kopie, Art art, const ConnectOptions& anmeldung)
{
    Database db;
    try {
        db.open(kopie, anmeldung);
    } catch (const DbError& e) {
        return Datensicherung::oeffnenFehler(e);
    }
    QString grund;
    try {
        if (art == Art::Haupt)
            grund = Datensicherung::grundtabellenPruefen(db);
        else if (!db.tableExists(QStringLiteral("QRREPORT")))
            grund = QStringLiteral("Die Tabelle der Berichte (QRREPORT) fehlt.");
        if (grund.isEmpty())
            grund = Datensicherung::dateiPruefen(db, kopie, false, true);
    } catch (const DbError& e) {
        qCWarning(lcPruefung).noquote() << "reading failed:" << e.message();
        grund = Datensicherung::oeffnenFehler(e);
    }
    try {
        db.close();
    } catch (const DbError&) {
    }
    return grund;
}

int DatenbankPruefung::hilfsprogramm(int argc, char** argv)
{
    if (argc != 3 || (qstrcmp(argv[1], "haupt") != 0 && qstrcmp(argv[1], "berichte") != 0))
        return 2;
    // It ends with the program that waits for it, whatever the engine does meanwhile.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The tests' stand-ins for an engine that crashes or hangs on a file.
    const QByteArray test = qgetenv("DOMVIRA_TEST_PRUEFUNG");
    if (test == "absturz")
        ::raise(SIGSEGV);
    if (test == "haengen")
        for (;;)
            ::pause();
    ConnectOptions o;
    if (const QByteArray u = qgetenv("ISC_USER"); !u.isEmpty())
        o.user = QString::fromUtf8(u);
    o.password = QString::fromUtf8(qgetenv("ISC_PASSWORD"));
    const QString grund = kopiePruefen(QFile::decodeName(argv[2]), qstrcmp(argv[1], "berichte") == 0 ? Art::Berichte : Art::Haupt, o);
    int code = 0;
    if (!grund.isEmpty()) {
        const QByteArray text = grund.toUtf8() + '\n';
        code = ::write(1, text.constData(), size_t(text.size())) < 0 ? 3 : 1;
    }
    // The verdict is in. The engine's exit handlers can race its own threads and
    // crash now and then, which would read as a crash on the file's pages; the
    // copy and the lock folder are the caller's to remove, so nothing is left to tidy.
    std::fflush(nullptr);
    ::_exit(code);
}

}

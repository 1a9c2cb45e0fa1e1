#include "core/Gbak.h"
#include "core/AppPaths.h"
#include "core/DatabaseLocation.h"
#include "core/FaultPoint.h"
#include "core/ShellUtils.h"

#include <QFileInfo>
#include <QTimer>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcGbak, "domv.gbak", QtInfoMsg)

namespace domv {

Gbak::Gbak(QString programm, ConnectOptions anmeldung)
    : m_programm(std::move(programm))
    , m_anmeldung(std::move(anmeldung))
{
}

QStringList Gbak::sicherungsArgumente(const QString& datenbank, const QString& datei)
{
    return {QStringLiteral("-v"), QStringLiteral("-t"), datenbank, datei};
}

QStringList Gbak::wiederherstellungsArgumente(const QString& datei, const QString& datenbank, bool ersetzen,
                                              bool ohneGueltigkeit)
{
    QStringList a{QStringLiteral("-c")};
    if (ersetzen)
        a << QStringLiteral("-rep");
    a << QStringLiteral("-v");
    if (ohneGueltigkeit)
        a << QStringLiteral("-n");
    a << datei << datenbank;
    return a;
}

QProcessEnvironment Gbak::umgebung() const
{
    QProcessEnvironment env = AppPaths::firebirdToolEnvironment();
    env.insert(QStringLiteral("ISC_USER"), m_anmeldung.user);
    env.insert(QStringLiteral("ISC_PASSWORD"), m_anmeldung.password);
    return env;
}

GbakLauf Gbak::sichern(const QString& datenbank, const QString& datei) const
{
    return starten(sicherungsArgumente(datenbank, datei));
}

GbakLauf Gbak::wiederherstellen(const QString& datei, const QString& datenbank, bool ersetzen, bool ohneGueltigkeit,
                                const char* punktWaehrend) const
{
    return starten(wiederherstellungsArgumente(datei, datenbank, ersetzen, ohneGueltigkeit), punktWaehrend,
                   lokaleDatei(datenbank));
}

GbakLauf Gbak::starten(const QStringList& argumente, const char* punktWaehrend, const QString& ziel) const
{
    GbakLauf lauf;
    if (m_programm.isEmpty()) {
        qCWarning(lcGbak) << "no gbak installed";
        return lauf;
    }
    qCInfo(lcGbak).noquote() << m_programm << argumente.join(u' ');
    // The crash tests' point while the tool runs: once it has begun to write the
    // new database, the program and the tool end together.
    QTimer warten;
    bool erreicht = false;
    std::function<void(qint64)> gestartet;
    if (punktWaehrend && FaultPoint::active()) {
        gestartet = [&](qint64 pid) {
            warten.setInterval(10);
            QObject::connect(&warten, &QTimer::timeout, [&, pid] {
                if (erreicht || (!ziel.isEmpty() && QFileInfo(ziel).size() <= 0))
                    return;
                erreicht = true;
                warten.stop();
                FaultPoint::reached(punktWaehrend, pid);
            });
            warten.start();
        };
    }
    lauf.gestartet = ExecuteAndWait(m_programm, argumente, lauf.code, umgebung(), gestartet);
    warten.stop();
    if (punktWaehrend && !erreicht && lauf.gestartet)
        FaultPoint::reached(punktWaehrend);
    return lauf;
}

}

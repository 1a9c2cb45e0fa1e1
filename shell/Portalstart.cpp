#include "shell/Portalstart.h"
#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <QFileInfo>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcPortal, "domv.portal")

namespace domv::Portalstart {

Einstellungen einstellungen()
{
    const IniFile ini(AppPaths::installationIni());
    const QString p = QStringLiteral("Portal");
    Einstellungen e;
    e.programm = ini.readString(p, QStringLiteral("Programm")).trimmed();
    if (e.programm.isEmpty())
        e.programm = AppPaths::programFolder() + QStringLiteral("domviraportal");
    e.adresse = ini.readString(p, QStringLiteral("Adresse")).trimmed();
    e.testEigentuemer = ini.readString(p, QStringLiteral("TestEigentuemer"));
    e.testEigentuemerKennwort = ini.readString(p, QStringLiteral("TestEigentuemerKennwort"));
    e.testBewohner = ini.readString(p, QStringLiteral("TestBewohner"));
    e.testBewohnerKennwort = ini.readString(p, QStringLiteral("TestBewohnerKennwort"));
    return e;
}

QStringList argumente(const Werte& w)
{
    return {w.nachweisPfad,
            w.verbindung,
            QStringLiteral("2"),
            QString::number(w.stil),
            QString::number(w.verwNr),
            w.alleObjekte ? QStringLiteral("1") : QStringLiteral("0"),
            QString::number(w.land),
            QStringLiteral("1"),
            w.zugangPruefen ? QStringLiteral("1") : QStringLiteral("0")};
}

Ergebnis starten(Database& db, const QString& programm, const QStringList& argumente, int anhaenge,
                 const std::function<bool(const QString&, const QStringList&)>& starter)
{
    const QFileInfo datei(programm);
    if (!datei.isFile() || !datei.isExecutable())
        return Ergebnis::ProgrammFehlt;
    {
        // Read and set under the row's lock: two workstations never both start.
        UnitOfWork uow(db);
        const int gestartet = db.scalar(QStringLiteral("select PORTALGESTARTET from status where NR=1 with lock")).toInt();
        if (gestartet != 0 && anhaenge > 1)
            return Ergebnis::BereitsGestartet;
        db.execute(QStringLiteral("update status set PORTALGESTARTET=1 where NR=1"));
        uow.commit();
    }
    if (starter(datei.absoluteFilePath(), argumente))
        return Ergebnis::Gestartet;
    qCWarning(lcPortal).noquote() << "upload program not started:" << datei.absoluteFilePath();
    UnitOfWork uow(db);
    db.execute(QStringLiteral("update status set PORTALGESTARTET=0 where NR=1"));
    uow.commit();
    return Ergebnis::StartFehlgeschlagen;
}

}

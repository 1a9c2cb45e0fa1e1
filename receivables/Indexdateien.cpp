#include "receivables/Indexdateien.h"

#include "core/datamod/TU2_DM.h"
#include "receivables/VPIDownload.h"

#include <QDir>
#include <QFile>

static void indexdatenLaden()
{
    Q_INIT_RESOURCE(Indexdaten);
}

namespace domv::Indexdateien {

namespace {
bool hatMonat(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (QByteArray z : f.readAll().split('\n')) {
        int jahr = 0, monat = 0;
        double wert = 0.0;
        if (TU2_DM::VPIZeileLesen(QString::fromLatin1(z.trimmed()), jahr, monat, wert))
            return true;
    }
    return false;
}
}

void festeDateienAnlegen(const QString& ordner)
{
    indexdatenLaden();
    if (ordner.isEmpty() || !QDir(ordner).exists())
        return;
    for (const QString& name : {TU2_DM::kIndexBasis, TU2_DM::kIndexAlt, TU2_DM::kIndexVPI}) {
        const QString ziel = QDir(ordner).filePath(name);
        const QString quelle = QStringLiteral(":/indexdaten/") + name;
        // A consumer price index file without a readable month (a transfer cut
        // off) gets the shipped figures; one with figures is the firm's.
        if (QFile::exists(ziel) && (name != TU2_DM::kIndexVPI || hatMonat(ziel)))
            continue;
        const QString neu = ziel + QStringLiteral(".neu");
        QFile::remove(neu);
        if (!QFile::copy(quelle, neu))
            continue;
        QFile::setPermissions(neu, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(ziel);
        if (!QFile::rename(neu, ziel))
            QFile::remove(neu);
    }
}

int letzterMonat(const QString& datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    int jahr = 0, monat = 0;
    return VPIDownload::lesbar(f.readAll(), &jahr, &monat) ? jahr * 100 + monat : 0;
}

}

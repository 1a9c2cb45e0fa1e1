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
// Whether a file holds a line of figures: for the consumer price index files a
// readable month, for the others a line that starts with its year.
bool hatZahlen(const QString& datei, bool vpi)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    for (QByteArray z : f.readAll().split('\n')) {
        z = z.trimmed();
        int jahr = 0, monat = 0;
        double wert = 0.0;
        if (vpi ? TU2_DM::VPIZeileLesen(QString::fromLatin1(z), jahr, monat, wert) : z.size() > 4 && z.left(4).toInt() > 0)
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
    for (const QString& name : {TU2_DM::kIndexBasis, TU2_DM::kIndexAlt, TU2_DM::kIndexVPI, TU2_DM::indexVPIDatei(2015)}) {
        const QString ziel = QDir(ordner).filePath(name);
        const QString quelle = QStringLiteral(":/indexdaten/") + name;
        const bool vpi = name.startsWith(QStringLiteral("INDEXMIETEN_VPI"));
        // A file with figures is the firm's and stays. One without (a consumer
        // price index cut off by a failed transfer, a table left empty by an
        // earlier release) gets the shipped figures.
        if (QFile::exists(ziel) && (hatZahlen(ziel, vpi) || !hatZahlen(quelle, vpi)))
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

#include "receivables/Indexdateien.h"

#include "core/datamod/TU2_DM.h"

#include <QDir>
#include <QFile>

static void indexdatenLaden()
{
    Q_INIT_RESOURCE(Indexdaten);
}

namespace domv::Indexdateien {

void festeDateienAnlegen(const QString& ordner)
{
    indexdatenLaden();
    if (ordner.isEmpty() || !QDir(ordner).exists())
        return;
    for (const QString& name : {TU2_DM::kIndexBasis, TU2_DM::kIndexAlt}) {
        const QString ziel = QDir(ordner).filePath(name);
        if (QFile::exists(ziel))
            continue;
        if (QFile::copy(QStringLiteral(":/indexdaten/") + name, ziel))
            QFile::setPermissions(ziel, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

}

#include "core/Modul.h"

#include <QCoreApplication>
#include <QLibrary>

namespace domv {

void* modulEintritt(const QString& datei, const char* eintritt, QString* grund)
{
    QStringList orte{QCoreApplication::applicationDirPath() + u'/' + datei};
#ifdef DOMV_MODUL_ORDNER
    orte << QStringLiteral(DOMV_MODUL_ORDNER "/") + datei;
#endif
    for (const QString& pfad : orte) {
        QLibrary lib(pfad);
        if (QFunctionPointer f = lib.resolve(eintritt))
            return reinterpret_cast<void*>(f);
        if (grund)
            *grund = lib.errorString();
    }
    return nullptr;
}

}

#include "core/Modul.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QLoggingCategory>

namespace domv {

namespace {
Q_LOGGING_CATEGORY(lcModul, "domv.modul")
}

void* modulEintritt(const QString& datei, const char* eintritt, QString* grund)
{
    QStringList orte{QCoreApplication::applicationDirPath() + u'/' + datei};
#ifdef DOMV_MODUL_ORDNER
    orte << QStringLiteral(DOMV_MODUL_ORDNER "/") + datei;
#endif
    QString fehler;
    for (const QString& pfad : orte) {
        QLibrary lib(pfad);
        if (QFunctionPointer f = lib.resolve(eintritt))
            return reinterpret_cast<void*>(f);
        fehler = lib.errorString();
    }
    qCWarning(lcModul).noquote() << "module library" << datei << "not loaded:" << fehler;
    if (grund)
        *grund = fehler;
    return nullptr;
}

}

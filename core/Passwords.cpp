#include "core/Passwords.h"
#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/Krypto.h"
#include "core/Pbkdf2.h"

#include <QByteArray>
#include <QStringList>

namespace domv::Kennwort {
namespace {
const QString kPrefix = QStringLiteral("pbkdf2-sha256");
constexpr int kIterations = 60000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;

QByteArray derive(const QString& kennwort, const QByteArray& salt, int iterations)
{
    return pbkdf2Sha256(kennwort.toUtf8(), salt, iterations, kHashBytes);
}

QString masterIniSection() { return QStringLiteral("SERVICE"); }
QString masterIniKey() { return QStringLiteral("MASTERKENNWORT"); }
}

QString schuetzen(const QString& kennwort)
{
    const QByteArray salt = Krypto::zufall(kSaltBytes);
    return kPrefix + u'$' + QString::number(kIterations) + u'$' + QString::fromLatin1(salt.toBase64()) + u'$'
        + QString::fromLatin1(derive(kennwort, salt, kIterations).toBase64());
}

bool istGeschuetzt(const QString& gespeichert)
{
    return gespeichert.startsWith(kPrefix + u'$');
}

bool stimmt(const QString& eingabe, const QString& gespeichert)
{
    if (!istGeschuetzt(gespeichert))
        return eingabe == gespeichert;
    const QStringList parts = gespeichert.split(u'$');
    if (parts.size() != 4)
        return false;
    bool ok = false;
    const int iterations = parts[1].toInt(&ok);
    if (!ok || iterations < 1 || iterations > 10'000'000)
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    if (salt.isEmpty() || expected.size() != kHashBytes)
        return false;
    const QByteArray got = derive(eingabe, salt, iterations);
    return Krypto::gleich(got, expected);
}

bool masterGesetzt()
{
    return !IniFile(AppPaths::installationIni()).readString(masterIniSection(), masterIniKey()).isEmpty();
}

bool istMaster(const QString& eingabe)
{
    const QString stored = IniFile(AppPaths::installationIni()).readString(masterIniSection(), masterIniKey());
    return !stored.isEmpty() && !eingabe.isEmpty() && istGeschuetzt(stored) && stimmt(eingabe.toUpper(), stored);
}

void masterSetzen(const QString& kennwort)
{
    IniFile ini(AppPaths::installationIni());
    ini.setPrivate(true);
    if (kennwort.isEmpty())
        ini.deleteKey(masterIniSection(), masterIniKey());
    else
        ini.writeString(masterIniSection(), masterIniKey(), schuetzen(kennwort.toUpper()));
}

bool pruefen(const QString& eingabe, const QString& gespeichert)
{
    if (gespeichert.isEmpty())
        return true;
    return stimmt(eingabe, gespeichert) || istMaster(eingabe);
}

}

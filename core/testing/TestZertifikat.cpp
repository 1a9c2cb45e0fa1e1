#include "core/testing/TestZertifikat.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace domv::test {

bool testZertifikatErzeugen(const QString& zertifikat, QString& fehler)
{
    if (QFile::exists(zertifikat))
        return true;
    QProcess ssl;
    ssl.start(QStringLiteral("openssl"),
              {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
               QStringLiteral("-nodes"), QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
               QStringLiteral("/CN=localhost"), QStringLiteral("-addext"),
               QStringLiteral("subjectAltName=IP:127.0.0.1,DNS:localhost"), QStringLiteral("-keyout"),
               QFileInfo(zertifikat).dir().filePath(QStringLiteral("key.pem")), QStringLiteral("-out"), zertifikat});
    if (!ssl.waitForFinished(120000) || ssl.exitCode() != 0) {
        fehler = QStringLiteral("openssl: ") + QString::fromLocal8Bit(ssl.readAllStandardError());
        return false;
    }
    return true;
}

}

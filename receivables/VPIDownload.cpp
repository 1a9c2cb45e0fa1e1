#include "receivables/VPIDownload.h"

#include "core/NetzBibliothek.h"
#include "core/TVars.h"
#include "core/datamod/TU2_DM.h"

#include <QFile>
#include <QCursor>
#include <QGuiApplication>
#include <QSaveFile>
#include <QUrl>

namespace domv::VPIDownload {

const QString kMsgErfolg = QStringLiteral("VPI erfolgreich aktualisiert.");

QString fehlerText(const QString& fehler)
{
    return QStringLiteral("VPI-Daten konnten nicht aktualisiert werden. Folgender Fehler ist aufgetreten:\r\r") + fehler;
}

QString adresse()
{
    const QString basis = TVars::WebAdresse();
    return basis.isEmpty() ? QString() : basis + QStringLiteral("/fileadmin/user_upload/download/domvira/") + TU2_DM::kIndexVPI;
}

bool lesbar(const QByteArray& body, int* jahr, int* monat)
{
    int n = 0, j = 0, m = 0;
    for (QByteArray z : body.split('\n')) {
        if (z.endsWith('\r'))
            z.chop(1);
        if (z.trimmed().isEmpty())
            continue;
        double w = 0.0;
        if (!TU2_DM::VPIZeileLesen(QString::fromLatin1(z), j, m, w))
            return false;
        ++n;
    }
    if (jahr)
        *jahr = j;
    if (monat)
        *monat = m;
    return n > 0;
}

QString laden(const QString& url, const QString& ordner, int& jahr, int& monat, int timeoutMs)
{
    const QUrl u(url);
    const QString scheme = u.scheme().toLower();
    if (url.isEmpty())
        return QStringLiteral("Für diese Installation ist keine Internetadresse des Herstellers eingerichtet.");
    if (!u.isValid() || u.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return QStringLiteral("\"%1\" ist keine http- oder https-Adresse.").arg(url);
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (gui)
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QString fehler;
    const std::optional<QByteArray> antwort = netzBibliothek().abrufen(u, timeoutMs, true, fehler);
    if (gui)
        QGuiApplication::restoreOverrideCursor();
    if (!antwort)
        return fehler;
    const QByteArray& body = *antwort;
    if (!lesbar(body, &jahr, &monat))
        return QStringLiteral("Die heruntergeladene Datei enthält keine lesbaren Indexdaten.");
    QString pfad = ordner;
    if (!pfad.endsWith(u'/'))
        pfad += u'/';
    QSaveFile f(pfad + TU2_DM::kIndexVPI);
    if (!f.open(QIODevice::WriteOnly) || f.write(body) != body.size()
        || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !f.commit())
        return f.errorString();
    return {};
}

}

// The global state's check of the maker's download page for a newer service file.
#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/NetzBibliothek.h"
#include "core/TVars.h"

#include <QCursor>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QUrl>

namespace domv {

namespace {
const QString kMarke = QStringLiteral("Domvira 2011 Version vom ");
const QString kDownloadPfad = QStringLiteral("/download/domvira/domvira-2011-service.html");

struct Sanduhr {
    Sanduhr()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~Sanduhr()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
};
}

QString TVars::WebAdresse()
{
    QString basis = IniFile(AppPaths::installationIni()).readString(QStringLiteral("Service"), QStringLiteral("WebAdresse")).trimmed();
    while (basis.endsWith(u'/'))
        basis.chop(1);
    return basis;
}

QString TVars::DownloadAdresse()
{
    const QString seite =
        IniFile(AppPaths::installationIni()).readString(QStringLiteral("Service"), QStringLiteral("DownloadSeite")).trimmed();
    if (!seite.isEmpty())
        return seite;
    const QString basis = WebAdresse();
    return basis.isEmpty() ? QString() : basis + kDownloadPfad;
}

std::optional<QDate> TVars::ServiceDatum(const QString& seite)
{
    const QStringList zeilen = seite.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    for (const QString& zeile : zeilen) {
        const qsizetype pos = zeile.indexOf(kMarke);
        if (pos < 0)
            continue;
        return QDate::fromString(zeile.mid(pos + kMarke.size(), 10), QStringLiteral("dd.MM.yyyy"));
    }
    return std::nullopt;
}

QString TVars::CheckServiceUpdate(int timeoutMs)
{
    Sanduhr sanduhr;
    const QString adresse = DownloadAdresse();
    const QUrl url(adresse);
    const QString scheme = url.scheme().toLower();
    if (adresse.isEmpty())
        return QStringLiteral("Für diese Installation ist keine Internetadresse des Herstellers eingerichtet.");
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https"))
        return QStringLiteral("\"%1\" ist keine http- oder https-Adresse.").arg(adresse);

    QString fehler;
    const std::optional<QByteArray> seite = netzBibliothek().abrufen(url, timeoutMs, false, fehler);
    if (!seite)
        return fehler;

    const auto datum = ServiceDatum(QString::fromUtf8(*seite));
    if (!datum)
        return QStringLiteral("Nein");
    if (!datum->isValid())
        return QStringLiteral("Das Datum der Service-Datei auf der Download-Seite ist kein gültiges Datum.");
    WebDatum = *datum;
    return WebDatum > ProgrammDatum.date() ? QStringLiteral("Ja") : QStringLiteral("Nein");
}

}

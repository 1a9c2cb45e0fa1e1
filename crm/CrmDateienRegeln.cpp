#include "crm/CrmDateienRegeln.h"
#include "correspondence/Nachweisliste.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QUrl>

namespace domv {

const QString CrmDateienRegeln::kMsgMindestens3 = QStringLiteral("Bitte mindestens 3 Zeichen als Suchbegriff eingeben.");
const QString CrmDateienRegeln::kMsgZuViele =
    QStringLiteral("Es wurden mehr als 50 Dateien gefunden. Bitte einen genaueren Suchbegriff eingeben.");
const QString CrmDateienRegeln::kMsgPfadFehlt =
    QStringLiteral("Der Pfad \"%1\" ist nicht vorhanden.\n\nBitte einen vorhandenen Ordner oder eine vorhandene Datei eingeben.");
const QString CrmDateienRegeln::kMsgPfadKeinZugriff = QStringLiteral("Auf den Pfad \"%1\" kann nicht zugegriffen werden!");
const QString CrmDateienRegeln::kMsgKeineAuswahl = QStringLiteral("Wählen Sie bitte im rechten Bereich zuerst eine oder mehrere Dateien aus.");

CrmDateienRegeln::PfadZiel CrmDateienRegeln::pfadAuswerten(const QString& eingabe, const QString& aktuell)
{
    QString p = eingabe.trimmed();
    // As a file manager copies it.
    if (p.size() >= 2 && (p.front() == u'"' || p.front() == u'\'') && p.back() == p.front())
        p = p.mid(1, p.size() - 2).trimmed();
    if (p.isEmpty())
        return {aktuell, {}, {}};
    if (p.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
        p = QUrl(p).toLocalFile();
    p = QDir::fromNativeSeparators(p);
    if (p == u'~' || p.startsWith(QLatin1String("~/")))
        p = QDir::homePath() + p.mid(1);
    const QString pfad = QDir::cleanPath(QDir(aktuell).absoluteFilePath(p));
    const QFileInfo f(pfad);
    const QString gezeigt = QDir::toNativeSeparators(pfad);
    if (!f.exists())
        return {{}, {}, kMsgPfadFehlt.arg(gezeigt)};
    const QString ordner = f.isDir() ? pfad : f.absolutePath();
    const QFileInfo o(ordner);
    if (!o.isReadable() || !o.isExecutable() || !f.isReadable())
        return {{}, {}, kMsgPfadKeinZugriff.arg(gezeigt)};
    return {ordner, f.isDir() ? QString() : f.fileName(), {}};
}

QString CrmDateienRegeln::suchbegriffPruefen(const QString& text, bool& ok)
{
    const QString t = text.trimmed();
    ok = t.size() >= 3;
    return t.isEmpty() || ok ? QString() : kMsgMindestens3;
}

CrmDateienRegeln::Ergebnis CrmDateienRegeln::suchen(const QString& wurzel, const QString& maske, const std::function<void(const QString&)>& ordner,
                                                     const std::function<bool()>& abbrechen)
{
    Ergebnis e;
    QStringList ordnerListe{QDir::cleanPath(wurzel)};
    // Folder by folder, so that each can be named before it is searched.
    while (!ordnerListe.isEmpty()) {
        const QString dir = ordnerListe.takeFirst();
        if (ordner)
            ordner(dir);
        QDir d(dir);
        const QFileInfoList dateien = d.entryInfoList({maske}, QDir::Files | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
        for (const QFileInfo& f : dateien) {
            if (abbrechen && abbrechen()) {
                e.abgebrochen = true;
                return e;
            }
            // Only plain files: no hidden and no read-only ones.
            if (f.isHidden() || !(f.permissions() & QFileDevice::WriteOwner) || !f.isFile())
                continue;
            e.treffer.append({f.fileName(), QDir::toNativeSeparators(f.absolutePath()) + QDir::separator(), f.lastModified(), f.size()});
            if (e.treffer.size() > kMaxTreffer) {
                e.zuViele = true;
                return e;
            }
        }
        for (const QFileInfo& u : d.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase))
            ordnerListe.append(u.absoluteFilePath());
    }
    return e;
}

QString CrmDateienRegeln::groesseText(qint64 bytes)
{
    if (bytes <= 0)
        return {};
    const QLocale de(QLocale::German, QLocale::Germany);
    if (bytes >= 1000000000)
        return de.toString(double(bytes) / 1e9, 'f', 1) + QStringLiteral(" GB");
    if (bytes >= 1000000)
        return de.toString(double(bytes) / 1e6, 'f', 1) + QStringLiteral(" MB");
    return de.toString(double(bytes) / 1e3, 'f', 1) + QStringLiteral(" KB");
}

QString CrmDateienRegeln::pfadText(const QString& pfad)
{
    QString p = pfad;
    while (p.size() > 1 && (p.endsWith(u'/') || p.endsWith(u'\\')))
        p.chop(1);
    const int trenner = std::max(p.lastIndexOf(u'/'), p.lastIndexOf(u'\\'));
    if (trenner < 0)
        return pfad;
    return p.mid(trenner + 1) + QStringLiteral(" (") + p.left(std::max(1, trenner)) + u')';
}

QString CrmDateienRegeln::infoText(const Ergebnis& e)
{
    QString t = QStringLiteral("Gefundene Dateien: %1").arg(e.treffer.size());
    if (e.zuViele)
        t += QStringLiteral("\n\n") + kMsgZuViele;
    return t;
}

QString CrmDateienRegeln::kopieren(const QString& datei, const QString& zielordner)
{
    QString ziel = QDir(zielordner).filePath(QFileInfo(datei).fileName());
    if (QFileInfo::exists(ziel))
        ziel = Nachweisliste::freierKopiepfad(ziel);
    // QFile::copy never replaces an existing file.
    if (ziel.isEmpty() || !QFile::copy(datei, ziel))
        return {};
    return ziel;
}

}

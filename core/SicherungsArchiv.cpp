#include "core/SicherungsArchiv.h"
#include "core/FormatBibliothek.h"

#include <QDir>
#include <QDirIterator>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcArchiv, "domv.archiv", QtInfoMsg)

namespace domv {

namespace {

// Every failure goes to the log, the library's own as well as its absence.
ArchivErgebnis gemeldet(ArchivErgebnis r)
{
    if (!r.ok())
        qCWarning(lcArchiv).noquote() << r.text;
    return r;
}

}

ArchivErgebnis SicherungsArchiv::schreiben(const QString& ziel, const QList<ArchivDatei>& dateien,
                                           const ArchivFortschritt& fortschritt)
{
    return gemeldet(formatBibliothek().archivSchreiben(ziel, dateien, fortschritt));
}

ArchivErgebnis SicherungsArchiv::hinzufuegen(const QString& ziel, const QList<ArchivDatei>& dateien,
                                             const ArchivFortschritt& fortschritt)
{
    return gemeldet(formatBibliothek().archivHinzufuegen(ziel, dateien, fortschritt));
}

ArchivErgebnis SicherungsArchiv::inhalt(const QString& archiv, QStringList& namen)
{
    return gemeldet(formatBibliothek().archivInhalt(archiv, namen));
}

ArchivErgebnis SicherungsArchiv::pruefen(const QString& archiv, const QString& ordner)
{
    return gemeldet(formatBibliothek().archivPruefen(archiv, ordner));
}

ArchivErgebnis SicherungsArchiv::lesen(const QString& archiv, qint64 hoechstens, QList<std::pair<QString, QByteArray>>& inhalt)
{
    return gemeldet(formatBibliothek().archivLesen(archiv, hoechstens, inhalt));
}

ArchivErgebnis SicherungsArchiv::entpacken(const QString& archiv, const QString& ordner, const ArchivFortschritt& fortschritt)
{
    return gemeldet(formatBibliothek().archivEntpacken(archiv, ordner, fortschritt));
}

QList<ArchivDatei> SicherungsArchiv::ordnerInhalt(const QString& ordner)
{
    QList<ArchivDatei> r;
    const QDir basis(ordner);
    QDirIterator it(ordner, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString pfad = it.next();
        r.append({pfad, basis.relativeFilePath(pfad)});
    }
    std::sort(r.begin(), r.end(), [](const ArchivDatei& a, const ArchivDatei& b) { return a.name < b.name; });
    return r;
}

}

#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

namespace domv {

// One file of an archive: where it is read from and its name inside the archive
// (relative, "/" between folders).
struct ArchivDatei {
    QString quelle;
    QString name;
};

// The file at work and the percent of all bytes done.
using ArchivFortschritt = std::function<void(const QString& datei, int prozent)>;

// The outcome of archive work: code 0 is success; otherwise the code of the
// archive library (ZIP_ER_*), -1 when the library cannot be loaded, and a text
// for the log.
struct ArchivErgebnis {
    int code = 0;
    QString text;
    bool ok() const { return code == 0; }
};

// The backup archives (".001"): ZIP files whose entries are deflate-compressed.
// The archive work is done by the format library (core/FormatBibliothek), loaded
// when an archive is first written or read.
class SicherungsArchiv {
public:
    // Writes the files into the archive `ziel`, replacing an archive of that name.
    // The archive is written under a temporary name beside the target and takes
    // its name only when complete: a failure leaves the previous file (or none).
    static ArchivErgebnis schreiben(const QString& ziel, const QList<ArchivDatei>& dateien,
                                    const ArchivFortschritt& fortschritt = {});

    // Adds the files to the archive `ziel`, which is created when missing; an
    // entry of the same name is replaced. Each file is deflated at the normal
    // level, or stored when deflating does not make it smaller. The library
    // writes the whole archive under a temporary name and renames it when
    // complete, so a failure leaves the earlier archive (or none) as it was.
    static ArchivErgebnis hinzufuegen(const QString& ziel, const QList<ArchivDatei>& dateien,
                                      const ArchivFortschritt& fortschritt = {});

    // The entry names of an archive.
    static ArchivErgebnis inhalt(const QString& archiv, QStringList& namen);

    // Whether an entry may be unpacked below a folder: relative, without "..",
    // without a drive or a leading separator.
    static bool sichererName(const QString& name);

    // The most an archive may unpack to, as a multiple of its own size.
    static constexpr qint64 kHoechstesVerhaeltnis = 50;

    // Whether every entry may be unpacked below `ordner`: a safe name, a plain
    // file or folder (no link, no device, no second entry for one file), and all
    // of them together within the free space and kHoechstesVerhaeltnis times the
    // archive's size. The reason in the text of a refusal.
    static ArchivErgebnis pruefen(const QString& archiv, const QString& ordner);

    // The files of an archive read into memory (name, bytes), after the checks of
    // pruefen() of every entry (a safe name, a plain file or folder, once), and at
    // most `hoechstens` bytes in all, which take the place of the bound on what
    // a backup may unpack to. Nothing is handed back when a check or a read fails.
    static ArchivErgebnis lesen(const QString& archiv, qint64 hoechstens, QList<std::pair<QString, QByteArray>>& inhalt);

    // Unpacks every entry below `ordner` (created where missing, 0700; files
    // 0600). An archive that fails pruefen() is refused before anything is
    // written; the entries are unpacked beside their targets first and put in
    // place only when all are complete, so that a refused or failed archive
    // leaves nothing unpacked.
    static ArchivErgebnis entpacken(const QString& archiv, const QString& ordner,
                                    const ArchivFortschritt& fortschritt = {});

    // Every file below a folder (hidden ones too) under its path relative to it.
    static QList<ArchivDatei> ordnerInhalt(const QString& ordner);
};

// Here rather than in the .cpp, so that the format library checks the entries
// it unpacks by the same rule.
inline bool SicherungsArchiv::sichererName(const QString& name)
{
    const QString n = QString(name).replace(u'\\', u'/');
    if (n.isEmpty() || n.startsWith(u'/'))
        return false;
    if (n.size() >= 2 && n[1] == u':')
        return false; // a drive
    for (const QString& teil : n.split(u'/'))
        if (teil == QLatin1String(".."))
            return false;
    return true;
}

}

// The backup archives with libzip, inside the format library.
#include "core/plugin/FormatModul.h"
#include "core/FileWrite.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QSaveFile>
#include <QSet>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <zip.h>

namespace domv::formatmodul {

namespace {

// The library's failure in German; its own text (with the system's error where
// there is one) goes to the log.
QString fehlerText(zip_error_t* e)
{
    qWarning("archive library: %s", zip_error_strerror(e));
    QString text;
    switch (zip_error_code_zip(e)) {
    case ZIP_ER_NOZIP:
        text = QStringLiteral("Die Datei ist kein Sicherungsarchiv (kein ZIP-Archiv) oder ihr Inhaltsverzeichnis ist zerstört");
        break;
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
        text = QStringLiteral("Das Archiv ist beschädigt: der Inhalt einer Datei stimmt nicht mit seiner Prüfsumme überein");
        break;
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
    case ZIP_ER_MULTIDISK:
        text = QStringLiteral("Das Archiv ist unvollständig oder beschädigt");
        break;
    case ZIP_ER_NOENT:
        text = QStringLiteral("Die Datei ist nicht vorhanden");
        break;
    case ZIP_ER_OPEN:
    case ZIP_ER_READ:
    case ZIP_ER_SEEK:
    case ZIP_ER_TELL:
        text = QStringLiteral("Die Datei kann nicht gelesen werden");
        break;
    case ZIP_ER_WRITE:
    case ZIP_ER_TMPOPEN:
    case ZIP_ER_RENAME:
    case ZIP_ER_CLOSE:
    case ZIP_ER_REMOVE:
        text = QStringLiteral("Die Datei kann nicht geschrieben werden (Schreibrechte oder voller Datenträger)");
        break;
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
    case ZIP_ER_NOPASSWD:
    case ZIP_ER_WRONGPASSWD:
        text = QStringLiteral("Das Archiv ist verschlüsselt oder anders gepackt, als Domvira es schreibt");
        break;
    default:
        text = QStringLiteral("Fehler der ZIP-Bibliothek");
        break;
    }
    return text + u'.';
}

// SicherungsArchiv logs every failure, in the program.
ArchivErgebnis fehler(int code, const QString& text)
{
    return {code, text};
}

// The progress of one run over several files, reported as whole percents.
class Fortschritt {
public:
    Fortschritt(const ArchivFortschritt& melden, qint64 gesamt)
        : m_melden(melden)
        , m_gesamt(gesamt)
    {
    }
    void datei(const QString& name)
    {
        m_datei = name;
        if (m_melden)
            m_melden(m_datei, prozent());
    }
    void gelesen(qint64 n)
    {
        m_fertig += n;
        const int p = prozent();
        if (m_melden && p != m_gemeldet) {
            m_gemeldet = p;
            m_melden(m_datei, p);
        }
    }
    void ende()
    {
        m_fertig = m_gesamt;
        if (m_melden)
            m_melden(m_datei, 100);
    }

private:
    int prozent() const { return m_gesamt <= 0 ? 100 : int(std::min<qint64>(100, m_fertig * 100 / m_gesamt)); }
    const ArchivFortschritt& m_melden;
    qint64 m_gesamt;
    qint64 m_fertig = 0;
    int m_gemeldet = -1;
    QString m_datei;
};

// One file as a source of the archive library: read when the library writes
// the archive, so that the file at work and the bytes done are known.
struct DateiQuelle {
    QString pfad;
    QString name;
    qint64 groesse = 0;
    time_t geaendert = 0;
    Fortschritt* fortschritt = nullptr;
    QFile datei;
    zip_error_t fehler;

    DateiQuelle() { zip_error_init(&fehler); }
    ~DateiQuelle() { zip_error_fini(&fehler); }

    static zip_int64_t callback(void* state, void* data, zip_uint64_t len, zip_source_cmd_t cmd)
    {
        auto* q = static_cast<DateiQuelle*>(state);
        switch (cmd) {
        case ZIP_SOURCE_OPEN:
            q->datei.setFileName(q->pfad);
            if (!q->datei.open(QIODevice::ReadOnly)) {
                zip_error_set(&q->fehler, ZIP_ER_OPEN, errno);
                return -1;
            }
            q->fortschritt->datei(q->name);
            return 0;
        case ZIP_SOURCE_READ: {
            const qint64 n = q->datei.read(static_cast<char*>(data), qint64(std::min<zip_uint64_t>(len, 1 << 30)));
            if (n < 0) {
                zip_error_set(&q->fehler, ZIP_ER_READ, errno);
                return -1;
            }
            q->fortschritt->gelesen(n);
            return n;
        }
        case ZIP_SOURCE_CLOSE:
            q->datei.close();
            return 0;
        case ZIP_SOURCE_STAT: {
            zip_stat_t* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &q->fehler);
            if (!st)
                return -1;
            zip_stat_init(st);
            st->size = zip_uint64_t(q->groesse);
            st->mtime = q->geaendert;
            st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&q->fehler, data, len);
        case ZIP_SOURCE_FREE:
            delete q;
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                                  ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            zip_error_set(&q->fehler, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }
};

// An archive without entries, which the library would not write at all.
ArchivErgebnis leeresArchiv(const QString& ziel)
{
    static const char eocd[22] = {'P', 'K', 5, 6};
    QSaveFile f(ziel);
    if (f.open(QIODevice::WriteOnly))
        f.setPermissions(FileWrite::kOwnerOnly);
    if (!f.isOpen() || f.write(eocd, sizeof eocd) != qint64(sizeof eocd) || !f.flush() || !f.commit())
        return fehler(ZIP_ER_WRITE, QStringLiteral("%1: %2").arg(ziel, f.errorString()));
    return {};
}

class OffenesArchiv {
public:
    explicit OffenesArchiv(zip_t* za) : m_za(za) {}
    ~OffenesArchiv()
    {
        if (m_za)
            zip_discard(m_za);
    }
    zip_t* get() const { return m_za; }
    zip_t* release() { return std::exchange(m_za, nullptr); }

private:
    zip_t* m_za;
};

ArchivErgebnis oeffnen(const QString& archiv, int flags, zip_t*& za)
{
    int code = 0;
    za = zip_open(QFile::encodeName(archiv).constData(), flags, &code);
    if (za)
        return {};
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    ArchivErgebnis r = fehler(code, QStringLiteral("%1: %2").arg(archiv, fehlerText(&e)));
    zip_error_fini(&e);
    return r;
}

QString eintragsName(zip_t* za, zip_uint64_t i)
{
    const char* n = zip_get_name(za, i, ZIP_FL_ENC_GUESS);
    return n ? QString::fromUtf8(n) : QString();
}

}

namespace {

struct Schreibart {
    int oeffnen;              // ZIP_CREATE, with ZIP_TRUNCATE for a whole new archive
    zip_flags_t hinzufuegen;  // with ZIP_FL_OVERWRITE to replace an entry of that name
    zip_int32_t methode;
    zip_uint32_t stufe;
};

// Writes the files into the archive; the library writes everything at the end,
// into a temporary file that it renames to the archive's name, so a failure
// leaves an earlier archive as it was.
ArchivErgebnis archivieren(const QString& ziel, const QList<ArchivDatei>& dateien, const ArchivFortschritt& fortschritt,
                           const Schreibart& art)
{
    qint64 gesamt = 0;
    QList<QFileInfo> infos;
    for (const ArchivDatei& d : dateien) {
        QFileInfo fi(d.quelle);
        if (!fi.isFile())
            return fehler(ZIP_ER_OPEN, QStringLiteral("%1: Datei nicht gefunden").arg(d.quelle));
        gesamt += fi.size();
        infos << fi;
    }
    const bool neu = (art.oeffnen & ZIP_TRUNCATE) || !QFileInfo::exists(ziel);
    Fortschritt stand(fortschritt, gesamt);
    zip_t* roh = nullptr;
    if (ArchivErgebnis r = oeffnen(ziel, art.oeffnen, roh); !r.ok())
        return r;
    OffenesArchiv za(roh);
    for (qsizetype i = 0; i < dateien.size(); ++i) {
        auto* q = new DateiQuelle;
        q->pfad = dateien[i].quelle;
        q->name = dateien[i].name;
        q->groesse = infos[i].size();
        q->geaendert = time_t(infos[i].lastModified().toSecsSinceEpoch());
        q->fortschritt = &stand;
        zip_source_t* src = zip_source_function(za.get(), &DateiQuelle::callback, q);
        if (!src) {
            delete q;
            return fehler(ZIP_ER_MEMORY, fehlerText(zip_get_error(za.get())));
        }
        const zip_int64_t idx = zip_file_add(za.get(), dateien[i].name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8 | art.hinzufuegen);
        if (idx < 0) {
            zip_source_free(src);
            zip_error_t* e = zip_get_error(za.get());
            return fehler(zip_error_code_zip(e), QStringLiteral("%1: %2").arg(dateien[i].name, fehlerText(e)));
        }
        zip_set_file_compression(za.get(), zip_uint64_t(idx), art.methode, art.stufe);
    }
    if (zip_close(za.get()) != 0) {
        zip_error_t* e = zip_get_error(za.get());
        // zip_discard (OffenesArchiv) removes the library's temporary file.
        return fehler(zip_error_code_zip(e), QStringLiteral("%1: %2").arg(ziel, fehlerText(e)));
    }
    za.release();
    // The library gives a new archive the mode of the process's umask.
    if (neu)
        QFile::setPermissions(ziel, FileWrite::kOwnerOnly);
    stand.ende();
    return {};
}

}

ArchivErgebnis archivSchreiben(const QString& ziel, const QList<ArchivDatei>& dateien, const ArchivFortschritt& fortschritt)
{
    if (dateien.isEmpty()) {
        ArchivErgebnis r = leeresArchiv(ziel);
        if (r.ok() && fortschritt)
            fortschritt(QString(), 100);
        return r;
    }
    // The fastest level: a gbak file still shrinks to about a third, ten times
    // faster than at the default level.
    return archivieren(ziel, dateien, fortschritt, {ZIP_CREATE | ZIP_TRUNCATE, 0, ZIP_CM_DEFLATE, 1});
}

ArchivErgebnis archivHinzufuegen(const QString& ziel, const QList<ArchivDatei>& dateien, const ArchivFortschritt& fortschritt)
{
    // The library's default method deflates and falls back to storing a file
    // that deflating would make larger.
    return archivieren(ziel, dateien, fortschritt, {ZIP_CREATE, ZIP_FL_OVERWRITE, ZIP_CM_DEFAULT, 0});
}

ArchivErgebnis archivInhalt(const QString& archiv, QStringList& namen)
{
    namen.clear();
    zip_t* roh = nullptr;
    if (ArchivErgebnis r = oeffnen(archiv, ZIP_RDONLY | ZIP_CHECKCONS, roh); !r.ok())
        return r;
    OffenesArchiv za(roh);
    const zip_int64_t n = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < n; ++i)
        namen << eintragsName(za.get(), zip_uint64_t(i));
    return {};
}

namespace {

// One entry of an archive that passed the checks.
struct Eintrag {
    zip_uint64_t index = 0;
    QString name;
    qint64 groesse = 0;
    bool ordner = false;
};

// The nearest folder at or above `pfad` that exists.
QString vorhandenerOrdner(QString pfad)
{
    pfad = QDir::cleanPath(QDir(pfad).absolutePath());
    while (!QFileInfo(pfad).isDir()) {
        const QString oben = QFileInfo(pfad).absolutePath();
        if (oben == pfad)
            break;
        pfad = oben;
    }
    return pfad;
}

QString megabyte(qint64 bytes)
{
    return QLocale(QLocale::German).toString(double(bytes) / (1024.0 * 1024.0), 'f', 1) + QStringLiteral(" MB");
}

ArchivErgebnis abgelehnt(const QString& archiv, const QString& name, const QString& grund)
{
    return fehler(ZIP_ER_INCONS, QStringLiteral("%1: Der Eintrag \"%2\" %3.").arg(archiv, name, grund));
}

// The checks of every entry, wherever the entries go: its name stays below the
// place it is unpacked to, it is a plain file or folder (no link, no device, no
// second entry for one file as a hard link would be) of a size it can have.
ArchivErgebnis eintraegeLesen(zip_t* za, const QString& archiv, QList<Eintrag>& eintraege)
{
    eintraege.clear();
    const zip_int64_t n = zip_get_num_entries(za, 0);
    QSet<QString> gesehen;
    for (zip_int64_t i = 0; i < n; ++i) {
        const auto idx = zip_uint64_t(i);
        const QString name = eintragsName(za, idx).replace(u'\\', u'/');
        if (!SicherungsArchiv::sichererName(name))
            return abgelehnt(archiv, name, QStringLiteral("hat einen unzulässigen Namen"));
        const bool ordnerEintrag = name.endsWith(u'/');
        zip_uint8_t system = 0;
        zip_uint32_t attribute = 0;
        if (zip_file_get_external_attributes(za, idx, 0, &system, &attribute) == 0 && system == ZIP_OPSYS_UNIX) {
            const auto art = mode_t(attribute >> 16) & S_IFMT;
            if (art == S_IFLNK)
                return abgelehnt(archiv, name, QStringLiteral("ist eine Verknüpfung (symbolischer Link)"));
            if (art != 0 && art != S_IFREG && art != S_IFDIR)
                return abgelehnt(archiv, name, QStringLiteral("ist keine gewöhnliche Datei (Gerät oder Sonderdatei)"));
        }
        const QString schluessel = QDir::cleanPath(name).toLower();
        if (gesehen.contains(schluessel))
            return abgelehnt(archiv, name, QStringLiteral("kommt mehrfach vor (Verknüpfung auf eine andere Datei)"));
        gesehen.insert(schluessel);
        zip_stat_t st;
        if (zip_stat_index(za, idx, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) || st.size > zip_uint64_t(1) << 50)
            return abgelehnt(archiv, name, QStringLiteral("hat keine gültige Größe"));
        eintraege.append({idx, name, qint64(st.size), ordnerEintrag});
    }
    return {};
}

// Every entry is checked before anything is written: the checks above; all of
// them together are not more than a backup could be (a bomb); below the folder
// nothing is written through a link, and everything fits on the disk.
ArchivErgebnis eintraegePruefen(zip_t* za, const QString& archiv, const QString& ordner, QList<Eintrag>& eintraege)
{
    if (ArchivErgebnis r = eintraegeLesen(za, archiv, eintraege); !r.ok())
        return r;
    qint64 gesamt = 0;
    for (const Eintrag& e : std::as_const(eintraege))
        gesamt += e.groesse;
    const qint64 archivGroesse = std::max<qint64>(QFileInfo(archiv).size(), 1);
    if (gesamt > archivGroesse * SicherungsArchiv::kHoechstesVerhaeltnis)
        return fehler(ZIP_ER_INCONS, QStringLiteral("%1: Das Archiv würde %2 entpacken, mehr als das %3-fache seiner Größe (%4).")
                                         .arg(archiv, megabyte(gesamt))
                                         .arg(SicherungsArchiv::kHoechstesVerhaeltnis)
                                         .arg(megabyte(archivGroesse)));
    const QString wurzel = QFileInfo(vorhandenerOrdner(ordner)).canonicalFilePath();
    for (const Eintrag& e : std::as_const(eintraege)) {
        // Nothing may be written through a link that is already there.
        const QString ziel = QDir(ordner).filePath(e.name);
        if (QFileInfo(ziel).isSymLink())
            return abgelehnt(archiv, e.name, QStringLiteral("würde über eine Verknüpfung geschrieben"));
        const QString oben = QFileInfo(vorhandenerOrdner(QFileInfo(ziel).absolutePath())).canonicalFilePath();
        if (oben != wurzel && !oben.startsWith(wurzel + u'/'))
            return abgelehnt(archiv, e.name, QStringLiteral("liegt außerhalb von ") + ordner);
    }
    const QStorageInfo platz(vorhandenerOrdner(ordner));
    if (platz.isValid() && gesamt > platz.bytesAvailable())
        return fehler(ZIP_ER_WRITE, QStringLiteral("%1: Das Archiv würde %2 entpacken; frei sind nur %3.")
                                        .arg(archiv, megabyte(gesamt), megabyte(platz.bytesAvailable())));
    return {};
}

// The bytes of one checked entry, chunk by chunk to `teil`, which gives an
// error or none; more than the entry declared is a lie about its size.
template <class Teil>
ArchivErgebnis eintragLesen(zip_t* za, const QString& archiv, const Eintrag& e, QByteArray& puffer, Teil teil)
{
    zip_file_t* zf = zip_fopen_index(za, e.index, 0);
    if (!zf) {
        zip_error_t* ze = zip_get_error(za);
        return fehler(zip_error_code_zip(ze), QStringLiteral("%1: %2").arg(e.name, fehlerText(ze)));
    }
    qint64 gelesen = 0;
    for (;;) {
        const zip_int64_t r = zip_fread(zf, puffer.data(), zip_uint64_t(puffer.size()));
        if (r < 0) {
            zip_error_t* ze = zip_file_get_error(zf);
            ArchivErgebnis fe = fehler(zip_error_code_zip(ze), QStringLiteral("%1: %2").arg(e.name, fehlerText(ze)));
            zip_fclose(zf);
            return fe;
        }
        if (r == 0)
            break;
        gelesen += r;
        if (gelesen > e.groesse) {
            zip_fclose(zf);
            return fehler(ZIP_ER_INCONS, QStringLiteral("%1: Der Eintrag \"%2\" ist größer als angegeben.").arg(archiv, e.name));
        }
        if (ArchivErgebnis fe = teil(puffer.constData(), qint64(r)); !fe.ok()) {
            zip_fclose(zf);
            return fe;
        }
    }
    zip_fclose(zf);
    return {};
}

}

ArchivErgebnis archivPruefen(const QString& archiv, const QString& ordner)
{
    zip_t* roh = nullptr;
    if (ArchivErgebnis r = oeffnen(archiv, ZIP_RDONLY | ZIP_CHECKCONS, roh); !r.ok())
        return r;
    OffenesArchiv za(roh);
    QList<Eintrag> eintraege;
    return eintraegePruefen(za.get(), archiv, ordner, eintraege);
}

ArchivErgebnis archivLesen(const QString& archiv, qint64 hoechstens, QList<std::pair<QString, QByteArray>>& inhalt)
{
    inhalt.clear();
    zip_t* roh = nullptr;
    if (ArchivErgebnis r = oeffnen(archiv, ZIP_RDONLY | ZIP_CHECKCONS, roh); !r.ok())
        return r;
    OffenesArchiv za(roh);
    QList<Eintrag> eintraege;
    if (ArchivErgebnis r = eintraegeLesen(za.get(), archiv, eintraege); !r.ok())
        return r;
    qint64 gesamt = 0;
    for (const Eintrag& e : std::as_const(eintraege))
        gesamt += e.groesse;
    if (gesamt > hoechstens)
        return fehler(ZIP_ER_INCONS, QStringLiteral("%1: Das Archiv würde %2 entpacken, mehr als die erlaubten %3.")
                                         .arg(archiv, megabyte(gesamt), megabyte(hoechstens)));
    QByteArray puffer(1 << 16, Qt::Uninitialized);
    for (const Eintrag& e : std::as_const(eintraege)) {
        if (e.ordner)
            continue;
        QByteArray daten;
        daten.reserve(qsizetype(e.groesse));
        const ArchivErgebnis r = eintragLesen(za.get(), archiv, e, puffer, [&](const char* d, qint64 n) {
            daten.append(d, qsizetype(n));
            return ArchivErgebnis{};
        });
        if (!r.ok()) {
            inhalt.clear();
            return r;
        }
        inhalt.append({e.name, daten});
    }
    return {};
}

ArchivErgebnis archivEntpacken(const QString& archiv, const QString& ordner, const ArchivFortschritt& fortschritt)
{
    zip_t* roh = nullptr;
    if (ArchivErgebnis r = oeffnen(archiv, ZIP_RDONLY | ZIP_CHECKCONS, roh); !r.ok())
        return r;
    OffenesArchiv za(roh);
    QList<Eintrag> eintraege;
    if (ArchivErgebnis r = eintraegePruefen(za.get(), archiv, ordner, eintraege); !r.ok())
        return r;
    if (!FileWrite::makePrivatePath(ordner))
        return fehler(ZIP_ER_WRITE, QStringLiteral("%1: Ordner kann nicht angelegt werden").arg(ordner));
    // Everything is unpacked into a folder of its own inside the target first and
    // moved into place only when every entry is complete: a failure (a lying size,
    // a full disk) leaves nothing unpacked; the folder goes with this object.
    QTemporaryDir zwischen(QDir(ordner).filePath(QStringLiteral(".entpacken-XXXXXX")));
    if (!zwischen.isValid())
        return fehler(ZIP_ER_WRITE, QStringLiteral("%1: %2").arg(ordner, zwischen.errorString()));
    qint64 gesamt = 0;
    for (const Eintrag& e : std::as_const(eintraege))
        gesamt += e.groesse;
    Fortschritt stand(fortschritt, gesamt);
    QByteArray puffer(1 << 16, Qt::Uninitialized);
    for (const Eintrag& e : std::as_const(eintraege)) {
        const QString ziel = zwischen.filePath(e.name);
        if (e.ordner) {
            FileWrite::makePrivatePath(ziel);
            continue;
        }
        if (!FileWrite::makePrivatePath(QFileInfo(ziel).absolutePath()))
            return fehler(ZIP_ER_WRITE, QStringLiteral("%1: Ordner kann nicht angelegt werden").arg(ziel));
        stand.datei(e.name);
        QFile out(ziel);
        if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly, FileWrite::kOwnerOnly))
            return fehler(ZIP_ER_WRITE, QStringLiteral("%1: %2").arg(ziel, out.errorString()));
        const ArchivErgebnis gelesen = eintragLesen(za.get(), archiv, e, puffer, [&](const char* d, qint64 n) {
            if (out.write(d, n) != n)
                return fehler(ZIP_ER_WRITE, QStringLiteral("%1: %2").arg(ziel, out.errorString()));
            stand.gelesen(n);
            return ArchivErgebnis{};
        });
        if (!gelesen.ok())
            return gelesen;
        if (!out.flush()) {
            return fehler(ZIP_ER_WRITE, QStringLiteral("%1: %2").arg(ziel, out.errorString()));
        }
        zip_stat_t st;
        if (zip_stat_index(za.get(), e.index, 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME))
            out.setFileTime(QDateTime::fromSecsSinceEpoch(qint64(st.mtime)), QFileDevice::FileModificationTime);
        out.close();
    }
    // Every entry is complete: into place, each file replacing its target at once.
    for (const Eintrag& e : std::as_const(eintraege)) {
        const QString ziel = QDir(ordner).filePath(e.name);
        if (e.ordner) {
            FileWrite::makePrivatePath(ziel);
            continue;
        }
        if (!FileWrite::makePrivatePath(QFileInfo(ziel).absolutePath()))
            return fehler(ZIP_ER_WRITE, QStringLiteral("%1: Ordner kann nicht angelegt werden").arg(ziel));
        if (std::rename(QFile::encodeName(zwischen.filePath(e.name)).constData(), QFile::encodeName(ziel).constData()) != 0)
            return fehler(ZIP_ER_WRITE, QStringLiteral("%1: %2").arg(ziel, QString::fromLocal8Bit(std::strerror(errno))));
    }
    stand.ende();
    return {};
}

}

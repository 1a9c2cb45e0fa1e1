#include "core/SicherungsArchiv.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSaveFile>
#include <cerrno>
#include <zip.h>

Q_LOGGING_CATEGORY(lcArchiv, "domv.archiv", QtInfoMsg)

namespace domv {

namespace {

QString fehlerText(zip_error_t* e)
{
    return QString::fromLocal8Bit(zip_error_strerror(e));
}

ArchivErgebnis fehler(int code, const QString& text)
{
    qCWarning(lcArchiv).noquote() << text;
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
    if (!f.open(QIODevice::WriteOnly) || f.write(eocd, sizeof eocd) != qint64(sizeof eocd) || !f.flush() || !f.commit())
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

ArchivErgebnis SicherungsArchiv::schreiben(const QString& ziel, const QList<ArchivDatei>& dateien,
                                           const ArchivFortschritt& fortschritt)
{
    if (dateien.isEmpty()) {
        ArchivErgebnis r = leeresArchiv(ziel);
        if (r.ok() && fortschritt)
            fortschritt(QString(), 100);
        return r;
    }
    qint64 gesamt = 0;
    QList<QFileInfo> infos;
    for (const ArchivDatei& d : dateien) {
        QFileInfo fi(d.quelle);
        if (!fi.isFile())
            return fehler(ZIP_ER_OPEN, QStringLiteral("%1: Datei nicht gefunden").arg(d.quelle));
        gesamt += fi.size();
        infos << fi;
    }
    Fortschritt stand(fortschritt, gesamt);

    zip_t* roh = nullptr;
    if (ArchivErgebnis r = oeffnen(ziel, ZIP_CREATE | ZIP_TRUNCATE, roh); !r.ok())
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
        const zip_int64_t idx = zip_file_add(za.get(), dateien[i].name.toUtf8().constData(), src, ZIP_FL_ENC_UTF_8);
        if (idx < 0) {
            zip_source_free(src);
            zip_error_t* e = zip_get_error(za.get());
            return fehler(zip_error_code_zip(e), QStringLiteral("%1: %2").arg(dateien[i].name, fehlerText(e)));
        }
        // The fastest level: a gbak file still shrinks to about a third, ten
        // times faster than at the default level.
        zip_set_file_compression(za.get(), zip_uint64_t(idx), ZIP_CM_DEFLATE, 1);
    }
    // The library writes everything here, into a temporary file that it renames
    // to the archive's name at the end.
    if (zip_close(za.get()) != 0) {
        zip_error_t* e = zip_get_error(za.get());
        return fehler(zip_error_code_zip(e), QStringLiteral("%1: %2").arg(ziel, fehlerText(e)));
    }
    za.release();
    stand.ende();
    return {};
}

ArchivErgebnis SicherungsArchiv::inhalt(const QString& archiv, QStringList& namen)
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

bool SicherungsArchiv::sichererName(const QString& name)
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

ArchivErgebnis SicherungsArchiv::entpacken(const QString& archiv, const QString& ordner, const ArchivFortschritt& fortschritt)
{
    zip_t* roh = nullptr;
    if (ArchivErgebnis r = oeffnen(archiv, ZIP_RDONLY | ZIP_CHECKCONS, roh); !r.ok())
        return r;
    OffenesArchiv za(roh);
    const zip_int64_t n = zip_get_num_entries(za.get(), 0);
    qint64 gesamt = 0;
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString name = eintragsName(za.get(), zip_uint64_t(i));
        if (!sichererName(name))
            return fehler(ZIP_ER_INCONS, QStringLiteral("%1: unzulässiger Name %2").arg(archiv, name));
        zip_stat_t st;
        if (zip_stat_index(za.get(), zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE))
            gesamt += qint64(st.size);
    }
    if (!QDir().mkpath(ordner))
        return fehler(ZIP_ER_WRITE, QStringLiteral("%1: Ordner kann nicht angelegt werden").arg(ordner));
    const QString wurzel = QFileInfo(ordner).canonicalFilePath() + u'/';
    Fortschritt stand(fortschritt, gesamt);
    QByteArray puffer(1 << 16, Qt::Uninitialized);
    for (zip_int64_t i = 0; i < n; ++i) {
        const QString name = eintragsName(za.get(), zip_uint64_t(i)).replace(u'\\', u'/');
        const QString ziel = QDir(ordner).filePath(name);
        if (name.endsWith(u'/')) {
            QDir().mkpath(ziel);
            continue;
        }
        const QString zielOrdner = QFileInfo(ziel).absolutePath();
        if (!QDir().mkpath(zielOrdner))
            return fehler(ZIP_ER_WRITE, QStringLiteral("%1: Ordner kann nicht angelegt werden").arg(zielOrdner));
        // A folder below the target may be a link; what is written stays inside the target.
        if (!(QFileInfo(zielOrdner).canonicalFilePath() + u'/').startsWith(wurzel))
            return fehler(ZIP_ER_INCONS, QStringLiteral("%1: %2 liegt außerhalb von %3").arg(archiv, name, ordner));
        stand.datei(name);
        zip_file_t* zf = zip_fopen_index(za.get(), zip_uint64_t(i), 0);
        if (!zf) {
            zip_error_t* e = zip_get_error(za.get());
            return fehler(zip_error_code_zip(e), QStringLiteral("%1: %2").arg(name, fehlerText(e)));
        }
        QSaveFile out(ziel);
        if (!out.open(QIODevice::WriteOnly)) {
            zip_fclose(zf);
            return fehler(ZIP_ER_WRITE, QStringLiteral("%1: %2").arg(ziel, out.errorString()));
        }
        for (;;) {
            const zip_int64_t r = zip_fread(zf, puffer.data(), zip_uint64_t(puffer.size()));
            if (r < 0) {
                zip_error_t* e = zip_file_get_error(zf);
                ArchivErgebnis fe = fehler(zip_error_code_zip(e), QStringLiteral("%1: %2").arg(name, fehlerText(e)));
                zip_fclose(zf);
                return fe;
            }
            if (r == 0)
                break;
            if (out.write(puffer.constData(), r) != r) {
                zip_fclose(zf);
                return fehler(ZIP_ER_WRITE, QStringLiteral("%1: %2").arg(ziel, out.errorString()));
            }
            stand.gelesen(r);
        }
        zip_fclose(zf);
        // Without the flush a failed write still renames the partial file into place.
        if (!out.flush() || !out.commit())
            return fehler(ZIP_ER_WRITE, QStringLiteral("%1: %2").arg(ziel, out.errorString()));
        zip_stat_t st;
        if (zip_stat_index(za.get(), zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_MTIME)) {
            QFile f(ziel);
            if (f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
                f.setFileTime(QDateTime::fromSecsSinceEpoch(qint64(st.mtime)), QFileDevice::FileModificationTime);
        }
    }
    stand.ende();
    return {};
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

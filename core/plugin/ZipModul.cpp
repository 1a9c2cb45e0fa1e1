// Zip archives in memory with libzip (the word processor's .docx packages),
// inside the format library.
#include "core/plugin/FormatModul.h"

#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

namespace domv::formatmodul {

std::optional<QByteArray> zipSchreiben(const QList<std::pair<QString, QByteArray>>& eintraege)
{
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("dokument.docx"));
    int fehler = 0;
    zip_t* z = zip_open(QFile::encodeName(pfad).constData(), ZIP_CREATE | ZIP_TRUNCATE, &fehler);
    if (!z)
        return std::nullopt;
    for (const auto& [name, daten] : eintraege) {
        zip_source_t* quelle = zip_source_buffer(z, daten.constData(), zip_uint64_t(daten.size()), 0);
        if (!quelle || zip_file_add(z, name.toUtf8().constData(), quelle, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
            zip_source_free(quelle);
            zip_discard(z);
            return std::nullopt;
        }
    }
    if (zip_close(z) < 0) {
        zip_discard(z);
        return std::nullopt;
    }
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

namespace {

class Zip : public OffenesZip {
public:
    // The library reads the bytes where they are; the copy keeps them alive.
    explicit Zip(const QByteArray& daten) : m_daten(daten)
    {
        zip_error_t fehler;
        zip_error_init(&fehler);
        zip_source_t* quelle = zip_source_buffer_create(m_daten.constData(), zip_uint64_t(m_daten.size()), 0, &fehler);
        if (quelle) {
            m_zip = zip_open_from_source(quelle, ZIP_RDONLY, &fehler);
            if (!m_zip)
                zip_source_free(quelle);
        }
        zip_error_fini(&fehler);
    }
    ~Zip() override
    {
        if (m_zip)
            zip_discard(m_zip);
    }
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    bool offen() const { return m_zip != nullptr; }

    std::optional<QByteArray> eintrag(const QString& name, qint64 hoechstens) override
    {
        zip_stat_t st;
        if (zip_stat(m_zip, name.toUtf8().constData(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)
            || st.size > zip_uint64_t(hoechstens))
            return std::nullopt;
        zip_file_t* f = zip_fopen(m_zip, name.toUtf8().constData(), 0);
        if (!f)
            return std::nullopt;
        QByteArray daten(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t n = zip_fread(f, daten.data(), st.size);
        zip_fclose(f);
        if (n != zip_int64_t(st.size))
            return std::nullopt;
        return daten;
    }

private:
    QByteArray m_daten;
    zip_t* m_zip = nullptr;
};

}

std::unique_ptr<OffenesZip> zipOeffnen(const QByteArray& daten)
{
    auto zip = std::make_unique<Zip>(daten);
    if (!zip->offen())
        return nullptr;
    return zip;
}

}

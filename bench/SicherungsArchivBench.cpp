// The data backup's archive of a 100 MB gbak file, beside the same archive
// written plainly: the file read in 1 MB pieces, its CRC-32 and its bytes
// deflated by zlib at the archive's level (raw deflate, level 1), the ZIP entry's
// header, data and central directory written under a temporary name beside the
// target, which takes its name when complete, owner-only. Both archives are
// unpacked once outside the timing and must give the file's bytes; interleaved
// rounds.
#include "bench/support/BenchMain.h"
#include "core/FileWrite.h"
#include "core/SicherungsArchiv.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <zlib.h>

using namespace domv;

namespace {

constexpr qint64 kGroesse = 100 * 1024 * 1024;

// A stand-in for a gbak file of a property manager's database: records of
// names, streets, booking texts, dates and amounts with their binary framing,
// as compressible as such a backup is.
QString backupDatei(const QTemporaryDir& dir)
{
    const QString pfad = dir.filePath(QStringLiteral("domvira2011.fdg"));
    if (QFileInfo(pfad).size() >= kGroesse)
        return pfad;
    static const char* const namen[] = {"Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker",
                                        "Schulz", "Hoffmann", "Koch", "Richter", "Klein", "Wolf", "Schröder", "Neumann"};
    static const char* const texte[] = {"Miete", "Nebenkosten-Vorauszahlung", "Hausgeld", "Heizkosten", "Instandhaltungsrücklage",
                                        "Wasser/Abwasser", "Müllabfuhr", "Hausmeister", "Versicherung", "Grundsteuer", "Strom Allgemein",
                                        "Gartenpflege", "Treppenhausreinigung", "Aufzugswartung", "Schornsteinfeger", "Kabelanschluss"};
    QRandomGenerator rng(2011);
    QFile f(pfad);
    f.open(QIODevice::WriteOnly);
    QByteArray block;
    while (f.size() < kGroesse) {
        block.clear();
        for (int i = 0; i < 2000; ++i) {
            const quint32 r = rng.generate();
            block += char(0x1b);
            block += QByteArray::number(100000 + int(r % 5000) * 100);
            block += '\0';
            block += namen[r % 16];
            block += '\0';
            block += texte[(r >> 4) % 16];
            block += ' ';
            block += QByteArray::number(2005 + int((r >> 8) % 7));
            block += '\0';
            const quint32 betrag = rng.generate();
            block.append(reinterpret_cast<const char*>(&betrag), 4);
            const quint32 datum = 55000 + (r >> 12) % 4000;
            block.append(reinterpret_cast<const char*>(&datum), 4);
            block += "Lindenstraße ";
            block += QByteArray::number(int((r >> 20) % 120) + 1);
            block += '\0';
        }
        f.write(block);
    }
    f.close();
    return pfad;
}

QTemporaryDir& ordner()
{
    static QTemporaryDir dir;
    return dir;
}

constexpr double kZiel = 1.2;
const QString kEintrag = QStringLiteral("domvira2011.fdg");

void le16(QByteArray& b, quint16 v)
{
    b.append(char(v & 0xff));
    b.append(char(v >> 8));
}

void le32(QByteArray& b, quint32 v)
{
    le16(b, quint16(v & 0xffff));
    le16(b, quint16(v >> 16));
}

// The fixed part of the entry's header, local (signature 0x04034b50) or in the
// central directory (0x02014b50).
QByteArray kopf(bool zentral, quint32 crc, quint32 gepackt, quint32 groesse, const QByteArray& name)
{
    QByteArray b;
    le32(b, zentral ? 0x02014b50 : 0x04034b50);
    if (zentral)
        le16(b, (3 << 8) | 20); // made on Unix
    le16(b, 20);
    le16(b, 0x0800); // UTF-8 name
    le16(b, 8);      // deflate
    le16(b, 0);      // time
    le16(b, 0x21);   // date
    le32(b, crc);
    le32(b, gepackt);
    le32(b, groesse);
    le16(b, quint16(name.size()));
    le16(b, 0);
    if (zentral) {
        le16(b, 0);
        le16(b, 0);
        le16(b, 0);
        le32(b, quint32(0100600) << 16);
        le32(b, 0);
    }
    return b + name;
}

// The same archive the plain way (see the top of this file).
void zipSchreiben(const QString& quelle, const QString& ziel)
{
    const QString vorlaeufig = ziel + QStringLiteral(".tmp");
    QByteArray ein(1 << 20, Qt::Uninitialized);
    QByteArray aus(1 << 20, Qt::Uninitialized);
    QFile in(quelle);
    QFile out(vorlaeufig);
    in.open(QIODevice::ReadOnly);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    const QByteArray name = kEintrag.toUtf8();
    out.write(kopf(false, 0, 0, 0, name));
    z_stream z{};
    deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    uLong crc = crc32(0, nullptr, 0);
    quint32 gepackt = 0, groesse = 0;
    int flush = Z_NO_FLUSH;
    do {
        const qint64 n = in.read(ein.data(), ein.size());
        flush = n < ein.size() ? Z_FINISH : Z_NO_FLUSH;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(ein.constData()), uInt(std::max<qint64>(n, 0)));
        groesse += quint32(std::max<qint64>(n, 0));
        z.next_in = reinterpret_cast<Bytef*>(ein.data());
        z.avail_in = uInt(std::max<qint64>(n, 0));
        do {
            z.next_out = reinterpret_cast<Bytef*>(aus.data());
            z.avail_out = uInt(aus.size());
            deflate(&z, flush);
            const qint64 fertig = aus.size() - qint64(z.avail_out);
            out.write(aus.constData(), fertig);
            gepackt += quint32(fertig);
        } while (z.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&z);
    const qint64 verzeichnis = out.pos();
    const QByteArray zentral = kopf(true, quint32(crc), gepackt, groesse, name);
    out.write(zentral);
    QByteArray ende;
    le32(ende, 0x06054b50);
    le16(ende, 0);
    le16(ende, 0);
    le16(ende, 1);
    le16(ende, 1);
    le32(ende, quint32(zentral.size()));
    le32(ende, quint32(verzeichnis));
    le16(ende, 0);
    out.write(ende);
    out.seek(0); // the sizes and the CRC into the local header
    out.write(kopf(false, quint32(crc), gepackt, groesse, name));
    out.close();
    QFile::remove(ziel);
    QFile::rename(vorlaeufig, ziel);
    QFile::setPermissions(ziel, FileWrite::kOwnerOnly);
}

// Whether an archive unpacks to the source file's bytes under the entry's name.
QString unterschied(const QString& archiv, const QString& quelle)
{
    QList<std::pair<QString, QByteArray>> inhalt;
    const ArchivErgebnis r = SicherungsArchiv::lesen(archiv, 2 * kGroesse, inhalt);
    if (!r.ok())
        return archiv + QStringLiteral(": ") + r.text;
    QFile f(quelle);
    f.open(QIODevice::ReadOnly);
    if (inhalt.size() != 1 || inhalt.front().first != kEintrag || inhalt.front().second != f.readAll())
        return archiv + QStringLiteral(": not the file's bytes");
    return {};
}

void BM_ArchivImWechsel(benchmark::State& state)
{
    const QString quelle = backupDatei(ordner());
    const QString ziel = ordner().filePath(QStringLiteral("DOMVIRA2011vom11-03-31_Zeit_1745.001"));
    const QString zielPlain = ordner().filePath(QStringLiteral("plain.001"));
    auto programm = [&] {
        const ArchivErgebnis r = SicherungsArchiv::schreiben(ziel, {{quelle, kEintrag}});
        if (!r.ok())
            bench::verschiedeneErgebnisse(r.text);
    };
    programm();
    zipSchreiben(quelle, zielPlain);
    for (const QString& archiv : {ziel, zielPlain})
        if (const QString u = unterschied(archiv, quelle); !u.isEmpty())
            bench::verschiedeneErgebnisse(u);
    bench::imWechsel(state, "Backup archive of 100 MB against the same archive written plainly", programm, [&] { zipSchreiben(quelle, zielPlain); },
                     kZiel);
    state.SetBytesProcessed(state.iterations() * kGroesse);
    state.counters["Anteil"] = double(QFileInfo(ziel).size()) / double(QFileInfo(quelle).size());
    state.counters["Anteil_plain"] = double(QFileInfo(zielPlain).size()) / double(QFileInfo(quelle).size());
}
BENCHMARK(BM_ArchivImWechsel)->Unit(benchmark::kMillisecond)->Iterations(7)->UseManualTime();

}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv); // the format library is looked for beside the program
    return bench::benchmarkMain(argc, argv);
}

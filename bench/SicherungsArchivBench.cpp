// The data backup's archive of a 100 MB gbak file, beside the same bytes
// compressed by zlib at the archive's level (raw deflate, level 1, the file
// read and the result written in 1 MB pieces) in the same run.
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

// The same bytes through zlib's deflate at the level the archive uses, written
// to a file: the compression without the archive around it.
void BM_ZlibDerSicherungsdatei(benchmark::State& state)
{
    const QString quelle = backupDatei(ordner());
    const QString ziel = ordner().filePath(QStringLiteral("zlib.deflate"));
    QByteArray ein(1 << 20, Qt::Uninitialized);
    QByteArray aus(1 << 20, Qt::Uninitialized);
    qint64 geschrieben = 0;
    for (auto _ : state) {
        QFile in(quelle);
        QFile out(ziel);
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        z_stream z{};
        deflateInit2(&z, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
        geschrieben = 0;
        int flush = Z_NO_FLUSH;
        do {
            const qint64 n = in.read(ein.data(), ein.size());
            flush = n < ein.size() ? Z_FINISH : Z_NO_FLUSH;
            z.next_in = reinterpret_cast<Bytef*>(ein.data());
            z.avail_in = uInt(std::max<qint64>(n, 0));
            do {
                z.next_out = reinterpret_cast<Bytef*>(aus.data());
                z.avail_out = uInt(aus.size());
                deflate(&z, flush);
                const qint64 fertig = aus.size() - qint64(z.avail_out);
                out.write(aus.constData(), fertig);
                geschrieben += fertig;
            } while (z.avail_out == 0);
        } while (flush != Z_FINISH);
        deflateEnd(&z);
        out.close();
    }
    state.SetBytesProcessed(state.iterations() * kGroesse);
    state.counters["Anteil"] = double(geschrieben) / double(kGroesse);
}
BENCHMARK(BM_ZlibDerSicherungsdatei)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

void BM_ArchivDerSicherungsdatei(benchmark::State& state)
{
    const QString quelle = backupDatei(ordner());
    const QString ziel = ordner().filePath(QStringLiteral("DOMVIRA2011vom11-03-31_Zeit_1745.001"));
    for (auto _ : state) {
        const ArchivErgebnis r = SicherungsArchiv::schreiben(ziel, {{quelle, QStringLiteral("domvira2011.fdg")}});
        if (!r.ok())
            state.SkipWithError(r.text.toStdString().c_str());
    }
    state.SetBytesProcessed(state.iterations() * kGroesse);
    state.counters["Anteil"] = double(QFileInfo(ziel).size()) / double(QFileInfo(quelle).size());
}
BENCHMARK(BM_ArchivDerSicherungsdatei)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

}

BENCHMARK_MAIN();

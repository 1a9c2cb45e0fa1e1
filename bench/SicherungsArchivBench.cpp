// The data backup's archive of a 100 MB gbak file, beside a plain copy of the
// same file in the same run.
#include "core/SicherungsArchiv.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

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

void BM_KopieDerSicherungsdatei(benchmark::State& state)
{
    const QString quelle = backupDatei(ordner());
    const QString ziel = ordner().filePath(QStringLiteral("kopie.fdg"));
    QByteArray puffer(1 << 20, Qt::Uninitialized);
    for (auto _ : state) {
        QFile in(quelle);
        QFile out(ziel);
        in.open(QIODevice::ReadOnly);
        out.open(QIODevice::WriteOnly | QIODevice::Truncate);
        for (qint64 n; (n = in.read(puffer.data(), puffer.size())) > 0;)
            out.write(puffer.constData(), n);
        out.close();
    }
    state.SetBytesProcessed(state.iterations() * kGroesse);
}
BENCHMARK(BM_KopieDerSicherungsdatei)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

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

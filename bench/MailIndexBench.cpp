// A mail folder's index of 20,000 messages loaded and saved through the store,
// beside reading and writing the same file as plain lines: what the column
// mapping, the WIN1252 conversion and the safe replace add.
#include "core/MailStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kZeilen = 20000;

struct Umgebung {
    QTemporaryDir dir;
    QString datei;
    Umgebung()
    {
        datei = dir.filePath(QStringLiteral("email_index.dbi"));
        MailStore::Index index;
        for (int i = 0; i < kZeilen; ++i) {
            const int z = index.anfuegen();
            index.setzen(z, QStringLiteral("DATUM"), QStringLiteral("12.03.2026 09:%1:00").arg(i % 60, 2, 10, QChar(u'0')));
            index.setzen(z, QStringLiteral("STATUS"), QString::number(i % 4));
            index.setzen(z, QStringLiteral("BETREFF"), QStringLiteral("Nebenkostenabrechnung 2025 Wohnung %1 – Rückfrage").arg(i));
            index.setzen(z, QStringLiteral("VON"), QStringLiteral("Mieter %1 <mieter%1@example.org>").arg(i));
            index.setzen(z, QStringLiteral("GROESSE"), QString::number(i % 900));
            index.setzen(z, QStringLiteral("AN"), QStringLiteral("verwaltung@example.org"));
            index.setzen(z, QStringLiteral("ID_MITARBEITER"), QStringLiteral("1"));
            index.setzen(z, QStringLiteral("MSG_ID"), QStringLiteral("%1.abc@mail.example.org").arg(i));
        }
        if (!index.speichern(datei))
            qFatal("cannot write the index");
    }
};
Umgebung* umgebung = nullptr;

void BM_IndexLadenSpeichern(benchmark::State& state)
{
    const QString ziel = umgebung->dir.filePath(QStringLiteral("kopie.dbi"));
    for (auto _ : state) {
        MailStore::Index index;
        index.laden(umgebung->datei);
        if (index.anzahl() != kZeilen || !index.speichern(ziel))
            state.SkipWithError("index not read or written");
    }
    state.SetItemsProcessed(state.iterations() * kZeilen);
}
BENCHMARK(BM_IndexLadenSpeichern)->Unit(benchmark::kMillisecond);

void BM_ZeilenLesenSchreiben(benchmark::State& state)
{
    const QString ziel = umgebung->dir.filePath(QStringLiteral("kopie-roh.dbi"));
    for (auto _ : state) {
        QFile f(umgebung->datei);
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read");
        const QList<QByteArray> zeilen = f.readAll().split('\n');
        QFile out(ziel);
        if (!out.open(QIODevice::WriteOnly))
            state.SkipWithError("cannot write");
        for (const QByteArray& z : zeilen)
            out.write(z + '\n');
        benchmark::DoNotOptimize(zeilen.size());
    }
    state.SetItemsProcessed(state.iterations() * kZeilen);
}
BENCHMARK(BM_ZeilenLesenSchreiben)->Unit(benchmark::kMillisecond);

}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    Umgebung u;
    umgebung = &u;
    benchmark::RunSpecifiedBenchmarks();
    umgebung = nullptr;
    benchmark::Shutdown();
    return 0;
}

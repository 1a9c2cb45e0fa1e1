// A mail folder's index of 20,000 messages loaded and saved through the store,
// beside a bare loop that does the same work: the same file read into one text
// per column and written back the same way, converted and safely replaced.
#include "core/MailStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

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

// The bare way to the same result: the bytes read, converted to UTF-16 by a
// table, split into one text per column in the store's column order (the
// header's names looked up once), then joined, converted back and written
// owner-only under a temporary name, synced and renamed over the target, as
// any safe replace of a file must.
constexpr char16_t kHoch[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

QString roh1252Lesen(const QByteArray& b)
{
    QString s(b.size(), Qt::Uninitialized);
    char16_t* d = reinterpret_cast<char16_t*>(s.data());
    for (qsizetype i = 0; i < b.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(b[i]);
        d[i] = (c >= 0x80 && c < 0xA0 && kHoch[c - 0x80]) ? kHoch[c - 0x80] : char16_t(c);
    }
    return s;
}

QByteArray roh1252Schreiben(const QString& s)
{
    QByteArray b(s.size(), Qt::Uninitialized);
    char* d = b.data();
    for (qsizetype i = 0; i < s.size(); ++i) {
        const char16_t u = s[i].unicode();
        char c = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
            c = char(u);
        else
            for (int k = 0; k < 32; ++k)
                if (kHoch[k] == u)
                    c = char(0x80 + k);
        d[i] = c;
    }
    return b;
}

void BM_ZeilenLesenSchreiben(benchmark::State& state)
{
    const QString ziel = umgebung->dir.filePath(QStringLiteral("kopie-roh.dbi"));
    const QByteArray zielPfad = QFile::encodeName(ziel);
    const QByteArray tmpPfad = zielPfad + ".tmp";
    const QStringList& spalten = MailStore::Index::spalten();
    for (auto _ : state) {
        QFile f(umgebung->datei);
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot read");
        const QString text = roh1252Lesen(f.readAll());
        f.close();
        const QList<QStringView> zeilen = QStringView(text).split(u'\n', Qt::SkipEmptyParts);
        QList<int> spalteVon;
        for (QStringView name : zeilen.first().trimmed().split(u'\t'))
            spalteVon << int(spalten.indexOf(name.trimmed().toString().toUpper()));
        QList<QStringList> index;
        index.reserve(zeilen.size() - 1);
        for (qsizetype z = 1; z < zeilen.size(); ++z) {
            QStringList row(spalten.size());
            const QList<QStringView> werte = zeilen[z].chopped(zeilen[z].endsWith(u'\r') ? 1 : 0).split(u'\t');
            for (qsizetype i = 0; i < werte.size() && i < spalteVon.size(); ++i)
                if (spalteVon[i] >= 0)
                    row[spalteVon[i]] = werte[i].toString();
            index << std::move(row);
        }
        if (index.size() != kZeilen)
            state.SkipWithError("index not read");

        QString aus = spalten.join(u'\t') + QStringLiteral("\r\n");
        for (const QStringList& row : std::as_const(index))
            aus += row.join(u'\t') + QStringLiteral("\r\n");
        const QByteArray bytes = roh1252Schreiben(aus);
        const int fd = ::open(tmpPfad.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fdatasync(fd) != 0
            || ::close(fd) != 0 || ::rename(tmpPfad.constData(), zielPfad.constData()) != 0)
            state.SkipWithError("cannot write");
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
    // Both ways must leave the same file, or the comparison says nothing.
    QFile programm(u.dir.filePath(QStringLiteral("kopie.dbi"))), roh(u.dir.filePath(QStringLiteral("kopie-roh.dbi")));
    if (programm.open(QIODevice::ReadOnly) && roh.open(QIODevice::ReadOnly) && programm.readAll() != roh.readAll()) {
        fprintf(stderr, "the bare loop wrote a different file than the store\n");
        return 1;
    }
    umgebung = nullptr;
    benchmark::Shutdown();
    return 0;
}

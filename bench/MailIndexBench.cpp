// A mail folder's index of 20,000 messages loaded and saved through the store,
// beside a bare loop that does the same work: the same file read into one text
// per column and written back the same way, converted and safely replaced;
// interleaved rounds, the two files compared once.
#include "bench/support/BenchMain.h"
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

void plainLesenSchreiben(const QString& datei, const QByteArray& zielPfad)
{
    const QByteArray tmpPfad = zielPfad + ".tmp";
    const QStringList& spalten = MailStore::Index::spalten();
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        bench::verschiedeneErgebnisse(QStringLiteral("the plain loop cannot read the index"));
    const QString text = roh1252Lesen(f.readAll());
    f.close();
    // One pass over the text: lines at LF (a CR before it dropped), values at TAB.
    const QStringView alles(text);
    qsizetype pos = 0;
    auto naechsteZeile = [&]() -> QStringView {
        while (pos < alles.size()) {
            qsizetype ende = alles.indexOf(u'\n', pos);
            if (ende < 0)
                ende = alles.size();
            QStringView z = alles.sliced(pos, ende - pos);
            pos = ende + 1;
            if (!z.isEmpty())
                return z.endsWith(u'\r') ? z.chopped(1) : z;
        }
        return {};
    };
    QList<int> spalteVon;
    for (QStringView name : naechsteZeile().trimmed().split(u'\t'))
        spalteVon << int(spalten.indexOf(name.trimmed().toString().toUpper()));
    QList<QStringList> index;
    index.reserve(kZeilen);
    for (QStringView z = naechsteZeile(); !z.isNull(); z = naechsteZeile()) {
        QStringList row(spalten.size());
        qsizetype start = 0;
        for (qsizetype i = 0; i < spalteVon.size(); ++i) {
            qsizetype tab = z.indexOf(u'\t', start);
            if (tab < 0)
                tab = z.size();
            if (spalteVon[i] >= 0)
                row[spalteVon[i]] = z.sliced(start, tab - start).toString();
            if (tab >= z.size())
                break;
            start = tab + 1;
        }
        index << std::move(row);
    }
    if (index.size() != kZeilen)
        bench::verschiedeneErgebnisse(QStringLiteral("the plain loop read %1 rows").arg(index.size()));

    QString aus = spalten.join(u'\t') + QStringLiteral("\r\n");
    aus.reserve(text.size() + aus.size());
    for (const QStringList& row : std::as_const(index)) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                aus += u'\t';
            aus += row[i];
        }
        aus += QLatin1String("\r\n");
    }
    const QByteArray bytes = roh1252Schreiben(aus);
    const int fd = ::open(tmpPfad.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::write(fd, bytes.constData(), size_t(bytes.size())) != bytes.size() || ::fdatasync(fd) != 0 || ::close(fd) != 0
        || ::rename(tmpPfad.constData(), zielPfad.constData()) != 0)
        bench::verschiedeneErgebnisse(QStringLiteral("the plain loop cannot write the index"));
}

QByteArray lesen(const QString& datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The store's load and save beside the plain loop; both files compared once.
void BM_IndexLadenSpeichernImWechsel(benchmark::State& state)
{
    Umgebung u;
    const QString ziel = u.dir.filePath(QStringLiteral("kopie.dbi"));
    const QString zielRoh = u.dir.filePath(QStringLiteral("kopie-roh.dbi"));
    const QByteArray zielRohPfad = QFile::encodeName(zielRoh);
    auto programm = [&] {
        MailStore::Index index;
        index.laden(u.datei);
        if (index.anzahl() != kZeilen || !index.speichern(ziel))
            bench::verschiedeneErgebnisse(QStringLiteral("the store did not read or write the index"));
    };
    auto referenz = [&] { plainLesenSchreiben(u.datei, zielRohPfad); };
    programm();
    referenz();
    const QByteArray a = lesen(ziel), b = lesen(zielRoh);
    if (a.isEmpty() || a != b)
        bench::verschiedeneErgebnisse(QStringLiteral("the plain loop wrote a different file than the store (%1 against %2 bytes)")
                                          .arg(b.size())
                                          .arg(a.size()));
    bench::imWechsel(state, "mail index of 20,000 loaded and saved", programm, referenz, 1.2);
    state.SetItemsProcessed(state.iterations() * kZeilen);
}
BENCHMARK(BM_IndexLadenSpeichernImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

}

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}

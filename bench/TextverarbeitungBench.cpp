// The word processor's documents: a 20-page letter stored in and loaded from
// its blob form beside zlib of the same bytes alone; DOCX and PDF written beside
// Qt's own ODF writer and QTextDocument::print of the same text, in one run.
#include "correspondence/TxFormate.h"
#include "correspondence/TxRoutinen.h"
#include "correspondence/TxSeiten.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <benchmark/benchmark.h>
#include <zlib.h>

using namespace domv;

namespace {

// A letter of 20 pages: paragraphs with merge fields and bold words, a table of
// items on every page.
TxDokument& brief()
{
    static TxDokument doc;
    static bool fertig = false;
    if (fertig)
        return doc;
    doc.setHeaderFooter(1 | 4);
    QTextCursor(doc.teil(TxTeil::Kopfzeile)).insertText(QStringLiteral("Hausverwaltung Muster, Hauptstraße 1, 12345 Musterstadt"));
    QTextCursor(doc.teil(TxTeil::Fusszeile)).insertText(QStringLiteral("Bankverbindung: DE12 3456 7890 1234 5678 90"));
    QTextCursor c(doc.haupttext());
    QTextCharFormat fett;
    fett.setFontWeight(QFont::Bold);
    while (doc.seitenzahl() < 20) {
        for (int i = 0; i < 6; ++i) {
            c.insertText(QStringLiteral("Sehr geehrte "), QTextCharFormat());
            doc.feldEinfuegen(c, 247, QStringLiteral("«Anrede»"));
            c.insertText(QStringLiteral(", für die Wohnung "), QTextCharFormat());
            doc.feldEinfuegen(c, 12, QStringLiteral("«Wohnung»"));
            c.insertText(QStringLiteral(" ergibt die Abrechnung eine "), QTextCharFormat());
            c.insertText(QStringLiteral("Nachzahlung"), fett);
            c.insertText(QStringLiteral(" von 123,45 €. Bitte überweisen Sie den Betrag bis zum Monatsende auf das "
                                        "unten genannte Konto; bei Fragen erreichen Sie uns werktags."),
                         QTextCharFormat());
            c.insertBlock();
        }
        QTextTable* t = c.insertTable(5, 3);
        for (int r = 0; r < 5; ++r)
            for (int s = 0; s < 3; ++s)
                t->cellAt(r, s).firstCursorPosition().insertText(QStringLiteral("Posten %1.%2").arg(r).arg(s));
        c = t->lastCursorPosition();
        c.movePosition(QTextCursor::NextBlock);
    }
    fertig = true;
    return doc;
}

void BM_BriefSpeichernUndLaden(benchmark::State& state)
{
    TxDokument& doc = brief();
    TxDokument geladen;
    qint64 groesse = 0;
    for (auto _ : state) {
        const QByteArray blob = TxRoutinen::gespeichert(doc);
        TxRoutinen::ausGespeichertem(geladen, blob);
        groesse = blob.size();
    }
    state.counters["Blob"] = double(groesse);
}
BENCHMARK(BM_BriefSpeichernUndLaden)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ZlibDerselbenBytes(benchmark::State& state)
{
    const QByteArray eigen = TxFormate::eigenformatSchreiben(brief());
    for (auto _ : state) {
        uLongf laenge = compressBound(uLong(eigen.size()));
        QByteArray z(qsizetype(laenge), Qt::Uninitialized);
        compress2(reinterpret_cast<Bytef*>(z.data()), &laenge, reinterpret_cast<const Bytef*>(eigen.constData()),
                  uLong(eigen.size()), 9);
        uLongf aus = uLongf(eigen.size());
        QByteArray zurueck(eigen.size(), Qt::Uninitialized);
        uncompress(reinterpret_cast<Bytef*>(zurueck.data()), &aus, reinterpret_cast<const Bytef*>(z.constData()), laenge);
        benchmark::DoNotOptimize(zurueck.data());
    }
}
BENCHMARK(BM_ZlibDerselbenBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DocxSchreiben(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TxFormate::docxSchreiben(brief()));
}
BENCHMARK(BM_DocxSchreiben)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QtOdfWriter(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray daten;
        QBuffer puffer(&daten);
        QTextDocumentWriter w(&puffer, "odf");
        w.write(brief().haupttext());
        benchmark::DoNotOptimize(daten.data());
    }
}
BENCHMARK(BM_QtOdfWriter)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PdfSchreiben(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(TxFormate::pdfSchreiben(brief()));
}
BENCHMARK(BM_PdfSchreiben)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QtPrint(benchmark::State& state)
{
    for (auto _ : state) {
        QByteArray daten;
        QBuffer puffer(&daten);
        puffer.open(QIODevice::WriteOnly);
        QPdfWriter w(&puffer);
        w.setPageSize(QPageSize(QPageSize::A4));
        brief().haupttext()->print(&w);
        benchmark::DoNotOptimize(daten.data());
    }
}
BENCHMARK(BM_QtPrint)->Unit(benchmark::kMillisecond)->UseRealTime();

}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

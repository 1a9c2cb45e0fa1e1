// The word processor's documents: a 20-page letter stored in and loaded from
// its blob form beside a bare writer and reader of the same bytes (Qt's formats
// through QDataStream, zlib at the same level); DOCX and PDF written beside Qt's own ODF writer and
// QTextDocument::print of the same text, in one run.
#include "correspondence/TxFormate.h"
#include "correspondence/TxRoutinen.h"
#include "correspondence/TxSeiten.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextCursor>
#include <QTextDocumentWriter>
#include <QTextTable>
#include <benchmark/benchmark.h>
#include <array>
#include <memory>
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

// The bare way to the same stored bytes and back: Qt's text formats and runs
// written with QDataStream as the program's format lays them out (blocks and
// tables, all this letter has), one zlib stream at level 9, inflated and read
// back through QTextCursor into four fresh parts set up as the program's, laid
// out on the same page when done. No checks on reading. The bytes and the
// rebuilt texts are compared with the program's once, outside the timing.
struct RohBrief {
    std::array<std::unique_ptr<QTextDocument>, 4> teile;
};

constexpr std::array<TxTeil, 4> kTeile{TxTeil::Haupttext, TxTeil::Kopfzeile, TxTeil::ErsteKopfzeile, TxTeil::Fusszeile};

void rohBereich(QDataStream& out, QTextFrame::iterator it)
{
    for (; !it.atEnd(); ++it) {
        if (auto* t = qobject_cast<QTextTable*>(it.currentFrame())) {
            out << quint8(2) << QTextFormat(t->format()) << qint32(t->rows()) << qint32(t->columns());
            for (int r = 0; r < t->rows(); ++r)
                for (int c = 0; c < t->columns(); ++c) {
                    const QTextTableCell z = t->cellAt(r, c);
                    out << qint32(r) << qint32(c) << qint32(1) << qint32(1) << z.format();
                    rohBereich(out, z.begin());
                }
            out << qint32(-1);
        } else {
            const QTextBlock b = it.currentBlock();
            out << quint8(1) << b.blockFormat() << b.charFormat() << qint32(-1);
            qint32 n = 0;
            for (auto f = b.begin(); !f.atEnd(); ++f)
                ++n;
            out << n;
            for (auto f = b.begin(); !f.atEnd(); ++f)
                out << QTextFormat(f.fragment().charFormat()) << f.fragment().text();
        }
    }
    out << quint8(0);
}

QByteArray rohSchreiben(const TxDokument& doc)
{
    QByteArray daten("DOMVTXM\n");
    QBuffer puffer(&daten);
    puffer.open(QIODevice::WriteOnly | QIODevice::Append);
    QDataStream out(&puffer);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(1) << qint32(doc.pageWidth) << qint32(doc.pageHeight) << qint32(doc.pageMarginL) << qint32(doc.pageMarginT)
        << qint32(doc.pageMarginR) << qint32(doc.pageMarginB) << qint32(doc.headerFooter());
    for (TxTeil t : kTeile) {
        const QTextDocument* teil = doc.teil(t);
        out << teil->defaultFont() << QTextFormat(teil->rootFrame()->frameFormat());
        rohBereich(out, teil->rootFrame()->begin());
    }
    return daten;
}

QByteArray zlib9(const QByteArray& roh)
{
    uLongf laenge = compressBound(uLong(roh.size()));
    QByteArray z(qsizetype(laenge), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(z.data()), &laenge, reinterpret_cast<const Bytef*>(roh.constData()), uLong(roh.size()), 9);
    z.resize(qsizetype(laenge));
    return z;
}

QByteArray entpackt(const QByteArray& z, qsizetype groesse)
{
    QByteArray roh(groesse, Qt::Uninitialized);
    uLongf aus = uLongf(groesse);
    uncompress(reinterpret_cast<Bytef*>(roh.data()), &aus, reinterpret_cast<const Bytef*>(z.constData()), uLong(z.size()));
    roh.resize(qsizetype(aus));
    return roh;
}

void rohLesenBereich(QDataStream& in, QTextCursor& c, bool erster)
{
    for (;;) {
        quint8 art = 0;
        in >> art;
        if (art == 0)
            return;
        if (art == 1) {
            QTextFormat bf, cf;
            qint32 liste = 0, n = 0;
            in >> bf >> cf >> liste >> n;
            if (erster) {
                c.setBlockFormat(bf.toBlockFormat());
                c.setBlockCharFormat(cf.toCharFormat());
                erster = false;
            } else {
                c.insertBlock(bf.toBlockFormat(), cf.toCharFormat());
            }
            for (qint32 i = 0; i < n; ++i) {
                QTextFormat f;
                QString text;
                in >> f >> text;
                c.insertText(text, f.toCharFormat());
            }
        } else {
            QTextFormat tf;
            qint32 zeilen = 0, spalten = 0;
            in >> tf >> zeilen >> spalten;
            QTextTable* t = c.insertTable(zeilen, spalten, tf.toTableFormat());
            for (;;) {
                qint32 r = 0, s = 0, rs = 0, cs = 0;
                in >> r;
                if (r < 0)
                    break;
                QTextFormat zf;
                in >> s >> rs >> cs >> zf;
                QTextTableCell zelle = t->cellAt(r, s);
                zelle.setFormat(zf.toCharFormat());
                QTextCursor zc = zelle.firstCursorPosition();
                rohLesenBereich(in, zc, true);
            }
            c = t->lastCursorPosition();
            c.movePosition(QTextCursor::NextBlock);
            erster = true;
        }
    }
}

QPaintDevice* punktGeraet()
{
    static QImage geraet = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(2835);
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &geraet;
}

void rohLesen(RohBrief& ziel, const QByteArray& daten)
{
    QDataStream in(daten.mid(8));
    in.setVersion(QDataStream::Qt_6_0);
    quint32 version = 0;
    qint32 w = 0, h = 0, l = 0, o = 0, r = 0, u = 0, hf = 0;
    in >> version >> w >> h >> l >> o >> r >> u >> hf;
    RohBrief neu;
    for (auto& teil : neu.teile) {
        teil = std::make_unique<QTextDocument>();
        teil->setDocumentMargin(0);
        teil->setIndentWidth(48);
        QFont standard;
        QTextFormat wurzel;
        in >> standard >> wurzel;
        teil->setDefaultFont(standard);
        teil->rootFrame()->setFrameFormat(wurzel.toFrameFormat());
        QTextCursor c(teil.get());
        rohLesenBereich(in, c, true);
    }
    const QSizeF inhalt((w - l - r) / 20.0, (h - o - u) / 20.0);
    for (size_t i = 0; i < 4; ++i) {
        neu.teile[i]->documentLayout()->setPaintDevice(punktGeraet());
        if (i == 0)
            neu.teile[i]->setPageSize(inhalt);
        else
            neu.teile[i]->setTextWidth(inhalt.width());
    }
    std::swap(ziel.teile, neu.teile);
}

void BM_RohSpeichernUndLaden(benchmark::State& state)
{
    TxDokument& doc = brief();
    const qsizetype roh = rohSchreiben(doc).size();
    {
        TxDokument programm;
        TxRoutinen::ausGespeichertem(programm, TxRoutinen::gespeichert(doc));
        RohBrief r;
        rohLesen(r, entpackt(zlib9(rohSchreiben(doc)), roh));
        bool gleich = rohSchreiben(doc) == TxFormate::eigenformatSchreiben(doc)
            && r.teile[0]->pageCount() == programm.seitenzahl();
        for (size_t i = 0; i < 4; ++i)
            gleich = gleich && r.teile[i]->toHtml() == programm.teil(kTeile[i])->toHtml();
        if (!gleich) {
            state.SkipWithError("the bare path gives other bytes or another letter than the program");
            return;
        }
    }
    RohBrief geladen;
    qint64 groesse = 0;
    for (auto _ : state) {
        const QByteArray blob = zlib9(rohSchreiben(doc));
        rohLesen(geladen, entpackt(blob, roh));
        groesse = blob.size();
    }
    state.counters["Blob"] = double(groesse);
}
BENCHMARK(BM_RohSpeichernUndLaden)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// A 100,000-row transfer list with groups to PDF: the report engine beside a
// plain QPdfWriter loop that draws the same texts, lines and page breaks into
// a file written the same safe way (beside the target, put in place whole), in
// interleaved rounds; the two files' pages and words compared once outside the
// timing (pdftotext).
#include "bench/support/BenchMain.h"
#include "bench/support/PdfWoerter.h"
#include "core/DisplayFormat.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportStore.h"

#include <QDate>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace domv;
using namespace domv::report;

namespace {

// DOMV_BENCH_ROWS: fewer rows, for counting instructions under callgrind.
const int kRows = qEnvironmentVariableIsSet("DOMV_BENCH_ROWS") ? qEnvironmentVariableIntValue("DOMV_BENCH_ROWS") : 100000;

ReportRows makeRows(int n)
{
    ReportRows rows({QStringLiteral("Datum"), QStringLiteral("AGeberBank"), QStringLiteral("AGeberIBAN"),
                     QStringLiteral("Empf"), QStringLiteral("EmpfIBAN"), QStringLiteral("VZweck1"),
                     QStringLiteral("Betrag")});
    for (int i = 0; i < n; ++i) {
        const int group = i / 500; // a paying account for every 500 transfers
        rows.append({QDate(2026, 1, 1).addDays(i % 365), QStringLiteral("Bank %1").arg(group),
                     QStringLiteral("DE0212030000000020%1").arg(group, 4, 10, QLatin1Char('0')),
                     QStringLiteral("Empfänger %1").arg(i), QStringLiteral("DE89370400440532%1").arg(i, 6, 10, QLatin1Char('0')),
                     QStringLiteral("Guthaben %1").arg(i), 10.0 + (i % 997) * 1.37});
    }
    return rows;
}

const ReportRows& rows()
{
    static const ReportRows r = makeRows(kRows);
    return r;
}

QByteArray layoutText()
{
    for (const auto& s : ReportStore::shippedLayouts())
        if (s.entry.nr == 101)
            return s.text;
    return {};
}

double peakRssMb()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

constexpr double kZiel = 1.2;

int engineToPdf(const QByteArray& text, const QString& pfad)
{
    Report report(ReportLayout::fromJson(text));
    report.setDataSource(QStringLiteral("AUFTRAG"), &rows());
    const ReportDocument doc = report.prepare();
    doc.writePdf(pfad);
    return doc.pageCount();
}

// The same page as layout 101 draws it, by hand: page header, column header,
// group header, detail rows, group footer, summary and page footer, in millimetres
// on a 600 dpi PDF, texts in boxes with their alignment.
int plainToPdf(const QString& pfad)
{
    const ReportRows& r = rows();
    int pages = 0;
    const QString datumF = QStringLiteral("Datum"), bankF = QStringLiteral("AGeberBank"), ibanF = QStringLiteral("AGeberIBAN"),
                  empfF = QStringLiteral("Empf"), empfIbanF = QStringLiteral("EmpfIBAN"), zweckF = QStringLiteral("VZweck1"),
                  betragF = QStringLiteral("Betrag"), mask = QStringLiteral("#,##0.00 €");
    {
        // The page count first ("Seite 1 von N"): the bands have fixed heights.
        const double top = 15 + 24 + 7, bottom = 297 - 15 - 9;
        auto pageBreaks = [&](const std::function<void(double& y)>& newPage,
                              const std::function<void(int kind, int row, double y)>& draw) {
            double y = top;
            QString key;
            int count = 0;
            double sum = 0, total = 0;
            auto band = [&](double h, int kind, int row, double keep = 0) {
                if (y + h + keep > bottom + 1e-6 && y > top + 1e-6)
                    newPage(y);
                draw(kind, row, y);
                y += h;
            };
            for (int i = 0; i < r.rowCount(); ++i) {
                const QString k = r.value(i, ibanF).toString();
                if (i == 0 || k != key) {
                    if (i > 0) {
                        band(9, 3, i - 1);
                        count = 0;
                        sum = 0;
                    }
                    key = k;
                    band(8, 1, i, 5);
                }
                band(5, 2, i);
                ++count;
                const double b = r.value(i, betragF).toDouble();
                sum += b;
                total += b;
            }
            band(9, 3, r.rowCount() - 1);
            band(16, 4, r.rowCount() - 1);
            benchmark::DoNotOptimize(count + sum + total);
        };
        int pageCount = 1;
        pageBreaks([&](double& y) { ++pageCount, y = top; }, [](int, int, double) {});

        // written as a report file must be: beside the target, owner-only, put in
        // place when complete
        QSaveFile datei(pfad);
        datei.open(QIODevice::WriteOnly);
        datei.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QPdfWriter writer(&datei);
        writer.setResolution(600);
        writer.setTitle(QStringLiteral("Überweisungsliste"));
        writer.setCreator(QStringLiteral("Domvira"));
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&writer);
        const double s = 600 / 25.4;
        auto box = [&](double x, double y, double w, double h) { return QRectF((20 + x) * s, y * s, w * s, h * s); };
        QFont normal(QStringLiteral("DejaVu Sans"));
        normal.setPointSizeF(9);
        QFont bold = normal;
        bold.setBold(true);
        QFont title = bold;
        title.setPointSizeF(14);
        const int left = Qt::AlignLeft | Qt::AlignVCenter, right = Qt::AlignRight | Qt::AlignVCenter;
        auto line = [&](double x, double y, double w, double width) {
            p.setPen(QPen(Qt::black, std::max(0.5, width * s)));
            p.drawLine(QPointF((20 + x) * s, y * s), QPointF((20 + x + w) * s, y * s));
        };
        const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
        int page = 1, count = 0;
        double sum = 0, total = 0;
        auto furniture = [&] {
            p.setPen(Qt::black);
            p.setFont(title);
            p.drawText(box(0, 15, 175, 9), left, QStringLiteral("Überweisungsliste"));
            p.setFont(normal);
            p.drawText(box(0, 25, 120, 5), left, QString());
            p.drawText(box(0, 30, 120, 5), left, QString());
            p.drawText(box(115, 30, 60, 5), right, QString());
            line(0, 37, 175, 0.3);
            p.setPen(Qt::black);
            p.setFont(bold);
            p.drawText(box(0, 39, 20, 6), left, QStringLiteral("Datum"));
            p.drawText(box(20, 39, 45, 6), left, QStringLiteral("Empfänger"));
            p.drawText(box(65, 39, 50, 6), left, QStringLiteral("IBAN"));
            p.drawText(box(115, 39, 35, 6), left, QStringLiteral("Verwendungszweck"));
            p.drawText(box(150, 39, 25, 6), right, QStringLiteral("Betrag"));
            line(0, 45.5, 175, 0.2);
        };
        auto footer = [&] {
            line(0, 274, 175, 0.2);
            p.setPen(Qt::black);
            p.setFont(normal);
            p.drawText(box(0, 275, 80, 5), left, QStringLiteral("Gedruckt am ") + today);
            p.drawText(box(95, 275, 80, 5), right, QStringLiteral("Seite %1 von %2").arg(page).arg(pageCount));
        };
        furniture();
        pageBreaks(
            [&](double& y) {
                footer();
                writer.newPage();
                ++page;
                furniture();
                y = top;
            },
            [&](int kind, int i, double y) {
                p.setPen(Qt::black);
                switch (kind) {
                case 1:
                    p.setFont(normal);
                    p.drawText(box(0, y + 1.5, 175, 6), left,
                               QStringLiteral("Auftraggeberkonto: ") + r.value(i, bankF).toString() + QStringLiteral(" (")
                                   + r.value(i, ibanF).toString() + u')');
                    count = 0;
                    sum = 0;
                    break;
                case 2: {
                    p.setFont(normal);
                    const double b = r.value(i, betragF).toDouble();
                    p.drawText(box(0, y, 20, 5), left, r.value(i, datumF).toDate().toString(QStringLiteral("dd.MM.yyyy")));
                    p.drawText(box(20, y, 45, 5), left, r.value(i, empfF).toString());
                    p.drawText(box(65, y, 50, 5), left, r.value(i, empfIbanF).toString());
                    p.drawText(box(115, y, 35, 5), left, r.value(i, zweckF).toString());
                    p.drawText(box(150, y, 25, 5), right, formatFloat(mask, b));
                    ++count;
                    sum += b;
                    total += b;
                    break;
                }
                case 3:
                    line(115, y + 0.5, 60, 0.2);
                    p.setPen(Qt::black);
                    p.setFont(normal);
                    p.drawText(box(20, y + 1, 60, 6), left, QString::number(count) + QStringLiteral(" Aufträge"));
                    p.drawText(box(80, y + 1, 70, 6), right, QStringLiteral("Summe Auftraggeberkonto:"));
                    p.drawText(box(150, y + 1, 25, 6), right, formatFloat(mask, sum));
                    break;
                case 4:
                    line(0, y + 1, 175, 0.2);
                    p.setPen(Qt::black);
                    p.setFont(normal);
                    p.drawText(box(0, y + 2, 80, 6), left, QStringLiteral("Anzahl Aufträge: ") + QString::number(kRows));
                    p.drawText(box(80, y + 2, 70, 6), right, QStringLiteral("Gesamtsumme:"));
                    p.drawText(box(150, y + 2, 25, 6), right, formatFloat(mask, total));
                    p.drawText(box(0, y + 9, 175, 6), left, QString());
                    break;
                }
            });
        footer();
        p.end();
        datei.flush();
        datei.commit();
        pages = page;
    }
    return pages;
}

void BM_ReportImWechsel(benchmark::State& state)
{
    const QByteArray text = layoutText();
    QTemporaryDir dir;
    const QString engine = dir.filePath(QStringLiteral("engine.pdf")), plain = dir.filePath(QStringLiteral("plain.pdf"));
    const int seitenEngine = engineToPdf(text, engine), seitenPlain = plainToPdf(plain);
    if (seitenEngine != seitenPlain)
        bench::verschiedeneErgebnisse(QStringLiteral("%1 pages from the engine, %2 drawn plainly").arg(seitenEngine).arg(seitenPlain));
    const QStringList a = bench::pdfWoerter(engine), b = bench::pdfWoerter(plain);
    if (a.isEmpty() || a != b)
        bench::verschiedeneErgebnisse(QStringLiteral("the words of the two files differ: ") + bench::ersterUnterschied(a, b));
    bench::imWechsel(state, "100,000-row transfer list to PDF, engine against a plain QPdfWriter loop",
                     [&] { benchmark::DoNotOptimize(engineToPdf(text, engine)); }, [&] { benchmark::DoNotOptimize(plainToPdf(plain)); }, kZiel);
    state.counters["pages"] = seitenEngine;
    state.counters["peak_rss_mb"] = peakRssMb();
}

void BM_ReportEnginePrepareOnly(benchmark::State& state)
{
    const QByteArray text = layoutText();
    for (auto _ : state) {
        Report report(ReportLayout::fromJson(text));
        report.setDataSource(QStringLiteral("AUFTRAG"), &rows());
        benchmark::DoNotOptimize(report.prepare());
    }
    state.counters["peak_rss_mb"] = peakRssMb();
}

} // namespace

BENCHMARK(BM_ReportImWechsel)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_ReportEnginePrepareOnly)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    rows(); // the data of both, before either is measured
    return bench::runBenchmarks(argc, argv);
}

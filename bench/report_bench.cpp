// A 10,000-row transfer list with groups to PDF: the report engine beside Qt's own
// QTextDocument printing of the same rows as one table.
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportStore.h"

#include <QDate>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

using namespace domv::report;

namespace {

ReportRows makeRows(int n)
{
    ReportRows rows({QStringLiteral("Datum"), QStringLiteral("AGeberBank"), QStringLiteral("AGeberIBAN"),
                     QStringLiteral("Empf"), QStringLiteral("EmpfIBAN"), QStringLiteral("VZweck1"),
                     QStringLiteral("Betrag")});
    for (int i = 0; i < n; ++i) {
        const int group = i / 500; // 20 paying accounts
        rows.append({QDate(2026, 1, 1).addDays(i % 365), QStringLiteral("Bank %1").arg(group),
                     QStringLiteral("DE0212030000000020%1").arg(group, 4, 10, QLatin1Char('0')),
                     QStringLiteral("Empfänger %1").arg(i), QStringLiteral("DE89370400440532%1").arg(i, 6, 10, QLatin1Char('0')),
                     QStringLiteral("Guthaben %1").arg(i), 10.0 + (i % 997) * 1.37});
    }
    return rows;
}

const ReportRows& rows()
{
    static const ReportRows r = makeRows(10000);
    return r;
}

QByteArray layoutText()
{
    for (const auto& s : ReportStore::shippedLayouts())
        if (s.entry.nr == 101)
            return s.text;
    return {};
}

void BM_ReportEngineToPdf(benchmark::State& state)
{
    const QByteArray text = layoutText();
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        Report report(ReportLayout::fromJson(text));
        report.setDataSource(QStringLiteral("AUFTRAG"), &rows());
        const ReportDocument doc = report.prepare();
        pages = doc.pageCount();
        doc.writePdf(dir.filePath(QStringLiteral("engine.pdf")));
    }
    state.counters["pages"] = pages;
}
BENCHMARK(BM_ReportEngineToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReportEnginePrepareOnly(benchmark::State& state)
{
    const QByteArray text = layoutText();
    for (auto _ : state) {
        Report report(ReportLayout::fromJson(text));
        report.setDataSource(QStringLiteral("AUFTRAG"), &rows());
        benchmark::DoNotOptimize(report.prepare());
    }
}
BENCHMARK(BM_ReportEnginePrepareOnly)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_QTextDocumentTableToPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const ReportRows& r = rows();
    for (auto _ : state) {
        QString html = QStringLiteral("<table width=\"100%\" cellspacing=\"0\">"
                                      "<tr><th>Datum</th><th>Empfänger</th><th>IBAN</th><th>Verwendungszweck</th>"
                                      "<th align=\"right\">Betrag</th></tr>");
        QString bank;
        double sum = 0;
        auto footer = [&] {
            html += QStringLiteral("<tr><td colspan=\"4\" align=\"right\"><b>Summe:</b></td>"
                                   "<td align=\"right\"><b>%1</b></td></tr>")
                        .arg(QLocale(QLocale::German).toString(sum, 'f', 2));
        };
        for (int i = 0; i < r.rowCount(); ++i) {
            const QString b = r.value(i, QStringLiteral("AGeberBank")).toString();
            if (b != bank) {
                if (!bank.isEmpty())
                    footer();
                bank = b;
                sum = 0;
                html += QStringLiteral("<tr><td colspan=\"5\"><b>%1</b></td></tr>").arg(b.toHtmlEscaped());
            }
            const double betrag = r.value(i, QStringLiteral("Betrag")).toDouble();
            sum += betrag;
            html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td align=\"right\">%5 €</td></tr>")
                        .arg(r.value(i, QStringLiteral("Datum")).toDate().toString(QStringLiteral("dd.MM.yyyy")),
                             r.value(i, QStringLiteral("Empf")).toString().toHtmlEscaped(),
                             r.value(i, QStringLiteral("EmpfIBAN")).toString(),
                             r.value(i, QStringLiteral("VZweck1")).toString().toHtmlEscaped(),
                             QLocale(QLocale::German).toString(betrag, 'f', 2));
        }
        footer();
        html += QStringLiteral("</table>");
        QTextDocument doc;
        doc.setHtml(html);
        QPdfWriter writer(dir.filePath(QStringLiteral("qtextdocument.pdf")));
        writer.setResolution(600);
        doc.print(&writer);
    }
}
BENCHMARK(BM_QTextDocumentTableToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

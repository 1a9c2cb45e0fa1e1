// The statements of 200 tenant accounts printed one after the other to PDF, as
// the lists window's batch of statements does (load the account, prepare the
// shipped statement layout, write the pages), beside a plain QPdfWriter loop that
// reads the same 200 statements and draws the same bands into 200 files written
// the same way (beside the target, owner-only, put in place whole), in interleaved
// rounds; the words (pdftotext) of every tenth pair of files compared once.
#include "bench/support/BenchMain.h"
#include "bench/support/PdfWoerter.h"
#include "core/DisplayFormat.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "core/report/ReportData.h"
#include "core/report/ReportPrinter.h"
#include "core/report/Report.h"
#include "core/report/ReportStore.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace domv;

namespace {

constexpr int kKonten = 200;
constexpr int kMonate = 24;

// One house with 200 tenants: two years of rent debits and payments each.
void fuellen(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME) values (1, 'Verwalter') matching (NR)"));
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (1, 'Haus', 0, 1%2)").arg(gaCols, gaVals));
    db.execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, KSTAND) values (1, 0, 'Bank', 0)"));
    db.execute(QStringLiteral(
        "execute block as declare w integer = 1; begin while (w <= %1) do begin "
        "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) "
        "values (1, 100000 + :w * 100, 'B.' || lpad(:w, 3, '0') || '.00', 'Mieter ' || :w, 60, 0, 0, 0); w = w + 1; end "
        "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1, BANKNR) values (1, 1800, '01800', 'Bank', 20, 0, 0, 0, 1); "
        "insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KKLASSE, KBRUTTOWJ, OPBETRAG, RFREI1) values (1, 5000, '05000', 'Miete', 19, 0, 0, 0); "
        "end")
                   .arg(kKonten));
    db.execute(QStringLiteral(
        "execute block as declare w integer = 1; declare m integer; declare k integer; declare d date; begin "
        "while (w <= %1) do begin k = 100000 + w * 100; m = 0; while (m < %2) do begin d = dateadd(m month to date '2025-01-03'); "
        "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, KSTRHABEN, DATUM, WDATUM, BETRAG, "
        "  OPBETRAG, TEXT) values (next value for BUCHUNG_BNR_GEN, 1, 1, :k, 5000, 60, 19, 'B', '05000', :d, :d, 500, 0, 'Miete'); "
        "insert into BUCHUNG (BNR, ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, KSTRHABEN, BANKNRSOLL, DATUM, WDATUM, "
        "  BETRAG, TEXT) values (next value for BUCHUNG_BNR_GEN, 1, 1, 1800, :k, 20, 60, '01800', 'B', 1, :d + 2, :d + 2, 500, 'Zahlung'); "
        "m = m + 1; end w = w + 1; end end")
                   .arg(kKonten)
                   .arg(kMonate));
}

// Opened and closed by main, so that the connection ends before the engine's own
// clean-up at exit.
Database* offeneDatenbank = nullptr;

Database& datenbank() { return *offeneDatenbank; }

QByteArray auszugLayout()
{
    for (const auto& s : report::ReportStore::shippedLayouts())
        if (s.entry.typ == u"TKAuszugDlg")
            return s.text;
    return {};
}

report::ReportRows auszug(Database& db, int knr)
{
    Query q(db, QStringLiteral("select * from KONTOAUSZUG(:IONR, :IKNR, :DTVON, :DTBIS, :BSOLL, :BWDATUM) order by DATUM, BNR"));
    q.bind(QStringLiteral("IONR"), 1);
    q.bind(QStringLiteral("IKNR"), knr);
    q.bind(QStringLiteral("DTVON"), QDate(2025, 1, 1));
    q.bind(QStringLiteral("DTBIS"), QDate(2026, 12, 31));
    q.bind(QStringLiteral("BSOLL"), QStringLiteral("J"));
    q.bind(QStringLiteral("BWDATUM"), QStringLiteral("N"));
    q.exec();
    return report::ReportRows::fromQuery(q);
}

void pdf(const QByteArray& layout, const report::ReportRows& zeilen, const QString& datei)
{
    report::ReportRows leer;
    report::ReportTexts t;
    t.BerichtErg1 = QStringLiteral("Kontoauszug");
    const report::ReportDocument doc = report::prepareReport(
        layout,
        [&](report::Report& r) {
            r.setDataSource(QStringLiteral("KAuszugIBQuery"), &zeilen);
            r.setDataSource(QStringLiteral("ListenIBQuery"), &leer);
        },
        t, {});
    doc.writePdf(datei);
}

}

namespace {

constexpr double kZiel = 1.2;

int programm(const QString& ordner)
{
    Database& db = datenbank();
    static const QByteArray layout = auszugLayout();
    int zeilen = 0;
    for (int w = 1; w <= kKonten; ++w) {
        const report::ReportRows r = auszug(db, 100000 + w * 100);
        zeilen += r.rowCount();
        pdf(layout, r, ordner + QStringLiteral("/auszug_%1.pdf").arg(w));
    }
    return zeilen;
}

// The statement layout drawn by hand for each account: page header, column
// header, detail rows, summary and page footer at the layout's positions (millimetres
// on a 600 dpi A4 page, margins 20/15/15/15), each statement its own file written
// owner-only through QSaveFile, one prepared statement re-bound per account.
int referenz(const QString& ordner)
{
    Database& db = datenbank();
    struct Zeile {
        QDate datum;
        QString beleg, text, gkonto;
        double betrag;
        QVariant offen; // NULL prints empty
    };
    const QString mask = QStringLiteral("#,##0.00"), datumF = QStringLiteral("dd.MM.yyyy");
    const QString today = QDate::currentDate().toString(datumF);
    QFont normal(QStringLiteral("DejaVu Sans"));
    normal.setPointSizeF(9);
    QFont bold = normal;
    bold.setBold(true);
    QFont title = bold;
    title.setPointSizeF(14);
    const int left = Qt::AlignLeft | Qt::AlignVCenter, right = Qt::AlignRight | Qt::AlignVCenter;
    const double s = 600 / 25.4;
    const double top = 15 + 28 + 7, bottom = 297 - 15 - 9;
    int zeilen = 0;
    {
        Query q(db, QStringLiteral("select DATUM, BELEGNR, TEXT, GKONTOSTR, BETRAG, OPBETRAG "
                                   "from KONTOAUSZUG(:IONR, :IKNR, :DTVON, :DTBIS, :BSOLL, :BWDATUM) order by DATUM, BNR"));
        std::vector<Zeile> z;
        for (int w = 1; w <= kKonten; ++w) {
            q.bind(QStringLiteral("IONR"), 1);
            q.bind(QStringLiteral("IKNR"), 100000 + w * 100);
            q.bind(QStringLiteral("DTVON"), QDate(2025, 1, 1));
            q.bind(QStringLiteral("DTBIS"), QDate(2026, 12, 31));
            q.bind(QStringLiteral("BSOLL"), QStringLiteral("J"));
            q.bind(QStringLiteral("BWDATUM"), QStringLiteral("N"));
            q.exec();
            z.clear();
            while (q.next())
                z.push_back({q.value(0).toDate(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                             q.value(4).toDouble(), q.value(5)});
            zeilen += int(z.size());

            // The page count first ("Seite 1 von N"): the bands have fixed heights.
            int pageCount = 1;
            {
                double y = top;
                for (size_t i = 0; i < z.size(); ++i) {
                    if (y + 5 > bottom + 1e-6)
                        ++pageCount, y = top;
                    y += 5;
                }
                if (y + 13 > bottom + 1e-6)
                    ++pageCount;
            }

            QSaveFile file(ordner + QStringLiteral("/auszug_%1.pdf").arg(w));
            file.open(QIODevice::WriteOnly);
            file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
            {
                QPdfWriter writer(&file);
                writer.setResolution(600);
                writer.setTitle(QStringLiteral("Kontoauszug"));
                writer.setCreator(QStringLiteral("Domvira"));
                writer.setPageSize(QPageSize(QPageSize::A4));
                writer.setPageMargins(QMarginsF(0, 0, 0, 0));
                QPainter p(&writer);
                auto box = [&](double x, double y, double bw, double h) { return QRectF((20 + x) * s, y * s, bw * s, h * s); };
                auto line = [&](double x, double y, double lw) {
                    p.setPen(QPen(Qt::black, std::max(0.5, 0.2 * s)));
                    p.drawLine(QPointF((20 + x) * s, y * s), QPointF((20 + x + lw) * s, y * s));
                    p.setPen(Qt::black);
                };
                int page = 1;
                auto kopf = [&] {
                    p.setPen(Qt::black);
                    p.setFont(title);
                    p.drawText(box(0, 15, 115, 8), left, QStringLiteral("Kontoauszug"));
                    p.setFont(normal);
                    p.drawText(box(115, 16, 60, 5), right, QStringLiteral("Alle Beträge in €"));
                    p.drawText(box(0, 25, 175, 5), left, QString());
                    p.drawText(box(0, 30, 175, 5), left, QString());
                    p.drawText(box(0, 35, 175, 5), left, QStringLiteral("Kontoauszug"));
                    line(0, 41, 175);
                    p.setFont(bold);
                    p.drawText(box(0, 43, 20, 5), left, QStringLiteral("Datum"));
                    p.drawText(box(20, 43, 14, 5), left, QStringLiteral("Beleg"));
                    p.drawText(box(34, 43, 60, 5), left, QStringLiteral("Buchungstext"));
                    p.drawText(box(94, 43, 30, 5), left, QStringLiteral("Gegenkonto"));
                    p.drawText(box(124, 43, 25, 5), right, QStringLiteral("Betrag"));
                    p.drawText(box(149, 43, 26, 5), right, QStringLiteral("Offen"));
                    line(0, 49, 175);
                };
                auto fuss = [&] {
                    line(0, bottom + 1, 175);
                    p.setFont(normal);
                    p.drawText(box(0, bottom + 3, 80, 5), left, QStringLiteral("Gedruckt am ") + today);
                    p.drawText(box(125, bottom + 3, 50, 5), right, QStringLiteral("Seite %1 von %2").arg(page).arg(pageCount));
                };
                auto neueSeite = [&](double& y) {
                    fuss();
                    writer.newPage();
                    ++page;
                    kopf();
                    y = top;
                };
                kopf();
                double y = top;
                p.setFont(normal);
                for (const Zeile& r : z) {
                    if (y + 5 > bottom + 1e-6) {
                        neueSeite(y);
                        p.setFont(normal);
                    }
                    p.drawText(box(0, y, 20, 5), left, r.datum.toString(datumF));
                    p.drawText(box(20, y, 14, 5), left, r.beleg);
                    p.drawText(box(34, y, 60, 5), left, r.text);
                    p.drawText(box(94, y, 30, 5), left, r.gkonto);
                    p.drawText(box(124, y, 25, 5), right, formatFloat(mask, r.betrag));
                    p.drawText(box(149, y, 26, 5), right, r.offen.isNull() ? QString() : formatFloat(mask, r.offen.toDouble()));
                    y += 5;
                }
                if (y + 13 > bottom + 1e-6)
                    neueSeite(y);
                line(0, y + 0.5, 175);
                p.setFont(normal);
                p.drawText(box(0, y + 2, 40, 5), left, QStringLiteral("Saldo alt:"));
                p.drawText(box(40, y + 2, 50, 5), right, QString());
                p.setFont(bold);
                p.drawText(box(0, y + 7, 40, 5), left, QStringLiteral("Neuer Saldo:"));
                p.drawText(box(40, y + 7, 50, 5), right, QString());
                fuss();
            }
            file.flush();
            file.commit();
        }
    }
    return zeilen;
}

}

static void BM_AuszuegeImWechsel(benchmark::State& state)
{
    QTemporaryDir p, r;
    const int zeilenP = programm(p.path()), zeilenR = referenz(r.path());
    if (zeilenP != zeilenR)
        bench::verschiedeneErgebnisse(QStringLiteral("%1 statement rows printed, %2 drawn plainly").arg(zeilenP).arg(zeilenR));
    for (int w = 1; w <= kKonten; w += 10) {
        const QString datei = QStringLiteral("/auszug_%1.pdf").arg(w);
        const QStringList a = bench::pdfWoerter(p.path() + datei), b = bench::pdfWoerter(r.path() + datei);
        if (a.isEmpty() || a != b)
            bench::verschiedeneErgebnisse(QStringLiteral("statement %1: ").arg(w) + bench::ersterUnterschied(a, b));
    }
    bench::imWechsel(state, "200 statements to PDF against a plain QPdfWriter loop", [&] { benchmark::DoNotOptimize(programm(p.path())); },
                     [&] { benchmark::DoNotOptimize(referenz(r.path())); }, kZiel);
    state.counters["zeilen"] = zeilenP;
}
BENCHMARK(BM_AuszuegeImWechsel)->Unit(benchmark::kMillisecond)->Iterations(11)->UseManualTime();

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    bench::prepareBenchEnvironment();
    QGuiApplication app(argc, argv);
    Database db;
    db.open(bench::schemaDatabase(QStringLiteral("kontoauszugstapel.fdb"), fuellen));
    offeneDatenbank = &db;
    const int rc = bench::runBenchmarks(argc, argv);
    offeneDatenbank = nullptr;
    return rc;
}

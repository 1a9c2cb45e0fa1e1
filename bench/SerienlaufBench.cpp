// The word processor's merge run to 500 tenants of one house, each letter
// printed to a PDF file (recipients read, fields refreshed, pages drawn by the
// renderer), beside a plain reference in interleaved rounds: the same tenants
// read by one select, each letter's text with the tenant's name put together and
// printed by QTextDocument::print to PDF.
#include "bench/support/BenchMain.h"
#include "bench/support/ProgrammKopie.h"
#include "bench/support/SchemaDatabase.h"
#include "bench/support/WidgetBenchMain.h"
#include "correspondence/TSerienBrForm.h"
#include "correspondence/ui/TAnWenDlg.h"
#include "correspondence/ui/TX.h"
#include "correspondence/ui/TtxTvDlg.h"
#include "core/datamod/TU2_DM.h"
#include "core/db/Database.h"

#include <QElapsedTimer>
#include <QPrinter>
#include <QTextDocument>
#include <benchmark/benchmark.h>
#include <memory>

using namespace domv;

namespace {

constexpr int kEmpfaenger = 500;
constexpr double kZiel = 1.2;

void mieterhaus(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("update or insert into VERWALTER (NR, VERWNAME, VERWSTR, VERWORT) values (1, 'Hausverwaltung', "
                              "'Markt 1', '80331 München') matching (NR)"));
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, OSTRASSE, OPLZORT, BSONST, VERWNR%1) values (1, 'Lindenhof', "
                              "'Lindenweg 4', '80331 München', 0, 1%2)")
                   .arg(gaCols, gaVals));
    db.execute(QStringLiteral("execute block as declare e integer = 1; begin while (e <= %1) do begin "
                              "insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (1, :e, 'Wohnung ' || :e, 'Wohnung'); e = e + 1; end end")
                   .arg(kEmpfaenger));
    db.execute(QStringLiteral("update BEWOHNER set BNAME = 'Mieter ' || ENR, BVNAME = 'Vorname', BBRIEFAN = 'Sehr geehrter Herr,' "
                              "where ONR = 1"));
    db.execute(QStringLiteral("update KONTEN set KBEZ = 'Mieter ' || ((KNR - 100000) / 100) where ONR = 1 and KNR < 200000"));
}

struct Umgebung : bench::ProgrammKopie {
    std::unique_ptr<TU2_DM> u2;
    std::unique_ptr<TSerienBrForm> form;
    std::unique_ptr<TtxTvDlg> w;
    QString pdf;

    Umgebung()
        : ProgrammKopie(bench::schemaDatabase(QStringLiteral("serienlauf.fdb"), mieterhaus))
    {
        u2 = std::make_unique<TU2_DM>(db());
        vars->AlleObjekte = true;
        form = std::make_unique<TSerienBrForm>(*dm);
        form->kontext.hausNr = 1;
        form->kontext.empfaengerArt = 1;
        SerienBrForm = form.get();
        w = std::make_unique<TtxTvDlg>(*dm, *u2);
        w->tx().tippen(QStringLiteral("Sehr geehrte Damen und Herren, "));
        w->tx().FieldInsert(QStringLiteral("«B-Name1»"), 4);
        w->tx().tippen(QStringLiteral(" wohnt im Lindenhof."));
        pdf = dir.filePath(QStringLiteral("lauf.pdf"));
        w->druckerVorbereiten = [this](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        };
        w->empfaengerDialog().zeigen = [](QDialog& d) {
            static_cast<TAnWenDlg&>(d).OKBtnClick();
            return d.result();
        };
    }
    ~Umgebung()
    {
        w.reset();
        SerienBrForm = nullptr;
        form.reset();
        u2.reset();
    }
};

Umgebung* theUmgebung = nullptr;

}

// The house's tenants as the recipient list takes them: one select.
QStringList empfaenger(Database& db)
{
    Query q(db, QStringLiteral("select BNAME from BEWOHNER where ONR = 1 and KNR between 100000 and 199999 and mod(KNR, 100) = 0 "
                               "order by KNR"));
    q.exec();
    QStringList namen;
    while (q.next())
        namen << q.value(0).toString();
    return namen;
}

static void BM_Serienlauf500ZuPdfImWechsel(benchmark::State& state)
{
    Umgebung& u = *theUmgebung;
    u.w->StartSeriendruck(Briefkontext::kDruck);
    if (u.form->rowCount() != kEmpfaenger || empfaenger(u.db()).size() != kEmpfaenger)
        bench::verschiedeneErgebnisse(QStringLiteral("the run has %1 recipients, the reference %2, not %3")
                                          .arg(u.form->rowCount())
                                          .arg(empfaenger(u.db()).size())
                                          .arg(kEmpfaenger));
    bench::imWechsel(
        state, "BM_Serienlauf500ZuPdfImWechsel", [&] { u.w->StartSeriendruck(Briefkontext::kDruck); },
        [&] {
            QPrinter p(QPrinter::HighResolution);
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(u.dir.filePath(QStringLiteral("referenz.pdf")));
            for (const QString& name : empfaenger(u.db())) {
                QTextDocument doc;
                doc.setPlainText(QStringLiteral("Sehr geehrte Damen und Herren, ") + name + QStringLiteral(" wohnt im Lindenhof."));
                doc.print(&p);
            }
        },
        kZiel);
    state.SetItemsProcessed(state.iterations() * kEmpfaenger);
}
BENCHMARK(BM_Serienlauf500ZuPdfImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);

int main(int argc, char** argv)
{
    return bench::widgetBenchmarkMain(argc, argv, theUmgebung);
}

// A contacts file of 10,000 records imported into LIEFERAN through the import
// rules, beside the bare way of the same work in the same run: the same bytes
// decoded and split into records and fields (quotes removed), 10,000 prepared
// inserts of the same values and keys in the same savepoint inside the wizard's
// unit, and the rows as stored read once for the wizard's grid, which shows the
// imported records. Both are rolled back after each iteration. Once, outside the
// timing, the rows of both are compared.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "core/db/Win1252.h"
#include "masterdata/DatenImport.h"

#include <benchmark/benchmark.h>

using namespace domv;

namespace {
constexpr int kSaetze = 10000;

struct Satz {
    QString name, vorname, strasse, plz, ort;
};

const std::vector<Satz>& saetze()
{
    static const std::vector<Satz> s = [] {
        std::vector<Satz> r;
        for (int i = 1; i <= kSaetze; ++i)
            r.push_back({QStringLiteral("Firma %1 Müller").arg(i), QStringLiteral("Jürgen"),
                         QStringLiteral("Hauptstraße %1").arg(i % 200), QStringLiteral("70%1").arg(i % 1000, 3, 10, QLatin1Char('0')),
                         QStringLiteral("Stuttgart")});
        return r;
    }();
    return s;
}

QByteArray datei()
{
    QString t = QStringLiteral("Name;Vorname;Strasse;PLZ;Ort\r\n");
    for (const Satz& s : saetze())
        t += u'"' + s.name + QStringLiteral("\";") + s.vorname + u';' + s.strasse + u';' + s.plz + u';' + s.ort + QStringLiteral("\r\n");
    return win1252::encode(t);
}

struct Verbindung {
    TMain_DM dm;
    std::unique_ptr<TDM_2> dm2;
    Verbindung()
    {
        dm.mainDatabase.open(bench::schemaDatabase(QStringLiteral("bench.fdb")));
        dm2 = std::make_unique<TDM_2>(dm.mainDatabase);
    }
};

}

namespace {

// A stored contact as the grid shows it: every column but the key, which each
// run draws anew from the generator.
using Zeilen = std::vector<QStringList>;

QStringList ohneSchluessel(const QStringList& namen, const QVariantList& werte)
{
    QStringList z;
    for (int c = 0; c < namen.size() && c < werte.size(); ++c)
        if (namen[c].compare(QLatin1String("KNR"), Qt::CaseInsensitive) != 0)
            z << (werte[c].isNull() ? QStringLiteral("<null>") : werte[c].toString());
    return z;
}

// The bare import: parsed by hand, one prepared insert per record, the stored
// rows of the run read back by one select. Returns the rows read.
Zeilen bareImport(Database& db, const QByteArray& inhalt, bool zeilenGeben)
{
    UnitOfWork lauf(db);
    Query q(db, QStringLiteral("insert into LIEFERAN (KNR, NAME, VORNAME, STRASSE, PLZ, ORT, BRANCHE) "
                               "values (:KNR, :NAME, :V, :S, :PLZ, :ORT, :B)"));
    const QString text = win1252::decode(inhalt);
    qint64 erster = -1, letzter = -1;
    bool kopf = true;
    for (QStringView zeile : QStringView(text).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
        if (kopf) {
            kopf = false;
            continue;
        }
        QStringList f;
        for (QStringView feld : zeile.split(u';')) {
            if (feld.size() >= 2 && feld.front() == u'"' && feld.back() == u'"')
                feld = feld.mid(1, feld.size() - 2);
            f << feld.toString();
        }
        letzter = db.genId(QStringLiteral("LIEFERAN_KNR_GEN"));
        if (erster < 0)
            erster = letzter;
        q.bind(QStringLiteral("KNR"), letzter);
        q.bind(QStringLiteral("NAME"), f.value(0));
        q.bind(QStringLiteral("V"), f.value(1));
        q.bind(QStringLiteral("S"), f.value(2));
        q.bind(QStringLiteral("PLZ"), f.value(3));
        q.bind(QStringLiteral("ORT"), f.value(4));
        q.bind(QStringLiteral("B"), QStringLiteral("Handwerker"));
        q.exec();
    }
    lauf.commit();
    // What the grid holds: the run's rows as stored.
    Query r(db, QStringLiteral("select * from LIEFERAN where KNR between :A and :B order by KNR"));
    r.bind(QStringLiteral("A"), erster);
    r.bind(QStringLiteral("B"), letzter);
    r.exec();
    std::vector<QVariantList> gehalten;
    while (r.next())
        gehalten.push_back(r.takeRow());
    Zeilen z;
    if (zeilenGeben) {
        QStringList namen;
        for (int c = 0; c < r.columnCount(); ++c)
            namen << r.columnName(c);
        for (const QVariantList& w : gehalten)
            z.push_back(ohneSchluessel(namen, w));
    } else {
        z.resize(gehalten.size());
    }
    return z;
}

int programmImport(Verbindung& v, const QByteArray& inhalt)
{
    Dataset& ds = v.dm2->KontakteIBDataSet;
    DatenImport::Format f;
    f.feld = u';';
    DatenImport::Ziel art;
    art.kategorie = QStringLiteral("Handwerker");
    ds.close();
    ds.setSelectSql(QStringLiteral("select * from LIEFERAN where KNR=-1"));
    ds.open();
    QVector<int> z(ds.fieldNames().size(), -1);
    const QStringList felder = {QStringLiteral("NAME"), QStringLiteral("VORNAME"), QStringLiteral("STRASSE"),
                                QStringLiteral("PLZ"), QStringLiteral("ORT")};
    for (int i = 0; i < felder.size(); ++i)
        z[ds.fieldIndex(felder[i])] = i;
    return DatenImport::importieren(ds, inhalt, f, z, art);
}

// Once, outside the timing: the program's grid and the reference's rows hold the
// same records; the first difference, empty when there is none.
QString unterschied(Verbindung& v, const QByteArray& inhalt)
{
    Database& db = v.dm.mainDatabase;
    auto alsText = [](const Zeilen& z) {
        QStringList t;
        for (const QStringList& zeile : z)
            t << zeile.join(u'|');
        return t;
    };
    Zeilen programm;
    {
        UnitOfWork wizard(db);
        const int n = programmImport(v, inhalt);
        if (n != kSaetze)
            return QStringLiteral("the program imported %1 records instead of %2").arg(n).arg(kSaetze);
        const Dataset& ds = v.dm2->KontakteIBDataSet;
        for (int r = 0; r < ds.recordCount(); ++r) {
            QVariantList w;
            for (int c = 0; c < ds.fieldNames().size(); ++c)
                w << ds.value(r, ds.fieldNames()[c]);
            programm.push_back(ohneSchluessel(ds.fieldNames(), w));
        }
    }
    UnitOfWork wizard(db);
    return bench::ersterUnterschied(alsText(programm), alsText(bareImport(db, inhalt, true)));
}

}

static void BM_BareParseAndPreparedInserts(benchmark::State& state)
{
    Verbindung v;
    Database& db = v.dm.mainDatabase;
    const QByteArray inhalt = datei();
    if (const QString u = unterschied(v, inhalt); !u.isEmpty())
        bench::verschiedeneErgebnisse(u);
    size_t zeilen = 0;
    for (auto _ : state) {
        UnitOfWork wizard(db);
        zeilen = bareImport(db, inhalt, false).size();
        // left without commit: rolled back
    }
    if (zeilen != kSaetze)
        state.SkipWithError("wrong row count");
}
BENCHMARK(BM_BareParseAndPreparedInserts)->Unit(benchmark::kMillisecond);

static void BM_DatenImport(benchmark::State& state)
{
    Verbindung v;
    Database& db = v.dm.mainDatabase;
    const QByteArray inhalt = datei();
    for (auto _ : state) {
        UnitOfWork wizard(db);
        if (programmImport(v, inhalt) != kSaetze)
            state.SkipWithError("wrong row count");
        // left without commit: rolled back
    }
}
BENCHMARK(BM_DatenImport)->Unit(benchmark::kMillisecond);

// The pair above in interleaved rounds on one connection, beside its goal.
static void BM_DatenImportImWechsel(benchmark::State& state)
{
    Verbindung v;
    Database& db = v.dm.mainDatabase;
    const QByteArray inhalt = datei();
    if (const QString u = unterschied(v, inhalt); !u.isEmpty())
        bench::verschiedeneErgebnisse(u);
    bool falsch = false;
    bench::imWechsel(
        state, "contacts import of 10,000 records",
        [&] {
            UnitOfWork wizard(db);
            falsch = falsch || programmImport(v, inhalt) != kSaetze;
            // left without commit: rolled back
        },
        [&] {
            UnitOfWork wizard(db);
            falsch = falsch || bareImport(db, inhalt, false).size() != size_t(kSaetze);
        },
        1.2);
    if (falsch)
        state.SkipWithError("wrong row count");
}
BENCHMARK(BM_DatenImportImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}

// A contacts file of 10,000 records imported into LIEFERAN through the import
// rules, beside the bare way of the same work in the same run: the same bytes
// decoded and split into records and fields (quotes removed), then 10,000
// prepared inserts of the same values and keys in the same savepoint inside the
// wizard's unit. Both are rolled back after each iteration.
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

static void BM_BareParseAndPreparedInserts(benchmark::State& state)
{
    Verbindung v;
    Database& db = v.dm.mainDatabase;
    const QByteArray inhalt = datei();
    int zeilen = 0;
    for (auto _ : state) {
        UnitOfWork wizard(db);
        UnitOfWork lauf(db);
        Query q(db, QStringLiteral("insert into LIEFERAN (KNR, NAME, VORNAME, STRASSE, PLZ, ORT, BRANCHE) "
                                   "values (:KNR, :NAME, :V, :S, :PLZ, :ORT, :B)"));
        const QString text = win1252::decode(inhalt);
        zeilen = 0;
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
            q.bind(QStringLiteral("KNR"), db.genId(QStringLiteral("LIEFERAN_KNR_GEN")));
            q.bind(QStringLiteral("NAME"), f.value(0));
            q.bind(QStringLiteral("V"), f.value(1));
            q.bind(QStringLiteral("S"), f.value(2));
            q.bind(QStringLiteral("PLZ"), f.value(3));
            q.bind(QStringLiteral("ORT"), f.value(4));
            q.bind(QStringLiteral("B"), QStringLiteral("Handwerker"));
            q.exec();
            ++zeilen;
        }
        lauf.commit();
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
    Dataset& ds = v.dm2->KontakteIBDataSet;
    const QByteArray inhalt = datei();
    DatenImport::Format f;
    f.feld = u';';
    DatenImport::Ziel art;
    art.kategorie = QStringLiteral("Handwerker");
    for (auto _ : state) {
        ds.close();
        ds.setSelectSql(QStringLiteral("select * from LIEFERAN where KNR=-1"));
        ds.open();
        QVector<int> z(ds.fieldNames().size(), -1);
        const QStringList felder = {QStringLiteral("NAME"), QStringLiteral("VORNAME"), QStringLiteral("STRASSE"),
                                    QStringLiteral("PLZ"), QStringLiteral("ORT")};
        for (int i = 0; i < felder.size(); ++i)
            z[ds.fieldIndex(felder[i])] = i;
        UnitOfWork wizard(db);
        if (DatenImport::importieren(ds, inhalt, f, z, art) != kSaetze)
            state.SkipWithError("wrong row count");
        // left without commit: rolled back
    }
}
BENCHMARK(BM_DatenImport)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}

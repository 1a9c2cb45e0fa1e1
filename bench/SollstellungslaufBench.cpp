// The monthly debit run over 100 houses with 50 tenants each (rent and service
// charges from graduated steps) beside the same work done the plain way: the
// same month marks, payment kinds, tenants and graduated steps read by prepared
// selects, the same debit positions written by the posting routine, one unit of
// work per house. Interleaved rounds, min and the median of the rounds' ratios,
// goal 1.2x.
#include "accounting/Buchungsroutinen.h"
#include "core/Money.h"
#include "bench/support/BenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "bench/support/Runde.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "receivables/Sollstellungslauf.h"

#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

using namespace domv;

namespace {

constexpr int kHaeuser = 100;
constexpr int kMieter = 50;

// The firm database of 100 houses with 50 units each, with the tenants' names,
// due day and graduated rent and service charges added.
QString databaseFile()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        bench::FirmSize size;
        size.houses = kHaeuser;
        size.unitsPerHouse = kMieter;
        size.bookings = 20000;
        const QString path = dir.path() + QStringLiteral("/sollstellung.fdb");
        QFile::copy(bench::firmDatabase(size), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Database db;
        db.open(path);
        db.execute(QStringLiteral("update BEWOHNER set BNAME='Mieter', BVNAME='Max', SOLLTAG=3, BLASTJA='J', BMWSTAUSW='N', "
                                  "BMWSTSATZ=0, BEWSTATUS=0, VBEGINN=null, VENDE=null"));
        db.execute(QStringLiteral("delete from STAFFELVZ"));
        db.execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1, DATUM2, BETRAG2) "
                                  "select ONR, KNR, 1, '2009-01-01', 480, '2010-01-01', 500 from BEWOHNER"));
        db.execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1) "
                                  "select ONR, KNR, 3, '2009-01-01', 80 from BEWOHNER"));
        db.commit();
        db.close();
        return path;
    }();
    return file;
}

// A fresh copy of the database for each round, with the data modules on it.
struct Runde : bench::Runde {
    std::unique_ptr<TU1_DM> u1;
    Runde()
        : bench::Runde(databaseFile())
    {
        u1 = std::make_unique<TU1_DM>(dm->mainDatabase);
        Vars->MahnTage1 = 10;
        // the pages in the cache for both
        dm->mainDatabase.scalar(QStringLiteral("select count(*) from BEWOHNER"));
        dm->mainDatabase.scalar(QStringLiteral("select count(*), sum(BETRAG1) from STAFFELVZ"));
    }
    ~Runde() override { u1.reset(); }
};

// What a run leaves: the month's debit rows (every column but the number) and the month marks.
const QString kSollzeilen = QStringLiteral(
    "select ONRSOLL, ONRHABEN, KSOLL, KHABEN, ARTSOLL, ARTHABEN, KSTRSOLL, KSTRHABEN, DATUM, WDATUM, BETRAG, MWST, TEXT, "
    "OPBETRAG, LASTBANK, LASTERZEUGT, MAHNSTUFE, ZZDATUM, NICHTUMLEGEN, GN, iif(SPLITNR is null, 0, 1), "
    "iif(OPNR = BNR, 0, 1) from BUCHUNG where KSOLL >= 100000 and DATUM >= '2010-05-01' and DATUM < '2010-06-01' "
    "order by ONRSOLL, KSOLL, KHABEN, DATUM, TEXT, BETRAG, OPBETRAG");
const QString kMarken = QStringLiteral("select ONR, JAHR, SMONAT from SOLLGEST order by ONR, JAHR");

int zaehlen(Database& db)
{
    return db.scalar(QStringLiteral("select count(*) from BUCHUNG where KSOLL>=100000 and DATUM>='2010-05-01' and DATUM<'2010-06-01'")).toInt();
}

// The run as the dialog starts it for all houses, May 2010.
int programmLauf(Runde& r)
{
    Sollstellungslauf lauf(r.dm->mainDatabase, *r.vars, *r.dm, *r.u1, r.u1->ASollMemData);
    lauf.Monat = 5;
    lauf.Jahr = 2010;
    lauf.AlleHaeuser = true;
    for (int onr = 1; onr <= kHaeuser; ++onr)
        lauf.HausListe.append(onr);
    if (lauf.Sollstellen(QString()) != Sollstellungslauf::Ausgang::Erstellt)
        return 0;
    return lauf.Anzahl();
}

// A line of the run's result list.
struct Ergebnis {
    int onr, knr;
    QDate datum;
    QString text, lastschrift;
    double betrag;
};

// The same run the plain way: the month marks of the houses read in one select,
// per house (one unit of work each) its mark written, its payment kinds, its
// tenants and each tenant's graduated amounts read by prepared selects, the
// amount of each kind from the latest step on or before the date, and the debit
// position written by the posting routine; the result list kept in memory.
int referenzLauf(Runde& r)
{
    Database& db = r.dm->mainDatabase;
    TVars& vars = *r.vars;
    const QDate erster(2010, 5, 1), letzter(2010, 5, 31);
    QHash<int, QString> marken;
    {
        Query q(db, QStringLiteral("select ONR, SMONAT from SOLLGEST where JAHR = 2010"));
        q.exec();
        while (q.next())
            marken.insert(q.value(0).toInt(), q.value(1).toString());
    }
    Query haeuser(db, QStringLiteral("select ONR, LEVBANKNR from OBJEKTE where ONR <> 0 order by ONR"));
    Query marke(db, QStringLiteral("update or insert into SOLLGEST (ONR, JAHR, SMONAT) values (:ONR, 2010, :S) matching (ONR, JAHR)"));
    Query mieter(db, QStringLiteral("select B.KNR, B.VBEGINN, B.VENDE, B.BEWSTATUS, B.SOLLTAG, B.BLASTJA, B.BMWSTAUSW, "
                                    "B.BMWSTSATZ, B.BNAME, B.BVNAME, W.EBEZ from BEWOHNER B join WOHNUNG W on W.ONR = B.ONR "
                                    "and W.ENR = B.ENR where B.ONR = :ONR order by B.KNR"));
    Query staffel(db, QStringLiteral("select ZPOS, DATUM1, BETRAG1, DATUM2, BETRAG2, DATUM3, BETRAG3, DATUM4, BETRAG4, DATUM5, "
                                     "BETRAG5, DATUM6, BETRAG6, DATUM7, BETRAG7, DATUM8, BETRAG8, DATUM9, BETRAG9, DATUM10, "
                                     "BETRAG10 from STAFFELVZ where ONR = :ONR and KNR = :KNR"));
    Buchungsroutinen routinen(db, vars);
    QList<std::pair<int, int>> liste;
    haeuser.exec();
    while (haeuser.next())
        liste.append({haeuser.value(0).toInt(), haeuser.isNull(1) ? -1 : haeuser.value(1).toInt()});
    QList<Ergebnis> ergebnis;
    for (const auto& [onr, levBank] : liste) {
        UnitOfWork uow(db);
        QString s = marken.value(onr, QStringLiteral("000000000000"));
        s[4] = u'1';
        marke.bind(QStringLiteral("ONR"), onr);
        marke.bind(QStringLiteral("S"), s);
        marke.exec();
        vars.LoadVZArten(onr, db);
        TVorauszArten& arten = vars.VZMieter;
        for (size_t i = 1; i <= 8; ++i)
            arten.Belegt[i] = arten.Belegt[i] && Sollstellungslauf::ZahlungFaellig(arten.Soll[i], arten.Monat[i], 5);
        mieter.bind(QStringLiteral("ONR"), onr);
        mieter.exec();
        while (mieter.next()) {
            if (mieter.value(3).toInt() == 1 || (!mieter.isNull(1) && mieter.value(1).toDate() > erster)
                || (!mieter.isNull(2) && mieter.value(2).toDate() < letzter))
                throw std::logic_error("the bench's tenants stay the whole month");
            const int knr = mieter.value(0).toInt();
            const QDate datum(2010, 5, mieter.value(4).toInt());
            Sollstellung p;
            p.ONR = onr;
            p.KNR = knr;
            staffel.bind(QStringLiteral("ONR"), onr);
            staffel.bind(QStringLiteral("KNR"), knr);
            staffel.exec();
            while (staffel.next()) {
                const int pos = staffel.value(0).toInt();
                if (pos < 1 || pos > 8 || !arten.Belegt[size_t(pos)])
                    continue;
                QDate ab;
                for (int k = 0; k < 10; ++k) {
                    const QDate d = staffel.value(1 + 2 * k).toDate();
                    if (d.isValid() && d <= erster && (!ab.isValid() || d > ab)) {
                        ab = d;
                        p.Betraege[size_t(pos)] = Money::Round2(staffel.value(2 + 2 * k).toDouble());
                    }
                }
            }
            staffel.close();
            for (int i = 1; i <= 8; ++i)
                p.Total += p.Betraege[size_t(i)];
            p.Total = Money::Round2(p.Total);
            if (p.Total == 0.0)
                continue;
            p.Datum = datum;
            p.Gewerblich = mieter.value(6).toString();
            p.MwstIndex = mieter.value(7).toInt();
            p.IsLastschr = mieter.value(5).toString();
            p.Text = QStringLiteral("Miete 05.10 ") + mieter.value(8).toString() + u' ' + mieter.value(9).toString()
                     + QStringLiteral(", ") + mieter.value(10).toString();
            p.LastBank = levBank;
            p.VZArten = arten;
            routinen.SollstellungBuchen(p);
            ergebnis.append({onr, knr, datum, p.Text.left(80), p.IsLastschr, p.Total});
        }
        mieter.close();
        uow.commit();
    }
    return int(ergebnis.size());
}

}

// The run and its reference in interleaved rounds, each on a fresh copy; what
// both left (debit rows and month marks) is compared once after the rounds.
static void BM_SollstellungslaufImWechsel(benchmark::State& state)
{
    std::unique_ptr<Runde> programm, referenz;
    int nProgramm = 0, nReferenz = 0;
    bench::imWechsel(
        state, "monthly debit run, 100 houses x 50 tenants", [&] { nProgramm = programmLauf(*programm); },
        [&] { nReferenz = referenzLauf(*referenz); }, 1.2,
        [&](bool istProgramm) {
            auto& r = istProgramm ? programm : referenz;
            r.reset();
            r = std::make_unique<Runde>();
        },
        // The shared machine runs whole rounds fast or slow (0.95 against 1.5 s):
        // the goal holds for the median of each round's own ratio.
        {}, bench::Median::DerRunden);
    if (!programm || !referenz)
        return;
    if (nProgramm != kHaeuser * kMieter || nProgramm != nReferenz)
        bench::verschiedeneErgebnisse(QStringLiteral("the run made %1 debit positions, the reference %2").arg(nProgramm).arg(nReferenz));
    for (const QString& sql : {kSollzeilen, kMarken}) {
        const QString unterschied = bench::ersterUnterschied(bench::zeilenAlsText(programm->dm->mainDatabase, sql),
                                                             bench::zeilenAlsText(referenz->dm->mainDatabase, sql));
        if (!unterschied.isEmpty())
            bench::verschiedeneErgebnisse(QStringLiteral("debit run and reference: ") + unterschied);
    }
    state.counters["posten"] = nProgramm;
    state.counters["zeilen"] = zaehlen(programm->dm->mainDatabase);
    // the globals belong to the round made last
    referenz.reset();
    programm.reset();
}
BENCHMARK(BM_SollstellungslaufImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(31);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}

// The monthly items of special-property contracts over 100 houses with 20
// contracts each (rent credit, fee, house money and reserve per contract)
// beside a bare run that does the same work with plain prepared statements:
// it reads the month marks and the contracts of the month with their owner,
// unit and current tenant (the look-ups the run makes, as one select), writes
// the same SEVMIETEN rows, voucher counters, processed months and month marks,
// and commits per house as the run does, in interleaved rounds on fresh copies.
// Both leave the same rows, compared once before the rounds (a difference ends
// the program).
#include "bench/support/BenchMain.h"
#include "bench/support/FirmDatabase.h"
#include "bench/support/Runde.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "specialproperty/SEVAutomatischeSollstellung.h"

#include <QFile>
#include <QHash>
#include <QLocale>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <stdexcept>
#include <vector>

using namespace domv;

namespace {

constexpr int kHaeuser = 100;
constexpr int kVertraege = 20;
constexpr int kPostenJeVertrag = 4;

// The firm database with one owner person and a contract per unit: a fixed rent
// of 500, 4.25 % fee of the rent received (at least 30, plus VAT), house money of
// 300 a month and a 5 % reserve up to 50.
QString databaseFile()
{
    static QTemporaryDir dir;
    static const QString file = [] {
        bench::FirmSize size;
        size.houses = kHaeuser;
        size.unitsPerHouse = kVertraege;
        size.bookings = 20000;
        const QString path = dir.path() + QStringLiteral("/sev.fdb");
        QFile::copy(bench::firmDatabase(size), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        Database db;
        db.open(path);
        db.execute(QStringLiteral("update or insert into EIGADR (EIGNR, ENAME, EVNAME) values (1, 'Eigentümer', 'Erna') matching (EIGNR)"));
        db.execute(QStringLiteral(
            "insert into SEVERTRAG (ONR, SEVKNR, EIGKNR, EIGNR, MIETBERECHNUNG, MIETGARANTIEART, MIETVZARTEN, MIETFESTBETRAG, "
            "VERWPROZDERMETE, VERWVZARTEN, VERWPROZART, VERWPROZMINBETRAG, VERWPROZMAXBETRAG, VERWPROZARTLS, VERWFESTBETRAGLS, "
            "VERWMWSTSATZ, HGWEG, HGBETRAG, HGSOLL, HGMONAT, HGAKTION, SRLART, SRLPROZ, SRLPROZMAXBETRAG, DATUMVON, DATUMBIS, BELEGNR) "
            "select ONR, KNR + 200000, KNR + 100000, 1, 2, 0, 1, 500, 4.25, 1, 1, 30, 60, 1, 15, 1, 1, 300, 0, 0, 0, 0, 5, 50, "
            "'1753-01-01', '5000-12-31', 0 from BEWOHNER where KNR between 100000 and 199999 and mod(KNR, 100) = 0"));
        db.commit();
        db.close();
        return path;
    }();
    return file;
}

struct Runde : bench::Runde {
    Runde()
        : bench::Runde(databaseFile())
    {
        Vars->MwStSatz[2] = 0.19;
        Vars->SEVEinnahmeArten = {QStringLiteral("Mietgutschrift")};
        dm->mainDatabase.scalar(QStringLiteral("select count(*) from SEVERTRAG"));
        dm->mainDatabase.scalar(QStringLiteral("select count(*) from BUCHUNG"));
    }
};

int zaehlen(Database& db)
{
    return db.scalar(QStringLiteral("select count(*) from SEVMIETEN")).toInt();
}

constexpr int kMonat = 5;
constexpr int kJahr = 2024;
const QDate kDatum(2024, 5, 3);

// What a run leaves: the items, the contracts' voucher counters and processed
// months, the month marks; one line per row, in a fixed order.
QStringList geschrieben(Database& db)
{
    QStringList zeilen;
    const char* selects[] = {
        "select ONR, SEVKNR, BELEGNR, KNR, DATUM, BETRAG, TEXT, JAHRMONAT, STATUS, SEVBANKNR, BUCHDATUM, MWST, LIEFKNR, LBNR "
        "from SEVMIETEN order by ONR, SEVKNR, BELEGNR, BNR",
        "select ONR, SEVKNR, BELEGNR, LETZTJAHRMON from SEVERTRAG order by ONR, SEVKNR",
        "select ONR, JAHR, SMONAT from SEVSOLLGEST order by ONR, JAHR",
    };
    for (const char* sql : selects) {
        Query q(db, QString::fromLatin1(sql));
        q.exec();
        while (q.next()) {
            QStringList felder;
            for (int i = 0; i < q.columnCount(); ++i)
                felder << (q.isNull(i) ? QStringLiteral("<null>") : q.value(i).toString());
            zeilen << felder.join(u'|');
        }
    }
    return zeilen;
}

// The program's run over every house of the firm.
void programmLaufen(Runde& runde)
{
    SEVAutomatischeSollstellung lauf(runde.dm->mainDatabase, *runde.vars, *runde.dm);
    lauf.Monat = kMonat;
    lauf.Jahr = kJahr;
    lauf.DatumText = kDatum.toString(QStringLiteral("dd.MM.yyyy"));
    lauf.AlleObjekte = true;
    for (int onr = 1; onr <= kHaeuser; ++onr)
        lauf.HausListe.append(onr);
    if (lauf.AutomatischeSollstellung(false) != SEVAutomatischeSollstellung::Ausgang::Erstellt || lauf.Anzahl() != kHaeuser * kVertraege)
        throw std::runtime_error("the run did not process every contract");
}

// The bare run for the contracts of this firm (a fixed rent, a percentage fee of
// it with minimum, maximum and VAT while the unit is let, a fixed vacancy fee,
// house money every month and a percentage reserve up to a maximum).
void referenzLaufen(Database& db, const TVars& vars)
{
    const QDate von(kJahr, kMonat, 1);
    const QDate bis(kJahr, kMonat, von.daysInMonth());
    const int jahrMonat = kJahr * 100 + kMonat;
    const QString monatKurz = QStringLiteral("%1.%2").arg(kMonat, 2, 10, QLatin1Char('0')).arg(kJahr % 100, 2, 10, QLatin1Char('0'));
    const QString monatLang = QLocale(QLocale::German).standaloneMonthName(kMonat, QLocale::LongFormat) + u' ' + QString::number(kJahr);
    const QString mietgutschrift = vars.SEVEinnahmeArten.value(0) + QStringLiteral(" für Monat ") + monatLang;

    // The month marks of the year, read once.
    QHash<int, QString> marken;
    {
        Query q(db, QStringLiteral("select ONR, SMONAT from SEVSOLLGEST where JAHR=:J"));
        q.bind(QStringLiteral("J"), kJahr);
        q.exec();
        while (q.next())
            marken.insert(q.value(0).toInt(), q.value(1).toString());
    }

    // The contracts of the month with their owner, unit and current tenant.
    struct Vertrag {
        int onr, sevknr, beleg;
        QVariant bank;
        double miete, prozent;
        QVariant minimum, maximum;
        int mwst;
        double leerstand;
        int hgsoll;
        double hausgeld, srlProzent;
        QVariant srlMaximum;
        QString bezeichnung;
        bool vermietet;
    };
    std::vector<Vertrag> vertraege;
    {
        Query q(db, QStringLiteral(
                        "select S.ONR, S.SEVKNR, S.BELEGNR, S.SEVBANKNR, S.MIETFESTBETRAG, S.VERWPROZDERMETE, S.VERWPROZMINBETRAG, "
                        "S.VERWPROZMAXBETRAG, S.VERWMWSTSATZ, S.VERWFESTBETRAGLS, S.HGSOLL, S.HGBETRAG, S.SRLPROZ, S.SRLPROZMAXBETRAG, "
                        "A.ENAME, A.EVNAME, W.EBEZ, B.VBEGINN, B.VENDE, B.BEWSTATUS, B.KNR from SEVERTRAG S "
                        "left join EIGADR A on A.EIGNR=S.EIGNR left join WOHNUNG W on W.ONR=S.ONR and W.ENR=(S.SEVKNR-300000)/100 "
                        "left join BEWOHNER B on B.ONR=S.ONR and B.KNR=S.SEVKNR-200000 "
                        "where S.DATUMVON<=:BIS and S.DATUMBIS>=:VON order by S.ONR, S.EIGKNR"));
        q.bind(QStringLiteral("VON"), von);
        q.bind(QStringLiteral("BIS"), bis);
        q.exec();
        while (q.next()) {
            Vertrag v;
            v.onr = q.value(0).toInt();
            v.sevknr = q.value(1).toInt();
            v.beleg = q.value(2).toInt();
            v.bank = q.value(3);
            v.miete = q.value(4).toDouble();
            v.prozent = q.value(5).toDouble();
            v.minimum = q.value(6);
            v.maximum = q.value(7);
            v.mwst = q.isNull(8) ? -1 : q.value(8).toInt();
            v.leerstand = q.value(9).toDouble();
            v.hgsoll = q.value(10).toInt();
            v.hausgeld = q.value(11).toDouble();
            v.srlProzent = q.value(12).toDouble();
            v.srlMaximum = q.value(13);
            v.bezeichnung = TVars::KNRToStr(v.sevknr) + u' ' + q.value(14).toString().trimmed() + u' '
                            + q.value(15).toString().trimmed() + QStringLiteral(", ") + q.value(16).toString().trimmed();
            const QDate beginn = q.value(17).toDate();
            const QDate ende = q.isNull(18) ? QDate(9999, 1, 1) : q.value(18).toDate();
            v.vermietet = !q.isNull(20) && !(ende < von) && !(beginn.isValid() && beginn > bis) && (q.isNull(19) || q.value(19).toInt() == 0);
            vertraege.push_back(std::move(v));
        }
    }

    Query posten(db, QStringLiteral("insert into SEVMIETEN (BNR, ONR, KNR, SEVKNR, DATUM, BELEGNR, BETRAG, TEXT, JAHRMONAT, STATUS, "
                                    "SEVBANKNR, BUCHDATUM) values (gen_id(SEVMIETEN_BNR_GEN, 1), :ONR, :KNR, :SEVKNR, :DATUM, :BELEGNR, "
                                    ":BETRAG, :TEXT, :JAHRMONAT, :STATUS, :SEVBANKNR, :BUCHDATUM)"));
    Query zaehler(db, QStringLiteral("update SEVERTRAG set BELEGNR=:B, LETZTJAHRMON=:J where ONR=:ONR and SEVKNR=:S"));
    Query marke(db, QStringLiteral("update or insert into SEVSOLLGEST (ONR, JAHR, SMONAT) values (:ONR, :JAHR, :S) matching (ONR, JAHR)"));
    const QVariant datum(kDatum);
    for (size_t i = 0; i < vertraege.size();) {
        const int haus = vertraege[i].onr;
        UnitOfWork uow(db);
        QString s = marken.value(haus, QStringLiteral("000000000000"));
        s[kMonat - 1] = u'1';
        marke.bind(QStringLiteral("ONR"), haus);
        marke.bind(QStringLiteral("JAHR"), kJahr);
        marke.bind(QStringLiteral("S"), s);
        marke.exec();
        for (; i < vertraege.size() && vertraege[i].onr == haus; ++i) {
            const Vertrag& v = vertraege[i];
            int beleg = v.beleg;
            auto schreiben = [&](int knr, double betrag, const QString& text, const QVariant& status, bool gebucht) {
                posten.bind(QStringLiteral("ONR"), v.onr);
                posten.bind(QStringLiteral("KNR"), knr);
                posten.bind(QStringLiteral("SEVKNR"), v.sevknr);
                posten.bind(QStringLiteral("DATUM"), datum);
                posten.bind(QStringLiteral("BELEGNR"), ++beleg);
                posten.bind(QStringLiteral("BETRAG"), Money::Round2(betrag));
                posten.bind(QStringLiteral("TEXT"), text.left(70));
                posten.bind(QStringLiteral("JAHRMONAT"), jahrMonat);
                posten.bind(QStringLiteral("STATUS"), status);
                posten.bind(QStringLiteral("SEVBANKNR"), v.bank);
                posten.bind(QStringLiteral("BUCHDATUM"), gebucht ? datum : QVariant());
                posten.exec();
            };
            const double r = v.miete;
            if (r != 0.0)
                schreiben(60, r, mietgutschrift, QVariant(), true);
            double f = v.leerstand;
            if (v.vermietet) {
                f = r == 0.0 || v.prozent == 0.0 ? 0.0 : v.prozent / 100.0 * r;
                if (f != 0.0 && !v.minimum.isNull() && v.minimum.toDouble() > f)
                    f = v.minimum.toDouble();
                else if (f != 0.0 && !v.maximum.isNull() && v.maximum.toDouble() < f)
                    f = v.maximum.toDouble();
            }
            if (f != 0.0 && v.mwst >= 0 && v.mwst <= 7)
                f = f * (1.0 + vars.MwStSatz[size_t(v.mwst + 1)]);
            f = Money::Round2(f);
            if (f != 0.0)
                schreiben(50, f, QStringLiteral("Verwaltervergütung ") + monatKurz + u' ' + v.bezeichnung, 0, false);
            const double h = v.hgsoll == 0 ? v.hausgeld : 0.0;
            if (r < h)
                throw std::runtime_error("the bare run does not cover a shortfall of the house money");
            if (h != 0.0)
                schreiben(51, h, QStringLiteral("Hausgeld an WEG ") + monatKurz + u' ' + v.bezeichnung, 0, false);
            double sr = v.srlProzent > 0 && r > 0 ? v.srlProzent / 100.0 * r : 0.0;
            if (!v.srlMaximum.isNull() && v.srlMaximum.toDouble() < sr)
                sr = v.srlMaximum.toDouble();
            if (r > sr && sr != 0.0 && Money::Round2(sr) != 0.0)
                schreiben(52, sr, QStringLiteral("Sonderrücklage ") + monatKurz + u' ' + v.bezeichnung, 10, true);
            zaehler.bind(QStringLiteral("B"), beleg);
            zaehler.bind(QStringLiteral("J"), jahrMonat);
            zaehler.bind(QStringLiteral("ONR"), v.onr);
            zaehler.bind(QStringLiteral("S"), v.sevknr);
            zaehler.exec();
        }
        uow.commit();
    }
}

// The rows each side left in its first round; whichever runs second compares.
}

// The program and the same work done bare, in interleaved rounds on fresh
// copies; their rows compared once before the rounds.
static void BM_SEVSollstellungImWechsel(benchmark::State& state)
{
    // The questions and the final message answer themselves.
    setMessageHandler([](const Message& m) { return m.buttons.testFlag(MsgButton::Yes) ? int(mrYes) : int(mrOk); });
    constexpr int kAlle = kHaeuser * kVertraege * kPostenJeVertrag;
    QStringList p, r;
    {
        Runde runde;
        programmLaufen(runde);
        if (zaehlen(runde.dm->mainDatabase) != kAlle)
            bench::verschiedeneErgebnisse(QStringLiteral("the program did not write every item"));
        p = geschrieben(runde.dm->mainDatabase);
    }
    {
        Runde runde;
        referenzLaufen(runde.dm->mainDatabase, *runde.vars);
        r = geschrieben(runde.dm->mainDatabase);
    }
    if (const QString u = bench::ersterUnterschied(p, r); !u.isEmpty())
        bench::verschiedeneErgebnisse(u);
    std::unique_ptr<Runde> runde;
    bench::imWechsel(
        state, "BM_SEVSollstellungImWechsel", [&] { programmLaufen(*runde); },
        [&] { referenzLaufen(runde->dm->mainDatabase, *runde->vars); }, 1.2,
        [&](bool) {
            runde.reset();
            runde = std::make_unique<Runde>();
        },
        [&] {
            if (zaehlen(runde->dm->mainDatabase) != kAlle)
                bench::verschiedeneErgebnisse(QStringLiteral("a round did not write every item"));
            runde.reset();
        });
    setMessageHandler({});
    state.SetItemsProcessed(state.iterations() * kHaeuser * kVertraege);
}
BENCHMARK(BM_SEVSollstellungImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(15);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}

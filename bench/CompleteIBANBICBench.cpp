// Completing BIC and IBAN of 20,000 tenants from a bank directory of 6,000 banks
// (the whole run over the eight tables, with its work estimate and a commit per
// table) beside the same run bare: the directory read once, each table's rows
// read, BIC looked up and IBAN computed in plain code, the changed rows written
// by one prepared update, a commit per table; interleaved rounds.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "receivables/Bankverzeichnis.h"

#include <QHash>
#include <benchmark/benchmark.h>
#include <vector>

using namespace domv;

namespace {
constexpr int kBanken = 6000;
constexpr int kMieter = 20000;
constexpr double kZiel = 1.2;

QString blz(int i) { return QString::number(10000000 + i * 7); }

void fillBanksAndTenants(Database& db)
{
    Query bank(db, QStringLiteral("insert into ONLBBLZ (LAND, BLZ, BIC, BANK) values (1, :BLZ, :BIC, :BANK)"));
    for (int i = 0; i < kBanken; ++i) {
        bank.bind(QStringLiteral("BLZ"), blz(i));
        bank.bind(QStringLiteral("BIC"), QStringLiteral("TEST%1DE%2").arg(QChar(u'A' + i % 26)).arg(i % 1000, 3, 10, QLatin1Char('0')));
        bank.bind(QStringLiteral("BANK"), QStringLiteral("Bank Nummer %1").arg(i));
        bank.exec();
    }
    Query mieter(db, QStringLiteral("insert into BEWOHNER (ONR, KNR, BNAME, BBLZ, BKONTO) values (:ONR, :KNR, :N, :BLZ, :KTO)"));
    for (int i = 0; i < kMieter; ++i) {
        mieter.bind(QStringLiteral("ONR"), 1 + i / 200);
        mieter.bind(QStringLiteral("KNR"), 100000 + (i % 200 + 1) * 100);
        mieter.bind(QStringLiteral("N"), QStringLiteral("Mieter %1").arg(i));
        // every tenth bank code is not in the directory
        mieter.bind(QStringLiteral("BLZ"), i % 10 == 9 ? QStringLiteral("99999999") : blz(i % kBanken));
        mieter.bind(QStringLiteral("KTO"), QString::number(1000000 + i * 13));
        mieter.exec();
    }
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("bench.fdb"), fillBanksAndTenants);
}

struct Verbindung {
    TMain_DM dm;
    Verbindung() { dm.mainDatabase.open(databaseFile()); }
    Database& db() { return dm.mainDatabase; }
    // Every run starts from tenants without BIC and IBAN.
    void leeren()
    {
        db().execute(QStringLiteral("update BEWOHNER set BBIC=null, BIBAN=null"));
        db().commitRetaining();
    }
};

// The tables that hold bank details: key columns, bank code, BIC, account, IBAN.
struct Tabelle {
    const char *name, *schluessel1, *schluessel2, *blz, *bic, *konto, *iban;
};
const Tabelle kTabellen[] = {
    {"BANKEN", "NR", "", "BLZ", "BIC", "KONTO", "IBAN"},
    {"BEWOHNER", "ONR", "KNR", "BBLZ", "BBIC", "BKONTO", "BIBAN"},
    {"EIGADR", "EIGNR", "", "EBLZ", "EBIC", "EKONTO", "EIBAN"},
    {"LIEFERAN", "KNR", "", "BLZ", "BIC", "KONTO", "IBAN"},
    {"AUFTRAG", "ANR", "", "EMPFBLZ", "EMPFBIC", "EMPFKONTO", "EMPFIBAN"},
    {"AUFTRAG", "ANR", "", "AGEBERBLZ", "AGEBERBIC", "AGEBERKONTO", "AGEBERIBAN"},
    {"VERWALTER", "NR", "", "BLZ", "BIC", "KONTO", "IBAN"},
    {"BANKORT", "BANK", "", "BLZ", "BIC", "", ""},
};

QString ziffern(const QString& s)
{
    QString r;
    r.reserve(s.size());
    for (QChar c : s)
        if (c >= u'0' && c <= u'9')
            r += c;
    return r;
}

// A German or Austrian IBAN from bank code and account (check digits by mod 97),
// in groups of four; empty when they do not make one.
QString iban(int land, const QString& blz, const QString& konto)
{
    const char* code = land == 1 ? "DE" : land == 2 ? "AT" : nullptr;
    if (!code)
        return {};
    const int kontoBreite = land == 1 ? 10 : 11, blzBreite = land == 1 ? 8 : 5;
    const QString k = ziffern(konto), b = ziffern(blz);
    if (k.isEmpty() || b.size() != blzBreite || k.size() > kontoBreite)
        return {};
    const QString bban = b + QString(kontoBreite - k.size(), u'0') + k;
    int rest = 0;
    for (QChar c : bban)
        rest = (rest * 10 + c.unicode() - '0') % 97;
    for (const char* c = code; *c; ++c)
        rest = (rest * 100 + (*c - 'A' + 10)) % 97;
    rest = rest * 100 % 97;
    const int pruef = 98 - rest;
    QString s = QLatin1String(code) + QChar(u'0' + pruef / 10) + QChar(u'0' + pruef % 10) + bban;
    for (int pos = 4; pos < s.size() && s.size() < 34; pos += 5)
        s.insert(pos, u' ');
    return s;
}

// The same run bare: the directory read once into a hash by bank code, each
// table's rows with bank details counted (the run's work estimate) and read,
// an empty BIC taken from the directory and an empty IBAN computed, the changed
// rows written by one prepared update, a commit per table.
void bareErgaenzen(Database& db)
{
    struct Bank {
        QString bic;
        int land;
    };
    QHash<qint64, Bank> verzeichnis;
    QHash<QString, int> landNachBic;
    {
        Query q(db, QStringLiteral("select LAND, BLZ, BIC from ONLBBLZ order by LAND, BLZ"));
        q.exec();
        while (q.next()) {
            const QString bic = q.value(2).toString().trimmed();
            bool ok = false;
            const qint64 nr = ziffern(q.value(1).toString()).toLongLong(&ok);
            if (ok && !verzeichnis.contains(nr))
                verzeichnis.insert(nr, {bic, q.value(0).toInt()});
            if (!bic.isEmpty() && !landNachBic.contains(bic))
                landNachBic.insert(bic, q.value(0).toInt());
        }
    }
    int gesamt = 0;
    for (const Tabelle& t : kTabellen) {
        gesamt += db.scalar(QStringLiteral("select count(*) from %1 where %2 is not null").arg(QLatin1String(t.name), QLatin1String(t.blz))).toInt();
        if (*t.konto)
            gesamt += db.scalar(QStringLiteral("select count(*) from %1 where %2 is not null").arg(QLatin1String(t.name), QLatin1String(t.konto))).toInt();
    }
    benchmark::DoNotOptimize(gesamt);
    for (const Tabelle& t : kTabellen) {
        UnitOfWork uow(db);
        const bool zwei = *t.schluessel2, mitKonto = *t.konto;
        struct Aenderung {
            QVariant k1, k2;
            QString bic, iban;
        };
        std::vector<Aenderung> aenderungen;
        {
            QString sql = QStringLiteral("select %1, %2, %3, %4").arg(QLatin1String(t.schluessel1), QLatin1String(zwei ? t.schluessel2 : t.schluessel1), QLatin1String(t.blz), QLatin1String(t.bic));
            if (mitKonto)
                sql += QStringLiteral(", %1, %2").arg(QLatin1String(t.konto), QLatin1String(t.iban));
            Query q(db, sql + QStringLiteral(" from %1 where %2 is not null").arg(QLatin1String(t.name), QLatin1String(t.blz)));
            q.exec();
            while (q.next()) {
                const QString blz = q.value(2).toString().trimmed();
                if (blz.isEmpty())
                    continue;
                const QString bicAlt = q.value(3).toString().trimmed();
                const QString ibanAlt = mitKonto ? q.value(5).toString().trimmed() : QString();
                QString bic = bicAlt, neu = ibanAlt;
                bool ok = false;
                const qint64 nr = ziffern(blz).toLongLong(&ok);
                const auto bank = ok ? verzeichnis.constFind(nr) : verzeichnis.constEnd();
                if (bic.isEmpty() && bank != verzeichnis.constEnd())
                    bic = bank->bic;
                const QString konto = mitKonto ? q.value(4).toString().trimmed() : QString();
                if (mitKonto && neu.isEmpty() && !konto.isEmpty()) {
                    int land = bank != verzeichnis.constEnd() ? bank->land : 0;
                    if (const auto b = landNachBic.constFind(bic); !bic.isEmpty() && b != landNachBic.constEnd())
                        land = *b;
                    neu = iban(land, blz, konto);
                }
                if (bic != bicAlt || neu != ibanAlt)
                    aenderungen.push_back({q.value(0), q.value(1), bic, neu});
            }
        }
        if (!aenderungen.empty()) {
            QString sql = QStringLiteral("update %1 set %2 = :BIC").arg(QLatin1String(t.name), QLatin1String(t.bic));
            if (mitKonto)
                sql += QStringLiteral(", %1 = :IBAN").arg(QLatin1String(t.iban));
            sql += QStringLiteral(" where %1 = :K1").arg(QLatin1String(t.schluessel1));
            if (zwei)
                sql += QStringLiteral(" and %1 = :K2").arg(QLatin1String(t.schluessel2));
            Query u(db, sql);
            for (const Aenderung& a : aenderungen) {
                u.bind(QStringLiteral("BIC"), a.bic.isEmpty() ? QVariant() : QVariant(a.bic));
                if (mitKonto)
                    u.bind(QStringLiteral("IBAN"), a.iban.isEmpty() ? QVariant() : QVariant(a.iban));
                u.bind(QStringLiteral("K1"), a.k1);
                if (zwei)
                    u.bind(QStringLiteral("K2"), a.k2);
                u.exec();
            }
        }
        uow.commit();
    }
}

QStringList ergebnis(Database& db)
{
    return bench::zeilenAlsText(db, QStringLiteral("select ONR, KNR, BBIC, BIBAN from BEWOHNER order by ONR, KNR"));
}

}

// The run and its bare counterpart in interleaved rounds, each from tenants
// without BIC and IBAN (reset outside the timing); the tenants' rows compared once.
static void BM_CompleteIBANBICImWechsel(benchmark::State& state)
{
    Verbindung v;
    Fortschritt f;
    int schritte = 0;
    f.beginnen = [](const QString&, int) {};
    f.schritt = [&schritte] { ++schritte; };
    v.leeren();
    Bankverzeichnis::CompleteIBANBIC(v.db(), f);
    const QStringList p = ergebnis(v.db());
    const int ohneIban = v.db().scalar(QStringLiteral("select count(*) from BEWOHNER where BIBAN is null")).toInt();
    v.leeren();
    bareErgaenzen(v.db());
    if (const QString u = bench::ersterUnterschied(p, ergebnis(v.db())); !u.isEmpty())
        bench::verschiedeneErgebnisse(u);
    if (ohneIban != kMieter / 10)
        bench::verschiedeneErgebnisse(QStringLiteral("tenants without IBAN: only those of unknown bank codes"));
    bench::imWechsel(
        state, "BIC and IBAN of 20,000 tenants", [&] { Bankverzeichnis::CompleteIBANBIC(v.db(), f); },
        [&] { bareErgaenzen(v.db()); }, kZiel, [&](bool) { v.leeren(); });
    state.SetItemsProcessed(state.iterations() * kMieter);
}
BENCHMARK(BM_CompleteIBANBICImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}

// A DTAUS and a SEPA run of 10,000 transfer orders from two paying accounts (the
// file built, written under a temporary name and put in place, a UEBDTA row per
// transfer and per collector, every order marked as written, one unit of work)
// beside a bare reference in the same run doing the same work: the same rows
// inserted and the same orders marked by one prepared statement each, and the
// same bytes written with a plain QFile under a temporary name, flushed to the
// disk before the commit and renamed after it, as a file that the bank must get
// whenever its rows are committed has to be. Once, outside the timing, the
// reference's rows and file are compared with the program's.
#include "bench/support/SchemaDatabase.h"
#include "core/Messages.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "receivables/DTAUS.h"
#include "receivables/Ueberweisungslauf.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <unistd.h>

using namespace domv;

namespace {
constexpr int kAuftraege = 10000;
const QDate kDatum(2010, 5, 3);

void fillOrders(Database& db)
{
    db.execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, BEZEICHNUNG, INHABER, BLZ, KONTO, BIC, IBAN, KSTAND) values "
                              "(1, 0, 'Giro', 'Commerzbank', 'WEG Lindenhof', '37040044', '532013000', 'COBADEFFXXX', "
                              "'DE89370400440532013000', 0)"));
    db.execute(QStringLiteral("insert into BANKEN (NR, ART, KURZBEZ, BEZEICHNUNG, INHABER, BLZ, KONTO, BIC, IBAN, KSTAND) values "
                              "(2, 0, 'Rücklage', 'Postbank', 'WEG Lindenhof Rücklage', '20010020', '202051', 'PBNKDEFFXXX', "
                              "'DE02120300000000202051', 0)"));
    Query q(db, QStringLiteral(
                    "insert into AUFTRAG (ANR, AART, DATUM, DRUCKEN, BETRAG, EMPF, EMPFBLZ, EMPFKONTO, EMPFBIC, EMPFIBAN, "
                    "AGEBER, AGEBERBANK, AGEBERBLZ, AGEBERKONTO, AGEBERBIC, AGEBERIBAN, BANKNR, VZWECK1, VZWECK2, ONR, KNR, OP) "
                    "select :ANR, 1, :D, 'J', :B, :E, '37050198', :K, 'COLSDE33XXX', 'DE87200500001234567890', INHABER, "
                    "BEZEICHNUNG, BLZ, KONTO, BIC, IBAN, NR, :V1, 'Abrechnung 2009', 1, :KNR, :OP from BANKEN where NR = :BANK"));
    for (int i = 0; i < kAuftraege; ++i) {
        q.bind(QStringLiteral("ANR"), i + 1);
        q.bind(QStringLiteral("D"), kDatum);
        q.bind(QStringLiteral("B"), 10.0 + (i % 997) * 1.37);
        q.bind(QStringLiteral("E"), QStringLiteral("Mieter Müller %1").arg(i));
        q.bind(QStringLiteral("K"), QString::number(1000000 + i));
        q.bind(QStringLiteral("V1"), QStringLiteral("Guthaben Nebenkosten %1").arg(i));
        q.bind(QStringLiteral("KNR"), 100000 + (i % 200 + 1) * 100);
        q.bind(QStringLiteral("OP"), i % 3 == 0 ? QVariant(i) : QVariant());
        q.bind(QStringLiteral("BANK"), i < kAuftraege / 2 ? 1 : 2);
        q.exec();
    }
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("bench.fdb"), fillOrders);
}

struct Verbindung {
    TMain_DM dm;
    QTemporaryDir ziel;
    std::vector<Ueberweisungslauf::Auftrag> auftraege;
    Verbindung()
    {
        // The runs' questions take their default answers; nothing is shown.
        setMessageHandler([](const Message& m) { return defaultAnswer(m.buttons); });
        dm.mainDatabase.open(databaseFile());
        Dataset ds(db(), QStringLiteral("AuftrIBDataSet"), QStringLiteral("select * from auftrag where AART=1 order by BankNR, Datum, Empf"));
        ds.open();
        auftraege = Ueberweisungslauf::auftraege(ds);
    }
    ~Verbindung() { setMessageHandler({}); }
    Database& db() { return dm.mainDatabase; }
    QString ordner() const { return ziel.path() + u'/'; }
    // Every run starts without the rows and files of the last one.
    void leeren()
    {
        db().execute(QStringLiteral("delete from UEBDTA"));
        db().execute(QStringLiteral("update AUFTRAG set DRUCKEN='J'"));
        db().commitRetaining();
        for (const QString& f : QDir(ziel.path()).entryList(QDir::Files))
            QFile::remove(ziel.path() + u'/' + f);
    }
    // The bare reference: the rows of a run and the marks of its orders with one
    // prepared statement each, the bytes with a plain QFile, on the disk before
    // the commit and in place after it.
    void bare(const QByteArray& bytes, const QString& name, bool laufProGruppe)
    {
        UnitOfWork uow(db());
        // Keys from the generator, as every writer of the table must draw them.
        Query q(db(), QStringLiteral("insert into uebdta (NR, GKONTO, TEXT, BETRAG, LBNR, ART, OP, ONR, KNR) "
                                     "values (gen_id(UEBDTA_NR_GEN, 1), :GKONTO, :TEXT, :BETRAG, :LBNR, :ART, :OP, :ONR, :KNR)"));
        Query mark(db(), QStringLiteral("update AUFTRAG set DRUCKEN='N' where ANR=:ANR"));
        int bank = -1;
        double summe = 0;
        int anzahl = 0;
        auto sammler = [&] {
            q.bind(QStringLiteral("GKONTO"), bank);
            q.bind(QStringLiteral("TEXT"), QStringLiteral("Sammel-UEB vom 03.05.2010 (Anzahl: %1)").arg(anzahl));
            q.bind(QStringLiteral("BETRAG"), summe);
            q.bind(QStringLiteral("LBNR"), laufProGruppe ? bank : 1);
            q.bind(QStringLiteral("ART"), 3);
            q.bind(QStringLiteral("OP"), QVariant());
            q.bind(QStringLiteral("ONR"), QVariant());
            q.bind(QStringLiteral("KNR"), QVariant());
            q.exec();
        };
        for (const auto& a : auftraege) {
            if (a.bankNr != bank) {
                if (bank >= 0)
                    sammler();
                bank = a.bankNr;
                summe = 0;
                anzahl = 0;
            }
            q.bind(QStringLiteral("GKONTO"), a.bankNr);
            q.bind(QStringLiteral("TEXT"), a.vzweck1);
            q.bind(QStringLiteral("BETRAG"), a.betrag);
            q.bind(QStringLiteral("LBNR"), laufProGruppe ? bank : 1);
            q.bind(QStringLiteral("ART"), 9);
            q.bind(QStringLiteral("OP"), a.op);
            q.bind(QStringLiteral("ONR"), a.onr);
            q.bind(QStringLiteral("KNR"), a.knr);
            q.exec();
            summe += a.betrag;
            ++anzahl;
        }
        sammler();
        for (const auto& a : auftraege) {
            mark.bind(QStringLiteral("ANR"), a.anr);
            mark.exec();
        }
        const QString ziel = ordner() + name;
        const QString temp = ziel + QStringLiteral(".tmp");
        QFile f(temp);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.flush() || ::fsync(f.handle()) != 0)
            throw std::runtime_error("write failed");
        f.close();
        uow.commit();
        if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(ziel).constData()) != 0)
            throw std::runtime_error("rename failed");
    }
    // The run's rows as the reference and the program must both leave them: the
    // columns the reference writes, in the order of the keys.
    QByteArray zeilenHash()
    {
        QCryptographicHash h(QCryptographicHash::Sha1);
        Query q(db(), QStringLiteral("select GKONTO, TEXT, BETRAG, ART, OP, ONR, KNR from UEBDTA order by NR"));
        q.exec();
        while (q.next()) {
            for (int c = 0; c < 7; ++c)
                h.addData((q.isNull(c) ? QStringLiteral("<null>") : q.value(c).toString()).toUtf8() + '|');
            h.addData("\n");
        }
        h.addData(QByteArray::number(db().scalar(QStringLiteral("select count(*) from AUFTRAG where DRUCKEN='N'")).toInt()));
        return h.result();
    }
    QByteArray datei(const QString& name)
    {
        QFile f(ordner() + name);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};

void laufen(benchmark::State& state, bool sepa, bool bareReferenz)
{
    Verbindung v;
    // One run first: the bytes the reference writes.
    v.leeren();
    const auto erster = sepa ? Ueberweisungslauf::SEPALauf(v.db(), v.auftraege, v.ordner(), kDatum, kDatum)
                             : Ueberweisungslauf::DTAUSLauf(v.db(), v.auftraege, v.ordner(), kDatum, {}, kDatum);
    if (erster.ergebnis != Ueberweisungslauf::Ergebnis::Erstellt) {
        state.SkipWithError("run failed");
        return;
    }
    const QString name = QFileInfo(erster.datei).fileName();
    const QByteArray bytes = v.datei(name);
    // The reference must leave what the program left.
    const QByteArray programmZeilen = v.zeilenHash();
    v.leeren();
    v.bare(bytes, name, !sepa);
    if (v.zeilenHash() != programmZeilen || v.datei(name) != bytes) {
        state.SkipWithError("the reference's rows or file differ from the program's");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        v.leeren();
        state.ResumeTiming();
        if (bareReferenz) {
            v.bare(bytes, name, !sepa);
        } else {
            const auto lauf = sepa ? Ueberweisungslauf::SEPALauf(v.db(), v.auftraege, v.ordner(), kDatum, kDatum)
                                   : Ueberweisungslauf::DTAUSLauf(v.db(), v.auftraege, v.ordner(), kDatum, {}, kDatum);
            if (lauf.ergebnis != Ueberweisungslauf::Ergebnis::Erstellt)
                state.SkipWithError("run failed");
        }
    }
    const int zeilen = v.db().scalar(QStringLiteral("select count(*) from UEBDTA")).toInt();
    if (zeilen != kAuftraege + 2)
        state.SkipWithError("wrong number of UEBDTA rows");
    state.counters["bytes"] = double(bytes.size());
}
}

static void BM_DTAUSLauf(benchmark::State& state) { laufen(state, false, false); }
static void BM_DTAUSBare(benchmark::State& state) { laufen(state, false, true); }
static void BM_SEPALauf(benchmark::State& state) { laufen(state, true, false); }
static void BM_SEPABare(benchmark::State& state) { laufen(state, true, true); }
BENCHMARK(BM_DTAUSBare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DTAUSLauf)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SEPABare)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SEPALauf)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();

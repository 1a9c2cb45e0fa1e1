// The import of a statement file with 10,000 turnovers of one bank account into
// the statement lines, beside a bare import of the same file in the same run:
// the file read and split into lines, the same fields read with plain code, the
// stored lines of the 90 days before read for the duplicate rule (both keys of
// every turnover looked up), each statement's balance checked, the same rows
// and columns written by one prepared insert, one commit; interleaved rounds,
// each on a fresh copy. Once, outside the timing, the rows both leave are
// compared; a difference fails the benchmark.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "core/db/Win1252.h"
#include "receivables/MT940.h"
#include "receivables/MT940Import.h"

#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

using namespace domv;

namespace {

constexpr int kUmsaetze = 10000;
constexpr double kZiel = 1.2;
const QDate kHeute(2024, 6, 30);

// The folder of the statement file, removed before the program ends.
struct Ordner {
    QTemporaryDir dir;
};
Ordner* theOrdner = nullptr;

QTemporaryDir& ordner()
{
    return theOrdner->dir;
}

// Ten statements of a thousand turnovers each, the details wrapped over lines as
// the banks write them; no two turnovers alike.
QString statementFile()
{
    static const QString file = [] {
        const QString path = ordner().path() + QStringLiteral("/umsaetze.sta");
        QByteArray b;
        const QDate start(2024, 1, 2);
        for (int s = 0; s < 10; ++s) {
            b += ":20:STARTUMS\r\n:25:87052000/123456789\r\n:28C:00000/001\r\n:60F:C240101EUR1000,00\r\n";
            for (int i = s * 1000; i < (s + 1) * 1000; ++i) {
                const QDate d = start.addDays(i / 60);
                const QByteArray dt = d.toString(QStringLiteral("yyMMdd")).toLatin1();
                const bool haben = i % 3 != 0;
                b += ":61:" + dt + dt.mid(2) + (haben ? "C" : "D") + QByteArray::number(100 + i % 900) + ","
                    + QByteArray::number(i % 100) + "NTRFNONREF\r\n";
                b += ":86:" + QByteArray(haben ? "166?00GUTSCHRIFT" : "105?00BASISLASTSCHRIFT") + "?109310?20Miete Wohnung "
                    + QByteArray::number(i) + "?21Mietvertrag Nr. " + QByteArray::number(i % 97)
                    + "\r\n?22Lindenstra\xdf" "e 1?30DRESDEFF430?31DE9543080083080202\r\n" + QByteArray::number(1000 + i)
                    + "?32Mieter " + QByteArray::number(i) + "\r\n";
            }
            b += ":62F:C240630EUR1000,00\r\n-\r\n";
        }
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(b);
        return path;
    }();
    return file;
}

QString databaseFile()
{
    return bench::schemaDatabase(QStringLiteral("mt940.fdb"));
}

// A fresh copy of the empty database for each round.
struct Runde {
    QTemporaryDir dir;
    Database db;
    Runde()
    {
        const QString path = dir.path() + QStringLiteral("/runde.fdb");
        QFile::copy(databaseFile(), path);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        db.open(path);
        db.scalar(QStringLiteral("select count(*) from BAUSZUG940"));
    }
};

void programmLaufen(Runde& runde, const QString& datei)
{
    QStringList zeilen;
    MT940::dateiLesen(datei, zeilen);
    MT940Import imp(runde.db, {{QStringLiteral("87052000/123456789"), 1}}, 1, kHeute);
    imp.dateiImportieren(datei, zeilen);
}

// ---- The bare import ---------------------------------------------------------

// Subfields joined as the bank split them: a part filled to its 27 characters
// goes on without a blank.
QString verbinden(const QString* teile, int n)
{
    QString out;
    bool weiter = false;
    for (int i = 0; i < n; ++i) {
        const QString& t = teile[i];
        if (t.isEmpty())
            continue;
        if (weiter) {
            out += t;
        } else {
            while (out.endsWith(u' '))
                out.chop(1);
            qsizetype a = 0;
            while (a < t.size() && t[a] == u' ')
                ++a;
            if (a < t.size()) {
                if (!out.isEmpty())
                    out += u' ';
                out += QStringView(t).mid(a);
            }
        }
        weiter = t.size() >= 27;
    }
    return out.trimmed();
}

QString spalte(const QString& s, int breite)
{
    return s.trimmed().left(breite).trimmed();
}

QVariant oderNull(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// The duplicate key: amount in cents, day, then the texts, without regard to case.
QString schluessel(double betrag, const QDate& datum, const QString& sh, const QString& blz, const QString& konto,
                   const QString& name, const QString& zweck, const QString& kundeBlz, const QString& kundeKonto)
{
    return (QString::number(qRound64(betrag * 100)) + u'|' + QString::number(datum.toJulianDay()) + u'|' + sh.trimmed()
            + u'|' + blz.trimmed() + u'|' + konto.trimmed() + u'|' + name.trimmed() + u'|' + zweck.trimmed() + u'|'
            + kundeBlz.trimmed() + u'|' + kundeKonto.trimmed())
        .toLower();
}

double betragLesen(QStringView t)
{
    QString punkt = t.toString();
    punkt.replace(u',', u'.');
    bool ok = false;
    const double v = punkt.toDouble(&ok);
    if (!ok || t.isEmpty())
        throw std::runtime_error("amount");
    return Money::Round2(v);
}

int jahr(int jj)
{
    int j = 1900 + jj;
    if (j < kHeute.year() - 50)
        j += 100;
    return j;
}

// Reads, checks and writes the file as the import does, in plain code.
int bareImportieren(Database& db, const QString& datei)
{
    QFile f(datei);
    f.open(QIODevice::ReadOnly);
    const QByteArray bytes = f.readAll();
    QStringList zeilen;
    {
        const char* d = bytes.constData();
        qsizetype start = 0;
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            if (d[i] != '\r' && d[i] != '\n')
                continue;
            zeilen << win1252::decode(d + start, i - start);
            if (d[i] == '\r' && i + 1 < bytes.size() && d[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
        if (start < bytes.size())
            zeilen << win1252::decode(d + start, bytes.size() - start);
    }
    // the fields: a line that begins with a tag, and its continuation lines
    QStringList felder;
    for (const QString& z : zeilen) {
        const bool tag = z.size() >= 4 && z[0] == u':' && z[1].isDigit() && z[2].isDigit()
                         && (z[3] == u':' || (z.size() >= 5 && z[3].isUpper() && z[4] == u':'));
        if (tag || z == QLatin1String("-"))
            felder << z;
        else if (!felder.isEmpty())
            felder.last() += z;
    }

    UnitOfWork uow(db);
    Query& ins = db.prepared(QStringLiteral(
        "insert into BAUSZUG940 (NR, STATUS, BETRAG, SH, VERWBLZ, VERWKONTO, NAMEKUNDE, DATUM, VZWECK1, UMSINFO, "
        "KUNDEBLZ, KUNDEKONTO, GEBUCHT, GVC, BKONTOC) values (gen_id(MT940_NR_GEN, 1), 0, :BETRAG, :SH, :VERWBLZ, "
        ":VERWKONTO, :NAMEKUNDE, :DATUM, :VZWECK1, :UMSINFO, :KUNDEBLZ, :KUNDEKONTO, 'N', :GVC, :BKONTOC)"));
    QSet<QString> gespeichert;
    bool gelesen = false;
    QString blz, konto;
    bool bekannt = false;
    struct Offen {
        QDate datum;
        QString sh;
        double betrag;
    };
    std::optional<Offen> umsatz;
    double anfang = 0.0, summe = 0.0;
    int geschrieben = 0;
    QStringList warnungen;

    const auto schreiben = [&](const QString* sf) {
        const Offen u = *umsatz;
        umsatz.reset();
        QString name, zweck, umsInfo, kundeBlz, kundeKonto, frName, frZweck;
        int gvc = 0;
        bool strukturiert = false;
        if (sf) {
            strukturiert = true;
            gvc = sf[100].toInt();
            const QString teile[] = {sf[20], sf[21], sf[22], sf[23], sf[24], sf[25], sf[26],
                                     sf[27], sf[28], sf[29], sf[60], sf[61], sf[62], sf[63]};
            bool restLeer = true;
            for (int i = 1; i < 14; ++i)
                restLeer = restLeer && teile[i].trimmed().isEmpty();
            QString erster[14];
            std::copy(std::begin(teile), std::end(teile), erster);
            if (teile[0].trimmed().isEmpty() && restLeer)
                erster[0] = sf[0] + QStringLiteral(" fuer Konto ") + konto;
            zweck = verbinden(erster, 14);
            name = verbinden(&sf[32], 2);
            umsInfo = QStringLiteral("%1 ").arg(gvc, 3, 10, QLatin1Char('0')) + sf[0].trimmed();
            kundeBlz = sf[30];
            const QString& k = sf[31];
            if (k.size() >= 5 && !k[0].isDigit() && !k[1].isDigit() && k[2].isDigit() && k[3].isDigit()) {
                kundeKonto = k;
                for (int pos = 4; pos < kundeKonto.size() && kundeKonto.size() < 34; pos += 5)
                    kundeKonto.insert(pos, u' ');
            } else {
                for (QChar c : k)
                    if (c.isDigit() && !(kundeKonto.isEmpty() && c == u'0'))
                        kundeKonto += c;
                kundeKonto = kundeKonto.left(16);
            }
            frName = sf[32];
            QStringList alt;
            for (int i = 20; i <= 24; ++i)
                alt << sf[i].trimmed();
            frZweck = alt.join(u' ').trimmed();
        }
        if (strukturiert && u.betrag == 0.0)
            return;
        name = spalte(name, 54);
        zweck = spalte(zweck, 400);
        if (gespeichert.contains(schluessel(u.betrag, u.datum, u.sh, blz, konto, name, zweck, kundeBlz, kundeKonto))
            || gespeichert.contains(schluessel(u.betrag, u.datum, u.sh, blz, konto, spalte(frName, 27),
                                               spalte(frZweck, 255), kundeBlz, kundeKonto)))
            return;
        ins.bind(QStringLiteral("BETRAG"), u.betrag);
        ins.bind(QStringLiteral("SH"), u.sh);
        ins.bind(QStringLiteral("VERWBLZ"), oderNull(spalte(blz, 10)));
        ins.bind(QStringLiteral("VERWKONTO"), oderNull(spalte(konto, 16)));
        ins.bind(QStringLiteral("NAMEKUNDE"), oderNull(name));
        ins.bind(QStringLiteral("DATUM"), u.datum);
        ins.bind(QStringLiteral("VZWECK1"), oderNull(zweck));
        ins.bind(QStringLiteral("UMSINFO"), oderNull(spalte(umsInfo, 30)));
        ins.bind(QStringLiteral("KUNDEBLZ"), oderNull(spalte(kundeBlz, 11)));
        ins.bind(QStringLiteral("KUNDEKONTO"), oderNull(spalte(kundeKonto, 34)));
        ins.bind(QStringLiteral("GVC"), gvc);
        ins.bind(QStringLiteral("BKONTOC"), 1);
        ins.exec();
        ++geschrieben;
    };

    for (const QString& feld : felder) {
        const qsizetype ende = feld.indexOf(u':', 1);
        const QStringView tag = QStringView(feld).mid(1, ende - 1);
        if (umsatz && tag != u"86")
            schreiben(nullptr);
        if (tag == u"25") {
            const qsizetype s = feld.indexOf(u'/');
            blz = feld.mid(4, s - 4);
            konto = feld.mid(s + 1, 10);
            while (konto.startsWith(u'0'))
                konto.remove(0, 1);
            konto = konto.trimmed();
            bekannt = blz + u'/' + konto == QLatin1String("87052000/123456789");
        } else if (!bekannt) {
            continue;
        } else if (tag == u"60F" || tag == u"60M") {
            anfang = (feld[5] == u'C' ? 1 : -1) * betragLesen(QStringView(feld).mid(15));
            summe = 0.0;
        } else if (tag == u"61") {
            // value date yyMMdd, entry date MMdd, direction, amount up to the transaction type
            const int jj = feld.mid(4, 2).toInt(), wm = feld.mid(6, 2).toInt(), bm = feld.mid(10, 2).toInt();
            int j = jahr(jj);
            if (bm == 12 && wm >= 1 && wm <= 10)
                --j;
            else if (wm == 12 && bm >= 1 && bm <= 3)
                ++j;
            const QDate datum(j, bm, feld.mid(12, 2).toInt());
            const QChar mark = feld[14];
            qsizetype a = 15;
            if (!feld[a].isDigit())
                ++a;
            qsizetype e = a;
            while (e < feld.size() && feld[e] != u'N' && feld[e] != u'F' && feld[e] != u'S')
                ++e;
            const double betrag = betragLesen(QStringView(feld).mid(a, e - a));
            umsatz = Offen{datum, mark == u'C' ? QStringLiteral("H") : QStringLiteral("S"), betrag};
            summe += mark == u'C' ? betrag : -betrag;
            if (!gelesen) {
                // the stored lines of the 90 days before the first turnover
                Query q(db, QStringLiteral("select BETRAG, DATUM, SH, VERWBLZ, VERWKONTO, NAMEKUNDE, VZWECK1, KUNDEBLZ, "
                                           "KUNDEKONTO from BAUSZUG940 where DATUM >= :AB"));
                q.bind(QStringLiteral("AB"), datum.addDays(-90));
                q.exec();
                while (q.next())
                    gespeichert.insert(schluessel(q.value(0).toDouble(), q.value(1).toDate(), q.value(2).toString(),
                                                  q.value(3).toString(), q.value(4).toString(), q.value(5).toString(),
                                                  q.value(6).toString(), q.value(7).toString(), q.value(8).toString()));
                gelesen = true;
            }
        } else if (tag == u"86" && umsatz) {
            // "?" and two digits begin a subfield; the first of each tag counts; [100] the code
            QString sf[101];
            bool da[100] = {};
            sf[100] = feld.mid(4, 3);
            int t = -1;
            qsizetype von = 0;
            const auto ab = [&](qsizetype bis) {
                if (t >= 0 && !da[t]) {
                    sf[t] = feld.mid(von, bis - von);
                    da[t] = true;
                }
            };
            for (qsizetype i = feld.indexOf(u'?'); i >= 0 && i + 2 < feld.size(); i = feld.indexOf(u'?', i + 1)) {
                if (!feld[i + 1].isDigit() || !feld[i + 2].isDigit())
                    continue;
                ab(i);
                t = (feld[i + 1].unicode() - '0') * 10 + feld[i + 2].unicode() - '0';
                von = i + 3;
            }
            ab(feld.size());
            schreiben(sf);
        } else if (tag == u"62F" || tag == u"62M") {
            const double schluss = (feld[5] == u'C' ? 1 : -1) * betragLesen(QStringView(feld).mid(15));
            const double differenz = Money::Round2(schluss - Money::Round2(anfang + summe));
            if (differenz != 0.0)
                warnungen << QStringLiteral("Kontoauszug geht nicht auf: Differenz %1").arg(differenz);
        }
    }
    if (umsatz)
        schreiben(nullptr);
    uow.commit();
    benchmark::DoNotOptimize(warnungen.size());
    return geschrieben;
}

// ---- Comparison --------------------------------------------------------------

// Every column the import writes, row by row.
QStringList geschrieben(Database& db)
{
    return bench::zeilenAlsText(db, QStringLiteral("select NR, STATUS, BETRAG, SH, VERWBLZ, VERWKONTO, NAMEKUNDE, DATUM, "
                                                   "VZWECK1, UMSINFO, KUNDEBLZ, KUNDEKONTO, GEBUCHT, GVC, BKONTOC "
                                                   "from BAUSZUG940 order by NR"));
}

// The rows the other side leaves on a fresh copy against these; the first
// difference, empty when they are the same.
QString vergleichen(const QStringList& eigene, bool vomProgramm)
{
    Runde runde;
    if (vomProgramm)
        bareImportieren(runde.db, statementFile());
    else
        programmLaufen(runde, statementFile());
    const QStringList andere = geschrieben(runde.db);
    if (eigene.size() != kUmsaetze)
        return QStringLiteral("%1 rows written instead of %2").arg(eigene.size()).arg(kUmsaetze);
    for (qsizetype i = 0; i < std::max(eigene.size(), andere.size()); ++i)
        if (eigene.value(i) != andere.value(i))
            return QStringLiteral("row %1 differs: %2 / %3").arg(i).arg(eigene.value(i), andere.value(i));
    return {};
}

}

// Program and bare import in interleaved rounds, each side on a fresh copy made
// outside the timing; once before the rounds, the rows both sides leave are
// compared.
static void BM_MT940ImportImWechsel(benchmark::State& state)
{
    const QString datei = statementFile();
    {
        Runde runde;
        programmLaufen(runde, datei);
        if (const QString u = vergleichen(geschrieben(runde.db), true); !u.isEmpty())
            bench::verschiedeneErgebnisse(u);
    }
    std::unique_ptr<Runde> runde;
    bench::imWechsel(
        state, "MT940 import of 10,000 turnovers", [&] { programmLaufen(*runde, datei); },
        [&] { benchmark::DoNotOptimize(bareImportieren(runde->db, datei)); }, kZiel,
        [&](bool) { runde = std::make_unique<Runde>(); }, [&] { runde.reset(); });
    state.SetItemsProcessed(state.iterations() * kUmsaetze);
}
BENCHMARK(BM_MT940ImportImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(11);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv, theOrdner);
}

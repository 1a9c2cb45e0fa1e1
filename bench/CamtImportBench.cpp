// The import of a bank's day statements in camt form, 10,000 entries of one
// account in ten statements of a ZIP archive as German banks deliver them
// (camt.053.001.08, one XML file per day), beside the import of the same
// turnovers as an MT940 file: the same rows written, each side on a fresh copy of
// the database, in interleaved rounds. Once, outside the timing, the rows both
// leave are compared (every column MT940 writes); a difference ends the program.
#include "bench/support/BenchMain.h"
#include "bench/support/Runde.h"
#include "bench/support/SchemaDatabase.h"
#include "core/FormatBibliothek.h"
#include "core/db/Database.h"
#include "core/db/Win1252.h"
#include "receivables/Kontoauszugsdatei.h"
#include "receivables/MT940.h"
#include "receivables/MT940Import.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamWriter>
#include <benchmark/benchmark.h>
#include <memory>

using namespace domv;

namespace {

constexpr int kUmsaetze = 10000;
constexpr int kAuszuege = 10;
constexpr double kZiel = 1.2;
const QDate kHeute(2024, 6, 30);
const QString kIban = QStringLiteral("DE95870520000123456789");

struct Ordner {
    QTemporaryDir dir;
};
Ordner* theOrdner = nullptr;

// One turnover as both files give it.
struct Umsatz {
    QDate datum;
    bool haben = true;
    double betrag = 0.0;
    int gvc = 0;
    QString code, buchungstext, name, iban, bic, referenz;
    QStringList marken; // "EREF+...", "MREF+...", "CRED+...", "SVWZ+..." in their order
    QString endToEndId, mandat, glaeubiger, zweck;
};

// Rents coming in and direct debits going out, no two alike.
const std::vector<Umsatz>& umsaetze()
{
    static const std::vector<Umsatz> u = [] {
        std::vector<Umsatz> out;
        const QDate start(2024, 1, 2);
        for (int i = 0; i < kUmsaetze; ++i) {
            Umsatz x;
            x.datum = start.addDays(i / 60);
            x.haben = i % 3 != 0;
            x.betrag = 100 + i % 900 + (i % 100) / 100.0;
            x.referenz = QStringLiteral("2024%1").arg(i, 12, 10, QLatin1Char('0'));
            x.iban = QStringLiteral("DE9543080083080202%1").arg(1000 + i % 9000, 4, 10, QLatin1Char('0'));
            x.bic = QStringLiteral("DRESDEFF430");
            x.name = QStringLiteral("Mieter %1").arg(i);
            if (x.haben) {
                x.gvc = 166;
                x.code = QStringLiteral("NTRF+166+9310");
                x.buchungstext = QStringLiteral("GUTSCHRIFT");
                x.endToEndId = QStringLiteral("E2E-%1").arg(i);
                x.zweck = QStringLiteral("Miete Wohnung %1 Mietvertrag Nr. %2 Lindenstraße 1").arg(i).arg(i % 97);
            } else {
                x.gvc = 105;
                x.code = QStringLiteral("NDDT+105+9310");
                x.buchungstext = QStringLiteral("BASISLASTSCHRIFT");
                x.endToEndId = QStringLiteral("LS-%1").arg(i);
                x.mandat = QStringLiteral("M-%1").arg(i % 50);
                x.glaeubiger = QStringLiteral("DE98ZZZ0999999%1").arg(1000 + i % 50);
                x.zweck = QStringLiteral("Abschlag Strom %1 Zaehler %2").arg(i).arg(7000 + i % 300);
            }
            x.marken << QStringLiteral("EREF+") + x.endToEndId;
            if (!x.mandat.isEmpty())
                x.marken << QStringLiteral("MREF+") + x.mandat << QStringLiteral("CRED+") + x.glaeubiger;
            x.marken << QStringLiteral("SVWZ+") + x.zweck;
            out.push_back(x);
        }
        return out;
    }();
    return u;
}

QString betragMitKomma(double b)
{
    return QString::number(b, 'f', 2).replace(u'.', u',');
}

// The turnovers as MT940 writes them: each reference begins a subfield, cut
// into parts of 27 characters as the banks cut them.
QString mt940Datei()
{
    static const QString pfad = [] {
        const QString p = theOrdner->dir.path() + QStringLiteral("/umsaetze.sta");
        QString t;
        const auto& u = umsaetze();
        const int jeAuszug = kUmsaetze / kAuszuege;
        double saldo = 1000.0;
        for (int s = 0; s < kAuszuege; ++s) {
            t += QStringLiteral(":20:STARTUMS\r\n:25:87052000/123456789\r\n:28C:%1/001\r\n").arg(s + 1, 5, 10, QLatin1Char('0'));
            t += QStringLiteral(":60F:C%1EUR%2\r\n").arg(u[size_t(s * jeAuszug)].datum.toString(QStringLiteral("yyMMdd")),
                                                        betragMitKomma(saldo));
            for (int i = s * jeAuszug; i < (s + 1) * jeAuszug; ++i) {
                const Umsatz& x = u[size_t(i)];
                const QString dt = x.datum.toString(QStringLiteral("yyMMdd"));
                t += QStringLiteral(":61:") + dt + dt.mid(2) + (x.haben ? u'C' : u'D') + betragMitKomma(x.betrag)
                    + QStringLiteral("NTRFNONREF\r\n");
                QStringList teile;
                for (const QString& m : x.marken)
                    for (qsizetype a = 0; a < m.size(); a += 27)
                        teile << m.mid(a, 27);
                static const int kTags[] = {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 60, 61, 62, 63};
                t += QStringLiteral(":86:%1?00").arg(x.gvc, 3, 10, QLatin1Char('0')) + x.buchungstext;
                for (qsizetype k = 0; k < teile.size(); ++k)
                    t += QStringLiteral("?%1").arg(kTags[k]) + teile[k] + (k % 2 ? QStringLiteral("\r\n") : QString());
                t += QStringLiteral("?30") + x.bic + QStringLiteral("?31") + x.iban + QStringLiteral("\r\n?32") + x.name
                    + QStringLiteral("\r\n");
                saldo += x.haben ? x.betrag : -x.betrag;
            }
            t += QStringLiteral(":62F:C%1EUR%2\r\n-\r\n")
                     .arg(u[size_t((s + 1) * jeAuszug - 1)].datum.toString(QStringLiteral("yyMMdd")), betragMitKomma(saldo));
        }
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(win1252::encode(t));
        return p;
    }();
    return pfad;
}

// The same turnovers as day statements in an archive, one camt.053.001.08 per statement.
QString camtArchiv()
{
    static const QString pfad = [] {
        const auto& u = umsaetze();
        const int jeAuszug = kUmsaetze / kAuszuege;
        QList<std::pair<QString, QByteArray>> dateien;
        double saldo = 1000.0;
        for (int s = 0; s < kAuszuege; ++s) {
            QByteArray xml;
            QXmlStreamWriter w(&xml);
            const auto blatt = [&](const char* n, const QString& t) { w.writeTextElement(QLatin1String(n), t); };
            const auto auf = [&](const char* n) { w.writeStartElement(QLatin1String(n)); };
            const auto betrag = [&](double b) {
                auf("Amt");
                w.writeAttribute(QStringLiteral("Ccy"), QStringLiteral("EUR"));
                w.writeCharacters(QString::number(b, 'f', 2));
                w.writeEndElement();
            };
            const auto saldoSchreiben = [&](const char* art, double b, const QDate& d) {
                auf("Bal");
                auf("Tp");
                auf("CdOrPrtry");
                blatt("Cd", QLatin1String(art));
                w.writeEndElement();
                w.writeEndElement();
                betrag(b);
                blatt("CdtDbtInd", QStringLiteral("CRDT"));
                auf("Dt");
                blatt("Dt", d.toString(Qt::ISODate));
                w.writeEndElement();
                w.writeEndElement();
            };
            w.writeStartDocument();
            auf("Document");
            w.writeDefaultNamespace(QStringLiteral("urn:iso:std:iso:20022:tech:xsd:camt.053.001.08"));
            auf("BkToCstmrStmt");
            auf("GrpHdr");
            blatt("MsgId", QStringLiteral("MSG-%1").arg(s));
            blatt("CreDtTm", QStringLiteral("2024-06-30T20:00:00"));
            w.writeEndElement();
            auf("Stmt");
            blatt("Id", QStringLiteral("STMT-%1").arg(s));
            blatt("ElctrncSeqNb", QString::number(s + 1));
            auf("Acct");
            auf("Id");
            blatt("IBAN", kIban);
            w.writeEndElement();
            blatt("Ccy", QStringLiteral("EUR"));
            w.writeEndElement();
            const double anfang = saldo;
            for (int i = s * jeAuszug; i < (s + 1) * jeAuszug; ++i)
                saldo += u[size_t(i)].haben ? u[size_t(i)].betrag : -u[size_t(i)].betrag;
            saldoSchreiben("PRCD", anfang, u[size_t(s * jeAuszug)].datum);
            saldoSchreiben("CLBD", saldo, u[size_t((s + 1) * jeAuszug - 1)].datum);
            for (int i = s * jeAuszug; i < (s + 1) * jeAuszug; ++i) {
                const Umsatz& x = u[size_t(i)];
                const QString richtung = x.haben ? QStringLiteral("CRDT") : QStringLiteral("DBIT");
                auf("Ntry");
                betrag(x.betrag);
                blatt("CdtDbtInd", richtung);
                auf("Sts");
                blatt("Cd", QStringLiteral("BOOK"));
                w.writeEndElement();
                auf("BookgDt");
                blatt("Dt", x.datum.toString(Qt::ISODate));
                w.writeEndElement();
                auf("ValDt");
                blatt("Dt", x.datum.toString(Qt::ISODate));
                w.writeEndElement();
                blatt("AcctSvcrRef", x.referenz);
                auf("BkTxCd");
                auf("Prtry");
                blatt("Cd", x.code);
                blatt("Issr", QStringLiteral("DK"));
                w.writeEndElement();
                w.writeEndElement();
                auf("NtryDtls");
                auf("TxDtls");
                auf("Refs");
                blatt("EndToEndId", x.endToEndId);
                if (!x.mandat.isEmpty())
                    blatt("MndtId", x.mandat);
                w.writeEndElement();
                betrag(x.betrag);
                blatt("CdtDbtInd", richtung);
                auf("RltdPties");
                const auto partei = [&](const char* wer, const QString& name, const QString& iban, const QString& id) {
                    auf(wer);
                    auf("Pty");
                    blatt("Nm", name);
                    if (!id.isEmpty()) {
                        auf("Id");
                        auf("PrvtId");
                        auf("Othr");
                        blatt("Id", id);
                        w.writeEndElement();
                        w.writeEndElement();
                        w.writeEndElement();
                    }
                    w.writeEndElement();
                    w.writeEndElement();
                    w.writeStartElement(QLatin1String(wer) + QStringLiteral("Acct"));
                    auf("Id");
                    blatt("IBAN", iban);
                    w.writeEndElement();
                    w.writeEndElement();
                };
                if (x.haben) {
                    partei("Dbtr", x.name, x.iban, {});
                    partei("Cdtr", QStringLiteral("WEG Parkhaus"), kIban, {});
                } else {
                    partei("Dbtr", QStringLiteral("WEG Parkhaus"), kIban, {});
                    partei("Cdtr", x.name, x.iban, x.glaeubiger);
                }
                w.writeEndElement();
                auf("RltdAgts");
                auf(x.haben ? "DbtrAgt" : "CdtrAgt");
                auf("FinInstnId");
                blatt("BICFI", x.bic);
                w.writeEndElement();
                w.writeEndElement();
                w.writeEndElement();
                auf("RmtInf");
                blatt("Ustrd", x.zweck);
                w.writeEndElement();
                w.writeEndElement();
                w.writeEndElement();
                blatt("AddtlNtryInf", x.buchungstext);
                w.writeEndElement();
            }
            w.writeEndDocument();
            dateien.append({QStringLiteral("%1_2024-%2.xml").arg(kIban).arg(s + 1, 2, 10, QLatin1Char('0')), xml});
        }
        QString grund;
        const std::optional<QByteArray> zip = formatBibliothek().zipSchreiben(dateien, grund);
        if (!zip)
            bench::verschiedeneErgebnisse(QStringLiteral("archive not written: ") + grund);
        const QString p = theOrdner->dir.path() + QStringLiteral("/tagesauszuege.zip");
        QFile f(p);
        f.open(QIODevice::WriteOnly);
        f.write(*zip);
        return p;
    }();
    return pfad;
}

const QHash<QString, int>& banken()
{
    static const QHash<QString, int> b{{QStringLiteral("87052000/123456789"), 1}, {kIban, 1}};
    return b;
}

// A fresh copy of the empty database for each side of a round.
struct Runde : bench::Kopie {
    Database db;
    Runde()
        : Kopie(bench::schemaDatabase(QStringLiteral("camt.fdb")))
    {
        db.open(pfad);
        db.scalar(QStringLiteral("select count(*) from BAUSZUG940"));
    }
};

void camtImportieren(Runde& r)
{
    const QString datei = camtArchiv();
    const Kontoauszugsdatei d = Kontoauszugsdatei::lesen(datei, QStringLiteral("tagesauszuege.zip"), 1);
    MT940Import imp(r.db, banken(), 1, kHeute);
    imp.nachrichtenImportieren(QStringLiteral("tagesauszuege.zip"), d.nachrichten);
    if (imp.importiert() != kUmsaetze || !imp.warnungen().isEmpty())
        bench::verschiedeneErgebnisse(QStringLiteral("camt: %1 rows, %2").arg(imp.importiert()).arg(imp.warnungen().join(u' ')));
}

void mt940Importieren(Runde& r)
{
    const QString datei = mt940Datei();
    QStringList zeilen;
    MT940::dateiLesen(datei, zeilen);
    MT940Import imp(r.db, banken(), 1, kHeute);
    imp.dateiImportieren(QStringLiteral("umsaetze.sta"), zeilen);
    if (imp.importiert() != kUmsaetze || !imp.warnungen().isEmpty())
        bench::verschiedeneErgebnisse(QStringLiteral("MT940: %1 rows, %2").arg(imp.importiert()).arg(imp.warnungen().join(u' ')));
}

QStringList geschrieben(Database& db)
{
    return bench::zeilenAlsText(db, QStringLiteral("select NR, STATUS, BETRAG, SH, VERWBLZ, VERWKONTO, NAMEKUNDE, DATUM, "
                                                   "VZWECK1, UMSINFO, KUNDEBLZ, KUNDEKONTO, GEBUCHT, GVC, BKONTOC "
                                                   "from BAUSZUG940 order by NR"));
}

}

static void BM_CamtGegenMT940ImWechsel(benchmark::State& state)
{
    // The files are made and both sides' rows compared before the rounds.
    {
        Runde p, r;
        camtImportieren(p);
        mt940Importieren(r);
        const QString unterschied = bench::ersterUnterschied(geschrieben(p.db), geschrieben(r.db));
        if (!unterschied.isEmpty())
            bench::verschiedeneErgebnisse(unterschied);
    }
    std::unique_ptr<Runde> runde;
    bench::imWechsel(
        state, "camt.053 archive of 10,000 entries against the same turnovers as MT940",
        [&] { camtImportieren(*runde); }, [&] { mt940Importieren(*runde); }, kZiel,
        [&](bool) { runde = std::make_unique<Runde>(); }, [&] { runde.reset(); });
    state.SetItemsProcessed(state.iterations() * kUmsaetze);
}
BENCHMARK(BM_CamtGegenMT940ImWechsel)->Unit(benchmark::kMillisecond)->Iterations(25)->UseManualTime();

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv, theOrdner);
}

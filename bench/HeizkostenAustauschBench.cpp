// The heating-cost exchange of a house of 500 units with the billing company, both
// ways, each beside a plain reference doing the same work; once, outside the
// timing, both give the same bytes or rows; then interleaved rounds, min and
// median beside the goal.
// - The export of its two files (B/K: fuel stock and 20 cost items; M/L: the 500
//   occupant periods with their addresses and the closing record; edition 2.1) as
//   "3. Daten speichern" writes them. The reference reads the same tables by plain
//   selects (the occupants' addresses joined in), puts every record together field
//   by field in a byte buffer and writes both files in place of the old ones
//   through QSaveFile.
// - The results coming back: a D file of 500 results checked against the export's
//   occupant periods, stored as SET_D rows (each row in a savepoint of its own, the
//   whole in one unit of work) and read as the preview's rows. The reference reads
//   the lines, checks the same fields in plain code against the occupant periods
//   read once, writes the same rows by one prepared insert with the same savepoints
//   and puts the same preview texts together.
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/db/Database.h"
#include "core/DateProc.h"
#include "core/DisplayFormat.h"
#include "core/db/UnitOfWork.h"
#include "core/db/Win1252.h"
#include "heatingcosts/ASatzLeser.h"
#include "heatingcosts/ArgeDatei.h"
#include "heatingcosts/DWSatzLeser.h"
#include "heatingcosts/Exportliste.h"
#include "heatingcosts/Exportsaetze.h"

#include <QDate>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstring>

using namespace domv;

namespace {

constexpr int kHaus = 1;
constexpr int kEinheiten = 500;
constexpr int kKosten = 20;
constexpr double kZiel = 1.2;

void fuellen(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR%1) values (:ONR, 'Bench', 0, 1%2)").arg(gaCols, gaVals),
               {{QStringLiteral("ONR"), kHaus}});
    const QString ob = QStringLiteral("%1").arg(kHaus, 9, 10, QChar(u'0'));
    db.execute(QStringLiteral("insert into SET_B (ORDNUNGSBEGRIFF, ONR, ABRVON, ABRBIS, RUECKGABEWAEHRUNG, BRENNSTOFFART, "
                              "ANFANGSDATUM, ANFANGSBESTAND, ANFANGSBETRAG, ENDDATUM, ENDBESTAND, ENDBETRAG) values (:OB, :ONR, "
                              "'2025-01-01', '2025-12-31', 'E', 11, '2025-01-01', 21000, 18500.5, '2025-12-31', 9800.25, 8120)"),
               {{QStringLiteral("OB"), ob}, {QStringLiteral("ONR"), kHaus}});
    Query a(db, QStringLiteral("insert into SET_A (ORDNUNGSBEGRIFF, KUNDENNR, ONR, ENR, OSTRASSE, OPLZORT) "
                               "values (:OB, 4711, :ONR, :ENR, 'Hausweg 1', '12345 Hausort')"));
    Query w(db, QStringLiteral("insert into HK_WOHN (ONR, ENR, WOHNVON, WOHNBIS, DOMVIRA_ID, ABRFIRMA_ID, NUTZERNR, NAME, VNAME, "
                               "QM, QMWARMW, MWSTAUSW) values (:ONR, :ENR, '2025-01-01', '2025-12-31', :ID, :NR, '000000', "
                               ":NAME, 'Anna', :QM, :QMW, :MWST)"));
    Query anteil(db, QStringLiteral("update or insert into ANTEILE (ONR, KNR, ID) values (:ONR, :KNR, :ID) matching (ONR, KNR)"));
    Query bewohner(db, QStringLiteral("insert into BEWOHNER (ONR, KNR, BNAME, BSTR, BPLZORT, BNWG) values (:ONR, :KNR, :NAME, "
                                      ":STR, '54321 Neustadt', :NWG)"));
    for (int enr = 1; enr <= kEinheiten; ++enr) {
        a.bind({{"OB", ob + QStringLiteral("%1").arg(enr, 4, 10, QChar(u'0'))}, {"ONR", kHaus}, {"ENR", enr}});
        a.exec();
        const QString name = enr % 50 == 0 ? QStringLiteral("Leerstand") : QStringLiteral("Mieter %1").arg(enr);
        w.bind({{"ONR", kHaus}, {"ENR", enr}, {"ID", QString::number(10000 + enr)},
                {"NR", QStringLiteral("%1%2.00").arg(kHaus, 3, 10, QChar(u'0')).arg(enr, 3, 10, QChar(u'0'))}, {"NAME", name},
                {"QM", 40 + enr % 60 + 0.25}, {"QMW", 40 + enr % 60}, {"MWST", enr % 7 == 0 ? "J" : "N"}});
        w.exec();
        // Every unit but each tenth has its tenant's address; the others take the house's.
        if (enr % 10 != 0) {
            const int knr = 100000 + enr * 100;
            anteil.bind({{"ONR", kHaus}, {"KNR", knr}, {"ID", 10000 + enr}});
            anteil.exec();
            bewohner.bind({{"ONR", kHaus}, {"KNR", knr}, {"NAME", name}, {"STR", QStringLiteral("Gartenweg %1").arg(enr)},
                           {"NWG", enr % 9 == 0 ? "J" : "N"}});
            bewohner.exec();
        }
    }
    Query k(db, QStringLiteral("insert into HK_KOSTEN (ID, ONR, KOSTENSCHLUESSEL, KOSTENART, KENNZEICHEN, RECHNUNGSDATUM, BETRAG, "
                               "WAEHRUNG, MENGE, MWST, IHEIZEXT, KONTOSTR, HDART, HDBETRAG) values (next value for "
                               "HK_KOSTEN_ID_GEN, :ONR, :S, :ART, ' ', :D, :B, 'E', :M, :MW, 20, '41000', 0, 0)"));
    for (int i = 0; i < kKosten; ++i) {
        k.bind({{"ONR", kHaus}, {"S", i % 2 ? 29 : 19}, {"ART", i % 2 ? QStringLiteral("Wartung") : QStringLiteral("Heizöl")},
                {"D", QDate(2025, 1 + i % 12, 2 + i)}, {"B", i == 3 ? -119.0 : 119.0 + 10 * i},
                {"M", i % 2 ? QVariant() : QVariant(1000.5 + i)}, {"MW", 19.0 + i}});
        k.exec();
    }
    db.commitRetaining();
}

QString datenbank()
{
    return bench::cachedSchemaDatabase(QStringLiteral("heizkostenaustausch.fdb"), 1, fuellen);
}

// ---- The program ----

void programm(Database& db, const QString& ordner)
{
    Exportsaetze s(db);
    if (!s.erstellen({kHaus}))
        bench::verschiedeneErgebnisse(QStringLiteral("the export failed: ") + s.fehler());
    if (ArgeDatei::schreiben(ordner + QStringLiteral("/ZAVORO"), s.bk()) != ArgeDatei::Ergebnis::Geschrieben
        || ArgeDatei::schreiben(ordner + QStringLiteral("/DTTECE"), s.ml()) != ArgeDatei::Ergebnis::Geschrieben)
        bench::verschiedeneErgebnisse(QStringLiteral("the export wrote no files"));
}

// ---- The plain reference ----

// One record of 128 bytes, blank, its fields put in by position.
struct Satz {
    char z[128];
    Satz() { std::memset(z, ' ', sizeof z); }
    void text(int von, const QByteArray& t, int breite)
    {
        std::memcpy(z + von - 1, t.constData(), size_t(std::min<qsizetype>(breite, t.size())));
    }
    void text(int von, const char* t) { std::memcpy(z + von - 1, t, std::strlen(t)); }
    // Whole units of 10^-stellen, zero-filled on the left.
    void zahl(int von, double wert, int stellen, int breite)
    {
        char b[32];
        const long long n = std::llround(std::fabs(wert) * std::pow(10.0, stellen));
        std::snprintf(b, sizeof b, "%0*lld", breite, n);
        std::memcpy(z + von - 1, b, size_t(breite));
    }
    void datum(int von, const QDate& d)
    {
        char b[8];
        std::snprintf(b, sizeof b, "%02d%02d%02d", d.day(), d.month(), d.year() % 100);
        std::memcpy(z + von - 1, b, 6);
    }
    void nullen(int von, int breite) { std::memset(z + von - 1, '0', size_t(breite)); }
    void an(QByteArray& datei) const
    {
        datei.append(z, sizeof z);
        datei.append("\r\n", 2);
    }
};

QByteArray w1252(const QVariant& v)
{
    // The texts of the fixture are ASCII and German letters, as WIN1252 takes them.
    return v.toString().toLatin1();
}

void schreiben(const QString& pfad, const QByteArray& bytes)
{
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || f.write(bytes) != bytes.size() || !f.commit())
        bench::verschiedeneErgebnisse(QStringLiteral("the plain writer could not write ") + pfad);
}

void referenz(Database& db, const QString& ordner)
{
    QByteArray bk, ml;
    Query a(db, QStringLiteral("select first 1 KUNDENNR, OSTRASSE, OPLZORT from SET_A where ONR = :ONR order by ORDNUNGSBEGRIFF"));
    a.bind(QStringLiteral("ONR"), kHaus);
    a.exec();
    a.next();
    char kunde[16];
    std::snprintf(kunde, sizeof kunde, "%07lld", a.value(0).toLongLong());
    const QByteArray hausStr = w1252(a.value(1)), hausOrt = w1252(a.value(2));
    a.close();
    Query b(db, QStringLiteral("select first 1 ORDNUNGSBEGRIFF, ABRVON, ABRBIS, RUECKGABEWAEHRUNG, BRENNSTOFFART, ANFANGSDATUM, "
                               "ANFANGSBESTAND, ANFANGSBETRAG, ENDDATUM, ENDBESTAND, ENDBETRAG, "
                               "(select BSONST from OBJEKTE where ONR = :ONR) from SET_B where ONR = :ONR order by ID"));
    b.bind(QStringLiteral("ONR"), kHaus);
    b.exec();
    b.next();
    const QByteArray ob = w1252(b.value(0)).trimmed();
    const QDate von = b.value(1).toDate(), bis = b.value(2).toDate();
    const QByteArray waehrung = w1252(b.value(3)).left(1);
    {
        // B1 and B2: the fuel stock (a fuel with stock, code below 100).
        Satz s;
        s.text(1, "B");
        s.text(2, kunde);
        s.text(9, ob.leftJustified(9, ' ', true), 9);
        s.text(18, waehrung, 1);
        s.text(19, waehrung, 1);
        s.datum(24, von);
        s.datum(30, bis);
        char code[8];
        std::snprintf(code, sizeof code, "%02d", b.value(4).toInt());
        s.text(36, code);
        s.nullen(41, 9);
        s.datum(50, b.value(5).toDate());
        s.zahl(56, b.value(6).toDouble(), 3, 11);
        s.zahl(67, b.value(7).toDouble(), 2, 9);
        s.nullen(76, 9);
        s.datum(85, b.value(8).toDate());
        s.zahl(91, b.value(9).toDouble(), 3, 11);
        s.zahl(102, b.value(10).toDouble(), 2, 9);
        s.nullen(111, 9);
        s.text(127, "B1");
        s.an(bk);
        Satz s2;
        s2.nullen(49, 40);
        s2.text(113, "0");
        s2.text(127, "B2");
        s2.an(bk);
    }
    b.close();
    {
        Query k(db, QStringLiteral("select KOSTENSCHLUESSEL, KOSTENART, KENNZEICHEN, RECHNUNGSDATUM, MENGE, BETRAG, MWST, WAEHRUNG "
                                   "from HK_KOSTEN where ONR = :ONR order by KOSTENSCHLUESSEL, RECHNUNGSDATUM, ID"));
        k.bind(QStringLiteral("ONR"), kHaus);
        k.exec();
        while (k.next()) {
            Satz s;
            s.text(1, "K");
            s.text(2, kunde);
            s.text(9, ob.leftJustified(9, ' ', true), 9);
            s.text(18, w1252(k.value(7)).left(1), 1);
            s.text(24, w1252(k.value(1)), 23);
            char schluessel[8];
            std::snprintf(schluessel, sizeof schluessel, "%02d", k.value(0).toInt());
            s.text(47, schluessel);
            s.text(49, w1252(k.value(2)).trimmed().left(1), 1);
            s.datum(50, k.value(3).toDate());
            s.zahl(56, k.value(4).toDouble(), 3, 11);
            const double betrag = k.value(5).toDouble();
            s.zahl(67, betrag, 2, 9);
            s.zahl(76, k.value(6).toDouble(), 2, 9);
            s.text(85, betrag < 0 ? "A" : " ");
            s.an(bk);
        }
    }
    {
        // The occupant periods with the tenant's or owner's address joined in.
        Query m(db, QStringLiteral(
                        "select W.ABRFIRMA_ID, W.WOHNVON, W.WOHNBIS, W.QM, W.QMWARMW, W.NAME, W.VNAME, W.MWSTAUSW, A.ORDNUNGSBEGRIFF, "
                        "coalesce(B.BSTR, G.ESTR), coalesce(B.BPLZORT, G.EPLZORT) "
                        "from HK_WOHN W join SET_A A on A.ONR = W.ONR and A.ENR = W.ENR "
                        "left join ANTEILE T on T.ID = iif(W.DOMVIRA_ID similar to '[0-9]+', cast(W.DOMVIRA_ID as integer), null) "
                        "and T.ONR = W.ONR "
                        "left join BEWOHNER B on B.ONR = T.ONR and B.KNR = T.KNR "
                        "left join EIGENTUEMER E on E.ONR = T.ONR and E.KNR = T.KNR left join EIGADR G on G.EIGNR = E.EIGNR "
                        "where W.ONR = :ONR order by W.ENR, W.WOHNVON"));
        m.bind(QStringLiteral("ONR"), kHaus);
        m.exec();
        while (m.next()) {
            QByteArray strasse = w1252(m.value(9)).trimmed(), ort = w1252(m.value(10)).trimmed();
            if (strasse.isEmpty())
                strasse = hausStr;
            if (ort.isEmpty())
                ort = hausOrt;
            if (ort.size() > 5)
                ort = ort.left(5) + ort.mid(6);
            const QByteArray name = w1252(m.value(5)), vname = w1252(m.value(6));
            Satz m1;
            m1.text(1, "M");
            m1.text(2, kunde);
            m1.text(9, w1252(m.value(8)).trimmed(), 13);
            m1.text(22, w1252(m.value(0)), 20);
            m1.datum(42, m.value(1).toDate());
            m1.datum(48, m.value(2).toDate());
            m1.text(82, "0");
            m1.text(127, "M1");
            m1.an(ml);
            Satz m2;
            m2.text(1, vname.isEmpty() ? name : name + ' ' + vname, 27);
            m2.text(28, ort, 27);
            m2.text(55, strasse, 27);
            m2.text(127, "M2");
            m2.an(ml);
            Satz m3;
            m3.zahl(1, m.value(3).toDouble(), 2, 6);
            m3.zahl(7, m.value(4).toDouble(), 2, 6);
            m3.nullen(13, 27);
            m3.text(91, w1252(m.value(7)) == "J" ? "1" : "0");
            m3.nullen(99, 24);
            m3.text(127, "M3");
            m3.an(ml);
        }
    }
    {
        Satz l;
        l.text(1, "L");
        l.text(2, kunde);
        l.text(9, ob.leftJustified(9, ' ', true), 9);
        l.datum(18, von);
        l.datum(24, bis);
        l.text(60, "2");
        l.text(61, "0");
        l.an(ml);
    }
    schreiben(ordner + QStringLiteral("/ZAVORO"), bk);
    schreiben(ordner + QStringLiteral("/DTTECE"), ml);
}

QByteArray lesen(const QString& pfad)
{
    QFile f(pfad);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void loeschen(const QString& ordner)
{
    QFile::remove(ordner + QStringLiteral("/ZAVORO"));
    QFile::remove(ordner + QStringLiteral("/DTTECE"));
}

}

static void BM_HeizkostenExport500ImWechsel(benchmark::State& state)
{
    Database db;
    db.open(datenbank());
    QTemporaryDir p, r;
    programm(db, p.path());
    referenz(db, r.path());
    for (const char* datei : {"/ZAVORO", "/DTTECE"}) {
        const QByteArray a = lesen(p.path() + QLatin1String(datei)), b = lesen(r.path() + QLatin1String(datei));
        if (a != b) {
            const QStringList pz = QString::fromLatin1(a).split(u'\n'), rz = QString::fromLatin1(b).split(u'\n');
            bench::verschiedeneErgebnisse(QLatin1String(datei) + u' ' + bench::ersterUnterschied(pz, rz));
        }
    }
    const QByteArray ml = lesen(p.path() + QStringLiteral("/DTTECE"));
    if (ml.count('\n') != 3 * kEinheiten + 1)
        bench::verschiedeneErgebnisse(QStringLiteral("the export holds another number of occupant records"));
    state.counters["bytes"] = double(ml.size() + lesen(p.path() + QStringLiteral("/ZAVORO")).size());
    bench::imWechsel(
        state, "heating-cost export of 500 units", [&] { programm(db, p.path()); }, [&] { referenz(db, r.path()); }, kZiel,
        [&](bool) {
            loeschen(p.path());
            loeschen(r.path());
            db.commitRetaining();
        });
    db.close();
}
BENCHMARK(BM_HeizkostenExport500ImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(41);

namespace {

// ---- The results coming back ----

QString nutzer(int enr)
{
    return QStringLiteral("%1%2.00").arg(kHaus, 3, 10, QChar(u'0')).arg(enr, 3, 10, QChar(u'0'));
}

// A 2.1 D record per unit: customer 2-8, Ordnungsbegriff 9-21, end 22-27, user
// number 28-47, gross 48-56, VAT 117-125, currency 126.
QByteArray dDatei()
{
    QByteArray out;
    for (int enr = 1; enr <= kEinheiten; ++enr) {
        QString z(128, u' ');
        z.replace(0, 8, QStringLiteral("D0004711"));
        z.replace(8, 13, QStringLiteral("%1").arg(kHaus * 10000 + enr, 13, 10, QChar(u'0')));
        z.replace(21, 6, QStringLiteral("311225"));
        z.replace(27, 9, nutzer(enr));
        z.replace(47, 9, QStringLiteral("%1").arg(10000 + 37 * enr, 9, 10, QChar(u'0')));
        z.replace(116, 9, QStringLiteral("%1").arg(1597 + enr, 9, 10, QChar(u'0')));
        z.replace(125, 1, QStringLiteral("E"));
        out += z.toLatin1() + "\r\n";
    }
    return out;
}

QStringList vorschauTexte(const report::ReportRows& rows)
{
    QStringList out;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList z;
        for (const QString& c : rows.fieldNames())
            z << rows.value(r, c).toString();
        out << z.join(u'|');
    }
    return out;
}

QStringList programmErgebnis(Database& db, const QString& pfad)
{
    QFile f(pfad);
    if (!f.open(QIODevice::ReadOnly))
        bench::verschiedeneErgebnisse(QStringLiteral("the D file could not be read"));
    const QStringList zeilen = ASatzLeser::zeilen(f.readAll());
    DWSatzLeser l(db, DWSatzLeser::Art::D);
    if (!l.pruefen(zeilen))
        bench::verschiedeneErgebnisse(QStringLiteral("the program refused the D file"));
    {
        UnitOfWork uow(db);
        l.speichern(zeilen, [](const QString&, int) {});
        uow.commit();
    }
    return vorschauTexte(DWSatzLeser::vorschau(db, DWSatzLeser::Art::D));
}

bool ziffern(QStringView t, bool vorzeichen = true)
{
    if (t.isEmpty())
        return false;
    qsizetype i = vorzeichen && (t[0] == u'+' || t[0] == u'-') ? 1 : 0;
    if (i == t.size())
        return false;
    for (; i < t.size(); ++i)
        if (!t[i].isDigit() || t[i].unicode() > '9')
            return false;
    return true;
}

QStringList referenzErgebnis(Database& db, const QString& pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly))
        bench::verschiedeneErgebnisse(QStringLiteral("the D file could not be read"));
    const QByteArray bytes = datei.readAll();
    // The export's occupant periods once, by user number.
    struct Wohnzeit {
        QString id, ebez, name, vname;
        QVariant von, bis;
    };
    QHash<QString, Wohnzeit> wohnzeiten;
    {
        Query q(db, QStringLiteral("select ABRFIRMA_ID, DOMVIRA_ID, EBEZ, NAME, VNAME, WOHNVON, WOHNBIS from HK_WOHN "
                                   "where ABRFIRMA_ID is not null order by ONR, ENR, WOHNVON"));
        q.exec();
        while (q.next()) {
            QString k = q.value(0).toString();
            while (k.endsWith(u' '))
                k.chop(1);
            if (!wohnzeiten.contains(k))
                wohnzeiten.insert(k, {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(), q.value(4).toString(),
                                      q.value(5), q.value(6)});
        }
    }
    struct Satz {
        QString zeile;
        const Wohnzeit* w;
        QDate bis;
    };
    std::vector<Satz> saetze;
    for (QString z : win1252::decode(bytes).split(u'\n')) {
        if (z.endsWith(u'\r'))
            z.chop(1);
        if (z.isEmpty())
            continue;
        QString nr = z.mid(27, 9);
        while (nr.endsWith(u' '))
            nr.chop(1);
        const auto w = wohnzeiten.constFind(nr);
        const QString d = z.mid(21, 6);
        const QDate bis = ziffern(d, false) ? QDate(2000 + d.mid(4, 2).toInt(), d.mid(2, 2).toInt(), d.left(2).toInt()) : QDate();
        if (z.size() < 128 || z[0] != u'D' || !ziffern(z.mid(1, 7)) || !ziffern(z.mid(8, 13)) || w == wohnzeiten.constEnd()
            || !bis.isValid() || !ziffern(z.mid(47, 9)) || !ziffern(z.mid(116, 9)) || (z[125] != u'E' && z[125] != u'D'))
            bench::verschiedeneErgebnisse(QStringLiteral("the reference refused a record"));
        saetze.push_back({z, &*w, bis});
    }
    {
        UnitOfWork uow(db);
        db.execute(QStringLiteral("delete from SET_D"));
        QHash<int, QVariantList> haeuser;
        Query haus(db, QStringLiteral("select OBEZ, OSTRASSE, OPLZORT from OBJEKTE where ONR = :ONR"));
        Query ein(db, QStringLiteral("insert into SET_D (DOMVIRA_ID, ABRFIRMA_ID, ORDNUNGSBEGRIFF, KUNDENNR, ONR, ENR, OBEZ, OSTRASSE, "
                                     "OPLZORT, EBEZ, NAME, VNAME, ABRVON, LE_TAG_WOHN, GESAMTKOSTEN, GESAMTKOSTENSALDO, MWST, WAEHRUNG, "
                                     "VERBRAUCH) values (:ID, :U, :OB, :KUNDE, :ONR, :ENR, :OBEZ, :OSTRASSE, :OPLZORT, :EBEZ, :NAME, "
                                     ":VNAME, :VON, :BIS, :GK, :GK, :MWST, :W, null)"));
        Query setzen(db, QStringLiteral("SAVEPOINT DOMV_UOW_1"));
        Query loesen(db, QStringLiteral("RELEASE SAVEPOINT DOMV_UOW_1"));
        for (const Satz& s : saetze) {
            const int onr = s.zeile.mid(27, 3).toInt();
            auto h = haeuser.find(onr);
            if (h == haeuser.end()) {
                haus.bind(QStringLiteral("ONR"), onr);
                haus.exec();
                haus.next();
                h = haeuser.insert(onr, {haus.value(0).toString().left(27), haus.value(1).toString().left(27),
                                         haus.value(2).toString().left(27)});
                haus.close();
            }
            // Each row in a savepoint of its own, as a row that cannot be stored is undone alone.
            setzen.exec();
            ein.bind({{"ID", s.w->id.isEmpty() ? QVariant() : QVariant(s.w->id)}, {"U", s.zeile.mid(27, 9)}, {"OB", s.zeile.mid(8, 13)},
                      {"KUNDE", s.zeile.mid(1, 7).toInt()}, {"ONR", onr}, {"ENR", s.zeile.mid(30, 3).toInt()}, {"OBEZ", (*h)[0]},
                      {"OSTRASSE", (*h)[1]}, {"OPLZORT", (*h)[2]}, {"EBEZ", s.w->ebez}, {"NAME", s.w->name}, {"VNAME", s.w->vname},
                      {"VON", s.w->von}, {"BIS", s.bis}, {"GK", double(s.zeile.mid(47, 9).toLongLong()) / 100},
                      {"MWST", double(s.zeile.mid(116, 9).toLongLong()) / 100},
                      {"W", s.zeile[125] == u'E' ? QStringLiteral("EUR") : QStringLiteral("DM")}});
            ein.exec();
            loesen.exec();
        }
        uow.commit();
    }
    QStringList out;
    Query q(db, QStringLiteral("select ONR, OBEZ, OSTRASSE, OPLZORT, KUNDENNR, ENR, EBEZ, NAME, VNAME, GESAMTKOSTENSALDO, WAEHRUNG, "
                               "LE_TAG_WOHN, MWST, VERBRAUCH from SET_D order by ABRFIRMA_ID, DOMVIRA_ID"));
    q.exec();
    while (q.next()) {
        const QString w = q.value(10).toString().trimmed();
        out << QStringList{QString::number(q.value(0).toInt()),
                           Exportliste::kopfzeile(q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()),
                           q.value(4).toString(), QStringLiteral("%1").arg(q.value(5).toInt(), 3, 10, QChar(u'0')), q.value(6).toString(),
                           q.value(7).toString() + u' ' + q.value(8).toString(),
                           formatFloat(QStringLiteral("#,##0.00"), q.value(9).toDouble()) + u' ' + w,
                           DateProc::DateToStr(q.value(11).toDate()),
                           formatFloat(QStringLiteral("#,##0.00"), q.value(12).toDouble()) + u' ' + w,
                           q.value(13).isNull() ? QString() : formatFloat(QStringLiteral("#,##0.000"), q.value(13).toDouble()) + QStringLiteral(" m³")}
                   .join(u'|');
    }
    return out;
}

}

static void BM_HeizkostenErgebnisse500ImWechsel(benchmark::State& state)
{
    Database db;
    db.open(datenbank());
    QTemporaryDir ordner;
    const QString pfad = ordner.filePath(QStringLiteral("DTTECD"));
    {
        QFile f(pfad);
        if (!f.open(QIODevice::WriteOnly) || f.write(dDatei()) < 0)
            bench::verschiedeneErgebnisse(QStringLiteral("the D file could not be written"));
    }
    const QStringList p = programmErgebnis(db, pfad);
    const QStringList pRows = bench::zeilenAlsText(db, QStringLiteral("select * from SET_D order by ABRFIRMA_ID"));
    const QStringList r = referenzErgebnis(db, pfad);
    const QStringList rRows = bench::zeilenAlsText(db, QStringLiteral("select * from SET_D order by ABRFIRMA_ID"));
    if (const QString u = bench::ersterUnterschied(pRows, rRows); !u.isEmpty())
        bench::verschiedeneErgebnisse(QStringLiteral("SET_D: ") + u);
    if (const QString u = bench::ersterUnterschied(p, r); !u.isEmpty())
        bench::verschiedeneErgebnisse(QStringLiteral("preview: ") + u);
    if (p.size() != kEinheiten)
        bench::verschiedeneErgebnisse(QStringLiteral("another number of results"));
    bench::imWechsel(
        state, "heating-cost results of 500 units", [&] { benchmark::DoNotOptimize(programmErgebnis(db, pfad).size()); },
        [&] { benchmark::DoNotOptimize(referenzErgebnis(db, pfad).size()); }, kZiel);
    db.close();
}
BENCHMARK(BM_HeizkostenErgebnisse500ImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(41);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}

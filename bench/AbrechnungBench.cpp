// The service-charge settlement of a rental house of 500 units (ten cost
// accounts, a tenant change in every tenth unit, a year of monthly advances):
// the person shares and the computation of every result, without printing, in
// one unit of work as the settlement dialog runs it; beside a bare reference
// that reads the same rows, computes the same results in plain C++ and writes
// and commits the same rows.
#include "bench/support/Abrechnungsumgebung.h"
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/DateProc.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "reserves/IstVorauszahlungen.h"
#include "settlements/Abrechnungsberechnung.h"
#include "settlements/Abrechnungslauf.h"
#include "settlements/Abrechnungstabellen.h"
#include "settlements/Guthabenregel.h"
#include "settlements/Personenanteile.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace domv;

namespace {

constexpr int kHouse = 1;
constexpr int kUnits = 500;
// The settlement may take this many times the bare reference.
constexpr double kZiel = 1.2;
const QDate kVon(2025, 1, 1);
const QDate kBis(2025, 12, 31);

// Each benchmark settles its own copy of the house (bench::schemaDatabase by
// its own name), so that neither meets the other's old row versions.
void fillHouse(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, BSONST, VERWNR, HEIZEXTERN%1) values (:ONR, 'Bench', 0, 1, 'J'%2)").arg(gaCols, gaVals),
               {{"ONR", kHouse}});
    for (int nr = 1; nr <= 49; ++nr)
        db.execute(QStringLiteral("insert into BUSCHLU (LFDNR, ONR, NR, BEZ, EINHEIT, ART, ZSUMME, ZAEHLER) values (:NR, :ONR, :NR, :BEZ, 'E', :ART, :Z, :J)"),
                   {{"ONR", kHouse}, {"NR", nr}, {"BEZ", QStringLiteral("Schlüssel %1").arg(nr)}, {"ART", nr == 2 || nr == 3 ? 2 : nr == 4 ? 4 : 1},
                    {"Z", nr == 4 ? 1 : 0}, {"J", nr == 4 ? "J" : "N"}});
    Query konto(db, QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, ENR, KABRECHNEN, IHRABRVON, IHRABRBIS, KBRUTTOWJ, OPBETRAG, RFREI1) "
                                   "values (:ONR, :KNR, :KNR, :BEZ, 'J', 61, :ENR, 1, :VON, :BIS, 0, 0, 0)"));
    Query bewohner(db, QStringLiteral("insert into BEWOHNER (ONR, KNR, ENR, ID, BNAME, BVNAME, BANREDE, BBRIEFAN, VBEGINN, VENDE, BMWSTAUSW) "
                                      "values (:ONR, :KNR, :ENR, :KNR, :NAME, 'Anna', 'Frau', 'Sehr geehrte Frau', :VON, :BIS, 'N')"));
    Query anteil(db, QStringLiteral("update or insert into ANTEILE (ONR, KNR, S1, S3) values (:ONR, :KNR, :S1, 1) matching (ONR, KNR)"));
    Query zaehler(db, QStringLiteral("update or insert into WZAEHLER (ONR, KNR, ZANF1, ZENDE1, ZUMRECH1) values (:ONR, :KNR, 100, :E, 1) matching (ONR, KNR)"));
    Query person(db, QStringLiteral("insert into PERSONEN (LFNR, ONR, KNR, PTNR, AB, ANZ) values (next value for PERSONEN_LFNR_GEN, :ONR, :KNR, 1, :AB, :ANZ)"));
    Query buchung(db, QStringLiteral("insert into BUCHUNG (BNR, ONRSOLL, KSOLL, ONRHABEN, KHABEN, DATUM, WDATUM, BETRAG, ARTOP, GN, TEXT, NICHTUMLEGEN, MWST) "
                                     "values (next value for BUCHUNG_BNR_GEN, :ONR, :S, :ONR, :H, :D, :D, :B, :A, 0, 'Bench', 'N', 0)"));
    auto buchen = [&](int soll, int haben, double betrag, const QDate& d, const QVariant& art) {
        buchung.bind({{"ONR", kHouse}, {"S", soll}, {"H", haben}, {"D", d}, {"B", betrag}, {"A", art}});
        buchung.exec();
    };
    auto account = [&](int knr, int enr, const QDate& von, const QDate& bis) {
        konto.bind({{"ONR", kHouse}, {"KNR", knr}, {"BEZ", QStringLiteral("Mieter %1").arg(knr)}, {"ENR", enr}, {"VON", von}, {"BIS", bis}});
        konto.exec();
        bewohner.bind({{"ONR", kHouse}, {"KNR", knr}, {"ENR", enr}, {"NAME", QStringLiteral("Mieter %1").arg(knr)}, {"VON", von}, {"BIS", bis}});
        bewohner.exec();
        anteil.bind({{"ONR", kHouse}, {"KNR", knr}, {"S1", knr % 100 == 0 ? 40.0 + enr % 60 : 0.0}});
        anteil.exec();
        zaehler.bind({{"ONR", kHouse}, {"KNR", knr}, {"E", 120 + enr % 40}});
        zaehler.exec();
        person.bind({{"ONR", kHouse}, {"KNR", knr}, {"AB", von}, {"ANZ", 1 + enr % 4}});
        person.exec();
        for (QDate m = QDate(von.year(), von.month(), 1); m <= bis; m = m.addMonths(1)) {
            if (m < von)
                continue;
            buchen(1800, knr, 150, m, 11);
            buchen(1800, knr, 80, m, 12);
        }
    };
    for (int e = 1; e <= kUnits; ++e) {
        const int base = 100000 + e * 100;
        if (e % 10 == 0) {
            account(base + 1, e, kVon, QDate(2025, 6, 30));
            account(base, e, QDate(2025, 7, 1), kBis);
        } else
            account(base, e, kVon, kBis);
    }
    for (int k = 0; k < 10; ++k) {
        const int knr = 4000 + 10 * k;
        const int key1 = k % 4 + 1, key2 = k % 3 == 0 ? 3 : 0;
        db.execute(QStringLiteral("insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, KKSTNR, KUSCHLNR1, KUSCHLPROZ1, KUSCHLNR2, KUSCHLPROZ2, "
                                  "KBRUTTOWJ, OPBETRAG, MAW, RFREI1, FESTBPROZ) values (:ONR, :KNR, :KNR, :BEZ, 'J', 1, :KK, :S1, :P1, :S2, :P2, 0, :OP, :OP, 0, 0)"),
                   {{"ONR", kHouse}, {"KNR", knr}, {"BEZ", QStringLiteral("Kosten %1").arg(knr)}, {"KK", k < 8 ? 1 : 2}, {"S1", key1},
                    {"P1", key2 ? 6000 : 10000}, {"S2", key2}, {"P2", key2 ? 4000 : 0}, {"OP", key1 == 4 ? 12 * 1234.56 : 0.0}});
        for (int m = 1; m <= 12; ++m)
            buchen(knr, 1800, 1234.56 + k, QDate(2025, m, 15), QVariant());
    }
    db.commitRetaining();
}

// One settlement run of the house as the settlement dialog starts it: from
// clearing the work tables to the last result one unit of work.
class Lauf {
public:
    explicit Lauf(const QString& datei)
        : m_u(datei, kHouse, 1, 0)
    {
        Database& db = m_u.db();
        db.execute(QStringLiteral("update KONTEN set KABRECHNEN=1 where ONR=1 and KNR>=100000"));
        m_u.dm().SumShares(kHouse, kBis);
        db.execute(QStringLiteral("update KONTEN set KABRECHNEN=2 where ONR=1 and KNR>=100000"));
        db.commitRetaining();
        m_u.vorauszahlungenLaden(true, kVon, kBis);
        Abrechnungsberechnung::Parameter& p = m_u.parameter();
        p.KostenArt = 3;
        p.IstVZ = true;
        p.AbrVon = kVon;
        p.AbrBis = kBis;
        p.Datum = QDate(2026, 2, 1);
        p.Ort = QStringLiteral("München");
    }

    bool rechnen()
    {
        Database& db = m_u.db();
        UnitOfWork uow(db);
        Abrechnungstabellen(db).vorDemLaufLeeren(kHouse, kVon, kBis, 1);
        Personenanteile(db, m_u.vars()).RecalcPersonShares(1, 7, kVon, kBis);
        const bool ok = m_u.berechnung().AbrechnungDurchfuehren(m_u.parameter());
        uow.commit();
        return ok;
    }
    Database& db() { return m_u.db(); }
    const TVars& vars() const { return m_u.vars(); }
    const IstVorauszahlungen& vorauszahlungen() const { return m_u.vorauszahlungen(); }
    const Abrechnungsberechnung::Parameter& parameter() const { return m_u.parameter(); }

private:
    bench::Abrechnungsumgebung m_u;
};

void ergebnisZaehlen(benchmark::State& state, Database& db)
{
    state.counters["results"] = db.scalar(QStringLiteral("select count(*) from NKMASTER where ONR=1")).toDouble();
    state.counters["details"] = db.scalar(QStringLiteral("select count(*) from NKDETAIL where ONR=1")).toDouble();
    state.counters["shares"] = db.scalar(QStringLiteral("select count(*) from ABRANTEILE where ONR=1")).toDouble();
    state.counters["adjust"] = db.scalar(QStringLiteral("select count(*) from NKANPASS where ONR=1")).toDouble();
    state.counters["balances"] = db.scalar(QStringLiteral("select count(*) from NKGUTNA where ONR=1")).toDouble();
}

// What a run leaves in the house's tables, row by row (the detail rows without
// their generator number), to compare the program's with the reference's.
QStringList ergebnisZeilen(Database& db)
{
    return bench::tabellenZeilen(db, QStringLiteral("ONR=1"),
                                 {{QStringLiteral("ABRANTEILE"), QStringLiteral("KNR")},
                                  {QStringLiteral("NKDETAIL"), QStringLiteral("KNR, NR"), {QStringLiteral("NR")}},
                                  {QStringLiteral("NKMASTER"), QStringLiteral("KNR")},
                                  {QStringLiteral("NKANPASS"), QStringLiteral("KNR, ART")},
                                  {QStringLiteral("NKGUTNA"), QStringLiteral("KNR")},
                                  {QStringLiteral("KONTEN"), QStringLiteral("KNR")},
                                  {QStringLiteral("ANTEILE"), QStringLiteral("KNR")}});
}

// The bare settlement: the same rows read, the same results computed in plain
// C++ and the same rows written, each table by one prepared statement. What the
// program holds before its timed run (the keys and their totals, the paid
// advances, the run's options) is handed over the same way.
class BareAbrechnung {
public:
    explicit BareAbrechnung(const Lauf& lauf)
        : m_p(lauf.parameter())
    {
        const TVars& v = lauf.vars();
        for (int n = 1; n <= 49; ++n) {
            const TUmlageschluessel& k = v.Schluessel[size_t(n)];
            m_keys[size_t(n)] = {k.Art, k.Gesamt, k.Bezeichnung, k.Einheit, k.Verwendet, k.ZSumme};
        }
        m_stellen = v.AbrNachkommastellen;
        m_geld = v.Geldsymbol;
        m_verw = {v.VerwName, v.VerwFirma, v.VerwStr, v.VerwOrt, v.VerwTel, v.VerwFax, v.HausUStID, v.VerwFinanzamt, v.VerwSteuerNummer};
        m_mwst = v.MwStSatz;
        m_belegt = v.VZMieter.Belegt;
        const Dataset& vz = lauf.vorauszahlungen().dxMemDataVZ;
        for (int r = 0; vz.isOpen() && r < vz.recordCount(); ++r) {
            const int knr = vz.value(r, QStringLiteral("KNR")).toInt();
            if (!m_vz.contains(knr))
                m_vz.insert(knr, {vz.value(r, QStringLiteral("BK")).toDouble(), vz.value(r, QStringLiteral("BK_NETTO")).toDouble(),
                                  vz.value(r, QStringLiteral("HK")).toDouble(), vz.value(r, QStringLiteral("HK_NETTO")).toDouble()});
        }
        m_maWagnis = IniFile(TVars::DomvIniFileName()).readFloat(QStringLiteral("MAWagnis"), QStringLiteral("MAW"), 2.0);
    }

    void rechnen(Database& db);

private:
    struct Key {
        int art = 0;
        double gesamt = 0.0;
        QString bez, einheit;
        bool verwendet = false;
        int zsumme = 0;
    };
    struct VZ {
        double bk = 0, bkNetto = 0, hk = 0, hkNetto = 0;
    };
    struct Konto {
        int knr = 0, kklasse = 0, kkst = 0;
        QString kbez, knrstr, kbew;
        int nr[2]{}, proz[2]{};
        double festbproz = 0, opbetrag = 0, maw = 0, ges = 0, gesNetto = 0;
    };
    struct Person {
        int knr = 0;
        QDate von, bis;
        QVariant heizk, wiplHeizk;
        std::array<double, 50> s{};
    };

    static double r2(double x) { return Money::Round2(x); }

    Abrechnungsberechnung::Parameter m_p;
    std::array<Key, 50> m_keys{};
    int m_stellen = 2;
    QString m_geld;
    QStringList m_verw;
    std::array<double, 9> m_mwst{};
    std::array<int, 9> m_belegt{};
    QHash<int, VZ> m_vz;
    double m_maWagnis = 2.0;
};

void BareAbrechnung::rechnen(Database& db)
{
    const QDate von = m_p.AbrVon, bis = m_p.AbrBis;
    const int periodenTage = int(von.daysTo(bis)) + 1;
    UnitOfWork uow(db);
    for (const char* t : {"NKMASTER", "NKDETAIL", "ABRANTEILE"})
        db.execute(QStringLiteral("delete from %1 where ONR=1").arg(QLatin1String(t)));
    const SqlParams periode{{QStringLiteral("V"), von}, {QStringLiteral("B"), bis}};
    db.execute(QStringLiteral("delete from NKGUTNA where ONR=1 and not (ABRVON>=:V and ABRBIS<=:B)"), periode);
    db.execute(QStringLiteral("delete from NKANPASS where ONR=1 and not (ABRVON>=:V and ABRBIS<=:B)"), periode);

    // The former persons of a unit take the current person's proportional shares.
    QStringList flaechen;
    for (int n = 1; n <= 49; ++n)
        if (m_keys[size_t(n)].verwendet && m_keys[size_t(n)].art == 1)
            flaechen << QStringLiteral("S%1").arg(n);
    if (!flaechen.isEmpty()) {
        std::vector<std::pair<int, QVariantList>> aktuelle;
        {
            Query q(db, QStringLiteral("select k.KNR, a.") + flaechen.join(QStringLiteral(", a."))
                            + QStringLiteral(" from KONTEN k join ANTEILE a on a.ONR=k.ONR and a.KNR=k.KNR where k.ONR=1 and k.KNR>=100000 "
                                             "and mod(k.KNR, 100)=0 and k.ENR is not null and k.KBEW='J'"));
            q.exec();
            while (q.next()) {
                QVariantList werte;
                for (int i = 0; i < flaechen.size(); ++i)
                    werte << q.value(i + 1);
                aktuelle.emplace_back(q.value(0).toInt(), werte);
            }
        }
        QStringList setzen;
        for (const QString& s : flaechen)
            setzen << s + QStringLiteral("=:") + s;
        Query u(db, QStringLiteral("update ANTEILE set ") + setzen.join(u',') + QStringLiteral(" where ONR=1 and KNR>=:K1 and KNR<=:K2"));
        for (const auto& [knr, werte] : aktuelle) {
            for (int i = 0; i < werte.size(); ++i)
                u.bind(flaechen.at(i), werte.at(i));
            u.bind(QStringLiteral("K1"), knr + 1);
            u.bind(QStringLiteral("K2"), knr + 99);
            u.exec();
        }
    }

    // The person shares: the shares and meter readings of every settled account
    // and the house's person counts, each read once.
    QHash<int, std::vector<std::pair<QDate, double>>> zahlen; // KNR*10+PTNR -> (from, count)
    {
        Query q(db, QStringLiteral("select KNR, PTNR, AB, ANZ from PERSONEN where ONR=1 order by KNR, PTNR, AB"));
        q.exec();
        while (q.next())
            zahlen[q.value(0).toInt() * 10 + q.value(1).toInt()].emplace_back(q.value(2).toDate(), q.value(3).toDouble());
    }
    QStringList spalten;
    std::vector<int> spalteVon(50, -1);
    for (int n = 1; n <= 49; ++n) {
        const Key& k = m_keys[size_t(n)];
        if (!k.verwendet)
            continue;
        if (k.art >= 1 && k.art <= 3)
            spalteVon[size_t(n)] = int(spalten.size()), spalten << QStringLiteral("a.S%1").arg(n);
        else if (k.art == 4) {
            QStringList ende, anf;
            for (int m = 1; m <= 16; ++m)
                if (k.zsumme & (1 << (m - 1))) {
                    ende << QStringLiteral("coalesce(z.ZENDE%1, 0) * coalesce(z.ZUMRECH%1, 1)").arg(m);
                    anf << QStringLiteral("coalesce(z.ZANF%1, 0) * coalesce(z.ZUMRECH%1, 1)").arg(m);
                }
            if (!ende.isEmpty())
                spalteVon[size_t(n)] = int(spalten.size()), spalten << QStringLiteral("(%1) - (%2)").arg(ende.join(u'+'), anf.join(u'+'));
        }
    }
    std::vector<Person> personen;
    QSet<int> ohneZaehler;
    {
        Query q(db, QStringLiteral("select k.KNR, k.IHRABRVON, k.IHRABRBIS, a.HEIZK, a.WIPLHEIZK, z.KNR") + (spalten.isEmpty() ? QString() : QStringLiteral(", "))
                        + spalten.join(QStringLiteral(", "))
                        + QStringLiteral(" from KONTEN k join ANTEILE a on a.ONR=k.ONR and a.KNR=k.KNR left join WZAEHLER z on z.ONR=k.ONR and z.KNR=k.KNR "
                                         "where k.ONR=1 and k.KABRECHNEN>1 order by k.KNR"));
        q.exec();
        while (q.next()) {
            Person p;
            p.knr = q.value(0).toInt();
            p.von = q.value(1).toDate();
            p.bis = q.value(2).toDate();
            p.heizk = q.value(3);
            p.wiplHeizk = q.value(4);
            if (q.isNull(5))
                ohneZaehler.insert(p.knr);
            const int tage = p.von.isValid() && p.bis.isValid() ? int(p.von.daysTo(p.bis)) + 1 : 0;
            for (int n = 1; n <= 49; ++n) {
                const Key& k = m_keys[size_t(n)];
                const int sp = spalteVon[size_t(n)];
                double w = 0.0;
                if (k.art == 4 || k.art == 1 || k.art == 3)
                    w = sp < 0 ? 0.0 : q.value(sp + 6).toDouble();
                else if (k.art == 2 && sp >= 0) {
                    const int ptnr = n == 2 ? 1 : n == 48 ? 2 : n == 49 ? 3 : 0;
                    if (ptnr == 0)
                        w = Money::RoundTo(m_stellen, q.value(sp + 6).toDouble() * tage);
                    else {
                        const auto& z = zahlen[p.knr * 10 + ptnr];
                        for (size_t i = 0; i < z.size(); ++i) {
                            QDate a = z[i].first, e = i + 1 < z.size() ? z[i + 1].first.addDays(-1) : bis;
                            if (!e.isValid())
                                e = p.bis;
                            int t = 0;
                            if (TMain_DM::OverlapDays(a, e, p.von, p.bis, t))
                                w += t * z[i].second;
                        }
                    }
                }
                p.s[size_t(n)] = Money::RoundTo(m_stellen, w);
            }
            personen.push_back(p);
        }
    }
    {
        QStringList namen{QStringLiteral("ID, ONR, KNR, ENR, HEIZK, WIPLHEIZK")}, werte{QStringLiteral("1, 1, :KNR, :ENR, :HEIZK, :WIPLHEIZK")};
        for (int n = 1; n <= 99; ++n) {
            namen << QStringLiteral("S%1").arg(n);
            werte << (n <= 49 ? QStringLiteral(":S%1").arg(n) : QStringLiteral("0"));
        }
        Query ins(db, QStringLiteral("insert into ABRANTEILE (") + namen.join(u',') + QStringLiteral(") values (") + werte.join(u',') + u')');
        for (const Person& p : personen) {
            ins.bind(QStringLiteral("KNR"), p.knr);
            ins.bind(QStringLiteral("ENR"), (p.knr % 100000) / 100);
            ins.bind(QStringLiteral("HEIZK"), p.heizk);
            ins.bind(QStringLiteral("WIPLHEIZK"), p.wiplHeizk);
            for (int n = 1; n <= 49; ++n)
                ins.bind(QStringLiteral("S%1").arg(n), p.s[size_t(n)]);
            ins.exec();
        }
    }

    // The cost accounts: their balances of the period, written back.
    std::vector<Konto> konten;
    {
        Query q(db, QStringLiteral("select KNR, KBEZ, KNRSTR, KKLASSE, KKSTNR, KBEW, KUSCHLNR1, KUSCHLPROZ1, KUSCHLNR2, KUSCHLPROZ2, FESTBPROZ, "
                                   "OPBETRAG, MAW from KONTEN where ONR=1 and KKSTNR>=1 and KKSTNR<=2 and KNR<100000 and KBEW='J' order by KNR"));
        q.exec();
        while (q.next()) {
            Konto k;
            k.knr = q.value(0).toInt();
            k.kbez = q.value(1).toString().trimmed();
            k.knrstr = q.value(2).toString().trimmed();
            k.kklasse = q.value(3).toInt();
            k.kkst = q.value(4).toInt();
            k.kbew = q.value(5).toString().trimmed();
            k.nr[0] = q.value(6).toInt();
            k.proz[0] = q.value(7).toInt();
            k.nr[1] = q.value(8).toInt();
            k.proz[1] = q.value(9).toInt();
            k.festbproz = q.value(10).toDouble();
            k.opbetrag = q.value(11).toDouble();
            k.maw = q.value(12).toDouble();
            konten.push_back(k);
        }
    }
    {
        // Debits and credits of one account: all and those to allocate, gross and net.
        const QString summen = QStringLiteral("select coalesce(sum(BETRAG), 0), coalesce(sum(BETRAG / (1 + coalesce(MWST, 0) / 100.0)), 0), "
                                              "coalesce(sum(iif(NICHTUMLEGEN='N', BETRAG, 0)), 0), "
                                              "coalesce(sum(iif(NICHTUMLEGEN='N', BETRAG / (1 + coalesce(MWST, 0) / 100.0), 0)), 0) from BUCHUNG ");
        Query soll(db, summen + QStringLiteral("where ONRSOLL=1 and KSOLL=:K and WDATUM between :V and :B"));
        Query haben(db, summen + QStringLiteral("where ONRHABEN=1 and KHABEN=:K and WDATUM between :V and :B"));
        Query anteiligU(db, QStringLiteral("update KONTEN set OPBETRAG=:OP, MAW=:MAW, KGESAMTMITNUML=:G, KGESAMTMITNUMLNETTO=:GN where ONR=1 and KNR=:K"));
        Query festU(db, QStringLiteral("update KONTEN set KGESAMTMITNUML=:G, KGESAMTMITNUMLNETTO=:GN where ONR=1 and KNR=:K"));
        for (Konto& k : konten) {
            double s[2][4]{};
            Query* seiten[2] = {&soll, &haben};
            for (int i = 0; i < 2; ++i) {
                Query& q = *seiten[i];
                q.bind(QStringLiteral("K"), k.knr);
                q.bind(QStringLiteral("V"), von);
                q.bind(QStringLiteral("B"), bis);
                q.exec();
                q.next();
                for (int c = 0; c < 4; ++c)
                    s[i][c] = q.value(c).toDouble();
                q.close();
            }
            const double saldo = r2(s[0][0] - s[1][0]), saldoNetto = r2(s[0][1] - s[1][1]);
            auto artVon = [this](int nr) { return m_keys[size_t(nr < 1 || nr > 49 ? 1 : nr)].art; };
            const bool anteilig = k.proz[0] <= 0 ? k.proz[1] > 0 && artVon(k.nr[1]) < 3 : artVon(k.nr[0]) < 3 && (k.proz[1] <= 0 || artVon(k.nr[1]) < 3);
            if (anteilig) {
                k.opbetrag = r2(s[0][2] - s[1][2]);
                k.maw = r2(s[0][3] - s[1][3]);
                k.ges = r2(k.kklasse == 19 ? -saldo : saldo);
                k.gesNetto = saldoNetto;
                anteiligU.bind({{QStringLiteral("OP"), k.opbetrag}, {QStringLiteral("MAW"), k.maw}, {QStringLiteral("G"), k.ges},
                                {QStringLiteral("GN"), k.gesNetto}, {QStringLiteral("K"), k.knr}});
                anteiligU.exec();
            } else {
                k.ges = saldo == 0.0 ? r2(k.opbetrag) : saldo;
                k.gesNetto = saldo == 0.0 ? r2(k.maw) : saldoNetto;
                festU.bind({{QStringLiteral("G"), k.ges}, {QStringLiteral("GN"), k.gesNetto}, {QStringLiteral("K"), k.knr}});
                festU.exec();
            }
        }
    }
    double bkGes = 0, hkGes = 0, gesNetto = 0, gesMitNUml = 0, gesMitNUmlNetto = 0;
    for (const Konto& k : konten) {
        if (k.kklasse != 1 && k.kklasse != 19)
            continue;
        (k.kkst == 1 ? bkGes : hkGes) += k.opbetrag;
        gesNetto += k.maw;
        gesMitNUml += k.ges;
        gesMitNUmlNetto += k.gesNetto;
    }
    // Amounts of a key whose total is 0 are distributed to nobody: the run names them.
    QStringList hinweise;
    bool zaehlerSchluessel = false;
    for (const Konto& k : konten)
        for (int i = 0; i < 2; ++i) {
            if (k.proz[i] <= 0)
                continue;
            const Key& key = m_keys[size_t(k.nr[i] < 1 || k.nr[i] > 49 ? 1 : k.nr[i])];
            zaehlerSchluessel = zaehlerSchluessel || key.art == 4;
            if (key.gesamt == 0.0 && r2(k.proz[i] / 100.0 * k.opbetrag / 100) != 0.0)
                hinweise << k.knrstr;
        }

    // The tenants with their unit, and the house's advance kinds, each read once.
    const bool verwWWW = db.scalar(QStringLiteral("select first 1 VERWWWW from STATUS")).toString().trimmed() == QLatin1String("J");
    std::vector<std::pair<int, QString>> mietarten; // slot of the rent kinds and their names
    {
        Query q(db, QStringLiteral("select KKLASSE, SOLL, BEZ from VORAUSZ where ONR=1 and KKLASSE<15 order by NR"));
        q.exec();
        for (int i = 1; q.next() && i <= 8; ++i)
            if (q.value(0).toInt() == 10 && q.value(1).toInt() == 1)
                mietarten.emplace_back(i, q.value(2).toString().trimmed());
    }
    QHash<int, QList<TMain_DM::VZZeile>> staffeln;
    if (!mietarten.empty()) {
        Query q(db, QStringLiteral("select * from STAFFELVZ where ONR=1"));
        q.exec();
        while (q.next())
            staffeln[q.value(QStringLiteral("KNR")).toInt()] << TMain_DM::VZZeileLesen(q);
    }

    Query mieter(db, QStringLiteral("select k.KNR, k.MAWAGNIS, k.KBEZ, k.KNRSTR, k.IHRABRVON, k.IHRABRBIS, p.BMWSTAUSW as MWSTAUSW, p.BMWSTSATZ as MWSTSATZ, "
                                    "p.BNAME as NAME, p.BNAME2 as NAME2, p.BANREDE as ANREDE, p.BANREDE2 as ANREDE2, p.BVNAME as VNAME, p.BVNAME2 as VNAME2, "
                                    "p.BSTR as STR, p.BPLZORT as PLZORT, p.BBRIEFAN as BRIEFAN, p.BBRIEFAN2 as BRIEFAN2, p.BTITEL as TITEL, "
                                    "p.BTITEL2 as TITEL2, p.BEMAIL as EMAIL, p.BFAX as FAX, p.FAX_JA, p.EMAIL_JA, "
                                    "coalesce(p.Z1, 0) + coalesce(p.Z2, 0) + coalesce(p.Z3, 0) + coalesce(p.Z4, 0) + coalesce(p.Z5, 0) + coalesce(p.Z6, 0) "
                                    "+ coalesce(p.Z7, 0) + coalesce(p.Z8, 0), w.EBEZ, w.ART, w.ENR "
                                    "from KONTEN k join BEWOHNER p on p.ONR=k.ONR and p.KNR=k.KNR left join WOHNUNG w on w.ONR=p.ONR and w.ENR=p.ENR "
                                    "where k.ONR=1 and k.KABRECHNEN=2 and k.KNR>=100000 and k.KNR<200000 order by k.KNR"));
    mieter.exec();
    QHash<int, const Person*> anteileVon;
    for (const Person& p : personen)
        anteileVon.insert(p.knr, &p);
    for (int knr : ohneZaehler)
        if (zaehlerSchluessel)
            hinweise << QString::number(knr);

    Query detail(db, QStringLiteral("insert into NKDETAIL (NR, ONR, KNR, KNAME, FESTBPROZ, KANRS, SGESAMT, SANTEIL, KKLASSE, SEINH, SNAME, KBBEZ, KBNRS, KKST, "
                                    "EAR, ABRNR, KBEW, SART, KGESAMT, KBRUTTOGESAMT, KGESAMTMITUML, KANTEIL, KBRUTTOANTEIL) values (gen_id(NKDETAIL_NR_GEN, 1), "
                                    "1, :KNR, :KNAME, :FESTBPROZ, :KANRS, :SGESAMT, :SANTEIL, :KKLASSE, :SEINH, :SNAME, :KBBEZ, :KBNRS, :KKST, :EAR, :ABRNR, "
                                    ":KBEW, :SART, :KGESAMT, :KBRUTTOGESAMT, :KGESAMTMITUML, :KANTEIL, :KBRUTTOANTEIL)"));
    Query anpassung(db, QStringLiteral("update or insert into NKANPASS (ONR, KNR, ART, BETRAG, ABRVON, ABRBIS, STATUS, NAME, WOHNUNG, RUECKLBEZ) "
                                       "values (1, :KNR, :ART, :BETRAG, :V, :B, 'N', :NAME, :WOHNUNG, null) matching (ONR, KNR, ART)"));
    Query gutna(db, QStringLiteral("update or insert into NKGUTNA (ONR, KNR, KNRSTR, KBEZ, ABRVON, ABRBIS, GESERG, KOSTEN, VZ, OPGN, SOLLG, STATUS) "
                                   "values (1, :KNR, :KNRSTR, :KBEZ, :V, :B, :GESERG, :KOSTEN, :VZ, 0, 'N', :STATUS) matching (ONR, KNR)"));
    Query gutnaWeg(db, QStringLiteral("delete from NKGUTNA where ONR=1 and KNR=:KNR"));
    std::unique_ptr<Query> master;
    QStringList masterSpalten;
    const QString ortDatum = m_p.Ort + QStringLiteral(", den ") + DateProc::DateToStr(m_p.Datum);
    int abrNr = 0;
    while (mieter.next()) {
        const int knr = mieter.value(0).toInt();
        ++abrNr;
        const QDate pVon = mieter.value(4).toDate(), pBis = mieter.value(5).toDate();
        const int pTage = pVon.isValid() && pBis.isValid() ? int(pVon.daysTo(pBis)) + 1 : 0;
        const bool ust = mieter.value(6).toString().trimmed() == QLatin1String("J");
        const int slot = mieter.value(7).toInt();
        const double ustSatz = Abrechnungsberechnung::UstSatzZumStichtag(ust && slot >= 1 && slot <= 8 ? m_mwst[size_t(slot)] : 0.0, bis);
        const Person* anteile = anteileVon.value(knr);
        const QString kbez = mieter.value(2).toString().trimmed(), knrstr = mieter.value(3).toString().trimmed();
        double bkAnteil = 0, hkAnteil = 0;
        for (const Konto& k : konten)
            for (int i = 0; i < 2; ++i) {
                if (k.proz[i] <= 0)
                    continue;
                const int nr = k.nr[i] <= 0 || k.nr[i] > 99 ? 1 : k.nr[i];
                const Key& key = m_keys[size_t(nr)];
                const double P = k.proz[i] / 100.0;
                const double S = anteile ? anteile->s[size_t(nr)] : 0.0;
                double kGesamt = r2(P * (ust ? k.maw : k.opbetrag) / 100);
                double mitUml = r2(P * (ust ? k.gesNetto : k.ges) / 100);
                double kBrutto = r2(P * k.opbetrag / 100);
                if (key.art == 3 && mitUml == 0.0)
                    mitUml = kGesamt;
                double kAnteil = 0, kBruttoAnteil = 0;
                if (key.gesamt != 0.0) {
                    double faktor = S / key.gesamt;
                    if (key.art == 1)
                        faktor *= double(pTage) / double(periodenTage);
                    kAnteil = r2(kGesamt * faktor);
                    kBruttoAnteil = r2(kBrutto * faktor);
                } else
                    kBrutto = 0.0;
                if (ust)
                    kAnteil = r2(kAnteil * (ustSatz + 1));
                (k.kkst == 1 ? bkAnteil : hkAnteil) += kAnteil;
                const QString zusatz = QStringLiteral(" (%1) ").arg(i + 1) + formatFloat(QStringLiteral("0.00"), P) + u'%';
                detail.bind({{QStringLiteral("KNR"), knr},
                             {QStringLiteral("KNAME"), P >= 100 ? k.kbez.left(29) : k.kbez.left(std::max(0, int(29 - zusatz.size()))) + zusatz},
                             {QStringLiteral("FESTBPROZ"), k.festbproz},
                             {QStringLiteral("KANRS"), k.knrstr.left(8)},
                             {QStringLiteral("SGESAMT"), Money::RoundTo(m_stellen, key.gesamt)},
                             {QStringLiteral("SANTEIL"), Money::RoundTo(m_stellen, S)},
                             {QStringLiteral("KKLASSE"), k.kklasse},
                             {QStringLiteral("SEINH"), key.einheit.left(5)},
                             {QStringLiteral("SNAME"), key.bez.left(15)},
                             {QStringLiteral("KBBEZ"), (kbez.isEmpty() ? QStringLiteral("Unbelegt") : kbez).left(25)},
                             {QStringLiteral("KBNRS"), knrstr.left(8)},
                             {QStringLiteral("KKST"), k.kkst},
                             {QStringLiteral("EAR"), k.kklasse == 1 ? QVariant(1) : k.kklasse == 19 ? QVariant(3) : QVariant()},
                             {QStringLiteral("ABRNR"), abrNr},
                             {QStringLiteral("KBEW"), k.kbew},
                             {QStringLiteral("SART"), key.art},
                             {QStringLiteral("KGESAMT"), kGesamt},
                             {QStringLiteral("KBRUTTOGESAMT"), kBrutto},
                             {QStringLiteral("KGESAMTMITUML"), mitUml},
                             {QStringLiteral("KANTEIL"), kAnteil},
                             {QStringLiteral("KBRUTTOANTEIL"), kBruttoAnteil}});
                detail.exec();
            }

        // The result row.
        QVariantMap person;
        for (int i : {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19})
            person.insert(mieter.columnName(i).toUpper(), mieter.value(i));
        QVariantMap m;
        TMain_DM::FillNKMasterAddress(person, m);
        const int enr = (knr % 100000) / 100;
        const double maw = mieter.value(1).toString().trimmed() == QLatin1String("J")
            ? (verwWWW ? bkAnteil * m_maWagnis / 100 : (bkAnteil + hkAnteil) * m_maWagnis / 100)
            : 0.0;
        const VZ vz = m_vz.value(knr);
        auto neueVZ = [&](double anteil) {
            const long double v = pTage > 0 ? static_cast<long double>(anteil) / pTage * 365 / 12 : 0.0L;
            return Money::RoundUpTo(m_p.Runden, double(v));
        };
        const double bkErg = vz.bk - (bkAnteil + maw), hkErg = vz.hk - hkAnteil;
        const double geserg = bkErg + hkErg;
        const QStringList& abschl = Guthabenregel::istGuthaben(geserg) ? m_p.BGuth : m_p.BNachz;
        double miete = 0.0;
        QString mietText;
        if (!mietarten.empty()) {
            TMain_DM::VZArray betraege{};
            for (const TMain_DM::VZZeile& z : staffeln.value(knr)) {
                if (z.position < 1 || z.position > 8 || !m_belegt[size_t(z.position)])
                    continue;
                QDate ab;
                double vorher = 0;
                TMain_DM::VZGueltig(z.stufen, m_p.Datum, 1.0, betraege[size_t(z.position)], ab, vorher);
            }
            int anzahl = 0;
            for (const auto& [i, bez] : mietarten) {
                const double b = betraege[size_t(i)];
                miete += b;
                if (b > 0) {
                    mietText += bez + u' ' + formatFloat(QStringLiteral("#,##0.00 "), b) + m_geld + u' ';
                    ++anzahl;
                }
            }
            if (anzahl <= 1 && mietText.indexOf(u' ') >= 0)
                mietText = mietText.left(mietText.indexOf(u' ')) + mietText.right(1);
        }
        auto zeile = [](const QStringList& l, int i) { return i < l.size() ? l.at(i) : QString(); };
        m.insert(QStringLiteral("ONR"), 1);
        m.insert(QStringLiteral("KNR"), knr);
        m.insert(QStringLiteral("ALT"), knr % 100 != 0 ? QStringLiteral("J") : QStringLiteral("N"));
        m.insert(QStringLiteral("ENR"), enr);
        m.insert(QStringLiteral("ORT_DATUM"), ortDatum);
        m.insert(QStringLiteral("ERSTELLTAM"), m_p.Datum);
        m.insert(QStringLiteral("IHRABRVON"), pVon);
        m.insert(QStringLiteral("IHRABRBIS"), pBis);
        if (mieter.value(23).toString().trimmed() == QLatin1String("J"))
            m.insert(QStringLiteral("EMAIL"), mieter.value(20).toString().trimmed());
        if (mieter.value(22).toString().trimmed() == QLatin1String("J"))
            m.insert(QStringLiteral("FAX"), mieter.value(21).toString().trimmed());
        m.insert(QStringLiteral("HGALT"), mieter.value(24).toDouble());
        m.insert(QStringLiteral("ABRVON"), von);
        m.insert(QStringLiteral("ABRBIS"), bis);
        m.insert(QStringLiteral("ABRTAGE"), periodenTage);
        m.insert(QStringLiteral("IHRABRTAGE"), pTage);
        m.insert(QStringLiteral("HAUS_WOHNUNG"), m_p.ObjektText + QStringLiteral("   ") + mieter.value(26).toString().trimmed() + u' ' + QString::number(enr)
                                                     + QStringLiteral("   ") + mieter.value(25).toString().trimmed());
        m.insert(QStringLiteral("MAWAGNIS"), maw);
        m.insert(QStringLiteral("HAUSGGES"), 0.0);
        m.insert(QStringLiteral("BKGES"), bkGes);
        m.insert(QStringLiteral("HKGES"), hkGes);
        m.insert(QStringLiteral("GESAMTMITNUML"), gesMitNUml);
        m.insert(QStringLiteral("GESAMTMITNUMLNETTO"), gesMitNUmlNetto);
        m.insert(QStringLiteral("HAUSGANT"), 0.0);
        m.insert(QStringLiteral("BKANT"), bkAnteil);
        m.insert(QStringLiteral("HKANT"), hkAnteil);
        m.insert(QStringLiteral("NKANTUST"), ust ? (bkAnteil + hkAnteil) - (bkAnteil + hkAnteil) / (1 + ustSatz) : 0.0);
        m.insert(QStringLiteral("HAUSGES_NETTO"), gesNetto);
        m.insert(QStringLiteral("MWSTAUS"), ust ? 100 * ustSatz : 0.0);
        m.insert(QStringLiteral("WSYMBOL"), m_geld);
        m.insert(QStringLiteral("BKVZ"), vz.bk);
        m.insert(QStringLiteral("BKVZUST"), vz.bk - vz.bkNetto);
        m.insert(QStringLiteral("BKERG"), bkErg);
        m.insert(QStringLiteral("BKNEUVZ"), neueVZ(bkAnteil));
        m.insert(QStringLiteral("HKVZ"), vz.hk);
        m.insert(QStringLiteral("HKVZUST"), vz.hk - vz.hkNetto);
        m.insert(QStringLiteral("HKERG"), hkErg);
        m.insert(QStringLiteral("HKNEUVZ"), neueVZ(hkAnteil));
        m.insert(QStringLiteral("GESERG"), geserg);
        const QString verw[] = {QStringLiteral("VERW_NAME"), QStringLiteral("VERW_ZUSATZ"), QStringLiteral("VERW_STRASSE"), QStringLiteral("VERW_PLZ_ORT"),
                                QStringLiteral("VERW_TEL"), QStringLiteral("VERW_FAX"), QStringLiteral("UST_ID"), QStringLiteral("FINANZAMT"),
                                QStringLiteral("STEUERNUMMER")};
        for (int i = 0; i < 9; ++i)
            m.insert(verw[i], m_verw.at(i));
        m.insert(QStringLiteral("VERW_BANK"), m_p.BankText1);
        for (int i = 0; i < 3; ++i) {
            m.insert(QStringLiteral("EINL_ZEILE%1").arg(i + 1), zeile(m_p.BEinl, i));
            m.insert(QStringLiteral("ABSCHL_ZEILE%1").arg(i + 1), zeile(abschl, i));
        }
        m.insert(QStringLiteral("MIETE"), miete);
        m.insert(QStringLiteral("MIETTEXT"), mietText);
        m.insert(QStringLiteral("KNRSTR"), knrstr);
        m.insert(QStringLiteral("KBEZ"), kbez);
        if (!master || m.keys() != masterSpalten) {
            masterSpalten = m.keys();
            master = std::make_unique<Query>(db, QStringLiteral("insert into NKMASTER (") + masterSpalten.join(u',') + QStringLiteral(") values (:")
                                                     + masterSpalten.join(QStringLiteral(", :")) + u')');
        }
        for (auto it = m.cbegin(); it != m.cend(); ++it) {
            QVariant v = it.value();
            if (v.typeId() == QMetaType::Double)
                v = r2(v.toDouble());
            master->bind(it.key(), v);
        }
        master->exec();

        // The new advances of a current tenant, and the credit or arrears.
        if (knr % 100 == 0) {
            const QString whg = mieter.isNull(27) ? QString()
                                                  : QStringList{mieter.value(26).toString().trimmed(), QString::number(enr), mieter.value(25).toString().trimmed()}.join(u' ');
            for (const auto& [art, betrag] : {std::pair{1, neueVZ(bkAnteil)}, std::pair{2, neueVZ(hkAnteil)}}) {
                anpassung.bind({{QStringLiteral("KNR"), knr}, {QStringLiteral("ART"), art}, {QStringLiteral("BETRAG"), r2(betrag)},
                                {QStringLiteral("V"), von}, {QStringLiteral("B"), bis}, {QStringLiteral("NAME"), m.value(QStringLiteral("NAME")).toString().trimmed().left(30)},
                                {QStringLiteral("WOHNUNG"), whg.left(36)}});
                anpassung.exec();
            }
        }
        if (r2(geserg) == 0.0) {
            gutnaWeg.bind(QStringLiteral("KNR"), knr);
            gutnaWeg.exec();
        } else {
            gutna.bind({{QStringLiteral("KNR"), knr}, {QStringLiteral("KNRSTR"), knrstr.left(8)}, {QStringLiteral("KBEZ"), kbez.left(25)},
                        {QStringLiteral("V"), pVon}, {QStringLiteral("B"), pBis}, {QStringLiteral("GESERG"), r2(geserg)},
                        {QStringLiteral("KOSTEN"), r2(bkAnteil + hkAnteil)}, {QStringLiteral("VZ"), r2(vz.bk + vz.hk)},
                        {QStringLiteral("STATUS"), m_p.IstVZ ? -1 : 0}});
            gutna.exec();
        }
    }
    benchmark::DoNotOptimize(hinweise);
    uow.commit();
}

}

// The settlement of the house as the settlement dialog runs it, alone.
static void BM_Settlement500Units(benchmark::State& state)
{
    // The house was settled once before, as the reference's house is.
    Lauf lauf(bench::schemaDatabase(QStringLiteral("abrechnung.fdb"), fillHouse));
    lauf.rechnen();
    for (auto _ : state)
        benchmark::DoNotOptimize(lauf.rechnen());
    ergebnisZaehlen(state, lauf.db());
}
BENCHMARK(BM_Settlement500Units)->Unit(benchmark::kMillisecond);

// The settlement and its bare reference in interleaved rounds, each on its own
// copy of the house; their rows compared once before the rounds.
static void BM_SettlementImWechsel(benchmark::State& state)
{
    std::unique_ptr<BareAbrechnung> bare;
    {
        // What the program holds before its run, taken over from a run on a copy
        // of its own: the reference's rows are checked on a house the program
        // never settled, so a row the reference fails to write cannot be found
        // there from the program's run.
        Lauf vorher(bench::schemaDatabase(QStringLiteral("abrechnung-vorher.fdb"), fillHouse));
        vorher.rechnen();
        bare = std::make_unique<BareAbrechnung>(vorher);
    }
    const QString bareDatei = bench::schemaDatabase(QStringLiteral("abrechnung-bare.fdb"), fillHouse);
    {
        // The settlement dialog's preparation, as on the program's copy.
        Lauf vorbereitung(bareDatei);
    }
    Database bareDb;
    bareDb.open(bareDatei);
    Lauf lauf(bench::schemaDatabase(QStringLiteral("abrechnung.fdb"), fillHouse));
    lauf.rechnen();
    bare->rechnen(bareDb);
    const QString unterschied = bench::ersterUnterschied(ergebnisZeilen(lauf.db()), ergebnisZeilen(bareDb));
    if (!unterschied.isEmpty())
        bench::verschiedeneErgebnisse(unterschied);
    bool ok = true;
    bench::imWechsel(
        state, "settlement of 500 units", [&] { ok = lauf.rechnen() && ok; }, [&] { bare->rechnen(bareDb); }, kZiel);
    if (!ok)
        state.SkipWithError("the settlement failed");
    ergebnisZaehlen(state, lauf.db());
    bareDb.close();
}
BENCHMARK(BM_SettlementImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(9);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}

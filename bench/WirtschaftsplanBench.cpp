// The budget plan of an owners' association of 500 units (twenty planned cost
// and income accounts over three owners' keys, a planned reserve allocation, a
// change of owner in every tenth unit in the old year, monthly house money): the
// owners' shares of the old year recomputed and summed per unit, each owner's
// plan lines, his plan with the new house money and its parts for costs and
// reserve, in one unit of work as the settlement dialog runs a budget plan.
// Beside a plain reference that reads the same rows by plain selects, computes
// the same plan amounts in plain C++ and writes the same rows by prepared
// statements in the same unit of work. Both are compared once outside the
// timing; then interleaved rounds, min and median beside the goal.
#include "bench/support/Abrechnungsumgebung.h"
#include "bench/support/BenchMain.h"
#include "bench/support/SchemaDatabase.h"
#include "core/DateProc.h"
#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "reserves/IstVorauszahlungen.h"
#include "settlements/Abrechnungsberechnung.h"
#include "settlements/Abrechnungsdurchlauf.h"
#include "settlements/Abrechnungslauf.h"
#include "settlements/Abrechnungstabellen.h"
#include "settlements/Personenanteile.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <array>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

using namespace domv;

namespace {

constexpr int kHaus = 1;
constexpr int kEinheiten = 500;
constexpr int kKonten = 20;
constexpr int kZufuehrung = 60500; // the planned reserve allocation, a cost account of the plan
constexpr int kRLVorauszahlung = 60110;
const QDate kVon(2026, 1, 1);
const QDate kBis(2026, 12, 31);
const QDate kAltVon(2025, 1, 1);
const QDate kAltBis(2025, 12, 31);
constexpr double kZiel = 1.2;

int eigentuemerKnr(int enr, int nr) { return 200000 + enr * 100 + nr; }

void fuellen(Database& db)
{
    const auto [gaCols, gaVals] = bench::objekteGaSpalten();
    db.execute(QStringLiteral("insert into OBJEKTE (ONR, OBEZ, OSTRASSE, OPLZORT, ART, BSONST, VERWNR, HEIZEXTERN%1) "
                              "values (:ONR, 'WEG Bench', 'Parkweg 1', '80331 München', 'WEG', 1, 1, 'J'%2)")
                   .arg(gaCols, gaVals),
               {{QStringLiteral("ONR"), kHaus}});
    // The owners' keys: shares of ownership and living area by days, and a count of
    // connections each owner of the old year bears.
    const struct {
        int nr, art;
        const char* bez;
        const char* einheit;
    } schluessel[] = {{50, 1, "MEA", "/1000"}, {51, 1, "Wohnfläche", "m²"}, {52, 3, "Anschlüsse", "St."}};
    for (const auto& s : schluessel)
        db.execute(QStringLiteral("insert into EUSCHLU (LFDNR, NR, ONR, BEZ, EINHEIT, ART, ZAEHLER, ZSUMME, WEG) values (:NR, :NR, :ONR, :BEZ, :E, :ART, 'N', 0, 'J')"),
                   {{"ONR", kHaus}, {"NR", s.nr}, {"BEZ", QString::fromUtf8(s.bez)}, {"E", QString::fromUtf8(s.einheit)}, {"ART", s.art}});
    // House money monthly, the reserve allocation as its own advance kind.
    db.execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, KNR) values (9001, :ONR, 'Hausgeld', 15, 1, 60100)"), {{"ONR", kHaus}});
    db.execute(QStringLiteral("insert into VORAUSZ (NR, ONR, BEZ, KKLASSE, SOLL, KNR) values (9002, :ONR, 'Rücklage', 16, 1, :K)"),
               {{"ONR", kHaus}, {"K", kRLVorauszahlung}});
    db.execute(QStringLiteral("update or insert into RUECKPOS (NR, ONR, NAME, KZUF, KONTO_VZ) values (1, :ONR, 'Instandhaltung', :Z, :V) matching (NR)"),
               {{"ONR", kHaus}, {"Z", kZufuehrung}, {"V", kRLVorauszahlung}});
    Query konto(db, QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, KKSTNR, KVERTEILUNG, RLPOS, KUSCHLNR1, "
                                   "KUSCHLPROZ1, KUSCHLNR2, KUSCHLPROZ2, KWBRUTTO, FESTBPROZ, KBRUTTOWJ, OPBETRAG, RFREI1) values (:ONR, :KNR, :KNR, :BEZ, "
                                   "'N', :KL, 1, :V, :RL, :S1, :P1, :S2, :P2, :W, 19, 0, 0, 0) matching (ONR, KNR)"));
    for (int i = 0; i < kKonten; ++i) {
        const int knr = 40000 + 10 * i;
        const bool einnahme = i >= kKonten - 2;
        const int key1 = 50 + i % 3, key2 = i % 4 == 0 ? 51 : 0;
        konto.bind({{"ONR", kHaus}, {"KNR", knr}, {"BEZ", QStringLiteral("Planposten %1").arg(knr)}, {"KL", einnahme ? 19 : 1},
                    {"V", i % 2 ? QStringLiteral("N") : QStringLiteral("J")}, {"RL", QVariant()}, {"S1", key1}, {"P1", key2 ? 7000 : 10000},
                    {"S2", key2 ? QVariant(key2) : QVariant()}, {"P2", key2 ? 3000 : 0}, {"W", einnahme ? -(800.0 + i) : 1500.0 * (i + 1) + 0.37 * i}});
        konto.exec();
    }
    konto.bind({{"ONR", kHaus}, {"KNR", kZufuehrung}, {"BEZ", QStringLiteral("Zuführung Instandhaltungsrücklage")}, {"KL", 1}, {"V", QStringLiteral("N")},
                {"RL", 1}, {"S1", 50}, {"P1", 10000}, {"S2", QVariant()}, {"P2", 0}, {"W", 60000.0}});
    konto.exec();

    db.execute(QStringLiteral("insert into EIGADR (EIGNR, EANREDE, EVNAME, ENAME, EBRIEFAN) values (1, 'Herr', 'Bernd', 'Berg', 'Sehr geehrter Herr')"));
    Query adresse(db, QStringLiteral("insert into EIGADR (EIGNR, EANREDE, EVNAME, ENAME, EBRIEFAN, ESTR, EPLZORT, EEMAIL, EMAIL_JA) "
                                     "values (:NR, 'Frau', 'Eva', :NAME, 'Sehr geehrte Frau', 'Seestraße 4', '82110 Germering', :MAIL, :JA)"));
    Query wohnung(db, QStringLiteral("insert into WOHNUNG (ONR, ENR, EBEZ, ART) values (:ONR, :ENR, :BEZ, 'Wohnung')"));
    Query eigentuemer(db, QStringLiteral("update or insert into EIGENTUEMER (ONR, KNR, ENR, EIGNR, EZBEGINN, EZENDE, Z1, Z2) "
                                         "values (:ONR, :KNR, :ENR, :E, :B, :EN, :Z1, :Z2) matching (ONR, KNR)"));
    // A new unit brings its owner's account along: the row is completed then.
    Query pkonto(db, QStringLiteral("update or insert into KONTEN (ONR, KNR, KNRSTR, KBEZ, KBEW, KKLASSE, ENR, KABRECHNEN, IHRABRVON, IHRABRBIS, KBRUTTOWJ, "
                                    "OPBETRAG, RFREI1) values (:ONR, :KNR, :KS, :BEZ, 'N', 62, :ENR, :M, :V, :B, 0, 0, 0) matching (ONR, KNR)"));
    Query anteil(db, QStringLiteral("update or insert into ANTEILE (ONR, KNR, S50, S51, S52) values (:ONR, :KNR, :S50, :S51, :S52) matching (ONR, KNR)"));
    Query staffel(db, QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS, DATUM1, BETRAG1, DATUM2, BETRAG2) values (:ONR, :KNR, :P, '2024-01-01', :B1, '2025-07-01', :B2)"));
    for (int enr = 1; enr <= kEinheiten; ++enr) {
        wohnung.bind({{"ONR", kHaus}, {"ENR", enr}, {"BEZ", QStringLiteral("Whg. %1, %2. OG").arg(enr).arg(enr % 6)}});
        wohnung.exec();
        const bool wechsel = enr % 10 == 0;
        for (int nr = wechsel ? 1 : 0; nr >= 0; --nr) {
            const int knr = eigentuemerKnr(enr, nr);
            const int eignr = 10 * enr + nr + 1;
            adresse.bind({{"NR", eignr}, {"NAME", QStringLiteral("Eigentümer %1").arg(knr)},
                          {"MAIL", QStringLiteral("e%1@example.org").arg(knr)}, {"JA", enr % 3 ? QStringLiteral("J") : QStringLiteral("N")}});
            adresse.exec();
            // The former owner of the old year (3) and the owners of the plan (2, chosen).
            pkonto.bind({{"ONR", kHaus}, {"KNR", knr}, {"KS", TVars::KNRToStr(knr)}, {"BEZ", QStringLiteral("Eigentümer %1").arg(knr)}, {"ENR", enr},
                         {"M", nr ? 3 : 2}, {"V", kVon}, {"B", kBis}});
            pkonto.exec();
            eigentuemer.bind({{"ONR", kHaus}, {"KNR", knr}, {"ENR", enr}, {"E", eignr},
                              {"B", nr ? QVariant(QDate(2010, 1, 1)) : wechsel ? QVariant(QDate(2025, 7, 1)) : QVariant(QDate(2012, 1, 1))},
                              {"EN", nr ? QVariant(QDate(2025, 6, 30)) : QVariant()}, {"Z1", nr ? QVariant(210.0) : QVariant()}, {"Z2", QVariant()}});
            eigentuemer.exec();
            anteil.bind({{"ONR", kHaus}, {"KNR", knr}, {"S50", nr ? 0.0 : 1.0 + enr % 4}, {"S51", nr ? 0.0 : 40.0 + enr % 60 + 0.25 * (enr % 3)},
                         {"S52", 1.0 + (enr % 7 == 0)}});
            anteil.exec();
            if (nr == 0)
                for (int pos = 1; pos <= 2; ++pos) {
                    staffel.bind({{"ONR", kHaus}, {"KNR", knr}, {"P", pos}, {"B1", pos == 1 ? 180.0 + enr % 5 : 40.0}, {"B2", pos == 1 ? 195.5 + enr % 5 : 45.0}});
                    staffel.exec();
                }
        }
    }
    db.execute(QStringLiteral("insert into BANKEN (NR, BEZEICHNUNG, IBAN, BIC, INHABER) values (1, 'Hausbank', 'DE02120300000000202051', 'BYLADEM1001', 'WEG Bench')"));
    db.commitRetaining();
}

// One budget plan of the house as the settlement dialog runs it: the options and
// totals it holds before (keys, their totals of the old year, the advance kinds),
// then from clearing the work tables to the last plan one unit of work.
class Lauf {
public:
    explicit Lauf(const QString& datei)
        : m_u(datei, kHaus, 4, 1)
    {
        Database& db = m_u.db();
        TVars& vars = m_u.vars();
        vars.VerwName = QStringLiteral("Hausverwaltung Sommer");
        vars.VerwStr = QStringLiteral("Marktplatz 3");
        vars.VerwOrt = QStringLiteral("80331 München");
        vars.LoadVZArten(kHaus, db);
        m_u.dm().SumShares(kHaus, kAltBis);
        m_u.vorauszahlungenLaden(false, kVon, kBis);
        Abrechnungsberechnung::Parameter& p = m_u.parameter();
        p.PersonenArt = 8;
        p.KostenArt = Abrechnungsdurchlauf::Kostenart(4, 1);
        p.Runden = 1;
        p.AbrVon = kVon;
        p.AbrBis = kBis;
        p.AltBis = kAltBis;
        p.ZahlweiseMonate = Abrechnungsdurchlauf::ZahlweiseMonate(db, kHaus);
        p.ObjektText = QStringLiteral("WEG Parkweg 1, 80331 München");
        p.BankText2 = Abrechnungsdurchlauf::BankText(db, 1);
        p.Datum = QDate(2025, 11, 20);
        p.Ort = QStringLiteral("München");
        p.WEinl = {QStringLiteral("anbei erhalten Sie den Wirtschaftsplan für das Jahr 2026."), QStringLiteral("Er wurde von der Versammlung beschlossen.")};
        p.WEnde = {QStringLiteral("Bitte passen Sie Ihren Dauerauftrag an.")};
    }

    bool rechnen()
    {
        Database& db = m_u.db();
        UnitOfWork uow(db);
        Abrechnungstabellen(db).vorDemLaufLeeren(kHaus, kVon, kBis, 4);
        const int laufNr = int(db.genId(QStringLiteral("DOMV_GEN")));
        Personenanteile(db, m_u.vars()).RecalcPersonShares(laufNr, 8, kAltVon, kAltBis);
        const bool ok = m_u.berechnung().AbrechnungDurchfuehren(m_u.parameter());
        uow.commit();
        return ok;
    }
    Database& db() { return m_u.db(); }
    const TVars& vars() const { return m_u.vars(); }
    const Abrechnungsberechnung::Parameter& parameter() const { return m_u.parameter(); }
    QStringList hinweise() const { return m_u.berechnung().hinweise(); }

private:
    bench::Abrechnungsumgebung m_u;
};

// What a plan leaves in the house's tables, row by row (without generator
// numbers and the run's number).
QStringList ergebnisZeilen(Database& db)
{
    return bench::tabellenZeilen(db, QStringLiteral("ONR=1"),
                                 {{QStringLiteral("ABRANTEILE"), QStringLiteral("KNR"), {QStringLiteral("ID")}},
                                  {QStringLiteral("NKDETAIL"), QStringLiteral("KNR, NR"), {QStringLiteral("NR")}},
                                  {QStringLiteral("NKMASTER"), QStringLiteral("KNR")},
                                  {QStringLiteral("NKANPASS"), QStringLiteral("KNR, ART")},
                                  {QStringLiteral("ANTEILE"), QStringLiteral("KNR")}});
}

// The plain budget plan: the same rows read by plain selects, the same plan
// amounts computed in plain C++, the same rows written by prepared statements,
// one unit of work. What the program holds before its run (keys and their
// totals, the owners' advance kinds, the options) is handed over the same way.
class BarerPlan {
public:
    explicit BarerPlan(const Lauf& lauf)
        : m_p(lauf.parameter())
    {
        const TVars& v = lauf.vars();
        for (int n = 50; n <= 99; ++n) {
            const TUmlageschluessel& k = v.Schluessel[size_t(n)];
            m_keys[size_t(n)] = {k.Art, k.Gesamt, k.Bezeichnung, k.Einheit, k.Verwendet};
        }
        m_stellen = v.AbrNachkommastellen;
        m_geld = v.Geldsymbol;
        m_verw = {v.VerwName, v.VerwFirma, v.VerwStr, v.VerwOrt, v.VerwTel, v.VerwFax, v.HausUStID, v.VerwFinanzamt, v.VerwSteuerNummer};
        m_vz = v.VZEigentuemer;
    }

    QStringList rechnen(Database& db);

private:
    struct Key {
        int art = 0;
        double gesamt = 0.0;
        QString bez, einheit;
        bool verwendet = false;
    };
    struct Konto {
        int knr = 0, kklasse = 0, kkst = 0;
        QString kbez, knrstr, kbew, kvert;
        bool rl = false;
        int nr[2]{}, proz[2]{};
        double festbproz = 0, kwbrutto = 0;
    };
    struct Anteil {
        int knr = 0, enr = 0, markiert = 0;
        QVariant heizk, wiplHeizk;
        std::array<double, 100> s{};
    };

    static double r2(double x) { return Money::Round2(x); }

    Abrechnungsberechnung::Parameter m_p;
    std::array<Key, 100> m_keys{};
    int m_stellen = 2;
    QString m_geld;
    QStringList m_verw;
    TVorauszArten m_vz;
};

// The widths of the result row's texts.
int breite(const QString& spalte)
{
    static const QHash<QString, int> b{{QStringLiteral("KNRSTR"), 15}, {QStringLiteral("KBEZ"), 88},     {QStringLiteral("HAUS_WOHNUNG"), 120},
                                       {QStringLiteral("ORT_DATUM"), 120}, {QStringLiteral("EMAIL"), 80}, {QStringLiteral("FAX"), 20},
                                       {QStringLiteral("UST_ID"), 30},  {QStringLiteral("STEUERNUMMER"), 20}, {QStringLiteral("FINANZAMT"), 40},
                                       {QStringLiteral("WSYMBOL"), 5},  {QStringLiteral("ALT"), 1},     {QStringLiteral("SPITZEAUSW"), 1}};
    if (spalte.startsWith(QStringLiteral("EINL_ZEILE")) || spalte.startsWith(QStringLiteral("ABSCHL_ZEILE")))
        return 255;
    return b.value(spalte, 80);
}

QStringList BarerPlan::rechnen(Database& db)
{
    const QDate von = m_p.AbrVon, bis = m_p.AbrBis;
    const int periodenTage = int(von.daysTo(bis)) + 1;
    UnitOfWork uow(db);
    for (const char* t : {"NKMASTER", "NKDETAIL", "ABRANTEILE"})
        db.execute(QStringLiteral("delete from %1 where ONR=1").arg(QLatin1String(t)));
    db.execute(QStringLiteral("delete from NKANPASS where ONR=1 and not (ABRVON>=:V and ABRBIS<=:B)"), {{QStringLiteral("V"), von}, {QStringLiteral("B"), bis}});
    const int laufNr = int(db.genId(QStringLiteral("DOMV_GEN")));

    std::vector<int> verwendet;
    for (int n = 50; n <= 99; ++n)
        if (m_keys[size_t(n)].verwendet)
            verwendet.push_back(n);
    QStringList sSpalten;
    for (int n : verwendet)
        sSpalten << QStringLiteral("a.S%1").arg(n);

    // The accounts of the run with their shares; the former owners of a unit take
    // its current owner's proportional shares, in the share rows as well.
    std::vector<Anteil> anteile;
    {
        Query q(db, QStringLiteral("select k.KNR, k.ENR, k.KABRECHNEN, a.HEIZK, a.WIPLHEIZK, ") + sSpalten.join(QStringLiteral(", "))
                        + QStringLiteral(" from KONTEN k join ANTEILE a on a.ONR=k.ONR and a.KNR=k.KNR where k.ONR=1 and k.KABRECHNEN>1 order by k.KNR"));
        q.exec();
        while (q.next()) {
            Anteil a;
            a.knr = q.value(0).toInt();
            a.enr = q.isNull(1) ? -1 : q.value(1).toInt();
            a.markiert = q.value(2).toInt();
            a.heizk = q.value(3);
            a.wiplHeizk = q.value(4);
            for (size_t i = 0; i < verwendet.size(); ++i)
                a.s[size_t(verwendet[i])] = q.value(int(i) + 5).toDouble();
            anteile.push_back(a);
        }
    }
    QHash<int, size_t> zeileVon;
    for (size_t i = 0; i < anteile.size(); ++i)
        zeileVon.insert(anteile[i].knr, i);
    std::vector<int> flaechen;
    for (int n : verwendet)
        if (m_keys[size_t(n)].art == 1)
            flaechen.push_back(n);
    if (!flaechen.empty()) {
        QStringList setzen;
        for (int n : flaechen)
            setzen << QStringLiteral("S%1=:S%1").arg(n);
        Query u(db, QStringLiteral("update ANTEILE set ") + setzen.join(u',') + QStringLiteral(" where ONR=1 and KNR=:K"));
        // The former persons' share rows: the run's and any other of its units.
        QSet<int> einheiten;
        for (const Anteil& a : anteile)
            if (a.enr >= 0)
                einheiten.insert(a.enr);
        Query aktuell(db, QStringLiteral("select a.KNR, k.ENR, ") + sSpalten.join(QStringLiteral(", "))
                              + QStringLiteral(" from KONTEN k join ANTEILE a on a.ONR=k.ONR and a.KNR=k.KNR where k.ONR=1 and k.KNR>=100000 "
                                               "and mod(k.KNR, 100)=0 and k.ENR is not null and k.KBEW='N'"));
        aktuell.exec();
        QHash<int, std::array<double, 100>> aktuelle;
        while (aktuell.next()) {
            const int knr = aktuell.value(0).toInt();
            if (!einheiten.contains(aktuell.value(1).toInt()))
                continue;
            std::array<double, 100> s{};
            for (size_t i = 0; i < verwendet.size(); ++i)
                s[size_t(verwendet[i])] = aktuell.value(int(i) + 2).toDouble();
            aktuelle.insert(knr, s);
        }
        Query frueher(db, QStringLiteral("select KNR from ANTEILE where ONR=1 and KNR>=100000 and mod(KNR, 100)<>0"));
        frueher.exec();
        while (frueher.next()) {
            const int knr = frueher.value(0).toInt();
            const auto it = aktuelle.constFind(knr - knr % 100);
            if (it == aktuelle.cend())
                continue;
            for (int n : flaechen)
                u.bind(QStringLiteral("S%1").arg(n), (*it)[size_t(n)]);
            u.bind(QStringLiteral("K"), knr);
            u.exec();
            if (const auto z = zeileVon.constFind(knr); z != zeileVon.cend())
                for (int n : flaechen)
                    anteile[*z].s[size_t(n)] = (*it)[size_t(n)];
        }
    }
    // The shares of the run, the fixed and meter shares of a unit with a former
    // owner of the old year summed on its current person.
    for (Anteil& a : anteile)
        for (int n : verwendet)
            a.s[size_t(n)] = Money::RoundTo(m_stellen, a.s[size_t(n)]);
    {
        QHash<int, std::array<double, 100>> summen; // unit -> sums of its rows
        QSet<int> mitFrueherem;
        for (const Anteil& a : anteile) {
            const int enr = (a.knr % 100000) / 100;
            auto& s = summen[enr];
            for (int n : verwendet)
                s[size_t(n)] += a.s[size_t(n)];
            if (a.markiert == 3 && a.enr >= 0)
                mitFrueherem.insert(a.enr);
        }
        for (Anteil& a : anteile) {
            const int enr = (a.knr % 100000) / 100;
            if (a.knr % 100 != 0 || !mitFrueherem.contains(enr))
                continue;
            for (int n : verwendet)
                if (m_keys[size_t(n)].art == 3 || m_keys[size_t(n)].art == 4)
                    a.s[size_t(n)] = summen[enr][size_t(n)];
        }
    }
    {
        QStringList namen{QStringLiteral("ID, ONR, KNR, ENR, HEIZK, WIPLHEIZK")}, werte{QStringLiteral(":ID, 1, :KNR, :ENR, :HEIZK, :WIPLHEIZK")};
        for (int n = 1; n <= 99; ++n) {
            namen << QStringLiteral("S%1").arg(n);
            werte << (n >= 50 && m_keys[size_t(n)].verwendet ? QStringLiteral(":S%1").arg(n) : QStringLiteral("0"));
        }
        Query ins(db, QStringLiteral("insert into ABRANTEILE (") + namen.join(u',') + QStringLiteral(") values (") + werte.join(u',') + u')');
        for (const Anteil& a : anteile) {
            ins.bind(QStringLiteral("ID"), laufNr);
            ins.bind(QStringLiteral("KNR"), a.knr);
            ins.bind(QStringLiteral("ENR"), (a.knr % 100000) / 100);
            ins.bind(QStringLiteral("HEIZK"), a.heizk);
            ins.bind(QStringLiteral("WIPLHEIZK"), a.wiplHeizk);
            for (int n : verwendet)
                ins.bind(QStringLiteral("S%1").arg(n), a.s[size_t(n)]);
            ins.exec();
        }
    }

    // The planned accounts in the plan's order, the house's planned total.
    std::vector<Konto> konten;
    double hausgGes = 0;
    {
        Query q(db, QStringLiteral("select KNR, KBEZ, KNRSTR, KKLASSE, KKSTNR, KBEW, KVERTEILUNG, RLPOS, FESTBPROZ, KWBRUTTO, KUSCHLNR1, KUSCHLPROZ1, "
                                   "KUSCHLNR2, KUSCHLPROZ2 from KONTEN where ONR=1 and KKSTNR<3 and KNR<100000 and KBEW='N' "
                                   "order by KKLASSE, KVERTEILUNG desc, KNR"));
        q.exec();
        while (q.next()) {
            Konto k;
            k.knr = q.value(0).toInt();
            k.kbez = q.value(1).toString().trimmed();
            k.knrstr = q.value(2).toString().trimmed();
            k.kklasse = q.value(3).toInt();
            k.kkst = q.value(4).toInt();
            k.kbew = q.value(5).toString().trimmed();
            k.kvert = q.value(6).toString().trimmed();
            k.rl = !q.isNull(7);
            k.festbproz = q.value(8).toDouble();
            k.kwbrutto = q.value(9).toDouble();
            k.nr[0] = q.isNull(10) ? 0 : q.value(10).toInt();
            k.proz[0] = q.value(11).toInt();
            k.nr[1] = q.isNull(12) ? 0 : q.value(12).toInt();
            k.proz[1] = q.value(13).toInt();
            if (k.kklasse == 1 || k.kklasse == 19)
                hausgGes += k.kwbrutto;
            if (k.kkst == 1)
                konten.push_back(k);
        }
    }
    // Planned amounts no key distributes: the run names them.
    QStringList hinweise;
    for (const Konto& k : konten) {
        for (int i = 0; i < 2; ++i) {
            if (k.proz[i] <= 0)
                continue;
            const Key& key = m_keys[size_t(k.nr[i] < 1 || k.nr[i] > 99 ? 1 : k.nr[i])];
            if (key.gesamt == 0.0 && r2(k.proz[i] / 100.0 * k.kwbrutto / 100) != 0.0)
                hinweise << k.knrstr;
        }
        const int verteilt = std::max(0, k.proz[0]) + std::max(0, k.proz[1]);
        if ((k.kklasse == 1 || k.kklasse == 19) && verteilt < 10000 && r2((10000 - verteilt) / 10000.0 * k.kwbrutto) != 0.0)
            hinweise << k.knrstr;
    }
    // The reserve allocations planned for the owners' advance kinds.
    struct RL {
        int konto = 0, schluessel = 0;
        double plan = 0;
        QString name;
    };
    std::vector<RL> ruecklagen;
    {
        QHash<int, int> zufuehrung;
        Query q(db, QStringLiteral("select KONTO_VZ, KZUF from RUECKPOS where ONR=1"));
        q.exec();
        while (q.next())
            if (!zufuehrung.contains(q.value(0).toInt()))
                zufuehrung.insert(q.value(0).toInt(), q.value(1).toInt());
        for (int slot = 2; slot <= 8; ++slot) {
            const int kzuf = m_vz.Konto[size_t(slot)] > 0 ? zufuehrung.value(m_vz.Konto[size_t(slot)]) : 0;
            for (const Konto& k : konten)
                if (kzuf > 0 && k.knr == kzuf)
                    ruecklagen.push_back({m_vz.Konto[size_t(slot)], k.nr[0], k.kwbrutto, m_vz.Bezeichnung[size_t(slot)]});
        }
    }
    // The agreed advances of the old year's end, and the units' texts.
    QHash<int, double> hgAlt;
    {
        Query q(db, QStringLiteral("select KNR, ZPOS, DATUM1, BETRAG1, DATUM2, BETRAG2, DATUM3, BETRAG3, DATUM4, BETRAG4, DATUM5, BETRAG5, DATUM6, BETRAG6, "
                                   "DATUM7, BETRAG7, DATUM8, BETRAG8, DATUM9, BETRAG9, DATUM10, BETRAG10 from STAFFELVZ where ONR=1"));
        q.exec();
        while (q.next()) {
            const int pos = q.value(1).toInt();
            if (pos < 1 || pos > 8 || !m_vz.Belegt[size_t(pos)])
                continue;
            std::array<TMain_DM::VZStufe, 10> stufen;
            for (int i = 0; i < 10; ++i) {
                stufen[size_t(i)].datum = q.isNull(2 + 2 * i) ? QDate() : q.value(2 + 2 * i).toDate();
                stufen[size_t(i)].betrag = q.value(3 + 2 * i).toDouble();
            }
            double b = 0, vorher = 0;
            QDate ab;
            TMain_DM::VZGueltig(stufen, m_p.AltBis, 1.0, b, ab, vorher);
            hgAlt[q.value(0).toInt()] += b;
        }
    }
    QHash<int, QString> wohnungen;
    {
        Query q(db, QStringLiteral("select ENR, ART, EBEZ from WOHNUNG where ONR=1"));
        q.exec();
        while (q.next())
            wohnungen.insert(q.value(0).toInt(), QStringList{q.value(1).toString().trimmed(), q.value(0).toString(), q.value(2).toString().trimmed()}.join(u' '));
    }

    Query eigentuemer(db, QStringLiteral("select k.KNR, k.KBEZ, k.KNRSTR, k.IHRABRVON, k.IHRABRBIS, a.ENAME as NAME, a.ENAME2 as NAME2, a.EANREDE as ANREDE, "
                                         "a.EANREDE2 as ANREDE2, a.EVNAME as VNAME, a.EVNAME2 as VNAME2, a.ESTR as STR, a.EPLZORT as PLZORT, "
                                         "a.EBRIEFAN as BRIEFAN, a.EBRIEFAN2 as BRIEFAN2, a.ETITEL as TITEL, a.ETITEL2 as TITEL2, a.EEMAIL, a.EFAX, "
                                         "a.FAX_JA, a.EMAIL_JA, coalesce(p.Z1, 0) + coalesce(p.Z2, 0) + coalesce(p.Z3, 0) + coalesce(p.Z4, 0) "
                                         "+ coalesce(p.Z5, 0) + coalesce(p.Z6, 0) + coalesce(p.Z7, 0) + coalesce(p.Z8, 0), w.EBEZ, w.ART "
                                         "from KONTEN k join EIGENTUEMER p on p.ONR=k.ONR and p.KNR=k.KNR left join EIGADR a on a.EIGNR=p.EIGNR "
                                         "left join WOHNUNG w on w.ONR=p.ONR and w.ENR=p.ENR where k.ONR=1 and k.KABRECHNEN=2 and k.KNR>=200000 order by k.KNR"));
    Query detail(db, QStringLiteral("insert into NKDETAIL (NR, ONR, KNR, KNAME, FESTBPROZ, KANRS, SGESAMT, SANTEIL, KKLASSE, SEINH, SNAME, KBBEZ, KBNRS, KKST, "
                                    "EAR, ABRNR, KBEW, SART, KGESAMT, KBRUTTOGESAMT, KANTEIL, KBRUTTOANTEIL) values (gen_id(NKDETAIL_NR_GEN, 1), "
                                    "1, :KNR, :KNAME, :FESTBPROZ, :KANRS, :SGESAMT, :SANTEIL, :KKLASSE, :SEINH, :SNAME, :KBBEZ, :KBNRS, :KKST, :EAR, :ABRNR, "
                                    ":KBEW, :SART, :KGESAMT, :KBRUTTOGESAMT, :KANTEIL, :KBRUTTOANTEIL)"));
    Query anpassung(db, QStringLiteral("update or insert into NKANPASS (ONR, KNR, ART, BETRAG, ABRVON, ABRBIS, STATUS, NAME, WOHNUNG, RUECKLBEZ) "
                                       "values (1, :KNR, :ART, :BETRAG, :V, :B, 'N', :NAME, :WOHNUNG, :TEXT) matching (ONR, KNR, ART)"));
    // The house money of an earlier plan of the period goes; the parts replace it.
    db.execute(QStringLiteral("delete from NKANPASS where ONR=1 and ART=3 and KNR in (select KNR from KONTEN where ONR=1 and KABRECHNEN=2 "
                              "and KNR>=200000 and mod(KNR, 100)=0)"));
    eigentuemer.exec();
    // Held before the writing, so that no cursor stays open over the inserts.
    const std::vector<QVariantList> eigentuemerZeilen = bench::zeilenBehalten(eigentuemer);
    std::unique_ptr<Query> master;
    QStringList masterSpalten;
    const QString ortDatum = m_p.Ort + QStringLiteral(", den ") + DateProc::DateToStr(m_p.Datum);
    const int monate = DateProc::MonateImZeitraum(DateProc::DateToStr(bis), DateProc::DateToStr(von));
    const int jahrTage = periodenTage < 366 ? periodenTage : 365;
    constexpr long double kMonatsTage = 30.416666666666666666L;
    for (const QVariantList& z : eigentuemerZeilen) {
        const int knr = z.at(0).toInt();
        const int enr = (knr % 100000) / 100;
        const QString kbez = z.at(1).toString().trimmed(), knrstr = z.at(2).toString().trimmed();
        const QDate pVon = z.at(3).toDate(), pBis = z.at(4).toDate();
        const int pTage = pVon.isValid() && pBis.isValid() ? int(pVon.daysTo(pBis)) + 1 : 0;
        const auto zeile = zeileVon.constFind(knr);
        const Anteil* a = zeile == zeileVon.cend() ? nullptr : &anteile[*zeile];
        double summe = 0;
        for (const Konto& k : konten)
            for (int i = 0; i < 2; ++i) {
                if (k.proz[i] <= 0)
                    continue;
                const int nr = k.nr[i] <= 0 || k.nr[i] > 99 ? 1 : k.nr[i];
                const Key& key = m_keys[size_t(nr)];
                const double P = k.proz[i] / 100.0;
                const double S = a ? a->s[size_t(nr)] : 0.0;
                const double gesamt = r2(P * k.kwbrutto / 100);
                double brutto = gesamt, anteil = 0;
                if (key.gesamt != 0.0) {
                    double faktor = S / key.gesamt;
                    if (key.art == 1)
                        faktor *= double(pTage) / double(periodenTage);
                    anteil = r2(gesamt * faktor);
                } else
                    brutto = 0.0;
                summe += anteil;
                const QString zusatz = QStringLiteral(" (%1) ").arg(i + 1) + formatFloat(QStringLiteral("0.00"), P) + u'%';
                const QVariant ear = k.kvert == QLatin1String("N") && k.rl ? QVariant(2) : k.kklasse == 1 ? QVariant(1) : k.kklasse == 19 ? QVariant(3) : QVariant();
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
                             {QStringLiteral("EAR"), ear},
                             {QStringLiteral("ABRNR"), k.kvert != QLatin1String("N") ? 2 : k.rl ? 0 : 1},
                             {QStringLiteral("KBEW"), k.kbew},
                             {QStringLiteral("SART"), key.art},
                             {QStringLiteral("KGESAMT"), gesamt},
                             {QStringLiteral("KBRUTTOGESAMT"), brutto},
                             {QStringLiteral("KANTEIL"), anteil},
                             {QStringLiteral("KBRUTTOANTEIL"), anteil}});
                detail.exec();
            }

        // The plan row: the new house money of an instalment.
        QVariantMap person;
        for (int i = 5; i <= 16; ++i)
            person.insert(eigentuemer.columnName(i).toUpper(), z.at(i));
        QVariantMap m;
        TMain_DM::FillNKMasterAddress(person, m);
        double alt = hgAlt.value(knr);
        if (alt == 0.0)
            alt = z.at(21).toDouble();
        const long double monat = jahrTage > 0 ? static_cast<long double>(summe) / jahrTage * kMonatsTage : 0.0L;
        const double neu = Money::RoundUpTo(m_p.Runden, double(monat * m_p.ZahlweiseMonate));
        auto textZeile = [](const QStringList& l, int i) { return i < l.size() ? l.at(i) : QString(); };
        m.insert(QStringLiteral("ONR"), 1);
        m.insert(QStringLiteral("KNR"), knr);
        m.insert(QStringLiteral("ALT"), knr % 100 != 0 ? QStringLiteral("J") : QStringLiteral("N"));
        m.insert(QStringLiteral("ENR"), enr);
        m.insert(QStringLiteral("ORT_DATUM"), ortDatum);
        m.insert(QStringLiteral("ERSTELLTAM"), m_p.Datum);
        m.insert(QStringLiteral("IHRABRVON"), pVon);
        m.insert(QStringLiteral("IHRABRBIS"), pBis);
        if (z.at(20).toString().trimmed() == QLatin1String("J"))
            m.insert(QStringLiteral("EMAIL"), z.at(17).toString().trimmed());
        if (z.at(19).toString().trimmed() == QLatin1String("J"))
            m.insert(QStringLiteral("FAX"), z.at(18).toString().trimmed());
        m.insert(QStringLiteral("HGALT"), alt);
        m.insert(QStringLiteral("SPITZEAUSW"), m_p.WiplSpitze ? QStringLiteral("J") : QStringLiteral("N"));
        m.insert(QStringLiteral("ABRVON"), von);
        m.insert(QStringLiteral("ABRBIS"), bis);
        m.insert(QStringLiteral("ABRTAGE"), periodenTage);
        m.insert(QStringLiteral("IHRABRTAGE"), pTage);
        m.insert(QStringLiteral("HAUS_WOHNUNG"), m_p.ObjektText + QStringLiteral("   ") + z.at(23).toString().trimmed() + u' ' + QString::number(enr)
                                                     + QStringLiteral("   ") + z.at(22).toString().trimmed());
        for (const char* null : {"MAWAGNIS", "BKGES", "HKGES", "GESAMTMITNUML", "GESAMTMITNUMLNETTO", "BKANT", "HKANT", "BKVZ", "HKVZ", "NKANTUST",
                                 "HAUSGES_NETTO", "MWSTAUS"})
            m.insert(QLatin1String(null), 0.0);
        m.insert(QStringLiteral("HAUSGGES"), hausgGes);
        m.insert(QStringLiteral("HAUSGANT"), summe);
        m.insert(QStringLiteral("WSYMBOL"), m_geld);
        m.insert(QStringLiteral("HGNEUVZ"), neu);
        const QString verw[] = {QStringLiteral("VERW_NAME"), QStringLiteral("VERW_ZUSATZ"), QStringLiteral("VERW_STRASSE"), QStringLiteral("VERW_PLZ_ORT"),
                                QStringLiteral("VERW_TEL"), QStringLiteral("VERW_FAX"), QStringLiteral("UST_ID"), QStringLiteral("FINANZAMT"),
                                QStringLiteral("STEUERNUMMER")};
        for (int i = 0; i < 9; ++i)
            m.insert(verw[i], m_verw.at(i));
        m.insert(QStringLiteral("VERW_BANK"), m_p.BankText2);
        for (int i = 0; i < 3; ++i) {
            m.insert(QStringLiteral("EINL_ZEILE%1").arg(i + 1), textZeile(m_p.WEinl, i));
            m.insert(QStringLiteral("ABSCHL_ZEILE%1").arg(i + 1), textZeile(m_p.WEnde, i));
        }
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
            else if (v.typeId() == QMetaType::QString)
                v = v.toString().left(breite(it.key()));
            master->bind(it.key(), v);
        }
        master->exec();

        // The new house money of a current owner in its parts: the reserve
        // allocations by his share, the rest costs and charges.
        if (knr % 100 != 0)
            continue;
        const QString name = m.value(QStringLiteral("NAME")).toString().trimmed().left(30);
        const QString whg = wohnungen.value(enr).left(36);
        std::vector<std::pair<int, double>> teile;
        double rlSumme = 0;
        for (const RL& rl : ruecklagen) {
            double teil = 0;
            const double gesamt = rl.schluessel >= 1 && rl.schluessel <= 99 ? m_keys[size_t(rl.schluessel)].gesamt : 0.0;
            if (rl.plan != 0.0 && gesamt != 0.0 && monate > 0) {
                const double anteilRL = (a ? a->s[size_t(rl.schluessel)] : 0.0) * rl.plan / gesamt;
                teil = r2(anteilRL / monate * m_p.ZahlweiseMonate);
                rlSumme += teil;
            }
            teile.emplace_back(rl.konto, teil);
        }
        auto schreiben = [&](int art, const QString& text, double betrag) {
            anpassung.bind({{QStringLiteral("KNR"), knr}, {QStringLiteral("ART"), art}, {QStringLiteral("BETRAG"), r2(betrag)}, {QStringLiteral("V"), von},
                            {QStringLiteral("B"), bis}, {QStringLiteral("NAME"), name}, {QStringLiteral("WOHNUNG"), whg}, {QStringLiteral("TEXT"), text.left(60)}});
            anpassung.exec();
        };
        schreiben(18, QStringLiteral("Anteil Kosten und Lasten"), neu - rlSumme);
        for (size_t i = 0; i < ruecklagen.size(); ++i)
            schreiben(ruecklagen[i].konto - 60000 + 100, QStringLiteral("Anteil ") + ruecklagen[i].name, teile[i].second);
    }
    uow.commit();
    return hinweise;
}

}

// The budget plan as the settlement dialog runs it, alone.
static void BM_Wirtschaftsplan500(benchmark::State& state)
{
    Lauf lauf(bench::schemaDatabase(QStringLiteral("wirtschaftsplan-allein.fdb"), fuellen));
    lauf.rechnen();
    for (auto _ : state)
        benchmark::DoNotOptimize(lauf.rechnen());
    state.counters["plans"] = lauf.db().scalar(QStringLiteral("select count(*) from NKMASTER where ONR=1")).toDouble();
    state.counters["lines"] = lauf.db().scalar(QStringLiteral("select count(*) from NKDETAIL where ONR=1")).toDouble();
}
BENCHMARK(BM_Wirtschaftsplan500)->Unit(benchmark::kMillisecond);

// The budget plan and its plain reference in interleaved rounds, each on its own
// copy of the house; their rows compared once before the rounds.
static void BM_Wirtschaftsplan500ImWechsel(benchmark::State& state)
{
    std::unique_ptr<BarerPlan> barer;
    {
        // What the program holds before its run, from a copy of its own.
        Lauf vorher(bench::schemaDatabase(QStringLiteral("wirtschaftsplan-vorher.fdb"), fuellen));
        barer = std::make_unique<BarerPlan>(vorher);
    }
    Database bareDb;
    bareDb.open(bench::schemaDatabase(QStringLiteral("wirtschaftsplan-bar.fdb"), fuellen));
    Lauf lauf(bench::schemaDatabase(QStringLiteral("wirtschaftsplan.fdb"), fuellen));
    if (!lauf.rechnen())
        bench::verschiedeneErgebnisse(QStringLiteral("the budget plan failed"));
    const QStringList hinweise = barer->rechnen(bareDb);
    const QStringList programm = ergebnisZeilen(lauf.db());
    if (programm.filter(QStringLiteral("NKMASTER: ")).size() < kEinheiten)
        bench::verschiedeneErgebnisse(QStringLiteral("fewer plans than owners"));
    if (const QString u = bench::ersterUnterschied(programm, ergebnisZeilen(bareDb)); !u.isEmpty())
        bench::verschiedeneErgebnisse(u);
    if (lauf.hinweise().size() != hinweise.size())
        bench::verschiedeneErgebnisse(QStringLiteral("hints: %1 (program) / %2 (reference)").arg(lauf.hinweise().size()).arg(hinweise.size()));
    bool ok = true;
    bench::imWechsel(
        state, "budget plan of 500 units", [&] { ok = lauf.rechnen() && ok; }, [&] { benchmark::DoNotOptimize(barer->rechnen(bareDb)); }, kZiel);
    if (!ok)
        state.SkipWithError("the budget plan failed");
    state.counters["plans"] = lauf.db().scalar(QStringLiteral("select count(*) from NKMASTER where ONR=1")).toDouble();
    state.counters["lines"] = lauf.db().scalar(QStringLiteral("select count(*) from NKDETAIL where ONR=1")).toDouble();
    state.counters["parts"] = lauf.db().scalar(QStringLiteral("select count(*) from NKANPASS where ONR=1")).toDouble();
    state.counters["hgneu"] = lauf.db().scalar(QStringLiteral("select sum(HGNEUVZ) from NKMASTER where ONR=1")).toDouble();
    bareDb.close();
}
BENCHMARK(BM_Wirtschaftsplan500ImWechsel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(21);

int main(int argc, char** argv)
{
    return bench::benchmarkMain(argc, argv);
}

#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/UnitOfWork.h"
#include <array>
#include <map>
#include <memory>
#include <vector>

namespace domv {

int TMain_DM::PersonenzahlDesSchluessels(int key)
{
    switch (key) {
    case 2:
    case 51:
        return 1;
    case 48:
    case 98:
        return 2;
    case 49:
    case 99:
        return 3;
    default:
        return 0;
    }
}

namespace {

int personCountOf(int key)
{
    return TMain_DM::PersonenzahlDesSchluessels(key);
}

double sumOf(Query& q)
{
    q.exec();
    double erg = 0.0;
    if (q.next() && !q.isNull(0))
        erg = q.value(0).toDouble();
    q.close();
    return erg;
}

// An empty date of the old convention (day 0): before every real period.
QDate orDayZero(const QDate& d)
{
    return d.isValid() ? d : QDate(1899, 12, 30);
}

bool isCurrentAccount(int knr)
{
    return knr % 100 == 0; // 100000 and 200000 are multiples of 100
}

}

QString TMain_DM::MeterTerms(int zsumme, const char* reading, bool withFactor)
{
    QStringList terms;
    for (int m = 1; m <= 16; ++m) {
        if (!(zsumme & (1 << (m - 1))))
            continue;
        // A meter without a reading counts 0 (a factor without value 1) instead
        // of dropping the account's other meters from the sum.
        QString t = QStringLiteral("coalesce(") + QLatin1String(reading) + QString::number(m) + QStringLiteral(", 0)");
        if (withFactor)
            t += QStringLiteral(" * coalesce(ZUMRECH") + QString::number(m) + QStringLiteral(", 1)");
        terms << t;
    }
    return terms.join(u'+');
}

bool TMain_DM::OverlapDays(QDate& Start, QDate& End, const QDate& PeriodFrom, const QDate& PeriodTo, int& Days)
{
    if (!End.isValid())
        End = QDate(3000, 1, 1);
    const QDate from = orDayZero(PeriodFrom);
    const QDate to = orDayZero(PeriodTo);
    const QDate start = orDayZero(Start);
    if (End < from)
        return false;
    if (start > to)
        return false;
    Start = start < from ? from : start;
    if (End > to)
        End = to;
    Days = int(Start.daysTo(End)) + 1;
    return true;
}

void TMain_DM::SumShares(int ONR, const QDate& PeriodEnd)
{
    auto& keys = Vars->Schluessel;
    for (int n = 1; n <= 99; ++n)
        keys[size_t(n)].Gesamt = 0.0;
    const int decimals = Vars->AbrNachkommastellen;
    auto roundRun = [&](double x) { return decimals == 2 ? Vars->Round2(x) : x; };
    const bool budgetPlan = Vars->AbrAuswArt == 4 || Vars->AbrAuswArt == 5;
    Database& db = mainDatabase;
    struct Personenzahl {
        double anz;
        QDate ab, von, bis;
        int knr;
    };
    std::map<int, std::array<std::vector<Personenzahl>, 2>> personenzahlen; // by person type: tenants' and owners' accounts

    for (int n = 1; n <= 99; ++n) {
        TUmlageschluessel& key = keys[size_t(n)];
        if (!key.Verwendet)
            continue;
        const bool tenantSide = n <= 49;
        const QString col = QStringLiteral("S") + QString::number(n);
        switch (key.Art) {
        case 1: {
            // Only the current tenants or owners (numbers ending in 00) carry the share.
            Query q(db, QStringLiteral("select Sum(") + col + QStringLiteral(") As Erg from anteile where ONR=:IONR\n"
                                                                            "and (KNR>=:IKNR1 and KNR<=:IKNR2)\n"
                                                                            "and KNR - 100000 - ((KNR - 100000) /100) * 100 = 0"));
            q.bind(QStringLiteral("IONR"), ONR);
            q.bind(QStringLiteral("IKNR1"), tenantSide ? 100000 : 200000);
            q.bind(QStringLiteral("IKNR2"), tenantSide ? 199999 : 299999);
            key.Gesamt = Vars->RoundTo(decimals, sumOf(q));
            break;
        }
        case 3: {
            Query q(db, QStringLiteral("select Sum(") + col + QStringLiteral(") As Erg from anteile where ONR=:IONR\n"
                                                                            "and KNR IN (select KNR from konten where ONR=:IONR1 and (KABRECHNEN=1 or KABRECHNEN=2 or KABRECHNEN=3) and ")
                        + (tenantSide ? QStringLiteral("KNR<200000)") : QStringLiteral("KNR>200000)")));
            q.bind(QStringLiteral("IONR"), ONR);
            q.bind(QStringLiteral("IONR1"), ONR);
            key.Gesamt = roundRun(sumOf(q));
            break;
        }
        case 4: {
            const QString ende = MeterTerms(key.ZSumme, "ZEnde", true);
            if (ende.isEmpty())
                break;
            const QString anf = MeterTerms(key.ZSumme, "ZAnf", true);
            // Accounts marked 2 take part in the run but not in the meter totals.
            Query q(db, QStringLiteral("select Sum(") + ende + QStringLiteral(") - Sum(") + anf
                            + QStringLiteral(") As Erg from wzaehler where ONR=:IONR\n"
                                             "and KNR IN (select KNR from konten where ONR=:IONR1 and (KABRECHNEN=1 or KABRECHNEN=3) and ")
                            + (tenantSide ? QStringLiteral("KNR<200000)") : QStringLiteral("KNR>200000)")));
            q.bind(QStringLiteral("IONR"), ONR);
            q.bind(QStringLiteral("IONR1"), ONR);
            key.Gesamt = roundRun(sumOf(q));
            break;
        }
        case 2: {
            const int ptnr = personCountOf(n);
            if (ptnr == 0) {
                Query q(db, QStringLiteral("select sum(") + col + QStringLiteral("* (ihrabrbis-ihrabrvon+1)) as ERG from konten,anteile\n"
                                                                                "where kabrechnen=1 and konten.onr=:IONR\n"
                                                                                "and konten.onr = anteile.onr and konten.knr = anteile.knr"));
                q.bind(QStringLiteral("IONR"), ONR);
                key.Gesamt = sumOf(q);
                break;
            }
            // Both sides' keys of a person count draw on the same rows: read once per call.
            auto gelesen = personenzahlen.find(ptnr);
            if (gelesen == personenzahlen.end()) {
                gelesen = personenzahlen.emplace(ptnr, std::array<std::vector<Personenzahl>, 2>{}).first;
                Query q(db, QStringLiteral("select anz, ab, ihrabrvon, ihrabrbis, personen.knr, konten.kbew from personen, konten\n"
                                           "where konten.onr=:IONR and (konten.kabrechnen=1 or konten.kabrechnen=2 or konten.kabrechnen=3) and konten.kbew in ('J', 'N') and ptnr=:IPTNR\n"
                                           "and personen.onr=konten.onr and personen.knr=konten.knr\n"
                                           "order by konten.knr, ab"));
                q.bind(QStringLiteral("IONR"), ONR);
                q.bind(QStringLiteral("IPTNR"), ptnr);
                q.exec();
                while (q.next())
                    gelesen->second[q.value(5).toString() == QLatin1String("J") ? 0 : 1].push_back(
                        {q.value(0).toDouble(), q.value(1).toDate(), q.value(2).toDate(), q.value(3).toDate(), q.value(4).toInt()});
            }
            const std::vector<Personenzahl>& rows = gelesen->second[tenantSide ? 0 : 1];
            double s = 0.0;
            for (size_t i = 0; i < rows.size(); ++i) {
                const Personenzahl& c = rows[i];
                if (budgetPlan && !isCurrentAccount(c.knr))
                    continue;
                QDate start = c.ab;
                QDate end;
                if (i + 1 < rows.size() && rows[i + 1].knr == c.knr)
                    end = rows[i + 1].ab.addDays(-1);
                else
                    end = budgetPlan ? c.bis : PeriodEnd;
                int days = 0;
                if (OverlapDays(start, end, c.von, c.bis, days))
                    s += days * c.anz;
            }
            key.Gesamt = s;
            break;
        }
        default:
            break;
        }
    }
}

void TMain_DM::SchluesselSummenBerechnen(int keyFrom, int keyTo, int knrFrom, int knrTo)
{
    Database& db = mainDatabase;
    const int house = Vars->AktONR;
    for (int n = keyFrom; n <= keyTo; ++n) {
        TUmlageschluessel& key = Vars->Schluessel[size_t(n)];
        QString sql;
        if (key.Art == 4) {
            // The stored totals are the plain differences of the readings; the
            // conversion factors only enter the totals of a settlement run.
            const QString ende = MeterTerms(key.ZSumme, "ZEnde", false);
            if (ende.isEmpty())
                continue;
            sql = QStringLiteral("select Sum(") + ende + QStringLiteral(") - Sum(") + MeterTerms(key.ZSumme, "ZAnf", false)
                + QStringLiteral(") As Erg from wzaehler where ONR=:IONR and KNR>=:IV and KNR<=:IBIS");
        } else if (personCountOf(n) != 0) {
            continue; // person-days exist only for a settlement period
        } else {
            sql = QStringLiteral("select Sum(S") + QString::number(n) + QStringLiteral(") As Erg from anteile where ONR=:IONR and KNR>=:IV and KNR<=:IBIS");
            if (key.Art == 1)
                sql += QStringLiteral("\nand KNR - 100000 - ((KNR - 100000) /100) * 100 = 0");
        }
        Query q(db, sql);
        q.bind(QStringLiteral("IONR"), house);
        q.bind(QStringLiteral("IV"), knrFrom);
        q.bind(QStringLiteral("IBIS"), knrTo);
        key.Gesamt = sumOf(q);
    }
}

void TMain_DM::RepairKeys()
{
    Database& db = mainDatabase;
    // Alone it commits each step; inside a caller's unit of work (the new fiscal
    // year) it is part of that unit and commits nothing.
    const bool allein = db.openUnitsOfWork() == 0;
    auto einheit = [&db, allein] { return allein ? std::make_unique<UnitOfWork>(db) : nullptr; };
    auto festschreiben = [](const std::unique_ptr<UnitOfWork>& u) {
        if (u)
            u->commit();
    };

    // Duplicate key numbers of a house: the row with the lowest LFDNR stays, so
    // that repeated repairs on any workstation keep the same row.
    for (const QString& table : {QStringLiteral("buschlu"), QStringLiteral("euschlu")}) {
        struct Dup {
            int onr, nr;
        };
        std::vector<Dup> dups;
        {
            Query q(db, QStringLiteral("select onr,nr,count(nr) as anz from ") + table
                            + QStringLiteral(" group by onr,nr having count(nr)>1 and onr is not null order by onr,nr"));
            q.exec();
            while (q.next())
                dups.push_back({q.value(0).toInt(), q.value(1).toInt()});
        }
        for (const Dup& d : dups) {
            const auto uow = einheit();
            const SqlParams p{{QStringLiteral("ONR"), d.onr}, {QStringLiteral("NR"), d.nr}};
            const QVariant keep = db.scalar(QStringLiteral("select min(lfdnr) from ") + table + QStringLiteral(" where onr=:ONR and nr=:NR"), p);
            if (!keep.isValid() || keep.isNull())
                continue;
            SqlParams del = p;
            del.insert(QStringLiteral("LFDNR"), keep);
            db.execute(QStringLiteral("delete from ") + table + QStringLiteral(" where onr=:ONR and nr=:NR and lfdnr<>:LFDNR"), del);
            festschreiben(uow);
        }
    }

    Vars->LoadUmlageschluessel(Vars->AktONR, false, mainDatabase);

    // Missing share rows of personal accounts that have a tenant or owner row.
    {
        struct Missing {
            int onr, knr;
        };
        std::vector<Missing> missing;
        {
            Query q(db, QStringLiteral("select konten.onr,konten.knr,konten.kbez,konten.knrstr,anteile.onr,anteile.knr\n"
                                       "from konten left join anteile ON ((konten.onr=anteile.onr) and (konten.knr=anteile.knr))\n"
                                       "where konten.knr>100000 and anteile.onr is null\n"
                                       "order by konten.onr,konten.knr"));
            q.exec();
            while (q.next())
                missing.push_back({q.value(0).toInt(), q.value(1).toInt()});
        }
        // The share columns are required: a new row starts with zero shares.
        static const QString insertSql = [] {
            QString cols = QStringLiteral("onr,knr,id");
            QString vals = QStringLiteral(":ONR,:KNR,:ID");
            for (int n = 1; n <= 99; ++n) {
                cols += QStringLiteral(",S") + QString::number(n);
                vals += QStringLiteral(",0");
            }
            cols += QStringLiteral(",HEIZKWHG,WIPLHEIZK");
            vals += QStringLiteral(",0,0");
            return QStringLiteral("insert into anteile (") + cols + QStringLiteral(") VALUES (") + vals + QStringLiteral(")");
        }();
        const auto uow = einheit();
        Query findTenant(db, QStringLiteral("select id from bewohner where onr=:ONR and KNR=:KNR"));
        Query findOwner(db, QStringLiteral("select id from eigentuemer where onr=:ONR and KNR=:KNR"));
        Query insert(db, insertSql);
        for (const Missing& m : missing) {
            Query& find = m.knr <= 200000 ? findTenant : findOwner;
            find.bind(QStringLiteral("ONR"), m.onr);
            find.bind(QStringLiteral("KNR"), m.knr);
            find.exec();
            QVariant id;
            if (find.next())
                id = find.value(0);
            find.close();
            if (!id.isValid() || id.isNull())
                continue;
            insert.bind(QStringLiteral("ONR"), m.onr);
            insert.bind(QStringLiteral("KNR"), m.knr);
            insert.bind(QStringLiteral("ID"), id);
            insert.exec();
        }
        festschreiben(uow);
    }

    // Totals of the current house by its management kind.
    for (int n = 1; n <= 99; ++n)
        Vars->Schluessel[size_t(n)].Gesamt = 0.0;
    int firstKey = 1, lastKey = 49;
    if (AktObjektArt == 0) {
        SchluesselSummenBerechnen(1, 49, 100000, 199999);
    } else if (AktObjektArt == 1) {
        SchluesselSummenBerechnen(50, 99, 200000, 299999);
        firstKey = 50;
        lastKey = 99;
    } else {
        SchluesselSummenBerechnen(1, 49, 100000, 199999);
        SchluesselSummenBerechnen(50, 99, 200000, 299999);
        lastKey = 99;
    }

    // Store them in the house row; a caller's open edit of that row goes on.
    Dataset& ds = ObjekteIBDataset;
    const bool wasClosed = !ds.isOpen();
    const bool wasEditing = ds.isEditing();
    if (wasClosed) {
        ds.setParam(QStringLiteral("IONR"), Vars->AktONR);
        ds.open();
    }
    const bool onHouse = (wasEditing || !ds.isEmpty()) && ds.value(QStringLiteral("ONR")).toInt() == Vars->AktONR;
    if (!onHouse) {
        // The dataset shows another house: its row is left alone and the totals
        // go to the current house's row directly.
        QString sql = QStringLiteral("update OBJEKTE set ");
        SqlParams params{{QStringLiteral("ONR"), Vars->AktONR}};
        for (int n = firstKey; n <= lastKey; ++n) {
            sql += (n == firstKey ? QStringLiteral("GA") : QStringLiteral(", GA")) + QString::number(n) + QStringLiteral("=:GA") + QString::number(n);
            params.insert(QStringLiteral("GA") + QString::number(n), Vars->Schluessel[size_t(n)].Gesamt);
        }
        const auto uow = einheit();
        db.execute(sql + QStringLiteral(" where ONR=:ONR"), params);
        festschreiben(uow);
    } else {
        const auto uow = einheit();
        ds.edit();
        for (int n = firstKey; n <= lastKey; ++n)
            ds.setValue(QStringLiteral("GA") + QString::number(n), Vars->Schluessel[size_t(n)].Gesamt);
        ds.post();
        festschreiben(uow);
        if (wasEditing)
            ds.edit();
    }
    if (wasClosed)
        ds.close();
}

}

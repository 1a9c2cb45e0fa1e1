#include "heatingcosts/ASatzdaten.h"

#include "core/db/Database.h"
#include "core/report/Report.h"
#include "heatingcosts/ASatzLeser.h"
#include "heatingcosts/Exportliste.h"

namespace domv::ASatzdaten {

namespace {

QString u(const char* t)
{
    return QString::fromUtf8(t);
}

QString drei(int n)
{
    return QStringLiteral("%1").arg(n, 3, 10, QChar(u'0'));
}

QStringList einheiten(Database& db, int onr, bool gewaehlt)
{
    Query q(db, gewaehlt ? u("select W.ENR, W.EBEZ from WOHNUNG W where W.ONR = :ONR "
                             "and exists (select 1 from A_EXP A where A.ONR = W.ONR and A.ENR = W.ENR) order by W.ENR")
                         : u("select W.ENR, W.EBEZ from WOHNUNG W where W.ONR = :ONR "
                             "and not exists (select 1 from A_EXP A where A.ONR = W.ONR and A.ENR = W.ENR) order by W.ENR"));
    q.bind(u("ONR"), onr);
    q.exec();
    QStringList r;
    while (q.next())
        r << drei(q.value(0).toInt()) + u(" -> ") + q.value(1).toString().trimmed();
    return r;
}

QString hauszeile(const QVariant& onr, const QVariant& obez, const QVariant& ostrasse, const QVariant& oplzort)
{
    return onr.toString() + u(" -> ") + obez.toString() + u(", ") + ostrasse.toString() + u(", ") + oplzort.toString();
}

}

QStringList haeuser(Database& db, bool alleObjekte, int verwNr)
{
    Query q(db, u("select ONR, OBEZ, OSTRASSE, OPLZORT from OBJEKTE where ONR <> 0 and (:ALLE = 1 or VERWNR = :VERWNR) "
                  "order by ONR"));
    q.bind(u("ALLE"), alleObjekte ? 1 : 0);
    q.bind(u("VERWNR"), verwNr);
    q.exec();
    QStringList r;
    while (q.next())
        r << Exportliste::eintragText(q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString());
    return r;
}

QStringList einheitenGewaehlt(Database& db, int onr)
{
    return einheiten(db, onr, true);
}

QStringList einheitenFrei(Database& db, int onr)
{
    return einheiten(db, onr, false);
}

int einheitNr(const QString& eintrag)
{
    return eintrag.left(3).toInt();
}

void einheitenSpeichern(Database& db, int onr, const QList<int>& einheiten)
{
    hausEntfernen(db, onr);
    const QVariant bsonst = db.scalar(u("select BSONST from OBJEKTE where ONR = :ONR"), {{u("ONR"), onr}});
    // A unit without a current occupant is listed all the same (names empty): the company
    // settles it as a vacancy, and a unit left off the sheet never gets an A record.
    Query q(db, bsonst.toInt() == 1
                    ? u("select O.OBEZ, O.OSTRASSE, O.OPLZORT, W.EBEZ, A.ENAME, A.EVNAME from WOHNUNG W "
                        "join OBJEKTE O on O.ONR = W.ONR "
                        "left join EIGENTUEMER E on E.ONR = W.ONR and E.KNR = W.EKNR "
                        "left join EIGADR A on A.EIGNR = E.EIGNR where W.ONR = :ONR and W.ENR = :ENR")
                    : u("select O.OBEZ, O.OSTRASSE, O.OPLZORT, W.EBEZ, B.BNAME, B.BVNAME from WOHNUNG W "
                        "join OBJEKTE O on O.ONR = W.ONR "
                        "left join BEWOHNER B on B.ONR = W.ONR and B.KNR = W.BKNR where W.ONR = :ONR and W.ENR = :ENR"));
    for (int enr : einheiten) {
        q.bind(u("ONR"), onr);
        q.bind(u("ENR"), enr);
        q.exec();
        if (!q.next()) {
            q.close();
            continue;
        }
        const SqlParams werte{{u("ONR"), onr},
                              {u("ENR"), enr},
                              {u("NR"), ASatzLeser::nutzerNr(onr, enr)},
                              {u("OBEZ"), q.value(0).toString().left(27)},
                              {u("OSTRASSE"), q.value(1).toString().left(27)},
                              {u("OPLZORT"), q.value(2).toString().left(27)},
                              {u("EBEZ"), q.value(3).toString().left(27)},
                              {u("NAME"), q.value(4).toString().left(27)},
                              {u("VNAME"), q.value(5).toString().left(27)}};
        q.close();
        db.execute(u("insert into A_EXP (ONR, ENR, NUTZERNR, OBEZ, OSTRASSE, OPLZORT, EBEZ, EBEWOHNER, VNAME, ABRART) "
                     "values (:ONR, :ENR, :NR, :OBEZ, :OSTRASSE, :OPLZORT, :EBEZ, :NAME, :VNAME, 0)"),
                   werte);
    }
}

void hausEntfernen(Database& db, int onr)
{
    db.execute(u("delete from A_EXP where ONR = :ONR"), {{u("ONR"), onr}});
}

void leeren(Database& db)
{
    db.execute(u("delete from A_EXP"));
}

report::ReportRows datenblatt(Database& db)
{
    report::ReportRows rows({u("ONR"), u("HAUSZEILE"), u("ENR"), u("EBEZ"), u("BEWOHNER"), u("NUTZERNR"), u("ABRART")});
    Query q(db, u("select ONR, OBEZ, OSTRASSE, OPLZORT, ENR, EBEZ, EBEWOHNER, VNAME, NUTZERNR, ABRART from A_EXP order by ONR, ENR"));
    q.exec();
    while (q.next()) {
        const QString name = q.value(6).toString().trimmed();
        const QString vname = q.value(7).toString().trimmed();
        rows.append({q.value(0).toInt(), hauszeile(q.value(0), q.value(1), q.value(2), q.value(3)), drei(q.value(4).toInt()),
                     q.value(5).toString(), name.isEmpty() && vname.isEmpty() ? QString() : name + u(", ") + vname,
                     q.value(8).toString(), q.value(9).toInt()});
    }
    return rows;
}

report::ReportRows alle(Database& db)
{
    report::ReportRows rows({u("ONR"), u("HAUSZEILE"), u("KUNDENNR"), u("ENR"), u("EBEZ"), u("NUTZERNR"), u("ORDNUNGSBEGRIFF")});
    Query q(db, u("select ONR, OBEZ, OSTRASSE, OPLZORT, KUNDENNR, ENR, EBEZ, NUTZERNR, ORDNUNGSBEGRIFF from SET_A order by ONR, ENR"));
    q.exec();
    while (q.next())
        rows.append({q.value(0).toInt(), hauszeile(q.value(0), q.value(1), q.value(2), q.value(3)), q.value(4), q.value(5).toInt(),
                     q.value(6).toString(), q.value(7).toString(), q.value(8).toString()});
    return rows;
}

report::ReportBinder binder(std::shared_ptr<const report::ReportRows> zeilen, bool ohneAbrechnungsart)
{
    return [zeilen, ohneAbrechnungsart](report::Report& r) {
        r.setDataSource(kDatenquelle, zeilen.get());
        // Edition 3.02 knows no billing kind: its lines leave the group head.
        r.onBeforePrint(u("GruppeHaus"), [ohneAbrechnungsart](report::BandPrint& b) {
            for (auto& e : b.band.elements)
                if (e.name.startsWith(u("lblArt")) || e.name == u("dbABRART"))
                    e.visible = !ohneAbrechnungsart;
        });
    };
}

QStringList verwalterFelder()
{
    return {u("VERWNAME"), u("VERWFIRMA"), u("VERWSTR"), u("VERWORT"), u("VERWTEL"),
            u("VERWTEL2"), u("VERWMOB"),  u("VERWFAX"), u("VERWMAIL"), u("SONSTIGES")};
}

QStringList verwalterLesen(Database& db)
{
    Query q(db, u("select VERWNAME, VERWFIRMA, VERWSTR, VERWORT, VERWTEL, VERWTEL2, VERWMOB, VERWFAX, VERWMAIL, SONSTIGES from VERW"));
    q.exec();
    QStringList r;
    const bool da = q.next();
    for (int i = 0; i < 10; ++i)
        r << (da ? q.value(i).toString() : QString());
    return r;
}

void verwalterSpeichern(Database& db, const QStringList& werte)
{
    const QStringList felder = verwalterFelder();
    SqlParams p;
    for (int i = 0; i < felder.size(); ++i)
        p.insert(felder[i], i < werte.size() && !werte[i].isEmpty() ? QVariant(werte[i]) : QVariant());
    // The table holds one block: its rows are replaced as a whole.
    db.execute(u("delete from VERW"));
    db.execute(u("insert into VERW (VERWNAME, VERWFIRMA, VERWSTR, VERWORT, VERWTEL, VERWTEL2, VERWMOB, VERWFAX, VERWMAIL, SONSTIGES) "
                 "values (:VERWNAME, :VERWFIRMA, :VERWSTR, :VERWORT, :VERWTEL, :VERWTEL2, :VERWMOB, :VERWFAX, :VERWMAIL, :SONSTIGES)"),
               p);
}

}

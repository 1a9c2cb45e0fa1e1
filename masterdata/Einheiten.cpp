#include "masterdata/Einheiten.h"
#include "masterdata/FreieNummern.h"
#include "core/db/Database.h"

namespace domv::Einheiten {

bool musterhaus(int onr)
{
    return onr >= 997 && onr <= 999;
}

int vorschlag(Database& db, int onr)
{
    const QVariant max = db.scalar(QStringLiteral("select max(ENR) as MAXNR from wohnung where ONR = :ONR"), {{QStringLiteral("ONR"), onr}});
    return max.isNull() || !max.isValid() ? 1 : max.toInt() + 1;
}

void anlegen(Database& db, int onr, int enr)
{
    db.execute(QStringLiteral("insert into WOHNUNG (ONR, ENR, ART, BKNR, EKNR) values (:ONR, :ENR, 'Wohnung', :BKNR, :EKNR)"),
               {{QStringLiteral("ONR"), onr},
                {QStringLiteral("ENR"), enr},
                {QStringLiteral("BKNR"), bewohnerKonto(enr)},
                {QStringLiteral("EKNR"), eigentuemerKonto(enr)}});
}

int sammler(Database& db, int onr, int enr)
{
    static const QString sql = QStringLiteral(
        "select count(*) as anz from buchung where ((onrsoll=:onr) or (onrhaben=:onr)) and "
        "(((ksoll>=:ks) and (ksoll<=:kh)) or ((khaben>=:ks) and (khaben<=:kh))) and lbnr is not null");
    auto zaehlen = [&](int von) {
        return db.scalar(sql, {{QStringLiteral("onr"), onr}, {QStringLiteral("ks"), von}, {QStringLiteral("kh"), von + 99}}).toInt();
    };
    const int n = zaehlen(bewohnerKonto(enr));
    return n > 0 ? n : zaehlen(eigentuemerKonto(enr));
}

void loeschen(Database& db, int onr, int enr)
{
    db.execute(QStringLiteral("delete from wohnung where ONR=:IONR and ENR=:IENR"), {{QStringLiteral("IONR"), onr}, {QStringLiteral("IENR"), enr}});
}

void freifelderSchreiben(Database& db, int onr, const QStringList& namen)
{
    QStringList spalten;
    SqlParams p{{QStringLiteral("ONR"), onr}};
    for (int i = 1; i <= 12; ++i) {
        spalten << QStringLiteral("WFREI%1=:F%1").arg(i);
        p.insert(QStringLiteral("F%1").arg(i), namen.value(i - 1));
    }
    db.execute(QStringLiteral("update OBJEKTE set ") + spalten.join(QStringLiteral(", ")) + QStringLiteral(" where ONR=:ONR"), p);
}

QList<int> nummern(Database& db, int onr)
{
    return FreieNummern::belegt(db, false, onr);
}

int nachbar(Database& db, int onr, int enr)
{
    const SqlParams p{{QStringLiteral("NR"), enr}, {QStringLiteral("ONR"), onr}};
    QVariant v = db.scalar(QStringLiteral("select max(ENR) from wohnung where ONR=:ONR and ENR<:NR"), p);
    if (v.isNull())
        v = db.scalar(QStringLiteral("select min(ENR) from wohnung where ONR=:ONR and ENR>:NR"), p);
    return v.isNull() ? -1 : v.toInt();
}

int anzahlOhneMusterhaeuser(Database& db)
{
    return db.scalar(QStringLiteral("select count(*) from wohnung where ONR < 997 or ONR > 999")).toInt();
}

Ziel blaettern(const QList<int>& liste, int nummer, int schritt)
{
    const int pos = int(liste.indexOf(nummer));
    if (schritt > 0 && pos >= int(liste.size()) - 1)
        return {Ziel::LetzterDatensatz, 0};
    if (schritt < 0 && pos <= 0)
        return {Ziel::ErsterDatensatz, 0};
    return {Ziel::Eintrag, liste.at(pos + (schritt > 0 ? 1 : -1))};
}

QString loeschenFrage(int enr)
{
    return QStringLiteral("Wohnung %1 wirklich löschen?").arg(enr);
}

}

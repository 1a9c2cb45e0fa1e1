#include "masterdata/Personen.h"
#include "core/db/Database.h"
#include "masterdata/Anteile.h"

namespace domv::Personen {

QList<Eintrag> liste(Database& db, int onr, int knr, int ptnr)
{
    Query q(db, QStringLiteral("select * from personen \nwhere ONR=:ONR \nand KNR=:KNR \nand PTNR=:IPTNR \norder by Ab"));
    q.bind({{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("IPTNR"), ptnr}});
    q.exec();
    QList<Eintrag> out;
    while (q.next())
        out << Eintrag{q.value(QStringLiteral("LFNR")).toInt(), q.value(QStringLiteral("ANZ")).toDouble(),
                       q.value(QStringLiteral("AB")).isNull() ? QDate() : q.value(QStringLiteral("AB")).toDate()};
    return out;
}

QDate vorschlag(Database& db, int onr, int knr, int ptnr, const QDate& heute)
{
    if (!liste(db, onr, knr, ptnr).isEmpty())
        return heute;
    const QVariant beginn = db.scalar(knr >= 200000 ? QStringLiteral("select EZBEGINN from EIGENTUEMER where ONR=:ONR and KNR=:KNR")
                                                    : QStringLiteral("select VBEGINN from BEWOHNER where ONR=:ONR and KNR=:KNR"),
                                      {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}});
    return beginn.isNull() || !beginn.isValid() ? QDate() : beginn.toDate();
}

std::optional<QString> pruefen(const QString& anzahl, const QDate& ab)
{
    if (anzahl.trimmed().isEmpty() || !ab.isValid())
        return kMsgUnvollstaendig;
    const std::optional<double> v = Anteile::zahlLesen(anzahl);
    if (!v)
        return Anteile::keineZahl(anzahl.trimmed());
    if (*v < 0)
        return kMsgNegativ;
    return std::nullopt;
}

int doppeltesDatum(Database& db, int onr, int knr)
{
    const QVariant p = db.scalar(QStringLiteral("select min(PTNR) from (select PTNR from PERSONEN where ONR=:ONR and KNR=:KNR "
                                                "group by PTNR, AB having count(*) > 1)"),
                                 {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}});
    return p.isNull() || !p.isValid() ? 0 : p.toInt();
}

int neu(Database& db, int onr, int knr, int ptnr, double anz, const QDate& ab)
{
    const int lfnr = int(db.genId(QStringLiteral("PERSONEN_LFNR_GEN")));
    db.execute(QStringLiteral("insert into PERSONEN (LFNR, ONR, KNR, ANZ, AB, PTNR) values (:L, :O, :K, :A, :D, :P)"),
               {{QStringLiteral("L"), lfnr}, {QStringLiteral("O"), onr}, {QStringLiteral("K"), knr}, {QStringLiteral("A"), anz},
                {QStringLiteral("D"), ab}, {QStringLiteral("P"), ptnr}});
    return lfnr;
}

void aendern(Database& db, int lfnr, double anz, const QDate& ab)
{
    db.execute(QStringLiteral("update PERSONEN set ANZ=:A, AB=:D where LFNR=:L"),
               {{QStringLiteral("A"), anz}, {QStringLiteral("D"), ab}, {QStringLiteral("L"), lfnr}});
}

void loeschen(Database& db, int lfnr)
{
    db.execute(QStringLiteral("delete from PERSONEN where LFNR=:L"), {{QStringLiteral("L"), lfnr}});
}

}

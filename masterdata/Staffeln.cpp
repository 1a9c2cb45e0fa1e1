#include "masterdata/Staffeln.h"
#include "core/db/Database.h"

#include <QSet>
#include <algorithm>

namespace domv::Staffeln {

namespace {
SqlParams schluessel(int onr, int knr, int zpos)
{
    return {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("ZPOS"), zpos}};
}
}

QList<Stufe> laden(Database& db, int onr, int knr, int zpos)
{
    Query q(db, QStringLiteral("select * from staffelvz where onr=:onr and knr=:knr and zpos=:zpos"));
    q.bind(schluessel(onr, knr, zpos));
    q.exec();
    QList<Stufe> out;
    if (!q.next())
        return out;
    for (int i = 1; i <= kMaxStufen; ++i) {
        const QVariant d = q.value(QStringLiteral("DATUM%1").arg(i));
        const QVariant b = q.value(QStringLiteral("BETRAG%1").arg(i));
        if (!d.isNull() && !b.isNull())
            out.append({d.toDate(), b.toDouble()});
    }
    return out;
}

std::optional<QString> pruefen(QList<Stufe>& stufen)
{
    stufen.removeIf([](const Stufe& s) { return s.leer(); });
    for (const Stufe& s : stufen)
        if (!s.vollstaendig())
            return kMsgDatumBetrag;
    QSet<qint64> tage;
    for (const Stufe& s : stufen) {
        if (tage.contains(s.datum.toJulianDay()))
            return kMsgDoppelt;
        tage.insert(s.datum.toJulianDay());
    }
    return std::nullopt;
}

void speichern(Database& db, int onr, int knr, int zpos, QList<Stufe> stufen)
{
    const SqlParams key = schluessel(onr, knr, zpos);
    if (stufen.isEmpty()) {
        db.execute(QStringLiteral("delete from staffelvz where ONR=:ONR and KNR=:KNR and ZPOS=:ZPOS"), key);
        return;
    }
    std::stable_sort(stufen.begin(), stufen.end(), [](const Stufe& a, const Stufe& b) { return a.datum < b.datum; });
    if (db.scalar(QStringLiteral("select count(*) from staffelvz where ONR=:ONR and KNR=:KNR and ZPOS=:ZPOS"), key).toInt() == 0)
        db.execute(QStringLiteral("insert into staffelvz (ONR, KNR, ZPOS) values (:ONR, :KNR, :ZPOS)"), key);
    // All ten pairs in one statement: DATUM1=:D1, BETRAG1=:B1, ...
    static const QString update = [] {
        QString sets;
        for (int i = 1; i <= kMaxStufen; ++i)
            sets += QStringLiteral("%1DATUM%2=:D%2, BETRAG%2=:B%2").arg(i > 1 ? QStringLiteral(", ") : QString()).arg(i);
        return QStringLiteral("update staffelvz set ") + sets + QStringLiteral(" where ONR=:ONR and KNR=:KNR and ZPOS=:ZPOS");
    }();
    SqlParams p = key;
    for (int i = 1; i <= kMaxStufen; ++i) {
        const bool da = i <= stufen.size();
        p.insert(QStringLiteral("D%1").arg(i), da ? QVariant(stufen[i - 1].datum) : QVariant());
        p.insert(QStringLiteral("B%1").arg(i), da ? QVariant(*stufen[i - 1].betrag) : QVariant());
    }
    db.execute(update, p);
}

}

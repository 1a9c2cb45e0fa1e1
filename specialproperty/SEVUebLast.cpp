#include "specialproperty/SEVUebLast.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "specialproperty/SEVRegeln.h"

namespace domv::SEVUebLast {

Bankwahl bankenLaden(Database& db, bool proKonto, bool mietueberschuss)
{
    Bankwahl w;
    if (proKonto) {
        Query q(db, mietueberschuss
                        ? QStringLiteral("select distinct SEVBANKNR, KURZBEZ, BEZEICHNUNG, BLZ, KONTO, INHABER from SEVMIETEN, BANKEN "
                                         "where STATUS=4 and KNR=53 and SEVMIETEN.SEVBANKNR=BANKEN.NR order by SEVBANKNR")
                        : QStringLiteral("select distinct SEVBANKNR, KURZBEZ, BEZEICHNUNG, BLZ, KONTO, INHABER from SEVMIETEN, BANKEN "
                                         "where STATUS<2 and SEVMIETEN.SEVBANKNR=BANKEN.NR order by SEVBANKNR"));
        q.exec();
        while (q.next()) {
            w.eintraege << q.value(1).toString() + QStringLiteral(" - ") + q.value(2).toString() + QStringLiteral(", Konto ")
                    + q.value(4).toString() + QStringLiteral(", BLZ ") + q.value(3).toString() + u' ' + q.value(5).toString();
            w.BankNrListe << q.value(0).toInt();
        }
        return w;
    }
    Query q(db, mietueberschuss ? QStringLiteral("select distinct SEVBANKNR, BEZEICHNUNG, BLZ from SEVMIETEN, BANKEN "
                                                 "where STATUS=4 and KNR=53 and SEVMIETEN.SEVBANKNR=BANKEN.NR order by SEVBANKNR")
                                : QStringLiteral("select distinct SEVBANKNR, BEZEICHNUNG, BLZ from SEVMIETEN, BANKEN "
                                                 "where STATUS<2 and SEVMIETEN.SEVBANKNR=BANKEN.NR order by SEVBANKNR"));
    q.exec();
    QStringList namen;
    while (q.next()) {
        const QString blz = q.value(2).toString().trimmed();
        if (!w.BLZListe.contains(blz)) {
            w.BLZListe << blz;
            namen << q.value(1).toString().trimmed();
        }
        w.BLZBankListe << blz + u'\\' + QString::number(q.value(0).toInt());
    }
    for (int i = 0; i < w.BLZListe.size(); ++i)
        w.eintraege << namen[i] + QStringLiteral(" (") + w.BLZListe[i] + u')';
    return w;
}

QList<int> bankNummern(const Bankwahl& w, bool proKonto, int index)
{
    QList<int> out;
    if (proKonto) {
        if (index >= 0 && index < w.BankNrListe.size())
            out << w.BankNrListe[index];
        return out;
    }
    if (index < 0 || index >= w.BLZListe.size())
        return out;
    const QString blz = w.BLZListe[index];
    for (const QString& e : w.BLZBankListe) {
        const qsizetype s = e.lastIndexOf(u'\\');
        if (e.left(s) == blz)
            out << e.mid(s + 1).toInt();
    }
    return out;
}

void listeSetzen(Dataset& liste, bool ueberweisung, int art, const QList<int>& banken)
{
    QString sql = QStringLiteral("select * from SEVMIETEN where (STATUS<2) and ");
    if (art == kArtMietueberschuss)
        sql = QStringLiteral("select * from SEVMIETEN where (STATUS=4) and (KNR=53 and BETRAG>0)");
    else if (!ueberweisung)
        sql += QStringLiteral("((KNR>=60 and BETRAG>=0) or (KNR<60 and BETRAG<0))");
    else if (art == 1)
        sql += QStringLiteral("(KNR=51 and BETRAG>=0)");
    else if (art == 2)
        sql += QStringLiteral("(KNR=50 and BETRAG>=0)");
    else
        sql += QStringLiteral("((KNR<60 and BETRAG>=0) or (KNR>=60 and BETRAG<0))");
    // One bound parameter per bank number: the statement text never carries a value.
    liste.close();
    liste.clearParams();
    if (!banken.isEmpty()) {
        QStringList platz;
        for (int i = 0; i < banken.size(); ++i) {
            platz << QStringLiteral(":B%1").arg(i);
            liste.setParam(QStringLiteral("B%1").arg(i), banken[i]);
        }
        sql += QStringLiteral("\nand SEVBANKNR in (") + platz.join(QStringLiteral(", ")) + u')';
    }
    sql += QStringLiteral("\norder by SEVBANKNR, ONR, SEVKNR, DATUM, BNR");
    liste.setSelectSql(sql);
    liste.open();
    liste.fetchAll();
    if (liste.recordCount() > 0)
        liste.first();
}

QString namensZusatz(bool ueberweisung, int art)
{
    if (!ueberweisung)
        return QStringLiteral("LASTSCHR_");
    if (art == 2)
        return QStringLiteral("UEBERW_VERW_VERG_");
    if (art == 1)
        return QStringLiteral("UEBERW_HAUSGELD_");
    return QStringLiteral("UEBERW_HAUSGELD_VVERG_");
}

int loeschen(Dataset& liste)
{
    const int zeile = liste.currentRow();
    const QVariant status = liste.value(QStringLiteral("STATUS"));
    {
        UnitOfWork uow(liste.database());
        try {
            liste.edit();
            liste.setValue(QStringLiteral("STATUS"), !status.isNull() && status.toInt() == SEVRegeln::OffenAusRuecklage
                                                         ? SEVRegeln::ErstelltAusRuecklage
                                                         : SEVRegeln::Erstellt);
            liste.post();
        } catch (...) {
            if (liste.isEditing())
                liste.cancel();
            throw;
        }
        uow.commit();
    }
    const int ziel = zeile + 1 < liste.recordCount() ? zeile + 1 : zeile - 1;
    return ziel >= 0 ? liste.value(ziel, QStringLiteral("BNR")).toInt() : 0;
}

}

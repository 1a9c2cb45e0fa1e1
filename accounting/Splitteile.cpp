#include "accounting/Splitteile.h"
#include "accounting/Buchungsroutinen.h"
#include "core/DisplayFormat.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

namespace domv::Splitteile {

QList<Teil> laden(Database& db, int splitBnr)
{
    QList<Teil> teile;
    Query q(db, QStringLiteral("select * from buchung where artop=:bnr order by BNR"));
    q.bind(QStringLiteral("bnr"), splitBnr);
    q.exec();
    while (q.next()) {
        Teil t;
        t.BNR = q.value(QStringLiteral("BNR")).toInt();
        t.Datum = q.value(QStringLiteral("DATUM")).toDate();
        t.Haus = q.value(QStringLiteral("ONRSOLL")).toInt();
        t.Konto = q.value(QStringLiteral("KSTRSOLL")).toString();
        t.GKonto = q.value(QStringLiteral("KSTRHABEN")).toString();
        t.BelegNr = q.value(QStringLiteral("BELEGNR")).toInt();
        t.Text = q.value(QStringLiteral("TEXT")).toString();
        t.Mwst = q.value(QStringLiteral("MWST")).toDouble();
        t.Betrag = q.value(QStringLiteral("BETRAG")).toDouble();
        teile << t;
    }
    return teile;
}

double summe(const QList<Teil>& teile)
{
    double s = 0.0;
    for (const Teil& t : teile)
        s += t.Betrag;
    return Money::Round2(s);
}

QString anzahlText(const QList<Teil>& teile)
{
    return QStringLiteral("Anzahl: ") + QString::number(teile.size());
}

QString mwstText(double mwst)
{
    return mwst == 0.0 ? QString() : formatFloat(QStringLiteral("#.##"), mwst) + u'%';
}

bool loeschen(Database& db, Buchungsroutinen& r, int splitBnr)
{
    // All parts go together: a failure keeps every one of them.
    UnitOfWork uow(db);
    for (const Teil& t : laden(db, splitBnr))
        r.BuchungLoeschen(t.BNR, false, t.Betrag, true, false);
    uow.commit();
    return true;
}

}

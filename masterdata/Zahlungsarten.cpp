/*
 * Checks whether a payment kind of a house may go, deletes it and builds the texts around it.
 * loeschen itself tests nothing and commits at once, so loeschenPruefen and buchungenAb have to
 * come before it.
 */
#include "masterdata/Zahlungsarten.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <QSet>

namespace domv::Zahlungsarten {

int position(int knr)
{
    if (knr == 60000 || knr == 60100)
        return 1;
    // Accounts step by ten per position: 60070 gives 70 / 10 + 1 = 8 and 60110 gives 10 / 10 + 1 =
    // 2.
    return knr < 60100 ? (knr - 60000) / 10 + 1 : (knr - 60100) / 10 + 1;
}

Loeschen loeschenPruefen(int anzahl, int zeile, int knr)
{
    if (anzahl <= 0 || zeile < 0)
        return Loeschen::Leer;
    // Tested before the last-row check, so a list holding only the first kind reports
    // ErsteReserviert although that row is also the last.
    if (position(knr) == 1)
        return Loeschen::ErsteReserviert;
    if (zeile != anzahl - 1)
        return Loeschen::NichtLetzte;
    return Loeschen::Erlaubt;
}

int buchungenAb(Database& db, int onr, int knr, int bis)
{
    return db.scalar(QStringLiteral("Select count(BNR) as Anz from buchung\nwhere (ONRSoll = :IONR or ONRHaben = :IONR) and "
                                    "((KSOLL>=:KNR and KSOLL<=:KNRMAX) or (KHABEN>=:KNR and KHABEN<=:KNRMAX))"),
                     {{QStringLiteral("IONR"), onr}, {QStringLiteral("KNR"), knr}, {QStringLiteral("KNRMAX"), bis}})
        .toInt();
}

void loeschen(Database& db, int nr, int onr, int zpos)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from VORAUSZ where NR=:NR"), {{QStringLiteral("NR"), nr}});
    // The account limit spares the graduated amounts at the same position on accounts from 200000
    // up.
    db.execute(QStringLiteral("delete from staffelvz where ONR=:ONR and ZPOS=:ZPOS and KNR<200000"),
               {{QStringLiteral("ONR"), onr}, {QStringLiteral("ZPOS"), zpos}});
    uow.commit();
}

bool prioritaetDoppelt(const QList<int>& prioritaeten)
{
    QSet<int> gesehen;
    for (int p : prioritaeten) {
        if (gesehen.contains(p))
            return true;
        gesehen.insert(p);
    }
    return false;
}

QString loeschenFrage(const QString& bez)
{
    return QStringLiteral("Wollen Sie \"") + bez.trimmed() + QStringLiteral("\" wirklich löschen?");
}

QString vzBoxText(const QString& bez, int knr)
{
    return bez.trimmed() + QStringLiteral(" (Konto ") + QString::number(knr) + u')';
}

}

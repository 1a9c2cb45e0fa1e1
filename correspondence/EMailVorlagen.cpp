#include "correspondence/EMailVorlagen.h"
#include "correspondence/TxDokument.h"
#include "correspondence/TxRoutinen.h"
#include "core/IniFile.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

namespace domv::EMailVorlagen {

int art(int empfaengerArt)
{
    switch (empfaengerArt) {
    case 2:
    case 5: return 1;
    case 3:
    case 4: return 2;
    default: return 0;
    }
}

int briefanredeNummer(int a)
{
    return a == 1 ? 110 : a == 2 ? 258 : 6;
}

int nameNummer(int a)
{
    return a == 1 ? 108 : a == 2 ? 259 : 4;
}

QList<Eintrag> liste(Database& db, int a)
{
    QList<Eintrag> l;
    Query q(db, QStringLiteral("select NR, NAME from EMAILVORLAGEN where ART=:IART order by NR"));
    q.bind(QStringLiteral("IART"), a);
    q.exec();
    while (q.next())
        l << Eintrag{q.value(0).toInt(), q.value(1).toString()};
    return l;
}

QStringList betreffe(Database& db)
{
    QStringList l;
    Query q(db, QStringLiteral("select distinct BETREFF from EMAILVORLAGEN where ART<5"));
    q.exec();
    while (q.next())
        if (!q.value(0).isNull())
            l << q.value(0).toString();
    l.sort(Qt::CaseInsensitive);
    return l;
}

bool laden(Database& db, int nr, QString& betreff, TxDokument& text)
{
    Query q(db, QStringLiteral("select BETREFF, TEXT from EMAILVORLAGEN where NR=:NR"));
    q.bind(QStringLiteral("NR"), nr);
    q.exec();
    if (!q.next())
        return false;
    const QString b = q.value(0).toString();
    const QByteArray blob = q.value(1).toByteArray();
    try {
        if (blob.isEmpty())
            text.leeren();
        else
            TxRoutinen::ausGespeichertem(text, blob);
    } catch (const TxFehler&) {
        return false;
    }
    betreff = b;
    return true;
}

int speichern(Database& db, int a, const QString& name, const QString& betreff, const TxDokument& text)
{
    const QByteArray blob = TxRoutinen::gespeichert(text);
    UnitOfWork uow(db);
    int nr = 0;
    for (const Eintrag& e : liste(db, a))
        if (e.name == name)
            nr = e.nr;
    if (nr == 0) {
        nr = db.scalar(QStringLiteral("select gen_id(EMAILVORLAGEN_NR_GEN, 1) from RDB$DATABASE")).toInt();
        db.execute(QStringLiteral("insert into EMAILVORLAGEN (NR, NAME, BETREFF, TEXT, ART) values (:NR, :NAME, :B, :T, :ART)"),
                   {{QStringLiteral("NR"), nr}, {QStringLiteral("NAME"), name}, {QStringLiteral("B"), betreff},
                    {QStringLiteral("T"), blob}, {QStringLiteral("ART"), a}});
    } else {
        db.execute(QStringLiteral("update EMAILVORLAGEN set NAME=:NAME, BETREFF=:B, TEXT=:T, ART=:ART where NR=:NR"),
                   {{QStringLiteral("NR"), nr}, {QStringLiteral("NAME"), name}, {QStringLiteral("B"), betreff},
                    {QStringLiteral("T"), blob}, {QStringLiteral("ART"), a}});
    }
    uow.commit();
    return nr;
}

void loeschen(Database& db, int nr)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from EMAILVORLAGEN where NR=:NR"), {{QStringLiteral("NR"), nr}});
    uow.commit();
}

int zuletzt(int a)
{
    return IniFile(TVarsRoutines::DomvIniFileName()).readInteger(QStringLiteral("VOREINSTELLUNGEN"), QStringLiteral("EMAIL%1").arg(a), -1);
}

void setZuletzt(int a, int nr)
{
    IniFile ini(TVarsRoutines::DomvIniFileName());
    ini.writeInteger(QStringLiteral("VOREINSTELLUNGEN"), QStringLiteral("EMAIL%1").arg(a), nr);
}

}

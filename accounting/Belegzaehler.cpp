#include "accounting/Belegzaehler.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <cmath>

namespace domv {

Belegzaehler::Belegzaehler(Database& db)
    : m_db(db)
{
}

Belegzaehler::Stand Belegzaehler::lesen(int onr)
{
    Stand s;
    Query q(m_db, QStringLiteral("select BELNR, OBEZ from objekte where ONR=:ONR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    if (q.next()) {
        s.gefunden = true;
        s.belnr = q.value(0).toInt();
        s.obez = q.value(1).toString();
    }
    return s;
}

QString Belegzaehler::statusText(int onr, const QString& obez)
{
    return QStringLiteral(" Für Haus ") + QString::number(onr) + QStringLiteral("-> ") + obez;
}

int Belegzaehler::speichern(int onr, double nummer)
{
    const double gerundet = std::round(nummer);
    const int n = gerundet > 2147483647.0 ? 2147483647 : gerundet < -2147483648.0 ? -2147483647 - 1 : int(gerundet);
    UnitOfWork uow(m_db);
    // kept prepared: a posting run moves the counter once per line
    Query& q = m_db.prepared(QStringLiteral("update objekte set belnr = :IBELNR where ONR=:ONR"));
    q.bind({{QStringLiteral("IBELNR"), n}, {QStringLiteral("ONR"), onr}});
    q.exec();
    uow.commit();
    return n;
}

}

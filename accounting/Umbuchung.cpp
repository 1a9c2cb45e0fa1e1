#include "accounting/Umbuchung.h"
#include "core/db/Database.h"

namespace domv::Umbuchung {

QString pruefen(double betrag, int vonBank, int aufBank)
{
    if (betrag == 0.0)
        return QStringLiteral("Bite geben Sie einen Betrag ein.");
    if (vonBank < 0 || aufBank < 0)
        return QStringLiteral("Bite wählen Sie beide Bestandskonten für die Umbuchung aus.");
    if (vonBank == aufBank)
        return QStringLiteral("Bitte wählen Sie unterschiedliche Konten aus. Umbuchung nicht möglich.");
    return {};
}

KAuszug kauszugFelder(Database& db, int aufBank, bool mitKAuszug)
{
    KAuszug k;
    if (aufBank < 0)
        return k;
    Query q(db, QStringLiteral("select Art, KAuszugNr, KAuszugBlatt from banken where NR=:IBNR"));
    q.bind(QStringLiteral("IBNR"), aufBank);
    q.exec();
    if (!q.next())
        return k;
    k.sichtbar = mitKAuszug && q.value(0).toInt() == 0 && !q.isNull(0);
    if (mitKAuszug) {
        k.nr = q.value(1).toInt();
        k.blatt = q.value(2).toInt();
    }
    return k;
}

QStringList texte(const QStringList& standard)
{
    QStringList t = standard;
    for (const QString& s : {QStringLiteral("Auszahlung"), QStringLiteral("Umbuchung")})
        if (!t.contains(s))
            t << s;
    t << QString();
    return t;
}

}

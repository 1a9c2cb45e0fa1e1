/*
 * Turns persons into address blocks for copying; both layouts pass their raw lines through text(),
 * which does the final trimming and dropping.
 */
#include "masterdata/Adresskopie.h"

namespace domv::Adresskopie {

QString zeilenende()
{
#ifdef Q_OS_WIN
    return QStringLiteral("\r\n");
#else
    return QStringLiteral("\n");
#endif
}

QString text(const QStringList& zeilen)
{
    QStringList l;
    for (const QString& z : zeilen)
        if (!z.trimmed().isEmpty())
            l << z.trimmed();
    return l.join(zeilenende());
}

QString einzeln(const Person& p)
{
    // With both parts blank, the joined line is a single space, which text() drops.
    return text({p.anrede.trimmed() + u' ' + p.titel.trimmed(), p.vorname.trimmed() + u' ' + p.name.trimmed(), p.zusatz, p.strasse, p.ort});
}

QString zwei(const Person& p1, const Person& p2)
{
    auto zeile = [](const Person& p) {
        return p.anrede.trimmed() + u' ' + p.titel.trimmed() + u' ' + p.vorname.trimmed() + u' ' + p.name.trimmed();
    };
    return text({zeile(p1), zeile(p2), p1.strasse, p1.ort});
}

}

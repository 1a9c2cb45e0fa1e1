#include "masterdata/Kreditoren.h"
#include "core/db/Database.h"

#include <QSet>
#include <QStringList>

namespace domv::Kreditoren {

namespace {
// The numbers of the range that accounts of any house or suppliers use.
QSet<int> belegt(Database& db)
{
    QSet<int> s;
    Query q(db, QStringLiteral("select KNR from KONTEN where KNR between :V and :B union "
                               "select LIEFKNR from LIEFERAN where LIEFKNR between :V and :B"));
    q.bind(QStringLiteral("V"), kVon);
    q.bind(QStringLiteral("B"), kBis);
    q.exec();
    while (q.next())
        s.insert(q.value(0).toInt());
    return s;
}
}

QString vergebenText(int nr)
{
    return QStringLiteral("Die Konto-Nr. ") + QString::number(nr)
        + QStringLiteral(" ist bereits vergeben. Bitte geben Sie eine andere Konto-Nr. im Kreditoren-Kontenbereich 70000 bis "
                         "79999 ein.");
}

int vorschlag(Database& db)
{
    const QVariant hoechste = db.scalar(QStringLiteral("select max(LIEFKNR) from LIEFERAN"));
    int nr = kVon;
    if (!hoechste.isNull() && hoechste.toInt() >= kVon)
        nr = (hoechste.toInt() / 10 + 1) * 10;
    const QSet<int> besetzt = belegt(db);
    while (nr <= kBis && besetzt.contains(nr))
        nr += 10;
    if (nr <= kBis)
        return nr;
    for (nr = kVon; nr <= kBis; ++nr)
        if (!besetzt.contains(nr))
            return nr;
    return 0;
}

bool frei(Database& db, int nr)
{
    const SqlParams p{{QStringLiteral("N"), nr}};
    return !db.scalar(QStringLiteral("select first 1 1 from KONTEN where KNR = :N"), p).isValid()
        && !db.scalar(QStringLiteral("select first 1 1 from LIEFERAN where LIEFKNR = :N"), p).isValid();
}

Pruefung pruefen(Database& db, int nr, int akzeptiert)
{
    if (nr < kVon || nr > kBis)
        return Pruefung::Bereich;
    if (nr == akzeptiert)
        return Pruefung::Ok;
    return frei(db, nr) ? Pruefung::Ok : Pruefung::Vergeben;
}

bool hatBuchungen(Database& db, int liefknr)
{
    return db
        .scalar(QStringLiteral("select first 1 1 from BUCHUNG where KSOLL = :K or KHABEN = :K"),
                {{QStringLiteral("K"), liefknr}})
        .isValid();
}

}

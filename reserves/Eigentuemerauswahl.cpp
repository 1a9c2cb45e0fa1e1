#include "reserves/Eigentuemerauswahl.h"
#include "core/db/Database.h"

namespace domv::Eigentuemerauswahl {

QStringList vorauswahlTexte() { return {QStringLiteral("Alle"), QStringLiteral("Aktuelle"), QStringLiteral("Frühere")}; }

QList<Eintrag> liste(Database& db, int onr, const QDate& von, const QDate& bis, Vorauswahl v)
{
    // Open ends of a holding count as the earliest and the latest day.
    Query q(db, QStringLiteral("select k.KNR, k.KNRSTR, k.KBEZ from KONTEN k join EIGENTUEMER e on e.ONR = k.ONR and e.KNR = k.KNR "
                               "where k.ONR = :ONR and k.KNR > 199999 "
                               "and coalesce(e.EZBEGINN, cast('1900-01-01' as date)) <= :BIS "
                               "and coalesce(e.EZENDE, cast('9999-12-31' as date)) >= :VON order by k.KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("VON"), von);
    q.bind(QStringLiteral("BIS"), bis);
    q.exec();
    QList<Eintrag> out;
    while (q.next()) {
        const int knr = q.value(0).toInt();
        const bool aktuell = knr % 100 == 0;
        if ((v == Vorauswahl::Aktuelle && !aktuell) || (v == Vorauswahl::Fruehere && aktuell))
            continue;
        const QString nr = q.value(1).toString().trimmed().isEmpty() ? QString::number(knr) : q.value(1).toString().trimmed();
        out.append({knr, nr + u' ' + q.value(2).toString().trimmed()});
    }
    return out;
}

QString ergebnis(int onr, int knr) { return QString::number(onr) + u'_' + QString::number(knr); }

int konto(const QString& ergebnis)
{
    const int i = int(ergebnis.indexOf(u'_'));
    bool ok = false;
    const int knr = i < 0 ? 0 : ergebnis.mid(i + 1).toInt(&ok);
    return ok ? knr : 0;
}

}

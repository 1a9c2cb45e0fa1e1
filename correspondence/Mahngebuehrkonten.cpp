#include "correspondence/Mahngebuehrkonten.h"
#include "correspondence/Sendelauf.h"
#include "core/db/Database.h"

namespace domv::Mahngebuehrkonten {

bool HasMahnKonto(Database& db, int onr, int knr, Konto* konto)
{
    Query q(db, QStringLiteral("select BKtoMahn, EKtoMahn from objekte where ONR=:IONR"));
    q.bind(QStringLiteral("IONR"), onr);
    q.exec();
    if (!q.next())
        return false;
    const QVariant v = q.value(knr > 199999 ? 1 : 0);
    if (v.isNull())
        return false;
    if (konto) {
        konto->konto = v.toInt();
        const QVariant s = db.scalar(QStringLiteral("select KUschlNr1 from konten where ONR=:IONR and KNR=:IKNR"),
                                     {{QStringLiteral("IONR"), onr}, {QStringLiteral("IKNR"), konto->konto}});
        konto->schluessel = s.toInt() >= 1 && s.toInt() <= 99 ? s.toInt() : -1;
    }
    return true;
}

QString fehltText(int onr)
{
    return QStringLiteral("Sie haben \"Bewohner/Eigentümer mit der Mahngebühr als Festbetrag belasten\" angeklickt. Sie müssen zuerst "
                          "dem Objekt %1 ein Konto für Mahngebühren unter Register Verwaltung -> Gruppe Haus -> Schalter Konten -> "
                          "Spezielle Konten zuordnen.")
        .arg(onr);
}

QStringList CheckMahnKonten(Database& db, const QStringList& eintraege)
{
    QStringList meldungen;
    int letztes = -1;
    for (const QString& e : eintraege) {
        const int onr = Sendelauf::hausAusEintrag(e);
        if (onr == letztes)
            continue;
        letztes = onr;
        if (!HasMahnKonto(db, onr, Sendelauf::kontoAusEintrag(e)))
            meldungen << fehltText(onr);
    }
    return meldungen;
}

}

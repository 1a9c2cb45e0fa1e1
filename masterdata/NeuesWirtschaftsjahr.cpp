#include "masterdata/NeuesWirtschaftsjahr.h"
#include "core/db/Database.h"
#include "masterdata/Zaehlerstaende.h"

namespace domv::NeuesWirtschaftsjahr {

QString vorbelegung(const QDate& alt)
{
    if (!alt.isValid())
        return {};
    return QStringLiteral("%1.%2.%3").arg(alt.day(), 2, 10, QLatin1Char('0')).arg(alt.month(), 2, 10, QLatin1Char('0')).arg(alt.year() + 1);
}

QString speichername(const QDate& bkVon)
{
    return bkVon.isValid() ? QStringLiteral("Jahr ") + QString::number(bkVon.year()) : QStringLiteral("Jahr ");
}

Fehler pruefen(const Eingabe& e)
{
    if (!e.bkVon.isValid())
        return {Feld::BkVon, kMsgDatum};
    if (!e.bkBis.isValid())
        return {Feld::BkBis, kMsgDatum};
    if (e.bkVon > e.bkBis)
        return {Feld::BkVon, kMsgZeitraum};
    if (e.art != 1) {
        if (!e.hkVon.isValid())
            return {Feld::HkVon, kMsgDatum};
        if (!e.hkBis.isValid())
            return {Feld::HkBis, kMsgDatum};
        if (e.hkVon > e.hkBis)
            return {Feld::HkVon, kMsgZeitraum};
    }
    if (e.sichern && e.name.trimmed().isEmpty())
        return {Feld::Name, kMsgText};
    return {};
}

void heizperiodeAngleichen(Eingabe& e)
{
    if (e.art == 1) {
        e.hkVon = e.bkVon;
        e.hkBis = e.bkBis;
    }
}

QDate stichtag(const Eingabe& e)
{
    return e.bkBis > e.bkVon ? e.bkVon : e.hkVon;
}

QString sicherungsName(const Eingabe& e)
{
    return e.name.trimmed().left(Zaehlerstaende::kSicherungNameLaenge);
}

bool ausfuehren(Database& db, const Eingabe& eingabe)
{
    Eingabe e = eingabe;
    heizperiodeAngleichen(e);
    db.execute(QStringLiteral("update OBJEKTE set BKVON=:BV, BKBIS=:BB, HKVON=:HV, HKBIS=:HB where ONR=:ONR"),
               {{QStringLiteral("BV"), e.bkVon}, {QStringLiteral("BB"), e.bkBis}, {QStringLiteral("HV"), e.hkVon},
                {QStringLiteral("HB"), e.hkBis}, {QStringLiteral("ONR"), e.onr}});
    // The snapshot first: it keeps the old year's readings.
    if (e.sichern) {
        if (e.ueberschreiben)
            Zaehlerstaende::sicherungLoeschen(db, e.onr, sicherungsName(e));
        Zaehlerstaende::AnteileZaehlerstaendeSichern(db, e.onr, sicherungsName(e));
    }
    if (e.nullen)
        Zaehlerstaende::MeterAtMoveOut(db, e.onr, stichtag(e));
    if (e.vortragen)
        Zaehlerstaende::ZaehlerstaendeVortragen(db, e.onr, e.anfangUndEnde);
    return e.nullen || e.vortragen;
}

}

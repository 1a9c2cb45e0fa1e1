#include "masterdata/Versicherungen.h"
#include "core/TVars.h"
#include "core/db/Database.h"

namespace domv::Versicherungen {

const char* const kSelectListe =
    "select v.*, l.NAME, l.ZUSATZ, l.ANSPRECH, l.ORT, l.TEL1, l.TEL2, l.FAX, l.EMAIL, l.MOBIL, "
    "cast(substring(trim(coalesce(l.NAME, '')) "
    "|| iif(coalesce(l.ANSPRECH, '') = '', '', ', ' || l.ANSPRECH) "
    "|| iif(coalesce(l.TEL1, '') = '', '', ', Tel. ' || l.TEL1) "
    "|| iif(coalesce(l.MOBIL, '') = '', '', ', ' || l.MOBIL) "
    "|| iif(coalesce(l.FAX, '') = '', '', ', Fax ' || l.FAX) "
    "|| iif(coalesce(l.EMAIL, '') = '', '', ', ' || l.EMAIL) from 1 for 255) as varchar(255)) as VERSICHERER "
    "from VERSICHERUNG v left join LIEFERAN l on l.KNR = v.KONTAKT_NR "
    "where v.VERS_ONR >= :ONR1 and v.VERS_ONR <= :ONR2\norder by v.VERS_ONR, v.VERSBEZ, v.ID";

const char* const kSelectEinzeln = "select * from VERSICHERUNG where ID = :ID";

const QString kMsgVersichererFehlt = QStringLiteral("Bitte den Versicherer auswählen..");
const QString kMsgArtFehlt = QStringLiteral("Bitte die Art der Versicherung eingeben.");
const QString kMsgObjektWaehlen = QStringLiteral(
    "Bitte wählen Sie zuerst oben ein bestimmtes Objekt aus, für das Sie eine neue Versicherung eingeben möchten.");

QStringList arten(Database& db)
{
    return TVars::MemoZeilen(db.scalar(QStringLiteral("select first 1 VERSICHERUNGEN from STATUS")));
}

QString versichererText(const QString& name, const QString& ansprech, const QString& tel1, const QString& fax)
{
    return name.trimmed() + QStringLiteral(" ,") + ansprech.trimmed() + QStringLiteral(", Tel. ") + tel1.trimmed() + QStringLiteral(", Fax ")
           + fax.trimmed();
}

QString pruefen(const QVariant& kontaktNr, const QString& art)
{
    if (kontaktNr.isNull() || kontaktNr.toInt() <= 0)
        return kMsgVersichererFehlt;
    if (art.trimmed().isEmpty())
        return kMsgArtFehlt;
    return {};
}

QString loeschenFrage(const QString& art, const QString& nr)
{
    return art.trimmed() + u' ' + nr.trimmed() + QStringLiteral(" wirklich löschen?");
}

void loeschen(Database& db, int id)
{
    db.execute(QStringLiteral("delete from VERSICHERUNG where ID = :ID"), {{QStringLiteral("ID"), id}});
}

}

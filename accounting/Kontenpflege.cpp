#include "accounting/Kontenpflege.h"
#include "accounting/KontoAuswahl.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"

namespace domv {

Kontenpflege::Kontenpflege(Database& db)
    : m_db(db)
{
}

Kontenpflege::Konto Kontenpflege::ausZeile(const Dataset& ds)
{
    Konto k;
    k.onr = ds.value(QStringLiteral("ONR")).toInt();
    k.knr = ds.value(QStringLiteral("KNR")).toInt();
    k.knrstr = ds.value(QStringLiteral("KNRSTR")).toString().trimmed();
    if (k.knrstr.isEmpty())
        k.knrstr = QString::number(k.knr);
    k.kbez = ds.value(QStringLiteral("KBEZ")).toString();
    k.klasse = ds.value(QStringLiteral("KKLASSE")).toInt();
    k.rlpos = ds.value(QStringLiteral("RLPOS"));
    return k;
}

bool Kontenpflege::hatRuecklagenPosition(const Konto& k)
{
    if (!k.rlpos.isNull() && k.rlpos.isValid())
        return true;
    // A reserve position may also name the account as its allocation, withdrawal or interest account.
    return m_db.scalar(QStringLiteral("select count(*) from RUECKPOS where ONR=:ONR and "
                                      "(KZUF=:KNR or KENTN=:KNR or KNRP=:KNR)"),
                       {{QStringLiteral("ONR"), k.onr}, {QStringLiteral("KNR"), k.knr}})
               .toInt()
        > 0;
}

int Kontenpflege::buchungen(const Konto& k)
{
    return m_db.scalar(QStringLiteral("select Count(BNR) as ANZ from buchung where (ONRSOLL=:ONR and KSOLL=:KNR) or "
                                      "(ONRHABEN=:ONR and KHABEN=:KNR)"),
                       {{QStringLiteral("ONR"), k.onr}, {QStringLiteral("KNR"), k.knr}})
        .toInt();
}

QString Kontenpflege::loeschPruefung(const Konto& k, bool stammKto)
{
    const QString klasse = KontoAuswahl::loeschenAblehnung(k.klasse);
    if (!klasse.isEmpty())
        return klasse;
    if (stammKto)
        return {};
    if (hatRuecklagenPosition(k))
        return QStringLiteral("Das Konto ") + k.knrstr
            + QStringLiteral(" ist einer Rücklagenposition zugeordnet und kann hier nicht gelöscht werden.\r\r"
                             "Sie können die Rücklagenposition im Register Verwaltung - Konten - Rücklagen bearbeiten "
                             "oder löschen.");
    if (buchungen(k) > 0)
        return QStringLiteral("Das Konto \"") + QString::number(k.knr) + u' ' + k.kbez
            + QStringLiteral("\" kann nicht gelöscht werden, da noch Buchungen auf diesem Konto vorhanden sind.");
    return {};
}

QString Kontenpflege::loeschFrage(const Konto& k)
{
    return QStringLiteral("Konto \"%1\" wirklich löschen?").arg(k.kbez);
}

void Kontenpflege::loeschen(Dataset& konten)
{
    UnitOfWork uow(m_db);
    konten.remove();
    uow.commit();
}

}

#include "crm/TerminSpeicher.h"

#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "crm/CrmVars.h"
#include "crm/TerminKalenderRegeln.h"
#include "crm/Tcrm_DM.h"

namespace domv {

int TerminEreignis::zahl(const QString& spalte, int leer) const
{
    const QVariant v = wert(spalte);
    return v.isNull() || !v.isValid() ? leer : v.toInt();
}

TerminSpeicher::TerminSpeicher(Tcrm_DM& dm)
    : m_dm(dm)
{
}

const QList<TerminSpeicher::Zuordnung>& TerminSpeicher::Feldzuordnung()
{
    static const QList<Zuordnung> z = {
        {"ID", "NR"},
        {"Caption", "BETREFF"},
        {"Start", "BEGINNT_AM"},
        {"Finish", "ENDET_AM"},
        {"EventType", "EVENTTYPE"},
        {"Options", "OPTIONS"},
        {"RecurrenceIndex", "RECURRENCEINDEX"},
        {"RecurrenceInfo", "RECURRENCEINFO"},
        {"LabelColor", "LABELCOLOR"},
        {"Location", "ORT"},
        {"Message", "NOTIZ"},
        {"State", "STATE"},
    };
    return z;
}

const QStringList& TerminSpeicher::ZusatzFelder()
{
    static const QStringList f = [] {
        QStringList l{QStringLiteral("ONR"),        QStringLiteral("BKNR"),       QStringLiteral("ENR"),
                      QStringLiteral("KKNR"),       QStringLiteral("NR"),         QStringLiteral("EKNR"),
                      QStringLiteral("VORGANG_ID"), QStringLiteral("ZULETZT"),    QStringLiteral("ERFASST"),
                      QStringLiteral("SYNCID"),     QStringLiteral("PRIORITAET"), QStringLiteral("STATUS"),
                      QStringLiteral("ZULETZT_ID"), QStringLiteral("ERFASST_ID"), QStringLiteral("ERINNERUNG"),
                      QStringLiteral("ERINNERUNG_IN")};
        for (int i = 1; i <= 5; ++i)
            l << QStringLiteral("IDM%1").arg(i);
        l << QStringLiteral("KONTAKT") << QStringLiteral("ISVORLAGE") << QStringLiteral("OBJ_INFO");
        for (int i = 6; i <= 12; ++i)
            l << QStringLiteral("IDM%1").arg(i);
        return l;
    }();
    return f;
}

QStringList TerminSpeicher::Spalten()
{
    QStringList s;
    for (const Zuordnung& z : Feldzuordnung())
        s << QString::fromLatin1(z.spalte);
    for (const QString& f : ZusatzFelder())
        if (!s.contains(f))
            s << f;
    return s;
}

TerminEreignis TerminSpeicher::neu()
{
    TerminEreignis e;
    for (const QString& s : Spalten())
        e.setWert(s, QVariant());
    return e;
}

template <typename Fn>
auto TerminSpeicher::aufZeile(int nr, Fn fn)
{
    Dataset& ds = m_dm.TermineIBDataSet;
    const QString sql = ds.selectSql();
    const bool warOffen = ds.isOpen();
    ds.close();
    ds.setSelectSql(QStringLiteral("select * from TERMINE_CRM where NR = :NR"));
    ds.setParam(QStringLiteral("NR"), nr);
    struct Zurueck {
        Dataset& ds;
        QString sql;
        bool offen;
        ~Zurueck()
        {
            if (ds.isEditing())
                ds.cancel();
            ds.close();
            ds.setSelectSql(sql);
            if (offen)
                ds.open();
        }
    } zurueck{ds, sql, warOffen};
    ds.open();
    return fn(ds);
}

std::optional<TerminEreignis> TerminSpeicher::laden(int nr)
{
    return aufZeile(nr, [](Dataset& ds) -> std::optional<TerminEreignis> {
        if (ds.isEmpty())
            return std::nullopt;
        TerminEreignis e;
        for (const QString& f : ds.fieldNames())
            e.setWert(f, ds.value(f));
        return e;
    });
}

int TerminSpeicher::speichern(TerminEreignis& e)
{
    const bool neuerTermin = e.nr() <= 0;
    UnitOfWork uow(m_dm.database());
    const int nr = aufZeile(neuerTermin ? -1 : e.nr(), [&](Dataset& ds) {
        if (neuerTermin) {
            ds.append();
        } else {
            if (ds.isEmpty())
                throw DbError(Tcrm_DM::kMsgGeloescht);
            ds.edit();
        }
        // Only what changed is written: a column the calendar does not know (or a
        // series text of an earlier version) stays as it is.
        for (auto it = e.werte.cbegin(); it != e.werte.cend(); ++it) {
            if (it.key() == QLatin1String("NR") && neuerTermin)
                continue;
            if (ds.hasField(it.key()))
                ds.setValue(it.key(), it.value());
        }
        ds.post();
        for (const QString& f : ds.fieldNames())
            e.setWert(f, ds.value(f));
        return ds.value(QStringLiteral("NR")).toInt();
    });
    uow.commit();
    return nr;
}

void TerminSpeicher::loeschen(int nr)
{
    UnitOfWork uow(m_dm.database());
    aufZeile(nr, [](Dataset& ds) {
        if (!ds.isEmpty())
            ds.remove();
        return 0;
    });
    uow.commit();
    crmVars().UeberblickNeuLaden = true;
    crmVars().SeitenlisteNeuLaden = true;
}

bool TerminSpeicher::vorkommenLoeschen(int nr, const QDateTime& vorkommen)
{
    std::optional<TerminEreignis> e = laden(nr);
    if (!e)
        return false;
    const QString alt = e->wert(QStringLiteral("RECURRENCEINFO")).toString();
    if (!TerminKalenderRegeln::istSerie(alt))
        return false;
    const QString neu = TerminKalenderRegeln::ausnahmeHinzufuegen(alt, vorkommen);
    if (neu == alt)
        return true;
    e->setWert(QStringLiteral("RECURRENCEINFO"), neu);
    speichern(*e);
    return true;
}

}

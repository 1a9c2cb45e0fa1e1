#include "crm/TerminSpeicher.h"

#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "crm/CrmEintragRegeln.h"
#include "crm/CrmVars.h"
#include "crm/TerminAnsichtDaten.h"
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
    crmVars().UeberblickNeuLaden = true;
    crmVars().SeitenlisteNeuLaden = true;
    return true;
}

TerminEreignis TerminSpeicher::alsEinzeltermin(const TerminEreignis& serie, const QDateTime& vorkommen)
{
    TerminEreignis e = serie;
    const QDateTime beginn = e.wert(QStringLiteral("BEGINNT_AM")).toDateTime();
    const QDateTime ende = e.wert(QStringLiteral("ENDET_AM")).toDateTime();
    const qint64 dauer = beginn.isValid() && ende.isValid() ? std::max<qint64>(0, beginn.secsTo(ende)) : 0;
    for (const char* spalte : {"NR", "RECURRENCEINFO", "RECURRENCEINDEX", "SERIE", "SYNCID"})
        e.setWert(QString::fromLatin1(spalte), QVariant());
    e.setWert(QStringLiteral("EVENTTYPE"), 0);
    zeitenSetzen(e, vorkommen, vorkommen.addSecs(dauer));
    return e;
}

void TerminSpeicher::zeitenSetzen(TerminEreignis& e, const QDateTime& beginn, const QDateTime& ende)
{
    e.setWert(QStringLiteral("BEGINNT_AM"), beginn);
    e.setWert(QStringLiteral("ENDET_AM"), ende);
    const QVariant in = e.wert(QStringLiteral("ERINNERUNG_IN"));
    if (!e.wert(QStringLiteral("ERINNERUNG")).isNull() && !in.isNull())
        e.setWert(QStringLiteral("ERINNERUNG"), CrmVars::ErinnerungsZeit(in.toInt(), beginn));
}

int TerminSpeicher::vorkommenAbloesen(int nr, const QDateTime& vorkommen, TerminEreignis& einzeln)
{
    UnitOfWork uow(m_dm.database());
    vorkommenLoeschen(nr, vorkommen);
    einzeln.setWert(QStringLiteral("NR"), QVariant());
    const int neu = speichern(einzeln);
    uow.commit();
    crmVars().UeberblickNeuLaden = true;
    crmVars().SeitenlisteNeuLaden = true;
    return neu;
}

int TerminSpeicher::verschieben(int nr, const QDateTime& vorkommen, const QDateTime& beginn, const QDateTime& ende,
                                int mitarbeiterId)
{
    std::optional<TerminEreignis> e = laden(nr);
    if (!e)
        return -1;
    e->setWert(QStringLiteral("ZULETZT"), CrmEintragRegeln::Jetzt());
    e->setWert(QStringLiteral("ZULETZT_ID"), mitarbeiterId);
    if (TerminKalenderRegeln::istSerie(e->wert(QStringLiteral("RECURRENCEINFO")).toString())) {
        TerminEreignis einzeln = alsEinzeltermin(*e, vorkommen);
        zeitenSetzen(einzeln, beginn, ende);
        return vorkommenAbloesen(nr, vorkommen, einzeln);
    }
    zeitenSetzen(*e, beginn, ende);
    speichern(*e);
    crmVars().UeberblickNeuLaden = true;
    crmVars().SeitenlisteNeuLaden = true;
    return nr;
}

QList<int> TerminSpeicher::konflikte(const KalenderTermin& t, int ohneNr, const QDateTime& ohneVorkommen)
{
    if (!(t.beginn < t.ende))
        return {};
    const QDate von = t.beginn.date();
    const QDate bis = TerminKalenderRegeln::istSerie(t.serie) ? von.addYears(1) : t.ende.date();
    QList<KalenderTermin> andere;
    for (const TerminVorkommen& v : TerminAnsichtDaten::laden(m_dm.database(), von, bis)) {
        KalenderTermin k;
        k.nr = v.nr;
        k.beginn = TerminAnsichtDaten::ortszeit(v.beginn);
        k.ende = TerminAnsichtDaten::ortszeit(v.ende);
        k.anzeigenAls = v.anzeigenAls;
        if (k.nr == ohneNr && k.beginn == ohneVorkommen)
            continue;
        andere << k;
    }
    return TerminKalenderRegeln::konflikte(t, andere);
}

QList<int> TerminSpeicher::konflikte(int nr)
{
    const std::optional<TerminEreignis> e = laden(nr);
    if (!e)
        return {};
    KalenderTermin k;
    k.nr = nr;
    k.beginn = e->wert(QStringLiteral("BEGINNT_AM")).toDateTime();
    k.ende = e->wert(QStringLiteral("ENDET_AM")).toDateTime();
    k.anzeigenAls = e->zahl(QStringLiteral("STATE"), 2);
    k.serie = e->wert(QStringLiteral("RECURRENCEINFO")).toString();
    return konflikte(k);
}

}

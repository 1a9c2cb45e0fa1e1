#include "crm/CrmUeberblick.h"
#include "core/db/Dataset.h"
#include "core/db/UnitOfWork.h"
#include "crm/CrmVars.h"

#include <QStringList>

namespace domv {

const QString CrmUeberblick::kMsgKeinEintrag = QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");

namespace {

constexpr int kMitarbeiterSlots = 12;
constexpr int kFirmenSlots = 5;

QString slotBedingung(const char* spalte, int anzahl, const QString& param)
{
    QStringList teile;
    for (int n = 1; n <= anzahl; ++n)
        teile << QStringLiteral("%1%2 = :%3").arg(QLatin1String(spalte)).arg(n).arg(param);
    return u'(' + teile.join(QStringLiteral(" or ")) + u')';
}

// The four kinds of the list with the column each condition reads.
struct Teil {
    const char* select;
    const char* tabelle;
    const char* beginn;    // look-ahead bound
    const char* ende;      // period
    bool firmenSlots;      // IDF1..IDF5, else KKNR
    bool istVorgang;
};

const Teil kTeile[] = {
    {"select ID, BETREFF, ONR, BEGINNT_AM as DATUM, VORGANG_ID, 1 as TYP, KATEGORIE_ID, STATUS, PRIORITAET, ERINNERUNG, "
     "SERIE, ENR, BKNR, EKNR, 0 as ISVORGANG, ANZ_DOC, IDF1, IDF2, IDF3, IDF4, IDF5",
     "AUFGABE", "BEGINNT_AM", "ENDET_AM", true, false},
    {"select ID, BETREFF, ONR, STARTDATUM, ID, 32, KATEGORIE_ID, STATUS, PRIORITAET, ERINNERUNG, "
     "cast(null as integer), ENR, BKNR, EKNR, 1, ANZ_DOC, IDF1, IDF2, IDF3, IDF4, IDF5",
     "VORGANG", "STARTDATUM", "ENDDATUM", true, true},
    {"select NR, BETREFF, ONR, BEGINNT_AM, VORGANG_ID, 16, KATEGORIE_ID, STATUS, PRIORITAET, ERINNERUNG, "
     "SERIE, ENR, BKNR, EKNR, 0, 0, KKNR, cast(null as integer), cast(null as integer), cast(null as integer), "
     "cast(null as integer)",
     "TERMINE_CRM", "BEGINNT_AM", "ENDET_AM", false, false},
    {"select ID, BETREFF, ONR, DATUM, VORGANG_ID, 4, KATEGORIE_ID, STATUS, PRIORITAET, ERINNERUNG, "
     "cast(null as integer), ENR, BKNR, EKNR, 0, 0, KKNR, cast(null as integer), cast(null as integer), "
     "cast(null as integer), cast(null as integer)",
     "ANRUF", "DATUM", "DATUM", false, false},
};

// LIKE pattern of a text: its own % and _ match themselves.
QString enthaeltMuster(const QString& text)
{
    QString s;
    for (QChar c : text) {
        if (c == u'\\' || c == u'%' || c == u'_')
            s += u'\\';
        s += c;
    }
    return u'%' + s + u'%';
}

}

QString CrmUeberblick::SuchMuster(const QString& text)
{
    return enthaeltMuster(text);
}

QString CrmUeberblick::ObjektSortierung(int objSort)
{
    switch (objSort) {
    case 1:
        return QStringLiteral("order by issum desc, name2");
    case 2:
        return QStringLiteral("order by issum desc, name3, name2");
    case 3:
        return QStringLiteral("order by issum desc, name1");
    default:
        return QStringLiteral("order by issum desc, id");
    }
}

QString CrmUeberblick::zaehlungSql(Zaehlung art, int objSort)
{
    const QString select = QStringLiteral("select * from CRM_GET_UEBERBLICK(:TYP, :DTBIS_GRUEN, :DTBIS_GELB, :DTBIS_ROT, :AKTMITARBEITER) ");
    return select + (art == Zaehlung::Objekte ? ObjektSortierung(objSort) : QStringLiteral("order by issum desc, name1"));
}

SqlParams CrmUeberblick::zaehlungParams(Zaehlung art, const QDate& rot, const QDate& gelb, const QDate& gruen, int aktMitarbeiter)
{
    const QString typ = art == Zaehlung::Objekte ? QStringLiteral("O") : art == Zaehlung::Mitarbeiter ? QStringLiteral("M") : QStringLiteral("F");
    const auto bis = [](const QDate& d) { return QDateTime(d.addDays(1), QTime(0, 0)); };
    return {{QStringLiteral("TYP"), typ},
            {QStringLiteral("DTBIS_GRUEN"), bis(gruen)},
            {QStringLiteral("DTBIS_GELB"), bis(gelb)},
            {QStringLiteral("DTBIS_ROT"), bis(rot)},
            {QStringLiteral("AKTMITARBEITER"), aktMitarbeiter}};
}

QString CrmUeberblick::bezeichnung(Zaehlung art, int objSort, const QVariant& id, const QString& name1, const QString& name2,
                                   const QString& name3, int issum)
{
    const QString n1 = name1.trimmed(), n2 = name2.trimmed(), n3 = name3.trimmed();
    const auto join = [](const QStringList& teile) {
        QString s;
        for (const QString& t : teile)
            s = CrmVars::JoinNonEmpty(s, t, QStringLiteral(", "));
        return s;
    };
    if (issum == 2)
        return n1;
    switch (art) {
    case Zaehlung::Objekte: {
        switch (objSort) {
        case 1:
            return join({n2, n3, n1});
        case 2:
            return join({n3, n2, n1});
        case 3:
            return join({n1, n2, n3});
        default:
            return join({id.isNull() || id.toInt() <= 0 ? QString() : QStringLiteral("%1").arg(id.toInt(), 3, 10, QLatin1Char('0')), n1,
                         n2, n3});
        }
    }
    case Zaehlung::Mitarbeiter:
        return issum == 1 ? QStringLiteral("Ich") : join({n1, n2});
    case Zaehlung::Firmen:
        return join({n1, n2, n3});
    }
    return {};
}

void CrmUeberblick::bezeichnungenSetzen(Dataset& ds, Zaehlung art, int objSort)
{
    for (int r = 0; r < ds.recordCount(); ++r) {
        ds.setCurrentRow(r);
        ds.setValue(QStringLiteral("BEZ"), bezeichnung(art, objSort, ds.value(QStringLiteral("ID")), ds.text(QStringLiteral("NAME1")),
                                                       ds.text(QStringLiteral("NAME2")), ds.text(QStringLiteral("NAME3")),
                                                       ds.value(QStringLiteral("ISSUM")).toInt()));
    }
    if (!ds.isEmpty())
        ds.first();
}

std::pair<QDateTime, QDateTime> CrmUeberblick::zeitraumGrenzen(const Filter& f)
{
    return zeitraumGrenzen(f.zeitraum, f.monat, f.jahr, f.heute);
}

std::pair<QDateTime, QDateTime> CrmUeberblick::zeitraumGrenzen(int zeitraum, int monat, int jahr, const QDate& heute)
{
    QDate von, bis;
    switch (zeitraum) {
    case Monat:
        von = QDate(jahr, monat, 1);
        bis = von.addMonths(1).addDays(-1);
        break;
    case Jahr:
        von = QDate(jahr, 1, 1);
        bis = QDate(jahr, 12, 31);
        break;
    default:
        bis = heute;
        von = heute.addDays(zeitraum == Letzte7 ? -7 : zeitraum == Letzte14 ? -14 : -30);
        break;
    }
    return {QDateTime(von, QTime(0, 0)), QDateTime(bis, QTime(23, 59, 59))};
}

CrmUeberblick::Abfrage CrmUeberblick::detailAbfrage(const Filter& f)
{
    Abfrage a;
    QString rest;
    for (int n = 1; n <= kMitarbeiterSlots; ++n)
        rest += QStringLiteral(", IDM%1").arg(n);
    rest += QStringLiteral(", OBJ_INFO, ERFASST_ID, ZULETZT_ID");

    if (f.mitarbeiterId != -1)
        a.params.insert(QStringLiteral("MID"), f.mitarbeiterId);
    if (f.firmaKnr != -1)
        a.params.insert(QStringLiteral("FKNR"), f.firmaKnr);
    if (f.onr > 0)
        a.params.insert(QStringLiteral("ONR"), f.onr);
    if (f.kategorieAktiv)
        a.params.insert(QStringLiteral("KAT"), f.kategorieId);
    if (f.zeitraumAktiv) {
        const auto [von, bis] = zeitraumGrenzen(f);
        a.params.insert(QStringLiteral("VON"), von);
        a.params.insert(QStringLiteral("BIS"), bis);
    } else {
        a.params.insert(QStringLiteral("BIS"), QDateTime(f.heute.addDays(f.tageGruen), QTime(0, 0)));
    }
    if (!f.suche.isEmpty()) {
        a.params.insert(QStringLiteral("SUCHE"), f.suche);
        a.params.insert(QStringLiteral("SUCHMUSTER"), enthaeltMuster(f.suche));
    }

    QStringList selects;
    for (const Teil& t : kTeile) {
        QStringList bed;
        if (f.mitarbeiterId != -1)
            bed << slotBedingung("IDM", kMitarbeiterSlots, QStringLiteral("MID"));
        if (f.firmaKnr != -1)
            bed << (t.firmenSlots ? slotBedingung("IDF", kFirmenSlots, QStringLiteral("FKNR")) : QStringLiteral("KKNR = :FKNR"));
        bed << QStringLiteral("ISVORLAGE = 0");
        // FilterBedingungen
        if (f.onr > 0)
            bed << QStringLiteral("ONR = :ONR");
        if (f.status == 1)
            bed << QStringLiteral("STATUS < 4");
        else if (f.status == 2)
            bed << QStringLiteral("STATUS = 4");
        if (f.kategorieAktiv)
            bed << QStringLiteral("KATEGORIE_ID = :KAT");
        if (f.zeitraumAktiv)
            bed << QStringLiteral("%1 between :VON and :BIS").arg(QLatin1String(t.ende));
        else
            bed << QStringLiteral("%1 <= :BIS").arg(QLatin1String(t.beginn));
        if (!f.suche.isEmpty())
            // The note is searched as written, subject and property text ignoring case.
            bed << QStringLiteral("(NOTIZ like :SUCHMUSTER escape '\\' or BETREFF containing :SUCHE or OBJ_INFO containing :SUCHE)");
        if (t.istVorgang)
            bed << QStringLiteral("ID <> -1");
        selects << QLatin1String(t.select) + rest + QStringLiteral(" from ") + QLatin1String(t.tabelle) + QStringLiteral(" where ")
                + bed.join(QStringLiteral(" and "));
    }
    // The kinds never share a row, so nothing needs removing between them.
    a.sql = selects.join(QStringLiteral("\nunion all\n")) + QStringLiteral("\norder by 4 desc");
    return a;
}

QString CrmUeberblick::gruppenText(int vorgangId, const QString& betreff)
{
    if (vorgangId == -1)
        return betreff + u' ';
    return QStringLiteral("Vorgang: ") + betreff + QStringLiteral(" [") + QStringLiteral("%1").arg(vorgangId, 5, 10, QLatin1Char('0'))
        + QStringLiteral("] ");
}

bool CrmUeberblick::artVonTyp(int typ, Art& art)
{
    switch (typ) {
    case CrmVars::Aufgabe:
        art = {QStringLiteral("Aufgabe"), QStringLiteral("AUFGABE"), QStringLiteral("ID")};
        return true;
    case CrmVars::Anruf:
        art = {QStringLiteral("Anruf"), QStringLiteral("ANRUF"), QStringLiteral("ID")};
        return true;
    case CrmVars::Termin:
        art = {QStringLiteral("Termin"), QStringLiteral("TERMINE_CRM"), QStringLiteral("NR")};
        return true;
    case CrmVars::Vorgang:
        art = {QStringLiteral("Vorgang"), QStringLiteral("VORGANG"), QStringLiteral("ID")};
        return true;
    default:
        return false;
    }
}

QString CrmUeberblick::loeschFrage(int typ, const QString& betreff)
{
    Art art;
    if (typ == CrmVars::EMail)
        art.name = QStringLiteral("E-Mail");
    else
        artVonTyp(typ, art);
    return art.name + QStringLiteral(" \"") + betreff + QStringLiteral("\" wirklich löschen?");
}

bool CrmUeberblick::loeschen(Database& db, int typ, int id)
{
    Art art;
    if (!artVonTyp(typ, art))
        return false;
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from %1 where %2 = :ID").arg(art.tabelle, art.schluessel), {{QStringLiteral("ID"), id}});
    uow.commit();
    return true;
}

}

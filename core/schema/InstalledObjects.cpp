#include "core/schema/InstalledObjects.h"
#include "core/db/Database.h"
#include "core/schema/Catalogue.h"
#include "core/schema/SchemaScripts.h"

#include <vector>

namespace domv::schema {

const std::vector<InstalledObject>& installedObjects()
{
    auto t = [](std::initializer_list<const char*> names) {
        QStringList l;
        for (const char* n : names)
            l << QString::fromLatin1(n);
        return l;
    };
    static const std::vector<InstalledObject> objects = {
        {"CRM_GET_UEBERBLICK_DET2", false, t({"VORGANG", "AUFGABE", "ANRUF", "TERMINE_CRM"})},
        {"CRM_GET_UEBERBLICK_DET", false, t({"VORGANG", "AUFGABE", "ANRUF", "TERMINE_CRM"})},
        {"CRM_GET_UEBERBLICK", false, t({"VORGANG", "OBJEKTE", "MITARBEITER", "LIEFERAN"})},
        {"SEV_SOLLSTELLUNGEN", false, t({"SEVMIETEN", "BANKEN"})},
        {"SEV_ABRECHNUNG", false, t({"SEVMIETEN"})},
        {"OBJEKTE_AI", true, t({"OBJEKTE", "VORAUSZ", "RUECKPOS", "KONTEN"})},
        {"LIEFERAN_AI", true, t({"LIEFERAN", "KONTEN"})},
        {"LIEFERAN_AU", true, t({"LIEFERAN", "KONTEN"})},
        {"GET_HAUSLIST", false, t({"OBJEKTE", "OBJBANKEN"})},
        {"GET_HAUSLIST_TYP", false, t({"OBJEKTE"})},
        {"KONTOSALDO_ALT", false, t({"BUCHUNG", "KONTEN"})},
        {"BANKSALDO_ALT", false, t({"BUCHUNG"})},
        {"KONTOSALDO", false, t({"BUCHUNG"})},
        {"SOLLBUCH_GET_ART_MWST", false, t({"OBJEKTE", "BEWOHNER", "EIGENTUEMER"})},
        {"KONTOAUSZUG", false, t({"BUCHUNG", "KONTEN"})},
        {"ZAHLUNGSUEBERSICHT", false, t({"BUCHUNG"})},
        {"GET_LAST_BUCHUNG", false, t({"BUCHUNG", "SPLITBUCH", "KONTEN", "SLEVBUCH", "BANKEN", "OBJBANKEN"})},
        {"GET_LAST_BUCHUNG_BNR", false, t({"BUCHUNG", "SPLITBUCH", "KONTEN", "SLEVBUCH", "BANKEN", "OBJBANKEN"})},
        {"OFFENE_POSTEN_LISTE", false, t({"BUCHUNG", "SPLITBUCH", "KONTEN"})},
        {"GET_MAHNLISTE", false, t({"BUCHUNG", "SPLITBUCH", "OBJEKTE", "KONTEN", "BEWOHNER", "EIGENTUEMER", "EIGADR"})},
        {"BERECHNE_MAHNLISTE", false, t({"BUCHUNG", "SPLITBUCH", "KONTEN", "BEWOHNER", "EIGENTUEMER"})},
        {"UEBERSICHT_BANKKONTO_OHNE_SALDO", false, t({"BUCHUNG", "KONTEN"})},
        {"UEBERSICHT_BANKKONTO", false, t({"BUCHUNG", "KONTEN"})},
        {"ABRECHNUNG_VZ_ZPOS", false, t({"BUCHUNG", "BUCHZAHL"})},
        {"ABRECHNUNG_VZ", false, t({"BUCHUNG", "BUCHZAHL"})},
        {"EINZKAUS_VORTRAG_POS", false, t({"BUCHUNG", "BUCHZAHL"})},
        {"EINZKAUS_VORTRAG", false, t({"BUCHUNG", "BUCHZAHL"})},
        {"EINZKAUS", false, t({"BUCHUNG", "BUCHZAHL"})},
        {"SALDEN_LISTE", false, t({"KONTEN", "BUCHUNG", "BUCHZAHL"})},
        {"EINNAHMEN", false, t({"KONTEN", "BUCHUNG", "BUCHZAHL"})},
        {"EINNAHMEN_OBJ", false, t({"OBJEKTE", "VORAUSZ", "BUCHUNG", "BUCHZAHL"})},
        {"VORAUSZ_AI", true, t({"VORAUSZ", "KONTEN"})},
        {"OBJEKTE_AD", true, t({"OBJEKTE"})},
        {"KONTOSALDO_UST", false, t({"BUCHUNG"})},
        {"KONTOSTAND_BUCHEN", false, t({"KONTEN", "BANKEN", "OBJEKTE"})},
        {"BUCHUNG_BIU", true, t({"BUCHUNG", "KONTEN", "BANKEN"})},
        {"BUCHUNG_AD", true, t({"BUCHUNG", "KONTEN", "BANKEN", "OBJEKTE"})},
        {"KONTOSTAENDE_AKTUALISIERENOBJ", false, t({"BUCHUNG", "KONTEN", "BANKEN", "OBJEKTE", "OBJBANKEN"})},
        {"KONTOSTAENDE_AKTUALISIEREN", false, t({"BUCHUNG", "KONTEN", "BANKEN", "OBJEKTE", "OBJBANKEN"})},
        {"GET_LASTSCHRIFTEN", false,
         t({"BUCHUNG", "SPLITBUCH", "OBJEKTE", "BANKEN", "VERWALTER", "BEWOHNER", "EIGENTUEMER", "EIGADR"})},
        {"GET_ANZ_LASTSCHRIFTEN", false, t({"BUCHUNG", "SPLITBUCH", "OBJEKTE", "BANKEN"})},
        {"OFFENE_SOLLSTELLUNG_ZEILE", false, t({"BUCHUNG", "SPLITBUCH", "KONTEN", "BEWOHNER", "EIGENTUEMER", "EIGADR", "LIEFERAN"})},
        {"OFFENE_SOLLSTELLUNGEN", false, t({"BUCHUNG", "SPLITBUCH", "SLEVBUCH", "OBJBANKEN", "OBJEKTE", "KONTEN", "BEWOHNER", "EIGENTUEMER", "EIGADR", "LIEFERAN"})},
        {"OFFENE_SOLLSTELLUNGEN_DIREKT", false, t({"BUCHUNG", "SPLITBUCH", "KONTEN", "BEWOHNER", "EIGENTUEMER", "EIGADR", "LIEFERAN"})},
        {"OFFENE_SOLLSTELLUNGEN_KONTO", false, t({"BUCHUNG", "SPLITBUCH", "OBJBANKEN", "OBJEKTE", "KONTEN", "BEWOHNER", "EIGENTUEMER", "EIGADR", "LIEFERAN"})},
        {"ONL_OFFENE_SOLLSTELLUNGEN", false, t({"BUCHUNG", "SPLITBUCH", "SLEVBUCH", "OBJBANKEN", "OBJEKTE", "KONTEN", "BEWOHNER", "EIGENTUEMER", "EIGADR", "LIEFERAN"})},
        {"WOHNUNG_BI", true, t({"WOHNUNG", "KONTEN", "BEWOHNER", "EIGENTUEMER"})},
        {"ANTEIL_ZAEHLER_ANLEGEN", false, {}},
        {"BEWOHNER_AI", true, t({"BEWOHNER"})},
        {"EIGENTUEMER_AI", true, t({"EIGENTUEMER"})},
        {"WOHNUNG_AD", true, t({"WOHNUNG"})},
        {"KONTEN_AD", true, t({"KONTEN"})},
        {"KONTO_UMNUMMERIEREN", false, t({"KONTEN"})},
        {"CHECK_SET_KONTOBEZ_BE_NAME", false, t({"KONTEN", "WOHNUNG"})},
        {"CHECK_SET_KONTOBEZ_EIG_NAME", false, t({"KONTEN", "WOHNUNG", "EIGADR"})},
        {"RUECKBKT_BI", true, t({"RUECKBKT", "KONTEN"})},
        {"RUECKL_KONTOBUCHUNGEN", false, t({"BUCHUNG", "KONTEN"})},
        {"GET_RUECKL_BUCHUNGEN_RLA", false, t({"RUECKPOS", "RUECKBKT", "BUCHUNG", "KONTEN"})},
        {"GET_RUECKL_BUCHUNGEN", false, t({"BUCHUNG", "KONTEN"})},
        {"BEAUSEINZUG", false, t({"BEWOHNER", "EIGENTUEMER", "EIGADR"})},
        {"STAFFMIETERH", false, t({"STAFFELVZ", "BEWOHNER", "VORAUSZ"})},
        {"GET_INTERNEHEIZ_GES", false, t({"OBJEKTE", "KONTEN", "BUCHUNG"})},
        {"BUCHUNGEN_EA", false, t({"BUCHUNG", "BUCHZAHL"})},
        {"HAUSABR_EA", false, t({"OBJEKTE", "KONTEN", "BUCHUNG", "BUCHZAHL"})},
        {"USTLISTE", false, t({"OBJEKTE", "KONTEN", "BUCHUNG", "BUCHZAHL"})},
        {"JOURNAL_EINAUS", false, t({"KONTEN", "BUCHUNG", "BUCHZAHL"})},
        {"JOURNAL", false, t({"BUCHUNG"})},
        {"BILANZ_SCHW", false, t({"KONTEN", "BUCHUNG"})},
        {"KAUTIONSLIST", false, t({"BEWOHNER", "KONTEN", "WOHNUNG", "BUCHKAUT"})},
        {"ABRECHNUNGS_SALDENLISTE", false, t({"NKMASTER", "NKGUTNA"})},
        {"WEG_SAMMELLIST", false, t({"NKMASTER", "NKGUTNA"})},
        {"ENTWICKLUNG_GELDKONTEN", false, t({"OBJBANKEN", "BANKEN", "BUCHUNG"})},
        {"VERSAMMLUNG_ERG", false, t({"VERSAMMLUNG", "VERTHEMEN", "VEREIG", "VERERG", "OBJEKTE"})},
        {"UNTERSCHR_LISTE", false, t({"BEWOHNER", "EIGENTUEMER", "EIGADR", "KONTEN"})},
    };
    return objects;
}

namespace {
const InstalledObject* find(const QString& name)
{
    for (const InstalledObject& o : installedObjects())
        if (name.compare(QLatin1String(o.name), Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

bool exists(Database& db, const InstalledObject& o)
{
    const QString n = QString::fromLatin1(o.name);
    return o.trigger ? db.triggerExists(n) : db.procedureExists(n);
}
}

void installObject(Database& db, const QString& name, bool redefine, bool commit)
{
    const InstalledObject* o = find(name);
    if (!o)
        throw DbError(QStringLiteral("Unbekanntes Datenbankobjekt %1").arg(name));
    if (!redefine && exists(db, *o))
        return;
    const QString text = ddlText(QStringLiteral("objects/") + QString::fromLatin1(o->name) + QStringLiteral(".sql"));
    if (text.isEmpty())
        throw DbError(QStringLiteral("Keine Definition für %1").arg(name));
    runScript(db, text, commit);
}

namespace {
// The statement of a definition file without terminator directives, whole-line
// comments (the script runner drops them too), white space and terminator.
QString comparable(const QString& text)
{
    QString out;
    for (const QString& line : text.split(u'\n')) {
        const QString l = line.trimmed();
        if (l.startsWith(QStringLiteral("--")) || l.startsWith(QStringLiteral("SET TERM"), Qt::CaseInsensitive))
            continue;
        for (const QChar c : l)
            if (!c.isSpace())
                out += c;
    }
    while (out.endsWith(u'^') || out.endsWith(u';'))
        out.chop(1);
    return out;
}
}

QMap<QString, QString> storedBodies(Database& db, const QStringList& names)
{
    // One statement for all names: the start-up asks it at every connect.
    QStringList procedures, triggers;
    SqlParams params;
    for (int i = 0; i < names.size(); ++i) {
        const InstalledObject* o = find(names[i]);
        if (!o)
            throw DbError(QStringLiteral("Unbekanntes Datenbankobjekt %1").arg(names[i]));
        const QString p = QStringLiteral(":N%1").arg(i);
        (o->trigger ? triggers : procedures) << p;
        params.insert(p.mid(1), QString::fromLatin1(o->name));
    }
    QStringList parts;
    if (!procedures.isEmpty())
        parts << QStringLiteral("select RDB$PROCEDURE_NAME, RDB$PROCEDURE_SOURCE from RDB$PROCEDURES where RDB$PROCEDURE_NAME in (%1)")
                     .arg(procedures.join(u','));
    if (!triggers.isEmpty())
        parts << QStringLiteral("select RDB$TRIGGER_NAME, RDB$TRIGGER_SOURCE from RDB$TRIGGERS where RDB$TRIGGER_NAME in (%1)")
                     .arg(triggers.join(u','));
    QMap<QString, QString> out;
    if (parts.isEmpty())
        return out;
    Query q(db, parts.join(QStringLiteral(" union all ")));
    q.bind(params);
    q.exec();
    while (q.next())
        out.insert(q.value(0).toString().trimmed(), q.value(1).toString());
    return out;
}

bool bodyIsCurrent(const QString& name, const QString& storedBody)
{
    const InstalledObject* o = find(name);
    if (!o)
        throw DbError(QStringLiteral("Unbekanntes Datenbankobjekt %1").arg(name));
    // The server keeps the body from "AS" (triggers) or after it (procedures) on.
    const QString body = comparable(storedBody);
    if (body.isEmpty())
        return false;
    return comparable(ddlText(QStringLiteral("objects/") + QString::fromLatin1(o->name) + QStringLiteral(".sql"))).endsWith(body);
}

bool objectIsCurrent(Database& db, const QString& name)
{
    const QMap<QString, QString> stored = storedBodies(db, {name});
    return !stored.isEmpty() && bodyIsCurrent(name, stored.first());
}

int redefineChangedObjects(Database& db, const QStringList& names)
{
    int n = 0;
    const QMap<QString, QString> stored = storedBodies(db, names);
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        if (bodyIsCurrent(it.key(), it.value()))
            continue;
        installObject(db, it.key(), true);
        ++n;
    }
    return n;
}

int installMissingObjects(Database& db, Catalogue& catalogue)
{
    const std::vector<const InstalledObject*> missing = missingObjects(catalogue);
    for (const InstalledObject* o : missing)
        runScript(db, ddlText(QStringLiteral("objects/") + QString::fromLatin1(o->name) + QStringLiteral(".sql")), false);
    // All of them or none: a start cut off here makes them all again.
    if (!missing.empty())
        commitStep(db, "Prozeduren und Trigger");
    return int(missing.size());
}

std::vector<const InstalledObject*> missingObjects(Catalogue& catalogue)
{
    std::vector<const InstalledObject*> out;
    for (const InstalledObject& o : installedObjects()) {
        if (ddlText(QStringLiteral("objects/") + QString::fromLatin1(o.name) + QStringLiteral(".sql")).isEmpty())
            continue;
        const QString name = QString::fromLatin1(o.name);
        if (o.trigger ? catalogue.trigger(name) : catalogue.procedure(name))
            continue;
        bool ready = true;
        for (const QString& t : o.tables)
            ready = ready && catalogue.table(t);
        if (ready)
            out.push_back(&o);
    }
    return out;
}

}

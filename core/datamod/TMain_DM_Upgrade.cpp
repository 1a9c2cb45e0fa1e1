#include "core/AppPaths.h"
#include "core/MailKennwort.h"
#include "core/Messages.h"
#include "core/datamod/TMain_DM.h"
#include "core/schema/Catalogue.h"
#include "core/schema/InstalledObjects.h"
#include "core/schema/SchemaScripts.h"

#include <QLoggingCategory>
#include <stdexcept>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcSchema, "domv.schema")

namespace domv {

using schema::executeDdl;

namespace {

const QString kMsgStrukturFehler = QStringLiteral("Fehler: Datenbankstruktur kann im Moment nicht erweitert werden.");
const QString kMsgMitarbeiterAngelegt = QStringLiteral(
    "Um das CRM-Modul optimal zu nutzen, können Mitarbeiter für jede Verwaltung angelegt werden. Es wurde jeweils ein "
    "Mitarbeiter pro Verwaltung automatisch angelegt. Bitte passen Sie die Mitarbeiter-Daten unter Verwaltung-Verwalter an.");

using Columns = std::vector<std::pair<QByteArray, QByteArray>>;

// Columns added by the running step: dropped again when a later statement of the
// step fails, so that the step's guard lets it run again at the next start.
std::vector<std::pair<QString, QString>>& addedInStep()
{
    static std::vector<std::pair<QString, QString>> added;
    return added;
}

// Adds the columns that the table lacks, all in one statement so that a failure
// leaves none of them behind; true when something was added.
bool addMissingColumns(TMain_DM& dm, const QString& table, const Columns& columns)
{
    QStringList adds;
    for (const auto& [name, type] : columns)
        if (!dm.FieldExists(table, QString::fromLatin1(name)))
            adds << QStringLiteral("ADD %1 %2").arg(QString::fromLatin1(name), QString::fromLatin1(type));
    if (adds.isEmpty())
        return false;
    executeDdl(dm.mainDatabase, QStringLiteral("ALTER TABLE %1 %2").arg(table, adds.join(QStringLiteral(", "))));
    for (const QString& a : adds)
        addedInStep().emplace_back(table, a.section(u' ', 1, 1));
    return true;
}

Columns numbered(const char* prefix, int from, int to, const char* type)
{
    Columns out;
    for (int i = from; i <= to; ++i)
        out.emplace_back(QByteArray(prefix) + QByteArray::number(i), QByteArray(type));
    return out;
}

const Columns& portalColumns()
{
    static const Columns c = {
        {"BEWEIG", "SMALLINT"}, {"PORTALKATEGORIE", "VARCHAR(30)"}, {"PORTALDOKUMENT", "VARCHAR(255)"},
        {"PORTALSTATUS", "SMALLINT"}, {"IMWEB", "SMALLINT"}, {"ENR", "INTEGER"}, {"BEWEIG_ID", "INTEGER"},
        {"BEWEIG_ALT", "SMALLINT"}, {"PORTALKATEGORIE_ALT", "VARCHAR(30)"}, {"PORTALDOKUMENT_ALT", "VARCHAR(255)"},
        {"ENR_ALT", "INTEGER"}, {"OBJEKT_ALT", "SMALLINT"}, {"KNR_ALT", "INTEGER"}, {"BEWEIG_ID_ALT", "INTEGER"},
        {"DOKUMENT_ALT", "VARCHAR(255)"}, {"SYNC", "SMALLINT"}, {"PC_NAME", "VARCHAR(60)"}};
    return c;
}

// The old portal flag gave way to IMWEB; a failing drop (a dependency) is only logged.
void dropPortalColumn(TMain_DM& dm, const QString& table)
{
    if (!dm.FieldExists(table, QStringLiteral("PORTAL")))
        return;
    try {
        executeDdl(dm.mainDatabase, QStringLiteral("ALTER TABLE %1 DROP PORTAL").arg(table));
    } catch (const DbError& e) {
        dm.mainDatabase.rollbackRetaining();
        qCWarning(lcSchema) << "dropping" << table << ".PORTAL failed:" << e.message();
    }
}

void copyFromAdministrator(TMain_DM& dm, const QString& column)
{
    Database& db = dm.mainDatabase;
    Query q(db, QStringLiteral("select NR, %1 from VERWALTER where NR > 0").arg(column));
    q.exec();
    std::vector<std::pair<QVariant, QVariant>> rows;
    while (q.next())
        rows.emplace_back(q.value(0), q.value(1));
    q.close();
    for (const auto& [nr, value] : rows)
        db.execute(QStringLiteral("update OBJEKTE set %1 = :WERT where VERWNR = :NR").arg(column),
                   {{QStringLiteral("WERT"), value}, {QStringLiteral("NR"), nr}});
}

void addChatPort(TMain_DM& dm)
{
    if (!dm.TableExists(QStringLiteral("STATUS")) || dm.FieldExists(QStringLiteral("STATUS"), QStringLiteral("CHATPORT")))
        return;
    executeDdl(dm.mainDatabase, QStringLiteral("ALTER TABLE STATUS ADD CHATPORT INTEGER"));
    dm.mainDatabase.execute(QStringLiteral("update STATUS set CHATPORT = 4524 where NR = 1"));
    dm.mainDatabase.commitRetaining();
}

// One staff member per administrator, with a mail account for those who do not
// send through the local mail program, and the link between them.
void createStaffForAdministrators(TMain_DM& dm)
{
    Database& db = dm.mainDatabase;
    struct Verw {
        QVariant nr, name, cppw, outlook, login, mail, mailPass, mailUser, mailServer;
    };
    std::vector<Verw> all;
    Query q(db, QStringLiteral("select NR, VERWNAME, CPPW, MAILOUTLOOK, LOGINNAME, VERWMAIL, MAILPASSWORT, "
                               "MAILBENUTZER, MAILSERVER from VERWALTER"));
    q.exec();
    while (q.next())
        all.push_back({q.value(0), q.value(1), q.value(2), q.value(3), q.value(4), q.value(5), q.value(6), q.value(7),
                       q.value(8)});
    q.close();
    for (const Verw& v : all) {
        const qint64 id = db.genId(QStringLiteral("MITARBEITER_ID_GEN"));
        const QString name = v.name.toString().isEmpty() ? QStringLiteral(" ") : v.name.toString();
        const QString pfad = AppPaths::userDatenPfad() + QStringLiteral("EMail/") + QString::number(id) + u'/';
        db.execute(QStringLiteral("insert into MITARBEITER (ID, ZUGRIFF, NAME, VORNAME, CPPW, MAILOUTLOOK, LOGINNAME, "
                                  "EMAILPFAD, EMAIL) values (:ID, 2, :NAME, ' ', :CPPW, :MAILOUTLOOK, :LOGINNAME, "
                                  ":EMAILPFAD, :EMAIL)"),
                   {{QStringLiteral("ID"), id},
                    {QStringLiteral("NAME"), name},
                    {QStringLiteral("CPPW"), v.cppw},
                    {QStringLiteral("MAILOUTLOOK"), v.outlook},
                    {QStringLiteral("LOGINNAME"), v.login},
                    {QStringLiteral("EMAILPFAD"), pfad},
                    {QStringLiteral("EMAIL"), v.mail}});
        if (v.outlook.toString() == QStringLiteral("N")) {
            const qint64 kid = db.genId(QStringLiteral("EMAIL_KONTEN_ID_GEN"));
            const QString mail = v.mail.toString().isEmpty() ? QStringLiteral(" ") : v.mail.toString();
            // The administrator's mail password is kept in the same protected form as
            // the accounts' passwords, so it is carried over as stored.
            db.execute(QStringLiteral("insert into EMAIL_KONTEN (ID, MITARBEITER_ID, ISPOP3, PASS, PORT, USERNAME, USETLS, "
                                      "EMAIL, SMTP, SMTP_PORT, AUF_SERVER_BELASSEN, AUF_SERVER_BELASSEN_TAGE, NAME, SIGNATUR) "
                                      "values (:ID, :MA, 'J', :PASS, 110, :USERNAME, 0, :EMAIL, :SMTP, 25, 'N', 7, :NAME, "
                                      ":SIGNATUR)"),
                       {{QStringLiteral("ID"), kid},
                        {QStringLiteral("MA"), id},
                        {QStringLiteral("PASS"), v.mailPass},
                        {QStringLiteral("USERNAME"), v.mailUser},
                        {QStringLiteral("EMAIL"), mail},
                        {QStringLiteral("SMTP"), v.mailServer},
                        {QStringLiteral("NAME"), name},
                        {QStringLiteral("SIGNATUR"), QStringLiteral("<br><br>Mit freundlichen Güßen<br>")}});
        }
        db.execute(QStringLiteral("insert into VERW_MITARBEITER (VERW_ID, MITARBEITER_ID) values (:VERW_ID, :MA_ID)"),
                   {{QStringLiteral("VERW_ID"), v.nr}, {QStringLiteral("MA_ID"), id}});
    }
}

// A CRM schema that failed halfway is taken away again, so that the next start
// runs the whole step instead of finding VORGANG and skipping it.
void removeCrmSchema(TMain_DM& dm)
{
    Database& db = dm.mainDatabase;
    for (const char* p : {"CRM_GET_UEBERBLICK", "CRM_GET_UEBERBLICK_DET", "CRM_GET_UEBERBLICK_DET2"})
        if (db.procedureExists(QString::fromLatin1(p)))
            executeDdl(db, QStringLiteral("DROP PROCEDURE %1").arg(QString::fromLatin1(p)));
    for (const char* t : {"VERW_MITARBEITER", "EMAIL_KONTEN", "TERMINE_CRM", "ANRUF", "AUFGABE", "VORGANG", "KATEGORIE_CRM",
                          "MITARBEITER"})
        if (db.tableExists(QString::fromLatin1(t)))
            executeDdl(db, QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(t)));
    for (const char* g : {"ANRUF_ID_GEN", "AUFGABE_ID_GEN", "EMAIL_KONTEN_ID_GEN", "KATEGORIE_CRM_ID_GEN",
                          "MITARBEITER_ID_GEN", "TERMINE_CRM_ID_GEN", "VORGANG_ID_GEN"})
        if (db.generatorExists(QString::fromLatin1(g)))
            executeDdl(db, QStringLiteral("DROP GENERATOR %1").arg(QString::fromLatin1(g)));
}

void crmBootstrap(TMain_DM& dm)
{
    Database& db = dm.mainDatabase;
    db.commitRetaining();
    try {
        schema::runScript(db, schema::ddlText(QStringLiteral("upgrade/crm_module.sql")));
        for (const char* p : {"CRM_GET_UEBERBLICK_DET2", "CRM_GET_UEBERBLICK_DET", "CRM_GET_UEBERBLICK"})
            schema::installObject(db, QString::fromLatin1(p));
        if (dm.TableExists(QStringLiteral("LIEFERAN")))
            addMissingColumns(dm, QStringLiteral("LIEFERAN"), {{"ENTRYID", "INTEGER"}});
        addChatPort(dm);
        createStaffForAdministrators(dm);
        db.commitRetaining();
    } catch (const DbError& e) {
        db.rollbackRetaining();
        qCWarning(lcSchema) << "CRM schema:" << e.message();
        try {
            removeCrmSchema(dm);
        } catch (const DbError& e2) {
            db.rollbackRetaining();
            qCWarning(lcSchema) << "removing the CRM schema:" << e2.message();
        }
        MsgDlg(kMsgStrukturFehler + QStringLiteral("\r\r") + e.message(), MsgKind::Error, MsgButton::OK);
        return;
    }
    MsgDlg(kMsgMitarbeiterAngelegt, MsgKind::Information, MsgButton::OK);
}

// The triggers that keep the stored balances with the bookings, their
// procedures and the indexes the recomputation reads. A database that had no
// trigger yet gets its balances computed once; changed bodies of these objects
// replace the ones an older database keeps.
void bookingBalances(Database& db)
{
    static const QStringList objects = {
        QStringLiteral("KONTOSTAND_BUCHEN"), QStringLiteral("KONTOSTAENDE_AKTUALISIERENOBJ"),
        QStringLiteral("KONTOSTAENDE_AKTUALISIEREN"), QStringLiteral("BUCHUNG_BIU"), QStringLiteral("BUCHUNG_AD"),
        QStringLiteral("KONTOSALDO"), QStringLiteral("KONTOSALDO_UST"), QStringLiteral("SOLLBUCH_GET_ART_MWST")};
    if (db.scalar(QStringLiteral("select count(*) from RDB$INDICES where RDB$INDEX_NAME in "
                                 "('IDX_BUCHUNG_BANKNRSOLL', 'IDX_BUCHUNG_BANKNRHABEN')"))
            .toInt()
        < 2) {
        for (const char* column : {"BANKNRSOLL", "BANKNRHABEN"})
            if (!db.indexExists(QStringLiteral("IDX_BUCHUNG_%1").arg(QString::fromLatin1(column))))
                executeDdl(db, QStringLiteral("CREATE INDEX IDX_BUCHUNG_%1 ON BUCHUNG (%1)").arg(QString::fromLatin1(column)));
    }
    schema::Catalogue* catalogue = schema::activeCatalogue(db);
    const QString trigger = QStringLiteral("BUCHUNG_AD");
    if (!(catalogue ? catalogue->trigger(trigger) : db.triggerExists(trigger))) {
        for (const QString& o : objects.mid(0, 5))
            schema::installObject(db, o);
        db.execute(QStringLiteral("EXECUTE PROCEDURE KONTOSTAENDE_AKTUALISIEREN"));
        return;
    }
    schema::redefineChangedObjects(db, objects);
}

// Mail passwords that an earlier version stored in plain text get their protected form.
void protectPlainMailPasswords(TMain_DM& dm, const QString& table, const QString& key, const QString& column)
{
    Database& db = dm.mainDatabase;
    std::vector<std::pair<QVariant, QString>> plain;
    Query q(db, QStringLiteral("select %1, %2 from %3 where %2 <> '' and %2 not starting with :P").arg(key, column, table));
    q.bind(QStringLiteral("P"), QStringLiteral("aes256gcm$"));
    q.exec();
    while (q.next())
        plain.emplace_back(q.value(0), q.value(1).toString());
    q.close();
    for (const auto& [id, pw] : plain) {
        QString geschuetzt;
        try {
            geschuetzt = MailKennwort::schuetzen(pw, db);
        } catch (const std::invalid_argument&) {
            // Kept as it is rather than lost; it gets its protected form when it is typed again.
            qCWarning(lcSchema) << "a mail password of" << table << "is too long for its protected form";
            continue;
        }
        db.execute(QStringLiteral("update %1 set %2 = :V where %3 = :K").arg(table, column, key),
                   {{QStringLiteral("V"), geschuetzt}, {QStringLiteral("K"), id}});
    }
}

struct Step {
    const char* name;
    std::function<void(TMain_DM&)> run; // checks its own guard
};

std::vector<Step> startupSteps()
{
    auto has = [](TMain_DM& dm, const char* t) { return dm.TableExists(QString::fromLatin1(t)); };
    auto lacks = [](TMain_DM& dm, const char* t, const char* c) {
        return dm.TableExists(QString::fromLatin1(t)) && !dm.FieldExists(QString::fromLatin1(t), QString::fromLatin1(c));
    };
    using Named = std::pair<const char*, const char*>; // table, step name
    std::vector<Step> s;
    // A database without any of our tables (a file made empty) gets the whole schema.
    s.push_back({"Grundschema", [=](TMain_DM& dm) {
                     if (!has(dm, "STATUS") && !has(dm, "OBJEKTE"))
                         schema::createBaseline(dm.mainDatabase);
                 }});
    s.push_back({"CRM", [=](TMain_DM& dm) {
                     if (!has(dm, "VORGANG") && has(dm, "OBJEKTE") && has(dm, "VERWALTER") && dm.AttachmentCount() <= 1)
                         crmBootstrap(dm);
                 }});
    s.push_back({"MITARBEITER.QUICKTEXT", [=](TMain_DM& dm) {
                     if (lacks(dm, "MITARBEITER", "QUICKTEXT"))
                         addMissingColumns(dm, QStringLiteral("MITARBEITER"), {{"QUICKTEXT", "BLOB SUB_TYPE 1 SEGMENT SIZE 1"}});
                 }});
    s.push_back({"IDM6..IDM12", [=](TMain_DM& dm) {
                     if (!lacks(dm, "VORGANG", "IDM12"))
                         return;
                     for (const char* t : {"VORGANG", "AUFGABE", "ANRUF", "TERMINE_CRM"})
                         addMissingColumns(dm, QString::fromLatin1(t), numbered("IDM", 6, 12, "INTEGER"));
                     schema::installObject(dm.mainDatabase, QStringLiteral("CRM_GET_UEBERBLICK_DET2"), true);
                 }});
    s.push_back({"OBJPORTAL_TEXTE", [=](TMain_DM& dm) {
                     if (has(dm, "OBJPORTAL_TEXTE") || !has(dm, "OBJEKTE"))
                         return;
                     executeDdl(dm.mainDatabase,
                                QStringLiteral("CREATE TABLE OBJPORTAL_TEXTE (ONR INTEGER NOT NULL, BEWEIG SMALLINT NOT NULL, "
                                               "KATEGORIE INTEGER NOT NULL, TEXT VARCHAR(1024), "
                                               "CONSTRAINT PK_OBJPORTAL_TEXTE PRIMARY KEY (ONR, BEWEIG, KATEGORIE), "
                                               "CONSTRAINT FK_OBJPORTAL_TEXTE_ONR FOREIGN KEY (ONR) REFERENCES OBJEKTE (ONR) "
                                               "ON DELETE CASCADE)"));
                 }});
    s.push_back({"OBJPORTAL_TEXTE.SYNC", [=](TMain_DM& dm) {
                     if (lacks(dm, "OBJPORTAL_TEXTE", "SYNC"))
                         addMissingColumns(dm, QStringLiteral("OBJPORTAL_TEXTE"), {{"SYNC", "SMALLINT"}});
                 }});
    s.push_back({"STATUS.CPSONST1", [=](TMain_DM& dm) {
                     if (lacks(dm, "STATUS", "CPSONST1"))
                         addMissingColumns(dm, QStringLiteral("STATUS"), {{"CPSONST1", "VARCHAR(10)"}, {"CPSONST2", "VARCHAR(30)"}});
                 }});
    s.push_back({"STATUS.CHATPORT", [](TMain_DM& dm) { addChatPort(dm); }});
    for (const auto& [t, name] : {Named{"BEWOHNER", "BEWOHNER.CPSTATUS"}, Named{"EIGENTUEMER", "EIGENTUEMER.CPSTATUS"}}) {
        s.push_back({name, [=, t = t](TMain_DM& dm) {
                         if (!lacks(dm, t, "CPSTATUS"))
                             return;
                         const QString table = QString::fromLatin1(t);
                         addMissingColumns(dm, table,
                                           {{"CPSTATUS", "SMALLINT"}, {"CPDATUMLOGIN", "DATE"}, {"CPDATUMZUGANG", "DATE"}});
                         dm.mainDatabase.execute(QStringLiteral("update %1 set CPSTATUS = 0").arg(table));
                     }});
    }
    for (const auto& [t, name] : {Named{"NACHWEIS", "NACHWEIS.IMWEB"}, Named{"TERMINE", "TERMINE.IMWEB"}}) {
        s.push_back({name, [=, t = t](TMain_DM& dm) {
                         if (!lacks(dm, t, "IMWEB"))
                             return;
                         const QString table = QString::fromLatin1(t);
                         dropPortalColumn(dm, table);
                         addMissingColumns(dm, table, portalColumns());
                     }});
    }
    s.push_back({"STATUS.PORTALGESTARTET", [=](TMain_DM& dm) {
                     if (lacks(dm, "STATUS", "PORTALGESTARTET"))
                         addMissingColumns(dm, QStringLiteral("STATUS"), {{"PORTALGESTARTET", "INTEGER"}});
                 }});
    s.push_back({"NKMASTER", [=](TMain_DM& dm) {
                     if (!has(dm, "NKMASTER"))
                         return;
                     Columns c = numbered("NEUVZ", 1, 8, "NUMERIC(15,2)");
                     c.insert(c.end(), {{"HG_IST", "NUMERIC(18,2) DEFAULT 0"},
                                        {"HG_GESAMTVZ", "NUMERIC(18,2) DEFAULT 0"},
                                        {"RL_GESAMTSOLL", "NUMERIC(18,2) DEFAULT 0"},
                                        {"ENTRL_GESAMT", "NUMERIC(18,2) DEFAULT 0"},
                                        {"IS_SOLLABR", "CHAR(1) DEFAULT 'N'"}});
                     addMissingColumns(dm, QStringLiteral("NKMASTER"), c);
                 }});
    struct SepaColumn {
        const char* column;
        const char* name;
        const char* type;
    };
    for (const SepaColumn& sc : {SepaColumn{"SEPA_CI", "OBJEKTE.SEPA_CI", "VARCHAR(18)"},
                                 SepaColumn{"SEPA_MANDAT_STD", "OBJEKTE.SEPA_MANDAT_STD", "VARCHAR(35)"}}) {
        s.push_back({sc.name, [=, c = sc.column, type = sc.type](TMain_DM& dm) {
                         if (!lacks(dm, "OBJEKTE", c))
                             return;
                         const QString col = QString::fromLatin1(c);
                         addMissingColumns(dm, QStringLiteral("OBJEKTE"), {{c, type}});
                         if (dm.FieldExists(QStringLiteral("VERWALTER"), col))
                             copyFromAdministrator(dm, col);
                     }});
    }
    for (const auto& [t, name] : {Named{"EIGADR", "EIGADR.SEPA_MAN_ART"}, Named{"BEWOHNER", "BEWOHNER.SEPA_MAN_ART"}}) {
        s.push_back({name, [=, t = t](TMain_DM& dm) {
                         if (!lacks(dm, t, "SEPA_MAN_ART"))
                             return;
                         const QString table = QString::fromLatin1(t);
                         addMissingColumns(dm, table, {{"SEPA_MAN_ART", "SMALLINT DEFAULT 0"}});
                         dm.mainDatabase.execute(QStringLiteral("update %1 set SEPA_MAN_ART = 0").arg(table));
                     }});
    }
    struct Width {
        const char* column;
        const char* name;
        int length;
    };
    for (const Width& w : {Width{"KUNDEBLZ", "BAUSZUG940.KUNDEBLZ", 11}, Width{"KUNDEKONTO", "BAUSZUG940.KUNDEKONTO", 34}}) {
        s.push_back({w.name, [c = w.column, len = w.length](TMain_DM& dm) {
                         const QString col = QString::fromLatin1(c);
                         if (!dm.TableExists(QStringLiteral("BAUSZUG940")) || !dm.FieldExists(QStringLiteral("BAUSZUG940"), col))
                             return;
                         // Only widened: the server refuses to shorten a column.
                         if (dm.FieldLength(QStringLiteral("BAUSZUG940"), col) < len)
                             executeDdl(dm.mainDatabase,
                                        QStringLiteral("ALTER TABLE BAUSZUG940 ALTER %1 TYPE VARCHAR(%2)").arg(col).arg(len));
                     }});
    }
    s.push_back({"SEVERTRAG", [=](TMain_DM& dm) {
                     if (!has(dm, "SEVERTRAG") && has(dm, "KONTEN") && has(dm, "EIGADR") && has(dm, "VERWALTER")
                         && has(dm, "BANKEN") && has(dm, "BUCHUNG") && has(dm, "OBJEKTE"))
                     {
                         if (!dm.CreateSEVTables(true))
                             throw DbError(QStringLiteral("Die Tabellen der Sondereigentumsverwaltung wurden nicht angelegt."));
                     } else if (has(dm, "SEVERTRAG_STD")) {
                         schema::insertSevDefaultTerms(dm.mainDatabase);
                     }
                 }});
    s.push_back({"Kontostände der Buchungen", [=](TMain_DM& dm) {
                     for (const char* t : {"BUCHUNG", "KONTEN", "BANKEN", "OBJEKTE", "OBJBANKEN"})
                         if (!has(dm, t))
                             return;
                     bookingBalances(dm.mainDatabase);
                 }});
    s.push_back({"Prozeduren und Trigger", [](TMain_DM& dm) {
                     schema::Catalogue own(dm.mainDatabase);
                     schema::Catalogue* active = schema::activeCatalogue(dm.mainDatabase);
                     schema::installMissingObjects(dm.mainDatabase, active ? *active : own);
                 }});
    s.push_back({"Mail-Kennwoerter", [=](TMain_DM& dm) {
                     if (!has(dm, "VERWALTER"))
                         return;
                     if (dm.FieldLength(QStringLiteral("VERWALTER"), QStringLiteral("MAILPASSWORT")) < 255)
                         executeDdl(dm.mainDatabase, QStringLiteral("ALTER TABLE VERWALTER ALTER MAILPASSWORT TYPE VARCHAR(255)"));
                     protectPlainMailPasswords(dm, QStringLiteral("VERWALTER"), QStringLiteral("NR"), QStringLiteral("MAILPASSWORT"));
                     if (has(dm, "EMAIL_KONTEN"))
                         protectPlainMailPasswords(dm, QStringLiteral("EMAIL_KONTEN"), QStringLiteral("ID"), QStringLiteral("PASS"));
                 }});
    s.push_back({"OBJEKTE.VERWNR", [=](TMain_DM& dm) {
                     if (!has(dm, "OBJEKTE") || !has(dm, "VERWALTER")
                         || dm.mainDatabase.indexExists(QStringLiteral("FK_OBJEKTE_VERWNR")))
                         return;
                     // Houses of administrators that no longer exist go to the first one.
                     const int n = dm.mainDatabase.execute(QStringLiteral(
                         "update OBJEKTE set VERWNR = (select min(NR) from VERWALTER) "
                         "where VERWNR is not null and not exists (select 1 from VERWALTER v where v.NR = OBJEKTE.VERWNR)"));
                     if (n > 0) {
                         qCWarning(lcSchema) << n << "houses of a missing administrator were assigned to the first one";
                         // Ended hard: the server checks the new reference also against the rows'
                         // old versions, which only a finished transaction lets it drop.
                         dm.mainDatabase.commit();
                     }
                     executeDdl(dm.mainDatabase, QStringLiteral("ALTER TABLE OBJEKTE ADD CONSTRAINT FK_OBJEKTE_VERWNR "
                                                                "FOREIGN KEY (VERWNR) REFERENCES VERWALTER (NR)"));
                 }});
    // The booking lists' procedure read every row through the one-booking
    // procedure; now that one asks the lists' procedure. Both bodies are replaced
    // once, the lists' first (the new one no longer names the other).
    s.push_back({"GET_LAST_BUCHUNG", [](TMain_DM& dm) {
                     const QVariant old = dm.mainDatabase.scalar(QStringLiteral(
                         "select 1 from rdb$procedures where rdb$procedure_name = 'GET_LAST_BUCHUNG' "
                         "and rdb$procedure_source containing 'GET_LAST_BUCHUNG_BNR'"));
                     if (!old.isValid())
                         return;
                     schema::installObject(dm.mainDatabase, QStringLiteral("GET_LAST_BUCHUNG"), true);
                     schema::installObject(dm.mainDatabase, QStringLiteral("GET_LAST_BUCHUNG_BNR"), true);
                 }});
    return s;
}

}

void TMain_DM::UpgradeSchema()
{
    SchemaUpgradeFehler.clear();
    if (!mainDatabase.isConnected())
        return;
    schema::ActiveCatalogue catalogue(mainDatabase);
    static const std::vector<Step> steps = startupSteps();
    for (const Step& step : steps) {
        addedInStep().clear();
        try {
            step.run(*this);
            mainDatabase.commitRetaining();
        } catch (const DbError& e) {
            // Nothing of the failing step stays; the user learns that the program
            // runs on an incomplete schema, and the next start tries the step again.
            try {
                mainDatabase.rollbackRetaining();
            } catch (const DbError&) {
            }
            for (const auto& [table, column] : addedInStep()) {
                try {
                    executeDdl(mainDatabase, QStringLiteral("ALTER TABLE %1 DROP %2").arg(table, column));
                } catch (const DbError& e2) {
                    mainDatabase.rollbackRetaining();
                    qCWarning(lcSchema) << "undoing" << table << column << "failed:" << e2.message();
                }
            }
            addedInStep().clear();
            SchemaUpgradeFehler = QString::fromLatin1(step.name) + QStringLiteral(": ") + e.message();
            qCWarning(lcSchema) << "upgrade step" << step.name << "failed:" << e.message();
            MsgDlg(QStringLiteral("Die Datenbankstruktur konnte nicht vollständig aktualisiert werden (Schritt \"%1\"). "
                                  "Einige Funktionen stehen deshalb nicht zur Verfügung.\r\r%2")
                       .arg(QString::fromLatin1(step.name), e.message()),
                   MsgKind::Error, MsgButton::OK);
            return;
        }
    }
}

}

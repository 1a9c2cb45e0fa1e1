#include "core/AppPaths.h"
#include "core/AndereBenutzer.h"
#include "core/FaultPoint.h"
#include "core/MailKennwort.h"
#include "core/Messages.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/UpgradeHooks.h"
#include "core/db/UnitOfWork.h"
#include "core/schema/Catalogue.h"
#include "core/schema/InstalledObjects.h"
#include "core/schema/Schemastand.h"
#include "core/schema/SchemaScripts.h"

#include <QCryptographicHash>
#include <QLoggingCategory>
#include <stdexcept>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcSchema, "domv.schema")

namespace domv {

using schema::commitStep;
using schema::executeDdlNoCommit;

// Every step of the start-up upgrade is done only when everything it makes
// exists. Its DDL runs in one transaction, so that a start cut off in the middle
// (a crash, kill -9, a power cut) leaves all of it or nothing; a step that also
// writes rows marks what it made as unfinished in that transaction and clears the
// mark in the transaction that writes the rows. A step cut off between the two
// is therefore found and completed at the next start.
namespace {

const QString kMsgStrukturFehler = QStringLiteral("Fehler: Datenbankstruktur kann im Moment nicht erweitert werden.");
const QString kMsgMitarbeiterAngelegt = QStringLiteral(
    "Um das CRM-Modul optimal zu nutzen, können Mitarbeiter für jede Verwaltung angelegt werden. Es wurde jeweils ein "
    "Mitarbeiter pro Verwaltung automatisch angelegt. Bitte passen Sie die Mitarbeiter-Daten unter Verwaltung-Verwalter an.");
const char* const kCrmProzeduren[] = {"CRM_GET_UEBERBLICK_DET2", "CRM_GET_UEBERBLICK_DET", "CRM_GET_UEBERBLICK"};
const QStringList kCrmZaehlungen = {QStringLiteral("CRM_GET_UEBERBLICK_DET2"), QStringLiteral("CRM_GET_UEBERBLICK_DET")};

// The booking lists' procedure, whose body an older database may keep.
const QStringList kBuchungslisten = {QStringLiteral("GET_LAST_BUCHUNG")};

const char* const kSevProzeduren[] = {"SEV_SOLLSTELLUNGEN", "SEV_ABRECHNUNG"};
// Procedures whose body changed after databases were made with it: the open-items
// procedures, the direct debits' (which reads the house's SEPA_CI, so it comes
// after that column's step), the dunning list's, the income of several houses,
// the bank account overview's and the reserves' postings.
const QStringList kNeuGefassteProzeduren = {
    QStringLiteral("OFFENE_SOLLSTELLUNG_ZEILE"),   QStringLiteral("OFFENE_SOLLSTELLUNGEN"),
    QStringLiteral("OFFENE_SOLLSTELLUNGEN_DIREKT"), QStringLiteral("OFFENE_SOLLSTELLUNGEN_KONTO"),
    QStringLiteral("OFFENE_POSTEN_LISTE"),          QStringLiteral("ONL_OFFENE_SOLLSTELLUNGEN"),
    QStringLiteral("GET_LASTSCHRIFTEN"),           QStringLiteral("KONTOAUSZUG"),
    QStringLiteral("GET_MAHNLISTE"),               QStringLiteral("EINNAHMEN_OBJ"),
    QStringLiteral("UEBERSICHT_BANKKONTO"),        QStringLiteral("GET_RUECKL_BUCHUNGEN"),
    QStringLiteral("GET_RUECKL_BUCHUNGEN_RLA")};

// The count of the direct-debit list's bank choice reads the list's index.
const QStringList kLastschriftZaehlung = {QStringLiteral("GET_ANZ_LASTSCHRIFTEN")};

// The insert rules of a new house and unit skip their work while a house copy
// writes the rows itself; an older database keeps the rules without that test.
const QStringList kHauskopieRegeln = {QStringLiteral("ANTEIL_ZAEHLER_ANLEGEN"), QStringLiteral("OBJEKTE_AI"),
                                      QStringLiteral("RUECKBKT_BI"), QStringLiteral("WOHNUNG_BI"),
                                      QStringLiteral("BEWOHNER_AI"), QStringLiteral("EIGENTUEMER_AI")};

using Columns = std::vector<std::pair<QByteArray, QByteArray>>;

// A step that is needed but has to wait for a later start (another workstation is
// attached, a later subsystem's conversion is not installed): nothing is done, no
// message; the schema counts as not complete.
struct Aufgeschoben {};

schema::Catalogue& cat(TMain_DM& dm)
{
    return *schema::activeCatalogue(dm.mainDatabase);
}

QString latin(const char* s)
{
    return QString::fromLatin1(s);
}

bool hasTable(TMain_DM& dm, const char* t)
{
    return cat(dm).table(latin(t));
}

bool lacksAny(TMain_DM& dm, const QString& table, const Columns& columns)
{
    for (const auto& c : columns)
        if (!cat(dm).column(table, QString::fromLatin1(c.first)))
            return true;
    return false;
}

// Adds the columns that the table lacks, all in one statement; no commit.
bool addMissingColumns(TMain_DM& dm, const QString& table, const Columns& columns)
{
    QStringList adds;
    for (const auto& [name, type] : columns)
        if (!cat(dm).column(table, QString::fromLatin1(name)))
            adds << QStringLiteral("ADD %1 %2").arg(QString::fromLatin1(name), QString::fromLatin1(type));
    if (adds.isEmpty())
        return false;
    executeDdlNoCommit(dm.mainDatabase, QStringLiteral("ALTER TABLE %1 %2").arg(table, adds.join(QStringLiteral(", "))));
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
    if (!cat(dm).column(table, QStringLiteral("PORTAL")))
        return;
    try {
        executeDdlNoCommit(dm.mainDatabase, QStringLiteral("ALTER TABLE %1 DROP PORTAL").arg(table));
        commitStep(dm.mainDatabase, "PORTAL entfernt");
    } catch (const DbError& e) {
        dm.mainDatabase.rollbackRetaining();
        schema::Catalogue::invalidateAll(dm.mainDatabase);
        qCWarning(lcSchema) << "dropping" << table << ".PORTAL failed:" << e.message();
    }
}

void copyFromAdministrator(TMain_DM& dm, const QString& column)
{
    Database& db = dm.mainDatabase;
    if (!cat(dm).column(QStringLiteral("VERWALTER"), column))
        return;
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

// One staff member per administrator who has none, with a mail account for those
// who do not send through the local mail program, and the link between them.
void createStaffForAdministrators(TMain_DM& dm)
{
    Database& db = dm.mainDatabase;
    struct Verw {
        QVariant nr, name, cppw, outlook, login, mail, mailPass, mailUser, mailServer;
    };
    std::vector<Verw> all;
    Query q(db, QStringLiteral("select NR, VERWNAME, CPPW, MAILOUTLOOK, LOGINNAME, VERWMAIL, MAILPASSWORT, "
                               "MAILBENUTZER, MAILSERVER from VERWALTER v where not exists (select 1 from "
                               "VERW_MITARBEITER m where m.VERW_ID = v.NR) order by NR"));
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

bool crmNeeded(TMain_DM& dm)
{
    schema::Catalogue& c = cat(dm);
    if (!c.table(QStringLiteral("OBJEKTE")) || !c.table(QStringLiteral("VERWALTER")))
        return false;
    bool needed = !schema::missingStatements(c, schema::ddlText(QStringLiteral("upgrade/crm_module.sql"))).isEmpty()
        || c.unfinished(QStringLiteral("MITARBEITER"))
        || (c.table(QStringLiteral("LIEFERAN")) && !c.column(QStringLiteral("LIEFERAN"), QStringLiteral("ENTRYID")));
    for (const char* p : kCrmProzeduren)
        needed = needed || !c.procedure(latin(p));
    return needed;
}

// The CRM: its tables, generators and overview procedures in one transaction,
// then one staff member per administrator; an older database that had a part of
// it gets the rest.
void crmSetup(TMain_DM& dm)
{
    // The set-up runs only while this program is the only one on the database.
    if (AndereBenutzer::zaehlen(dm.mainDatabase) > 0)
        throw Aufgeschoben{};
    Database& db = dm.mainDatabase;
    schema::Catalogue& c = cat(dm);
    const bool neu = !c.table(QStringLiteral("VORGANG"));
    db.commitRetaining();
    try {
        if (!c.table(QStringLiteral("MITARBEITER")) || !c.table(QStringLiteral("VERW_MITARBEITER"))
            || !schema::missingStatements(c, schema::ddlText(QStringLiteral("upgrade/crm_module.sql"))).isEmpty()) {
            const bool staffTables = !c.table(QStringLiteral("MITARBEITER")) || !c.table(QStringLiteral("VERW_MITARBEITER"));
            schema::runMissingStatements(db, c, schema::ddlText(QStringLiteral("upgrade/crm_module.sql")));
            if (staffTables)
                schema::markUnfinished(db, QStringLiteral("MITARBEITER"));
        }
        for (const char* p : kCrmProzeduren)
            if (!c.procedure(latin(p)))
                schema::installObject(db, latin(p), true, false);
        if (c.table(QStringLiteral("LIEFERAN")))
            addMissingColumns(dm, QStringLiteral("LIEFERAN"), {{"ENTRYID", "INTEGER"}});
        // The appointments of the older list are taken over once, by the step
        // "TERMINE nach TERMINE_CRM", which clears this mark in the same transaction.
        if (neu && c.table(QStringLiteral("TERMINE"))
            && db.scalar(QStringLiteral("select count(*) from TERMINE")).toInt() > 0)
            schema::markUnfinished(db, QStringLiteral("TERMINE_CRM"));
        commitStep(db, "CRM Tabellen");
        if (c.unfinished(QStringLiteral("MITARBEITER"))) {
            createStaffForAdministrators(dm);
            schema::clearUnfinished(db, QStringLiteral("MITARBEITER"));
            commitStep(db, "CRM Mitarbeiter");
        }
    } catch (const DbError& e) {
        db.rollbackRetaining();
        schema::Catalogue::invalidateAll(db);
        qCWarning(lcSchema) << "CRM schema:" << e.message();
        MsgDlg(kMsgStrukturFehler + QStringLiteral("\r\r") + e.message(), MsgKind::Error, MsgButton::OK);
        return;
    }
    if (neu)
        MsgDlg(kMsgMitarbeiterAngelegt, MsgKind::Information, MsgButton::OK);
}

// Where the mail passwords are kept, from one select of the catalogue.
struct KennwortSpalten {
    bool verwalter = false; // the table VERWALTER
    int breite = 0;         // the width of VERWALTER.MAILPASSWORT, 0 without the column
    bool konten = false;    // the column EMAIL_KONTEN.PASS
};

KennwortSpalten kennwortSpalten(Database& db)
{
    Query q(db, QStringLiteral(
                    "select (select count(*) from RDB$RELATIONS where RDB$RELATION_NAME = 'VERWALTER'), "
                    "(select f.RDB$FIELD_LENGTH from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = "
                    "rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = 'VERWALTER' and rf.RDB$FIELD_NAME = 'MAILPASSWORT'), "
                    "(select count(*) from RDB$RELATION_FIELDS where RDB$RELATION_NAME = 'EMAIL_KONTEN' and "
                    "RDB$FIELD_NAME = 'PASS') from RDB$DATABASE"));
    q.exec();
    KennwortSpalten sp;
    if (q.next()) {
        sp.verwalter = q.value(0).toInt() > 0;
        sp.breite = q.value(1).isNull() ? 0 : q.value(1).toInt();
        sp.konten = q.value(2).toInt() > 0;
    }
    q.close();
    return sp;
}

// A stored mail password with its new form; tabelle indexes kKennwortTabellen.
struct NeuesKennwort {
    int tabelle;
    QVariant id;
    QString wert;
};

struct KennwortTabelle {
    const char* tabelle;
    const char* schluessel;
    const char* spalte;
};
const KennwortTabelle kKennwortTabellen[] = {{"VERWALTER", "NR", "MAILPASSWORT"}, {"EMAIL_KONTEN", "ID", "PASS"}};

// The mail passwords of both tables that are plain yet or stored under the key of
// an earlier version (the database account's password), with their new form.
std::vector<NeuesKennwort> mailPasswordsToProtect(TMain_DM& dm, const KennwortSpalten& sp)
{
    std::vector<NeuesKennwort> out;
    QStringList teile;
    if (sp.breite > 0)
        teile << QStringLiteral("select 0, NR, MAILPASSWORT from VERWALTER where MAILPASSWORT <> ''");
    if (sp.konten)
        teile << QStringLiteral("select 1, ID, PASS from EMAIL_KONTEN where PASS <> ''");
    if (teile.isEmpty())
        return out;
    Database& db = dm.mainDatabase;
    std::vector<std::pair<int, QVariant>> zeilen;
    QStringList werte;
    Query q(db, teile.join(QStringLiteral(" union all ")));
    q.exec();
    while (q.next()) {
        zeilen.emplace_back(q.value(0).toInt(), q.value(1));
        werte << q.value(2).toString();
    }
    q.close();
    if (zeilen.empty())
        return out;
    // Opening a value derives its key (the costly part); a value this workstation
    // found to open under the current secret before is recognised by its mark.
    const QString schluessel = MailKennwort::installationsSchluessel();
    const QSet<QString> bekannt = schema::knownMailPasswords();
    // marks of protected values only: a plain one is opened in any case
    QStringList geschuetzte;
    for (const QString& pw : std::as_const(werte))
        if (MailKennwort::istGeschuetzt(pw))
            geschuetzte << pw;
    const QStringList marken = MailKennwort::pruefMarken(geschuetzte, schluessel);
    QStringList neuBekannt;
    int markeNr = 0;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const QString& pw = werte[int(i)];
        const bool geschuetzt = MailKennwort::istGeschuetzt(pw);
        const QString marke = geschuetzt ? marken[markeNr++] : QString();
        if (geschuetzt && bekannt.contains(marke))
            continue;
        try {
            // Earlier versions took the database account's password, "masterkey" when none was set.
            bool offen = false;
            const QString neu = MailKennwort::umschluesseln(pw, {db.options().password, QStringLiteral("masterkey")}, &offen);
            if (!neu.isEmpty())
                out.push_back({zeilen[i].first, zeilen[i].second, neu});
            else if (offen)
                neuBekannt << marke;
        } catch (const std::invalid_argument&) {
            // Kept as it is rather than lost; it gets its protected form when it is typed again.
            qCWarning(lcSchema) << "a mail password of" << kKennwortTabellen[zeilen[i].first].tabelle
                                << "is too long for its protected form";
        }
    }
    schema::rememberMailPasswords(neuBekannt);
    return out;
}

// The triggers that keep the stored balances with the bookings, their
// procedures and the indexes the recomputation reads. A database that had no
// trigger yet gets its balances computed once; changed bodies of these objects
// replace the ones an older database keeps. The objects come in one
// transaction, the recomputation in a second; until it is done the trigger
// carries the unfinished mark, so a start cut off between them recomputes.
const QStringList& bookingBalanceObjects()
{
    static const QStringList objects = {
        QStringLiteral("KONTOSTAND_BUCHEN"), QStringLiteral("KONTOSTAENDE_AKTUALISIERENOBJ"),
        QStringLiteral("KONTOSTAENDE_AKTUALISIEREN"), QStringLiteral("BUCHUNG_BIU"), QStringLiteral("BUCHUNG_AD"),
        QStringLiteral("KONTOSALDO"), QStringLiteral("KONTOSALDO_UST"), QStringLiteral("SOLLBUCH_GET_ART_MWST"),
        QStringLiteral("KONTOSALDO_ALT"), QStringLiteral("BANKSALDO_ALT")};
    return objects;
}

bool bookingBalancesUnfinished(Database& db)
{
    return db
        .scalar(QStringLiteral("select 1 from RDB$TRIGGERS where RDB$TRIGGER_NAME = 'BUCHUNG_AD' and RDB$DESCRIPTION = :M"),
                {{QStringLiteral("M"), schema::kUnfertigMarke}})
        .isValid();
}

bool bookingBalancesNeeded(TMain_DM& dm)
{
    for (const char* t : {"BUCHUNG", "KONTEN", "BANKEN", "OBJEKTE", "OBJBANKEN"})
        if (!hasTable(dm, t))
            return false;
    if (!cat(dm).index(QStringLiteral("IDX_BUCHUNG_BANKNRSOLL")) || !cat(dm).index(QStringLiteral("IDX_BUCHUNG_BANKNRHABEN"))
        || !cat(dm).trigger(QStringLiteral("BUCHUNG_AD")) || bookingBalancesUnfinished(dm.mainDatabase))
        return true;
    const QMap<QString, QString> stored = schema::storedBodies(dm.mainDatabase, bookingBalanceObjects());
    for (auto it = stored.begin(); it != stored.end(); ++it)
        if (!schema::bodyIsCurrent(it.key(), it.value()))
            return true;
    return false;
}

void bookingBalances(TMain_DM& dm)
{
    Database& db = dm.mainDatabase;
    const QStringList& objects = bookingBalanceObjects();
    for (const char* column : {"BANKNRSOLL", "BANKNRHABEN"}) {
        const QString index = QStringLiteral("IDX_BUCHUNG_%1").arg(QString::fromLatin1(column));
        if (!cat(dm).index(index))
            executeDdlNoCommit(db, QStringLiteral("CREATE INDEX %1 ON BUCHUNG (%2)").arg(index, QString::fromLatin1(column)));
    }
    bool recompute = bookingBalancesUnfinished(db);
    if (!cat(dm).trigger(QStringLiteral("BUCHUNG_AD"))) {
        for (const QString& o : objects.mid(0, 5))
            schema::installObject(db, o, false, false);
        executeDdlNoCommit(db, QStringLiteral("COMMENT ON TRIGGER BUCHUNG_AD IS '%1'").arg(schema::kUnfertigMarke));
        recompute = true;
    } else {
        const QMap<QString, QString> stored = schema::storedBodies(db, objects);
        for (auto it = stored.begin(); it != stored.end(); ++it)
            if (!schema::bodyIsCurrent(it.key(), it.value()))
                schema::installObject(db, it.key(), true, false);
    }
    commitStep(db, "Kontostände der Buchungen");
    if (!recompute)
        return;
    db.execute(QStringLiteral("EXECUTE PROCEDURE KONTOSTAENDE_AKTUALISIEREN"));
    executeDdlNoCommit(db, QStringLiteral("COMMENT ON TRIGGER BUCHUNG_AD IS NULL"));
    commitStep(db, "Kontostände der Buchungen Neuberechnung");
}

// Mail passwords that an earlier version stored in plain text or under the key
// of the database account's password get their form under the installation's key.
// Returns the marks of the new values, to be remembered once they are committed.
QStringList protectMailPasswords(TMain_DM& dm, const KennwortSpalten& sp)
{
    const auto neu = mailPasswordsToProtect(dm, sp);
    if (neu.empty())
        return {};
    QStringList werte;
    for (const NeuesKennwort& n : neu) {
        const KennwortTabelle& t = kKennwortTabellen[n.tabelle];
        dm.mainDatabase.execute(QStringLiteral("update %1 set %2 = :V where %3 = :K").arg(latin(t.tabelle), latin(t.spalte), latin(t.schluessel)),
                                {{QStringLiteral("V"), n.wert}, {QStringLiteral("K"), n.id}});
        werte << n.wert;
    }
    return MailKennwort::pruefMarken(werte, MailKennwort::installationsSchluessel());
}

// What a step's condition looks at. Schema: only the catalogue (tables, columns,
// types, bodies, indexes, unfinished marks), so the step is skipped while the
// catalogue is one a full check found complete. Daten: rows as well (seed rows, a
// generator behind its rows, passwords an older workstation stored in plain
// text); asked at every start, one cheap select each when there is nothing to do.
// A step without a kind counts as a schema step.
enum class Art { Schema, Daten };

struct Step {
    const char* name;
    std::function<bool(TMain_DM&)> needed; // something of the step is missing or unfinished
    std::function<void(TMain_DM&)> run;    // makes what is missing and commits
    Art art = Art::Schema;
    // A data step's rows as they should be, as a condition of SQL: true only when
    // there is certainly nothing to do. All of them are asked in one select while
    // the schema steps are skipped; a step whose condition is not true (or a
    // select that fails) asks its own question as before.
    const char* inOrdnung = nullptr;
};

// The statement of a baseline file that makes one object of that kind (no commit):
// an older database gets it as a new one has it.
void ausGrundschema(TMain_DM& dm, const char* datei, schema::ScriptObject::Kind art, const char* name)
{
    for (const QString& st : schema::scriptStatements(schema::ddlText(latin(datei))))
        if (schema::scriptObject(st).kind == art && schema::scriptObject(st).names.contains(latin(name)))
            executeDdlNoCommit(dm.mainDatabase, st);
}

// Columns of one table in one statement. With rows to fill, the first column
// carries the unfinished mark until they are written.
Step columnsStep(const char* name, const char* table, Columns columns, std::function<void(TMain_DM&)> fill = {},
                 std::function<void(TMain_DM&)> before = {})
{
    const QString t = latin(table);
    const QString first = QString::fromLatin1(columns.front().first);
    return {name,
            [=](TMain_DM& dm) {
                return cat(dm).table(t) && (lacksAny(dm, t, columns) || (fill && cat(dm).unfinished(t, first)));
            },
            [=](TMain_DM& dm) {
                Database& db = dm.mainDatabase;
                if (lacksAny(dm, t, columns)) {
                    if (before)
                        before(dm);
                    addMissingColumns(dm, t, columns);
                    if (fill)
                        schema::markUnfinished(db, t, first);
                    commitStep(db, name);
                }
                if (fill && cat(dm).unfinished(t, first)) {
                    fill(dm);
                    schema::clearUnfinished(db, t, first);
                    commitStep(db, name);
                }
            }};
}

std::vector<Step> startupSteps()
{
    std::vector<Step> s;
    // A database without any of our tables (a file made empty) gets the whole
    // schema; one whose seed rows were cut off gets them.
    s.push_back({"Grundschema",
                 [](TMain_DM& dm) {
                     if (!hasTable(dm, "STATUS"))
                         return !hasTable(dm, "OBJEKTE");
                     return dm.mainDatabase.scalar(QStringLiteral("select count(*) from STATUS where NR = 1")).toInt() == 0
                         && dm.mainDatabase.scalar(QStringLiteral("select count(*) from VERWALTER")).toInt() == 0;
                 },
                 [](TMain_DM& dm) {
                     if (!hasTable(dm, "STATUS"))
                         schema::createBaseline(dm.mainDatabase);
                     else
                         schema::insertSeedRows(dm.mainDatabase);
                 },
                 Art::Daten, "exists (select 1 from STATUS where NR = 1) or exists (select 1 from VERWALTER)"});
    // The shipped template charts of accounts for a database made before they
    // came with the program; a database whose numbers 1 to 11 hold templates of
    // the firm keeps them.
    s.push_back({"Musterkontenrahmen",
                 [](TMain_DM& dm) {
                     for (const char* t : {"MUSTERKR", "STAMMKTO", "BUSCHLU", "EUSCHLU", "STATUS"})
                         if (!hasTable(dm, t))
                             return false;
                     Database& db = dm.mainDatabase;
                     return db.scalar(QStringLiteral("select count(*) from STATUS where NR = 1")).toInt() > 0
                         && db.scalar(QStringLiteral("select count(*) from MUSTERKR where MKRNR between 1 and 11")).toInt() == 0;
                 },
                 [](TMain_DM& dm) {
                     schema::runScript(dm.mainDatabase, schema::ddlText(QStringLiteral("seed_accounting.sql")), false);
                     commitStep(dm.mainDatabase, "Musterkontenrahmen");
                 },
                 Art::Daten,
                 "not exists (select 1 from STATUS where NR = 1) or exists (select 1 from MUSTERKR where MKRNR between 1 and 11)"});
    // The fixed accounts 98000 and 99990 of house 0, which a database made
    // before they came with it lacks.
    s.push_back({"Festkonten 98000 99990",
                 [](TMain_DM& dm) {
                     return hasTable(dm, "KONTEN")
                         && dm.mainDatabase.scalar(QStringLiteral("select count(*) from KONTEN where ONR = 0 and KNR in (98000, 99990)")).toInt() < 2;
                 },
                 [](TMain_DM& dm) {
                     schema::runScript(dm.mainDatabase, schema::ddlText(QStringLiteral("seed_festkonten.sql")), false);
                     commitStep(dm.mainDatabase, "Festkonten 98000 99990");
                 },
                 Art::Daten, "(select count(*) from KONTEN where ONR = 0 and KNR in (98000, 99990)) = 2"});
    s.push_back({"CRM", crmNeeded, crmSetup});
    s.push_back(columnsStep("MITARBEITER.QUICKTEXT", "MITARBEITER", {{"QUICKTEXT", "BLOB SUB_TYPE 1 SEGMENT SIZE 1"}}));
    s.push_back({"IDM6..IDM12",
                 [](TMain_DM& dm) {
                     if (!hasTable(dm, "VORGANG"))
                         return false;
                     for (const char* t : {"VORGANG", "AUFGABE", "ANRUF", "TERMINE_CRM"})
                         if (hasTable(dm, t) && lacksAny(dm, latin(t), numbered("IDM", 6, 12, "INTEGER")))
                             return true;
                     return false;
                 },
                 [](TMain_DM& dm) {
                     for (const char* t : {"VORGANG", "AUFGABE", "ANRUF", "TERMINE_CRM"})
                         if (hasTable(dm, t))
                             addMissingColumns(dm, latin(t), numbered("IDM", 6, 12, "INTEGER"));
                     // the overview counts the new links; in the same transaction as the columns
                     schema::installObject(dm.mainDatabase, QStringLiteral("CRM_GET_UEBERBLICK_DET2"), true, false);
                     commitStep(dm.mainDatabase, "IDM6..IDM12");
                 }});
    // Once after the CRM tables were made in a database with appointments in
    // TERMINE; waits for a start that has the CRM's conversion installed.
    s.push_back({"TERMINE nach TERMINE_CRM",
                 [](TMain_DM& dm) {
                     return hasTable(dm, "TERMINE_CRM") && hasTable(dm, "TERMINE")
                         && cat(dm).unfinished(QStringLiteral("TERMINE_CRM"));
                 },
                 [](TMain_DM& dm) {
                     if (!UpgradeHooks::termineUebernehmen())
                         throw Aufgeschoben{};
                     Database& db = dm.mainDatabase;
                     UnitOfWork uow(db);
                     UpgradeHooks::termineUebernehmen()(db);
                     schema::clearUnfinished(db, QStringLiteral("TERMINE_CRM"));
                     FaultPoint::reached("TERMINE nach TERMINE_CRM");
                     uow.commit();
                 }});
    // The templates the program brings, once, into a database that never held a
    // template (a new one, or one made before they came); the generator is then
    // moved behind their numbers. Waits for a start with the correspondence.
    s.push_back({"Dokumentvorlagen",
                 [](TMain_DM& dm) {
                     if (!hasTable(dm, "DOKUMENTVORLAGEN") || !cat(dm).generator(QStringLiteral("DOKUMENTVORLAGEN_GEN")))
                         return false;
                     Database& db = dm.mainDatabase;
                     const qint64 jetzt = db.genId(QStringLiteral("DOKUMENTVORLAGEN_GEN"), 0);
                     if (jetzt < db.scalar(QStringLiteral("select coalesce(max(NR), 0) from DOKUMENTVORLAGEN")).toLongLong())
                         return true;
                     return jetzt == 0 && UpgradeHooks::dokumentvorlagenAnlegen().installiert()
                         && db.scalar(QStringLiteral("select count(*) from DOKUMENTVORLAGEN")).toInt() == 0;
                 },
                 [](TMain_DM& dm) {
                     Database& db = dm.mainDatabase;
                     if (db.genId(QStringLiteral("DOKUMENTVORLAGEN_GEN"), 0) == 0 && UpgradeHooks::dokumentvorlagenAnlegen().installiert()
                         && db.scalar(QStringLiteral("select count(*) from DOKUMENTVORLAGEN")).toInt() == 0) {
                         UnitOfWork uow(db);
                         UpgradeHooks::dokumentvorlagenAnlegen()(db);
                         uow.commit();
                     }
                     // A generator is outside transactions: moved once, it stays.
                     const qint64 hoechste = db.scalar(QStringLiteral("select coalesce(max(NR), 0) from DOKUMENTVORLAGEN")).toLongLong();
                     const qint64 jetzt = db.genId(QStringLiteral("DOKUMENTVORLAGEN_GEN"), 0);
                     if (jetzt < hoechste)
                         db.scalar(QStringLiteral("select gen_id(DOKUMENTVORLAGEN_GEN, cast(:N as bigint)) from rdb$database"),
                                   {{QStringLiteral("N"), hoechste - jetzt}});
                 },
                 Art::Daten,
                 "gen_id(DOKUMENTVORLAGEN_GEN, 0) >= (select coalesce(max(NR), 0) from DOKUMENTVORLAGEN) "
                 "and (gen_id(DOKUMENTVORLAGEN_GEN, 0) > 0 or exists (select 1 from DOKUMENTVORLAGEN))"});
    s.push_back({"OBJPORTAL_TEXTE",
                 [](TMain_DM& dm) { return !hasTable(dm, "OBJPORTAL_TEXTE") && hasTable(dm, "OBJEKTE"); },
                 [](TMain_DM& dm) {
                     executeDdlNoCommit(dm.mainDatabase,
                                        QStringLiteral("CREATE TABLE OBJPORTAL_TEXTE (ONR INTEGER NOT NULL, BEWEIG SMALLINT NOT "
                                                       "NULL, KATEGORIE INTEGER NOT NULL, TEXT VARCHAR(1024), "
                                                       "CONSTRAINT PK_OBJPORTAL_TEXTE PRIMARY KEY (ONR, BEWEIG, KATEGORIE), "
                                                       "CONSTRAINT FK_OBJPORTAL_TEXTE_ONR FOREIGN KEY (ONR) REFERENCES "
                                                       "OBJEKTE (ONR) ON DELETE CASCADE)"));
                     commitStep(dm.mainDatabase, "OBJPORTAL_TEXTE");
                 }});
    s.push_back(columnsStep("OBJPORTAL_TEXTE.SYNC", "OBJPORTAL_TEXTE", {{"SYNC", "SMALLINT"}}));
    s.push_back(columnsStep("STATUS.CPSONST1", "STATUS", {{"CPSONST1", "VARCHAR(10)"}, {"CPSONST2", "VARCHAR(30)"}}));
    s.push_back(columnsStep("STATUS.CHATPORT", "STATUS", {{"CHATPORT", "INTEGER"}}, [](TMain_DM& dm) {
        dm.mainDatabase.execute(QStringLiteral("update STATUS set CHATPORT = 4524 where NR = 1"));
    }));
    struct Named {
        const char* table;
        const char* name;
    };
    for (const Named n : {Named{"BEWOHNER", "BEWOHNER.CPSTATUS"}, Named{"EIGENTUEMER", "EIGENTUEMER.CPSTATUS"}}) {
        const QString t = latin(n.table);
        s.push_back(columnsStep(n.name, n.table, {{"CPSTATUS", "SMALLINT"}, {"CPDATUMLOGIN", "DATE"}, {"CPDATUMZUGANG", "DATE"}},
                                [t](TMain_DM& dm) { dm.mainDatabase.execute(QStringLiteral("update %1 set CPSTATUS = 0").arg(t)); }));
    }
    for (const Named n : {Named{"NACHWEIS", "NACHWEIS.IMWEB"}, Named{"TERMINE", "TERMINE.IMWEB"}}) {
        const QString t = latin(n.table);
        s.push_back(columnsStep(n.name, n.table, portalColumns(), {}, [t](TMain_DM& dm) { dropPortalColumn(dm, t); }));
    }
    s.push_back(columnsStep("STATUS.PORTALGESTARTET", "STATUS", {{"PORTALGESTARTET", "INTEGER"}}));
    {
        Columns c = numbered("NEUVZ", 1, 8, "NUMERIC(15,2)");
        c.insert(c.end(), {{"HG_IST", "NUMERIC(18,2) DEFAULT 0"},
                           {"HG_GESAMTVZ", "NUMERIC(18,2) DEFAULT 0"},
                           {"RL_GESAMTSOLL", "NUMERIC(18,2) DEFAULT 0"},
                           {"ENTRL_GESAMT", "NUMERIC(18,2) DEFAULT 0"},
                           {"IS_SOLLABR", "CHAR(1) DEFAULT 'N'"}});
        s.push_back(columnsStep("NKMASTER", "NKMASTER", c));
    }
    // The invoice number of a settlement is a prefix and a counter.
    s.push_back({"NKMASTER.RECHNR",
                 [](TMain_DM& dm) {
                     return cat(dm).column(QStringLiteral("NKMASTER"), QStringLiteral("RECHNR"))
                         && !dm.FieldTypeIs(QStringLiteral("NKMASTER"), QStringLiteral("RECHNR"), 37);
                 },
                 [](TMain_DM& dm) {
                     executeDdlNoCommit(dm.mainDatabase, QStringLiteral("ALTER TABLE NKMASTER ALTER RECHNR TYPE VARCHAR(30)"));
                     commitStep(dm.mainDatabase, "NKMASTER.RECHNR");
                 }});
    // The one row of the VAT columns of an owners' settlement.
    s.push_back({"USTSAETZE NR 1",
                 [](TMain_DM& dm) {
                     return hasTable(dm, "USTSAETZE")
                         && dm.mainDatabase.scalar(QStringLiteral("select count(*) from USTSAETZE where NR = 1")).toInt() == 0;
                 },
                 [](TMain_DM& dm) {
                     dm.mainDatabase.execute(QStringLiteral("update or insert into USTSAETZE (NR, SATZ1, SATZ2, SATZ3, SATZ4, SATZ5, SATZ6) "
                                                            "values (1, -1, -1, -1, -1, -1, -1) matching (NR)"));
                     commitStep(dm.mainDatabase, "USTSAETZE NR 1");
                 },
                 Art::Daten, "exists (select 1 from USTSAETZE where NR = 1)"});
    s.push_back(columnsStep("OBJEKTE.SEPA_CI", "OBJEKTE", {{"SEPA_CI", "VARCHAR(18)"}},
                            [](TMain_DM& dm) { copyFromAdministrator(dm, QStringLiteral("SEPA_CI")); }));
    s.push_back(columnsStep("OBJEKTE.SEPA_MANDAT_STD", "OBJEKTE", {{"SEPA_MANDAT_STD", "VARCHAR(35)"}},
                            [](TMain_DM& dm) { copyFromAdministrator(dm, QStringLiteral("SEPA_MANDAT_STD")); }));
    // The firm's SEPA message version; empty, as for every firm from before it, is the 2019 one.
    s.push_back(columnsStep("STATUS.SEPA_VERSION", "STATUS", {{"SEPA_VERSION", "SMALLINT"}}));
    for (const Named n : {Named{"EIGADR", "EIGADR.SEPA_MAN_ART"}, Named{"BEWOHNER", "BEWOHNER.SEPA_MAN_ART"}}) {
        const QString t = latin(n.table);
        s.push_back(columnsStep(n.name, n.table, {{"SEPA_MAN_ART", "SMALLINT DEFAULT 0"}}, [t](TMain_DM& dm) {
            dm.mainDatabase.execute(QStringLiteral("update %1 set SEPA_MAN_ART = 0").arg(t));
        }));
    }
    struct Width {
        const char* column;
        const char* name;
        int length;
    };
    // Statement lines keep the whole name and purpose of the bank's details; the
    // stored rows keep their texts, which the duplicate rule still compares.
    for (const Width& w : {Width{"KUNDEBLZ", "BAUSZUG940.KUNDEBLZ", 11}, Width{"KUNDEKONTO", "BAUSZUG940.KUNDEKONTO", 34},
                           Width{"NAMEKUNDE", "BAUSZUG940.NAMEKUNDE", 54}, Width{"VZWECK1", "BAUSZUG940.VZWECK1", 400}}) {
        const QString col = latin(w.column);
        const int len = w.length;
        const char* name = w.name;
        // Only widened: the server refuses to shorten a column.
        s.push_back({name,
                     [=](TMain_DM& dm) {
                         return cat(dm).column(QStringLiteral("BAUSZUG940"), col)
                             && dm.FieldLength(QStringLiteral("BAUSZUG940"), col) < len;
                     },
                     [=](TMain_DM& dm) {
                         executeDdlNoCommit(dm.mainDatabase,
                                            QStringLiteral("ALTER TABLE BAUSZUG940 ALTER %1 TYPE VARCHAR(%2)").arg(col).arg(len));
                         commitStep(dm.mainDatabase, name);
                     }});
    }
    // Statement lines from camt files: the bank's reference and a return reason,
    // and the single items of a collective entry beside the lines.
    s.push_back(columnsStep("BAUSZUG940.BANKREFERENZ", "BAUSZUG940",
                            {{"BANKREFERENZ", "VARCHAR(35)"}, {"RUECKGABEGRUND", "VARCHAR(35)"}}));
    s.push_back({"BAUSZUG940POSTEN",
                 [](TMain_DM& dm) { return hasTable(dm, "BAUSZUG940") && !hasTable(dm, "BAUSZUG940POSTEN"); },
                 [](TMain_DM& dm) {
                     ausGrundschema(dm, "payments.sql", schema::ScriptObject::Table, "BAUSZUG940POSTEN");
                     commitStep(dm.mainDatabase, "BAUSZUG940POSTEN");
                 }});
    // The collector row of a payment-file run carries "Sammel-UEB vom <date> (Anzahl: n)".
    s.push_back({"UEBDTA.TEXT",
                 [](TMain_DM& dm) {
                     return cat(dm).column(QStringLiteral("UEBDTA"), QStringLiteral("TEXT"))
                         && dm.FieldLength(QStringLiteral("UEBDTA"), QStringLiteral("TEXT")) < 70;
                 },
                 [](TMain_DM& dm) {
                     executeDdlNoCommit(dm.mainDatabase, QStringLiteral("ALTER TABLE UEBDTA ALTER TEXT TYPE VARCHAR(70)"));
                     commitStep(dm.mainDatabase, "UEBDTA.TEXT");
                 }});
    // A snapshot name is the house number, " - " and up to 25 characters: both
    // tables keep it whole, so that overwriting, loading and deleting find it.
    s.push_back({"ANTBACK.BEZ",
                 [](TMain_DM& dm) {
                     for (const char* t : {"ANTBACK", "WZAEHLBA"})
                         if (cat(dm).column(latin(t), QStringLiteral("BEZ")) && dm.FieldLength(latin(t), QStringLiteral("BEZ")) < 40)
                             return true;
                     return false;
                 },
                 [](TMain_DM& dm) {
                     for (const char* t : {"ANTBACK", "WZAEHLBA"})
                         if (cat(dm).column(latin(t), QStringLiteral("BEZ")) && dm.FieldLength(latin(t), QStringLiteral("BEZ")) < 40)
                             executeDdlNoCommit(dm.mainDatabase, QStringLiteral("ALTER TABLE %1 ALTER BEZ TYPE VARCHAR(40)").arg(latin(t)));
                     commitStep(dm.mainDatabase, "ANTBACK.BEZ");
                 }});
    // Run numbers of payment files come from a generator that stays above every
    // run number written so far (also by a program that drew max + 1).
    s.push_back({"UEBDTA_LBNR_GEN",
                 [](TMain_DM& dm) {
                     if (!hasTable(dm, "UEBDTA"))
                         return false;
                     if (!cat(dm).generator(QStringLiteral("UEBDTA_LBNR_GEN")))
                         return true;
                     const qint64 hoechste = dm.mainDatabase.scalar(QStringLiteral("select coalesce(max(LBNR), 0) from UEBDTA")).toLongLong();
                     return dm.mainDatabase.genId(QStringLiteral("UEBDTA_LBNR_GEN"), 0) < hoechste;
                 },
                 [](TMain_DM& dm) {
                     Database& db = dm.mainDatabase;
                     if (!cat(dm).generator(QStringLiteral("UEBDTA_LBNR_GEN"))) {
                         executeDdlNoCommit(db, QStringLiteral("CREATE SEQUENCE UEBDTA_LBNR_GEN"));
                         commitStep(db, "UEBDTA_LBNR_GEN");
                     }
                     // A generator is outside transactions: moved once, it stays.
                     const qint64 hoechste = db.scalar(QStringLiteral("select coalesce(max(LBNR), 0) from UEBDTA")).toLongLong();
                     const qint64 jetzt = db.genId(QStringLiteral("UEBDTA_LBNR_GEN"), 0);
                     if (jetzt < hoechste)
                         db.scalar(QStringLiteral("select gen_id(UEBDTA_LBNR_GEN, cast(:N as bigint)) from rdb$database"),
                                   {{QStringLiteral("N"), hoechste - jetzt}});
                 },
                 Art::Daten, "gen_id(UEBDTA_LBNR_GEN, 0) >= (select coalesce(max(LBNR), 0) from UEBDTA)"});
    s.push_back({"SEVERTRAG",
                 [](TMain_DM& dm) {
                     for (const char* t : {"KONTEN", "EIGADR", "VERWALTER", "BANKEN", "BUCHUNG", "OBJEKTE"})
                         if (!hasTable(dm, t))
                             return false;
                     if (!schema::missingStatements(cat(dm), schema::ddlText(QStringLiteral("upgrade/sev_tables.sql"))).isEmpty())
                         return true;
                     for (const char* p : kSevProzeduren)
                         if (!cat(dm).procedure(latin(p)))
                             return true;
                     return dm.mainDatabase.scalar(QStringLiteral("select count(*) from SEVERTRAG_STD where ONR = 0")).toInt() == 0;
                 },
                 [](TMain_DM& dm) {
                     if (!dm.CreateSEVTables(true))
                         throw DbError(QStringLiteral("Die Tabellen der Sondereigentumsverwaltung wurden nicht angelegt."));
                 }});
    // The default terms of special-property contracts are a row the firm could lose.
    s.push_back({"SEVERTRAG_STD ONR 0",
                 [](TMain_DM& dm) {
                     return hasTable(dm, "SEVERTRAG_STD")
                         && dm.mainDatabase.scalar(QStringLiteral("select count(*) from SEVERTRAG_STD where ONR = 0")).toInt() == 0;
                 },
                 [](TMain_DM& dm) {
                     schema::insertSevDefaultTerms(dm.mainDatabase);
                     commitStep(dm.mainDatabase, "SEVERTRAG_STD ONR 0");
                 },
                 Art::Daten, "exists (select 1 from SEVERTRAG_STD where ONR = 0)"});
    s.push_back({"Mail-Kennwoerter",
                 [](TMain_DM& dm) {
                     const KennwortSpalten sp = kennwortSpalten(dm.mainDatabase);
                     return sp.verwalter && (sp.breite < 255 || !mailPasswordsToProtect(dm, sp).empty());
                 },
                 [](TMain_DM& dm) {
                     KennwortSpalten sp = kennwortSpalten(dm.mainDatabase);
                     if (sp.breite < 255) {
                         executeDdlNoCommit(dm.mainDatabase, QStringLiteral("ALTER TABLE VERWALTER ALTER MAILPASSWORT TYPE VARCHAR(255)"));
                         commitStep(dm.mainDatabase, "Mail-Kennwoerter Spalte");
                         sp.breite = 255;
                     }
                     // rows that are plain yet: found again at the next start when cut off
                     const QStringList marken = protectMailPasswords(dm, sp);
                     commitStep(dm.mainDatabase, "Mail-Kennwoerter");
                     // written under the current secret: the next start need not open them
                     schema::rememberMailPasswords(marken);
                     // the plain values stay in the file until it is written anew
                     if (!marken.isEmpty())
                         schema::rememberRewriteDue(dm.mainDatabase.path());
                 },
                 Art::Daten,
                 // Stored passwords are opened to learn under which key they are (the
                 // ones this workstation knows to open are recognised by their marks):
                 // only without any is the step certainly idle.
                 "(select f.RDB$FIELD_LENGTH from RDB$RELATION_FIELDS rf join RDB$FIELDS f on f.RDB$FIELD_NAME = "
                 "rf.RDB$FIELD_SOURCE where rf.RDB$RELATION_NAME = 'VERWALTER' and rf.RDB$FIELD_NAME = 'MAILPASSWORT') >= 255 "
                 "and not exists (select 1 from VERWALTER where MAILPASSWORT <> '') "
                 "and not exists (select 1 from EMAIL_KONTEN where PASS <> '')"});
    s.push_back({"Kontostände der Buchungen", bookingBalancesNeeded, bookingBalances});
    s.push_back({"OBJEKTE.VERWNR",
                 [](TMain_DM& dm) {
                     return hasTable(dm, "OBJEKTE") && hasTable(dm, "VERWALTER")
                         && !cat(dm).constraint(QStringLiteral("FK_OBJEKTE_VERWNR"));
                 },
                 [](TMain_DM& dm) {
                     // Houses of administrators that no longer exist go to the first one.
                     const int n = dm.mainDatabase.execute(QStringLiteral(
                         "update OBJEKTE set VERWNR = (select min(NR) from VERWALTER) "
                         "where VERWNR is not null and not exists (select 1 from VERWALTER v where v.NR = OBJEKTE.VERWNR)"));
                     if (n > 0) {
                         qCWarning(lcSchema) << n << "houses of a missing administrator were assigned to the first one";
                         // Ended hard: the server checks the new reference also against the rows'
                         // old versions, which only a finished transaction lets it drop.
                         FaultPoint::reached("OBJEKTE.VERWNR Zeilen");
                         dm.mainDatabase.commit();
                     }
                     executeDdlNoCommit(dm.mainDatabase, QStringLiteral("ALTER TABLE OBJEKTE ADD CONSTRAINT FK_OBJEKTE_VERWNR "
                                                                        "FOREIGN KEY (VERWNR) REFERENCES VERWALTER (NR)"));
                     commitStep(dm.mainDatabase, "OBJEKTE.VERWNR");
                 }});
    // The booking lists' procedure read every row through the one-booking
    // procedure; now that one asks the lists' procedure. Both bodies are replaced
    // in one transaction, the lists' first (the new one no longer names the other).
    s.push_back({"GET_LAST_BUCHUNG",
                 [](TMain_DM& dm) {
                     return dm.mainDatabase
                         .scalar(QStringLiteral("select 1 from rdb$procedures where rdb$procedure_name = 'GET_LAST_BUCHUNG' "
                                                "and rdb$procedure_source containing 'GET_LAST_BUCHUNG_BNR'"))
                         .isValid();
                 },
                 [](TMain_DM& dm) {
                     schema::installObject(dm.mainDatabase, QStringLiteral("GET_LAST_BUCHUNG"), true, false);
                     schema::installObject(dm.mainDatabase, QStringLiteral("GET_LAST_BUCHUNG_BNR"), true, false);
                     commitStep(dm.mainDatabase, "GET_LAST_BUCHUNG");
                 }});
    // The booking lists' procedure builds its rows in one select per case; an
    // older database keeps the body that read and built them row by row.
    s.push_back({"GET_LAST_BUCHUNG in einer Abfrage",
                 [](TMain_DM& dm) {
                     const QMap<QString, QString> stored = schema::storedBodies(dm.mainDatabase, kBuchungslisten);
                     for (auto it = stored.begin(); it != stored.end(); ++it)
                         if (!schema::bodyIsCurrent(it.key(), it.value()))
                             return true;
                     return false;
                 },
                 [](TMain_DM& dm) {
                     if (schema::redefineChangedObjects(dm.mainDatabase, kBuchungslisten) > 0)
                         commitStep(dm.mainDatabase, "GET_LAST_BUCHUNG in einer Abfrage");
                 }});
    // Application locks: the key on SATZ lets the insert itself take a lock.
    s.push_back({"DOMVLOCK.SATZ",
                 [](TMain_DM& dm) { return hasTable(dm, "DOMVLOCK") && !cat(dm).constraint(QStringLiteral("PK_DOMVLOCK")); },
                 [](TMain_DM& dm) {
                     Database& db = dm.mainDatabase;
                     // Rows without a bank and repeated rows would refuse the key; one row per bank stays.
                     int n = db.execute(QStringLiteral("delete from DOMVLOCK where SATZ is null"));
                     n += db.execute(QStringLiteral("delete from DOMVLOCK a where exists (select 1 from DOMVLOCK b "
                                                    "where b.SATZ = a.SATZ and b.RDB$DB_KEY > a.RDB$DB_KEY)"));
                     // Ended hard: the key is checked against the rows' old versions too.
                     if (n > 0)
                         db.commit();
                     executeDdlNoCommit(db, QStringLiteral("ALTER TABLE DOMVLOCK ALTER SATZ SET NOT NULL"));
                     executeDdlNoCommit(db, QStringLiteral("ALTER TABLE DOMVLOCK ADD CONSTRAINT PK_DOMVLOCK PRIMARY KEY (SATZ)"));
                     commitStep(db, "DOMVLOCK.SATZ");
                 }});
    // A lock records the attachment that took it, so that the lock of a crashed
    // workstation is free for the others. Rows of an older version have no owner
    // and count as free.
    s.push_back({"DOMVLOCK.ATTACHMENT_ID",
                 [](TMain_DM& dm) {
                     return hasTable(dm, "DOMVLOCK") && !cat(dm).column(QStringLiteral("DOMVLOCK"), QStringLiteral("ATTACHMENT_ID"));
                 },
                 [](TMain_DM& dm) {
                     addMissingColumns(dm, QStringLiteral("DOMVLOCK"), {{"ATTACHMENT_ID", "BIGINT DEFAULT CURRENT_CONNECTION"}});
                     commitStep(dm.mainDatabase, "DOMVLOCK.ATTACHMENT_ID");
                 }});
    // The first date of a graduated rent is numbered like the nine after it.
    s.push_back({"BEWOHNER.MIETDATUM1",
                 [](TMain_DM& dm) {
                     return cat(dm).column(QStringLiteral("BEWOHNER"), QStringLiteral("MIETDATUM"))
                         && !cat(dm).column(QStringLiteral("BEWOHNER"), QStringLiteral("MIETDATUM1"));
                 },
                 [](TMain_DM& dm) {
                     executeDdlNoCommit(dm.mainDatabase, QStringLiteral("ALTER TABLE BEWOHNER ALTER MIETDATUM TO MIETDATUM1"));
                     commitStep(dm.mainDatabase, "BEWOHNER.MIETDATUM1");
                 }});
    // A DATEV client chooses the files of its export; clients of an older
    // version get the DATEV format (the column is empty for them).
    s.push_back(columnsStep("DATEVMAN.DATEIFORMAT", "DATEVMAN", {{"DATEIFORMAT", "SMALLINT DEFAULT 0"}}));
    // The direct-debit list and its count read the positions of one collecting
    // account at a time through an index of their own (receivables.sql); the
    // list's body is replaced with the other lists' below.
    s.push_back({"Index der Lastschriften",
                 [](TMain_DM& dm) {
                     for (const char* c : {"LASTBANK", "LASTERZEUGT", "OPNR", "OPBETRAG", "SPLITNR"})
                         if (!cat(dm).column(QStringLiteral("BUCHUNG"), latin(c)))
                             return false;
                     if (!cat(dm).index(QStringLiteral("IDX_BUCHUNG_LASTSCHRIFT")))
                         return true;
                     const QMap<QString, QString> stored = schema::storedBodies(dm.mainDatabase, kLastschriftZaehlung);
                     return !stored.isEmpty() && !schema::bodyIsCurrent(stored.firstKey(), stored.first());
                 },
                 [](TMain_DM& dm) {
                     if (!cat(dm).index(QStringLiteral("IDX_BUCHUNG_LASTSCHRIFT")))
                         for (const QString& st : schema::scriptStatements(schema::ddlText(QStringLiteral("receivables.sql"))))
                             if (schema::scriptObject(st).names.contains(QStringLiteral("IDX_BUCHUNG_LASTSCHRIFT")))
                                 executeDdlNoCommit(dm.mainDatabase, st);
                     schema::redefineChangedObjects(dm.mainDatabase, kLastschriftZaehlung);
                     commitStep(dm.mainDatabase, "Index der Lastschriften");
                 }});
    // The index the open-items list finds its items by (an older database lacks
    // it); its one definition is the baseline's.
    s.push_back({"IDX_BUCHUNG_OFFEN",
                 [](TMain_DM& dm) { return hasTable(dm, "BUCHUNG") && !cat(dm).index(QStringLiteral("IDX_BUCHUNG_OFFEN")); },
                 [](TMain_DM& dm) {
                     ausGrundschema(dm, "accounting.sql", schema::ScriptObject::Index, "IDX_BUCHUNG_OFFEN");
                     commitStep(dm.mainDatabase, "IDX_BUCHUNG_OFFEN");
                 }});
    // A Swiss bank account keeps its QR-IBAN beside its IBAN for the QR-bill.
    s.push_back(columnsStep("BANKEN.QRIBAN", "BANKEN", {{"QRIBAN", "VARCHAR(21)"}}));
    // Owners' meetings: the ballot rows name items and participants by their 32-bit
    // identities, and a meeting's rows go with it (settlements.sql). Rows that a
    // deleted meeting, item or participant left behind would be taken over by the
    // next meeting of that number; they go first.
    s.push_back({"Versammlungen Schluessel",
                 [](TMain_DM& dm) {
                     for (const char* t : {"VERSAMMLUNG", "VERTHEMEN", "VEREIG", "VERERG"})
                         if (!hasTable(dm, t))
                             return false;
                     return !dm.FieldTypeIs(QStringLiteral("VERERG"), QStringLiteral("THEMAID"), 8)
                         || !dm.FieldTypeIs(QStringLiteral("VERERG"), QStringLiteral("EIGID"), 8)
                         || !cat(dm).constraint(QStringLiteral("FK_VERERG_VEREIG"));
                 },
                 [](TMain_DM& dm) {
                     Database& db = dm.mainDatabase;
                     int n = db.execute(QStringLiteral("delete from VERTHEMEN t where not exists (select 1 from VERSAMMLUNG v "
                                                       "where v.ONR = t.ONR and v.VERNR = t.VERNR)"));
                     n += db.execute(QStringLiteral("delete from VEREIG t where not exists (select 1 from VERSAMMLUNG v "
                                                    "where v.ONR = t.ONR and v.VERNR = t.VERNR)"));
                     n += db.execute(QStringLiteral("delete from VERERG e where not exists (select 1 from VERTHEMEN t where t.ID = e.THEMAID) "
                                                    "or not exists (select 1 from VEREIG p where p.NR = e.EIGID)"));
                     if (n > 0) {
                         qCWarning(lcSchema) << n << "rows of deleted owners' meetings removed";
                         // Ended hard: the new references are checked against the rows' old versions too.
                         db.commit();
                     }
                     for (const char* c : {"THEMAID", "EIGID"})
                         if (!dm.FieldTypeIs(QStringLiteral("VERERG"), latin(c), 8))
                             executeDdlNoCommit(db, QStringLiteral("ALTER TABLE VERERG ALTER %1 TYPE INTEGER").arg(latin(c)));
                     for (const QString& st : schema::scriptStatements(schema::ddlText(QStringLiteral("settlements.sql"))))
                         for (const char* k : {"FK_VERTHEMEN_VERSAMMLUNG", "FK_VEREIG_VERSAMMLUNG", "FK_VERERG_VERTHEMEN", "FK_VERERG_VEREIG"})
                             if (st.contains(latin(k)) && !cat(dm).constraint(latin(k)))
                                 executeDdlNoCommit(db, st);
                     commitStep(db, "Versammlungen Schluessel");
                 }});
    s.push_back({"Prozeduren und Trigger",
                 [](TMain_DM& dm) { return !schema::missingObjects(cat(dm)).empty(); },
                 [](TMain_DM& dm) { schema::installMissingObjects(dm.mainDatabase, cat(dm)); }});
    // Changed bodies of the list procedures replace those an older database keeps.
    s.push_back({"Prozeduren der Listen",
                 [](TMain_DM& dm) {
                     const QMap<QString, QString> stored = schema::storedBodies(dm.mainDatabase, kNeuGefassteProzeduren);
                     for (auto it = stored.begin(); it != stored.end(); ++it)
                         if (!schema::bodyIsCurrent(it.key(), it.value()))
                             return true;
                     return false;
                 },
                 [](TMain_DM& dm) {
                     if (schema::redefineChangedObjects(dm.mainDatabase, kNeuGefassteProzeduren) > 0)
                         commitStep(dm.mainDatabase, "Prozeduren der Listen");
                 }});
    s.push_back({"Regeln der Hauskopie",
                 [](TMain_DM& dm) {
                     const QMap<QString, QString> stored = schema::storedBodies(dm.mainDatabase, kHauskopieRegeln);
                     for (auto it = stored.begin(); it != stored.end(); ++it)
                         if (!schema::bodyIsCurrent(it.key(), it.value()))
                             return true;
                     return false;
                 },
                 [](TMain_DM& dm) {
                     if (schema::redefineChangedObjects(dm.mainDatabase, kHauskopieRegeln) > 0)
                         commitStep(dm.mainDatabase, "Regeln der Hauskopie");
                 }});
    // The staff and company counts of the overview count half-open periods; an
    // older database keeps the closed ones (and the overview's longer body) until
    // its bodies are replaced.
    s.push_back({"CRM Prozeduren",
                 [](TMain_DM& dm) {
                     const QMap<QString, QString> stored = schema::storedBodies(dm.mainDatabase, kCrmZaehlungen);
                     for (auto it = stored.begin(); it != stored.end(); ++it)
                         if (!schema::bodyIsCurrent(it.key(), it.value()))
                             return true;
                     return false;
                 },
                 [](TMain_DM& dm) {
                     if (schema::redefineChangedObjects(dm.mainDatabase, kCrmZaehlungen) > 0)
                         commitStep(dm.mainDatabase, "CRM Prozeduren");
                 }});
    return s;
}

// Raised when a step's condition or work changes while its name and the schema
// files stay as they are: databases that a full check found complete are then
// checked in full once more.
constexpr int kSchrittStand = 1;

// The key under which a full check that found nothing to do is remembered: the
// catalogue's fingerprint, the schema files and the steps of this program.
QString pruefSchluessel(Database& db, const std::vector<Step>& steps)
{
    static const QString programm = [&steps] {
        const QString dateien = schema::ddlFilesHash();
        if (dateien.isEmpty())
            return QString();
        QStringList teile{QString::number(kSchrittStand), dateien};
        for (const Step& step : steps)
            teile << QString::fromLatin1(step.name) + (step.art == Art::Daten ? QStringLiteral(":D") : QStringLiteral(":S"));
        return teile.join(u'|');
    }();
    if (programm.isEmpty())
        return {};
    QString katalog;
    try {
        katalog = schema::catalogueFingerprint(db);
    } catch (const DbError& e) {
        qCWarning(lcSchema) << "catalogue fingerprint:" << e.message();
    }
    if (katalog.isEmpty())
        return {};
    return QString::fromLatin1(
        QCryptographicHash::hash((katalog + u'|' + programm).toUtf8(), QCryptographicHash::Sha1).toHex());
}

// The data steps' conditions in one select: per step whether its rows are
// certainly as they should be. Nothing is known (all false) when the select
// fails, e.g. on a database that lacks one of the tables.
std::vector<bool> datenInOrdnung(Database& db, const std::vector<Step>& steps)
{
    static const QString sql = [&steps] {
        QStringList spalten;
        for (const Step& step : steps)
            if (step.inOrdnung)
                spalten << QStringLiteral("case when %1 then 1 else 0 end").arg(QString::fromLatin1(step.inOrdnung));
        return spalten.isEmpty() ? QString()
                                 : QStringLiteral("select %1 from RDB$DATABASE").arg(spalten.join(QStringLiteral(", ")));
    }();
    std::vector<bool> inOrdnung(steps.size(), false);
    if (sql.isEmpty())
        return inOrdnung;
    try {
        Query q(db, sql);
        q.exec();
        if (q.next()) {
            int spalte = 0;
            for (std::size_t i = 0; i < steps.size(); ++i)
                if (steps[i].inOrdnung)
                    inOrdnung[i] = q.value(spalte++).toInt() == 1;
        }
        q.close();
    } catch (const DbError& e) {
        qCDebug(lcSchema) << "data steps asked one by one:" << e.message();
        return std::vector<bool>(steps.size(), false);
    }
    return inOrdnung;
}

const std::vector<Step>& upgradeSchritte()
{
    static const std::vector<Step> steps = startupSteps();
    return steps;
}

}

TMain_DM::UpgradeFragen TMain_DM::upgradeFragenStellen(Database& db)
{
    const std::vector<Step>& steps = upgradeSchritte();
    UpgradeFragen f;
    // A catalogue that a full check of this program found complete lacks nothing
    // the schema steps make; the data steps still run.
    f.schluessel = pruefSchluessel(db, steps);
    f.geprueft = schema::fullCheckKnown(f.schluessel);
    // On a known catalogue only the data steps are left; one select tells which
    // of them certainly have nothing to do (until a step has run: its rows can
    // change what a later one finds).
    f.inOrdnung = f.geprueft ? datenInOrdnung(db, steps) : std::vector<bool>(steps.size(), false);
    return f;
}

void TMain_DM::UpgradeSchema()
{
    SchemaUpgradeFehler.clear();
    SchemaSchritteGeprueft = false;
    std::optional<UpgradeFragen> vorab = std::exchange(UpgradeFragenVorab, std::nullopt);
    if (!mainDatabase.isConnected())
        return;
    schema::ActiveCatalogue catalogue(mainDatabase);
    const std::vector<Step>& steps = upgradeSchritte();
    const UpgradeFragen fragen = vorab ? std::move(*vorab) : upgradeFragenStellen(mainDatabase);
    const QString& schluessel = fragen.schluessel;
    const bool geprueft = fragen.geprueft;
    SchemaSchritteGeprueft = !geprueft;
    bool vollstaendig = true;
    bool gelaufen = false;
    QStringList failed;
    QStringList texts;
    const std::vector<bool>& inOrdnung = fragen.inOrdnung;
    // Each step stands on its own: a failing one is undone and skipped, the
    // others still run; the next start tries the failed one again.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& step = steps[i];
        if ((geprueft && step.art == Art::Schema) || (inOrdnung[i] && !gelaufen))
            continue;
        try {
            if (!step.needed(*this))
                continue;
            gelaufen = true;
            step.run(*this);
        } catch (const Aufgeschoben&) {
            vollstaendig = false;
        } catch (const DbError& e) {
            // Nothing of the failing transaction stays; the user learns that the
            // program runs on an incomplete schema, and the next start goes on from here.
            try {
                mainDatabase.rollbackRetaining();
            } catch (const DbError&) {
            }
            schema::Catalogue::invalidateAll(mainDatabase);
            qCWarning(lcSchema) << "upgrade step" << step.name << "failed:" << e.message();
            failed << u'"' + QString::fromLatin1(step.name) + u'"';
            texts << QString::fromLatin1(step.name) + QStringLiteral(": ") + e.message();
        }
    }
    // Remembered only when the full check found nothing to do: after a step ran,
    // the next start checks the result in full once more.
    if (!geprueft && vollstaendig && !gelaufen && failed.isEmpty())
        schema::rememberFullCheck(schluessel);
    if (failed.isEmpty())
        return;
    SchemaUpgradeFehler = texts.join(u'\r');
    // One message for the whole run, naming every step that did not succeed.
    MsgDlg(QStringLiteral("Die Datenbankstruktur konnte nicht vollständig aktualisiert werden (%1 %2). "
                          "Einige Funktionen stehen deshalb nicht zur Verfügung.\r\r%3")
               .arg(failed.size() == 1 ? QStringLiteral("Schritt") : QStringLiteral("Schritte"), failed.join(QStringLiteral(", ")),
                    texts.join(u'\r')),
           MsgKind::Error, MsgButton::OK);
}

}

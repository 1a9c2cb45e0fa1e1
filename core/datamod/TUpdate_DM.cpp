#include "core/datamod/TUpdate_DM.h"

#include "core/CommandRegistry.h"
#include "core/Gbak.h"
#include "core/Messages.h"
#include "core/ShellUtils.h"
#include "core/report/ReportLayout.h"
#include "core/Passwords.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/schema/Catalogue.h"
#include "core/schema/InstalledObjects.h"
#include "core/schema/SchemaScripts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <cmath>

Q_LOGGING_CATEGORY(lcImport, "domv.import")

namespace domv {

TUpdate_DM* Update_DM = nullptr;

const QString TUpdate_DM::kFehlerText = QStringLiteral(
    "Ein Fehler ist aufgetreten. Die Daten aus der früheren Version konnten nicht übernommen werden.\r\rFehler: ");

namespace {

const QDate kDefaultDate(1990, 1, 1);

QString L(const char* s)
{
    return QString::fromLatin1(s);
}

// ---- The current schema as the baseline scripts define it ----------------
// The stages add what an earlier version lacks with the definitions of a new
// database, so that an imported database ends with the same column types.
struct Baseline {
    QHash<QString, QHash<QString, QString>> columns; // table -> column -> definition
    QHash<QString, QStringList> columnOrder;
    QStringList tables;
    QHash<QString, QString> createTable;
    QHash<QString, QStringList> constraints; // ALTER TABLE ... ADD CONSTRAINT of the table
    QHash<QString, QString> generators;
    QHash<QString, QString> triggers;
    QList<std::pair<QString, QString>> indexes; // name, statement
};

QString stripInlineComments(QString s)
{
    static const QRegularExpression comment(QStringLiteral("--[^\n]*"));
    return s.remove(comment);
}

QStringList topLevelClauses(const QString& body)
{
    QStringList out;
    int depth = 0;
    bool quoted = false;
    QString cur;
    for (QChar c : body) {
        if (c == u'\'')
            quoted = !quoted;
        if (!quoted) {
            if (c == u'(')
                ++depth;
            else if (c == u')')
                --depth;
            else if (c == u',' && depth == 0) {
                out << cur.trimmed();
                cur.clear();
                continue;
            }
        }
        cur += c;
    }
    if (!cur.trimmed().isEmpty())
        out << cur.trimmed();
    return out;
}

void noteColumn(Baseline& b, const QString& table, const QString& clause)
{
    const QString c = clause.simplified();
    const int sp = c.indexOf(u' ');
    if (sp < 0)
        return;
    QString name = c.left(sp);
    name.remove(u'"');
    name = name.toUpper();
    if (name == QStringLiteral("CONSTRAINT") || name == QStringLiteral("PRIMARY") || name == QStringLiteral("UNIQUE")
        || name == QStringLiteral("FOREIGN") || name == QStringLiteral("CHECK"))
        return;
    if (!b.columns[table].contains(name))
        b.columnOrder[table] << name;
    b.columns[table].insert(name, c.mid(sp + 1));
}

const Baseline& baseline()
{
    static const Baseline b = [] {
        Baseline b;
        static const QRegularExpression addHead(QStringLiteral("^ALTER\\s+TABLE\\s+\"?(\\w+)\"?\\s+ADD\\s+"),
                                                QRegularExpression::CaseInsensitiveOption);
        for (const QString& f : schema::baselineFiles()) {
            for (const QString& raw : schema::scriptStatements(schema::ddlText(f))) {
                const QString stmt = stripInlineComments(raw).trimmed();
                const schema::ScriptObject o = schema::scriptObject(stmt);
                const QString name = o.names.value(0).toUpper();
                switch (o.kind) {
                case schema::ScriptObject::Table: {
                    b.tables << name;
                    b.createTable.insert(name, stmt);
                    const qsizetype open = stmt.indexOf(u'(');
                    const qsizetype close = stmt.lastIndexOf(u')');
                    for (const QString& clause : topLevelClauses(stmt.mid(open + 1, close - open - 1)))
                        noteColumn(b, name, clause);
                    break;
                }
                case schema::ScriptObject::Columns: {
                    const auto m = addHead.match(stmt);
                    if (!m.hasMatch())
                        break;
                    for (QString clause : topLevelClauses(stmt.mid(m.capturedEnd()))) {
                        clause.remove(QRegularExpression(QStringLiteral("^ADD\\s+"), QRegularExpression::CaseInsensitiveOption));
                        noteColumn(b, o.table.toUpper(), clause);
                    }
                    break;
                }
                case schema::ScriptObject::Constraint:
                    b.constraints[o.table.toUpper()] << stmt;
                    break;
                case schema::ScriptObject::Generator:
                    b.generators.insert(name, stmt);
                    break;
                case schema::ScriptObject::Trigger:
                    b.triggers.insert(name, raw);
                    break;
                case schema::ScriptObject::Index:
                    b.indexes.append({name, stmt});
                    break;
                default:
                    break;
                }
            }
        }
        return b;
    }();
    return b;
}

// The type of a definition without default, NOT NULL and check.
QString typeOnly(const QString& def)
{
    static const QRegularExpression tail(QStringLiteral("\\s+(DEFAULT|NOT\\s+NULL|CHECK|COMPUTED)\\b.*$"),
                                         QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return QString(def).remove(tail).trimmed();
}

bool notNull(const QString& def)
{
    static const QRegularExpression nn(QStringLiteral("\\bNOT\\s+NULL\\b"), QRegularExpression::CaseInsensitiveOption);
    return nn.match(def).hasMatch();
}

QString withoutNotNull(const QString& def)
{
    static const QRegularExpression nn(QStringLiteral("\\s*\\bNOT\\s+NULL\\b"), QRegularExpression::CaseInsensitiveOption);
    return QString(def).remove(nn);
}

bool hasDefault(const QString& def)
{
    return def.contains(QStringLiteral("DEFAULT"), Qt::CaseInsensitive);
}

// Value that fills a new required column of existing rows.
QString zeroFor(const QString& type)
{
    const QString t = type.toUpper();
    if (t.startsWith(QStringLiteral("VARCHAR")) || t.startsWith(QStringLiteral("CHAR")) || t == QStringLiteral("T_YESNO"))
        return QStringLiteral("''");
    if (t.startsWith(QStringLiteral("DATE")) || t.startsWith(QStringLiteral("TIMESTAMP")) || t.startsWith(QStringLiteral("BLOB")))
        return {};
    return QStringLiteral("0");
}

using Rows = QList<QVariantMap>;

Rows rows(Database& db, const QString& sql, const SqlParams& p = {})
{
    Query q(db, sql);
    q.bind(p);
    q.exec();
    Rows out;
    while (q.next()) {
        QVariantMap r;
        for (int i = 0; i < q.columnCount(); ++i)
            r.insert(q.columnName(i).trimmed().toUpper(), q.value(i));
        out << r;
    }
    q.close();
    return out;
}

// The stage's statements on the main connection; the catalogue is asked through
// the data module, DDL goes through the schema code.
class Stufe {
public:
    Stufe(TMain_DM& dm, TUpdate_DM& up) : dm(dm), db(dm.mainDatabase), up(up) {}
    TMain_DM& dm;
    Database& db;
    TUpdate_DM& up;

    void commit() { db.commitRetaining(); }
    void step() { up.StepImportProgress(); }
    bool table(const char* t) { return dm.TableExists(L(t)); }
    bool has(const char* t, const char* c) { return dm.FieldExists(L(t), L(c)); }
    void sql(const QString& s, const SqlParams& p = {}) { db.execute(s, p); }
    void ddl(const QString& s) { schema::executeDdlNoCommit(db, s); }

    // Adds those of the columns that the table lacks, with their definitions of a
    // new database; a required column is filled before it becomes NOT NULL.
    bool add(const char* table, const QStringList& cols)
    {
        const QString t = L(table);
        if (!dm.TableExists(t))
            return false;
        const auto& defs = baseline().columns.value(t);
        QStringList clauses;
        QStringList required;
        for (const QString& c : cols) {
            if (dm.FieldExists(t, c))
                continue;
            if (!defs.contains(c)) {
                qCWarning(lcImport) << "no definition of" << t << c;
                continue;
            }
            const QString def = defs.value(c);
            if (notNull(def) && !hasDefault(def)) {
                clauses << QStringLiteral("ADD %1 %2").arg(c, withoutNotNull(def));
                required << c;
            } else {
                clauses << QStringLiteral("ADD %1 %2").arg(c, def);
            }
        }
        if (clauses.isEmpty())
            return false;
        ddl(QStringLiteral("ALTER TABLE %1 %2").arg(t, clauses.join(QStringLiteral(", "))));
        commit();
        for (const QString& c : required) {
            const QString zero = zeroFor(typeOnly(defs.value(c)));
            if (!zero.isEmpty())
                sql(QStringLiteral("update %1 set %2 = %3 where %2 is null").arg(t, c, zero));
            commit();
            ddl(QStringLiteral("ALTER TABLE %1 ALTER %2 SET NOT NULL").arg(t, c));
            commit();
        }
        return true;
    }
    bool add(const char* table, const char* col) { return add(table, {L(col)}); }
    // A column that the rows get a value in right after it was added.
    void addFill(const char* table, const char* col, const QString& value)
    {
        if (add(table, col)) {
            sql(QStringLiteral("update %1 set %2 = %3").arg(L(table), L(col), value));
            commit();
        }
    }
    static QStringList numbered(const char* prefix, int from, int to)
    {
        QStringList out;
        for (int i = from; i <= to; ++i)
            out << L(prefix) + QString::number(i);
        return out;
    }
    // The column's type becomes that of a new database.
    void alterType(const char* table, const char* col)
    {
        const QString def = baseline().columns.value(L(table)).value(L(col));
        if (def.isEmpty() || !has(table, col))
            return;
        ddl(QStringLiteral("ALTER TABLE %1 ALTER %2 TYPE %3").arg(L(table), L(col), typeOnly(def)));
        commit();
    }
    // A type the server cannot alter in place (text to number): a new column takes
    // the converted values and the old name; a text that is no number becomes NULL.
    void convertType(const char* table, const char* col)
    {
        const QString t = L(table), c = L(col);
        const QString type = typeOnly(baseline().columns.value(t).value(c));
        if (type.isEmpty() || !has(table, col))
            return;
        ddl(QStringLiteral("ALTER TABLE %1 ADD %2_1 %3").arg(t, c, type));
        commit();
        sql(QStringLiteral("update %1 set %2_1 = iif(trim(%2) similar to '[0-9]{1,9}', cast(trim(%2) as %3), null)").arg(t, c, type));
        commit();
        ddl(QStringLiteral("ALTER TABLE %1 DROP %2").arg(t, c));
        commit();
        ddl(QStringLiteral("ALTER TABLE %1 ALTER %2_1 TO %2").arg(t, c));
        commit();
    }
    // Creates a table with its keys as a new database has it; references to
    // tables that do not exist yet are left for the completion at the end.
    bool create(const char* table)
    {
        const QString t = L(table);
        if (dm.TableExists(t))
            return false;
        const QString stmt = baseline().createTable.value(t);
        if (stmt.isEmpty())
            throw DbError(QStringLiteral("Die Tabelle %1 ist unbekannt.").arg(t));
        ddl(stmt);
        commit();
        constraints(t);
        return true;
    }
    void constraints(const QString& t)
    {
        static const QRegularExpression ref(QStringLiteral("REFERENCES\\s+\"?(\\w+)\"?"), QRegularExpression::CaseInsensitiveOption);
        schema::Catalogue* cat = schema::activeCatalogue(db);
        for (const QString& c : baseline().constraints.value(t)) {
            const schema::ScriptObject o = schema::scriptObject(c);
            if (cat->constraint(o.names.value(0)))
                continue;
            const auto m = ref.match(c);
            if (m.hasMatch() && !dm.TableExists(m.captured(1).toUpper()))
                continue;
            ddl(c);
            commit();
        }
    }
    void generator(const char* name)
    {
        if (schema::activeCatalogue(db)->generator(L(name)))
            return;
        const QString stmt = baseline().generators.value(L(name));
        ddl(stmt.isEmpty() ? QStringLiteral("CREATE SEQUENCE %1").arg(L(name)) : stmt);
        commit();
    }
    void trigger(const char* name)
    {
        const QString n = L(name);
        for (const schema::InstalledObject& o : schema::installedObjects())
            if (n == QLatin1String(o.name)) {
                schema::installObject(db, n, schema::activeCatalogue(db)->trigger(n));
                return;
            }
        if (schema::activeCatalogue(db)->trigger(n))
            return;
        ddl(baseline().triggers.value(n));
        commit();
    }
    // The default rows of a new database for the table.
    void seed(const char* table)
    {
        static const QRegularExpression ins(QStringLiteral("^INSERT\\s+INTO\\s+\"?(\\w+)\"?"), QRegularExpression::CaseInsensitiveOption);
        for (const QString& st : schema::scriptStatements(schema::ddlText(QStringLiteral("seed_core.sql")))) {
            const auto m = ins.match(st.trimmed());
            if (m.hasMatch() && m.captured(1).toUpper() == L(table))
                sql(st);
        }
        commit();
    }
    int length(const char* t, const char* c) { return dm.FieldLength(L(t), L(c)); }
    int fieldType(const char* t, const char* c)
    {
        return db
            .scalar(QStringLiteral("select fs.rdb$field_type from rdb$relation_fields f left join rdb$fields fs on "
                                   "fs.rdb$field_name = f.rdb$field_source where f.rdb$relation_name = :T and "
                                   "f.rdb$field_name = :F"),
                    {{QStringLiteral("T"), L(t)}, {QStringLiteral("F"), L(c)}})
            .toInt();
    }

    // Everything of a new database that the imported one still lacks: tables,
    // columns, generators and keys; the program reads all of them.
    void complete()
    {
        const Baseline& b = baseline();
        for (const QString& t : b.tables)
            if (!dm.TableExists(t)) {
                ddl(b.createTable.value(t));
                commit();
            }
        for (const QString& t : b.tables) {
            QStringList missing;
            for (const QString& c : b.columnOrder.value(t))
                if (!dm.FieldExists(t, c))
                    missing << c;
            if (!missing.isEmpty())
                add(t.toLatin1().constData(), missing);
        }
        for (auto it = b.generators.begin(); it != b.generators.end(); ++it)
            generator(it.key().toLatin1().constData());
        for (const QString& t : b.tables)
            constraints(t);
        for (const auto& [name, stmt] : b.indexes)
            if (!schema::activeCatalogue(db)->index(name)) {
                ddl(stmt);
                commit();
            }
    }
};

}

TUpdate_DM::TUpdate_DM(TMain_DM& dm) : m_dm(dm), m_db(dm.mainDatabase) {}

void TUpdate_DM::StepImportProgress()
{
    ++Fortschritte;
    if (Fortschritt)
        Fortschritt();
}

// ---- Row conversions -------------------------------------------------------

void TUpdate_DM::AppendTemplateFile(const QString& FileName, const QString& Bezeichnung, int TreeIndex, const QString& Zusatz)
{
    QFile f(FileName);
    if (!f.exists())
        return;
    QVariant folder = m_db.scalar(QStringLiteral("select first 1 tree_idx from dokumentvorlagen where tree_idx = :T"),
                                  {{QStringLiteral("T"), TreeIndex}});
    if (folder.isNull())
        folder = m_db.scalar(QStringLiteral("select min(tree_idx) as tree_idx from dokumentvorlagen"));
    if (folder.isNull())
        return;
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Die Vorlage %1 kann nicht gelesen werden: %2").arg(FileName, f.errorString()));
    const QByteArray bytes = f.readAll();
    m_db.execute(QStringLiteral("insert into DOKUMENTVORLAGEN (NR, BEZEICHNUNG, ZUSATZ, TREE_IDX, DATUMZEIT, DATEI) "
                                "values (:NR, :B, :Z, :T, :D, :DATEI)"),
                 {{QStringLiteral("NR"), m_dm.GenID(QStringLiteral("DOKUMENTVORLAGEN_GEN"), 1)},
                  {QStringLiteral("B"), Bezeichnung},
                  {QStringLiteral("Z"), Zusatz},
                  {QStringLiteral("T"), folder},
                  {QStringLiteral("D"), QDateTime::currentDateTime()},
                  {QStringLiteral("DATEI"), bytes}});
    m_db.commitRetaining();
}

void TUpdate_DM::AppendStaffelVZ(const QVariantMap& Zeile, int Position, const QString& AmountColumn,
                                 const QString& OldAmountColumn, const QString& BeginColumn, const QString& OldDateColumn,
                                 const QString& DateColumn)
{
    const double neu = Zeile.value(AmountColumn.toUpper()).toDouble();
    const double alt = Zeile.value(OldAmountColumn.toUpper()).toDouble();
    if (neu == 0 && alt == 0)
        return;
    const QDate d = Zeile.value(DateColumn.toUpper()).toDate();
    const QDate da = Zeile.value(OldDateColumn.toUpper()).toDate();
    const QDate b = Zeile.value(BeginColumn.toUpper()).toDate();
    QDate datum1, datum2;
    if (!d.isValid() && !da.isValid()) {
        datum1 = b.isValid() ? b : kDefaultDate;
        datum2 = datum1.addDays(-1);
    } else if (!d.isValid()) {
        datum1 = (b.isValid() && b >= da) ? b : da.addDays(1);
        datum2 = da;
    } else if (!da.isValid()) {
        datum1 = d;
        const QDate beginn = b.isValid() ? b : kDefaultDate;
        datum2 = datum1 >= beginn ? beginn : datum1.addDays(-1);
    } else {
        datum1 = d;
        datum2 = d >= da ? da : datum1.addDays(-1);
    }
    SqlParams p{{QStringLiteral("ONR"), Zeile.value(QStringLiteral("ONR"))},
                {QStringLiteral("KNR"), Zeile.value(QStringLiteral("KNR"))},
                {QStringLiteral("ZPOS"), Position},
                {QStringLiteral("B1"), neu},
                {QStringLiteral("D1"), datum1},
                {QStringLiteral("B2"), alt != 0 ? QVariant(alt) : QVariant()},
                {QStringLiteral("D2"), alt != 0 ? QVariant(datum2) : QVariant()}};
    m_db.execute(QStringLiteral("insert into STAFFELVZ (ONR, KNR, ZPOS, BETRAG1, DATUM1, BETRAG2, DATUM2) "
                                "values (:ONR, :KNR, :ZPOS, :B1, :D1, :B2, :D2)"),
                 p);
    if (++StaffelVZOhneCommit > 500) {
        m_db.commitRetaining();
        StaffelVZOhneCommit = 0;
    }
}

void TUpdate_DM::AppendHDBuch(int Kind, int BNR, const QDate& Date, double Amount)
{
    try {
        SqlParams p{{QStringLiteral("NR"), m_dm.GenID(QStringLiteral("HDBUCH_NR_GEN"), 1)},
                    {QStringLiteral("BNR"), BNR},
                    {QStringLiteral("ART"), Kind},
                    {QStringLiteral("BETRAG"), Amount}};
        if (Kind < 3) {
            // the month of the posting, February to its real last day
            const QDate von(Date.year(), Date.month(), 1);
            p.insert(QStringLiteral("TEXT"), QStringLiteral("Art der Tätigkeit"));
            p.insert(QStringLiteral("VON"), von);
            p.insert(QStringLiteral("BIS"), von.addMonths(1).addDays(-1));
            p.insert(QStringLiteral("LIEF"), QVariant());
        } else {
            p.insert(QStringLiteral("TEXT"), QStringLiteral("Art der Leistung"));
            p.insert(QStringLiteral("VON"), QVariant());
            p.insert(QStringLiteral("BIS"), QVariant());
            p.insert(QStringLiteral("LIEF"), KontaktKNR);
        }
        m_db.execute(QStringLiteral("insert into HDBUCH (NR, BNR, ART, BETRAG, BETRAG_GES, BETRAG_MATERIAL, TEXT, VON, BIS, "
                                    "LIEFKNR) values (:NR, :BNR, :ART, :BETRAG, 0, 0, :TEXT, :VON, :BIS, :LIEF)"),
                     p);
    } catch (const DbError& e) {
        qCWarning(lcImport) << "household-service part of booking" << BNR << "skipped:" << e.message();
    }
}

// ---- Stage 1: what version 7 lacks of the household services, resolutions
// and special-property management ------------------------------------------

bool TUpdate_DM::UpgradeImportStage1()
{
    schema::ActiveCatalogue catalogue(m_db);
    Stufe s(m_dm, *this);
    // 1 VAT rates with four decimals
    {
        const int scale = std::abs(m_db
                                       .scalar(QStringLiteral(
                                           "select fs.rdb$field_scale as nk from rdb$relation_fields f left join rdb$fields fs "
                                           "on fs.rdb$field_name = f.rdb$field_source where f.rdb$relation_name = 'STATUS' "
                                           "and f.rdb$field_name='MWSTSATZ1'"))
                                       .toInt());
        if (scale != 4)
            for (int i = 1; i <= 10; ++i)
                s.alterType("STATUS", QByteArray("MWSTSATZ" + QByteArray::number(i)).constData());
    }
    s.step();
    // 2
    for (const char* t : {"NACHWEIS", "TERMINE"})
        if (s.has(t, "DOKUMENT") && s.length(t, "DOKUMENT") <= 199)
            s.alterType(t, "DOKUMENT");
    s.step();
    // 3
    s.add("KONTEN", "SEVKNR");
    s.add("STAMMKTO", "SEVKNR");
    s.add("BUCHUNG", {L("SEVKNR"), L("SEVJAHRMONAT")});
    s.step();
    // 4
    for (const char* c : {"SERVICENEU", "ISTBUCHHALTUNG", "ABRNACHKOMMASTELLEN", "HD_TAETIGKEIT", "HD_DIENSTLEISTUNG",
                          "HD_EINLTEXT", "HD_ABSCHLTEXT"})
        s.add("STATUS", c);
    s.step();
    // 5 VAT rates of the payment kinds
    if (s.add("VORAUSZ", {L("MWSTSATZ_G"), L("MWSTSATZ_P")})) {
        s.sql(QStringLiteral("update VORAUSZ set MWSTSATZ_G = 0.2, "
                             "MWSTSATZ_P = case when KKLASSE = 12 then 0.2 else 0.1 end"));
        s.commit();
    }
    s.step();
    // 6
    s.create("HDBUCHUNG");
    s.step();
    // 7 household-service parts of the postings
    if (s.create("HDBUCH")) {
        s.generator("HDBUCH_NR_GEN");
        if (s.table("HDBUCHUNG")) {
            KontaktKNR = m_db.scalar(QStringLiteral("select min(liefknr) as liefknr from lieferan"));
            const Rows r = rows(m_db, QStringLiteral("select betrag1, betrag2, betrag3, betrag4, hdbuchung.bnr, datum "
                                                     "from hdbuchung, buchung where hdbuchung.bnr=buchung.bnr"));
            for (const QVariantMap& z : r)
                for (int k = 1; k <= 4; ++k) {
                    const double betrag = z.value(QStringLiteral("BETRAG%1").arg(k)).toDouble();
                    if (betrag != 0)
                        AppendHDBuch(k, z.value(QStringLiteral("BNR")).toInt(), z.value(QStringLiteral("DATUM")).toDate(),
                                     betrag);
                }
        }
        s.commit();
    }
    s.step();
    // 8 totals of the household-service parts of kinds 3 and 4
    if (s.table("HDBUCH") && !s.has("HDBUCH", "BETRAG_GES")) {
        s.add("HDBUCH", "BETRAG_GES");
        s.add("HDBUCH", "BETRAG_MATERIAL");
        const Rows r = rows(m_db, QStringLiteral("select nr, buchung.betrag as buchbetrag, hdbuch.betrag from hdbuch, buchung "
                                                 "where (art=3 or art=4) and hdbuch.bnr = buchung.bnr"));
        for (const QVariantMap& z : r) {
            const double buch = z.value(QStringLiteral("BUCHBETRAG")).toDouble();
            const double hd = z.value(QStringLiteral("BETRAG")).toDouble();
            const double ges = hd > buch ? hd : buch;
            const double material = hd > buch ? 0 : buch - hd;
            s.sql(QStringLiteral("update hdbuch set Betrag_GES=:BG, Betrag_Material=:BM where NR=:NR"),
                  {{QStringLiteral("BG"), ges}, {QStringLiteral("BM"), material}, {QStringLiteral("NR"), z.value(QStringLiteral("NR"))}});
        }
        s.sql(QStringLiteral("update STATUS set HD_EINLTEXT = :E, HD_ABSCHLTEXT = :A"),
              {{QStringLiteral("E"), QStringLiteral("sind Ausgaben im Sinne des § 35a Einkommensteuergesetz (EStG) enthalten, "
                                                   "die wie folgt zu verteilen sind:")},
               {QStringLiteral("A"), QStringLiteral("Hinweis: Die Entscheidung darüber, welche Position im Rahmen der "
                                                   "Einkommensteuererklärung berücksichtigt werden können, obliegt "
                                                   "ausschließlich der zuständigen Finanzbehörde.")}});
        s.commit();
    }
    s.step();
    // 9
    s.create("HDBESCH");
    if (s.create("HDDETAIL"))
        s.generator("HDDETAIL_NR_GEN");
    s.step();
    // 10
    s.add("HDDETAIL", {L("BETRAG_GES"), L("BETRAG_MATERIAL"), L("BETRAGHD_GES"), L("USCHL_BEZ")});
    s.step();
    // 11
    s.create("BUCHLETZT");
    s.step();
    // 12 resolutions
    if (s.create("BESCHLUSS")) {
        s.create("BESCHLUSS_ANH");
        s.generator("BESCHLUSS_ANH_NR_GEN");
    }
    s.step();
    // 13
    if (s.table("BESCHLUSS") && !s.has("BESCHLUSS", "DATUM_BEARBEITET")) {
        if (s.has("BESCHLUSS", "BESCHLUSS_DATUM")) {
            s.ddl(QStringLiteral("ALTER TABLE BESCHLUSS ALTER BESCHLUSS_DATUM TO DATUM_BEARBEITET"));
            s.commit();
        } else {
            s.add("BESCHLUSS", "DATUM_BEARBEITET");
        }
    }
    s.step();
    // 14
    s.add("HDDETAIL", "KBEW");
    s.add("VERSAMMLUNG", "USCHL");
    s.step();
    // 15
    if (s.has("BESCHLUSS", "ORT") && s.length("BESCHLUSS", "ORT") <= 89)
        s.alterType("BESCHLUSS", "ORT");
    s.step();
    // 16 the status of a resolution becomes its note
    if (s.add("BESCHLUSS", "VERMERK")) {
        static const char* const texte[] = {"Bestandskräftig",
                                            "Änderung",
                                            "Angefochten",
                                            "Aufgehoben",
                                            "Gelöscht",
                                            "Keine Bedeutung",
                                            "Ungültig",
                                            "Zurückgestellt",
                                            "Mehrheitlich Angenommen",
                                            "Allstimmig angenommen",
                                            "Mit qualifizierter Mehrheit angenommen",
                                            "Rechtskräftig",
                                            "Abgelehnt",
                                            "Ausgeführt"};
        const Rows r = rows(m_db, QStringLiteral("select ONR, LFDNR, STATUS, STATUS_TEXT from BESCHLUSS"));
        for (const QVariantMap& z : r) {
            QString vermerk;
            const QVariant st = z.value(QStringLiteral("STATUS"));
            if (!st.isNull() && st.toInt() >= 0 && st.toInt() <= 13)
                vermerk = QString::fromUtf8(texte[st.toInt()]);
            const QString text = z.value(QStringLiteral("STATUS_TEXT")).toString();
            if (!text.isEmpty())
                vermerk += u'\r' + text;
            s.sql(QStringLiteral("update BESCHLUSS set VERMERK = :V where ONR = :ONR and LFDNR = :L"),
                  {{QStringLiteral("V"), vermerk.isEmpty() ? QVariant() : QVariant(vermerk)},
                   {QStringLiteral("ONR"), z.value(QStringLiteral("ONR"))},
                   {QStringLiteral("L"), z.value(QStringLiteral("LFDNR"))}});
        }
        s.commit();
        s.create("BESCHLUSS_V");
        s.generator("BESCHLUSS_V_GEN");
    }
    s.step();
    // 17
    if (s.has("STAMMKTO", "DATEVKNR") && s.fieldType("STAMMKTO", "DATEVKNR") != 8) {
        const int typ = s.fieldType("STAMMKTO", "DATEVKNR");
        if (typ == 14 || typ == 37)
            s.convertType("STAMMKTO", "DATEVKNR");
        else
            s.alterType("STAMMKTO", "DATEVKNR");
    }
    s.step();
    // 18
    if (s.has("VERERG", "NAME") && s.length("VERERG", "NAME") <= 119)
        s.alterType("VERERG", "NAME");
    s.step();
    // 19 the start sequence tries again when this fails
    if (!s.table("SEVERTRAG")) {
        try {
            m_dm.CreateSEVTables(true);
        } catch (const DbError& e) {
            qCWarning(lcImport) << "special-property tables:" << e.message();
        }
    }
    s.step();
    // 20
    s.addFill("VERTHEMEN", "DOPPQUAL", QStringLiteral("'N'"));
    s.step();
    // 21
    s.add("RUECKPOS", "ZUF_SOLL");
    s.add("RUECKPOS", "ENDSTAND_SOLL");
    s.step();
    return true;
}

// ---- Stage 2: the rest of what version 7 lacks -----------------------------

bool TUpdate_DM::UpgradeImportStage2()
{
    schema::ActiveCatalogue catalogue(m_db);
    Stufe s(m_dm, *this);
    // 1 share totals from float to exact numbers, through a new column
    if (s.has("NKDETAIL", "SGESAMT") && s.fieldType("NKDETAIL", "SGESAMT") == 10) {
        for (const char* c : {"SGESAMT", "SANTEIL"}) {
            const QString col = L(c);
            const QString type = typeOnly(baseline().columns.value(QStringLiteral("NKDETAIL")).value(col));
            s.ddl(QStringLiteral("ALTER TABLE NKDETAIL ADD %1_1 %2").arg(col, type.isEmpty() ? QStringLiteral("NUMERIC(18,4)") : type));
            s.commit();
            s.sql(QStringLiteral("update NKDETAIL set %1_1 = %1").arg(col));
            s.commit();
            s.ddl(QStringLiteral("ALTER TABLE NKDETAIL DROP %1").arg(col));
            s.commit();
            s.ddl(QStringLiteral("ALTER TABLE NKDETAIL ALTER %1_1 TO %1").arg(col));
            s.commit();
        }
    }
    s.step();
    // 2
    if (!s.has("NKMASTER", "EMAIL"))
        s.add("NKMASTER", {L("FAX"), L("EMAIL")});
    s.step();
    // 3
    for (const char* t : {"BEWOHNER", "EIGADR"})
        if (s.table(t) && !s.has(t, "EMAIL_JA") && s.add(t, {L("EMAIL_JA"), L("FAX_JA")})) {
            s.sql(QStringLiteral("update %1 set EMAIL_JA = 'N', FAX_JA='N'").arg(L(t)));
            s.commit();
        }
    s.step();
    // 4
    s.create("ZOZE_HISTORY");
    s.step();
    // 5
    if (s.create("ARCHIV_TREE"))
        s.seed("ARCHIV_TREE");
    s.step();
    // 6 evidence records go to the archive folder 10001
    if (s.table("NACHWEIS") && !s.has("NACHWEIS", "ARCHIV_TREE_NR")) {
        s.addFill("NACHWEIS", "ARCHIV_TREE_NR", QStringLiteral("10001"));
        s.add("NACHWEIS", {L("DATEI"), L("BLOBFILE_TYPE")});
        s.add("TERMINE", {L("ARCHIV_TREE_NR"), L("DATEI"), L("BLOBFILE_TYPE")});
    }
    s.step();
    // 7
    if (s.create("DOKUMENTVORLAGEN")) {
        s.generator("DOKUMENTVORLAGEN_GEN");
        if (s.create("DOKUMENT_TREE"))
            s.seed("DOKUMENT_TREE");
    }
    s.step();
    // 8
    if (s.create("EMAILVORLAGEN"))
        s.generator("EMAILVORLAGEN_NR_GEN");
    s.step();
    // 9, 10
    s.add("VERWALTER", {L("MAILOUTLOOK"), L("MAILSERVER"), L("MAILLOGIN"), L("MAILBENUTZER"), L("MAILPASSWORT"), L("MAILPORT"),
                        L("IAKTOBJ"), L("IAKTEINH")});
    s.step();
    s.add("VERWALTER", "CPPW");
    s.add("VERWALTER", "FAXSERVER");
    s.step();
    // 11
    s.addFill("VERTHEMEN", "BESCHLID", QStringLiteral("-1"));
    s.addFill("VERTHEMEN", "IMPBESCHL", QStringLiteral("'N'"));
    s.step();
    // 12
    if (s.table("EIGENTUEMER") && !s.has("EIGENTUEMER", "EIGENNUTZER")) {
        s.addFill("EIGENTUEMER", "EIGENNUTZER", QStringLiteral("'N'"));
        s.add("EIGENTUEMER", Stufe::numbered("EIGNR", 2, 5));
    }
    s.step();
    // 13
    s.add("VERSAMMLUNG", "VERART");
    s.step();
    // 14 meters 13 to 16
    {
        QStringList c;
        for (int n = 13; n <= 16; ++n)
            c << QStringLiteral("ZAEHLNAM%1").arg(n) << QStringLiteral("ZAEHLEINH%1").arg(n) << QStringLiteral("ZAEHLBK%1").arg(n);
        s.add("OBJEKTE", c);
        s.add("WOHNUNG", Stufe::numbered("ZAEHLNR", 13, 16));
        s.step();
        // 15 readings 0, conversion factors 1
        for (const char* t : {"WZAEHLER", "WZAEHLBA"}) {
            QStringList r;
            for (const char* p : {"ZANF", "ZENDE", "ZDANF", "ZDENDE"})
                r << Stufe::numbered(p, 13, 16);
            if (s.table(t) && !s.has(t, "ZANF13") && s.add(t, r)) {
                s.sql(QStringLiteral("update %1 set ZANF13=0, ZANF14=0, ZANF15=0, ZANF16=0, ZENDE13=0, ZENDE14=0, ZENDE15=0, "
                                     "ZENDE16=0")
                          .arg(L(t)));
                s.commit();
            }
            if (s.table(t) && !s.has(t, "ZUMRECH1") && s.add(t, Stufe::numbered("ZUMRECH", 1, 16))) {
                QStringList set;
                for (int n = 1; n <= 16; ++n)
                    set << QStringLiteral("ZUMRECH%1 = 1").arg(n);
                s.sql(QStringLiteral("update %1 set %2").arg(L(t), set.join(QStringLiteral(", "))));
                s.commit();
            }
        }
        s.step();
        // 16, 17
        s.add("ZTERMIN", "SPLITNR");
        s.step();
        QStringList m;
        for (int n = 1; n <= 6; ++n)
            m << QStringLiteral("MWST%1").arg(n) << QStringLiteral("NETTO%1").arg(n);
        s.add("NKDETAIL", m);
        s.step();
        // 18
        if (s.create("USTSAETZE")) {
            s.sql(QStringLiteral("insert into USTSAETZE (NR) values (1)"));
            s.commit();
        }
        s.step();
        // 19
        s.add("MUSTERKR", c);
        s.step();
    }
    // 20
    if (s.has("BUSCHLU", "ZSUMME") && s.fieldType("BUSCHLU", "ZSUMME") != 8) {
        s.alterType("BUSCHLU", "ZSUMME");
        s.alterType("EUSCHLU", "ZSUMME");
    }
    s.step();
    // 21 the owner person -1 stands for "no owner"
    if (m_db.scalar(QStringLiteral("select count(*) from EIGADR where EIGNR = -1")).toInt() == 0) {
        s.sql(QStringLiteral("insert into EIGADR (EIGNR) values (-1)"));
        s.commit();
    }
    s.sql(QStringLiteral("update objekte set eignr=-1 where eignr is null"));
    s.commit();
    s.sql(QStringLiteral("update eigentuemer set eignr=-1 where eignr is null"));
    s.commit();
    s.step();
    // 22
    if (s.has("NACHWEIS", "BETREFF") && s.length("NACHWEIS", "BETREFF") < 80) {
        s.alterType("NACHWEIS", "BETREFF");
        s.alterType("TERMINE", "BETREFF");
    }
    s.commit();
    s.step();
    // 23, 24
    s.add("OBJEKTE", {L("VBR_NAME"), L("VBR_FIRMA"), L("VBR_STR"), L("VBR_ORT"), L("VBR_TEL"), L("VBR_TEL2"), L("VBR_HANDY"),
                      L("VBR_FAX"), L("VBR_EMAIL")});
    s.step();
    s.add("HK_KOSTEN", "HDART");
    s.add("HK_KOSTEN", "HDBETRAG");
    s.step();
    // 25 the old exchange table had no key; its rows are rebuilt by the next export
    if (s.table("SET_B") && !s.has("SET_B", "ID")) {
        s.ddl(QStringLiteral("DROP TABLE SET_B"));
        s.commit();
        s.create("SET_B");
        s.generator("SET_B_ID_GEN");
        s.trigger("AI_SET_B_ID");
    }
    s.step();
    // 26 the administrators' passwords: a verifier of the settings row's, never the clear text;
    // the column first gets the room a verifier needs
    {
        if (s.has("VERWALTER", "CPPW") && s.length("VERWALTER", "CPPW") < 100)
            s.alterType("VERWALTER", "CPPW");
        const QString kennwort = m_db.scalar(QStringLiteral("select CPPW from STATUS where NR = 1")).toString().trimmed();
        const Rows r = rows(m_db, QStringLiteral("select NR from VERWALTER where CPPW is not null"));
        for (const QVariantMap& z : r)
            s.sql(QStringLiteral("update VERWALTER set CPPW = :P where NR = :NR"),
                  {{QStringLiteral("P"), Kennwort::istGeschuetzt(kennwort) ? kennwort : Kennwort::schuetzen(kennwort)},
                   {QStringLiteral("NR"), z.value(QStringLiteral("NR"))}});
        s.commit();
    }
    s.step();
    // 27
    s.trigger("LIEFERAN_AI");
    s.trigger("LIEFERAN_AU");
    s.step();
    // 28
    if (s.create("TAPITEL")) {
        s.generator("TAPITEL_TID_GEN");
        s.trigger("AI_TAPITEL_TID");
    }
    s.step();
    // 29
    s.addFill("VERTHEMEN", "DOPPQUAL", QStringLiteral("'N'"));
    s.addFill("VERERG", "SNOTAVA", QStringLiteral("'N'"));
    s.step();
    // 30 attachments follow a renumbered resolution
    if (s.table("BESCHLUSS_ANH")) {
        try {
            s.ddl(QStringLiteral("ALTER TABLE BESCHLUSS_ANH DROP CONSTRAINT FK_BESCHL_BESCHL_ANH_ONR_LFDNR"));
            s.commit();
        } catch (const DbError& e) {
            m_db.rollbackRetaining();
            qCWarning(lcImport) << e.message();
        }
        try {
            s.ddl(QStringLiteral("ALTER TABLE BESCHLUSS_ANH ADD CONSTRAINT FK_BESCHL_BESCHL_ANH_ONR_LFDNR FOREIGN KEY (ONR, LFDNR) "
                                 "REFERENCES BESCHLUSS (ONR, LFDNR) ON DELETE CASCADE ON UPDATE CASCADE"));
            s.commit();
        } catch (const DbError& e) {
            m_db.rollbackRetaining();
            qCWarning(lcImport) << e.message();
        }
        schema::Catalogue::invalidateAll(m_db);
    }
    s.step();
    // 31 a verifier needs more room than the old clear password
    if (s.has("VERWALTER", "CPPW") && s.length("VERWALTER", "CPPW") < 25)
        s.alterType("VERWALTER", "CPPW");
    s.step();
    // 32
    if (s.has("NKMASTER", "HGNEUVZ") && s.fieldType("NKMASTER", "HGNEUVZ") == 8)
        s.alterType("NKMASTER", "HGNEUVZ");
    s.step();
    return true;
}

// ---- Stage 3: from version 2009 (and a version 7 after stages 1 and 2) to
// the current schema ---------------------------------------------------------

bool TUpdate_DM::UpgradeImportStage3()
{
    try {
        stufe3();
        return true;
    } catch (const std::exception& e) {
        try {
            m_db.rollbackRetaining();
        } catch (const std::exception&) {
        }
        schema::Catalogue::invalidateAll(m_db);
        qCWarning(lcImport) << "stage 3 failed:" << e.what();
        MsgDlg(kFehlerText + QString::fromUtf8(e.what())
                   + QStringLiteral("\r\rBitte wenden Sie sich mit dieser Meldung an den technischen Support von Domvira."),
               MsgKind::Error, MsgButton::OK);
        return false;
    }
}

namespace {

const char* const kPortalSpalten[] = {"BEWEIG",       "PORTALKATEGORIE",     "PORTALDOKUMENT",     "PORTALSTATUS", "IMWEB",
                                      "ENR",          "BEWEIG_ID",           "BEWEIG_ALT",         "PORTALKATEGORIE_ALT",
                                      "PORTALDOKUMENT_ALT", "ENR_ALT",       "OBJEKT_ALT",         "KNR_ALT",      "BEWEIG_ID_ALT",
                                      "DOKUMENT_ALT", "SYNC",                "PC_NAME"};

const QString kMahnAbschluss = QStringLiteral(
    "Sollten Sie die Zahlung bereits vorgenommen haben, dann setzen Sie sich bitte mit uns in Verbindung, um den Sachverhalt zu "
    "klären.");

// The settings row's default texts of dunning letters and special levies; a text
// that the firm wrote already stays.
const std::vector<std::pair<const char*, QString>>& standardTexte()
{
    static const std::vector<std::pair<const char*, QString>> t = {
        {"BMAHNABSCHL_1", kMahnAbschluss},
        {"BMAHNABSCHL_2", kMahnAbschluss},
        {"BMAHNABSCHL_3", kMahnAbschluss
                              + QStringLiteral("\r\rSollten Sie den Betrag nicht innerhalb der nächsten drei Tagen entrichten, "
                                               "sehen wir uns gezwungen, Ihnen gemäß den Bedingungen unseres Mietvertrags zu "
                                               "kündigen.")},
        {"EMAHNABSCHL_1", kMahnAbschluss},
        {"EMAHNABSCHL_2", kMahnAbschluss},
        {"EMAHNABSCHL_3", kMahnAbschluss
                              + QStringLiteral("\rSollten Sie den Betrag nicht innerhalb der nächsten drei Tagen entrichten, "
                                               "sehen wir uns gezwungen, das gerichtliche Mahnverfahren einzuleiten.")},
        {"BMAHNEINL_1", QStringLiteral("Ihr Mietkonto zeigt per heute einen Rückstand auf.")},
        {"BMAHNEINL_2", QStringLiteral("trotz unserer ersten Mahnung zeigt Ihr Mietkonto per heute einen Rückstand auf.")},
        {"BMAHNEINL_3",
         QStringLiteral("trotz unserer ersten beiden Mahnungen zeigt Ihr Mietkonto per heute einen Rückstand auf.")},
        {"EMAHNEINL_1", QStringLiteral("Ihr Konto zeigt per heute einen Rückstand auf.")},
        {"EMAHNEINL_2", QStringLiteral("trotz unserer ersten Mahnung zeigt Ihr Konto per heute einen Rückstand auf.")},
        {"EMAHNEINL_3", QStringLiteral("trotz unserer ersten beiden Mahnungen zeigt Ihr Konto per heute einen Rückstand auf.")},
        {"SONUML_EINL",
         QStringLiteral("zur Durchführung folgender Maßnahmen:\r\r- xxxxxxxx\r\rwurde eine Sonderumlage wirksam beschlossen. "
                        "Jeder Wohnungseigentümer ist zur Zahlung seines Anteils gemäß dem Verteilungsschlüssel verpflichtet.")},
        {"SONUML_ABSCHL", QStringLiteral("Bitte überweisen Sie in den nächsten Tagen den Betrag auf das untenstehende Konto der "
                                         "Wohnungeigentümergemeinschaft.")},
        {"SONUML_ABSCHL_LEV", QStringLiteral("Der Betrag wird in den nächsten Tagen per Lastschrift eingezogen.")},
        {"VERSICHERUNGEN", QStringLiteral("Wohngebäudeversicherung\rHausratversicherung\rGebäudehaftpflichtversicherung\r"
                                          "Gewässerschutzversicherung\rGlasbruchversicherung")},
    };
    return t;
}

}

// The graduated rent of a tenant becomes the steps of payment kind 1: the pairs
// with amount and date in their order, one per date (a later pair of the same
// date replaces the earlier one's amount).
void TUpdate_DM::graduatedRent(const QVariantMap& z)
{
    QList<std::pair<QDate, QVariant>> paare;
    for (int n = 1; n <= 10; ++n) {
        const QVariant miete = z.value(QStringLiteral("MIETE%1").arg(n));
        const QVariant datum = z.value(QStringLiteral("MIETDATUM%1").arg(n));
        if (miete.isNull() || datum.isNull())
            continue;
        bool gleich = false;
        for (auto& p : paare)
            if (p.first == datum.toDate()) {
                p.second = miete;
                gleich = true;
            }
        if (!gleich)
            paare.append({datum.toDate(), miete});
    }
    if (paare.isEmpty())
        return;
    QStringList cols{QStringLiteral("ONR"), QStringLiteral("KNR"), QStringLiteral("ZPOS")};
    QStringList vals{QStringLiteral(":ONR"), QStringLiteral(":KNR"), QStringLiteral("1")};
    SqlParams p{{QStringLiteral("ONR"), z.value(QStringLiteral("ONR"))}, {QStringLiteral("KNR"), z.value(QStringLiteral("KNR"))}};
    for (int i = 0; i < paare.size(); ++i) {
        cols << QStringLiteral("BETRAG%1").arg(i + 1) << QStringLiteral("DATUM%1").arg(i + 1);
        vals << QStringLiteral(":B%1").arg(i + 1) << QStringLiteral(":D%1").arg(i + 1);
        p.insert(QStringLiteral("B%1").arg(i + 1), paare[i].second);
        p.insert(QStringLiteral("D%1").arg(i + 1), paare[i].first);
    }
    m_db.execute(QStringLiteral("insert into STAFFELVZ (%1) values (%2)").arg(cols.join(u','), vals.join(u',')), p);
    if (++StaffelVZOhneCommit > 500) {
        m_db.commitRetaining();
        StaffelVZOhneCommit = 0;
    }
}

bool TUpdate_DM::stufe3()
{
    schema::ActiveCatalogue catalogue(m_db);
    Stufe s(m_dm, *this);
    // 1
    s.create("OBJPORTAL_TEXTE");
    s.add("OBJPORTAL_TEXTE", "SYNC");
    s.step();
    // 2, 3
    s.add("STATUS", {L("CPSONST1"), L("CPSONST2"), L("PORTALGESTARTET")});
    s.step();
    s.add("STATUS", "SEPA_FORMAT");
    s.step();
    // 4 IBAN and BIC
    s.add("AUFTRAG", {L("EMPFBIC"), L("EMPFIBAN"), L("AGEBERBIC"), L("AGEBERIBAN")});
    for (const char* t : {"BANKEN", "LIEFERAN", "RUECKBKT"})
        s.add(t, {L("BIC"), L("IBAN")});
    s.add("BANKORT", "BIC");
    s.step();
    // 5 portal state of tenants and owners
    for (const char* t : {"BEWOHNER", "EIGENTUEMER"})
        if (s.add(t, {L("CPSTATUS"), L("CPDATUMLOGIN"), L("CPDATUMZUGANG")})) {
            s.sql(QStringLiteral("update %1 set CPSTATUS = 0").arg(L(t)));
            s.commit();
        }
    s.add("BEWOHNER", Stufe::numbered("ADR_NR", 1, 4));
    s.step();
    // 6 portal columns of evidence records and appointments; the old flag goes
    for (const char* t : {"NACHWEIS", "TERMINE"}) {
        QStringList c;
        for (const char* p : kPortalSpalten)
            c << L(p);
        s.add(t, c);
        if (s.has(t, "PORTAL")) {
            try {
                s.ddl(QStringLiteral("ALTER TABLE %1 DROP PORTAL").arg(L(t)));
                s.commit();
            } catch (const DbError& e) {
                m_db.rollbackRetaining();
                schema::Catalogue::invalidateAll(m_db);
                qCWarning(lcImport) << "dropping" << t << ".PORTAL:" << e.message();
            }
        }
    }
    s.step();
    // 7
    s.add("ZOZE_HISTORY", "BEMERKUNG");
    const bool neueMahnstufen = s.add("BUCHUNG", "ZZDATUM");
    s.step();
    // 8 dunning levels and due dates of the open debits, when the database had none
    if (neueMahnstufen) {
        const Rows st = rows(m_db, QStringLiteral("select MahnTage1, MahnTage2, MahnTage3 from status where NR=1"));
        int tage[3] = {7, 14, 21};
        for (int i = 0; i < 3 && !st.isEmpty(); ++i) {
            const QVariant v = st.first().value(QStringLiteral("MAHNTAGE%1").arg(i + 1));
            if (!v.isNull() && v.toInt() >= 0)
                tage[i] = v.toInt();
        }
        s.sql(QStringLiteral("update buchung set mahnstufe=1, zzdatum=datum+%1 where opbetrag>0 and (artsoll>=60 and artsoll <70)")
                  .arg(tage[0]));
        s.commit();
        for (int stufe = 2; stufe <= 3; ++stufe) {
            const Rows konten =
                rows(m_db, QStringLiteral("select onr, knr, kmahnstufe from konten where kmahnstufe=%1").arg(stufe));
            for (const QVariantMap& k : konten)
                s.sql(QStringLiteral("update buchung set mahnstufe=:IM, zzdatum=datum+%1 where opbetrag>0 and (artsoll>=60 and "
                                     "artsoll <70) and onrsoll=:IONR and ksoll=:IKNR")
                          .arg(tage[stufe - 1]),
                      {{QStringLiteral("IM"), k.value(QStringLiteral("KMAHNSTUFE"))},
                       {QStringLiteral("IONR"), k.value(QStringLiteral("ONR"))},
                       {QStringLiteral("IKNR"), k.value(QStringLiteral("KNR"))}});
            s.commit();
        }
    }
    s.step();
    // 9, 10
    {
        QStringList c;
        for (int n = 1; n <= 3; ++n)
            c << QStringLiteral("BMAHNEINL_%1").arg(n) << QStringLiteral("EMAHNEINL_%1").arg(n)
              << QStringLiteral("BMAHNABSCHL_%1").arg(n) << QStringLiteral("EMAHNABSCHL_%1").arg(n);
        c << L("MAHNZIEL_TAGE") << L("SONUML_EINL") << L("SONUML_ABSCHL") << L("SONUML_ABSCHL_LEV") << L("VERSICHERUNGEN");
        s.add("STATUS", c);
    }
    s.step();
    s.add("STATUS", "ALLEOBJEKTEZEIGEN");
    if (s.add("STATUS", "CHATPORT")) {
        s.sql(QStringLiteral("update STATUS set CHATPORT = 4524 where NR = 1"));
        s.commit();
    }
    s.step();
    // 11 default texts where the settings row has none
    for (const auto& [col, text] : standardTexte())
        if (s.has("STATUS", col))
            s.sql(QStringLiteral("update STATUS set %1 = :T where NR = 1 and (%1 is null or %1 = '')").arg(L(col)),
                  {{QStringLiteral("T"), text}});
    if (s.has("STATUS", "MAHNZIEL_TAGE"))
        s.sql(QStringLiteral("update STATUS set MAHNZIEL_TAGE = 10 where NR = 1 and MAHNZIEL_TAGE is null"));
    s.commit();
    s.step();
    // 12 the advance payments become staggered advances
    if (s.has("BEWOHNER", "MIETDATUM") && !s.has("BEWOHNER", "MIETDATUM1")) {
        s.ddl(QStringLiteral("ALTER TABLE BEWOHNER ALTER MIETDATUM TO MIETDATUM1"));
        s.commit();
    }
    if (s.create("STAFFELVZ")) {
        StaffelVZOhneCommit = 0;
        const Rows eig = rows(m_db, QStringLiteral("select ONR, KNR, Z1, ZDATUM1, EZBEGINN, ZA1, ZADATUM1 from eigentuemer where onr "
                                                   "in (select onr from objekte where bsonst<>0) order by onr,knr"));
        for (const QVariantMap& z : eig)
            AppendStaffelVZ(z, 1, L("Z1"), L("ZA1"), L("EZBEGINN"), L("ZADATUM1"), L("ZDATUM1"));
        s.commit();
        const Rows bew = rows(m_db, QStringLiteral("select * from bewohner where onr in (select onr from objekte where bsonst<>1) "
                                                   "order by onr,knr"));
        for (const QVariantMap& z : bew) {
            int von = 1;
            if (z.value(QStringLiteral("STAFFEL")).toString() != QStringLiteral("N")) {
                graduatedRent(z);
                von = 2;
            }
            for (int p = von; p <= 8; ++p)
                AppendStaffelVZ(z, p, QStringLiteral("Z%1").arg(p), QStringLiteral("ZA%1").arg(p), L("VBEGINN"),
                                QStringLiteral("ZADATUM%1").arg(p), QStringLiteral("ZDATUM%1").arg(p));
        }
        s.commit();
    }
    s.step();
    // 13
    if (s.table("EIGENTUEMER") && !s.has("EIGENTUEMER", "DAUERAUFTRAG")) {
        s.addFill("EIGENTUEMER", "DAUERAUFTRAG", QStringLiteral("'N'"));
        s.add("EIGENTUEMER", Stufe::numbered("EIGNR", 2, 5));
        s.addFill("EIGENTUEMER", "ENWG", QStringLiteral("'N'"));
        s.addFill("EIGENTUEMER", "SOLLTAG", QStringLiteral("1"));
    }
    s.step();
    // 14
    s.addFill("VERWALTER", "ALLEOBJEKTEZEIGEN", QString::number(Vars && Vars->AlleObjekte ? 1 : 0));
    s.add("VERWALTER", {L("STEUERNUMMER"), L("FINANZAMT"), L("BIC"), L("IBAN")});
    s.step();
    // 15
    s.add("NKDETAIL", {L("KKLASSE"), L("KGESAMTMITUML")});
    s.add("NKMASTER", {L("GESAMTMITNUML"), L("GESAMTMITNUMLNETTO")});
    s.add("EIGADR", {L("GEBURTSDATUM"), L("GEBURTSDATUM2"), L("DRUCKWAS"), L("EBIC"), L("EIBAN")});
    s.add("ANTEILE", "NWG");
    s.step();
    // 16
    s.addFill("BUCHUNG", "NICHTUMLEGEN", QStringLiteral("'N'"));
    if (s.table("BEWOHNER") && !s.has("BEWOHNER", "DAUERAUFTRAG")) {
        s.addFill("BEWOHNER", "DAUERAUFTRAG", QStringLiteral("'N'"));
        s.add("BEWOHNER", {L("GEBURTSDATUM"), L("GEBURTSDATUM2")});
        s.addFill("BEWOHNER", "BNWG", QStringLiteral("'N'"));
        s.add("BEWOHNER", {L("BBIC"), L("BIBAN")});
        s.addFill("BEWOHNER", "SOLLTAG", QStringLiteral("1"));
    }
    s.step();
    // 17 contacts that belong to one house
    s.create("BUCHHK_NWG");
    if (s.create("VERWVERG"))
        s.generator("VERWVERG_GEN");
    s.create("SOLLGEST_VERWGEB");
    if (s.create("KONTAKTONR")) {
        s.sql(QStringLiteral("insert into KONTAKTONR (KONTAKTNR, ONR) select KNR, ONR from lieferan l where ONR IS NOT NULL and "
                             "LIEFKNR IS NULL and exists (select 1 from objekte o where o.ONR = l.ONR)"));
        s.commit();
    }
    s.step();
    // 18
    for (const char* t : {"KONTEN", "STAMMKTO"})
        if (s.table(t) && !s.has(t, "INAKTIV") && s.add(t, {L("INAKTIV"), L("KGESAMTMITNUML"), L("KGESAMTMITNUMLNETTO")})) {
            s.sql(QStringLiteral("update %1 set INAKTIV = 'N'").arg(L(t)));
            s.commit();
        }
    s.step();
    // 19
    if (s.create("VERSICHERUNG"))
        s.generator("VERSICHERUNG_ID_GEN");
    s.step();
    // 20 bank codes per country; the directory is loaded again in its new shape
    if (schema::activeCatalogue(m_db)->constraint(QStringLiteral("ONLBBLZ_PRIMARY"))) {
        s.add("ONLBBLZ", "BIC");
        s.ddl(QStringLiteral("ALTER TABLE ONLBBLZ DROP CONSTRAINT ONLBBLZ_PRIMARY"));
        s.commit();
        if (!s.has("ONLBBLZ", "LAND")) {
            s.ddl(QStringLiteral("ALTER TABLE ONLBBLZ ADD LAND INTEGER"));
            s.commit();
        }
        s.sql(QStringLiteral("update ONLBBLZ set LAND = 1"));
        s.commit();
        s.ddl(QStringLiteral("ALTER TABLE ONLBBLZ ALTER BLZ SET NOT NULL"));
        s.ddl(QStringLiteral("ALTER TABLE ONLBBLZ ALTER LAND SET NOT NULL"));
        m_db.commit();
        s.ddl(QStringLiteral("ALTER TABLE ONLBBLZ ADD CONSTRAINT PK_ONLBBLZ PRIMARY KEY (LAND, BLZ)"));
        s.commit();
        if (CommandRegistry::instance().has(QStringLiteral("ImportBankDirectory")))
            CommandRegistry::instance().run(QStringLiteral("ImportBankDirectory"), QStringLiteral("Bankleitzahlen einlesen"));
    }
    s.step();
    // 21 .. 23
    if (s.add("OBJEKTE", "ENERGWW")) {
        s.sql(QStringLiteral("update OBJEKTE set ENERGWW = 0 where ENERGWW is null"));
        s.commit();
    }
    s.add("OBJEKTE", "ENVBR_KENNWERT_REF");
    s.add("OBJEKTE", {L("VBR_NR1"), L("VBR_NR2"), L("VBR_NR3"), L("BETREUER_NR1"), L("STEUERNUMMER"), L("FINANZAMT")});
    if (s.add("OBJEKTE", "ENERGHEIZ")) {
        s.sql(QStringLiteral("update OBJEKTE set ENERGHEIZ = 0 where ENERGHEIZ is null"));
        s.commit();
    }
    s.step();
    s.add("ONLBLERN", "BUCHUNGSTEXT");
    s.step();
    if (s.create("VERBRANALYSEGES")) {
        s.generator("VERBRANALYSEGES_NR");
        s.create("VERBRANALYSEWHG");
        s.generator("VERBRANALYSEWHG_ID");
        s.constraints(L("VERBRANALYSEGES"));
    }
    s.step();
    // 24 index rents
    if (s.add("BEWOHNER", {L("IM_INDEX"), L("IM_PROZMETHODE"), L("IM_BASISJAHR"), L("IM_DIFF"), L("IM_ERREICHEN"), L("IM_MONAT"),
                           L("IM_JAHR"), L("IM_ERHPROZ"), L("IM_ISINDEXMIETE"), L("IM_INFO"), L("IM_STATUS"), L("IM_VPI_AKT"),
                           L("IM_VPI_DATUM_AKT"), L("IM_PROZ_SCHWELLE")})) {
        s.sql(QStringLiteral("update BEWOHNER set IM_ISINDEXMIETE = 'N'"));
        s.commit();
    }
    s.step();
    // 25
    if (s.create("HDBUCH_VORL")) {
        s.generator("HDBUCH_VORL_NR_GEN");
        s.trigger("AI_HDBUCH_VORL_NR");
    }
    s.step();
    // 26
    s.add("NKDETAIL", "EAR");
    s.add("NKMASTER", {L("WEG_ZUF_GES_IST"), L("WEG_ZUF_GES_SOLL"), L("WEG_ZUF_ANTEIL_FEHLBETRAG"), L("ENTRL_ANTEIL"),
                       L("ENTRL_ANTEIL_UST")});
    {
        QStringList c = Stufe::numbered("NEUVZ", 1, 8);
        c << L("HG_IST") << L("HG_GESAMTVZ") << L("RL_GESAMTSOLL") << L("ENTRL_GESAMT") << L("IS_SOLLABR");
        s.add("NKMASTER", c);
    }
    s.add("NKMASTER", {L("STEUERNUMMER"), L("FINANZAMT")});
    s.add("EIGENTUEMER", {L("IST_RL_POS"), L("SOLL_RL_POS")});
    s.add("RUECKPOS", {L("ZUF_SOLL"), L("ENDSTAND_SOLL")});
    s.step();
    // 27 the first seven reserve positions of a house get payment kinds
    if (s.table("RUECKPOS") && !s.has("RUECKPOS", "KONTO_VZ")) {
        s.add("RUECKPOS", {L("KONTO_VZ"), L("ZUFNACHZ")});
        s.sql(QStringLiteral("update RUECKPOS set ZUFNACHZ = 0, KONTO_VZ=0"));
        s.commit();
        const Rows haeuser = rows(m_db, QStringLiteral("select onr from objekte where onr>0"));
        for (const QVariantMap& h : haeuser) {
            const Rows pos = rows(m_db, QStringLiteral("select NR, NAME from RUECKPOS where ONR=:ONR order by NR"),
                                  {{QStringLiteral("ONR"), h.value(QStringLiteral("ONR"))}});
            for (int i = 0; i < pos.size() && i < 7; ++i) {
                const int knr = 60110 + 10 * i;
                s.sql(QStringLiteral("insert into vorausz (ONR, BEZ, KKLASSE, SOLL, MONAT, PRIOR, KNR) values "
                                     "(:ONR, :BEZ, :KKLASSE, 1, 1, :PRIOR, :KNR)"),
                      {{QStringLiteral("ONR"), h.value(QStringLiteral("ONR"))},
                       {QStringLiteral("BEZ"), pos[i].value(QStringLiteral("NAME")).toString().left(15)},
                       {QStringLiteral("KKLASSE"), 110 + 10 * i},
                       {QStringLiteral("PRIOR"), 2 + i},
                       {QStringLiteral("KNR"), knr}});
                s.sql(QStringLiteral("update RUECKPOS set KONTO_VZ = :K where NR = :NR"),
                      {{QStringLiteral("K"), knr}, {QStringLiteral("NR"), pos[i].value(QStringLiteral("NR"))}});
            }
        }
        s.commit();
    }
    s.step();
    // 28, 29 the special-levy account in every house that lacks it
    s.add("NKANPASS", "RUECKLBEZ");
    s.step();
    s.sql(QStringLiteral("INSERT INTO KONTEN (ONR,KNR,KBEZ,KVERTEILUNG,KKSTNR, KKLASSE,EA,NEUTRAL,KBEW,KBRUTTOWJ,OPBETRAG,RFREI1) "
                         "select o.ONR, 60180, 'Sonderumlage', 'N', 3, 17, 2, 0, 'N', 0, 0, 0 from objekte o where o.onr > 0 and not exists "
                         "(select 1 from konten k where k.ONR = o.ONR and k.KNR = 60180)"));
    s.step();
    // 30 the owners' credit-and-arrears account goes to the house-money account
    if (s.add("BUCHUNG", "GN")) {
        s.sql(QStringLiteral("UPDATE BUCHUNG SET KHABEN=60100, GN=1 where KHABEN=60190"));
        s.commit();
        s.sql(QStringLiteral("UPDATE BUCHUNG SET KNROP=60100, ARTOP=15, GN=1 where KNROP=60190"));
        s.commit();
        s.sql(QStringLiteral("UPDATE BUCHUNG SET KSOLL=60100, GN=1 where KSOLL=60190"));
        s.commit();
    }
    s.step();
    // 31 (nothing is copied: a database that has the columns keeps its values)
    s.add("NKGUTNA", Stufe::numbered("RL", 1, 7));
    s.add("EIGENTUEMER", {L("STEUERNUMMER"), L("FINANZAMT")});
    s.add("BEWOHNER", {L("BSTR2"), L("BPLZORT2")});
    s.add("OBJEKTE", "GESKWNETTO");
    s.add("VERWALTER", "SEPA_CI");
    s.add("OBJEKTE", "SEPA_CI");
    s.add("VERWALTER", "SEPA_MANDAT_STD");
    s.add("OBJEKTE", "SEPA_MANDAT_STD");
    s.step();
    // 32 log-in names in the order of the administrators' numbers
    if (s.add("VERWALTER", "LOGINNAME")) {
        const Rows v = rows(m_db, QStringLiteral("select NR from verwalter order by nr"));
        for (int i = 0; i < v.size(); ++i)
            s.sql(QStringLiteral("update VERWALTER set LOGINNAME = :L where NR = :NR"),
                  {{QStringLiteral("L"), QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'))},
                   {QStringLiteral("NR"), v[i].value(QStringLiteral("NR"))}});
        s.commit();
    }
    s.step();
    // 33
    s.add("BEWOHNER", {L("SEPA_MAN_NR"), L("SEPA_MAN_DAT")});
    s.add("EIGADR", {L("SEPA_MAN_NR"), L("SEPA_MAN_DAT")});
    s.add("VERBRANALYSEGES", {L("EUR_HEIZ"), L("EUR_WW")});
    s.add("VERBRANALYSEWHG", {L("EUR_HEIZ"), L("EUR_WW"), L("CBM_WW"), L("ENERGIEVERBRAUCHSKENNWERT")});
    s.step();
    // 34
    s.trigger("OBJEKTE_AI");
    s.step();
    // 35 letter templates shipped with the program
    {
        const QString ordner = UpdateSkriptePfad.isEmpty() && Vars ? Vars->DatenPfad + QStringLiteral("updateskripte/") : UpdateSkriptePfad;
        if (!ordner.isEmpty() && s.table("DOKUMENTVORLAGEN")) {
            AppendTemplateFile(ordner + QStringLiteral("indexmieterhoehung.blob"), QStringLiteral("Indexmieterhöhung"), 10002,
                               QStringLiteral("Bewohner"));
            AppendTemplateFile(ordner + QStringLiteral("mahnung_bew.blob"), QStringLiteral("Mahnung Bewohner (alle Mahnstufen)"),
                               10002, QStringLiteral("Bewohner"));
            AppendTemplateFile(ordner + QStringLiteral("mahnung_eig.blob"), QStringLiteral("Mahnung Eigentümer (alle Mahnstufen)"),
                               10002, QStringLiteral("Eigentümer"));
        }
    }
    s.step();
    // 36
    if (s.create("BGHUMSTELL")) {
        s.generator("BGHUMSTELL_ID_GEN");
        s.trigger("AI_BGHUMSTELL_ID");
    }
    // whatever else a new database has (later additions of the program)
    s.complete();
    s.step();
    // 37 every key column NOT NULL (the server keeps its catalogue to itself: DDL)
    {
        const Rows r = rows(m_db, QStringLiteral(
                                      "select rc.rdb$relation_name as t, i.rdb$field_name as f from rdb$relation_constraints rc, "
                                      "rdb$index_segments i, rdb$relation_fields rf where (i.rdb$index_name = rc.rdb$index_name) "
                                      "and (rf.rdb$relation_name=rc.rdb$relation_name) and (rf.rdb$field_name=i.rdb$field_name) "
                                      "and (rc.rdb$constraint_type = 'PRIMARY KEY') and (rf.rdb$null_flag is null or "
                                      "rf.rdb$null_flag=0) order by rc.rdb$relation_name, rc.rdb$constraint_name, "
                                      "i.rdb$field_position"));
        for (const QVariantMap& z : r)
            s.ddl(QStringLiteral("ALTER TABLE %1 ALTER %2 SET NOT NULL")
                      .arg(z.value(QStringLiteral("T")).toString().trimmed(), z.value(QStringLiteral("F")).toString().trimmed()));
        s.commit();
    }
    s.step();
    // 38
    if (schema::activeCatalogue(m_db)->domain(QStringLiteral("T_YESNO"))) {
        if (!m_db.scalar(QStringLiteral("select rdb$validation_source from rdb$fields where rdb$field_name = 'T_YESNO'")).isNull())
            s.ddl(QStringLiteral("ALTER DOMAIN T_YESNO DROP CONSTRAINT"));
        s.ddl(QStringLiteral("ALTER DOMAIN T_YESNO ADD CHECK ((VALUE IS NULL) or (VALUE IN ('N','J')))"));
        s.commit();
    }
    s.step();
    // 39 every service script runs again
    s.sql(QStringLiteral("update status set serviceneu=null"));
    s.commit();
    s.step();
    // 40 the steps of the start-up upgrade
    m_dm.UpgradeSchema();
    if (!m_dm.SchemaUpgradeFehler.isEmpty())
        throw DbError(m_dm.SchemaUpgradeFehler);
    s.step();
    return true;
}

}

namespace domv {

bool TUpdate_DM::ImportVersion7()
{
    try {
        if (!UpgradeImportStage1() || !UpgradeImportStage2())
            return false;
        const Rows r = rows(m_db, QStringLiteral("select count(verwnr) as anz, verwnr from objekte group by verwnr order by anz desc"));
        AnzahlVerwalter = r.size();
        if (!r.isEmpty())
            AktVerwNr = r.first().value(QStringLiteral("VERWNR")).toInt();
        return true;
    } catch (const std::exception& e) {
        try {
            m_db.rollbackRetaining();
        } catch (const std::exception&) {
        }
        schema::Catalogue::invalidateAll(m_db);
        MsgDlg(kFehlerText + QString::fromUtf8(e.what())
                   + QStringLiteral("\r\rBitte wenden Sie sich mit dieser Meldung an den technischen Support von Domvira."),
               MsgKind::Error, MsgButton::OK);
        return false;
    }
}

QStringList TUpdate_DM::UpdateProcedures(const QString& skriptOrdner)
{
    QStringList fehler;
    QDir dir(skriptOrdner);
    QStringList dateien;
    for (const char* erst : {"OFFENE_SOLLSTELLUNGEN_DIREKT.sql", "OFFENE_SOLLSTELLUNGEN_KONTO.sql"})
        if (dir.exists(QString::fromLatin1(erst)))
            dateien << QString::fromLatin1(erst);
    if (!skriptOrdner.isEmpty() && dir.exists())
        dateien << dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    static const QRegularExpression alter(QStringLiteral("^\\s*ALTER\\s+PROCEDURE\\b"), QRegularExpression::CaseInsensitiveOption);
    for (const QString& datei : dateien) {
        const QString name = QFileInfo(datei).completeBaseName().toUpper();
        try {
            QFile f(dir.filePath(datei));
            if (!f.open(QIODevice::ReadOnly))
                throw DbError(f.errorString());
            QString text = QString::fromUtf8(f.readAll());
            const qsizetype zeilenende = text.indexOf(u'\n');
            const QString erste = zeilenende < 0 ? text : text.left(zeilenende);
            if (alter.match(erste).hasMatch() && !m_dm.ProcedureExists(name))
                text = QStringLiteral("CREATE PROCEDURE %1 (").arg(name) + (zeilenende < 0 ? QString() : text.mid(zeilenende));
            // A script that holds one procedure without terminator directives is one statement.
            static const QRegularExpression eins(QStringLiteral("^\\s*(CREATE|ALTER|RECREATE)(\\s+OR\\s+ALTER)?\\s+(PROCEDURE|TRIGGER)\\b"),
                                                 QRegularExpression::CaseInsensitiveOption);
            if (eins.match(text).hasMatch() && !text.contains(QStringLiteral("SET TERM"), Qt::CaseInsensitive)) {
                QString stmt = text.trimmed();
                while (stmt.endsWith(u';') || stmt.endsWith(u'^'))
                    stmt.chop(1);
                schema::executeDdl(m_db, stmt);
            } else {
                schema::runScript(m_db, text);
            }
            m_db.commitRetaining();
        } catch (const std::exception& e) {
            try {
                m_db.rollbackRetaining();
            } catch (const std::exception&) {
            }
            schema::Catalogue::invalidateAll(m_db);
            qCWarning(lcImport) << "update script" << datei << "failed:" << e.what();
            if (!fehler.contains(name))
                fehler << name;
        }
        StepImportProgress();
    }
    // every procedure and trigger as this version has it
    try {
        schema::ActiveCatalogue catalogue(m_db);
        schema::installMissingObjects(m_db, catalogue.catalogue());
        QStringList alle;
        for (const schema::InstalledObject& o : schema::installedObjects())
            alle << QString::fromLatin1(o.name);
        schema::redefineChangedObjects(m_db, alle);
        m_db.commitRetaining();
    } catch (const std::exception& e) {
        try {
            m_db.rollbackRetaining();
        } catch (const std::exception&) {
        }
        fehler << QString::fromUtf8(e.what());
    }
    return fehler;
}

bool TUpdate_DM::ImportOldVersion(const QString& DatabaseFile, int Version)
{
    ImportFehler.clear();
    ImportWarnungen.clear();
    const QString live = m_db.path();
    if (live.isEmpty() || !QFileInfo::exists(live)) {
        ImportFehler = QStringLiteral("Ein Datenimport kann nur vom Domvira Server PC durchgeführt werden. Bitte führen Sie den "
                                      "Datenimport aus einer älteren Version direkt auf dem Domvira Server durch.");
        return false;
    }
    const QString scratch = live + QStringLiteral(".import");
    const QString gesichert = live + QStringLiteral("vor_restore");
    QFile::remove(scratch);
    const QString keineDatenbank =
        QStringLiteral("Die Datei \"%1\" ist weder eine Datenbank noch eine Datensicherung einer früheren Domvira Version. Es "
                       "wurde nichts verändert.")
            .arg(QDir::toNativeSeparators(DatabaseFile));
    const QString endung = QFileInfo(DatabaseFile).suffix().toLower();
    if (endung == QLatin1String("fbk") || endung == QLatin1String("fdg")) {
        // a backup file of the earlier version: read back into the scratch file
        const QString programm = GbakProgramm.isEmpty() ? GetFirebirdInstanceDir() : GbakProgramm;
        const GbakLauf lauf = Gbak(programm, m_db.options()).wiederherstellen(DatabaseFile, scratch, true, false);
        if (!lauf.ok()) {
            QFile::remove(scratch);
            ImportFehler = keineDatenbank;
            return false;
        }
    } else if (!QFile::copy(DatabaseFile, scratch)) {
        ImportFehler = QStringLiteral("Grund: Die Datenbank der früheren Version kann nicht kopiert werden. Bitte stellen Sie "
                                      "sicher, dass die alte Version Domvira %1 geschlossen ist!")
                           .arg(Version);
        return false;
    }
    QFile::setPermissions(scratch, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    bool ok = false;
    {
        TMain_DM kopie;
        try {
            try {
                kopie.mainDatabase.open(scratch, m_db.options());
            } catch (const DbError&) {
                throw DbError(keineDatenbank);
            }
            TUpdate_DM stufen(kopie);
            stufen.Fortschritt = Fortschritt;
            stufen.UpdateSkriptePfad = UpdateSkriptePfad;
            if (Version == 7) {
                ok = stufen.ImportVersion7() && stufen.UpgradeImportStage3();
                AnzahlVerwalter = stufen.AnzahlVerwalter;
                AktVerwNr = stufen.AktVerwNr;
            } else if (Version == 2009) {
                ok = stufen.UpgradeImportStage3();
            } else {
                ok = true;
            }
            if (ok) {
                const QString ordner = !UpdateSkriptePfad.isEmpty() ? UpdateSkriptePfad
                                                                    : (Vars ? Vars->DatenPfad + QStringLiteral("updateskripte/") : QString());
                ImportWarnungen = stufen.UpdateProcedures(ordner);
                ImportWarnungen << TakeOverTemplates(m_db, kopie.mainDatabase, Version);
                kopie.mainDatabase.execute(QStringLiteral("update STATUS set VERSION = 2011"));
                kopie.mainDatabase.commit();
            }
        } catch (const std::exception& e) {
            ok = false;
            ImportFehler = QString::fromUtf8(e.what());
        }
        if (kopie.mainDatabase.isConnected())
            kopie.mainDatabase.close();
    }
    if (!ok) {
        QFile::remove(scratch);
        if (ImportFehler.isEmpty())
            ImportFehler = QStringLiteral("Datenimport konnte nicht durchgeführt werden. Datenbank konnte nicht aktualisiert werden. "
                                          "Die Originaldatenbank ist unverändert.");
        return false;
    }
    // Only now the current database gives way; it stays beside as "…vor_restore".
    m_db.close();
    QFile::remove(gesichert);
    if (!QFile::rename(live, gesichert)) {
        QFile::remove(scratch);
        m_db.open(live);
        ImportFehler = QStringLiteral("Datenimport kann nicht durchgeführt werden. Keine Zugriffrechte zum Kopieren der Datenbank "
                                      "vorhanden. Bitte Administrator verständigen.");
        return false;
    }
    if (!QFile::rename(scratch, live)) {
        QFile::rename(gesichert, live);
        QFile::remove(scratch);
        m_db.open(live);
        ImportFehler = QStringLiteral("Datenimport kann nicht durchgeführt werden. Keine Zugriffrechte zum Kopieren der Datenbank "
                                      "vorhanden. Bitte Administrator verständigen.");
        return false;
    }
    if (m_dm.berichte().isConnected())
        ImportWarnungen << ImportReportLayouts(DatabaseFile, m_dm.reportDatabase);
    return true;
}

QStringList TUpdate_DM::TakeOverTemplates(Database& vorher, Database& neu, int Version)
{
    if (Version != 7 && Version != 2009)
        return {};
    QStringList fehler;
    try {
        QVariant ordner;
        if (Version == 2009) {
            ordner = neu.scalar(QStringLiteral("select nr from dokument_tree where nr=10002"));
            if (ordner.isNull())
                ordner = neu.scalar(QStringLiteral("select max(nr) as nr from dokument_tree"));
        }
        const Rows vorlagen = rows(vorher, QStringLiteral("select NR, BEZEICHNUNG, ZUSATZ, BEARBEITER, TREE_IDX, DATEI from DOKUMENTVORLAGEN"));
        // the new numbers come after every number the imported database holds
        const qint64 hoechste = neu.scalar(QStringLiteral("select coalesce(max(NR), 0) from DOKUMENTVORLAGEN")).toLongLong();
        const qint64 stand = neu.genId(QStringLiteral("DOKUMENTVORLAGEN_GEN"), 0);
        if (stand < hoechste)
            neu.scalar(QStringLiteral("select gen_id(DOKUMENTVORLAGEN_GEN, cast(:N as bigint)) from rdb$database"),
                       {{QStringLiteral("N"), hoechste - stand}});
        for (const QVariantMap& v : vorlagen) {
            const int nr = v.value(QStringLiteral("NR")).toInt();
            QVariant ziel;
            if (Version == 2009) {
                if (nr != 10 && nr != 16)
                    continue;
                ziel = ordner;
            } else {
                if (neu.scalar(QStringLiteral("select count(*) from DOKUMENTVORLAGEN where NR = :NR"), {{QStringLiteral("NR"), nr}}).toInt() > 0)
                    continue;
                ziel = v.value(QStringLiteral("TREE_IDX"));
            }
            try {
                neu.execute(QStringLiteral("insert into DOKUMENTVORLAGEN (NR, BEZEICHNUNG, ZUSATZ, BEARBEITER, DATEI, DATUMZEIT, TREE_IDX) "
                                           "values (gen_id(DOKUMENTVORLAGEN_GEN, 1), :B, :Z, :BE, :D, :T, :TREE)"),
                            {{QStringLiteral("B"), v.value(QStringLiteral("BEZEICHNUNG"))},
                             {QStringLiteral("Z"), v.value(QStringLiteral("ZUSATZ"))},
                             {QStringLiteral("BE"), v.value(QStringLiteral("BEARBEITER"))},
                             {QStringLiteral("D"), v.value(QStringLiteral("DATEI"))},
                             {QStringLiteral("T"), QDateTime::currentDateTime()},
                             {QStringLiteral("TREE"), ziel}});
            } catch (const DbError& e) {
                fehler << QStringLiteral("Vorlage \"%1\"").arg(v.value(QStringLiteral("BEZEICHNUNG")).toString());
                qCWarning(lcImport) << "template" << nr << e.message();
            }
        }
        neu.commitRetaining();
    } catch (const std::exception& e) {
        fehler << QStringLiteral("Dokumentvorlagen");
        qCWarning(lcImport) << "templates:" << e.what();
    }
    return fehler;
}

QStringList TUpdate_DM::ImportReportLayouts(const QString& DatabaseFile, Database& berichte)
{
    QStringList fehler;
    const QString alteBerichte = QFileInfo(DatabaseFile).dir().filePath(QStringLiteral("berichte.fdb"));
    if (!QFileInfo::exists(alteBerichte))
        return fehler;
    try {
        Database alt;
        alt.open(alteBerichte, berichte.options());
        const Rows layouts = rows(alt, QStringLiteral("select NR, TYP, NAME, DATUM, REPORT from QRREPORT where NR >= 1000"));
        alt.close();
        for (const QVariantMap& l : layouts) {
            const int nr = l.value(QStringLiteral("NR")).toInt();
            // the layouts of this installation with the same numbers stay
            if (berichte.scalar(QStringLiteral("select count(*) from QRREPORT where NR = :NR"), {{QStringLiteral("NR"), nr}}).toInt() > 0)
                continue;
            try {
                report::ReportLayout::fromJson(l.value(QStringLiteral("REPORT")).toString().toUtf8());
                berichte.execute(QStringLiteral("insert into QRREPORT (NR, TYP, NAME, DATUM, REPORT) values (:NR, :TYP, :NAME, :DATUM, :REPORT)"),
                                 {{QStringLiteral("NR"), nr},
                                  {QStringLiteral("TYP"), l.value(QStringLiteral("TYP"))},
                                  {QStringLiteral("NAME"), l.value(QStringLiteral("NAME"))},
                                  {QStringLiteral("DATUM"), l.value(QStringLiteral("DATUM"))},
                                  {QStringLiteral("REPORT"), l.value(QStringLiteral("REPORT"))}});
            } catch (const std::exception& e) {
                fehler << QStringLiteral("Bericht %1").arg(nr);
                qCWarning(lcImport) << "layout" << nr << e.what();
            }
        }
        berichte.commitRetaining();
    } catch (const std::exception& e) {
        fehler << QStringLiteral("Berichte");
        qCWarning(lcImport) << "report layouts:" << e.what();
    }
    return fehler;
}

}

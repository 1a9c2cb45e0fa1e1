#include "core/db/Database.h"
#include "core/db/Zeilenspeicher.h"
#include "core/db/Win1252.h"

#include <QLoggingCategory>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QThread>
#include <QTime>
#include <algorithm>
#include <atomic>
#include <QRegularExpression>
#include <cmath>
#include <cstring>
#include <mutex>
#include <firebird/Interface.h>
#include <ibase.h>
#include <utility>

Q_LOGGING_CATEGORY(lcDb, "domv.db")

using namespace Firebird;

namespace domv {
namespace {

constexpr unsigned kDialect = 3;
constexpr unsigned kCharsetNone = 0;
constexpr unsigned kCharsetOctets = 1;
constexpr unsigned kCharsetWin1252 = 53;
// A short transaction that only reads (the monitoring snapshot, statements prepared ahead).
constexpr unsigned char kNurLesen[] = {isc_tpb_version3, isc_tpb_read, isc_tpb_read_committed, isc_tpb_rec_version,
                                       isc_tpb_nowait};

IMaster* master()
{
    static IMaster* m = fb_get_master_interface();
    return m;
}

// A status wrapper per call; errors are turned into DbError by check().
// A status object costs an allocation; each thread keeps a small pool for nested use.
struct Status {
    Status()
        : raw(acquire())
        , w(raw)
    {
        raw->init();
    }
    ~Status()
    {
        auto& pool = statusPool();
        if (pool.size() < 8)
            pool.push_back(raw);
        else
            raw->dispose();
    }
    Status(const Status&) = delete;
    Status& operator=(const Status&) = delete;
    CheckStatusWrapper* operator&() { return &w; }
    bool failed() const { return (raw->getState() & IStatus::STATE_ERRORS) != 0; }

    IStatus* raw;
    CheckStatusWrapper w;

private:
    struct Pool : std::vector<IStatus*> {
        ~Pool()
        {
            for (IStatus* s : *this)
                s->dispose();
        }
    };
    static Pool& statusPool()
    {
        thread_local Pool pool;
        return pool;
    }
    static IStatus* acquire()
    {
        auto& pool = statusPool();
        if (pool.empty())
            return master()->getStatus();
        IStatus* s = pool.back();
        pool.pop_back();
        return s;
    }
};

void freigeben(IStatement* stmt)
{
    Status st;
    stmt->free(&st);
    if (st.failed())
        stmt->release();
}

std::atomic<bool>& verbindungVerloren()
{
    static std::atomic<bool> verloren{false};
    return verloren;
}

std::function<void()>& verlorenHandler()
{
    static std::function<void()> handler;
    return handler;
}

[[noreturn]] void throwStatus(Status& st, const QString& context = {})
{
    char buf[2048];
    master()->getUtilInterface()->formatStatus(buf, sizeof buf, st.raw);
    std::vector<long> codes;
    const intptr_t* v = st.raw->getErrors();
    while (v && *v != isc_arg_end) {
        const intptr_t arg = v[0];
        if (arg == isc_arg_gds)
            codes.push_back(long(v[1]));
        v += (arg == isc_arg_cstring) ? 3 : 2;
    }
    char state[FB_SQLSTATE_SIZE] = {};
    fb_sqlstate(state, st.raw->getErrors());
    QString text = QString::fromLocal8Bit(buf).trimmed();
    if (DbError::isConnectionLostCode(codes)) {
        // One German text for every way the server can go away; the engine's stays in the log.
        qCWarning(lcDb) << "connection lost:" << text;
        text = kMsgVerbindungUnterbrochen;
        if (!verbindungVerloren().exchange(true) && verlorenHandler())
            verlorenHandler()();
    } else if (!context.isEmpty()) {
        text = context + QStringLiteral(": ") + text;
    }
    throw DbError(text, std::move(codes), QString::fromLatin1(state));
}

// A conflict with another attachment's change that is over now (committed while
// this statement waited, or a deadlock the engine broke): running again helps.
// A lock timeout does not: the other attachment still holds the row.
bool retryable(Status& st)
{
    bool conflict = false;
    bool timeout = false;
    const intptr_t* v = st.raw->getErrors();
    while (v && *v != isc_arg_end) {
        if (v[0] == isc_arg_gds) {
            conflict = conflict || v[1] == isc_update_conflict || v[1] == isc_deadlock || v[1] == isc_lock_conflict;
            timeout = timeout || v[1] == isc_lock_timeout;
        }
        v += (v[0] == isc_arg_cstring) ? 3 : 2;
    }
    return conflict && !timeout;
}

void check(Status& st, const QString& context = {})
{
    if (st.failed())
        throwStatus(st, context);
}

QByteArray dpb(const ConnectOptions& o, bool forCreate)
{
    Status st;
    IXpbBuilder* b = master()->getUtilInterface()->getXpbBuilder(&st, IXpbBuilder::DPB, nullptr, 0);
    check(st);
    b->insertString(&st, isc_dpb_user_name, o.user.toUtf8().constData());
    if (!o.password.isEmpty())
        b->insertString(&st, isc_dpb_password, o.password.toUtf8().constData());
    b->insertString(&st, isc_dpb_lc_ctype, o.charset.toLatin1().constData());
    if (forCreate) {
        b->insertInt(&st, isc_dpb_page_size, o.pageSize);
        b->insertString(&st, isc_dpb_set_db_charset, o.charset.toLatin1().constData());
        b->insertInt(&st, isc_dpb_sql_dialect, int(kDialect));
    }
    if (o.forcedWrites >= 0)
        b->insertInt(&st, isc_dpb_force_write, o.forcedWrites);
    check(st);
    QByteArray out(reinterpret_cast<const char*>(b->getBuffer(&st)), int(b->getBufferLength(&st)));
    b->dispose();
    return out;
}

const QDate kFbEpoch(1858, 11, 17);

bool leerzeichen(QChar c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

// Takes the keyword `wort` (any case) and the blanks after it from the front of
// `s` when no letter, digit or underscore goes on after it.
bool wortNehmen(QStringView& s, QLatin1StringView wort)
{
    if (s.size() < wort.size() || s.left(wort.size()).compare(wort, Qt::CaseInsensitive) != 0)
        return false;
    if (s.size() > wort.size()) {
        const char16_t c = s[wort.size()].unicode();
        if (c == u'_' || (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            return false;
    }
    s = s.mid(wort.size());
    while (!s.isEmpty() && leerzeichen(s.front()))
        s = s.mid(1);
    return true;
}

// Run at every statement made: a pattern would be compiled (and the regular
// expression library loaded) by the first statement of every start.
bool isDdl(const QString& sql)
{
    QStringView s(sql);
    while (!s.isEmpty() && leerzeichen(s.front()))
        s = s.mid(1);
    for (const char* wort : {"CREATE", "ALTER", "RECREATE", "DROP", "DECLARE", "COMMENT", "GRANT", "REVOKE"})
        if (wortNehmen(s, QLatin1StringView(wort)))
            return true;
    // Two words need a blank between them.
    const auto zwei = [s](const char* erstes, std::initializer_list<const char*> zweite) {
        QStringView rest = s;
        if (!wortNehmen(rest, QLatin1StringView(erstes)) || rest.size() == s.size() - qsizetype(std::strlen(erstes)))
            return false;
        for (const char* wort : zweite)
            if (QStringView r = rest; wortNehmen(r, QLatin1StringView(wort)))
                return true;
        return false;
    };
    return zwei("EXECUTE", {"BLOCK"}) || zwei("SET", {"GENERATOR", "STATISTICS"});
}

qint64 pow10(int n)
{
    qint64 r = 1;
    while (n-- > 0)
        r *= 10;
    return r;
}

// The integer of a SMALLINT, INTEGER or BIGINT cell as the fetch buffer holds it.
inline qint64 ganzzahlImPuffer(unsigned type, const char* p)
{
    if (type == SQL_SHORT)
        return *reinterpret_cast<const short*>(p);
    if (type == SQL_LONG)
        return *reinterpret_cast<const ISC_LONG*>(p);
    return *reinterpret_cast<const ISC_INT64*>(p);
}

} // namespace

// ---------------------------------------------------------------- named parameters

NamedSql translateNamedParameters(const QString& sql)
{
    NamedSql out;
    if (isDdl(sql)) {
        out.sql = sql;
        return out;
    }
    out.sql.reserve(sql.size());
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == u'\'' || c == u'"') {
            const qsizetype start = i;
            for (++i; i < n; ++i) {
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        ++i;
                        continue;
                    }
                    break;
                }
            }
            out.sql += QStringView(sql).mid(start, i - start + 1);
            continue;
        }
        if (c == u'-' && i + 1 < n && sql[i + 1] == u'-') {
            const qsizetype end = sql.indexOf(u'\n', i);
            const qsizetype stop = end < 0 ? n : end;
            out.sql += QStringView(sql).mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        if (c == u'/' && i + 1 < n && sql[i + 1] == u'*') {
            const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            const qsizetype stop = end < 0 ? n : end + 2;
            out.sql += QStringView(sql).mid(i, stop - i);
            i = stop - 1;
            continue;
        }
        if (c == u':' && i + 1 < n && (sql[i + 1].isLetter() || sql[i + 1] == u'_')) {
            qsizetype j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_' || sql[j] == u'$'))
                ++j;
            out.names.push_back(sql.mid(i + 1, j - i - 1).toUpper());
            out.sql += u'?';
            i = j - 1;
            continue;
        }
        if (c == u'?')
            out.names.push_back(QStringLiteral("%1").arg(out.names.size() + 1));
        out.sql += c;
    }
    return out;
}

// ---------------------------------------------------------------- Database

namespace {
// The side connections of this process by database path, each by its number.
struct Nebenverbindungen {
    std::mutex mutex;
    QHash<QString, QSet<qint64>> nachPfad;
};
Nebenverbindungen& nebenverbindungen()
{
    static Nebenverbindungen n;
    return n;
}
}

Database::Database() = default;

Database::~Database()
{
    try {
        close();
    } catch (const DbError& e) {
        qCWarning(lcDb) << "closing" << m_path << "failed:" << e.message();
    }
    // A query that outlives its database must not reach back into it.
    for (Query* q : m_queries)
        q->m_db = nullptr;
}

void Database::open(const QString& path, const ConnectOptions& options)
{
    if (isConnected())
        close();
    if (path.trimmed().isEmpty())
        throw DbError(QStringLiteral("Es ist kein Datenbankpfad angegeben."));
    const QByteArray params = dpb(options, false);
    Status st;
    IProvider* prov = master()->getDispatcher();
    IAttachment* att = prov->attachDatabase(&st, path.toUtf8().constData(), unsigned(params.size()),
                                            reinterpret_cast<const unsigned char*>(params.constData()));
    prov->release();
    check(st);
    m_attachment = att;
    m_path = path;
    m_options = options;
    verbindungVerloren().store(false);
}

void Database::uebernehmen(Database& quelle)
{
    close();
    for (Query* q : std::set<Query*>(quelle.m_queries))
        q->release();
    quelle.m_prepared.clear();
    quelle.m_abgelegt.clear();
    quelle.vorbereiteteFreigeben();
    m_attachment = std::exchange(quelle.m_attachment, nullptr);
    m_transaction = std::exchange(quelle.m_transaction, nullptr);
    m_mitbenutzt = std::exchange(quelle.m_mitbenutzt, false);
    m_path = quelle.m_path;
    m_options = quelle.m_options;
    m_writes += std::exchange(quelle.m_writes, 0);
}

void Database::create(const QString& path, const ConnectOptions& options)
{
    if (path.trimmed().isEmpty())
        throw DbError(QStringLiteral("Es ist kein Datenbankpfad angegeben."));
    const QByteArray params = dpb(options, true);
    Status st;
    IProvider* prov = master()->getDispatcher();
    IAttachment* att = prov->createDatabase(&st, path.toUtf8().constData(), unsigned(params.size()),
                                            reinterpret_cast<const unsigned char*>(params.constData()));
    prov->release();
    check(st);
    Status st2;
    att->detach(&st2);
    if (st2.failed())
        att->release();
}

bool Database::close()
{
    bool sauber = true;
    for (Query* q : std::set<Query*>(m_queries))
        q->release();
    vorbereiteteFreigeben();
    if (m_transaction) {
        Status st;
        m_transaction->commit(&st);
        if (st.failed()) {
            sauber = false;
            Status st2;
            m_transaction->rollback(&st2);
            if (st2.failed())
                m_transaction->release();
        }
        m_transaction = nullptr;
    }
    if (m_nebenverbindung) {
        Nebenverbindungen& n = nebenverbindungen();
        const std::lock_guard<std::mutex> lock(n.mutex);
        n.nachPfad[m_path].remove(std::exchange(m_nebenverbindung, 0));
    }
    if (m_attachment && std::exchange(m_mitbenutzt, false)) {
        m_attachment->release();
        m_attachment = nullptr;
    }
    if (m_attachment) {
        Status st;
        m_attachment->detach(&st);
        if (st.failed()) {
            sauber = false;
            m_attachment->release();
        }
        m_attachment = nullptr;
    }
    return sauber;
}

void Database::mitbenutzen(const Database& haupt)
{
    if (isConnected())
        close();
    if (!haupt.m_attachment)
        throw DbError(QStringLiteral("Keine Verbindung zur Datenbank."));
    haupt.m_attachment->addRef();
    m_attachment = haupt.m_attachment;
    m_mitbenutzt = true;
    m_path = haupt.m_path;
    m_options = haupt.m_options;
}

std::unique_ptr<Database::Vorbereitung> Database::vorbereitung(const QList<QByteArray>& texte)
{
    auto v = std::make_unique<Vorbereitung>();
    if (!m_attachment || texte.isEmpty())
        return v;
    v->m_attachment = m_attachment;
    // What this connection holds prepared already is not prepared twice.
    for (const QByteArray& t : texte)
        if (!m_vorab.count(t))
            v->m_texte << t;
    return v;
}

void Database::Vorbereitung::laufen(const std::atomic<bool>& genug)
{
    if (!m_attachment || m_texte.isEmpty())
        return;
    // A read-only transaction of its own: whatever the connection's thread does
    // with its transaction meanwhile, this one stays valid; the statements
    // outlive it.
    Status st;
    ITransaction* tra = m_attachment->startTransaction(&st, sizeof kNurLesen, kNurLesen);
    if (st.failed())
        return;
    for (const QByteArray& text : std::as_const(m_texte)) {
        if (genug.load())
            break;
        Status sp;
        IStatement* stmt = m_attachment->prepare(&sp, tra, unsigned(text.size()), text.constData(), kDialect,
                                                 IStatement::PREPARE_PREFETCH_METADATA);
        if (!sp.failed() && stmt)
            m_fertig.emplace_back(text, stmt);
    }
    Status se;
    tra->commit(&se);
    if (se.failed())
        tra->release();
}

Database::Vorbereitung::~Vorbereitung()
{
    for (const auto& [text, stmt] : m_fertig)
        freigeben(stmt);
}

void Database::vorbereitetUebernehmen(Vorbereitung& v)
{
    for (const auto& [text, stmt] : v.m_fertig)
        if (v.m_attachment != m_attachment || !m_vorab.emplace(text, stmt).second)
            freigeben(stmt);
    v.m_fertig.clear();
}

void Database::vorbereiteteFreigeben()
{
    for (const auto& [text, stmt] : m_vorab)
        freigeben(stmt);
    m_vorab.clear();
}

void Database::aufzeichnen(bool an)
{
    if (an && !m_aufzeichnen) {
        m_aufgezeichnet.clear();
        m_aufgezeichnetMenge.clear();
    }
    m_aufzeichnen = an;
}

ITransaction* Database::transaction()
{
    if (!m_attachment)
        throw DbError(QStringLiteral("Keine Verbindung zur Datenbank."));
    if (!m_transaction) {
        QByteArray tpb;
        tpb.append(char(isc_tpb_version3)).append(char(isc_tpb_write)).append(char(isc_tpb_read_committed));
        tpb.append(char(isc_tpb_rec_version));
        if (m_options.lockTimeout > 0) {
            const qint32 t = m_options.lockTimeout;
            tpb.append(char(isc_tpb_wait)).append(char(isc_tpb_lock_timeout)).append(char(4));
            for (int i = 0; i < 4; ++i)
                tpb.append(char((t >> (8 * i)) & 0xff));
        } else {
            tpb.append(char(isc_tpb_nowait));
        }
        Status st;
        m_transaction = m_attachment->startTransaction(&st, unsigned(tpb.size()),
                                                       reinterpret_cast<const unsigned char*>(tpb.constData()));
        check(st);
    }
    return m_transaction;
}

void Database::commitRetaining()
{
    if (!m_transaction)
        return;
    Status st;
    m_transaction->commitRetaining(&st);
    check(st);
}

void Database::rollbackRetaining()
{
    if (!m_transaction)
        return;
    Status st;
    m_transaction->rollbackRetaining(&st);
    check(st);
}

void Database::commit()
{
    if (!m_transaction)
        return;
    for (Query* q : m_queries)
        if (q->isActive())
            q->close();
    Status st;
    m_transaction->commit(&st);
    check(st);
    m_transaction = nullptr;
}

int Database::execute(const QString& sql, const SqlParams& params)
{
    Query q(*this, sql);
    q.bind(params);
    q.exec();
    return q.rowsAffected();
}

QVariant Database::scalar(const QString& sql, const SqlParams& params)
{
    Query q(*this, sql);
    q.bind(params);
    q.exec();
    if (q.isSelect()) {
        if (!q.next())
            return {};
        return q.value(0);
    }
    return q.columnCount() > 0 ? q.value(0) : QVariant();
}

QStringList Database::splitScript(const QString& script)
{
    QStringList out;
    QString term = QStringLiteral(";");
    QString current;
    static const QRegularExpression setTerm(QStringLiteral("^\\s*SET\\s+TERM\\s+(\\S+)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const qsizetype n = script.size();
    qsizetype i = 0;
    // Comments in front of a statement would hide its first word from the directive
    // and DDL checks, and a script ending in a comment would leave an empty statement.
    static const QRegularExpression leadingComments(QStringLiteral("^(\\s*(--[^\\n]*(\\n|$)|/\\*.*?\\*/))+"),
                                                    QRegularExpression::DotMatchesEverythingOption);
    auto flush = [&]() {
        QString s = current.trimmed();
        current.clear();
        s.remove(leadingComments);
        s = s.trimmed();
        if (s.isEmpty())
            return;
        // "SET TERM x" is a directive of the script, not a statement.
        const QRegularExpressionMatch m = setTerm.match(s);
        if (m.hasMatch()) {
            term = m.captured(1);
            return;
        }
        out << s;
    };
    while (i < n) {
        const QChar c = script[i];
        if (c == u'\'' || c == u'"') {
            qsizetype j = i + 1;
            while (j < n && !(script[j] == c && !(j + 1 < n && script[j + 1] == c)))
                j += (script[j] == c) ? 2 : 1;
            current += QStringView(script).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        if (c == u'-' && i + 1 < n && script[i + 1] == u'-') {
            qsizetype j = script.indexOf(u'\n', i);
            if (j < 0)
                j = n;
            current += QStringView(script).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == u'/' && i + 1 < n && script[i + 1] == u'*') {
            qsizetype j = script.indexOf(QStringLiteral("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            current += QStringView(script).mid(i, j - i);
            i = j;
            continue;
        }
        if (QStringView(script).mid(i, term.size()) == term) {
            // "SET TERM ^ ;" ends with the old terminator: the directive is complete here.
            flush();
            i += term.size();
            continue;
        }
        current += c;
        ++i;
    }
    flush();
    return out;
}

void Database::executeScript(const QString& script)
{
    for (const QString& stmt : splitScript(script)) {
        static const QRegularExpression commit(QStringLiteral("^COMMIT(\\s+WORK)?$"), QRegularExpression::CaseInsensitiveOption);
        if (commit.match(stmt).hasMatch()) {
            commitRetaining();
            continue;
        }
        Query q(*this, stmt);
        q.exec();
        if (isDdl(stmt))
            commitRetaining();
    }
}

Query& Database::prepared(const QString& sql)
{
    std::unique_ptr<Query>& q = m_prepared[sql];
    if (!q)
        q = std::make_unique<Query>(*this, sql);
    q->close();
    return *q;
}

std::unique_ptr<Query> Database::selectNehmen(const QString& sql)
{
    if (const auto it = m_abgelegt.find(sql); it != m_abgelegt.end()) {
        std::unique_ptr<Query> q = std::move(it->second);
        m_abgelegt.erase(it);
        return q;
    }
    return std::make_unique<Query>(*this, sql);
}

void Database::selectAblegen(std::unique_ptr<Query> q)
{
    // A few of each text (datasets of one text open side by side) and not many
    // texts: the engine holds each statement's resources while it is prepared.
    constexpr size_t kJeText = 2, kHoechstens = 48;
    if (!q || q->m_db != this || m_abgelegt.count(q->sql()) >= kJeText)
        return;
    if (m_abgelegt.size() >= kHoechstens)
        m_abgelegt.erase(m_abgelegt.begin());
    q->close();
    const QString sql = q->sql();
    m_abgelegt.emplace(sql, std::move(q));
}

void Database::selectVerwerfen(const QString& sql)
{
    m_abgelegt.erase(sql);
}

qint64 Database::genId(const QString& generator, int step)
{
    // A generator cannot be a bound parameter: its name goes into the statement text
    // and must therefore be a plain identifier. One statement per generator stays
    // prepared with the connection (imports and runs draw keys by the thousand) and a
    // reconnect or a schema change prepares it anew. The usual step of one is part of
    // the text; other steps are bound, so that they share a second statement.
    auto erlaubt = [](QChar c, bool erstes) {
        return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')
            || (!erstes && ((c >= u'0' && c <= u'9') || c == u'_' || c == u'$'));
    };
    bool gueltig = !generator.isEmpty();
    for (qsizetype i = 0; gueltig && i < generator.size(); ++i)
        gueltig = erlaubt(generator[i], i == 0);
    if (!gueltig)
        throw DbError(QStringLiteral("Ungültiger Generatorname: %1").arg(generator));
    const QString name = generator.toUpper();
    Query& q = step == 1 ? prepared(QStringLiteral("SELECT GEN_ID(") + name + QStringLiteral(", 1) FROM RDB$DATABASE"))
                         : prepared(QStringLiteral("SELECT GEN_ID(") + name + QStringLiteral(", CAST(:STEP AS BIGINT)) FROM RDB$DATABASE"));
    if (step != 1)
        q.bind(QStringLiteral("STEP"), qint64(step));
    q.exec();
    const bool gefunden = q.next();
    const qint64 wert = gefunden ? q.value(0).toLongLong() : 0;
    q.close();
    return wert;
}

void Database::verbindungPruefen()
{
    if (!m_attachment)
        return;
    Status st;
    m_attachment->ping(&st);
    check(st);
}

int Database::attachmentCount()
{
    return int(attachmentIds().size());
}

namespace {
// The first column of every row of a select on the monitoring tables, in a short
// transaction of its own: their snapshot is fixed for a transaction's lifetime.
QList<qint64> zahlenLesen(IAttachment* att, const char* sql)
{
    if (!att)
        throw DbError(QStringLiteral("Keine Verbindung zur Datenbank."));
    Status st;
    ITransaction* tra = att->startTransaction(&st, sizeof kNurLesen, kNurLesen);
    check(st);
    IMessageMetadata* meta = nullptr;
    IResultSet* rs = att->openCursor(&st, tra, 0, sql, kDialect, nullptr, nullptr, nullptr, nullptr, 0);
    QList<qint64> ids;
    if (!st.failed()) {
        meta = rs->getMetadata(&st);
        QByteArray buf(int(meta->getMessageLength(&st)), 0);
        const unsigned off = meta->getOffset(&st, 0);
        while (!st.failed() && rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK)
            ids << *reinterpret_cast<const qint64*>(buf.constData() + off);
        meta->release();
        if (!st.failed())
            rs->close(&st);
        else
            rs->release();
    }
    const bool failed = st.failed();
    Status st2;
    tra->commit(&st2);
    if (failed)
        throwStatus(st);
    return ids;
}

}

QList<qint64> Database::attachmentIds()
{
    return zahlenLesen(m_attachment, "SELECT MON$ATTACHMENT_ID FROM MON$ATTACHMENTS WHERE MON$SYSTEM_FLAG = 0");
}

int Database::andereVerbindungen()
{
    const QList<qint64> ids = zahlenLesen(m_attachment, "SELECT MON$ATTACHMENT_ID FROM MON$ATTACHMENTS "
                                                        "WHERE MON$SYSTEM_FLAG = 0 AND MON$ATTACHMENT_ID <> CURRENT_CONNECTION");
    Nebenverbindungen& n = nebenverbindungen();
    const std::lock_guard<std::mutex> lock(n.mutex);
    const QSet<qint64> eigene = n.nachPfad.value(m_path);
    int andere = 0;
    for (qint64 id : ids)
        if (!eigene.contains(id))
            ++andere;
    return andere;
}

void Database::alsNebenverbindung()
{
    const QList<qint64> id = zahlenLesen(m_attachment, "SELECT CURRENT_CONNECTION FROM RDB$DATABASE");
    if (id.isEmpty())
        return;
    Nebenverbindungen& n = nebenverbindungen();
    const std::lock_guard<std::mutex> lock(n.mutex);
    m_nebenverbindung = id.first();
    n.nachPfad[m_path].insert(m_nebenverbindung);
}

std::future<void> Database::nebenherZaehlen(const QByteArray& sql, std::function<void(std::optional<qint64>)> fertig)
{
    IAttachment* att = m_attachment;
    return std::async(std::launch::async, [att, sql, fertig = std::move(fertig)] {
        std::optional<qint64> zahl;
        if (att) {
            Status st;
            ITransaction* tra = att->startTransaction(&st, sizeof kNurLesen, kNurLesen);
            if (!st.failed()) {
                IResultSet* rs = att->openCursor(&st, tra, 0, sql.constData(), kDialect, nullptr, nullptr, nullptr, nullptr, 0);
                IMessageMetadata* meta = st.failed() ? nullptr : rs->getMetadata(&st);
                if (meta && !st.failed()) {
                    QByteArray buf(int(meta->getMessageLength(&st)), 0);
                    const unsigned typ = meta->getType(&st, 0) & ~1u;
                    const unsigned off = meta->getOffset(&st, 0);
                    const unsigned nullOff = meta->getNullOffset(&st, 0);
                    if (!st.failed() && rs->fetchNext(&st, buf.data()) == IStatus::RESULT_OK
                        && *reinterpret_cast<const short*>(buf.constData() + nullOff) == 0) {
                        if (typ == SQL_INT64)
                            zahl = *reinterpret_cast<const qint64*>(buf.constData() + off);
                        else if (typ == SQL_LONG)
                            zahl = *reinterpret_cast<const qint32*>(buf.constData() + off);
                        else if (typ == SQL_SHORT)
                            zahl = *reinterpret_cast<const qint16*>(buf.constData() + off);
                    }
                    meta->release();
                    Status sc;
                    rs->close(&sc);
                    if (sc.failed())
                        rs->release();
                }
                Status se;
                tra->commit(&se);
                if (se.failed())
                    tra->release();
            }
        }
        fertig(zahl);
    });
}

bool Database::catalogueHas(const char* sql, const QString& name, const QString& second)
{
    // Kept prepared: the start and the upgrade ask these questions many times.
    Query& q = prepared(QString::fromLatin1(sql));
    q.bind(QStringLiteral("N"), name.trimmed().toUpper());
    // Bound every time: the kept statement would otherwise keep the last call's value.
    if (std::strstr(sql, ":M"))
        q.bind(QStringLiteral("M"), second.isNull() ? QVariant() : QVariant(second.trimmed().toUpper()));
    q.exec();
    const bool ja = q.next() && q.value(0).toInt() > 0;
    q.close();
    return ja;
}

bool Database::tableExists(const QString& table)
{
    return catalogueHas("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = :N", table);
}

bool Database::columnExists(const QString& table, const QString& column)
{
    return catalogueHas("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = :N AND RDB$FIELD_NAME = :M",
                        table, column);
}

bool Database::procedureExists(const QString& procedure)
{
    return catalogueHas("SELECT COUNT(*) FROM RDB$PROCEDURES WHERE RDB$PROCEDURE_NAME = :N", procedure);
}

bool Database::generatorExists(const QString& generator)
{
    return catalogueHas("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = :N", generator);
}

bool Database::triggerExists(const QString& trigger)
{
    return catalogueHas("SELECT COUNT(*) FROM RDB$TRIGGERS WHERE RDB$TRIGGER_NAME = :N", trigger);
}

bool Database::domainExists(const QString& domain)
{
    return catalogueHas("SELECT COUNT(*) FROM RDB$FIELDS WHERE RDB$FIELD_NAME = :N", domain);
}

bool Database::indexExists(const QString& index)
{
    return catalogueHas("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = :N", index);
}

// ---------------------------------------------------------------- Query

Query::Query(Database& db, const QString& sql)
    : m_db(&db)
    , m_sql(sql)
{
    const NamedSql named = translateNamedParameters(sql);
    // The connection speaks WIN1252: literals in the statement text must too.
    m_nativeSql = win1252::encode(named.sql);
    for (unsigned i = 0; i < named.names.size(); ++i) {
        auto it = std::find_if(m_paramPositions.begin(), m_paramPositions.end(),
                               [&](const auto& p) { return p.first == named.names[i]; });
        if (it == m_paramPositions.end())
            m_paramPositions.push_back({named.names[i], {i}});
        else
            it->second.push_back(i);
    }
    m_values.resize(named.names.size());
    m_db->registerQuery(this);
}

Query::~Query()
{
    release();
    if (m_db)
        m_db->unregisterQuery(this);
}

void Query::release()
{
    Status st;
    if (m_cursor) {
        m_cursor->close(&st);
        if (st.failed())
            m_cursor->release();
        m_cursor = nullptr;
    }
    for (IMessageMetadata** m : {&m_inMeta, &m_bindMeta, &m_outMeta}) {
        if (*m) {
            (*m)->release();
            *m = nullptr;
        }
    }
    m_bindKinds.clear();
    if (m_stmt) {
        freigeben(m_stmt);
        m_stmt = nullptr;
    }
    m_columns.clear();
}

QStringList Query::parameterNames() const
{
    QStringList out;
    for (const auto& p : m_paramPositions)
        out << p.first;
    return out;
}

bool Query::hasParameter(const QString& name) const
{
    const QString n = name.toUpper();
    return std::any_of(m_paramPositions.begin(), m_paramPositions.end(), [&](const auto& p) { return p.first == n; });
}

int Query::parameterIndex(const QString& name) const
{
    for (size_t i = 0; i < m_paramPositions.size(); ++i)
        if (m_paramPositions[i].first.compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

void Query::bindAt(int parameter, const QVariant& value)
{
    if (parameter < 0 || size_t(parameter) >= m_paramPositions.size())
        throw DbError(QStringLiteral("Unbekannter Parameter Nr. %1 in %2").arg(parameter).arg(m_sql.left(200)));
    for (unsigned pos : m_paramPositions[size_t(parameter)].second)
        m_values[pos] = value;
}

void Query::bind(const QString& name, const QVariant& value)
{
    // Names as written match exactly; the case-insensitive pass is the exception.
    auto assign = [&](const std::vector<unsigned>& positions) {
        for (unsigned pos : positions)
            m_values[pos] = value;
    };
    for (const auto& p : m_paramPositions) {
        if (p.first == name) {
            assign(p.second);
            return;
        }
    }
    for (const auto& p : m_paramPositions) {
        if (p.first.compare(name, Qt::CaseInsensitive) == 0) {
            assign(p.second);
            return;
        }
    }
    throw DbError(QStringLiteral("Unbekannter Parameter :%1 in %2").arg(name, m_sql.left(200)));
}

void Query::bind(const SqlParams& params)
{
    for (auto it = params.begin(); it != params.end(); ++it)
        bind(it.key(), it.value());
}

QVariant Query::boundValue(const QString& name) const
{
    const QString n = name.toUpper();
    for (const auto& p : m_paramPositions)
        if (p.first == n)
            return m_values[p.second.front()];
    return {};
}

void Query::clearBindings()
{
    for (QVariant& v : m_values)
        v = QVariant();
}

void Query::prepare()
{
    if (m_stmt)
        return;
    if (!m_db || !m_db->isConnected())
        throw DbError(QStringLiteral("Keine Verbindung zur Datenbank."));
    Status st;
    if (const auto vorab = m_db->m_vorab.find(m_nativeSql); vorab != m_db->m_vorab.end()) {
        m_stmt = vorab->second;
        m_db->m_vorab.erase(vorab);
    } else {
        m_stmt = m_db->attachment()->prepare(&st, m_db->transaction(), unsigned(m_nativeSql.size()), m_nativeSql.constData(),
                                             kDialect, IStatement::PREPARE_PREFETCH_METADATA);
        if (st.failed()) {
            m_stmt = nullptr;
            throwStatus(st);
        }
    }
    if (m_db->m_aufzeichnen && m_db->m_aufgezeichnetMenge.insert(m_nativeSql).second)
        m_db->m_aufgezeichnet << m_nativeSql;
    m_type = m_stmt->getType(&st);
    m_inMeta = m_stmt->getInputMetadata(&st);
    m_outMeta = m_stmt->getOutputMetadata(&st);
    check(st);
    if (m_inMeta->getCount(&st) != m_values.size())
        throw DbError(QStringLiteral("Die Parameter der Anweisung passen nicht: %1").arg(m_sql.left(200)));
    m_params.resize(m_values.size());
    for (unsigned i = 0; i < m_params.size(); ++i) {
        Param& p = m_params[i];
        p.type = m_inMeta->getType(&st, i) & ~1u;
        p.length = m_inMeta->getLength(&st, i);
        p.charSet = m_inMeta->getCharSet(&st, i) & 0xFF;
        p.subType = m_inMeta->getSubType(&st, i);
    }
    const unsigned cols = m_outMeta->getCount(&st);
    m_columns.resize(cols);
    for (unsigned i = 0; i < cols; ++i) {
        Column& c = m_columns[i];
        const char* alias = m_outMeta->getAlias(&st, i);
        c.name = QString::fromUtf8(alias && *alias ? alias : m_outMeta->getField(&st, i)).toUpper();
        c.type = m_outMeta->getType(&st, i) & ~1u;
        c.scale = m_outMeta->getScale(&st, i);
        c.length = m_outMeta->getLength(&st, i);
        c.subType = m_outMeta->getSubType(&st, i);
        c.charSet = m_outMeta->getCharSet(&st, i) & 0xFF;
        c.offset = m_outMeta->getOffset(&st, i);
        c.nullOffset = m_outMeta->getNullOffset(&st, i);
    }
    m_outBuf = QByteArray(int(m_outMeta->getMessageLength(&st)), 0);
    check(st);
}

bool Query::isSelect() const
{
    return m_type == isc_info_sql_stmt_select || m_type == isc_info_sql_stmt_select_for_upd;
}

namespace {
// One character per parameter describes how its value is sent; the message layout
// is rebuilt only when this signature changes.
char kindOf(const QVariant& v, unsigned origType)
{
    if (v.isNull() || !v.isValid())
        return 'N';
    if (origType == SQL_BLOB)
        return 'B';
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::UShort:
        return 'I';
    case QMetaType::Bool:
        return origType == SQL_BOOLEAN ? 'O' : 'I';
    case QMetaType::Double:
    case QMetaType::Float:
        return 'D';
    // An invalid date or time is no value (Qt 6 no longer calls it null).
    case QMetaType::QDate:
        return static_cast<const QDate*>(v.constData())->isValid() ? 'T' : 'N';
    case QMetaType::QDateTime:
        return static_cast<const QDateTime*>(v.constData())->isValid() ? 'X' : 'N';
    case QMetaType::QTime:
        return static_cast<const QTime*>(v.constData())->isValid() ? 'M' : 'N';
    case QMetaType::QByteArray:
        return 'Y';
    default:
        return 'S';
    }
}

bool isText(unsigned t)
{
    return t == SQL_TEXT || t == SQL_VARYING;
}

unsigned roundUpLength(unsigned n)
{
    unsigned r = 32;
    while (r < n)
        r *= 2;
    return r;
}
} // namespace

void Query::buildInput()
{
    const unsigned count = unsigned(m_values.size());
    if (count == 0)
        return;
    m_encoded.resize(count);
    QByteArray& kinds = m_kindsScratch;
    kinds.fill(0, int(count) * 5);
    char* kd = kinds.data();
    for (unsigned i = 0; i < count; ++i) {
        const Param& p = m_params[i];
        const QVariant& v = m_values[i];
        const char k = kindOf(v, p.type);
        kd[i * 5] = k;
        if (k == 'S' || k == 'Y') {
            if (k == 'S') {
                if (v.typeId() == QMetaType::QString)
                    win1252::encodeInto(*static_cast<const QString*>(v.constData()), m_encoded[i]);
                else
                    win1252::encodeInto(v.toString(), m_encoded[i]);
            } else {
                m_encoded[i] = v.toByteArray();
            }
            const unsigned need = unsigned(m_encoded[i].size());
            const unsigned orig = isText(p.type) ? p.length : 0;
            const unsigned len = need <= orig ? orig : roundUpLength(need);
            memcpy(kd + i * 5 + 1, &len, 4);
        }
    }
    if (!m_bindMeta || kinds != m_bindKinds) {
        Status st;
        if (m_bindMeta) {
            m_bindMeta->release();
            m_bindMeta = nullptr;
        }
        IMetadataBuilder* b = m_inMeta->getBuilder(&st);
        check(st);
        for (unsigned i = 0; i < count; ++i) {
            const char k = kinds[int(i) * 5];
            const Param& p = m_params[i];
            switch (k) {
            case 'I':
                b->setType(&st, i, SQL_INT64);
                b->setScale(&st, i, 0);
                b->setLength(&st, i, sizeof(ISC_INT64));
                break;
            case 'D':
                b->setType(&st, i, SQL_DOUBLE);
                b->setScale(&st, i, 0);
                b->setLength(&st, i, sizeof(double));
                break;
            case 'O':
                b->setType(&st, i, SQL_BOOLEAN);
                b->setLength(&st, i, 1);
                break;
            case 'T':
                b->setType(&st, i, SQL_TYPE_DATE);
                b->setLength(&st, i, sizeof(ISC_DATE));
                break;
            case 'X':
                b->setType(&st, i, SQL_TIMESTAMP);
                b->setLength(&st, i, sizeof(ISC_TIMESTAMP));
                break;
            case 'M':
                b->setType(&st, i, SQL_TYPE_TIME);
                b->setLength(&st, i, sizeof(ISC_TIME));
                break;
            case 'S':
            case 'Y': {
                unsigned cs = isText(p.type) ? p.charSet : kCharsetWin1252;
                if (k == 'Y' && !isText(p.type))
                    cs = kCharsetOctets;
                unsigned len = 0;
                memcpy(&len, kinds.constData() + i * 5 + 1, 4);
                b->setType(&st, i, SQL_VARYING);
                b->setCharSet(&st, i, cs);
                b->setScale(&st, i, 0);
                b->setLength(&st, i, len);
                break;
            }
            default:
                break; // null and blob keep the prepared type
            }
        }
        check(st);
        m_bindMeta = b->getMetadata(&st);
        b->release();
        check(st);
        m_bindKinds = kinds;
        m_inBuf = QByteArray(int(m_bindMeta->getMessageLength(&st)), 0);
        for (unsigned i = 0; i < count; ++i) {
            m_params[i].offset = m_bindMeta->getOffset(&st, i);
            m_params[i].nullOffset = m_bindMeta->getNullOffset(&st, i);
        }
        check(st);
    }

    char* buf = m_inBuf.data();
    for (unsigned i = 0; i < count; ++i) {
        const unsigned off = m_params[i].offset;
        auto* nullInd = reinterpret_cast<short*>(buf + m_params[i].nullOffset);
        const QVariant& v = m_values[i];
        const char k = m_bindKinds[int(i) * 5];
        *nullInd = 0;
        switch (k) {
        case 'N':
            *nullInd = -1;
            break;
        case 'I': {
            const ISC_INT64 x = v.typeId() == QMetaType::Int ? *static_cast<const int*>(v.constData()) : v.toLongLong();
            memcpy(buf + off, &x, sizeof x);
            break;
        }
        case 'D': {
            const double x = v.typeId() == QMetaType::Double ? *static_cast<const double*>(v.constData()) : v.toDouble();
            memcpy(buf + off, &x, sizeof x);
            break;
        }
        case 'O':
            buf[off] = v.toBool() ? 1 : 0;
            break;
        case 'T': {
            // kindOf gave 'T' only for a QDate
            const ISC_DATE d = ISC_DATE(kFbEpoch.daysTo(*static_cast<const QDate*>(v.constData())));
            memcpy(buf + off, &d, sizeof d);
            break;
        }
        case 'X': {
            const QDateTime dt = v.toDateTime();
            ISC_TIMESTAMP ts;
            ts.timestamp_date = ISC_DATE(kFbEpoch.daysTo(dt.date()));
            ts.timestamp_time = ISC_TIME(dt.time().msecsSinceStartOfDay() * 10);
            memcpy(buf + off, &ts, sizeof ts);
            break;
        }
        case 'M': {
            const ISC_TIME t = ISC_TIME(v.toTime().msecsSinceStartOfDay() * 10);
            memcpy(buf + off, &t, sizeof t);
            break;
        }
        case 'S':
        case 'Y': {
            const unsigned short len = static_cast<unsigned short>(m_encoded[i].size());
            memcpy(buf + off, &len, sizeof len);
            memcpy(buf + off + 2, m_encoded[i].constData(), len);
            break;
        }
        case 'B': {
            const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray()
                                     : m_params[i].subType == 1 ? win1252::encode(v.toString())
                                                                          : v.toString().toUtf8();
            Status st;
            ISC_QUAD id{};
            IBlob* blob = m_db->attachment()->createBlob(&st, m_db->transaction(), &id, 0, nullptr);
            check(st);
            for (qsizetype pos = 0; pos < bytes.size(); pos += 32768) {
                const auto chunk = unsigned(qMin<qsizetype>(32768, bytes.size() - pos));
                blob->putSegment(&st, chunk, bytes.constData() + pos);
                if (st.failed())
                    break;
            }
            if (st.failed()) {
                blob->cancel(&st);
                throwStatus(st);
            }
            blob->close(&st);
            check(st);
            memcpy(buf + off, &id, sizeof id);
            break;
        }
        }
    }
}

void Query::exec()
{
    prepare();
    if (m_cursor)
        close();
    buildInput();
    Status st;
    ITransaction* tra = m_db->transaction();
    IMessageMetadata* in = m_values.empty() ? nullptr : m_bindMeta;
    void* inBuf = m_values.empty() ? nullptr : m_inBuf.data();
    m_rowsAffected = 0;
    m_executed = false;
    m_row.clear();
    if (isSelect()) {
        m_cursor = m_stmt->openCursor(&st, tra, in, inBuf, m_outMeta, 0);
        if (st.failed()) {
            m_cursor = nullptr;
            throwStatus(st);
        }
        return;
    }
    const bool hasOut = !m_columns.empty();
    // A row another attachment changed and committed while this write waited for
    // it: the write (undone as a whole by the engine) runs again on the committed
    // row, within the lock timeout.
    QDeadlineTimer retryUntil(std::chrono::seconds(qMax(0, m_db->m_options.lockTimeout)));
    const qint64 timeoutMs = qint64(qMax(0, m_db->m_options.lockTimeout)) * 1000;
    for (int pause = 1;; pause = qMin(pause * 2, 50)) {
        QElapsedTimer attempt;
        attempt.start();
        m_stmt->execute(&st, tra, in, inBuf, hasOut ? m_outMeta : nullptr, hasOut ? m_outBuf.data() : nullptr);
        // An attempt that waited the whole lock timeout met a lock that is still held
        // (the engine reports it as an update conflict as well).
        if (!st.failed() || timeoutMs <= 0 || retryUntil.hasExpired() || attempt.elapsed() >= timeoutMs - 500
            || !retryable(st))
            break;
        st.raw->init();
        QThread::msleep(pause);
    }
    ++m_db->m_writes;
    check(st);
    m_rowsAffected = -1;
    m_executed = true;
    if (m_type == isc_info_sql_stmt_ddl) {
        // A statement kept with the connection would go on with the objects as they
        // were when it was prepared (a generator dropped and made anew keeps counting
        // the old one): after a schema change each is prepared anew at its next use.
        for (auto& [sql, kept] : m_db->m_prepared)
            if (kept.get() != this && !kept->isActive())
                kept->release();
        for (auto& [sql, kept] : m_db->m_abgelegt)
            kept->release();
        m_db->vorbereiteteFreigeben();
    }
    if (hasOut)
        readRow();
}

int Query::rowsAffected() const
{
    // Asking the server costs a round trip; most callers never ask.
    if (m_rowsAffected < 0) {
        m_rowsAffected = 0;
        if (m_executed && m_stmt) {
            Status st;
            m_rowsAffected = int(m_stmt->getAffectedRecords(&st));
        }
    }
    return m_rowsAffected;
}

bool Query::next()
{
    if (!m_cursor)
        return false;
    Status st;
    const int r = m_cursor->fetchNext(&st, m_outBuf.data());
    check(st);
    if (r != IStatus::RESULT_OK) {
        close();
        return false;
    }
    readRow();
    return true;
}

void Query::close()
{
    if (m_cursor) {
        Status st;
        m_cursor->close(&st);
        if (st.failed())
            m_cursor->release();
        m_cursor = nullptr;
    }
}

void Query::readRow()
{
    const char* buf = m_outBuf.constData();
    // The row's storage is reused from fetch to fetch while nobody else holds it;
    // a row handed out by row() is left to its holder rather than copied here.
    if (m_row.size() != qsizetype(m_columns.size()) || !m_row.isDetached())
        m_row = QVariantList(qsizetype(m_columns.size()));
    QVariant* out = m_row.data();
    for (const Column& c : m_columns) {
        if (*reinterpret_cast<const short*>(buf + c.nullOffset)) {
            *out++ = QVariant();
            continue;
        }
        const char* p = buf + c.offset;
        switch (c.type) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            const qint64 x = ganzzahlImPuffer(c.type, p);
            if (c.scale < 0)
                *out++ = QVariant(double(x) / double(pow10(-c.scale)));
            else if (c.type == SQL_INT64)
                *out++ = QVariant(x);
            else
                *out++ = QVariant(int(x));
            break;
        }
        case SQL_FLOAT:
            *out++ = QVariant(double(*reinterpret_cast<const float*>(p)));
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            *out++ = QVariant(*reinterpret_cast<const double*>(p));
            break;
        case SQL_TEXT: {
            if (c.charSet == kCharsetOctets) {
                *out++ = QVariant(QByteArray(p, int(c.length)));
                break;
            }
            qsizetype len = c.length;
            while (len > 0 && p[len - 1] == ' ')
                --len;
            *out++ = QVariant(win1252::decode(p, len));
            break;
        }
        case SQL_VARYING: {
            const unsigned short len = *reinterpret_cast<const unsigned short*>(p);
            if (c.charSet == kCharsetOctets)
                *out++ = QVariant(QByteArray(p + 2, len));
            else
                *out++ = QVariant(win1252::decode(p + 2, len));
            break;
        }
        case SQL_TYPE_DATE:
            *out++ = QVariant(kFbEpoch.addDays(*reinterpret_cast<const ISC_DATE*>(p)));
            break;
        case SQL_TYPE_TIME:
            *out++ = QVariant(QTime::fromMSecsSinceStartOfDay(int(*reinterpret_cast<const ISC_TIME*>(p) / 10)));
            break;
        case SQL_TIMESTAMP: {
            const auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(p);
            *out++ = QVariant(QDateTime(kFbEpoch.addDays(ts->timestamp_date),
                                   QTime::fromMSecsSinceStartOfDay(int(ts->timestamp_time / 10))));
            break;
        }
        case SQL_BOOLEAN:
            *out++ = QVariant(bool(*p));
            break;
        case SQL_BLOB:
            *out++ = blobLesen(c, p);
            break;
        default:
            *out++ = QVariant();
            break;
        }
    }
}

QVariant Query::blobLesen(const Column& c, const char* p)
{
    ISC_QUAD id;
    memcpy(&id, p, sizeof id);
    Status st;
    IBlob* blob = m_db->attachment()->openBlob(&st, m_db->transaction(), &id, 0, nullptr);
    check(st);
    QByteArray data;
    char chunk[32768];
    for (;;) {
        unsigned got = 0;
        const int r = blob->getSegment(&st, sizeof chunk, chunk, &got);
        if (r == IStatus::RESULT_OK || r == IStatus::RESULT_SEGMENT)
            data.append(chunk, int(got));
        else
            break;
    }
    const bool failed = st.failed();
    Status st2;
    blob->close(&st2);
    if (failed)
        throwStatus(st);
    if (c.subType == 1)
        return c.charSet == kCharsetOctets ? QVariant(data) : QVariant(win1252::decode(data));
    return QVariant(data);
}

bool Query::nextInto(Zeilenspeicher& ziel)
{
    if (!m_cursor)
        return false;
    Status st;
    const int r = m_cursor->fetchNext(&st, m_outBuf.data());
    check(st);
    if (r != IStatus::RESULT_OK) {
        close();
        return false;
    }
    // The values go from the fetch buffer into the row as they are: no QVariant
    // or string is made for a cell that the list may never show.
    const char* buf = m_outBuf.constData();
    Zeilenspeicher::Schreiber z(ziel);
    static const qint64 epoche = kFbEpoch.toJulianDay();
    for (const Column& c : m_columns) {
        if (*reinterpret_cast<const short*>(buf + c.nullOffset)) {
            z.leer();
            continue;
        }
        const char* p = buf + c.offset;
        switch (c.type) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64: {
            const qint64 x = ganzzahlImPuffer(c.type, p);
            if (c.scale < 0)
                z.zahl(double(x) / double(pow10(-c.scale)));
            else if (c.type == SQL_INT64)
                z.ganz64(x);
            else
                z.ganz(int(x));
            break;
        }
        case SQL_FLOAT:
            z.zahl(double(*reinterpret_cast<const float*>(p)));
            break;
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            z.zahl(*reinterpret_cast<const double*>(p));
            break;
        case SQL_TEXT: {
            if (c.charSet == kCharsetOctets) {
                z.bytes(p, qsizetype(c.length));
                break;
            }
            qsizetype len = c.length;
            while (len > 0 && p[len - 1] == ' ')
                --len;
            z.win1252(p, len);
            break;
        }
        case SQL_VARYING: {
            const unsigned short len = *reinterpret_cast<const unsigned short*>(p);
            if (c.charSet == kCharsetOctets)
                z.bytes(p + 2, len);
            else
                z.win1252(p + 2, len);
            break;
        }
        case SQL_TYPE_DATE:
            z.datum(epoche + *reinterpret_cast<const ISC_DATE*>(p));
            break;
        case SQL_TYPE_TIME:
            z.zeit(int(*reinterpret_cast<const ISC_TIME*>(p) / 10));
            break;
        case SQL_TIMESTAMP: {
            const auto* ts = reinterpret_cast<const ISC_TIMESTAMP*>(p);
            z.wert(QVariant(QDateTime(kFbEpoch.addDays(ts->timestamp_date),
                                      QTime::fromMSecsSinceStartOfDay(int(ts->timestamp_time / 10)))));
            break;
        }
        case SQL_BOOLEAN:
            z.wahr(bool(*p));
            break;
        case SQL_BLOB:
            z.wert(blobLesen(c, p));
            break;
        default:
            z.leer();
            break;
        }
    }
    z.fertig();
    return true;
}

int Query::columnCount() const
{
    return int(m_columns.size());
}

QString Query::columnName(int i) const
{
    return m_columns.at(size_t(i)).name;
}

int Query::columnIndex(const QString& name) const
{
    const QString n = name.toUpper();
    for (size_t i = 0; i < m_columns.size(); ++i)
        if (m_columns[i].name == n)
            return int(i);
    return -1;
}

QVariant Query::value(int i) const
{
    return m_row.value(i);
}

QVariant Query::value(const QString& name) const
{
    const int i = columnIndex(name);
    if (i < 0)
        throw DbError(QStringLiteral("Unbekannte Spalte %1").arg(name));
    return m_row.value(i);
}

bool Query::isNull(int i) const
{
    return m_row.value(i).isNull();
}

QVariantList Query::row() const
{
    return m_row;
}

bool Database::connectionLost()
{
    return verbindungVerloren().load();
}

void Database::setConnectionLostHandler(std::function<void()> handler)
{
    verlorenHandler() = std::move(handler);
}

}

#pragma once
#include "core/db/DbError.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Firebird {
class IAttachment;
class ITransaction;
class IStatement;
class IResultSet;
class IMessageMetadata;
}

namespace domv {

class Query;
class Zeilenspeicher;

// Named parameters for `:NAME` placeholders; names are matched case-insensitively.
using SqlParams = QMap<QString, QVariant>;

struct ConnectOptions {
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString charset = QStringLiteral("WIN1252");
    int pageSize = 8192;
    // Synchronous writes switched on (1) or off (0) by this attachment or
    // creation; -1 leaves the database's setting (a new one writes synchronously).
    int forcedWrites = -1;
    // Seconds a write waits for a row that another attachment holds before it
    // gives up with a lock conflict; 0 gives up at once. Two workstations posting
    // in one house update the same account rows through the balance triggers:
    // the second waits for the first one's commit instead of being refused.
    int lockTimeout = 5;
};

// One connection to a Firebird database with its one long-running transaction
// (read committed, record version, waiting up to ConnectOptions::lockTimeout for
// a row lock). A write that meets a row changed and committed by another
// attachment while it waited is run again within that time (a failed statement
// leaves nothing behind). A unit of work ends in
// commitRetaining() or rollbackRetaining() (write it with the guard UnitOfWork);
// commit() ends the transaction and is kept for the few places that need a hard
// commit.
class Database {
public:
    Database();
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Connection paths are the client's: a local file, "host:path" or "host/port:path".
    void open(const QString& path, const ConnectOptions& options = {});
    // Takes over the connection of `quelle`, opened on a thread that has ended
    // (this one's own is closed first): its statements are released and it is
    // left without a connection; prepared statements are prepared anew here.
    void uebernehmen(Database& quelle);
    static void create(const QString& path, const ConnectOptions& options = {});
    // Whether the transaction committed and the detach succeeded (true when
    // nothing was open); a failure is only logged by the engine's status.
    bool close();
    bool isConnected() const { return m_attachment != nullptr; }
    const QString& path() const { return m_path; }
    const ConnectOptions& options() const { return m_options; }

    // A statement of this process met a connection that the server has gone
    // from (DbError::isConnectionLost) since the last successful open().
    static bool connectionLost();
    // Called (on the thread of the failed statement) each time the connection is
    // found gone after a successful open(); the program offers to reconnect.
    static void setConnectionLostHandler(std::function<void()> handler);

    void commitRetaining();
    void rollbackRetaining();
    void commit();
    bool inTransaction() const { return m_transaction != nullptr; }
    // Statements other than selects run on this connection so far; a caller that
    // compares two readings knows whether its work wrote anything to commit.
    quint64 writeCount() const { return m_writes; }
    // Units of work (UnitOfWork guards) open on this connection: a routine that
    // ends its own unit only when called alone asks whether a caller's is open.
    int openUnitsOfWork() const { return m_openUnits; }

    // Runs one statement (no result rows expected); returns the rows it changed.
    int execute(const QString& sql, const SqlParams& params = {});
    // First column of the first row, or an invalid QVariant when there is none.
    QVariant scalar(const QString& sql, const SqlParams& params = {});
    // Runs a script of statements separated by ";" with SET TERM directives;
    // each DDL statement is committed (retaining) as it runs.
    void executeScript(const QString& script);
    static QStringList splitScript(const QString& script);

    // A statement kept prepared with the connection, for lookups that run once per
    // grid line or report row: the same text gives the same statement. The caller
    // reads it to its end or closes it before the next use; a reconnect prepares
    // it anew on its next run.
    Query& prepared(const QString& sql);

    // Selects a dataset is done with, left prepared: a dataset that opens the same
    // text again takes one over instead of preparing it anew (a page built at every
    // switch opens the same selects). Each is held by one dataset at a time, its
    // cursor open or not, so two open datasets of one text never share one.
    std::unique_ptr<Query> selectNehmen(const QString& sql);
    void selectAblegen(std::unique_ptr<Query> q);
    // Drops the kept selects of this text: one read once need not hold the engine's
    // resources for the rest of the run.
    void selectVerwerfen(const QString& sql);

    // Statements prepared ahead on another thread while this connection's own
    // thread does work that does not use it (the log-in's key derivation): a
    // Query of the same text takes such a statement instead of preparing one.
    class Vorbereitung;
    // Made on this connection's thread; laufen() on the other thread uses the
    // client API alone, in a transaction of its own.
    std::unique_ptr<Vorbereitung> vorbereitung(const QList<QByteArray>& texte);
    // Back on this thread once laufen() has ended.
    void vorbereitetUebernehmen(Vorbereitung& v);
    // Frees the statements prepared ahead that no Query took.
    void vorbereiteteFreigeben();
    // The texts of the statements this connection prepares while recording is
    // on (in order, each once): what the next start prepares ahead.
    void aufzeichnen(bool an);
    const QList<QByteArray>& aufgezeichnet() const { return m_aufgezeichnet; }

    // A select of one whole number (a count) run on a thread of its own beside
    // this connection's thread, in a read-only transaction of its own: for a
    // figure a window shows while its own thread goes on (the engine takes the
    // two threads' calls on the connection in turn). The text is the engine's own,
    // without parameters. `fertig` is called on that thread with the number, or
    // empty when the select fails or gives no number. The connection stays open
    // until the returned future is ready.
    std::future<void> nebenherZaehlen(const QByteArray& sql, std::function<void(std::optional<qint64>)> fertig);

    // Next value of a generator, advanced by step.
    qint64 genId(const QString& generator, int step = 1);
    // Whether the server still answers: one round trip, no statement. A server
    // that is gone marks the connection lost as any statement does (the handler
    // runs) and throws DbError; nothing is asked when there is no connection.
    void verbindungPruefen();
    // Attachments to this database by users (the system's own are not counted).
    int attachmentCount();
    // The attachment numbers (MON$ATTACHMENT_ID, CURRENT_CONNECTION) of those attachments.
    QList<qint64> attachmentIds();
    // Attachments of other users: every one but this connection and the side
    // connections that this process marked as its own (alsNebenverbindung).
    int andereVerbindungen();
    // Marks this open connection as one the program keeps beside its main
    // connection (a worker's): no other user until it is closed.
    void alsNebenverbindung();
    // For a worker thread beside the connection `haupt` (open): its attachment with
    // a transaction of this object's own, so that no second attachment is made (the
    // engine takes the two threads' calls on it in turn). close() leaves the
    // attachment to `haupt`; once `haupt` has closed it, every call here fails.
    void mitbenutzen(const Database& haupt);

    bool tableExists(const QString& table);
    bool columnExists(const QString& table, const QString& column);
    bool procedureExists(const QString& procedure);
    bool generatorExists(const QString& generator);
    bool triggerExists(const QString& trigger);
    bool domainExists(const QString& domain);
    bool indexExists(const QString& index);

    // Low level, for Query and the few callers that need the client API itself.
    Firebird::IAttachment* attachment() const { return m_attachment; }
    Firebird::ITransaction* transaction();

private:
    friend class Query;
    friend class UnitOfWork;
    int m_openUnits = 0;
    void registerQuery(Query* q) { m_queries.insert(q); }
    void unregisterQuery(Query* q) { m_queries.erase(q); }
    bool catalogueHas(const char* sql, const QString& name, const QString& second = {});

    Firebird::IAttachment* m_attachment = nullptr;
    qint64 m_nebenverbindung = 0; // this connection's number while it is marked as a side connection
    bool m_mitbenutzt = false;    // the attachment is another Database's (mitbenutzen)
    Firebird::ITransaction* m_transaction = nullptr;
    QString m_path;
    ConnectOptions m_options;
    std::set<Query*> m_queries;
    std::map<QString, std::unique_ptr<Query>> m_prepared;
    std::multimap<QString, std::unique_ptr<Query>> m_abgelegt;
    std::map<QByteArray, Firebird::IStatement*> m_vorab; // prepared ahead, by native text
    bool m_aufzeichnen = false;
    QList<QByteArray> m_aufgezeichnet;
    std::set<QByteArray> m_aufgezeichnetMenge;
    quint64 m_writes = 0;
};

class Database::Vorbereitung {
public:
    ~Vorbereitung(); // frees what was not handed over (while the connection is open)
    // Prepares the texts in order until all are prepared or `genug` is set; a
    // text that does not prepare is left out.
    void laufen(const std::atomic<bool>& genug);

private:
    friend class Database;
    Firebird::IAttachment* m_attachment = nullptr;
    QList<QByteArray> m_texte;
    std::vector<std::pair<QByteArray, Firebird::IStatement*>> m_fertig;
};

// A prepared statement with `:NAME` parameters. Selects are read row by row with
// next(); other statements run with exec(). The statement stays prepared for
// repeated runs with new parameter values.
class Query {
public:
    Query(Database& db, const QString& sql);
    ~Query();
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    const QString& sql() const { return m_sql; }
    QStringList parameterNames() const;
    bool hasParameter(const QString& name) const;
    void bind(const QString& name, const QVariant& value);
    void bind(const SqlParams& params);
    // For statements bound many times in a loop: a parameter's number, looked up
    // once (-1 when absent), and the binding by that number.
    int parameterIndex(const QString& name) const;
    void bindAt(int parameter, const QVariant& value);
    QVariant boundValue(const QString& name) const;
    void clearBindings();

    // Runs the statement. A select opens its cursor; the rows follow with next().
    void exec();
    bool next();
    void close();
    bool isSelect() const;
    bool isActive() const { return m_cursor != nullptr; }
    int rowsAffected() const;

    int columnCount() const;
    QString columnName(int i) const;
    int columnIndex(const QString& name) const; // -1 when absent
    QVariant value(int i) const;
    QVariant value(const QString& name) const;
    bool isNull(int i) const;
    QVariantList row() const;
    // The current row, handed over: the next fetch fills a new list instead of
    // copying this one (for callers that keep every row).
    QVariantList takeRow() { return std::move(m_row); }
    // next() that puts the row straight into a row store (for lists that keep
    // every row); value() and row() do not see it.
    bool nextInto(Zeilenspeicher& ziel);

    // Describes a column: its Firebird type code, scale, length, subtype, character set.
    struct Column {
        QString name;
        unsigned type = 0;
        int scale = 0;
        unsigned length = 0;
        int subType = 0;
        unsigned charSet = 0;
        unsigned offset = 0;
        unsigned nullOffset = 0;
    };
    const std::vector<Column>& columns() const { return m_columns; }

private:
    friend class Database;
    void prepare();
    void release();
    void buildInput();
    void readRow();
    QVariant blobLesen(const Column& c, const char* p);

    Database* m_db;
    QString m_sql;
    QByteArray m_nativeSql;
    // parameter name (upper case) -> positions in the native statement
    std::vector<std::pair<QString, std::vector<unsigned>>> m_paramPositions;
    std::vector<QVariant> m_values; // per native position
    Firebird::IStatement* m_stmt = nullptr;
    Firebird::IResultSet* m_cursor = nullptr;
    Firebird::IMessageMetadata* m_inMeta = nullptr;   // as prepared
    Firebird::IMessageMetadata* m_bindMeta = nullptr; // rebuilt for the kinds of values bound
    QByteArray m_bindKinds;
    QByteArray m_kindsScratch;
    std::vector<QByteArray> m_encoded;
    struct Param {
        unsigned type = 0;
        unsigned length = 0;
        unsigned charSet = 0;
        int subType = 0;
        unsigned offset = 0;     // in the bound message
        unsigned nullOffset = 0; // in the bound message
    };
    std::vector<Param> m_params;
    QByteArray m_inBuf;
    Firebird::IMessageMetadata* m_outMeta = nullptr;
    QByteArray m_outBuf;
    std::vector<Column> m_columns;
    QVariantList m_row;
    unsigned m_type = 0;
    mutable int m_rowsAffected = -1; // -1: not asked of the server yet
    bool m_executed = false;
};

// Translates `:NAME` placeholders into the client's "?" outside quotes and comments.
struct NamedSql {
    QString sql;
    std::vector<QString> names; // one per "?", upper case
};
NamedSql translateNamedParameters(const QString& sql);

}

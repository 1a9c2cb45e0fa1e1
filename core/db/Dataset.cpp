/*
 * Holds the result of a select in memory as a Qt table model with one current record, and writes
 * edited records back to a Firebird table. open() runs the query and may keep it as a cursor, from
 * which a zero timer, next(), locate() or the view fetch further rows. Edits go into m_buffer
 * while the row store keeps the old values; post() writes them by key, takes over the row as
 * stored, recalculates and only then replaces the record. The write path relies on column, key and
 * statement data that loadTableInfo() and the write cache set up at first need. Stapel postpones
 * the read-back for a run of appended records, and StoredProc calls a procedure with named
 * parameters.
 */
#include "core/db/Dataset.h"
#include <QTimerEvent>
#include "core/DisplayFormat.h"
#include "core/Messages.h"

#include <QHash>
#include <QLoggingCategory>
#include <algorithm>
#include <stdexcept>
#include <utility>

Q_LOGGING_CATEGORY(lcDataset, "domv.dataset")

namespace domv {

namespace {
// Embedded quotes are doubled, so a"b becomes "a""b". A quoted name is matched with its exact case
// by the database, which is why the callers pass table names in upper case.
QString quoted(const QString& identifier)
{
    QString s = identifier;
    s.replace(u'"', QLatin1String("\"\""));
    return u'"' + s + u'"';
}

// Unlike SQL, two nulls count as equal here, so a column that was null and stays null is not taken
// for changed. Null against any value is a difference.
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a == b;
}

// What a write reads back of the row it wrote: by a select after it, every column
// returned by the statement, or only the columns it wrote (returned as stored).
enum class Rueckgabe { Lesen, Alle, Geschriebene };
}

// Belongs to one table description: loadTableInfo() makes a new one, so texts for another table
// cannot survive a setTable(). The field positions in it depend on the select instead, which is
// why open() empties those and schreibCache() fills them again.
struct Dataset::WriteCache {
    // Per column of m_tableColumns its position among the fields (-1: not selected).
    std::vector<int> feld;
    // "P0", "P1", ...: the parameter names, made once.
    QStringList parameter;
    // The insert texts per set of filled columns (one byte per column, '1' filled).
    struct Einfuegen {
        QString sql;
        QString mitRueckgabe; // the same insert returning the stored row; empty: read back by select
    };
    // With three table columns of which the first and third are filled, the key is "101" and the
    // text ends in values (:P0,:P1). Parameters are numbered by filled column, not by table
    // column.
    QHash<QByteArray, Einfuegen> einfuegen;
    // " returning ..." with every column of the table; empty when the stored row
    // must be read by a select after the insert (see rueckgabeFuer).
    QString rueckgabe;
    bool rueckgabeGeprueft = false;
    // The insert of the last post when it returned the stored row.
    Query* zurueck = nullptr;
    // Handed from insertStatement() to writeInsert(), and valid only for the insert built last;
    // empty when the row has to be read back by a select.
    QString letzteMitRueckgabe;
    // The same for the updates of werteSchreiben, per set of written columns.
    QHash<QByteArray, Aendern> aendern;
    Rueckgabe rueckgabeAendern = Rueckgabe::Lesen;
    bool rueckgabeAendernGeprueft = false;
    // The key's fields, and the key column's place in the returned row (-1: none).
    std::vector<int> schluesselFeld;
    // "K0", "K1" and so on, the same names that keyParams() puts into the where clause; both must
    // count the keys in the order of m_keys.
    QStringList schluesselName;
};

Dataset::Dataset(Database& db, QString name, QString selectSql, QString table, QStringList keyFields)
    : m_db(&db)
    , m_name(std::move(name))
    , m_sql(std::move(selectSql))
    , m_table(std::move(table))
    , m_keyFields(std::move(keyFields))
{
    setObjectName(m_name);
}

Dataset::~Dataset() = default;

// The model's own zero timer, not a QTimer member: the program holds a few
// hundred datasets, and only those reading in pages ever need one.
void Dataset::weiterLesen()
{
    // A zero timer fires once the event loop has dealt with its waiting events, so reading goes on
    // between user actions. The id check keeps a second timer from being started beside a running
    // one.
    if (m_fetchTimerId == 0)
        m_fetchTimerId = startTimer(0);
}

void Dataset::weiterLesenBeenden()
{
    if (m_fetchTimerId != 0)
        killTimer(std::exchange(m_fetchTimerId, 0));
}

void Dataset::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_fetchTimerId) {
        QAbstractTableModel::timerEvent(event);
        return;
    }
    // Qt timers repeat until killed. The timer is stopped before the slice, and fetchSlice()
    // starts a new one only while the cursor is still there.
    weiterLesenBeenden();
    fetchSlice();
}

// The loaded flag is dropped so that the next write looks up columns and keys again; until then
// m_tableColumns and m_keys still describe the former table.
void Dataset::setTable(const QString& table, const QStringList& keyFields)
{
    m_table = table;
    m_keyFields = keyFields;
    m_tableInfoLoaded = false;
}

void Dataset::setParam(const QString& name, const QVariant& value)
{
    // Stored in upper case, as open() looks up each parameter of the query in upper case too; the
    // spelling in the select does not matter.
    m_params.insert(name.toUpper(), value);
}

QVariant Dataset::param(const QString& name) const
{
    return m_params.value(name.toUpper());
}

void Dataset::addCalculatedField(const QString& field)
{
    if (!m_calculated.contains(field, Qt::CaseInsensitive))
        m_calculated << field;
}

int Dataset::fieldIndex(const QString& field) const
{
    // Names are mostly given as the index keeps them: no upper-case copy then.
    const auto it = m_index.constFind(field);
    if (it != m_index.constEnd())
        return *it;
    return m_index.value(field.toUpper(), -1);
}

int Dataset::require(const QString& field) const
{
    const int i = fieldIndex(field);
    if (i < 0)
        throw DbError(QStringLiteral("%1: Feld \"%2\" nicht gefunden.").arg(m_name, field));
    return i;
}

void Dataset::requireOpen() const
{
    if (m_state == State::Inactive)
        throw DbError(QStringLiteral("%1: Die Datenmenge ist nicht geöffnet.").arg(m_name));
}

// A dataset with a select but no table is read-only. With neither it lives in memory alone, on the
// fields in m_defined, and can be edited without any statement being sent.
void Dataset::requireEditable() const
{
    requireOpen();
    if (m_table.isEmpty() && !m_sql.isEmpty())
        throw DbError(QStringLiteral("%1: Die Datenmenge kann nicht geändert werden.").arg(m_name));
}

// Closes first if needed, then reads the first rows into local containers and installs them in one
// model reset. An exception from the query therefore leaves the dataset inactive, with no
// half-filled list.
void Dataset::open()
{
    if (isOpen())
        close();
    // Cleared before the handler runs. beforeOpen comes ahead of the binding below, so parameters
    // it sets still take effect in this query.
    m_fetchFailed = false;
    if (beforeOpen)
        beforeOpen(*this);
    // Two ways to hold the first rows: whole Row lists when calculated fields must be worked out,
    // otherwise values packed straight into the store. Only one of them is filled.
    std::vector<Row> rows;
    QStringList fields;
    std::unique_ptr<Query> q;
    if (m_sql.isEmpty()) {
        fields = m_defined;
    } else {
        q = m_db->selectNehmen(m_sql);
        for (const QString& p : q->parameterNames())
            q->bind(p, m_params.value(p.toUpper()));
        q->exec();
        for (int i = 0; i < q->columnCount(); ++i)
            fields << q->columnName(i);
    }
    // Calculated fields come after the columns of the select, unless the select already returns a
    // column of that name, whatever its case.
    for (const QString& c : m_calculated) {
        if (!fields.contains(c, Qt::CaseInsensitive))
            fields << c;
    }
    Zeilenspeicher store(int(fields.size()));
    if (q) {
        // A size is never -1, so that limit reads everything. With m_firstRows at 50 the loop
        // stops at 50 rows, and a query still active then becomes the cursor for the rest.
        const int limit = m_firstRows > 0 ? m_firstRows : -1;
        if (calcOnFetch()) {
            // Each fetched row is taken over as it is: no copy of the query's buffer.
            while (int(rows.size()) != limit && q->next())
                rows.push_back(q->takeRow());
        } else {
            while (store.size() != limit && q->nextInto(store)) {
            }
        }
        if (!q->isActive())
            m_db->selectAblegen(std::move(q));
    }

    beginResetModel();
    m_fields = fields;
    if (m_writeCache) {
        // Positions of the fields may differ with a new select.
        m_writeCache->feld.clear();
        m_writeCache->einfuegen.clear();
        m_writeCache->schluesselFeld.clear();
        m_writeCache->schluesselName.clear();
    }
    m_index.clear();
    // When a join returns two columns of the same name, the first one wins: with ID at positions 0
    // and 4, fieldIndex("ID") gives 0.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!m_index.contains(m_fields[i].toUpper()))
            m_index.insert(m_fields[i].toUpper(), i);
    }
    m_rows = std::move(store);
    // The calculation must wait until m_fields and m_index are set, since its handler addresses
    // fields by name and each row is widened to the number of fields.
    storeRows(rows, m_rows);
    m_state = State::Browse;
    m_current = m_rows.empty() ? -1 : 0;
    m_eof = m_rows.empty();
    m_editRow = m_insertedRow = -1;
    m_cursor = std::move(q);
    endResetModel();
    if (m_cursor)
        weiterLesen();
    emitCurrent();
}

// Reads on from the cursor and appends what came. A limit of 0 or less means no limit; the time is
// checked before each row, so one slow row can exceed it. Returns the number of rows added, which
// is 0 when there is no cursor or nothing was left.
int Dataset::fetchRows(int maxRows, qint64 maxNsecs)
{
    if (!m_cursor)
        return 0;
    QElapsedTimer clock;
    clock.start();
    std::vector<Row> rows;
    Zeilenspeicher store(int(m_fields.size()));
    const bool calc = calcOnFetch();
    bool more = true;
    try {
        for (int n = 0; (maxRows <= 0 || n < maxRows) && (maxNsecs <= 0 || clock.nsecsElapsed() < maxNsecs); ++n) {
            // The same choice as in open(): calculation needs a Row it can change, otherwise the
            // values go directly into the packed store.
            if (calc ? !m_cursor->next() : !m_cursor->nextInto(store)) {
                more = false;
                break;
            }
            if (calc)
                rows.push_back(m_cursor->takeRow());
        }
    } catch (const DbError& e) {
        // The rows read so far stay, marked as not the whole list: a window must
        // not show them as complete.
        qCWarning(lcDataset) << m_name << "rows not read to the end:" << e.message();
        m_fetchFailed = true;
        more = false;
    }
    storeRows(rows, store);
    const int came = store.size();
    if (came > 0) {
        const int first = recordCount();
        // The range must be announced before the rows are appended. With 100 rows present and 20
        // new ones it runs from 100 to 119.
        beginInsertRows({}, first, first + came - 1);
        m_rows.anhaengen(std::move(store));
        endInsertRows();
        // The list was empty until now, so the first row that arrives becomes the current record.
        if (m_current < 0) {
            m_current = 0;
            m_eof = false;
            emitCurrent();
        }
    }
    // Called after the rows were appended, so that whoever receives fetchFinished finds the last
    // of them in the list.
    if (!more)
        endFetch();
    return came;
}

void Dataset::storeRows(std::vector<Row>& rows, Zeilenspeicher& ziel)
{
    for (Row& r : rows) {
        // Makes room for the calculated fields: a select of five columns with two calculated
        // fields gives rows of five values, widened to seven before the handler runs.
        if (r.size() != m_fields.size())
            r.resize(m_fields.size());
        calcFields(r);
        ziel.anhaengen(r);
    }
    rows.clear();
}

void Dataset::fetchSlice()
{
    // A slice short enough that the window stays responsive between two of them.
    constexpr qint64 kSliceNsecs = 15'000'000;
    fetchRows(0, kSliceNsecs);
    if (m_cursor)
        weiterLesen();
}

void Dataset::endFetch()
{
    weiterLesenBeenden();
    if (!m_cursor)
        return;
    // A cursor that failed is not handed on.
    if (m_fetchFailed)
        m_cursor.reset();
    else
        m_db->selectAblegen(std::move(m_cursor));
    emit fetchFinished();
}

void Dataset::fetchAll()
{
    // Without limits fetchRows() runs to the last row or to a read failure, and both lead to
    // endFetch(), which gives up the cursor and so ends the loop. A read failure shows in
    // m_fetchFailed and the log, not as an exception.
    while (m_cursor)
        fetchRows(0, 0);
}

bool Dataset::canFetchMore(const QModelIndex& parent) const
{
    // A valid parent would ask for children of a cell, and a table has none. For the table itself
    // more rows are to be had as long as the cursor exists.
    return !parent.isValid() && m_cursor != nullptr;
}

void Dataset::fetchMore(const QModelIndex& parent)
{
    if (!parent.isValid())
        fetchRows(std::max(m_firstRows, 1), 0);
}

void Dataset::close()
{
    // The timer goes first, so that no slice is due for a dataset that is closed. This and the
    // release of the cursor also happen when the state is already inactive; only the model reset
    // is skipped then.
    weiterLesenBeenden();
    if (m_cursor && !m_fetchFailed)
        m_db->selectAblegen(std::move(m_cursor));
    m_cursor.reset();
    m_fetchFailed = false;
    if (m_state == State::Inactive)
        return;
    beginResetModel();
    m_rows.leeren(0);
    m_buffer.clear();
    m_original.clear();
    m_state = State::Inactive;
    m_current = m_editRow = m_insertedRow = -1;
    m_eof = true;
    endResetModel();
}

// Runs the select again and returns to the same record where it can. Edits not yet posted are
// dropped by cancel(), not written.
void Dataset::refresh()
{
    requireOpen();
    if (isEditing())
        cancel();
    // Remember the current record by its key (or position) to return to it.
    SqlParams key;
    const int oldRow = m_current;
    if (!m_table.isEmpty() && m_current >= 0) {
        // The key is taken from the old rows before open() replaces them. keyParams() throws when
        // the select lacks a key column, which here only means falling back to the position.
        try {
            loadTableInfo();
            key = keyParams(m_rows.zeile(m_current), nullptr);
        } catch (const DbError&) {
            key.clear(); // no usable key: return to the same position
        }
    }
    open();
    if (m_rows.empty())
        return;
    if (!key.isEmpty()) {
        // Compares the key columns with the values saved as K0, K1 and so on, among the rows that
        // open() has read.
        for (int r = 0; r < recordCount(); ++r) {
            bool match = true;
            for (int k = 0; k < m_keys.size() && match; ++k)
                match = sameValue(value(r, m_keys[k]), key.value(QStringLiteral("K%1").arg(k)));
            if (match) {
                setCurrentRow(r);
                return;
            }
        }
    }
    // No record with that key: if row 9 was current and five rows are left, this goes to row 4; a
    // position of -1 becomes 0.
    setCurrentRow(std::min(std::max(oldRow, 0), recordCount() - 1));
}

QVariant Dataset::cell(int row, int column) const
{
    // This test must stay ahead of the range check: during a calculation m_editRow is -2, a row
    // that exists in the buffer alone. For other rows the stored values are returned even while
    // one is being edited.
    if (isEditing() && row == m_editRow)
        return m_buffer.value(column);
    if (row < 0 || row >= recordCount())
        throw DbError(QStringLiteral("%1: Kein aktueller Datensatz.").arg(m_name));
    return m_rows.wert(row, column);
}

void Dataset::setCurrentRow(int row)
{
    requireOpen();
    if (m_rows.empty()) {
        m_current = -1;
        m_eof = true;
        return;
    }
    row = std::clamp(row, 0, recordCount() - 1);
    // Leaving the edited record posts it. If that throws, m_current has not been touched and the
    // dataset stays on the record being edited.
    if (isEditing() && row != m_editRow)
        post();
    const bool changed = row != m_current;
    m_current = row;
    m_eof = false;
    if (changed)
        emitCurrent();
}

bool Dataset::next()
{
    requireOpen();
    // On the last loaded row the next page is fetched first; otherwise a list read in pages would
    // seem to end at the page border.
    if (m_current + 1 >= recordCount() && m_cursor)
        fetchRows(std::max(m_firstRows, 1), 0);
    if (m_current + 1 >= recordCount()) {
        // m_current stays on the last record and only the flag tells that the end was passed.
        // setCurrentRow() takes the flag back.
        m_eof = true;
        return false;
    }
    setCurrentRow(m_current + 1);
    return true;
}

bool Dataset::prior()
{
    requireOpen();
    if (m_current <= 0)
        return false;
    setCurrentRow(m_current - 1);
    return true;
}

// Searches from the first row and makes the match current, which posts a record being edited
// elsewhere. Values are taken from the stored rows, so unposted changes are not found.
bool Dataset::locate(const QString& field, const QVariant& v)
{
    requireOpen();
    const int i = require(field);
    for (int r = 0;; ++r) {
        // At the end of the loaded rows another page is read, and the search gives up only when
        // there is no cursor or the page brought nothing.
        if (r >= recordCount() && (!m_cursor || fetchRows(std::max(m_firstRows, 1), 0) == 0))
            return false;
        const QVariant w = m_rows.wert(r, i);
        // The comparison by text lets the number 5 match the string "5". A null search value is
        // excluded from it and matches only null.
        if (sameValue(w, v) || (!v.isNull() && w.toString() == v.toString())) {
            setCurrentRow(r);
            return true;
        }
    }
}

bool Dataset::locate(const QString& fields, const QVariantList& values)
{
    requireOpen();
    const QStringList names = fields.split(u';', Qt::SkipEmptyParts);
    // Fields come as a list such as "A;B" and are paired with the values by position, so a
    // different count is an error of the caller and not a missing record.
    if (names.size() != values.size())
        throw std::invalid_argument("locate: " + fields.toStdString() + " needs one value per field");
    std::vector<int> cols;
    for (const QString& n : names)
        cols.push_back(require(n.trimmed()));
    const auto passt = [&](int row) {
        for (size_t k = 0; k < cols.size(); ++k) {
            const QVariant& v = values[qsizetype(k)];
            const QVariant w = m_rows.wert(row, cols[k]);
            // The single-field rule turned round: a column fails when it is not the same value and
            // the texts differ too, or when null was asked for.
            if (!sameValue(w, v) && (v.isNull() || w.toString() != v.toString()))
                return false;
        }
        return true;
    };
    for (int r = 0;; ++r) {
        if (r >= recordCount() && (!m_cursor || fetchRows(std::max(m_firstRows, 1), 0) == 0))
            return false;
        if (passt(r)) {
            setCurrentRow(r);
            return true;
        }
    }
}

QVariant Dataset::value(const QString& field) const
{
    requireOpen();
    if (m_current < 0 && !isEditing())
        return {};
    return cell(isEditing() ? m_editRow : m_current, require(field));
}

QVariant Dataset::value(int row, const QString& field) const
{
    return cell(row, require(field));
}

QVariant Dataset::value(int row, int column) const
{
    return cell(row, column);
}

bool Dataset::win1252Text(int row, int column, QByteArrayView& text) const
{
    // The store still holds the old text of the record being edited, so false tells the caller
    // that the text cannot be taken from here for that row.
    if (isEditing() && row == m_editRow)
        return false;
    return m_rows.win1252Text(row, column, text);
}

bool Dataset::isNull(const QString& field) const
{
    const QVariant v = value(field);
    return !v.isValid() || v.isNull();
}

void Dataset::setValue(const QString& field, const QVariant& v)
{
    const int i = require(field);
    // During a calculation only the buffer is written. There is no model row for it (-2), so no
    // signal is sent and the edit state is not asked for.
    if (m_inCalc) {
        // Calculated fields are written while the dataset computes a record.
        m_buffer[i] = v;
        return;
    }
    if (!isEditing()) {
        // A calculated field has no column to be posted to, so it may be set on the current record
        // without edit(); the value goes straight into the stored row.
        if (m_calculated.contains(field, Qt::CaseInsensitive) && m_current >= 0) {
            m_rows.setzen(m_current, i, v);
            return;
        }
        throw DbError(QStringLiteral("%1: Die Datenmenge ist nicht im Bearbeitungsmodus.").arg(m_name));
    }
    // m_rows keeps the old value until post(); views show the new one because cell() answers from
    // the buffer for this row.
    m_buffer[i] = v;
    const QModelIndex idx = index(m_editRow, i);
    emit dataChanged(idx, idx);
}

QString Dataset::text(const QString& field) const
{
    requireOpen();
    const int row = isEditing() ? m_editRow : m_current;
    if (row < 0)
        return {};
    return text(row, field);
}

QString Dataset::text(int row, const QString& field) const
{
    const QVariant v = cell(row, require(field));
    const QString key = field.toUpper();
    // The order decides: a handler for the field wins over a display format, and both come before
    // the null check, so both also receive null values. The handler takes the dataset as
    // non-const, hence the cast.
    if (const TextHandler* h = m_handlers.finden(key))
        return (*h)(const_cast<Dataset&>(*this), row, v);
    if (const QString* f = m_formats.finden(key))
        return formatValue(*f, v);
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    return v.toString();
}

// Lends the record to the handler by making it the edit buffer for a moment. post() calls this
// while it is itself editing, so buffer, edit row and state are saved and put back.
void Dataset::calcFields(Row& row)
{
    if (!onCalcFields || m_calculated.isEmpty())
        return;
    // The handler reads and writes the record through the buffer.
    const Row savedBuffer = m_buffer;
    const int savedEdit = m_editRow;
    const State savedState = m_state;
    m_buffer = row;
    // No real row has this number, so value(field) in the handler reads the record being
    // calculated, while value(row, field) still reaches the stored rows.
    m_editRow = -2;
    m_state = State::Edit;
    m_inCalc = true;
    // A handler that throws must not leave the dataset in edit state on row -2; everything is
    // restored before the exception goes on.
    try {
        onCalcFields(*this);
    } catch (...) {
        m_inCalc = false;
        m_state = savedState;
        m_editRow = savedEdit;
        m_buffer = savedBuffer;
        throw;
    }
    m_inCalc = false;
    row = m_buffer;
    m_state = savedState;
    m_editRow = savedEdit;
    m_buffer = savedBuffer;
}

void Dataset::startInsert(int position)
{
    requireEditable();
    fetchAll();
    if (isEditing())
        post();
    if (beforeInsert)
        beforeInsert(*this);
    // Clamped only now because fetching, posting and the handler before it may all have changed
    // the number of rows.
    position = std::clamp(position, 0, recordCount());
    beginInsertRows({}, position, position);
    // An empty row goes into the store as well, so that the view has a line to show; the values
    // typed into it are kept in the buffer until post() replaces it.
    m_buffer = Row(m_fields.size());
    m_rows.einfuegen(position, m_buffer);
    endInsertRows();
    // No record before an insert: the first value set does not copy the buffer.
    m_original = Row();
    // m_insertedRow is what lets cancel() tell a new record, which must be removed again, from an
    // edited one, which only needs repainting.
    m_editRow = m_insertedRow = position;
    m_current = position;
    m_eof = false;
    m_state = State::Insert;
    emitCurrent();
}

void Dataset::append()
{
    requireOpen();
    startInsert(recordCount());
}

void Dataset::insert()
{
    requireOpen();
    // The new record goes in front of the current one; in an empty dataset m_current is -1 and the
    // position becomes 0.
    startInsert(std::max(m_current, 0));
}

void Dataset::edit()
{
    requireEditable();
    fetchAll();
    // Also returns in insert state, so that a cell edit in a newly inserted row goes on with that
    // insert.
    if (isEditing())
        return;
    if (m_current < 0)
        throw DbError(QStringLiteral("%1: Kein aktueller Datensatz.").arg(m_name));
    // Two copies of the record: m_buffer takes the changes, m_original supplies the old key for
    // the where clause and the values against which changed columns are found.
    m_buffer = m_rows.zeile(m_current);
    m_original = m_buffer;
    m_editRow = m_current;
    m_state = State::Edit;
}

// Writes the record, brings it to the state stored in the database, recalculates and ends editing.
// Until the statement and the calculation are through, only the local row is changed; if either
// throws, the dataset stays in its edit state with the user's input.
void Dataset::post()
{
    if (!isEditing())
        return;
    if (beforePost) {
        beforePost(*this);
        if (!isEditing())
            return; // the handler dropped the record
    }
    Row row = m_buffer;
    bool spaeterLesen = false;
    if (!m_table.isEmpty()) {
        if (m_state == State::Insert) {
            // Only a record appended at the end keeps its row until the run is read.
            spaeterLesen = m_stapelOffen && m_editRow == m_rows.size() - 1 && schluesselGefuellt(row);
            writeInsert(row, !spaeterLesen);
        } else {
            writeUpdate(m_original, row);
        }
        if (spaeterLesen) {
            // Only the position is remembered; Stapel::lesen() reads the stored values later. That
            // is why just the last row qualifies: the positions noted before it are not shifted by
            // the insert.
            m_stapelZeilen.push_back(m_editRow);
        } else if (Query* q = m_writeCache ? std::exchange(m_writeCache->zurueck, nullptr) : nullptr) {
            // The insert returned the row as stored: the same values a read-back gives.
            for (int c = 0; c < q->columnCount(); ++c) {
                const int i = fieldIndex(q->columnName(c));
                if (i >= 0)
                    row[i] = q->value(c);
            }
        } else {
            readBack(row);
        }
    }
    // Runs after the stored values were taken over, so that calculated fields rest on what
    // defaults and triggers made of the record.
    calcFields(row);
    const int r = m_editRow;
    m_rows.ersetzen(r, row);
    // State and edit row are reset before the signals below, so that a view asking for data in
    // reply gets the new stored row and not the buffer.
    m_state = State::Browse;
    m_editRow = m_insertedRow = -1;
    // Released, not cleared: a list shared with row would be allocated anew.
    m_buffer = Row();
    m_original = Row();
    emit dataChanged(index(r, 0), index(r, std::max<int>(0, int(m_fields.size()) - 1)));
    emitCurrent();
}

// Turns a lock conflict into a message and false; other errors go on to the caller. As post()
// failed before leaving the edit state, the input is still there for another try.
bool Dataset::postOrReport()
{
    try {
        post();
        return true;
    } catch (const DbError& e) {
        if (!e.isLockConflict())
            throw;
        // Undoes the work of the open transaction but keeps its context, so statements posted
        // earlier in that transaction and not yet committed are undone too.
        m_db->rollbackRetaining();
        MsgDlg(kMsgDatensatzGesperrt, MsgKind::Warning, MsgButton::OK);
        return false;
    }
}

void Dataset::cancel()
{
    if (!isEditing())
        return;
    const int inserted = m_insertedRow;
    const int edited = m_editRow;
    m_state = State::Browse;
    m_editRow = m_insertedRow = -1;
    m_buffer.clear();
    m_original.clear();
    // An inserted record is taken out of the store again. For an edited one the store never held
    // the changes, so telling the views to redraw the row is enough.
    if (inserted >= 0) {
        beginRemoveRows({}, inserted, inserted);
        m_rows.entfernen(inserted);
        endRemoveRows();
        if (m_current >= recordCount())
            m_current = recordCount() - 1;
        m_eof = m_rows.empty();
        emitCurrent();
    } else if (edited >= 0) {
        emit dataChanged(index(edited, 0), index(edited, std::max<int>(0, int(m_fields.size()) - 1)));
    }
}

void Dataset::remove()
{
    requireEditable();
    fetchAll();
    // A record not yet posted does not exist in the table, so it is dropped without a delete
    // statement.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_state == State::Edit)
        cancel();
    if (m_current < 0)
        throw DbError(QStringLiteral("%1: Kein aktueller Datensatz.").arg(m_name));
    // The delete comes first: if it throws, the row stays in the list. The key is the stored one,
    // since a pending edit was cancelled above.
    if (!m_table.isEmpty())
        writeDelete(m_rows.zeile(m_current));
    const int r = m_current;
    beginRemoveRows({}, r, r);
    m_rows.entfernen(r);
    endRemoveRows();
    // The position is kept, so the record after the deleted one becomes current; after deleting
    // the last row it moves up by one, and to -1 when nothing is left.
    if (m_current >= recordCount())
        m_current = recordCount() - 1;
    m_eof = m_rows.empty();
    emitCurrent();
}

// Reads the writable columns and the key from the system tables, once per table. The members are
// set only after both were found, so a failure leaves the flag unset and the next write asks
// again.
void Dataset::loadTableInfo()
{
    if (m_tableInfoLoaded)
        return;
    const QString table = m_table.toUpper();
    QStringList columns;
    {
        // Computed columns are left out, as they cannot be written. The upper-case name fits how
        // the database stores names created without quotes.
        Query q(*m_db, QStringLiteral(
                           "select trim(rf.rdb$field_name) from rdb$relation_fields rf "
                           "join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                           "where rf.rdb$relation_name = :T and f.rdb$computed_blr is null "
                           "order by rf.rdb$field_position"));
        q.bind(QStringLiteral("T"), table);
        q.exec();
        while (q.next())
            columns << q.value(0).toString();
    }
    if (columns.isEmpty())
        throw DbError(QStringLiteral("%1: Tabelle %2 nicht gefunden.").arg(m_name, m_table));
    QStringList keys;
    // Key fields given by the caller take precedence; the primary key is looked up only when there
    // are none.
    for (const QString& k : m_keyFields)
        keys << k.toUpper();
    if (keys.isEmpty()) {
        Query q(*m_db, QStringLiteral(
                           "select trim(s.rdb$field_name) from rdb$relation_constraints c "
                           "join rdb$index_segments s on s.rdb$index_name = c.rdb$index_name "
                           "where c.rdb$relation_name = :T and c.rdb$constraint_type = 'PRIMARY KEY' "
                           "order by s.rdb$field_position"));
        q.bind(QStringLiteral("T"), table);
        q.exec();
        while (q.next())
            keys << q.value(0).toString();
    }
    if (keys.isEmpty())
        throw DbError(QStringLiteral("%1: Tabelle %2 hat keinen Schlüssel.").arg(m_name, m_table));
    m_tableColumns = columns;
    m_keys = keys;
    m_writeCache = std::make_unique<WriteCache>();
    m_tableInfoLoaded = true;
}

// Builds the parameters and, if asked, the matching condition: keys A and B give "A" = :K0 and "B"
// = :K1. The select must contain every key column, else it throws.
SqlParams Dataset::keyParams(const Row& row, QString* where) const
{
    SqlParams params;
    QStringList parts;
    for (int k = 0; k < m_keys.size(); ++k) {
        const int i = fieldIndex(m_keys[k]);
        if (i < 0)
            throw DbError(QStringLiteral("%1: Schlüsselfeld %2 fehlt in der Abfrage.").arg(m_name, m_keys[k]));
        const QString p = QStringLiteral("K%1").arg(k);
        parts << quoted(m_keys[k]) + QStringLiteral(" = :") + p;
        params.insert(p, row[i]);
    }
    if (where)
        *where = parts.join(QStringLiteral(" and "));
    return params;
}

namespace {

// An insert or update returns the row as stored (defaults and before triggers
// applied), which spares a read-back select per record. What changes after
// the write is seen only by the select: a view, computed columns (they may
// read what a trigger writes), and active after triggers of that action
// (1 insert, 2 update) that name the table, run other code or call a routine
// keep the select. An update of a table without before-update triggers
// changes only the columns it names: only they come back.
// Asked at a dataset's first write of that kind: one that only updates never needs it.
Rueckgabe rueckgabeFuer(Database& db, const QString& table, int aktion)
{
    // Each trigger type is taken apart into up to three actions. Type 18 is even, so it runs
    // after: 18 - 2 = 16, shifted by 1 and masked gives 0, matching action 1 (0 = 1 - 1), and
    // shifted by 3 gives 2, matching action 2.
    Query q(db, QStringLiteral(
                       "select "
                       "(select count(*) from rdb$relations r where r.rdb$relation_name = :T and r.rdb$view_blr is null), "
                       "(select count(*) from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "where rf.rdb$relation_name = :T and f.rdb$computed_blr is not null), "
                       "(select count(*) from rdb$triggers t "
                       "where t.rdb$relation_name = :T and coalesce(t.rdb$trigger_inactive, 0) = 0 "
                       // after (even type) with the action in one of its action slots
                       "and t.rdb$trigger_type < 8192 and bin_and(t.rdb$trigger_type, 1) = 0 "
                       "and (bin_and(bin_shr(t.rdb$trigger_type - 2, 1), 3) = :A - 1 "
                       "or bin_and(bin_shr(t.rdb$trigger_type - 2, 3), 3) = :A "
                       "or bin_and(bin_shr(t.rdb$trigger_type - 2, 5), 3) = :A) "
                       "and (t.rdb$trigger_source is null or t.rdb$trigger_source containing :T "
                       "or t.rdb$trigger_source containing 'EXECUTE' "
                       "or exists (select 1 from rdb$dependencies d where d.rdb$dependent_name = t.rdb$trigger_name "
                       "and d.rdb$depended_on_type in (5, 15, 18, 19)))), "
                       "(select count(*) from rdb$triggers t "
                       "where t.rdb$relation_name = :T and coalesce(t.rdb$trigger_inactive, 0) = 0 "
                       // before (odd type) with the action in one of its action slots
                       "and t.rdb$trigger_type < 8192 and bin_and(t.rdb$trigger_type, 1) = 1 "
                       "and (bin_and(bin_shr(t.rdb$trigger_type + 1, 1), 3) = :A "
                       "or bin_and(bin_shr(t.rdb$trigger_type + 1, 3), 3) = :A "
                       "or bin_and(bin_shr(t.rdb$trigger_type + 1, 5), 3) = :A)) "
                       "from rdb$database"));
    q.bind(QStringLiteral("T"), table);
    q.bind(QStringLiteral("A"), aktion);
    q.exec();
    Rueckgabe r = Rueckgabe::Lesen;
    // Anything but a plain table without computed columns and without such after triggers stays at
    // Lesen. Otherwise an insert returns every column, and an update returns just the written ones
    // if no before-update trigger exists.
    if (q.next() && q.value(0).toInt() == 1 && q.value(1).toInt() == 0 && q.value(2).toInt() == 0)
        r = aktion == 2 && q.value(3).toInt() == 0 ? Rueckgabe::Geschriebene : Rueckgabe::Alle;
    q.close();
    return r;
}

QString alleSpalten(const QStringList& columns)
{
    QStringList alle;
    for (const QString& c : columns)
        alle << quoted(c);
    return alle.join(u',');
}

}

Dataset::WriteCache& Dataset::schreibCache()
{
    loadTableInfo();
    WriteCache& w = *m_writeCache;
    const int n = int(m_tableColumns.size());
    // The sizes differ after open() emptied the list or with a new cache. Table columns that the
    // select does not contain get -1 and are left out of inserts and updates.
    if (int(w.feld.size()) != n) {
        w.feld.clear();
        for (const QString& c : std::as_const(m_tableColumns))
            w.feld.push_back(fieldIndex(c));
    }
    while (w.parameter.size() < n)
        w.parameter << QStringLiteral("P%1").arg(w.parameter.size());
    return w;
}

// Builds the insert from the filled columns only. A row without any gives an empty text, which
// writeInsert() reports as an empty record.
Dataset::Statement Dataset::insertStatement(const Row& row)
{
    WriteCache& w = schreibCache();
    if (!w.rueckgabeGeprueft) {
        if (rueckgabeFuer(*m_db, m_table.toUpper(), 1) != Rueckgabe::Lesen)
            w.rueckgabe = QStringLiteral(" returning ") + alleSpalten(m_tableColumns);
        w.rueckgabeGeprueft = true;
    }
    const int n = int(m_tableColumns.size());
    Statement st;
    // Columns left NULL are not named, so that the table's defaults apply.
    QByteArray maske(n, '0');
    for (int k = 0; k < n; ++k) {
        const int i = w.feld[size_t(k)];
        if (i < 0 || row[i].isNull() || !row[i].isValid())
            continue;
        maske[k] = '1';
        // The size before the insertion is the next number, so names run P0, P1 and on without
        // gaps. The text below counts in the same way; a change to one must be made to the other.
        st.params.insert(w.parameter[st.params.size()], row[i]);
    }
    // Cleared before the early return, so that a text left by the previous insert is not taken for
    // this one.
    w.letzteMitRueckgabe.clear();
    if (st.params.isEmpty())
        return st;
    // The text for this set of filled columns is made once: a run of posts
    // (an import, a grid) fills the same columns row after row.
    auto it = w.einfuegen.constFind(maske);
    if (it == w.einfuegen.constEnd()) {
        QStringList cols, vals;
        for (int k = 0; k < n; ++k) {
            if (maske[k] != '1')
                continue;
            cols << quoted(m_tableColumns[k]);
            vals << u':' + w.parameter[vals.size()];
        }
        WriteCache::Einfuegen e;
        e.sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(quoted(m_table.toUpper()), cols.join(u','), vals.join(u','));
        if (!w.rueckgabe.isEmpty())
            e.mitRueckgabe = e.sql + w.rueckgabe;
        it = w.einfuegen.insert(maske, e);
    }
    st.sql = it->sql;
    w.letzteMitRueckgabe = it->mitRueckgabe;
    return st;
}

Dataset::Statement Dataset::updateStatement(const Row& before, const Row& after, bool allColumns)
{
    loadTableInfo();
    QString where;
    Statement st;
    // The condition uses the key as it was read, so a record whose key column was changed is still
    // found.
    st.params = keyParams(before, &where);
    QStringList sets;
    // Only the changed columns are written: a column that another user changed
    // meanwhile is not overwritten with this record's old value.
    for (const QString& c : std::as_const(m_tableColumns)) {
        const int i = fieldIndex(c);
        if (i < 0 || (!allColumns && sameValue(before[i], after[i])))
            continue;
        const QString p = QStringLiteral("P%1").arg(sets.size());
        sets << quoted(c) + QStringLiteral(" = :") + p;
        st.params.insert(p, after[i]);
    }
    // No text when nothing changed; writeUpdate() and geaendert() rely on that. With allColumns
    // set, unchanged columns are named as well.
    if (!sets.isEmpty())
        st.sql = QStringLiteral("update %1 set %2 where %3").arg(quoted(m_table.toUpper()), sets.join(u','), where);
    return st;
}

// True when every key column is in the select and has a value. Without that the row could not be
// found again by its key after the insert.
bool Dataset::schluesselGefuellt(const Row& row)
{
    loadTableInfo();
    if (m_keys.isEmpty())
        return false;
    for (const QString& k : std::as_const(m_keys)) {
        const int i = fieldIndex(k);
        if (i < 0 || row[i].isNull() || !row[i].isValid())
            return false;
    }
    return true;
}

void Dataset::writeInsert(const Row& row, bool zurueckgeben)
{
    const Statement st = insertStatement(row);
    if (st.sql.isEmpty())
        throw DbError(QStringLiteral("%1: Der Datensatz ist leer.").arg(m_name));
    // The stored row comes back with the insert where the read-back would find
    // it by its key (a key the database fills itself is not read back).
    const bool mitRueckgabe = zurueckgeben && !m_writeCache->letzteMitRueckgabe.isEmpty() && schluesselGefuellt(row);
    // Kept prepared with the connection: an import or a grid posting row after
    // row with the same columns filled prepares the insert only once.
    Query& q = m_db->prepared(mitRueckgabe ? m_writeCache->letzteMitRueckgabe : st.sql);
    q.bind(st.params);
    q.exec();
    // Points to the query kept by the connection, not to one owned here. post() takes the pointer
    // out right after the write, before that query can be used for something else.
    if (mitRueckgabe)
        m_writeCache->zurueck = &q;
}

void Dataset::writeUpdate(const Row& before, const Row& after)
{
    const Statement st = updateStatement(before, after, false);
    if (st.sql.isEmpty())
        return;
    Query& q = m_db->prepared(st.sql);
    q.bind(st.params);
    q.exec();
    // No row with the old key exists any more, for example because someone else deleted the
    // record; the error keeps the edit open instead of showing a change that was not stored.
    if (q.rowsAffected() == 0)
        throw DbError(QStringLiteral("Fehler: Datensatz nicht gefunden."));
}

// Returns the update text for one set of written columns, building it on first use. The result is
// a reference into the cache's hash, so it must not be kept across a later insertion there.
Dataset::Aendern& Dataset::aendernStatement(const QByteArray& maske)
{
    WriteCache& w = *m_writeCache;
    auto it = w.aendern.find(maske);
    if (it != w.aendern.end())
        return *it;
    if (!w.rueckgabeAendernGeprueft) {
        w.rueckgabeAendern = rueckgabeFuer(*m_db, m_table.toUpper(), 2);
        w.rueckgabeAendernGeprueft = true;
    }
    QString where;
    // Only the text of the condition is needed, so an empty row does; the key values are bound by
    // the caller.
    keyParams(Row(m_fields.size()), &where);
    Aendern a;
    QStringList sets;
    // The key columns are returned first, so that the first value tells whether a record was hit.
    // With the key in column 0 and the mask "011", the returned columns are 0, 1 and 2.
    for (const QString& k : std::as_const(m_keys))
        a.zurueck.push_back(int(m_tableColumns.indexOf(k)));
    for (int k = 0; k < int(m_tableColumns.size()); ++k) {
        if (maske[k] != '1')
            continue;
        sets << quoted(m_tableColumns[k]) + QStringLiteral(" = :") + w.parameter[sets.size()];
        if (w.rueckgabeAendern == Rueckgabe::Geschriebene)
            a.zurueck.push_back(k);
    }
    if (w.rueckgabeAendern == Rueckgabe::Alle)
        for (int k = 0; k < int(m_tableColumns.size()); ++k)
            a.zurueck.push_back(k);
    a.sql = QStringLiteral("update %1 set %2 where %3").arg(quoted(m_table.toUpper()), sets.join(u','), where);
    // A key name that is not among the table's columns gave -1 above and cannot be returned. The
    // empty list tells werteSchreiben() to read the row back by select.
    if (w.rueckgabeAendern == Rueckgabe::Lesen || std::find(a.zurueck.begin(), a.zurueck.end(), -1) != a.zurueck.end()) {
        a.zurueck.clear();
    } else {
        QStringList spalten;
        for (const int k : a.zurueck)
            spalten << quoted(m_tableColumns[k]);
        a.sql += QStringLiteral(" returning ") + spalten.join(u',');
    }
    return *w.aendern.insert(maske, a);
}

// Sets several fields of the current record and stores them at once, without going through the
// edit state where possible. Returns whether there was a change to write.
bool Dataset::werteSchreiben(const QList<QPair<QString, QVariant>>& werte)
{
    requireEditable();
    // The short way skips the handlers and the buffer, so it is open only when no edit is running,
    // a table is set and neither handler exists.
    if (isEditing() || m_table.isEmpty() || beforePost || onCalcFields) {
        edit();
        for (const auto& [feld, wert] : werte)
            setValue(feld, wert);
        // Asked before post(), which releases the buffer and the original that the comparison
        // needs.
        const bool schreiben = geaendert();
        post();
        return schreiben;
    }
    if (m_current < 0)
        throw DbError(QStringLiteral("%1: Kein aktueller Datensatz.").arg(m_name));
    const int r = m_current;
    // Only the given cells can change: their old values and the key's are kept,
    // not a second copy of the whole row.
    Row row = m_rows.zeile(r);
    struct Zelle {
        int feld;
        QVariant alt;
    };
    std::vector<Zelle> gegeben;
    gegeben.reserve(size_t(werte.size()));
    for (const auto& [feld, wert] : werte) {
        const int i = require(feld);
        // A field given twice keeps its first old value while the last new one counts. From 1 to 2
        // and then back to 1 is therefore no change and writes nothing.
        if (std::none_of(gegeben.begin(), gegeben.end(), [i](const Zelle& z) { return z.feld == i; }))
            gegeben.push_back({i, row[i]});
        row[i] = wert;
    }
    // Given values of fields the table lacks stay in the row as they are.
    const auto uebernehmen = [&](bool geschrieben) {
        m_rows.ersetzen(r, row);
        emit dataChanged(index(r, 0), index(r, std::max<int>(0, int(m_fields.size()) - 1)));
        emitCurrent();
        return geschrieben;
    };
    // Values that stand as they are need neither the table's columns (a catalogue
    // select at a dataset's first write) nor a statement.
    if (std::all_of(gegeben.begin(), gegeben.end(), [&row](const Zelle& z) { return sameValue(z.alt, row[z.feld]); }))
        return uebernehmen(false);
    WriteCache& w = schreibCache();
    const int n = int(m_tableColumns.size());
    if (w.schluesselFeld.empty()) {
        for (const QString& k : std::as_const(m_keys)) {
            w.schluesselName << QStringLiteral("K%1").arg(w.schluesselFeld.size());
            w.schluesselFeld.push_back(fieldIndex(k));
        }
    }
    QByteArray maske(n, '0');
    bool schreiben = false;
    for (const Zelle& z : gegeben) {
        if (sameValue(z.alt, row[z.feld]))
            continue;
        // Marks the table column that belongs to the field. A given field without one leaves the
        // mask alone, and if no column is marked no statement is sent.
        for (int k = 0; k < n; ++k)
            if (w.feld[size_t(k)] == z.feld) {
                maske[k] = '1';
                schreiben = true;
            }
    }
    if (schreiben) {
        Aendern& a = aendernStatement(maske);
        Query& q = m_db->prepared(a.sql);
        // Parameter positions are looked up once per text and kept in a fixed order: the keys
        // first, then the written columns. The binding below walks through them in exactly this
        // order.
        if (a.parameterNr.empty()) {
            for (const QString& name : std::as_const(w.schluesselName))
                a.parameterNr.push_back(q.parameterIndex(name));
            int p = 0;
            for (int k = 0; k < n; ++k)
                if (maske[k] == '1')
                    a.parameterNr.push_back(q.parameterIndex(w.parameter[p++]));
        }
        const auto alterWert = [&](int i) -> const QVariant& {
            for (const Zelle& z : gegeben)
                if (z.feld == i)
                    return z.alt;
            return row[i];
        };
        // The key as read: a changed key column finds its record by the old value.
        size_t p = 0;
        for (size_t k = 0; k < w.schluesselFeld.size(); ++k) {
            if (w.schluesselFeld[k] < 0)
                throw DbError(QStringLiteral("%1: Schlüsselfeld %2 fehlt in der Abfrage.").arg(m_name, m_keys[qsizetype(k)]));
            q.bindAt(a.parameterNr[p++], alterWert(w.schluesselFeld[k]));
        }
        for (int k = 0; k < n; ++k)
            if (maske[k] == '1')
                q.bindAt(a.parameterNr[p++], row[w.feld[size_t(k)]]);
        q.exec();
        if (!a.zurueck.empty()) {
            // The returned key is empty when no record had it.
            if (q.value(0).isNull())
                throw DbError(QStringLiteral("Fehler: Datensatz nicht gefunden."));
            // Translates from table column to field; a returned column that the select does not
            // contain is skipped.
            for (size_t c = 0; c < a.zurueck.size(); ++c)
                if (const int i = w.feld[size_t(a.zurueck[c])]; i >= 0)
                    row[i] = q.value(int(c));
        } else {
            if (q.rowsAffected() == 0)
                throw DbError(QStringLiteral("Fehler: Datensatz nicht gefunden."));
            readBack(row);
        }
    }
    return uebernehmen(schreiben);
}

// The statement that a post of the current buffer would send, without running it or beforePost.
// For an edit without changes it shows the update of all columns instead of nothing.
QString Dataset::pendingStatement()
{
    if (!isEditing() || m_table.isEmpty())
        return {};
    if (m_state == State::Insert)
        return insertStatement(m_buffer).sql;
    const Statement changed = updateStatement(m_original, m_buffer, false);
    return changed.sql.isEmpty() ? updateStatement(m_original, m_buffer, true).sql : changed.sql;
}

bool Dataset::geaendert()
{
    if (!isEditing() || m_table.isEmpty())
        return false;
    // A new record counts as changed even while it is empty; an edit does only if at least one
    // table column differs.
    return m_state == State::Insert || !updateStatement(m_original, m_buffer, false).sql.isEmpty();
}

void Dataset::writeDelete(const Row& row)
{
    loadTableInfo();
    QString where;
    const SqlParams params = keyParams(row, &where);
    m_db->execute(QStringLiteral("delete from %1 where %2").arg(quoted(m_table.toUpper()), where), params);
}

// Replaces the row's values with those now in the table, looked up by the key in the row itself,
// which after an update is the new key. Fields the table lacks keep their values, and so does the
// whole row if no record is found.
void Dataset::readBack(Row& row)
{
    QString where;
    const SqlParams params = keyParams(row, &where);
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        if (it.value().isNull())
            return; // key filled by the database itself: nothing to read back by
    }
    // The same text for every record of this table, so the connection keeps it prepared.
    Query& q = m_db->prepared(QStringLiteral("select * from %1 where %2").arg(quoted(m_table.toUpper()), where));
    q.bind(params);
    q.exec();
    if (q.next()) {
        for (int c = 0; c < q.columnCount(); ++c) {
            const int i = fieldIndex(q.columnName(c));
            if (i >= 0)
                row[i] = q.value(c);
        }
    }
    q.close();
}

// Opens a run: as long as it lasts, post() skips the read-back for records appended at the end
// with a filled key and notes their positions.
Dataset::Stapel::Stapel(Dataset& ds)
    : m_ds(ds)
{
    m_ds.m_stapelZeilen.clear();
    m_ds.m_stapelOffen = true;
}

Dataset::Stapel::~Stapel()
{
    // Ending the run reads nothing. Rows for which lesen() was not called keep the values as
    // posted, without defaults or trigger changes.
    m_ds.m_stapelOffen = false;
    m_ds.m_stapelZeilen.clear();
}

void Dataset::Stapel::lesen()
{
    Dataset& ds = m_ds;
    // The run is closed before reading, so later posts read back at once again. A further run
    // needs a new Stapel.
    ds.m_stapelOffen = false;
    std::vector<int> zeilen = std::exchange(ds.m_stapelZeilen, {});
    if (zeilen.empty())
        return;
    // Reading by ranges needs a single key column whose values all convert to integers. One that
    // does not convert switches the whole run to reading row by row.
    const int schluessel = ds.m_keys.size() == 1 ? ds.fieldIndex(ds.m_keys.first()) : -1;
    bool ganzzahlig = schluessel >= 0;
    QHash<qint64, int> zeileJeSchluessel;
    for (const int r : zeilen) {
        bool ok = false;
        const qint64 k = ganzzahlig ? ds.m_rows.wert(r, schluessel).toLongLong(&ok) : 0;
        ganzzahlig = ganzzahlig && ok;
        zeileJeSchluessel.insert(k, r);
    }
    if (!ganzzahlig) {
        // Keys of other kinds: each row by its key, as a post alone reads it.
        for (const int r : zeilen) {
            Row row = ds.m_rows.zeile(r);
            ds.readBack(row);
            ds.calcFields(row);
            ds.m_rows.ersetzen(r, row);
        }
    } else {
        // Stretches of keys close to each other, each read by one select; rows of
        // other runs inside a stretch are passed over.
        std::vector<qint64> keys;
        keys.reserve(zeileJeSchluessel.size());
        for (auto it = zeileJeSchluessel.cbegin(); it != zeileJeSchluessel.cend(); ++it)
            keys.push_back(it.key());
        std::sort(keys.begin(), keys.end());
        Query& q = ds.m_db->prepared(QStringLiteral("select * from %1 where %2 between :VON and :BIS")
                                         .arg(quoted(ds.m_table.toUpper()), quoted(ds.m_keys.first().toUpper())));
        std::vector<int> feld;
        for (size_t a = 0; a < keys.size();) {
            size_t b = a;
            // The allowed span grows with the keys already in the stretch. Starting at 100 the
            // limit is 68, so 150 joins; then it is 72 and 171 joins; then 76, and 176 starts a
            // new stretch. This bounds how many foreign rows a select brings.
            while (b + 1 < keys.size() && keys[b + 1] - keys[a] < qint64(4 * (b + 1 - a) + 64))
                ++b;
            q.bind(QStringLiteral("VON"), keys[a]);
            q.bind(QStringLiteral("BIS"), keys[b]);
            q.exec();
            if (feld.empty())
                for (int c = 0; c < q.columnCount(); ++c)
                    feld.push_back(ds.fieldIndex(q.columnName(c)));
            // Equals the number of columns when the select does not return the key; in that case
            // no row can be matched below.
            const int kSpalte = int(std::find(feld.begin(), feld.end(), schluessel) - feld.begin());
            // The select's columns are the record's, in its order: each stored row
            // goes packed from the fetch buffer into its record, no value made.
            bool gleicheSpalten = !ds.calcOnFetch() && feld.size() == size_t(ds.m_fields.size());
            // True only if column c is field c throughout. Another order, a missing field or a
            // calculation needs the slower way through a Row.
            for (int c = 0; gleicheSpalten && c < int(feld.size()); ++c)
                gleicheSpalten = feld[size_t(c)] == c;
            if (gleicheSpalten) {
                Zeilenspeicher gelesen(int(feld.size()));
                while (q.nextInto(gelesen)) {
                }
                for (int g = 0; g < gelesen.size(); ++g) {
                    const auto it = zeileJeSchluessel.constFind(gelesen.wert(g, schluessel).toLongLong());
                    if (it != zeileJeSchluessel.cend())
                        ds.m_rows.ersetzen(*it, gelesen, g);
                }
                a = b + 1;
                continue;
            }
            while (q.next()) {
                const auto it = kSpalte < int(feld.size()) ? zeileJeSchluessel.constFind(q.value(kSpalte).toLongLong())
                                                            : zeileJeSchluessel.cend();
                if (it == zeileJeSchluessel.cend())
                    continue;
                // Starts from the row in the store, so that fields which the table does not have
                // survive.
                Row row = ds.m_rows.zeile(*it);
                for (int c = 0; c < int(feld.size()); ++c)
                    if (feld[size_t(c)] >= 0)
                        row[feld[size_t(c)]] = q.value(c);
                ds.calcFields(row);
                ds.m_rows.ersetzen(*it, row);
            }
            q.close();
            a = b + 1;
        }
    }
    // One signal spans the whole run: for rows 7, 3 and 5 it covers 3 to 7. Rows between them may
    // be redrawn needlessly, which does no harm.
    const auto [erste, letzte] = std::minmax_element(zeilen.begin(), zeilen.end());
    emit ds.dataChanged(ds.index(*erste, 0), ds.index(*letzte, std::max<int>(0, int(ds.m_fields.size()) - 1)));
}

void Dataset::setDisplayFormat(const QString& field, const QString& format)
{
    m_formats.setzen(field.toUpper(), format);
}

QString Dataset::displayFormat(const QString& field) const
{
    const QString* f = m_formats.finden(field.toUpper());
    return f ? *f : QString();
}

void Dataset::setTextHandler(const QString& field, TextHandler handler)
{
    m_handlers.setzen(field.toUpper(), std::move(handler));
}

void Dataset::setCaption(const QString& field, const QString& caption)
{
    m_captions.setzen(field.toUpper(), caption);
}

void Dataset::setFieldVisible(const QString& field, bool visible)
{
    // Only hidden fields have an entry, so making one visible removes it.
    if (visible)
        m_hidden.entfernen(field.toUpper());
    else
        m_hidden.setzen(field.toUpper(), true);
}

void Dataset::emitCurrent()
{
    // While the display is paused a change is only noted, however many there are;
    // anzeigeFortsetzen() makes up for them with one signal.
    if (m_anzeigeAus > 0) {
        m_anzeigeVerpasst = true;
        return;
    }
    emit currentChanged(m_current);
}

void Dataset::anzeigeFortsetzen()
{
    // Pauses may be nested: with two open, the first call lowers the count to 1 and returns, the
    // second reaches 0 and signals the row current by then, if a change was missed. A call without
    // a pause does nothing.
    if (m_anzeigeAus == 0 || --m_anzeigeAus > 0 || !m_anzeigeVerpasst)
        return;
    m_anzeigeVerpasst = false;
    emit currentChanged(m_current);
}

int Dataset::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : recordCount();
}

int Dataset::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant Dataset::data(const QModelIndex& idx, int role) const
{
    if (!idx.isValid() || idx.row() >= recordCount() || idx.column() >= int(m_fields.size()))
        return {};
    if (role == Qt::DisplayRole) {
        // An exception must not cross the view's painting: the failure is logged
        // and the cell stays empty.
        try {
            return text(idx.row(), m_fields[idx.column()]);
        } catch (const DbError& e) {
            qCWarning(lcDataset) << m_name << m_fields[idx.column()] << e.message();
            return {};
        }
    }
    if (role == Qt::EditRole)
        return cell(idx.row(), idx.column());
    // The type decides the side, taken from the buffer for the record being edited and from the
    // store otherwise, so a value of a new type is aligned properly while still unposted.
    if (role == Qt::TextAlignmentRole) {
        // Figures stand right-aligned so that their places line up in a column.
        const int typ = isEditing() && idx.row() == m_editRow ? m_buffer.value(idx.column()).typeId()
                                                              : m_rows.typ(idx.row(), idx.column());
        switch (typ) {
        case QMetaType::Int:
        case QMetaType::Short:
        case QMetaType::LongLong:
        case QMetaType::Double:
        case QMetaType::Float:
            return int(Qt::AlignRight | Qt::AlignVCenter);
        default:
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
    }
    return {};
}

QVariant Dataset::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section >= int(m_fields.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString* c = m_captions.finden(m_fields[section].toUpper());
    return c ? *c : m_fields[section];
}

Qt::ItemFlags Dataset::flags(const QModelIndex& idx) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(idx);
    // The same rule as requireEditable(): a table to write to, or a dataset in memory. Calculated
    // fields are excluded because the handler supplies them.
    const bool editable = !m_table.isEmpty() || m_sql.isEmpty();
    if (idx.isValid() && editable && !m_calculated.contains(m_fields[idx.column()], Qt::CaseInsensitive))
        f |= Qt::ItemIsEditable;
    return f;
}

bool Dataset::setData(const QModelIndex& idx, const QVariant& v, int role)
{
    if (!idx.isValid() || role != Qt::EditRole || !(flags(idx) & Qt::ItemIsEditable))
        return false;
    // Moving to another row posts the record edited before; edit() then does nothing if this row
    // is already being edited. The new value waits in the buffer until the next post().
    setCurrentRow(idx.row());
    edit();
    setValue(m_fields[idx.column()], v);
    return true;
}

StoredProc::StoredProc(Database& db, QString procedure, QStringList inputs)
    : m_db(&db)
    , m_procedure(std::move(procedure))
    , m_inputs(std::move(inputs))
{
}

void StoredProc::setParam(const QString& name, const QVariant& value)
{
    m_params.insert(name.toUpper(), value);
}

// Builds a call such as execute procedure "P" (:A, :B) from the input names in their given order;
// parameters without a value set are bound as empty variants.
void StoredProc::ExecProc()
{
    QStringList marks;
    for (const QString& p : std::as_const(m_inputs))
        marks << u':' + p.toUpper();
    QString sql = QStringLiteral("execute procedure ") + quoted(m_procedure.toUpper());
    if (!marks.isEmpty())
        sql += u'(' + marks.join(QStringLiteral(", ")) + u')';
    Query q(*m_db, sql);
    for (const QString& p : q.parameterNames())
        q.bind(p, m_params.value(p.toUpper()));
    q.exec();
    // Emptied only after the call succeeded, so a call that throws leaves the outputs of the
    // previous one in place.
    m_outputs.clear();
    if (q.columnCount() > 0) { // the output row is read by exec() itself
        for (int i = 0; i < q.columnCount(); ++i)
            m_outputs.insert(q.columnName(i).toUpper(), q.value(i));
    }
}

QVariant StoredProc::output(const QString& name) const
{
    return m_outputs.value(name.toUpper());
}

}

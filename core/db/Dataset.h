#pragma once
#include "core/db/Database.h"
#include "core/db/Zeilenspeicher.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

namespace domv {

// A named select with `:NAME` parameters whose rows are held in memory, with one
// edit buffer. Rows of an editable dataset are written back to its table by
// generated statements keyed by the key columns (declared, else the table's
// primary key); every value is a bound parameter. A dataset without a table is
// read-only; one without a select is a memory table filled by code.
//
// Display texts: a field may carry a display format (numbers, dates) or a text
// handler; both change the shown text only, never the stored value. The dataset
// is also a Qt item model (one column per field) so that any grid can show it.
class Dataset : public QAbstractTableModel {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };

    // Shown text of a field; `row` is the record, `value` the field's value in it.
    using TextHandler = std::function<QString(Dataset& ds, int row, const QVariant& value)>;
    using Hook = std::function<void(Dataset& ds)>;

    Dataset(Database& db, QString name, QString selectSql = {}, QString table = {}, QStringList keyFields = {});
    ~Dataset() override;

    const QString& name() const { return m_name; }
    Database& database() const { return *m_db; }

    // The select text; a change takes effect at the next open.
    const QString& selectSql() const { return m_sql; }
    void setSelectSql(const QString& sql) { m_sql = sql; }
    const QString& table() const { return m_table; }
    void setTable(const QString& table, const QStringList& keyFields = {});

    // Parameter values, kept across re-opens; names are case-insensitive.
    void setParam(const QString& name, const QVariant& value);
    QVariant param(const QString& name) const;
    void clearParams() { m_params.clear(); }

    // Fields of a memory table (no select) and calculated fields of any dataset.
    void defineFields(const QStringList& fields) { m_defined = fields; }
    void addCalculatedField(const QString& field);

    void open();
    void close();
    // Reading in pages (for long lists in a window): open() reads the first
    // `firstRows` rows and returns; the rest follow in the background in slices
    // of a few milliseconds each, appended as they come, so the window is never
    // held for long. 0 (the default): open() reads every row.
    void setFetchInPages(int firstRows) { m_firstRows = std::max(0, firstRows); }
    int fetchInPages() const { return m_firstRows; }
    // Rows of the select are still to come.
    bool isFetching() const { return m_cursor != nullptr; }
    // Reading the rows broke off with a database error before the select's end:
    // the rows read so far are not the whole list. Cleared by open() and close().
    bool fetchFailed() const { return m_fetchFailed; }
    // Reads the remaining rows now (for totals over the whole list).
    void fetchAll();
    // Reads the rows again with the current parameters and stays on the same
    // record where its key is still found.
    void refresh();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    // The rows read so far (all rows unless they are read in pages).
    int recordCount() const { return m_rows.size(); }
    bool isEmpty() const { return m_rows.empty(); }
    QStringList fieldNames() const { return m_fields; }
    int fieldIndex(const QString& field) const; // -1 when absent
    bool hasField(const QString& field) const { return fieldIndex(field) >= 0; }

    // Navigation; moving off an edited record posts it first.
    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    void first() { setCurrentRow(0); }
    void last()
    {
        fetchAll();
        setCurrentRow(recordCount() - 1);
    }
    bool next();  // false at the end
    bool prior(); // false at the start
    bool eof() const { return m_eof; }
    // Searches the rows; rows still to come are read until the record is found.
    bool locate(const QString& field, const QVariant& value);
    // The same on several fields named "ID;TYP", one value each in that order
    // (rows of lists that unite several tables are found by ID and kind).
    bool locate(const QString& fields, const QVariantList& values);

    // Field access on the current record (the edit buffer while editing).
    QVariant value(const QString& field) const;
    QVariant value(int row, const QString& field) const;
    // By position (fieldIndex), for loops over many rows.
    QVariant value(int row, int column) const;
    // A text as the database sent it, in WIN1252, without making its value (for
    // writers of WIN1252 files); false where value() must be asked.
    bool win1252Text(int row, int column, QByteArrayView& text) const;
    bool isNull(const QString& field) const;
    void setValue(const QString& field, const QVariant& value);
    // Shown text of a field: text handler, else display format, else the value.
    QString text(const QString& field) const;
    QString text(int row, const QString& field) const;

    // Edit buffer. Append adds a record at the end, Insert before the current one.
    void append();
    void insert();
    void edit();
    // Writes the buffer (insert or update by key) and reads the record back. A
    // database error leaves the dataset in its edit state with the buffer kept.
    void post();
    // A run of new records posted one after the other (an import): while it is
    // open, an insert whose key is filled goes without reading its stored row
    // back; lesen() then reads the stored rows of the run in one select (per
    // stretch of keys) and gives each record the values a post alone would have
    // given it. Without lesen() (the run failed and is undone) nothing is read.
    class Stapel {
    public:
        explicit Stapel(Dataset& ds);
        ~Stapel();
        Stapel(const Stapel&) = delete;
        Stapel& operator=(const Stapel&) = delete;
        void lesen();

    private:
        Dataset& m_ds;
    };
    // Writes these values of the current record to its table and puts them
    // into the row as stored, without the edit buffer: a batch that marks
    // thousands of records would otherwise copy each whole record twice, make
    // its update anew and read it back by a second statement. Only the columns
    // whose value changes are written (as post() does); the update is kept
    // prepared per set of columns and returns what it stored: the written
    // columns, the whole row where a before trigger may change others, and
    // where something after the update may change the row it is read back.
    // The rows' change signals follow as after a post(). A record being edited,
    // a dataset with a post or calculation handler, or a memory table goes
    // through edit(), setValue() and post(). A database error leaves the row as
    // it was. True when a value was written.
    bool werteSchreiben(const QList<QPair<QString, QVariant>>& werte);
    // A batch that moves the cursor over thousands of records need not have
    // what shows the current record (a grid's selection, labels) follow every
    // move: from anzeigeAussetzen() to its anzeigeFortsetzen() (nested calls
    // counted) currentChanged is held back, and sent once at the end when the
    // current record moved or changed meanwhile. The item model's signals go on.
    void anzeigeAussetzen() { ++m_anzeigeAus; }
    void anzeigeFortsetzen();
    bool anzeigeAusgesetzt() const { return m_anzeigeAus > 0; }
    void cancel();
    // Deletes the current record by key.
    void remove();
    // post(); on a lock conflict undoes the unit of work (rollback retaining),
    // shows kMsgDatensatzGesperrt and returns false with the buffer kept.
    bool postOrReport();
    // The statement a post would run for the edit buffer now: the insert in insert
    // state, the update of the changed columns in edit state (of every column
    // while none has changed yet); empty outside an edit and without a table.
    QString pendingStatement();
    // Whether a post would write: an insert, or an edit that changed a column.
    bool geaendert();

    // Display of fields.
    void setDisplayFormat(const QString& field, const QString& format);
    QString displayFormat(const QString& field) const;
    void setTextHandler(const QString& field, TextHandler handler);
    void setCaption(const QString& field, const QString& caption);
    // Hidden fields stay in the rows but are left out where the fields are shown
    // to the user (grids that ask, exports of the visible columns).
    void setFieldVisible(const QString& field, bool visible);
    bool isFieldVisible(const QString& field) const { return !m_hidden.finden(field.toUpper()); }

    // Events: before the select runs (may set parameters), before a record is
    // appended or inserted (may throw to refuse it), before a post (may call
    // cancel() to drop the record), calculated fields (set through setValue while
    // the dataset calls it), after a change of the current record.
    Hook beforeOpen;
    Hook beforeInsert;
    Hook beforePost;
    Hook onCalcFields;

    // Item model.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

protected:
    void timerEvent(QTimerEvent* event) override;

signals:
    // The current record or its values changed (the data-change event of a data source).
    void currentChanged(int row);
    // The last rows of a list read in pages have arrived.
    void fetchFinished();

private:
    using Row = QVariantList;
    // A value of a record (the edit buffer's for the edited one).
    QVariant cell(int row, int column) const;
    // The rows need their calculated fields computed as they come.
    bool calcOnFetch() const { return onCalcFields && !m_calculated.isEmpty(); }
    // Puts rows of the select (QVariant lists when the calculated fields need
    // them) into the store.
    void storeRows(std::vector<Row>& rows, Zeilenspeicher& ziel);
    int require(const QString& field) const;
    void requireOpen() const;
    void requireEditable() const;
    void startInsert(int position);
    void calcFields(Row& row);
    void loadTableInfo();
    struct Statement {
        QString sql; // empty: nothing to write
        SqlParams params;
    };
    Statement insertStatement(const Row& row);
    Statement updateStatement(const Row& before, const Row& after, bool allColumns);
    // The key columns of the table are filled in the row.
    bool schluesselGefuellt(const Row& row);
    // zurueckgeben: the stored row comes back with the insert where it can.
    void writeInsert(const Row& row, bool zurueckgeben = true);
    void writeUpdate(const Row& before, const Row& after);
    // The update by key of the table columns marked '1'; the table columns (by
    // position) it returns, the key first; none: the row is read back by a select.
    struct Aendern {
        QString sql;
        std::vector<int> zurueck;
        // The statement's parameter numbers, keys first, looked up at its first use.
        std::vector<int> parameterNr;
    };
    Aendern& aendernStatement(const QByteArray& maske);
    void writeDelete(const Row& row);
    void readBack(Row& row);
    SqlParams keyParams(const Row& row, QString* where) const;
    void emitCurrent();
    // Reads rows from the open cursor until `maxRows` or the time is up (both
    // when > 0); appends them and returns how many came. Closes the cursor at the end.
    int fetchRows(int maxRows, qint64 maxNsecs);
    void fetchSlice();
    void weiterLesen();
    void weiterLesenBeenden();
    void endFetch();

    Database* m_db;
    QString m_name;
    QString m_sql;
    QString m_table;
    QStringList m_keyFields; // declared keys (table column names)
    SqlParams m_params;
    QStringList m_defined;
    QStringList m_calculated;

    QStringList m_fields;
    QHash<QString, int> m_index; // upper-case name -> position
    // The rows, held compactly (a long list would otherwise take a QVariant
    // and a string per cell); values are made when asked for.
    Zeilenspeicher m_rows;
    int m_current = -1;
    bool m_eof = true;
    State m_state = State::Inactive;
    Row m_buffer;
    Row m_original; // the record before the edit (for the key and the changed columns)
    int m_editRow = -1;
    int m_insertedRow = -1; // the row added for an insert, removed by cancel()
    bool m_inCalc = false;

    int m_firstRows = 0;
    std::unique_ptr<Query> m_cursor; // the select while its rows are read in pages
    bool m_fetchFailed = false;
    int m_fetchTimerId = 0; // while rows are read in pages

    // Table columns (exact catalogue names, upper case) and the key used for writes.
    bool m_tableInfoLoaded = false;
    QStringList m_tableColumns;
    QStringList m_keys;
    // Texts and positions of the writes, built once per table and set of filled columns.
    struct WriteCache;
    std::unique_ptr<WriteCache> m_writeCache;
    // The table's columns read, their fields' positions and parameter names made.
    WriteCache& schreibCache();
    // An open Stapel, and its rows whose stored values are still to be read.
    bool m_stapelOffen = false;
    int m_anzeigeAus = 0;
    bool m_anzeigeVerpasst = false;
    std::vector<int> m_stapelZeilen;

    // Per field (upper-case name) what a window set: a few per dataset, for a few
    // hundred datasets. A short list costs a fraction of a hash's first block
    // and is searched as fast.
    template <class T>
    struct JeFeld {
        std::vector<std::pair<QString, T>> eintraege;
        const T* finden(const QString& feld) const
        {
            for (const auto& [name, wert] : eintraege)
                if (name == feld)
                    return &wert;
            return nullptr;
        }
        void setzen(QString feld, T wert)
        {
            for (auto& [name, alt] : eintraege)
                if (name == feld) {
                    alt = std::move(wert);
                    return;
                }
            eintraege.emplace_back(std::move(feld), std::move(wert));
        }
        void entfernen(const QString& feld)
        {
            std::erase_if(eintraege, [&feld](const auto& e) { return e.first == feld; });
        }
    };
    JeFeld<QString> m_formats;
    JeFeld<TextHandler> m_handlers;
    JeFeld<QString> m_captions;
    JeFeld<bool> m_hidden;
};

// What window definitions bind their data-aware controls to: a named handle on
// one dataset; its data-change event is the dataset's currentChanged signal.
class DataSource {
public:
    explicit DataSource(Dataset& ds) : DataSet(&ds) {}
    Dataset* DataSet;
};

// A stored-procedure call: "execute procedure NAME(:P1, ...)" with the input
// parameters in their declared order; output values are read by name after ExecProc.
class StoredProc {
public:
    StoredProc(Database& db, QString procedure, QStringList inputs = {});
    const QString& procedure() const { return m_procedure; }
    void setParam(const QString& name, const QVariant& value);
    void ExecProc();
    QVariant output(const QString& name) const;

private:
    Database* m_db;
    QString m_procedure;
    QStringList m_inputs;
    SqlParams m_params;
    QVariantMap m_outputs;
};

}

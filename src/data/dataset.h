#pragma once

#include "schema.h"

#include <QObject>
#include <QSqlQuery>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

namespace vexa {

class Database;

// A query's rows with a cursor, in the manner of a record set: open, move,
// edit, append, post, cancel, remove, save, refresh, sort, and a master link.
//
// Queries of the form "select * from TABLE ..." are editable: each row carries
// the store's row key, and a posted row is written at once. Their rows are
// read in pages of kPageSize, each page by a short statement of its own, and
// only a window of pages is kept: the dataset holds no statement, and so no
// read transaction, between calls, and a million rows cost what is on screen.
// A query ordered by the table's auto-number (or not ordered) is paged by key
// from a neighbouring page, or by position from the nearer end; its row count
// is counted when first needed (at once for a plain table). Other orders, and
// sort(), read the ordered keys once and page by them. Rows appended by this
// dataset stay after the rows of the store until the next open, and other
// writers' new rows show after the next open, as a snapshot.
//
// Setting a field runs that field's reactions synchronously, every time, even
// when the value is unchanged.
class Dataset : public QObject
{
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Reaction = std::function<void()>;

    static constexpr int kPageSize = 256;
    // Pages of rows kept at most; the current row's page is never dropped.
    static constexpr int kCachedPages = 32;

    Dataset(Database &database, const QString &name, const QString &sql, QObject *parent = nullptr);
    ~Dataset() override;

    QString name() const { return m_name; }
    QString sql() const { return m_sql; }
    // Replaces the query text; an open dataset is closed first.
    void setSql(const QString &sql);
    void setParam(const QString &name, const QVariant &value);
    // Links this dataset to a master: the parameter named keyField follows the
    // master's current value of keyField, and new rows take that value at once.
    // The master posts this dataset's pending row before it moves (a refused
    // post keeps the master where it was), and stores its own new row before a
    // row of this dataset is written, so no row is stored without its key.
    void setMaster(Dataset *master, const QString &keyField);

    void open();
    void close();
    // Close and open again: shows rows written elsewhere, drops an unsaved edit.
    void refresh();
    bool isOpen() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    bool isEditing() const { return m_state == State::Edit || m_state == State::Insert; }

    int fieldCount() const { return int(m_fields.size()); }
    const ColumnDef &field(int column) const { return m_fields.at(column); }
    // Column of a field, ASCII case ignored; -1 when there is none.
    int fieldIndex(const QString &field) const;

    // Rows whose place is known so far (a pending insert included).
    int rowCount() const { return m_storeKnown + int(m_local.size()); }
    // Whether the store may hold rows beyond those known so far.
    bool canFetchMore() const;
    // Makes the next page's rows known.
    void fetchMore();
    // Makes every row's place known (counts them; reads only what is shown).
    void fetchAll();
    bool isEmpty() const { return rowCount() == 0; }

    int currentRow() const { return m_current; }
    // Makes another row current; a pending edit is posted first.
    void setCurrentRow(int row);
    void first();
    void next();
    void last();
    // Moves to the first row whose field equals value; false when none does.
    bool locate(const QString &field, const QVariant &value);

    // A row's value, reading its page when it is not in the window.
    QVariant value(int row, int column) const;
    // The current row's value; null when there is no current row.
    QVariant value(const QString &field) const;
    // Assigns a field of the current row (entering edit first) and runs its reactions.
    void setValue(const QString &field, const QVariant &value);
    void setValue(int column, const QVariant &value);

    void edit();
    void append();
    void post();
    void cancel();
    void remove();
    // Posts the pending edit, keeps the cursor on the same row and re-reads it.
    void save();

    void onFieldChange(const QString &field, Reaction reaction);
    void onNewRecord(Reaction reaction);
    // Runs just before a pending edit or insert is written; may still set fields.
    void onBeforePost(Reaction reaction);

    // Orders the rows by one field, ties in the query's own order, keeping the
    // current row current. Editable queries are ordered by the store.
    void sort(const QString &field, Qt::SortOrder order);
    int sortColumn() const { return m_sortColumn; }
    Qt::SortOrder sortOrder() const { return m_sortOrder; }

Q_SIGNALS:
    void aboutToReset();
    void wasReset();
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted(int first, int last);
    void rowAboutToBeRemoved(int row);
    void rowRemoved(int row);
    // A value of a row changed (column -1: the whole row).
    void rowChanged(int row, int column);
    void currentChanged(int row);
    void stateChanged(vexa::Dataset::State state);

private:
    struct Row
    {
        QVector<QVariant> values;
        std::optional<qint64> key; // empty for a row not yet in the store
    };
    // How the store's rows are read: all at once (a query that is not one
    // table's), by key from the query's own key order, or by a list of keys.
    enum class Paging { All, Keyset, Keys };

    void requireOpen() const;
    void requireCurrent() const;
    void setState(State state);
    void resetRows(const std::function<void()> &change);
    void forgetRows();
    QVariant converted(const ColumnDef &column, const QVariant &value) const;
    void planPaging();
    bool readsWholeTable() const;
    void readAll();
    void countStore();
    void learnCount(int count);
    QSqlQuery run(const QString &sql, const QVariantMap &params) const;
    QVector<Row> readRows(QSqlQuery &query) const;
    QVector<Row> readPage(int page) const;
    QVector<Row> readKeys(const QVector<qint64> &keys) const;
    Row &rowAt(int position) const;
    void cachePage(int page, QVector<Row> rows) const;
    void learnPage(int page, int rows);
    void dropPagesFrom(int page);
    void insertRow(Row &row);
    void updateRow(const Row &row);
    bool reload(Row &row);
    void postDetails();
    void followMaster();
    void adoptMasterKey();
    void notifyDetails();
    QString keyedSql(const QString &sql) const;

    Database &m_database;
    QString m_name;
    QString m_sql;
    QString m_table; // the one table of an editable query, else empty
    QVariantMap m_params;
    Dataset *m_master = nullptr;
    QString m_masterField;
    QVector<Dataset *> m_details;

    State m_state = State::Inactive;
    QVector<ColumnDef> m_fields;
    int m_current = -1;
    QVector<QVariant> m_beforeEdit;

    Paging m_paging = Paging::All;
    QString m_base;            // the keyed query without its order clause
    QString m_order;           // its order clause's terms, empty for none
    bool m_descending = false; // Keyset: the key falls down the rows
    qint64 m_maxKey = 0;       // Keyset: the largest key when opened
    bool m_counted = false;    // every store row's place is known
    int m_storeKnown = 0;      // store rows whose place is known
    QVector<qint64> m_keys;    // Keys: the store rows' keys in order
    mutable QHash<int, QVector<Row>> m_pages; // store rows by page
    mutable QList<int> m_recent;              // pages, most recently used last
    QVector<Row> m_local;      // rows appended since the open, after the store's

    QHash<QString, QVector<Reaction>> m_reactions; // by lower-case field name
    QVector<Reaction> m_newRecordReactions;
    QVector<Reaction> m_beforePostReactions;
    int m_reactionDepth = 0;

    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace vexa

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
// Rows are fetched lazily in pages, so a query over a million rows opens at
// once. Queries of the form "select * from TABLE ..." are editable: each row
// carries the store's row key, and a posted row is written at once. Setting a
// field runs that field's reactions synchronously, every time, even when the
// value is unchanged.
class Dataset : public QObject
{
    Q_OBJECT

public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Reaction = std::function<void()>;

    static constexpr int kPageSize = 256;

    Dataset(Database &database, const QString &name, const QString &sql, QObject *parent = nullptr);
    ~Dataset() override;

    QString name() const { return m_name; }
    QString sql() const { return m_sql; }
    // Replaces the query text; an open dataset is closed first.
    void setSql(const QString &sql);
    void setParam(const QString &name, const QVariant &value);
    // Links this dataset to a master: the parameter named keyField follows the
    // master's current value of keyField, and new rows take that value at once.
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

    // Rows fetched so far (a pending insert included).
    int rowCount() const { return int(m_rows.size()); }
    bool canFetchMore() const;
    void fetchMore();
    void fetchAll();
    bool isEmpty() const;

    int currentRow() const { return m_current; }
    // Makes another row current; a pending edit is posted first.
    void setCurrentRow(int row);
    void first();
    void next();
    void last();
    bool atEnd() const { return m_atEnd; }
    // Moves to the first row whose field equals value; false when none does.
    bool locate(const QString &field, const QVariant &value);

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

    // Sorts the rows in memory by one field, keeping the current row current.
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

    void requireOpen() const;
    void requireCurrent() const;
    void setState(State state);
    void fetch(int count);
    void resetRows(const std::function<void()> &change);
    QVariant converted(const ColumnDef &column, const QVariant &value) const;
    void insertRow(Row &row);
    void updateRow(const Row &row);
    void reread(int row);
    void followMaster();
    QString keyedSql() const;

    Database &m_database;
    QString m_name;
    QString m_sql;
    QString m_table; // the one table of an editable query, else empty
    QVariantMap m_params;
    Dataset *m_master = nullptr;
    QString m_masterField;

    State m_state = State::Inactive;
    QVector<ColumnDef> m_fields;
    QVector<Row> m_rows;
    std::unique_ptr<QSqlQuery> m_cursor;
    bool m_atEnd = true;
    int m_current = -1;
    QVector<QVariant> m_beforeEdit;

    QHash<QString, QVector<Reaction>> m_reactions; // by lower-case field name
    QVector<Reaction> m_newRecordReactions;
    QVector<Reaction> m_beforePostReactions;
    int m_reactionDepth = 0;
    bool m_resetting = false; // between aboutToReset and wasReset

    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};

} // namespace vexa

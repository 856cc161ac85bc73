#pragma once

#include "dataset.h"
#include "gridcolumn.h"

#include <QAbstractTableModel>
#include <QList>

namespace vexa {

class Error;

// A table model over a Dataset for item views. It owns nothing: the dataset is
// the truth, and the model turns its notifications into precise model signals,
// fetches further pages when the view scrolls to the end, and writes edits
// through the dataset (so a field's reactions run). Columns are given by the
// caller; without them every field is a column titled with its name. The
// vertical header marks the dataset's current row and its state.
class DatasetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // The field's text width, for editors: 0 when unbounded.
    static constexpr int MaxLengthRole = Qt::UserRole + 1;

    explicit DatasetModel(Dataset &dataset, QObject *parent = nullptr);

    Dataset &dataset() const { return m_dataset; }
    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    // The dataset field shown in a column; -1 when the dataset lacks it.
    int fieldIndex(int column) const;
    // The first column showing field, ASCII case ignored; -1 when none does.
    int columnOf(const QString &field) const;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    // Whether a column's cells show their ellipsis button (not in read-only mode).
    bool showsEllipsis(int column) const { return !m_readOnly && m_columns.value(column).ellipsis; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    void resolveFields();
    void onRowChanged(int row, int field);
    void markRow(int row);
    bool isEditable(int column) const;
    ColumnKind kindOf(int column) const;
    void reportReadFailure(const Error &error) const;

    Dataset &m_dataset;
    QList<GridColumn> m_columns;
    bool m_ownColumns = false; // columns made from the dataset's fields
    QList<int> m_fieldIndex;
    bool m_readOnly = false;
    bool m_resetting = false;
    int m_markedRow = -1;
    mutable bool m_readFailureShown = false;
};

} // namespace vexa

/*
 * Adapts a Dataset to Qt's table-model interface and forwards to it both reads and writes. The
 * constructor turns the dataset's reset, insert, remove, row-change, current-row and state
 * notifications into the matching model and header signals. data() and setData() reach the
 * dataset's fields through m_fieldIndex, which resolveFields() rebuilds whenever the columns or
 * the dataset's fields may have changed. While a reset runs, m_resetting silences the row-level
 * signals, since the reset already tells views to reread every row. A failed read shows as empty
 * cells and is reported once per reset, later, from the event loop.
 */
#include "datasetmodel.h"

#include "error.h"
#include "errorguard.h"
#include "fieldtext.h"

#include <utility>

namespace vexa {

namespace {
// The row marks of the vertical header: current row, being edited, being inserted.
QString rowMark(Dataset::State state)
{
    // Every state other than Edit and Insert gets the arrow.
    switch (state) {
    case Dataset::State::Edit: return QStringLiteral("I");
    case Dataset::State::Insert: return QStringLiteral("*");
    default: return QStringLiteral("▶");
    }
}
} // namespace

DatasetModel::DatasetModel(Dataset &dataset, QObject *parent) : QAbstractTableModel(parent), m_dataset(dataset)
{
    // Until setColumns() gives a non-empty list, the columns are one per dataset field.
    m_ownColumns = true;
    resolveFields();
    connect(&dataset, &Dataset::aboutToReset, this, [this] {
        // From here to wasReset the row handlers below do nothing, so no row insert or remove
        // brackets open inside the reset brackets.
        m_resetting = true;
        beginResetModel();
    });
    connect(&dataset, &Dataset::wasReset, this, [this] {
        // Fields are resolved again because the reset may bring different fields, and the failure
        // flag is lowered so a failure after the reset is reported again.
        m_readFailureShown = false;
        resolveFields();
        m_resetting = false;
        endResetModel();
        // Runs after endResetModel(), so rowCount() already gives the new count when markRow()
        // checks the range.
        markRow(m_dataset.currentRow());
    });
    // Rows fetched by a listener that heard of the reset before this model did
    // are read with the reset itself.
    connect(&dataset, &Dataset::rowsAboutToBeInserted, this, [this](int first, int last) {
        if (!m_resetting)
            beginInsertRows(QModelIndex(), first, last);
    });
    connect(&dataset, &Dataset::rowsInserted, this, [this] {
        if (!m_resetting)
            endInsertRows();
    });
    connect(&dataset, &Dataset::rowAboutToBeRemoved, this, [this](int row) {
        if (!m_resetting)
            beginRemoveRows(QModelIndex(), row, row);
    });
    connect(&dataset, &Dataset::rowRemoved, this, [this] {
        if (!m_resetting)
            endRemoveRows();
    });
    connect(&dataset, &Dataset::rowChanged, this, &DatasetModel::onRowChanged);
    connect(&dataset, &Dataset::currentChanged, this, &DatasetModel::markRow);
    // The mark depends on the state as well as the row, so a state change repaints the current
    // row's header.
    connect(&dataset, &Dataset::stateChanged, this, [this] { markRow(m_dataset.currentRow()); });
}

void DatasetModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    // An empty list gives the columns back to the dataset's fields; a given list is kept as is,
    // and a field it names that the dataset lacks resolves to -1.
    m_ownColumns = columns.isEmpty();
    resolveFields();
    endResetModel();
}

void DatasetModel::resolveFields()
{
    if (m_ownColumns) {
        m_columns.clear();
        for (int i = 0; i < m_dataset.fieldCount(); ++i)
            m_columns.append(GridColumn{.field = m_dataset.field(i).name});
    }
    // Afterwards entry i holds the dataset's index of column i's field, so both lists always have
    // the same length.
    m_fieldIndex.clear();
    for (const GridColumn &column : std::as_const(m_columns))
        m_fieldIndex.append(m_dataset.fieldIndex(column.field));
}

int DatasetModel::fieldIndex(int column) const
{
    // value() gives -1 for a column past the end of the list, as well as for an unresolved one.
    return m_fieldIndex.value(column, -1);
}

int DatasetModel::columnOf(const QString &field) const
{
    // Linear scan in column order, so when a field is shown twice the leftmost column wins.
    for (int i = 0; i < m_columns.size(); ++i) {
        if (m_columns[i].field.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void DatasetModel::setReadOnly(bool readOnly)
{
    if (m_readOnly == readOnly)
        return;
    m_readOnly = readOnly;
    // Editability changes for every cell, so all cells are reported changed; an empty model emits
    // nothing, since index(0, 0) would be invalid.
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void DatasetModel::onRowChanged(int row, int field)
{
    if (m_resetting || row < 0 || row >= rowCount() || m_columns.isEmpty())
        return;
    // A negative field means the whole row changed.
    if (field < 0) {
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
        return;
    }
    // Every column showing the field is refreshed: with m_fieldIndex {2, 0, 2}, a change to field
    // 2 refreshes columns 0 and 2.
    for (int column = 0; column < m_fieldIndex.size(); ++column) {
        if (m_fieldIndex[column] == field)
            Q_EMIT dataChanged(index(row, column), index(row, column));
    }
}

void DatasetModel::markRow(int row)
{
    // The old row loses its mark and the new one gains it: moving from row 3 to row 5 refreshes
    // header sections 3 and 5, while moving to -1 refreshes only 3.
    const int previous = std::exchange(m_markedRow, row);
    if (previous != row && previous >= 0 && previous < rowCount())
        Q_EMIT headerDataChanged(Qt::Vertical, previous, previous);
    if (row >= 0 && row < rowCount())
        Q_EMIT headerDataChanged(Qt::Vertical, row, row);
}

ColumnKind DatasetModel::kindOf(int column) const
{
    const int field = fieldIndex(column);
    // A column whose field the dataset lacks counts as text.
    return field >= 0 ? m_dataset.field(field).kind : ColumnKind::Text;
}

bool DatasetModel::isEditable(int column) const
{
    const ColumnKind kind = kindOf(column);
    // column must be a valid column index, since m_columns is indexed directly.
    return !m_readOnly && !m_columns[column].readOnly && fieldIndex(column) >= 0 && kind != ColumnKind::AutoKey
        && kind != ColumnKind::Picture;
}

int DatasetModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_dataset.rowCount();
}

int DatasetModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant DatasetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    const GridColumn &column = m_columns[index.column()];
    QVariant value;
    try {
        // The value is read before the role is looked at, so a read failure blanks the cell in
        // every role.
        value = m_dataset.value(index.row(), fieldIndex(index.column()));
    } catch (const Error &e) {
        reportReadFailure(e);
        return QVariant();
    }
    const bool yesNo = kindOf(index.column()) == ColumnKind::Boolean;
    switch (role) {
    case Qt::DisplayRole:
        if (yesNo)
            return QVariant(); // the check box shows it
        // The column's format applies to display only; EditRole below gives editors the plain
        // text.
        return column.format ? column.format(value) : FieldText::display(value);
    case Qt::EditRole:
        return FieldText::display(value);
    case Qt::CheckStateRole:
        if (yesNo)
            return FieldText::isTicked(value) ? Qt::Checked : Qt::Unchecked;
        return QVariant();
    case Qt::TextAlignmentRole:
        return column.alignment.toInt();
    case MaxLengthRole: {
        const int field = fieldIndex(index.column());
        // Only text fields carry a width limit; every other kind, and an unresolved column, gives
        // 0.
        return field >= 0 && m_dataset.field(field).kind == ColumnKind::Text ? m_dataset.field(field).width : 0;
    }
    default:
        return QVariant();
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role == Qt::DisplayRole && section == m_dataset.currentRow())
            return rowMark(m_dataset.state());
        // Every row other than the current one gets an empty text.
        return role == Qt::DisplayRole ? QVariant(QString()) : QVariant();
    }
    if (section < 0 || section >= m_columns.size())
        return QVariant();
    if (role == Qt::DisplayRole)
        return m_columns[section].shownTitle();
    if (role == Qt::TextAlignmentRole)
        return m_columns[section].titleAlignment.toInt();
    return QVariant();
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (isEditable(index.column()))
        flags |= kindOf(index.column()) == ColumnKind::Boolean ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return flags;
}

bool DatasetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !isEditable(index.column()))
        return false;
    QVariant stored;
    if (role == Qt::CheckStateRole && kindOf(index.column()) == ColumnKind::Boolean)
        stored = FieldText::tickText(value.toInt() == Qt::Checked);
    else if (role == Qt::EditRole)
        stored = value.metaType() == QMetaType::fromType<QString>() ? FieldText::typed(value.toString()) : value;
    else
        return false;
    // setValue() takes no row, so the dataset's current row is moved to the edited one first; a
    // throw from either step makes setData() return false.
    return guarded([&] {
        m_dataset.setCurrentRow(index.row());
        m_dataset.setValue(fieldIndex(index.column()), stored);
    });
}

bool DatasetModel::canFetchMore(const QModelIndex &parent) const
{
    // Only the root has rows; the dataset decides whether more pages remain.
    return !parent.isValid() && m_dataset.canFetchMore();
}

void DatasetModel::fetchMore(const QModelIndex &parent)
{
    if (parent.isValid())
        return;
    try {
        m_dataset.fetchMore();
    } catch (const Error &e) {
        // A failed page read is reported like a cell read failure rather than thrown into the
        // view.
        reportReadFailure(e);
    }
}

void DatasetModel::reportReadFailure(const Error &error) const
{
    // Rows are read while the view paints or scrolls, where no message box may
    // open and no exception may pass: say it once, from the event loop, and
    // show the rows that cannot be read as empty.
    if (std::exchange(m_readFailureShown, true))
        return;
    // The const_cast only makes this the call's context object, so the queued call is dropped if
    // the model is destroyed first; the lambda carries a copy of the message text, not the error.
    QMetaObject::invokeMethod(const_cast<DatasetModel *>(this), [message = error.message()] {
        guarded([&] { throw Error(message); });
    }, Qt::QueuedConnection);
}

} // namespace vexa

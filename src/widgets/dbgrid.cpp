/*
 * Builds the data grid on QTableView with its own header and a footer drawn under the cells.
 * bind() places a DatasetModel between the view and the source's dataset and hooks the dataset's
 * signals, so that currentChanged() pushes the view's moves into the dataset and showCurrentRow()
 * pulls the dataset's moves into the view; m_syncing and m_removing stop these two from feeding
 * each other. Widths the user set are kept in m_widths and laid back on by applyColumns() after
 * each model reset. Footer sums are worked out when asked for and cached in m_sums until the data
 * changes.
 */
#include "dbgrid.h"

#include "datasetmodel.h"
#include "datasource.h"
#include "error.h"
#include "errorguard.h"
#include "fieldtext.h"
#include "griddelegate.h"
#include "gridfooter.h"
#include "money.h"
#include "prompter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace vexa {

DbGrid::DbGrid(QWidget *parent)
    : QTableView(parent), m_header(new GridHeader(this)), m_footer(new GridFooter(this))
{
    setHorizontalHeader(m_header);
    // One cell is selected at a time; with that, a title click selects no column.
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Rows are one line of text plus 6 pixels high, and the vertical header is one line height
    // wide, room for the one-character row mark.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
    verticalHeader()->setFixedWidth(fontMetrics().height());

    auto *delegate = new GridDelegate(this);
    setItemDelegate(delegate);
    connect(delegate, &GridDelegate::ellipsisClicked, this, [this](const QModelIndex &index) {
        // An ellipsis click on any row but the dataset's current one is ignored.
        if (m_source && index.row() == m_source->dataset().currentRow())
            Q_EMIT ellipsisClicked(index.row(), index.column());
    });
    connect(m_header, &GridHeader::titleClicked, this, &DbGrid::onTitleClicked);
    connect(m_header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // Widths set by applyColumns() itself are not recorded as the user's; the footer repaints
        // because its cells line up with the columns.
        if (!m_applying)
            m_widths.insert(column, size);
        m_footer->update();
    });
    // The footer scrolls sideways with the cells by repainting at the new scroll position.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, m_footer, qOverload<>(&QWidget::update));
    m_footer->hide();
}

DbGrid::~DbGrid() = default;

void DbGrid::bind(DataSource *source)
{
    // Everything tied to the previous source goes first: its connections, the old model (taken
    // from the view before it is deleted), and the row flags and sums that belonged to its data.
    for (const QMetaObject::Connection &connection : std::as_const(m_sourceConnections))
        disconnect(connection);
    m_sourceConnections.clear();
    if (m_model) {
        setModel(nullptr);
        delete std::exchange(m_model, nullptr);
    }
    m_source = source;
    m_untouchedAppend = false;
    m_removing = false;
    m_sums.clear();
    if (!source) {
        m_footer->update();
        return;
    }
    Dataset &dataset = source->dataset();
    // The model lends the dataset; it must not outlive the pair.
    m_sourceConnections << connect(source, &QObject::destroyed, this, [this] { bind(nullptr); });
    // While a row goes, the view moves its current cell on its own; the dataset
    // picks the next current row itself and the grid follows that. So the flag
    // is raised before the model hears of the removal and lowered after.
    m_sourceConnections << connect(&dataset, &Dataset::rowAboutToBeRemoved, this, [this] { m_removing = true; });
    m_model = new DatasetModel(dataset, this);
    // Connected after the model, so this runs after the model's endRemoveRows(), once the view has
    // finished moving its current cell.
    m_sourceConnections << connect(&dataset, &Dataset::rowRemoved, this, [this] { m_removing = false; });
    m_sourceConnections << connect(&dataset, &Dataset::stateChanged, this, [this](Dataset::State state) {
        if (state != Dataset::State::Insert)
            m_untouchedAppend = false;
    });
    m_sourceConnections << connect(&dataset, &Dataset::currentChanged, this, &DbGrid::showCurrentRow);
    // Columns and read-only mode reach the model before the view sees it, so its first layout
    // already uses them.
    m_model->setColumns(m_columns);
    m_model->setReadOnly(m_readOnly);
    setModel(m_model);

    const auto sumsChanged = [this] {
        m_sums.clear();
        m_footer->update();
    };
    connect(m_model, &QAbstractItemModel::dataChanged, this, sumsChanged);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, sumsChanged);
    connect(m_model, &QAbstractItemModel::rowsRemoved, this, sumsChanged);
    connect(m_model, &QAbstractItemModel::modelReset, this, [this, sumsChanged] {
        // A reset makes the header forget widths and hidden columns and drops the current cell, so
        // both are laid on again.
        sumsChanged();
        applyColumns();
        showCurrentRow();
    });
    // Any cell change, such as the first value typed into an appended row, counts as touching it.
    connect(m_model, &QAbstractItemModel::dataChanged, this, [this] { m_untouchedAppend = false; });
    applyColumns();
    showCurrentRow();
}

void DbGrid::setColumns(const QList<GridColumn> &columns)
{
    m_columns = columns;
    // Remembered widths and markers are cleared, since the old column numbers may now name other
    // fields.
    m_widths.clear();
    m_header->clearMarkers();
    m_sums.clear();
    if (m_model)
        m_model->setColumns(columns); // resets the model, which lays the columns out again
    else
        applyColumns();
}

const QList<GridColumn> &DbGrid::columns() const
{
    return m_model ? m_model->columns() : m_columns;
}

int DbGrid::columnOf(const QString &field) const
{
    return m_model ? m_model->columnOf(field) : -1;
}

// Sizes and hides the columns; the header forgets both whenever the model resets.
void DbGrid::applyColumns()
{
    // Raised so sectionResized does not take these widths as the user's; the rollback lowers it on
    // every return.
    const QScopedValueRollback applying(m_applying, true);
    const QList<GridColumn> &shown = columns();
    for (int column = 0; column < shown.size() && m_model; ++column) {
        // A width the user set wins over the column's own: with m_widths {1: 120} and column 1
        // declared 80 wide, column 1 gets 120.
        setColumnWidth(column, m_widths.value(column, shown[column].width));
        setColumnHidden(column, shown[column].hidden);
    }
    // The footer shows only while some column has a footer.
    m_footer->setVisible(hasFooter());
    updateGeometries();
}

void DbGrid::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    if (m_model)
        m_model->setReadOnly(readOnly);
}

void DbGrid::setAlternateRowColor(const QColor &color)
{
    QPalette tinted = palette();
    tinted.setColor(QPalette::AlternateBase, color);
    setPalette(tinted);
    setAlternatingRowColors(true);
}

DbGrid::SortMarker DbGrid::sortMarker(int column) const
{
    return m_header->marker(column);
}

void DbGrid::setSortMarker(int column, SortMarker marker)
{
    m_header->setMarker(column, marker);
}

void DbGrid::onTitleClicked(int column, Qt::KeyboardModifiers modifiers)
{
    if (!m_model || column < 0 || column >= columns().size() || !columns()[column].titleButton)
        return;
    // A column whose marker is down sorts ascending; none or up sorts descending.
    const Qt::SortOrder order = sortMarker(column) == SortMarker::Down ? Qt::AscendingOrder : Qt::DescendingOrder;
    // Sorting a large table can take a moment, the first time by a column most;
    // the cursor is back before a failure is shown.
    if (!guarded([&] {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            const auto restore = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
            m_model->dataset().sort(columns()[column].field, order);
        }))
        return;
    // Reached only when the sort succeeded, so a failed sort leaves the marker and emits nothing.
    Q_EMIT titleButtonClicked(column);
    m_header->advanceMarker(column, modifiers);
}

bool DbGrid::hasFooter() const
{
    return std::any_of(columns().begin(), columns().end(),
                       [](const GridColumn &c) { return c.footer != GridColumn::Footer::None; });
}

QVariant DbGrid::footerValue(int column) const
{
    if (column < 0 || column >= columns().size())
        return QVariant();
    switch (columns()[column].footer) {
    // A Text footer's text is returned as given and never cached.
    case GridColumn::Footer::Text: return columns()[column].footerText;
    case GridColumn::Footer::Sum: break;
    case GridColumn::Footer::None: return QVariant();
    }
    const auto cached = m_sums.constFind(column);
    // Sums are cached per column; data changes, row inserts and removals, resets and new columns
    // clear the cache.
    if (cached != m_sums.cend())
        return *cached;
    const QVariant total = sum(column);
    m_sums.insert(column, total);
    return total;
}

QString DbGrid::footerText(int column) const
{
    const QVariant value = footerValue(column);
    // column must be a valid column index; the format applies to sums only, so a Text footer is
    // shown through FieldText::display().
    if (columns()[column].footer == GridColumn::Footer::Sum && columns()[column].format)
        return columns()[column].format(value);
    return FieldText::display(value);
}

QVariant DbGrid::sum(int column) const
{
    // A column whose field the dataset lacks has no sum.
    const int field = m_model ? m_model->fieldIndex(column) : -1;
    if (field < 0)
        return QVariant();
    Dataset &dataset = m_model->dataset();
    // A sum covers every row, not only the pages fetched so far.
    dataset.fetchAll();
    switch (dataset.field(field).kind) {
    case ColumnKind::Currency: {
        // Beyond the currency's range the sum is left empty: it is painted, not thrown.
        Money total;
        try {
            for (int row = 0; row < dataset.rowCount(); ++row)
                total += dataset.value(row, field).value<Money>();
        } catch (const Error &) {
            return QVariant();
        }
        return QVariant::fromValue(total);
    }
    case ColumnKind::Double: {
        double total = 0;
        for (int row = 0; row < dataset.rowCount(); ++row)
            total += dataset.value(row, field).toDouble();
        return total;
    }
    case ColumnKind::Integer:
    case ColumnKind::AutoKey: {
        qlonglong total = 0;
        for (int row = 0; row < dataset.rowCount(); ++row)
            total += dataset.value(row, field).toLongLong();
        return total;
    }
    default:
        // Text, yes/no, picture and every other kind have no sum.
        return QVariant();
    }
}

void DbGrid::updateGeometries()
{
    QTableView::updateGeometries();
    // Room for the footer under the cells; the table view itself only knows of headers.
    const int footer = m_footer->isVisibleTo(this) ? m_footer->sizeHint().height() : 0;
    const QMargins margins = viewportMargins();
    // The margin is set only when it differs, so repeated layout passes do not set it again.
    if (margins.bottom() != footer)
        setViewportMargins(margins.left(), margins.top(), margins.right(), footer);
    const QRect cells = viewport()->geometry();
    // The footer sits directly below the viewport, as wide as the cells and as high as the margin
    // reserved for it.
    m_footer->setGeometry(cells.left(), cells.bottom() + 1, cells.width(), footer);
}

void DbGrid::showCurrentRow()
{
    if (!m_model)
        return;
    // Raised so the selection move below is not pushed back into the dataset by currentChanged().
    const QScopedValueRollback syncing(m_syncing, true);
    const int row = m_model->dataset().currentRow();
    // With no valid current row, or no columns, the grid shows no current cell.
    if (row < 0 || row >= m_model->rowCount() || m_model->columnCount() == 0) {
        selectionModel()->clear();
        return;
    }
    // The selected column is kept where possible: with 5 columns and m_selectedColumn 7 the cell
    // goes to column 4.
    const QModelIndex target = m_model->index(row, std::clamp(m_selectedColumn, 0, m_model->columnCount() - 1));
    if (target != currentIndex())
        selectionModel()->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect);
    scrollTo(target);
}

void DbGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QTableView::currentChanged(current, previous);
    if (!current.isValid())
        return;
    // The column is tracked even while syncing or removing, since only the row belongs to the
    // dataset.
    if (std::exchange(m_selectedColumn, current.column()) != current.column())
        Q_EMIT selectedColumnChanged(current.column());
    if (m_syncing || m_removing || !m_model)
        return;
    Dataset &dataset = m_model->dataset();
    if (current.row() == dataset.currentRow())
        return;
    // Leaving the row drops an untouched appended row before the dataset moves.
    dropUntouchedAppend();
    // If the dataset refuses the move or ends on another row, for example when posting a pending
    // edit fails, the grid goes back to the dataset's row.
    if (!guarded([&] { dataset.setCurrentRow(current.row()); }) || dataset.currentRow() != current.row())
        showCurrentRow();
}

void DbGrid::setSelectedColumn(int column)
{
    if (!m_model || column < 0 || column >= m_model->columnCount())
        return;
    const int row = m_model->dataset().currentRow();
    if (row >= 0 && row < m_model->rowCount()) {
        // Without a current row the column is only recorded, and showCurrentRow() uses it once a
        // row exists.
        setCurrentIndex(m_model->index(row, column)); // currentChanged() records and reports it
        return;
    }
    if (std::exchange(m_selectedColumn, column) != column)
        Q_EMIT selectedColumnChanged(column);
}

void DbGrid::selectNextColumn()
{
    QList<int> visible;
    // Columns are taken in visual order, skipping hidden ones, so moved columns are stepped
    // through as they appear on screen.
    for (int visual = 0; visual < m_header->count(); ++visual) {
        const int logical = m_header->logicalIndex(visual);
        if (!m_header->isSectionHidden(logical))
            visible.append(logical);
    }
    if (visible.isEmpty())
        return;
    const qsizetype at = visible.indexOf(m_selectedColumn);
    // Wraps past the end: with visible [0, 2, 3] and column 3 selected, column 0 is next; a hidden
    // or unknown selected column gives index -1, so the first visible one is chosen.
    setSelectedColumn(visible[(at + 1) % visible.size()]);
}

bool DbGrid::find(const QString &text, int column)
{
    if (!m_model || text.isEmpty())
        return false;
    Dataset &dataset = m_model->dataset();
    const auto matches = [&](int row, int c) {
        // Matching uses the display text, so formatted values are searched as shown and yes/no
        // columns, which show no text, never match.
        return !isColumnHidden(c) && m_model->index(row, c).data().toString().contains(text, Qt::CaseInsensitive);
    };
    // The search starts after the current row and does not wrap, fetching further pages until a
    // match or the last page.
    for (int row = dataset.currentRow() + 1;; ++row) {
        if (row >= dataset.rowCount()) {
            if (!dataset.canFetchMore())
                return false;
            dataset.fetchMore();
            continue;
        }
        for (int c = column < 0 ? 0 : column; c < (column < 0 ? m_model->columnCount() : column + 1); ++c) {
            if (matches(row, c)) {
                // A match whose move the dataset refuses ends the search with false.
                const bool moved = guarded([&] { dataset.setCurrentRow(row); });
                if (moved)
                    setSelectedColumn(c);
                return moved;
            }
        }
    }
}

void DbGrid::keyPressEvent(QKeyEvent *event)
{
    // None of the grid's own keys act while a cell editor is open.
    const bool editable = m_model && !m_readOnly && state() != QAbstractItemView::EditingState;
    // Down appends only from the last row once every page is fetched; before that, the default
    // Down scrolls and fetches more.
    if (editable && event->key() == Qt::Key_Down && event->modifiers() == Qt::NoModifier
        && m_model->dataset().currentRow() >= m_model->rowCount() - 1 && !m_model->dataset().canFetchMore()) {
        appendRow();
        return;
    }
    if (editable && event->key() == Qt::Key_Escape && m_model->dataset().isEditing()) {
        m_model->dataset().cancel();
        return;
    }
    if (editable && event->key() == Qt::Key_Delete && event->modifiers() == Qt::ControlModifier) {
        removeRow();
        return;
    }
    // Ctrl+End goes to the real last row: count them first (without reading them).
    if (m_model && event->key() == Qt::Key_End && (event->modifiers() & Qt::ControlModifier)
        && !guarded([&] { m_model->dataset().fetchAll(); }))
        return;
    QTableView::keyPressEvent(event);
}

void DbGrid::appendRow()
{
    Dataset &dataset = m_model->dataset();
    // A row already being inserted is not followed by another.
    if (dataset.state() == Dataset::State::Insert)
        return; // the new row waits for its first value
    // Only a successful append is marked untouched.
    if (guarded([&] { dataset.append(); }))
        m_untouchedAppend = true;
}

void DbGrid::removeRow()
{
    Dataset &dataset = m_model->dataset();
    if (dataset.currentRow() < 0)
        return;
    // Nothing is removed unless the question is answered yes.
    if (Prompter::instance().ask(QStringLiteral("删除这条记录吗?"), QStringLiteral("确认")))
        guarded([&] { dataset.remove(); });
}

// A row appended from the keyboard and left without a value is not kept.
void DbGrid::dropUntouchedAppend()
{
    // Cancels only if the row is still being inserted; the flag is lowered in any case.
    if (std::exchange(m_untouchedAppend, false) && m_model->dataset().state() == Dataset::State::Insert)
        m_model->dataset().cancel();
}

void DbGrid::focusOutEvent(QFocusEvent *event)
{
    QTableView::focusOutEvent(event);
    // Focus going to a cell editor of this grid is not leaving it.
    if (m_model && !isAncestorOf(QApplication::focusWidget()))
        dropUntouchedAppend();
}

} // namespace vexa

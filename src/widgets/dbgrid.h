#pragma once

#include "datasource.h"
#include "gridcolumn.h"
#include "gridheader.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QTableView>

namespace vexa {

class DatasetModel;
class GridFooter;

// A data grid over a data source's dataset: columns given by GridColumn, a
// footer row of fixed texts and sums, title buttons that sort the dataset and
// carry sort markers, an optional tint on alternate rows, a read-only mode and
// ellipsis buttons. The grid's current row is the dataset's current row, both
// ways: moving in the grid moves the dataset (posting a pending edit), and a
// move of the dataset moves the grid. Rows come in lazily as the view scrolls.
//
// Keys of its own, when not read-only: Down on the last row appends a row (left
// again untouched, it is dropped), Esc cancels the row's pending edit, and
// Ctrl+Delete deletes the current row after a question.
class DbGrid : public QTableView
{
    Q_OBJECT

public:
    using SortMarker = GridHeader::SortMarker;

    explicit DbGrid(QWidget *parent = nullptr);
    ~DbGrid() override;

    // Shows source's dataset; nullptr unbinds.
    void bind(DataSource *source);
    DataSource *dataSource() const { return m_source; }
    DatasetModel *datasetModel() const { return m_model; }

    // Without columns the grid shows every field under its name.
    void setColumns(const QList<GridColumn> &columns);
    // The columns shown: those given, or one per field of the open dataset.
    const QList<GridColumn> &columns() const;
    // The first column showing field, ASCII case ignored; -1 when none does.
    int columnOf(const QString &field) const;

    void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }
    void setAlternateRowColor(const QColor &color);
    // The classic pale green of ledger paper.
    static QColor moneyGreen() { return QColor(192, 220, 192); }

    SortMarker sortMarker(int column) const;
    void setSortMarker(int column, SortMarker marker);

    // A Sum footer's sum over all rows of the dataset (exact Money for
    // currency fields; null beyond Money's range), a Text footer's text; null otherwise.
    QVariant footerValue(int column) const;
    // The footer cell's text as shown: the column's format applies to sums.
    QString footerText(int column) const;

    // The column of the selected cell; the main window moves it on Enter.
    int selectedColumn() const { return m_selectedColumn; }
    void setSelectedColumn(int column);
    // One visible column to the right, from the last back to the first.
    void selectNextColumn();

    // Makes current the next row after the current one whose text in column
    // (-1: any visible column) contains text, ignoring case; false when none does.
    bool find(const QString &text, int column = -1);

Q_SIGNALS:
    // A title button was clicked; the dataset is already sorted and the
    // column's marker not yet advanced (sortMarker() gives the marker at the click).
    void titleButtonClicked(int column);
    // An ellipsis button was clicked; its row is the dataset's current row.
    void ellipsisClicked(int row, int column);
    // The selected cell moved to another column.
    void selectedColumnChanged(int column);

protected:
    void updateGeometries() override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void applyColumns();
    void showCurrentRow();
    void onTitleClicked(int column, Qt::KeyboardModifiers modifiers);
    void appendRow();
    void removeRow();
    void dropUntouchedAppend();
    bool hasFooter() const;
    QVariant sum(int column) const;

    QPointer<DataSource> m_source;
    QList<QMetaObject::Connection> m_sourceConnections;
    DatasetModel *m_model = nullptr;
    GridHeader *m_header;
    GridFooter *m_footer;
    QList<GridColumn> m_columns;
    QHash<int, int> m_widths; // columns the user resized
    bool m_readOnly = false;
    int m_selectedColumn = 0;
    bool m_syncing = false;
    bool m_removing = false;
    bool m_applying = false;
    bool m_untouchedAppend = false;
    mutable QHash<int, QVariant> m_sums;
};

} // namespace vexa

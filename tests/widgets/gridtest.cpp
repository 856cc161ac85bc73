// The dataset model and DbGrid on a real temporary database: lazy rows,
// precise change signals, editing through the dataset, footer sums, sorting
// by title with markers, the current row both ways, read-only mode, the
// ellipsis button and the grid's own keys.
#include "datasetmodel.h"
#include "dbgrid.h"
#include "griddelegate.h"
#include "gridfooter.h"
#include "money.h"
#include "testdatabase.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>


using namespace vexa;

namespace {

// Checks DatasetModel and DbGrid against real queries, with one fresh database and scripted
// prompter per test function from the DatabaseTestCase fixture. Each test opens a Dataset with its
// DataSource through TestDatabase::open. It then either wraps the dataset in a DatasetModel
// directly or binds a DbGrid to the source and shows it with showGrid. Effects are driven from
// both sides, by calling the dataset or by sending clicks and keys to the grid. They are verified
// on the model, the grid, the dataset's state and current row, the table itself through scalar
// queries, and the messages the prompter recorded. kItems, itemColumns and names give the
// three-row item table, the four grid columns over it and a string of its row order.
const QString kItems = QStringLiteral("select * from item order by id");

// The tests look these columns up by position: 0 has the title button, the ellipsis, a fixed width
// of 120 and a red text footer; 1 sorts on title clicks and sums; 2 sums and carries its own title
// but has no title button; 3 has no footer at all.
QList<GridColumn> itemColumns()
{
    return {GridColumn{.field = QStringLiteral("名称"), .width = 120, .titleButton = true, .ellipsis = true,
                       .footer = GridColumn::Footer::Text, .footerText = QStringLiteral("合  计："),
                       .footerColor = Qt::red},
            GridColumn{.field = QStringLiteral("数量"), .titleButton = true, .footer = GridColumn::Footer::Sum},
            GridColumn{.field = QStringLiteral("金额"), .title = QStringLiteral("金额(元)"),
                       .footer = GridColumn::Footer::Sum},
            GridColumn{.field = QStringLiteral("已付")}};
}

// Joins the 名称 of every row the dataset holds, in its current order, so the three item rows in id
// order read 甲乙丙 and any reordering shows as a different string.
QString names(const Dataset &dataset)
{
    QString joined;
    for (int row = 0; row < dataset.rowCount(); ++row)
        joined += dataset.value(row, dataset.fieldIndex(QStringLiteral("名称"))).toString();
    return joined;
}

} // namespace

// Each slot runs on the fresh m_db and m_prompter that the fixture's init creates and cleanup
// destroys, so no test sees another test's edits or recorded prompts.
class GridTest : public DatabaseTestCase
{
    Q_OBJECT

private Q_SLOTS:
    void modelFetchesLazilyAndSignalsPrecisely();
    void modelEditsThroughTheDataset();
    void gridFetchesRowsAsItScrolls();
    void footerShowsTextsAndExactSums();
    void footerSumsCoverRowsNotYetFetched();
    // QtTest runs the matching test once for each row this function adds, and the test reads that
    // row's values with QFETCH.
    void titleClickSortsAndAdvancesMarkers_data();
    void titleClickSortsAndAdvancesMarkers();
    void currentRowFollowsBothWays();
    void cellEditorWritesOnlyChangedText();
    void readOnlyRefusesEdits();
    void ellipsisButtonReportsClicks();
    void selectedColumnWrapsOverVisibleColumns();
    void appendedRowIsDroppedWhenLeftUntouched();
    void escapeCancelsAndCtrlDeleteAsks();
    void findMovesToTheNextMatch();

private:
    // Lays the grid out over source and shows it with the keyboard focus.
    static bool showGrid(DbGrid &grid, DataSource *source, const QList<GridColumn> &columns)
    {
        grid.setColumns(columns);
        grid.bind(source);
        grid.resize(560, 240);
        grid.show();
        QApplication::setActiveWindow(&grid);
        grid.setFocus();
        // Tests that send keys or mouse clicks need the window active; callers fail through
        // QVERIFY if it never becomes active.
        return QTest::qWaitForWindowActive(&grid);
    }
    void clickTitle(DbGrid &grid, int column, Qt::KeyboardModifiers modifiers = {})
    {
        QHeaderView *header = grid.horizontalHeader();
        // Aims ten pixels inside the section's left edge and halfway down the header, in the
        // header viewport's coordinates, which is where the click is delivered.
        const QPoint at(header->sectionViewportPosition(column) + 10, header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers, at);
    }
};

void GridTest::modelFetchesLazilyAndSignalsPrecisely()
{
    // A filtered query learns its size as the rows are read (a whole table is counted at open).
    auto big = m_db->open(QStringLiteral("select * from big where n >= 0 order by id"));
    DatasetModel model(*big.dataset);
    QCOMPARE(model.columnCount(), 2); // every field, titled with its name
    QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("n"));
    // Opening reads exactly one page, and each fetchMore adds exactly one more.
    QCOMPARE(model.rowCount(), Dataset::kPageSize);
    QVERIFY(model.canFetchMore(QModelIndex()));
    model.fetchMore(QModelIndex());
    QCOMPARE(model.rowCount(), 2 * Dataset::kPageSize);

    // Setting one field of row 7 must emit a single dataChanged whose top-left and bottom-right
    // are both that one cell, not the whole row.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    big.dataset->setCurrentRow(7);
    big.dataset->setValue(QStringLiteral("n"), 70);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.front().at(0).toModelIndex(), model.index(7, 1));
    QCOMPARE(changed.front().at(1).toModelIndex(), model.index(7, 1));
    QCOMPARE(model.headerData(7, Qt::Vertical).toString(), QStringLiteral("I"));
    QCOMPARE(model.headerData(6, Qt::Vertical).toString(), QString());

    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    big.dataset->refresh(); // close and open: two resets
    QCOMPARE(reset.size(), 2);
    // After reopening, only the first page is loaded again, row 0 is current and its header shows
    // the ▶ marker.
    QCOMPARE(model.rowCount(), Dataset::kPageSize);
    QCOMPARE(model.headerData(0, Qt::Vertical).toString(), QStringLiteral("▶"));
}

void GridTest::modelEditsThroughTheDataset()
{
    auto items = m_db->open(kItems);
    int reactions = 0;
    // Counts calls of the 数量 field-change handler, to show that edits made through the model reach
    // the dataset's own reactions exactly once.
    items.dataset->onFieldChange(QStringLiteral("数量"), [&] { ++reactions; });
    DatasetModel model(*items.dataset);
    model.setColumns(itemColumns());
    QCOMPARE(model.headerData(2, Qt::Horizontal).toString(), QStringLiteral("金额(元)"));
    // 金额 is stored in ten-thousandths, so row 1's 1234567890001 units display as 123456789.0001.
    QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("123456789.0001"));
    // 已付 is shown as a check box; row 1 (乙) was seeded with 1, so it reads Checked.
    QCOMPARE(model.data(model.index(1, 3), Qt::CheckStateRole).toInt(), int(Qt::Checked));
    // The limit comes from the schema, which declares 名称 as a Text column of 10 characters.
    QCOMPARE(model.data(model.index(0, 0), DatasetModel::MaxLengthRole).toInt(), 10);

    // Writing a cell of row 2 first makes row 2 current, then puts the dataset in Edit with the
    // parsed value 4.
    QVERIFY(model.setData(model.index(2, 1), QStringLiteral("4")));
    QCOMPARE(items.dataset->currentRow(), 2);
    QCOMPARE(items.dataset->state(), Dataset::State::Edit);
    QCOMPARE(items.dataset->value(QStringLiteral("数量")).toDouble(), 4.0);
    QCOMPARE(reactions, 1);

    // Moving to another row posts the pending edit first.
    QVERIFY(model.setData(model.index(0, 3), Qt::Checked, Qt::CheckStateRole));
    // Row 2 is the record with id 3 (丙); the table already holds 4, so the edit was posted before
    // the move to row 0.
    QCOMPARE(m_db->scalar(QStringLiteral("select 数量 from item where id = 3")).toDouble(), 4.0);
    QCOMPARE(items.dataset->value(QStringLiteral("已付")), QVariant(true));

    // A value the field refuses is reported and changes nothing.
    QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("abc")));
    QCOMPARE(m_prompter->shown.size(), 1);
    QCOMPARE(m_prompter->shown.front().text, QStringLiteral("“abc”不是“数量”的有效值。"));
    QCOMPARE(items.dataset->value(QStringLiteral("数量")).toDouble(), 1.0);
}

void GridTest::gridFetchesRowsAsItScrolls()
{
    auto big = m_db->open(QStringLiteral("select * from big where n >= 0 order by id"));
    DbGrid grid;
    QVERIFY(showGrid(grid, big.source.get(), {}));
    // Once shown, the grid has loaded only the first page and made the first row current.
    QCOMPARE(grid.model()->rowCount(), Dataset::kPageSize);
    QCOMPARE(grid.currentIndex().row(), 0);

    grid.scrollToBottom();
    // QTRY keeps processing events until the view has asked the model for the next page.
    QTRY_VERIFY(grid.model()->rowCount() > Dataset::kPageSize);
    QCOMPARE(big.dataset->currentRow(), 0); // scrolling does not move the current row
}

void GridTest::footerShowsTextsAndExactSums()
{
    auto items = m_db->open(kItems);
    DbGrid grid;
    QVERIFY(showGrid(grid, items.source.get(), itemColumns()));

    // The footer is a child widget of the grid, found without any accessor.
    auto *footer = grid.findChild<GridFooter *>();
    QVERIFY(footer && footer->isVisible());
    // The footer sits directly under the viewport: its top is the pixel just after the viewport's
    // bottom.
    QCOMPARE(footer->geometry().top(), grid.viewport()->geometry().bottom() + 1);
    QCOMPARE(grid.footerText(0), QStringLiteral("合  计："));
    // 1 + 2.5 + 3 gives 6.5.
    QCOMPARE(grid.footerText(1), QStringLiteral("6.5"));
    // Sums are exact integers of ten-thousandths: 10001 + 1234567890001 + 3 = 1234567900005, shown
    // as 123456790.0005.
    QCOMPARE(grid.footerValue(2).value<Money>().units(), 10001 + 1234567890001LL + 3);
    QCOMPARE(grid.footerText(2), QStringLiteral("123456790.0005"));
    // Column 3 has no footer, so its value is null.
    QVERIFY(grid.footerValue(3).isNull());

    // Sums follow every change, a pending edit included.
    items.dataset->setValue(QStringLiteral("金额"), QStringLiteral("0.0001"));
    QCOMPARE(grid.footerText(2), QStringLiteral("123456789.0005"));
    // Cancelling drops the pending value, and the sum returns to the stored one.
    items.dataset->cancel();
    QCOMPARE(grid.footerText(2), QStringLiteral("123456790.0005"));

    // A column's format shapes its sum too.
    QList<GridColumn> columns = itemColumns();
    // Integer division by 100 turns 1234567900005 into 12345679000, the text shown for the sum.
    columns[2].format = [](const QVariant &v) { return QString::number(v.value<Money>().units() / 100) + QStringLiteral("分"); };
    grid.setColumns(columns);
    QCOMPARE(grid.footerText(2), QStringLiteral("12345679000分"));

    // An empty result sums to zero: 0 for the number column and zero Money units for 金额.
    items.dataset->setSql(QStringLiteral("select * from item where id < 0"));
    items.dataset->open();
    QCOMPARE(grid.footerText(1), QStringLiteral("0"));
    QCOMPARE(grid.footerValue(2).value<Money>().units(), 0);
}

void GridTest::footerSumsCoverRowsNotYetFetched()
{
    auto big = m_db->open(QStringLiteral("select * from big order by id"));
    DbGrid grid;
    const GridColumn sum{.field = QStringLiteral("n"), .footer = GridColumn::Footer::Sum};
    QVERIFY(showGrid(grid, big.source.get(), {sum}));
    // The whole n column is summed, not just the fetched page: 1 + 2 + … + 1000 = 1000 × 1001 / 2
    // = 500500.
    QCOMPARE(grid.footerValue(0).toLongLong(), qlonglong(TestDatabase::kBigRows) * (TestDatabase::kBigRows + 1) / 2);

    // The last row is not hidden behind the footer.
    grid.scrollToBottom();
    const QModelIndex last = grid.model()->index(grid.model()->rowCount() - 1, 0);
    // The last row's rectangle must lie wholly inside the viewport, which ends above the footer;
    // QTRY waits for the scroll and any fetching to settle.
    QTRY_VERIFY(grid.viewport()->rect().contains(grid.visualRect(last)));
}

void GridTest::titleClickSortsAndAdvancesMarkers_data()
{
    QTest::addColumn<QStringList>("clicks"); // column numbers; "c" before one holds Ctrl
    QTest::addColumn<QString>("order");
    QTest::addColumn<QList<int>>("markers"); // of columns 0 and 1: 0 none, 1 down, 2 up
    QTest::addColumn<int>("sorts");

    QTest::newRow("first click sorts descending") << QStringList{"1"} << "丙乙甲" << QList<int>{0, 1} << 1;
    QTest::newRow("second click ascending") << QStringList{"1", "1"} << "甲乙丙" << QList<int>{0, 2} << 2;
    QTest::newRow("third click descending again") << QStringList{"1", "1", "1"} << "丙乙甲" << QList<int>{0, 1} << 3;
    // Clicking column 0 sets its marker, and clicking column 1 without Ctrl then clears it, so
    // only column 1 ends with a marker.
    QTest::newRow("another title clears the first marker") << QStringList{"0", "1"} << "丙乙甲" << QList<int>{0, 1} << 2;
    // Holding Ctrl while clicking column 1 keeps column 0's marker, leaving both on down.
    QTest::newRow("with Ctrl the other marker stays") << QStringList{"0", "c1"} << "丙乙甲" << QList<int>{1, 1} << 2;
    // Down, then up, then a Ctrl click takes column 1's marker back to none, with three signals
    // counted.
    QTest::newRow("with Ctrl up becomes none") << QStringList{"1", "1", "c1"} << "丙乙甲" << QList<int>{0, 0} << 3;
    // Column 2 has no title button, so the click emits nothing, reorders nothing and sets no
    // marker.
    QTest::newRow("a column without title button") << QStringList{"2"} << "甲乙丙" << QList<int>{0, 0} << 0;
}

void GridTest::titleClickSortsAndAdvancesMarkers()
{
    QFETCH(QStringList, clicks);
    QFETCH(QString, order);
    QFETCH(QList<int>, markers);
    QFETCH(int, sorts);

    auto items = m_db->open(kItems);
    DbGrid grid;
    QVERIFY(showGrid(grid, items.source.get(), itemColumns()));
    items.dataset->setCurrentRow(1); // 乙

    QSignalSpy clicked(&grid, &DbGrid::titleButtonClicked);
    QList<int> markersAtClick;
    // The spy counts the emissions, and this handler records the clicked column's marker at the
    // moment of each one.
    connect(&grid, &DbGrid::titleButtonClicked, this,
            [&](int column) { markersAtClick << int(grid.sortMarker(column)); });
    // The loop variable is a copy, so removing the c prefix leaves the data row's list untouched.
    for (QString click : clicks) {
        const bool ctrl = click.startsWith(QLatin1Char('c'));
        // The prefix only chooses whether Ctrl is held; the rest of the string is the column
        // number.
        clickTitle(grid, click.remove(QLatin1Char('c')).toInt(), ctrl ? Qt::ControlModifier : Qt::NoModifier);
    }
    // names reads the dataset's own row order, so the title click must reorder the dataset, not
    // only the view.
    QCOMPARE(names(*items.dataset), order);
    QCOMPARE(QList<int>({int(grid.sortMarker(0)), int(grid.sortMarker(1))}), markers);
    QCOMPARE(clicked.size(), sorts);
    if (sorts > 0)
        QCOMPARE(markersAtClick.front(), int(DbGrid::SortMarker::None)); // the signal comes before the marker moves

    // The current row stays current, in the dataset and in the grid.
    QCOMPARE(items.dataset->value(QStringLiteral("名称")).toString(), QStringLiteral("乙"));
    // The grid's current row follows whatever row number 乙 holds after the sort.
    QCOMPARE(grid.currentIndex().row(), items.dataset->currentRow());

    // Reopening restores the query's order; the markers keep showing.
    items.dataset->refresh();
    QCOMPARE(names(*items.dataset), QStringLiteral("甲乙丙"));
    // Only column 1's marker is checked after reopening; it keeps the value the clicks left.
    QCOMPARE(int(grid.sortMarker(1)), markers[1]);
}

void GridTest::currentRowFollowsBothWays()
{
    auto items = m_db->open(kItems);
    DbGrid grid;
    QVERIFY(showGrid(grid, items.source.get(), itemColumns()));

    // Setting the grid's index moves the dataset to row 2 and records column 1 as the selected
    // column.
    grid.setCurrentIndex(grid.model()->index(2, 1));
    QCOMPARE(items.dataset->currentRow(), 2);
    QCOMPARE(grid.selectedColumn(), 1);

    items.dataset->setCurrentRow(0);
    QCOMPARE(grid.currentIndex(), grid.model()->index(0, 1)); // the selected column is kept

    // Leaving a row posts its edit; a click on a cell moves the dataset.
    items.dataset->setValue(QStringLiteral("名称"), QStringLiteral("改"));
    // Row 0 holds an unposted 名称; clicking a cell of row 1 posts it, so the record with id 1 reads
    // 改 and the dataset is back in Browse.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(1, 2)).center());
    QCOMPARE(items.dataset->currentRow(), 1);
    QCOMPARE(items.dataset->state(), Dataset::State::Browse);
    QCOMPARE(m_db->scalar(QStringLiteral("select 名称 from item where id = 1")).toString(), QStringLiteral("改"));

    // A move the dataset refuses (the post fails) leaves the grid where the dataset is.
    items.dataset->setValue(QStringLiteral("名称"), QStringLiteral("乙改"));
    // The record under row 1 is deleted straight in the table, so posting the pending edit fails
    // when the grid tries to leave the row.
    m_db->scalar(QStringLiteral("delete from item where id = 2"));
    grid.setCurrentIndex(grid.model()->index(2, 2));
    // The failure is reported once through the prompter, the dataset stays on row 1 and the grid's
    // index is put back there.
    QCOMPARE(m_prompter->shown.size(), 1);
    QCOMPARE(items.dataset->currentRow(), 1);
    QCOMPARE(grid.currentIndex().row(), 1);
}

void GridTest::cellEditorWritesOnlyChangedText()
{
    auto items = m_db->open(kItems);
    int reactions = 0;
    // The counter shows whether committing the editor assigned the field at all.
    items.dataset->onFieldChange(QStringLiteral("数量"), [&] { ++reactions; });
    DbGrid grid;
    QVERIFY(showGrid(grid, items.source.get(), itemColumns()));

    const QModelIndex quantity = grid.model()->index(1, 1);
    grid.setCurrentIndex(quantity);
    // Opening the editor moves the focus to a QLineEdit holding the cell's text, which is 2.5 for
    // row 1.
    grid.edit(quantity);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    QCOMPARE(editor->text(), QStringLiteral("2.5"));
    // Return with unchanged text closes the editor; the focus comes back to the grid only after
    // event processing, hence QTRY.
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), &grid);
    QCOMPARE(items.dataset->state(), Dataset::State::Browse); // entered and left: nothing written
    QCOMPARE(reactions, 0);

    grid.edit(quantity);
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    // selectAll makes the typed keys replace the old text rather than add to it.
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("2.5"));
    QTest::keyClick(editor, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), &grid);
    QCOMPARE(items.dataset->state(), Dataset::State::Edit); // the same value typed again is an assignment
    QCOMPARE(reactions, 1);

    grid.setCurrentIndex(grid.model()->index(1, 0));
    grid.edit(grid.currentIndex());
    editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor);
    // The 名称 editor takes its limit of 10 from MaxLengthRole.
    QCOMPARE(editor->maxLength(), 10);
}

void GridTest::readOnlyRefusesEdits()
{
    auto items = m_db->open(kItems);
    DbGrid grid;
    QList<GridColumn> columns = itemColumns();
    // Only column 2 is read-only: its setData fails while column 1 stays editable.
    columns[2].readOnly = true;
    QVERIFY(showGrid(grid, items.source.get(), columns));
    QAbstractItemModel *model = grid.model();
    QVERIFY(!model->setData(model->index(0, 2), QStringLiteral("1"))); // one read-only column
    QVERIFY(model->flags(model->index(0, 1)) & Qt::ItemIsEditable);

    // Grid-wide read-only removes both the editable and the checkable flag, so neither text cells
    // nor the 已付 check box can change, and setData fails as well.
    grid.setReadOnly(true);
    for (int column = 0; column < model->columnCount(); ++column)
        QVERIFY(!(model->flags(model->index(0, column)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)));
    QVERIFY(!model->setData(model->index(0, 1), QStringLiteral("9")));
    grid.setCurrentIndex(model->index(2, 1));
    // Typing on the current cell would otherwise start an editor; here the focus stays on the
    // grid.
    QTest::keyClicks(&grid, QStringLiteral("9"));
    QCOMPARE(QApplication::focusWidget(), &grid); // no cell editor opened
    QTest::keyClick(&grid, Qt::Key_Down); // no append at the last row
    QCOMPARE(model->rowCount(), 3);
    // Browse state shows that neither the typing nor the key began an edit or an insert.
    QCOMPARE(items.dataset->state(), Dataset::State::Browse);

    grid.setReadOnly(false);
    // Clearing read-only makes the same write succeed again.
    QVERIFY(model->setData(model->index(0, 1), QStringLiteral("9")));
}

void GridTest::ellipsisButtonReportsClicks()
{
    auto items = m_db->open(kItems);
    DbGrid grid;
    QVERIFY(showGrid(grid, items.source.get(), itemColumns()));
    QSignalSpy clicked(&grid, &DbGrid::ellipsisClicked);

    // Column 0 has the ellipsis, so its cells carry a button in the rectangle
    // GridDelegate::buttonRect derives from the cell.
    const QRect cell = grid.visualRect(grid.model()->index(1, 0));
    // A point three pixels inside the top-left corner lies outside the button, so this plain cell
    // click emits nothing.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.topLeft() + QPoint(3, 3));
    QCOMPARE(clicked.size(), 0);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, GridDelegate::buttonRect(cell).center());
    QCOMPARE(clicked.size(), 1);
    // The signal carries the row and then the column, and the click also makes row 1 current.
    QCOMPARE(clicked.front(), QVariantList({1, 0}));
    QCOMPARE(items.dataset->currentRow(), 1);
    QCOMPARE(QApplication::focusWidget(), &grid); // the button opens no editor

    const QRect other = grid.visualRect(grid.model()->index(2, 0));
    // A button in another row reports that row, 2.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, GridDelegate::buttonRect(other).center());
    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked.last(), QVariantList({2, 0}));

    // In read-only mode the button no longer reports clicks.
    grid.setReadOnly(true);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, GridDelegate::buttonRect(cell).center());
    QCOMPARE(clicked.size(), 2);
}

void GridTest::selectedColumnWrapsOverVisibleColumns()
{
    auto items = m_db->open(kItems);
    DbGrid grid;
    QList<GridColumn> columns = itemColumns();
    // Hiding column 1 makes selectNextColumn skip it: 0 goes to 2, then 3, then wraps to 0.
    columns[1].hidden = true;
    QVERIFY(showGrid(grid, items.source.get(), columns));
    QVERIFY(grid.isColumnHidden(1));

    QSignalSpy moved(&grid, &DbGrid::selectedColumnChanged);
    QCOMPARE(grid.selectedColumn(), 0);
    grid.selectNextColumn();
    QCOMPARE(grid.selectedColumn(), 2);
    grid.selectNextColumn();
    QCOMPARE(grid.selectedColumn(), 3);
    grid.selectNextColumn();
    QCOMPARE(grid.selectedColumn(), 0);
    // The wrap also moves the grid's current index, on row 0.
    QCOMPARE(grid.currentIndex(), grid.model()->index(0, 0));
    // Each move emits one selectedColumnChanged, three in all, and the last carries 0.
    QCOMPARE(moved.size(), 3);
    QCOMPARE(moved.last().front().toInt(), 0);

    // Column widths, the user's among them, and hiding survive the dataset reopening.
    grid.setColumnWidth(2, 77);
    items.dataset->refresh();
    QVERIFY(grid.isColumnHidden(1));
    QCOMPARE(grid.columnWidth(0), 120);
    QCOMPARE(grid.columnWidth(2), 77);

    // Bound elsewhere, the grid no longer follows the first dataset; a data
    // source that goes away unbinds the grid.
    auto units = m_db->open(QStringLiteral("select * from unit"));
    grid.bind(units.source.get());
    items.dataset->setCurrentRow(2);
    QCOMPARE(grid.currentIndex().row(), 0);
    // Destroying the DataSource unbinds the grid, whose model becomes null.
    units.source.reset();
    QCOMPARE(grid.model(), nullptr);
}

void GridTest::appendedRowIsDroppedWhenLeftUntouched()
{
    auto items = m_db->open(kItems);
    DbGrid grid;
    QVERIFY(showGrid(grid, items.source.get(), itemColumns()));
    // Row 2 is the last of the three rows.
    grid.setCurrentIndex(grid.model()->index(2, 0));

    // Down on the last row appends a new row in Insert state and moves the grid onto it.
    QTest::keyClick(&grid, Qt::Key_Down);
    QCOMPARE(items.dataset->state(), Dataset::State::Insert);
    QCOMPARE(grid.currentIndex().row(), 3);
    QTest::keyClick(&grid, Qt::Key_Down); // no second new row
    QCOMPARE(grid.model()->rowCount(), 4);
    // Leaving the appended row untouched cancels the insert instead of posting an empty record,
    // and the dataset returns to row 2.
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(grid.model()->rowCount(), 3);
    QCOMPARE(items.dataset->state(), Dataset::State::Browse);
    QCOMPARE(items.dataset->currentRow(), 2);

    QTest::keyClick(&grid, Qt::Key_Down);
    // Once a field of the new row is set, Up posts it, so both the grid and the table hold four
    // rows.
    QVERIFY(grid.model()->setData(grid.model()->index(3, 0), QStringLiteral("丁")));
    QTest::keyClick(&grid, Qt::Key_Up);
    QCOMPARE(grid.model()->rowCount(), 4);
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from item")).toInt(), 4);
}

void GridTest::escapeCancelsAndCtrlDeleteAsks()
{
    auto items = m_db->open(kItems);
    DbGrid grid;
    QVERIFY(showGrid(grid, items.source.get(), itemColumns()));

    items.dataset->setValue(QStringLiteral("名称"), QStringLiteral("改"));
    // Escape cancels the pending edit of row 0, restoring the stored 甲.
    QTest::keyClick(&grid, Qt::Key_Escape);
    QCOMPARE(items.dataset->state(), Dataset::State::Browse);
    QCOMPARE(items.dataset->value(QStringLiteral("名称")).toString(), QStringLiteral("甲"));

    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier); // answered No
    // The prompter records a Yes/No question, and the unchanged row count shows nothing was
    // deleted.
    QCOMPARE(m_prompter->shown.size(), 1);
    QCOMPARE(m_prompter->shown.front().buttons, Prompter::Buttons::YesNo);
    QCOMPARE(grid.model()->rowCount(), 3);

    // Queueing true answers the next question Yes.
    m_prompter->answers.enqueue(true);
    QSignalSpy moved(items.dataset.get(), &Dataset::currentChanged);
    QTest::keyClick(&grid, Qt::Key_Delete, Qt::ControlModifier);
    // The row leaves the grid, and the table no longer holds 甲.
    QCOMPARE(grid.model()->rowCount(), 2);
    QCOMPARE(moved.size(), 1); // the grid does not move the dataset while the row goes
    QCOMPARE(m_db->scalar(QStringLiteral("select count(*) from item where 名称 = '甲'")).toInt(), 0);
    // Grid and dataset agree on the row that became current after the delete.
    QCOMPARE(grid.currentIndex().row(), items.dataset->currentRow());
}

void GridTest::findMovesToTheNextMatch()
{
    auto big = m_db->open(QStringLiteral("select * from big order by id"));
    DbGrid grid;
    // The grid is bound but never shown, and find still has to read past the first page to reach
    // its match.
    grid.bind(big.source.get());
    QVERIFY(grid.find(QStringLiteral("777"), 1));
    QCOMPARE(big.dataset->value(QStringLiteral("n")).toInt(), 777); // beyond the first page
    // n counts from 1 in id order, so the value 777 sits in row 776.
    QCOMPARE(grid.currentIndex().row(), 776);
    // Searching again from there finds no further match, returns false and leaves the dataset on
    // row 776.
    QVERIFY(!grid.find(QStringLiteral("777"), 1));
    QCOMPARE(big.dataset->currentRow(), 776);
}

int runGridTests(int argc, char **argv)
{
    // Runs every slot of GridTest with the command-line arguments; qExec returns the number of
    // failed tests, which main adds to its total.
    GridTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "gridtest.moc"

// The page "发票明细" driven as the operator drives it: the header panel, the
// line grid with its menu and total band, and the toolbar's invoice commands.
#include "datasetmodel.h"
#include "dbcheckbox.h"
#include "dbgrid.h"
#include "dbimage.h"
#include "dblineedit.h"
#include "dblookupcombobox.h"
#include "invoiceentrypage.h"
#include "invoiceheaderpanel.h"
#include "invoicelinespanel.h"
#include "invoicesellerpanel.h"
#include "money.h"
#include "runningprogram.h"
#include "typing.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QClipboard>
#include <QCompleter>
#include <QDateEdit>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace vexa;

// Each test gets a fresh program from init; the helpers reach the page's panels through the main
// window, so they must be called while m_program exists.
class EntryPageTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void typingAnInvoiceStoresHeaderAndLines();
    void totalBand_data();
    void totalBand();
    void headerEdges_data();
    void headerEdges();
    void readOnlyRuleFollowsThePaidFlag();
    void enterMovesToTheNextColumnAndWraps();
    void untouchedAppendedRowIsDiscarded();
    void reloadingPostsAPendingLine();
    void addingALineStoresAnUnsavedHeaderFirst();
    void deletingWithoutLinesSaysSo();
    void aTypedNonNumberIsRefusedByName();
    void toolbarAddAndSave();
    void toolbarCopy();
    void toolbarDelete_data();
    void toolbarDelete();
    void registersOpenFromThePage();
    void tenThousandLinesSumExactly();
    void backgroundPictureIsChosenAndKept();
    void layoutFits_data();
    void layoutFits();
    void tabOrderFollowsTheScreen();

private:
    MainWindow &main() { return m_program->main(); }
    SharedDatasets &data() { return m_program->data(); }
    InvoiceEntryPage &page() { return *main().entryPage; }
    InvoiceHeaderPanel &header() { return *page().headerPanel; }
    InvoiceLinesPanel &lines() { return *page().linesPanel; }
    int count(const QString &sql) { return m_program->count(sql); }
    // Returns an empty string when the query yields no row.
    QString scalarText(const QString &sql)
    {
        QSqlQuery q = data().cnn.exec(sql);
        return q.next() ? q.value(0).toString() : QString();
    }
    // Shows the main window logged in: the first modal window it opens is accepted, then the test
    // waits until the title dataset is open.
    void showLoggedIn()
    {
        QString seen;
        // Accepting replaces closeNextModal's default reject.
        closeNextModal(&seen, [](QDialog *d) { d->accept(); });
        main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&main()));
        // QTRY polls, because the dataset opens later in the event loop.
        QTRY_VERIFY(data().titleqry.isOpen());
    }
    // One invoice with one line, shown, the focus in its grid.
    DbGrid *showOneLineInGrid()
    {
        data().cnn.exec("insert into title (发票号码) values ('1')");
        // The line refers to cid 1, the id the first title row of a fresh folder is expected to
        // get.
        data().cnn.exec("insert into detail (cid, 货物应税名称) values (1, '钢材')");
        showLoggedIn();
        focus(lines().hgrid);
        return lines().hgrid;
    }
    void focus(QWidget *widget)
    {
        widget->setFocus();
        // Focus changes need events to be processed, so the check is polled.
        QTRY_VERIFY(widget->hasFocus());
    }
    // Opens the editor of a grid cell and types text into it, then Enter.
    void typeIntoCell(int row, int column, const QString &text)
    {
        DbGrid *grid = lines().hgrid;
        const QModelIndex index = grid->model()->index(row, column);
        grid->setCurrentIndex(index);
        // The cell editor must be a QLineEdit and take focus, or the QVERIFY below fails.
        grid->edit(index);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        // Selecting all lets the typed text replace the cell's old value.
        editor->selectAll();
        commitText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    std::unique_ptr<RunningProgram> m_program;
};

void EntryPageTest::init()
{
    m_program = std::make_unique<RunningProgram>();
}

void EntryPageTest::cleanup()
{
    m_program.reset();
}

void EntryPageTest::typingAnInvoiceStoresHeaderAndLines()
{
    showLoggedIn();
    focus(header().ghmc);
    commitText(header().ghmc, "杭州甲公司");
    // Typing into the empty page starts a new title row in Insert state.
    QCOMPARE(data().titleqry.state(), Dataset::State::Insert);
    // Entering the grid stores the header, then the lines are typed.
    focus(lines().hgrid);
    QCOMPARE(count("select count(*) from title where 购货单位名称='杭州甲公司'"), 1);
    // Columns 0, 3, 5 and 7 take the name, quantity, price and the 17 that is used as a percent
    // for the tax.
    const struct { const char *name; const char *quantity; const char *price; } typed[] = {
        {"钢材", "3", "10"}, {"水泥", "2", "20"}, {"木材", "1", "2.125"}};
    for (int row = 0; row < 3; ++row) {
        // N1Click appends a line and makes it current, so the current row equals the loop index.
        lines().N1Click();
        QCOMPARE(data().detailqry.currentRow(), row);
        typeIntoCell(row, 0, QString::fromUtf8(typed[row].name));
        typeIntoCell(row, 3, QString::fromLatin1(typed[row].quantity));
        typeIntoCell(row, 5, QString::fromLatin1(typed[row].price));
        typeIntoCell(row, 7, "17");
    }
    // The last line is still being edited until this post.
    data().detailqry.post();
    QCOMPARE(count("select count(*) from detail where cid=1"), 3);
    // Amounts are stored in ten-thousandths: 2 × 20 = 40.00 is stored as 400000, and its 17% tax,
    // 6.80, as 68000.
    QCOMPARE(count("select count(*) from detail where 货物应税名称='水泥' and 数量=2 and 金额=400000 and 税额=68000"), 1);
    // 1 × 2.125 is stored as 21200, that is 2.12: the amount is rounded to the fen.
    QCOMPARE(count("select count(*) from detail where 货物应税名称='木材' and 金额=21200"), 1);
    // 30 + 5.10 + 40 + 6.80 + 2.12 + 0.36
    QCOMPARE(lines().xxje->text(), "84.38");
    QCOMPARE(lines().jedx->text(), "捌拾肆圆叁角捌分");
    // Footer column 6 sums only the amounts: 30 + 40 + 2.12 = 72.12.
    QCOMPARE(lines().hgrid->footerText(6), "72.12");
    QCOMPARE(scalarText("select 小写金额 from title where cid=1"), "84.38");
    // The newest name comes first.
    QCOMPARE(lines().recentNames(), (QStringList{"木材", "水泥", "钢材"}));
    // The names typed lately are offered in column 1.
    DbGrid *grid = lines().hgrid;
    grid->setCurrentIndex(grid->model()->index(0, 0));
    grid->edit(grid->currentIndex());
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    QVERIFY(editor && editor->completer());
    // The completer offers exactly the three names typed above.
    QCOMPARE(editor->completer()->model()->rowCount(), 3);
    // Escape drops the edit without a change.
    QTest::keyClick(editor, Qt::Key_Escape);
    QVERIFY(m_program->prompter.shown.isEmpty());
}

void EntryPageTest::totalBand_data()
{
    QTest::addColumn<QStringList>("lines"); // "金额,税额" per line
    QTest::addColumn<QString>("figures");
    QTest::addColumn<QString>("capitals");
    // "no lines" still shows 0.00; a negative total keeps its sign in both figures and capitals.
    QTest::newRow("no lines") << QStringList{} << "0.00" << "零圆整";
    QTest::newRow("two lines") << QStringList{"100,17", "50,8.5"} << "175.50" << "壹佰柒拾伍圆伍角整";
    QTest::newRow("negative total") << QStringList{"-100,-17"} << "-117.00" << "负壹佰壹拾柒圆整";
    // Each line is 49 ten-thousandths, which would round to 0.00 on its own; their sum of 98
    // rounds to 0.01.
    QTest::newRow("sums to the fen") << QStringList{"0.0049,0", "0.0049,0"} << "0.01" << "壹分";
}

void EntryPageTest::totalBand()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, figures);
    QFETCH(QString, capitals);
    data().cnn.exec("insert into title (发票号码) values ('1')");
    for (const QString &line : lines)
        data().cnn.exec(QStringLiteral("insert into detail (cid, 金额, 税额) values (1, %1, %2)")
                            .arg(qRound64(line.section(',', 0, 0).toDouble() * 10000))
                            .arg(qRound64(line.section(',', 1, 1).toDouble() * 10000)));
    // FormActivate loads the data without showing the window.
    main().FormActivate();
    QCOMPARE(this->lines().xxje->text(), figures);
    QCOMPARE(this->lines().jedx->text(), capitals);
}

void EntryPageTest::headerEdges_data()
{
    QTest::addColumn<QString>("edge");
    QTest::newRow("picker writes both dates") << "picker";
    QTest::newRow("invoice number copied into 密码7") << "number";
    QTest::newRow("二维码 shows the pictures, 84位 hides them") << "kind";
    QTest::newRow("moving to 84位 selects and stores it") << "follow";
    QTest::newRow("an empty kind keeps the selection") << "emptykind";
    QTest::newRow("check code") << "checkcode";
    QTest::newRow("buyer pick") << "buyer";
    QTest::newRow("a date typed as text") << "datetext";
    QTest::newRow("a picture box refuses text") << "paste";
}

void EntryPageTest::headerEdges()
{
    QFETCH(QString, edge);
    data().cnn.exec("insert into title (发票号码, 位数) values ('1', '84位')");
    // Two invoices; the newer one, cid 2, is shown after login.
    data().cnn.exec("insert into title (发票号码, 位数, 密码7) values ('2', '112位', '原值')");
    data().cnn.exec("insert into 购货单位 (单位名称, 地址电话) values ('乙公司', '南京路2号 021-555')");
    // Kind index 2 is shown before any record has been displayed.
    QCOMPARE(header().shownKind(), 2); // before any header is shown
    showLoggedIn();
    Dataset &t = data().titleqry;
    QCOMPARE(t.value("cid").toInt(), 2);
    QCOMPARE(header().mm[6]->text(), "原值"); // showing an invoice keeps its stored 密码7
    if (edge == "picker") {
        // One pick writes the Chinese date text and the date field.
        header().kp->setDate(QDate(2015, 12, 25));
        QCOMPARE(t.value("中文日期").toString(), "2015年12月25日");
        QCOMPARE(t.value("开票日期").toDate(), QDate(2015, 12, 25));
        QCOMPARE(header().kpdate->text(), "2015年12月25日");
    } else if (edge == "number") {
        focus(header().fpno1);
        header().fpno1->selectAll();
        QTest::keyClicks(header().fpno1, "12345678");
        // Each key typed into the number is copied into mm[6] at once.
        QCOMPARE(header().mm[6]->text(), "12345678");
        t.post();
        QCOMPARE(count("select count(*) from title where cid=2 and 密码7='12345678'"), 1);
    } else if (edge == "kind") {
        // Button 3 sets "二维码" and shows the pictures and edx; button 0 sets "84位" and hides them.
        header().mmxzItems->button(3)->click();
        QCOMPARE(t.value("位数").toString(), "二维码");
        QVERIFY(!header().Image[0]->isHidden());
        QVERIFY(!header().edx->isHidden());
        header().mmxzItems->button(0)->click();
        QCOMPARE(t.value("位数").toString(), "84位");
        QVERIFY(header().Image[3]->isHidden());
        QVERIFY(header().edx->isHidden());
    } else if (edge == "follow") {
        QVERIFY(!t.isEditing());
        // next() moves to the older invoice, cid 1, whose kind is "84位".
        t.next();
        QCOMPARE(header().shownKind(), 0);
        QCOMPARE(t.value("位数").toString(), "84位");
        QVERIFY(t.isEditing()); // so closing asks whether to save
    } else if (edge == "emptykind") {
        data().cnn.exec("insert into title (发票号码) values ('3')");
        // Invoice 3 has no kind: index 2 stays shown, the field stays null and the record is not
        // edited.
        t.refresh();
        QCOMPARE(t.value("cid").toInt(), 3);
        QCOMPARE(header().shownKind(), 2);
        QVERIFY(t.value("位数").isNull());
        QVERIFY(!t.isEditing());
    } else if (edge == "checkcode") {
        // The generated check code is 23 characters, with a space at index 5.
        header().SpeedButton5->click();
        const QString code = t.value("检验码").toString();
        QCOMPARE(code.size(), 23);
        QCOMPARE(code.at(5), QChar(' '));
        QCOMPARE(header().jym->text(), code);
    } else if (edge == "buyer") {
        header().DBLookupComboBox1->setCurrentIndex(0);
        // setCurrentIndex does not emit activated, so the signal is emitted by hand as a user pick
        // would.
        Q_EMIT header().DBLookupComboBox1->activated(0);
        QCOMPARE(t.value("购货单位名称").toString(), "乙公司");
        QCOMPARE(t.value("购货单位地址").toString(), "南京路2号 021-555");
        // The buyer's row has no 购电话2, so that field stays null.
        QVERIFY(t.value("购电话2").isNull());
    } else if (edge == "datetext") {
        focus(header().kpdate);
        header().kpdate->selectAll();
        // Free text is kept as the date text, and the date field is left null.
        commitText(header().kpdate, "二〇一五年七月");
        QCOMPARE(t.value("中文日期").toString(), "二〇一五年七月");
        QVERIFY(t.value("开票日期").isNull());
    } else if (edge == "paste") {
        header().mmxzItems->button(3)->click();
        QGuiApplication::clipboard()->setText("不是图片");
        // Pasting plain text is refused with exactly one message, and 码1 stays null.
        QVERIFY(!header().Image[0]->paste());
        QCOMPARE(m_program->prompter.shown.size(), 1);
        QVERIFY(t.value("码1").isNull());
    }
    // Every other case shows nothing.
    if (edge != "paste")
        QVERIFY(m_program->prompter.shown.isEmpty());
}

void EntryPageTest::readOnlyRuleFollowsThePaidFlag()
{
    // Invoice 2 is paid and is shown first, so its lines start read-only.
    data().cnn.exec("insert into title (发票号码, 是否收款) values ('1', 0)");
    data().cnn.exec("insert into title (发票号码, 是否收款) values ('2', 1)");
    data().cnn.exec("insert into detail (cid, 货物应税名称) values (2, '已收款的货')");
    main().FormActivate();
    DbGrid *grid = lines().hgrid;
    QVERIFY(grid->isReadOnly());
    // A direct setData is refused as well, not only editing through the grid.
    QVERIFY(!grid->model()->setData(grid->model()->index(0, 0), "改"));
    QCOMPARE(data().detailqry.value("货物应税名称").toString(), "已收款的货");
    // Moving to unpaid invoice 1 unlocks the grid.
    data().titleqry.next();
    QVERIFY(!grid->isReadOnly());
    header().chk->click(); // ticking 收款 locks the lines at once
    QVERIFY(grid->isReadOnly());
    header().chk->click();
    QVERIFY(!grid->isReadOnly());
}

void EntryPageTest::enterMovesToTheNextColumnAndWraps()
{
    DbGrid *grid = showOneLineInGrid();
    // Column 8 is the last one: Enter wraps to column 0.
    grid->setSelectedColumn(8);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->selectedColumn(), 0);
    // From a cell being edited Enter keeps the value and goes one column right.
    typeIntoCell(0, 3, "4");
    QCOMPARE(grid->selectedColumn(), 4);
    QVERIFY(grid->hasFocus());
    QCOMPARE(data().detailqry.value("数量").toDouble(), 4.0);
}

void EntryPageTest::untouchedAppendedRowIsDiscarded()
{
    DbGrid *grid = showOneLineInGrid();
    // Down past the last line appends a new line in Insert state.
    QTest::keyClick(grid, Qt::Key_Down);
    QCOMPARE(data().detailqry.rowCount(), 2);
    QCOMPARE(data().detailqry.state(), Dataset::State::Insert);
    // Leaving the grid with the new line untouched drops it from the dataset, and nothing is
    // written.
    focus(header().ghmc);
    QCOMPARE(data().detailqry.rowCount(), 1);
    QCOMPARE(count("select count(*) from detail"), 1);
}

void EntryPageTest::reloadingPostsAPendingLine()
{
    data().cnn.exec("insert into title (发票号码) values ('1')");
    data().cnn.exec("insert into detail (cid, 货物应税名称) values (1, '钢材')");
    main().FormActivate();
    // The change leaves the line in edit mode, unposted.
    data().detailqry.setValue("数量", 5);
    QVERIFY(data().detailqry.isEditing());
    // A header change reloads the lines; the line being typed is kept.
    data().titleqry.setValue("备注1", "改了");
    QVERIFY(!data().detailqry.isEditing());
    QCOMPARE(count("select count(*) from detail where 数量=5"), 1);
    QCOMPARE(data().detailqry.value("数量").toDouble(), 5.0);
}

void EntryPageTest::addingALineStoresAnUnsavedHeaderFirst()
{
    main().FormActivate();
    // The header exists only on screen, in Insert state.
    data().titleqry.setValue("购货单位名称", "只在屏幕上");
    QCOMPARE(data().titleqry.state(), Dataset::State::Insert);
    // N1Click writes the header first, then appends a line that is also stored, with an empty
    // name.
    lines().N1Click();
    QCOMPARE(count("select count(*) from title where 购货单位名称='只在屏幕上'"), 1);
    QCOMPARE(count("select count(*) from detail where cid=1 and 货物应税名称=''"), 1);
    QCOMPARE(data().detailqry.rowCount(), 1);
    QVERIFY(m_program->prompter.shown.isEmpty());
}

void EntryPageTest::deletingWithoutLinesSaysSo()
{
    data().cnn.exec("insert into title (发票号码) values ('1')");
    main().FormActivate();
    // With no lines, N2Click shows one message and deletes nothing.
    lines().N2Click();
    QCOMPARE(m_program->prompter.shown.size(), 1);
    QCOMPARE(m_program->prompter.shown[0].text, "没有可删除的行。");
    QCOMPARE(count("select count(*) from title"), 1);
    // With a line, "删除" deletes it without asking.
    lines().N1Click();
    lines().N2Click();
    // The line is deleted with no further prompt.
    QCOMPARE(count("select count(*) from detail"), 0);
    QCOMPARE(m_program->prompter.shown.size(), 1);
}

void EntryPageTest::aTypedNonNumberIsRefusedByName()
{
    data().cnn.exec("insert into title (发票号码) values ('1')");
    data().cnn.exec("insert into detail (cid, 数量, 单价) values (1, 2, 10)");
    main().FormActivate();
    QAbstractItemModel *model = lines().hgrid->model();
    // "两个" is not a number: refused, with the text and the column named, and the stored 2 kept.
    QVERIFY(!model->setData(model->index(0, 3), "两个"));
    QCOMPARE(m_program->prompter.shown.size(), 1);
    QVERIFY(m_program->prompter.shown[0].text.contains("两个"));
    QVERIFY(m_program->prompter.shown[0].text.contains("数量"));
    QCOMPARE(data().detailqry.value("数量").toDouble(), 2.0);
    // Text beyond a column's width is refused with the column named.
    QVERIFY(!model->setData(model->index(0, 2), QString(21, QChar(u'个'))));
    QVERIFY(m_program->prompter.shown[1].text.contains("单位"));
}

void EntryPageTest::toolbarAddAndSave()
{
    data().cnn.exec("insert into title (发票号码) values ('1')");
    showLoggedIn();
    // Starts from the other page; addbtn returns to the entry page.
    main().PageControl1->setCurrentIndex(1);
    data().titleqry.setValue("开票人", "李四");
    main().addbtn->click();
    QCOMPARE(main().PageControl1->currentWidget(), &page());
    // The pending 开票人 is stored on invoice 1 before invoice 2 is added with today's date.
    QCOMPARE(count("select count(*) from title where cid=1 and 开票人='李四'"), 1);
    QCOMPARE(data().titleqry.value("cid").toInt(), 2);
    QCOMPARE(data().titleqry.value("开票日期").toDate(), QDate::currentDate());
    QTRY_VERIFY(header().mm8->hasFocus());
    QVERIFY(header().kpdate->text().startsWith(QString::number(QDate::currentDate().year()) + "年"));
    // "&S 保存" writes the header and the line being typed, leaving nothing pending.
    commitText(header().mm8, "3300");
    data().detailqry.append();
    data().detailqry.setValue("货物应税名称", "新货");
    // Ctrl+S goes to whichever widget has the focus.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!data().titleqry.isEditing());
    QVERIFY(!data().detailqry.isEditing());
    QCOMPARE(count("select count(*) from title where cid=2 and 密码8='3300'"), 1);
    QCOMPARE(count("select count(*) from detail where cid=2 and 货物应税名称='新货'"), 1);
}

void EntryPageTest::toolbarCopy()
{
    // The source invoice is paid, has a check code and ten lines of 1.00 each.
    data().cnn.exec("insert into title (发票号码, 是否收款, 检验码) values ('1', 1, '1')");
    for (int i = 0; i < 10; ++i)
        data().cnn.exec(QStringLiteral("insert into detail (cid, 货物应税名称, 金额) values (1, '货%1', 10000)").arg(i));
    main().FormActivate();
    main().copybtn->click();
    QCOMPARE(data().titleqry.value("cid").toInt(), 2);
    // The copy gets cid 2, is unpaid, has no check code, and its ten copied lines total 10.00.
    QCOMPARE(data().detailqry.rowCount(), 10);
    QVERIFY(!lines().hgrid->isReadOnly()); // the copy is not paid
    QVERIFY(header().jym->text().isEmpty());
    QCOMPARE(lines().xxje->text(), "10.00");
    QCOMPARE(count("select count(*) from detail"), 20);
}

void EntryPageTest::toolbarDelete_data()
{
    QTest::addColumn<int>("invoices");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<int>("shown");
    // Each row gives the invoice count, the answer, and the cid expected afterwards; 0 means no
    // invoice is left to show.
    QTest::newRow("No keeps the invoice") << 2 << false << 2;
    QTest::newRow("newest: the next older is shown") << 2 << true << 1;
    QTest::newRow("the only invoice") << 1 << true << 0;
}

void EntryPageTest::toolbarDelete()
{
    QFETCH(int, invoices);
    QFETCH(bool, yes);
    QFETCH(int, shown);
    for (int i = 1; i <= invoices; ++i) {
        data().cnn.exec(QStringLiteral("insert into title (发票号码) values ('%1')").arg(i));
        data().cnn.exec(QStringLiteral("insert into detail (cid, 货物应税名称) values (%1, '货')").arg(i));
    }
    main().FormActivate();
    // The answer is queued before the click that asks.
    m_program->prompter.answers.enqueue(yes);
    main().delbtn->click();
    QCOMPARE(m_program->prompter.shown.size(), 1);
    QCOMPARE(m_program->prompter.shown[0].text, "您是否真的要删除这张发票吗?");
    QCOMPARE(m_program->prompter.shown[0].caption, "提示信息");
    QCOMPARE(m_program->prompter.shown[0].icon, Prompter::Icon::Question);
    QCOMPARE(m_program->prompter.shown[0].buttons, Prompter::Buttons::YesNo);
    QCOMPARE(count("select count(*) from title"), yes ? invoices - 1 : invoices);
    QCOMPARE(count("select count(*) from detail"), yes ? invoices - 1 : invoices);
    QCOMPARE(data().titleqry.value("cid").toInt(), shown);
    // The lines have no amounts, so the band shows 0.00 after either answer.
    QCOMPARE(lines().xxje->text(), "0.00");
}

void EntryPageTest::registersOpenFromThePage()
{
    data().cnn.exec("insert into title (发票号码) values ('1')");
    data().cnn.exec("insert into detail (cid, 货物应税名称) values (1, '钢材')");
    showLoggedIn();
    QString seen;
    QString mode;
    // Reads the window's "cz" property, then closes it.
    const auto readMode = [&mode](QDialog *d) {
        mode = d->property("cz").toString();
        d->reject();
    };
    closeNextModal(&seen, readMode);
    // The edit button of column 0 opens SpForm in "xz"; spbtn opens it in "xg".
    lines().hgridColumns0EditButtonClick();
    QCOMPARE(seen, "SpForm");
    QCOMPARE(mode, "xz");
    closeNextModal(&seen, readMode);
    main().spbtn->click();
    QCOMPARE(mode, "xg");
    // Without an action, closeNextModal only records the name and rejects.
    closeNextModal(&seen);
    header().SpeedButton1->click();
    QCOMPARE(seen, "ghdwform");
    closeNextModal(&seen);
    page().footerPanel->SpeedButton2->click();
    QCOMPARE(seen, "xhdwform");
}

void EntryPageTest::tenThousandLinesSumExactly()
{
    data().cnn.exec("insert into title (发票号码) values ('1')");
    {
        // The 10000 inserts share one transaction and one prepared query.
        TransactionScope scope(data().cnn);
        QSqlQuery q = data().cnn.prepare("insert into detail (cid, 数量, 金额, 税额) values (1, 0.1, 12345, 2099)");
        for (int i = 0; i < 10000; ++i)
            data().cnn.exec(q);
    }
    main().FormActivate();
    DbGrid *grid = lines().hgrid;
    // 10000 × 0.1 = 1000; 10000 × 1.2345 = 12345.00; 10000 × 0.2099 = 2099.00, so the band shows
    // 14444.00.
    QCOMPARE(grid->footerText(3), "1000");
    QCOMPARE(grid->footerValue(6).value<Money>(), Money::fromUnits(123450000));
    QCOMPARE(grid->footerValue(8).value<Money>(), Money::fromUnits(20990000));
    QCOMPARE(lines().xxje->text(), "14444.00");
    // A change to the last line reaches the sums and the band at once.
    data().detailqry.last();
    // The amount rises by 1.0000, from 1.2345 to 2.2345.
    data().detailqry.setValue("金额", "2.2345");
    QCOMPARE(grid->footerValue(6).value<Money>(), Money::fromUnits(123460000));
    // 12346.00 + 2099.00 − 0.2099 = 14444.7901, shown as 14444.79.
    QCOMPARE(lines().xxje->text(), "14444.79"); // its tax follows quantity × price: 0
}

void EntryPageTest::backgroundPictureIsChosenAndKept()
{
    data().cnn.exec("insert into title (发票号码) values ('1')");
    main().FormActivate();
    InvoiceSellerPanel &seller = *page().footerPanel;
    // The queued path is what the chooser answers; the caption it was asked with is recorded.
    m_program->prompter.files.enqueue("/图片/发票.jpg");
    seller.fpdzbtn->click();
    QCOMPARE(m_program->prompter.chooserCaptions, QStringList{"导入背景图片"});
    QCOMPARE(seller.fpdz->text(), "/图片/发票.jpg");
    QCOMPARE(count("select count(*) from fpdz where fpdz='/图片/发票.jpg'"), 1);
    m_program->prompter.files.enqueue(""); // cancelled: the path stays
    seller.fpdzbtn->click();
    QCOMPARE(seller.fpdz->text(), "/图片/发票.jpg");
    // prnbg marks the invoice to be printed with its background.
    seller.prnbg->click();
    QCOMPARE(data().titleqry.value("是否打印格式").toBool(), true);
}

void EntryPageTest::layoutFits_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1024 x 768") << QSize(1024, 768);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080);
}

void EntryPageTest::layoutFits()
{
    QFETCH(QSize, size);
    showLoggedIn();
    // showNormal first, so the resize is not overridden by a maximized state.
    main().showNormal();
    main().resize(size);
    // The window manager applies the size later, so the check is polled.
    QTRY_COMPARE(main().size(), size);
    QTabBar *tabs = main().PageControl1->tabBar();
    QWidget *toolbar = main().PageControl1->cornerWidget(Qt::TopRightCorner);
    // Both page tabs show whole, left of the toolbar.
    const QRect browseTab = tabs->tabRect(1).translated(tabs->mapTo(&main(), QPoint()));
    const QRect bar(toolbar->mapTo(&main(), QPoint()), toolbar->size());
    QVERIFY2(browseTab.right() <= bar.left(), qPrintable(QStringLiteral("%1 %2").arg(browseTab.right()).arg(bar.left())));
    QVERIFY(bar.right() < main().width());
    // The header panel is expected to be exactly 177 pixels high.
    QCOMPARE(page().headerPanel->height(), 177);
    QVERIFY(lines().hgrid->height() >= 150);
    for (QWidget *panel : {static_cast<QWidget *>(page().headerPanel), static_cast<QWidget *>(page().footerPanel)})
        QVERIFY2(panel->height() >= panel->minimumSizeHint().height(), qPrintable(panel->objectName()));
    QVERIFY(page().footerPanel->geometry().bottom() <= page().height());
    QVERIFY(main().exitbtn->geometry().right() <= toolbar->width());
}

void EntryPageTest::tabOrderFollowsTheScreen()
{
    InvoiceSellerPanel &seller = *page().footerPanel;
    const QList<QWidget *> order{header().mm8, header().jym, header().ghmc, header().ghsbh, header().ghdzdh,
                                 header().gdh2, header().ghyxzh, header().gzh2, header().fpno1, header().kpdate,
                                 header().chk, header().mm[0], header().mm[3], header().mm[4], header().mm[6],
                                 lines().hgrid, seller.xhmc, seller.xhsbh, seller.xhdzdh, seller.xdh2,
                                 seller.xhyxzh, seller.xzh2, seller.bz[0], seller.bz[3], seller.skr, seller.fh,
                                 seller.kpr, seller.DBEdit1, seller.DBEdit2, seller.DBEdit3, seller.fpdz};
    QWidget *w = order.front();
    for (int i = 1; i < order.size(); ++i) {
        // Other widgets may lie between two listed ones; each listed widget must be reached within
        // 200 steps of the previous one.
        int steps = 0;
        do {
            w = w->nextInFocusChain();
        } while (w != order[i] && ++steps < 200);
        QVERIFY2(w == order[i], qPrintable(order[i]->objectName()));
    }
}

int runEntryPageTests(int argc, char **argv)
{
    EntryPageTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_entrypage.moc"

// The main window's life: start-up order, activation, the notice after login,
// the save prompt on closing and the Enter rule.
#include "dbcheckbox.h"
#include "dbgrid.h"
#include "helpdocument.h"
#include "invoicebrowserpage.h"
#include "mainwindow.h"
#include "noticedialog.h"
#include "programwindows.h"
#include "runningprogram.h"
#include "scriptedprompter.h"
#include "tempprogramfolder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <memory>

using namespace vexa;

// Tests the main window's start-up, activation, timer-driven notice, closing and keyboard rules,
// each against a fresh program.
class MainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void windowsAreCreatedInOrder();
    void activationOpensTheNewestInvoice();
    void noticeOnTheFifthTick_data();
    void noticeOnTheFifthTick();
    void noticeButtonSavesTheFlag();
    void closingAsksToSavePendingEdits_data();
    void closingAsksToSavePendingEdits();
    void enterMovesLikeTab();
    void enterInAGridMovesOneColumnRight();
    void unusableDatabaseIsReportedOnce();
    void helpSaysWhatIsMissing_data();
    void helpSaysWhatIsMissing();
    void noticeOnANewDatabase();
    void aboutWritesFalse();
    void progressBarIsEmptyFromStart();

private:
    // Runs the counting query through the program and returns the number it yields.
    int count(const QString &sql) { return m_program->count(sql); }
    void showLoggedIn()
    {
        QString seen;
        // seen receives the name of the next modal window, which is accepted as a successful login
        // would be; the comparison below then proves that the login window came first.
        closeNextModal(&seen, [](QDialog *d) { d->accept(); });
        m_program->main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_program->main()));
        QCOMPARE(seen, "loginForm");
        // Brought to the front after the login, the window is activated and opens its data.
        QTRY_VERIFY(m_program->data().titleqry.isOpen());
        // The timer that later shows the notice runs from activation on.
        QVERIFY(m_program->main().Timer1->isActive());
    }

    std::unique_ptr<RunningProgram> m_program;
};

// init and cleanup run around every test function, so each test has its own program and database.
void MainWindowTest::init()
{
    m_program = std::make_unique<RunningProgram>();
}

void MainWindowTest::cleanup()
{
    m_program.reset();
}

void MainWindowTest::windowsAreCreatedInOrder()
{
    // All fourteen windows are created in this exact order, with the main window first and the
    // login window second.
    QCOMPARE(m_program->windows->creationOrder,
             (QStringList{"Form1", "loginForm", "Form2", "ghdwform", "xhdwform", "setfpForm", "SpForm", "jsForm",
                          "tsForm", "epassForm", "qd1Form", "qd2Form", "qd3Form", "qd4form"}));
    MainWindow &main = m_program->main();
    QVERIFY(main.windowTitle().startsWith("澄枫发票、销货清单打印软件V3.6 专业版"));
    QVERIFY(main.windowTitle().endsWith("使用前请先看帮助说明"));
    QCOMPARE(main.PageControl1->tabText(0), "发票明细");
    QCOMPARE(main.PageControl1->tabText(1), "发票浏览");
    QCOMPARE(main.headerPanel->height(), 177);
    // Created means connected, with no dataset open yet.
    QVERIFY(main.data().cnn.isOpen());
    QVERIFY(!main.data().titleqry.isOpen());
    QVERIFY(m_program->prompter.shown.isEmpty());
}

void MainWindowTest::activationOpensTheNewestInvoice()
{
    MainWindow &main = m_program->main();
    SharedDatasets &data = main.data();
    // Invoice 2 has the later date and its only line has cid 2, so detailqry holding one row shows
    // that the lines follow the current invoice.
    data.cnn.exec("insert into title (发票号码, 开票日期) values ('1', '2020-01-02')");
    data.cnn.exec("insert into title (发票号码, 开票日期) values ('2', '2020-01-03')");
    data.cnn.exec("insert into detail (cid, 货物应税名称) values (2, '钢材')");
    const auto markPicker = [&main] {
        const QSignalBlocker quiet(main.kp); // marked, not chosen: nothing is written
        main.kp->setDate(QDate(2001, 1, 1));
    };
    // The picker is set to a past date so that activation visibly resets it.
    markPicker();
    main.FormActivate();
    for (Dataset *d : {&data.titleqry, &data.detailqry, &data.ghqry, &data.xhqry, &data.fpdzqry, &data.spqry})
        QVERIFY2(d->isOpen(), qPrintable(d->name()));
    // Activation lands on the invoice with the newest date and opens every listed dataset.
    QCOMPARE(data.titleqry.value("发票号码").toString(), "2");
    QCOMPARE(data.detailqry.rowCount(), 1);
    QCOMPARE(main.kp->date(), QDate::currentDate());

    // Activating again keeps the cursor and the stored date.
    data.titleqry.next();
    markPicker();
    main.FormActivate();
    // next() from invoice 2 reached invoice 1, so the rows run newest first, and the second
    // activation did not move the cursor back to the top.
    QCOMPARE(data.titleqry.value("发票号码").toString(), "1");
    // Resetting the picker to today did not overwrite the stored date.
    QCOMPARE(data.titleqry.value("开票日期").toDate(), QDate(2020, 1, 2));
    QCOMPARE(main.kp->date(), QDate::currentDate());
}

void MainWindowTest::noticeOnTheFifthTick_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("shown");
    // The flag is written into the notice column of every user: 0 means show, 1 means hide.
    QTest::newRow("false shows") << "0" << true;
    QTest::newRow("true hides") << "1" << false;
}

void MainWindowTest::noticeOnTheFifthTick()
{
    QFETCH(QString, flag);
    QFETCH(bool, shown);
    MainWindow &main = m_program->main();
    SharedDatasets &data = main.data();
    data.cnn.exec(QString("update usertable set 提示=%1").arg(flag));
    data.userqry.open();
    main.Timer1->start();
    QString seen;
    // Four ticks pass without a notice and leave the timer running.
    for (int tick = 1; tick <= 4; ++tick)
        main.Timer1Timer();
    QVERIFY(main.Timer1->isActive());
    // seen stays empty unless a modal window opens during the next tick.
    closeNextModal(&seen);
    main.Timer1Timer();
    // The fifth tick shows the notice only when the flag is 0, and it stops the timer in both
    // cases.
    QCOMPARE(seen == "tsForm", shown);
    QVERIFY(!main.Timer1->isActive());
    // Later ticks never show it again.
    seen.clear();
    closeNextModal(&seen);
    main.Timer1Timer();
    // Pending events are processed so that a notice posted by the extra tick would still be
    // caught.
    QCoreApplication::processEvents();
    QVERIFY(seen.isEmpty());
}

void MainWindowTest::noticeButtonSavesTheFlag()
{
    SharedDatasets &data = m_program->data();
    data.cnn.exec("insert into usertable (用户, 提示) values ('B', 0)");
    data.userqry.open();
    // last() makes B, inserted after A, the current user, so the flag is written to B alone.
    data.userqry.last();
    NoticeDialog &notice = *m_program->windows->tsForm;
    notice.show();
    QVERIFY(!notice.dontShowBox->isChecked());
    notice.dontShowBox->click();
    notice.okbtn->click();
    // Ticking the box and pressing OK stores true for B, while A keeps the false that a new
    // database gives it.
    QCOMPARE(count("select count(*) from usertable where 用户='B' and 提示=true"), 1);
    QCOMPARE(count("select count(*) from usertable where 用户='A' and 提示=false"), 1);
    QVERIFY(!notice.isVisible());
}

void MainWindowTest::closingAsksToSavePendingEdits_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes saves header then line") << true;
    QTest::newRow("no loses the edits") << false;
}

void MainWindowTest::closingAsksToSavePendingEdits()
{
    QFETCH(bool, yes);
    MainWindow &main = m_program->main();
    SharedDatasets &data = main.data();
    data.cnn.exec("insert into title (发票号码) values ('1')");
    // Activation opens the datasets, so the edits below go into open rows.
    main.FormActivate();
    // The header is edited and a line is appended, leaving both with unsaved changes.
    data.titleqry.setValue("购货单位名称", "新名称");
    data.detailqry.append();
    data.detailqry.setValue("货物应税名称", "新货物");
    // One answer is queued, and the single Yes/No question on close consumes it.
    m_program->prompter.answers.enqueue(yes);
    // close() succeeds whatever the answer: No discards the edits instead of cancelling the close.
    QVERIFY(main.close());
    QCOMPARE(m_program->prompter.shown.size(), 1);
    QCOMPARE(m_program->prompter.shown[0].text, "您修改了这笔记录,要保存吗?");
    QCOMPARE(m_program->prompter.shown[0].caption, "信息");
    QCOMPARE(m_program->prompter.shown[0].icon, Prompter::Icon::Question);
    QCOMPARE(m_program->prompter.shown[0].buttons, Prompter::Buttons::YesNo);
    QCOMPARE(count("select count(*) from title where 购货单位名称='新名称'"), yes ? 1 : 0);
    // The new line is stored with cid 1, the header's key, only when Yes was chosen.
    QCOMPARE(count("select count(*) from detail where cid=1 and 货物应税名称='新货物'"), yes ? 1 : 0);
}

void MainWindowTest::enterMovesLikeTab()
{
    showLoggedIn();
    MainWindow &main = m_program->main();
    // Focus can be checked only after it arrives, so the wait polls for it.
    main.lcEdit->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return main.lcEdit->hasFocus(); }));
    QTest::keyClick(main.lcEdit, Qt::Key_Return);
    QVERIFY(!main.lcEdit->hasFocus());
    // Return moves focus on to the next widget in tab order, here addbtn, instead of acting as a
    // default button.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(main.addbtn));
}

void MainWindowTest::enterInAGridMovesOneColumnRight()
{
    m_program->data().cnn.exec("insert into title (发票号码) values ('1')");
    m_program->data().cnn.exec("insert into detail (cid, 货物应税名称) values (1, '钢材')");
    showLoggedIn();
    MainWindow &main = m_program->main();
    // The second tab holds the invoice browser with its grid.
    main.PageControl1->setCurrentIndex(1);
    DbGrid *grid = main.browser->DBGridEh3;
    grid->setFocus();
    QVERIFY(QTest::qWaitFor([&] { return grid->hasFocus(); }));
    const int last = grid->model()->columnCount() - 1;
    // Starting one column before the last, Return moves to the last column, then wraps to column
    // 0, and focus stays in the grid.
    grid->setSelectedColumn(last - 1);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->selectedColumn(), last);
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(grid->selectedColumn(), 0);
    QVERIFY(grid->hasFocus());
}

void MainWindowTest::unusableDatabaseIsReportedOnce()
{
    // The windows are destroyed so they can be rebuilt against a database file filled with foreign
    // text.
    m_program->windows.reset();
    const QString file = m_program->folder.file("vexa.mdb");
    {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("some other program's file");
    }
    m_program->windows = std::make_unique<ProgramWindows>();
    QCOMPARE(m_program->prompter.shown.size(), 1);
    // The single error message names the file.
    QVERIFY(m_program->prompter.shown[0].text.contains(file));
    QCOMPARE(m_program->prompter.shown[0].icon, Prompter::Icon::Error);
    // Two more activations add no further message.
    m_program->main().FormActivate();
    m_program->main().FormActivate();
    QCOMPARE(m_program->prompter.shown.size(), 1);
    QFile f(file);
    // The file is left byte for byte as it was.
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("some other program's file"));
}

void MainWindowTest::helpSaysWhatIsMissing_data()
{
    QTest::addColumn<bool>("documentThere");
    QTest::addColumn<bool>("launcherThere");
    QTest::addColumn<QString>("message");
    QTest::newRow("opened") << true << true << "";
    QTest::newRow("no application for it") << true << false << "系统中没有能打开帮助文件的程序。帮助文件是“%1”";
    QTest::newRow("no document") << false << true << "找不到帮助文件“%1”";
}

void MainWindowTest::helpSaysWhatIsMissing()
{
    QFETCH(bool, documentThere);
    QFETCH(bool, launcherThere);
    QFETCH(QString, message);
    const QString path = m_program->folder.file("help.doc");
    if (documentThere) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QList<QUrl> asked;
    // The launcher records each URL it is asked to open and returns launcherThere; false acts as a
    // system with no application for the document.
    HelpDocument::open([&](const QUrl &url) {
        asked.append(url);
        return launcherThere;
    });
    const QList<ScriptedPrompter::Shown> &shown = m_program->prompter.shown;
    // A missing document is reported without asking the launcher at all.
    QCOMPARE(asked, documentThere ? QList<QUrl>{QUrl::fromLocalFile(path)} : QList<QUrl>{});
    if (message.isEmpty()) {
        QVERIFY(shown.isEmpty());
        return;
    }
    QCOMPARE(shown.size(), 1);
    // Messages are compared by prefix, with %1 replaced by the path in native separators, so text
    // after the path does not matter.
    QVERIFY2(shown[0].text.startsWith(message.arg(QDir::toNativeSeparators(path))), qPrintable(shown[0].text));
    QCOMPARE(shown[0].caption, "信息");
}

void MainWindowTest::noticeOnANewDatabase()
{
    // User "A" of a new database has not switched the notice off.
    MainWindow &main = m_program->main();
    main.data().userqry.open();
    main.Timer1->start();
    for (int tick = 1; tick <= 4; ++tick)
        main.Timer1Timer();
    QString seen;
    // No flag was set, so the fifth tick shows the notice.
    closeNextModal(&seen);
    main.Timer1Timer();
    QCOMPARE(seen, "tsForm");
}

void MainWindowTest::aboutWritesFalse()
{
    SharedDatasets &data = m_program->data();
    data.userqry.open();
    NoticeDialog &notice = *m_program->windows->tsForm;
    notice.show();
    // The box starts unchecked, and OK with it unchecked still writes 0 for A rather than skipping
    // the write.
    QVERIFY(!notice.dontShowBox->isChecked());
    notice.okbtn->click();
    QCOMPARE(count("select count(*) from usertable where 用户='A' and 提示=0"), 1);
}

void MainWindowTest::progressBarIsEmptyFromStart()
{
    QProgressBar *bar = m_program->main().pgb;
    // isHidden is checked rather than isVisible, since the main window is never shown here.
    QVERIFY(!bar->isHidden());
    QCOMPARE(bar->value(), bar->minimum());
    // A non-empty range lets a percentage be computed, and at the minimum the text reads 0%.
    QVERIFY(bar->maximum() > bar->minimum());
    QVERIFY(bar->isTextVisible());
    QCOMPARE(bar->text(), "0%");
}

int runMainWindowTests(int argc, char **argv)
{
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"

// The print menu: its entries, the template and window each invoice entry
// ends in, and what the operator is told on the way.
#include "invoiceprintcommands.h"
#include "invoicetemplates.h"
#include "runningprogram.h"
#include "samplelistwindow.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace vexa;

namespace {

// Text of both separator entries: 54 hyphens, which must match the menu's separators exactly at
// positions 4 and 9.
const QString kDivider(54, u'-');

} // namespace

// Tests trigger entries of PopupMenu2 by their index in its action list, where the two separators
// count, so caption "9." is index 10 and the two unnumbered list entries are 14 and 15. The
// preview and designer hooks call record(), so a triggered entry leaves a "window path" line in
// m_opened instead of opening a window.
class PrintMenuTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and every data row, so each starts with a new program, all
    // invoice templates in its folder, and no recorded openings.
    void init()
    {
        m_program = std::make_unique<RunningProgram>();
        InvoiceTemplates::writeAll(m_program->folder.path());
        m_program->main().FormActivate();
        m_opened.clear();
        InvoicePrintCommands &commands = m_program->main().printCommands();
        commands.preview = [this](Report &report, QWidget *) { record(QStringLiteral("preview"), report); };
        commands.designer = [this](Report &report, QWidget *) { record(QStringLiteral("designer"), report); };
    }
    void cleanup() { m_program.reset(); }

    // Compares the full caption list in order, separators included. The trailing space of entries
    // 6 and 8 and the two spaces after "9." belong to the expected text, so any caption edit must
    // change this list too.
    void captionsAreExact()
    {
        QStringList captions;
        for (QAction *action : m_program->main().PopupMenu2->actions())
            captions.append(action->text());
        const QStringList expected{
            QStringLiteral("1. 发票套打 (108/112/二维码)"),
            QStringLiteral("2. 发票套打 (108/112/二维码) 位置、字体、字号调整"),
            QStringLiteral("3. A4打印 (108/112/二维码)"),
            QStringLiteral("4. A4打印 (108/112/二维码) 位置、字体、字号调整"),
            kDivider,
            QStringLiteral("5. 发票套打 (84)"),
            QStringLiteral("6. 发票套打 (84) 位置、字体、字号调整 "),
            QStringLiteral("7. A4打印 (84)"),
            QStringLiteral("8. A4打印 (84) 位置、字体、字号调整 "),
            kDivider,
            QStringLiteral("9.  销售货物或者提供应税劳务清单(24cmX28cm 有孔)"),
            QStringLiteral("10. 销售货物或者提供应税劳务清单(A4)"),
            QStringLiteral("11. 增值税应税货物或劳务销货清单打印(A4)"),
            QStringLiteral("12. 增值税专用发票销货清单打印(套打)"),
            QStringLiteral("销售货物或者提供应税劳务清单打印(本发票全部货物)"),
            QStringLiteral("增值税专用发票销货清单打印(本发票全部货物)"),
            QStringLiteral("13. 收款情况打印"),
        };
        QCOMPARE(captions, expected);
    }

    void salesListsPrintEveryLine_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("title");
        QTest::newRow("goods and services") << 14 << "销售货物或者提供应税劳务清单";
        QTest::newRow("special invoice") << 15 << "增值税专用发票销货清单";
    }
    // The first page must hold the row10_2 object, so all ten lines reach the list, not only the
    // eight an invoice form prints; the template offer is the only message shown.
    void salesListsPrintEveryLine()
    {
        QFETCH(int, entry);
        QFETCH(QString, title);
        addInvoice(QStringLiteral("108位"), 10);
        QList<Report> shown;
        m_program->main().printCommands().listPreview = [&](const QList<Report> &pages, QWidget *) { shown = pages; };
        // Missing templates are offered back like the invoice templates.
        m_program->prompter.answers.enqueue(true);
        m_program->main().PopupMenu2->actions().at(entry)->trigger();
        QCOMPARE(m_program->prompter.shown.size(), 1);
        QVERIFY(!shown.isEmpty());
        const Report &first = shown.first();
        QCOMPARE(first.filledObject(first.indexOf(QStringLiteral("title"))).text, title);
        QVERIFY(first.contains(QStringLiteral("row10_2")));
    }

    void sampleWindows_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("labelLeft");
        // Menu indices 10 to 13 carry captions 9 to 12. Each row names the window that entry shows
        // and the x position of its demo label; the label's y is 72 in every row.
        QTest::newRow("9") << 10 << "qd1Form" << 400;
        QTest::newRow("10") << 11 << "qd2Form" << 400;
        QTest::newRow("11") << 12 << "qd3Form" << 288;
        QTest::newRow("12") << 13 << "qd4form" << 448;
    }
    void sampleWindows()
    {
        QFETCH(int, entry);
        QFETCH(QString, name);
        QFETCH(int, labelLeft);
        SampleListWindow *window = nullptr;
        // The window is looked up before the entry runs, so it must already exist as a hidden
        // top-level widget.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name)
                window = qobject_cast<SampleListWindow *>(w);
        }
        QVERIFY(window);
        // The entry shows the window modally; it is checked once it shows.
        bool checked = false;
        // trigger() does not return while the modal window is up. The 10 ms timer is served by the
        // window's own event loop and runs the checks once, the first time the window is visible.
        QTimer poll;
        poll.setInterval(10);
        connect(&poll, &QTimer::timeout, this, [&] {
            if (!window->isVisible() || checked)
                return;
            checked = true;
            QCOMPARE(window->windowTitle(), QStringLiteral("清单"));
            QVERIFY(window->windowState() & Qt::WindowMaximized);
            QVERIFY(!window->picture->pixmap().isNull());
            QCOMPARE(window->demoLabel->text(), QStringLiteral("演 示"));
            QCOMPARE(window->demoLabel->pos(), QPoint(labelLeft, 72));
            QCOMPARE(window->demoLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
            // This click must close the window, which ends the modal loop so trigger() returns;
            // checked then proves the timer ran.
            QTest::mouseClick(window->picture, Qt::LeftButton, {}, QPoint(10, 10));
        });
        poll.start();
        m_program->main().PopupMenu2->actions().at(entry)->trigger();
        QVERIFY(checked);
        QVERIFY(!window->isVisible());
    }

    void invoiceEntries_data()
    {
        QTest::addColumn<int>("entry");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("window");
        // Odd entries open the preview and even ones the designer. Entries 1 to 4 use the 108
        // templates, 5 to 8 the 84 ones, and the separators open nothing.
        QTest::newRow("1") << 0 << "zzsfp108.fr3" << "preview";
        QTest::newRow("2") << 1 << "zzsfp108.fr3" << "designer";
        QTest::newRow("3") << 2 << "zzsfpa4108.fr3" << "preview";
        QTest::newRow("4") << 3 << "zzsfpa4108.fr3" << "designer";
        QTest::newRow("divider") << 4 << "" << "";
        QTest::newRow("5") << 5 << "zzsfp84.fr3" << "preview";
        QTest::newRow("6") << 6 << "zzsfp84.fr3" << "designer";
        QTest::newRow("7") << 7 << "zzsfpa484.fr3" << "preview";
        QTest::newRow("8") << 8 << "zzsfpa484.fr3" << "designer";
        QTest::newRow("divider 2") << 9 << "" << "";
    }
    void invoiceEntries()
    {
        QFETCH(int, entry);
        QFETCH(QString, file);
        QFETCH(QString, window);
        // The template follows the entry, never the invoice's cipher kind.
        addInvoice(QStringLiteral("84位"), 2);
        m_program->main().PopupMenu2->actions().at(entry)->trigger();
        if (file.isEmpty()) {
            QVERIFY(m_opened.isEmpty());
            return;
        }
        // Exactly one window opens, on the template in the program folder, and fpprn holds the
        // same file. Two lines bring no notice and every template exists, so no message is shown.
        QCOMPARE(m_opened, QStringList{window + u' ' + m_program->folder.file(file)});
        QCOMPARE(m_program->main().printCommands().fpprn().fileName(), m_program->folder.file(file));
        QVERIFY(m_program->prompter.shown.isEmpty());
        QCOMPARE(m_lastFilled, QStringLiteral("货物1"));
    }

    void missingTemplateOffersTheShippedOne_data()
    {
        QTest::addColumn<bool>("restore");
        QTest::newRow("yes restores and goes on") << true;
        QTest::newRow("no ends the command") << false;
    }
    // Deletes the A4 108 template and calls A41Click, which shows one prompt naming the path. A
    // yes restores the file and opens one window; a no leaves the file missing and opens nothing.
    void missingTemplateOffersTheShippedOne()
    {
        QFETCH(bool, restore);
        addInvoice(QStringLiteral("108位"), 1);
        const QString path = m_program->folder.file(QStringLiteral("zzsfpa4108.fr3"));
        QVERIFY(QFile::remove(path));
        m_program->prompter.answers.enqueue(restore);
        m_program->main().printCommands().A41Click();
        QCOMPARE(m_program->prompter.shown.size(), 1);
        QVERIFY(m_program->prompter.shown.first().text.contains(path));
        QCOMPARE(QFile::exists(path), restore);
        QCOMPARE(m_opened.size(), restore ? 1 : 0);
    }

    void moreThanEightLinesAreSaidOnceBeforeThePreview()
    {
        addInvoice(QStringLiteral("108位"), 10);
        // Stays -1 if no preview runs. Otherwise it holds the message count at the moment the
        // preview opened, which must be the one notice.
        int shownBeforePreview = -1;
        m_program->main().printCommands().preview = [&](Report &, QWidget *) {
            shownBeforePreview = int(m_program->prompter.shown.size());
        };
        m_program->main().printCommands().N9Click();
        QCOMPARE(shownBeforePreview, 1);
        QCOMPARE(m_program->prompter.shown.first().text,
                 QStringLiteral("本发票共有10行货物，发票上只打印前8行，其余请打印销货清单。"));
    }

    void failureOpensNoWindow()
    {
        // Without mm1.bmp, a QR-code invoice stops with one message naming the file, and no window
        // opens.
        addInvoice(QStringLiteral("二维码"), 1);  // no mm1.bmp in the folder
        m_program->main().printCommands().N9Click();
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(m_program->prompter.shown.size(), 1);
        QVERIFY(m_program->prompter.shown.first().text.contains(QStringLiteral("mm1.bmp")));
    }

    void rightClickOpensThePrintMenu_data()
    {
        QTest::addColumn<QString>("button");
        QTest::newRow("print") << "prnbtn";
        QTest::newRow("help") << "helpbtn";
    }
    void rightClickOpensThePrintMenu()
    {
        QFETCH(QString, button);
        MainWindow &main = m_program->main();
        auto *b = main.findChild<QPushButton *>(button);
        QVERIFY(b);
        // Emits the context-menu signal directly. QTRY_VERIFY waits because the popup may show
        // only once events are processed, and closing it keeps the next row from starting with an
        // open menu.
        Q_EMIT b->customContextMenuRequested(QPoint(2, 2));
        QTRY_VERIFY(main.PopupMenu2->isVisible());
        main.PopupMenu2->close();
    }

private:
    // Logs "window path" for the report a hook received and keeps the text filled into its H1
    // object.
    void record(const QString &window, Report &report)
    {
        m_opened.append(window + u' ' + report.fileName());
        m_lastFilled = report.filledObject(report.indexOf(QStringLiteral("H1"))).text;
    }
    // Appends one posted invoice row with the given 位数 value, then lines posted one by one and
    // named 货物1 to 货物N; lines = 0 adds none.
    void addInvoice(const QString &kind, int lines)
    {
        SharedDatasets &data = m_program->data();
        data.titleqry.append();
        data.titleqry.setValue(QStringLiteral("位数"), kind);
        data.titleqry.post();
        for (int k = 1; k <= lines; ++k) {
            data.detailqry.append();
            data.detailqry.setValue(QStringLiteral("货物应税名称"), QStringLiteral("货物%1").arg(k));
            data.detailqry.post();
        }
    }

    std::unique_ptr<RunningProgram> m_program;
    QStringList m_opened;
    QString m_lastFilled;
};

// Returns QTest::qExec's result, which is nonzero when any test fails; argc and argv carry QTest's
// own options.
int runPrintMenuTests(int argc, char **argv)
{
    PrintMenuTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printmenu.moc"

// The collection report window: pickers and boxes, the buyer list, and what
// its two report buttons show.
#include "collectionreportdialog.h"
#include "datetext.h"
#include "previewwindow.h"
#include "runningprogram.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace vexa;

// Each test starts from a fresh RunningProgram made in init and dropped in cleanup, so database
// rows and window state do not carry over between tests.
class CollectionReportDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void pickersMoveButBoxesKeepTheirText();
    void buyerListIsReadAtEachShowing();
    void emptyResultSaysNoRecords();
    void reportShowsItsPagesInThePreview_data();
    void reportShowsItsPagesInThePreview();
    void badDateIsNamedAndNothingDeleted();

private:
    // Casts form2 statically, so form2 must hold a CollectionReportDialog.
    CollectionReportDialog &window() { return *static_cast<CollectionReportDialog *>(m_program->windows->form2.get()); }
    void addInvoice(const QString &number, const QString &buyer, bool paid)
    {
        // Every invoice gets the same date and amount; only its number, buyer and paid flag (1 or
        // 0) differ.
        m_program->data().cnn.exec(
            "insert into title (发票号码, 开票日期, 购货单位名称, 是否收款, 小写金额) values (:n, '2026-01-10', :b, :p, '10.00')",
            {{"n", number}, {"b", buyer}, {"p", paid ? 1 : 0}});
    }

    std::unique_ptr<RunningProgram> m_program;
};

void CollectionReportDialogTest::init()
{
    m_program = std::make_unique<RunningProgram>();
    // The report layouts are copied from the folder named by VEXA_RESOURCES; a failed copy stops
    // init at once.
    const QDir resources(qEnvironmentVariable("VEXA_RESOURCES"));
    for (const char *name : {"sk.prt", "wsk.prt"})
        QVERIFY(QFile::copy(resources.filePath(name), m_program->folder.file(name)));
}

void CollectionReportDialogTest::cleanup()
{
    m_program.reset();
}

void CollectionReportDialogTest::pickersMoveButBoxesKeepTheirText()
{
    CollectionReportDialog &w = window();
    QCOMPARE(w.windowTitle(), "收款情况打印");
    w.show();
    // FormActivate is called by hand after show, because the tests do not wait for activation
    // events.
    w.FormActivate();
    // The pickers start 30 days back and today, while both text boxes start empty.
    QCOMPARE(w.fd->date(), QDate::currentDate().addDays(-30));
    QCOMPARE(w.td->date(), QDate::currentDate());
    QVERIFY(w.fedit->text().isEmpty());
    QVERIFY(w.tedit->text().isEmpty());
    // The user picks a date: it goes into the box in the short date format.
    w.fd->setDate(QDate(2026, 3, 5));
    QCOMPARE(w.fedit->text(), DateText::format(QDate(2026, 3, 5)));
    QCOMPARE(DateText::parse(w.fedit->text()), QDate(2026, 3, 5));
    // Typed straight into the box, so the picker does not move.
    w.tedit->setText("2026-04-01");
    // Button2Click hides the window without clearing either box.
    w.Button2Click();
    QVERIFY(!w.isVisible());
    w.show();
    w.FormActivate();
    // Showing the window again keeps the picked date and the typed text.
    QCOMPARE(w.fedit->text(), DateText::format(QDate(2026, 3, 5)));
    QCOMPARE(w.tedit->text(), "2026-04-01");
    w.hide();
}

void CollectionReportDialogTest::buyerListIsReadAtEachShowing()
{
    CollectionReportDialog &w = window();
    addInvoice("1", "甲公司", false);
    w.show();
    // The buyer list is read when the window is shown: one buyer now, two after a second buyer
    // appears.
    QCOMPARE(w.fkdw->count(), 1);
    w.fkdw->setCurrentIndex(0);
    w.hide();
    addInvoice("2", "乙公司", false);
    w.show();
    QCOMPARE(w.fkdw->count(), 2);
    // The selection made before hiding survives the reload.
    QCOMPARE(w.fkdw->currentText(), "甲公司");
    w.hide();
}

void CollectionReportDialogTest::emptyResultSaysNoRecords()
{
    // With no invoices the report shows one message and no preview.
    window().Button1Click();
    ScriptedPrompter &prompter = m_program->prompter;
    QCOMPARE(prompter.shown.size(), 1);
    QCOMPARE(prompter.shown[0].text, "没有记录");
    QCOMPARE(prompter.shown[0].caption, "信息");
    QCOMPARE(prompter.shown[0].icon, Prompter::Icon::None);
    QCOMPARE(prompter.shown[0].buttons, Prompter::Buttons::Ok);
}

void CollectionReportDialogTest::reportShowsItsPagesInThePreview_data()
{
    QTest::addColumn<bool>("unpaid");
    QTest::addColumn<QString>("firstRow");
    // hcom is sorted as text, so " 10" comes before " 9"; with unpaid only, invoice 9 is left.
    QTest::newRow("all") << false << " 10  甲公司";
    QTest::newRow("unpaid") << true << " 9  甲公司";
}

void CollectionReportDialogTest::reportShowsItsPagesInThePreview()
{
    QFETCH(bool, unpaid);
    QFETCH(QString, firstRow);
    addInvoice("9", "甲公司", false);
    addInvoice("10", "甲公司", true);
    int pages = 0;
    QString shownRow;
    // The single shot runs inside the preview's modal loop, reads its page count and closes it; if
    // no preview opens, pages stays 0 and the test fails.
    QTimer::singleShot(0, [&] {
        auto *preview = qobject_cast<PreviewWindow *>(QApplication::activeModalWidget());
        if (!preview)
            return;
        pages = preview->pageCount();
        preview->reject();
    });
    CollectionReportDialog &w = window();
    (unpaid ? w.Button3 : w.Button1)->click();
    QCOMPARE(pages, 1);
    QVERIFY(m_program->prompter.shown.isEmpty());
    // qry1 holds all the report's rows and qry3 only the unpaid ones; each is read back sorted.
    QSqlQuery first = m_program->data().cnn.exec(QString("select hcom from %1 order by hcom").arg(unpaid ? "qry3" : "qry1"));
    QVERIFY(first.next());
    QCOMPARE(first.value(0).toString(), firstRow);
}

void CollectionReportDialogTest::badDateIsNamedAndNothingDeleted()
{
    addInvoice("9", "甲公司", false);
    CollectionReportDialog &w = window();
    // Closes the preview the first report opens.
    QTimer::singleShot(0, [] {
        if (auto *preview = QApplication::activeModalWidget())
            preview->close();
    });
    w.Button1Click();
    // The first report fills qry1 with the one invoice.
    QCOMPARE(m_program->count("select count(*) from qry1"), 1);
    w.fedit->setText("2026-01-01");
    // Month 13 cannot be parsed.
    w.tedit->setText("2026-13-01");
    w.Button1Click();
    ScriptedPrompter &prompter = m_program->prompter;
    QCOMPARE(prompter.shown.size(), 1);
    // The message names the "到" box and quotes its text.
    QVERIFY2(prompter.shown[0].text.contains("“到”日期“2026-13-01”无法识别"), qPrintable(prompter.shown[0].text));
    // qry1 still holds the first report's row, so the bad date stopped the run before the table
    // was touched.
    QCOMPARE(m_program->count("select count(*) from qry1"), 1);
}

int runCollectionReportDialogTests(int argc, char **argv)
{
    CollectionReportDialogTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_collectionreportdialog.moc"

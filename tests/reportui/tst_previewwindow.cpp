// The preview window: exports write each format (a failure is reported and
// leaves nothing behind), page settings are kept with the template, and
// pages and zoom can be moved through.
#include "pagesettingsdialog.h"
#include "paperscrollarea.h"
#include "paperwidget.h"
#include "previewwindow.h"
#include "error.h"
#include "reportpages.h"
#include "reporttestsupport.h"
#include "scriptedprompter.h"
#include "templatefile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace vexa;

namespace {

// Builds a one-page report with a filled title and a label whose text comes from the template; the
// preview tests read both back.
Report filledPage()
{
    Report report = test::reportWith({test::textObject(QStringLiteral("title"), QRectF(50, 50, 300, 30), QString()),
                                      test::textObject(QStringLiteral("label"), QRectF(50, 100, 300, 30),
                                                       QStringLiteral("金额 123.45"))});
    report.setText(QStringLiteral("title"), QStringLiteral("发票汇总"));
    return report;
}

// Returns the first bytes bytes of the file, or an empty array when it cannot be opened, so an
// export that wrote nothing fails the comparison with the magic bytes.
QByteArray head(const QString &path, int bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(bytes);
}

// On a missing action, QVERIFY2 records a failure carrying the name and returns before the null
// pointer is used.
void trigger(const QWidget &window, const QString &name)
{
    auto *action = window.findChild<QAction *>(name);
    QVERIFY2(action, qPrintable(name));
    action->trigger();
}

// Reads the filled label text of the page the paper widget currently shows, which tells which page
// is on screen.
QString shownLabel(const PreviewWindow &window)
{
    const Report *page = window.view()->paper()->page();
    return page->filledObject(page->indexOf(QStringLiteral("label"))).text;
}

// Pages that note which of them were laid out; one of them cannot be.
class RecordingPages : public ReportPages
{
public:
    // Index 500 is the 501st page. page() throws for it, and pagesAreLaidOutAsTheyAreShown jumps
    // there.
    static constexpr int kBroken = 500;

    // With 1000 pages, laying them all out up front would show at once in laidOut.
    int count() const override { return 1000; }
    // Lays out one page on demand. It throws for kBroken before recording anything; otherwise it
    // records the index and labels the page with its one-based number, so index 999 reads 第 1000
    // 页.
    Report page(int index) const override
    {
        if (index == kBroken)
            throw Error(QStringLiteral("第 %1 页无法排版。").arg(index + 1));
        laidOut.append(index);
        Report page = filledPage();
        page.setText(QStringLiteral("label"), QStringLiteral("第 %1 页").arg(index + 1));
        return page;
    }

    // mutable because page() is const; the test reads it through its own pointer to the shared
    // object.
    mutable QList<int> laidOut;
};

} // namespace

class PreviewWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void exportWritesEachFormat_data();
    void exportWritesEachFormat();
    void exportFailureIsReported();
    void pageSettingsAreKeptWithTheTemplate();
    void pagesAndZoom();
    void pagesAreLaidOutAsTheyAreShown();
};

// Each row gives the export action, the name the chooser returns, the file expected on disk and
// its leading bytes. These are %PDF, 89 PNG for PNG, FF D8 FF for JPEG, and the ZIP signature PK
// 03 04 that an .xlsx file starts with.
void PreviewWindowTest::exportWritesEachFormat_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("magic");
    QTest::newRow("pdf") << "exportPDF" << "out.pdf" << "out.pdf" << QByteArray("%PDF");
    QTest::newRow("png") << "exportPNG" << "out.png" << "out.png" << QByteArray("\x89PNG");
    QTest::newRow("jpeg") << "exportJPEG" << "out.jpg" << "out.jpg" << QByteArray("\xFF\xD8\xFF");
    QTest::newRow("excel") << "exportExcel" << "out.xlsx" << "out.xlsx" << QByteArray("PK\x03\x04");
    QTest::newRow("a name without suffix gets one") << "exportPDF" << "out" << "out.pdf" << QByteArray("%PDF");
}

void PreviewWindowTest::exportWritesEachFormat()
{
    QFETCH(QString, action);
    QFETCH(QString, chosen);
    QFETCH(QString, written);
    QFETCH(QByteArray, magic);
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    // The chooser returns this queued path.
    prompter.files.enqueue(dir.filePath(chosen));
    Report report = filledPage();
    PreviewWindow window(report);
    trigger(window, action);
    // A successful export shows no message.
    QVERIFY(prompter.shown.isEmpty());
    QCOMPARE(prompter.chooserCaptions.size(), 1);
    // Only the leading magic.size() bytes are compared, enough to tell the formats apart.
    QCOMPARE(head(dir.filePath(written), magic.size()), magic);
}

void PreviewWindowTest::exportFailureIsReported()
{
    QTemporaryDir dir;
    ScriptedPrompter prompter;
    // The parent directory does not exist, so writing the PDF fails.
    const QString path = dir.filePath(QStringLiteral("missing/out.pdf"));
    prompter.files.enqueue(path);
    Report report = filledPage();
    PreviewWindow window(report);
    trigger(window, QStringLiteral("exportPDF"));
    QCOMPARE(prompter.shown.size(), 1);
    QCOMPARE(prompter.shown[0].icon, Prompter::Icon::Error);
    // A failed export leaves no partial file behind.
    QVERIFY(!QFile::exists(path));

    // Cancelling the chooser does nothing.
    trigger(window, QStringLiteral("exportPNG"));
    // No path is queued for this second chooser. The count staying at 1 shows the PNG export
    // reported nothing.
    QCOMPARE(prompter.shown.size(), 1);
}

void PreviewWindowTest::pageSettingsAreKeptWithTheTemplate()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zzsfpa484.fr3"));
    TemplateFile::write(filledPage(), path);
    Report report;
    report.load(path);
    // Copied before filling, so this holds the objects exactly as the template file has them.
    const QList<ReportObject> templateObjects = report.objects();
    report.setText(QStringLiteral("title"), QStringLiteral("发票汇总"));
    PreviewWindow window(report);

    bool answered = false;
    // printOffset opens a modal dialog, and trigger blocks until it closes. This zero-delay timer
    // runs inside the dialog's event loop, finds it through activeModalWidget, sets landscape and
    // an X offset of 1.5, and accepts it.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<PageSettingsDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto *orientation = dialog->findChild<QComboBox *>(QStringLiteral("orientation"));
        orientation->setCurrentIndex(orientation->findData(int(QPageLayout::Landscape)));
        dialog->findChild<QDoubleSpinBox *>(QStringLiteral("offsetX"))->setValue(1.5);
        dialog->accept();
        answered = true;
    });
    trigger(window, QStringLiteral("printOffset"));
    // answered is true only if the lambda ran, meaning the dialog did appear.
    QVERIFY(answered);

    // Landscape reaches the open report and is also written to its template file.
    QCOMPARE(report.pageSetup().orientation, QPageLayout::Landscape);
    const Report file = TemplateFile::read(path);
    QCOMPARE(file.pageSetup().orientation, QPageLayout::Landscape);
    // The offset went to the printer the print dialog starts with.
    QCOMPARE(file.printOffsets().offsetFor(QPrinterInfo::defaultPrinterName()), QPointF(1.5, 0));
    // The offsets read back from the file equal those held in memory.
    QVERIFY(file.printOffsets() == report.printOffsets());
    // Nothing but the page settings changed in the file: no filled text.
    QCOMPARE(file.objects()[0].text, QString());
    // Reading the file a second time gives equal objects.
    QVERIFY(file.objects() == TemplateFile::read(path).objects());
    // The saved objects equal those loaded before filling, so saving the page settings rewrote
    // nothing else.
    QVERIFY(file.objects() == templateObjects);
}

void PreviewWindowTest::pagesAndZoom()
{
    QList<Report> pages{filledPage(), filledPage(), filledPage()};
    PreviewWindow window(pages);
    QCOMPARE(window.view()->paper()->zoom(), 1.0);
    // With a list of ready pages, page setup is disabled.
    QVERIFY(!window.findChild<QAction *>(QStringLiteral("pageSetup"))->isEnabled());
    // On the first page previousPage is disabled; on the last, nextPage is disabled, as checked
    // below.
    QVERIFY(!window.findChild<QAction *>(QStringLiteral("previousPage"))->isEnabled());
    trigger(window, QStringLiteral("nextPage"));
    QCOMPARE(window.currentPage(), 1);
    trigger(window, QStringLiteral("lastPage"));
    QCOMPARE(window.currentPage(), 2);
    QVERIFY(!window.findChild<QAction *>(QStringLiteral("nextPage"))->isEnabled());
    trigger(window, QStringLiteral("firstPage"));
    QCOMPARE(window.currentPage(), 0);

    trigger(window, QStringLiteral("actualSize"));
    PaperWidget *paper = window.view()->paper();
    // Example for the width check below: at 96 logical dpi, 210 / 25.4 × 96 ≈ 793.7, so both sides
    // round to 794.
    QCOMPARE(paper->zoom(), 1.0);
    // At 100 % the paper has its true size: A4 is 210 mm wide.
    QCOMPARE(qRound(paper->paperRect().width()), qRound(210 / 25.4 * paper->logicalDpiX()));
    trigger(window, QStringLiteral("zoomIn"));
    // One zoomIn step from 1.0 gives 1.25.
    QCOMPARE(paper->zoom(), 1.25);
    trigger(window, QStringLiteral("fitPage"));
    // fitPage puts the view into page-fit mode rather than a fixed zoom.
    QCOMPARE(window.view()->fit(), PaperScrollArea::Fit::Page);

    // Ctrl+P prints, Esc closes.
    QCOMPARE(window.findChild<QAction *>(QStringLiteral("print"))->shortcut(), QKeySequence(QKeySequence::Print));
    window.show();
    // The window must be exposed before Escape can reach it.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

void PreviewWindowTest::pagesAreLaidOutAsTheyAreShown()
{
    ScriptedPrompter prompter;
    // The window shares ownership of the pages; the test keeps this pointer to read laidOut.
    const auto pages = std::make_shared<RecordingPages>();
    PreviewWindow window(pages);
    QCOMPARE(window.pageCount(), 1000);
    // Opening lays out only the first page.
    QCOMPARE(pages->laidOut, QList<int>{0});
    trigger(window, QStringLiteral("lastPage"));
    // lastPage lays out page 999 alone, none of the pages in between.
    QCOMPARE(pages->laidOut, (QList<int>{0, 999}));
    QCOMPARE(shownLabel(window), QStringLiteral("第 1000 页"));

    // A page that cannot be laid out is reported; the page shown stays.
    window.setCurrentPage(RecordingPages::kBroken);
    // page() throws for index 500, and the window reports it as one message naming page 501.
    QCOMPARE(prompter.shown.size(), 1);
    QVERIFY2(prompter.shown[0].text.contains(QStringLiteral("第 501 页无法排版")), qPrintable(prompter.shown[0].text));
    // The failed change keeps page 999 current and on screen.
    QCOMPARE(window.currentPage(), 999);
    QCOMPARE(shownLabel(window), QStringLiteral("第 1000 页"));
    trigger(window, QStringLiteral("previousPage"));
    QCOMPARE(window.currentPage(), 998);
    // Index 500 never reaches laidOut, since page() throws before recording it. Moving back lays
    // out 998 alone.
    QCOMPARE(pages->laidOut, (QList<int>{0, 999, 998}));
}

QObject *newPreviewWindowTest()
{
    // Called by main in tst_reportui.cpp, which owns the returned object and runs it with
    // QTest::qExec.
    return new PreviewWindowTest;
}

#include "tst_previewwindow.moc"

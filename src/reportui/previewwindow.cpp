/*
 * Shows report pages one at a time in a zoomable paper view, and prints, calibrates, exports or
 * changes page settings for them. All pages come from an AdjustedPages wrapper; showPage copies
 * one of them into m_shown, which the paper widget points at. A window built from a single Report
 * keeps it as m_source: its page settings can be edited and are written back into it and its
 * template file, while a list of pages allows only print offsets. Actions that may fail run inside
 * guarded.
 */
#include "previewwindow.h"

#include "adjustedpages.h"
#include "errorguard.h"
#include "imageexporter.h"
#include "pagesettingsdialog.h"
#include "paperscrollarea.h"
#include "paperwidget.h"
#include "pdfexporter.h"
#include "prompter.h"
#include "reportpages.h"
#include "reportprinter.h"
#include "templatefile.h"
#include "xlsxexporter.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vexa {

namespace {

// Where the next export is offered: the folder of the last one this run.
QString &lastExportFolder()
{
    // Starts at the documents folder and changes after each completed export, for as long as the
    // program runs.
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

QString printerFor(const PageSetup &page)
{
    // The page's printer when it is installed here, otherwise the system default.
    if (!page.printerName.isEmpty() && !QPrinterInfo::printerInfo(page.printerName).isNull())
        return page.printerName;
    return QPrinterInfo::defaultPrinterName();
}

} // namespace

// The report is copied into a one-page list, while m_source keeps pointing at the caller's report
// for settings written back later.
PreviewWindow::PreviewWindow(Report &report, QWidget *parent)
    : QDialog(parent), m_source(&report),
      m_pages(std::make_unique<AdjustedPages>(std::make_shared<ReportPageList>(QList<Report>{report})))
{
    build();
}

PreviewWindow::PreviewWindow(QList<Report> pages, QWidget *parent)
    : PreviewWindow(std::make_shared<ReportPageList>(std::move(pages)), parent)
{
}

PreviewWindow::PreviewWindow(std::shared_ptr<const ReportPages> pages, QWidget *parent)
    : QDialog(parent)
{
    // An empty source is replaced by one blank Report so that page 0 always exists.
    if (pages->count() == 0)
        pages = std::make_shared<ReportPageList>(QList<Report>{Report()});
    m_pages = std::make_unique<AdjustedPages>(std::move(pages));
    build();
}

PreviewWindow::~PreviewWindow() = default;

int PreviewWindow::pageCount() const
{
    return m_pages->count();
}

void PreviewWindow::build()
{
    const QString file = m_source ? QFileInfo(m_source->fileName()).fileName() : QString();
    setWindowTitle(file.isEmpty() ? QStringLiteral("打印预览") : QStringLiteral("打印预览 - %1").arg(file));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(1000, 760);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *bar = new QToolBar;
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(bar);

    m_paper = new PaperWidget;
    m_view = new PaperScrollArea(m_paper);
    layout->addWidget(m_view, 1);
    auto *status = new QStatusBar;
    status->setSizeGripEnabled(false);
    m_status = new QLabel;
    status->addWidget(m_status, 1);
    layout->addWidget(status);

    connect(addAction(bar, QStringLiteral("print"), QStringLiteral("打印..."), QKeySequence::Print),
            &QAction::triggered, this, &PreviewWindow::print);
    connect(addAction(bar, QStringLiteral("printCalibration"), QStringLiteral("打印校准页...")),
            &QAction::triggered, this, &PreviewWindow::printCalibration);
    bar->addSeparator();
    QAction *pageSetup = addAction(bar, QStringLiteral("pageSetup"), QStringLiteral("页面设置..."));
    // Paper settings need a source report; print offsets are always available.
    pageSetup->setEnabled(m_source != nullptr);
    connect(pageSetup, &QAction::triggered, this, [this] { setUpPage(false); });
    connect(addAction(bar, QStringLiteral("printOffset"), QStringLiteral("打印偏移...")), &QAction::triggered,
            this, [this] { setUpPage(true); });

    auto *exportMenu = new QMenu(this);
    const std::pair<Export, const char *> exports[] = {{Export::Pdf, "PDF"}, {Export::Png, "PNG"},
                                                       {Export::Jpeg, "JPEG"}, {Export::Excel, "Excel"}};
    for (const auto &[format, name] : exports) {
        QAction *action = exportMenu->addAction(QStringLiteral("导出 %1...").arg(QLatin1String(name)));
        action->setObjectName(QStringLiteral("export") + QLatin1String(name));
        // format is copied into the capture because a structured binding cannot be captured
        // directly in C++17.
        connect(action, &QAction::triggered, this, [this, format = format] { exportAs(format); });
    }
    auto *exportButton = new QToolButton;
    exportButton->setText(QStringLiteral("导出"));
    exportButton->setMenu(exportMenu);
    exportButton->setPopupMode(QToolButton::InstantPopup);
    bar->addWidget(exportButton);
    bar->addSeparator();
    addZoomActions(bar);
    bar->addSeparator();
    addPageActions(bar);
    bar->addSeparator();
    connect(addAction(bar, QStringLiteral("close"), QStringLiteral("关闭")), &QAction::triggered, this,
            &QDialog::reject);

    // Keeps the zoom label current whenever the zoom changes.
    connect(m_paper, &PaperWidget::zoomChanged, this, &PreviewWindow::showStatus);
    // Opens at true size, as the report component is set up to.
    m_view->setZoom(1);
    // Runs after every action exists, because showStatus looks them up by object name.
    showPage(0);
}

QAction *PreviewWindow::addAction(QToolBar *bar, const QString &name, const QString &text, const QKeySequence &key)
{
    QAction *action = bar->addAction(text);
    // showStatus finds the page actions by these names.
    action->setObjectName(name);
    action->setShortcut(key);
    return action;
}

void PreviewWindow::addZoomActions(QToolBar *bar)
{
    connect(addAction(bar, QStringLiteral("fitWidth"), QStringLiteral("页宽")), &QAction::triggered, this,
            [this] { m_view->setFit(PaperScrollArea::Fit::Width); });
    connect(addAction(bar, QStringLiteral("fitPage"), QStringLiteral("整页")), &QAction::triggered, this,
            [this] { m_view->setFit(PaperScrollArea::Fit::Page); });
    connect(addAction(bar, QStringLiteral("actualSize"), QStringLiteral("100%")), &QAction::triggered, this,
            [this] { m_view->setZoom(1); });
    connect(addAction(bar, QStringLiteral("zoomIn"), QStringLiteral("放大"), QKeySequence::ZoomIn),
            &QAction::triggered, m_view, &PaperScrollArea::zoomIn);
    connect(addAction(bar, QStringLiteral("zoomOut"), QStringLiteral("缩小"), QKeySequence::ZoomOut),
            &QAction::triggered, m_view, &PaperScrollArea::zoomOut);
    m_zoomLabel = new QLabel;
    m_zoomLabel->setMinimumWidth(48);
    m_zoomLabel->setAlignment(Qt::AlignCenter);
    bar->addWidget(m_zoomLabel);
}

void PreviewWindow::addPageActions(QToolBar *bar)
{
    connect(addAction(bar, QStringLiteral("firstPage"), QStringLiteral("首页")), &QAction::triggered, this,
            [this] { setCurrentPage(0); });
    connect(addAction(bar, QStringLiteral("previousPage"), QStringLiteral("上一页"), QKeySequence::MoveToPreviousPage),
            &QAction::triggered, this, [this] { setCurrentPage(m_current - 1); });
    m_pageLabel = new QLabel;
    m_pageLabel->setAlignment(Qt::AlignCenter);
    m_pageLabel->setMinimumWidth(90);
    bar->addWidget(m_pageLabel);
    connect(addAction(bar, QStringLiteral("nextPage"), QStringLiteral("下一页"), QKeySequence::MoveToNextPage),
            &QAction::triggered, this, [this] { setCurrentPage(m_current + 1); });
    connect(addAction(bar, QStringLiteral("lastPage"), QStringLiteral("末页")), &QAction::triggered, this,
            [this] { setCurrentPage(pageCount() - 1); });
}

void PreviewWindow::setCurrentPage(int page)
{
    // Navigation from the buttons runs inside guarded; build calls showPage directly.
    guarded([&] { showPage(page); });
}

void PreviewWindow::showPage(int page)
{
    // Out-of-range requests stay at the ends: Previous on the first page shows it again.
    const int index = qBound(0, page, pageCount() - 1);
    // The page is fetched before m_current and m_shown change, so a fetch that throws leaves both
    // on the old page.
    Report shown = m_pages->page(index);
    m_current = index;
    m_shown = std::move(shown);
    m_paper->setPage(&m_shown);
    // The new page may have a different paper size, so a fitted zoom is computed again.
    m_view->refit();
    showStatus();
}

void PreviewWindow::showStatus()
{
    m_pageLabel->setText(QStringLiteral("第 %1 / %2 页").arg(m_current + 1).arg(pageCount()));
    m_zoomLabel->setText(QStringLiteral("%1%").arg(qRound(m_paper->zoom() * 100)));
    // Navigation is disabled at the ends of the page list.
    findChild<QAction *>(QStringLiteral("firstPage"))->setEnabled(m_current > 0);
    findChild<QAction *>(QStringLiteral("previousPage"))->setEnabled(m_current > 0);
    findChild<QAction *>(QStringLiteral("nextPage"))->setEnabled(m_current + 1 < pageCount());
    findChild<QAction *>(QStringLiteral("lastPage"))->setEnabled(m_current + 1 < pageCount());
}

bool PreviewWindow::choosePrinter(QPrinter &printer, bool pageRange)
{
    // The printer takes the shown page's setup before the dialog opens, so the dialog starts from
    // it.
    ReportPrinter::setUp(printer, m_shown.pageSetup());
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(QStringLiteral("打印"));
    if (pageRange) {
        dialog.setMinMax(1, pageCount());
        dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    }
    return dialog.exec() == QDialog::Accepted;
}

void PreviewWindow::print()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(printer, true))
        return;
    guarded([&] {
        int from = 1, to = pageCount();
        // A fromPage of 0 means no range was chosen; a range is clamped to the pages there are, so
        // 2–99 on a five-page report prints 2–5.
        if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
            from = qBound(1, printer.fromPage(), pageCount());
            to = qBound(from, printer.toPage(), pageCount());
        }
        // range takes zero-based first and last indexes, both included.
        const QList<Report> pages = m_pages->range(from - 1, to - 1);
        ReportPrinter::print(pages, printer);
        m_status->setText(QStringLiteral("已打印 %1 页。").arg(pages.size()));
    });
}

void PreviewWindow::printCalibration()
{
    QPrinter printer(QPrinter::HighResolution);
    if (!choosePrinter(printer, false))
        return;
    guarded([&] {
        // Only the shown page is used for the calibration print.
        ReportPrinter::printCalibration(m_shown, printer);
        m_status->setText(QStringLiteral("已打印校准页。"));
    });
}

void PreviewWindow::setUpPage(bool offsetFirst)
{
    PageSettingsDialog dialog(m_shown.pageSetup(), m_shown.printOffsets(), this);
    // Without a source only the offsets can be changed.
    dialog.setPaperEditable(m_source != nullptr);
    if (offsetFirst)
        dialog.showOffsetFor(printerFor(m_shown.pageSetup()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The dialog's values are applied only when it was accepted.
    guarded([&] { keepPageSettings(dialog.pageSetup(), dialog.printOffsets()); });
}

void PreviewWindow::keepPageSettings(const PageSetup &page, const PrintOffsets &offsets)
{
    if (m_source)
        m_pages->setPageSetup(page);
    m_pages->setPrintOffsets(offsets);
    // m_shown is a copy taken before the change, so it is adjusted again.
    m_pages->adjust(m_shown);
    // The paper may have changed size, so the widget is resized and refitted.
    m_paper->updatePaperSize();
    m_view->refit();
    m_paper->update();
    if (!m_source)
        return;
    // The caller's report takes the new settings as well.
    m_source->pageSetup() = page;
    m_source->printOffsets() = offsets;
    const QString path = m_source->fileName();
    if (path.isEmpty())
        return;
    // Only the page settings go into the file; the rest of it stays as it is.
    Report stored = QFileInfo::exists(path) ? TemplateFile::read(path) : *m_source;
    // When the file does not exist, the whole source report is written with the new settings.
    stored.pageSetup() = page;
    stored.printOffsets() = offsets;
    TemplateFile::write(stored, path);
    // Shown only after the write returns.
    m_status->setText(QStringLiteral("页面设置已保存到 %1。").arg(QDir::toNativeSeparators(path)));
}

QString PreviewWindow::exportStart(const QString &suffix) const
{
    // A template file gives its base name, so orders.tpl offers orders.pdf; without one a fixed
    // default name is used.
    QString base = m_source ? QFileInfo(m_source->fileName()).completeBaseName() : QString();
    if (base.isEmpty())
        base = QStringLiteral("报表");
    return QDir(lastExportFolder()).filePath(base + u'.' + suffix);
}

void PreviewWindow::exportAs(Export format)
{
    struct Kind
    {
        const char *title;
        const char *filter;
        const char *suffix;
    };
    // Rows must follow the order of Export's values, since kinds[int(format)] indexes them.
    static const Kind kinds[] = {
        {"导出 PDF", "PDF 文件 (*.pdf)", "pdf"},
        {"导出 PNG 图片", "PNG 图片 (*.png)", "png"},
        {"导出 JPEG 图片", "JPEG 图片 (*.jpg *.jpeg)", "jpg"},
        {"导出 Excel", "Excel 工作簿 (*.xlsx)", "xlsx"},
    };
    const Kind &kind = kinds[int(format)];
    const QString suffix = QLatin1String(kind.suffix);
    const auto chosen = Prompter::instance().saveFileName(QString::fromUtf8(kind.title),
                                                          QString::fromUtf8(kind.filter), exportStart(suffix));
    // A cancelled file dialog exports nothing.
    if (!chosen)
        return;
    QString path = *chosen;
    // The suffix is added only when none was typed: report becomes report.pdf, while a.txt is kept
    // as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + suffix;
    guarded([&] {
        switch (format) {
        case Export::Pdf: exportPdf(path); break;
        case Export::Png:
        // PNG and JPEG go through the same call; only the chosen path tells them apart.
        case Export::Jpeg: ImageExporter::write(m_pages->range(0, pageCount() - 1), path, kImageDpi); break;
        case Export::Excel: XlsxExporter::write(m_pages->range(0, pageCount() - 1), path); break;
        }
        // The folder is remembered only after the export returns, so a failed export leaves the
        // next offer unchanged.
        lastExportFolder() = QFileInfo(path).absolutePath();
        m_status->setText(QStringLiteral("已导出到 %1。").arg(QDir::toNativeSeparators(path)));
    });
}

void PreviewWindow::exportPdf(const QString &path)
{
    // A long report takes a while: the pages written so far show, and the window waits.
    QProgressDialog progress(QStringLiteral("正在导出 PDF..."), QString(), 0, pageCount(), this);
    progress.setWindowTitle(QStringLiteral("导出 PDF"));
    progress.setWindowModality(Qt::WindowModal);
    // The progress window appears only once an export lasts half a second, and being window-modal
    // it blocks this window meanwhile.
    progress.setMinimumDuration(500);
    // The callback receives the number of pages written so far.
    PdfExporter::write(*m_pages, path, [&progress](int written) { progress.setValue(written); });
}

} // namespace vexa

#pragma once

#include "report.h"

#include <QDialog>
#include <QList>

#include <memory>

class QAction;
class QLabel;
class QPrinter;
class QToolBar;

namespace vexa {

class AdjustedPages;
class PaperScrollArea;
class PaperWidget;
class ReportPages;

// The preview of filled report pages, from which the operator prints (print
// dialog, the template's offset for the chosen printer), prints the
// calibration page, sets up the page and the print offsets, and exports to
// PDF, PNG, JPEG and Excel. Failures are shown in the window; the pages and
// the window stay as they were. Only the page shown is laid out; printing
// and exports lay out the pages they need.
class PreviewWindow : public QDialog
{
    Q_OBJECT

public:
    // Page settings changed here go into report and are kept in its file.
    explicit PreviewWindow(Report &report, QWidget *parent = nullptr);
    // Pages laid out elsewhere (grid reports): their paper is fixed, print
    // offsets hold for this preview only.
    explicit PreviewWindow(QList<Report> pages, QWidget *parent = nullptr);
    // Pages laid out as they are shown (long grid reports). Throws
    // vexa::Error when the first page cannot be laid out.
    explicit PreviewWindow(std::shared_ptr<const ReportPages> pages, QWidget *parent = nullptr);
    ~PreviewWindow() override;

    int pageCount() const;
    int currentPage() const { return m_current; }
    // A page that cannot be laid out is reported and the shown page stays.
    void setCurrentPage(int page);
    PaperScrollArea *view() const { return m_view; }

    // Resolution of PNG and JPEG exports.
    static constexpr double kImageDpi = 300;

private:
    enum class Export { Pdf, Png, Jpeg, Excel };

    void build();
    void addPageActions(QToolBar *bar);
    void addZoomActions(QToolBar *bar);
    QAction *addAction(QToolBar *bar, const QString &name, const QString &text, const QKeySequence &key = {});
    void showPage(int page);
    void showStatus();

    void print();
    void printCalibration();
    // Asks for a printer set up for the pages; false when the operator cancels.
    bool choosePrinter(QPrinter &printer, bool pageRange);
    void setUpPage(bool offsetFirst);
    void keepPageSettings(const PageSetup &page, const PrintOffsets &offsets);
    void exportAs(Export format);
    void exportPdf(const QString &path);
    QString exportStart(const QString &suffix) const;

    Report *m_source = nullptr;
    // The pages with the page settings made in this window.
    std::unique_ptr<AdjustedPages> m_pages;
    Report m_shown;
    int m_current = 0;
    PaperWidget *m_paper = nullptr;
    PaperScrollArea *m_view = nullptr;
    QLabel *m_pageLabel = nullptr;
    QLabel *m_zoomLabel = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace vexa

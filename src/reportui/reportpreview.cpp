/*
 * Every show overload installs the report font substitutions and runs a maximized modal
 * PreviewWindow; showModally forwards its argument unchanged, so the report reference, the page
 * list or the moved shared pages reach the matching PreviewWindow constructor.
 */
#include "reportpreview.h"

#include "previewwindow.h"
#include "reportfonts.h"

namespace vexa {

namespace {

template<typename Pages>
void showModally(Pages &&pages, QWidget *parent)
{
    ReportFonts::installSubstitutions();
    PreviewWindow window(std::forward<Pages>(pages), parent);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

} // namespace

void ReportPreview::show(Report &report, QWidget *parent)
{
    showModally(report, parent);
}

void ReportPreview::show(const QList<Report> &pages, QWidget *parent)
{
    showModally(pages, parent);
}

void ReportPreview::show(std::shared_ptr<const ReportPages> pages, QWidget *parent)
{
    showModally(std::move(pages), parent);
}

} // namespace vexa

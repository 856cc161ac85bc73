/*
 * Shows a maximised preview of one filled report or of a list of pages, and returns once the
 * window's exec() returns. Both overloads first install the font substitutions so the preview
 * measures text as the other outputs do.
 */
#include "reportpreview.h"

#include "previewwindow.h"
#include "reportfonts.h"

namespace vexa {

void ReportPreview::show(Report &report, QWidget *parent)
{
    ReportFonts::installSubstitutions();
    PreviewWindow window(report, parent);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

void ReportPreview::show(const QList<Report> &pages, QWidget *parent)
{
    ReportFonts::installSubstitutions();
    PreviewWindow window(pages, parent);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

} // namespace vexa

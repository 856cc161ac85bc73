/*
 * Installs the report font substitutions, then runs the designer window maximized and modal until
 * it closes.
 */
#include "reportdesigner.h"

#include "designerwindow.h"
#include "reportfonts.h"

namespace vexa {

void ReportDesigner::design(Report &report, QWidget *parent)
{
    ReportFonts::installSubstitutions();
    DesignerWindow window(report, parent);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

} // namespace vexa

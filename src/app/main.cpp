#include "appearance.h"
#include "mainwindow.h"
#include "programwindows.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The application title, shown on the task bar and on failure messages.
    QApplication::setApplicationName(QStringLiteral("澄枫打印管理软件 V3.6专业版"));
    vexa::applyAppearance(app);

    vexa::ProgramWindows windows;
    // Without a window manager, maximising does nothing: start at the full screen's size.
    windows.form1->setGeometry(app.primaryScreen()->availableGeometry());
    windows.form1->showMaximized();
    return app.exec();
}

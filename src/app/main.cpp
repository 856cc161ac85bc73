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
    // Un-maximised, the window fits the screen with room for its title bar.
    const QRect screen = app.primaryScreen()->availableGeometry();
    QRect normal(QPoint(), screen.size() * 0.9);
    normal.moveCenter(screen.center());
    windows.form1->setGeometry(normal);
    windows.form1->showMaximized();
    return app.exec();
}

#pragma once

#include "mainwindow.h"
#include "programwindows.h"
#include "scriptedprompter.h"
#include "tempprogramfolder.h"

#include <QApplication>
#include <QDialog>
#include <QSqlQuery>
#include <QTimer>

#include <functional>
#include <memory>

namespace vexa {

// The program as start-up leaves it, before anything is shown: every window
// created in a fresh program folder, with a scripted prompter answering.
struct RunningProgram
{
    TempProgramFolder folder;
    ScriptedPrompter prompter;
    std::unique_ptr<ProgramWindows> windows = std::make_unique<ProgramWindows>();

    MainWindow &main() { return *windows->form1; }
    SharedDatasets &data() { return windows->form1->data(); }
    // The single number a query returns, or -1.
    int count(const QString &sql)
    {
        QSqlQuery q = data().cnn.exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }
};

// Answers the next modal window by recording its name and closing it.
inline void closeNextModal(QString *seen, const std::function<void(QDialog *)> &act = {})
{
    QTimer::singleShot(0, [seen, act] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        *seen = dialog->objectName();
        if (act)
            act(dialog);
        else
            dialog->reject();
    });
}

} // namespace vexa

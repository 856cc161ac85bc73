#pragma once

#include "mainwindow.h"
#include "programwindows.h"
#include "scriptedprompter.h"
#include "tempprogramfolder.h"

#include <QSqlQuery>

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

} // namespace vexa

/*
 * Finds the program folder, preferring VEXA_HOME, and builds paths to files inside it.
 */
#include "programfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace vexa {

QString ProgramFolder::path()
{
    const QString home = qEnvironmentVariable("VEXA_HOME");
    // A relative VEXA_HOME is made absolute against the current directory.
    if (!home.isEmpty())
        return QDir(home).absolutePath();
    return QCoreApplication::applicationDirPath();
}

QString ProgramFolder::file(const QString &name)
{
    return QDir(path()).filePath(name);
}

} // namespace vexa

#include "commands.h"

#include "error.h"
#include "shareddatasets.h"

#include <QDir>

namespace vexa::cli {

// init [DIR]: creates the program folder's database, or says it is already there.
int initCommand(const QStringList &args, QTextStream &out)
{
    if (args.size() > 1)
        throw Error(QStringLiteral("usage: vexa-cli init [DIR]"));
    if (args.size() == 1)
        qputenv("VEXA_HOME", QDir(args.first()).absolutePath().toUtf8());
    SharedDatasets data;
    const Database::Opened opened = data.openDatabase();
    const QString file = QDir::toNativeSeparators(SharedDatasets::databaseFile());
    if (opened == Database::Opened::Created)
        out << "created " << file << '\n';
    else
        out << "already present, unchanged: " << file << '\n';
    return 0;
}

} // namespace vexa::cli

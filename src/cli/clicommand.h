#pragma once

#include <QStringList>
#include <QTextStream>

namespace vexa::cli {

// One sub-command of vexa-cli. It writes its result to out and throws
// vexa::Error for bad input, which main() reports on stderr with exit status 2.
struct Command
{
    const char *name;
    const char *usage;
    int (*run)(const QStringList &args, QTextStream &out);
};

} // namespace vexa::cli

#pragma once

#include <QStringList>
#include <QTextStream>

// The sub-commands of vexa-cli, one function each.
namespace vexa::cli {

int runInit(const QStringList &args, QTextStream &out);


} // namespace vexa::cli

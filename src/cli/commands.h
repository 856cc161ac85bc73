#pragma once

#include <QStringList>
#include <QTextStream>

// The sub-commands of vexa-cli, one function each.
namespace vexa::cli {

// Fills a template from the command line and writes it as PDF or PNG.
int render(const QStringList &args, QTextStream &out);
// Writes the reference invoice layout, or with --shipped the four invoice templates.
int referenceTemplate(const QStringList &args, QTextStream &out);

} // namespace vexa::cli

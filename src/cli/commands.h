#pragma once

#include <QStringList>
#include <QTextStream>

// The sub-commands of vexa-cli, one function each.
namespace vexa::cli {

int initCommand(const QStringList &args, QTextStream &out);
int capitalsCommand(const QStringList &args, QTextStream &out);
int checkcodeCommand(const QStringList &args, QTextStream &out);
int lineCommand(const QStringList &args, QTextStream &out);
int totalCommand(const QStringList &args, QTextStream &out);
int calcCommand(const QStringList &args, QTextStream &out);
// Fills a template from the command line and writes it as PDF or PNG.
int renderCommand(const QStringList &args, QTextStream &out);
// Writes the reference invoice layout, or with --shipped the four invoice templates.
int referenceTemplateCommand(const QStringList &args, QTextStream &out);
// Imports a sheet into the buyers, sellers, goods or an invoice's lines.
int importCommand(const QStringList &args, QTextStream &out);

} // namespace vexa::cli

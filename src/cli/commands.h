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
// Writes the reference invoice layout, or with --shipped the four invoice templates
// and the sales lists.
int referenceTemplateCommand(const QStringList &args, QTextStream &out);
// Lists the headers the browser's search finds for a text, or counts them.
int searchCommand(const QStringList &args, QTextStream &out);
// New, copy or delete a whole invoice, as the main window's toolbar does.
int invoiceCommand(const QStringList &args, QTextStream &out);
// A collection report (all or unpaid invoices) as PDF or CSV.
int reportCommand(const QStringList &args, QTextStream &out);
// Prints invoices through an invoice template to PDF or PNG, as the print menu does.
int printCommand(const QStringList &args, QTextStream &out);
// Imports a sheet into the buyers, sellers, goods or an invoice's lines.
int importCommand(const QStringList &args, QTextStream &out);

} // namespace vexa::cli

#pragma once

#include "error.h"
#include "invoiceprintassembly.h"
#include "report.h"

#include <optional>

namespace vexa {

class SharedDatasets;

// A template file that is not there, apart from other failures so that the
// caller can offer to restore a shipped one.
class MissingTemplateError : public Error
{
public:
    explicit MissingTemplateError(const QString &path);
    const QString &path() const { return m_path; }

private:
    QString m_path;
};

// The steps every invoice print runs before its preview, designer or export:
// fill the line buffer, load the template, fill it, apply the background.
class InvoicePrintJob
{
public:
    explicit InvoicePrintJob(SharedDatasets &data);

    // A template file by name in the program folder, or a path. Throws
    // MissingTemplateError when there is no such file, vexa::Error when it is damaged.
    static Report loadTemplate(const QString &fileOrPath);
    // A bare file name is one of the program folder's templates.
    static QString templatePath(const QString &fileOrPath);

    // The current invoice in a copy of a loaded template; the copy keeps the
    // template's file name, so the designer saves to it.
    Report assemble(const Report &loadedTemplate);
    Report assemble(const QString &fileOrPath) { return assemble(loadTemplate(fileOrPath)); }

    // What to tell the operator before a preview of an invoice with more
    // lines than the form holds; nothing for up to eight lines.
    std::optional<QString> overflowWarning() const;

    const PrintLineBuffer &buffer() const { return m_assembly.buffer(); }

private:
    SharedDatasets &m_data;
    InvoicePrintAssembly m_assembly;
};

} // namespace vexa

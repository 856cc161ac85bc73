/*
 * Prepares an invoice print: it resolves and loads a template file, then fills the assembly's line
 * buffer, copies the template and fills it and its background. A missing file gets its own error
 * type.
 */
#include "invoiceprintjob.h"

#include "programfolder.h"
#include "report.h"
#include "shareddatasets.h"

#include <QFileInfo>

namespace vexa {

MissingTemplateError::MissingTemplateError(const QString &path)
    : Error(QStringLiteral("找不到发票模板文件 %1。").arg(path)), m_path(path)
{
}

InvoicePrintJob::InvoicePrintJob(SharedDatasets &data) : m_data(data), m_assembly(data)
{
}

QString InvoicePrintJob::templatePath(const QString &fileOrPath)
{
    // Only a forward slash marks a path; anything else, backslashes included, is looked up in the
    // program folder.
    return fileOrPath.contains(u'/') ? fileOrPath : ProgramFolder::file(fileOrPath);
}

Report InvoicePrintJob::loadTemplate(const QString &fileOrPath)
{
    const QString path = templatePath(fileOrPath);
    if (!QFileInfo(path).isFile())
        throw MissingTemplateError(path);
    Report report;
    report.load(path);
    return report;
}

Report InvoicePrintJob::assemble(const Report &loadedTemplate)
{
    // fpdzqry is opened here because ApplyBackgroundPicture reads the picture path from it.
    if (!m_data.fpdzqry.isOpen())
        m_data.fpdzqry.open();
    m_assembly.FillPrintLineBuffer();
    Report report = loadedTemplate;
    report.fill().clear();
    m_assembly.FillInvoiceReport(report);
    m_assembly.ApplyBackgroundPicture(report);
    return report;
}

std::optional<QString> InvoicePrintJob::overflowWarning() const
{
    const int lines = buffer().lineCount;
    if (lines <= PrintLineBuffer::kSlots)
        return std::nullopt;
    return QStringLiteral("本发票共有%1行货物，发票上只打印前8行，其余请打印销货清单。").arg(lines);
}

} // namespace vexa

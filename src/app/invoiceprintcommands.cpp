#include "invoiceprintcommands.h"

#include "errorguard.h"
#include "invoiceprintjob.h"
#include "invoicetemplates.h"
#include "prompter.h"
#include "reportdesigner.h"
#include "reportpreview.h"

namespace vexa {

InvoicePrintCommands::InvoicePrintCommands(SharedDatasets &data, QWidget *parent)
    : preview([](Report &report, QWidget *p) { ReportPreview::show(report, p); }),
      designer([](Report &report, QWidget *p) { ReportDesigner::design(report, p); }),
      m_data(data),
      m_parent(parent)
{
}

std::optional<Report> InvoicePrintCommands::loadTemplate(const QString &templateFile) const
{
    try {
        return InvoicePrintJob::loadTemplate(templateFile);
    } catch (const MissingTemplateError &e) {
        // Without its template a command would print an empty page; the
        // shipped one can be written again. No ends the command.
        if (!Prompter::instance().ask(e.message() + QStringLiteral("\n要恢复程序自带的模板并继续吗？"),
                                      QStringLiteral("提示信息")))
            return std::nullopt;
        InvoiceTemplates::restore(e.path());
        return InvoicePrintJob::loadTemplate(templateFile);
    }
}

void InvoicePrintCommands::run(const QString &templateFile, End end)
{
    std::optional<QString> warning;
    bool filled = false;
    guarded([&] {
        const std::optional<Report> loaded = loadTemplate(templateFile);
        if (!loaded)
            return;
        InvoicePrintJob job(m_data);
        m_fpprn = job.assemble(*loaded);
        warning = job.overflowWarning();
        filled = true;
    });
    if (!filled)
        return;
    if (end == End::Designer) {
        designer(m_fpprn, m_parent);
        return;
    }
    if (warning)
        Prompter::instance().inform(*warning, QStringLiteral("提示信息"), Prompter::Icon::Information);
    preview(m_fpprn, m_parent);
}

} // namespace vexa

/*
 * Runs the print menu's commands. run checks that the template is in the program folder, offering
 * to restore it, assembles the current invoice with InvoicePrintJob into m_fpprn, and opens the
 * designer or the preview. printSalesList does the same for a sales list with a template written
 * from SalesList::build. The windows are std::function members set to ReportPreview and
 * ReportDesigner by default, so they can be replaced.
 */
#include "invoiceprintcommands.h"

#include "errorguard.h"
#include "gridreportfile.h"
#include "invoiceprintjob.h"
#include "invoicetemplates.h"
#include "programfolder.h"
#include "prompter.h"
#include "reportdesigner.h"
#include "reportpreview.h"
#include "saleslist.h"

#include <QFileInfo>

namespace vexa {

InvoicePrintCommands::InvoicePrintCommands(SharedDatasets &data, QWidget *parent)
    : preview([](Report &report, QWidget *p) { ReportPreview::show(report, p); }),
      designer([](Report &report, QWidget *p) { ReportDesigner::design(report, p); }),
      listPreview([](const QList<Report> &pages, QWidget *p) { ReportPreview::show(pages, p); }),
      m_data(data),
      m_parent(parent)
{
}

bool InvoicePrintCommands::ensureTemplate(const QString &path, const std::function<void(const QString &)> &restore)
{
    if (QFileInfo(path).isFile())
        return true;
    // Without its template a command would print an empty page; the shipped
    // one can be written again. No ends the command.
    if (!Prompter::instance().ask(QStringLiteral("找不到模板文件 %1。\n要恢复程序自带的模板并继续吗？").arg(path),
                                  QStringLiteral("提示信息")))
        return false;
    // The restore result is not checked again; once the operator agrees the command goes on.
    restore(path);
    return true;
}

void InvoicePrintCommands::run(const QString &templateFile, End end)
{
    // filled becomes true only when the template is ready and assembly returned, so a declined
    // restore or a failure opens no window.
    std::optional<QString> warning;
    bool filled = false;
    guarded([&] {
        if (!ensureTemplate(ProgramFolder::file(templateFile), &InvoiceTemplates::restore))
            return;
        InvoicePrintJob job(m_data);
        m_fpprn = job.assemble(templateFile);
        warning = job.overflowWarning();
        filled = true;
    });
    if (!filled)
        return;
    // The designer opens without the overflow warning, which only the preview path shows.
    if (end == End::Designer) {
        designer(m_fpprn, m_parent);
        return;
    }
    if (warning)
        Prompter::instance().inform(*warning, QStringLiteral("提示信息"), Prompter::Icon::Information);
    preview(m_fpprn, m_parent);
}

void InvoicePrintCommands::printSalesList(SalesListKind kind)
{
    QList<Report> pages;
    // A declined restore or a failure leaves pages empty, so no preview opens.
    const bool laidOut = guarded([&] {
        const QString path = ProgramFolder::file(SalesList::fileName(kind));
        // A missing template is rebuilt for this kind with SalesList::build and written to the
        // same path.
        const auto restore = [kind](const QString &file) { GridReportFile::write(SalesList::build(kind), file); };
        if (ensureTemplate(path, restore))
            pages = SalesList::pages(GridReportFile::read(path), m_data);
    });
    if (laidOut && !pages.isEmpty())
        listPreview(pages, m_parent);
}

} // namespace vexa

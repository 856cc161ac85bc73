/*
 * Wires the "导入货物" command to the shared datasets and the chooser hwopd.
 */
#include "lineimportaction.h"

#include "lineimport.h"
#include "prompter.h"
#include "shareddatasets.h"

namespace vexa {

LineImportAction::LineImportAction(SharedDatasets &data, QProgressBar *pgb)
    : hwopd(QStringLiteral("导入货物"), pgb), m_data(data)
{
}

void LineImportAction::run()
{
    if (m_data.titleqry.isEditing())
        m_data.titleqry.post();
    // A closed header dataset is treated like a header without a cid: nothing is imported.
    const QVariant cid = m_data.titleqry.isOpen() ? m_data.titleqry.value(QStringLiteral("cid")) : QVariant();
    if (cid.isNull()) {
        Prompter::instance().inform(QStringLiteral("还没有发票，无法导入货物；请先增加一张发票。"), QStringLiteral("提示信息"),
                                    Prompter::Icon::Information);
    } else if (const std::optional<QString> file = hwopd.choose()) {
        hwopd.importWithProgress([&](const ImportSheet::Progress &progress) {
            return LineImport::run(m_data.cnn, *file, cid.toLongLong(), progress);
        });
    }
    // The lines are re-read on every path, also after a cancelled chooser or the no-invoice
    // message.
    m_data.detailqry.refresh();
}

} // namespace vexa

/*
 * One swap serves as both redo and undo. The stored page setup and offsets trade places with the
 * report's, so after each call the command holds the state to go back to.
 */
#include "changepage.h"

#include "designdocument.h"

namespace vexa {

ChangePage::ChangePage(DesignDocument *document, const PageSetup &page, const PrintOffsets &offsets)
    : QUndoCommand(QStringLiteral("页面设置")), m_document(document), m_page(page), m_offsets(offsets)
{
}

void ChangePage::swap()
{
    Report &report = m_document->report();
    std::swap(report.pageSetup(), m_page);
    std::swap(report.printOffsets(), m_offsets);
    m_document->emitChanged();
}

} // namespace vexa

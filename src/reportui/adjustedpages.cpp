/*
 * Copies each page from the wrapped source, then overwrites its page setup and print offsets with
 * whichever the preview has set. Unset ones leave the page's own values.
 */
#include "adjustedpages.h"

namespace vexa {

Report AdjustedPages::page(int index) const
{
    Report page = m_pages->page(index);
    adjust(page);
    return page;
}

void AdjustedPages::adjust(Report &page) const
{
    if (m_pageSetup)
        page.pageSetup() = *m_pageSetup;
    if (m_printOffsets)
        page.printOffsets() = *m_printOffsets;
}

} // namespace vexa

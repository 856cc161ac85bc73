/*
 * Sets up a grid report's pages, which are built only when asked for, and counts them once when
 * constructed.
 */
#include "gridreportpages.h"

#include "gridrowsource.h"

namespace vexa {

// m_count is declared after m_builder and m_rows, so both are set before pageCount reads them.
GridReportPages::GridReportPages(const GridReportBuilder &builder, std::shared_ptr<const GridRowSource> rows)
    : m_builder(builder), m_rows(std::move(rows)), m_count(m_builder.pageCount(*m_rows))
{
}

} // namespace vexa

#pragma once

#include "gridreportbuilder.h"
#include "reportpages.h"

#include <memory>

namespace vexa {

class GridRowSource;

// A grid report's pages over a row source, each laid out when asked for; the
// page count is known at once from the number of rows.
class GridReportPages : public ReportPages
{
public:
    // Throws vexa::Error as GridReportBuilder::build does.
    GridReportPages(const GridReportBuilder &builder, std::shared_ptr<const GridRowSource> rows);

    int count() const override { return m_count; }
    Report page(int index) const override { return m_builder.page(*m_rows, index); }

private:
    GridReportBuilder m_builder;
    std::shared_ptr<const GridRowSource> m_rows;
    int m_count = 0;
};

} // namespace vexa

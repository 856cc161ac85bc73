#pragma once

#include "pagesetup.h"
#include "printoffsets.h"
#include "reportpages.h"

#include <memory>
#include <optional>

namespace vexa {

// A report's pages with the page settings made in the preview laid over each
// page as it is laid out: the paper (where the operator may change it) and
// the print offsets.
class AdjustedPages : public ReportPages
{
public:
    explicit AdjustedPages(std::shared_ptr<const ReportPages> pages) : m_pages(std::move(pages)) {}

    int count() const override { return m_pages->count(); }
    Report page(int index) const override;

    void setPageSetup(const PageSetup &page) { m_pageSetup = page; }
    void setPrintOffsets(const PrintOffsets &offsets) { m_printOffsets = offsets; }
    // Lays the settings over a page laid out before they changed.
    void adjust(Report &page) const;

private:
    std::shared_ptr<const ReportPages> m_pages;
    std::optional<PageSetup> m_pageSetup;
    std::optional<PrintOffsets> m_printOffsets;
};

} // namespace vexa

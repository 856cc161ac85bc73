#pragma once

#include "report.h"

#include <QList>

namespace vexa {

// The pages of a report, each laid out when it is asked for: a viewer shows
// one page of a long report without laying out the others.
class ReportPages
{
public:
    virtual ~ReportPages() = default;
    virtual int count() const = 0;
    // Throws vexa::Error when the page cannot be laid out.
    virtual Report page(int index) const = 0;

    // Pages first..last (from 0, both included), for printing and exports.
    QList<Report> range(int first, int last) const;
};

// Pages laid out beforehand.
class ReportPageList : public ReportPages
{
public:
    explicit ReportPageList(QList<Report> pages) : m_pages(std::move(pages)) {}

    int count() const override { return int(m_pages.size()); }
    Report page(int index) const override { return m_pages.at(index); }

private:
    QList<Report> m_pages;
};

} // namespace vexa

/*
 * Collects pages first..last by calling page() for each index in turn; when last comes before
 * first, the list is empty.
 */
#include "reportpages.h"

namespace vexa {

QList<Report> ReportPages::range(int first, int last) const
{
    QList<Report> pages;
    pages.reserve(qMax(0, last - first + 1));
    for (int index = first; index <= last; ++index)
        pages.append(page(index));
    return pages;
}

} // namespace vexa

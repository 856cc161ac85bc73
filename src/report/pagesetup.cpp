/*
 * Converts the stored paper choice to Qt page sizes and layouts and back.
 */
#include "pagesetup.h"

namespace vexa {

QPageSize PageSetup::pageSize() const
{
    // ExactMatch keeps the custom millimetre size instead of snapping it to a nearby standard
    // size.
    if (paper == QPageSize::Custom)
        return QPageSize(customSizeMm, QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    return QPageSize(paper);
}

QSizeF PageSetup::paperSizeMm() const
{
    const QSizeF size = pageSize().size(QPageSize::Millimeter);
    // Landscape swaps the sides, so A4 becomes 297 x 210 mm.
    return orientation == QPageLayout::Landscape ? size.transposed() : size;
}

QPageLayout PageSetup::pageLayout() const
{
    return QPageLayout(pageSize(), orientation, QMarginsF(), QPageLayout::Millimeter);
}

void PageSetup::setFromPageLayout(const QPageLayout &layout)
{
    const QPageSize size = layout.pageSize();
    paper = size.id();
    // A standard size clears customSizeMm, so setups with the same paper compare equal.
    customSizeMm = paper == QPageSize::Custom ? size.size(QPageSize::Millimeter) : QSizeF();
    orientation = layout.orientation();
    // Unlike pageLayout(), this also reads the layout's margins back, in mm.
    marginsMm = layout.margins(QPageLayout::Millimeter);
}

} // namespace vexa

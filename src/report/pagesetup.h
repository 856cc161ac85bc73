#pragma once

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QSizeF>
#include <QString>

namespace vexa {

// The paper a report is laid out for, kept with the template so that a page
// set up once stays set up. Margins are in mm; objects are placed relative to
// the top-left margin corner.
struct PageSetup
{
    QPageSize::PageSizeId paper = QPageSize::A4;
    QSizeF customSizeMm;  // width x height as fed, used when paper is Custom
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsMm{10, 10, 10, 10};
    QString printerName;  // the printer to use; empty for the system default

    // The paper as drawn on: width x height in mm after the orientation.
    QSizeF paperSizeMm() const;
    QPageSize pageSize() const;
    // The page layout for a device; margins are left to the renderer.
    QPageLayout pageLayout() const;
    // Takes paper and orientation from a device's layout (page setup dialog).
    void setFromPageLayout(const QPageLayout &layout);

    bool operator==(const PageSetup &) const = default;
};

} // namespace vexa

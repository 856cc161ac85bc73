#pragma once

#include "pagesetup.h"
#include "reportobject.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace vexa {

// One column of a grid report, bound by name to a field of the row source.
// (Named apart from the data grid's GridColumn: both live in namespace vexa
// and a program links the two.)
struct GridReportColumn
{
    QString field;
    QString caption;
    double widthMm = 30;
    ReportObject::HAlign align = ReportObject::HAlign::Left;
    QString format;    // see NumberFormat; empty prints values as they are
    bool sum = false;  // the footer shows the column's sum

    bool operator==(const GridReportColumn &) const = default;
};

// A grid report template (.prt, docs/grid-report-format.md): a page with a
// title, header texts, a band of columns and a footer with sums; title,
// header texts and column captions repeat on every page; footer texts close
// the last page. Texts may hold
// variables written like [fd]; [page] and [pages] are the page numbers.
struct GridReport
{
    PageSetup page;
    QString title;
    ReportFont titleFont{QStringLiteral("宋体"), 24, true};
    QStringList headerTexts;
    ReportFont font{QStringLiteral("宋体"), 13};
    double rowHeightMm = 7;
    QList<GridReportColumn> columns;
    QString sumCaption = QStringLiteral("合计");
    // When set, every page that holds rows ends in a row of that page's sums
    // under this caption; the sums over all rows follow on the last page.
    QString pageSumCaption;
    // Lines printed under the table on the last page (remarks, signatures).
    QStringList footerTexts;
    QString pageFooter = QStringLiteral("第 [page] 页  共 [pages] 页");

    bool operator==(const GridReport &) const = default;
};

} // namespace vexa

#pragma once

#include "gridreport.h"

#include <QHash>
#include <QList>
#include <QString>

namespace vexa {

class GridRowSource;
class Report;

// Lays a grid report's rows out on pages: title, header texts and column
// captions on every page, rows below, the sums after the last row and the
// page footer at the foot of every page. The pages are ordinary report pages,
// so the renderer, preview and exporters treat them like any template.
class GridReportBuilder
{
public:
    // variables: values for [name] in texts, names compared with ASCII case ignored.
    GridReportBuilder(const GridReport &report, const QHash<QString, QString> &variables);

    // Throws vexa::Error when a column's field is not among the source's
    // columns, or when the page has no room for a single row.
    QList<Report> build(const GridRowSource &rows) const;
    // The number of pages build() would give, and one of them (from 0) laid
    // out from its own rows alone, so a viewer need not lay out every page.
    int pageCount(const GridRowSource &rows) const;
    Report page(const GridRowSource &rows, int index) const;

    // Replaces every [name] that has a value; other brackets stay as written.
    static QString substitute(const QString &text, const QHash<QString, QString> &variables);

private:
    GridReport m_report;
    QHash<QString, QString> m_variables;
};

} // namespace vexa

/*
 * Turns a grid report and a row source into ordinary report pages. GridPages maps each report
 * column to a source column by name key, builds one PageLayout that measures the page, and derives
 * rows per page and the page count. page(p) lays out a fresh page with title, headers, captions
 * and footer. It adds the rows from p * perPage onward and that page's sum row; only the last page
 * also gets the grand sums and the footer texts. The builder keeps only the report and the
 * name-keyed variables, and makes a new GridPages for each call.
 */
#include "gridreportbuilder.h"

#include "error.h"
#include "gridrowsource.h"
#include "numberformat.h"
#include "report.h"
#include "reportunits.h"

#include <QRegularExpression>

#include <cmath>

namespace vexa {

namespace {

using ReportUnits::fromMm;
using HAlign = ReportObject::HAlign;

// Leaves room around text inside a cell, in report units.
constexpr double kCellPadding = 3;

// Line heights relative to the font's size.
constexpr double kLineSpacing = 1.6;

// The text is centred vertically in its rectangle; kind is left as ReportObject's default.
ReportObject textObject(const QString &name, const QRectF &rect, const QString &text,
                        const ReportFont &font, HAlign align)
{
    ReportObject o;
    o.name = name;
    o.rect = rect;
    o.text = text;
    o.font = font;
    o.hAlign = align;
    o.vAlign = ReportObject::VAlign::Center;
    return o;
}

ReportObject frameObject(const QString &name, const QRectF &rect)
{
    ReportObject o;
    o.kind = ReportObject::Kind::Frame;
    o.name = name;
    o.rect = rect;
    return o;
}

// The page being laid out: its objects, and where the table sits on it.
class PageLayout
{
public:
    // Measures everything once, in report units, from the corner of the area inside the margins;
    // newPage and appendRow reuse these values for every page.
    PageLayout(const GridReport &report, const QList<double> &columnWidths)
        : m_report(report), m_widths(columnWidths)
    {
        const QSizeF paper = report.page.paperSizeMm();
        const QMarginsF &m = report.page.marginsMm;
        m_content = QSizeF(fromMm(paper.width() - m.left() - m.right()),
                           fromMm(paper.height() - m.top() - m.bottom()));
        double tableWidth = 0;
        for (double w : m_widths)
            tableWidth += w;
        // The table is centred; when it is wider than the content area, it starts at 0 and runs
        // past the right edge.
        m_tableLeft = qMax(0.0, (m_content.width() - tableWidth) / 2);
        m_rowHeight = fromMm(report.rowHeightMm);
        // A line is 1.6 times the font's pixel size; for example, a title font of 24 gives a title
        // band of 38.4.
        m_titleHeight = report.title.isEmpty() ? 0 : report.titleFont.pixelSize * kLineSpacing;
        m_lineHeight = report.font.pixelSize * kLineSpacing;
        // The body starts below the title, one line per header text and one row for the captions.
        m_bodyTop = m_titleHeight + m_lineHeight * report.headerTexts.size() + m_rowHeight;
        const double footer = report.pageFooter.isEmpty() ? 0 : m_lineHeight;
        // Truncates to whole rows. Example: with content height 1000, body top 200, footer 20.8
        // and row height 28, (1000 - 200 - 20.8) / 28 = 27.8, which gives 27 rows.
        m_rowsPerPage = int((m_content.height() - m_bodyTop - footer) / m_rowHeight);
    }

    int rowsPerPage() const { return m_rowsPerPage; }
    // Rows of the table's height that the footer texts take.
    int footerTextRows() const
    {
        // Rounds up to whole rows: 3 texts of 20.8 take 62.4 / 28 = 2.23, which is 3 rows, and no
        // texts take 0. The 1e-9 stops an exact multiple from rounding up through floating-point
        // error.
        return int(std::ceil(m_lineHeight * m_report.footerTexts.size() / m_rowHeight - 1e-9));
    }

    void appendFooterTexts(Report &page, double top, const QHash<QString, QString> &variables) const
    {
        for (qsizetype i = 0; i < m_report.footerTexts.size(); ++i) {
            page.objects().append(textObject(QStringLiteral("footertext%1").arg(i + 1),
                                             QRectF(m_tableLeft, top + i * m_lineHeight,
                                                    m_content.width() - 2 * m_tableLeft, m_lineHeight),
                                             GridReportBuilder::substitute(m_report.footerTexts[i], variables),
                                             m_report.font, HAlign::Left));
        }
    }

    Report newPage(const QHash<QString, QString> &variables) const
    {
        Report page;
        page.pageSetup() = m_report.page;
        QList<ReportObject> &objects = page.objects();
        double y = 0;
        if (!m_report.title.isEmpty()) {
            // The title spans the full content width, not only the table's width.
            objects.append(textObject(QStringLiteral("title"), QRectF(0, 0, m_content.width(), m_titleHeight),
                                      GridReportBuilder::substitute(m_report.title, variables),
                                      m_report.titleFont, HAlign::Center));
            y = m_titleHeight;
        }
        for (qsizetype i = 0; i < m_report.headerTexts.size(); ++i) {
            objects.append(textObject(QStringLiteral("header%1").arg(i + 1),
                                      QRectF(m_tableLeft, y, m_content.width() - 2 * m_tableLeft, m_lineHeight),
                                      GridReportBuilder::substitute(m_report.headerTexts[i], variables),
                                      m_report.font, HAlign::Left));
            y += m_lineHeight;
        }
        ReportFont captionFont = m_report.font;
        captionFont.bold = true;
        QStringList captions;
        for (const GridReportColumn &column : m_report.columns)
            captions.append(column.caption);
        // The caption row sits at bodyTop minus one row, so rowTop(0) falls directly under it.
        appendRow(page, QStringLiteral("caption"), y, captions, captionFont, true);
        if (!m_report.pageFooter.isEmpty()) {
            // The footer is pinned to the bottom of the content area; rowsPerPage has already left
            // its line free.
            objects.append(textObject(QStringLiteral("footer"),
                                      QRectF(0, m_content.height() - m_lineHeight, m_content.width(), m_lineHeight),
                                      GridReportBuilder::substitute(m_report.pageFooter, variables),
                                      m_report.font, HAlign::Center));
        }
        return page;
    }

    double rowTop(int indexOnPage) const { return m_bodyTop + indexOnPage * m_rowHeight; }

    // One framed row of cells; captions are centred, values follow their column.
    void appendRow(Report &page, const QString &name, double top, const QStringList &texts,
                   const ReportFont &font, bool centred) const
    {
        double x = m_tableLeft;
        for (qsizetype c = 0; c < m_widths.size(); ++c) {
            const QRectF cell(x, top, m_widths[c], m_rowHeight);
            // Cells are named like row3_2 and row3_2_frame. The frame is always added, and the
            // text only when it is not empty; texts.value gives an empty string past the list's
            // end.
            const QString cellName = name + u'_' + QString::number(c + 1);
            page.objects().append(frameObject(cellName + QStringLiteral("_frame"), cell));
            if (!texts.value(c).isEmpty()) {
                page.objects().append(textObject(cellName, cell.adjusted(kCellPadding, 0, -kCellPadding, 0),
                                                 texts[c], font,
                                                 centred ? HAlign::Center : m_report.columns[c].align));
            }
            x += m_widths[c];
        }
    }

private:
    const GridReport &m_report;
    QList<double> m_widths;
    QSizeF m_content;
    double m_tableLeft = 0;
    double m_rowHeight = 0;
    double m_titleHeight = 0;
    double m_lineHeight = 0;
    double m_bodyTop = 0;
    int m_rowsPerPage = 0;
};

// Compares name keys and returns the first match, or -1 when there is none.
int fieldIndex(const QStringList &names, const QString &field)
{
    const QString key = Report::nameKey(field);
    for (qsizetype i = 0; i < names.size(); ++i) {
        if (Report::nameKey(names[i]) == key)
            return int(i);
    }
    return -1;
}

// One report over one row source: which source column each report column
// shows, how the page is laid out and how many pages the rows fill. Any page
// can be laid out from its own rows alone; the sums on the last page come
// from the source.
class GridPages
{
public:
    GridPages(const GridReport &report, const QHash<QString, QString> &variables, const GridRowSource &rows)
        : m_report(report), m_variables(variables), m_rows(rows), m_layout(report, columnWidths(report))
    {
        const QStringList names = rows.columnNames();
        for (const GridReportColumn &column : report.columns) {
            const int index = fieldIndex(names, column.field);
            // Every report column must resolve to a source column before any page is laid out.
            if (index < 0)
                throw Error(QStringLiteral("报表的列“%1”在数据中不存在（数据的列：%2）。")
                                .arg(column.field, names.join(QStringLiteral("、"))));
            m_sourceColumns.append(index);
            m_formats.append(NumberFormat(column.format));
            m_hasSums = m_hasSums || column.sum;
        }
        m_pageSums = !report.pageSumCaption.isEmpty();
        // Rows of data a page holds, leaving one for its own sums.
        m_perPage = m_layout.rowsPerPage() - (m_pageSums ? 1 : 0);
        const int closingRows = (m_hasSums ? 1 : 0) + m_layout.footerTextRows();
        // The grand sum row and the footer texts together must fit on one page, or the constructor
        // throws.
        if (m_perPage < 1 || closingRows > m_layout.rowsPerPage())
            throw Error(QStringLiteral("页面太小，放不下报表的一行。"));

        // The sums and footer texts close the last page of rows, or a page of
        // their own when they do not fit under its rows.
        m_rowCount = rows.rowCount();
        // Ceiling division with at least one page: 60 rows at 25 per page give 3 pages, and 0 rows
        // still give 1.
        m_rowPages = qMax(1, (m_rowCount + m_perPage - 1) / m_perPage);
        const int lastPageRows = m_rowCount - (m_rowPages - 1) * m_perPage;
        // Example: with 27 rows per page, a page sum and closing rows of 4, a last page of 10 rows
        // needs 15 and fits. A last page of 25 rows needs 30, so the closing rows go on an extra
        // page.
        const bool closingPage = lastPageRows + (m_pageSums ? 1 : 0) + closingRows > m_layout.rowsPerPage();
        m_pageCount = m_rowPages + (closingPage ? 1 : 0);
        // This goes in after the count is known, so [pages] resolves on every page.
        m_variables.insert(QStringLiteral("pages"), QString::number(m_pageCount));
    }

    int count() const { return m_pageCount; }

    Report page(int p) const
    {
        QHash<QString, QString> variables = m_variables;
        variables.insert(QStringLiteral("page"), QString::number(p + 1));
        Report page = m_layout.newPage(variables);
        int onPage = 0;
        const qsizetype columns = m_report.columns.size();
        // Page sums are kept in long double to limit rounding over many rows.
        QList<long double> pageSumValues(columns, 0.0L);
        QStringList texts(columns);
        // On the extra closing page, first is at or past rowCount, so no rows are drawn there.
        const int first = p * m_perPage;
        for (int line = first; line < qMin(m_rowCount, first + m_perPage); ++line) {
            for (qsizetype c = 0; c < columns; ++c) {
                const QVariant value = m_rows.value(line, m_sourceColumns[c]);
                const std::optional<double> number = NumberFormat::toNumber(value);
                if (number && m_report.columns[c].sum)
                    pageSumValues[c] += *number;
                // A number is formatted only when its column has a format; anything else prints as
                // its plain string. texts is reused, and each row overwrites every cell.
                texts[c] = number && !m_formats[c].isEmpty() ? m_formats[c].format(*number) : value.toString();
            }
            // Row names use the row's number in the whole source, not its place on the page.
            m_layout.appendRow(page, QStringLiteral("row%1").arg(line + 1), m_layout.rowTop(onPage++), texts,
                               m_report.font, false);
        }
        // The closing page beyond the row pages gets no page-sum row.
        if (m_pageSums && p < m_rowPages) {
            m_layout.appendRow(page, QStringLiteral("pagesum%1").arg(p + 1), m_layout.rowTop(onPage++),
                               sumTexts(m_report.pageSumCaption, pageSumValues), m_report.font, false);
        }
        if (p + 1 < m_pageCount)
            return page;
        if (m_hasSums) {
            QList<long double> sums(columns, 0.0L);
            for (qsizetype c = 0; c < columns; ++c) {
                // Grand sums come from the source, not from adding up the page sums, so the last
                // page can be laid out alone.
                if (m_report.columns[c].sum)
                    sums[c] = m_rows.sum(m_sourceColumns[c]);
            }
            m_layout.appendRow(page, QStringLiteral("sum"), m_layout.rowTop(onPage++),
                               sumTexts(m_report.sumCaption, sums), m_report.font, false);
        }
        // The footer texts start just below the last row placed on this page.
        m_layout.appendFooterTexts(page, m_layout.rowTop(onPage), variables);
        return page;
    }

private:
    static QList<double> columnWidths(const GridReport &report)
    {
        QList<double> widths;
        for (const GridReportColumn &column : report.columns)
            widths.append(fromMm(column.widthMm));
        return widths;
    }

    QStringList sumTexts(const QString &caption, const QList<long double> &sums) const
    {
        QStringList texts(m_report.columns.size());
        for (qsizetype c = 0; c < texts.size(); ++c)
            texts[c] = m_report.columns[c].sum ? m_formats[c].format(double(sums[c])) : QString();
        if (!m_report.columns[0].sum)
            texts[0] = caption;
        return texts;
    }

    const GridReport &m_report;
    QHash<QString, QString> m_variables;
    const GridRowSource &m_rows;
    const PageLayout m_layout;
    QList<int> m_sourceColumns;
    QList<NumberFormat> m_formats;
    bool m_hasSums = false;
    bool m_pageSums = false;
    int m_perPage = 0;
    int m_rowCount = 0;
    int m_rowPages = 0;
    int m_pageCount = 0;
};

} // namespace

GridReportBuilder::GridReportBuilder(const GridReport &report, const QHash<QString, QString> &variables)
    : m_report(report)
{
    // Keys are stored as name keys once, so substitute can look up any spelling of a name by its
    // key.
    for (auto it = variables.cbegin(); it != variables.cend(); ++it)
        m_variables.insert(Report::nameKey(it.key()), it.value());
}

QString GridReportBuilder::substitute(const QString &text, const QHash<QString, QString> &variables)
{
    // Matches a bracketed name with no brackets inside it. An unknown name is skipped, so it is
    // copied later with the text around it: with page = 2, "[page]/[x]" becomes "2/[x]".
    static const QRegularExpression variable(QStringLiteral("\\[([^\\[\\]]+)\\]"));
    QString result;
    qsizetype last = 0;
    for (auto it = variable.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const auto value = variables.constFind(Report::nameKey(match.captured(1)));
        if (value == variables.cend())
            continue;
        result += QStringView(text).mid(last, match.capturedStart() - last);
        result += value.value();
        last = match.capturedEnd();
    }
    result += QStringView(text).mid(last);
    return result;
}

QList<Report> GridReportBuilder::build(const GridRowSource &rows) const
{
    // Lays out every page in order from one GridPages, so the columns are resolved only once.
    const GridPages pages(m_report, m_variables, rows);
    QList<Report> built;
    built.reserve(pages.count());
    for (int p = 0; p < pages.count(); ++p)
        built.append(pages.page(p));
    return built;
}

int GridReportBuilder::pageCount(const GridRowSource &rows) const
{
    // Builds the whole GridPages, so it throws in the same cases as build.
    return GridPages(m_report, m_variables, rows).count();
}

Report GridReportBuilder::page(const GridRowSource &rows, int index) const
{
    const GridPages pages(m_report, m_variables, rows);
    // Valid indices run from 0 to count - 1.
    if (index < 0 || index >= pages.count())
        throw Error(QStringLiteral("报表没有第 %1 页（共 %2 页）。").arg(index + 1).arg(pages.count()));
    return pages.page(index);
}

} // namespace vexa

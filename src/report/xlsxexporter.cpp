/*
 * Turns filled report pages into a grid of strings and saves it as an .xlsx workbook. cells takes
 * each page's texts in reading order, derives that page's column edges from their left edges, and
 * starts a new row whenever a text lies below the current row's middle; the rows of all pages go
 * into one list. write puts that grid into a single worksheet through libxlsxwriter in a scratch
 * directory, then reads the finished file back and passes its bytes to OutputFile::write for the
 * real path.
 */
#include "xlsxexporter.h"

#include "error.h"
#include "outputfile.h"
#include "report.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <xlsxwriter.h>

namespace vexa {

namespace {

// Left edges closer than this (in report units, about 1 mm) share a column.
constexpr double kColumnTolerance = 4;

// A text as filled, together with its rectangle in report units.
struct Placed
{
    QRectF rect;
    QString text;
};

// Keeps only Text objects that are visible, printable and non-empty, taken through filledObject so
// each holds its filled text rather than the template's.
QList<Placed> textsInReadingOrder(const Report &page)
{
    QList<Placed> texts;
    for (int i = 0; i < page.objects().size(); ++i) {
        const ReportObject o = page.filledObject(i);
        if (o.kind == ReportObject::Kind::Text && o.visible && o.printable && !o.text.isEmpty())
            texts.append({o.rect, o.text});
    }
    // Orders by top, then by left; stable_sort keeps texts with the same top and left in object
    // order, which is also the order they are joined within one cell.
    std::stable_sort(texts.begin(), texts.end(), [](const Placed &a, const Placed &b) {
        return a.rect.top() != b.rect.top() ? a.rect.top() < b.rect.top() : a.rect.left() < b.rect.left();
    });
    return texts;
}

// Each column edge is the smallest left edge of its group: a sorted left starts a new edge only
// when it lies more than kColumnTolerance beyond the last edge. Example: lefts 0, 3, 6, 9 give
// edges 0 and 6, because 3 and 9 each lie within 4 of the edge before them.
QList<double> columnEdges(const QList<Placed> &texts)
{
    QList<double> lefts;
    for (const Placed &p : texts)
        lefts.append(p.rect.left());
    std::sort(lefts.begin(), lefts.end());
    QList<double> edges;
    for (double left : lefts) {
        if (edges.isEmpty() || left - edges.last() > kColumnTolerance)
            edges.append(left);
    }
    return edges;
}

// The column is the last edge at or below left + kColumnTolerance. Example with edges {0, 6}: left
// 0 looks up 4 and gets column 0; left 3 looks up 7 and gets column 1. The max keeps the index at
// 0 when no edge qualifies.
qsizetype columnOf(const QList<double> &edges, double left)
{
    const auto it = std::upper_bound(edges.begin(), edges.end(), left + kColumnTolerance);
    return std::max<qsizetype>(0, (it - edges.begin()) - 1);
}

} // namespace

// Rows carry as many cells as their own page has edges, so rows from different pages can differ in
// length.
QList<QStringList> XlsxExporter::cells(const QList<Report> &pages)
{
    QList<QStringList> rows;
    for (const Report &page : pages) {
        const QList<Placed> texts = textsInReadingOrder(page);
        const QList<double> edges = columnEdges(texts);
        // A negative value marks that no row has been started yet, so the first text of every page
        // opens a new row.
        double rowBottom = -1;
        for (const Placed &p : texts) {
            // A text whose top lies above the current row's middle joins the row.
            if (rows.isEmpty() || rowBottom < 0 || p.rect.top() >= rowBottom) {
                // The row's boundary is the vertical centre of its first text. Example: a text
                // with top 10 and height 20 sets 20; a text at top 15 joins that row, and one at
                // top 20 opens the next.
                rows.append(QStringList(edges.size(), QString()));
                rowBottom = p.rect.center().y();
            }
            // Texts that land in the same cell are joined with one space, in reading order.
            QString &cell = rows.last()[columnOf(edges, p.rect.left())];
            cell = cell.isEmpty() ? p.text : cell + u' ' + p.text;
        }
    }
    return rows;
}

void XlsxExporter::write(const QList<Report> &pages, const QString &path)
{
    const QList<QStringList> grid = cells(pages);
    // libxlsxwriter writes straight to its file; it writes a scratch copy here,
    // and the real file is replaced only once the workbook is complete.
    QTemporaryDir scratch;
    const QString scratchPath = scratch.filePath(QStringLiteral("export.xlsx"));
    // The library takes a narrow path, so the scratch path is converted to the local file-name
    // encoding.
    lxw_workbook *workbook = workbook_new(QFile::encodeName(scratchPath).constData());
    if (!workbook)
        throw Error(QStringLiteral("无法创建 Excel 文件 %1。").arg(path));
    lxw_worksheet *sheet = workbook_add_worksheet(workbook, nullptr);
    for (qsizetype r = 0; r < grid.size(); ++r) {
        for (qsizetype c = 0; c < grid[r].size(); ++c) {
            // Empty cells are skipped, and each text is passed to the library as UTF-8.
            if (!grid[r][c].isEmpty())
                worksheet_write_string(sheet, lxw_row_t(r), lxw_col_t(c), grid[r][c].toUtf8().constData(), nullptr);
        }
    }
    // Closing the workbook writes the file; only after it succeeds is the scratch file read back.
    const lxw_error result = workbook_close(workbook);
    if (result != LXW_NO_ERROR)
        throw Error(QStringLiteral("无法写入 Excel 文件 %1：%2").arg(path, QString::fromUtf8(lxw_strerror(result))));
    // The scratch file is read before QTemporaryDir removes the directory when this function
    // returns or throws.
    QFile written(scratchPath);
    if (!written.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法写入 Excel 文件 %1：%2").arg(path, written.errorString()));
    OutputFile::write(path, written.readAll());
}

} // namespace vexa

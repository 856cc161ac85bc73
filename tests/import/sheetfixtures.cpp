/*
 * Writes spreadsheet fixture files for the import tests. Three writers are used: xls through an
 * external Python script that reads JSON on its standard input, xlsx through libxlsxwriter, and
 * CSV encoded with a named encoding. The two spreadsheet writers sort each cell into null, date,
 * number or text; the CSV writer separates only dates from everything else. writeSheet chooses the
 * writer from the file suffix and names the single sheet after the file. Any failure to write
 * stops the run through qFatal.
 */
#include "sheetfixtures.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringEncoder>

#include <xlsxwriter.h>

namespace vexa::fixtures {

namespace {

bool isNumber(const QVariant &v)
{
    // Only these three type ids count as numbers; other types, such as unsigned or float, fall
    // through to the text branch in both spreadsheet writers.
    const int type = v.metaType().id();
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double;
}

} // namespace

void writeXls(const QString &path, const QList<Sheet> &sheets)
{
    // Builds one JSON object per sheet holding its name and rows; each cell becomes JSON null, an
    // object holding an ISO date, a double, or a string.
    QJsonArray jsonSheets;
    for (const Sheet &sheet : sheets) {
        QJsonArray rows;
        for (const QVariantList &row : sheet.rows) {
            QJsonArray cells;
            for (const QVariant &cell : row) {
                if (cell.isNull())
                    cells.append(QJsonValue());
                else if (cell.metaType().id() == QMetaType::QDate)
                    cells.append(QJsonObject{{QStringLiteral("date"), cell.toDate().toString(Qt::ISODate)}});
                else if (isNumber(cell))
                    cells.append(cell.toDouble());
                else
                    cells.append(cell.toString());
            }
            rows.append(cells);
        }
        jsonSheets.append(QJsonObject{{QStringLiteral("name"), sheet.name}, {QStringLiteral("rows"), rows}});
    }
    QProcess python;
    // The script path is fixed at build time through VEXA_MAKE_XLS; the JSON goes to the script's
    // standard input, which is then closed so the script sees the end of its input.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(VEXA_MAKE_XLS)});
    python.write(QJsonDocument(QJsonObject{{QStringLiteral("path"), path}, {QStringLiteral("sheets"), jsonSheets}}).toJson());
    python.closeWriteChannel();
    // Waits up to 60 seconds; a timeout or a nonzero exit stops the run and prints the script's
    // standard error.
    if (!python.waitForFinished(60000) || python.exitCode() != 0)
        qFatal("make_xls.py failed: %s", python.readAllStandardError().constData());
}

void writeXlsx(const QString &path, const QList<Sheet> &sheets, bool inlineStrings)
{
    lxw_workbook_options options{};
    // In libxlsxwriter's constant_memory mode, strings are written inline and not into the shared
    // string table, so inlineStrings controls the mode.
    options.constant_memory = inlineStrings ? LXW_TRUE : LXW_FALSE;
    // QFile::encodeName turns the path into the local 8-bit file name the C library expects.
    lxw_workbook *book = workbook_new_opt(QFile::encodeName(path).constData(), &options);
    lxw_format *dateFormat = workbook_add_format(book);
    // A single shared format is used, so every date cell displays as a date.
    format_set_num_format(dateFormat, "yyyy-mm-dd");
    for (const Sheet &sheet : sheets) {
        lxw_worksheet *ws = workbook_add_worksheet(book, sheet.name.toUtf8().constData());
        for (int r = 0; r < sheet.rows.size(); ++r) {
            for (int c = 0; c < sheet.rows.at(r).size(); ++c) {
                const QVariant &cell = sheet.rows.at(r).at(c);
                // Null cells are not written, so the cell stays empty.
                if (cell.isNull())
                    continue;
                if (cell.metaType().id() == QMetaType::QDate) {
                    const QDate d = cell.toDate();
                    // The time of day is zero; only the date part is kept.
                    lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                    worksheet_write_datetime(ws, r, c, &dt, dateFormat);
                } else if (isNumber(cell)) {
                    worksheet_write_number(ws, r, c, cell.toDouble(), nullptr);
                } else {
                    worksheet_write_string(ws, r, c, cell.toString().toUtf8().constData(), nullptr);
                }
            }
        }
    }
    // libxlsxwriter writes the file during workbook_close, so its result is the only failure
    // check.
    if (workbook_close(book) != LXW_NO_ERROR)
        qFatal("libxlsxwriter could not write %s", qPrintable(path));
}

void writeCsv(const QString &path, const Rows &rows, const char *encoding, bool byteOrderMark)
{
    QString text;
    for (const QVariantList &row : rows) {
        QStringList cells;
        for (const QVariant &cell : row) {
            // Dates are written in ISO form; every other value, null included, uses its toString
            // text, so a null becomes an empty field.
            QString s = cell.metaType().id() == QMetaType::QDate ? cell.toDate().toString(Qt::ISODate) : cell.toString();
            // A field is quoted only when it contains a comma, a double quote or a newline, and
            // embedded quotes are doubled: a"b becomes "a""b".
            if (s.contains(QLatin1Char(',')) || s.contains(QLatin1Char('"')) || s.contains(QLatin1Char('\n')))
                s = QLatin1Char('"') + s.replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
            cells.append(s);
        }
        // Every row ends with CRLF, the last one included.
        text += cells.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    }
    QStringEncoder encoder(encoding);
    QByteArray bytes = encoder.encode(text);
    // The mark bytes are added after encoding, so they are written exactly as given whatever the
    // encoding.
    if (byteOrderMark)
        bytes.prepend("\xEF\xBB\xBF");
    QFile file(path);
    // A short write fails the run in the same way as a failed open.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

void writeSheet(const QString &path, const Rows &rows)
{
    const QFileInfo info(path);
    // The sheet takes the file name without its last suffix, so "a.b.xlsx" gives "a.b".
    const Sheet sheet{info.completeBaseName(), rows};
    // The suffix match is case-sensitive; anything that is not exactly xls or xlsx, XLSX included,
    // is written as CSV using writeCsv's default arguments.
    if (info.suffix() == QLatin1String("xls"))
        writeXls(path, {sheet});
    else if (info.suffix() == QLatin1String("xlsx"))
        writeXlsx(path, {sheet});
    else
        writeCsv(path, rows);
}

} // namespace vexa::fixtures

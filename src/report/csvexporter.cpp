/*
 * Turns a row source into CSV text: a header line of column names, then each row's values through
 * QVariant::toString. A field is quoted, with its quotes doubled, only when it needs it. Each line
 * ends in a bare newline, and the whole text is encoded as UTF-8.
 */
#include "csvexporter.h"

#include "gridrowsource.h"
#include "outputfile.h"

#include <QStringList>

namespace vexa {

namespace {

QString field(const QString &text)
{
    // For example, 5" rod stays as it is when it has no comma. 5" rod, 2 becomes "5"" rod, 2".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString line(const QStringList &fields)
{
    QStringList quoted;
    for (const QString &f : fields)
        quoted.append(field(f));
    return quoted.join(QLatin1Char(',')) + QLatin1Char('\n');
}

} // namespace

QByteArray CsvExporter::toCsv(const GridRowSource &rows)
{
    const QStringList names = rows.columnNames();
    QString text = line(names);
    for (int r = 0; r < rows.rowCount(); ++r) {
        QStringList values;
        for (int c = 0; c < names.size(); ++c)
            values.append(rows.value(r, c).toString());
        text += line(values);
    }
    return text.toUtf8();
}

void CsvExporter::write(const GridRowSource &rows, const QString &path)
{
    OutputFile::write(path, toCsv(rows));
}

} // namespace vexa

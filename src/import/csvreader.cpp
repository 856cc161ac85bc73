/*
 * Turns CSV bytes into a SheetTable. read opens the file and caps its size; parse rejects NUL
 * bytes and decodes the text as UTF-8, with or without a byte order mark, or else as GB18030. A
 * single pass over the characters then feeds each field and row end into a SheetBuilder. A field
 * that starts with a quote runs to its closing quote, with a doubled quote standing for one, and
 * CR, LF or CRLF end a row. Rows count from 1 and columns from 0.
 */
#include "csvreader.h"

#include "error.h"

#include <QFile>
#include <QStringDecoder>

namespace vexa {

namespace {

// A CSV file larger than this is refused before it is read into memory.
constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;

QString decode(const QByteArray &bytes)
{
    // With a byte order mark the text is taken as UTF-8 even if some bytes are invalid, so such a
    // file never falls back to GB18030.
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    // Decoding the whole buffer at once sets hasError on any invalid sequence, and only then is
    // GB18030 tried.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // A decoder named this way is valid only when the Qt build provides that codec.
    QStringDecoder gb18030("GB18030");
    if (!gb18030.isValid())
        throw Error(QStringLiteral("无法识别文件的编码（GB18030不可用）"));
    text = gb18030.decode(bytes);
    if (gb18030.hasError())
        throw Error(QStringLiteral("文件不是UTF-8或GB18030编码的文本"));
    return text;
}

} // namespace

SheetTable CsvReader::read(const QString &fileName, const QString &sheetName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法打开文件：%1").arg(file.errorString()));
    if (file.size() > kMaxFileBytes)
        throw Error(QStringLiteral("文件太大（超过%1 MB）").arg(kMaxFileBytes >> 20));
    return parse(file.readAll(), sheetName);
}

SheetTable CsvReader::parse(const QByteArray &bytes, const QString &sheetName)
{
    // A NUL byte marks the file as binary, since CSV text in either encoding has none.
    if (bytes.contains('\0'))
        throw Error(QStringLiteral("文件不是文本（CSV）文件"));
    const QString text = decode(bytes);
    SheetBuilder sheet(sheetName);
    int row = 1;
    int column = 0;
    QString field;
    bool quoted = false;     // inside a quoted field
    bool wasQuoted = false;  // the field began with a quote
    const auto add = [&](QStringView chars) {
        field += chars;
        // Checked after each addition, so the limit holds however the field was split into pieces;
        // the message gives a 1-based column.
        if (field.size() > SheetLimits::kMaxCellChars)
            throw Error(QStringLiteral("第%1行第%2列的内容超过%3个字符").arg(row).arg(column + 1).arg(SheetLimits::kMaxCellChars));
    };
    const auto endField = [&] {
        // Empty fields are stored too, so "a,,b" gives three cells with an empty middle one.
        sheet.setCell(row, column, field);
        field.clear();
        wasQuoted = false;
        ++column;
    };
    const QStringView all(text);
    const qsizetype n = text.size();
    // The index of the first of the given characters at or after from; n when none is.
    const auto nextOf = [&](qsizetype from, auto... stops) {
        // The fold stops at the first character that matches any of the stops.
        while (from < n && ((all[from] != QLatin1Char(stops)) && ...))
            ++from;
        return from;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = all[i];
        if (quoted) {
            if (c == QLatin1Char('"')) {
                // A doubled quote adds one quote and skips the second: "a""b" reads as a"b.
                if (i + 1 < n && all[i + 1] == QLatin1Char('"')) {
                    add(all.mid(i, 1));
                    ++i;
                } else {
                    // After the closing quote, later characters up to the comma join the field as
                    // plain text: "ab"c reads as abc.
                    quoted = false;
                }
            } else {
                // Everything up to the next quote is the field's own text.
                const qsizetype end = nextOf(i, '"');
                add(all.mid(i, end - i));
                // The loop's ++i then lands on the quote itself, or on n.
                i = end - 1;
            }
            continue;
        }
        // wasQuoted keeps a quote after an empty quoted field from opening a second quoted part;
        // that quote is kept as text.
        if (c == QLatin1Char('"') && field.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == QLatin1Char(',')) {
            endField();
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            // CRLF ends one row, not two.
            if (c == QLatin1Char('\r') && i + 1 < n && all[i + 1] == QLatin1Char('\n'))
                ++i;
            endField();
            // Every line break ends a row, so a blank line gives a row with one empty cell.
            sheet.endRow();
            ++row;
            column = 0;
        } else {
            // A quote inside an unquoted field is an ordinary character.
            const qsizetype end = nextOf(i, ',', '\r', '\n');
            add(all.mid(i, end - i));
            i = end - 1;
        }
    }
    // Line breaks inside quotes do not advance row, so this is the row where the open quote began.
    if (quoted)
        throw Error(QStringLiteral("第%1行的引号没有结束").arg(row));
    // The last line gets its field only when it holds text or a comma, so a file ending in a line
    // break adds no empty row.
    if (!field.isEmpty() || column > 0)
        endField();
    return sheet.take();
}

} // namespace vexa

#include "xlsxreader.h"

#include "celltext.h"
#include "error.h"
#include "xmlscanner.h"

#include <QSet>

#include <future>
#include <optional>
#include <utility>
#include <QVector>
#include <QXmlStreamReader>

#include <QFile>

#include <minizip/unzip.h>

namespace vexa {

namespace {

// The most XML read from one part; beyond it the file is taken for a zip bomb.
constexpr qint64 kMaxPartBytes = 1024LL * 1024 * 1024;
constexpr int kMaxSharedStrings = 8 * 1024 * 1024;
// The largest part read whole into memory for the scanner; larger ones are streamed.
constexpr qint64 kMaxScannedBytes = 256LL * 1024 * 1024;

const QString kDamaged = QStringLiteral("文件已损坏，或不是Excel工作簿（.xlsx）");

// One entry of the zip package, unpacked as it is read. It stops at
// kMaxPartBytes, so a zip bomb ends in a message, not in a full disk or memory.
class ZipEntryDevice : public QIODevice
{
public:
    explicit ZipEntryDevice(unzFile zip) : m_zip(zip) {}
    ~ZipEntryDevice() override
    {
        if (isOpen())
            unzCloseCurrentFile(m_zip);
    }
    bool isSequential() const override { return true; }
    bool tooLarge() const { return m_tooLarge; }
    bool failed() const { return m_failed; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_read >= kMaxPartBytes) {
            m_tooLarge = true;
            return -1;
        }
        const int n = unzReadCurrentFile(m_zip, data, unsigned(std::min<qint64>(maxSize, 1 << 20)));
        if (n < 0) {
            m_failed = true;
            return -1;
        }
        m_read += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    unzFile m_zip;
    qint64 m_read = 0;
    bool m_tooLarge = false;
    bool m_failed = false;
};

// Owns an open zip package.
class ZipPackage
{
public:
    explicit ZipPackage(const QString &fileName) : m_zip(unzOpen64(QFile::encodeName(fileName).constData()))
    {
        if (!m_zip)
            throw Error(kDamaged);
    }
    ~ZipPackage() { unzClose(m_zip); }
    ZipPackage(const ZipPackage &) = delete;
    ZipPackage &operator=(const ZipPackage &) = delete;
    unzFile get() const { return m_zip; }

private:
    unzFile m_zip;
};

// What the readers below see of a part, token by token.
enum class XmlToken { StartElement, EndElement, Characters, Other, End };

// One XML part of the package, open for reading as a stream.
class StreamedPart
{
public:
    StreamedPart(ZipPackage &zip, const QString &name, bool required) : m_file(zip.get())
    {
        constexpr int kCaseInsensitive = 2;
        m_found = unzLocateFile(zip.get(), name.toUtf8().constData(), kCaseInsensitive) == UNZ_OK;
        if (!m_found) {
            if (required)
                throw Error(kDamaged + QStringLiteral("：缺少%1").arg(name));
            return;
        }
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
            throw Error(kDamaged);
        if (info.flag & 1)
            throw Error(QStringLiteral("工作簿设有密码保护，无法读取；请在Excel中取消密码后再导入"));
        if (unzOpenCurrentFile(zip.get()) != UNZ_OK)
            throw Error(kDamaged + QStringLiteral("：无法解压%1").arg(name));
        m_file.open(QIODevice::ReadOnly);
        m_xml.setDevice(&m_file);
    }
    bool found() const { return m_found; }
    QXmlStreamReader &xml() { return m_xml; }

    // The next token; End at the end of the part. Throws on bad XML and on a
    // part that unpacks beyond kMaxPartBytes.
    XmlToken readNext()
    {
        if (m_xml.atEnd()) {
            check();
            return XmlToken::End;
        }
        switch (m_xml.readNext()) {
        case QXmlStreamReader::StartElement: return XmlToken::StartElement;
        case QXmlStreamReader::EndElement: return XmlToken::EndElement;
        case QXmlStreamReader::Characters: return XmlToken::Characters;
        default: return XmlToken::Other;
        }
    }
    bool isNamed(QLatin1StringView name) const { return m_xml.name() == name; }
    QStringView attribute(QLatin1StringView name) const { return m_xml.attributes().value(name); }
    bool hasAttribute(QLatin1StringView name) const { return m_xml.attributes().hasAttribute(name); }
    void appendText(QString &out) const { out += m_xml.text(); }

    void check() const
    {
        if (m_file.tooLarge())
            throw Error(QStringLiteral("工作簿解压后过大（超过%1 MB），无法读取").arg(kMaxPartBytes >> 20));
        if (m_file.failed())
            throw Error(kDamaged + QStringLiteral("：压缩数据有误"));
        if (m_xml.hasError() && m_xml.error() != QXmlStreamReader::PrematureEndOfDocumentError)
            throw Error(kDamaged + QStringLiteral("：%1").arg(m_xml.errorString()));
        if (m_xml.hasError())
            throw Error(kDamaged + QStringLiteral("：内容不完整"));
    }

private:
    ZipEntryDevice m_file;
    QXmlStreamReader m_xml;
    bool m_found = false;
};

// A part unpacked whole and read by XmlScanner, the quick way for the large
// parts; it offers what StreamedPart offers the readers below.
class ScannedPart
{
public:
    explicit ScannedPart(QByteArrayView xml) : m_xml(xml) {}
    bool found() const { return true; }
    XmlToken readNext()
    {
        switch (m_xml.next()) {
        case XmlScanner::Token::StartElement: return XmlToken::StartElement;
        case XmlScanner::Token::EndElement: return XmlToken::EndElement;
        case XmlScanner::Token::Characters: return XmlToken::Characters;
        case XmlScanner::Token::EndDocument: return XmlToken::End;
        }
        return XmlToken::Other;
    }
    bool isNamed(QLatin1StringView name) const { return m_xml.isNamed(name); }
    QLatin1StringView attribute(QLatin1StringView name) const { return m_xml.attribute(name); }
    bool hasAttribute(QLatin1StringView name) const { return m_xml.hasAttribute(name); }
    void appendText(QString &out) const { m_xml.appendText(out); }

private:
    XmlScanner m_xml;
};

// The part unpacked whole for the scanner; none when it is missing,
// encrypted, larger than kMaxScannedBytes or does not unpack cleanly, so
// that the streamed reading meets it and words what is wrong.
std::optional<QByteArray> unpackedWhole(ZipPackage &zip, const QString &name)
{
    constexpr int kCaseInsensitive = 2;
    if (unzLocateFile(zip.get(), name.toUtf8().constData(), kCaseInsensitive) != UNZ_OK)
        return std::nullopt;
    unz_file_info64 info{};
    if (unzGetCurrentFileInfo64(zip.get(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK || (info.flag & 1)
        || info.uncompressed_size > quint64(kMaxScannedBytes) || unzOpenCurrentFile(zip.get()) != UNZ_OK)
        return std::nullopt;
    // One byte more than the size the package states shows a size that lies.
    QByteArray bytes(qsizetype(info.uncompressed_size) + 1, Qt::Uninitialized);
    qsizetype read = 0;
    bool ok = true;
    while (ok) {
        const int n = unzReadCurrentFile(zip.get(), bytes.data() + read, unsigned(bytes.size() - read));
        ok = n >= 0 && read + n < bytes.size();
        if (n <= 0)
            break;
        read += n;
    }
    // Closing checks the part's checksum.
    if (unzCloseCurrentFile(zip.get()) != UNZ_OK || !ok)
        return std::nullopt;
    bytes.truncate(read);
    return bytes;
}

// What read(part) gives for xml, the part unpacked whole, through the
// scanner; none when there is no xml or the scanner does not take it.
template <class Read>
auto scanned(const std::optional<QByteArray> &xml, Read read) -> std::optional<decltype(read(std::declval<ScannedPart &>()))>
{
    if (!xml)
        return std::nullopt;
    try {
        ScannedPart part(*xml);
        return read(part);
    } catch (const XmlScanner::Unsupported &) {
        return std::nullopt; // for QXmlStreamReader, which decides on the part
    }
}

// Reads a part with read(part): scanned from xml when that can be, else
// streamed from the package.
template <class Read>
auto readPart(ZipPackage &zip, const QString &name, bool required, const std::optional<QByteArray> &xml, Read read)
{
    if (auto result = scanned(xml, read))
        return std::move(*result);
    StreamedPart part(zip, name, required);
    return read(part);
}

// Moves to the next start element; false at the end of the part.
template <class Part>
bool nextElement(Part &part)
{
    for (;;) {
        switch (part.readNext()) {
        case XmlToken::StartElement: return true;
        case XmlToken::End: return false;
        default: break;
        }
    }
}

// Appends the text of the current element and its descendants to result,
// leaving out phonetic runs (<rPh>), which are reading aids, not the value.
template <class Part>
void appendElementText(Part &part, QString &result)
{
    int depth = 1;
    int skipDepth = 0;
    while (depth > 0) {
        switch (part.readNext()) {
        case XmlToken::StartElement:
            ++depth;
            if (!skipDepth && part.isNamed(QLatin1StringView("rPh")))
                skipDepth = depth;
            break;
        case XmlToken::EndElement:
            if (skipDepth == depth)
                skipDepth = 0;
            --depth;
            break;
        case XmlToken::Characters:
            if (!skipDepth) {
                part.appendText(result);
                if (result.size() > SheetLimits::kMaxCellChars)
                    throw Error(QStringLiteral("单元格的内容超过%1个字符").arg(SheetLimits::kMaxCellChars));
            }
            break;
        case XmlToken::End:
            return;
        case XmlToken::Other:
            break;
        }
    }
}

template <class Part>
QString elementText(Part &part)
{
    QString result;
    appendElementText(part, result);
    return result;
}

// Reads the current cell (<c>) up to its end into value: the text of <v>,
// or of <is> for an inline string; a formula is skipped. value is the
// caller's, so that its room serves cell after cell.
template <class Part>
void readCellValue(Part &part, QString &value, bool &inlineText)
{
    value.resize(0);
    for (;;) {
        const XmlToken token = part.readNext();
        if (token == XmlToken::End || (token == XmlToken::EndElement && part.isNamed(QLatin1StringView("c"))))
            break;
        if (token != XmlToken::StartElement)
            continue;
        if (part.isNamed(QLatin1StringView("v"))) {
            value.resize(0);
            appendElementText(part, value);
        } else if (part.isNamed(QLatin1StringView("is"))) {
            value.resize(0);
            appendElementText(part, value);
            inlineText = true;
        } else {
            elementText(part);
        }
    }
}

struct SheetEntry
{
    QString name;
    QString relationId;
};

struct Workbook
{
    QVector<SheetEntry> sheets;
    bool date1904 = false;
};

Workbook readWorkbook(ZipPackage &zip)
{
    StreamedPart part(zip, QStringLiteral("xl/workbook.xml"), true);
    Workbook book;
    while (nextElement(part)) {
        const auto &a = part.xml().attributes();
        if (part.xml().name() == QLatin1String("sheet"))
            book.sheets.append({a.value(QLatin1String("name")).toString(), a.value(QLatin1String("r:id")).toString()});
        else if (part.xml().name() == QLatin1String("workbookPr"))
            book.date1904 = a.value(QLatin1String("date1904")) == QLatin1String("1")
                            || a.value(QLatin1String("date1904")) == QLatin1String("true");
    }
    return book;
}

// The package path of the worksheet part a relationship names.
QString sheetPath(ZipPackage &zip, const QString &relationId)
{
    StreamedPart part(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), true);
    while (nextElement(part)) {
        const auto &a = part.xml().attributes();
        if (part.xml().name() != QLatin1String("Relationship") || a.value(QLatin1String("Id")) != relationId)
            continue;
        const QString target = a.value(QLatin1String("Target")).toString();
        return target.startsWith(QLatin1Char('/')) ? target.mid(1) : QStringLiteral("xl/") + target;
    }
    throw Error(kDamaged + QStringLiteral("：找不到工作表的内容"));
}

// The shared string table.
template <class Part>
QVector<QString> sharedStrings(Part &part)
{
    QVector<QString> strings;
    if (!part.found())
        return strings;
    // The table is held whole, so it keeps to the sheet's bound on text too.
    qint64 totalChars = 0;
    while (nextElement(part)) {
        if (!part.isNamed(QLatin1StringView("si")))
            continue;
        if (strings.size() >= kMaxSharedStrings)
            throw Error(QStringLiteral("工作簿的文字条目超过%1条，无法读取").arg(kMaxSharedStrings));
        strings.append(elementText(part));
        totalChars += strings.last().size();
        if (totalChars > SheetLimits::kMaxTotalChars)
            throw Error(QStringLiteral("工作簿的文字条目太大，超过%1个字符").arg(SheetLimits::kMaxTotalChars));
    }
    return strings;
}

// Whether a number format shows a date: the built-in date formats, and
// formats of our own that use year or day codes outside quotes and brackets.
bool isDateFormat(int id, const QString &code)
{
    if ((id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58))
        return true;
    bool quoted = false;
    bool bracket = false;
    for (const QChar c : code) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('['))
            bracket = true;
        else if (!quoted && c == QLatin1Char(']'))
            bracket = false;
        else if (!quoted && !bracket && QStringLiteral("yYdD").contains(c))
            return true;
    }
    return false;
}

// For each cell style (index of cellXfs), whether it shows a date.
QVector<bool> readDateStyles(ZipPackage &zip)
{
    QVector<bool> dates;
    StreamedPart part(zip, QStringLiteral("xl/styles.xml"), false);
    if (!part.found())
        return dates;
    QHash<int, QString> codes;
    bool inCellXfs = false;
    while (!part.xml().atEnd()) {
        const auto token = part.xml().readNext();
        const auto name = part.xml().name();
        if (token == QXmlStreamReader::EndElement && name == QLatin1String("cellXfs"))
            inCellXfs = false;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const auto &a = part.xml().attributes();
        if (name == QLatin1String("numFmt"))
            codes.insert(a.value(QLatin1String("numFmtId")).toInt(), a.value(QLatin1String("formatCode")).toString());
        else if (name == QLatin1String("cellXfs"))
            inCellXfs = true;
        else if (inCellXfs && name == QLatin1String("xf")) {
            const int id = a.value(QLatin1String("numFmtId")).toInt();
            dates.append(isDateFormat(id, codes.value(id)));
        }
    }
    part.check();
    return dates;
}

// "AB12" -> column 27 (from 0); -1 when the reference has no letters.
template <class View>
int columnOfReference(View ref)
{
    int column = 0;
    int letters = 0;
    for (qsizetype i = 0; i < ref.size(); ++i) {
        char16_t u = QChar(ref[i]).unicode();
        if (u >= u'a' && u <= u'z')
            u -= u'a' - u'A';
        else if (u >= 0x80)
            u = QChar(u).toUpper().unicode();
        if (u < u'A' || u > u'Z')
            break;
        column = column * 26 + (u - u'A' + 1);
        if (++letters > 3)
            return SheetLimits::kMaxColumns; // refused by the sheet builder
    }
    return letters ? column - 1 : -1;
}

SheetTable readCells(ZipPackage &zip, const QString &path, const std::optional<QByteArray> &xml, const QString &sheetName,
                      const QVector<QString> &strings, const QVector<bool> &dateStyles, bool date1904)
{
    return readPart(zip, path, true, xml, [&](auto &part) {
        SheetBuilder sheet(sheetName);
        QString value;
        int row = 0;
        int nextColumn = 0;
        while (nextElement(part)) {
            if (part.isNamed(QLatin1StringView("row"))) {
                const int number = part.hasAttribute(QLatin1StringView("r")) ? part.attribute(QLatin1StringView("r")).toInt() : row + 1;
                if (number <= row)
                    throw Error(kDamaged + QStringLiteral("：行号顺序错误"));
                row = number;
                nextColumn = 0;
                continue;
            }
            if (!part.isNamed(QLatin1StringView("c")) || row == 0)
                continue;
            const int refColumn = columnOfReference(part.attribute(QLatin1StringView("r")));
            const int column = refColumn >= 0 ? refColumn : nextColumn;
            nextColumn = column + 1;
            const auto type = part.attribute(QLatin1StringView("t"));
            const int style = part.attribute(QLatin1StringView("s")).toInt();
            const bool sharedText = type == QLatin1StringView("s");
            const bool plainText = type == QLatin1StringView("str") || type == QLatin1StringView("e");
            const bool boolean = type == QLatin1StringView("b");
            const bool isoDate = type == QLatin1StringView("d");

            bool inlineText = false;
            readCellValue(part, value, inlineText);
            const auto text = [&]() -> QString {
                if (sharedText) {
                    bool ok = false;
                    const int index = value.toInt(&ok);
                    if (!ok || index < 0 || index >= strings.size())
                        throw Error(kDamaged + QStringLiteral("：第%1行引用了不存在的文字条目").arg(row));
                    return strings.at(index);
                }
                if (inlineText || plainText)
                    return value;
                if (boolean)
                    return value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
                if (isoDate) {
                    // An ISO date and time; the time only when there is one.
                    return value.endsWith(QLatin1String("T00:00:00")) || value.size() <= 10
                               ? value.left(10)
                               : value.left(19).replace(QLatin1Char('T'), QLatin1Char(' '));
                }
                if (value.isEmpty())
                    return QString();
                const bool date = dateStyles.value(style);
                if (!date && CellText::isWrittenNumber(value))
                    return value;
                bool ok = false;
                const double number = CellText::toNumber(value, &ok);
                if (!ok)
                    throw Error(kDamaged + QStringLiteral("：第%1行的数字“%2”无法读取").arg(row).arg(value.left(40)));
                return date ? CellText::date(number, date1904) : CellText::number(number);
            };
            sheet.setCell(row, column, text());
        }
        return sheet.take();
    });
}

} // namespace

SheetTable XlsxReader::read(const QString &fileName, const QString &sheetName)
{
    ZipPackage zip(fileName);
    const Workbook book = readWorkbook(zip);
    QStringList names;
    const SheetEntry *entry = nullptr;
    for (const SheetEntry &s : book.sheets) {
        names.append(s.name);
        if (!entry && s.name == sheetName)
            entry = &s;
    }
    if (sheetName.isEmpty() || !entry)
        throw Error(QStringLiteral("工作簿中没有名为“%1”的工作表；工作簿中的工作表：%2")
                        .arg(sheetName, names.isEmpty() ? QStringLiteral("（无）") : names.join(QStringLiteral("、"))));
    const QString path = sheetPath(zip, entry->relationId);
    const QString stringsName = QStringLiteral("xl/sharedStrings.xml");
    const std::optional<QByteArray> stringsXml = unpackedWhole(zip, stringsName);
    const auto readStrings = [](auto &part) { return sharedStrings(part); };
    // The shared strings are scanned on another core while the sheet unpacks
    // here; only this thread touches the package.
    auto scannedStrings = std::async(std::launch::async | std::launch::deferred,
                                     [&] { return scanned(stringsXml, readStrings); });
    const std::optional<QByteArray> sheetXml = unpackedWhole(zip, path);
    std::optional<QVector<QString>> strings = scannedStrings.get();
    if (!strings)
        strings = readPart(zip, stringsName, false, std::nullopt, readStrings);
    const QVector<bool> dateStyles = readDateStyles(zip);
    return readCells(zip, path, sheetXml, sheetName, *strings, dateStyles, book.date1904);
}

} // namespace vexa

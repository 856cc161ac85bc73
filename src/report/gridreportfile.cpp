/*
 * Reads and writes grid report templates as XML. Reading takes the root's children in any order
 * and dispatches on the element name. An unknown element fails, and so does a file with no
 * columns. header-text and footer-text elements accumulate; other elements replace the value read
 * before them. Writing emits the elements in a fixed order, uses defaults to leave out font and
 * alignment attributes that equal them, and leaves out page-sum-caption when it is empty.
 */
#include "gridreportfile.h"

#include "error.h"
#include "outputfile.h"
#include "gridreport.h"
#include "reportxml.h"
#include "xmlfilereader.h"

#include <QXmlStreamWriter>

namespace vexa {

namespace {

const QString kRoot = QStringLiteral("vexa-grid-report");

GridReportColumn readColumn(XmlFileReader &reader)
{
    GridReportColumn column;
    column.field = reader.text("field");
    if (column.field.isEmpty())
        reader.fail(QStringLiteral("列缺少字段名（field）。"));
    // A missing width keeps the default of 30 mm; zero or a negative width fails.
    column.widthMm = reader.number("width", column.widthMm);
    if (column.widthMm <= 0)
        reader.fail(QStringLiteral("列“%1”的宽度必须大于 0。").arg(column.field));
    column.align = ReportXml::readHAlign(reader, column.align);
    column.format = reader.text("format");
    column.sum = reader.flag("sum", column.sum);
    // The caption is the element's text, read after its attributes.
    column.caption = reader.elementText();
    return column;
}

void readColumns(XmlFileReader &reader, GridReport &report)
{
    // The columns element carries the table's font and row height; every child of it must be a
    // column.
    report.font = ReportXml::readFont(reader, report.font);
    report.rowHeightMm = reader.number("row-height", report.rowHeightMm);
    if (report.rowHeightMm <= 0)
        reader.fail(QStringLiteral("行高必须大于 0。"));
    while (reader.nextChild()) {
        if (reader.name() != u"column")
            reader.failUnknownElement();
        report.columns.append(readColumn(reader));
    }
}

} // namespace

GridReport GridReportFile::read(const QString &path)
{
    GridReport report;
    XmlFileReader::readFile(path, QStringLiteral("报表"), [&](QIODevice *device) { report = read(device, path); });
    return report;
}

GridReport GridReportFile::read(QIODevice *device, const QString &fileName)
{
    XmlFileReader reader(device, fileName);
    reader.readRoot(kRoot, QStringLiteral("表格报表文件"), kVersion);
    GridReport report;
    // Header texts start empty, so only the file's header-text elements appear.
    report.headerTexts.clear();
    while (reader.nextChild()) {
        const QStringView name = reader.name();
        if (name == u"page") {
            report.page = ReportXml::readPage(reader);
            reader.elementText();
        } else if (name == u"title") {
            report.titleFont = ReportXml::readFont(reader, report.titleFont);
            report.title = reader.elementText();
        } else if (name == u"header-text") {
            report.headerTexts.append(reader.elementText());
        } else if (name == u"columns") {
            readColumns(reader, report);
        } else if (name == u"sum-caption") {
            report.sumCaption = reader.elementText();
        } else if (name == u"page-sum-caption") {
            report.pageSumCaption = reader.elementText();
        } else if (name == u"footer-text") {
            report.footerTexts.append(reader.elementText());
        } else if (name == u"page-footer") {
            report.pageFooter = reader.elementText();
        } else {
            reader.failUnknownElement();
        }
    }
    reader.finish();
    // The columns check runs after finish, once the whole document has been read.
    if (report.columns.isEmpty())
        reader.fail(QStringLiteral("报表没有任何列。"));
    return report;
}

void GridReportFile::write(const GridReport &report, QIODevice *device)
{
    // Default-constructed values serve as the reference, so the font and alignment writers can
    // leave out what matches them.
    const GridReport defaults;
    const GridReportColumn columnDefaults;
    QXmlStreamWriter xml(device);
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(kRoot);
    xml.writeAttribute(QStringLiteral("version"), QString::number(kVersion));
    ReportXml::writePage(xml, report.page);

    xml.writeStartElement(QStringLiteral("title"));
    ReportXml::writeFont(xml, report.titleFont, defaults.titleFont);
    xml.writeCharacters(report.title);
    xml.writeEndElement();
    for (const QString &text : report.headerTexts)
        xml.writeTextElement(QStringLiteral("header-text"), text);

    xml.writeStartElement(QStringLiteral("columns"));
    ReportXml::writeFont(xml, report.font, defaults.font);
    // Row height and column widths are always written, even when they equal the defaults.
    xml.writeAttribute(QStringLiteral("row-height"), ReportXml::number(report.rowHeightMm));
    for (const GridReportColumn &column : report.columns) {
        xml.writeStartElement(QStringLiteral("column"));
        xml.writeAttribute(QStringLiteral("field"), column.field);
        xml.writeAttribute(QStringLiteral("width"), ReportXml::number(column.widthMm));
        ReportXml::writeHAlign(xml, column.align, columnDefaults.align);
        if (!column.format.isEmpty())
            xml.writeAttribute(QStringLiteral("format"), column.format);
        if (column.sum)
            xml.writeAttribute(QStringLiteral("sum"), QStringLiteral("true"));
        xml.writeCharacters(column.caption);
        xml.writeEndElement();
    }
    xml.writeEndElement();

    // sum-caption and page-footer are always written, even when empty. Reading one back then gives
    // the written value rather than the default caption or footer.
    xml.writeTextElement(QStringLiteral("sum-caption"), report.sumCaption);
    // Left out when empty, which reads back as the same empty page-sum caption.
    if (!report.pageSumCaption.isEmpty())
        xml.writeTextElement(QStringLiteral("page-sum-caption"), report.pageSumCaption);
    for (const QString &text : report.footerTexts)
        xml.writeTextElement(QStringLiteral("footer-text"), text);
    xml.writeTextElement(QStringLiteral("page-footer"), report.pageFooter);
    xml.writeEndElement();
    xml.writeEndDocument();
}

void GridReportFile::write(const GridReport &report, const QString &path)
{
    // The file is written through OutputFile, which passes the device to the stream writer above.
    OutputFile::write(path, [&report](QIODevice *device) { write(report, device); });
}

} // namespace vexa

/*
 * Converts page setup, printer offsets, fonts and horizontal alignment to and from XML attributes.
 * The font and alignment writers leave out attributes that equal a fallback, and their readers
 * take the same fallback when an attribute is absent, so an omitted value reads back unchanged.
 * The page writer always writes the margins and orientation. Readers check what they read and
 * report bad values through reader.fail, with the offending value in the message. Numbers use the
 * shortest form that parses back to the same double.
 */
#include "reportxml.h"

#include "xmlfilereader.h"

#include <QLocale>

namespace vexa {

namespace {

// Writes the flag only when it differs from fallback, so default values leave nothing in the file.
void writeFlag(QXmlStreamWriter &xml, const char *name, bool value, bool fallback)
{
    if (value != fallback)
        xml.writeAttribute(QLatin1String(name), value ? QStringLiteral("true") : QStringLiteral("false"));
}

QPageSize::PageSizeId paperFromKey(const XmlFileReader &reader)
{
    // A missing paper attribute means A4.
    const QString key = reader.text("paper", QStringLiteral("A4"));
    if (key == QLatin1String("Custom"))
        return QPageSize::Custom;
    // Tries every Qt page size until one has a key equal to the text; Custom is left out because
    // only the literal "Custom" above selects it.
    for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
        const auto pageId = QPageSize::PageSizeId(id);
        if (pageId != QPageSize::Custom && QPageSize::key(pageId) == key)
            return pageId;
    }
    // An unknown paper name is refused rather than replaced by a default.
    reader.fail(QStringLiteral("未知的纸张“%1”。").arg(key));
}

} // namespace

QString ReportXml::number(double value)
{
    // For example, 0.1 is written as "0.1" and 2.0 as "2".
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

void ReportXml::writePage(QXmlStreamWriter &xml, const PageSetup &page)
{
    xml.writeStartElement(QStringLiteral("page"));
    // A custom paper stores its size in mm; a standard paper stores only Qt's page-size key, from
    // which its size follows.
    if (page.paper == QPageSize::Custom) {
        xml.writeAttribute(QStringLiteral("paper"), QStringLiteral("Custom"));
        xml.writeAttribute(QStringLiteral("width"), number(page.customSizeMm.width()));
        xml.writeAttribute(QStringLiteral("height"), number(page.customSizeMm.height()));
    } else {
        xml.writeAttribute(QStringLiteral("paper"), QPageSize::key(page.paper));
    }
    xml.writeAttribute(QStringLiteral("orientation"), page.orientation == QPageLayout::Landscape
                                                          ? QStringLiteral("landscape")
                                                          : QStringLiteral("portrait"));
    xml.writeAttribute(QStringLiteral("margin-left"), number(page.marginsMm.left()));
    xml.writeAttribute(QStringLiteral("margin-top"), number(page.marginsMm.top()));
    xml.writeAttribute(QStringLiteral("margin-right"), number(page.marginsMm.right()));
    xml.writeAttribute(QStringLiteral("margin-bottom"), number(page.marginsMm.bottom()));
    // The printer attribute is written only when a name is set.
    if (!page.printerName.isEmpty())
        xml.writeAttribute(QStringLiteral("printer"), page.printerName);
    xml.writeEndElement();
}

PageSetup ReportXml::readPage(const XmlFileReader &reader)
{
    PageSetup page;
    page.paper = paperFromKey(reader);
    // Width and height are read only for custom paper, and both must be above 0.
    if (page.paper == QPageSize::Custom) {
        page.customSizeMm = QSizeF(reader.number("width"), reader.number("height"));
        if (page.customSizeMm.width() <= 0 || page.customSizeMm.height() <= 0)
            reader.fail(QStringLiteral("自定义纸张需要正的宽度和高度。"));
    }
    // Orientation is portrait when the attribute is absent.
    page.orientation = reader.choice("orientation",
                                     {{"portrait", QPageLayout::Portrait},
                                      {"landscape", QPageLayout::Landscape}},
                                     QPageLayout::Portrait);
    page.marginsMm = QMarginsF(reader.number("margin-left"), reader.number("margin-top"),
                               reader.number("margin-right"), reader.number("margin-bottom"));
    page.printerName = reader.text("printer");
    return page;
}

void ReportXml::writeOffsets(QXmlStreamWriter &xml, const PrintOffsets &offsets)
{
    // Writes one print-offset element; an empty printer name marks the default offset, which is
    // how readOffset tells the two apart.
    auto write = [&xml](const QString &printer, const QPointF &mm) {
        xml.writeStartElement(QStringLiteral("print-offset"));
        if (!printer.isEmpty())
            xml.writeAttribute(QStringLiteral("printer"), printer);
        xml.writeAttribute(QStringLiteral("x"), number(mm.x()));
        xml.writeAttribute(QStringLiteral("y"), number(mm.y()));
        xml.writeEndElement();
    };
    // A default offset of (0, 0) is not written.
    if (!offsets.defaultOffset().isNull())
        write(QString(), offsets.defaultOffset());
    // One element follows for each printer that has its own offset.
    for (auto it = offsets.printerOffsets().cbegin(); it != offsets.printerOffsets().cend(); ++it)
        write(it.key(), it.value());
}

void ReportXml::readOffset(const XmlFileReader &reader, PrintOffsets &offsets)
{
    const QPointF mm(reader.number("x"), reader.number("y"));
    const QString printer = reader.text("printer");
    // With no printer attribute, the element sets the default offset; otherwise it sets the offset
    // of the named printer.
    if (printer.isEmpty())
        offsets.setDefaultOffset(mm);
    else
        offsets.setOffset(printer, mm);
}

void ReportXml::writeFont(QXmlStreamWriter &xml, const ReportFont &font, const ReportFont &fallback)
{
    // Each attribute is compared with fallback on its own, so a font equal to fallback writes no
    // font attributes at all.
    if (font.family != fallback.family)
        xml.writeAttribute(QStringLiteral("font"), font.family);
    if (font.pixelSize != fallback.pixelSize)
        xml.writeAttribute(QStringLiteral("font-size"), number(font.pixelSize));
    writeFlag(xml, "bold", font.bold, fallback.bold);
    writeFlag(xml, "italic", font.italic, fallback.italic);
    writeFlag(xml, "underline", font.underline, fallback.underline);
}

ReportFont ReportXml::readFont(const XmlFileReader &reader, const ReportFont &fallback)
{
    ReportFont font;
    // Every field starts from fallback, so attributes absent from the element keep the fallback's
    // values.
    font.family = reader.text("font", fallback.family);
    font.pixelSize = reader.number("font-size", fallback.pixelSize);
    // A size of 0 or below is refused, whether it was written in the file or taken from fallback.
    if (font.pixelSize <= 0)
        reader.fail(QStringLiteral("字号必须大于 0。"));
    font.bold = reader.flag("bold", fallback.bold);
    font.italic = reader.flag("italic", fallback.italic);
    font.underline = reader.flag("underline", fallback.underline);
    return font;
}

void ReportXml::writeHAlign(QXmlStreamWriter &xml, ReportObject::HAlign align, ReportObject::HAlign fallback)
{
    if (align == fallback)
        return;
    // The names follow the enum's declaration order (Left, Center, Right, Justify), so the enum
    // value indexes them; readHAlign maps the same names back.
    static const char *const names[] = {"left", "center", "right", "justify"};
    xml.writeAttribute(QStringLiteral("align"), QLatin1String(names[int(align)]));
}

ReportObject::HAlign ReportXml::readHAlign(const XmlFileReader &reader, ReportObject::HAlign fallback)
{
    using H = ReportObject::HAlign;
    // An absent align attribute gives fallback; the element names match those writeHAlign writes.
    return reader.choice("align", {{"left", H::Left}, {"center", H::Center}, {"right", H::Right},
                                   {"justify", H::Justify}},
                         fallback);
}

} // namespace vexa

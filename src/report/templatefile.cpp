/*
 * Reads and writes report templates as XML: a versioned root holding a page element, print-offset
 * elements and one element per object, named after its kind. read(path) goes through
 * XmlFileReader::readFile and parses with read(device), which walks the root's children,
 * dispatches each by element name and fails on any other name. write(path) hands write(device) to
 * OutputFile. Each object always writes its geometry, but other attributes only when they differ
 * from a default-constructed ReportObject; reading starts from those same defaults. Only the
 * template is written, never the fill.
 */
#include "templatefile.h"

#include "error.h"
#include "outputfile.h"
#include "report.h"
#include "reportxml.h"
#include "xmlfilereader.h"

#include <QXmlStreamWriter>

namespace vexa {

namespace {

using Kind = ReportObject::Kind;
using VAlign = ReportObject::VAlign;

const QString kRoot = QStringLiteral("vexa-report");

// These names are the ones read(device) dispatches on, one per kind.
QString kindElement(Kind kind)
{
    switch (kind) {
    case Kind::Text: return QStringLiteral("text");
    case Kind::Picture: return QStringLiteral("picture");
    case Kind::Line: return QStringLiteral("line");
    case Kind::Frame: return QStringLiteral("frame");
    }
    return {};
}

// XML 1.0 cannot carry most control characters; a text holding one would
// make the whole file unreadable, so they are left out.
QString xmlSafe(const QString &text)
{
    QString safe = text;
    safe.removeIf([](QChar c) { return c < u' ' && c != u'\n' && c != u'\r' && c != u'\t'; });
    return safe;
}

QString colorName(const QColor &color)
{
    // Opaque colours are written as #RRGGBB and all others as #AARRGGBB.
    return color.name(color.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
}

void writeObject(QXmlStreamWriter &xml, const ReportObject &o)
{
    // A default-constructed object supplies the fallback for every optional attribute, and
    // readObject starts from the same defaults.
    const ReportObject d;
    auto flag = [&xml](const char *name, bool value, bool fallback) {
        if (value != fallback)
            xml.writeAttribute(QLatin1String(name), value ? QStringLiteral("true") : QStringLiteral("false"));
    };
    xml.writeStartElement(kindElement(o.kind));
    // The name is filtered as well, so a control character in it cannot break the file; the name
    // read back then lacks that character.
    xml.writeAttribute(QStringLiteral("name"), xmlSafe(o.name));
    // Geometry is always written, even when it is zero.
    xml.writeAttribute(QStringLiteral("left"), ReportXml::number(o.rect.left()));
    xml.writeAttribute(QStringLiteral("top"), ReportXml::number(o.rect.top()));
    xml.writeAttribute(QStringLiteral("width"), ReportXml::number(o.rect.width()));
    xml.writeAttribute(QStringLiteral("height"), ReportXml::number(o.rect.height()));
    flag("visible", o.visible, d.visible);
    flag("printable", o.printable, d.printable);
    switch (o.kind) {
    case Kind::Text:
        ReportXml::writeFont(xml, o.font, d.font);
        if (o.color != d.color)
            xml.writeAttribute(QStringLiteral("color"), colorName(o.color));
        ReportXml::writeHAlign(xml, o.hAlign, d.hAlign);
        // Only center or bottom can reach here, because top is the default and is skipped.
        if (o.vAlign != d.vAlign)
            xml.writeAttribute(QStringLiteral("valign"), o.vAlign == VAlign::Center ? QStringLiteral("center")
                                                                                  : QStringLiteral("bottom"));
        flag("wrap", o.wordWrap, d.wordWrap);
        if (!o.displayFormat.isEmpty())
            xml.writeAttribute(QStringLiteral("format"), o.displayFormat);
        // The text becomes the element's character content, which QXmlStreamWriter escapes.
        xml.writeCharacters(xmlSafe(o.text));
        break;
    case Kind::Picture:
        flag("stretch", o.stretch, d.stretch);
        flag("keep-aspect", o.keepAspect, d.keepAspect);
        // A picture is stored as base64 of its own bytes, so a JPEG stays a JPEG; a null picture
        // leaves the element empty, and that reads back as a null picture.
        if (!o.picture.isNull())
            xml.writeCharacters(QString::fromLatin1(o.picture.data().toBase64()));
        break;
    case Kind::Line:
    case Kind::Frame:
        // Lines and frames share the pen attributes: width and colour.
        if (o.lineWidth != d.lineWidth)
            xml.writeAttribute(QStringLiteral("line-width"), ReportXml::number(o.lineWidth));
        if (o.color != d.color)
            xml.writeAttribute(QStringLiteral("color"), colorName(o.color));
        break;
    }
    xml.writeEndElement();
}

ReportObject readObject(XmlFileReader &reader, Kind kind)
{
    // Starting from the defaults lets every absent attribute keep the value writeObject left out.
    ReportObject o;
    o.kind = kind;
    o.name = reader.text("name");
    o.rect = QRectF(reader.number("left"), reader.number("top"), reader.number("width"),
                    reader.number("height"));
    // A width or height of 0 is allowed, since horizontal and vertical lines need it; only
    // negative values are refused.
    if (o.rect.width() < 0 || o.rect.height() < 0)
        reader.fail(QStringLiteral("对象“%1”的宽度或高度为负数。").arg(o.name));
    o.visible = reader.flag("visible", o.visible);
    o.printable = reader.flag("printable", o.printable);
    // Colour is parsed whenever it is present, for any kind; a name QColor cannot parse is
    // refused.
    if (reader.has("color")) {
        o.color = QColor(reader.text("color"));
        if (!o.color.isValid())
            reader.fail(QStringLiteral("颜色“%1”无效。").arg(reader.text("color")));
    }
    switch (kind) {
    case Kind::Text:
        o.font = ReportXml::readFont(reader, o.font);
        o.hAlign = ReportXml::readHAlign(reader, o.hAlign);
        o.vAlign = reader.choice("valign", {{"top", VAlign::Top}, {"center", VAlign::Center},
                                            {"bottom", VAlign::Bottom}},
                                 o.vAlign);
        o.wordWrap = reader.flag("wrap", o.wordWrap);
        o.displayFormat = reader.text("format");
        o.text = reader.elementText();
        return o;
    case Kind::Picture: {
        o.stretch = reader.flag("stretch", o.stretch);
        o.keepAspect = reader.flag("keep-aspect", o.keepAspect);
        // An empty element yields no bytes, and the picture stays null.
        const QByteArray data = QByteArray::fromBase64(reader.elementText().toLatin1());
        if (!data.isEmpty()) {
            // An undecodable picture, or one above ReportPicture::kMaxPixels, becomes a file error
            // through reader.fail, with the object's name as the source.
            try {
                o.picture = ReportPicture::fromData(data, QStringLiteral("“%1”").arg(o.name));
            } catch (const Error &e) {
                reader.fail(e.message());
            }
        }
        return o;
    }
    case Kind::Line:
    case Kind::Frame:
        o.lineWidth = reader.number("line-width", o.lineWidth);
        // Called even though lines and frames carry no content, as the page and print-offset
        // branches also do after reading their attributes.
        reader.elementText();
        return o;
    }
    return o;
}

} // namespace

Report TemplateFile::read(const QString &path)
{
    Report report;
    // The report parsed from the device readFile opens is copied out of the lambda.
    XmlFileReader::readFile(path, QStringLiteral("报表模板"), [&](QIODevice *device) { report = read(device, path); });
    return report;
}

Report TemplateFile::read(QIODevice *device, const QString &fileName)
{
    XmlFileReader reader(device, fileName);
    // The root element is checked against kRoot and kVersion before any child is read.
    reader.readRoot(kRoot, QStringLiteral("报表模板文件"), kVersion);
    Report report;
    while (reader.nextChild()) {
        const QStringView name = reader.name();
        if (name == u"page") {
            // A second page element replaces the first.
            report.pageSetup() = ReportXml::readPage(reader);
            reader.elementText();
        } else if (name == u"print-offset") {
            ReportXml::readOffset(reader, report.printOffsets());
            reader.elementText();
        } else if (name == u"text") {
            // Objects keep file order, which is the order paint() draws them in, so later objects
            // lie on top.
            report.objects().append(readObject(reader, Kind::Text));
        } else if (name == u"picture") {
            report.objects().append(readObject(reader, Kind::Picture));
        } else if (name == u"line") {
            report.objects().append(readObject(reader, Kind::Line));
        } else if (name == u"frame") {
            report.objects().append(readObject(reader, Kind::Frame));
        } else {
            // An unknown element fails the whole read instead of being skipped.
            reader.failUnknownElement();
        }
    }
    reader.finish();
    return report;
}

void TemplateFile::write(const Report &report, QIODevice *device)
{
    QXmlStreamWriter xml(device);
    // Auto formatting with a one-space indent keeps the file readable by hand.
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(kRoot);
    // The same kVersion that read() checks is written here.
    xml.writeAttribute(QStringLiteral("version"), QString::number(kVersion));
    // Page setup comes first, then offsets, then objects in list order; read(device) accepts the
    // elements in any order but keeps the order of the objects.
    ReportXml::writePage(xml, report.pageSetup());
    ReportXml::writeOffsets(xml, report.printOffsets());
    for (const ReportObject &o : report.objects())
        writeObject(xml, o);
    xml.writeEndElement();
    xml.writeEndDocument();
}

void TemplateFile::write(const Report &report, const QString &path)
{
    OutputFile::write(path, [&report](QIODevice *device) { write(report, device); });
}

} // namespace vexa

#pragma once

#include "pagesetup.h"
#include "printoffsets.h"
#include "reportobject.h"

#include <QXmlStreamWriter>

namespace vexa {

class XmlFileReader;

// The XML forms of the values both file formats share (page, printer
// offsets, fonts, alignment, numbers), so the two formats cannot drift apart.
class ReportXml
{
public:
    // The shortest text that reads back as the same double.
    static QString number(double value);

    static void writePage(QXmlStreamWriter &xml, const PageSetup &page);
    static PageSetup readPage(const XmlFileReader &reader);

    static void writeOffsets(QXmlStreamWriter &xml, const PrintOffsets &offsets);
    // Reads one <print-offset> element into offsets.
    static void readOffset(const XmlFileReader &reader, PrintOffsets &offsets);

    // Font attributes of the current element, omitting those equal to fallback.
    static void writeFont(QXmlStreamWriter &xml, const ReportFont &font, const ReportFont &fallback);
    static ReportFont readFont(const XmlFileReader &reader, const ReportFont &fallback);

    static void writeHAlign(QXmlStreamWriter &xml, ReportObject::HAlign align, ReportObject::HAlign fallback);
    static ReportObject::HAlign readHAlign(const XmlFileReader &reader, ReportObject::HAlign fallback);
};

} // namespace vexa

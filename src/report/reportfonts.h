#pragma once

#include <QFont>

class QPaintDevice;

namespace vexa {

struct ReportFont;

// Turns template fonts into Qt fonts that look and measure the same on every
// device, and maps the Windows family names templates use onto fonts that
// are installed here.
class ReportFonts
{
public:
    // Maps 宋体/SimSun/新宋体 to Noto Serif CJK SC, and the common Windows
    // Latin families to DejaVu. Called once by every program that renders;
    // safe to call again.
    static void installSubstitutions();

    // The Qt font for a template font drawn on device, whose painter maps one
    // report unit (1/96 inch) to device->logicalDpiY() / 96 pixels. Chinese
    // characters a Latin family lacks come from a Simplified Chinese font,
    // never from whatever the system would pick.
    static QFont font(const ReportFont &font, const QPaintDevice *device);
    static QFont font(const ReportFont &font, double deviceDpi);

    // The family that supplies Chinese characters missing from any font.
    static const QString &chineseFallback();
};

} // namespace vexa

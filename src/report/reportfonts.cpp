#include "reportfonts.h"

#include "reportobject.h"

#include <QPaintDevice>

namespace vexa {

void ReportFonts::installSubstitutions()
{
    static const bool installed = [] {
        const QString serif = QStringLiteral("Noto Serif CJK SC");
        const QString sans = QStringLiteral("Noto Sans CJK SC");
        for (const char *family : {"宋体", "SimSun", "新宋体", "NSimSun", "仿宋", "FangSong", "楷体", "KaiTi"})
            QFont::insertSubstitution(QString::fromUtf8(family), serif);
        for (const char *family : {"黑体", "SimHei", "微软雅黑", "Microsoft YaHei"})
            QFont::insertSubstitution(QString::fromUtf8(family), sans);
        QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("DejaVu Sans"));
        QFont::insertSubstitution(QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("DejaVu Sans Mono"));
        return true;
    }();
    Q_UNUSED(installed);
}

const QString &ReportFonts::chineseFallback()
{
    static const QString family = QStringLiteral("Noto Sans CJK SC");
    return family;
}

QFont ReportFonts::font(const ReportFont &font, const QPaintDevice *device)
{
    return ReportFonts::font(font, device->logicalDpiY());
}

QFont ReportFonts::font(const ReportFont &font, double deviceDpi)
{
    // Qt applies substitutions only to a font's sole family, so they are
    // resolved here, ahead of the family and the Chinese fallback.
    QStringList families = QFont::substitutes(font.family);
    families << font.family << chineseFallback();
    QFont f;
    f.setFamilies(families);
    // Qt resolves point sizes against the device's dpi; this gives exactly
    // font.pixelSize report units once the painter's scale is applied.
    f.setPointSizeF(font.pixelSize * 72.0 / deviceDpi);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    // Hinting would fit glyphs to the screen's pixel grid and make text
    // widths depend on the zoom and the screen's scaling.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace vexa

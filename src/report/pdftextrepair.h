#pragma once

#include <QByteArray>
#include <QHash>

namespace vexa {

// Mends the text layer of PDFs written by Qt. Qt tells a PDF reader which
// character each glyph stands for by taking the lowest code point the font
// maps to that glyph; CJK fonts share glyphs between an ideograph and a
// radical or compatibility character of lower code point, so 角 would read
// back as the radical ⻆ (U+2EC6) and 金 as ⾦ (U+2FA6). This swaps such code
// points in the PDF's ToUnicode maps for the ideograph, in place: the
// replacement has the same length, so offsets and the cross-reference table
// stay valid.
class PdfTextRepair
{
public:
    static void repair(QByteArray &pdf);

    // Code point Qt picks -> code point that was meant, built once from the
    // installed Simplified Chinese fonts.
    static const QHash<char16_t, char16_t> &replacements();
};

} // namespace vexa

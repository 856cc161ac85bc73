/*
 * Builds a table once, mapping the code points Qt would report for CJK glyphs to the ideograph
 * that shares each glyph, by scanning two named font families. repair then rewrites matching
 * 4-digit hex entries inside the bfrange arrays of a PDF. The table is a function-local static, so
 * the font scan runs only on first use. If neither family is installed, the table stays empty and
 * repair leaves the PDF untouched.
 */
#include "pdftextrepair.h"

#include <QFont>
#include <QRawFont>

namespace vexa {

namespace {

bool isUnifiedIdeograph(char16_t c)
{
    // The CJK Unified Ideographs block only; the extension blocks lie outside it.
    return c >= 0x4E00 && c <= 0x9FFF;
}

template<typename K, typename V>
void keepFirst(QHash<K, V> &hash, K key, V value)
{
    if (!hash.contains(key))
        hash.insert(key, value);
}

void addReplacementsOf(const QString &family, QHash<char16_t, char16_t> &table)
{
    QFont font(family);
    font.setPixelSize(16);
    const QRawFont raw = QRawFont::fromFont(font);
    // Skips a family that is missing or that the font system silently replaced with another.
    if (!raw.isValid() || raw.familyName() != family)
        return;

    QString all;
    // Every BMP code point from space upward, without surrogates, so glyphIndexesForString gives
    // one glyph per character and indexes line up with all.
    for (char32_t c = 0x20; c <= 0xFFFF; ++c) {
        if (!QChar::isSurrogate(c))
            all.append(QChar(char16_t(c)));
    }
    const QList<quint32> glyphs = raw.glyphIndexesForString(all);
    // For each glyph: the code point Qt will pick (the lowest) and the first
    // unified ideograph that shares it.
    QHash<quint32, char16_t> lowest;
    QHash<quint32, char16_t> ideograph;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const quint32 glyph = glyphs.at(i);
        // Glyph 0 is the font's missing-glyph, shared by every unmapped character.
        if (glyph == 0)
            continue;
        const char16_t c = all.at(i).unicode();
        // Code points arrive in increasing order, so the first one kept for a glyph is the lowest.
        keepFirst(lowest, glyph, c);
        if (isUnifiedIdeograph(c))
            keepFirst(ideograph, glyph, c);
    }
    for (auto it = lowest.cbegin(); it != lowest.cend(); ++it) {
        const char16_t picked = it.value();
        // The lowest code point is already an ideograph, so there is nothing to fix.
        if (isUnifiedIdeograph(picked))
            continue;
        if (const auto meant = ideograph.constFind(it.key()); meant != ideograph.cend()) {
            // keepFirst lets the first family listed win when both fonts give a mapping for the
            // same code point.
            keepFirst(table, picked, meant.value());
            continue;
        }
        // Deprecated characters such as U+2329 whose canonical form shares the glyph.
        const QString canonical = QChar(picked).decomposition();
        // The canonical form is accepted only when it is one character drawn with the very same
        // glyph.
        if (QChar(picked).decompositionTag() == QChar::Canonical && canonical.size() == 1
            && raw.glyphIndexesForString(canonical).value(0) == it.key())
            keepFirst(table, picked, canonical.at(0).unicode());
    }
}

} // namespace

const QHash<char16_t, char16_t> &PdfTextRepair::replacements()
{
    static const QHash<char16_t, char16_t> table = [] {
        QHash<char16_t, char16_t> t;
        for (const char *family : {"Noto Serif CJK SC", "Noto Sans CJK SC"})
            addReplacementsOf(QString::fromLatin1(family), t);
        return t;
    }();
    return table;
}

void PdfTextRepair::repair(QByteArray &pdf)
{
    const QHash<char16_t, char16_t> &table = replacements();
    if (table.isEmpty())
        return;
    // Qt writes each map as ranges of glyphs with arrays of 4-digit code points:
    //   <0001> <001F> [<0031> <2EC6> ...]
    qsizetype pos = 0;
    // Each bfrange block is scanned on its own, bounded by the next endbfrange.
    while ((pos = pdf.indexOf("beginbfrange", pos)) >= 0) {
        const qsizetype end = pdf.indexOf("endbfrange", pos);
        // A block with no end stops the repair, and any later text is left as written.
        if (end < 0)
            return;
        for (qsizetype open = pdf.indexOf('[', pos); open >= 0 && open < end;
             open = pdf.indexOf('[', open + 1)) {
            const qsizetype close = pdf.indexOf(']', open);
            if (close < 0 || close > end)
                break;
            // Looks for <XXXX> tokens; the t + 5 < close bound keeps the closing '>' inside the
            // array.
            for (qsizetype t = open; t + 5 < close; ++t) {
                if (pdf.at(t) != '<' || pdf.at(t + 5) != '>')
                    continue;
                bool ok = false;
                // Tokens that are not hex fail toUInt and are skipped.
                const uint code = pdf.mid(t + 1, 4).toUInt(&ok, 16);
                if (!ok)
                    continue;
                const auto it = table.constFind(char16_t(code));
                if (it != table.cend())
                    pdf.replace(t + 1, 4, QByteArray::number(uint(it.value()), 16).toUpper().rightJustified(4, '0'));
                // Moves past the token just read.
                t += 5;
            }
        }
        // Resumes the search after this block.
        pos = end;
    }
}

} // namespace vexa

/*
 * Converts between dates and the text in the report window's date boxes. Output uses the system
 * short format, widened to a four-digit year. Input tries that format first, then yyyy-MM-dd, then
 * yyyy/M/d.
 */
#include "datetext.h"

#include <QLocale>
#include <QRegularExpression>

namespace vexa {

QString DateText::shortFormat()
{
    QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    // The lookarounds match only a lone "yy". Example: "M/d/yy" becomes "M/d/yyyy", while "yyyy"
    // is left alone.
    static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
    format.replace(twoDigitYear, QStringLiteral("yyyy"));
    return format;
}

QString DateText::format(const QDate &date)
{
    return date.toString(shortFormat());
}

std::optional<QDate> DateText::parse(const QString &text)
{
    const QString trimmed = text.trimmed();
    // The first format that yields a valid date wins; surrounding blanks are ignored.
    for (const QString &format : {shortFormat(), QStringLiteral("yyyy-MM-dd"), QStringLiteral("yyyy/M/d")}) {
        const QDate date = QDate::fromString(trimmed, format);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

} // namespace vexa

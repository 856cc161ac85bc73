#include "celltext.h"

#include <QDate>
#include <QDateTime>

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace vexa::CellText {

QString number(double value)
{
    if (!std::isfinite(value))
        return QString();
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    // The shortest text that reads back as the value, when it has at most 15
    // significant digits (10.5, 0.1), is that rounding already: the value lies
    // within half a unit in its last binary place of it, far less than half a
    // unit in the 15th decimal place.
    char shortest[400];
    const auto written = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::fixed);
    if (written.ec == std::errc()) {
        int significant = 0;
        for (const char *c = shortest; c != written.ptr; ++c) {
            if (*c >= '1' || (*c == '0' && significant > 0))
                ++significant;
        }
        if (significant <= 15)
            return QString::fromLatin1(shortest, written.ptr - shortest);
    }
    // Fifteen significant digits in "d.ddde±x" form (Qt's rounding), then
    // written out in full, byte by byte.
    const QByteArray e = QByteArray::number(value, 'e', 14);
    const qsizetype at = e.indexOf('e');
    char digits[16];
    int count = 0;
    for (qsizetype i = 0; i < at && count < 16; ++i) {
        if (e[i] >= '0' && e[i] <= '9')
            digits[count++] = e[i];
    }
    while (count > 1 && digits[count - 1] == '0')
        --count;
    // The decimal point stands after exponent + 1 digits.
    const int point = std::atoi(e.constData() + at + 1) + 1;
    QByteArray text;
    if (e.startsWith('-'))
        text += '-';
    if (point <= 0) {
        text += "0.";
        text.append(-point, '0');
        text.append(digits, count);
    } else if (point >= count) {
        text.append(digits, count);
        text.append(point - count, '0');
    } else {
        text.append(digits, point);
        text += '.';
        text.append(digits + point, count - point);
    }
    return QString::fromLatin1(text);
}

bool isWrittenNumber(QStringView text)
{
    // Fifteen significant digits or fewer name one double, whose shortest
    // form is then these very digits: number() writes the text back.
    qsizetype i = text.startsWith(u'-') ? 1 : 0;
    const qsizetype integerStart = i;
    while (i < text.size() && text[i] >= u'0' && text[i] <= u'9')
        ++i;
    const qsizetype integerDigits = i - integerStart;
    if (integerDigits == 0 || (integerDigits > 1 && text[integerStart] == u'0') || text == u"-0")
        return false;
    int significant = text[integerStart] == u'0' ? 0 : int(integerDigits);
    if (i < text.size()) {
        if (text[i] != u'.' || i + 1 == text.size() || text.back() == u'0')
            return false;
        for (++i; i < text.size(); ++i) {
            if (text[i] < u'0' || text[i] > u'9')
                return false;
            if (significant > 0 || text[i] != u'0')
                ++significant;
        }
    }
    return significant <= 15;
}

double toNumber(QStringView text, bool *ok)
{
    // A plain decimal is parsed straight from its characters; anything else
    // (exponents, a plus sign, "1.", blanks, words) is left to Qt, which
    // decides it as before. Both give the nearest double.
    constexpr qsizetype kMaxChars = 40;
    char chars[kMaxChars];
    qsizetype digitsBefore = 0;
    qsizetype digitsAfter = 0;
    bool point = false;
    bool plain = !text.isEmpty() && text.size() <= kMaxChars;
    for (qsizetype i = 0; plain && i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9')
            ++(point ? digitsAfter : digitsBefore);
        else if (c == u'.' && !point)
            point = true;
        else if (!(c == u'-' && i == 0))
            plain = false;
        chars[i] = char(c);
    }
    if (plain && digitsBefore > 0 && (!point || digitsAfter > 0)) {
        double value = 0;
        const auto [end, error] = std::from_chars(chars, chars + text.size(), value);
        if (error == std::errc() && end == chars + text.size()) {
            *ok = true;
            return value;
        }
    }
    return text.toDouble(ok);
}

QString date(double serial, bool date1904)
{
    if (!std::isfinite(serial) || serial < 0 || serial > 2958465) // 9999-12-31
        return number(serial);
    double whole = std::floor(serial);
    QDate base = date1904 ? QDate(1904, 1, 1) : QDate(1899, 12, 30);
    // The 1900 system counts a 29 February 1900 that never was: serials
    // before it are one day off from the base that serves the rest.
    if (!date1904 && whole < 61)
        base = QDate(1899, 12, 31);
    const QDate day = base.addDays(static_cast<qint64>(whole));
    const qint64 seconds = std::llround((serial - whole) * 86400.0);
    if (seconds == 0)
        return day.toString(QStringLiteral("yyyy-MM-dd"));
    if (seconds >= 86400)
        return day.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    return QDateTime(day, QTime(0, 0).addSecs(seconds)).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace vexa::CellText

#include "numbertext.h"

#include "error.h"

#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace vexa {

namespace {

[[noreturn]] void notANumber(const QString &text)
{
    throw Error(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

// Values that cannot be written in a text the program can read back.
void requireFinite(long double value)
{
    if (!std::isfinite(value))
        throw Error(QStringLiteral("Floating point overflow"));
}

} // namespace

long double parseNumber(const QString &text)
{
    // The grammar is checked here because std::from_chars also takes "inf",
    // "nan" and hexadecimal forms, which no one types as a price.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString trimmed = text.trimmed();
    if (!number.match(trimmed).hasMatch())
        notANumber(text);
    // from_chars reads the C locale's form whatever the process locale is,
    // but it takes no leading "+".
    const QByteArray bytes = trimmed.toLatin1();
    const char *begin = bytes.constData() + (bytes.startsWith('+') ? 1 : 0);
    const char *end = bytes.constData() + bytes.size();
    long double value = 0;
    const auto [last, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || last != end)
        notANumber(text);
    return value;
}

double parseDouble(const QString &text)
{
    const auto value = static_cast<double>(parseNumber(text));
    if (!std::isfinite(value))
        notANumber(text);
    return value;
}

QString fixed2Text(long double value)
{
    requireFinite(value);
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2Lf", value);
    const QString text = QString::fromLatin1(buffer);
    // A value that rounds to zero carries no sign.
    return text == QLatin1String("-0.00") ? QStringLiteral("0.00") : text;
}

QString generalText(long double value)
{
    requireFinite(value);
    if (value == 0)
        return QStringLiteral("0");
    constexpr int kDigits = 15;
    // "-d.dddddddddddddde+XX": the value rounded to 15 significant digits.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*Le", kDigits - 1, value);
    const QString scientific = QString::fromLatin1(buffer);
    const qsizetype e = scientific.indexOf(QLatin1Char('e'));
    const int exponent = scientific.mid(e + 1).toInt();
    const bool negative = scientific.startsWith(QLatin1Char('-'));
    QString digits = scientific.left(e).remove(QLatin1Char('-')).remove(QLatin1Char('.'));
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);

    QString text;
    if (exponent < -5 || exponent >= kDigits) {
        text = digits.left(1);
        if (digits.size() > 1)
            text += QLatin1Char('.') + digits.mid(1);
        text += QLatin1Char('E') + QString::number(exponent);
    } else if (exponent < 0) {
        text = QStringLiteral("0.") + QString(-exponent - 1, QLatin1Char('0')) + digits;
    } else if (digits.size() <= exponent + 1) {
        text = digits + QString(exponent + 1 - digits.size(), QLatin1Char('0'));
    } else {
        text = digits.left(exponent + 1) + QLatin1Char('.') + digits.mid(exponent + 1);
    }
    return negative ? QLatin1Char('-') + text : text;
}

} // namespace vexa

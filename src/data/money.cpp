/*
 * Exact ten-thousandth arithmetic for Money: conversions from floating yuan and fen, rounding to
 * fen, checked addition, decimal parsing and printing, and QVariant converters. Every path that
 * could leave the int64 range ends in outOfRange, which throws vexa::Error.
 */
#include "money.h"

#include "error.h"

#include <QMetaType>
#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace vexa {

namespace {

[[noreturn]] void outOfRange()
{
    throw Error(QStringLiteral("金额超出范围"));
}

// Rounds value to a whole number (ties to even) that must fit in qint64.
qint64 roundedToInt64(long double value)
{
    // nearbyintl rounds in the current floating-point mode, which by default is to nearest with
    // ties to even; -2^63 itself is accepted.
    const long double rounded = std::nearbyintl(value);
    // 2^63 is exact in long double; anything at or beyond it does not fit.
    constexpr long double limit = 9223372036854775808.0L;
    if (!std::isfinite(rounded) || rounded >= limit || rounded < -limit)
        outOfRange();
    return static_cast<qint64>(rounded);
}

} // namespace

Money Money::fromYuan(long double yuan)
{
    return Money(roundedToInt64(yuan * kUnitsPerYuan));
}

Money Money::fromFen(long double fen)
{
    qint64 units = 0;
    // The fen are rounded before they are scaled, so 12.5 fen becomes 12 and then 1200 units.
    if (__builtin_mul_overflow(roundedToInt64(fen), kUnitsPerFen, &units))
        outOfRange();
    return Money(units);
}

Money Money::roundedToFen() const
{
    // Division truncates toward zero, so a tie is broken on the parity of fen: 250 units stays
    // 200, 350 becomes 400, and -150 becomes -200.
    qint64 fen = m_units / kUnitsPerFen;
    const qint64 rest = m_units % kUnitsPerFen; // same sign as m_units
    const qint64 twice = 2 * (rest < 0 ? -rest : rest);
    if (twice > kUnitsPerFen || (twice == kUnitsPerFen && fen % 2 != 0))
        fen += rest < 0 ? -1 : 1;
    return Money(fen * kUnitsPerFen);
}

Money Money::operator+(Money other) const
{
    qint64 sum = 0;
    if (__builtin_add_overflow(m_units, other.m_units, &sum))
        outOfRange();
    return Money(sum);
}

std::optional<Money> Money::parse(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    // A sign or a point with no digits, such as "-" or ".", is refused.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    const QString whole = m.captured(2);
    QString fraction = m.captured(3);
    // With at most fourteen whole digits, whole*10000 plus the fraction and one rounding step
    // stays at or below 10^18, inside qint64.
    if (whole.size() > 14)
        return std::nullopt;
    // Beyond four decimals the value is rounded half to even on the fifth digit onward.
    QString rest;
    if (fraction.size() > 4) {
        rest = fraction.mid(4);
        fraction.truncate(4);
    }
    qint64 units = whole.toLongLong() * kUnitsPerYuan + fraction.leftJustified(4, QLatin1Char('0')).toLongLong();
    if (!rest.isEmpty()) {
        const QChar first = rest.front();
        const bool beyondHalf = first > QLatin1Char('5')
            || (first == QLatin1Char('5') && rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]"))));
        const bool exactHalf = first == QLatin1Char('5') && !beyondHalf;
        // For example, "1.23455" gives 12345 units plus an exact half, and 12345 is odd, so the
        // result is 12346. The sign is applied afterwards, so rounding is symmetric.
        if (beyondHalf || (exactHalf && units % 2 != 0))
            ++units;
    }
    return Money(m.captured(1) == QLatin1String("-") ? -units : units);
}

QString Money::toString() const
{
    const qint64 magnitude = m_units < 0 ? -m_units : m_units;
    QString text = QString::number(magnitude / kUnitsPerYuan);
    if (const qint64 fraction = magnitude % kUnitsPerYuan) {
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        // Trailing zeros are stripped, so 125000 units prints "12.5" and 5 units prints "0.0005".
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return m_units < 0 ? QLatin1Char('-') + text : text;
}

void registerMoneyConverters()
{
    // The static initializer runs only once, so repeated calls register nothing twice.
    static const bool once = [] {
        QMetaType::registerConverter<Money, QString>(&Money::toString);
        QMetaType::registerConverter<Money, double>(&Money::toDouble);
        return true;
    }();
    Q_UNUSED(once);
}

} // namespace vexa

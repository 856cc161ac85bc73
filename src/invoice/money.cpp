#include "money.h"

#include "error.h"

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
    if (__builtin_mul_overflow(roundedToInt64(fen), kUnitsPerFen, &units))
        outOfRange();
    return Money(units);
}

Money Money::roundedToFen() const
{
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

} // namespace vexa

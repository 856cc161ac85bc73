#pragma once

#include <QtGlobal>

#include <compare>

namespace vexa {

// An amount of money exact to 1/10000 yuan, the precision the store keeps for
// 金额 and 税额. Held as whole ten-thousandths so sums and round trips are exact;
// every operation that would leave the int64 range throws vexa::Error.
class Money
{
public:
    static constexpr qint64 kUnitsPerYuan = 10000;
    static constexpr qint64 kUnitsPerFen = 100;

    constexpr Money() = default;

    static constexpr Money fromUnits(qint64 units) { return Money(units); }
    // Nearest ten-thousandth, ties to even.
    static Money fromYuan(long double yuan);
    // A count of fen rounded to a whole fen, ties to even.
    static Money fromFen(long double fen);

    constexpr qint64 units() const { return m_units; }
    long double yuan() const { return static_cast<long double>(m_units) / kUnitsPerYuan; }
    // Rounded to a whole fen, ties to even.
    Money roundedToFen() const;

    Money operator+(Money other) const;
    Money &operator+=(Money other) { return *this = *this + other; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}

    qint64 m_units = 0;
};

} // namespace vexa

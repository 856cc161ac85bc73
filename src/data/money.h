#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>

#include <compare>
#include <optional>

namespace vexa {

// An amount of money exact to 1/10000 yuan: the store's currency type. Held
// as whole ten-thousandths so sums and round trips through the store are exact;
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

    // Parses a plain decimal text such as "-12.5" or "3" (no grouping, no
    // exponent); digits beyond the fourth decimal round half to even.
    static std::optional<Money> parse(const QString &text);

    constexpr qint64 units() const { return m_units; }
    long double yuan() const { return static_cast<long double>(m_units) / kUnitsPerYuan; }
    double toDouble() const { return static_cast<double>(yuan()); }
    // The shortest exact decimal text: 12.5000 -> "12.5", 3 -> "3".
    QString toString() const;
    // Rounded to a whole fen, ties to even.
    Money roundedToFen() const;

    Money operator+(Money other) const;
    Money &operator+=(Money other) { return *this = *this + other; }
    constexpr auto operator<=>(const Money &) const = default;

private:
    constexpr explicit Money(qint64 units) : m_units(units) {}

    qint64 m_units = 0;
};

// Lets a QVariant holding Money turn into text and numbers, as bound widgets
// and grids read values through QVariant.
void registerMoneyConverters();

} // namespace vexa

Q_DECLARE_METATYPE(vexa::Money)

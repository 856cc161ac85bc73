#pragma once

#include <QMetaType>
#include <QString>
#include <QtGlobal>
#include <optional>

namespace vexa {

// The store's fixed-point money value: a whole number of ten-thousandths of a
// yuan, so amounts survive every round trip through the store exactly.
class Currency
{
public:
    static constexpr qint64 kScale = 10000;

    constexpr Currency() = default;
    static constexpr Currency fromUnits(qint64 units) { return Currency(units); }
    // The nearest currency value to a double (ties to even).
    static Currency fromDouble(double value);
    // Parses a plain decimal text such as "-12.5" or "3"; no grouping, no exponent.
    static std::optional<Currency> parse(const QString &text);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / kScale; }
    // The shortest exact decimal text: 12.5000 -> "12.5", 3 -> "3".
    QString toString() const;

    friend constexpr bool operator==(Currency, Currency) = default;
    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    constexpr explicit Currency(qint64 units) : m_units(units) {}
    qint64 m_units = 0;
};

// Registers the converters that let a QVariant holding a Currency turn into
// text and numbers (bound widgets show values through QVariant::toString()).
void registerCurrencyConverters();

} // namespace vexa

Q_DECLARE_METATYPE(vexa::Currency)

#pragma once

#include <QString>
#include <QVariant>
#include <optional>

namespace vexa {

// The number formats of grid report columns, written like "0", "0.00" or
// "#,##0.00": the digits after the point give the decimals, a comma asks
// for thousands separators. An empty format prints the value as it is.
class NumberFormat
{
public:
    explicit NumberFormat(const QString &pattern);

    bool isEmpty() const { return m_empty; }
    QString format(double value) const;
    // The value as a number: numbers, and texts that read as one; nothing otherwise.
    static std::optional<double> toNumber(const QVariant &value);

private:
    bool m_empty;
    int m_decimals = 0;
    bool m_grouping = false;
};

} // namespace vexa

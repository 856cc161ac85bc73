/*
 * Converts Currency values to and from text and doubles, always working on the integer count of
 * kScale units. Parsing and fromDouble both round to the nearest unit, and toString prints the
 * shortest exact decimal.
 */
#include "currency.h"

#include <QRegularExpression>
#include <cmath>

namespace vexa {

Currency Currency::fromDouble(double value)
{
    return Currency(qint64(std::nearbyint(value * kScale)));
}

std::optional<Currency> Currency::parse(const QString &text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*([+-]?)(\\d*)(?:\\.(\\d*))?\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    // Text with no digits on either side of the point, such as "." or "-", is rejected.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return std::nullopt;
    const QString whole = m.captured(2);
    QString fraction = m.captured(3);
    // The 14-digit cap keeps whole * kScale within the range of qint64.
    if (whole.size() > 14)
        return std::nullopt;
    // Beyond four decimals the value is rounded half to even on the fifth digit onward.
    QString rest;
    if (fraction.size() > 4) {
        rest = fraction.mid(4);
        fraction.truncate(4);
    }
    // For example, "12.5" gives 12*10000 + "5000" = 125000 units.
    qint64 units = whole.toLongLong() * kScale + fraction.leftJustified(4, QLatin1Char('0')).toLongLong();
    if (!rest.isEmpty()) {
        const QChar first = rest.front();
        const bool beyondHalf = first > QLatin1Char('5')
            || (first == QLatin1Char('5') && rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]"))));
        const bool exactHalf = first == QLatin1Char('5') && !beyondHalf;
        // Rounding works on the magnitude before the sign is applied. "0.00005" is an exact half
        // on an even 0 and stays 0, while "0.00015" is a half on an odd 1 and becomes 2.
        if (beyondHalf || (exactHalf && units % 2 != 0))
            ++units;
    }
    return Currency(m.captured(1) == QLatin1String("-") ? -units : units);
}

QString Currency::toString() const
{
    const qint64 magnitude = m_units < 0 ? -m_units : m_units;
    QString text = QString::number(magnitude / kScale);
    // For example, 125000 units gives "12", then 5000 becomes "5000", is trimmed to "5", and
    // yields "12.5". Three units give "0.0003".
    if (const qint64 fraction = magnitude % kScale) {
        QString digits = QString::number(fraction).rightJustified(4, QLatin1Char('0'));
        while (digits.endsWith(QLatin1Char('0')))
            digits.chop(1);
        text += QLatin1Char('.') + digits;
    }
    return m_units < 0 ? QLatin1Char('-') + text : text;
}

void registerCurrencyConverters()
{
    // The static initializer runs only once, so repeated calls do not register the converters
    // twice.
    static const bool once = [] {
        QMetaType::registerConverter<Currency, QString>(&Currency::toString);
        QMetaType::registerConverter<Currency, double>(&Currency::toDouble);
        return true;
    }();
    Q_UNUSED(once);
}

} // namespace vexa

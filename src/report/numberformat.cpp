/*
 * Parses a column's number pattern once into a decimal count and a grouping flag, then formats
 * values with them. toNumber reads a cell value as a finite double.
 */
#include "numberformat.h"

#include <QLocale>
#include <algorithm>

namespace vexa {

NumberFormat::NumberFormat(const QString &pattern) : m_empty(pattern.trimmed().isEmpty())
{
    const qsizetype point = pattern.indexOf(u'.');
    if (point >= 0) {
        // Counts the run of 0 and # right after the first point: "#,##0.00" gives 2 decimals, and
        // a point with no run gives 0.
        for (qsizetype i = point + 1; i < pattern.size() && (pattern[i] == u'0' || pattern[i] == u'#'); ++i)
            ++m_decimals;
    }
    // Only a comma before the point turns grouping on; with no point the whole pattern is
    // searched.
    m_grouping = pattern.left(point < 0 ? pattern.size() : point).contains(u',');
}

QString NumberFormat::format(double value) const
{
    if (m_empty)
        return QString::number(value, 'g', QLocale::FloatingPointShortest);
    QString text = QString::number(value, 'f', m_decimals);
    // Catches values that round to zero at this precision, such as -0.001 with two decimals.
    const bool allZero = std::all_of(text.cbegin(), text.cend(),
                                     [](QChar c) { return c == u'-' || c == u'0' || c == u'.'; });
    if (allZero && text.startsWith(u'-'))
        text.remove(0, 1);  // no "-0.00"
    if (m_grouping) {
        const qsizetype digitsStart = text.startsWith(u'-') ? 1 : 0;
        qsizetype pointAt = text.indexOf(u'.');
        if (pointAt < 0)
            pointAt = text.size();
        // Inserts from the right, so earlier indices stay valid, and stops before the sign:
        // "-1234567.50" becomes "-1,234,567.50".
        for (qsizetype i = pointAt - 3; i > digitsStart; i -= 3)
            text.insert(i, u',');
    }
    return text;
}

std::optional<double> NumberFormat::toNumber(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    bool ok = false;
    const double number = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&ok)
                                                               : value.toDouble(&ok);
    // Rejects infinity and NaN as well as values that do not convert.
    if (!ok || !qIsFinite(number))
        return std::nullopt;
    return number;
}

} // namespace vexa

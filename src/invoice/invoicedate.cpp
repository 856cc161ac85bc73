/*
 * Formats invoice dates as Chinese text and writes both date columns of a header.
 */
#include "invoicedate.h"

#include "dataset.h"

namespace vexa {

QString chineseDate(const QDate &date)
{
    // Only the month and day are zero-padded; the year is written as it is.
    return QStringLiteral("%1年%2月%3日")
        .arg(date.year())
        .arg(date.month(), 2, 10, QLatin1Char('0'))
        .arg(date.day(), 2, 10, QLatin1Char('0'));
}

void setInvoiceDate(Dataset &header, const QDate &date)
{
    header.setValue(QStringLiteral("中文日期"), chineseDate(date));
    header.setValue(QStringLiteral("开票日期"), date);
}

} // namespace vexa

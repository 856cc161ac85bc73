#pragma once

#include <QDate>
#include <QString>

namespace vexa {

class Dataset;

// The invoice date written in Chinese: "2015年07月06日" (two-digit month and day).
QString chineseDate(const QDate &date);

// What the date picker writes into the current header: 中文日期, then 开票日期.
void setInvoiceDate(Dataset &header, const QDate &date);

} // namespace vexa

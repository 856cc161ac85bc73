#pragma once

#include <QString>

namespace vexa {

// How a number or a date held in a workbook cell reads as text: the way a
// person reads it on screen, never in exponent form, so that taxpayer and
// account numbers keep every digit.
namespace CellText {

// 17 -> "17", 0.1 -> "0.1", 0.30000000000000004 -> "0.3" (15 significant
// digits, as the spreadsheet shows them), 1e20 -> "100000000000000000000".
QString number(double value);
// Whether text is already what number() writes for the number it holds: a
// plain decimal without needless zeros, of at most 15 significant digits
// ("17", "-0.25", "15.29"; not "015", "1.50", "-0" or "1e3"). Workbooks
// mostly hold numbers so, and such a text can be kept as it is.
bool isWrittenNumber(QStringView text);
// The number a text holds, read as QString::toDouble() reads it (ok false
// when it holds none); plain decimals ("12.5", "-3") take a quicker way.
double toNumber(QStringView text, bool *ok);
// A spreadsheet date serial as "yyyy-MM-dd", with the time as " hh:mm:ss"
// when it has one; date1904 for workbooks that count from 1904.
QString date(double serial, bool date1904);

} // namespace CellText

} // namespace vexa

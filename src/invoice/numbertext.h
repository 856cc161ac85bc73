#pragma once

#include <QString>

// The texts numbers take across the program, and the one way typed text
// becomes a number.
namespace vexa {

// Reads typed text as a number in extended precision: optional blanks around,
// an optional sign, digits with an optional "." and an optional exponent. Any
// other text throws vexa::Error "'TEXT' is not a valid floating point value".
long double parseNumber(const QString &text);
// The same for a double field: a number beyond a double's range is refused
// with the same message.
double parseDouble(const QString &text);

// The "0.00" form: at least one integer digit, exactly two decimals (rounded,
// ties to even), a leading "-" for negative values, no digit grouping.
QString fixed2Text(long double value);

// The general form: at most 15 significant digits, no trailing zeros, no
// decimal point for whole numbers, no digit grouping; exponent form
// (8.547E-6, 1E15) below 0.00001 or from 10^15 up. For a double this is the
// shortest text that reads back as the value within 15 digits (2 -> "2",
// 0.8547009 -> "0.8547009").
QString generalText(long double value);

} // namespace vexa

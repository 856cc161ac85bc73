#pragma once

#include <QByteArrayView>
#include <QString>

// The invoice check code (检验码): a random draw passed through MD5 and turned
// into twenty digits in four groups, such as "36342 08495 45655 66657".
namespace vexa {

constexpr int kCheckCodeDraws = 10000; // draws run from 0 to 9999

// The first 14 bytes of a digest as 28 digit characters, high half-byte first;
// half-byte values 10 to 15 become the digits 1 to 6.
QString digestToDigits(QByteArrayView digest);

// The check code of draw r (0..9999); other draws throw vexa::Error.
QString checkCodeForDraw(int r);

// A uniform draw from 0 to 9999.
int randomCheckCodeDraw();

// The check code of a fresh random draw, what the button "生成" writes.
QString newCheckCode();

} // namespace vexa

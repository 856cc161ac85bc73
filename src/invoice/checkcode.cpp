/*
 * Derives the check code from a draw. The draw's decimal text is hashed with MD5, the first 14
 * digest bytes become 28 digits, and the first twenty digits form four groups of five.
 */
#include "checkcode.h"

#include "error.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace vexa {

QString digestToDigits(QByteArrayView digest)
{
    static constexpr char kDigitTable[] = "0123456789123456";
    QString digits;
    for (const char byte : digest.first(qMin<qsizetype>(digest.size(), 14))) {
        const auto value = static_cast<unsigned char>(byte);
        digits += QLatin1Char(kDigitTable[value >> 4]);
        digits += QLatin1Char(kDigitTable[value & 0x0f]);
    }
    return digits;
}

QString checkCodeForDraw(int r)
{
    if (r < 0 || r >= kCheckCodeDraws)
        throw Error(QStringLiteral("检验码的随机数须在 0 到 9999 之间：%1").arg(r));
    // The hashed bytes are the decimal text of r, so draw 42 hashes the two characters 4 and 2.
    const QByteArray digest =
        QCryptographicHash::hash(QByteArray::number(r), QCryptographicHash::Md5);
    const QString digits = digestToDigits(digest);
    // Four groups of five; the last eight digits are not used.
    return QStringList{digits.mid(0, 5), digits.mid(5, 5), digits.mid(10, 5), digits.mid(15, 5)}
        .join(QLatin1Char(' '));
}

int randomCheckCodeDraw()
{
    // bounded(10000) yields 0 through 9999, the full range checkCodeForDraw accepts.
    return static_cast<int>(QRandomGenerator::global()->bounded(kCheckCodeDraws));
}

QString newCheckCode()
{
    return checkCodeForDraw(randomCheckCodeDraw());
}

} // namespace vexa

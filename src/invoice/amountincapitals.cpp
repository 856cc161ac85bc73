/*
 * Spells an amount held as whole fen in Chinese capitals. The fen count is split into jiao, fen
 * and four groups of four yuan digits. Each group is spelled with 仟佰拾 and closed by its group
 * unit, and 零 goes wherever zeros fall between spelled digits. Both public overloads end in
 * spellFen, the long double one after rounding and a range check.
 */
#include "amountincapitals.h"

#include "error.h"

#include <array>
#include <cmath>

namespace vexa {

namespace {

constexpr QStringView kDigits = u"零壹贰叁肆伍陆柒捌玖";
constexpr QStringView kPositionUnits = u"仟佰拾"; // thousands, hundreds, tens
constexpr QStringView kGroupUnits = u"万亿万圆";  // after G0 (10^12), G1, G2, G3
constexpr QChar kZero = kDigits.at(0);

// Four groups of four digits hold at most 9999 9999 9999 9999 yuan, so 10^18 fen is the first
// amount that cannot be spelled.
constexpr qint64 kFenLimit = 1'000'000'000'000'000'000; // 10^16 yuan in fen

struct Group
{
    QString text;
    bool startsWithZero = false;
};

// One group of four digits; inner runs of zeros become one 零 and zeros at its
// end write nothing.
Group spellGroup(int value)
{
    Group group;
    if (value == 0)
        return group;
    // Example: 1005 gives digits 1,0,0,5 and spells 壹仟零伍; 50 gives 0,0,5,0, spells 伍拾 and sets
    // startsWithZero.
    const std::array<int, 4> digits{value / 1000, value / 100 % 10, value / 10 % 10, value % 10};
    bool pendingZero = false;
    bool digitSeen = false;
    for (int position = 0; position < 4; ++position) {
        const int digit = digits[position];
        if (digit != 0) {
            if (pendingZero)
                group.text += kZero;
            group.text += kDigits.at(digit);
            if (position < 3)
                group.text += kPositionUnits.at(position);
            digitSeen = true;
            pendingZero = false;
        } else if (position == 0) {
            group.startsWithZero = true;
        } else if (digitSeen) {
            pendingZero = true;
        }
    }
    return group;
}

QString spellFen(qint64 fen)
{
    if (fen < 0)
        return QStringLiteral("负") + spellFen(-fen);
    qint64 yuan = fen / 100;
    const int jiao = fen % 100 / 10;
    const int fenDigit = fen % 10;
    if (fen == 0)
        return QStringLiteral("零圆整");

    std::array<int, 4> groups{}; // G0 (10^12) .. G3 (units)
    for (int k = 3; k >= 0; --k) {
        // The lowest four digits go to G3: 1234567 yuan gives the groups 0, 0, 123 and 4567.
        groups[k] = static_cast<int>(yuan % 10000);
        yuan /= 10000;
    }

    QString fraction;
    if (fenDigit > 0)
        fraction = kDigits.at(fenDigit) + QStringLiteral("分");
    if (jiao > 0)
        fraction = kDigits.at(jiao) + (fraction.isEmpty() ? QStringLiteral("角整")
                                                          : QStringLiteral("角") + fraction);
    const bool zeroBeforeFraction = jiao == 0 && fenDigit > 0;

    QString result;
    bool emitted = false;
    for (int k = 0; k < 4; ++k) {
        const Group group = spellGroup(groups[k]);
        if (!group.text.isEmpty()) {
            // A zero leading a group joins it to the group before: 100005 yuan spells 壹拾万零伍圆.
            if (emitted && group.startsWithZero)
                result += kZero;
            result += group.text + kGroupUnits.at(k);
            emitted = true;
        } else if (emitted && k != 2) {
            // An empty 亿 group still closes 万亿 before it; an empty units
            // group still needs its 圆.
            result += kGroupUnits.at(k);
        }
    }

    if (fraction.isEmpty())
        return result + QStringLiteral("整");
    // 10.05 spells 壹拾圆零伍分; when no yuan digit was spelled, 0.05 is just 伍分.
    if (zeroBeforeFraction && emitted)
        result += kZero;
    return result + fraction;
}

} // namespace

QString amountInCapitals(long double yuan)
{
    // Rounds in the current rounding mode, which by default is to nearest with ties to even: 0.125
    // yuan is 12.5 fen and becomes 12.
    const long double fen = std::nearbyintl(yuan * 100);
    if (!std::isfinite(fen) || std::fabs(fen) >= static_cast<long double>(kFenLimit))
        throw Error(QStringLiteral("金额超出范围"));
    return spellFen(static_cast<qint64>(fen));
}

QString amountInCapitals(Money amount)
{
    return spellFen(amount.roundedToFen().units() / Money::kUnitsPerFen);
}

} // namespace vexa

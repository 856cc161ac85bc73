#pragma once

#include <cmath>

// Price arithmetic runs in long double (64-bit mantissa on x86-64) and rounds
// to the nearest integer with ties to even, the processor's default.
namespace vexa {

// Tax-inclusive prices convert at this fixed factor (a 17 % tax), whatever
// rate the line carries.
inline constexpr long double kTaxInclusiveFactor = 1.17L;

// rounded(value × scale) ÷ scale: value kept to the decimals that scale gives.
inline long double roundedToScale(long double value, long double scale)
{
    return std::nearbyintl(value * scale) / scale;
}

} // namespace vexa

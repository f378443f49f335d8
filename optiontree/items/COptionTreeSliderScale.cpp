#include "COptionTreeSliderScale.h"

#include <cmath>
#include <limits>
#include <numeric>

namespace
{
constexpr INT64 kLargest = std::numeric_limits<INT64>::max();
constexpr INT64 kSmallest = std::numeric_limits<INT64>::min();
constexpr int kLastBit = std::numeric_limits<UINT64>::digits - 1;
// A whole root of 2 or more raised to this power or higher exceeds every int.
constexpr UINT64 kRootlessExponent = std::numeric_limits<int>::digits;
}

INT64 COptionTreeSliderScale::ValueAtOffset(int offset, int length, INT64 minimum, INT64 maximum, INT64 increment,
                                            BOOL logarithmic)
{
    if (!HasWidth(minimum, maximum) || length <= 0)
        return minimum;
    const UINT64 width = Width(minimum, maximum);
    const int held = offset < 0 ? 0 : (offset > length ? length : offset);
    UINT64 reached = 0;
    if (!logarithmic)
    {
        reached = MultiplyDivide(width, static_cast<UINT64>(held), static_cast<UINT64>(length));
    }
    else
    {
        // An offset of 0, or a line of one pixel, has no logarithm to scale by: the minimum.
        const double ratio = std::log10(static_cast<double>(held)) / std::log10(static_cast<double>(length));
        if (ratio >= 1.0)
            reached = width;
        else if (std::isfinite(ratio) && ratio > 0.0)
            reached = static_cast<UINT64>(static_cast<double>(width) * ratio);  // below 2^64: the ratio is below 1
        if (reached > width)
            reached = width;
    }
    return AtOffset(minimum, SnapDown(reached, increment));
}

int COptionTreeSliderScale::ThumbPosition(INT64 value, INT64 minimum, INT64 maximum, int length, BOOL logarithmic)
{
    if (!HasWidth(minimum, maximum) || length <= 0)
        return 0;
    const UINT64 width = Width(minimum, maximum);
    if (value < minimum || value > maximum)
    {
        const double ratio = LinearRatio(value, minimum, width);
        return ToPosition(logarithmic ? std::pow(static_cast<double>(length), ratio) : length * ratio);
    }
    const UINT64 reached = static_cast<UINT64>(value) - static_cast<UINT64>(minimum);
    if (!logarithmic)
        return static_cast<int>(MultiplyDivide(reached, static_cast<UINT64>(length), width));
    if (reached == width)
        return length;
    return LogarithmicPosition(length, reached, width);
}

INT64 COptionTreeSliderScale::StepUp(INT64 value, INT64 increment, UINT64 steps, INT64 maximum)
{
    const INT64 stepped = MoveSaturated(value, Magnitude(increment), steps, increment >= 0);
    return stepped > maximum ? maximum : stepped;
}

INT64 COptionTreeSliderScale::StepDown(INT64 value, INT64 increment, UINT64 steps, INT64 minimum)
{
    const INT64 stepped = MoveSaturated(value, Magnitude(increment), steps, increment < 0);
    return stepped < minimum ? minimum : stepped;
}

UINT64 COptionTreeSliderScale::RepeatSteps(DWORD elapsed)
{
    // None before the delay, one from the delay on, two from one interval later, and so on; 64 bits, so that
    // nothing wraps near 2^32.
    return (static_cast<UINT64>(elapsed) + kRepeatDelay) / kRepeatInterval;
}

int COptionTreeSliderScale::TakeWheelNotches(int& rest, int delta)
{
    const int turned = rest + delta;
    rest = turned % WHEEL_DELTA;
    return turned / WHEEL_DELTA;
}

INT64 COptionTreeSliderScale::WheelStep(INT64 value, int notches, INT64 increment, INT64 minimum, INT64 maximum)
{
    const UINT64 steps = Magnitude(notches);
    const INT64 stepped =
        notches > 0 ? StepUp(value, increment, steps, maximum) : StepDown(value, increment, steps, minimum);
    return Clamp(stepped, minimum, maximum);
}

BOOL COptionTreeSliderScale::HasWidth(INT64 minimum, INT64 maximum)
{
    return maximum > minimum;
}

UINT64 COptionTreeSliderScale::Width(INT64 minimum, INT64 maximum)
{
    return static_cast<UINT64>(maximum) - static_cast<UINT64>(minimum);
}

INT64 COptionTreeSliderScale::AtOffset(INT64 minimum, UINT64 offset)
{
    return static_cast<INT64>(static_cast<UINT64>(minimum) + offset);
}

INT64 COptionTreeSliderScale::Clamp(INT64 value, INT64 minimum, INT64 maximum)
{
    // The lower end is applied last, so that a range turned upside down gives its minimum.
    if (value > maximum)
        value = maximum;
    if (value < minimum)
        value = minimum;
    return value;
}

UINT64 COptionTreeSliderScale::Magnitude(INT64 value)
{
    return value < 0 ? 0 - static_cast<UINT64>(value) : static_cast<UINT64>(value);
}

UINT64 COptionTreeSliderScale::MultiplyDivide(UINT64 a, UINT64 b, UINT64 c)
{
    const UINT64 whole = a / c;
    const UINT64 rest = a % c;
    // rest * b / c by long multiplication over the bits of b, the remainder kept below c, so nothing overflows.
    UINT64 quotient = 0;
    UINT64 remainder = 0;
    for (int bit = kLastBit; bit >= 0; --bit)
    {
        quotient <<= 1;
        if (remainder >= c - remainder)
        {
            remainder -= c - remainder;
            ++quotient;
        }
        else
        {
            remainder <<= 1;
        }
        if ((b >> bit) & 1)
        {
            if (remainder >= c - rest)
            {
                remainder -= c - rest;
                ++quotient;
            }
            else
            {
                remainder += rest;
            }
        }
    }
    return whole * b + quotient;
}

INT64 COptionTreeSliderScale::MoveSaturated(INT64 value, UINT64 magnitude, UINT64 times, bool upward)
{
    if (magnitude == 0 || times == 0)
        return value;
    const UINT64 room = upward ? static_cast<UINT64>(kLargest) - static_cast<UINT64>(value)
                               : static_cast<UINT64>(value) - static_cast<UINT64>(kSmallest);
    if (times > room / magnitude)
        return upward ? kLargest : kSmallest;
    const UINT64 distance = magnitude * times;
    return static_cast<INT64>(upward ? static_cast<UINT64>(value) + distance : static_cast<UINT64>(value) - distance);
}

UINT64 COptionTreeSliderScale::SnapDown(UINT64 offset, INT64 increment)
{
    const UINT64 grid = Magnitude(increment);
    return grid == 0 ? offset : offset - offset % grid;
}

double COptionTreeSliderScale::LinearRatio(INT64 value, INT64 minimum, UINT64 width)
{
    const double span = static_cast<double>(width);
    if (value >= minimum)
        return static_cast<double>(static_cast<UINT64>(value) - static_cast<UINT64>(minimum)) / span;
    return -static_cast<double>(static_cast<UINT64>(minimum) - static_cast<UINT64>(value)) / span;
}

// Where the power is a whole number it is found exactly: with reached / width reduced to a / b, it is whole only
// when length is a whole b-th power root ^ b, and then it is root ^ a. Elsewhere it is not whole, and it is taken
// in extended precision, so that a power just above a whole number is not cut to the one below.
int COptionTreeSliderScale::LogarithmicPosition(int length, UINT64 reached, UINT64 width)
{
    if (length == 1)
        return 1;  // every power of 1
    const UINT64 common = std::gcd(reached, width);
    UINT64 root = 0;
    if (FindWholeRoot(length, width / common, root))
        return static_cast<int>(WholePower(root, reached / common));
    const long double exponent = static_cast<long double>(reached) / static_cast<long double>(width);
    return ToPosition(std::pow(static_cast<long double>(length), exponent));
}

BOOL COptionTreeSliderScale::FindWholeRoot(int length, UINT64 exponent, UINT64& root)
{
    if (exponent == 1)
    {
        root = static_cast<UINT64>(length);
        return TRUE;
    }
    if (exponent >= kRootlessExponent)
        return FALSE;
    // The rounded root is off by one at most; each candidate's power stays far below 2^64.
    const long double guess =
        std::round(std::pow(static_cast<long double>(length), 1.0L / static_cast<long double>(exponent)));
    const UINT64 nearest = static_cast<UINT64>(guess);
    for (UINT64 candidate = nearest > 0 ? nearest - 1 : 0; candidate <= nearest + 1; ++candidate)
    {
        if (WholePower(candidate, exponent) == static_cast<UINT64>(length))
        {
            root = candidate;
            return TRUE;
        }
    }
    return FALSE;
}

UINT64 COptionTreeSliderScale::WholePower(UINT64 base, UINT64 exponent)
{
    UINT64 power = 1;
    for (UINT64 factor = 0; factor < exponent; ++factor)
        power *= base;
    return power;
}

int COptionTreeSliderScale::ToPosition(long double position)
{
    if (std::isnan(position))
        return 0;
    if (position > kFarPosition)
        return kFarPosition;
    if (position < -kFarPosition)
        return -kFarPosition;
    return static_cast<int>(position);  // toward zero
}

#pragma once

#include <windows.h>

// The arithmetic of a slider row, free of windows and nodes: pointer offsets to values, values to thumb
// positions, steps and the wheel. Every 64-bit range works, the whole int64 range included: widths are taken
// as unsigned 64-bit numbers, linear scaling is exact integer arithmetic, and steps stop at the ends of the
// 64-bit range instead of wrapping. A maximum at or below the minimum gives the minimum and the line's start.
class COptionTreeSliderScale
{
public:
    static constexpr DWORD kRepeatDelay = 500;      // milliseconds held before the first repeated step
    static constexpr DWORD kRepeatInterval = 1000;  // one more step per tick for every further second

    COptionTreeSliderScale() = delete;

// Operations
    // The value under a pointer offset pixels right of the line's start, on a line length pixels long: the offset
    // held on the line, scaled, truncated toward the minimum, moved down onto the increment grid counted from the
    // minimum (no grid for an increment of 0) and kept in the range.
    static INT64 ValueAtOffset(int offset, int length, INT64 minimum, INT64 maximum, INT64 increment,
                               BOOL logarithmic);
    // Pixels from the line's start to the thumb's centre: 0 to length linearly, 1 to length logarithmically.
    // A value outside the range lies beyond an end of the line.
    static int ThumbPosition(INT64 value, INT64 minimum, INT64 maximum, int length, BOOL logarithmic);
    // value + increment * steps, never above the maximum.
    static INT64 StepUp(INT64 value, INT64 increment, UINT64 steps, INT64 maximum);
    // value - increment * steps, never below the minimum.
    static INT64 StepDown(INT64 value, INT64 increment, UINT64 steps, INT64 minimum);
    // Steps of one auto-repeat tick after a step button has been held for elapsed milliseconds.
    static UINT64 RepeatSteps(DWORD elapsed);
    // The whole notches in the wheel's delta and what was left over from earlier turns; the part of a notch that
    // remains is left over again.
    static int TakeWheelNotches(int& rest, int delta);
    // A step button's step for each notch, up for a turn away from the user, kept in the range.
    static INT64 WheelStep(INT64 value, int notches, INT64 increment, INT64 minimum, INT64 maximum);

// Implementation
private:
    // Thumb positions of values far outside the range stay this many pixels off the line's start at most.
    static constexpr int kFarPosition = 1 << 20;

    static BOOL HasWidth(INT64 minimum, INT64 maximum);
    static UINT64 Width(INT64 minimum, INT64 maximum);
    static INT64 AtOffset(INT64 minimum, UINT64 offset);
    static INT64 Clamp(INT64 value, INT64 minimum, INT64 maximum);
    static UINT64 Magnitude(INT64 value);
    // floor(a * b / c) without overflow, for c > 0 and a result that fits.
    static UINT64 MultiplyDivide(UINT64 a, UINT64 b, UINT64 c);
    // value moved by magnitude * times, up or down, held at the ends of the 64-bit range.
    static INT64 MoveSaturated(INT64 value, UINT64 magnitude, UINT64 times, bool upward);
    static UINT64 SnapDown(UINT64 offset, INT64 increment);
    static double LinearRatio(INT64 value, INT64 minimum, UINT64 width);
    // floor(length ^ (reached / width)) for 0 <= reached < width.
    static int LogarithmicPosition(int length, UINT64 reached, UINT64 width);
    // The root when length (2 or more) is a whole power root ^ exponent.
    static BOOL FindWholeRoot(int length, UINT64 exponent, UINT64& root);
    static UINT64 WholePower(UINT64 base, UINT64 exponent);
    static int ToPosition(long double position);
};

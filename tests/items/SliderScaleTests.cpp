// The slider's arithmetic as tables: pointer offsets to values, values to thumb positions, steps and the wheel.
#include "COptionTreeSliderScale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace
{
// Plain numbers go into the static functions of COptionTreeSliderScale and the results are
// compared exactly, with no window or node involved. Three tables feed parameterized suites, one
// each for offset to value, value to thumb position and steps, and each row's name becomes its
// test's name. The shorter tests loop over local tables for the repeat rate and the wheel. The
// last test needs no table: it computes the logarithmic position a second time in 128-bit integers
// and compares the two over thousands of inputs.
constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
constexpr int64_t kSmallest = std::numeric_limits<int64_t>::min();
constexpr int64_t k2To39 = int64_t(1) << 39;
constexpr int64_t k2To40 = int64_t(1) << 40;

struct DragCase
{
    const char* name;
    // Counted from the start of the line; it may be negative or exceed the length, and then gives
    // an end of the range.
    int offset;
    int length;
    int64_t minimum;
    int64_t maximum;
    // The grid starts at the minimum, not at 0. Zero turns snapping off, and a negative increment
    // counts by its size.
    int64_t increment;
    bool logarithmic;
    int64_t value;
};

// A linear value is offset * (maximum - minimum) / length, cut to a whole number and then down to
// the grid. In the first row 9 * 100 / 100 gives 1 + 9 = 10, and the grid 1, 5, 9 leaves 9. The
// logarithmic share is log(offset) / log(length), so offset 10 of 100 is half the range, 500. For
// the widest grid, two increments of 2^63 - 1 make 2^64 - 2, one short of the range, hence
// kLargest - 1.
const DragCase kDragCases[] = {
    {"SnapsToTheGridFromMinimumOne", 9, 100, 1, 101, 4, false, 9},  // 10 computed
    {"SnapsToTheGridFromMinimumZero", 10, 100, 0, 100, 4, false, 8},
    {"OnTheGridStays", 12, 100, 0, 100, 4, false, 12},
    {"LeftOfTheLineGivesTheMinimum", -7, 100, 5, 105, 1, false, 5},
    {"PastTheLineGivesTheMaximum", 130, 100, 5, 105, 1, false, 105},
    {"EndOfTheLineGivesTheMaximumOffTheGrid", 100, 100, 0, 10, 4, false, 8},
    {"TruncatesTowardTheMinimum", 1, 3, 0, 10, 1, false, 3},
    // Exact where a double product would fall just short: 49 * (1 / 49.0) is below 1.
    {"ExactWhereDoublesFallShort", 1, 49, 0, 49, 1, false, 1},
    {"IncrementZeroDoesNotSnap", 37, 100, 0, 100, 0, false, 37},
    {"NegativeIncrementSnapsByItsSize", 10, 100, 0, 100, -4, false, 8},
    {"NegativeRange", 40, 80, -100, -20, 1, false, -60},
    {"NegativeRangeSnapsFromItsMinimum", 40, 80, -100, -20, 7, false, -65},
    {"WiderThan32Bits", 50, 100, 0, k2To40, 1, false, k2To39},
    {"FullRangeStart", 0, 100, kSmallest, kLargest, 1, false, kSmallest},
    {"FullRangeMiddle", 50, 100, kSmallest, kLargest, 1, false, -1},  // trunc((2^64 - 1) / 2) above the minimum
    {"FullRangeEnd", 100, 100, kSmallest, kLargest, 1, false, kLargest},
    {"FullRangeSnapsOnAGridWiderThanInt64Halves", 100, 100, kSmallest, kLargest, kLargest, false, kLargest - 1},
    {"LogarithmicOffsetOneGivesTheMinimum", 1, 100, 0, 1000, 1, true, 0},
    {"LogarithmicOffsetZeroGivesTheMinimum", 0, 100, 0, 1000, 1, true, 0},
    {"LogarithmicMiddleOfTheExponent", 10, 100, 0, 1000, 1, true, 500},
    {"LogarithmicEndGivesTheMaximum", 100, 100, 0, 1000, 1, true, 1000},
    {"LogarithmicFullRangeEnd", 100, 100, kSmallest, kLargest, 1, true, kLargest},
    {"LogarithmicLineOfOnePixel", 1, 1, 0, 1000, 1, true, 0},
    {"NoLineGivesTheMinimum", 5, 0, 3, 9, 1, false, 3},
    {"EqualEndsGiveTheMinimum", 50, 100, 7, 7, 1, false, 7},
    {"UpsideDownRangeGivesTheMinimum", 50, 100, 9, 3, 1, false, 9},
};

// Adds nothing to the base; it gives the table its own suite and parameter type.
class DragTable : public ::testing::TestWithParam<DragCase>
{
};

struct PositionCase
{
    const char* name;
    int64_t value;
    int64_t minimum;
    int64_t maximum;
    int length;
    bool logarithmic;
    // In pixels from the start of the line. It is not limited to the line: values outside the
    // range give positions outside it.
    int position;
};

// The linear position is (value - minimum) * length / (maximum - minimum), cut to a whole pixel:
// 50 * 101 / 100 gives 50. The logarithmic one is length raised to the share of the range: -47 is
// 3 of 6 above -50, and 1000^(1/2) = 31.6 gives 31. The minimum then lands on pixel 1, because any
// length to the power 0 is 1. An empty or reversed range gives 0 in either mode.
const PositionCase kPositionCases[] = {
    {"LinearMinimumAtTheStart", 20, 20, 120, 100, false, 0},
    {"LinearMaximumAtTheEnd", 120, 20, 120, 100, false, 100},
    {"LinearMiddleTruncated", 50, 0, 100, 101, false, 50},
    // Exact where the double product (length / width) * (value - minimum) falls just short of a whole pixel.
    {"LinearMaximumAtTheEndWhereDoublesFallShort", 77, 0, 77, 10, false, 10},
    {"LinearMiddleWhereDoublesFallShort", 97, 0, 194, 100, false, 50},
    {"LinearNegativeRange", -60, -100, -20, 80, false, 40},
    {"LinearWiderThan32Bits", k2To39, 0, k2To40, 100, false, 50},
    {"FullRangeMinimum", kSmallest, kSmallest, kLargest, 100, false, 0},
    {"FullRangeMiddle", 0, kSmallest, kLargest, 100, false, 50},
    {"FullRangeMaximum", kLargest, kSmallest, kLargest, 100, false, 100},
    {"LogarithmicMinimumOnePixelIn", 0, 0, 1000, 250, true, 1},
    {"LogarithmicMaximumAtTheEnd", 1000, 0, 1000, 250, true, 250},
    // 10^((log10(8) / 7) * 7) is just below 8.
    {"LogarithmicMaximumAtTheEndWhereDoublesFallShort", 7, 0, 7, 8, true, 8},
    {"LogarithmicHundredPixelLine", 1, 0, 2, 100, true, 10},
    // 64^(1/3) is 4, which 64^0.333... in doubles falls just short of.
    {"LogarithmicWholePowerWhereDoublesFallShort", 1, 0, 3, 64, true, 4},
    {"LogarithmicWholePowerOfAReducedFraction", 4, 0, 6, 8, true, 4},
    {"LogarithmicWholePowerAboveAnOffsetMinimum", -47, -50, -44, 1000, true, 31},
    {"LogarithmicFullRangeMaximum", kLargest, kSmallest, kLargest, 100, true, 100},
    {"BelowTheRangeBeforeTheLine", -50, 0, 100, 100, false, -50},
    {"AboveTheRangeBeyondTheLine", 150, 0, 100, 100, false, 150},
    {"EqualEndsAtTheStart", 7, 7, 7, 100, false, 0},
    {"EqualEndsAtTheStartLogarithmic", 7, 7, 7, 100, true, 0},
    {"UpsideDownRangeAtTheStart", 5, 9, 3, 100, false, 0},
};

class PositionTable : public ::testing::TestWithParam<PositionCase>
{
};

struct StepCase
{
    const char* name;
    bool up;
    int64_t value;
    int64_t increment;
    // Wide and unsigned, so increment times steps can exceed 64 bits; the functions must reach the
    // limit without overflowing.
    uint64_t steps;
    int64_t limit;  // the maximum for a step up, the minimum for a step down
    int64_t result;
};

// From kSmallest, two steps of 2^63 - 1 end at 2^63 - 2, which is kLargest - 1 and needs no clamp.
// A negative increment moves away from the given limit, so the limit does not apply: up from 10 by
// -4 gives 6. Stepping down from 1 by kSmallest would give 2^63 + 1, which does not fit and
// becomes kLargest.
const StepCase kStepCases[] = {
    {"UpOneIncrement", true, 10, 4, 1, 100, 14},
    {"UpSeveralIncrements", true, 10, 4, 3, 100, 22},
    {"UpStopsAtTheMaximum", true, 98, 4, 1, 100, 100},
    {"UpAtTheMaximumStays", true, 100, 4, 1, 100, 100},
    {"DownOneIncrement", false, 10, 4, 1, 0, 6},
    {"DownStopsAtTheMinimum", false, 2, 4, 1, 0, 0},
    {"DownAtTheMinimumStays", false, 0, 4, 2, 0, 0},
    {"ZeroStepsKeepTheValue", true, 10, 4, 0, 100, 10},
    {"UpWithoutOverflowPastInt64", true, kLargest - 1, kLargest, 3, kLargest, kLargest},
    {"DownWithoutOverflowPastInt64", false, kSmallest + 1, kLargest, 4294967295u, kSmallest, kSmallest},
    {"UpByTheLargestIncrementFromTheBottom", true, kSmallest, kLargest, 2, kLargest, kLargest - 1},
    {"NegativeIncrementUpGoesDownUnclamped", true, 10, -4, 1, 100, 6},
    {"NegativeIncrementDownGoesUpUnclamped", false, 10, -4, 1, 0, 14},
    {"MostNegativeIncrementDownSaturates", false, 1, kSmallest, 1, 0, kLargest},
};

class StepTable : public ::testing::TestWithParam<StepCase>
{
};
}  // namespace

TEST_P(DragTable, OffsetGivesValue)
{
    const DragCase& drag = GetParam();
    // The length comes second here but fourth in ThumbPosition. The compiler accepts swapped
    // integers silently, so mind the order when adding a call.
    EXPECT_EQ(COptionTreeSliderScale::ValueAtOffset(drag.offset, drag.length, drag.minimum, drag.maximum,
                                                    drag.increment, drag.logarithmic),
              drag.value);
}

// The row names become part of the test names, which GoogleTest requires to be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Slider, DragTable, ::testing::ValuesIn(kDragCases),
                         [](const ::testing::TestParamInfo<DragCase>& info) { return info.param.name; });

TEST_P(PositionTable, ValueGivesThumbPosition)
{
    const PositionCase& place = GetParam();
    EXPECT_EQ(COptionTreeSliderScale::ThumbPosition(place.value, place.minimum, place.maximum, place.length,
                                                    place.logarithmic),
              place.position);
}

INSTANTIATE_TEST_SUITE_P(Slider, PositionTable, ::testing::ValuesIn(kPositionCases),
                         [](const ::testing::TestParamInfo<PositionCase>& info) { return info.param.name; });

TEST(SliderScale, ValuesFarOutsideTheRangeStayFarOffTheLineWithoutOverflow)
{
    // On a range one unit wide the true position would be about 9.2 * 10^20 pixels, far beyond an
    // int, so the function has to limit it before converting.
    const int above = COptionTreeSliderScale::ThumbPosition(kLargest, 0, 1, 100, FALSE);
    const int below = COptionTreeSliderScale::ThumbPosition(kSmallest, 0, 1, 100, FALSE);
    const int aboveLogarithmic = COptionTreeSliderScale::ThumbPosition(kLargest, 0, 1, 100, TRUE);
    EXPECT_GT(above, 1000);
    EXPECT_LT(below, -1000);
    EXPECT_GT(aboveLogarithmic, 1000);
    // Far enough to leave any picture, near enough that adding a rectangle's coordinates cannot overflow.
    for (int position : {above, below, aboveLogarithmic})
        EXPECT_LT(std::abs(position), std::numeric_limits<int>::max() / 4);
}

TEST_P(StepTable, StepStopsAtItsLimit)
{
    const StepCase& step = GetParam();
    // The limit changes its meaning with the direction: a maximum for StepUp, a minimum for
    // StepDown.
    const int64_t result = step.up ? COptionTreeSliderScale::StepUp(step.value, step.increment, step.steps, step.limit)
                                   : COptionTreeSliderScale::StepDown(step.value, step.increment, step.steps,
                                                                      step.limit);
    EXPECT_EQ(result, step.result);
}

INSTANTIATE_TEST_SUITE_P(Slider, StepTable, ::testing::ValuesIn(kStepCases),
                         [](const ::testing::TestParamInfo<StepCase>& info) { return info.param.name; });

TEST(SliderScale, RepeatStepsGrowWithEachSecondHeld)
{
    struct Repeat
    {
        DWORD elapsed;
        uint64_t steps;
    };
    // The results match (elapsed + 500) / 1000 in whole numbers: 499 gives 0, 500 gives 1, 1500
    // gives 2. The last row guards the width of the sum: in 32 bits, 0xFFFFFFFF + 500 would wrap
    // to 499 and give 0 steps.
    const Repeat repeats[] = {{0, 0},    {100, 0},  {499, 0},  {500, 1},  {1499, 1},
                              {1500, 2}, {2499, 2}, {2500, 3}, {3500, 4}, {0xFFFFFFFFu, 4294967}};
    for (const Repeat& repeat : repeats)
    {
        SCOPED_TRACE(repeat.elapsed);
        EXPECT_EQ(COptionTreeSliderScale::RepeatSteps(repeat.elapsed), repeat.steps);
    }
}

TEST(SliderScale, WheelTurnsStepByWholeNotchesKeepingTheRestForTheNextTurn)
{
    struct Turn
    {
        int rest;
        int delta;
        int notches;
        int restAfter;
    };
    // Rest and delta are added and divided by 120, cutting toward zero, so the new rest keeps the
    // sign of the sum. From -90, a turn of -40 makes -130: one notch down and -10 left. A turn
    // back from 60 by -120 leaves -60 and no notch.
    const Turn turns[] = {
        {0, 120, 1, 0},    {0, 360, 3, 0},    {0, -120, -1, 0}, {0, 0, 0, 0},
        {0, 60, 0, 60},    {60, 60, 1, 0},    {60, -120, 0, -60}, {-90, -40, -1, -10},
    };
    for (const Turn& turn : turns)
    {
        // The rows have no names, so a failure is traced by the row's index.
        SCOPED_TRACE(static_cast<int>(&turn - turns));
        // A copy, because TakeWheelNotches writes the new rest back into its argument and the
        // table is const.
        int rest = turn.rest;
        EXPECT_EQ(COptionTreeSliderScale::TakeWheelNotches(rest, turn.delta), turn.notches);
        EXPECT_EQ(rest, turn.restAfter);
    }
}

TEST(SliderScale, WheelNotchesStepByTheIncrementWithinTheRange)
{
    struct Step
    {
        int64_t value;
        int notches;
        int64_t increment;
        int64_t minimum;
        int64_t maximum;
        int64_t result;
    };
    // Unlike a button step, the result is held to both ends whatever the direction: one notch up
    // from -50 gives -46, which becomes the minimum 0, and 500 comes back to 100. The extreme rows
    // would overflow if value and step were simply added.
    const Step steps[] = {
        {10, 1, 4, 0, 100, 14},         {10, 3, 4, 0, 100, 22},     {10, -2, 4, 0, 100, 2},
        {98, 1, 4, 0, 100, 100},        {2, -1, 4, 0, 100, 0},      {500, 1, 4, 0, 100, 100},
        {-50, 1, 4, 0, 100, 0},         {10, 1, -4, 0, 100, 6},     {kLargest, 1, 1, 0, kLargest, kLargest},
        {kSmallest, -1, kLargest, kSmallest, 0, kSmallest},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(static_cast<int>(&step - steps));
        EXPECT_EQ(COptionTreeSliderScale::WheelStep(step.value, step.notches, step.increment, step.minimum,
                                                    step.maximum),
                  step.result);
    }
}

namespace
{
// Multiplies step by step, so no rounding enters. Nothing guards against overflow, which would
// wrap silently; callers must keep the result below 2^128. The type is an extension of GCC and
// Clang.
unsigned __int128 Power(uint64_t base, int exponent)
{
    unsigned __int128 power = 1;
    for (int factor = 0; factor < exponent; ++factor)
        power *= base;
    return power;
}

// floor(length ^ (reached / width)) as integers tell it: the largest p with p ^ width <= length ^ reached.
int ExactLogarithmicPosition(int length, int reached, int width)
{
    // Raising both sides to the power width removes the fraction from the exponent. For length 64,
    // 1 of 3: the target is 64, 4^3 = 64 still fits and 5^3 = 125 does not, so the position is 4.
    const unsigned __int128 target = Power(static_cast<uint64_t>(length), reached);
    // Position 1 is a sure start for lengths from 1 up, since 1 to any power is at most the
    // target. The loop therefore tests the next candidate, not the current one.
    int position = 1;
    while (Power(static_cast<uint64_t>(position) + 1, width) <= target)
        ++position;
    return position;
}
}  // namespace

TEST(SliderScale, LogarithmicThumbPositionIsTheExactWholePartOfThePower)
{
    constexpr int kLongestLine = 128;  // 2^7: every power below fits in 128 bits
    // The largest target is 128^12 = 2^84, and the search goes no further than 129^12, just above
    // it. Raising either constant means checking this room again.
    constexpr int kWidestRange = 12;
    int mismatches = 0;
    for (int length = 1; length <= kLongestLine; ++length)
    {
        for (int width = 1; width <= kWidestRange; ++width)
        {
            // Both ends are included: 0 has to give pixel 1, and the full width has to give the
            // length itself. In all, 128 * 90 = 11520 positions are compared.
            for (int reached = 0; reached <= width; ++reached)
            {
                const int expected = ExactLogarithmicPosition(length, reached, width);
                const int position = COptionTreeSliderScale::ThumbPosition(reached, 0, width, length, TRUE);
                // The count goes up just for a mismatch, since && skips its right side when the
                // positions agree. The first five are described in full and the rest merely
                // counted, so that a systematic error doesn't flood the log.
                if (position != expected && ++mismatches <= 5)
                    ADD_FAILURE() << "line " << length << ", value " << reached << " of 0 to " << width << ": "
                                  << position << " instead of " << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

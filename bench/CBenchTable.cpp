/*
 * Collects timing samples by figure and size and prints them as two Markdown tables and a list of
 * ratios. Add and Skip fill the cells, SetRowCount supplies the divisor for per-row costs, and
 * Print reads them back through Median and PerRow. A missing value travels as NaN through the
 * divisions and comes out of Cell as a dash, so the printing code can divide without looking for
 * gaps first.
 */
#include "CBenchTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace
{
// NaN also makes comparisons false, which CBenchRun::IsAffordable relies on: an estimate from a
// size without samples does not exceed the budget, so the figure is measured.
const double kNone = std::nan("");
// The sizes at which the goals of a mixed build hold.
constexpr int kBuildGoalSmall = 100;
constexpr int kBuildGoalLarge = 1000;

std::string Grouped(int value)
{
    std::string digits = std::to_string(value);
    // Working from the right keeps the positions still to come valid: 1234567 becomes 1234,567 and
    // then 1,234,567.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

// The format must take exactly one double.
std::string Cell(double value, const char* format)
{
    if (std::isnan(value))
        return "-";
    char text[32];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}
}  // namespace

CBenchTable::CBenchTable(std::vector<int> sizes) : m_sizes(std::move(sizes))
{
}

const std::vector<int>& CBenchTable::GetSizes() const
{
    return m_sizes;
}

double CBenchTable::Median(EFigure figure, int size) const
{
    const CCell* cell = Find(figure, size);
    // A cell that only Skip has touched exists but holds no samples.
    if (!cell || cell->samples.empty())
        return kNone;
    // Sorts a copy, as the samples stay in the order they were measured.
    std::vector<double> sorted = cell->samples;
    std::sort(sorted.begin(), sorted.end());
    const size_t middle = sorted.size() / 2;
    // An even count takes the mean of the middle two: 1, 2, 4 and 9 give (2 + 4) / 2 = 3.
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// Gives 0 rather than NaN without samples; IsAffordable takes a total above 0 as proof that the
// figure has already run at this size.
double CBenchTable::Total(EFigure figure, int size) const
{
    const CCell* cell = Find(figure, size);
    return cell ? std::accumulate(cell->samples.begin(), cell->samples.end(), 0.0) : 0.0;
}

void CBenchTable::SetRowCount(int size, int rows)
{
    m_rows[size] = rows;
}

void CBenchTable::Add(EFigure figure, int size, double milliseconds)
{
    m_cells[{figure, size}].samples.push_back(milliseconds);
}

void CBenchTable::Skip(EFigure figure, int size, const std::string& why)
{
    // Samples already in the cell stay, and a later reason replaces an earlier one.
    m_cells[{figure, size}].skipped = why;
}

void CBenchTable::Print() const
{
    PrintMedians();
    PrintPerRow();
    PrintRatios();
    std::fflush(stdout);
}

const CBenchTable::CCell* CBenchTable::Find(EFigure figure, int size) const
{
    // Looks up without inserting, unlike the [] in Add and Skip, so asking for a figure leaves no
    // empty cell behind.
    const auto found = m_cells.find({figure, size});
    return found == m_cells.end() ? nullptr : &found->second;
}

double CBenchTable::PerRow(EFigure figure, int size) const
{
    const auto rows = m_rows.find(size);
    if (rows == m_rows.end() || rows->second == 0)
        return kNone;
    // In milliseconds, which PrintPerRow turns into microseconds: 10.3 ms over 103 rows is 0.1 ms,
    // printed as 100.0.
    return Median(figure, size) / rows->second;
}

// Sets one column for the title and one per size, so each row printed below it must fill a cell
// for every size, even without a value.
void CBenchTable::PrintHeader(const char* title) const
{
    std::printf("\n| %s |", title);
    for (int size : m_sizes)
        std::printf(" N = %s |", Grouped(size).c_str());
    std::printf("\n|---|");
    for (size_t i = 0; i < m_sizes.size(); ++i)
        std::printf("---|");
    std::printf("\n");
}

void CBenchTable::PrintMedians() const
{
    PrintHeader("median, ms");
    for (int figure = 0; figure < kFigureCount; ++figure)
    {
        std::printf("| %s |", Name(static_cast<EFigure>(figure)));
        for (int size : m_sizes)
        {
            const CCell* cell = Find(static_cast<EFigure>(figure), size);
            const double median = Median(static_cast<EFigure>(figure), size);
            // The reason shows only where nothing was measured; a figure that ran out of budget
            // after some runs still shows their median.
            if (std::isnan(median) && cell && !cell->skipped.empty())
                std::printf(" %s |", cell->skipped.c_str());
            else
                std::printf(" %s |", Cell(median, median < 10 ? "%.2f" : "%.1f").c_str());
        }
        std::printf("\n");
    }
}

void CBenchTable::PrintPerRow() const
{
    PrintHeader("per row, microseconds");
    // Only figures that handle the whole tree are divided by its rows; keys, repaints and the
    // burst are not.
    for (EFigure figure : {kBuild, kRelease, kClear, kMixedBuild, kBuildFloor})
    {
        std::printf("| %s |", Name(figure));
        for (int size : m_sizes)
            std::printf(" %s |", Cell(PerRow(figure, size) * 1000.0, "%.1f").c_str());
        std::printf("\n");
    }
}

void CBenchTable::PrintRatios() const
{
    if (m_sizes.empty())
        return;
    // The sizes keep the order they were given in, so these ratios tell of growth only if the
    // smallest comes first and the largest last.
    const int small = m_sizes.front();
    const int large = m_sizes.back();
    std::printf("\nRatios, N = %s against N = %s:\n", Grouped(large).c_str(), Grouped(small).c_str());
    // A ratio of 1 means that the time grows in step with the rows: 10.3 ms for 103 rows and 102.1
    // ms for 1,021 rows give 1.00.
    PrintRatio("release per row", PerRow(kRelease, large) / PerRow(kRelease, small), "<= 1.5");
    PrintRatio("clear per row", PerRow(kClear, large) / PerRow(kClear, small), "<= 1.5");
    PrintRatio("build per row", PerRow(kBuild, large) / PerRow(kBuild, small), "");
    // Keys and repaints are compared by their whole times, not per row, so the goal allows three
    // times the time however many rows were added.
    PrintRatio("one Down key", Median(kDownKey, large) / Median(kDownKey, small), "<= 3");
    PrintRatio("one full repaint", Median(kRepaint, large) / Median(kRepaint, small), "<= 3");
    std::printf("At each size:\n");
    for (int size : m_sizes)
    {
        const std::string at = " at N = " + Grouped(size);
        PrintRatio(("release against build" + at).c_str(), Median(kRelease, size) / Median(kBuild, size), "<= 1");
        PrintRatio(("repaint against the GDI floor" + at).c_str(), Median(kRepaint, size) / Median(kGdiFloor, size),
                   "<= 1.5");
    }
    PrintBuildRatios();
}

// A mixed tree's build against the bare creation of its windows, and its cost per row as the tree grows.
void CBenchTable::PrintBuildRatios() const
{
    std::printf("Mixed trees:\n");
    for (int size : m_sizes)
    {
        // Other sizes still print their ratio, but without a goal.
        const bool goal = size == kBuildGoalSmall || size == kBuildGoalLarge;
        PrintRatio(("build against the build floor at N = " + Grouped(size)).c_str(),
                   Median(kMixedBuild, size) / Median(kBuildFloor, size), goal ? "<= 1.6" : "");
    }
    // Starts at the second size because the first is the base of each ratio. With sizes 100, 1,000
    // and 10,000, only the line for 1,000 carries a goal.
    for (size_t i = 1; i < m_sizes.size(); ++i)
    {
        const int small = m_sizes.front();
        const int large = m_sizes[i];
        const bool goal = small == kBuildGoalSmall && large == kBuildGoalLarge;
        PrintRatio(("build per row, N = " + Grouped(large) + " against N = " + Grouped(small)).c_str(),
                   PerRow(kMixedBuild, large) / PerRow(kMixedBuild, small), goal ? "<= 1.1" : "");
    }
}

// The goal is only printed beside the value, not compared with it; an empty one is left out.
void CBenchTable::PrintRatio(const char* what, double value, const char* goal) const
{
    std::printf("  %-44s %8s", what, Cell(value, "%.2f").c_str());
    if (*goal)
        std::printf("   (goal %s)", goal);
    std::printf("\n");
}

// PrintMedians asks for each value below kFigureCount, so a new figure without a case here gets a
// row named "?".
const char* CBenchTable::Name(EFigure figure)
{
    switch (figure)
    {
    case kBuild:
        return "build: SetDevice";
    case kRelease:
        return "release of the built control";
    case kClear:
        return "clear: SetDevice(nullptr)";
    case kDownKey:
        return "one Down key";
    case kRepaint:
        return "one full repaint of the row window";
    case kGdiFloor:
        return "GDI floor: the rows on screen by bare GDI calls";
    case kBurstKeyLatency:
        return "key typed during a 100,000-write burst: handled after";
    case kBurstWrites:
        return "the burst's writes took";
    case kBurstDrained:
        return "the window thread caught up after the burst";
    case kMixedBuild:
        return "build of a mixed tree: SetDevice";
    case kBuildFloor:
        return "build floor: its windows created bare";
    default:
        return "?";
    }
}

#pragma once

#include <map>
#include <string>
#include <vector>

// The figures of one benchmark run: samples in milliseconds for each figure and size, printed as medians,
// per-row costs and, last, the ratios that the goals speak of.
class CBenchTable
{
public:
    enum EFigure
    {
        kBuild,
        kRelease,
        kClear,
        kDownKey,
        kRepaint,
        kGdiFloor,
        kBurstKeyLatency,
        kBurstWrites,
        kBurstDrained,
        kMixedBuild,
        kBuildFloor,
        kFigureCount
    };

    explicit CBenchTable(std::vector<int> sizes);

// Attributes
    const std::vector<int>& GetSizes() const;
    // NaN while the figure has no sample at the size.
    double Median(EFigure figure, int size) const;
    double Total(EFigure figure, int size) const;

// Operations
    void SetRowCount(int size, int rows);
    void Add(EFigure figure, int size, double milliseconds);
    void Skip(EFigure figure, int size, const std::string& why);
    void Print() const;

// Implementation
private:
    struct CCell
    {
        std::vector<double> samples;
        std::string skipped;
    };

    const CCell* Find(EFigure figure, int size) const;
    double PerRow(EFigure figure, int size) const;
    void PrintHeader(const char* title) const;
    void PrintMedians() const;
    void PrintPerRow() const;
    void PrintRatios() const;
    void PrintRatio(const char* what, double value, const char* goal) const;
    void PrintBuildRatios() const;
    static const char* Name(EFigure figure);

    std::vector<int> m_sizes;
    std::map<int, int> m_rows;
    std::map<std::pair<int, int>, CCell> m_cells;
};

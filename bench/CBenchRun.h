#pragma once

#include <memory>

#include "CBenchTable.h"

class CBenchCamera;
class CBuildFloor;
class CBenchHost;
class CKdGenICamConfig;
class COptionTreeItem;

// What one run of the benchmark measures and how long it may take.
struct CBenchOptions
{
    std::vector<int> sizes;
    int runs = 5;        // below kLargeSize
    int largeRuns = 3;   // from kLargeSize on
    int samples = 15;    // keys, repaints and floor paints per size
    double budgetMilliseconds = 120000;  // a figure whose runs would take longer is left out
    bool burst = true;
    static constexpr int kLargeSize = 10000;
};

// Measures every figure at one size: controls built over a camera of that size, attached to the host, with all
// categories expanded; and, for all sizes together, builds of cameras of every kind of feature against the
// bare creation of their windows.
class CBenchRun
{
public:
    CBenchRun(CBenchHost& host, CBenchTable& table, const CBenchOptions& options);

// Operations
    void Run(int size, int previousSize);
    // After every size's Run: the builds of trees of every kind of row against their floors.
    void RunMixedBuilds(const std::vector<int>& sizes);

// Implementation
private:
    using CControl = std::unique_ptr<CKdGenICamConfig>;

    int MixedRunsAt(int size) const;
    std::unique_ptr<CBuildFloor> MeasureMixedBuild(CBenchCamera& camera, int size);
    void MeasureBuildFloor(CBuildFloor& floor, int size);
    bool IsAffordable(CBenchTable::EFigure figure, int size, int previousSize);
    CControl MakeAttachedControl() const;
    void Build(CKdGenICamConfig& control, CBenchCamera& camera, int size, bool timed);
    static void ExpandAll(CKdGenICamConfig& control);
    void MeasureScreenFigures(CKdGenICamConfig& control, int size);
    void MeasureKeys(CKdGenICamConfig& control, int size);
    void MeasureRepaints(CKdGenICamConfig& control, int size);
    void MeasureBurst(CKdGenICamConfig& control, CBenchCamera& camera, int size);
    void Dispose(CControl& control, bool timed, int size);
    void FocusScreenRow(CKdGenICamConfig& control, int line) const;
    static COptionTreeItem* FeatureRowOnScreen(CKdGenICamConfig& control, int line);
    bool SendKeyAsInput(CKdGenICamConfig& control);
    static void PumpPending();

    CBenchHost& m_host;
    CBenchTable& m_table;
    CBenchOptions m_options;
    int m_keyMethod;  // 0 unknown, 1 input, 2 posted
};

#include "CBenchRun.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cwchar>
#include <thread>

#include "CBenchCamera.h"
#include "CBenchHost.h"
#include "CBuildFloor.h"
#include "CGdiFloor.h"
#include "CKdGenICamConfig.h"
#include "CStopwatch.h"

namespace
{
constexpr int kBurstWrites = 100000;
constexpr int kKeyAtWrite = 10000;
constexpr double kBurstTimeoutMilliseconds = 600000;
constexpr DWORD kCalibrationMilliseconds = 1000;
constexpr int kFocusLine = 3;  // rows from the top of the row window
constexpr int kMixedRuns = 15;
enum EKeyMethod
{
    kKeyUnknown,
    kKeyInput,
    kKeyPosted
};

HWND RowWindow(CKdGenICamConfig& control)
{
    return control.GetTree().GetListWindow()->GetSafeHwnd();
}

void TypeDownKey()
{
    INPUT keys[2] = {};
    keys[0].type = INPUT_KEYBOARD;
    keys[0].ki.wVk = VK_DOWN;
    keys[1] = keys[0];
    keys[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, keys, sizeof(INPUT));
}

// Waits in the message loop, as a host does, until the condition holds or the time is up.
template <class TCondition>
bool PumpUntil(TCondition condition, double timeoutMilliseconds)
{
    const CStopwatch clock;
    while (!condition())
    {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        if (condition())
            break;
        if (clock.ElapsedMilliseconds() > timeoutMilliseconds)
            return false;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return true;
}
}  // namespace

CBenchRun::CBenchRun(CBenchHost& host, CBenchTable& table, const CBenchOptions& options)
    : m_host(host), m_table(table), m_options(options), m_keyMethod(kKeyUnknown)
{
}

void CBenchRun::Run(int size, int previousSize)
{
    CBenchCamera camera(size);
    m_table.SetRowCount(size, camera.GetRowCount());
    const int runs = size >= CBenchOptions::kLargeSize ? m_options.largeRuns : m_options.runs;
    for (int run = 0; run < runs; ++run)
    {
        std::printf("  N = %d, run %d of %d\n", size, run + 1, runs);
        std::fflush(stdout);
        CControl control = MakeAttachedControl();
        Build(*control, camera, size, true);
        if (run == 0)
        {
            MeasureScreenFigures(*control, size);
            if (m_options.burst)
                MeasureBurst(*control, camera, size);
        }
        if (IsAffordable(CBenchTable::kClear, size, previousSize))
        {
            const CStopwatch clock;
            control->SetDevice(nullptr);
            m_table.Add(CBenchTable::kClear, size, clock.ElapsedMilliseconds());
            Build(*control, camera, size, false);
        }
        Dispose(control, IsAffordable(CBenchTable::kRelease, size, previousSize), size);
    }
}

// Mixed builds of every size take turns run by run, so that a machine whose load changes meanwhile weighs on
// every size alike; within a run, a build and its floor take turns at going first, so that both meet the same
// load and neither always finds what the other left behind. A floor is taken from a build's windows before
// anything is painted, and made once the control has gone, as the build found no windows of an older tree
// either. These figures vary more than the others, so they take at least kMixedRuns runs below the large sizes.
void CBenchRun::RunMixedBuilds(const std::vector<int>& sizes)
{
    std::vector<std::unique_ptr<CBenchCamera>> cameras;
    for (int size : sizes)
        cameras.push_back(std::make_unique<CBenchCamera>(size, CBenchCamera::kEveryKind));
    std::vector<std::unique_ptr<CBuildFloor>> floors(sizes.size());
    int mostRuns = 0;
    for (int size : sizes)
        mostRuns = std::max(mostRuns, MixedRunsAt(size));
    for (int run = 0; run < mostRuns; ++run)
    {
        for (size_t i = 0; i < sizes.size(); ++i)
        {
            const int size = sizes[i];
            const int runs = MixedRunsAt(size);
            if (run >= runs || !IsAffordable(CBenchTable::kMixedBuild, size, i > 0 ? sizes[i - 1] : 0))
                continue;
            std::printf("  N = %d, mixed build %d of %d\n", size, run + 1, runs);
            std::fflush(stdout);
            const bool floorFirst = run % 2 == 1;
            if (floorFirst)
                MeasureBuildFloor(*floors[i], size);
            floors[i] = MeasureMixedBuild(*cameras[i], size);
            if (!floorFirst)
                MeasureBuildFloor(*floors[i], size);
        }
    }
}

int CBenchRun::MixedRunsAt(int size) const
{
    return size >= CBenchOptions::kLargeSize ? m_options.largeRuns : std::max(m_options.runs, kMixedRuns);
}

std::unique_ptr<CBuildFloor> CBenchRun::MeasureMixedBuild(CBenchCamera& camera, int size)
{
    CControl control = MakeAttachedControl();
    const CStopwatch clock;
    control->SetDevice(camera.GetDevice());
    m_table.Add(CBenchTable::kMixedBuild, size, clock.ElapsedMilliseconds());
    auto floor = std::make_unique<CBuildFloor>(control->GetTree().GetSafeHwnd(), RowWindow(*control));
    Dispose(control, false, size);
    PumpPending();
    return floor;
}

void CBenchRun::MeasureBuildFloor(CBuildFloor& floor, int size)
{
    floor.Prepare();
    const CStopwatch clock;
    floor.Create();
    m_table.Add(CBenchTable::kBuildFloor, size, clock.ElapsedMilliseconds());
    floor.Destroy();
    PumpPending();
}

// Left out when even a linear growth from the previous size, or the runs so far at this size, pass the budget.
bool CBenchRun::IsAffordable(CBenchTable::EFigure figure, int size, int previousSize)
{
    if (m_table.Total(figure, size) > m_options.budgetMilliseconds)
        return false;
    if (previousSize <= 0 || m_table.Total(figure, size) > 0)
        return true;
    const double estimate =
        m_table.Median(figure, previousSize) * CBenchCamera::RowsFor(size) / CBenchCamera::RowsFor(previousSize);
    if (!(estimate > m_options.budgetMilliseconds))
        return true;
    char why[64];
    std::snprintf(why, sizeof(why), "left out (~%.0f s)", estimate / 1000.0);
    m_table.Skip(figure, size, why);
    return false;
}

CBenchRun::CControl CBenchRun::MakeAttachedControl() const
{
    CControl control = std::make_unique<CKdGenICamConfig>();
    control->SetParentWindow(m_host.GetHwnd());
    PumpPending();
    return control;
}

void CBenchRun::Build(CKdGenICamConfig& control, CBenchCamera& camera, int size, bool timed)
{
    const CStopwatch clock;
    control.SetDevice(camera.GetDevice());
    if (timed)
        m_table.Add(CBenchTable::kBuild, size, clock.ElapsedMilliseconds());
    ExpandAll(control);
    PumpPending();
}

void CBenchRun::ExpandAll(CKdGenICamConfig& control)
{
    COptionTree& tree = control.GetTree();
    COptionTreeItem* device = tree.GetRootItem()->GetFirstChild();
    if (!device)
        return;
    for (COptionTreeItem* category = device->GetFirstChild(); category; category = category->GetNextSibling())
        category->SetExpanded(TRUE);
    tree.UpdateScrollAndRepaint();
}

void CBenchRun::MeasureScreenFigures(CKdGenICamConfig& control, int size)
{
    // From the middle of the rows, so that rows lie above and below the window.
    COptionTree& tree = control.GetTree();
    COptionTreeItem* middle = tree.GetRootItem()->GetFirstChild();
    for (int i = 0; middle && i < CBenchCamera::RowsFor(size) / 2; ++i)
        middle = middle->GetNextVisible();
    tree.EnsureVisible(middle);
    ::UpdateWindow(tree.GetSafeHwnd());
    PumpPending();
    MeasureKeys(control, size);
    MeasureRepaints(control, size);
}

void CBenchRun::MeasureKeys(CKdGenICamConfig& control, int size)
{
    FocusScreenRow(control, kFocusLine);
    const HWND rows = RowWindow(control);
    for (int i = 0; i < m_options.samples; ++i)
    {
        const CStopwatch clock;
        ::SendMessageW(rows, WM_KEYDOWN, VK_DOWN, 1);
        m_table.Add(CBenchTable::kDownKey, size, clock.ElapsedMilliseconds());
    }
    for (int i = 0; i < m_options.samples; ++i)
        ::SendMessageW(rows, WM_KEYDOWN, VK_UP, 1);
    PumpPending();
}

// Repaints and floor paints take turns, so that both meet the same load of a shared machine.
void CBenchRun::MeasureRepaints(CKdGenICamConfig& control, int size)
{
    const HWND rows = RowWindow(control);
    CGdiFloor floor(control.GetTree(), rows);
    for (int i = 0; i < m_options.samples; ++i)
    {
        CStopwatch clock;
        ::InvalidateRect(rows, nullptr, TRUE);
        ::UpdateWindow(rows);
        m_table.Add(CBenchTable::kRepaint, size, clock.ElapsedMilliseconds());
        floor.Install();
        clock.Restart();
        floor.Paint();
        m_table.Add(CBenchTable::kGdiFloor, size, clock.ElapsedMilliseconds());
        floor.Remove();
    }
    ::InvalidateRect(rows, nullptr, TRUE);
    ::UpdateWindow(rows);
}

// A worker writes one node of a row on screen 100,000 times; a tenth of the way in, a Down key is typed. The
// figures: how long the key waited until the tree moved its focus, how long the writes took, and how long the
// window thread needed after the last write to handle everything that was queued.
void CBenchRun::MeasureBurst(CKdGenICamConfig& control, CBenchCamera& camera, int size)
{
    FocusScreenRow(control, kFocusLine);
    const bool typed = SendKeyAsInput(control);
    FocusScreenRow(control, kFocusLine);
    // The row's label carries the feature's number.
    const COptionTreeItem* written = FeatureRowOnScreen(control, kFocusLine + 2);
    int index = -1;
    if (written)
        std::swscanf(written->GetLabel(), L"Feature %d", &index);
    GenApi::CIntegerPtr node;
    if (index >= 0 && index < camera.GetFeatureCount())
        node = camera.GetNodeMap().GetNode(CBenchCamera::FeatureName(index).c_str());
    if (!node)
        return;

    const HWND rows = RowWindow(control);
    const int focusChangesBefore = m_host.GetFocusChanges();
    std::atomic<bool> done(false);
    double keyTime = 0;
    double writesTook = 0;
    double lastWrite = 0;
    std::thread worker([&] {
        const CStopwatch clock;
        for (int i = 1; i <= kBurstWrites; ++i)
        {
            node->SetValue(i);
            if (i != kKeyAtWrite)
                continue;
            keyTime = CStopwatch::Now();
            if (typed)
                TypeDownKey();
            else
                ::PostMessageW(rows, WM_KEYDOWN, VK_DOWN, 1);
        }
        writesTook = clock.ElapsedMilliseconds();
        lastWrite = CStopwatch::Now();
        done = true;
    });
    const bool finished = PumpUntil([&] { return done && m_host.GetFocusChanges() > focusChangesBefore &&
                                                 ::GetQueueStatus(QS_ALLINPUT) == 0; },
                                    kBurstTimeoutMilliseconds);
    const double drained = CStopwatch::Now();
    worker.join();
    if (!finished)
        std::printf("  the burst did not settle within %.0f s\n", kBurstTimeoutMilliseconds / 1000);
    if (m_host.GetFocusChanges() > focusChangesBefore)
        m_table.Add(CBenchTable::kBurstKeyLatency, size, m_host.GetLastFocusChangeTime() - keyTime);
    m_table.Add(CBenchTable::kBurstWrites, size, writesTook);
    m_table.Add(CBenchTable::kBurstDrained, size, drained - lastWrite);
    std::printf("  burst: key %s\n", typed ? "typed as keyboard input" : "posted to the row window");
}

void CBenchRun::Dispose(CControl& control, bool timed, int size)
{
    if (!timed)
    {
        control->SetParentWindow(nullptr);  // without a window the rows go at once
        control.reset();
        return;
    }
    const CStopwatch clock;
    control.reset();
    m_table.Add(CBenchTable::kRelease, size, clock.ElapsedMilliseconds());
    PumpPending();
}

void CBenchRun::FocusScreenRow(CKdGenICamConfig& control, int line) const
{
    COptionTreeItem* row = FeatureRowOnScreen(control, line);
    if (!row)
        return;
    const int y = row->GetLocation()->y - control.GetTree().GetSplitterAndScroll().y + row->GetRowHeight() / 2;
    const LPARAM point = MAKELPARAM(COptionTreeItem::kMarginWidth * 4, y);
    ::SendMessageW(RowWindow(control), WM_LBUTTONDOWN, MK_LBUTTON, point);
    ::SendMessageW(RowWindow(control), WM_LBUTTONUP, 0, point);
    PumpPending();
}

COptionTreeItem* CBenchRun::FeatureRowOnScreen(CKdGenICamConfig& control, int line)
{
    COptionTree& tree = control.GetTree();
    const int scroll = tree.GetSplitterAndScroll().y;
    COptionTreeItem* row = tree.GetRootItem()->GetFirstChild();
    while (row && row->GetLocation()->y < scroll)
        row = row->GetNextVisible();
    for (int i = 0; row && i < line; ++i)
        row = row->GetNextVisible();
    while (row && row->GetFirstChild())
        row = row->GetNextVisible();
    return row;
}

// Keyboard input reaches the focused row window only while the host is in the foreground; the first burst finds
// out whether it is, and otherwise the key is posted.
bool CBenchRun::SendKeyAsInput(CKdGenICamConfig& control)
{
    if (m_keyMethod == kKeyUnknown)
    {
        ::SetForegroundWindow(m_host.GetHwnd());
        ::SetFocus(RowWindow(control));
        const int before = m_host.GetFocusChanges();
        TypeDownKey();
        const bool arrived = PumpUntil([&] { return m_host.GetFocusChanges() > before; }, kCalibrationMilliseconds);
        m_keyMethod = arrived ? kKeyInput : kKeyPosted;
    }
    return m_keyMethod == kKeyInput;
}

void CBenchRun::PumpPending()
{
    PumpUntil([] { return ::GetQueueStatus(QS_ALLINPUT) == 0; }, kCalibrationMilliseconds);
}

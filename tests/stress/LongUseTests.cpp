// A thousand cycles of a host's whole use of a control in one process: create, attach, build, paint, edit with
// every kind of editor, detach, release. What the process can still create of GDI and USER objects (Wine's
// GetGuiResources answers 0, so the headroom is counted by creating objects until the system refuses) and the
// heap in use do not grow with the cycles beyond what the same number of bare window cycles costs Wine.
#include <gtest/gtest.h>

#include <GenApi/MemoryNodeMap.h>
#include <Tesmar/CameraDevice.h>

#include "CBaseObject.h"
#include "StressHost.h"
#include "TestProgress.h"

#include <algorithm>
#include <vector>

using namespace GenApi;

namespace
{

const int kCycles = 1000;
// Long enough for what Wine and the framework pay once: classes, caches, the first list of a drop-down.
const int kWarmUpCycles = 20;
// Beyond the bare cycles' growth: a few handles for Wine's own caches, and the few kilobytes that the
// framework's wrappers of handles it does not own may hold until they are pruned as they grow. A leak of one
// small block per cycle is well above it.
const int kHandleAllowance = 4;
const long long kHeapAllowanceBytes = 8 * 1024;
// Above what Wine lets a process hold of either kind.
const int kHeadroomCap = 70000;

const wchar_t kBareTreeClass[] = L"KdLongUseBareTree";
const wchar_t kBareRowsClass[] = L"KdLongUseBareRows";
const wchar_t kBareMessageClass[] = L"KdLongUseBareMessages";
const UINT_PTR kBareTimerId = 1;
const UINT kBareTimerMilliseconds = 250;

struct CUsage
{
    int gdiHeadroom;
    int userHeadroom;
    SIZE_T heapInUse;
};

struct CGrowth
{
    int gdiObjects;
    int userObjects;
    long long heapBytes;
};

template <class THandle, class TCreate, class TDestroy>
int CountUntilRefused(TCreate create, TDestroy destroy)
{
    std::vector<THandle> made;
    made.reserve(kHeadroomCap);
    while (static_cast<int>(made.size()) < kHeadroomCap)
    {
        const THandle handle = create();
        if (!handle)
            break;
        made.push_back(handle);
    }
    for (const THandle handle : made)
        destroy(handle);
    return static_cast<int>(made.size());
}

// Regions are GDI objects; menus share the USER handle table with windows.
int GdiHeadroom()
{
    return CountUntilRefused<HRGN>([] { return CreateRectRgn(0, 0, 1, 1); }, [](HRGN region) { DeleteObject(region); });
}

int UserHeadroom()
{
    return CountUntilRefused<HMENU>([] { return CreateMenu(); }, [](HMENU menu) { DestroyMenu(menu); });
}

// Busy bytes of every heap of the process: the C runtime's, GenApi's and Wine's own.
SIZE_T HeapInUse()
{
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    SIZE_T busy = 0;
    for (const HANDLE heap : heaps)
    {
        if (!HeapLock(heap))
            continue;
        PROCESS_HEAP_ENTRY entry = {};
        while (HeapWalk(heap, &entry))
        {
            if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
                busy += entry.cbData;
        }
        HeapUnlock(heap);
    }
    return busy;
}

CUsage MeasureUsage()
{
    PumpWaitingMessages();
    return CUsage{GdiHeadroom(), UserHeadroom(), HeapInUse()};
}

CGrowth GrowthBetween(const CUsage& before, const CUsage& after)
{
    return CGrowth{before.gdiHeadroom - after.gdiHeadroom, before.userHeadroom - after.userHeadroom,
                   static_cast<long long>(after.heapInUse) - static_cast<long long>(before.heapInUse)};
}

void ExpectNoGrowthBeyond(const CGrowth& control, const CGrowth& bare)
{
    EXPECT_LE(control.gdiObjects, std::max(bare.gdiObjects, 0) + kHandleAllowance);
    EXPECT_LE(control.userObjects, std::max(bare.userObjects, 0) + kHandleAllowance);
    EXPECT_LE(control.heapBytes, std::max(bare.heapBytes, 0LL) + kHeapAllowanceBytes);
}

void RegisterBareClass(const wchar_t* name, UINT style)
{
    WNDCLASSW windowClass = {};
    windowClass.style = style;
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
}

// The class styles of the tree window and the check button, and of the row window, the sliders and the button.
void RegisterBareWindowClasses()
{
    static const bool registered = [] {
        RegisterBareClass(kBareTreeClass, CS_HREDRAW | CS_VREDRAW);
        RegisterBareClass(kBareRowsClass, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
        return true;
    }();
    static_cast<void>(registered);
}

HWND CreateBareChild(const wchar_t* windowClass, DWORD style, HWND parent)
{
    return CreateWindowExW(0, windowClass, L"", WS_CHILD | style, 0, 0, 200, 21, parent, nullptr,
                           GetModuleHandleW(nullptr), nullptr);
}

class LongUseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        map.AddCategory("Root").Features({"Width", "Image", "Gain", "Flag", "Mode", "Start", "Note"});
        map.AddInteger("Width").Min(0).Max(100000).Value(640);
        map.AddCategory("Image").Features({"Binning", "Exposure"});
        map.AddInteger("Binning").Min(1).Max(8).Value(1).Representation(Linear);
        map.AddInteger("Exposure").Min(10).Max(1000000).Value(1000).Representation(Logarithmic);
        map.AddFloat("Gain").Min(0.0).Max(1000000.0).Value(1.0);
        map.AddBoolean("Flag");
        map.AddEnumeration("Mode");
        map.AddEnumEntry("Mode", "Off", 0);
        map.AddEnumEntry("Mode", "On", 1);
        map.AddCommand("Start");
        map.AddString("Note").Value("text");
    }

    // A host's whole use of one control. The user works each kind of editor once: types into both edit
    // fields, chooses in the list, toggles the check box, drags and steps a slider, presses the button.
    void UseOneControl(int cycle)
    {
        CHostedControl control;
        ASSERT_EQ(S_OK, control.AttachTo(SharedHost().GetHwnd()));
        ASSERT_EQ(S_OK, control->SetDevice(&device));
        const CUser user(control);
        user.Paint();
        for (const char* label : {"Width", "Gain", "Mode", "Flag", "Binning", "Start"})
            user.Exercise(FindRow(control.Tree(), label), cycle);
        // The last open editor commits as the focus moves on inside the tree.
        SetFocus(control.RowWindow());
        PumpWaitingMessages();
        AssertEveryEditorWrote(cycle);
        EXPECT_EQ(CKdGenICamConfig::kResultAllOnes, control->SetParentWindow(nullptr));
        EXPECT_EQ(S_OK, control.Release());
        ForgetRecords();
    }

    void AssertEveryEditorWrote(int cycle) const
    {
        ASSERT_EQ(16 * (cycle + 1), map.GetInteger("Width"));
        for (const char* name : {"Gain", "Flag", "Binning"})
            ASSERT_LT(0, map.GetCallCount(name, ENodeOperation::SetValue)) << name << " in cycle " << cycle;
        ASSERT_LT(0, map.GetCallCount("Mode", ENodeOperation::SetIntValue)) << "in cycle " << cycle;
        ASSERT_LT(0, map.GetCallCount("Start", ENodeOperation::Execute)) << "in cycle " << cycle;
    }

    // The host window keeps every notification and the node map every call, as tests read them: kept for a
    // thousand cycles, they would grow with the cycles themselves.
    void ForgetRecords()
    {
        SharedHost().ClearNotifications();
        map.ResetCallCounts();
    }

    // The windows that one control makes and destroys, made bare, with none of the control's code in them: the
    // tree window with its description pane and row window; in the row window the editors of the rows (two
    // edit fields, a drop-down list with its list, two sliders, a check button and a button); and the
    // thread's message-only window that carries node changes, with its timer, its class registered and removed
    // again as the control's is when its last row goes. Shown, painted and focused as the control's are.
    void ChurnBareWindows()
    {
        RegisterBareWindowClasses();
        RegisterBareClass(kBareMessageClass, 0);
        const HWND messages = CreateWindowExW(0, kBareMessageClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                              GetModuleHandleW(nullptr), nullptr);
        SetTimer(messages, kBareTimerId, kBareTimerMilliseconds, nullptr);

        const HWND tree = CreateBareChild(kBareTreeClass, WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                          SharedHost().GetHwnd());
        CreateBareChild(L"Static", WS_VISIBLE, tree);
        const HWND rows = CreateBareChild(kBareRowsClass, WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN, tree);
        const HWND edit = CreateBareChild(L"Edit", WS_VISIBLE | ES_AUTOHSCROLL, rows);
        CreateBareChild(L"Edit", ES_AUTOHSCROLL, rows);
        CreateBareChild(L"ComboBox", WS_VSCROLL | CBS_DROPDOWNLIST, rows);
        CreateBareChild(kBareTreeClass, WS_VISIBLE, rows);
        for (int owned = 0; owned < 3; ++owned)
            CreateBareChild(kBareRowsClass, WS_VISIBLE, rows);
        RedrawWindow(tree, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        SetFocus(edit);
        PumpWaitingMessages();

        DestroyWindow(tree);
        KillTimer(messages, kBareTimerId);
        DestroyWindow(messages);
        UnregisterClassW(kBareMessageClass, GetModuleHandleW(nullptr));
    }

    CMemoryNodeMap map;
    Tesmar::CSimpleCameraDevice device{&map, "Cam"};
};

}  // namespace

TEST_F(LongUseTest, AThousandCyclesCostNoMoreThanBareWindowChurn)
{
    CTestProgress warmUp("long use", "warm-up cycle", kWarmUpCycles);
    for (int cycle = 0; cycle < kWarmUpCycles && !HasFatalFailure(); ++cycle)
    {
        warmUp.Reached(cycle + 1);
        UseOneControl(cycle);
        ChurnBareWindows();
    }
    MeasureUsage();  // whatever measuring costs once
    const LONG liveObjects = CBaseObject::GetObjectCount();

    const CUsage bareBefore = MeasureUsage();
    CTestProgress bare("long use", "bare window cycle", kCycles);
    for (int cycle = 0; cycle < kCycles; ++cycle)
    {
        bare.Reached(cycle + 1);
        ChurnBareWindows();
    }
    const CUsage bareAfter = MeasureUsage();
    CTestProgress used("long use", "cycle", kCycles);
    for (int cycle = kWarmUpCycles; cycle < kWarmUpCycles + kCycles && !HasFatalFailure(); ++cycle)
    {
        used.Reached(cycle - kWarmUpCycles + 1);
        UseOneControl(cycle);
    }
    const CUsage controlAfter = MeasureUsage();

    EXPECT_EQ(liveObjects, CBaseObject::GetObjectCount());
    ExpectNoGrowthBeyond(GrowthBetween(bareAfter, controlAfter), GrowthBetween(bareBefore, bareAfter));
}

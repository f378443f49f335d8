// A control belongs to the thread that created it: a host call from any other thread is refused, changes
// nothing, and leaves this control and every other control working.
#include "ConfigTestFixture.h"
#include "OtherThread.h"

#include <functional>
#include <thread>

using namespace GenApi;

namespace
{

const DWORD kWorkerTimeoutMilliseconds = 5000;

struct CForeignCall
{
    // Put into the failure message, as the calls run in a loop and would otherwise look alike.
    const char* name;
    std::function<HRESULT(CKdGenICamConfig& control)> call;
};

class ThreadTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        map.AddCategory("Root").Features({"Width", "Height"});
        map.AddInteger("Width").Value(640);
        map.AddInteger("Height").Value(480);
        otherMap.AddCategory("Root").Feature("Gain");
        otherMap.AddInteger("Gain");
        // Were a call with the source let through, the tree would change from Cam to Other and the
        // log would fill, so the two checks back each other up.
        source.SetDevice(&otherDevice);
        AttachAndShow(&device);
    }

    // The control may show the other device, which goes before the fixture's control.
    void TearDown() override { control.reset(); }

    static bool RunOnWorker(const std::function<void()>& work)
    {
        return RunOnWorkerPumping(work, kWorkerTimeoutMilliseconds);
    }

    // The device keeps the map's address, so the map is declared first and destroyed last. All of
    // these go before the base fixture's control would, hence the reset in TearDown.
    CMemoryNodeMap otherMap;
    Tesmar::CSimpleCameraDevice otherDevice{&otherMap, "Other"};
    CFakeDeviceSource source{log, "src", 1};
    CTestHostWindow otherHost;
};

}  // namespace

TEST_F(ThreadTest, EveryCallFromAnotherThreadIsRefusedAndChangesNothing)
{
    DWORD treeWindow = 0;
    // The arguments are usable ones, such as a live host window and a real device, so that E_FAIL
    // points to the calling thread and not to a bad argument. Setters, the window query and the
    // source's callbacks are covered alike.
    const CForeignCall calls[] = {
        {"SetDevice(other)", [&](CKdGenICamConfig& c) { return c.SetDevice(&otherDevice); }},
        {"SetDevice(none)", [](CKdGenICamConfig& c) { return c.SetDevice(nullptr); }},
        {"SetParentWindow(none)", [](CKdGenICamConfig& c) { return c.SetParentWindow(nullptr); }},
        {"SetParentWindow(other)", [&](CKdGenICamConfig& c) { return c.SetParentWindow(otherHost.GetHwnd()); }},
        {"SetWindowSize", [](CKdGenICamConfig& c) { return c.SetWindowSize(50, 40); }},
        {"SetDeviceSource(source)", [&](CKdGenICamConfig& c) { return c.SetDeviceSource(&source); }},
        {"SetDeviceSource(none)", [](CKdGenICamConfig& c) { return c.SetDeviceSource(nullptr); }},
        {"SetVisibility", [](CKdGenICamConfig& c) { return c.SetVisibility(Guru); }},
        {"EnableFeatureFilter", [](CKdGenICamConfig& c) { return c.EnableFeatureFilter(TRUE); }},
        {"AddFeatureFilter", [](CKdGenICamConfig& c) { return c.AddFeatureFilter(L"Width"); }},
        {"ClearFeatureFilter", [](CKdGenICamConfig& c) { return c.ClearFeatureFilter(); }},
        {"GetTreeWindow", [&](CKdGenICamConfig& c) { return c.GetTreeWindow(&treeWindow); }},
        {"OnDeviceChanged(other)", [&](CKdGenICamConfig& c) { return c.OnDeviceChanged(&otherDevice); }},
        {"OnDeviceChanged(none)", [](CKdGenICamConfig& c) { return c.OnDeviceChanged(nullptr); }},
        {"OnDeviceCleared", [](CKdGenICamConfig& c) { return c.OnDeviceCleared(); }},
    };
    // State is recorded after the fixture's own build, and the notifications that build caused are
    // dropped, so that a later difference comes from the foreign calls.
    const std::vector<std::string> rows = Rows();
    const HWND tree = TreeWindow();
    RECT treeRect;
    GetWindowRect(tree, &treeRect);
    host.ClearNotifications();

    for (const CForeignCall& foreign : calls)
    {
        // Preset to success, so E_FAIL can only come from the call itself.
        HRESULT result = S_OK;
        ASSERT_TRUE(RunOnWorker([&] { result = foreign.call(*control); })) << foreign.name;
        EXPECT_EQ(E_FAIL, result) << foreign.name;
    }
    // The getter has no result code to refuse with, so it answers on a worker too. The odd preset
    // shows that the value was really written, and Beginner that SetVisibility(Guru) had no
    // effect.
    DWORD visibilityOnWorker = 0xABCD;
    ASSERT_TRUE(RunOnWorker([&] { visibilityOnWorker = control->GetVisibility(); }));

    EXPECT_EQ(0u, treeWindow);
    EXPECT_EQ(static_cast<DWORD>(Beginner), visibilityOnWorker);
    EXPECT_EQ(rows, Rows());
    EXPECT_TRUE(host.GetNotifications().empty());
    EXPECT_TRUE(log.empty());  // the source was never asked
    RECT treeRectAfter;
    GetWindowRect(tree, &treeRectAfter);
    // SetWindowSize(50, 40) would show up here, and SetParentWindow(otherHost) in the parent check
    // that follows.
    EXPECT_TRUE(EqualRect(&treeRect, &treeRectAfter));
    EXPECT_EQ(host.GetHwnd(), GetParent(tree));
    EXPECT_TRUE(IsWindowVisible(tree));
    EXPECT_EQ(static_cast<DWORD>(Beginner), control->GetVisibility());
    // If the filter had been switched on, Height would fail with an empty list as well as with
    // only Width on it, so a pass means that EnableFeatureFilter was refused.
    EXPECT_TRUE(control->FeatureFilterPass(L"Height"));  // the filter is still off
}

// The measured fault: a worker's clear of an attached control left later rebuilds on the window thread held
// back for good, so that this control and new ones showed no rows.
TEST_F(ThreadTest, AfterAWorkersCallThisAndNewControlsBuildPaintAndTakeInput)
{
    // Both calls would clear or detach the control if they were let through. What counts is that
    // they leave no state behind that blocks builds on the owning thread.
    ASSERT_TRUE(RunOnWorker([&] { control->SetDevice(nullptr); }));
    ASSERT_TRUE(RunOnWorker([&] { control->SetParentWindow(nullptr); }));

    EXPECT_EQ(S_OK, control->SetDevice(&otherDevice));
    EXPECT_EQ((std::vector<std::string>{"Other", "  Gain [edit]"}), Rows());
    CommitEditorText(1, L"12");
    EXPECT_EQ(12, otherMap.GetInteger("Gain"));

    // A second control in another host window shows that the refused calls left nothing behind
    // that controls share.
    CKdGenICamConfig newControl;
    ASSERT_EQ(S_OK, newControl.SetParentWindow(otherHost.GetHwnd()));
    EXPECT_EQ(S_OK, newControl.SetDevice(&device));
    EXPECT_EQ((std::vector<std::string>{"Cam", "  Width [edit]", "  Height [edit]"}), DumpRows(newControl.GetTree()));
    const HWND newRows = GetDlgItem(TreeWindowOf(newControl), COptionTree::kListWindowId);
    // The point lies in the value column, halfway down the first row. Half a row height is enough
    // for the y coordinate, because the device row is at the top.
    const COLORREF deviceRow =
        PaintedPixel(newRows, COptionTree::kDefaultSplitterPos + 40, COptionTreeItem::kDefaultRowHeight / 2);
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), deviceRow);  // the shaded top-level row was painted
    newControl.SetParentWindow(nullptr);
}

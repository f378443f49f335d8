// Releasing a control through the application object: while the control's own code runs (from each of its
// notifications, from a device source's call, at unload) and from another thread. Freed memory is poisoned
// (PoisonedHeap.cpp), so code that went on with a deleted control would fail at once.
#include <gtest/gtest.h>

#include <GenApi/MemoryNodeMap.h>
#include <Tesmar/CameraDevice.h>

#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "CBaseObject.h"
#include "CFakeDeviceSource.h"
#include "CKdGenICamConfig.h"
#include "CKdGenICamConfigApp.h"
#include "CTestHostWindow.h"
#include "ControlWindows.h"
#include "MessagePump.h"

namespace
{

const int kRowHeight = COptionTreeItem::kDefaultRowHeight;
const int kLabelX = 60;
const int kValueX = COptionTree::kDefaultSplitterPos + 40;
const int kExpandBoxX = COptionTreeItem::kExpandBoxLeft + COptionTreeItem::kExpandBoxHitSize / 2;
const int kExpandBoxY = COptionTreeItem::kExpandBoxTop + COptionTreeItem::kExpandBoxHitSize / 2;

int RowMiddle(int visibleRow)
{
    return visibleRow * kRowHeight + kRowHeight / 2;
}

class ReleaseTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        // Rows: 0 the device, 1 Width (an edit field), 2 the collapsed category Image.
        map.AddCategory("Root").Features({"Width", "Image"});
        map.AddInteger("Width").Value(640);
        map.AddCategory("Image").Feature("Height");
        map.AddInteger("Height").Value(480);
        ASSERT_EQ(S_OK, theApp.CreateInstance(&control));
        ASSERT_EQ(S_OK, control->SetParentWindow(host.GetHwnd()));
        tree = TreeWindow();
        ASSERT_TRUE(IsWindow(tree));
    }

    // Whatever a test left alive goes, as at unload.
    void TearDown() override
    {
        host.SetHandler(nullptr);
        theApp.ExitInstance();
        EXPECT_EQ(0, CBaseObject::GetObjectCount());
    }

    void Build()
    {
        ASSERT_EQ(S_OK, control->SetDevice(&device));
        UpdateWindow(tree);
    }

    HWND TreeWindow() const
    {
        return TreeWindowOf(*control);
    }

    HWND RowWindow() const { return GetDlgItem(tree, COptionTree::kListWindowId); }

    void Press(int x, int y) const
    {
        UpdateWindow(tree);
        SendMessageW(RowWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
    }

    void Click(int x, int y) const
    {
        Press(x, y);
        SendMessageW(RowWindow(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
    }

    // The host answers the first notification of the code by releasing the control, and tries again.
    void ReleaseOnFirst(int code)
    {
        host.SetHandler([this, code](const NMOPTIONTREE& record) -> LRESULT {
            if (static_cast<int>(record.hdr.code) != code || released)
                return 0;
            released = true;
            releaseResult = theApp.ReleaseInstance(control);
            secondReleaseResult = theApp.ReleaseInstance(control);
            callAfterRelease = control->SetDevice(&device);
            notificationsAtRelease = host.GetNotifications().size();
            return 0;
        });
    }

    bool ControlIsGone() const { return CBaseObject::GetObjectCount() == 0 && !IsWindow(tree); }

    CTestHostWindow host;
    GenApi::CMemoryNodeMap map;
    Tesmar::CSimpleCameraDevice device{&map, "Cam"};
    IKdGenICamConfig2* control = nullptr;
    HWND tree = nullptr;
    bool released = false;
    HRESULT releaseResult = E_UNEXPECTED;
    HRESULT secondReleaseResult = E_UNEXPECTED;
    HRESULT callAfterRelease = E_UNEXPECTED;
    size_t notificationsAtRelease = 0;
};

struct CReleaseCase
{
    const char* name;
    int code;
    bool built;  // the tree holds its rows before the trigger
    std::function<void(ReleaseTest& test)> trigger;
};

const CReleaseCase kReleaseCases[] = {
    {"Inserted", OTN_ITEMINSERTED, false, [](ReleaseTest& test) { test.Build(); }},
    {"Deleted", OTN_ITEMDELETED, true, [](ReleaseTest& test) { test.control->SetDevice(nullptr); }},
    {"Committed", OTN_ITEMCOMMITTED, true,
     [](ReleaseTest& test) {
         test.Click(kValueX, RowMiddle(1));
         const HWND editor = GetFocus();
         ASSERT_TRUE(IsChild(test.RowWindow(), editor));
         SetWindowTextW(editor, L"7");
         SendMessageW(editor, WM_KEYDOWN, VK_RETURN, 0);
     }},
    {"FocusChanged", OTN_FOCUSCHANGED, true, [](ReleaseTest& test) { test.Click(kLabelX, RowMiddle(1)); }},
    {"Expanding", OTN_ITEMEXPANDING, true, [](ReleaseTest& test) { test.Click(kExpandBoxX, kExpandBoxY); }},
    {"SplitterDrag", OTN_SPLITTERDRAG, true,
     [](ReleaseTest& test) { test.Click(COptionTree::kDefaultSplitterPos, RowMiddle(1)); }},
    {"EditStarting", OTN_EDITSTARTING, true, [](ReleaseTest& test) { test.Click(kValueX, RowMiddle(1)); }},
};

class ReleaseFromNotificationTest : public ReleaseTest, public ::testing::WithParamInterface<CReleaseCase>
{
};

std::string CaseName(const ::testing::TestParamInfo<CReleaseCase>& info)
{
    return info.param.name;
}

void PrintTo(const CReleaseCase& releaseCase, std::ostream* out)
{
    *out << releaseCase.name;
}

// A source whose GetDevice lets the host release the control first, as a host tearing down may.
class CReleasingSource : public CFakeDeviceSource
{
public:
    CReleasingSource(std::vector<std::string>& log, IKdGenICamConfig2*& control)
        : CFakeDeviceSource(log, "src", 3), m_control(control)
    {
    }

    HRESULT STDMETHODCALLTYPE GetDevice(ICameraDevice** device) override
    {
        releaseResult = theApp.ReleaseInstance(m_control);
        return CFakeDeviceSource::GetDevice(device);
    }

    HRESULT releaseResult = E_UNEXPECTED;

private:
    IKdGenICamConfig2*& m_control;
};

}  // namespace

// The control leaves the list at once, tells the host nothing more, hides its tree and refuses calls; the code
// that sent the notification goes on with the live control, which goes once that code has returned.
TEST_P(ReleaseFromNotificationTest, ReleaseWaitsUntilTheControlsCodeHasReturned)
{
    const CReleaseCase& releaseCase = GetParam();
    if (releaseCase.built)
        Build();
    ReleaseOnFirst(releaseCase.code);

    releaseCase.trigger(*this);

    ASSERT_TRUE(released);
    EXPECT_EQ(S_OK, releaseResult);
    EXPECT_EQ(E_INVALIDARG, secondReleaseResult);
    EXPECT_EQ(E_FAIL, callAfterRelease);
    EXPECT_EQ(notificationsAtRelease, host.GetNotifications().size());
    EXPECT_FALSE(IsWindowVisible(tree));
    EXPECT_TRUE(PumpMessagesUntil([this] { return ControlIsGone(); }));
    EXPECT_EQ(notificationsAtRelease, host.GetNotifications().size());
    EXPECT_TRUE(IsWindowVisible(host.GetHwnd()));
    EXPECT_EQ(0, map.GetCallCount("Width", GenApi::ENodeOperation::RegisterCallback) -
                     map.GetCallCount("Width", GenApi::ENodeOperation::DeregisterCallback));
}

INSTANTIATE_TEST_SUITE_P(EachCode, ReleaseFromNotificationTest, ::testing::ValuesIn(kReleaseCases), CaseName);

TEST_F(ReleaseTest, ReleaseWithNoCodeOfTheControlRunningDeletesAtOnce)
{
    Build();
    host.ClearNotifications();
    EXPECT_EQ(S_OK, theApp.ReleaseInstance(control));
    EXPECT_TRUE(ControlIsGone());
    // An attached control's rows are deleted while the host can still hear of it.
    EXPECT_EQ(5, host.CountCode(OTN_ITEMDELETED));  // everything, then each of the four rows
    EXPECT_EQ(E_INVALIDARG, theApp.ReleaseInstance(control));
}

// A host's modal loop inside the handler runs the thread's messages while the editor still waits for the answer.
TEST_F(ReleaseTest, AWaitingReleaseIsNotCarriedOutInAMessageLoopBelowTheTree)
{
    Build();
    LONG aliveAfterPumping = 0;
    host.SetHandler([&](const NMOPTIONTREE& record) -> LRESULT {
        if (static_cast<int>(record.hdr.code) != OTN_ITEMCOMMITTED || released)
            return 0;
        released = true;
        releaseResult = theApp.ReleaseInstance(control);
        PumpMessagesFor(60);
        aliveAfterPumping = CBaseObject::GetObjectCount();
        return 0;
    });
    Click(kValueX, RowMiddle(1));
    SetWindowTextW(GetFocus(), L"9");
    SendMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);

    EXPECT_EQ(S_OK, releaseResult);
    EXPECT_EQ(1, aliveAfterPumping);
    EXPECT_EQ(9, map.GetInteger("Width"));
    EXPECT_TRUE(PumpMessagesUntil([this] { return ControlIsGone(); }));
}

// Answering the first tree's commit, the host clicks a second tree, and answers that tree's notification by
// releasing the first control: the first editor is still on the stack, below the second tree's messages.
TEST_F(ReleaseTest, AReleaseWaitsWhileTheTreesCodeRunsBelowAnotherTreesMessages)
{
    Build();
    CTestHostWindow otherHost;
    IKdGenICamConfig2* other = nullptr;
    ASSERT_EQ(S_OK, theApp.CreateInstance(&other));
    ASSERT_EQ(S_OK, other->SetParentWindow(otherHost.GetHwnd()));
    ASSERT_EQ(S_OK, other->SetDevice(&device));
    const HWND otherRows = GetDlgItem(TreeWindowOf(*other), COptionTree::kListWindowId);
    UpdateWindow(otherRows);
    otherHost.SetHandler([&](const NMOPTIONTREE& record) -> LRESULT {
        if (static_cast<int>(record.hdr.code) == OTN_FOCUSCHANGED && !released)
        {
            released = true;
            releaseResult = theApp.ReleaseInstance(control);
        }
        return 0;
    });
    host.SetHandler([&](const NMOPTIONTREE& record) -> LRESULT {
        if (static_cast<int>(record.hdr.code) == OTN_ITEMCOMMITTED)
            SendMessageW(otherRows, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(kLabelX, RowMiddle(1)));
        return 0;
    });
    Click(kValueX, RowMiddle(1));
    SetWindowTextW(GetFocus(), L"9");
    SendMessageW(GetFocus(), WM_KEYDOWN, VK_RETURN, 0);
    SendMessageW(otherRows, WM_LBUTTONUP, 0, MAKELPARAM(kLabelX, RowMiddle(1)));
    otherHost.SetHandler(nullptr);

    ASSERT_TRUE(released);
    EXPECT_EQ(S_OK, releaseResult);
    EXPECT_EQ(9, map.GetInteger("Width"));
    EXPECT_TRUE(PumpMessagesUntil([this] { return !IsWindow(tree); }));
    EXPECT_EQ(1, CBaseObject::GetObjectCount());  // the other control lives on
    EXPECT_EQ(S_OK, theApp.ReleaseInstance(other));
}

TEST_F(ReleaseTest, ReleaseFromInsideADeviceSourcesCallWaitsForTheCall)
{
    std::vector<std::string> log;
    CReleasingSource source(log, control);
    source.SetDevice(&device);

    EXPECT_EQ(0xFFFFFFFFu, static_cast<DWORD>(control->SetDeviceSource(&source)));

    EXPECT_EQ(S_OK, source.releaseResult);
    EXPECT_EQ((std::vector<std::string>{"src.QueryInterface", "src.Advise", "src.GetDevice"}), log);
    EXPECT_TRUE(PumpMessagesUntil([this] { return ControlIsGone(); }));
    // The source is let go with the control, and no build ever ran.
    EXPECT_EQ((std::vector<std::string>{"src.QueryInterface", "src.Advise", "src.GetDevice", "src.Unadvise(3)",
                                        "src.Release"}),
              log);
    EXPECT_EQ(0, map.GetCallCount("Width", GenApi::ENodeOperation::RegisterCallback));
}

TEST_F(ReleaseTest, UnloadDeletesAControlWhoseReleaseIsStillWaiting)
{
    Build();
    ReleaseOnFirst(OTN_ITEMDELETED);
    control->SetDevice(nullptr);
    ASSERT_EQ(S_OK, releaseResult);
    ASSERT_EQ(1, CBaseObject::GetObjectCount());

    theApp.ExitInstance();

    EXPECT_TRUE(ControlIsGone());
    PumpMessagesFor(50);  // nothing left to run
    EXPECT_TRUE(IsWindowVisible(host.GetHwnd()));
}

// The control's windows belong to its own thread, which alone may destroy them.
TEST_F(ReleaseTest, ReleaseFromAnotherThreadIsRefusedAndTheControlLivesOn)
{
    Build();
    HRESULT fromWorker = S_OK;
    std::thread worker([&] { fromWorker = theApp.ReleaseInstance(control); });
    worker.join();

    EXPECT_EQ(E_FAIL, fromWorker);
    EXPECT_TRUE(IsWindowVisible(tree));
    host.ClearNotifications();
    EXPECT_EQ(S_OK, control->SetVisibility(0));
    EXPECT_EQ(4, host.CountCode(OTN_ITEMINSERTED));
    EXPECT_EQ(S_OK, theApp.ReleaseInstance(control));
    EXPECT_TRUE(ControlIsGone());
}

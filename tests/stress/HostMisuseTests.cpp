// A host that gets things wrong: null out pointers, double and foreign releases, destroyed and foreign windows,
// calls from inside each of the tree's notifications, and calls from another thread. Each answers with its
// documented result and leaves the control (or its release) sound.
#include <gtest/gtest.h>

#include <GenApi/MemoryNodeMap.h>
#include <Tesmar/CameraDevice.h>

#include "CBaseObject.h"
#include "OtherThread.h"
#include "StressHost.h"

#include <functional>
#include <ostream>
#include <thread>

using namespace GenApi;

namespace
{

// What SetParentWindow(nullptr) answers when it detaches the control. The tests expect this value
// for a detach, and S_OK for attaching.
const HRESULT kAllOnes = CKdGenICamConfig::kResultAllOnes;
const int kRowHeight = COptionTreeItem::kDefaultRowHeight;
const DWORD kWorkerTimeoutMilliseconds = 10000;

// Counts rows from the top of the row window and takes each to have the default height: row 1
// gives one full height plus half of the next. It holds only while the rows are not scrolled.
int RowMiddle(int visibleRow)
{
    return visibleRow * kRowHeight + kRowHeight / 2;
}

// Callers must check the returned flag before they use anything that the work was to fill in.
bool RunOnWorker(const std::function<void()>& work)
{
    return RunOnWorkerPumping(work, kWorkerTimeoutMilliseconds);
}

// Fixture with one control, a small node map and a balance of counted objects. A test may release
// the control itself or leave that to TearDown, but any further control it creates has to be gone
// by its end, or the count no longer matches.
class HostMisuseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Rows: 0 the device, 1 Width (an edit field), 2 the collapsed category Image.
        map.AddCategory("Root").Features({"Width", "Image", "Gain"});
        map.AddInteger("Width").Value(640);
        map.AddCategory("Image").Feature("Height");
        map.AddInteger("Height").Value(480);
        // The control starts at Beginner, so this node has no row until the level is raised. A
        // "Gain" row therefore proves that a level change reached the tree.
        map.AddInteger("Gain").Visibility(Expert);
        // The member control already exists here, so its object is included in the count.
        objectsBefore = CBaseObject::GetObjectCount();
    }

    void TearDown() override
    {
        // The handler of the notification tests captures locals of the test body by reference, and
        // these are gone by now. It has to be removed before the release, which could otherwise
        // still call it.
        SharedHost().SetHandler(nullptr);
        // The result is not checked, because a test may already have released the control or given
        // it up.
        control.Release();
        // A release asked for inside a notification is finished later, so waiting messages are
        // handled before the objects are counted.
        PumpWaitingMessages();
        // Only the fixture's own control may be missing from the starting count: had SetUp counted
        // 1, 0 must remain. A higher number means that something still lives, a lower one that too
        // much was deleted.
        EXPECT_EQ(objectsBefore - 1, CBaseObject::GetObjectCount());
    }

    void AttachAndBuild()
    {
        ASSERT_EQ(S_OK, control.AttachTo(SharedHost().GetHwnd()));
        ASSERT_EQ(S_OK, control->SetDevice(&device));
        UpdateWindow(control.RowWindow());
    }

    void Click(int x, int y) const
    {
        // UpdateWindow paints any invalid part at once instead of waiting for the queue, so the
        // click meets rows that are painted in their current state.
        UpdateWindow(control.RowWindow());
        ClickAt(control.RowWindow(), POINT{x, y});
    }

    // Members are destroyed in reverse order: the control goes first, then the device it shows,
    // then the map that the device points to. Keep this order when adding members.
    CMemoryNodeMap map;
    Tesmar::CSimpleCameraDevice device{&map, "Cam"};
    CHostedControl control;
    LONG objectsBefore = 0;
};

// A code of the tree's notifications.
struct CNotificationCase
{
    const char* name;
    int code;
};

// A call the host makes from inside the notification: its result there, and what holds once the control's
// held-back work has run.
struct CInsideCall
{
    const char* name;
    std::function<HRESULT(CHostedControl& control, ICameraDevice* device)> call;
    HRESULT result;
    // Null marks the release, after which there is no control left to ask. The test then watches
    // the object count instead.
    std::function<bool(CHostedControl& control)> carriedOut;
};

// Joins the fixture with a pair of parameters, a notification and a call. SendCode is a free
// function and cannot reach the fixture's protected members, so the two it needs are passed on
// publicly here.
class HostCallInsideNotificationTest
    : public HostMisuseTest,
      public ::testing::WithParamInterface<std::tuple<CNotificationCase, CInsideCall>>
{
public:
    void Click(int x, int y) const { HostMisuseTest::Click(x, y); }
    ICameraDevice* Device() { return &device; }
};

// On the Width row, a click 40 pixels right of the default splitter starts an edit, while one at
// kLabelX only moves the focus.
const int kValueX = COptionTree::kDefaultSplitterPos + 40;
const int kLabelX = 60;

const CNotificationCase kNotifications[] = {
    {"Inserted", OTN_ITEMINSERTED},
    {"Deleted", OTN_ITEMDELETED},
    {"Committed", OTN_ITEMCOMMITTED},
    {"FocusChanged", OTN_FOCUSCHANGED},
    {"Expanding", OTN_ITEMEXPANDING},
    {"SplitterDrag", OTN_SPLITTERDRAG},
    {"EditStarting", OTN_EDITSTARTING},
};

bool HasRow(CHostedControl& control, const char* label)
{
    return FindRow(control.Tree(), label) != nullptr;
}

// The lambdas capture nothing and get the control and device as arguments, since the table exists
// before any fixture does. Each condition describes the state the inner call asked for, even
// against the outer one: if clearing the device sends Deleted and the handler sets the device
// again, the Width row must be back at the end; if building sends Inserted and the handler clears,
// no row may remain.
const CInsideCall kInsideCalls[] = {
    {"Release", [](CHostedControl& c, ICameraDevice*) { return ReleaseConfigControlInstance(c.Get()); }, S_OK,
     nullptr},
    {"Clear", [](CHostedControl& c, ICameraDevice*) { return c->SetDevice(nullptr); }, S_OK,
     [](CHostedControl& c) { return AllRows(c.Tree()).empty(); }},
    {"SetDeviceAgain", [](CHostedControl& c, ICameraDevice* d) { return c->SetDevice(d); }, S_OK,
     [](CHostedControl& c) { return HasRow(c, "Width") && !HasRow(c, "Gain"); }},
    {"Detach", [](CHostedControl& c, ICameraDevice*) { return c->SetParentWindow(nullptr); }, kAllOnes,
     [](CHostedControl& c) { return c.TreeWindow() == nullptr; }},
    {"ChangeLevel", [](CHostedControl& c, ICameraDevice*) { return c->SetVisibility(Expert); }, S_OK,
     [](CHostedControl& c) { return c->GetVisibility() == static_cast<DWORD>(Expert) && HasRow(c, "Gain"); }},
};

// GoogleTest finds these overloads by argument type and prints the name in failure messages in
// place of the raw bytes.
void PrintTo(const CNotificationCase& notification, std::ostream* out)
{
    *out << notification.name;
}

void PrintTo(const CInsideCall& call, std::ostream* out)
{
    *out << call.name;
}

// What a user or the host does so that the tree sends the code.
void SendCode(HostCallInsideNotificationTest& test, CHostedControl& control, int code)
{
    // Each case starts from the state AttachAndBuild leaves: the device set, row 0 open and no
    // edit under way.
    switch (code)
    {
    case OTN_ITEMINSERTED:
        // The device is already set, so this builds its rows anew and sends the code for the new
        // ones.
        control->SetDevice(test.Device());
        break;
    case OTN_ITEMDELETED:
        control->SetDevice(nullptr);
        break;
    case OTN_ITEMCOMMITTED:
        test.Click(kValueX, RowMiddle(1));
        // The click has opened the editor and given it the focus, so GetFocus yields the field to
        // type into.
        CUser::TypeAndEnter(GetFocus(), L"7");
        break;
    case OTN_FOCUSCHANGED:
        test.Click(kLabelX, RowMiddle(1));
        break;
    case OTN_ITEMEXPANDING:
        // No row offset is added to y, so this hits the middle of the box in row 0, the device.
        // That row is already open, which means the code is expected for closing a row too.
        test.Click(COptionTreeItem::kExpandBoxLeft + COptionTreeItem::kExpandBoxHitSize / 2,
                   COptionTreeItem::kExpandBoxTop + COptionTreeItem::kExpandBoxHitSize / 2);
        break;
    case OTN_SPLITTERDRAG:
        // A press on the splitter itself is enough; the mouse need not move.
        test.Click(COptionTree::kDefaultSplitterPos, RowMiddle(1));
        break;
    case OTN_EDITSTARTING:
        test.Click(kValueX, RowMiddle(1));
        break;
    }
}

}  // namespace

TEST_P(HostCallInsideNotificationTest, AnswersAtOnceAndCarriesTheCallOutWhenTheTreesCodeHasReturned)
{
    const CNotificationCase& notification = std::get<0>(GetParam());
    const CInsideCall& inside = std::get<1>(GetParam());
    AttachAndBuild();
    bool called = false;
    // No entry of the table expects this value, so it cannot pass for an answer of the call.
    HRESULT result = E_UNEXPECTED;
    SharedHost().SetHandler([&](const NMOPTIONTREE& record) -> LRESULT {
        // Only the first matching code triggers the call. Later ones, and the other codes sent on
        // the way, pass through untouched.
        if (static_cast<int>(record.hdr.code) != notification.code || called)
            return 0;
        // Set before the call, because the call may send the same code again: SetDevice made
        // inside Inserted inserts rows itself and would otherwise re-enter without end.
        called = true;
        result = inside.call(control, &device);
        return 0;
    });
    SendCode(*this, control, notification.code);
    // Takes the focus from any open editor while the handler is still in place, so a code sent on
    // losing the focus counts as well.
    SetFocus(SharedHost().GetHwnd());
    ASSERT_TRUE(called);
    EXPECT_EQ(inside.result, result);

    if (!inside.carriedOut)
    {
        // Released: the control goes once the tree's code has returned, and refuses every call meanwhile.
        EXPECT_EQ(E_INVALIDARG, ReleaseConfigControlInstance(control.Get()));
        // The release was accepted inside the handler, so the wrapper must drop its pointer before
        // pumping lets the object go.
        control.Forget();
        EXPECT_TRUE(PumpMessagesUntil([this] { return CBaseObject::GetObjectCount() == objectsBefore - 1; }));
        return;
    }
    // The call has answered already, but its effect may come only with later messages, so the
    // condition is polled while pumping.
    EXPECT_TRUE(PumpMessagesUntil([&] { return inside.carriedOut(control); }));
    EXPECT_TRUE(IsWindow(SharedHost().GetHwnd()));
}

// Seven codes times five calls give 35 tests, with names such as Inserted_Release.
INSTANTIATE_TEST_SUITE_P(EachCodeAndCall, HostCallInsideNotificationTest,
                         ::testing::Combine(::testing::ValuesIn(kNotifications), ::testing::ValuesIn(kInsideCalls)),
                         [](const ::testing::TestParamInfo<HostCallInsideNotificationTest::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

TEST_F(HostMisuseTest, NullOutPointersAreRefused)
{
    EXPECT_EQ(E_INVALIDARG, CreateConfigControlInstance(nullptr));
    EXPECT_EQ(E_INVALIDARG, control->GetTreeWindow(nullptr));
    EXPECT_EQ(E_INVALIDARG, control->AddFeatureFilter(nullptr));
    IHalvekGenICamConfigCallback& callback = control.Object();
    // QueryInterface follows the COM convention and answers E_POINTER, unlike the control's own
    // functions above, which answer E_INVALIDARG.
    EXPECT_EQ(E_POINTER, callback.QueryInterface(IID_IUnknown, nullptr));
    EXPECT_EQ(E_POINTER, callback.QueryInterface(IID_IHalvekGenICamConfigCallback, nullptr));
    // The refused creation must not have left an object behind.
    EXPECT_EQ(objectsBefore, CBaseObject::GetObjectCount());
    AttachAndBuild();
    EXPECT_TRUE(HasRow(control, "Width"));
}

TEST_F(HostMisuseTest, DoubleAndForeignReleasesAreRefusedAndDeleteNothing)
{
    AttachAndBuild();
    IHalvekGenICamConfigCallback& callback = control.Object();
    int notAControl = 0;
    // Apart from null, these are an address inside a live control, but of its other interface, and
    // a plain int with no virtual table. Calling a method through either would be undefined, so
    // the refusal cannot depend on asking the pointer what it is.
    IKdGenICamConfig2* const foreign[] = {
        nullptr,
        reinterpret_cast<IKdGenICamConfig2*>(&callback),
        reinterpret_cast<IKdGenICamConfig2*>(&notAControl),
    };
    for (IKdGenICamConfig2* pointer : foreign)
        EXPECT_EQ(E_INVALIDARG, ReleaseConfigControlInstance(pointer));
    EXPECT_EQ(objectsBefore, CBaseObject::GetObjectCount());
    EXPECT_EQ(S_OK, control->SetDevice(&device));
    EXPECT_TRUE(HasRow(control, "Width"));

    // Kept from before the release, so that the second attempt passes the very same address, which
    // by then no longer names a control.
    IKdGenICamConfig2* const released = control.Get();
    EXPECT_EQ(S_OK, control.Release());
    EXPECT_EQ(E_INVALIDARG, ReleaseConfigControlInstance(released));
}

// A host window that is gone, or never was, or belongs to another thread.
TEST_F(HostMisuseTest, DestroyedAndForeignHostWindowsLeaveTheControlSound)
{
    const HWND destroyed = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, SharedHost().GetHwnd(),
                                           nullptr, nullptr, nullptr);
    DestroyWindow(destroyed);
    // A handle value that no window creation returned, in contrast to the one above, which was
    // valid once.
    const HWND madeUp = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7ffe1234));
    for (HWND window : {destroyed, madeUp})
    {
        // A control of its own for each window, released within the loop so that the count in
        // TearDown still fits.
        CHostedControl hosted;
        // Attaching is accepted although no tree window can be made. The device and the size are
        // taken without a window too, and after a detach the same control must work in a real
        // host.
        EXPECT_EQ(S_OK, hosted.AttachTo(window));
        EXPECT_EQ(nullptr, hosted.TreeWindow());
        EXPECT_EQ(S_OK, hosted->SetDevice(&device));
        EXPECT_EQ(S_OK, hosted->SetWindowSize(100, 100));
        EXPECT_EQ(kAllOnes, hosted->SetParentWindow(nullptr));
        EXPECT_EQ(S_OK, hosted.AttachTo(SharedHost().GetHwnd()));
        EXPECT_NE(nullptr, hosted.TreeWindow());
        EXPECT_EQ(S_OK, hosted.Release());
    }

    // A host window of a thread of its own, which keeps pumping until the control has let it go.
    HWND threadsWindow = nullptr;
    volatile bool stop = false;
    std::thread owner([&] {
        threadsWindow = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 200, 200, nullptr, nullptr, nullptr,
                                        nullptr);
        // A message sent to a window of another thread waits until that thread looks for messages.
        // Without this loop, the control's calls that involve its parent could block the test's
        // thread.
        while (!stop)
        {
            PumpWaitingMessages();
            Sleep(1);
        }
        // Windows can be destroyed only by the thread that created them, so this cannot move into
        // the test body.
        DestroyWindow(threadsWindow);
    });
    ASSERT_TRUE(PumpMessagesUntil([&] { return threadsWindow != nullptr; }));
    {
        CHostedControl hosted;
        EXPECT_EQ(S_OK, hosted.AttachTo(threadsWindow));
        EXPECT_EQ(S_OK, hosted->SetDevice(&device));
        EXPECT_EQ(S_OK, hosted->SetWindowSize(150, 150));
        EXPECT_TRUE(HasRow(hosted, "Width"));
        EXPECT_EQ(kAllOnes, hosted->SetParentWindow(nullptr));
        EXPECT_EQ(S_OK, hosted.Release());
    }
    // Comes after the control has detached and been released, because the owner destroys the
    // window as soon as it sees the flag.
    stop = true;
    owner.join();

    // The host destroys its window while the control is attached.
    const HWND doomed = CreateWindowExW(0, L"STATIC", L"", WS_CHILD | WS_VISIBLE, 0, 0, 300, 300,
                                        SharedHost().GetHwnd(), nullptr, nullptr, nullptr);
    ASSERT_EQ(S_OK, control.AttachTo(doomed));
    ASSERT_EQ(S_OK, control->SetDevice(&device));
    // Destroying a parent destroys its children, so the tree window goes too, without any call to
    // the control. The control must then report no window and still keep its rows up to date:
    // raising the level adds Gain.
    DestroyWindow(doomed);
    EXPECT_EQ(nullptr, control.TreeWindow());
    EXPECT_EQ(S_OK, control->SetDevice(&device));
    EXPECT_EQ(S_OK, control->SetVisibility(Expert));
    EXPECT_EQ(S_OK, control->SetWindowSize(100, 100));
    EXPECT_TRUE(HasRow(control, "Gain"));
    EXPECT_EQ(kAllOnes, control->SetParentWindow(nullptr));
}

TEST_F(HostMisuseTest, CallsFromAnotherThreadAreRefusedAndChangeNothing)
{
    AttachAndBuild();
    const std::vector<std::string> rows = RowLabels(control.Tree());
    const HWND tree = control.TreeWindow();
    DWORD window = 0;
    // Two entries are not refused: Reserved answers S_OK, and GetVisibility returns the level
    // itself, cast only to fit the table.
    const struct
    {
        const char* name;
        std::function<HRESULT()> call;
        HRESULT result;
    } calls[] = {
        {"SetDevice", [&] { return control->SetDevice(nullptr); }, E_FAIL},
        {"Reserved", [&] { return control->Reserved(); }, S_OK},
        {"SetParentWindow", [&] { return control->SetParentWindow(nullptr); }, E_FAIL},
        {"SetWindowSize", [&] { return control->SetWindowSize(10, 10); }, E_FAIL},
        {"SetDeviceSource", [&] { return control->SetDeviceSource(nullptr); }, E_FAIL},
        {"SetVisibility", [&] { return control->SetVisibility(Guru); }, E_FAIL},
        {"GetVisibility", [&] { return static_cast<HRESULT>(control->GetVisibility()); }, Beginner},
        {"EnableFeatureFilter", [&] { return control->EnableFeatureFilter(TRUE); }, E_FAIL},
        {"ClearFeatureFilter", [&] { return control->ClearFeatureFilter(); }, E_FAIL},
        {"AddFeatureFilter", [&] { return control->AddFeatureFilter(L"Width"); }, E_FAIL},
        {"GetTreeWindow", [&] { return control->GetTreeWindow(&window); }, E_FAIL},
        {"OnDeviceChanged", [&] { return control.Object().OnDeviceChanged(nullptr); }, E_FAIL},
        {"OnDeviceCleared", [&] { return control.Object().OnDeviceCleared(); }, E_FAIL},
        {"Release", [&] { return ReleaseConfigControlInstance(control.Get()); }, E_FAIL},
    };
    for (const auto& c : calls)
    {
        HRESULT result = E_UNEXPECTED;
        ASSERT_TRUE(RunOnWorker([&] { result = c.call(); })) << c.name;
        EXPECT_EQ(c.result, result) << c.name;
    }
    // Gives anything a refused call might have posted the chance to run before the state is
    // compared.
    PumpWaitingMessages();
    // Each comparison would expose a call that got through: SetDevice(nullptr) would empty the
    // rows, a detach would change the tree window, and SetVisibility(Guru) would raise the level.
    EXPECT_EQ(rows, RowLabels(control.Tree()));
    EXPECT_EQ(tree, control.TreeWindow());
    EXPECT_EQ(static_cast<DWORD>(Beginner), control->GetVisibility());
}

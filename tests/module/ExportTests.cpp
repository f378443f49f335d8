// KdGenICamConfig.dll as a host sees it: loaded with LoadLibrary, reached by ordinals 1 and 2, driven only
// through the public header, and unloaded with controls still alive.
#include <gtest/gtest.h>

#include <GenApi/MemoryNodeMap.h>
#include <Tesmar/CameraDevice.h>

#include <string>
#include <vector>

#include "CFakeDeviceSource.h"
#include "CTestHostWindow.h"
#include "ControlWindows.h"
#include "MessagePump.h"
#include "KdGenICamConfig.h"

namespace
{

typedef std::vector<std::string> Log;

const wchar_t kModuleName[] = L"KdGenICamConfig.dll";
const UINT kTreeControlId = 1001;

class ModuleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Each test loads the DLL afresh and looks up both functions by ordinal; MAKEINTRESOURCEA
        // carries the number in the place of a name pointer.
        m_module = LoadLibraryW(kModuleName);
        ASSERT_NE(nullptr, m_module);
        create = reinterpret_cast<PFN_CREATECONFIGCONTROLINSTANCE>(
            reinterpret_cast<void*>(GetProcAddress(m_module, MAKEINTRESOURCEA(KDGC_ORDINAL_CREATE))));
        release = reinterpret_cast<PFN_RELEASECONFIGCONTROLINSTANCE>(
            reinterpret_cast<void*>(GetProcAddress(m_module, MAKEINTRESOURCEA(KDGC_ORDINAL_RELEASE))));
        ASSERT_TRUE(create && release);
        // Two features below the root mean that a full build inserts three rows: the device, Width
        // and Height. The notification counts in the tests rest on this.
        map.AddCategory("Root").Features({"Width", "Height"});
        map.AddInteger("Width");
        map.AddInteger("Height");
    }

    // Controls still alive are deleted by the unload; the sources and windows they talk to outlive it.
    void TearDown() override { Unload(); }

    // Clearing the handle makes a second call do nothing, so a test may unload the DLL itself and
    // TearDown can still follow.
    void Unload()
    {
        if (m_module)
            FreeLibrary(m_module);
        m_module = nullptr;
    }

    // The DLL keeps the new control in its list. A test that does not release it leaves the
    // deletion to the unload, and must then not use the pointer after Unload.
    IKdGenICamConfig2* Create()
    {
        IKdGenICamConfig2* control = nullptr;
        EXPECT_EQ(S_OK, create(&control));
        EXPECT_NE(nullptr, control);
        return control;
    }

    HMODULE m_module = nullptr;
    PFN_CREATECONFIGCONTROLINSTANCE create = nullptr;
    PFN_RELEASECONFIGCONTROLINSTANCE release = nullptr;
    // Members are built in the order of declaration: the map has to come before the device that
    // points to it, and the log before the sources that write to it.
    GenApi::CMemoryNodeMap map;
    Tesmar::CSimpleCameraDevice device{&map, "Cam"};
    Log log;
    // The number given to each source comes back in its Unadvise entry, as in
    // "second.Unadvise(2)", so the log shows whose connection was ended.
    CFakeDeviceSource first{log, "first", 1};
    CFakeDeviceSource second{log, "second", 2};
    CFakeDeviceSource third{log, "third", 3};
};

}  // namespace

TEST_F(ModuleTest, ExportsByOrdinalAreTheNamedFunctions)
{
    EXPECT_EQ(reinterpret_cast<FARPROC>(create), GetProcAddress(m_module, "CreateConfigControlInstance"));
    EXPECT_EQ(reinterpret_cast<FARPROC>(release), GetProcAddress(m_module, "ReleaseConfigControlInstance"));
}

TEST_F(ModuleTest, ResourcesHoldTheCursorStringsAndVersion)
{
    EXPECT_NE(nullptr, FindResourceW(m_module, MAKEINTRESOURCEW(1000), RT_GROUP_CURSOR));
    EXPECT_NE(nullptr, FindResourceW(m_module, MAKEINTRESOURCEW(VS_VERSION_INFO), RT_VERSION));
    wchar_t text[32] = {};
    // LoadStringW returns the number of characters copied, 12 for this name, and 0 when the string
    // is not there.
    EXPECT_LT(0, LoadStringW(m_module, IDS_KDGC_FEATURE_EXPOSURETIME, text, 32));
    EXPECT_STREQ(L"ExposureTime", text);
}

TEST_F(ModuleTest, CreateWithoutOutPointerFailsAndReleaseOfNothingFails)
{
    EXPECT_EQ(E_INVALIDARG, create(nullptr));
    EXPECT_EQ(E_INVALIDARG, release(nullptr));
    IKdGenICamConfig2* control = Create();
    ASSERT_EQ(S_OK, release(control));
    // The list is empty again.
    EXPECT_EQ(E_INVALIDARG, release(control));
}

TEST_F(ModuleTest, EachCallMakesADistinctControlAtBeginner)
{
    IKdGenICamConfig2* one = Create();
    IKdGenICamConfig2* two = Create();
    EXPECT_NE(one, two);
    EXPECT_EQ(0u, one->GetVisibility());
    EXPECT_EQ(0u, two->GetVisibility());
    // Changing one control must not show in the other, which proves that the setting is not
    // shared.
    one->SetVisibility(2);
    EXPECT_EQ(0u, two->GetVisibility());
}

TEST_F(ModuleTest, ReleasingTheSecondOfThreeKeepsTheFirstAndThirdInOrder)
{
    IKdGenICamConfig2* controls[] = {Create(), Create(), Create()};
    CFakeDeviceSource* sources[] = {&first, &second, &third};
    for (int i = 0; i < 3; ++i)
        controls[i]->SetDeviceSource(sources[i]);
    // Connecting the sources writes entries of its own; they are dropped so that only the release
    // is compared.
    log.clear();

    EXPECT_EQ(S_OK, release(controls[1]));
    // The connection is ended before the reference is given up, since the source must still be
    // alive to take the Unadvise call.
    EXPECT_EQ((Log{"second.Unadvise(2)", "second.Release"}), log);
    EXPECT_EQ(E_INVALIDARG, release(controls[1]));
    log.clear();

    // The unload deletes what is left, first to last.
    Unload();
    // The second control is already gone, so the two left must appear in the order of their
    // creation.
    EXPECT_EQ((Log{"first.Unadvise(1)", "first.Release", "third.Unadvise(3)", "third.Release"}), log);
    EXPECT_EQ(nullptr, GetModuleHandleW(kModuleName));
}

TEST_F(ModuleTest, ReleaseRefusesTheCallbackInterfaceOfALiveControl)
{
    IKdGenICamConfig2* control = Create();
    control->SetDeviceSource(&first);
    IHalvekGenICamConfigCallback* callback = first.GetCallback();
    ASSERT_NE(nullptr, callback);
    // The two interfaces of one control lie at different addresses. The cast below does not adjust
    // the pointer, so release gets an address that is not in its list and has to refuse it without
    // touching the control.
    EXPECT_NE(static_cast<void*>(control), static_cast<void*>(callback));
    EXPECT_EQ(E_INVALIDARG, release(reinterpret_cast<IKdGenICamConfig2*>(callback)));
    EXPECT_EQ(0u, control->GetVisibility());  // still alive
    EXPECT_EQ(S_OK, release(control));
}

TEST_F(ModuleTest, TheSourcesCallbackInterfaceDrivesTheControl)
{
    CTestHostWindow host;
    IKdGenICamConfig2* control = Create();
    ASSERT_EQ(S_OK, control->SetParentWindow(host.GetHwnd()));
    control->SetDeviceSource(&first);
    IHalvekGenICamConfigCallback* callback = first.GetCallback();
    ASSERT_NE(nullptr, callback);

    void* unknown = nullptr;
    ASSERT_EQ(S_OK, callback->QueryInterface(IID_IUnknown, &unknown));
    // Asking for IUnknown has to give the same pointer that the source holds as its sink, as COM
    // requires for the identity of an object.
    EXPECT_EQ(static_cast<void*>(first.GetSink()), unknown);
    // QueryInterface added a reference, which is given back here.
    static_cast<IUnknown*>(unknown)->Release();

    host.ClearNotifications();
    EXPECT_EQ(S_OK, callback->OnDeviceChanged(&device));
    EXPECT_EQ(3, host.CountCode(OTN_ITEMINSERTED));  // device row, Width, Height
    host.ClearNotifications();
    EXPECT_EQ(S_OK, callback->OnDeviceCleared());
    EXPECT_EQ(4, host.CountCode(OTN_ITEMDELETED));  // everything, then each row
    // The host is a local and dies before TearDown unloads the DLL, so the control is detached and
    // released here and does not outlive its host window.
    control->SetParentWindow(nullptr);
    release(control);
}

TEST_F(ModuleTest, NotificationsNameTheTreeWindowAndItsControlId)
{
    CTestHostWindow host;
    IKdGenICamConfig2* control = Create();
    ASSERT_EQ(S_OK, control->SetParentWindow(host.GetHwnd()));
    control->SetDevice(&device);
    const HWND tree = TreeWindowOf(*control);
    ASSERT_TRUE(IsWindow(tree));
    EXPECT_EQ(host.GetHwnd(), GetParent(tree));
    // With no notifications the loop below would pass without checking anything.
    ASSERT_FALSE(host.GetNotifications().empty());
    for (const CTestHostWindow::CNotification& notification : host.GetNotifications())
    {
        EXPECT_EQ(tree, notification.from);
        EXPECT_EQ(kTreeControlId, notification.id);
    }
    control->SetParentWindow(nullptr);
    release(control);
}

TEST_F(ModuleTest, FilterNamesComeFromTheModulesStringTable)
{
    CTestHostWindow host;
    IKdGenICamConfig2* control = Create();
    control->SetParentWindow(host.GetHwnd());
    control->EnableFeatureFilter(TRUE);
    // The string id travels in the place of a name pointer, and the name has to be found in the
    // DLL's own string table. With only Width let through, the build inserts two rows instead of
    // three.
    EXPECT_EQ(S_OK, control->AddFeatureFilter(MAKEINTRESOURCEW(IDS_KDGC_FEATURE_WIDTH)));
    EXPECT_EQ(E_INVALIDARG, control->AddFeatureFilter(MAKEINTRESOURCEW(1)));  // no such string
    host.ClearNotifications();
    control->SetDevice(&device);
    EXPECT_EQ(2, host.CountCode(OTN_ITEMINSERTED));  // device row and Width
    control->SetParentWindow(nullptr);
    release(control);
}

TEST_F(ModuleTest, ReleasingAnAttachedControlLeavesTheHostWindowAlive)
{
    CTestHostWindow host;
    IKdGenICamConfig2* control = Create();
    control->SetParentWindow(host.GetHwnd());
    control->SetDevice(&device);
    // Read before the release, because the control cannot be asked for its window afterwards.
    const HWND tree = TreeWindowOf(*control);
    EXPECT_EQ(S_OK, release(control));
    EXPECT_FALSE(IsWindow(tree));
    EXPECT_TRUE(IsWindow(host.GetHwnd()));
    EXPECT_TRUE(IsWindowVisible(host.GetHwnd()));
}

TEST_F(ModuleTest, UnloadWithLiveAttachedControlsDeletesThemAndSparesTheHosts)
{
    CTestHostWindow hosts[3];
    CFakeDeviceSource* sources[] = {&first, &second, &third};
    HWND trees[3] = {};
    for (int i = 0; i < 3; ++i)
    {
        IKdGenICamConfig2* control = Create();
        ASSERT_EQ(S_OK, control->SetParentWindow(hosts[i].GetHwnd()));
        control->SetDeviceSource(sources[i]);
        control->SetDevice(&device);
        trees[i] = TreeWindowOf(*control);
    }
    log.clear();
    // Called here and not left to TearDown, because the hosts are locals and must still exist when
    // the controls are deleted.
    Unload();
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(IsWindow(trees[i]));
        EXPECT_TRUE(IsWindow(hosts[i].GetHwnd()));
        EXPECT_EQ(nullptr, sources[i]->GetCallback());
    }
    // Two entries for each of the three controls: Unadvise and Release.
    EXPECT_EQ(6u, log.size());
    // The map outlives the DLL, so a callback still registered would point into unloaded code. The
    // difference is zero only when each registration was undone.
    EXPECT_EQ(0, map.GetCallCount("Width", GenApi::ENodeOperation::RegisterCallback) -
                     map.GetCallCount("Width", GenApi::ENodeOperation::DeregisterCallback));
}

// A host that releases the control from inside its notification gets its answer at once; the control that
// sent it goes once the build that sent it has returned, and the host hears nothing more from it.
TEST_F(ModuleTest, ReleaseFromInsideANotificationAnswersAtOnceAndDeletesOnceTheBuildHasReturned)
{
    CTestHostWindow host;
    IKdGenICamConfig2* control = Create();
    ASSERT_EQ(S_OK, control->SetParentWindow(host.GetHwnd()));
    const HWND tree = TreeWindowOf(*control);
    // These two results hide the fixture's sources of the same names. E_UNEXPECTED stands for "not
    // called yet", and the handler uses it to release only on the first inserted row.
    HRESULT first = E_UNEXPECTED;
    HRESULT second = E_UNEXPECTED;
    host.SetHandler([&](const NMOPTIONTREE& record) -> LRESULT {
        if (static_cast<int>(record.hdr.code) == OTN_ITEMINSERTED && first == E_UNEXPECTED)
        {
            first = release(control);
            // The control has left the list although its object still exists, so the second call
            // is refused at once.
            second = release(control);
        }
        return 0;
    });
    host.ClearNotifications();
    control->SetDevice(&device);
    // The handler refers to locals of this test and is taken out before the messages are pumped.
    host.SetHandler(nullptr);

    EXPECT_EQ(S_OK, first);
    EXPECT_EQ(E_INVALIDARG, second);
    // The release happens at the first of three rows, and the host is not told about the other
    // two.
    EXPECT_EQ(1, host.CountCode(OTN_ITEMINSERTED));
    // The deletion waits for the message loop, so the tree window goes only while messages are
    // pumped.
    EXPECT_TRUE(PumpMessagesUntil([&] { return !IsWindow(tree); }));
    EXPECT_TRUE(IsWindowVisible(host.GetHwnd()));
    EXPECT_EQ(1, host.CountCode(OTN_ITEMDELETED));  // only the clear before the build
    EXPECT_EQ(0, map.GetCallCount("Width", GenApi::ENodeOperation::RegisterCallback) -
                     map.GetCallCount("Width", GenApi::ENodeOperation::DeregisterCallback));
}

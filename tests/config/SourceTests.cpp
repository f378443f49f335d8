// The device source connection and the control's COM-style identity.
#include "ConfigTestFixture.h"

using namespace GenApi;

namespace
{

typedef std::vector<std::string> Log;

void OneFeature(CMemoryNodeMap& map, const char* feature)
{
    map.AddCategory("Root").Feature(feature);
    map.AddInteger(feature);
}

// Each test starts with an attached control that has neither device nor source. The two cameras
// differ in name and feature, so the rows alone tell which device the control was built from.
class SourceTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        OneFeature(map, "Width");
        OneFeature(otherMap, "Gain");
        Attach();
    }

    // The sources outlive the control, which talks to them as it goes.
    void TearDown() override { control.reset(); }

    IUnknown* ControlUnknown() const
    {
        void* unknown = nullptr;
        // The query adds a reference, which is given back at once: the pointer serves only for
        // comparing identities, and the counts that the tests check stay untouched.
        control->NonDelegatingQueryInterface(IID_IUnknown, &unknown);
        control->NonDelegatingRelease();
        return static_cast<IUnknown*>(unknown);
    }

    CMemoryNodeMap otherMap;
    Tesmar::CSimpleCameraDevice otherDevice{&otherMap, "Other"};
    // The number is the cookie that Advise hands out, so a proper disconnect appears as
    // "src.Unadvise(5)". Both sources write to the same log, which lets a test check the order of
    // calls across them.
    CFakeDeviceSource source{log, "src", 5};
    CFakeDeviceSource second{log, "second", 9};
};

const std::vector<std::string> kCamRows = {"Cam", "  Width [edit]"};
const std::vector<std::string> kOtherRows = {"Other", "  Gain [edit]"};

}  // namespace

TEST_F(SourceTest, ObjectWithoutTheSourceInterfaceIsNotHeld)
{
    control->SetDevice(&device);
    source.SetSupportsSourceInterface(false);
    // The result is the same when a source is accepted, so it says nothing about success; the log
    // and the rows do. The rows built from the device are gone even though the source was turned
    // down.
    EXPECT_EQ(kResultAllOnes, static_cast<DWORD>(control->SetDeviceSource(&source)));
    EXPECT_EQ((Log{"src.QueryInterface"}), log);
    EXPECT_TRUE(Rows().empty());
    // No source held: the remembered device rebuilds.
    control->SetVisibility(Beginner);
    EXPECT_EQ(kCamRows, Rows());
}

TEST_F(SourceTest, SourceIsAdvisedWithTheControlAndBuildsFromItsDevice)
{
    source.SetDevice(&otherDevice);
    EXPECT_EQ(kResultAllOnes, static_cast<DWORD>(control->SetDeviceSource(&source)));
    // The order matters: the source interface is queried first, the control is advised next, and
    // only then is the device fetched and built.
    EXPECT_EQ((Log{"src.QueryInterface", "src.Advise", "src.GetDevice"}), log);
    // The sink is the control's own non-delegating unknown, the pointer that a query for
    // IID_IUnknown returns.
    EXPECT_EQ(ControlUnknown(), source.GetSink());
    ASSERT_NE(nullptr, source.GetCallback());
    EXPECT_EQ(kOtherRows, Rows());
    EXPECT_EQ(2, source.GetReferenceCount());  // its own and the control's
}

TEST_F(SourceTest, AdviseThatRaisesStillAsksForTheDeviceAndHoldsTheSource)
{
    // A failing Advise is not fatal: the device is still fetched and the reference kept. What is
    // lost is the cookie, and without it the control has nothing to pass to Unadvise later.
    source.SetAdviseRaises(true);
    source.SetDevice(&otherDevice);
    EXPECT_EQ(kResultAllOnes, static_cast<DWORD>(control->SetDeviceSource(&source)));
    EXPECT_EQ((Log{"src.QueryInterface", "src.Advise", "src.GetDevice"}), log);
    EXPECT_EQ(kOtherRows, Rows());
    EXPECT_EQ(2, source.GetReferenceCount());
    // No cookie came back: a detach keeps the source, destruction lets go of it without Unadvise.
    log.clear();
    control->SetParentWindow(nullptr);
    EXPECT_TRUE(log.empty());
    control.reset();
    EXPECT_EQ((Log{"src.Release"}), log);
}

TEST_F(SourceTest, SourceWithoutDeviceLeavesTheTreeEmpty)
{
    // Gives the tree rows first, so that the empty tree afterwards shows that the source's missing
    // device cleared them.
    control->SetDevice(&device);
    control->SetDeviceSource(&source);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(SourceTest, ASecondSourceReplacesTheFirstAfterUnadvisingIt)
{
    second.SetDevice(&otherDevice);
    control->SetDeviceSource(&source);
    log.clear();
    control->SetDeviceSource(&second);
    // The old source is fully let go before the new one is even queried, so the control is never
    // connected to two at once.
    EXPECT_EQ((Log{"src.Unadvise(5)", "src.Release", "second.QueryInterface", "second.Advise",
                   "second.GetDevice"}),
              log);
    EXPECT_EQ(1, source.GetReferenceCount());
    EXPECT_EQ(kOtherRows, Rows());
}

TEST_F(SourceTest, ReplacingASourceWhoseCookieStayedNegativeReleasesItWithoutUnadvise)
{
    // A negative cookie means not advised, so the replaced source is released without an Unadvise
    // call.
    source.SetCookie(CFakeDeviceSource::kNoCookie);
    control->SetDeviceSource(&source);
    log.clear();
    control->SetDeviceSource(&second);
    EXPECT_EQ((Log{"src.Release", "second.QueryInterface", "second.Advise", "second.GetDevice"}), log);
    EXPECT_EQ(1, source.GetReferenceCount());
}

TEST_F(SourceTest, TheCookieOfAReplacedSourceNeverReachesTheNextOne)
{
    // The first source leaves cookie 5 behind. If the control did not reset it before advising the
    // next source, the detach would log "silent.Unadvise(5)". The source is local to this test, so
    // the control has to be reset before the test ends.
    CFakeDeviceSource silent(log, "silent");  // its Advise writes no cookie
    control->SetDeviceSource(&source);
    control->SetDeviceSource(&silent);
    log.clear();
    control->SetParentWindow(nullptr);
    EXPECT_TRUE(log.empty());
    control.reset();
    EXPECT_EQ((Log{"silent.Release"}), log);
}

TEST_F(SourceTest, SetDeviceSourceNoneClearsButKeepsTheSourceConnected)
{
    source.SetDevice(&device);
    control->SetDeviceSource(&source);
    log.clear();
    EXPECT_EQ(kResultAllOnes, static_cast<DWORD>(control->SetDeviceSource(nullptr)));
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(Rows().empty());
    // The connection outlives the null call: the source can still push a device through the
    // callback it was given, and the control builds from it.
    EXPECT_EQ(S_OK, source.GetCallback()->OnDeviceChanged(&otherDevice));
    EXPECT_EQ(kOtherRows, Rows());
}

TEST_F(SourceTest, CallbacksClearWithoutChangingDeviceOrSource)
{
    source.SetDevice(&device);
    control->SetDeviceSource(&source);
    // A null device through the callback empties the rows but not the source's own device, so the
    // next SetVisibility asks the source and gets Cam back.
    EXPECT_EQ(S_OK, source.GetCallback()->OnDeviceChanged(nullptr));
    EXPECT_TRUE(Rows().empty());
    control->SetVisibility(Beginner);
    EXPECT_EQ(kCamRows, Rows());
    EXPECT_EQ(S_OK, source.GetCallback()->OnDeviceCleared());
    EXPECT_TRUE(Rows().empty());
    log.clear();
    // With a source held, SetVisibility asks it for the device rather than taking the remembered one.
    control->SetDevice(&otherDevice);
    control->SetVisibility(Beginner);
    // The log was cleared before SetDevice, so the single entry also shows that SetDevice itself
    // does not ask the source.
    EXPECT_EQ((Log{"src.GetDevice"}), log);
    EXPECT_EQ(kCamRows, Rows());
}

TEST_F(SourceTest, DetachUnadvisesAndReleasesASourceWithACookie)
{
    control->SetDeviceSource(&source);
    log.clear();
    control->SetParentWindow(nullptr);
    EXPECT_EQ((Log{"src.Unadvise(5)", "src.Release"}), log);
    EXPECT_EQ(1, source.GetReferenceCount());
    log.clear();
    control.reset();
    // The detach already dropped source and cookie, so destruction has nothing left to disconnect;
    // a second Release here would unbalance the count.
    EXPECT_TRUE(log.empty());
}

TEST_F(SourceTest, DetachKeepsASourceWhoseCookieStayedNegativeUntilDestruction)
{
    source.SetCookie(CFakeDeviceSource::kNoCookie);
    control->SetDeviceSource(&source);
    log.clear();
    control->SetParentWindow(nullptr);
    EXPECT_TRUE(log.empty());
    // One reference is the source's own and one the control's, which without a cookie survives the
    // detach until destruction.
    EXPECT_EQ(2, source.GetReferenceCount());
    control.reset();
    EXPECT_EQ((Log{"src.Release"}), log);
    EXPECT_EQ(1, source.GetReferenceCount());
}

TEST_F(SourceTest, UnadviseThatRaisesKeepsTheSourceOnDetachButNotAtDestruction)
{
    // A failed Unadvise leaves the cookie in place. The detach therefore keeps the source, and
    // destruction tries Unadvise once more, then releases whatever the outcome.
    source.SetUnadviseRaises(true);
    control->SetDeviceSource(&source);
    log.clear();
    control->SetParentWindow(nullptr);
    EXPECT_EQ((Log{"src.Unadvise(5)"}), log);
    EXPECT_EQ(2, source.GetReferenceCount());
    log.clear();
    control.reset();
    EXPECT_EQ((Log{"src.Unadvise(5)", "src.Release"}), log);
    EXPECT_EQ(1, source.GetReferenceCount());
}

TEST_F(SourceTest, DestructionDisconnectsTheSource)
{
    // Differs from the fixture's 5, so the logged 7 shows that the control passes back what Advise
    // returned.
    source.SetCookie(7);
    control->SetDeviceSource(&source);
    log.clear();
    control.reset();
    EXPECT_EQ((Log{"src.Unadvise(7)", "src.Release"}), log);
    EXPECT_EQ(nullptr, source.GetCallback());
}

TEST_F(ConfigTest, QueryInterfaceKnowsTheUnknownAndTheCallbackOnly)
{
    struct QueryCase
    {
        const IID* iid;
        HRESULT result;
    };
    const IID otherIid = IID_IGenICamDeviceSource;
    const QueryCase cases[] = {
        {&IID_IUnknown, S_OK}, {&IID_IHalvekGenICamConfigCallback, S_OK}, {&otherIid, E_NOINTERFACE}};

    // Both pointers lead to the same control through different base classes, so their addresses
    // may differ; each query must return the matching one.
    IHalvekGenICamConfigCallback* callback = control.get();
    INonDelegatingUnknown* own = control.get();
    for (const QueryCase& queryCase : cases)
    {
        // Starts as a non-null value, so that null after a refused query shows that the control
        // wrote it.
        void* out = reinterpret_cast<void*>(1);
        EXPECT_EQ(queryCase.result, callback->QueryInterface(*queryCase.iid, &out));
        if (queryCase.result == S_OK)
            callback->Release();
        else
            EXPECT_EQ(nullptr, out);
    }
    // The references taken from here on are not given back. That does no harm, because the count
    // does not decide how long the control lives, as the next test shows.
    void* out = nullptr;
    callback->QueryInterface(IID_IUnknown, &out);
    EXPECT_EQ(static_cast<void*>(own), out);
    callback->QueryInterface(IID_IHalvekGenICamConfigCallback, &out);
    EXPECT_EQ(static_cast<void*>(callback), out);
    EXPECT_EQ(E_POINTER, callback->QueryInterface(IID_IUnknown, nullptr));
    EXPECT_EQ(E_POINTER, own->NonDelegatingQueryInterface(IID_IUnknown, nullptr));
}

TEST_F(ConfigTest, ReferenceCountStopsAtZeroAndNeverDeletes)
{
    IHalvekGenICamConfigCallback* callback = control.get();
    EXPECT_EQ(1u, callback->AddRef());
    EXPECT_EQ(2u, callback->AddRef());
    EXPECT_EQ(1u, callback->Release());
    EXPECT_EQ(0u, callback->Release());
    // Extra releases stay at zero instead of running below it. With a count of -3 the AddRef that
    // follows would return something other than 1.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0u, callback->Release());
    EXPECT_EQ(1u, callback->AddRef());
    EXPECT_EQ(0u, control->GetVisibility());  // still usable
}

TEST(CUnknownCount, EveryControlCountsInWhileItLives)
{
    // The count covers the whole process, so the test compares with the value at its start and not
    // with zero.
    const LONG before = CBaseObject::GetObjectCount();
    {
        CKdGenICamConfig first;
        auto second = std::make_unique<CKdGenICamConfig>();
        EXPECT_EQ(before + 2, CBaseObject::GetObjectCount());
        second.reset();
        EXPECT_EQ(before + 1, CBaseObject::GetObjectCount());
    }
    EXPECT_EQ(before, CBaseObject::GetObjectCount());
}

/*
 * Checks when node callbacks run, in what order, and who destroys them. Writes, commands and the
 * map's own setters all lead to callbacks, and the tests compare the recorded sequence with the
 * expected one. A write first runs the node's action, which may change further nodes, and the
 * callbacks follow once the outermost write has collected its changes. Ownership passes to the
 * node on registration, and a callback is destroyed on deregistration, on refusal or with its map.
 */
#include "CallbackRecorder.h"

#include <GenApi/MemoryNodeMap.h>

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace GenApi;
using Changes = std::vector<std::string>;

namespace
{
// Counts its calls and its destruction.
class CProbeCallback : public CNodeCallback
{
public:
    // The counters are references to the test's variables, so they can still be read after the
    // callback has deleted itself.
    CProbeCallback(INode* node, int& calls, int& destroyed)
        : CNodeCallback(node, cbPostInsideLock), m_Calls(calls), m_Destroyed(destroyed)
    {
    }

    void operator()(ECallbackType type) const override
    {
        if (type == m_CallbackType)
            ++m_Calls;
    }

    void Destroy() override
    {
        // Counted before the delete, since the reference is a member and is gone afterwards.
        ++m_Destroyed;
        delete this;
    }

private:
    int& m_Calls;
    int& m_Destroyed;
};

// As another thread finds the map's lock: "free" or "held".
std::string LockState(const CMemoryNodeMap& map)
{
    bool free = false;
    // The lock can be entered again by the thread that holds it, so a try on the calling thread
    // would succeed even while it is held. A second thread gives the true answer, and join makes
    // its result visible here.
    std::thread([&] {
        free = map.TryLock();
        // A lock that was obtained is released on the same thread, so the probe leaves the state
        // as it found it.
        if (free)
            map.Unlock();
    }).join();
    return free ? "free" : "held";
}

class CallbackTest : public ::testing::Test
{
protected:
    CallbackTest()
    {
        // Values must lie on steps of 16 counted from 16: the 320 and 336 written by the tests are
        // 16 + 19 * 16 and 16 + 20 * 16.
        map.AddInteger("Width").Min(16).Max(1280).Inc(16).Value(640);
        map.AddInteger("Height").Value(480);
        // Read-only for clients, but actions can still change it through the map's SetInteger.
        map.AddInteger("PayloadSize").Value(640 * 480).AccessMode(RO);
        map.AddInteger("Unrelated").Value(1);
        map.AddCommand("Trigger").AccessMode(NA);
        map.AddCommand("AcquisitionStart");
        map.AddBoolean("AcquisitionStatus").AccessMode(RO);
    }

    INode* Node(const char* name) { return map.GetNode(name); }

    CallbackHandleType RegisterProbe(const char* name)
    {
        // All probes registered here share the fixture's two counters, so the counts are sums over
        // them.
        return Node(name)->RegisterCallback(new CProbeCallback(Node(name), calls, destroyed));
    }

    CMemoryNodeMap map;
    int calls = 0;
    int destroyed = 0;
};

// A client as the module's items are: one member function, called with the node.
struct CClient
{
    void OnNodeChanged(INode* node) { seen.push_back(node); }
    std::vector<INode*> seen;
};

}  // namespace

TEST_F(CallbackTest, MemberCallbackCallsItsClientWithTheNodeOnlyForItsType)
{
    CClient client;
    // Never registered, so no node owns it and the test has to call Destroy itself.
    CNodeCallback* callback =
        make_MemberNodeCallback(Node("Width"), client, &CClient::OnNodeChanged, cbPostInsideLock);
    EXPECT_EQ(callback->GetNode(), Node("Width"));
    (*callback)(cbPostOutsideLock);
    EXPECT_TRUE(client.seen.empty());
    (*callback)(cbPostInsideLock);
    EXPECT_EQ(client.seen, std::vector<INode*>{Node("Width")});
    callback->Destroy();
}

TEST_F(CallbackTest, InsideCallbacksRunWithTheLockHeldOutsideOnesAfterItsRelease)
{
    // Logs the phase together with the lock state seen from another thread at that moment.
    struct CProbeClient
    {
        const CMemoryNodeMap& map;
        Changes log;
        void Inside(INode*) { log.push_back("inside " + LockState(map)); }
        void Outside(INode*) { log.push_back("outside " + LockState(map)); }
    } client{map, {}};
    // Registered outside first: the type, not the order of registration, decides when a callback runs.
    Node("Width")->RegisterCallback(
        make_MemberNodeCallback(Node("Width"), client, &CProbeClient::Outside, cbPostOutsideLock));
    Node("Width")->RegisterCallback(
        make_MemberNodeCallback(Node("Width"), client, &CProbeClient::Inside, cbPostInsideLock));

    CIntegerPtr(Node("Width"))->SetValue(320);
    EXPECT_EQ(client.log, (Changes{"inside held", "outside free"}));
}

TEST_F(CallbackTest, HandlesAreDistinctAndNonZeroAndDeregisterTakesEachOnce)
{
    const CallbackHandleType first = RegisterProbe("Width");
    const CallbackHandleType second = RegisterProbe("Width");
    const CallbackHandleType other = RegisterProbe("Height");
    EXPECT_NE(first, 0);
    EXPECT_NE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_NE(other, first);
    EXPECT_NE(other, second);

    // A handle is good only for the node that issued it, and the failed attempt leaves Height's
    // callback registered.
    EXPECT_FALSE(Node("Width")->DeregisterCallback(other));  // registered with another node
    EXPECT_FALSE(Node("Width")->DeregisterCallback(0));
    EXPECT_TRUE(Node("Width")->DeregisterCallback(first));
    EXPECT_EQ(destroyed, 1);
    // The handle was used up by the first call, and the count below shows that the callback is not
    // destroyed twice.
    EXPECT_FALSE(Node("Width")->DeregisterCallback(first));
    EXPECT_EQ(destroyed, 1);

    CIntegerPtr(Node("Width"))->SetValue(320);
    EXPECT_EQ(calls, 1);  // the second only
}

TEST_F(CallbackTest, TheMapDestroysTheCallbacksStillRegistered)
{
    {
        // The inner scope ends the map's life before the checks, while the counters belong to the
        // fixture and remain.
        CMemoryNodeMap local;
        local.AddInteger("Width");
        local.AddBoolean("ReverseX");
        local.GetNode("Width")->RegisterCallback(new CProbeCallback(local.GetNode("Width"), calls, destroyed));
        local.GetNode("ReverseX")->RegisterCallback(new CProbeCallback(local.GetNode("ReverseX"), calls, destroyed));
        local.GetNode("ReverseX")->RegisterCallback(new CProbeCallback(local.GetNode("ReverseX"), calls, destroyed));
    }
    EXPECT_EQ(destroyed, 3);
    // Destroying a map is not a change, so its callbacks are released without being called.
    EXPECT_EQ(calls, 0);
}

TEST_F(CallbackTest, WriteRunsTheCallbacksOfEveryNodeItChangedBeforeReturning)
{
    map.OnWrite("Width", [](CMemoryNodeMap& m) {
        // The action runs after the new value is stored: GetInteger("Width") gives 320 here, and
        // 320 * 480 is 153600.
        m.SetInteger("PayloadSize", m.GetInteger("Width") * m.GetInteger("Height"));
        m.SetInteger("Unrelated", 1);  // unchanged: no callback
        m.SetAccessMode("Trigger", WO);
    });
    CCallbackRecorder recorder(map);
    // Watched in a different order from the one expected below, so the result shows the order of
    // the changes and not that of registration.
    recorder.Watch({"Unrelated", "Trigger", "PayloadSize", "Width", "Height"});

    CIntegerPtr(Node("Width"))->SetValue(320);
    // The written node comes first, then the others in the order the action changed them. Trigger
    // has become WO, which is not readable, so it appears without a value.
    EXPECT_EQ(recorder.changes, (Changes{"Width=320", "PayloadSize=153600", "Trigger"}));

    // Writing the value a node has still counts as a write of that node.
    recorder.changes.clear();
    CIntegerPtr(Node("Width"))->SetValue(320);
    // The action runs again but sets PayloadSize and Trigger to what they already are, so Width
    // alone is reported.
    EXPECT_EQ(recorder.changes, (Changes{"Width=320"}));
}

TEST_F(CallbackTest, CommandChangesOtherNodes)
{
    map.OnWrite("AcquisitionStart", [](CMemoryNodeMap& m) {
        m.SetBoolean("AcquisitionStatus", true);
        m.SetAccessMode("Width", RO);
    });
    CCallbackRecorder recorder(map);
    recorder.Watch({"AcquisitionStart", "AcquisitionStatus", "Width"});

    CCommandPtr(Node("AcquisitionStart"))->Execute();
    // The command counts as written and comes first. Width is reported with its old value because
    // only its access mode changed.
    EXPECT_EQ(recorder.changes, (Changes{"AcquisitionStart", "AcquisitionStatus=true", "Width=640"}));
    EXPECT_EQ(map.GetAccessMode("Width"), RO);
}

TEST_F(CallbackTest, SettersRunCallbacksWhenTheyChangeSomething)
{
    CCallbackRecorder recorder(map);
    recorder.Watch({"Width"});
    // These three calls set what the node already has, so a setter, unlike a client's write, stays
    // silent when nothing changes.
    map.SetInteger("Width", 640);
    map.SetAccessMode("Width", RW);
    map.SetDisplayName("Width", "Width");
    EXPECT_TRUE(recorder.changes.empty());

    map.SetIntegerMax("Width", 960);
    map.SetAccessMode("Width", NA);
    map.SetAccessMode("Width", RO);
    map.SetToolTip("Width", "Image width.");
    // One entry for each of the four setters: maximum, NA, RO and tool tip. The second has no
    // value because the node cannot be read while it is NA.
    EXPECT_EQ(recorder.changes, (Changes{"Width=640", "Width", "Width=640", "Width=640"}));
}

TEST_F(CallbackTest, WriteInsideAnActionReportsEveryChangedNodeOnceAtTheEnd)
{
    // The write to Height is nested in the write to Width and runs Height's own action before it
    // returns.
    map.OnWrite("Width", [](CMemoryNodeMap& m) { CIntegerPtr(m.GetNode("Height"))->SetValue(240); });
    map.OnWrite("Height", [](CMemoryNodeMap& m) {
        m.SetInteger("PayloadSize", m.GetInteger("Width") * m.GetInteger("Height"));
    });
    CCallbackRecorder recorder(map);
    recorder.Watch({"PayloadSize", "Height", "Width"});

    CIntegerPtr(Node("Width"))->SetValue(320);
    // Had the nested write run its callbacks at once, Height would come before Width. PayloadSize
    // is 320 * 240, so both new values were in place when it was computed.
    EXPECT_EQ(recorder.changes, (Changes{"Width=320", "Height=240", "PayloadSize=76800"}));
}

TEST_F(CallbackTest, CallbackMayDeregisterItselfWhileRunning)
{
    // Deregisters itself from inside its call and notes whether it was destroyed before that call returned.
    class CSelfRemoving : public CNodeCallback
    {
    public:
        CSelfRemoving(INode* node, int& calls, Changes& log)
            : CNodeCallback(node, cbPostInsideLock), m_Calls(calls), m_Log(log)
        {
        }

        void operator()(ECallbackType type) const override
        {
            // Keeps a call for another phase from deregistering the callback or adding to the
            // count.
            if (type != m_CallbackType)
                return;
            ++m_Calls;
            m_Running = true;
            m_Log.push_back(m_pNode->DeregisterCallback(handle) ? "deregistered" : "refused");
            // Touches the object after DeregisterCallback has returned, so its destruction has to
            // wait until the call is over.
            m_Running = false;
        }
        void Destroy() override
        {
            m_Log.push_back(m_Running ? "destroyed while running" : "destroyed");
            delete this;
        }
        CallbackHandleType handle = 0;

    private:
        int& m_Calls;
        Changes& m_Log;
        // Mutable because the call operator is const but has to mark that it is running.
        mutable bool m_Running = false;
    };
    int selfCalls = 0;
    Changes log;
    auto* callback = new CSelfRemoving(Node("Width"), selfCalls, log);
    // The handle exists only once registration has returned, so it is stored afterwards and before
    // the first write can use it.
    callback->handle = Node("Width")->RegisterCallback(callback);
    // Comes after the self-removing callback, to show that a removal during the run does not make
    // the node skip the next one.
    RegisterProbe("Width");

    CIntegerPtr(Node("Width"))->SetValue(320);
    CIntegerPtr(Node("Width"))->SetValue(336);
    // The second write, of 336, no longer finds the callback.
    EXPECT_EQ(selfCalls, 1);
    EXPECT_EQ(log, (Changes{"deregistered", "destroyed"}));
    EXPECT_EQ(calls, 2);  // the callback registered after it still ran
}

TEST_F(CallbackTest, RefusedRegistrationDestroysTheCallback)
{
    // The count of 1 limits the fault to the first registration, so the second one below succeeds.
    map.InjectFault("Width", ENodeOperation::RegisterCallback, 1);
    EXPECT_THROW(RegisterProbe("Width"), GenICam::RuntimeException);
    // The test keeps no pointer to the callback it handed over, so the refusing call has to
    // destroy it or it would leak.
    EXPECT_EQ(destroyed, 1);
    EXPECT_NE(RegisterProbe("Width"), 0);
    CIntegerPtr(Node("Width"))->SetValue(320);
    // Only the probe from the second registration is left to be called.
    EXPECT_EQ(calls, 1);
}

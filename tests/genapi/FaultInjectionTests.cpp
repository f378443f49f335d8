/*
 * Checks how CMemoryNodeMap injects faults and counts calls, by using nodes through their GenApi
 * interfaces. A table pairs a fault with the interface call it must hit, and one test makes that
 * call twice with the fault armed and once after clearing it. Further tests cover counted faults,
 * a fault raising a standard exception, a faulted write that must leave no trace, and the call
 * counters. Faults and counters live in the map under a node name and an operation, so a fault has
 * to be armed before the call it is meant to hit.
 */
#include "CallbackRecorder.h"

#include <GenApi/MemoryNodeMap.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace GenApi;

namespace
{
// A name the map lacks, or a node without this interface, gives an empty pointer. Using that
// raises a GenICam exception, so a typing error in a table row shows up as a wrong description
// instead of a crash.
template <class Interface>
CPointer<Interface> Node(CMemoryNodeMap& map, const char* name)
{
    return CPointer<Interface>(map.GetNode(name));
}

// "" when the call went through, else the description of the GenICam exception it raised.
template <class Call>
std::string Outcome(Call call)
{
    // Only GenICam exceptions become text here. Any other exception leaves the helper and fails
    // the running test, so a foreign fault cannot pass for a GenICam one.
    try
    {
        call();
    }
    catch (const GenICam::GenericException& e)
    {
        return e.GetDescription();
    }
    return "";
}

// Instances have to come from new, because Destroy deletes the object itself. One on the stack or
// inside another object would be freed wrongly.
class CNoOpCallback : public CNodeCallback
{
public:
    explicit CNoOpCallback(INode* node) : CNodeCallback(node, cbPostInsideLock) {}
    void operator()(ECallbackType) const override {}
    void Destroy() override { delete this; }
};

class FaultInjectionTest : public ::testing::Test
{
protected:
    FaultInjectionTest()
    {
        // The case table depends on this content: 320 and 2.0 must be valid for Width and Gain,
        // and the entry "On" is what creates the node EnumEntry_Mode_On. A node renamed here has
        // to be renamed in the table too.
        map.AddCategory("Root").Features({"Width"});
        map.AddInteger("Width").Max(1280).Value(640);
        map.AddFloat("Gain").Value(1.0);
        map.AddBoolean("ReverseX");
        map.AddString("Vendor").Value("Tesmar");
        map.AddCommand("Start");
        map.AddEnumeration("Mode").Entry("Off", 0).Entry("On", 1);
    }

    CMemoryNodeMap map;
};

// Every interface call that callers protect, on a node of each type that has it.
struct CFaultCase
{
    const char* node;
    ENodeOperation operation;
    const char* description;
    // A plain function pointer is enough because the lambdas capture nothing. The map comes in as
    // an argument, so the table can be a constant shared by fixtures that are built anew for each
    // test.
    void (*call)(CMemoryNodeMap& map);
};

// Each call must also succeed without a fault, since the test runs it once more after clearing.
// Effects pile up over the rows on one map: Width stays at 320 after its SetValue row, and the
// callback of the RegisterCallback row stays registered, which is harmless because it does
// nothing.
const CFaultCase kFaultCases[] = {
    {"Width", ENodeOperation::GetAccessMode, "Injected fault: Width.GetAccessMode",
     [](CMemoryNodeMap& m) { Node<INode>(m, "Width")->GetAccessMode(); }},
    {"Width", ENodeOperation::GetVisibility, "Injected fault: Width.GetVisibility",
     [](CMemoryNodeMap& m) { Node<INode>(m, "Width")->GetVisibility(); }},
    {"Width", ENodeOperation::GetName, "Injected fault: Width.GetName",
     [](CMemoryNodeMap& m) { Node<INode>(m, "Width")->GetName(); }},
    {"Width", ENodeOperation::GetDisplayName, "Injected fault: Width.GetDisplayName",
     [](CMemoryNodeMap& m) { Node<INode>(m, "Width")->GetDisplayName(); }},
    {"Width", ENodeOperation::GetToolTip, "Injected fault: Width.GetToolTip",
     [](CMemoryNodeMap& m) { Node<INode>(m, "Width")->GetToolTip(); }},
    {"Width", ENodeOperation::RegisterCallback, "Injected fault: Width.RegisterCallback",
     [](CMemoryNodeMap& m) { m.GetNode("Width")->RegisterCallback(new CNoOpCallback(m.GetNode("Width"))); }},
    {"Width", ENodeOperation::DeregisterCallback, "Injected fault: Width.DeregisterCallback",
     [](CMemoryNodeMap& m) {
         INode* node = m.GetNode("Width");
         // The inner registration runs first and must succeed, otherwise there is no handle to
         // pass on and the armed operation is never reached.
         node->DeregisterCallback(node->RegisterCallback(new CNoOpCallback(node)));
     }},
    {"Width", ENodeOperation::GetNode, "Injected fault: Width.GetNode",
     [](CMemoryNodeMap& m) { Node<IValue>(m, "Width")->GetNode(); }},
    {"Width", ENodeOperation::ToString, "Injected fault: Width.ToString",
     [](CMemoryNodeMap& m) { Node<IValue>(m, "Width")->ToString(); }},
    {"Root", ENodeOperation::GetFeatures, "Injected fault: Root.GetFeatures",
     [](CMemoryNodeMap& m) {
         value_vector features;
         Node<ICategory>(m, "Root")->GetFeatures(features);
     }},
    {"Width", ENodeOperation::GetValue, "Injected fault: Width.GetValue",
     [](CMemoryNodeMap& m) { Node<IInteger>(m, "Width")->GetValue(); }},
    {"Gain", ENodeOperation::GetValue, "Injected fault: Gain.GetValue",
     [](CMemoryNodeMap& m) { Node<IFloat>(m, "Gain")->GetValue(); }},
    {"ReverseX", ENodeOperation::GetValue, "Injected fault: ReverseX.GetValue",
     [](CMemoryNodeMap& m) { Node<IBoolean>(m, "ReverseX")->GetValue(); }},
    {"Vendor", ENodeOperation::GetValue, "Injected fault: Vendor.GetValue",
     [](CMemoryNodeMap& m) { Node<IString>(m, "Vendor")->GetValue(); }},
    {"EnumEntry_Mode_On", ENodeOperation::GetValue, "Injected fault: EnumEntry_Mode_On.GetValue",
     [](CMemoryNodeMap& m) { Node<IEnumEntry>(m, "EnumEntry_Mode_On")->GetValue(); }},
    {"Width", ENodeOperation::SetValue, "Injected fault: Width.SetValue",
     [](CMemoryNodeMap& m) { Node<IInteger>(m, "Width")->SetValue(320); }},
    {"Gain", ENodeOperation::SetValue, "Injected fault: Gain.SetValue",
     [](CMemoryNodeMap& m) { Node<IFloat>(m, "Gain")->SetValue(2.0); }},
    {"ReverseX", ENodeOperation::SetValue, "Injected fault: ReverseX.SetValue",
     [](CMemoryNodeMap& m) { Node<IBoolean>(m, "ReverseX")->SetValue(true); }},
    {"Width", ENodeOperation::GetMin, "Injected fault: Width.GetMin",
     [](CMemoryNodeMap& m) { Node<IInteger>(m, "Width")->GetMin(); }},
    {"Width", ENodeOperation::GetMax, "Injected fault: Width.GetMax",
     [](CMemoryNodeMap& m) { Node<IInteger>(m, "Width")->GetMax(); }},
    {"Gain", ENodeOperation::GetMin, "Injected fault: Gain.GetMin",
     [](CMemoryNodeMap& m) { Node<IFloat>(m, "Gain")->GetMin(); }},
    {"Gain", ENodeOperation::GetMax, "Injected fault: Gain.GetMax",
     [](CMemoryNodeMap& m) { Node<IFloat>(m, "Gain")->GetMax(); }},
    {"Width", ENodeOperation::GetInc, "Injected fault: Width.GetInc",
     [](CMemoryNodeMap& m) { Node<IInteger>(m, "Width")->GetInc(); }},
    {"Width", ENodeOperation::GetRepresentation, "Injected fault: Width.GetRepresentation",
     [](CMemoryNodeMap& m) { Node<IInteger>(m, "Width")->GetRepresentation(); }},
    {"Start", ENodeOperation::Execute, "Injected fault: Start.Execute",
     [](CMemoryNodeMap& m) { Node<ICommand>(m, "Start")->Execute(); }},
    {"Mode", ENodeOperation::GetEntries, "Injected fault: Mode.GetEntries",
     [](CMemoryNodeMap& m) {
         node_vector entries;
         Node<IEnumeration>(m, "Mode")->GetEntries(entries);
     }},
    {"Mode", ENodeOperation::GetIntValue, "Injected fault: Mode.GetIntValue",
     [](CMemoryNodeMap& m) { Node<IEnumeration>(m, "Mode")->GetIntValue(); }},
    {"Mode", ENodeOperation::SetIntValue, "Injected fault: Mode.SetIntValue",
     [](CMemoryNodeMap& m) { Node<IEnumeration>(m, "Mode")->SetIntValue(1); }},
    {"Width", ENodeOperation::MapGetNode, "Injected fault: Width.MapGetNode",
     [](CMemoryNodeMap& m) { m.GetNode("Width"); }},
};
}  // namespace

TEST_F(FaultInjectionTest, EveryOperationFailsWhileArmedAndOnlyForItsNode)
{
    for (const CFaultCase& c : kFaultCases)
    {
        SCOPED_TRACE(c.description);
        map.InjectFault(c.node, c.operation);
        // A second fault on a name that is no node here must not disturb the first. It uses
        // GetName, or GetValue in the row that tests GetName, so the two always differ in
        // operation as well as in name.
        map.InjectFault("Other", c.operation == ENodeOperation::GetName ? ENodeOperation::GetValue
                                                                        : ENodeOperation::GetName);
        EXPECT_EQ(Outcome([&] { c.call(map); }), c.description);
        // The repeat shows that a fault armed without a count does not wear off; it lasts until
        // ClearFaults.
        EXPECT_EQ(Outcome([&] { c.call(map); }), c.description);
        // Gain has no fault, yet GetName is armed for "Other", or for Width in the GetName row. A
        // fault matched by operation alone would fail here.
        EXPECT_EQ(Outcome([&] { Node<INode>(map, "Gain")->GetName(); }), "");
        map.ClearFaults();
        EXPECT_EQ(Outcome([&] { c.call(map); }), "");
    }
}

TEST_F(FaultInjectionTest, CountedFaultFailsTheNextCallsOnly)
{
    const CIntegerPtr width = Node<IInteger>(map, "Width");
    // A count of 2 is used up by the two throwing reads, so the third gets through and gives the
    // value from the fixture.
    map.InjectFault("Width", ENodeOperation::GetValue, 2);
    EXPECT_THROW(width->GetValue(), GenICam::RuntimeException);
    EXPECT_THROW(width->GetValue(), GenICam::RuntimeException);
    EXPECT_EQ(width->GetValue(), 640);

    // If counts were added up, 5 and 1 would make six failures and the second read below would
    // still throw.
    map.InjectFault("Width", ENodeOperation::GetValue, 5);
    map.InjectFault("Width", ENodeOperation::GetValue, 1);  // re-arming replaces the count
    EXPECT_THROW(width->GetValue(), GenICam::RuntimeException);
    EXPECT_EQ(width->GetValue(), 640);

    // Arming without a count means no end, so the read below can only succeed if the 0 really
    // removes that fault.
    map.InjectFault("Width", ENodeOperation::GetValue);
    map.InjectFault("Width", ENodeOperation::GetValue, 0);  // disarms
    EXPECT_EQ(width->GetValue(), 640);
}

TEST_F(FaultInjectionTest, ForeignFaultRaisesAStandardExceptionAndKeepsItsCount)
{
    INode* width = map.GetNode("Width");
    const CallbackHandleType handle = width->RegisterCallback(new CNoOpCallback(width));
    map.InjectFault("Width", ENodeOperation::DeregisterCallback, 1, EFaultKind::Foreign);

    // The GenICam handler comes first so that an exception of the wrong family is reported as
    // such. The expected one is a std::runtime_error carrying the same text that a GenICam fault
    // would have as its description.
    try
    {
        width->DeregisterCallback(handle);
        ADD_FAILURE() << "nothing raised";
    }
    catch (const GenICam::GenericException&)
    {
        ADD_FAILURE() << "a GenICam exception";
    }
    catch (const std::runtime_error& error)
    {
        EXPECT_STREQ(error.what(), "Injected fault: Width.DeregisterCallback");
    }
    EXPECT_TRUE(width->DeregisterCallback(handle));  // the callback stayed; the fault is spent
}

TEST_F(FaultInjectionTest, FaultedWriteChangesNothingAndRunsNoCallback)
{
    // Three traces are watched: the stored value, the write action and the node callback. The
    // fault must strike before all of them.
    bool actionRan = false;
    map.OnWrite("Width", [&](CMemoryNodeMap&) { actionRan = true; });
    CCallbackRecorder recorder(map);
    recorder.Watch({"Width"});
    map.InjectFault("Width", ENodeOperation::SetValue, 1);

    EXPECT_THROW(Node<IInteger>(map, "Width")->SetValue(320), GenICam::GenericException);
    EXPECT_EQ(map.GetInteger("Width"), 640);
    EXPECT_FALSE(actionRan);
    EXPECT_TRUE(recorder.changes.empty());

    // The single fault is spent, so the same write now succeeds. This also proves that the action
    // and the recorder were connected, without which the empty results above would mean nothing.
    Node<IInteger>(map, "Width")->SetValue(320);
    EXPECT_TRUE(actionRan);
    EXPECT_EQ(recorder.changes, std::vector<std::string>{"Width=320"});
}

TEST_F(FaultInjectionTest, CallCountsCountInterfaceCallsAlsoFailedOnesButNotTheTestsOwnAccess)
{
    // Looking up a name the map does not hold is counted as well, under that name.
    map.GetNode("Nothing");
    const CIntegerPtr width = Node<IInteger>(map, "Width");
    width->GetValue();
    width->GetValue();
    map.InjectFault("Width", ENodeOperation::GetValue, 1);
    // This is the third GetValue call; it is counted although it raises.
    EXPECT_THROW(width->GetValue(), GenICam::RuntimeException);
    width->GetMax();
    // The map's own setters and getters bypass the interface counters. SetValue therefore stays at
    // 0 below, although the value of Width has changed.
    map.SetInteger("Width", 1);
    map.GetInteger("Width");
    map.SetAccessMode("Width", RO);

    EXPECT_EQ(map.GetCallCount("Width", ENodeOperation::GetValue), 3);
    EXPECT_EQ(map.GetCallCount("Width", ENodeOperation::GetMax), 1);
    EXPECT_EQ(map.GetCallCount("Width", ENodeOperation::SetValue), 0);
    EXPECT_EQ(map.GetCallCount("Width", ENodeOperation::GetAccessMode), 0);
    // The lookup inside Node made the one call counted here; later calls through the held pointer
    // need no further lookup.
    EXPECT_EQ(map.GetCallCount("Width", ENodeOperation::MapGetNode), 1);
    EXPECT_EQ(map.GetCallCount("Nothing", ENodeOperation::MapGetNode), 1);
    EXPECT_EQ(map.GetCallCount("Gain", ENodeOperation::GetValue), 0);

    map.ResetCallCounts();
    EXPECT_EQ(map.GetCallCount("Width", ENodeOperation::GetValue), 0);
}

/*
 * Checks the record a memory node map keeps of each call on its nodes: the verify and cache flags,
 * whether the caller held the map's lock, and the type of a registered callback. The tests share
 * one pattern: reset the records, make a call through a typed node pointer, then fetch the record
 * by node name, operation and index. The reset matters because most checks go through a helper
 * that expects exactly one matching call. Lock state is probed by reading one node from different
 * places around a write to another.
 */
#include <GenApi/MemoryNodeMap.h>

#include <gtest/gtest.h>

#include <functional>
#include <thread>

using namespace GenApi;

namespace
{
// Interface appears only in the return type, so each caller has to name it. The same node can be
// asked for under several interfaces, as Width is with IInteger and IValue.
template <class Interface>
CPointer<Interface> Node(CMemoryNodeMap& map, const char* name)
{
    return CPointer<Interface>(map.GetNode(name));
}

// Runs a function for its callback type.
class CFunctionCallback : public CNodeCallback
{
public:
    // The type goes to the base class, which keeps it as m_CallbackType; the function is moved
    // into the object and lives until Destroy.
    CFunctionCallback(INode* node, ECallbackType type, std::function<void()> function)
        : CNodeCallback(node, type), m_Function(std::move(function))
    {
    }

    void operator()(ECallbackType type) const override
    {
        // The caller passes the phase it is in, and a callback has to ignore a phase that is not
        // its own. Without this test the function could run in both phases.
        if (type == m_CallbackType)
            m_Function();
    }

    // The object deletes itself, so it must be created with new and not be touched after this
    // call.
    void Destroy() override { delete this; }

private:
    std::function<void()> m_Function;
};

class CallRecordTest : public ::testing::Test
{
protected:
    // The tests rely on these values: Width's Max of 1280 leaves room for the writes of 320 to
    // 350, and the entry "On" of Mode gives the node EnumEntry_Mode_On used in the flag table.
    CallRecordTest()
    {
        map.AddInteger("Width").Max(1280).Value(640);
        map.AddInteger("Height").Value(480);
        map.AddFloat("Gain").Value(1.0);
        map.AddBoolean("ReverseX");
        map.AddString("Vendor").Value("Tesmar");
        map.AddCommand("Start");
        map.AddEnumeration("Mode").Entry("Off", 0).Entry("On", 1);
    }

    // The only call of the operation on the node since the records were reset.
    SNodeCall OnlyCall(const char* name, ENodeOperation operation)
    {
        // A wrong count is reported but does not stop the helper, since a fatal gtest assertion
        // cannot be used in a function that returns a value. With no call at all, GetCall then
        // raises InvalidArgumentException.
        EXPECT_EQ(map.GetCallCount(name, operation), 1);
        return map.GetCall(name, operation, 0);
    }

    CMemoryNodeMap map;
};

struct FlagCase
{
    const char* node;
    ENodeOperation operation;
    // A plain function pointer is enough because the lambdas in the table capture nothing and get
    // the map as an argument.
    void (*call)(CMemoryNodeMap& map);
    // Absent is a third state beside True and False: the operation has no such parameter, so a
    // record must not pretend that false was passed.
    ECallFlag verify;
    ECallFlag ignoreCache;
};

using F = ECallFlag;
// The first two rows pass the flags as true, false and then false, true, so a record that swapped
// them would fail. Rows that leave the flags out check the defaults: Gain's GetValue() records
// False for both, while its SetValue(2.0) records verify as True. Writes and Execute have no cache
// flag, and GetMax has neither.
const FlagCase kFlagCases[] = {
    {"Width", ENodeOperation::GetValue, [](CMemoryNodeMap& m) { Node<IInteger>(m, "Width")->GetValue(true, false); },
     F::True, F::False},
    {"Width", ENodeOperation::GetValue, [](CMemoryNodeMap& m) { Node<IInteger>(m, "Width")->GetValue(false, true); },
     F::False, F::True},
    {"Gain", ENodeOperation::GetValue, [](CMemoryNodeMap& m) { Node<IFloat>(m, "Gain")->GetValue(); }, F::False,
     F::False},
    {"ReverseX", ENodeOperation::GetValue,
     [](CMemoryNodeMap& m) { Node<IBoolean>(m, "ReverseX")->GetValue(true, true); }, F::True, F::True},
    {"Vendor", ENodeOperation::GetValue, [](CMemoryNodeMap& m) { Node<IString>(m, "Vendor")->GetValue(false, true); },
     F::False, F::True},
    {"Width", ENodeOperation::ToString, [](CMemoryNodeMap& m) { Node<IValue>(m, "Width")->ToString(true, false); },
     F::True, F::False},
    {"Mode", ENodeOperation::GetIntValue, [](CMemoryNodeMap& m) { Node<IEnumeration>(m, "Mode")->GetIntValue(true); },
     F::True, F::False},
    {"Width", ENodeOperation::SetValue, [](CMemoryNodeMap& m) { Node<IInteger>(m, "Width")->SetValue(320, false); },
     F::False, F::Absent},
    {"Gain", ENodeOperation::SetValue, [](CMemoryNodeMap& m) { Node<IFloat>(m, "Gain")->SetValue(2.0); }, F::True,
     F::Absent},
    {"ReverseX", ENodeOperation::SetValue,
     [](CMemoryNodeMap& m) { Node<IBoolean>(m, "ReverseX")->SetValue(true, false); }, F::False, F::Absent},
    {"Mode", ENodeOperation::SetIntValue,
     [](CMemoryNodeMap& m) { Node<IEnumeration>(m, "Mode")->SetIntValue(1, false); }, F::False, F::Absent},
    {"Start", ENodeOperation::Execute, [](CMemoryNodeMap& m) { Node<ICommand>(m, "Start")->Execute(false); },
     F::False, F::Absent},
    {"Width", ENodeOperation::GetMax, [](CMemoryNodeMap& m) { Node<IInteger>(m, "Width")->GetMax(); }, F::Absent,
     F::Absent},
    {"EnumEntry_Mode_On", ENodeOperation::GetValue,
     [](CMemoryNodeMap& m) { Node<IEnumEntry>(m, "EnumEntry_Mode_On")->GetValue(); }, F::Absent, F::Absent},
};

// Where a lock case makes its read of Height.
enum class EReadIn
{
    Caller,
    WriteAction,
    InsideCallback,
    OutsideCallback
};
}  // namespace

TEST_F(CallRecordTest, FlagsAreRecordedAsPassedAndAbsentWhereTheOperationTakesNone)
{
    for (const FlagCase& flags : kFlagCases)
    {
        // The trace shows the row's index, obtained as the distance from the start of the table,
        // because the rows have no names.
        SCOPED_TRACE(::testing::Message() << "case " << &flags - kFlagCases);
        // Several rows use the same node and operation, so without the reset OnlyCall would count
        // the calls of earlier rows too.
        map.ResetCallCounts();
        flags.call(map);
        const SNodeCall call = OnlyCall(flags.node, flags.operation);
        EXPECT_EQ(call.verify, flags.verify);
        EXPECT_EQ(call.ignoreCache, flags.ignoreCache);
        EXPECT_FALSE(call.lockHeld);
        EXPECT_EQ(call.callbackType, 0);
    }
}

TEST_F(CallRecordTest, LockStateTellsWhetherTheCallerAlreadyHeldTheMapsLock)
{
    const CIntegerPtr width = Node<IInteger>(map, "Width");
    // Each case ends in this one read of Height, and the lock state in its record is what the test
    // compares.
    const auto readHeight = [this] { Node<IInteger>(map, "Height")->GetValue(); };
    struct LockCase
    {
        const char* name;
        EReadIn readIn;
        std::function<void()> run;
        bool held;
    };
    // The lambdas capture by reference and run later in the loop, while the locals they use are
    // still in scope.
    const LockCase cases[] = {
        {"plain call", EReadIn::Caller, readHeight, false},
        {"under Lock()", EReadIn::Caller,
         [&] {
             // The read is made on the thread that already holds the lock, so it must be able to
             // enter again without blocking.
             map.Lock();
             readHeight();
             map.Unlock();
         },
         true},
        {"after Unlock()", EReadIn::Caller,
         [&] {
             map.Lock();
             map.Unlock();
             readHeight();
         },
         false},
        {"from another thread", EReadIn::Caller, [&] { std::thread(readHeight).join(); }, false},
        {"in a write action", EReadIn::WriteAction, [&] { width->SetValue(330); }, true},
        {"in an inside-lock callback", EReadIn::InsideCallback, [&] { width->SetValue(340); }, true},
        {"in an outside-lock callback", EReadIn::OutsideCallback, [&] { width->SetValue(350); }, false},
    };
    // Shared by reference with the write action and both callbacks. One write to Width passes
    // through all three places, and this value picks the single one that reads Height.
    EReadIn readIn = EReadIn::Caller;
    const auto readIfIn = [&](EReadIn place) {
        if (readIn == place)
            readHeight();
    };
    map.OnWrite("Width", [&](CMemoryNodeMap&) { readIfIn(EReadIn::WriteAction); });
    INode* node = map.GetNode("Width");
    // Both callbacks stay registered for all cases; in those where the caller reads, Width is not
    // written and neither of them runs.
    const CallbackHandleType inside = node->RegisterCallback(
        new CFunctionCallback(node, cbPostInsideLock, [&] { readIfIn(EReadIn::InsideCallback); }));
    const CallbackHandleType outside = node->RegisterCallback(
        new CFunctionCallback(node, cbPostOutsideLock, [&] { readIfIn(EReadIn::OutsideCallback); }));
    for (const LockCase& lock : cases)
    {
        SCOPED_TRACE(lock.name);
        // Set before run(), since the callbacks look at it during the write. For example, the
        // write of 340 with InsideCallback reads Height once, under the lock, and the other two
        // places do nothing.
        readIn = lock.readIn;
        map.ResetCallCounts();
        lock.run();
        EXPECT_EQ(OnlyCall("Height", ENodeOperation::GetValue).lockHeld, lock.held);
    }
    // The callbacks refer to locals of this test while the map belongs to the fixture and lives
    // longer, so they are removed before the locals go.
    node->DeregisterCallback(inside);
    node->DeregisterCallback(outside);
}

TEST_F(CallRecordTest, FailedCallsAreRecordedLikeOthers)
{
    map.InjectFault("Width", ENodeOperation::GetValue);
    // Holding the lock and passing true for both flags gives the record values that differ from
    // those of a plain GetValue() call, so a record left at its defaults would be noticed.
    map.Lock();
    EXPECT_THROW(Node<IInteger>(map, "Width")->GetValue(true, true), GenICam::RuntimeException);
    map.Unlock();
    const SNodeCall call = OnlyCall("Width", ENodeOperation::GetValue);
    EXPECT_TRUE(call.lockHeld);
    EXPECT_EQ(call.verify, ECallFlag::True);
    EXPECT_EQ(call.ignoreCache, ECallFlag::True);
    // The failed call gave back all it took of the lock.
    map.ClearFaults();
    // Drops the failed call's record, so that OnlyCall finds one GetValue and not two.
    map.ResetCallCounts();
    Node<IInteger>(map, "Width")->GetValue();
    EXPECT_FALSE(OnlyCall("Width", ENodeOperation::GetValue).lockHeld);
}

TEST_F(CallRecordTest, RegistrationRecordsTheTypeOfTheCallbackItWasHanded)
{
    INode* node = map.GetNode("Width");
    const auto nothing = [] {};
    const CallbackHandleType inside = node->RegisterCallback(new CFunctionCallback(node, cbPostInsideLock, nothing));
    const CallbackHandleType outside =
        node->RegisterCallback(new CFunctionCallback(node, cbPostOutsideLock, nothing));
    // A null callback is refused, yet the attempt is still recorded, which makes the count below
    // 3.
    EXPECT_THROW(node->RegisterCallback(nullptr), GenICam::InvalidArgumentException);

    // Fatal on purpose: with fewer than three records the lookups below would raise instead of
    // failing with a clear message.
    ASSERT_EQ(map.GetCallCount("Width", ENodeOperation::RegisterCallback), 3);
    EXPECT_EQ(map.GetCall("Width", ENodeOperation::RegisterCallback, 0).callbackType, cbPostInsideLock);
    EXPECT_EQ(map.GetCall("Width", ENodeOperation::RegisterCallback, 1).callbackType, cbPostOutsideLock);
    // There was no callback to take a type from, so the record holds 0.
    EXPECT_EQ(map.GetCall("Width", ENodeOperation::RegisterCallback, 2).callbackType, 0);
    node->DeregisterCallback(inside);
    node->DeregisterCallback(outside);
}

TEST_F(CallRecordTest, AskingForACallThatWasNotMadeRaisesAndResetForgetsTheRecords)
{
    Node<IInteger>(map, "Width")->GetValue();
    EXPECT_THROW(map.GetCall("Width", ENodeOperation::GetValue, -1), GenICam::InvalidArgumentException);
    // Indexes start at 0, so after one call index 1 is just past the end. The range is checked per
    // node and operation, which is why index 0 fails for Height.
    EXPECT_THROW(map.GetCall("Width", ENodeOperation::GetValue, 1), GenICam::InvalidArgumentException);
    EXPECT_THROW(map.GetCall("Height", ENodeOperation::GetValue, 0), GenICam::InvalidArgumentException);
    map.ResetCallCounts();
    // Index 0 named the call made above until the reset removed it.
    EXPECT_THROW(map.GetCall("Width", ENodeOperation::GetValue, 0), GenICam::InvalidArgumentException);
}

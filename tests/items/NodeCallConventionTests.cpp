/*
 * Checks how rows call their nodes rather than what they show. The node map records each call with
 * its flags, callback type and lock state; CallsOf gathers the records of one operation, and the
 * tests compare them with tables of expected flags. The counts are reset before a row is built, so
 * that the record starts with its registration and first read. The two flag tests then drive rows
 * through writes, refused writes and changes from this and another thread before they look at the
 * record, so that the calls of all these paths are judged together.
 */
#include "CEditItemFixture.h"
#include "CEveryKindFixture.h"
#include "OtherThread.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

namespace
{
class NodeCallConvention : public CEveryKindFixture
{
protected:
    // A node that was not called gives an empty vector. The tests assert that it is not empty
    // before they loop over it, because a loop over no calls would pass without checking anything.
    std::vector<GenApi::SNodeCall> CallsOf(const char* node, GenApi::ENodeOperation operation) const
    {
        std::vector<GenApi::SNodeCall> calls;
        for (int index = 0; index < m_map.GetCallCount(node, operation); ++index)
            calls.push_back(m_map.GetCall(node, operation, index));
        return calls;
    }
};

struct Convention
{
    GenApi::ENodeOperation operation;
    GenApi::ECallFlag verify;
    // Absent stands for an operation that takes no such argument, which is not the same as an
    // argument passed as False.
    GenApi::ECallFlag ignoreCache;
};

// Reads trust the cache and verify nothing; writes have GenApi verify them.
const Convention kConventions[] = {
    {GenApi::ENodeOperation::GetValue, GenApi::ECallFlag::False, GenApi::ECallFlag::False},
    {GenApi::ENodeOperation::SetValue, GenApi::ECallFlag::True, GenApi::ECallFlag::Absent},
};

constexpr Convention Read(GenApi::ENodeOperation operation)
{
    return Convention{operation, GenApi::ECallFlag::False, GenApi::ECallFlag::False};
}

// The True in verify also marks an operation as a write: the test over all kinds of row picks the
// operations to break by it.
constexpr Convention Write(GenApi::ENodeOperation operation)
{
    return Convention{operation, GenApi::ECallFlag::True, GenApi::ECallFlag::Absent};
}

// The calls that each kind of row makes of its node, by the node's name, and its write.
struct RowCalls
{
    const char* node;
    std::vector<Convention> calls;
};

// Each list needs at least one entry, or the flag check would pass over the row. Model is not
// written and Start is not read, so each of them has one call; Gain is read in two ways, as a
// number and as text.
const RowCalls kRowCalls[] = {
    {"Model", {Read(GenApi::ENodeOperation::GetValue)}},
    {"Width", {Read(GenApi::ENodeOperation::GetValue), Write(GenApi::ENodeOperation::SetValue)}},
    {"Gain",
     {Read(GenApi::ENodeOperation::GetValue), Read(GenApi::ENodeOperation::ToString),
      Write(GenApi::ENodeOperation::SetValue)}},
    {"Brightness", {Read(GenApi::ENodeOperation::GetValue), Write(GenApi::ENodeOperation::SetValue)}},
    {"Mode", {Read(GenApi::ENodeOperation::GetIntValue), Write(GenApi::ENodeOperation::SetIntValue)}},
    {"ReverseX", {Read(GenApi::ENodeOperation::GetValue), Write(GenApi::ENodeOperation::SetValue)}},
    {"Start", {Write(GenApi::ENodeOperation::Execute)}},
};

// Names are compared as text, since equal names may lie at different addresses. The search result
// is dereferenced as it is, so each node named by Kinds() needs an entry in kRowCalls.
const RowCalls& CallsOfRow(const char* node)
{
    return *std::find_if(std::begin(kRowCalls), std::end(kRowCalls),
                         [node](const RowCalls& row) { return std::string(row.node) == node; });
}
}  // namespace

TEST_F(NodeCallConvention, CallbackRunsInsideTheLockSoAWriteRefreshesTheRowBeforeItLetsGo)
{
    m_map.ResetCallCounts();
    COptionTreeItemEdit* item = AddEdit();
    const std::vector<GenApi::SNodeCall> registrations = CallsOf("Width", GenApi::ENodeOperation::RegisterCallback);
    ASSERT_EQ(registrations.size(), 1u);
    // This type has GenApi run the callback after the change but while the writer still holds the
    // lock, so the refresh sees the value that was just written.
    EXPECT_EQ(registrations[0].callbackType, GenApi::cbPostInsideLock);

    // Drops the reads of the first refresh; the loop below is to judge those that the write to
    // Binning sets off.
    m_map.ResetCallCounts();
    GenApi::CIntegerPtr(m_map.GetNode("Binning"))->SetValue(2);  // changes Width on this thread

    EXPECT_EQ(TextOf(item), CString(_T("500")));
    const std::vector<GenApi::SNodeCall> reads = CallsOf("Width", GenApi::ENodeOperation::GetValue);
    ASSERT_FALSE(reads.empty());
    for (const GenApi::SNodeCall& read : reads)
        EXPECT_TRUE(read.lockHeld) << "the refresh read Width after the write had let the lock go";
}

TEST_F(NodeCallConvention, EveryReadAndWriteOfAnEditRowPassesTheCommonFlags)
{
    m_map.ResetCallCounts();
    COptionTreeItemEdit* item = AddEdit();           // the first refresh
    Commit(item, L"700");                            // a write and the refresh it runs
    Commit(item, L"5000");                           // a refused write and the value shown again
    m_map.SetInteger("Width", 5);                    // a change on this thread
    ASSERT_TRUE(RunOnOtherThread([this] { m_map.SetInteger("Width", 6); }));
    PumpMessages();                   // a refresh handed over from another thread
    // Shows that the handed-over refresh has run, so that its read is among the calls checked
    // below.
    ASSERT_EQ(TextOf(item), CString(_T("6")));

    for (const Convention& convention : kConventions)
    {
        SCOPED_TRACE(static_cast<int>(convention.operation));
        const std::vector<GenApi::SNodeCall> calls = CallsOf("Width", convention.operation);
        ASSERT_FALSE(calls.empty());
        for (const GenApi::SNodeCall& call : calls)
        {
            EXPECT_EQ(call.verify, convention.verify);
            EXPECT_EQ(call.ignoreCache, convention.ignoreCache);
        }
    }
}

TEST_F(NodeCallConvention, EveryKindOfRowPassesTheCommonFlagsAndFollowsItsNodeInsideTheLock)
{
    for (const CKind& kind : Kinds())
    {
        SCOPED_TRACE(kind.name);
        const RowCalls& row = CallsOfRow(kind.node);
        m_map.ResetCallCounts();
        COptionTreeItem* item = kind.add(*this);  // the first refresh
        if (kind.write)
        {
            kind.write(*this, item);  // a write and the refresh it runs
            for (const Convention& call : row.calls)
            {
                // Breaks the writes and leaves the reads working, because the row must still read
                // its value to show it again. For Gain that is SetValue, while GetValue and
                // ToString go on.
                if (call.verify == GenApi::ECallFlag::True)
                    m_map.InjectFault(kind.node, call.operation);
            }
            kind.write(*this, item);  // a refused write and the value shown again
            m_map.ClearFaults();
        }
        kind.change(m_map, 1);  // a change on this thread
        // The captures by reference hold because RunOnOtherThread does not return before the work
        // has ended.
        ASSERT_TRUE(RunOnOtherThread([&] { kind.change(m_map, 2); }));
        PumpMessages();  // a refresh handed over from another thread

        const std::vector<GenApi::SNodeCall> registrations = CallsOf(kind.node, GenApi::ENodeOperation::RegisterCallback);
        // One registration for the row's whole life so far: the refreshes and writes above must
        // not have registered again.
        ASSERT_EQ(registrations.size(), 1u);
        EXPECT_EQ(registrations[0].callbackType, GenApi::cbPostInsideLock);
        for (const Convention& convention : row.calls)
        {
            SCOPED_TRACE(static_cast<int>(convention.operation));
            const std::vector<GenApi::SNodeCall> calls = CallsOf(kind.node, convention.operation);
            ASSERT_FALSE(calls.empty());
            for (const GenApi::SNodeCall& call : calls)
            {
                EXPECT_EQ(call.verify, convention.verify);
                EXPECT_EQ(call.ignoreCache, convention.ignoreCache);
            }
        }
        m_host->ClickCategoryLabel();
        m_host->Tree().DeleteItem(item);
    }
}

/*
 * Ties option tree rows to nodes of an in-memory GenApi map, then changes or breaks the nodes and
 * checks the row's text, read-only flag and callback handle. A write on the test's own thread
 * reaches the row before the write returns; a write from another thread waits as a posted refresh
 * until PumpMessages runs. Faults are injected into chosen node operations and cleared before the
 * checks that need a working node. The deletion tests then change the node once more, so that a
 * callback left behind would reach a dead row.
 */
#include "CCountingEdit.h"
#include "CEditItemFixture.h"
#include "CEveryKindFixture.h"
#include "COptionTreeRefreshMarshaller.h"
#include "CPixelCanvas.h"
#include "NodeCalls.h"
#include "OtherThread.h"

namespace
{
class NodeBinding : public CEditItemFixture
{
protected:
    void SetUp() override
    {
        CEditItemFixture::SetUp();
        // The counters are static and outlive a test, so without this the counts of one test would
        // carry over into the next.
        CCountingEdit::ResetCounters();
    }

    CCountingEdit* AddCountingEdit() { return Adopt(new CCountingEdit(WidthNode())); }
    GenApi::CIntegerPtr WidthNode() const { return GenApi::CIntegerPtr(m_map.GetNode("Width")); }

    bool WriteFromOtherThread(int64_t value)
    {
        // The node is looked up here on the calling thread, which leaves the other thread nothing
        // but the write.
        GenApi::CIntegerPtr width = WidthNode();
        return RunOnOtherThread([width, value] { width->SetValue(value); });
    }
};
}  // namespace

TEST_F(NodeBinding, NullNodeItemIsBuiltDrawnEmptyAndWritesNothing)
{
    auto* item = Adopt(new COptionTreeItemEdit(GenApi::CIntegerPtr()));
    // A handle of 0 means that no callback is registered.
    EXPECT_EQ(item->GetCallbackHandle(), 0);
    ASSERT_NE(item->GetSafeHwnd(), HWND(nullptr));
    EXPECT_EQ(TextOf(item), CString());

    Commit(item, L"5");

    EXPECT_EQ(m_host->CountOf(OTN_ITEMCOMMITTED, item), 1);
    EXPECT_FALSE(IsShown(item));
    item->SetWindowText(_T(""));
    CPixelCanvas row(200, COptionTreeItem::kDefaultRowHeight);
    const CRect rect = row.GetRect();
    item->PaintValue(row.GetDC(), &rect);
    EXPECT_EQ(row.CountInk(), 0);
    m_host->Tree().DeleteItem(item);
}

TEST_F(NodeBinding, RegistrationFaultLeavesItemWorkingWithoutUpdates)
{
    // Registration happens while the row is added, so the fault has to be in place before and is
    // lifted directly after.
    m_map.InjectFault("Width", GenApi::ENodeOperation::RegisterCallback);
    COptionTreeItemEdit* item = AddEdit();
    m_map.ClearFaults();
    EXPECT_EQ(item->GetCallbackHandle(), 0);
    EXPECT_EQ(TextOf(item), CString(_T("640")));

    m_map.SetInteger("Width", 5);
    EXPECT_EQ(TextOf(item), CString(_T("640")));
    Commit(item, L"700");
    EXPECT_EQ(ValueOf("Width"), 700);

    // Zeroed so that the deletion alone is measured: with a handle of 0 there is nothing to
    // remove, and not even a node lookup is expected.
    m_map.ResetCallCounts();
    m_host->Tree().DeleteItem(item);
    EXPECT_EQ(CountNodeCalls(m_map, "Width"), 0);
}

TEST_F(NodeBinding, RefreshFaultsKeepTextAndReadOnlyFlag)
{
    const GenApi::ENodeOperation faults[] = {
        GenApi::ENodeOperation::GetNode,   GenApi::ENodeOperation::GetAccessMode, GenApi::ENodeOperation::GetValue,
        GenApi::ENodeOperation::GetMin,    GenApi::ENodeOperation::GetMax,
    };
    COptionTreeItemEdit* item = AddEdit();
    for (const GenApi::ENodeOperation fault : faults)
    {
        SCOPED_TRACE(static_cast<int>(fault));
        m_map.InjectFault("Width", fault);
        // Value and access mode both change under the fault, so a refresh carried out by halves
        // would show up as the text 10 or as a set flag.
        m_map.SetInteger("Width", 10);
        m_map.SetAccessMode("Width", GenApi::RO);
        EXPECT_EQ(TextOf(item), CString(_T("640")));
        EXPECT_FALSE(item->IsReadOnly());

        m_map.ClearFaults();
        m_map.SetAccessMode("Width", GenApi::RW);  // the next change is read again
        EXPECT_EQ(TextOf(item), CString(_T("10")));
        // Brings the row back to 640, which the next fault's checks start from.
        m_map.SetInteger("Width", kWidthStart);
    }
}

TEST_F(NodeBinding, DeregistrationFaultLeavesNoCallbackIntoTheDeletedItem)
{
    for (const GenApi::ENodeOperation fault :
         {GenApi::ENodeOperation::GetNode, GenApi::ENodeOperation::DeregisterCallback})
    {
        SCOPED_TRACE(static_cast<int>(fault));
        CCountingEdit* item = AddCountingEdit();
        // Without a registration the removal would have nothing to fail at and the test would
        // prove nothing.
        ASSERT_NE(item->GetCallbackHandle(), 0);
        m_map.InjectFault("Width", fault);
        m_host->Tree().DeleteItem(item);
        m_map.ClearFaults();
        CCountingEdit::ResetCounters();

        m_map.SetInteger("Width", 3);  // runs the callback that GenApi kept
        PumpMessages();

        EXPECT_EQ(CCountingEdit::GetChanges(), 0);
    }
}

namespace
{
class EveryRowBinding : public CEveryKindFixture
{
};
}  // namespace

TEST_F(EveryRowBinding, DeletingARowWhoseCallbackRemovalRaisesAnythingLeavesNoCallbackIntoIt)
{
    for (const CKind& kind : Kinds())
    {
        // A foreign exception lies outside GenICam's hierarchy, so a handler for GenICam
        // exceptions alone would let it through.
        for (const GenApi::EFaultKind fault : {GenApi::EFaultKind::GenICam, GenApi::EFaultKind::Foreign})
        {
            SCOPED_TRACE(kind.name);
            SCOPED_TRACE(fault == GenApi::EFaultKind::Foreign ? "no GenICam exception" : "a GenICam exception");
            COptionTreeItem* row = kind.add(*this);
            m_map.InjectFault(kind.node, GenApi::ENodeOperation::DeregisterCallback, 1, fault);

            m_host->Tree().DeleteItem(row);  // an exception out of the destructor would end the process here

            EXPECT_FALSE(m_host->Tree().ContainsItem(row));
            EXPECT_EQ(m_map.GetCallCount(kind.node, GenApi::ENodeOperation::DeregisterCallback), 1);
            kind.change(m_map, 1);  // runs the callback that the node kept; freed memory is poisoned
            PumpMessages();
            m_host->Repaint();
            // The next pass expects a count of 1 again; without the reset the second fault on the
            // same node would find 2.
            m_map.ResetCallCounts();
        }
    }
}

TEST_F(NodeBinding, WriteOfAnotherNodeRefreshesRowBeforeItReturns)
{
    COptionTreeItemEdit* item = AddEdit();
    GenApi::CIntegerPtr binning(m_map.GetNode("Binning"));

    // Width depends on Binning and goes from 640 to 500; no messages are pumped, so the row must
    // have been refreshed within this call.
    binning->SetValue(2);

    EXPECT_EQ(TextOf(item), CString(_T("500")));
    EXPECT_EQ(item->GetValue(), 500);
}

TEST_F(NodeBinding, WriteFromAnotherThreadIsShownOnceTheWindowThreadPumps)
{
    CCountingEdit* item = AddCountingEdit();

    ASSERT_TRUE(WriteFromOtherThread(123)) << "the writing thread is stuck";

    EXPECT_EQ(ValueOf("Width"), 123);
    EXPECT_EQ(CCountingEdit::GetChanges(), 0);
    EXPECT_EQ(TextOf(item), CString(_T("640")));
    PumpMessages();
    EXPECT_EQ(CCountingEdit::GetChanges(), 1);
    EXPECT_EQ(CCountingEdit::GetLastThread(), ::GetCurrentThreadId());
    EXPECT_EQ(TextOf(item), CString(_T("123")));
}

TEST_F(NodeBinding, ItemDeletedBeforeThePostedRefreshArrivesIsNotTouched)
{
    CCountingEdit* item = AddCountingEdit();
    ASSERT_TRUE(WriteFromOtherThread(123));
    // Makes sure that a refresh really is under way, as otherwise the deletion would have nothing
    // to withdraw.
    ASSERT_EQ(COptionTreeRefreshMarshaller::GetPendingCount(), 1u);
    m_host->Tree().DeleteItem(item);
    EXPECT_EQ(COptionTreeRefreshMarshaller::GetPendingCount(), 0u);
    // A new row may well take the freed address; the posted change was not meant for it.
    CCountingEdit* successor = AddCountingEdit();

    PumpMessages();

    // The successor got its 123 from its own first refresh, which is not counted, so any count
    // here would come from the old row's message.
    EXPECT_EQ(CCountingEdit::GetChanges(), 0);
    EXPECT_EQ(TextOf(successor), CString(_T("123")));
}

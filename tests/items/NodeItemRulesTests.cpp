/*
 * Tests the node handling of a single item through CProbeNodeItem, which counts its refreshes,
 * with no tree and no message pump. Building the probe binds nothing, so each test calls the step
 * it is about, such as binding, registering or updating the flag, and compares the counts and the
 * handle. Access modes and faults set on the Width node decide which way each step goes.
 */
#include "CProbeNodeItem.h"
#include "NodeCalls.h"

#include <GenApi/MemoryNodeMap.h>
#include <gtest/gtest.h>

#include <memory>

namespace
{
class NodeItemRules : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_map.AddInteger("Width").Value(640);
        m_probe = std::make_unique<CProbeNodeItem>(GenApi::CIntegerPtr(m_map.GetNode("Width")));
    }

    // Declared before the probe and so destroyed after it: the probe's destructor still removes
    // its callback from this map.
    GenApi::CMemoryNodeMap m_map;
    std::unique_ptr<CProbeNodeItem> m_probe;
};
}  // namespace

TEST_F(NodeItemRules, BindingRefreshesFirstThenRegistersAndTheDestructorRemovesTheCallback)
{
    m_probe->BindNode(m_probe->GetNode());
    EXPECT_EQ(m_probe->GetRefreshes(), 1);
    // The probe notes this from inside the refresh, because once BindNode has returned the handle
    // is set whatever the order was.
    EXPECT_FALSE(m_probe->WasRegisteredAtFirstRefresh());
    EXPECT_NE(m_probe->GetCallbackHandle(), 0);

    m_map.SetInteger("Width", 1);  // written on this thread: delivered at once
    EXPECT_EQ(m_probe->GetRefreshes(), 2);

    m_probe.reset();
    EXPECT_EQ(m_map.GetCallCount("Width", GenApi::ENodeOperation::DeregisterCallback), 1);
}

TEST_F(NodeItemRules, BindingANullNodeDoesNothing)
{
    // The probe does hold a node of its own, so the zeros show that BindNode goes by its argument.
    m_probe->BindNode(nullptr);
    EXPECT_EQ(m_probe->GetRefreshes(), 0);
    EXPECT_EQ(m_probe->GetCallbackHandle(), 0);
}

TEST_F(NodeItemRules, RegistrationThatMustSucceedPassesTheFaultOnAndLeavesNothingToRemove)
{
    m_map.InjectFault("Width", GenApi::ENodeOperation::RegisterCallback);
    m_probe->RegisterNodeCallback(m_probe->GetNode());  // the dropping form
    EXPECT_EQ(m_probe->GetCallbackHandle(), 0);
    EXPECT_THROW(m_probe->RegisterNodeCallbackOrThrow(m_probe->GetNode()), GenICam::GenericException);
    EXPECT_EQ(m_probe->GetCallbackHandle(), 0);

    // Lifted so that a removal by the destructor would go through and be counted.
    m_map.ClearFaults();
    m_map.ResetCallCounts();
    m_probe.reset();
    EXPECT_EQ(CountNodeCalls(m_map, "Width"), 0);
}

TEST_F(NodeItemRules, ReadabilityGateRefreshesOnlyForReadableNodes)
{
    struct Gate
    {
        GenApi::EAccessMode mode;
        bool refreshes;
    };
    const Gate gates[] = {{GenApi::NI, false}, {GenApi::NA, false}, {GenApi::WO, false},
                          {GenApi::RO, true},  {GenApi::RW, true}};
    GenApi::INode* node = m_map.GetNode("Width");
    for (const Gate& gate : gates)
    {
        SCOPED_TRACE(gate.mode);
        m_map.SetAccessMode("Width", gate.mode);
        // The probe is not bound, so the change of access mode refreshes nothing by itself and the
        // difference belongs to RefreshIfReadable.
        const int before = m_probe->GetRefreshes();
        m_probe->RefreshIfReadable(node);
        EXPECT_EQ(m_probe->GetRefreshes() - before, gate.refreshes ? 1 : 0);
    }
    m_map.SetAccessMode("Width", GenApi::RW);
    m_map.InjectFault("Width", GenApi::ENodeOperation::GetAccessMode);
    m_probe->RefreshIfReadable(node);
    m_probe->RefreshIfReadable(nullptr);
    // The two refreshes are those of RO and RW above; neither the failed query nor the null node
    // adds a third.
    EXPECT_EQ(m_probe->GetRefreshes(), 2);
}

TEST_F(NodeItemRules, ReadOnlyFlagFollowsWritabilityAndEachEditorsFaultRule)
{
    using Fault = CProbeNodeItem::EAccessFault;
    struct FlagCase
    {
        GenApi::EAccessMode mode;
        bool faulty;
        Fault onFault;
        BOOL flagBefore;
        BOOL flagAfter;
    };
    // Where the flag should change, it starts with the opposite value, so that an update doing
    // nothing fails. KeepFlag under a fault runs from both values, since one alone could not tell
    // keeping from setting. WO counts as writable.
    const FlagCase cases[] = {
        {GenApi::RW, false, Fault::KeepFlag, TRUE, FALSE},   {GenApi::WO, false, Fault::KeepFlag, TRUE, FALSE},
        {GenApi::RO, false, Fault::KeepFlag, FALSE, TRUE},   {GenApi::NA, false, Fault::KeepFlag, FALSE, TRUE},
        {GenApi::RW, true, Fault::KeepFlag, FALSE, FALSE},   {GenApi::RW, true, Fault::KeepFlag, TRUE, TRUE},
        {GenApi::RW, true, Fault::SetReadOnly, FALSE, TRUE},
    };
    for (const FlagCase& flag : cases)
    {
        SCOPED_TRACE(static_cast<int>(&flag - cases));
        m_map.ClearFaults();
        m_map.SetAccessMode("Width", flag.mode);
        if (flag.faulty)
            m_map.InjectFault("Width", GenApi::ENodeOperation::GetAccessMode);
        m_probe->SetReadOnly(flag.flagBefore);

        m_probe->UpdateReadOnlyFromNode(m_probe->GetNode(), flag.onFault);

        EXPECT_EQ(m_probe->IsReadOnly(), flag.flagAfter);
    }
}

// A receiver that deletes the drop-down list row, or every row, while a selection of it is being handled.
#include "CAccessFaultWatch.h"
#include "CComboBoxItemFixture.h"
#include "CFunctionCallback.h"
#include "TSpoiltOnDelete.h"

#include <functional>

namespace
{
class ComboBoxReentrancy : public CComboBoxItemFixture
{
public:
    using CComboBoxItemFixture::ChooseByKey;
    using CComboBoxItemFixture::ChooseByMouse;

protected:
    // Deleting every row takes the host's category with it; the next case gets a host of its own.
    void RenewHost()
    {
        // The old host is destroyed before the new one is built, so two hosts never exist side by
        // side; a bare assignment would construct the second while the first still lived.
        m_host.reset();
        m_host = std::make_unique<CItemTestHost>();
    }

    // A new row on the same node still works: the tree survived.
    void ExpectTreeGoesOnWorking()
    {
        // Starting on kMono12 gives the up arrow somewhere to go: one step up from it is kMono8,
        // the reverse of the down step in kWays.
        m_map.SetEnumeration("PixelFormat", kMono12);
        COptionTreeItemComboBox* next = AddComboBox();
        ChooseByKey(next, VK_UP);
        EXPECT_EQ(m_map.GetEnumeration("PixelFormat"), kMono8);
        m_host->Tree().DeleteItem(next);
    }
};

struct Way
{
    const char* name;
    std::function<void(ComboBoxReentrancy& fixture, COptionTreeItemComboBox* item)> choose;
    // Both ways start from kMono8 and end on a different value, so finding this one in the node
    // proves that the selection was written.
    int64_t chosen;
};

const Way kWays[] = {
    {"mouse on the dropped list",
     [](ComboBoxReentrancy& fixture, COptionTreeItemComboBox* item) { fixture.ChooseByMouse(item, 2); },
     CComboBoxItemFixture::kRgb8},
    {"arrow key on the closed list",
     [](ComboBoxReentrancy& fixture, COptionTreeItemComboBox* item) { fixture.ChooseByKey(item, VK_DOWN); },
     CComboBoxItemFixture::kMono12},
};

struct Deletion
{
    const char* name;
    bool everyRow;
};

const Deletion kDeletions[] = {{"the row", false}, {"every row", true}};
}  // namespace

TEST_F(ComboBoxReentrancy, ReceiverMayDeleteRowsFromTheCommitOfASelection)
{
    for (const Way& way : kWays)
    {
        for (const Deletion& deletion : kDeletions)
        {
            SCOPED_TRACE(::testing::Message() << way.name << ", " << deletion.name);
            m_map.SetEnumeration("PixelFormat", kMono8);
            COptionTreeItemComboBox* item =
                AdoptComboBox(new TSpoiltOnDelete<COptionTreeItemComboBox>(EnumerationNode("PixelFormat")));
            bool deleted = false;
            // The first commit of this row deletes it from inside its own notification. The flag
            // is set before the deletion, so a notification raised by the deletion itself returns
            // at once instead of deleting again.
            m_host->SetObserver([&](int code, COptionTreeItem* row) {
                if (code != OTN_ITEMCOMMITTED || row != item || deleted)
                    return;
                deleted = true;
                if (deletion.everyRow)
                    m_host->Tree().DeleteAllItems();
                else
                    m_host->Tree().DeleteItem(item);
            });

            const CAccessFaultWatch faults;
            way.choose(*this, item);
            // The observer refers to locals of this round and must go before they do, and before
            // the follow-up row commits.
            m_host->SetObserver(nullptr);

            // Without a deletion the checks below would prove nothing, so the test stops here.
            ASSERT_TRUE(deleted);
            EXPECT_EQ(faults.GetFaults(), 0) << "the deleted row was used";
            EXPECT_FALSE(m_host->Tree().ContainsItem(item));
            EXPECT_EQ(m_map.GetEnumeration("PixelFormat"), way.chosen);
            if (deletion.everyRow)
                RenewHost();
            ExpectTreeGoesOnWorking();
        }
    }
}

TEST_F(ComboBoxReentrancy, ReceiverMayDeleteTheRowFromACallbackOfTheSelectionsWrite)
{
    GenApi::INode* node = m_map.GetNode("PixelFormat");
    for (const Way& way : kWays)
    {
        SCOPED_TRACE(way.name);
        m_map.SetEnumeration("PixelFormat", kMono8);
        COptionTreeItemComboBox* item = AdoptComboBox(new TSpoiltOnDelete<COptionTreeItemComboBox>(EnumerationNode("PixelFormat")));
        bool deleted = false;
        // Registered after the reset to kMono8, so only the write made by the selection can fire
        // it. The row therefore disappears while its own write is still running, earlier than in
        // the commit test above.
        const GenApi::CallbackHandleType callback = node->RegisterCallback(new CFunctionCallback(node, [&] {
            if (deleted)
                return;
            deleted = true;
            m_host->Tree().DeleteItem(item);
        }));

        const CAccessFaultWatch faults;
        way.choose(*this, item);
        // The callback captures locals by reference, and the follow-up row writes to the same
        // node, so it is taken off first.
        node->DeregisterCallback(callback);

        ASSERT_TRUE(deleted);
        EXPECT_EQ(faults.GetFaults(), 0) << "the deleted row was used";
        EXPECT_FALSE(m_host->Tree().ContainsItem(item));
        EXPECT_EQ(m_map.GetEnumeration("PixelFormat"), way.chosen);
        ExpectTreeGoesOnWorking();
    }
}

// A worker writes at least 100,000 values to nodes of every kind while the window thread rebuilds the tree 100 times and
// a user edits its rows: nothing deadlocks, and once the worker is done every row shows its node's last value.
#include <gtest/gtest.h>

#include <GenApi/MemoryNodeMap.h>
#include <Tesmar/CameraDevice.h>

#include "COptionTreeItemCheckBox.h"
#include "COptionTreeItemComboBox.h"
#include "COptionTreeItemEdit.h"
#include "COptionTreeItemFloatEdit.h"
#include "COptionTreeItemSlider.h"
#include "COptionTreeItemStatic.h"
#include "StressHost.h"

#include <atomic>
#include <thread>

using namespace GenApi;

namespace
{

const int kWrites = 100000;
const int kRebuilds = 100;
const DWORD kSettleMilliseconds = 10000;

std::wstring WindowText(HWND window)
{
    wchar_t text[128] = {};
    GetWindowTextW(window, text, 128);
    return text;
}

std::wstring Wide(const GenICam::gcstring& text)
{
    return std::wstring(text.c_str(), text.c_str() + text.size());
}

class ThreadStressTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        map.AddCategory("Root").Features({"Count", "Level", "Ratio", "Armed", "Note", "Mode", "Fire"});
        map.AddInteger("Count").Min(0).Max(kWrites);
        map.AddInteger("Level").Min(0).Max(1000).Representation(Linear);
        map.AddFloat("Ratio").Min(0.0).Max(kWrites);
        map.AddBoolean("Armed");
        map.AddString("Note");
        map.AddEnumeration("Mode");
        map.AddEnumEntry("Mode", "Even", 0);
        map.AddEnumEntry("Mode", "Odd", 1);
        map.AddCommand("Fire");
        ASSERT_EQ(S_OK, control.AttachTo(SharedHost().GetHwnd()));
    }

    // The i-th write goes to one node of each kind in turn, through the node's own interface where it has
    // one; the string has none and changes as the camera changes it.
    void Write(int index)
    {
        const int value = index;
        switch (index % 7)
        {
        case 0:
            CIntegerPtr(map.GetNode("Count"))->SetValue(value);
            break;
        case 1:
            CIntegerPtr(map.GetNode("Level"))->SetValue(value % 1000);
            break;
        case 2:
            CFloatPtr(map.GetNode("Ratio"))->SetValue(value * 0.5);
            break;
        case 3:
            CBooleanPtr(map.GetNode("Armed"))->SetValue(value % 2 == 0);
            break;
        case 4:
            map.SetString("Note", std::to_string(value).c_str());
            break;
        case 5:
            CEnumerationPtr(map.GetNode("Mode"))->SetIntValue(value % 2);
            break;
        case 6:
            CCommandPtr(map.GetNode("Fire"))->Execute();
            break;
        }
    }

    // The worker's writes and the user's both went through; each row is compared with what its node holds now.
    bool EveryRowShowsItsNode() const
    {
        for (COptionTreeItem* row : AllRows(control.Tree()))
        {
            if (!ShowsItsNode(row))
                return false;
        }
        return true;
    }

    bool ShowsItsNode(COptionTreeItem* row) const
    {
        if (auto* edit = dynamic_cast<COptionTreeItemEdit*>(row))
            return WindowText(EditorWindow(edit)) == std::to_wstring(map.GetInteger("Count"));
        if (auto* slider = dynamic_cast<COptionTreeItemSlider*>(row))
            return slider->GetValue() == map.GetInteger("Level");
        if (auto* real = dynamic_cast<COptionTreeItemFloatEdit*>(row))
            return WindowText(EditorWindow(real)) == Wide(CFloatPtr(map.GetNode("Ratio"))->ToString());
        if (auto* check = dynamic_cast<COptionTreeItemCheckBox*>(row))
            return (check->GetCheck() != FALSE) == map.GetBoolean("Armed");
        if (auto* text = dynamic_cast<COptionTreeItemStatic*>(row))
            return Narrow(text->GetValueText()) == map.GetString("Note").c_str();
        if (auto* list = dynamic_cast<COptionTreeItemComboBox*>(row))
        {
            const int selected = list->GetCurSel();
            return selected != CB_ERR && static_cast<int64_t>(list->GetItemData(selected)) ==
                                             map.GetEnumeration("Mode");
        }
        return true;
    }

    CMemoryNodeMap map;
    Tesmar::CSimpleCameraDevice device{&map, "Cam"};
    CHostedControl control;
};

}  // namespace

TEST_F(ThreadStressTest, WorkerWritesWhileTheTreeIsRebuiltAndEditedAndEveryRowEndsOnItsNodesValue)
{
    const CUser user(control);
    std::atomic<bool> done(false);
    std::atomic<bool> rebuilt(false);
    // The worker writes at least its 100,000 values, and goes on until the last rebuild, so that every rebuild
    // meets its writes.
    std::thread worker([&] {
        for (int index = 0; index < kWrites || !rebuilt; ++index)
        {
            try
            {
                Write(index);
            }
            catch (const GenICam::GenericException&)
            {
                // A node the user made refuse a value: the next write goes on.
            }
        }
        done = true;
    });

    for (int rebuild = 0; rebuild < kRebuilds; ++rebuild)
    {
        ASSERT_EQ(S_OK, control->SetDevice(&device));
        PumpWaitingMessages();
        const std::vector<COptionTreeItem*> rows = AllRows(control.Tree());
        // Row 0 is the device; the user works one feature row after each rebuild, every kind in turn.
        user.Exercise(rows[1 + rebuild % (rows.size() - 1)], rebuild);
        SetFocus(control.RowWindow());
        PumpWaitingMessages();
    }
    rebuilt = true;
    user.Paint();

    const bool finished = PumpMessagesUntil([&] { return done.load(); }, kSettleMilliseconds * 6);
    if (finished)
        worker.join();
    else
        worker.detach();
    ASSERT_TRUE(finished) << "the worker did not finish";
    EXPECT_TRUE(PumpMessagesUntil([&] { return EveryRowShowsItsNode(); }, kSettleMilliseconds));
    for (COptionTreeItem* row : AllRows(control.Tree()))
        EXPECT_TRUE(ShowsItsNode(row)) << Narrow(row->GetLabel());
    EXPECT_GE(map.GetCallCount("Fire", ENodeOperation::Execute), kWrites / 7);
}

// A user who does a few thousand random things to a control over the simulated camera, whose rows are of every
// kind and whose nodes depend on each other: clicks, double clicks, drags, wheel turns and keys through the
// system's input queue, splitter drags, resizes, visibility levels, the control's window hidden and shown, and
// the device cleared and set again, some of that from inside the tree's notifications. Meanwhile a worker
// changes nodes now and then. Freed memory is poisoned, and every heap of the process is checked as the user
// goes on. It passes when nothing crashed or hung and every row shows its node's value at the end.
//
// Each run prints its seed; KD_RANDOM_USER_SEED=<seed> in the environment replays that run's user. The worker
// makes the same changes in the same order, though not at the same moments.
#include <gtest/gtest.h>

#include "CAccessFaultWatch.h"
#include "COptionTreeItemButton.h"
#include "COptionTreeItemCheckBox.h"
#include "COptionTreeItemComboBox.h"
#include "COptionTreeItemEdit.h"
#include "COptionTreeItemFloatEdit.h"
#include "COptionTreeItemSlider.h"
#include "COptionTreeItemStatic.h"
#include "COptionTreeRefreshMarshaller.h"
#include "SimulatedCamera.h"
#include "StressHost.h"
#include "TestProgress.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace GenApi;

namespace
{

const char kSeedVariable[] = "KD_RANDOM_USER_SEED";
const int kActions = 2500;
const int kHeapCheckInterval = 100;   // actions between two checks of every heap
const DWORD kHangMilliseconds = 20000;  // an action taking longer counts as a hang
const DWORD kSettleMilliseconds = 10000;
const int kWorkerPauseMilliseconds = 25;
const int kHostWidth = 640;
const int kHostHeight = 960;
const int kSmallestSide = 60;
const int kExpandBoxX = COptionTreeItem::kExpandBoxLeft + COptionTreeItem::kExpandBoxHitSize / 2;
const int kRowHeight = COptionTreeItem::kDefaultRowHeight;
const int kValueLeftPart = 60;  // a slider's text and step buttons, a check box and its text
const int kBesideDoubleClick = 6;  // pixels: a second click this far off the first is a click of its own
const DWORD kGuru = 2;
const UINT kKeys[] = {VK_UP,  VK_DOWN, VK_LEFT, VK_RIGHT, VK_HOME, VK_END, VK_PRIOR, VK_NEXT, VK_TAB, VK_RETURN,
                      VK_SPACE, VK_ESCAPE, VK_BACK, VK_DELETE, '0', '1', '5', '9', VK_OEM_PERIOD, VK_OEM_COMMA};

unsigned SeedOfThisRun()
{
    const char* given = std::getenv(kSeedVariable);
    if (given && *given)
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    return std::random_device{}();
}

// Every heap of the process is sound.
bool HeapsAreSound()
{
    std::vector<HANDLE> heaps(GetProcessHeaps(0, nullptr));
    heaps.resize(GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data()));
    for (HANDLE heap : heaps)
    {
        if (!HeapValidate(heap, 0, nullptr))
            return false;
    }
    return true;
}

std::wstring WindowText(HWND window)
{
    const int length = GetWindowTextLengthW(window);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    GetWindowTextW(window, &text[0], length + 1);
    text.resize(static_cast<size_t>(length));
    return text;
}

std::wstring Wide(const GenICam::gcstring& text)
{
    return std::wstring(CString(text.c_str()).GetString());
}

// Ends the process with the seed and the action when the window thread stops moving on.
class CHangWatch
{
public:
    explicit CHangWatch(unsigned seed) : m_seed(seed), m_thread([this] { Watch(); }) {}
    ~CHangWatch()
    {
        m_stop = true;
        m_thread.join();
    }

    void Reached(int action)
    {
        m_action = action;
        m_moved = GetTickCount();
    }

private:
    void Watch()
    {
        while (!m_stop)
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (GetTickCount() - m_moved > kHangMilliseconds)
            {
                std::fprintf(stderr, "random user hung at action %d; replay with %s=%u\n", m_action.load(),
                             kSeedVariable, m_seed);
                std::fflush(stderr);
                ExitProcess(1);
            }
        }
    }

    const unsigned m_seed;
    std::atomic<int> m_action{0};
    std::atomic<DWORD> m_moved{GetTickCount()};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

// The camera's changes of its own on a thread of their own, now and then, until it goes.
class CCameraWorker
{
public:
    template <class TChange>
    CCameraWorker(unsigned seed, TChange change)
        : m_thread([this, seed, change] {
              std::mt19937 changes(seed);
              for (int step = 0; !m_stop; ++step)
              {
                  change(changes, step);
                  std::this_thread::sleep_for(std::chrono::milliseconds(kWorkerPauseMilliseconds));
              }
          })
    {
    }
    ~CCameraWorker() { Stop(); }

    void Stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

class RandomUserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(S_OK, control.AttachTo(SharedHost().GetHwnd()));
        ASSERT_EQ(S_OK, control->SetWindowSize(kHostWidth, kHostHeight));
        ASSERT_EQ(S_OK, control->SetVisibility(kGuru));
        ASSERT_EQ(S_OK, control->SetDevice(camera.GetDevice()));
        CollectNodes("Root");
        SharedHost().SetHandler([this](const NMOPTIONTREE&) -> LRESULT {
            AnswerInside();
            return 0;
        });
    }

    void TearDown() override { SharedHost().SetHandler(nullptr); }

    // Display name to node, for every feature below the category.
    void CollectNodes(const char* category)
    {
        value_vector features;
        CCategoryPtr(map.GetNode(category))->GetFeatures(features);
        for (IValue* feature : features)
        {
            INode* node = feature ? feature->GetNode() : nullptr;
            if (!node)
                continue;
            nodes[node->GetDisplayName().c_str()] = node;
            if (dynamic_cast<ICategory*>(node))
                CollectNodes(node->GetName().c_str());
        }
    }

    int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(user); }
    bool Chance(int percent) { return Pick(100) < percent; }

    // A point in the row window, mostly on a row on screen: its expand box, its label, the left of its value
    // column (a slider's step buttons, a check box) or anywhere in it; now and then anywhere at all.
    POINT SomePoint()
    {
        RECT client = {};
        GetClientRect(control.RowWindow(), &client);
        const int width = std::max(1, static_cast<int>(client.right));
        const int height = std::max(1, static_cast<int>(client.bottom));
        const POINT place = control.Tree().GetSplitterAndScroll();
        const int splitter = static_cast<int>(place.x);
        const int scroll = static_cast<int>(place.y);
        std::vector<int> tops;
        for (COptionTreeItem* row : AllRows(control.Tree()))
        {
            const int top = static_cast<int>(row->GetLocation()->y) - scroll;
            if (control.Tree().IsInVisibleList(row) && top >= 0 && top + kRowHeight <= height)
                tops.push_back(top);
        }
        const int y = tops.empty() || Chance(10) ? Pick(height)
                                                 : tops[static_cast<size_t>(Pick(static_cast<int>(tops.size())))] +
                                                       Pick(kRowHeight);
        const int valueLeft = std::min(width - 1, splitter + COptionTreeItem::kValueIndent);
        switch (Pick(5))
        {
        case 0:
            return POINT{kExpandBoxX, y};
        case 1:
            return POINT{std::max(1, splitter / 2), y};
        case 2:
            return POINT{std::min(width - 1, valueLeft + Pick(kValueLeftPart)), y};
        case 3:
            return POINT{std::min(width - 1, valueLeft + Pick(std::max(1, width - valueLeft))), y};
        default:
            return POINT{Pick(width), y};
        }
    }

    // Kept in the row window's client area: a press held on its scroll bar would start the system's own loop,
    // which returns only at a release that this thread would never send.
    POINT InsideRows(POINT at) const
    {
        RECT client = {};
        GetClientRect(control.RowWindow(), &client);
        return POINT{std::max(0L, std::min(at.x, client.right - 1)), std::max(0L, std::min(at.y, client.bottom - 1))};
    }

    void Click(POINT at, int times)
    {
        for (int click = 0; click < times; ++click)
            RealClickAt(control.RowWindow(), at, [] { return true; });
    }

    // A click that selects a row or opens its editor, and a second gesture on what that showed there: a click,
    // a drag or a wheel turn, far enough off the first click not to make a double click of it.
    void ClickAndWorkThere()
    {
        const POINT first = SomePoint();
        Click(first, 1);
        PumpWaitingMessages();
        const POINT there = {first.x + kBesideDoubleClick * (Chance(50) ? 1 : -1), first.y};
        switch (Pick(3))
        {
        case 0:
            Click(there, 1);
            break;
        case 1:
            Drag(there, 1 + Pick(3));
            break;
        default:
            RealMouseEvent(control.RowWindow(), there, MOUSEEVENTF_WHEEL, [] { return true; },
                           static_cast<short>(Chance(50) ? WHEEL_DELTA : -WHEEL_DELTA));
            break;
        }
    }

    void Drag(POINT from, int moves)
    {
        const HWND rows = control.RowWindow();
        RealMouseEvent(rows, InsideRows(from), MOUSEEVENTF_LEFTDOWN, [] { return true; });
        for (int move = 0; move < moves; ++move)
            RealMouseEvent(rows, SomePoint(), MOUSEEVENTF_MOVE, [] { return true; });
        RealMouseEvent(rows, SomePoint(), MOUSEEVENTF_LEFTUP, [] { return true; });
    }

    void DragSplitter()
    {
        const POINT from = {control.Tree().GetSplitterPos(), Pick(kHostHeight / 2)};
        Drag(from, 1 + Pick(3));
    }

    void TurnWheel()
    {
        const short notches = static_cast<short>(Pick(5) - 2);
        RealMouseEvent(control.RowWindow(), SomePoint(), MOUSEEVENTF_WHEEL, [] { return true; },
                       static_cast<short>(notches * WHEEL_DELTA + (Chance(20) ? WHEEL_DELTA / 2 : 0)));
    }

    void Resize()
    {
        control->SetWindowSize(kSmallestSide + Pick(kHostWidth - kSmallestSide),
                               kSmallestSide + Pick(kHostHeight - kSmallestSide));
    }

    // What a host does to the control: a visibility level, the device cleared or set, its window hidden or
    // shown, or the same call armed for the next notification of the tree.
    void HostCall()
    {
        switch (Pick(4))
        {
        case 0:
            control->SetVisibility(static_cast<DWORD>(Pick(3)));
            break;
        case 1:
            control->SetDevice(Chance(30) ? nullptr : camera.GetDevice());
            break;
        case 2:
            ShowWindow(control.TreeWindow(), IsWindowVisible(control.TreeWindow()) ? SW_HIDE : SW_SHOW);
            break;
        default:
            armedInside = 1 + Pick(3);
            armedLevel = static_cast<DWORD>(Pick(3));
            break;
        }
    }

    // Inside a notification: the call a host makes there, once.
    void AnswerInside()
    {
        const int call = armedInside;
        armedInside = 0;
        if (call == 1)
            control->SetDevice(nullptr);
        else if (call == 2)
            control->SetDevice(camera.GetDevice());
        else if (call == 3)
            control->SetVisibility(armedLevel);
    }

    // Digits, maybe with a decimal point, and Enter: what a user types into an open field.
    void TypeNumber()
    {
        const int digits = 1 + Pick(4);
        for (int digit = 0; digit < digits; ++digit)
            RealKeyPress(Chance(15) ? VK_OEM_PERIOD : '0' + Pick(10));
        RealKeyPress(VK_RETURN);
    }

    // A click on the expand box of a category on screen, which opens or closes it.
    void ToggleCategory()
    {
        const int scroll = static_cast<int>(control.Tree().GetSplitterAndScroll().y);
        std::vector<int> tops;
        for (COptionTreeItem* row : AllRows(control.Tree()))
        {
            if (row->GetFirstChild() && control.Tree().IsInVisibleList(row))
                tops.push_back(static_cast<int>(row->GetLocation()->y) - scroll);
        }
        if (!tops.empty())
            Click(POINT{kExpandBoxX, tops[static_cast<size_t>(Pick(static_cast<int>(tops.size())))] + kRowHeight / 2}, 1);
    }

    void Act()
    {
        const int kind = Pick(100);
        if (kind < 6)
            ToggleCategory();
        else if (kind < 25)
            Click(SomePoint(), 1);
        else if (kind < 40)
            ClickAndWorkThere();
        else if (kind < 44)
            Click(SomePoint(), 2);
        else if (kind < 52)
            Drag(SomePoint(), 1 + Pick(4));
        else if (kind < 56)
            DragSplitter();
        else if (kind < 66)
            TurnWheel();
        else if (kind < 80)
            RealKeyPress(kKeys[Pick(static_cast<int>(sizeof(kKeys) / sizeof(kKeys[0])))]);
        else if (kind < 88)
            TypeNumber();
        else if (kind < 93)
            Resize();
        else if (kind < 95)
            HostCall();
        else
            PumpMessagesFor(static_cast<DWORD>(Pick(40)));
        PumpWaitingMessages();
    }

    // A change the camera makes on its own, from the worker's thread.
    void ChangeNodes(std::mt19937& worker, int step)
    {
        try
        {
            switch (worker() % 6)
            {
            case 0:
                map.SetFloat("DeviceTemperature", 35.0 + step % 20);
                break;
            case 1:
                CIntegerPtr(map.GetNode("Width"))->SetValue(64 + 16 * static_cast<int64_t>(worker() % 60));
                break;
            case 2:
                CEnumerationPtr(map.GetNode("ExposureAuto"))->SetIntValue(static_cast<int64_t>(worker() % 3));
                break;
            case 3:
                CEnumerationPtr(map.GetNode("TriggerMode"))->SetIntValue(static_cast<int64_t>(worker() % 2));
                break;
            case 4:
                CCommandPtr(map.GetNode(worker() % 2 ? "AcquisitionStart" : "AcquisitionStop"))->Execute();
                break;
            default:
                map.SetString("DeviceUserID", ("Line " + std::to_string(step)).c_str());
                break;
            }
        }
        catch (const GenICam::GenericException&)
        {
            // Refused in the state the user left: the next change goes on.
        }
    }

    void CommitOpenFields()
    {
        for (COptionTreeItem* row : AllRows(control.Tree()))
        {
            if (!control.Tree().ContainsItem(row))
                continue;
            auto* editor = dynamic_cast<COptionTreeEditorItem*>(row);
            if (!editor || !editor->HasEditorFocus())
                continue;
            SetFocus(EditorWindow(row));
            SetFocus(control.RowWindow());
            PumpWaitingMessages();
        }
    }

    bool EveryRowShowsItsNode()
    {
        for (COptionTreeItem* row : AllRows(control.Tree()))
        {
            if (!ShowsItsNode(row))
                return false;
        }
        return true;
    }

    bool ShowsItsNode(COptionTreeItem* row)
    {
        const auto found = nodes.find(Narrow(row->GetLabel()));
        if (found == nodes.end())
            return true;  // the device row and the categories
        INode* node = found->second;
        const EAccessMode mode = node->GetAccessMode();
        if (mode != RO && mode != RW)
            return true;  // nothing to show that could be read
        if (auto* text = dynamic_cast<COptionTreeItemStatic*>(row))
            return std::wstring(text->GetValueText().GetString()) == Wide(CStringPtr(node)->GetValue());
        if (auto* edit = dynamic_cast<COptionTreeItemEdit*>(row))
            return WindowText(EditorWindow(edit)) == std::to_wstring(CIntegerPtr(node)->GetValue());
        if (auto* real = dynamic_cast<COptionTreeItemFloatEdit*>(row))
            return WindowText(EditorWindow(real)) == Wide(CFloatPtr(node)->ToString());
        if (auto* slider = dynamic_cast<COptionTreeItemSlider*>(row))
            return slider->GetValue() == CIntegerPtr(node)->GetValue();
        if (auto* check = dynamic_cast<COptionTreeItemCheckBox*>(row))
            return (check->GetCheck() != FALSE) == CBooleanPtr(node)->GetValue();
        if (auto* list = dynamic_cast<COptionTreeItemComboBox*>(row))
        {
            const int selected = list->GetCurSel();
            return selected != CB_ERR &&
                   static_cast<int64_t>(list->GetItemData(selected)) == CEnumerationPtr(node)->GetIntValue();
        }
        if (auto* button = dynamic_cast<COptionTreeItemButton*>(row))
            return std::wstring(button->GetCaption().GetString()) == Wide(node->GetDisplayName());
        return true;
    }

    CSimulatedCamera camera;
    CMemoryNodeMap& map = camera.GetNodeMap();
    CHostedControl control;
    std::map<std::string, INode*> nodes;
    std::mt19937 user;
    int armedInside = 0;  // the host call armed for the next notification, 0 for none
    DWORD armedLevel = 0;
};

}  // namespace

TEST_F(RandomUserTest, ThousandsOfRandomActionsLeaveNothingBrokenAndEveryRowOnItsNodesValue)
{
    const unsigned seed = SeedOfThisRun();
    std::printf("random user seed %u (replay: %s=%u)\n", seed, kSeedVariable, seed);
    std::fflush(stdout);
    SCOPED_TRACE("replay with " + std::string(kSeedVariable) + "=" + std::to_string(seed));
    RecordProperty("seed", std::to_string(seed));
    user.seed(seed);
    SetForegroundWindow(SharedHost().GetHwnd());
    const CAccessFaultWatch faults;
    CHangWatch hang(seed);

    CTestProgress progress("random user, seed " + std::to_string(seed), "action", kActions);
    CCameraWorker worker(seed, [this](std::mt19937& changes, int step) { ChangeNodes(changes, step); });
    for (int action = 0; action < kActions; ++action)
    {
        hang.Reached(action);
        progress.Reached(action + 1);
        Act();
        if (action % kHeapCheckInterval == 0)
        {
            ASSERT_TRUE(HeapsAreSound()) << "a heap was damaged by action " << action;
        }
    }
    worker.Stop();

    // The user leaves the control shown, with its device, and commits every field left open: it takes the focus
    // again, and the focus moves on inside the tree.
    armedInside = 0;
    hang.Reached(kActions);
    ShowWindow(control.TreeWindow(), SW_SHOW);
    control->SetWindowSize(kHostWidth, kHostHeight);
    if (AllRows(control.Tree()).empty())
        control->SetDevice(camera.GetDevice());
    PumpWaitingMessages();
    CommitOpenFields();
    EXPECT_TRUE(PumpMessagesUntil([] { return COptionTreeRefreshMarshaller::GetPendingCount() == 0; },
                                  kSettleMilliseconds));
    hang.Reached(kActions);
    EXPECT_TRUE(PumpMessagesUntil([this] { return EveryRowShowsItsNode(); }, kSettleMilliseconds));
    for (COptionTreeItem* row : AllRows(control.Tree()))
        EXPECT_TRUE(ShowsItsNode(row)) << Narrow(row->GetLabel());
    EXPECT_EQ(faults.GetFaults(), 0) << "a fault was swallowed inside a window procedure";
    EXPECT_TRUE(HeapsAreSound());
}

// Slider rows driven by real messages: the window, selection, drag, step buttons, auto-repeat, wheel, refreshes.
#include "CAccessFaultWatch.h"
#include "COptionTreeItemEdit.h"
#include "CPixelCanvas.h"
#include "CSliderFixture.h"
#include "TestInput.h"

#include <GenApi/MemberNodeCallback.h>

#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace
{
// A test tree is filled with slider rows bound to the integer node "Width", and mouse, timer and
// wheel input is then checked against three things: the node's value, the count of write attempts
// and the slider's own cached copy. Input comes in two ways: Press, Move, Release and Tick act at
// once under a clock the test sets, while the RealMouseEvent cases pump the message loop and let
// the timer run. Since the write count adds up over a test, it is reset after the setup and before
// the action under test. The node map outlives the rows, so tests that loop over cases put its
// value, range or faults back before the next case.
class SliderInput : public CSliderFixture
{
protected:
    // The slider's range becomes [0, line length] with increment 1, so that a drag offset is the value itself.
    void MakeOffsetsValues(const CTestSlider* slider)
    {
        // The minimum is left alone, so offsets equal values just as long as the node still starts
        // at 0: offset 37 gives 0 + 37 * length / length = 37. The increment must be 1, or the
        // results would snap to a coarser grid.
        m_map.SetIntegerInc("Width", 1);
        m_map.SetIntegerMax("Width", LineLength(slider));
    }

    // Reads the slider's own style bit. IsWindowVisible would also ask the parents, and so would
    // mix the row's state with that of the tree around it.
    static bool IsShown(const CTestSlider* slider) { return (slider->GetStyle() & WS_VISIBLE) != 0; }
    // Asking stops the timer: KillTimer succeeds only if the timer existed, so a second call
    // returns false. Some tests call this purely to silence the real timer and then send ticks by
    // hand.
    static bool TimerWasRunning(const CTestSlider* slider)
    {
        return ::KillTimer(slider->GetSafeHwnd(), COptionTreeItemSlider::kRepeatTimerId) != FALSE;
    }

    // What the shown slider window has on the screen is what it draws into a bitmap made for the window.
    static bool WindowShowsItsPicture(CTestSlider* slider)
    {
        CRect client;
        slider->GetClientRect(&client);
        CPixelCanvas screen(client.Width(), client.Height());
        CPixelCanvas drawn(client.Width(), client.Height());
        // The screen is copied before DrawSlider runs, so that the comparison sees what earlier
        // painting left there and nothing this helper caused.
        screen.CopyFrom(slider->GetSafeHwnd(), POINT{0, 0});
        const HDC window = ::GetDC(slider->GetSafeHwnd());
        CDC memory;
        memory.Attach(::CreateCompatibleDC(window));
        // Made compatible with the window's DC, not with the memory DC: a new memory DC holds a
        // one-pixel monochrome bitmap, and a bitmap matched to it would lose the colours and never
        // equal the screen.
        const HBITMAP bitmap = ::CreateCompatibleBitmap(window, client.Width(), client.Height());
        // The DC's first bitmap is kept to be selected back at the end, because a bitmap can't be
        // deleted while a DC still has it selected.
        const HGDIOBJ before = ::SelectObject(memory.GetSafeHdc(), bitmap);
        slider->DrawSlider(&memory, client);
        ::BitBlt(drawn.GetDC()->GetSafeHdc(), 0, 0, client.Width(), client.Height(), memory.GetSafeHdc(), 0, 0,
                 SRCCOPY);
        ::SelectObject(memory.GetSafeHdc(), before);
        ::DeleteObject(bitmap);
        ::DeleteDC(memory.Detach());
        ::ReleaseDC(slider->GetSafeHwnd(), window);
        return screen.HasSamePixels(drawn);
    }
};

// A host's own node callback, which deletes the slider's row, or every row, the first time the node changes,
// and may then raise a GenICam exception out of the write.
class CDeletingHost
{
public:
    // Registers for changes of the node at once, so the very next write to the node can delete
    // rows. The tree, the row and the node are borrowed and must be alive when that write comes.
    CDeletingHost(COptionTree& tree, COptionTreeItem* row, bool everyRow, bool raises, GenApi::INode* node)
        : m_tree(tree), m_row(row), m_everyRow(everyRow), m_raises(raises), m_node(node)
    {
        // With cbPostInsideLock the callback runs after the value has changed but still within the
        // write call, which puts the deletion in the middle of the slider's own message handler.
        m_handle = node->RegisterCallback(
            GenApi::make_MemberNodeCallback(node, *this, &CDeletingHost::OnChanged, GenApi::cbPostInsideLock));
    }
    // The node holds a callback bound to this object, so it has to be withdrawn before the object
    // goes; otherwise the next change would call into freed memory.
    ~CDeletingHost() { m_node->DeregisterCallback(m_handle); }

    // Acts on the first change and ignores the later ones, for the exception as well as for the
    // deletion.
    void OnChanged(GenApi::INode*)
    {
        if (m_done)
            return;
        // Set before the deletion, so that a change arriving during or after it can't delete the
        // same row twice.
        m_done = true;
        if (m_everyRow)
            m_tree.DeleteAllItems();
        else
            m_tree.DeleteItem(m_row);
        // Thrown once the row is gone, so the slider's error handling runs at a time when the
        // slider itself no longer exists.
        if (m_raises)
            throw GenICam::RuntimeException("refused by the host");
    }

    bool HasDeleted() const { return m_done; }

private:
    COptionTree& m_tree;
    // Dangles after the first change; m_done keeps it from being used again.
    COptionTreeItem* m_row;
    bool m_everyRow;
    bool m_raises;
    GenApi::INode* m_node;
    GenApi::CallbackHandleType m_handle = 0;
    bool m_done = false;
};
}  // namespace

// Creation must not disturb the user: the window exists from the start but stays hidden until its
// row is selected, and the focus set just before AddSlider must still be in place afterwards.
TEST_F(SliderInput, CreateItemMakesAHiddenWindowOverTheValueColumnAndLeavesTheFocusWhereItWas)
{
    // An edit row on the same node serves as the yardstick for the slider's rectangle further
    // down.
    COptionTreeItemEdit* edit = m_host->Insert(new COptionTreeItemEdit(GenApi::CIntegerPtr(m_map.GetNode("Width"))));
    edit->CreateItem(0, 0);
    ::SetFocus(m_host->RowWindow());
    CTestSlider* slider = AddSlider();
    const HWND window = slider->GetSafeHwnd();

    ASSERT_TRUE(::IsWindow(window));
    EXPECT_EQ(::GetParent(window), m_host->RowWindow());
    EXPECT_EQ(static_cast<UINT>(::GetDlgCtrlID(window)), slider->GetControlId());
    // The whole style word is compared, so an extra bit such as WS_VISIBLE or WS_TABSTOP fails the
    // test too.
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(window, GWL_STYLE)),
              static_cast<DWORD>(WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    // Without CS_DBLCLKS Windows would send a second WM_LBUTTONDOWN in place of WM_LBUTTONDBLCLK,
    // and the quick second click would count as a new press.
    EXPECT_EQ(::GetClassLongW(window, GCL_STYLE) & CS_DBLCLKS, static_cast<DWORD>(CS_DBLCLKS));
    wchar_t text[16] = {};
    ::GetWindowTextW(window, text, 16);
    EXPECT_STREQ(text, L"Test");
    EXPECT_FALSE(::IsWindowVisible(window));
    EXPECT_EQ(::GetFocus(), m_host->RowWindow());
    // The edit field covers the whole value rectangle of its row; the slider keeps 2 pixels clear of the right.
    CRect editRect, sliderRect;
    edit->GetWindowRect(&editRect);
    slider->GetWindowRect(&sliderRect);
    EXPECT_EQ(sliderRect.left, editRect.left);
    EXPECT_EQ(sliderRect.Width(), editRect.Width() - 2);
    EXPECT_EQ(sliderRect.Height(), editRect.Height());
    EXPECT_STREQ(slider->GetRuntimeClass()->m_lpszClassName, "COptionTreeItemSlider");
    EXPECT_TRUE(slider->IsKindOf(RUNTIME_CLASS(CWnd)));

    // A second call is refused and keeps the first window, so the handle and control id stay
    // valid.
    EXPECT_FALSE(slider->CreateItem(0, 0));
    EXPECT_EQ(slider->GetSafeHwnd(), window);

    // This row was never inserted into a tree, so creation has to fail and leave no window behind.
    COptionTreeItemSlider loose(GenApi::CIntegerPtr(m_map.GetNode("Width")));
    EXPECT_FALSE(loose.CreateItem(0, 0));
    EXPECT_EQ(loose.GetSafeHwnd(), nullptr);
}

// Visibility and focus follow the selection. Before each step that concerns the focus it is parked
// on the outside window, so that both a focus taken and a focus left alone can be told apart from
// what was there before.
TEST_F(SliderInput, SelectingTheRowShowsAndFocusesTheSliderAndDeselectingHidesIt)
{
    CTestSlider* slider = AddSlider();
    CTestSlider* other = AddSlider();
    ::SetFocus(m_host->Outside());

    SelectRow(slider);
    EXPECT_TRUE(IsShown(slider));
    EXPECT_EQ(::GetFocus(), slider->GetSafeHwnd());
    EXPECT_FALSE(IsShown(other));

    SelectRow(other);
    EXPECT_FALSE(IsShown(slider));
    EXPECT_TRUE(IsShown(other));
    EXPECT_EQ(::GetFocus(), other->GetSafeHwnd());

    ::SetFocus(m_host->Outside());
    // The same call is made twice in this test: on a shown slider it takes the focus back, on a
    // hidden one it must do nothing.
    other->RepositionAfterCommit();
    EXPECT_EQ(::GetFocus(), other->GetSafeHwnd());

    ::SetFocus(m_host->Outside());
    m_host->Tree().SelectSubtree(nullptr, FALSE);
    EXPECT_FALSE(IsShown(other));
    EXPECT_EQ(::GetFocus(), m_host->Outside()) << "a deselection moves no focus";
    other->RepositionAfterCommit();
    EXPECT_EQ(::GetFocus(), m_host->Outside()) << "a hidden slider takes no focus";
}

// The press merely starts the drag and takes the capture; writing begins with the first move.
// Values come from the pointer's offset on the line, limited to its ends, and the release adds no
// write of its own.
TEST_F(SliderInput, DragWritesTheValueUnderThePointerAtEveryMove)
{
    CTestSlider* slider = AddSlider();
    SelectRow(slider);
    MakeOffsetsValues(slider);
    const int length = LineLength(slider);
    m_map.ResetCallCounts();

    Press(slider, DragPoint(20));
    EXPECT_EQ(slider->GetState(), COptionTreeItemSlider::kStateDragging);
    EXPECT_EQ(::GetCapture(), slider->GetSafeHwnd());
    EXPECT_EQ(Writes(), 0);

    struct Drag
    {
        int offset;
        int64_t value;
    };
    // The repeated 37 shows that an unchanged value is still written. The offsets -10 and length +
    // 50 lie off the line and give its end values, 0 and length.
    const Drag drags[] = {{37, 37}, {37, 37}, {-10, 0}, {length + 50, length}, {length / 2, length / 2}};
    int writes = 0;
    for (const Drag& drag : drags)
    {
        SCOPED_TRACE(drag.offset);
        Move(slider, DragPoint(drag.offset));
        EXPECT_EQ(Writes(), ++writes);  // also when the value did not change
        EXPECT_EQ(ValueOf(), drag.value);
        EXPECT_EQ(slider->GetValue(), drag.value);
    }
    // With increment 4, offset 39 snaps down to 9 * 4 = 36, so a new increment takes effect in the
    // middle of a drag.
    m_map.SetIntegerInc("Width", 4);
    Move(slider, DragPoint(39));
    EXPECT_EQ(ValueOf(), 36);

    // Released at another offset than the last move: 36 must survive, since the release does not
    // read the pointer's place as a value.
    Release(slider, DragPoint(60));
    EXPECT_EQ(slider->GetState(), COptionTreeItemSlider::kStateIdle);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(ValueOf(), 36);
    // A move after the release finds the slider idle and must leave the node alone.
    Move(slider, DragPoint(10));
    EXPECT_EQ(ValueOf(), 36);
}

// The same point is used throughout: the press leaves the start value, and the first move there
// gives the minimum.
TEST_F(SliderInput, PressOnTheValueTextStartsADragFromTheMinimum)
{
    CTestSlider* slider = AddSlider();
    SelectRow(slider);
    Press(slider, kValueText);
    EXPECT_EQ(slider->GetState(), COptionTreeItemSlider::kStateDragging);
    EXPECT_EQ(ValueOf(), kStart);
    Move(slider, kValueText);
    EXPECT_EQ(ValueOf(), 0);
    Release(slider, kValueText);
}

// Two sources of writes are kept apart by count: the repeat ticks, which add nothing in the first
// half second, and the release, which adds the one increment of a click.
TEST_F(SliderInput, ClickOnAStepButtonWritesOneIncrementAtTheRelease)
{
    CTestSlider* slider = AddSlider();
    SelectRow(slider);
    m_map.ResetCallCounts();
    // Ticks are measured from the time of the press, so the times below are 100, 200, 300 and 499
    // ms into the hold.
    slider->now = 1000;

    Press(slider, kUpButton);
    EXPECT_EQ(slider->GetState(), COptionTreeItemSlider::kStateUpHeld);
    EXPECT_EQ(::GetCapture(), slider->GetSafeHwnd());
    EXPECT_TRUE(TimerWasRunning(slider));  // stopped here, so that only the ticks below arrive
    for (DWORD now : {1100u, 1200u, 1300u, 1499u})
        Tick(slider, now);
    EXPECT_EQ(Writes(), 4);  // each tick within 500 ms writes the value back unchanged
    EXPECT_EQ(ValueOf(), kStart);
    Release(slider, kUpButton);
    EXPECT_EQ(ValueOf(), kStart + kIncrement);
    EXPECT_EQ(Writes(), 5);
    EXPECT_EQ(slider->GetState(), COptionTreeItemSlider::kStateIdle);
    EXPECT_EQ(::GetCapture(), nullptr);

    Press(slider, kDownButton);
    EXPECT_EQ(slider->GetState(), COptionTreeItemSlider::kStateDownHeld);
    Release(slider, kDownButton);
    // The timer was not stopped by hand after this second press, so finding none proves that the
    // release ended it.
    EXPECT_FALSE(TimerWasRunning(slider));
    EXPECT_EQ(ValueOf(), kStart);
}

TEST_F(SliderInput, HeldStepButtonRepeatsFasterEachSecondAndTheReleaseStepsOnlyOverIt)
{
    struct Hold
    {
        const char* name;
        POINT button;
        POINT release;
        int64_t increments;
    };
    // Ticks at 400 (none), 500 (one), 1499 (one), 1500 (two) and 2500 ms (three) add seven increments.
    const Hold holds[] = {
        {"UpReleasedOverIt", kUpButton, kUpButton, 8},
        {"UpReleasedOnTheOtherButton", kUpButton, kDownButton, 7},
        {"UpReleasedOnTheTrack", kUpButton, DragPoint(30), 7},
        {"DownReleasedOverIt", kDownButton, kDownButton, -8},
        {"DownReleasedOnTheText", kDownButton, kValueText, -7},
    };
    CTestSlider* slider = AddSlider();
    SelectRow(slider);
    for (const Hold& hold : holds)
    {
        SCOPED_TRACE(hold.name);
        // Far enough from both ends for eight increments either way; closer in, the clamp would
        // hide a wrong count.
        m_map.SetInteger("Width", 400);
        // The elapsed time has to be an unsigned 32-bit difference: 400 ms after 0xFFFFFF00 the
        // clock reads 144, and 144 - 0xFFFFFF00 wraps back to 400.
        slider->now = 0xFFFFFF00u;  // the clock wraps while the button is held
        Press(slider, hold.button);
        // Called for its side effect: the real timer must not add ticks to the five sent here.
        TimerWasRunning(slider);
        for (DWORD elapsed : {400u, 500u, 1499u, 1500u, 2500u})
            Tick(slider, 0xFFFFFF00u + elapsed);
        Release(slider, hold.release);
        // The ticks add 0 + 1 + 1 + 2 + 3 = 7 increments, and a release over the pressed button
        // adds one more. Released elsewhere, the hold keeps its 7 but gains no click.
        EXPECT_EQ(ValueOf(), 400 + hold.increments * kIncrement);
        EXPECT_EQ(slider->GetValue(), ValueOf());
    }
}

// Both ways of stepping are tried at both ends. A tick 3000 ms after the press asks for three
// increments, and the release asks for one; each must stop at the limit.
TEST_F(SliderInput, StepsStopAtTheEndsOfTheRange)
{
    struct End
    {
        int64_t start;
        POINT button;
        int64_t result;
    };
    const End ends[] = {{kMaximum - 2, kUpButton, kMaximum}, {kMaximum, kUpButton, kMaximum}, {2, kDownButton, 0},
                        {0, kDownButton, 0}};
    CTestSlider* slider = AddSlider();
    SelectRow(slider);
    for (const End& end : ends)
    {
        SCOPED_TRACE(end.start);
        m_map.SetInteger("Width", end.start);
        slider->now = 0;
        Press(slider, end.button);
        Tick(slider, 3000);
        EXPECT_EQ(ValueOf(), end.result);
        // Put back so that the release starts from the same value as the tick did, instead of from
        // the end already reached.
        m_map.SetInteger("Width", end.start);
        Release(slider, end.button);
        EXPECT_EQ(ValueOf(), end.result);
    }
}

// A turn makes one write however many notches it holds, and partial notches add up across
// messages.
TEST_F(SliderInput, WheelStepsTheNodeAsAStepButtonDoesAndTheSliderShowsTheNodesValue)
{
    struct Turn
    {
        const char* name;
        std::function<void()> arrange;
        std::vector<short> deltas;
        int64_t value;
        int writes;
    };
    // The last two rows differ in who says no: a writable node that fails counts one attempt,
    // while a read-only node is not written to at all. In both the slider must show the start
    // value afterwards.
    const Turn turns[] = {
        {"a notch away from the user", nullptr, {WHEEL_DELTA}, kStart + kIncrement, 1},
        {"a notch toward the user", nullptr, {-WHEEL_DELTA}, kStart - kIncrement, 1},
        {"three notches in one turn", nullptr, {3 * WHEEL_DELTA}, kStart + 3 * kIncrement, 1},
        {"two halves of a notch", nullptr, {WHEEL_DELTA / 2, WHEEL_DELTA / 2}, kStart + kIncrement, 1},
        {"up at the maximum", [this] { m_map.SetInteger("Width", kMaximum); }, {WHEEL_DELTA}, kMaximum, 1},
        {"down past the minimum", [this] { m_map.SetInteger("Width", 2); }, {-WHEEL_DELTA}, 0, 1},
        {"refused by the node", [this] { m_map.InjectFault("Width", GenApi::ENodeOperation::SetValue); },
         {WHEEL_DELTA}, kStart, 1},
        {"read-only node", [this] { m_map.SetAccessMode("Width", GenApi::RO); }, {WHEEL_DELTA}, kStart, 0},
    };
    CTestSlider* slider = AddSlider();
    SelectRow(slider);
    CRect client;
    slider->GetClientRect(&client);
    for (const Turn& turn : turns)
    {
        SCOPED_TRACE(turn.name);
        // Undoes the previous case before arranging this one. The counts are reset last, so that
        // they cover the wheel messages alone.
        m_map.ClearFaults();
        m_map.SetAccessMode("Width", GenApi::RW);
        m_map.SetInteger("Width", kStart);
        if (turn.arrange)
            turn.arrange();
        m_map.ResetCallCounts();

        for (const short delta : turn.deltas)
        {
            // Taken anew for every delta, because the total keeps growing within a turn.
            const int writes = Writes();
            RealMouseEvent(*slider, client.CenterPoint(), MOUSEEVENTF_WHEEL,
                           [&] { return Writes() != writes || turn.writes == 0; }, delta);
        }

        EXPECT_EQ(ValueOf(), turn.value);
        EXPECT_EQ(Writes(), turn.writes);
        EXPECT_EQ(slider->GetValue(), ValueOf());
        EXPECT_TRUE(WindowShowsItsPicture(slider));
    }
}

// A press can end without a button-up message. Whatever takes it away, the slider must go idle,
// stop its timer and ignore the rest of that press, yet still answer the next click normally.
TEST_F(SliderInput, PressThatLosesTheCaptureOrItsWindowWritesNoMoreAndALaterClickStepsOnce)
{
    // A way to take the press away, and the step that makes the slider usable again. Restoring
    // comes after the checks, so that it can't hide what the loss left behind.
    struct Loss
    {
        const char* name;
        std::function<void(CTestSlider*)> lose;
        std::function<void(CTestSlider*)> restore;
    };
    const Loss losses[] = {
        {"another window takes the capture", [this](CTestSlider*) { ::SetCapture(m_host->Outside()); },
         [](CTestSlider*) { ::ReleaseCapture(); }},
        {"the system cancels the press", [](CTestSlider* slider) { ::SendMessageW(*slider, WM_CANCELMODE, 0, 0); },
         [](CTestSlider*) {}},
        {"the slider is hidden", [](CTestSlider* slider) { ::ShowWindow(*slider, SW_HIDE); },
         [](CTestSlider* slider) { ::ShowWindow(*slider, SW_SHOW); }},
        {"the slider is disabled", [](CTestSlider* slider) { ::EnableWindow(*slider, FALSE); },
         [](CTestSlider* slider) { ::EnableWindow(*slider, TRUE); }},
        {"the tree is hidden", [this](CTestSlider*) { ::ShowWindow(m_host->Tree(), SW_HIDE); },
         [this](CTestSlider*) { ::ShowWindow(m_host->Tree(), SW_SHOW); }},
    };
    struct Press
    {
        const char* name;
        POINT at;
        int state;
    };
    // Each loss is tried on both kinds of press, since one writes from timer ticks and the other
    // from pointer moves.
    const Press presses[] = {
        {"held up button", kUpButton, COptionTreeItemSlider::kStateUpHeld},
        {"drag", DragPoint(30), COptionTreeItemSlider::kStateDragging},
    };
    CTestSlider* slider = AddSlider();
    for (const Loss& loss : losses)
    {
        for (const Press& press : presses)
        {
            SCOPED_TRACE(loss.name);
            SCOPED_TRACE(press.name);
            SelectRow(slider);
            m_map.SetInteger("Width", kStart);
            RealMouseEvent(*slider, press.at, MOUSEEVENTF_LEFTDOWN,
                           [&] { return slider->GetState() == press.state; });
            // Without a press in progress the loss would prove nothing, so the test stops here.
            ASSERT_EQ(slider->GetState(), press.state);
            // Ticks or moves before the loss may already have written; from here on not a single
            // write is allowed.
            m_map.ResetCallCounts();

            // Moved and released at once, where a press that went on would write.
            loss.lose(slider);
            // No effect is expected, so there is no condition to wait for. The pumping below gives
            // a surviving timer three periods in which to betray itself.
            RealMouseEvent(*slider, DragPoint(60), MOUSEEVENTF_MOVE, [] { return true; });
            RealMouseEvent(*slider, press.at, MOUSEEVENTF_LEFTUP, [] { return true; });
            PumpMessagesFor(3 * COptionTreeItemSlider::kRepeatPeriod);

            EXPECT_EQ(Writes(), 0) << "the lost press went on writing";
            EXPECT_EQ(slider->GetState(), COptionTreeItemSlider::kStateIdle);
            EXPECT_FALSE(TimerWasRunning(slider));

            // On the other button: a click where the last press was would be the second of a double click.
            loss.restore(slider);
            SelectRow(slider);
            m_map.SetInteger("Width", kStart);  // whatever the drag wrote before the loss
            m_map.ResetCallCounts();
            RealClickAt(*slider, kDownButton, [this] { return Writes() > 0; });
            // The wait above ends with the first write. Pumping on would reveal a second one, from
            // a timer that the click failed to stop.
            PumpMessagesFor(3 * COptionTreeItemSlider::kRepeatPeriod);
            EXPECT_EQ(ValueOf(), kStart - kIncrement);
            EXPECT_EQ(Writes(), 1);
            EXPECT_EQ(slider->GetState(), COptionTreeItemSlider::kStateIdle);
        }
    }
}

TEST_F(SliderInput, ReleasingAHeldStepButtonStopsTheRepeat)
{
    CTestSlider* slider = AddSlider();
    SelectRow(slider);
    for (const POINT button : {kUpButton, kDownButton})
    {
        SCOPED_TRACE(button.y);
        m_map.ResetCallCounts();
        // The press itself writes nothing, so the first write can only come from a tick and shows
        // that the timer runs.
        RealMouseEvent(*slider, button, MOUSEEVENTF_LEFTDOWN, [this] { return Writes() > 0; });
        ASSERT_GT(Writes(), 0) << "the held button's ticks write the value back";

        RealMouseEvent(*slider, button, MOUSEEVENTF_LEFTUP,
                       [slider] { return slider->GetState() == COptionTreeItemSlider::kStateIdle; });
        EXPECT_FALSE(TimerWasRunning(slider));
        // Counted after the release, which has made its own write; any later increase would be a
        // tick.
        const int writes = Writes();
        PumpMessagesFor(3 * COptionTreeItemSlider::kRepeatPeriod);
        EXPECT_EQ(Writes(), writes);
    }
}

// The second press of a double click arrives as WM_LBUTTONDBLCLK, sent directly here. It must not
// start a hold, so the release after it has nothing to finish and the first click's increment
// stands alone.
TEST_F(SliderInput, DoubleClickDoesNoStep)
{
    CTestSlider* slider = AddSlider();
    SelectRow(slider);
    m_map.ResetCallCounts();
    Press(slider, kUpButton);
    Release(slider, kUpButton);
    Send(slider, WM_LBUTTONDBLCLK, kUpButton, MK_LBUTTON);
    EXPECT_EQ(slider->GetState(), COptionTreeItemSlider::kStateIdle);
    Release(slider, kUpButton);
    EXPECT_EQ(ValueOf(), kStart + kIncrement);
    EXPECT_EQ(Writes(), 1);
    EXPECT_EQ(slider->GetState(), COptionTreeItemSlider::kStateIdle);
}

// The two kinds of input differ on a node that can't be written: steps check the access first and
// make no attempt, while a drag tries, fails and has to return to the node's value.
TEST_F(SliderInput, ReadOnlyNodeStepsNothingAndARefusedDragShowsTheNodeValueAgain)
{
    CTestSlider* slider = AddSlider();
    SelectRow(slider);
    // Pressed while the node is still writable, so that the access is lost in the middle of the
    // hold.
    Press(slider, kUpButton);
    EXPECT_EQ(slider->GetState(), COptionTreeItemSlider::kStateUpHeld);
    m_map.SetAccessMode("Width", GenApi::RO);  // while the button is held
    m_map.ResetCallCounts();
    Tick(slider, 600);
    Release(slider, kUpButton);
    EXPECT_EQ(Writes(), 0);

    Press(slider, DragPoint(10));
    Move(slider, DragPoint(10));
    EXPECT_EQ(Writes(), 1);  // the drag writes without asking, and the node refuses
    EXPECT_EQ(ValueOf(), kStart);
    EXPECT_EQ(slider->GetValue(), kStart);
    EXPECT_TRUE(WindowShowsItsPicture(slider));
    Release(slider, DragPoint(10));
}

// Shows the order by failing one read at a time: values read before the failure are new, those
// after it keep their old content, and a refresh cut short repaints nothing.
TEST_F(SliderInput, RefreshReadsMinimumMaximumValueAndIncrementInThatOrder)
{
    struct Fault
    {
        const char* name;
        GenApi::ENodeOperation operation;
        int64_t minimum;
        int64_t maximum;
        int64_t value;
        int64_t increment;
        bool repainted;
    };
    // For example, when the value can't be read, minimum 8 and maximum 800 have arrived but value
    // and increment are still kStart and kIncrement. The last row's fault lies on an operation
    // that the refresh does not depend on.
    const Fault faults[] = {
        {"MinimumFails", GenApi::ENodeOperation::GetMin, 0, kMaximum, kStart, kIncrement, false},
        {"MaximumFails", GenApi::ENodeOperation::GetMax, 8, kMaximum, kStart, kIncrement, false},
        {"ValueFails", GenApi::ENodeOperation::GetValue, 8, 800, kStart, kIncrement, false},
        {"IncrementFails", GenApi::ENodeOperation::GetInc, 8, 800, 100, kIncrement, false},
        {"NothingFails", GenApi::ENodeOperation::MapGetNode, 8, 800, 100, 2, true},
    };
    for (const Fault& fault : faults)
    {
        SCOPED_TRACE(fault.name);
        // A new slider for each fault, because the old content has to be the fixture's original
        // numbers.
        CTestSlider* slider = AddSlider();
        ::ValidateRect(m_host->RowWindow(), nullptr);
        // Set before the node changes, so that every refresh they set off stops at the same read.
        m_map.InjectFault("Width", fault.operation);
        m_map.SetIntegerMin("Width", 8);
        m_map.SetIntegerMax("Width", 800);
        m_map.SetInteger("Width", 100);
        m_map.SetIntegerInc("Width", 2);
        EXPECT_EQ(slider->GetMinimum(), fault.minimum);
        EXPECT_EQ(slider->GetMaximum(), fault.maximum);
        EXPECT_EQ(slider->GetValue(), fault.value);
        EXPECT_EQ(slider->GetIncrement(), fault.increment);
        EXPECT_EQ(::GetUpdateRect(m_host->RowWindow(), nullptr, FALSE) != FALSE, fault.repainted);

        // The slider is deleted before the node gets its numbers back, so it never sees them; the
        // next one then starts from the restored node.
        m_map.ClearFaults();
        m_host->Tree().DeleteItem(slider);
        m_map.SetIntegerMin("Width", 0);
        m_map.SetIntegerMax("Width", kMaximum);
        m_map.SetInteger("Width", kStart);
        m_map.SetIntegerInc("Width", kIncrement);
    }
}

TEST_F(SliderInput, NodeChangeRepaintsTheRowAndTheShownWindowAtOnce)
{
    CTestSlider* slider = AddSlider();
    SelectRow(slider);
    ::ValidateRect(m_host->RowWindow(), nullptr);

    // No messages are pumped from here to the checks. The parent's row may wait for its WM_PAINT,
    // but the slider's own window must have been painted within this call.
    m_map.SetInteger("Width", 100);

    EXPECT_TRUE(m_host->RowWillRepaint(m_host->RowRectOf(slider->GetSafeHwnd())));
    EXPECT_FALSE(::GetUpdateRect(slider->GetSafeHwnd(), nullptr, FALSE));  // painted already
    EXPECT_TRUE(WindowShowsItsPicture(slider));
    EXPECT_EQ(slider->GetValue(), 100);
}

TEST_F(SliderInput, ChangeOnAnotherThreadReachesTheSliderWhenItsThreadPumps)
{
    CTestSlider* slider = AddSlider();
    // Joining blocks this thread without pumping, so a refresh that waited for this thread to
    // answer would hang here. The change has to be queued instead, which is why the old value
    // still shows until PumpMessages.
    std::thread writer([this] { m_map.SetInteger("Width", 100); });
    writer.join();
    EXPECT_EQ(slider->GetValue(), kStart);
    PumpMessages();
    EXPECT_EQ(slider->GetValue(), 100);
}

// The handler that writes the node may return to a slider that has been freed. Each path that
// writes is tried with one row deleted, with all rows deleted and with an exception on top.
TEST_F(SliderInput, HostDeletingRowsInsideTheCallbackOfTheSlidersOwnWriteLeavesNothingRunning)
{
    enum class Action
    {
        Drag,
        StepRelease,
        Tick
    };
    struct Deletion
    {
        const char* name;
        Action action;
        bool everyRow;
        bool raises;
    };
    const Deletion deletions[] = {
        {"DragDeletesTheRow", Action::Drag, false, false},
        {"DragDeletesEveryRow", Action::Drag, true, false},
        {"DragDeletesTheRowAndRaises", Action::Drag, false, true},
        {"StepDeletesTheRow", Action::StepRelease, false, false},
        {"StepDeletesEveryRow", Action::StepRelease, true, false},
        {"StepDeletesTheRowAndRaises", Action::StepRelease, false, true},
        {"TickDeletesTheRow", Action::Tick, false, false},
        {"TickDeletesEveryRow", Action::Tick, true, false},
        {"TickDeletesEveryRowAndRaises", Action::Tick, true, true},
    };
    // Lives across the whole loop, so that a bad memory access in any case is counted.
    const CAccessFaultWatch faults;
    for (const Deletion& deletion : deletions)
    {
        SCOPED_TRACE(deletion.name);
        // Assigning make_unique directly would build the new host before the old one was
        // destroyed, hence the separate reset.
        m_host.reset();  // one host at a time holds the shared window
        m_host = std::make_unique<CItemTestHost>();
        CTestSlider* slider = AddSlider();
        SelectRow(slider);
        // Kept as a plain handle, because the slider pointer is dead once the message has been
        // handled. For the same reason the messages below go to the handle and not through the
        // slider.
        const HWND window = slider->GetSafeHwnd();
        const POINT at = deletion.action == Action::Drag ? DragPoint(10) : kUpButton;
        Press(slider, at);
        {
            // Created after the press and destroyed at the end of the block, so the callback
            // covers just the one message and is gone before the next host is built.
            CDeletingHost host(m_host->Tree(), slider, deletion.everyRow, deletion.raises, m_map.GetNode("Width"));
            const LPARAM point = MAKELPARAM(at.x, at.y);
            if (deletion.action == Action::Drag)
                ::SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, point);
            else if (deletion.action == Action::StepRelease)
                ::SendMessageW(window, WM_LBUTTONUP, 0, point);
            else
                ::SendMessageW(window, WM_TIMER, COptionTreeItemSlider::kRepeatTimerId, 0);
            // Proves that the message reached the node. This holds for the tick as well, which
            // writes the value back even when no step is due.
            EXPECT_TRUE(host.HasDeleted());
        }
        EXPECT_FALSE(::IsWindow(window));  // its timer and capture went with it
        EXPECT_EQ(::GetCapture(), nullptr);
        // Pumping and repainting give any message or pointer still aimed at the deleted rows the
        // chance to do its damage before the faults are counted.
        PumpMessages();
        m_host->Repaint();
        EXPECT_EQ(CAccessFaultWatch::GetFaults(), 0);
    }
}

/*
 * Drives the shared calls that move, show, focus and hide an inline editor, using a probe item in
 * a host window. SetUp repaints once and records where that paint put the hidden editor; later
 * positions are measured against this rectangle. A table runs the behaviours from a given shown or
 * hidden state, and the same table is run again after the editor window is destroyed. Two further
 * tests follow the focus as it leaves the tree or as the focused editor is hidden.
 */
#include "CItemTestHost.h"
#include "CProbeEditor.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
class EditorBehaviour : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_host = std::make_unique<CItemTestHost>();
        m_probe = m_host->Insert(new CProbeEditor());
        ASSERT_TRUE(m_probe->CreateItem());
        // The paint is what places the editor on the value rectangle, so it has to come before the
        // position is read.
        m_host->Repaint();
        ::GetWindowRect(m_probe->GetSafeHwnd(), &m_value);
        ::MapWindowPoints(HWND_DESKTOP, m_host->RowWindow(), reinterpret_cast<POINT*>(&m_value), 2);
    }

    CRect ProbeRect() const
    {
        CRect rect;
        ::GetWindowRect(m_probe->GetSafeHwnd(), &rect);
        ::MapWindowPoints(HWND_DESKTOP, m_host->RowWindow(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    std::unique_ptr<CItemTestHost> m_host;
    CProbeEditor* m_probe = nullptr;
    CRect m_value;  // where the paint put the hidden editor: the value rectangle
};

struct Behaviour
{
    const char* name;
    // A member pointer lets one table serve both the placement test and the test on a destroyed
    // window.
    void (CProbeEditor::*run)();
    bool startShown;
    bool shown;
    bool focused;
    // Pixels taken off the right edge of the value rectangle; the other three edges stay.
    int widthReduction;
};

const Behaviour kBehaviours[] = {
    {"move", &CProbeEditor::MoveEditor, false, false, false, 0},
    {"move, hide unless focused", &CProbeEditor::MoveEditorHideUnlessFocused, true, false, false, 0},
    {"place", &CProbeEditor::PlaceEditor, false, false, false, 2},
    {"place keeps the shown state", &CProbeEditor::PlaceEditor, true, true, false, 2},
    {"place, focus", &CProbeEditor::PlaceAndFocusEditor, true, true, true, 2},
    {"place, focus leaves a hidden editor without the focus", &CProbeEditor::PlaceAndFocusEditor, false, false,
     false, 2},
    {"place and show, focus", &CProbeEditor::PlaceShowAndFocusEditor, false, true, true, 2},
    {"hide", &CProbeEditor::HideEditor, true, false, false, 0},
    {"show", &CProbeEditor::ShowAndFocusEditor, false, true, true, 0},
};
}  // namespace

TEST_F(EditorBehaviour, EachSharedBehaviourPlacesShowsAndFocusesAsNamed)
{
    for (const Behaviour& behaviour : kBehaviours)
    {
        // A pass starts with the focus in the row window and the editor at 5 by 5 pixels in the
        // corner, so a position left by the previous pass cannot satisfy the check.
        SCOPED_TRACE(behaviour.name);
        ::SetFocus(m_host->RowWindow());
        ::MoveWindow(m_probe->GetSafeHwnd(), 0, 0, 5, 5, FALSE);
        ::ShowWindow(m_probe->GetSafeHwnd(), behaviour.startShown ? SW_SHOW : SW_HIDE);

        (m_probe->*behaviour.run)();

        EXPECT_EQ(::IsWindowVisible(m_probe->GetSafeHwnd()) != FALSE, behaviour.shown);
        EXPECT_EQ(::GetFocus() == m_probe->GetSafeHwnd(), behaviour.focused);
        // Hiding is not held to a position, so the editor may stay in the corner where the pass
        // put it.
        if (behaviour.run != &CProbeEditor::HideEditor)
        {
            CRect expected = m_value;
            expected.right -= behaviour.widthReduction;
            EXPECT_EQ(ProbeRect(), expected);
        }
    }
}

TEST_F(EditorBehaviour, MoveHideUnlessFocusedKeepsAnEditorShownWhileItIsOpen)
{
    m_probe->ShowAndFocusEditor();
    ASSERT_TRUE(m_probe->HasEditorFocus());
    m_probe->MoveEditorHideUnlessFocused();
    EXPECT_TRUE(::IsWindowVisible(m_probe->GetSafeHwnd())) << "focused";

    ::SetFocus(m_host->Outside());
    EXPECT_FALSE(m_probe->HasEditorFocus()) << "the flag follows the focus";
    ASSERT_TRUE(m_probe->IsEditorLeftOpen());
    // The focus flag is already clear here, so the left-open state is what keeps the editor
    // visible. In the table the same call hides a shown editor that has neither.
    m_probe->MoveEditorHideUnlessFocused();
    EXPECT_TRUE(::IsWindowVisible(m_probe->GetSafeHwnd())) << "left open as the focus left the tree";
    EXPECT_EQ(ProbeRect(), m_value);

    m_probe->HideEditor();
    EXPECT_FALSE(m_probe->IsEditorLeftOpen()) << "closed";
}

TEST_F(EditorBehaviour, HidingTheFocusedEditorLeavesTheFocusInTheRowWindow)
{
    m_probe->ShowAndFocusEditor();
    ASSERT_EQ(::GetFocus(), m_probe->GetSafeHwnd());
    m_probe->HideEditor();
    EXPECT_EQ(::GetFocus(), m_host->RowWindow());
    EXPECT_FALSE(m_probe->HasEditorFocus());
}

TEST_F(EditorBehaviour, BehavioursDoNothingOnceTheWindowIsGone)
{
    m_probe->DestroyEditor();
    ASSERT_FALSE(::IsWindow(m_probe->GetSafeHwnd()));
    // With no window there is nothing to measure: the calls just have to return, and so does the
    // second DestroyEditor.
    for (const Behaviour& behaviour : kBehaviours)
        (m_probe->*behaviour.run)();
    m_probe->DestroyEditor();
    EXPECT_FALSE(::IsWindow(m_probe->GetSafeHwnd()));
}

#include "CEditItemFixture.h"

namespace
{
class EditHiding : public CEditItemFixture
{
protected:
    int Commits(const COptionTreeItem* item) const { return m_host->CountOf(OTN_ITEMCOMMITTED, item); }

    // Resizes the tree, as a host does with its window; the row window follows.
    void SetTreeWidth(int width)
    {
        CRect tree;
        m_host->Tree().GetWindowRect(&tree);
        m_host->Tree().SetWindowPos(nullptr, 0, 0, width, tree.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }

    int RowWindowRight()
    {
        CRect rows;
        ::GetClientRect(m_host->RowWindow(), &rows);
        return rows.right;
    }
};

struct ShownState
{
    const char* name;
    bool leftOpen;  // the focus left the tree while editing
    bool shownAfter;
};
}  // namespace

TEST_F(EditHiding, ResizeHidesAnEditorShownWithoutTheFocusAndMovesOneBeingEdited)
{
    const ShownState states[] = {
        {"shown without the focus", false, false},
        {"being edited, focus outside the tree", true, true},
    };
    COptionTreeItemEdit* item = AddEdit();
    for (const ShownState& state : states)
    {
        SCOPED_TRACE(state.name);
        ClickValue(item);
        if (state.leftOpen)
        {
            ::SetFocus(m_host->Outside());
        }
        else
        {
            ::SetFocus(m_host->RowWindow());  // commits and clears the focus flag
            item->ShowWindow(SW_SHOW);       // as a host or a failed focus move may leave it
        }
        ASSERT_TRUE(IsShown(item));
        ASSERT_FALSE(item->HasEditorFocus());
        ASSERT_EQ(item->IsEditorLeftOpen(), state.leftOpen ? TRUE : FALSE);

        SetTreeWidth(CItemTestHost::kTreeWidth - 40);

        EXPECT_EQ(IsShown(item), state.shownAfter);
        EXPECT_EQ(ValueRect(item).right, RowWindowRight());  // moved onto the narrower value column
        SetTreeWidth(CItemTestHost::kTreeWidth);
        ::SetFocus(m_host->RowWindow());
    }
}

TEST_F(EditHiding, DeselectingTheRowHidesItsEditorWithoutACommit)
{
    COptionTreeItemEdit* item = AddEdit();
    ClickValue(item);
    item->SetWindowText(_T("77"));
    ::SetFocus(m_host->Outside());  // the edit stays open
    ASSERT_TRUE(IsShown(item));
    m_host->ClearNotifications();
    m_map.ResetCallCounts();

    m_host->ClickCategoryLabel();

    EXPECT_FALSE(IsShown(item));
    EXPECT_EQ(Commits(item), 0);
    EXPECT_EQ(Writes("Width"), 0);
    EXPECT_EQ(ValueOf("Width"), kWidthStart);
    EXPECT_EQ(TextOf(item), CString(_T("640"))) << "the row shows the node's value, not what was typed";
}

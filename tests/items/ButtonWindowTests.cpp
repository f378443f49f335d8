/*
 * Checks the button item's own window: how it is created, its styles and class, and when it is
 * visible and focused. Creation makes a hidden child of the row window and leaves the focus alone.
 * Selecting the row then places, shows and focuses that window, and selecting another row hides it
 * again.
 */
#include "CButtonItemFixture.h"

namespace
{
class ButtonWindow : public CButtonItemFixture
{
};
}  // namespace

TEST_F(ButtonWindow, CreateItemLeavesTheHiddenWindowWithTheCaptionAsTextAndTheFocusWhereItWas)
{
    ::SetFocus(m_host->RowWindow());
    COptionTreeItemButton* item = AddButton();
    const HWND window = item->GetSafeHwnd();

    ASSERT_TRUE(::IsWindow(window));
    EXPECT_FALSE(::IsWindowVisible(window));
    EXPECT_EQ(::GetFocus(), m_host->RowWindow());
    CString text;
    item->GetWindowText(text);
    EXPECT_EQ(text, CString(_T("Start")));
    EXPECT_EQ(::GetParent(window), m_host->RowWindow());
    EXPECT_EQ(static_cast<UINT>(::GetDlgCtrlID(window)), item->GetControlId());
    // The comparison is exact, so WS_VISIBLE or any other extra style bit would fail it.
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongPtrW(window, GWL_STYLE)), WS_CHILD | WS_CLIPSIBLINGS | WS_CLIPCHILDREN);
    // Double-clicks arrive as such, and nothing erases under the double-buffered paint.
    EXPECT_EQ(::GetClassLongPtrW(window, GCL_STYLE), static_cast<ULONG_PTR>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(::GetClassLongPtrW(window, GCLP_HBRBACKGROUND), 0u);

    // The window exists already, so a second call reports failure and must leave the first window
    // in place.
    EXPECT_FALSE(item->CreateItem(0, 0));
    EXPECT_EQ(item->GetSafeHwnd(), window);
}

TEST_F(ButtonWindow, CreateItemOutsideATreeMakesNoWindow)
{
    // This item is never put into a tree, so there is no row window to serve as parent.
    COptionTreeItemButton item(GenApi::CCommandPtr(m_map.GetNode(kStart)));
    EXPECT_FALSE(item.CreateItem(0, 0));
    EXPECT_EQ(item.GetSafeHwnd(), nullptr);
}

TEST_F(ButtonWindow, CarriesItsOwnRunTimeClassOnTheWindowClass)
{
    COptionTreeItemButton* item = AddButton();
    const CRuntimeClass* runtimeClass = item->GetRuntimeClass();
    EXPECT_STREQ(runtimeClass->m_lpszClassName, "COptionTreeItemButton");
    EXPECT_EQ(runtimeClass->m_pBaseClass, RUNTIME_CLASS(CWnd));
    // A null creation function means the class can be identified at run time but not created by
    // name.
    EXPECT_EQ(runtimeClass->m_pfnCreateObject, nullptr);
    EXPECT_TRUE(item->IsKindOf(RUNTIME_CLASS(CWnd)));
}

TEST_F(ButtonWindow, SelectionShowsAndFocusesTheButtonOverTheValueColumnAndDeselectionHidesIt)
{
    COptionTreeItemButton* item = AddButton();
    COptionTreeItemButton* other = AddButton(kWriteOnly);
    // The correct place is noted first, then the window is moved to a 5 by 5 square in the corner.
    // Finding it back at the noted place proves that the selection moved it.
    const CRect placed = FaceRect(item);  // where the row's paint put the hidden window
    ::SetFocus(m_host->RowWindow());      // a row window that gets the focus paints its rows
    ::MoveWindow(item->GetSafeHwnd(), 0, 0, 5, 5, FALSE);
    // The selection places the window itself: the rows are painted only after the focus notification.
    CRect shownAt;
    bool shownAtNotification = false;
    m_host->SetObserver([&](int code, COptionTreeItem* row) {
        if (code != OTN_FOCUSCHANGED || row != item)
            return;
        // Place and visibility are captured inside the notification; read after the click, they
        // could be the work of the row paint that follows.
        shownAt = FaceRect(item);
        shownAtNotification = item->IsWindowVisible() != FALSE;
    });

    ClickLabel(item);
    // The observer refers to locals of this test and would also see the next selection, so it is
    // removed once the first click is done.
    m_host->SetObserver(nullptr);
    EXPECT_TRUE(shownAtNotification);
    EXPECT_EQ(shownAt, placed);
    EXPECT_TRUE(item->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), item->GetSafeHwnd());
    EXPECT_FALSE(other->IsWindowVisible());

    ClickLabel(other);
    EXPECT_FALSE(item->IsWindowVisible());
    EXPECT_TRUE(other->IsWindowVisible());
    EXPECT_EQ(::GetFocus(), other->GetSafeHwnd());
}

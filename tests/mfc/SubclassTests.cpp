// Subclassed system controls: a class derived from CEdit or CStatic gets its mapped messages and
// every other message goes on to the control's own window procedure.

#include <string>
#include <vector>

#include "MfcTestSupport.h"

namespace
{
// Records the windows that its focus handlers are given, then lets the edit control do its part.
class CFocusEdit : public CEdit
{
public:
    // Pairs are kept in order of arrival, so one comparison with an expected list checks the order
    // of the calls and the partner window together.
    std::vector<std::pair<std::wstring, HWND>> m_focusLog;

protected:
    afx_msg void OnSetFocus(CWnd* pOldWnd)
    {
        // GetSafeHwnd gives null for a null CWnd pointer, so a focus change with no window on the
        // other side is logged as null instead of failing.
        m_focusLog.emplace_back(L"set", pOldWnd->GetSafeHwnd());
        CEdit::OnSetFocus(pOldWnd);
    }
    afx_msg void OnKillFocus(CWnd* pNewWnd)
    {
        m_focusLog.emplace_back(L"kill", pNewWnd->GetSafeHwnd());
        CEdit::OnKillFocus(pNewWnd);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFocusEdit, CEdit)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

// Swallows one character and hands every other one to the edit control.
class CFilterEdit : public CEdit
{
public:
    static constexpr wchar_t kSwallowed = L'x';
    int m_nPostNcDestroy = 0;

protected:
    // The window calls this last when it is destroyed. The override only counts and must not
    // delete the object, because the tests keep it on the stack.
    void PostNcDestroy() override { ++m_nPostNcDestroy; }

    // Leaving out the base call is what swallows the character, since the edit control inserts it
    // only when the message reaches its own procedure.
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        if (nChar != kSwallowed)
            CEdit::OnChar(nChar, nRepCnt, nFlags);
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFilterEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

// A static control that paints itself in one colour and erases nothing.
class CPaintedStatic : public CStatic
{
public:
    static constexpr COLORREF kColor = RGB(200, 20, 40);
    int m_nErase = 0;

protected:
    afx_msg void OnPaint()
    {
        // CPaintDC calls BeginPaint here and EndPaint in its destructor. That validates the area;
        // without it WM_PAINT would keep coming. BeginPaint is also what sends WM_ERASEBKGND when
        // an erase is pending.
        CPaintDC dc(this);
        CRect rect;
        GetClientRect(&rect);
        dc.FillSolidRect(&rect, kColor);
    }
    afx_msg BOOL OnEraseBkgnd(CDC*)
    {
        ++m_nErase;
        return FALSE;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPaintedStatic, CStatic)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void TypeText(HWND hWnd, const wchar_t* pszText)
{
    // Sending goes straight to the window procedure, so the control needs no focus and each
    // character is handled before the next one is sent.
    for (; *pszText != L'\0'; ++pszText)
        ::SendMessageW(hWnd, WM_CHAR, *pszText, 1);
}

CString WindowText(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    return text;
}

using SubclassTest = mfctest::HostWindowTest<>;
}

TEST_F(SubclassTest, SubclassedEditSeesFocusChangesWithTheOtherWindow)
{
    CFocusEdit edit;
    CEdit other;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, ChildRect(0), &m_host, 1));
    ASSERT_TRUE(other.Create(WS_VISIBLE | WS_BORDER, ChildRect(1), &m_host, 2));
    // Giving the focus to the second control first fixes the partner, so both log entries must
    // name it.
    other.SetFocus();

    edit.SetFocus();
    // Read while the edit still holds the focus, because the next call moves it away again.
    const HWND hFocusInEdit = ::GetFocus();
    other.SetFocus();

    const std::vector<std::pair<std::wstring, HWND>> expected = { { L"set", other.m_hWnd }, { L"kill", other.m_hWnd } };
    EXPECT_EQ(edit.m_focusLog, expected);
    EXPECT_EQ(hFocusInEdit, edit.m_hWnd);
    EXPECT_EQ(CWnd::GetFocus(), &other);
}

TEST_F(SubclassTest, EditGetsTheFocusFromNoWindowAndLosesItToNoWindow)
{
    CFocusEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, ChildRect(0), &m_host, 1));
    ::SetFocus(nullptr);

    edit.SetFocus();
    ::SetFocus(nullptr);

    const std::vector<std::pair<std::wstring, HWND>> expected = { { L"set", nullptr }, { L"kill", nullptr } };
    EXPECT_EQ(edit.m_focusLog, expected);
}

TEST_F(SubclassTest, UnmappedMessagesReachTheEditControl)
{
    CFilterEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, ChildRect(0), &m_host, 1));

    edit.SetWindowText(L"start");
    edit.SetSel(1, 3);
    int nStart = -1;
    int nEnd = -1;
    edit.GetSel(nStart, nEnd);
    // The caret goes behind the five letters of "start", so typing appends instead of replacing
    // the selection from 1 to 3. Of "axbx" only a and b get through, which makes "startab" with 7
    // characters.
    edit.SetSel(5, 5);
    TypeText(edit, L"axbx");

    EXPECT_EQ(nStart, 1);
    EXPECT_EQ(nEnd, 3);
    EXPECT_EQ(WindowText(edit), L"startab");  // mapped WM_CHAR passed on through Default()
    EXPECT_EQ(edit.GetWindowTextLength(), 7);
}

TEST_F(SubclassTest, SubclassingAnExistingEditAndUndoingItRestoresTheControl)
{
    // Made with the plain Windows call, so no CWnd object is attached until SubclassWindow.
    const HWND hEdit = ::CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE, 10, 10, 200, 24, m_host, nullptr,
                                         nullptr, nullptr);
    const LONG_PTR procBefore = ::GetWindowLongPtrW(hEdit, GWLP_WNDPROC);
    CFilterEdit edit;

    ASSERT_TRUE(edit.SubclassWindow(hEdit));
    TypeText(hEdit, L"axa");
    const CString textWhileSubclassed = WindowText(edit);
    // Unsubclassing puts the old procedure back and detaches the handle, but the window lives on.
    // The x typed next is therefore no longer filtered, "aa" becomes "aax", and the test has to
    // destroy the window itself.
    EXPECT_EQ(edit.UnsubclassWindow(), hEdit);
    TypeText(hEdit, L"x");

    EXPECT_EQ(textWhileSubclassed, L"aa");
    EXPECT_EQ(::GetWindowLongPtrW(hEdit, GWLP_WNDPROC), procBefore);
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);
    wchar_t text[16] = {};
    ::GetWindowTextW(hEdit, text, 16);
    EXPECT_STREQ(text, L"aax");
    ::DestroyWindow(hEdit);
}

TEST_F(SubclassTest, DestroyingASubclassedEditReleasesItsObject)
{
    CFilterEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, ChildRect(0), &m_host, 1));
    // Kept because m_hWnd is null once the window is destroyed, and the handle map is still to be
    // asked about the old value.
    const HWND hEdit = edit.m_hWnd;

    EXPECT_TRUE(edit.DestroyWindow());

    EXPECT_EQ(edit.m_hWnd, nullptr);
    EXPECT_EQ(edit.m_nPostNcDestroy, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hEdit), nullptr);
    EXPECT_FALSE(edit.DestroyWindow());  // nothing left to destroy
}

TEST_F(SubclassTest, HidingTheFocusedChildMovesTheFocusToItsParent)
{
    CFocusEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | WS_BORDER, ChildRect(0), &m_host, 1));
    edit.SetFocus();
    // Drops the entry from the SetFocus above, so that only the effect of hiding is compared.
    edit.m_focusLog.clear();

    edit.ShowWindow(SW_HIDE);

    EXPECT_EQ(::GetFocus(), m_host.m_hWnd);
    const std::vector<std::pair<std::wstring, HWND>> expected = { { L"kill", m_host.m_hWnd } };
    EXPECT_EQ(edit.m_focusLog, expected);
}

TEST_F(SubclassTest, DerivedStaticPaintsItselfWithoutErasing)
{
    CPaintedStatic pane;
    ASSERT_TRUE(pane.Create(L"", WS_CHILD | WS_VISIBLE, ChildRect(0), &m_host, 0xFFFF));
    // Showing the new control may already have asked for an erase; counting starts from the
    // Invalidate below.
    pane.m_nErase = 0;

    pane.Invalidate(TRUE);

    // The erase was refused, so the colour at these two distant points can only come from OnPaint.
    EXPECT_EQ(mfctest::ClientPixel(pane, 5, 5), CPaintedStatic::kColor);
    EXPECT_EQ(mfctest::ClientPixel(pane, 199, 23), CPaintedStatic::kColor);
    EXPECT_GE(pane.m_nErase, 1);  // asked, and refused
}

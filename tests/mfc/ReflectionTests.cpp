// Reflection: a parent of ours hands its child's notifications back to the child's own map, and
// what the child does not take goes on to the parent.

#include <vector>

#include "MfcTestSupport.h"

namespace
{
// Drives child controls under a host of type CRecordingParent and checks who ends up with each
// notification. A child sends WM_COMMAND, WM_NOTIFY or a colour request to its parent; the
// parent's base class offers it to the child's map first, and only what is not taken there reaches
// the parent's handlers or default processing. The host and its vectors are shared by the tests,
// so they are cleared before anything is counted.
const UINT kComboId = 11;
const UINT kNotifierId = 12;
// The two results differ from each other and from 0, so the value returned tells whether child,
// parent or nobody answered.
const LRESULT kChildResult = 5;
const LRESULT kParentResult = 9;

// The parent records what reaches it after reflection.
class CRecordingParent : public CWnd
{
public:
    std::vector<UINT> m_commandCodes;
    std::vector<UINT> m_notifyCodes;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // The base call does the reflecting and must come first: TRUE means that somebody took the
        // command, so only the leftovers are recorded.
        if (CWnd::OnCommand(wParam, lParam))
            return TRUE;
        m_commandCodes.push_back(HIWORD(wParam));
        return FALSE;
    }

    void OnParentClick(NMHDR* pNMHDR, LRESULT* pResult)
    {
        m_notifyCodes.push_back(pNMHDR->code);
        *pResult = kParentResult;
    }

    DECLARE_MESSAGE_MAP()
};

// NM_CLICK is mapped here although the child takes it. If reflection did not come first, this
// handler would record it.
BEGIN_MESSAGE_MAP(CRecordingParent, CWnd)
    ON_NOTIFY(NM_CLICK, kNotifierId, &CRecordingParent::OnParentClick)
    ON_NOTIFY(NM_DBLCLK, kNotifierId, &CRecordingParent::OnParentClick)
END_MESSAGE_MAP()

class CSelChangeCombo : public CComboBox
{
public:
    std::vector<int> m_selections;

protected:
    // By the time of CBN_SELCHANGE the control already reports the new selection.
    afx_msg void OnSelChange() { m_selections.push_back(GetCurSel()); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelChangeCombo, CComboBox)
    ON_CONTROL_REFLECT(CBN_SELCHANGE, &CSelChangeCombo::OnSelChange)
END_MESSAGE_MAP()

// Takes NM_CLICK back from its parent; NM_DBLCLK stays with the parent.
class CNotifierWnd : public CWnd
{
public:
    int m_nReflectedClicks = 0;

    LRESULT Notify(UINT nCode)
    {
        // The header may live on the stack because SendMessage returns only after the notification
        // has been handled.
        NMHDR header = { m_hWnd, kNotifierId, nCode };
        return GetParent()->SendMessage(WM_NOTIFY, kNotifierId, reinterpret_cast<LPARAM>(&header));
    }

protected:
    void OnReflectedClick(NMHDR*, LRESULT* pResult)
    {
        ++m_nReflectedClicks;
        *pResult = kChildResult;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotifierWnd, CWnd)
    ON_NOTIFY_REFLECT(NM_CLICK, &CNotifierWnd::OnReflectedClick)
END_MESSAGE_MAP()

// Colours its own background through the parent's WM_CTLCOLOREDIT.
class CColorEdit : public CEdit
{
public:
    static constexpr COLORREF kColor = RGB(30, 160, 60);

    // The brush is made once and kept as a member, because the control paints with its handle
    // after CtlColor has returned.
    CColorEdit() { m_brush.CreateSolidBrush(kColor); }

protected:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT nCtlColor)
    {
        // A disabled or read-only edit asks with CTLCOLOR_STATIC; null declines, which leaves the
        // colour to others.
        if (nCtlColor != CTLCOLOR_EDIT)
            return nullptr;
        // The background colour is what lies behind the characters; the returned brush fills the
        // rest.
        pDC->SetBkColor(kColor);
        return m_brush;
    }

    DECLARE_MESSAGE_MAP()

private:
    CBrush m_brush;
};

BEGIN_MESSAGE_MAP(CColorEdit, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

using ReflectionTest = mfctest::HostWindowTest<CRecordingParent>;
}

TEST_F(ReflectionTest, SelectionChangeReachesTheComboThroughReflection)
{
    CSelChangeCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(10, 10, 210, 110), &m_host, kComboId));
    for (const wchar_t* pszEntry : { L"first", L"second", L"third" })
        combo.AddString(pszEntry);
    combo.SetCurSel(0);  // a selection set by the program sends no notification
    combo.SetFocus();
    // Taking the focus has just sent the parent a notification of its own, so the list is cleared
    // after it.
    m_host.m_commandCodes.clear();

    combo.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    combo.SendMessage(WM_KEYDOWN, VK_DOWN, 0);

    // Starting from entry 0, each Down key moves by one and notifies once, giving 1 and then 2.
    EXPECT_EQ(combo.m_selections, (std::vector<int>{ 1, 2 }));
    for (UINT nCode : m_host.m_commandCodes)
        EXPECT_NE(nCode, static_cast<UINT>(CBN_SELCHANGE));  // taken by the child
}

TEST_F(ReflectionTest, NotificationsTheComboDoesNotMapGoOnToTheParent)
{
    CSelChangeCombo combo;
    ASSERT_TRUE(combo.Create(WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(10, 10, 210, 110), &m_host, kComboId));
    m_host.m_commandCodes.clear();

    combo.SetFocus();

    // CBN_SETFOCUS has no entry in the combo's map, so the parent must see it, exactly once.
    EXPECT_EQ(m_host.m_commandCodes, (std::vector<UINT>{ static_cast<UINT>(CBN_SETFOCUS) }));
    EXPECT_TRUE(combo.m_selections.empty());
}

TEST_F(ReflectionTest, ChildTakesItsReflectedNotifyAndLeavesTheRestToTheParent)
{
    CNotifierWnd notifier;
    ASSERT_TRUE(notifier.Create(nullptr, L"", WS_VISIBLE, ChildRect(0), &m_host, kNotifierId));
    struct Case
    {
        UINT nCode;
        LRESULT expectedResult;
        int expectedReflected;
        size_t expectedAtParent;
    };
    // For NM_CLICK the child counts one and answers 5, with nothing at the parent; for NM_DBLCLK
    // the parent records one and answers 9.
    const Case cases[] = {
        { static_cast<UINT>(NM_CLICK), kChildResult, 1, 0 },
        { static_cast<UINT>(NM_DBLCLK), kParentResult, 0, 1 },
        { static_cast<UINT>(NM_RCLICK), 0, 0, 0 },  // nobody maps it: default processing
    };
    for (const Case& c : cases)
    {
        notifier.m_nReflectedClicks = 0;
        m_host.m_notifyCodes.clear();
        EXPECT_EQ(notifier.Notify(c.nCode), c.expectedResult) << static_cast<int>(c.nCode);
        EXPECT_EQ(notifier.m_nReflectedClicks, c.expectedReflected) << static_cast<int>(c.nCode);
        EXPECT_EQ(m_host.m_notifyCodes.size(), c.expectedAtParent) << static_cast<int>(c.nCode);
    }
}

TEST_F(ReflectionTest, EditChoosesItsOwnBackgroundThroughReflectedCtlColor)
{
    CColorEdit coloured;
    CEdit plain;
    ASSERT_TRUE(coloured.Create(WS_VISIBLE, ChildRect(0), &m_host, 1));
    ASSERT_TRUE(plain.Create(WS_VISIBLE, ChildRect(1), &m_host, 2));

    coloured.Invalidate(TRUE);
    plain.Invalidate(TRUE);

    // Each edit is 200 by 24 and empty, so this point lies inside it on plain background.
    EXPECT_EQ(mfctest::ClientPixel(coloured, 150, 12), CColorEdit::kColor);
    EXPECT_EQ(mfctest::ClientPixel(plain, 150, 12), ::GetSysColor(COLOR_WINDOW));
}

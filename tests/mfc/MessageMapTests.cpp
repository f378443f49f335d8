// Message maps of our own window classes: which handlers run, with which arguments, and how
// creation and destruction tie the window to its object.

#include <string>
#include <vector>

#include "MfcTestSupport.h"

namespace
{
// Creates small windows under the fixture's shared host, sends them messages directly and compares
// what their handlers wrote down. CRecordingWnd turns a handler call into a line of m_log, so one
// vector comparison covers order, arguments and absence; creation writes lines too, so tests that
// count messages clear the log first. The lifetime tests follow the tie in both directions, m_hWnd
// from object to window and CWnd::FromHandlePermanent from window to object, with m_nPostNcDestroy
// counting the releases. The last tests turn to class registration and to windows made outside the
// framework.
const UINT kAnswerMessage = WM_APP + 1;
const LRESULT kAnswer = 42;
// The default window procedure answers WM_GETDLGCODE with 0, so a non-zero set shows that the
// value came from the handler.
const UINT kDlgCode = DLGC_WANTARROWS | DLGC_WANTALLKEYS | DLGC_WANTCHARS;

// Compares object addresses, not handles: a second CWnd wrapping the same window would read as
// "other". Logging a word instead of a pointer keeps the expected lines constant between runs.
std::wstring HandleText(const CWnd* pWnd, const CWnd* pSelf)
{
    if (pWnd == nullptr)
        return L"null";
    return pWnd == pSelf ? L"self" : L"other";
}

// Logs each handler call with its unpacked arguments.
class CRecordingWnd : public CWnd
{
public:
    std::vector<std::wstring> m_log;
    int m_nPostNcDestroy = 0;
    // Must be set before CreateChild, because OnCreate reads it while the window is still being
    // created.
    BOOL m_bRefuseCreate = FALSE;

    static LPCTSTR WndClass() { return AfxRegisterWndClass(CS_DBLCLKS); }

    // Leaves out WS_CHILD because Create adds it, which the creation test checks along with the
    // control ID 7.
    BOOL CreateChild(CWnd* pParent)
    {
        return Create(WndClass(), L"recording", WS_VISIBLE, CRect(0, 0, 100, 50), pParent, 7);
    }

protected:
    // The compiler does not check the arguments against the wide format, so callers cast them to
    // the width the format reads and pass strings as pointers.
    void Log(const wchar_t* pszFormat, ...)
    {
        va_list args;
        va_start(args, pszFormat);
        CString entry;
        entry.FormatV(pszFormat, args);
        va_end(args);
        m_log.push_back(entry.GetString());
    }

    // Only counts, so an object on the stack survives its window and the test can still read its
    // members.
    void PostNcDestroy() override { ++m_nPostNcDestroy; }

    // Logs before it decides, so a refused creation leaves a line as well. Returning -1 makes
    // Windows destroy the window and the create call fail.
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct)
    {
        Log(L"Create %s", lpCreateStruct->lpszName);
        return m_bRefuseCreate ? -1 : CWnd::OnCreate(lpCreateStruct);
    }
    afx_msg void OnSize(UINT nType, int cx, int cy) { Log(L"Size %u %d %d", nType, cx, cy); }
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) { Log(L"LButtonDown %u %d %d", nFlags, point.x, point.y); }
    // zDelta is signed: a high word of 0xFF88 arrives as -120, a turn towards the user.
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt)
    {
        Log(L"MouseWheel %u %d %d %d", nFlags, zDelta, pt.x, pt.y);
        return TRUE;
    }
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) { Log(L"KeyDown %u %u %u", nChar, nRepCnt, nFlags); }
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar)
    {
        // pScrollBar is null when lParam is 0, as for a window's own scroll bar. The temporary
        // string behind c_str() lives until the whole Log call has ended.
        Log(L"VScroll %u %u %s", nSBCode, nPos, HandleText(pScrollBar, this).c_str());
    }
    // UINT_PTR is 64 bits wide in a 64-bit build while %u reads 32, hence the cast.
    afx_msg void OnTimer(UINT_PTR nIDEvent) { Log(L"Timer %u", static_cast<UINT>(nIDEvent)); }
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
    {
        Log(L"SetCursor %s %u %u", HandleText(pWnd, this).c_str(), nHitTest, message);
        return TRUE;
    }
    afx_msg UINT OnGetDlgCode()
    {
        Log(L"GetDlgCode");
        return kDlgCode;
    }
    // ON_MESSAGE passes both parameters on as they came, so this handler does its own narrowing,
    // and its return value becomes the result of SendMessage.
    LRESULT OnAnswer(WPARAM wParam, LPARAM lParam)
    {
        Log(L"Answer %u %d", static_cast<UINT>(wParam), static_cast<int>(lParam));
        return kAnswer;
    }

    DECLARE_MESSAGE_MAP()
};

// The ON_WM_ entries bind to handlers by fixed name and signature, so a handler cannot be renamed
// on its own. A message without an entry goes on to the map of CWnd and then to default
// processing.
BEGIN_MESSAGE_MAP(CRecordingWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEWHEEL()
    ON_WM_KEYDOWN()
    ON_WM_VSCROLL()
    ON_WM_TIMER()
    ON_WM_SETCURSOR()
    ON_WM_GETDLGCODE()
    ON_MESSAGE(kAnswerMessage, &CRecordingWnd::OnAnswer)
END_MESSAGE_MAP()

// Replaces one handler of its base and adds another; the rest comes from the base map.
class CDerivedRecordingWnd : public CRecordingWnd
{
protected:
    // The base handler is not virtual; this one replaces it only because the derived map has its
    // own entry, which is found before the base's.
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point) { Log(L"Derived LButtonDown %d %d", point.x, point.y); }
    afx_msg void OnKeyUp(UINT nChar, UINT, UINT) { Log(L"Derived KeyUp %u", nChar); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDerivedRecordingWnd, CRecordingWnd)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYUP()
END_MESSAGE_MAP()

// Frees itself once its window is gone, as frame windows do.
class CSelfDeletingWnd : public CWnd
{
public:
    // Keeps a reference, so the flag has to outlive the object, whose destructor writes through
    // it.
    explicit CSelfDeletingWnd(bool& bDeleted) : m_bDeleted(bDeleted) {}
    ~CSelfDeletingWnd() override { m_bDeleted = true; }

protected:
    // Requires an object made with new, and nothing may touch a member after this call.
    void PostNcDestroy() override { delete this; }

private:
    bool& m_bDeleted;
};

using MessageMapTest = mfctest::HostWindowTest<>;
}

TEST_F(MessageMapTest, DerivedWindowReceivesExactlyItsMappedMessages)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateChild(&m_host));
    wnd.m_log.clear();  // creation sizes the window; only the messages below count

    // Three of the six messages have an entry. The right button, the key release and WM_APP + 2
    // must pass without leaving a line.
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 4));
    wnd.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(3, 4));
    wnd.SendMessage(WM_KEYUP, VK_SPACE, 0);
    wnd.SendMessage(WM_KEYDOWN, VK_SPACE, 1);
    wnd.SendMessage(WM_APP + 2, 0, 0);
    wnd.SendMessage(kAnswerMessage, 1, 2);

    const std::vector<std::wstring> expected = { L"LButtonDown 1 3 4", L"KeyDown 32 1 0", L"Answer 1 2" };
    EXPECT_EQ(wnd.m_log, expected);
}

TEST_F(MessageMapTest, CreateMessageReachesTheMapThroughTheCreationHook)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateChild(&m_host));
    ASSERT_FALSE(wnd.m_log.empty());
    // WM_CREATE arrives before the create call has returned a handle, so this line exists only if
    // the object was tied to the window by then. Being first, it also precedes the WM_SIZE of
    // creation.
    EXPECT_EQ(wnd.m_log.front(), L"Create recording");
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd), &wnd);
    EXPECT_EQ(wnd.GetDlgCtrlID(), 7);
    EXPECT_TRUE(wnd.GetStyle() & WS_CHILD);  // Create makes it a child
}

TEST_F(MessageMapTest, HandlersGetTheirArgumentsUnpackedAndGiveTheirResults)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateChild(&m_host));
    struct Case
    {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        const wchar_t* expectedLog;
        LRESULT expectedResult;
    };
    // The values sit where a wrong unpacking would show. Coordinates are signed words: -5 is
    // stored as 0xFFFB and must come back as -5, not 65531. The scroll position is unsigned: 40000
    // is above 32767 and would turn into -25536 if read as a short. For the key, lParam splits
    // into repeat count 3 and flags 0x1C, which is 28.
    const Case cases[] = {
        { WM_SIZE, SIZE_MAXIMIZED, MAKELPARAM(300, 200), L"Size 2 300 200", 0 },
        { WM_LBUTTONDOWN, MK_LBUTTON | MK_SHIFT, MAKELPARAM(-5, 7), L"LButtonDown 5 -5 7", 0 },
        { WM_MOUSEWHEEL, MAKEWPARAM(MK_CONTROL, -WHEEL_DELTA), MAKELPARAM(-10, 20), L"MouseWheel 8 -120 -10 20", TRUE },
        { WM_KEYDOWN, VK_RETURN, MAKELPARAM(3, 0x1C), L"KeyDown 13 3 28", 0 },
        { WM_VSCROLL, MAKEWPARAM(SB_THUMBTRACK, 40000), 0, L"VScroll 5 40000 null", 0 },
        { WM_TIMER, 1002, 0, L"Timer 1002", 0 },
        { WM_SETCURSOR, 0, MAKELPARAM(HTCLIENT, WM_MOUSEMOVE), L"SetCursor self 1 512", TRUE },
        { WM_GETDLGCODE, 0, 0, L"GetDlgCode", kDlgCode },
        { kAnswerMessage, 9, -1, L"Answer 9 -1", kAnswer },
    };
    for (const Case& c : cases)
    {
        wnd.m_log.clear();
        // WM_SETCURSOR names the window under the cursor: here the window itself.
        const WPARAM wParam = c.message == WM_SETCURSOR ? reinterpret_cast<WPARAM>(wnd.m_hWnd) : c.wParam;
        const LRESULT result = wnd.SendMessage(c.message, wParam, c.lParam);
        // Stops the test before m_log[0] is read from an empty log, and also catches a message
        // that reached two handlers.
        ASSERT_EQ(wnd.m_log.size(), 1u) << c.expectedLog;
        EXPECT_EQ(wnd.m_log[0], c.expectedLog);
        EXPECT_EQ(result, c.expectedResult) << c.expectedLog;
    }
}

TEST_F(MessageMapTest, DerivedMapReplacesAndAddsHandlersAndKeepsTheBaseOnes)
{
    CDerivedRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateChild(&m_host));
    wnd.m_log.clear();

    wnd.SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(1, 2));
    wnd.SendMessage(WM_KEYUP, 'A', 0);
    // The derived map has no entry for WM_SIZE, so this one must be found in the base map.
    wnd.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(30, 40));

    const std::vector<std::wstring> expected = { L"Derived LButtonDown 1 2", L"Derived KeyUp 65", L"Size 0 30 40" };
    EXPECT_EQ(wnd.m_log, expected);
}

TEST_F(MessageMapTest, RefusedCreateFailsAndReleasesTheObject)
{
    CRecordingWnd wnd;
    wnd.m_bRefuseCreate = TRUE;
    EXPECT_FALSE(wnd.CreateChild(&m_host));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // The refused window had already been tied to the object, so its destruction makes the call;
    // failing the creation must not add a second one.
    EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
    // Holds because the fixture leaves the host without children after each test.
    EXPECT_EQ(::GetWindow(m_host, GW_CHILD), nullptr);
}

TEST_F(MessageMapTest, CreateOfAnUnknownClassFailsWithoutAWindow)
{
    CRecordingWnd wnd;
    EXPECT_FALSE(wnd.Create(L"NoSuchClassAnywhere", L"", WS_VISIBLE, CRect(0, 0, 10, 10), &m_host, 1));
    EXPECT_EQ(wnd.m_hWnd, nullptr);
    // No window ever existed to send a destroy message, so here the failing create call itself has
    // to release the object.
    EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
    // The next creation on this thread still hooks its window.
    EXPECT_TRUE(wnd.CreateChild(&m_host));
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd), &wnd);
}

// A run of creations under one held hook: each window is still tied to its own object before its first
// message, a window made by a bare call meanwhile to none, and creations after the scopes still hook theirs.
TEST_F(MessageMapTest, WindowsCreatedWhileTheCreationHookIsHeldAreEachTiedToTheirObject)
{
    constexpr int kWindows = 3;
    CRecordingWnd windows[kWindows];
    CEdit edit;
    HWND bare = nullptr;
    {
        // Two nested scopes, so the creations below run while the hook is held twice.
        const CCreateHookScope outer;
        const CCreateHookScope inner;
        for (CRecordingWnd& wnd : windows)
            ASSERT_TRUE(wnd.CreateChild(&m_host));
        // An edit control belongs to a system class with a window procedure of its own, so this
        // covers tying an object to a window whose class the framework did not register.
        ASSERT_TRUE(edit.Create(WS_CHILD, CRect(0, 0, 50, 20), &m_host, 8));
        // Uses the same framework class as the recording windows but has no object waiting. If the
        // held hook still remembered the previous one, this window would be tied to it.
        bare = ::CreateWindowExW(0, CRecordingWnd::WndClass(), L"bare", WS_CHILD, 0, 0, 10, 10, m_host, nullptr,
                                 AfxGetStaticModuleState()->m_hCurrentInstanceHandle, nullptr);
    }
    for (CRecordingWnd& wnd : windows)
    {
        ASSERT_FALSE(wnd.m_log.empty());
        EXPECT_EQ(wnd.m_log.front(), L"Create recording");
        EXPECT_EQ(CWnd::FromHandlePermanent(wnd), &wnd);
    }
    EXPECT_EQ(CWnd::FromHandlePermanent(edit), &edit);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(bare), nullptr);
    ::DestroyWindow(bare);

    CRecordingWnd after;
    ASSERT_TRUE(after.CreateChild(&m_host));
    EXPECT_EQ(after.m_log.front(), L"Create recording");
    EXPECT_EQ(CWnd::FromHandlePermanent(after), &after);
}

TEST_F(MessageMapTest, DestroyedWindowLeavesTheMapAndCallsPostNcDestroy)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateChild(&m_host));
    // The handle is copied because destruction clears m_hWnd, and the lookup below needs the old
    // value.
    const HWND hWnd = wnd.m_hWnd;

    ::DestroyWindow(hWnd);  // not through the object: the window's own destruction releases it

    EXPECT_EQ(wnd.m_hWnd, nullptr);
    EXPECT_EQ(wnd.m_nPostNcDestroy, 1);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST_F(MessageMapTest, PostNcDestroyMayDeleteTheObject)
{
    bool bDeleted = false;
    // The test never deletes this object; its PostNcDestroy does.
    CSelfDeletingWnd* pWnd = new CSelfDeletingWnd(bDeleted);
    ASSERT_TRUE(pWnd->Create(nullptr, L"", WS_VISIBLE, CRect(0, 0, 10, 10), &m_host, 1));
    const HWND hWnd = pWnd->m_hWnd;

    // The object is gone when this returns, so from here on the test uses only its copy of the
    // handle and the flag.
    EXPECT_TRUE(pWnd->DestroyWindow());

    EXPECT_TRUE(bDeleted);
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST_F(MessageMapTest, ObjectGoingOutOfScopeDestroysItsWindow)
{
    HWND hWnd = nullptr;
    {
        CRecordingWnd wnd;
        ASSERT_TRUE(wnd.CreateChild(&m_host));
        hWnd = wnd.m_hWnd;
    }
    // The base destructor destroys the window. PostNcDestroy calls made from there go to CWnd's
    // own version, as the derived part no longer exists, so the count could not show this.
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST_F(MessageMapTest, CreateWithoutClassUsesTheFrameworksDefaultChildClass)
{
    CWnd wnd;
    ASSERT_TRUE(wnd.Create(nullptr, L"Test", WS_VISIBLE, CRect(0, 0, 10, 10), &m_host, 1));
    CString text;
    wnd.GetWindowText(text);
    EXPECT_EQ(text, L"Test");
    EXPECT_EQ(::GetClassLongPtrW(wnd, GCL_STYLE), static_cast<ULONG_PTR>(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
    // Without a class brush, default processing does not erase the background.
    EXPECT_EQ(::GetClassLongPtrW(wnd, GCLP_HBRBACKGROUND), 0u);
    EXPECT_EQ(reinterpret_cast<HCURSOR>(::GetClassLongPtrW(wnd, GCLP_HCURSOR)), ::LoadCursorW(nullptr, IDC_ARROW));
}

TEST(RegisterWndClass, RegistersEachCombinationOnceWithTheFrameworksProcedure)
{
    const HCURSOR hArrow = ::LoadCursorW(nullptr, IDC_ARROW);
    LPCTSTR lpszFirst = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, hArrow);
    LPCTSTR lpszAgain = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, hArrow);
    LPCTSTR lpszOtherStyle = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, hArrow);
    LPCTSTR lpszOtherCursor = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr);

    // Compares the pointers themselves, while the two checks below compare text. As they run after
    // all four calls, a later registration must not have overwritten an earlier name.
    EXPECT_EQ(lpszFirst, lpszAgain);
    EXPECT_STRNE(lpszFirst, lpszOtherStyle);
    EXPECT_STRNE(lpszFirst, lpszOtherCursor);
    WNDCLASSEXW wndClass = { sizeof(wndClass) };
    ASSERT_TRUE(::GetClassInfoExW(AfxGetInstanceHandle(), lpszOtherStyle, &wndClass));
    EXPECT_EQ(wndClass.style, static_cast<UINT>(CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS));
    EXPECT_EQ(wndClass.lpfnWndProc, &AfxWndProc);
    EXPECT_EQ(wndClass.hCursor, hArrow);
}

TEST_F(MessageMapTest, ForeignWindowsGetTemporaryWrappersAndOursTheirObject)
{
    CRecordingWnd wnd;
    ASSERT_TRUE(wnd.CreateChild(&m_host));
    const HWND hForeign = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, m_host, nullptr, nullptr, nullptr);

    CWnd* pTemp = CWnd::FromHandle(hForeign);

    EXPECT_EQ(CWnd::FromHandle(wnd), &wnd);
    ASSERT_NE(pTemp, nullptr);
    EXPECT_EQ(pTemp->m_hWnd, hForeign);
    // Asking again gives the same temporary object, yet the permanent lookup below does not know
    // it.
    EXPECT_EQ(CWnd::FromHandle(hForeign), pTemp);
    EXPECT_EQ(CWnd::FromHandlePermanent(hForeign), nullptr);
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    ::DestroyWindow(hForeign);
}

TEST_F(MessageMapTest, AttachedForeignWindowKeepsItsProcedureAndOutlivesADetachedObject)
{
    const HWND hForeign = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, m_host, nullptr, nullptr, nullptr);
    const LONG_PTR procBefore = ::GetWindowLongPtrW(hForeign, GWLP_WNDPROC);
    {
        CWnd wrapper;
        ASSERT_TRUE(wrapper.Attach(hForeign));
        // Attach only records the pairing; it does not subclass the window.
        EXPECT_EQ(::GetWindowLongPtrW(hForeign, GWLP_WNDPROC), procBefore);
        EXPECT_EQ(CWnd::FromHandle(hForeign), &wrapper);
        // The unnamed object dies at the end of this statement. As its Attach failed, it owns no
        // window and leaves the foreign one alone.
        EXPECT_FALSE(CWnd().Attach(hForeign));  // one object per window
        // After Detach the destructor of wrapper has no window left to destroy, which is why the
        // handle is still valid after the scope.
        EXPECT_EQ(wrapper.Detach(), hForeign);
        EXPECT_EQ(CWnd::FromHandlePermanent(hForeign), nullptr);
    }
    EXPECT_TRUE(::IsWindow(hForeign));
    ::DestroyWindow(hForeign);
}

TEST_F(MessageMapTest, AttachedWindowDestroyedThroughItsObjectLeavesTheMap)
{
    const HWND hForeign = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 5, 5, m_host, nullptr, nullptr, nullptr);
    CWnd wrapper;
    ASSERT_TRUE(wrapper.Attach(hForeign));

    // The window kept its own procedure, so its destroy messages do not pass through the
    // framework. DestroyWindow has to clear the handle and the map entry itself.
    EXPECT_TRUE(wrapper.DestroyWindow());

    EXPECT_FALSE(::IsWindow(hForeign));
    EXPECT_EQ(wrapper.m_hWnd, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(hForeign), nullptr);
}

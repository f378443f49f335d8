/*
 * Binds CWnd objects to window handles and turns window messages into handler calls. AfxWndProc
 * looks up the object in the permanent map, records the message in the thread state and calls
 * WindowProc, which tries OnWndMsg and then falls back to DefWindowProc. CreateEx arms a hook that
 * subclasses the window while it is being created, and WM_NCDESTROY releases the object again.
 * FromHandle gives other handles a temporary wrapper that does not own the window. Control
 * notifications can be reflected to the control's own object.
 */
#include "kdmfc/CWnd.h"

#include <unordered_map>

#include "CreateHook.h"
#include "TempMap.h"
#include "ThreadState.h"
#include "kdmfc/ModuleState.h"
#include "kdmfc/WndClass.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
    ON_WM_NCDESTROY()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace
{
// Our window objects by handle.
class PermanentWindowMap
{
public:
    CWnd* Lookup(HWND hWnd)
    {
        kdmfc::SrwExclusiveLock guard(m_lock);
        auto found = m_windows.find(hWnd);
        return found != m_windows.end() ? found->second : nullptr;
    }

    // A handle has one permanent object: emplace keeps an existing entry and returns false, which
    // makes Attach fail.
    bool Add(HWND hWnd, CWnd* pWnd)
    {
        kdmfc::SrwExclusiveLock guard(m_lock);
        return m_windows.emplace(hWnd, pWnd).second;
    }

    // Erases only an entry that belongs to pWnd, so detaching a wrapper for the same handle cannot
    // drop the permanent object.
    void Remove(HWND hWnd, CWnd* pWnd)
    {
        kdmfc::SrwExclusiveLock guard(m_lock);
        auto found = m_windows.find(hWnd);
        if (found != m_windows.end() && found->second == pWnd)
            m_windows.erase(found);
    }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
    std::unordered_map<HWND, CWnd*> m_windows;
};

PermanentWindowMap& PermanentWindows()
{
    // Never destroyed: static window objects may detach while other statics are torn down.
    static auto* s_map = new PermanentWindowMap;
    return *s_map;
}

struct TempWndTraits
{
    static CWnd* Create(HWND hWnd)
    {
        CWnd* pWnd = new CWnd;
        // Set directly and not through Attach, which keeps the wrapper out of the permanent map.
        pWnd->m_hWnd = hWnd;
        return pWnd;
    }
    static bool IsAlive(HWND hWnd) { return ::IsWindow(hWnd) != FALSE; }
    static void Release(CWnd* pWnd)
    {
        pWnd->m_hWnd = nullptr;  // a wrapper owns nothing
        delete pWnd;
    }
};

kdmfc::TempMap<HWND, CWnd, TempWndTraits>& TempWindows()
{
    static auto* s_map = new kdmfc::TempMap<HWND, CWnd, TempWndTraits>;
    return *s_map;
}

const UINT kDefaultClassStyle = CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW;

// The system's shared arrow cursor stays for the life of the process; asking for it again costs a lookup that is
// dearer than making a window.
HCURSOR ArrowCursor()
{
    static const HCURSOR s_arrow = ::LoadCursorW(nullptr, IDC_ARROW);
    return s_arrow;
}

bool IsCtlColorMessage(UINT message)
{
    // The control colour messages have consecutive values, 0x0132 to 0x0138, so two comparisons
    // cover them.
    return message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC;
}

// Bits are removed before others are added, so a bit in both masks ends up set: style 0x5, remove
// 0x1, add 0x3 gives 0x4 | 0x3 = 0x7. An unchanged style returns FALSE and skips SetWindowPos,
// even with flags given.
BOOL ModifyWindowLong(HWND hWnd, int nIndex, DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(hWnd, nIndex));
    const DWORD dwNewStyle = (dwStyle & ~dwRemove) | dwAdd;
    if (dwStyle == dwNewStyle)
        return FALSE;
    ::SetWindowLongW(hWnd, nIndex, static_cast<LONG>(dwNewStyle));
    if (nFlags != 0)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

// Keeps the dispatched message current for Default() while a handler runs, and links it into the thread's
// chain of messages being dispatched, nesting included.
class CurrentMessageScope
{
public:
    // m_previous has to copy lastSentMsg before the body overwrites it. If a WM_SIZE handler sends
    // WM_COMMAND, the inner scope makes WM_COMMAND current and links its frame to the WM_SIZE
    // frame; on leaving, WM_SIZE is current again and a later Default() forwards the right
    // message.
    CurrentMessageScope(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
        : m_state(kdmfc::GetThreadState()),
          m_previous(m_state.lastSentMsg),
          m_frame{ MSG{ hWnd, nMsg, wParam, lParam, 0, { 0, 0 } }, m_state.pInnermostFrame }
    {
        m_state.lastSentMsg = m_frame.msg;
        m_state.pInnermostFrame = &m_frame;
    }
    ~CurrentMessageScope()
    {
        m_state.pInnermostFrame = m_frame.pOuter;
        m_state.lastSentMsg = m_previous;
    }
    // The thread state holds the address of m_frame, so a scope must stay where it was built.
    CurrentMessageScope(const CurrentMessageScope&) = delete;
    CurrentMessageScope& operator=(const CurrentMessageScope&) = delete;

private:
    kdmfc::ThreadState& m_state;
    MSG m_previous;
    kdmfc::DispatchFrame m_frame;
};
}

// The window procedure's way into CWnd's private destruction step.
struct CWndAccess
{
    static LRESULT CallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
    {
        CurrentMessageScope scope(hWnd, nMsg, wParam, lParam);
        // This call may delete pWnd during WM_NCDESTROY. The test after it therefore compares the
        // pointer with the map without dereferencing it; once OnNcDestroy has removed the entry,
        // there is no second release.
        const LRESULT lResult = pWnd->WindowProc(nMsg, wParam, lParam);
        // A class whose map takes WM_NCDESTROY without calling the base still gets released.
        if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd)
            pWnd->ReleaseDestroyedWindow();
        return lResult;
    }
};

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (pWnd == nullptr)
        return ::DefWindowProcW(hWnd, nMsg, wParam, lParam);
    return CWndAccess::CallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

CWnd::~CWnd()
{
    // Only the registered owner destroys the window. Derived parts are already gone here, so a
    // class that wants its own handlers to see the destruction messages must call DestroyWindow
    // earlier.
    if (m_hWnd != nullptr && FromHandlePermanent(m_hWnd) == this)
        DestroyWindow();
}

// Attributes

HWND CWnd::GetSafeHwnd() const noexcept
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnonnull-compare"
    return this != nullptr ? m_hWnd : nullptr;
#pragma GCC diagnostic pop
}

// The permanent object wins over a wrapper. A wrapper belongs to the temporary map, so callers
// must not delete it or keep it for long.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd)
{
    if (hWnd == nullptr)
        return nullptr;
    CWnd* pWnd = FromHandlePermanent(hWnd);
    return pWnd != nullptr ? pWnd : TempWindows().FromHandle(hWnd);
}

CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd)
{
    return hWnd != nullptr ? PermanentWindows().Lookup(hWnd) : nullptr;
}

// Points into live thread state, which changes with each nested dispatch; copy the message to keep
// it.
const MSG* PASCAL CWnd::GetCurrentMessage()
{
    return &kdmfc::GetThreadState().lastSentMsg;
}

// Walks outwards through nested dispatches: null asks for the innermost message, and passing a
// result back gives the one around it, until null. The pointer from GetCurrentMessage must not be
// passed in, because that MSG is not part of a frame.
const MSG* PASCAL CWnd::GetEnclosingMessage(const MSG* pInner)
{
    // A message that this function gave is the first member of its frame.
    const kdmfc::DispatchFrame* pFrame = pInner == nullptr
                                             ? kdmfc::GetThreadState().pInnermostFrame
                                             : reinterpret_cast<const kdmfc::DispatchFrame*>(pInner)->pOuter;
    return pFrame != nullptr ? &pFrame->msg : nullptr;
}

DWORD CWnd::GetStyle() const
{
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    return static_cast<DWORD>(::GetWindowLongW(m_hWnd, GWL_EXSTYLE));
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyWindowLong(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags)
{
    return ModifyWindowLong(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

int CWnd::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID)
{
    return static_cast<int>(::SetWindowLongPtrW(m_hWnd, GWLP_ID, nID));
}

CWnd* CWnd::GetParent() const
{
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetOwner() const
{
    // A child window has no owner, so its parent is returned instead.
    const HWND hWndOwner = ::GetWindow(m_hWnd, GW_OWNER);
    return hWndOwner != nullptr ? FromHandle(hWndOwner) : GetParent();
}

CWnd* CWnd::GetDlgItem(int nID) const
{
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

BOOL CWnd::IsChild(const CWnd* pWnd) const
{
    return ::IsChild(m_hWnd, pWnd->GetSafeHwnd());
}

BOOL CWnd::IsWindowVisible() const
{
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const
{
    return ::IsWindowEnabled(m_hWnd);
}

void CWnd::GetClientRect(LPRECT lpRect) const
{
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::GetWindowRect(LPRECT lpRect) const
{
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const
{
    ::ScreenToClient(m_hWnd, lpPoint);
}

// A RECT has the layout of two POINTs, so both corners are mapped in one call. Mapping them as a
// pair also keeps left and right in order for mirrored windows.
void CWnd::ScreenToClient(LPRECT lpRect) const
{
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const
{
    ::ClientToScreen(m_hWnd, lpPoint);
}

void CWnd::ClientToScreen(LPRECT lpRect) const
{
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::SetWindowText(LPCTSTR lpszString)
{
    ::SetWindowTextW(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPTSTR lpszStringBuf, int nMaxCount) const
{
    return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const
{
    // The reported length is an upper limit, so ReleaseBuffer looks for the real end: 12 reported
    // and 9 copied gives a length of 9.
    const int nLength = GetWindowTextLength();
    ::GetWindowTextW(m_hWnd, rString.GetBuffer(nLength), nLength + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const
{
    return ::GetWindowTextLengthW(m_hWnd);
}

void CWnd::SetFont(CFont* pFont, BOOL bRedraw)
{
    // The window uses the font handle without owning it, so the font must outlive that use.
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pFont->GetSafeHandle()), bRedraw);
}

CFont* CWnd::GetFont() const
{
    return CFont::FromHandle(reinterpret_cast<HFONT>(SendMessage(WM_GETFONT)));
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    // The system call returns the thumb position, where 0 is valid, so its result cannot serve as
    // a success flag.
    return TRUE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) const
{
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

// Operations

BOOL CWnd::Create(LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext)
{
    // The menu argument carries the control ID for a child window. Edges become sizes: left 10 and
    // right 110 give a width of 100.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam)
{
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCTSTR lpszClassName, LPCTSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam)
{
    // An object holds one window at a time. PostNcDestroy is not called here, as the object still
    // serves its present window.
    if (m_hWnd != nullptr)
        return FALSE;
    CREATESTRUCT cs = {};
    cs.lpCreateParams = lpParam;
    // Classes are registered with this image's instance, whatever module state is in force.
    cs.hInstance = AfxGetStaticModuleState()->m_hCurrentInstanceHandle;
    cs.hMenu = nIDorHMenu;
    cs.hwndParent = hWndParent;
    cs.cy = nHeight;
    cs.cx = nWidth;
    cs.y = y;
    cs.x = x;
    cs.style = static_cast<LONG>(dwStyle);
    cs.lpszName = lpszWindowName;
    cs.lpszClass = lpszClassName;
    cs.dwExStyle = dwExStyle;
    // An override may change any field, so from here on the window is made from cs and not from
    // the arguments.
    if (!PreCreateWindow(cs))
    {
        // An override may delete the object here, so no member may be used afterwards. The caller
        // must expect the same after a FALSE result.
        PostNcDestroy();
        return FALSE;
    }
    // The next window created on this thread, input-method windows aside, is bound to this object,
    // so nothing may create another one before the call below.
    kdmfc::HookWindowCreate(this);
    const HWND hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style),
                                        cs.x, cs.y, cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance,
                                        cs.lpCreateParams);
    if (!kdmfc::UnhookWindowCreate())
    {
        // The window never reached this object: it is none of ours.
        if (hWnd != nullptr)
            ::DestroyWindow(hWnd);
        PostNcDestroy();
        return FALSE;
    }
    // Creation can still fail after the binding, as when WM_CREATE returns -1. WM_NCDESTROY has
    // then already led to PostNcDestroy, so it is not called again and no member is touched.
    return hWnd != nullptr;
}

BOOL CWnd::DestroyWindow()
{
    if (m_hWnd == nullptr)
        return FALSE;
    // The local copy is needed because the object may be deleted during the call. Afterwards a
    // permanent object is touched only if the map still lists it.
    const HWND hWndOrig = m_hWnd;
    const bool bPermanent = FromHandlePermanent(hWndOrig) == this;
    const BOOL bResult = ::DestroyWindow(hWndOrig);
    if (!bResult)
        return FALSE;
    // A subclassed window was released by its WM_NCDESTROY (this object may be gone by now);
    // an attached foreign window never routes that message through us.
    if (!bPermanent)
        m_hWnd = nullptr;
    else if (FromHandlePermanent(hWndOrig) == this)
        Detach();
    return TRUE;
}

// Leaves the window procedure alone; SubclassWindow is the call that also redirects messages.
// Nothing changes if the handle is null or taken, or if this object already has a window.
BOOL CWnd::Attach(HWND hWndNew)
{
    if (hWndNew == nullptr || m_hWnd != nullptr || !PermanentWindows().Add(hWndNew, this))
        return FALSE;
    m_hWnd = hWndNew;
    return TRUE;
}

HWND CWnd::Detach()
{
    const HWND hWnd = m_hWnd;
    if (hWnd != nullptr)
        PermanentWindows().Remove(hWnd, this);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd)
{
    // The map entry must exist before the procedure is swapped, or AfxWndProc would find no object
    // and bypass the old procedure.
    if (!Attach(hWnd))
        return FALSE;
    PreSubclassWindow();
    // A window that already runs AfxWndProc leaves m_pfnSuper unset. Storing AfxWndProc there
    // would make DefWindowProc call back into it without end.
    const WNDPROC pfnCurrent = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hWnd, GWLP_WNDPROC));
    if (pfnCurrent != AfxWndProc)
        m_pfnSuper = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(AfxWndProc)));
    return TRUE;
}

HWND CWnd::UnsubclassWindow()
{
    if (m_hWnd == nullptr)
        return nullptr;
    // Must come before Detach, which clears the handle used here.
    if (m_pfnSuper != nullptr)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

// The old procedure is restored only while AfxWndProc is the current one, so a procedure installed
// on top of it stays in place. PostNcDestroy comes last because overrides commonly delete the
// object there.
void CWnd::ReleaseDestroyedWindow()
{
    if (m_pfnSuper != nullptr &&
        reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC)) == AfxWndProc)
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    Detach();
    PostNcDestroy();
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint)
{
    MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags)
{
    // A null handle in this position equals HWND_TOP.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter->GetSafeHwnd(), x, y, cx, cy, nFlags);
}

BOOL CWnd::ShowWindow(int nCmdShow)
{
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::EnableWindow(BOOL bEnable)
{
    return ::EnableWindow(m_hWnd, bEnable);
}

void CWnd::Invalidate(BOOL bErase)
{
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase)
{
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::UpdateWindow()
{
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags)
{
    return ::RedrawWindow(m_hWnd, lpRectUpdate, static_cast<HRGN>(prgnUpdate->GetSafeHandle()), flags);
}

CWnd* CWnd::SetFocus()
{
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* PASCAL CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture()
{
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* PASCAL CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, void (CALLBACK* lpfnTimer)(HWND, UINT, UINT_PTR, DWORD))
{
    // Without a callback the ticks arrive as WM_TIMER messages for OnTimer.
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent)
{
    return ::KillTimer(m_hWnd, nIDEvent);
}

CDC* CWnd::GetDC()
{
    // Each call needs a matching ReleaseDC on the same window.
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC)
{
    return ::ReleaseDC(m_hWnd, pDC->GetSafeHdc());
}

CDC* CWnd::BeginPaint(LPPAINTSTRUCT lpPaint)
{
    return CDC::FromHandle(::BeginPaint(m_hWnd, lpPaint));
}

void CWnd::EndPaint(LPPAINTSTRUCT lpPaint)
{
    ::EndPaint(m_hWnd, lpPaint);
}

// Overridables

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT lResult = 0;
    if (!OnWndMsg(message, wParam, lParam, &lResult))
        lResult = DefWindowProc(message, wParam, lParam);
    return lResult;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    LRESULT lResult = 0;
    BOOL bHandled = FALSE;
    if (message == WM_COMMAND)
    {
        bHandled = OnCommand(wParam, lParam);
        // The handled flag doubles as the message result, so a handled command returns nonzero.
        lResult = bHandled;
    }
    else if (message == WM_NOTIFY)
    {
        const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        // OnNotify reads the header without checks of its own, so the null tests must come first.
        bHandled = pNMHDR != nullptr && pNMHDR->hwndFrom != nullptr && OnNotify(wParam, lParam, &lResult);
    }
    else if (IsCtlColorMessage(message))
    {
        // The control colour messages share one map entry; the original message is passed along to
        // tell the kinds of control apart.
        bHandled = DispatchToMap(WM_CTLCOLOR, 0, 0, message, wParam, lParam, &lResult);
    }
    else
    {
        bHandled = DispatchToMap(message, 0, 0, message, wParam, lParam, &lResult);
    }
    if (bHandled && pResult != nullptr)
        *pResult = lResult;
    return bHandled;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // The previous procedure of a subclassed window handles what is left over, so a system control
    // keeps its built-in behaviour.
    if (m_pfnSuper != nullptr)
        return ::CallWindowProcW(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    // An override that leaves the class name null has to call this version to get a usable class.
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(kDefaultClassStyle, ArrowCursor());
    return TRUE;
}

void CWnd::PreSubclassWindow()
{
}

// Ends the object's window life, and also runs when CreateEx fails before binding. A derived class
// on the heap can delete itself here.
void CWnd::PostNcDestroy()
{
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Menus and accelerators send no control handle, so their commands are not reflected and count
    // as unhandled here.
    const HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
    return hWndCtrl != nullptr && ReflectToChild(hWndCtrl, WM_COMMAND, wParam, lParam, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
    // The control is asked first; this window's own map is searched by code and control ID only if
    // it declines.
    if (ReflectToChild(pNMHDR->hwndFrom, WM_NOTIFY, wParam, lParam, pResult))
        return TRUE;
    return DispatchToMap(WM_NOTIFY, pNMHDR->code, static_cast<UINT>(pNMHDR->idFrom), WM_NOTIFY, wParam, lParam,
                         pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Implementation

LRESULT CWnd::Default()
{
    // Forwards the message as it was dispatched, so changes a handler makes to its own arguments
    // have no effect. It is meaningful only while CurrentMessageScope is active.
    const MSG& msg = kdmfc::GetThreadState().lastSentMsg;
    return DefWindowProc(msg.message, msg.wParam, msg.lParam);
}

// The WM_REFLECT_BASE offset keeps reflected messages apart from those the control gets from its
// own children. For WM_COMMAND the high word is the notification code: wParam 0x03000007 means
// code 0x0300 (EN_CHANGE) from control 7.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    if (message == WM_COMMAND)
        return DispatchToMap(WM_REFLECT_BASE + WM_COMMAND, HIWORD(wParam), 0, message, wParam, lParam, pResult);
    if (message == WM_NOTIFY)
    {
        const NMHDR* pNMHDR = reinterpret_cast<const NMHDR*>(lParam);
        return DispatchToMap(WM_REFLECT_BASE + WM_NOTIFY, pNMHDR->code, 0, message, wParam, lParam, pResult);
    }
    if (IsCtlColorMessage(message))
        return DispatchToMap(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, message, wParam, lParam, pResult);
    return FALSE;
}

BOOL PASCAL CWnd::ReflectToChild(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // Wrappers are left out: as plain CWnd objects they have no derived handlers to offer.
    CWnd* pChild = FromHandlePermanent(hWndChild);
    return pChild != nullptr && pChild->OnChildNotify(message, wParam, lParam, pResult);
}

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult)
{
    const MSG& msg = kdmfc::GetThreadState().lastSentMsg;
    return ReflectToChild(hWndChild, msg.message, msg.wParam, msg.lParam, pResult);
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult)
{
    // Works on the message the parent is handling, so it belongs inside a parent's handler such as
    // OnCtlColor.
    const MSG& msg = kdmfc::GetThreadState().lastSentMsg;
    return OnChildNotify(msg.message, msg.wParam, msg.lParam, pResult);
}

// Message handlers

int CWnd::OnCreate(LPCREATESTRUCT)
{
    // The CWnd map lists only WM_NCDESTROY and WM_CTLCOLOR, so this and the similar handlers below
    // run when a derived class maps the message or calls its base version. A result of -1 makes
    // the system destroy the new window.
    return static_cast<int>(Default());
}

void CWnd::OnDestroy()
{
    Default();
}

void CWnd::OnNcDestroy()
{
    // Needs m_hWnd and m_pfnSuper, so it must precede the release that clears them. After that
    // release the object may be gone.
    Default();
    ReleaseDestroyedWindow();
}

void CWnd::OnSize(UINT, int, int)
{
    Default();
}

void CWnd::OnSizing(UINT, LPRECT)
{
    Default();
}

void CWnd::OnPaint()
{
    // An override that does not call this must validate the window itself, with CPaintDC or
    // BeginPaint, or WM_PAINT keeps coming.
    Default();
}

BOOL CWnd::OnEraseBkgnd(CDC*)
{
    return static_cast<BOOL>(Default());
}

void CWnd::OnSetFocus(CWnd*)
{
    Default();
}

void CWnd::OnKillFocus(CWnd*)
{
    Default();
}

void CWnd::OnEnable(BOOL)
{
    Default();
}

void CWnd::OnShowWindow(BOOL, UINT)
{
    Default();
}

void CWnd::OnSysColorChange()
{
    Default();
}

BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT)
{
    return static_cast<BOOL>(Default());
}

void CWnd::OnLButtonDown(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonUp(UINT, CPoint)
{
    Default();
}

void CWnd::OnLButtonDblClk(UINT, CPoint)
{
    Default();
}

void CWnd::OnMouseMove(UINT, CPoint)
{
    Default();
}

BOOL CWnd::OnMouseWheel(UINT, short, CPoint)
{
    return static_cast<BOOL>(Default());
}

void CWnd::OnKeyDown(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnKeyUp(UINT, UINT, UINT)
{
    Default();
}

void CWnd::OnChar(UINT, UINT, UINT)
{
    Default();
}

UINT CWnd::OnGetDlgCode()
{
    // For a subclassed control, its own procedure says here which keys it wants to keep from
    // dialog navigation.
    return static_cast<UINT>(Default());
}

void CWnd::OnVScroll(UINT, UINT, CScrollBar*)
{
    Default();
}

void CWnd::OnHScroll(UINT, UINT, CScrollBar*)
{
    Default();
}

void CWnd::OnTimer(UINT_PTR)
{
    Default();
}

void CWnd::OnCaptureChanged(CWnd*)
{
    Default();
}

// The control may choose its own brush first, through reflection of the dispatched colour message;
// the default brush is used if it declines. The system does not free the returned brush, so
// whoever supplies it must keep it alive.
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT)
{
    LRESULT lResult = 0;
    if (pWnd != nullptr && pWnd->SendChildNotifyLastMsg(&lResult))
        return reinterpret_cast<HBRUSH>(lResult);
    return reinterpret_cast<HBRUSH>(Default());
}

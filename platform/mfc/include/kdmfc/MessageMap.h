#pragma once
// Message maps. Each entry carries a small thunk that unpacks the message into the handler's
// usual MFC signature; lookup walks from the class's map to its base classes' maps.
//
// Handlers that a macro names (ON_MESSAGE, ON_NOTIFY, ON_NOTIFY_REFLECT, ON_CONTROL_REFLECT) are
// given as member pointers: ON_CONTROL_REFLECT(CBN_SELCHANGE, &CMyCombo::OnSelChange).
// The ON_WM_xxx entries call the handler of the standard name (OnPaint, OnSize, ...) found from
// the class whose map holds the entry, as MFC does.

#include "AfxDefs.h"

typedef BOOL (*AFX_MSG_THUNK)(CCmdTarget* pTarget, UINT nMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

struct AFX_MSGMAP_ENTRY
{
    UINT nMessage;  // window message, or WM_REFLECT_BASE + message for reflected ones
    UINT nCode;     // notification code (WM_COMMAND, WM_NOTIFY), else 0
    UINT nID;       // first control id (ON_NOTIFY), else 0
    UINT nLastID;   // last control id
    AFX_MSG_THUNK pfn;  // TRUE when the message counts as handled
};

struct AFX_MSGMAP
{
    const AFX_MSGMAP* (PASCAL* pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

#define DECLARE_MESSAGE_MAP() \
protected: \
    static const AFX_MSGMAP* PASCAL GetThisMessageMap(); \
    virtual const AFX_MSGMAP* GetMessageMap() const;

#define BEGIN_MESSAGE_MAP(theClass, baseClass) \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* PASCAL theClass::GetThisMessageMap() \
    { \
        using ThisClass [[maybe_unused]] = theClass; \
        using TheBaseClass = baseClass; \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

#define END_MESSAGE_MAP() \
            { 0, 0, 0, 0, nullptr } \
        }; \
        static const AFX_MSGMAP messageMap = { &TheBaseClass::GetThisMessageMap, &_messageEntries[0] }; \
        return &messageMap; \
    }

// One entry; the body sees pThis_ (the target as ThisClass*), nMsg_, wParam_, lParam_ and pResult_.
#define AFX_MSG_ENTRY(msg, code, id, lastId, ...) \
    { static_cast<UINT>(msg), static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(lastId), \
      [](CCmdTarget* pTarget_, UINT nMsg_, WPARAM wParam_, LPARAM lParam_, LRESULT* pResult_) -> BOOL { \
          ThisClass* pThis_ = static_cast<ThisClass*>(pTarget_); \
          (void)pThis_; (void)nMsg_; (void)wParam_; (void)lParam_; (void)pResult_; \
          __VA_ARGS__ } },

#define AFX_WND_FROM_WPARAM() CWnd::FromHandle(reinterpret_cast<HWND>(wParam_))
#define AFX_WND_FROM_LPARAM() CWnd::FromHandle(reinterpret_cast<HWND>(lParam_))

#define AFX_MSG_VOID(msg, call) AFX_MSG_ENTRY(msg, 0, 0, 0, pThis_->call; *pResult_ = 0; return TRUE;)
#define AFX_MSG_RESULT(msg, call) \
    AFX_MSG_ENTRY(msg, 0, 0, 0, *pResult_ = static_cast<LRESULT>(pThis_->call); return TRUE;)
#define AFX_MSG_MOUSE(msg, fn) AFX_MSG_VOID(msg, fn(static_cast<UINT>(wParam_), CPoint(lParam_)))
#define AFX_MSG_KEY(msg, fn) \
    AFX_MSG_VOID(msg, fn(static_cast<UINT>(wParam_), LOWORD(lParam_), HIWORD(lParam_)))
#define AFX_MSG_SCROLL(msg, fn) \
    AFX_MSG_VOID(msg, fn(LOWORD(wParam_), HIWORD(wParam_), static_cast<CScrollBar*>(AFX_WND_FROM_LPARAM())))

#define ON_WM_CREATE() AFX_MSG_RESULT(WM_CREATE, OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam_)))
#define ON_WM_DESTROY() AFX_MSG_VOID(WM_DESTROY, OnDestroy())
#define ON_WM_NCDESTROY() AFX_MSG_VOID(WM_NCDESTROY, OnNcDestroy())
#define ON_WM_SIZE() AFX_MSG_VOID(WM_SIZE, OnSize(static_cast<UINT>(wParam_), LOWORD(lParam_), HIWORD(lParam_)))
#define ON_WM_SIZING() \
    AFX_MSG_ENTRY(WM_SIZING, 0, 0, 0, \
        pThis_->OnSizing(static_cast<UINT>(wParam_), reinterpret_cast<LPRECT>(lParam_)); *pResult_ = TRUE; return TRUE;)
#define ON_WM_PAINT() AFX_MSG_VOID(WM_PAINT, OnPaint())
#define ON_WM_ERASEBKGND() \
    AFX_MSG_ENTRY(WM_ERASEBKGND, 0, 0, 0, \
        CDC::CTempDC dc_(reinterpret_cast<HDC>(wParam_)); *pResult_ = pThis_->OnEraseBkgnd(&dc_); return TRUE;)
#define ON_WM_SETFOCUS() AFX_MSG_VOID(WM_SETFOCUS, OnSetFocus(AFX_WND_FROM_WPARAM()))
#define ON_WM_KILLFOCUS() AFX_MSG_VOID(WM_KILLFOCUS, OnKillFocus(AFX_WND_FROM_WPARAM()))
#define ON_WM_ENABLE() AFX_MSG_VOID(WM_ENABLE, OnEnable(static_cast<BOOL>(wParam_)))
#define ON_WM_SHOWWINDOW() AFX_MSG_VOID(WM_SHOWWINDOW, OnShowWindow(static_cast<BOOL>(wParam_), static_cast<UINT>(lParam_)))
#define ON_WM_SYSCOLORCHANGE() AFX_MSG_VOID(WM_SYSCOLORCHANGE, OnSysColorChange())
#define ON_WM_SETCURSOR() \
    AFX_MSG_RESULT(WM_SETCURSOR, OnSetCursor(AFX_WND_FROM_WPARAM(), LOWORD(lParam_), HIWORD(lParam_)))
#define ON_WM_LBUTTONDOWN() AFX_MSG_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MSG_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MSG_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_MOUSEMOVE() AFX_MSG_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_MOUSEWHEEL() \
    AFX_MSG_RESULT(WM_MOUSEWHEEL, \
        OnMouseWheel(LOWORD(wParam_), static_cast<short>(HIWORD(wParam_)), CPoint(lParam_)))
#define ON_WM_KEYDOWN() AFX_MSG_KEY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_MSG_KEY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_MSG_KEY(WM_CHAR, OnChar)
#define ON_WM_GETDLGCODE() AFX_MSG_RESULT(WM_GETDLGCODE, OnGetDlgCode())
#define ON_WM_VSCROLL() AFX_MSG_SCROLL(WM_VSCROLL, OnVScroll)
#define ON_WM_HSCROLL() AFX_MSG_SCROLL(WM_HSCROLL, OnHScroll)
#define ON_WM_TIMER() AFX_MSG_VOID(WM_TIMER, OnTimer(static_cast<UINT_PTR>(wParam_)))
#define ON_WM_CAPTURECHANGED() AFX_MSG_VOID(WM_CAPTURECHANGED, OnCaptureChanged(AFX_WND_FROM_LPARAM()))

// WM_CTLCOLORxxx arrive here as one entry, with the control type (CTLCOLOR_EDIT, ...).
#define ON_WM_CTLCOLOR() \
    AFX_MSG_ENTRY(WM_CTLCOLOR, 0, 0, 0, \
        CDC::CTempDC dc_(reinterpret_cast<HDC>(wParam_)); \
        *pResult_ = reinterpret_cast<LRESULT>( \
            pThis_->OnCtlColor(&dc_, AFX_WND_FROM_LPARAM(), nMsg_ - WM_CTLCOLORMSGBOX)); \
        return TRUE;)

#define ON_MESSAGE(message, memberFxn) \
    AFX_MSG_ENTRY(message, 0, 0, 0, *pResult_ = (pThis_->*(memberFxn))(wParam_, lParam_); return TRUE;)

#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    AFX_MSG_ENTRY(WM_NOTIFY, wNotifyCode, id, id, \
        (pThis_->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam_), pResult_); return TRUE;)

// Reflected notifications: the parent hands its child's notification back to the child's map.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0, (pThis_->*(memberFxn))(); return TRUE;)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, wNotifyCode, 0, 0, \
        (pThis_->*(memberFxn))(reinterpret_cast<NMHDR*>(lParam_), pResult_); return TRUE;)
// A null brush leaves the colour to the parent.
#define ON_WM_CTLCOLOR_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, \
        CDC::CTempDC dc_(reinterpret_cast<HDC>(wParam_)); \
        const HBRUSH hBrush_ = pThis_->CtlColor(&dc_, nMsg_ - WM_CTLCOLORMSGBOX); \
        if (hBrush_ == nullptr) return FALSE; \
        *pResult_ = reinterpret_cast<LRESULT>(hBrush_); \
        return TRUE;)

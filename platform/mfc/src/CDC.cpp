/*
 * Wraps a device context: drawing calls go to m_hDC and text measuring to m_hAttribDC. Attach and
 * Detach move ownership of the handle, and the destructor deletes whatever is still attached.
 * Handles that come from GDI, such as the previously selected object, are returned as temporary
 * wrappers looked up by handle.
 */
#include "kdmfc/CDC.h"

#include "TempMap.h"

IMPLEMENT_DYNAMIC(CDC, CObject)

namespace
{
struct TempDCTraits
{
    static CDC* Create(HDC hDC) { return new CDC::CTempDC(hDC); }
    // GetObjectType returns 0 for a handle that is no longer a valid GDI object.
    static bool IsAlive(HDC hDC) { return ::GetObjectType(hDC) != 0; }
    static void Release(CDC* pDC) { delete pDC; }
};

kdmfc::TempMap<HDC, CDC, TempDCTraits>& TempDCs()
{
    // Allocated once and never freed, so lookups still work while static objects are being
    // destroyed.
    static auto* s_map = new kdmfc::TempMap<HDC, CDC, TempDCTraits>;
    return *s_map;
}

template <typename T>
T* TempWrapper(HGDIOBJ hObject)
{
    // The cast changes only the static type: the map creates each wrapper as a plain CGdiObject,
    // whatever T is.
    return static_cast<T*>(CGdiObject::FromHandle(hObject));
}
}

CDC::~CDC()
{
    // A DC that must not be deleted has to be detached before this runs, as CClientDC does.
    DeleteDC();
}

HDC CDC::GetSafeHdc() const noexcept
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnonnull-compare"
    return this != nullptr ? m_hDC : nullptr;
#pragma GCC diagnostic pop
}

CDC* PASCAL CDC::FromHandle(HDC hDC)
{
    return hDC != nullptr ? TempDCs().FromHandle(hDC) : nullptr;
}

CSize CDC::GetTextExtent(LPCTSTR lpszString, int nCount) const
{
    // Zeroed so that a failed measurement returns 0 by 0.
    SIZE size = {};
    ::GetTextExtentPoint32W(m_hAttribDC, lpszString, nCount, &size);
    return CSize(size);
}

CSize CDC::GetTextExtent(const CString& str) const
{
    return GetTextExtent(str, str.GetLength());
}

BOOL CDC::Attach(HDC hDC)
{
    // Refusing a second handle keeps the first from being overwritten and lost; on FALSE the
    // caller still owns hDC.
    if (hDC == nullptr || m_hDC != nullptr)
        return FALSE;
    m_hDC = m_hAttribDC = hDC;
    return TRUE;
}

// The caller takes over the handle and must release it in the way that suits how it was obtained.
HDC CDC::Detach()
{
    HDC hDC = m_hDC;
    m_hDC = m_hAttribDC = nullptr;
    return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC)
{
    // A null pDC gives a memory DC compatible with the screen.
    return Attach(::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr));
}

BOOL CDC::DeleteDC()
{
    if (m_hDC == nullptr)
        return FALSE;
    // Detach clears both members before the deletion, so a repeated call returns FALSE and the
    // destructor has nothing left to do.
    return ::DeleteDC(Detach());
}

HGDIOBJ CDC::SelectGdiObject(HGDIOBJ hObject)
{
    // With no object the current selection stays, and the SelectObject overloads return null.
    return hObject != nullptr ? ::SelectObject(m_hDC, hObject) : nullptr;
}

CPen* CDC::SelectObject(CPen* pPen)
{
    return TempWrapper<CPen>(SelectGdiObject(pPen->GetSafeHandle()));
}

CBrush* CDC::SelectObject(CBrush* pBrush)
{
    return TempWrapper<CBrush>(SelectGdiObject(pBrush->GetSafeHandle()));
}

CFont* CDC::SelectObject(CFont* pFont)
{
    return TempWrapper<CFont>(SelectGdiObject(pFont->GetSafeHandle()));
}

CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    return TempWrapper<CBitmap>(SelectGdiObject(pBitmap->GetSafeHandle()));
}

CGdiObject* CDC::SelectObject(CGdiObject* pObject)
{
    return TempWrapper<CGdiObject>(SelectGdiObject(pObject->GetSafeHandle()));
}

int CDC::SelectObject(CRgn* pRgn)
{
    // For a region GDI returns a complexity code instead of the old object, for example 2
    // (SIMPLEREGION) for a single rectangle; a missing handle gives 0, which is ERROR.
    return static_cast<int>(reinterpret_cast<INT_PTR>(SelectGdiObject(pRgn->GetSafeHandle())));
}

CGdiObject* CDC::SelectStockObject(int nIndex)
{
    return TempWrapper<CGdiObject>(SelectGdiObject(::GetStockObject(nIndex)));
}

int CDC::SelectClipRgn(CRgn* pRgn)
{
    // A null region handle removes the clipping region.
    return ::SelectClipRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()));
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode)
{
    // A null region handle is valid only with RGN_COPY, which restores the default clipping.
    return ::ExtSelectClipRgn(m_hDC, static_cast<HRGN>(pRgn->GetSafeHandle()), nMode);
}

CPoint CDC::SetBrushOrg(int x, int y)
{
    POINT previous = {};
    ::SetBrushOrgEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush)
{
    ::FillRect(m_hDC, lpRect, static_cast<HBRUSH>(pBrush->GetSafeHandle()));
}

// An opaque text call with no characters fills the rectangle with the background colour, so no
// brush is needed. The DC keeps crColor as its background colour afterwards.
void CDC::FillSolidRect(LPCRECT lpRect, COLORREF crColor)
{
    ::SetBkColor(m_hDC, crColor);
    ::ExtTextOutW(m_hDC, 0, 0, ETO_OPAQUE, lpRect, nullptr, 0, nullptr);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor)
{
    // Right and bottom are exclusive: x = 10 and cx = 5 give right = 15 and fill columns 10 to 14.
    const RECT rect = { x, y, x + cx, y + cy };
    FillSolidRect(&rect, crColor);
}

BOOL CDC::BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
{
    return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, dwRop);
}

CPoint CDC::MoveTo(int x, int y)
{
    POINT previous = {};
    ::MoveToEx(m_hDC, x, y, &previous);
    return CPoint(previous);
}

int CDC::DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
{
    // With DT_CALCRECT the text is only measured and lpRect is changed to fit it.
    return ::DrawTextW(m_hDC, lpszString, nCount, lpRect, nFormat);
}

int CDC::DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
{
    return DrawText(str, str.GetLength(), lpRect, nFormat);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths)
{
    return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
{
    return ExtTextOut(x, y, nOptions, lpRect, str, static_cast<UINT>(str.GetLength()), lpDxWidths);
}

/*
 * Passes drawing, colour and text calls to the Win32 GDI function of the same purpose, using the
 * stored handles, so a handle has to be in place before any of them can work. Overloads that take
 * a point, rectangle or string unpack it and forward to the coordinate form. Drawing uses whatever
 * pen, brush, font and colours are selected at that moment, so callers select first, draw, then
 * put the old objects back. The nested borrowing class reuses all of this for a handle owned
 * elsewhere.
 */
#pragma once
// Device context wrapper. Output goes to m_hDC, queries to m_hAttribDC (the same handle here).
// SelectObject returns the previously selected object as a temporary wrapper.

#include "CBitmap.h"
#include "CBrush.h"
#include "CFont.h"
#include "CObject.h"
#include "CPen.h"
#include "CPoint.h"
#include "CRgn.h"
#include "CSize.h"
#include "CString.h"

class CDC : public CObject
{
    DECLARE_DYNAMIC(CDC)
public:
    HDC m_hDC = nullptr;
    // Code that stores a handle directly must fill both members, as CTempDC does; with this one
    // left null, queries such as GetTextColor would fail while drawing still worked.
    HDC m_hAttribDC = nullptr;

    CDC() = default;
    virtual ~CDC();

    // Wraps a handle for one call without owning it (message-map handlers get these).
    class CTempDC;

// Attributes
    HDC GetSafeHdc() const noexcept;
    operator HDC() const noexcept { return m_hDC; }
    // A temporary wrapper that does not own the handle; valid while the handle lives.
    static CDC* PASCAL FromHandle(HDC hDC);

    COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
    int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
    CSize GetTextExtent(LPCTSTR lpszString, int nCount) const;
    CSize GetTextExtent(const CString& str) const;
    BOOL GetTextMetrics(LPTEXTMETRIC lpMetrics) const { return ::GetTextMetricsW(m_hAttribDC, lpMetrics); }
    // Reads from m_hDC, unlike the queries above, because pixels belong to the output surface. GDI
    // gives CLR_INVALID for a point outside the clipping region.
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT point) const { return GetPixel(point.x, point.y); }
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

// Operations
    BOOL Attach(HDC hDC);
    HDC Detach();
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CFont* SelectObject(CFont* pFont);
    CBitmap* SelectObject(CBitmap* pBitmap);
    CGdiObject* SelectObject(CGdiObject* pObject);
    int SelectObject(CRgn* pRgn);  // region type, as SelectClipRgn gives it
    CGdiObject* SelectStockObject(int nIndex);
    int SelectClipRgn(CRgn* pRgn);
    int SelectClipRgn(CRgn* pRgn, int nMode);

    // Returns the colour that was replaced, so a caller can keep it and set it back after drawing.
    COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
    COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
    int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
    CPoint SetBrushOrg(int x, int y);
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }

    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    // Leaves the background colour set to crColor, as MFC does.
    void FillSolidRect(LPCRECT lpRect, COLORREF crColor);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor);
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop) { return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop); }
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop);
    // Outlines with the current pen and fills with the current brush. In the default graphics mode
    // the right and bottom edges are left out: (0, 0, 10, 10) covers pixels 0 to 9 both ways.
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT lpRect) { return Rectangle(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    // Starts at the current position, stops short of the end point and makes that point the new
    // position, so successive calls join up.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return LineTo(point.x, point.y); }
    // The rectangle is not const because BF_ADJUST in nFlags makes GDI shrink it to the area
    // inside the edge.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState) { return ::DrawFrameControl(m_hDC, lpRect, nType, nState); }
    int DrawText(LPCTSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat);
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat);
    BOOL TextOut(int x, int y, LPCTSTR lpszString, int nCount) { return ::TextOutW(m_hDC, x, y, lpszString, nCount); }
    BOOL TextOut(int x, int y, const CString& str) { return TextOut(x, y, str, str.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCTSTR lpszString, UINT nCount, LPINT lpDxWidths);
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths);
    COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
    int SaveDC() { return ::SaveDC(m_hDC); }
    // A positive value is a level returned by SaveDC; a negative one counts back, so -1 undoes the
    // latest save. Levels saved after the restored one are discarded.
    BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }

private:
    HGDIOBJ SelectGdiObject(HGDIOBJ hObject);
};

class CDC::CTempDC : public CDC
{
public:
    explicit CTempDC(HDC hDC) noexcept { m_hDC = m_hAttribDC = hDC; }
    // Runs before ~CDC, so the base destructor finds null handles and the borrowed one stays with
    // its owner.
    ~CTempDC() override { m_hDC = m_hAttribDC = nullptr; }
};

/*
 * Extends the Win32 rectangle with geometry helpers while adding no data, so it can be handed to
 * any call that expects a RECT pointer. Constructors and copies end in SetRect, inflating and
 * deflating in the four-sided InflateRect, and moves in the two-integer OffsetRect. Nothing
 * reorders the edges on its own: call NormalizeRect first when left may exceed right or top may
 * exceed bottom.
 */
#pragma once
// Rectangles: a RECT with the usual helpers; right and bottom edges lie outside.

#include "CPoint.h"

class CRect : public tagRECT
{
public:
    CRect() noexcept { SetRectEmpty(); }
    CRect(int l, int t, int r, int b) noexcept { SetRect(l, t, r, b); }
    CRect(const RECT& srcRect) noexcept { CopyRect(&srcRect); }
    // The pointer must not be null, since CopyRect reads through it at once.
    CRect(LPCRECT lpSrcRect) noexcept { CopyRect(lpSrcRect); }
    CRect(POINT point, SIZE size) noexcept { SetRect(point.x, point.y, point.x + size.cx, point.y + size.cy); }
    CRect(POINT topLeft, POINT bottomRight) noexcept { SetRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y); }

// Attributes
    int Width() const noexcept { return right - left; }
    // Negative while the edges are reversed: top 10 and bottom 4 give -6.
    int Height() const noexcept { return bottom - top; }
    CSize Size() const noexcept { return CSize(Width(), Height()); }
    // Views left and top as one point, which works because they are adjacent LONGs laid out like a
    // POINT. The result is a reference, so writing to it moves the corner and changes the size.
    CPoint& TopLeft() noexcept { return *reinterpret_cast<CPoint*>(&left); }
    CPoint& BottomRight() noexcept { return *reinterpret_cast<CPoint*>(&right); }
    const CPoint& TopLeft() const noexcept { return *reinterpret_cast<const CPoint*>(&left); }
    const CPoint& BottomRight() const noexcept { return *reinterpret_cast<const CPoint*>(&right); }
    // Integer division drops the fraction toward zero: edges 0 and 5 give 2, edges -5 and 0 give
    // -2.
    CPoint CenterPoint() const noexcept { return CPoint((left + right) / 2, (top + bottom) / 2); }
    BOOL IsRectEmpty() const noexcept { return ::IsRectEmpty(this); }
    // Stricter than IsRectEmpty, which needs only a width or height of zero or less: (5, 5, 5, 9)
    // is empty but not null.
    BOOL IsRectNull() const noexcept { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    BOOL PtInRect(POINT point) const noexcept { return ::PtInRect(this, point); }
    BOOL EqualRect(LPCRECT lpRect) const noexcept { return ::EqualRect(this, lpRect); }

    operator LPRECT() noexcept { return this; }
    operator LPCRECT() const noexcept { return this; }

// Operations
    void SetRect(int x1, int y1, int x2, int y2) noexcept { left = x1; top = y1; right = x2; bottom = y2; }
    void SetRectEmpty() noexcept { SetRect(0, 0, 0, 0); }
    void CopyRect(LPCRECT lpSrcRect) noexcept { SetRect(lpSrcRect->left, lpSrcRect->top, lpSrcRect->right, lpSrcRect->bottom); }
    void InflateRect(int x, int y) noexcept { InflateRect(x, y, x, y); }
    void InflateRect(SIZE size) noexcept { InflateRect(size.cx, size.cy); }
    void InflateRect(LPCRECT lpRect) noexcept { InflateRect(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    // Positive amounts push each side outward: (10, 10, 20, 20) inflated by 2, 3, 2, 3 becomes (8,
    // 7, 22, 23).
    void InflateRect(int l, int t, int r, int b) noexcept { left -= l; top -= t; right += r; bottom += b; }
    void DeflateRect(int x, int y) noexcept { InflateRect(-x, -y); }
    void DeflateRect(SIZE size) noexcept { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(LPCRECT lpRect) noexcept { InflateRect(-lpRect->left, -lpRect->top, -lpRect->right, -lpRect->bottom); }
    // Nothing stops the sides from crossing: (0, 0, 10, 10) deflated by 6 on each side becomes (6,
    // 6, 4, 4), which counts as empty.
    void DeflateRect(int l, int t, int r, int b) noexcept { InflateRect(-l, -t, -r, -b); }
    void OffsetRect(int x, int y) noexcept { left += x; right += x; top += y; bottom += y; }
    void OffsetRect(POINT point) noexcept { OffsetRect(point.x, point.y); }
    void OffsetRect(SIZE size) noexcept { OffsetRect(size.cx, size.cy); }
    // Shifts by the difference to the target, so the size is kept: (10, 10, 30, 20) moved to (0,
    // 5) becomes (0, 5, 20, 15).
    void MoveToXY(int x, int y) noexcept { OffsetRect(x - left, y - top); }
    void NormalizeRect() noexcept;
    // Without an overlap the result is FALSE and this rectangle is set to all zeros.
    BOOL IntersectRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept { return ::IntersectRect(this, lpRect1, lpRect2); }
    // An empty source is ignored, so the union with it is just the other rectangle.
    BOOL UnionRect(LPCRECT lpRect1, LPCRECT lpRect2) noexcept { return ::UnionRect(this, lpRect1, lpRect2); }

    BOOL operator==(const RECT& rect) const noexcept { return ::EqualRect(this, &rect); }
    BOOL operator!=(const RECT& rect) const noexcept { return !::EqualRect(this, &rect); }
    void operator+=(POINT point) noexcept { OffsetRect(point); }
    void operator-=(POINT point) noexcept { OffsetRect(-point.x, -point.y); }
    CRect operator+(POINT point) const noexcept { CRect rect(*this); rect.OffsetRect(point); return rect; }
    CRect operator-(POINT point) const noexcept { CRect rect(*this); rect.OffsetRect(-point.x, -point.y); return rect; }
};

// Swaps each axis separately, leaving width and height zero or more: (30, 5, 10, 20) becomes (10,
// 5, 30, 20).
inline void CRect::NormalizeRect() noexcept
{
    if (left > right)
    {
        const LONG swap = left;
        left = right;
        right = swap;
    }
    if (top > bottom)
    {
        const LONG swap = top;
        top = bottom;
        bottom = swap;
    }
}

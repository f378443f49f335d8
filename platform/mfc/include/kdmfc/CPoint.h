/*
 * Adds constructors and operators to the plain Win32 point without adding data, so the layout
 * stays that of a POINT; the rectangle class depends on this when it views its corners as points.
 * The compound operators all go through Offset.
 */
#pragma once
// Points: a POINT with arithmetic.

#include "CSize.h"

class CPoint : public tagPOINT
{
public:
    CPoint() noexcept { x = 0; y = 0; }
    CPoint(int initX, int initY) noexcept { x = initX; y = initY; }
    CPoint(POINT initPt) noexcept { x = initPt.x; y = initPt.y; }
    explicit CPoint(SIZE initSize) noexcept { x = initSize.cx; y = initSize.cy; }
    // Mouse-message form: signed 16-bit coordinates packed into an LPARAM.
    explicit CPoint(LPARAM dwPoint) noexcept
    {
        // The cast to short restores the sign: a low word of 0xFFF6 becomes -10, where LOWORD
        // alone would give 65526. Negative values occur when the mouse is captured or a monitor
        // lies left of the primary one.
        x = static_cast<short>(LOWORD(dwPoint));
        y = static_cast<short>(HIWORD(dwPoint));
    }

    void Offset(int xOffset, int yOffset) noexcept { x += xOffset; y += yOffset; }
    void Offset(POINT point) noexcept { Offset(point.x, point.y); }
    void SetPoint(int X, int Y) noexcept { x = X; y = Y; }

    BOOL operator==(POINT point) const noexcept { return x == point.x && y == point.y; }
    BOOL operator!=(POINT point) const noexcept { return !(*this == point); }
    void operator+=(POINT point) noexcept { Offset(point); }
    void operator-=(POINT point) noexcept { Offset(-point.x, -point.y); }
    void operator+=(SIZE size) noexcept { Offset(size.cx, size.cy); }
    void operator-=(SIZE size) noexcept { Offset(-size.cx, -size.cy); }
    CPoint operator+(POINT point) const noexcept { return CPoint(x + point.x, y + point.y); }
    CPoint operator+(SIZE size) const noexcept { return CPoint(x + size.cx, y + size.cy); }
    // The distance between two points is an extent, hence CSize: (10, 8) - (3, 2) gives (7, 6).
    // Subtracting a SIZE instead gives a moved point.
    CSize operator-(POINT point) const noexcept { return CSize(x - point.x, y - point.y); }
    CPoint operator-(SIZE size) const noexcept { return CPoint(x - size.cx, y - size.cy); }
    CPoint operator-() const noexcept { return CPoint(-x, -y); }
};

/*
 * Gives the GDI object wrapper a brush type, made from a colour, a bitmap pattern or a system
 * colour.
 */
#pragma once
#include "CGdiObject.h"

class CBitmap;

class CBrush : public CGdiObject
{
    DECLARE_DYNAMIC(CBrush)
public:
    CBrush() = default;
    /* explicit keeps a COLORREF, a plain integer, from becoming a brush unasked. */
    explicit CBrush(COLORREF crColor);
    explicit CBrush(CBitmap* pBitmap);

    operator HBRUSH() const noexcept { return static_cast<HBRUSH>(m_hObject); }
    static CBrush* PASCAL FromHandle(HBRUSH hBrush) { return static_cast<CBrush*>(CGdiObject::FromHandle(hBrush)); }

    BOOL CreateSolidBrush(COLORREF crColor);
    BOOL CreatePatternBrush(CBitmap* pBitmap);
    BOOL CreateSysColorBrush(int nIndex);
};

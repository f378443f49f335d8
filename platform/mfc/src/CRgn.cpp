/*
 * Creates rectangular GDI regions from coordinates or a RECT; a null rectangle gives FALSE.
 */
#include "kdmfc/CRgn.h"

IMPLEMENT_DYNAMIC(CRgn, CGdiObject)

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2)
{
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect)
{
    return lpRect != nullptr && Attach(::CreateRectRgnIndirect(lpRect));
}

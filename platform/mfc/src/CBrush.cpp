/*
 * Creates solid, pattern and system colour brushes and stores the handle through Attach, which
 * turns a null handle into FALSE.
 */
#include "kdmfc/CBrush.h"

#include "kdmfc/CBitmap.h"

IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

CBrush::CBrush(COLORREF crColor)
{
    CreateSolidBrush(crColor);
}

CBrush::CBrush(CBitmap* pBitmap)
{
    CreatePatternBrush(pBitmap);
}

BOOL CBrush::CreateSolidBrush(COLORREF crColor)
{
    return Attach(::CreateSolidBrush(crColor));
}

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return pBitmap != nullptr && Attach(::CreatePatternBrush(*pBitmap));
}

BOOL CBrush::CreateSysColorBrush(int nIndex)
{
    // The system owns these brushes; the DeleteObject that the destructor later calls has no
    // effect on them.
    return Attach(::GetSysColorBrush(nIndex));
}

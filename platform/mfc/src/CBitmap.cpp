/*
 * Creates, loads and describes GDI bitmaps. Each new handle goes through Attach, so a failed
 * create or load, which yields null, comes back as FALSE.
 */
#include "kdmfc/CBitmap.h"

#include "kdmfc/CDC.h"
#include "kdmfc/ModuleState.h"

IMPLEMENT_DYNAMIC(CBitmap, CGdiObject)

int CBitmap::GetBitmap(BITMAP* pBitMap) const
{
    return GetObject(sizeof(BITMAP), pBitMap);
}

BOOL CBitmap::CreateBitmap(int nWidth, int nHeight, UINT nPlanes, UINT nBitcount, const void* lpBits)
{
    return Attach(::CreateBitmap(nWidth, nHeight, nPlanes, nBitcount, lpBits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* pDC, int nWidth, int nHeight)
{
    // The colour format follows pDC: a fresh memory DC holds a monochrome bitmap and so gives a
    // monochrome result.
    return pDC != nullptr && Attach(::CreateCompatibleBitmap(pDC->m_hDC, nWidth, nHeight));
}

BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    return LoadBitmap(MAKEINTRESOURCE(nIDResource));
}

BOOL CBitmap::LoadBitmap(LPCTSTR lpszResourceName)
{
    return Attach(::LoadBitmapW(AfxGetResourceHandle(), lpszResourceName));
}

/*
 * Holds a window's client DC for the object's lifetime; the destructor detaches it first, so ~CDC
 * finds nothing to delete.
 */
#include "kdmfc/CClientDC.h"

#include "kdmfc/CWnd.h"

IMPLEMENT_DYNAMIC(CClientDC, CDC)

CClientDC::CClientDC(CWnd* pWnd)
    : m_hWnd(pWnd->GetSafeHwnd())
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

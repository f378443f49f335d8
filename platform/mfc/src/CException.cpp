#include "kdmfc/CException.h"

IMPLEMENT_DYNAMIC(CException, CObject)
IMPLEMENT_DYNAMIC(CMemoryException, CException)
IMPLEMENT_DYNAMIC(CInvalidArgException, CException)

void CException::Delete()
{
    if (m_bAutoDelete)
        delete this;
}

void AFXAPI AfxThrowMemoryException()
{
    // Preallocated: there may be no memory left to build a new one.
    static CMemoryException s_memoryException(FALSE);
    throw static_cast<CMemoryException*>(&s_memoryException);
}

void AFXAPI AfxThrowInvalidArgException()
{
    static CInvalidArgException s_invalidArgException(FALSE);
    throw static_cast<CInvalidArgException*>(&s_invalidArgException);
}

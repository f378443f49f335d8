/*
 * Owns a GDI handle from Attach until Detach or DeleteObject, and deletes it on destruction.
 * FromHandle instead serves temporary wrappers from a map keyed by handle; these only borrow the
 * handle.
 */
#include "kdmfc/CGdiObject.h"

#include "TempMap.h"

IMPLEMENT_DYNAMIC(CGdiObject, CObject)

namespace
{
struct TempGdiTraits
{
    static CGdiObject* Create(HGDIOBJ hObject)
    {
        CGdiObject* pObject = new CGdiObject;
        pObject->m_hObject = hObject;
        return pObject;
    }
    static bool IsAlive(HGDIOBJ hObject) { return ::GetObjectType(hObject) != 0; }
    static void Release(CGdiObject* pObject)
    {
        // The wrapper does not own the handle; without this the destructor would delete an object
        // still in use elsewhere.
        pObject->Detach();
        delete pObject;
    }
};

kdmfc::TempMap<HGDIOBJ, CGdiObject, TempGdiTraits>& TempGdiObjects()
{
    // Never destroyed: wrappers may be asked for while other static objects are torn down.
    static auto* s_map = new kdmfc::TempMap<HGDIOBJ, CGdiObject, TempGdiTraits>;
    return *s_map;
}
}

HGDIOBJ CGdiObject::GetSafeHandle() const noexcept
{
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnonnull-compare"
    return this != nullptr ? m_hObject : nullptr;
#pragma GCC diagnostic pop
}

CGdiObject::~CGdiObject()
{
    DeleteObject();
}

int CGdiObject::GetObject(int nCount, LPVOID lpObject) const
{
    // The return value is the number of bytes stored, or 0 on failure.
    return ::GetObjectW(m_hObject, nCount, lpObject);
}

CGdiObject* PASCAL CGdiObject::FromHandle(HGDIOBJ hObject)
{
    return hObject != nullptr ? TempGdiObjects().FromHandle(hObject) : nullptr;
}

BOOL CGdiObject::Attach(HGDIOBJ hObject)
{
    // An object already holding a handle refuses another, so call DeleteObject before creating
    // anew.
    if (hObject == nullptr || m_hObject != nullptr)
        return FALSE;
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ hObject = m_hObject;
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject()
{
    if (m_hObject == nullptr)
        return FALSE;
    // The member is cleared before the deletion, so a second call returns FALSE and the destructor
    // does not delete again.
    return ::DeleteObject(Detach());
}

#pragma once
// Owner of one GDI object handle; deletes it on destruction.

#include "CObject.h"

class CGdiObject : public CObject
{
    DECLARE_DYNAMIC(CGdiObject)
public:
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    virtual ~CGdiObject();

// Attributes
    // Null for a null object pointer, as MFC code relies on.
    HGDIOBJ GetSafeHandle() const noexcept;
    operator HGDIOBJ() const noexcept { return m_hObject; }
    int GetObject(int nCount, LPVOID lpObject) const;
    // A temporary wrapper that does not own the handle; valid while the handle lives.
    static CGdiObject* PASCAL FromHandle(HGDIOBJ hObject);

// Operations
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
};

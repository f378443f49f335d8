#pragma once
// Base of every class with a message map.

#include "CObject.h"
#include "MessageMap.h"

class CCmdTarget : public CObject
{
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;

protected:
    static const AFX_MSGMAP* PASCAL GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;

// Implementation
    // Runs the first entry of this object's maps that matches; FALSE when none does or the
    // entry declines.
    BOOL DispatchToMap(UINT nMapMessage, UINT nCode, UINT nID, UINT nMsg, WPARAM wParam, LPARAM lParam,
                       LRESULT* pResult);
    static const AFX_MSGMAP_ENTRY* PASCAL FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMapMessage, UINT nCode,
                                                           UINT nID);
};

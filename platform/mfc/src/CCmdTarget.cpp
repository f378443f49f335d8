/*
 * Finds the handler for a message in the target's chain of message maps and runs its thunk. The
 * search starts at the map of the most derived class, so a derived entry hides a matching one in a
 * base.
 */
#include "kdmfc/CCmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap()
{
    static const AFX_MSGMAP_ENTRY s_entries[] = { { 0, 0, 0, 0, nullptr } };
    // The null base function ends the walk in FindMessageEntry.
    static const AFX_MSGMAP s_map = { nullptr, &s_entries[0] };
    return &s_map;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const AFX_MSGMAP_ENTRY* PASCAL CCmdTarget::FindMessageEntry(const AFX_MSGMAP* pMap, UINT nMapMessage, UINT nCode,
                                                            UINT nID)
{
    for (; pMap != nullptr; pMap = pMap->pfnGetBaseMap != nullptr ? pMap->pfnGetBaseMap() : nullptr)
    {
        for (const AFX_MSGMAP_ENTRY* pEntry = pMap->lpEntries; pEntry->pfn != nullptr; ++pEntry)
        {
            // Entries without an id hold the range 0 to 0, so they match only when nID is 0.
            if (pEntry->nMessage == nMapMessage && pEntry->nCode == nCode && nID >= pEntry->nID &&
                nID <= pEntry->nLastID)
                return pEntry;
        }
    }
    return nullptr;
}

// nMapMessage selects the entry while nMsg reaches the thunk unchanged: the WM_CTLCOLOR entry
// subtracts WM_CTLCOLORMSGBOX from it to get the control type.
BOOL CCmdTarget::DispatchToMap(UINT nMapMessage, UINT nCode, UINT nID, UINT nMsg, WPARAM wParam, LPARAM lParam,
                               LRESULT* pResult)
{
    const AFX_MSGMAP_ENTRY* pEntry = FindMessageEntry(GetMessageMap(), nMapMessage, nCode, nID);
    if (pEntry == nullptr)
        return FALSE;
    LRESULT lResult = 0;
    // A thunk may decline, as a reflected colour handler with a null brush does; *pResult then
    // stays untouched and base maps are not tried.
    if (!pEntry->pfn(this, nMsg, wParam, lParam, &lResult))
        return FALSE;
    if (pResult != nullptr)
        *pResult = lResult;
    return TRUE;
}

#pragma once
// The system SCROLLBAR control; handlers of WM_HSCROLL/WM_VSCROLL receive one (or null for a
// window's own bar).

#include "CWnd.h"

class CScrollBar : public CWnd
{
    DECLARE_DYNAMIC(CScrollBar)
public:
    CScrollBar() = default;

    virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
};

#pragma once

#include <windows.h>

// Saves a device context's state (selected objects, clip region, colours, modes, brush origin) and
// restores it on leaving the scope. Objects selected inside must outlive the guard.
class CDCStateGuard
{
public:
    explicit CDCStateGuard(HDC hdc) : m_hdc(hdc), m_saved(::SaveDC(hdc)) {}
    ~CDCStateGuard()
    {
        if (m_saved != 0)
            ::RestoreDC(m_hdc, m_saved);
    }
    CDCStateGuard(const CDCStateGuard&) = delete;

    // Replaces the clip region until the guard restores the saved one.
    void ClipTo(const RECT& rect)
    {
        const HRGN region = ::CreateRectRgnIndirect(&rect);
        ::SelectClipRgn(m_hdc, region);  // the DC keeps a copy
        ::DeleteObject(region);
    }
    CDCStateGuard& operator=(const CDCStateGuard&) = delete;

private:
    HDC m_hdc;
    int m_saved;
};

#pragma once

#include <afxwin.h>

// One WM_PAINT of a window that never flickers: everything is drawn into a memory bitmap of the client size, which
// is copied to the screen in one BitBlt when the object goes. The window's WM_ERASEBKGND erases nothing.
class CBufferedPaint
{
public:
    explicit CBufferedPaint(CWnd& wnd);
    ~CBufferedPaint();
    CBufferedPaint(const CBufferedPaint&) = delete;
    CBufferedPaint& operator=(const CBufferedPaint&) = delete;

// Attributes
    // The memory bitmap's device context.
    CDC& GetDC();
    const CRect& GetClient() const;
    // The part of the client area that this paint brings to the screen.
    const RECT& GetUpdateRect() const;

// Implementation
private:
    CPaintDC m_paint;
    CRect m_client;
    CDC m_memory;
    CBitmap m_bitmap;
    HGDIOBJ m_previousBitmap;  // given back before both are deleted
};

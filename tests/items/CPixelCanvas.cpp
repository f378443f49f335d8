/*
 * Keeps a bitmap whose pixels both GDI and plain code can reach: drawing goes through the device
 * context, while comparing and counting read the memory directly. These reads flush GDI first,
 * because it may still hold drawing calls in a batch. A new canvas is filled with kBackground,
 * against which CountInk counts.
 */
#include "CPixelCanvas.h"

#include <algorithm>

CPixelCanvas::CPixelCanvas(int width, int height)
    : m_width(width), m_height(height), m_pBits(nullptr), m_hBitmap(nullptr), m_hOldBitmap(nullptr)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    // At 32 bits a row needs no padding, so pixel (x, y) is m_pBits[y * width + x].
    m_hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_pBits = static_cast<uint32_t*>(bits);
    m_dc.Attach(::CreateCompatibleDC(nullptr));
    // The former bitmap is kept because the destructor must select it back before this one can be
    // deleted.
    m_hOldBitmap = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
    std::fill(m_pBits, m_pBits + width * height, ToPixel(kBackground));
}

CPixelCanvas::~CPixelCanvas()
{
    ::SelectObject(m_dc.GetSafeHdc(), m_hOldBitmap);
    ::DeleteDC(m_dc.Detach());
    ::DeleteObject(m_hBitmap);
}

CDC* CPixelCanvas::GetDC()
{
    return &m_dc;
}

CRect CPixelCanvas::GetRect() const
{
    return CRect(0, 0, m_width, m_height);
}

bool CPixelCanvas::HasSamePixels(const CPixelCanvas& other) const
{
    ::GdiFlush();
    // The sizes are compared first, so the pixel scan can't run past the smaller canvas.
    return m_width == other.m_width && m_height == other.m_height &&
           std::equal(m_pBits, m_pBits + m_width * m_height, other.m_pBits);
}

int CPixelCanvas::CountInk() const
{
    ::GdiFlush();
    const uint32_t background = ToPixel(kBackground);
    // The high byte of a 32-bit pixel carries no colour, so it is masked off.
    return static_cast<int>(std::count_if(m_pBits, m_pBits + m_width * m_height,
                                          [background](uint32_t pixel) { return (pixel & 0xFFFFFF) != background; }));
}

int CPixelCanvas::CountColor(COLORREF color) const
{
    ::GdiFlush();
    const uint32_t wanted = ToPixel(color);
    return static_cast<int>(std::count_if(m_pBits, m_pBits + m_width * m_height,
                                          [wanted](uint32_t pixel) { return (pixel & 0xFFFFFF) == wanted; }));
}

void CPixelCanvas::DrawReference(const CString& text, CFont* pFont, COLORREF color, UINT format)
{
    // Restoring the saved state also deselects pFont, so its owner can delete it afterwards.
    const int saved = m_dc.SaveDC();
    m_dc.SelectObject(pFont);
    m_dc.SetTextColor(color);
    m_dc.SetBkMode(TRANSPARENT);
    CRect rect = GetRect();
    m_dc.DrawText(text, &rect, format);
    m_dc.RestoreDC(saved);
}

void CPixelCanvas::CopyFrom(HWND window, POINT origin)
{
    const HDC screen = ::GetDC(window);
    ::BitBlt(m_dc.GetSafeHdc(), 0, 0, m_width, m_height, screen, origin.x, origin.y, SRCCOPY);
    ::ReleaseDC(window, screen);
}

uint32_t CPixelCanvas::ToPixel(COLORREF color)
{
    // COLORREF holds red in the low byte, the bitmap holds blue there: RGB(255, 128, 0) is
    // 0x0080FF and becomes 0xFF8000.
    return static_cast<uint32_t>(GetRValue(color)) << 16 | static_cast<uint32_t>(GetGValue(color)) << 8 |
           GetBValue(color);
}

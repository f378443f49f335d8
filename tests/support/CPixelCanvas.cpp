/*
 * Backs a memory DC with a 32-bit DIB section, so that pixels drawn through GDI can be read
 * straight from m_pBits. Drawing and CopyFrom go through the DC; the comparing and counting
 * methods call GdiFlush before they read the array, because GDI may still hold batched drawing
 * that the bits do not show. The free functions draw reference text into a DC or read one pixel of
 * a window.
 */
#include "CPixelCanvas.h"

#include <algorithm>

CPixelCanvas::CPixelCanvas(int width, int height, COLORREF fill)
    : m_width(width), m_height(height), m_fill(fill), m_pBits(nullptr), m_hBitmap(nullptr), m_hOldBitmap(nullptr)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down rows
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_pBits = static_cast<uint32_t*>(bits);
    m_dc.Attach(::CreateCompatibleDC(nullptr));
    // The old bitmap is kept so that the destructor can select it back: a bitmap must not be
    // deleted while a DC holds it.
    m_hOldBitmap = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
    std::fill(m_pBits, m_pBits + width * height, ToPixel(fill));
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

COLORREF CPixelCanvas::GetPixel(int x, int y) const
{
    return ::GetPixel(m_dc.GetSafeHdc(), x, y);
}

bool CPixelCanvas::HasSamePixels(const CPixelCanvas& other) const
{
    ::GdiFlush();
    return m_width == other.m_width && m_height == other.m_height &&
           std::equal(m_pBits, m_pBits + m_width * m_height, other.m_pBits);
}

int CPixelCanvas::CountInk() const
{
    // Everything that is not fill is ink: a 10 by 10 canvas with 97 fill pixels has 3. Drawing in
    // the fill colour itself adds none.
    return m_width * m_height - CountColor(m_fill);
}

int CPixelCanvas::CountColor(COLORREF color) const
{
    return CountColor(GetRect(), color);
}

int CPixelCanvas::CountColor(const RECT& area, COLORREF color) const
{
    ::GdiFlush();
    CRect inside;
    // Clipping keeps the row pointers inside the bitmap; an area wholly outside becomes an empty
    // rectangle and counts 0.
    inside.IntersectRect(&area, GetRect());
    const uint32_t wanted = ToPixel(color);
    int count = 0;
    for (int y = inside.top; y < inside.bottom; ++y)
    {
        // Rows run top-down and 32-bit pixels need no padding, so on a canvas 10 wide the pixel
        // (3, 2) is element 2 * 10 + 3 = 23.
        const uint32_t* row = m_pBits + y * m_width;
        // The mask drops the unused top byte, which ToPixel leaves zero in the wanted value.
        count += static_cast<int>(std::count_if(row + inside.left, row + inside.right,
                                                [wanted](uint32_t pixel) { return (pixel & 0xFFFFFF) == wanted; }));
    }
    return count;
}

void CPixelCanvas::DrawReference(const CString& text, CFont* pFont, COLORREF color, UINT format)
{
    DrawReferenceText(&m_dc, GetRect(), text, pFont, color, format);
}

void CPixelCanvas::CopyFrom(HWND window, POINT origin)
{
    const HDC screen = ::GetDC(window);
    ::BitBlt(m_dc.GetSafeHdc(), 0, 0, m_width, m_height, screen, origin.x, origin.y, SRCCOPY);
    ::ReleaseDC(window, screen);
}

uint32_t CPixelCanvas::ToPixel(COLORREF color)
{
    // COLORREF has red in its lowest byte, a DIB pixel has blue there: RGB(1, 2, 3) is 0x030201 as
    // a COLORREF and 0x010203 here.
    return static_cast<uint32_t>(GetRValue(color)) << 16 | static_cast<uint32_t>(GetGValue(color)) << 8 |
           GetBValue(color);
}

void DrawReferenceText(CDC* pDC, const CRect& rect, const CString& text, CFont* pFont, COLORREF color,
                       UINT format)
{
    // Restoring this state deselects the font and resets colour and mode, so the caller may delete
    // the font afterwards.
    const int saved = pDC->SaveDC();
    pDC->SelectObject(pFont);
    pDC->SetTextColor(color);
    pDC->SetBkMode(TRANSPARENT);
    CRect area = rect;
    pDC->DrawText(text, &area, format);
    pDC->RestoreDC(saved);
}

COLORREF WindowPixel(HWND window, int x, int y)
{
    const HDC dc = ::GetDC(window);
    const COLORREF color = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return color;
}

COLORREF PaintedPixel(HWND window, int x, int y)
{
    ::UpdateWindow(window);
    return WindowPixel(window, x, y);
}

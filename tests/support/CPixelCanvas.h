#pragma once

#include <afxwin.h>

#include <cstdint>

// A memory device context over a 32-bit bitmap of known size, filled with one colour, for drawing rows or
// values into and reading their pixels, or for a copy of what a window shows.
class CPixelCanvas
{
public:
    static constexpr COLORREF kBackground = RGB(255, 255, 255);

    CPixelCanvas(int width, int height, COLORREF fill = kBackground);
    ~CPixelCanvas();
    CPixelCanvas(const CPixelCanvas&) = delete;
    CPixelCanvas& operator=(const CPixelCanvas&) = delete;

// Attributes
    CDC* GetDC();
    CRect GetRect() const;
    COLORREF GetPixel(int x, int y) const;
    bool HasSamePixels(const CPixelCanvas& other) const;
    // Pixels that differ from the fill.
    int CountInk() const;
    // Pixels of exactly this colour, on the whole canvas or inside the area.
    int CountColor(COLORREF color) const;
    int CountColor(const RECT& area, COLORREF color) const;

// Operations
    // What a value drawn with this font, colour and format over the whole canvas looks like.
    void DrawReference(const CString& text, CFont* pFont, COLORREF color, UINT format);
    // What the window shows on the screen now from the given point of its client area on, as far as the
    // canvas reaches.
    void CopyFrom(HWND window, POINT origin);

// Implementation
private:
    static uint32_t ToPixel(COLORREF color);

    int m_width;
    int m_height;
    COLORREF m_fill;
    uint32_t* m_pBits;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOldBitmap;
    CDC m_dc;
};

// Text drawn transparently in the font and colour, as a reference picture for what a row should show.
void DrawReferenceText(CDC* pDC, const CRect& rect, const CString& text, CFont* pFont, COLORREF color,
                       UINT format);
// The colour a window shows on the screen at a client point now, painted or not.
COLORREF WindowPixel(HWND window, int x, int y);
// The same, once the window has painted what is pending.
COLORREF PaintedPixel(HWND window, int x, int y);

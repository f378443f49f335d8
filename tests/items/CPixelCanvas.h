#pragma once

#include <afxwin.h>

#include <cstdint>

// A memory device context over a 32-bit bitmap of known size, for drawing a value and reading its pixels.
class CPixelCanvas
{
public:
    static constexpr COLORREF kBackground = RGB(255, 255, 255);

    CPixelCanvas(int width, int height);
    ~CPixelCanvas();
    CPixelCanvas(const CPixelCanvas&) = delete;
    CPixelCanvas& operator=(const CPixelCanvas&) = delete;

// Attributes
    CDC* GetDC();
    CRect GetRect() const;
    bool HasSamePixels(const CPixelCanvas& other) const;
    // Pixels that differ from the background.
    int CountInk() const;
    // Pixels of exactly this colour.
    int CountColor(COLORREF color) const;

// Operations
    // What a value drawn with this font, colour and format looks like.
    void DrawReference(const CString& text, CFont* pFont, COLORREF color, UINT format);
    // What the window shows on the screen now from the given point of its client area on, as far as the
    // canvas reaches.
    void CopyFrom(HWND window, POINT origin);

// Implementation
private:
    static uint32_t ToPixel(COLORREF color);

    int m_width;
    int m_height;
    uint32_t* m_pBits;
    HBITMAP m_hBitmap;
    HGDIOBJ m_hOldBitmap;
    CDC m_dc;
};

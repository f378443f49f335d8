#pragma once

#include <windows.h>

// Saves what drawing code changes in a device context (the selected font, brush, pen and bitmap, the text and
// background colours, the background mode, the raster operation, the text alignment, the brush origin, the current
// position, and the clip region once ClipTo replaces it) and restores it on leaving the scope. Only what changed is
// set back: rows are drawn by the thousand, SaveDC copies the whole context and selecting a font costs as much
// even when it is selected already. Code that knows what it changes may name just those parts. Objects selected
// inside must outlive the guard.
class CDCStateGuard
{
public:
    enum EPart : UINT
    {
        kNone = 0,  // only what ClipTo and Select replace
        kFont = 0x01,
        kBrush = 0x02,
        kPen = 0x04,
        kBitmap = 0x08,
        kColors = 0x10,   // text and background
        kModes = 0x20,    // background mode, raster operation, text alignment
        kOrigins = 0x40,  // brush origin and current position
        kAll = 0x7F
    };

    explicit CDCStateGuard(HDC hdc, UINT parts = kAll);
    ~CDCStateGuard();
    CDCStateGuard(const CDCStateGuard&) = delete;
    CDCStateGuard& operator=(const CDCStateGuard&) = delete;

// Operations
    // Replaces the clip region until the guard restores the saved one.
    void ClipTo(const RECT& rect);
    // Selects the object unless it is selected already; the guard puts the one it replaced back.
    void Select(HGDIOBJ object);

// Implementation
private:
    void SaveObject(UINT type, HGDIOBJ current);
    void RestoreObject(UINT type, HGDIOBJ saved);
    void RestoreClip();
    void RestoreColors();
    void RestoreModes();
    void RestoreOrigins();

    HDC m_hdc;
    UINT m_parts;
    HGDIOBJ m_font;
    HGDIOBJ m_brush;
    HGDIOBJ m_pen;
    HGDIOBJ m_bitmap;
    bool m_clipSaved;
    HRGN m_clip;  // a copy of the clip region that ClipTo replaced; null when there was none
    COLORREF m_textColor;
    COLORREF m_bkColor;
    int m_bkMode;
    int m_rop2;
    UINT m_textAlign;
    POINT m_brushOrigin;
    POINT m_position;
};

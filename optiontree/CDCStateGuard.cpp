/*
 * Records parts of a device context at construction, compares them again at destruction and writes
 * back those that differ. What the part bits ask for is read up front; ClipTo and Select save on
 * first replacement instead, so they work with no bits set. Both ways of saving share the object
 * slots, where null means there is nothing to put back.
 */
#include "CDCStateGuard.h"

namespace
{
constexpr int kRegionCopied = 1;  // GetClipRgn: the context has a clip region and it was copied

bool operator!=(const POINT& a, const POINT& b)
{
    return a.x != b.x || a.y != b.y;
}
}  // namespace

// A null context clears the part bits, so neither the constructor nor the destructor reads or
// restores colours, modes or origins on it.
CDCStateGuard::CDCStateGuard(HDC hdc, UINT parts)
    : m_hdc(hdc),
      m_parts(hdc != nullptr ? parts : 0),
      m_font(nullptr),
      m_brush(nullptr),
      m_pen(nullptr),
      m_bitmap(nullptr),
      m_clipSaved(false),
      m_clip(nullptr),
      m_textColor(0),
      m_bkColor(0),
      m_bkMode(0),
      m_rop2(0),
      m_textAlign(0),
      m_brushOrigin{0, 0},
      m_position{0, 0}
{
    if (m_parts & kFont)
        m_font = ::GetCurrentObject(m_hdc, OBJ_FONT);
    if (m_parts & kBrush)
        m_brush = ::GetCurrentObject(m_hdc, OBJ_BRUSH);
    if (m_parts & kPen)
        m_pen = ::GetCurrentObject(m_hdc, OBJ_PEN);
    if (m_parts & kBitmap)
        m_bitmap = ::GetCurrentObject(m_hdc, OBJ_BITMAP);
    if (m_parts & kColors)
    {
        m_textColor = ::GetTextColor(m_hdc);
        m_bkColor = ::GetBkColor(m_hdc);
    }
    if (m_parts & kModes)
    {
        m_bkMode = ::GetBkMode(m_hdc);
        m_rop2 = ::GetROP2(m_hdc);
        m_textAlign = ::GetTextAlign(m_hdc);
    }
    if (m_parts & kOrigins)
    {
        ::GetBrushOrgEx(m_hdc, &m_brushOrigin);
        ::GetCurrentPositionEx(m_hdc, &m_position);
    }
}

CDCStateGuard::~CDCStateGuard()
{
    RestoreObject(OBJ_FONT, m_font);
    RestoreObject(OBJ_BRUSH, m_brush);
    RestoreObject(OBJ_PEN, m_pen);
    RestoreObject(OBJ_BITMAP, m_bitmap);
    RestoreClip();
    if (m_parts & kColors)
        RestoreColors();
    if (m_parts & kModes)
        RestoreModes();
    if (m_parts & kOrigins)
        RestoreOrigins();
}

// The rectangle is in device units, whatever the mapping mode. A second call replaces the first
// region; it does not intersect with it.
void CDCStateGuard::ClipTo(const RECT& rect)
{
    // Only the first call saves: with region A in place, clipping to B and then C still restores
    // A.
    if (!m_clipSaved)
    {
        m_clipSaved = true;
        // GetClipRgn copies into an existing region, so an empty one is made first. If nothing was
        // copied, it is deleted again and null stands for no clip region.
        m_clip = ::CreateRectRgn(0, 0, 0, 0);
        if (::GetClipRgn(m_hdc, m_clip) != kRegionCopied)
        {
            ::DeleteObject(m_clip);
            m_clip = nullptr;
        }
    }
    const HRGN region = ::CreateRectRgnIndirect(&rect);
    ::SelectClipRgn(m_hdc, region);  // the DC keeps a copy
    ::DeleteObject(region);
}

void CDCStateGuard::Select(HGDIOBJ object)
{
    if (object == nullptr || m_hdc == nullptr)
        return;
    const UINT type = ::GetObjectType(object);
    const HGDIOBJ current = ::GetCurrentObject(m_hdc, type);
    if (current == object)
        return;
    // With no part bits and font A selected, Select(B) stores A; Select(C) then finds the slot
    // filled and leaves it, so the destructor goes back to A and not to B.
    SaveObject(type, current);
    ::SelectObject(m_hdc, object);
}

// The first object of its kind that the guard replaces is the one it puts back.
void CDCStateGuard::SaveObject(UINT type, HGDIOBJ current)
{
    HGDIOBJ* const saved = type == OBJ_FONT ? &m_font
                         : type == OBJ_BRUSH ? &m_brush
                         : type == OBJ_PEN ? &m_pen
                         : type == OBJ_BITMAP ? &m_bitmap
                                              : nullptr;
    if (saved != nullptr && *saved == nullptr)
        *saved = current;
}

void CDCStateGuard::RestoreColors()
{
    if (::GetTextColor(m_hdc) != m_textColor)
        ::SetTextColor(m_hdc, m_textColor);
    if (::GetBkColor(m_hdc) != m_bkColor)
        ::SetBkColor(m_hdc, m_bkColor);
}

void CDCStateGuard::RestoreModes()
{
    if (::GetBkMode(m_hdc) != m_bkMode)
        ::SetBkMode(m_hdc, m_bkMode);
    if (::GetROP2(m_hdc) != m_rop2)
        ::SetROP2(m_hdc, m_rop2);
    if (::GetTextAlign(m_hdc) != m_textAlign)
        ::SetTextAlign(m_hdc, m_textAlign);
}

void CDCStateGuard::RestoreOrigins()
{
    POINT now = {0, 0};
    if (::GetBrushOrgEx(m_hdc, &now) && now != m_brushOrigin)
        ::SetBrushOrgEx(m_hdc, m_brushOrigin.x, m_brushOrigin.y, nullptr);
    if (::GetCurrentPositionEx(m_hdc, &now) && now != m_position)
        ::MoveToEx(m_hdc, m_position.x, m_position.y, nullptr);
}

void CDCStateGuard::RestoreClip()
{
    // The flag is needed because m_clip is null both when ClipTo never ran and when it ran without
    // a previous clip region; only the second case must remove the clip.
    if (!m_clipSaved || m_hdc == nullptr)
        return;
    ::SelectClipRgn(m_hdc, m_clip);  // none: no clip region
    if (m_clip != nullptr)
        ::DeleteObject(m_clip);
}

void CDCStateGuard::RestoreObject(UINT type, HGDIOBJ saved)
{
    if (saved != nullptr && ::GetCurrentObject(m_hdc, type) != saved)
        ::SelectObject(m_hdc, saved);
}

/*
 * Gives a GDI font handle a typed wrapper, adding creation from a LOGFONT and HFONT conversions to
 * the inherited handle storage.
 */
#pragma once
#include "CGdiObject.h"

class CFont : public CGdiObject
{
    DECLARE_DYNAMIC(CFont)
public:
    CFont() = default;

    operator HFONT() const noexcept { return static_cast<HFONT>(m_hObject); }
    static CFont* PASCAL FromHandle(HFONT hFont) { return static_cast<CFont*>(CGdiObject::FromHandle(hFont)); }
    int GetLogFont(LOGFONT* pLogFont) const;

    BOOL CreateFontIndirect(const LOGFONT* lpLogFont);
};

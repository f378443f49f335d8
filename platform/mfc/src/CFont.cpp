/*
 * Creates a font from a LOGFONT and reads one back; a null description returns FALSE.
 */
#include "kdmfc/CFont.h"

IMPLEMENT_DYNAMIC(CFont, CGdiObject)

int CFont::GetLogFont(LOGFONT* pLogFont) const
{
    return GetObject(sizeof(LOGFONT), pLogFont);
}

BOOL CFont::CreateFontIndirect(const LOGFONT* lpLogFont)
{
    return lpLogFont != nullptr && Attach(::CreateFontIndirectW(lpLogFont));
}

/*
 * Converts narrow text to a UTF-16 string in two passes, one to measure and one to fill; null or
 * empty input gives an empty string.
 */
#include "TextConversion.h"

#include <cstring>

#include "kdmfc/CException.h"

namespace kdmfc
{
std::wstring NarrowToWide(const char* pch, int nLength, UINT nCodePage)
{
    if (pch == nullptr)
        return std::wstring();
    const size_t length = nLength < 0 ? std::strlen(pch) : static_cast<size_t>(nLength);
    if (length == 0)
        return std::wstring();
    if (length > static_cast<size_t>(INT_MAX))
        AfxThrowMemoryException();
    // The explicit length leaves the terminator uncounted: "abc" in an ANSI code page gives 3, not
    // 4.
    const int nChars = ::MultiByteToWideChar(nCodePage, 0, pch, static_cast<int>(length), nullptr, 0);
    if (nChars <= 0)
        return std::wstring();
    std::wstring wide(static_cast<size_t>(nChars), L'\0');
    ::MultiByteToWideChar(nCodePage, 0, pch, static_cast<int>(length), &wide[0], nChars);
    return wide;
}
}

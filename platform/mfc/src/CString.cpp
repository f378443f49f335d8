/*
 * Implements a wide string on top of std::wstring. Narrow input is converted with the thread's
 * code page, and a pointer argument whose value is really a small integer loads a string resource
 * instead. Left, Right and Mid share one clamped path, the trim calls end in two Where helpers,
 * and formatting goes through FormatWithRuntime. Code that writes through GetBuffer must call
 * ReleaseBuffer before it relies on the length again.
 */
#include "kdmfc/CString.h"

#include <algorithm>
#include <cstdio>
#include <cwchar>

#include "TextConversion.h"
#include "kdmfc/ModuleState.h"

namespace
{
const wchar_t kWhiteSpace[] = L" \t\n\v\f\r";

wchar_t AsciiLower(wchar_t ch)
{
    return (ch >= L'A' && ch <= L'Z') ? static_cast<wchar_t>(ch - L'A' + L'a') : ch;
}

wchar_t AsciiUpper(wchar_t ch)
{
    return (ch >= L'a' && ch <= L'z') ? static_cast<wchar_t>(ch - L'a' + L'A') : ch;
}

int Sign(int value)
{
    // Each comparison counts as 0 or 1, so -7 gives 0 - 1 = -1. Compare and CompareNoCase thus
    // return exactly -1, 0 or 1.
    return (value > 0) - (value < 0);
}

// The pieces of a length that CString::Mid and friends clamp to the string.
int ClampCount(int nCount, int nAvailable)
{
    // With 2 characters available, a count of 10 becomes 2 and a count of -1 becomes 0.
    return std::max(0, std::min(nCount, nAvailable));
}

// msvcrt's own formatter: mingw's C99 replacement gives %s a different meaning in wide formats.
std::wstring FormatWithRuntime(LPCWSTR pszFormat, va_list args)
{
    // Measuring uses up a va_list, so it works on a copy and leaves args fresh for the real pass.
    va_list measureArgs;
    va_copy(measureArgs, args);
    const int nLength = _vscwprintf(pszFormat, measureArgs);
    va_end(measureArgs);
    // An error is negative and an empty result is zero; both give an empty string.
    if (nLength <= 0)
        return std::wstring();
    // The extra element holds the terminator and is cut off afterwards: "%d" with 42 measures 2,
    // allocates 3 and ends at 2.
    std::wstring text(static_cast<size_t>(nLength) + 1, L'\0');
    _vsnwprintf(&text[0], text.size(), pszFormat, args);
    text.resize(static_cast<size_t>(nLength));
    return text;
}
}

CString::CString(LPCWSTR psz)
{
    AssignImplicit(psz);
}

CString::CString(LPCWSTR pch, int nLength)
{
    if (pch != nullptr && nLength > 0)
        m_str.assign(pch, static_cast<size_t>(nLength));
}

CString::CString(LPCSTR psz)
{
    AssignImplicit(psz);
}

// A negative length becomes 0 here, because -1 is what AssignImplicit passes for text without a
// given length.
CString::CString(LPCSTR pch, int nLength)
    : m_str(kdmfc::NarrowToWide(pch, std::max(nLength, 0), CP_THREAD_ACP))
{
}

CString::CString(wchar_t ch, int nRepeat)
    : m_str(static_cast<size_t>(std::max(nRepeat, 0)), ch)
{
}

CString& CString::operator=(LPCWSTR psz)
{
    AssignImplicit(psz);
    return *this;
}

CString& CString::operator=(LPCSTR psz)
{
    AssignImplicit(psz);
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    m_str.assign(1, ch);
    return *this;
}

void CString::AssignImplicit(LPCWSTR psz)
{
    // True when only the low 16 bits are set, so a null pointer also takes this path, as ID 0.
    // LoadString empties the string if it finds no such resource.
    if (IS_INTRESOURCE(psz))
    {
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(psz)));
        return;
    }
    m_str.assign(psz);
}

void CString::AssignImplicit(LPCSTR psz)
{
    if (IS_INTRESOURCE(psz))
    {
        LoadString(LOWORD(reinterpret_cast<ULONG_PTR>(psz)));
        return;
    }
    m_str = kdmfc::NarrowToWide(psz, -1, CP_THREAD_ACP);
}

int CString::Compare(LPCWSTR psz) const
{
    return Sign(std::wcscmp(m_str.c_str(), psz != nullptr ? psz : L""));
}

// Folds A to Z only; other letters must match exactly. Equal strings end the loop at their shared
// terminator, where the difference is 0.
int CString::CompareNoCase(LPCWSTR psz) const
{
    const wchar_t* pLeft = m_str.c_str();
    const wchar_t* pRight = psz != nullptr ? psz : L"";
    for (;; ++pLeft, ++pRight)
    {
        const wchar_t chLeft = AsciiLower(*pLeft);
        const wchar_t chRight = AsciiLower(*pRight);
        if (chLeft != chRight || chLeft == L'\0')
            return Sign(static_cast<int>(chLeft) - static_cast<int>(chRight));
    }
}

int CString::Find(wchar_t ch, int iStart) const
{
    if (iStart < 0 || iStart >= GetLength())
        return -1;
    const size_t pos = m_str.find(ch, static_cast<size_t>(iStart));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(LPCWSTR pszSub, int iStart) const
{
    // Unlike the character search, a start equal to the length is accepted, since an empty pszSub
    // matches there: Find(L"", 3) on "abc" gives 3.
    if (pszSub == nullptr || iStart < 0 || iStart > GetLength())
        return -1;
    const size_t pos = m_str.find(pszSub, static_cast<size_t>(iStart));
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(wchar_t ch) const
{
    const size_t pos = m_str.rfind(ch);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

CString CString::Left(int nCount) const
{
    return Mid(0, nCount);
}

CString CString::Mid(int iFirst) const
{
    return Mid(iFirst, GetLength());
}

// The start is clamped first, then the count to what remains: Mid(3, 10) on "hello" gives start 3,
// count 2, "lo".
CString CString::Mid(int iFirst, int nCount) const
{
    const int first = ClampCount(iFirst, GetLength());
    const int count = ClampCount(nCount, GetLength() - first);
    return CString(m_str.c_str() + first, count);
}

CString CString::Right(int nCount) const
{
    // Clamping before the subtraction keeps the start from going negative: Right(9) on "hello"
    // becomes Mid(0, 5).
    const int count = ClampCount(nCount, GetLength());
    return Mid(GetLength() - count, count);
}

CString& CString::operator+=(LPCWSTR psz)
{
    if (psz != nullptr)
        m_str += psz;
    return *this;
}

LPWSTR CString::GetBuffer()
{
    return &m_str[0];
}

// Grows but does not shrink. Until ReleaseBuffer runs, the added null characters count towards the
// length.
LPWSTR CString::GetBuffer(int nMinBufferLength)
{
    if (nMinBufferLength > GetLength())
        m_str.resize(static_cast<size_t>(nMinBufferLength));
    return &m_str[0];
}

LPWSTR CString::GetBufferSetLength(int nLength)
{
    m_str.resize(static_cast<size_t>(std::max(nLength, 0)));
    return &m_str[0];
}

// A negative length means "up to the first null". The result can only get shorter, as a larger
// length is capped at the present one.
void CString::ReleaseBuffer(int nNewLength)
{
    if (nNewLength < 0)
        nNewLength = static_cast<int>(std::wcslen(m_str.c_str()));
    m_str.resize(static_cast<size_t>(std::min(nNewLength, GetLength())));
}

CString& CString::MakeLower()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiLower);
    return *this;
}

CString& CString::MakeUpper()
{
    std::transform(m_str.begin(), m_str.end(), m_str.begin(), AsciiUpper);
    return *this;
}

CString& CString::Trim()
{
    return TrimRight().TrimLeft();
}

CString& CString::Trim(wchar_t chTarget)
{
    return TrimRight(chTarget).TrimLeft(chTarget);
}

CString& CString::Trim(LPCWSTR pszTargets)
{
    return TrimRight(pszTargets).TrimLeft(pszTargets);
}

CString& CString::TrimLeft()
{
    return TrimLeftWhere(kWhiteSpace);
}

CString& CString::TrimLeft(wchar_t chTarget)
{
    const wchar_t targets[] = { chTarget, L'\0' };
    return TrimLeftWhere(targets);
}

CString& CString::TrimLeft(LPCWSTR pszTargets)
{
    return TrimLeftWhere(pszTargets != nullptr ? pszTargets : L"");
}

CString& CString::TrimRight()
{
    return TrimRightWhere(kWhiteSpace);
}

CString& CString::TrimRight(wchar_t chTarget)
{
    const wchar_t targets[] = { chTarget, L'\0' };
    return TrimRightWhere(targets);
}

CString& CString::TrimRight(LPCWSTR pszTargets)
{
    return TrimRightWhere(pszTargets != nullptr ? pszTargets : L"");
}

// A string made up wholly of targets is erased entirely. An empty target set matches nothing, so
// the string stays as it is.
CString& CString::TrimLeftWhere(LPCWSTR pszTargets)
{
    const size_t first = m_str.find_first_not_of(pszTargets);
    m_str.erase(0, first == std::wstring::npos ? m_str.size() : first);
    return *this;
}

CString& CString::TrimRightWhere(LPCWSTR pszTargets)
{
    const size_t last = m_str.find_last_not_of(pszTargets);
    // For "ab  " the last kept index is 1, so erasing starts at 2.
    m_str.erase(last == std::wstring::npos ? 0 : last + 1);
    return *this;
}

BOOL CString::LoadString(UINT nID)
{
    // A zero buffer size makes LoadStringW hand out the resource text itself, of any length.
    const wchar_t* pText = nullptr;
    const int nLength = ::LoadStringW(AfxGetResourceHandle(), nID, reinterpret_cast<LPWSTR>(&pText), 0);
    if (nLength <= 0 || pText == nullptr)
    {
        Empty();
        return FALSE;
    }
    // Resource strings carry a length and need not end in a null, so nLength must bound the copy.
    m_str.assign(pText, static_cast<size_t>(nLength));
    return TRUE;
}

void CString::FormatV(LPCWSTR pszFormat, va_list args)
{
    // The new text is complete before m_str is replaced, so an argument may point into this same
    // string.
    m_str = FormatWithRuntime(pszFormat, args);
}

void CString::AppendFormatV(LPCWSTR pszFormat, va_list args)
{
    m_str += FormatWithRuntime(pszFormat, args);
}

void AFX_CDECL CString::FormatArgs(LPCWSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    FormatV(pszFormat, args);
    va_end(args);
}

void AFX_CDECL CString::AppendFormatArgs(LPCWSTR pszFormat, ...)
{
    va_list args;
    va_start(args, pszFormat);
    AppendFormatV(pszFormat, args);
    va_end(args);
}

CString operator+(const CString& str1, const CString& str2)
{
    CString result(str1);
    result += str2;
    return result;
}

CString operator+(const CString& str1, LPCWSTR psz2)
{
    CString result(str1);
    result += psz2;
    return result;
}

CString operator+(LPCWSTR psz1, const CString& str2)
{
    CString result(psz1);
    result += str2;
    return result;
}

CString operator+(const CString& str1, wchar_t ch2)
{
    CString result(str1);
    result += ch2;
    return result;
}

CString operator+(wchar_t ch1, const CString& str2)
{
    CString result(ch1);
    result += str2;
    return result;
}

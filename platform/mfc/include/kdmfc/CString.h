#pragma once
// UTF-16 string with MFC's CString interface. Narrow text converts with the calling thread's
// ANSI code page (CP_THREAD_ACP); CA2W (atlconv.h) converts with any other code page.

#include <cstdarg>
#include <string>

#include "AfxDefs.h"

class CString;

// Format arguments: a CString passes as its character pointer, everything else unchanged.
inline LPCWSTR AfxFormatArg(const CString& str);
template <typename T>
inline const T& AfxFormatArg(const T& value) { return value; }

class CString
{
public:
    CString() = default;
    CString(const CString& stringSrc) = default;
    CString(CString&& stringSrc) noexcept = default;
    // A value below 0x10000 is a string resource id, loaded from AfxGetResourceHandle().
    CString(LPCWSTR psz);
    CString(LPCWSTR pch, int nLength);
    CString(LPCSTR psz);
    CString(LPCSTR pch, int nLength);
    explicit CString(wchar_t ch, int nRepeat = 1);
    ~CString() = default;

    CString& operator=(const CString& stringSrc) = default;
    CString& operator=(CString&& stringSrc) noexcept = default;
    CString& operator=(LPCWSTR psz);
    CString& operator=(LPCSTR psz);
    CString& operator=(wchar_t ch);

// Attributes
    int GetLength() const noexcept { return static_cast<int>(m_str.size()); }
    bool IsEmpty() const noexcept { return m_str.empty(); }
    wchar_t GetAt(int iChar) const { return m_str[static_cast<size_t>(iChar)]; }
    wchar_t operator[](int iChar) const { return GetAt(iChar); }
    LPCWSTR GetString() const noexcept { return m_str.c_str(); }
    operator LPCWSTR() const noexcept { return m_str.c_str(); }

    int Compare(LPCWSTR psz) const;
    int CompareNoCase(LPCWSTR psz) const;
    int Find(wchar_t ch, int iStart = 0) const;
    int Find(LPCWSTR pszSub, int iStart = 0) const;
    int ReverseFind(wchar_t ch) const;
    CString Left(int nCount) const;
    CString Mid(int iFirst) const;
    CString Mid(int iFirst, int nCount) const;
    CString Right(int nCount) const;

// Operations
    void Empty() noexcept { m_str.clear(); }
    void SetAt(int iChar, wchar_t ch) { m_str[static_cast<size_t>(iChar)] = ch; }
    CString& operator+=(const CString& str) { m_str += str.m_str; return *this; }
    CString& operator+=(LPCWSTR psz);
    CString& operator+=(wchar_t ch) { m_str += ch; return *this; }

    LPWSTR GetBuffer();
    LPWSTR GetBuffer(int nMinBufferLength);
    LPWSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);

    // Case changes touch the letters A-Z only, as the runtime does in the "C" locale.
    CString& MakeLower();
    CString& MakeUpper();
    // White space is the "C" locale's: space, tab, line feed, vertical tab, form feed, return.
    CString& Trim();
    CString& Trim(wchar_t chTarget);
    CString& Trim(LPCWSTR pszTargets);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t chTarget);
    CString& TrimLeft(LPCWSTR pszTargets);
    CString& TrimRight();
    CString& TrimRight(wchar_t chTarget);
    CString& TrimRight(LPCWSTR pszTargets);

    BOOL LoadString(UINT nID);

    // Microsoft printf rules: %s is a wide string, %hs a narrow one, %I64d a 64-bit integer.
    template <typename... Args>
    void Format(LPCWSTR pszFormat, const Args&... args) { FormatArgs(pszFormat, AfxFormatArg(args)...); }
    template <typename... Args>
    void AppendFormat(LPCWSTR pszFormat, const Args&... args) { AppendFormatArgs(pszFormat, AfxFormatArg(args)...); }
    void FormatV(LPCWSTR pszFormat, va_list args);
    void AppendFormatV(LPCWSTR pszFormat, va_list args);

private:
    void AFX_CDECL FormatArgs(LPCWSTR pszFormat, ...);
    void AFX_CDECL AppendFormatArgs(LPCWSTR pszFormat, ...);
    void AssignImplicit(LPCWSTR psz);
    void AssignImplicit(LPCSTR psz);
    CString& TrimLeftWhere(LPCWSTR pszTargets);
    CString& TrimRightWhere(LPCWSTR pszTargets);

    std::wstring m_str;
};

inline LPCWSTR AfxFormatArg(const CString& str) { return str.GetString(); }

CString operator+(const CString& str1, const CString& str2);
CString operator+(const CString& str1, LPCWSTR psz2);
CString operator+(LPCWSTR psz1, const CString& str2);
CString operator+(const CString& str1, wchar_t ch2);
CString operator+(wchar_t ch1, const CString& str2);

inline bool operator==(const CString& str1, const CString& str2) { return str1.Compare(str2) == 0; }
inline bool operator==(const CString& str1, LPCWSTR psz2) { return str1.Compare(psz2) == 0; }
inline bool operator==(LPCWSTR psz1, const CString& str2) { return str2.Compare(psz1) == 0; }
inline bool operator!=(const CString& str1, const CString& str2) { return !(str1 == str2); }
inline bool operator!=(const CString& str1, LPCWSTR psz2) { return !(str1 == psz2); }
inline bool operator!=(LPCWSTR psz1, const CString& str2) { return !(psz1 == str2); }
inline bool operator<(const CString& str1, const CString& str2) { return str1.Compare(str2) < 0; }

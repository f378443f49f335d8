// CString: UTF-16 text, conversion from narrow text, Microsoft printf formatting, and the
// edge cases of its editing and searching operations.

#include <climits>

#include "MfcTestSupport.h"
#include "TestResources.h"

namespace
{
// Switches the calling thread's locale, and with it CP_THREAD_ACP, for a scope.
class ThreadLocaleScope
{
public:
    // Reads the old locale in the initialiser, before the body replaces it, so the destructor can
    // put it back even when a check leaves the scope early.
    explicit ThreadLocaleScope(LCID lcid) : m_previous(::GetThreadLocale()) { ::SetThreadLocale(lcid); }
    ~ThreadLocaleScope() { ::SetThreadLocale(m_previous); }

private:
    LCID m_previous;
};

const LCID kRussian = MAKELCID(MAKELANGID(LANG_RUSSIAN, SUBLANG_DEFAULT), SORT_DEFAULT);
const LCID kEnglish = MAKELCID(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), SORT_DEFAULT);
}

TEST(CStringConversion, NarrowTextConvertsWithTheGivenCodePage)
{
    struct Case
    {
        const char* narrow;
        UINT nCodePage;
        const wchar_t* expected;
    };
    // The first two rows reach the same letter from one byte and from two. In the 0xFF row the
    // literal is split because the compiler would otherwise read the b as another hex digit. Null
    // must give an empty string, like "".
    const Case cases[] = {
        { "caf\xE9", 1252, L"caf\u00E9" },
        { "caf\xC3\xA9", CP_UTF8, L"caf\u00E9" },
        { "\xC0\xE1", 1251, L"\u0410\u0431" },
        { "a\xFF" "b", CP_UTF8, L"a\uFFFDb" },  // not UTF-8: a replacement character
        { "", CP_UTF8, L"" },
        { nullptr, CP_UTF8, L"" },
    };
    // The converted text belongs to a temporary that lasts until the end of this statement, long
    // enough for the comparison.
    for (const Case& c : cases)
        EXPECT_STREQ(CA2W(c.narrow, c.nCodePage), c.expected) << c.nCodePage;
}

TEST(CStringConversion, NarrowConstructionFollowsTheThreadsCodePage)
{
    CString underRussian;
    CString underEnglish;
    {
        ThreadLocaleScope scope(kRussian);
        // No code page is named, so the thread's own decides: byte 0xC0 is U+0410 under Russian
        // and U+00C0 under English.
        underRussian = CString("\xC0");
        EXPECT_STREQ(CA2W("\xC0"), L"\u0410");
    }
    {
        ThreadLocaleScope scope(kEnglish);
        underEnglish = "\xC0";
    }
    // Checked after the scopes have ended: the text was converted when it was stored, so restoring
    // the locale no longer affects it.
    EXPECT_EQ(underRussian, L"\u0410");
    EXPECT_EQ(underEnglish, L"\u00C0");
    EXPECT_EQ(CString("abc", 2), L"ab");
}

TEST(CStringFormat, FollowsMicrosoftPrintfRules)
{
    const CString wide(L"wide");
    struct Case
    {
        CString formatted;
        const wchar_t* expected;
    };
    // Takes its arguments by value, so a CString reaches the variadic Format as an object, and %s
    // has to accept it there just like a literal.
    auto format = [](auto... args) {
        CString text;
        text.Format(args...);
        return text;
    };
    // In a wide format %s means wide text and %hs narrow text. The %I64d values do not fit in 32
    // bits, so a truncated argument would show.
    const Case cases[] = {
        { format(L"%s|%s", wide, L"literal"), L"wide|literal" },
        { format(L"%hs", "narrow"), L"narrow" },
        { format(L"%I64d", LLONG_MIN), L"-9223372036854775808" },
        { format(L"%I64d", 1099511627776LL), L"1099511627776" },
        { format(L"%d of %u", -3, 4u), L"-3 of 4" },
        { format(L"%.0f", 2.75), L"3" },
        { format(L"%c%c", L'\u03A9', L'x'), L"\u03A9x" },
        { format(L"100%%"), L"100%" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.formatted, c.expected);
}

TEST(CStringFormat, LongResultsAndAppending)
{
    const CString chunk(L'z', 5000);
    CString text;
    text.Format(L"[%s]", chunk);
    text.AppendFormat(L"%d", 42);

    // 5000 characters, two brackets and the two digits of 42 make 5004, so neither the long result
    // nor the append was cut.
    EXPECT_EQ(text.GetLength(), 5004);
    EXPECT_EQ(text.Left(2), L"[z");
    EXPECT_EQ(text.Right(4), L"z]42");
}

TEST(CStringEditing, CaseChangesTouchOnlyTheLettersAToZ)
{
    CString text(L"Ab\u00C4\u00E4\u0394\u03B4-Zz09");
    // Copied before the changes, so lowering one string must leave the other as it was.
    CString upper(text);
    text.MakeLower();
    upper.MakeUpper();

    EXPECT_EQ(text, L"ab\u00C4\u00E4\u0394\u03B4-zz09");
    EXPECT_EQ(upper, L"AB\u00C4\u00E4\u0394\u03B4-ZZ09");
    EXPECT_EQ(CString(L"ROOT").CompareNoCase(L"root"), 0);
    // Ignoring case covers the same 26 letters as the case changes, so this accented pair stays
    // different.
    EXPECT_NE(CString(L"\u00C4").CompareNoCase(L"\u00E4"), 0);
    // By character code a (97) comes after B (66); only with case ignored does apple sort first.
    EXPECT_LT(CString(L"apple").CompareNoCase(L"BANANA"), 0);
    EXPECT_GT(CString(L"b").Compare(L"a"), 0);
}

TEST(CStringEditing, TrimRemovesWhiteSpaceOrTheGivenCharacters)
{
    struct Case
    {
        CString trimmed;
        const wchar_t* expected;
    };
    // The no-break space does not count as white space here, and inner spaces stay. The argument
    // of Trim is a set, not a prefix: with "xy", "xxcorexy" loses xx in front and then y and x at
    // the end.
    const Case cases[] = {
        { CString(L" \t\r\n a b \v\f").Trim(), L"a b" },
        { CString(L"  left ").TrimLeft(), L"left " },
        { CString(L" right  ").TrimRight(), L" right" },
        { CString(L"\u00A0nbsp\u00A0").Trim(), L"\u00A0nbsp\u00A0" },
        { CString(L"   ").Trim(), L"" },
        { CString(L"xxcorexy").Trim(L"xy"), L"core" },
        { CString(L"--a--").TrimLeft(L'-'), L"a--" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.trimmed, c.expected);
}

TEST(CStringSearching, FindAndSubstringsStayInsideTheString)
{
    const CString text(L"abcabc");
    EXPECT_EQ(text.Find(L'c'), 2);
    EXPECT_EQ(text.Find(L'c', 3), 5);
    // A start equal to the length is allowed but finds no character, while the empty string
    // further down is found there, at 6.
    EXPECT_EQ(text.Find(L'a', 6), -1);
    EXPECT_EQ(text.Find(L'a', -1), -1);
    EXPECT_EQ(text.Find(L"ca"), 2);
    EXPECT_EQ(text.Find(L"abc", 1), 3);
    EXPECT_EQ(text.Find(L"", 6), 6);
    EXPECT_EQ(text.Find(L"x"), -1);
    EXPECT_EQ(text.ReverseFind(L'b'), 4);

    EXPECT_EQ(text.Mid(4), L"bc");
    // A negative start becomes 0 and the count stays 2, giving "ab"; a count that runs past the
    // end is cut.
    EXPECT_EQ(text.Mid(-2, 2), L"ab");
    EXPECT_EQ(text.Mid(5, 10), L"c");
    EXPECT_EQ(text.Mid(9), L"");
    EXPECT_EQ(text.Mid(1, -1), L"");
    EXPECT_EQ(text.Left(-1), L"");
    EXPECT_EQ(text.Left(100), L"abcabc");
    EXPECT_EQ(text.Right(2), L"bc");
    EXPECT_EQ(text.Right(100), L"abcabc");
}

TEST(CStringBuffer, ReleaseBufferTakesTheWrittenLength)
{
    CString text(L"old");
    wchar_t* pBuffer = text.GetBuffer(10);
    ::lstrcpyW(pBuffer, L"written");
    // Without a length it measures up to the terminator, so "written" gives 7 and not the 10 asked
    // for.
    text.ReleaseBuffer();
    EXPECT_EQ(text, L"written");
    EXPECT_EQ(text.GetLength(), 7);

    text.GetBuffer()[0] = L'W';
    // A given length cuts the text there, so "Written" becomes "Wri".
    text.ReleaseBuffer(3);
    EXPECT_EQ(text, L"Wri");

    ::lstrcpyW(text.GetBufferSetLength(2), L"z");
    // The length was set to 2 but only one character was written before the terminator, so
    // measuring again gives 1.
    text.ReleaseBuffer();
    EXPECT_EQ(text, L"z");
}

TEST(CStringResources, SmallValuesNameStringResources)
{
    EXPECT_EQ(CString(MAKEINTRESOURCE(IDS_OWN_TEXT)), L"exe text");
    EXPECT_EQ(CString(MAKEINTRESOURCE(IDS_DLL_ONLY)), L"");  // not in this exe's table
    // The cast picks the wide constructor, which a bare nullptr would leave ambiguous.
    EXPECT_EQ(CString(static_cast<LPCWSTR>(nullptr)), L"");
    CString loaded;
    EXPECT_TRUE(loaded.LoadString(IDS_OWN_TEXT));
    EXPECT_EQ(loaded, L"exe text");
    EXPECT_FALSE(loaded.LoadString(IDS_DLL_ONLY));
    // The failed load must also drop the text left by the successful one before it.
    EXPECT_TRUE(loaded.IsEmpty());
}

TEST(CStringOperators, ConcatenateAndCompare)
{
    CString text(L"a");
    text += L"b";
    text += L'c';
    text += CString(L"d");

    EXPECT_EQ(text, L"abcd");
    // A single character has to work as either operand of the concatenation, as the literals do
    // below.
    EXPECT_EQ(L'<' + text + L'>', L"<abcd>");
    EXPECT_EQ(L"x" + text + L"y", L"xabcdy");
    EXPECT_TRUE(text != L"abc");
    EXPECT_TRUE(CString(L"abc") < CString(L"abd"));
    EXPECT_EQ(text.GetAt(1), L'b');
    EXPECT_EQ(text[3], L'd');
    text.SetAt(0, L'A');
    EXPECT_STREQ(static_cast<LPCTSTR>(text), L"Abcd");
    text.Empty();
    EXPECT_TRUE(text.IsEmpty());
}

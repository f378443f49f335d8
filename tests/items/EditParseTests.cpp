/*
 * Pins down which texts the integer edit accepts and which number it then writes to the "Offset"
 * node. A table of texts is committed one by one, single characters are put to CheckEditText
 * directly, and two more tests cover a negative node value and an item without the digits-only
 * option. An accepted text counts up to the end of its leading number, so "12.7" writes 12 and
 * "#5" writes 0. A refused text causes no write, and the field returns to the node's value.
 */
#include "CEditItemFixture.h"

#include <cstdint>
#include <limits>

namespace
{
class EditParseRule : public CEditItemFixture
{
protected:
    // The node's value before each commit. Only the "500" row writes the same number, so there the
    // write count alone tells a write from a refusal.
    static constexpr int64_t kBefore = 500;
};

struct CommitCase
{
    const wchar_t* text;
    bool written;
    int64_t value;  // what the node holds after a write
};

constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();

const CommitCase kCommitCases[] = {
    {L"-5", false, 0},
    {L"+5", false, 0},
    {L"5a", false, 0},
    {L"1,000", false, 0},
    {L"1_000", false, 0},
    {L"", false, 0},
    {L"   ", false, 0},
    {L".", false, 0},
    {L"\xFF14\xFF12", false, 0},  // full-width digits are no decimal digits
    {L"12.7", true, 12},
    {L"   42", true, 42},
    {L"\t42", true, 42},
    {L"4 2", true, 4},
    {L"007", true, 7},
    {L"42!", true, 42},
    {L"#5", true, 0},
    {L"(5)", true, 0},
    {L"500", true, 500},  // the node's own value is written again
    {L"9223372036854775807", true, kLargest},
    {L"12345678901234567890", true, kLargest},
};
}  // namespace

TEST_F(EditParseRule, CommitWritesAcceptedTextsAsTheirLeadingNumber)
{
    COptionTreeItemEdit* item = AddEdit("Offset");
    for (const CommitCase& commit : kCommitCases)
    {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(commit.text)));
        m_map.SetInteger("Offset", kBefore);
        m_map.ResetCallCounts();

        Commit(item, commit.text);

        EXPECT_EQ(Writes("Offset"), commit.written ? 1 : 0);
        EXPECT_EQ(ValueOf("Offset"), commit.written ? commit.value : kBefore);
        // A write refreshes the text to the node's value, and so does a refused one.
        CString shown;
        shown.Format(_T("%I64d"), ValueOf("Offset"));
        EXPECT_EQ(CString(TextOf(item)), shown);
        EXPECT_FALSE(IsShown(item));
    }
}

TEST_F(EditParseRule, CharacterTestRefusesExactlyTheListedCharacters)
{
    // Of printable ASCII, only white space, the full stop and these pass besides the digits.
    const CString accepted(_T(" .!\"#$%&*():;@^"));
    int refused = 0;
    for (wchar_t c = 0x20; c < 0x7F; ++c)
    {
        if (c >= L'0' && c <= L'9')
            continue;
        CString text(_T("5"));
        text += c;
        const BOOL passes = COptionTreeItemEdit::CheckEditText(text);
        EXPECT_EQ(passes, accepted.Find(c) >= 0 ? TRUE : FALSE) << "character " << static_cast<int>(c);
        refused += !passes;
    }
    // 0x20 to 0x7E are 95 characters; less 10 digits and the 15 accepted ones, 70 are left.
    EXPECT_EQ(refused, 70);
    for (const wchar_t c : {L'\t', L'\r', L'\x00A0', L'\x00E9', L'\xFF15'})
    {
        CString text(_T("5"));
        text += c;
        EXPECT_TRUE(COptionTreeItemEdit::CheckEditText(text)) << "character " << static_cast<int>(c);
    }
}

TEST_F(EditParseRule, NegativeValueShownByRefreshCannotBeCommittedBack)
{
    m_map.SetInteger("Offset", -5);
    COptionTreeItemEdit* item = AddEdit("Offset");
    EXPECT_EQ(TextOf(item), CString(_T("-5")));
    m_map.ResetCallCounts();

    ClickValue(item);
    // Enter commits the "-5" just as the refresh put it there, and the minus sign gets it refused.
    PressKey(item->GetSafeHwnd(), VK_RETURN);

    EXPECT_EQ(Writes("Offset"), 0);
    EXPECT_EQ(ValueOf("Offset"), -5);
}

TEST_F(EditParseRule, ItemWithoutDigitsOnlyOptionParsesByTheSameRule)
{
    COptionTreeItemEdit* item = AddEdit("Offset", 0);
    EXPECT_EQ(item->GetStyle() & ES_NUMBER, 0u);

    Commit(item, L"12.7");
    EXPECT_EQ(ValueOf("Offset"), 12);
    // The letter refuses the text. Had it been accepted, the missing leading digit would have
    // written 0 over the 12.
    Commit(item, L"x13");
    EXPECT_EQ(ValueOf("Offset"), 12);
}

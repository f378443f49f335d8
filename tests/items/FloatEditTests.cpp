/*
 * Tests the floating-point edit row against an in-memory node map: what a committed text writes,
 * which text the field and the painted row show, and what remains when node calls raise or a text
 * is refused. Most tests prepare "Gain" or "ExposureTime", commit through the field, and compare
 * write count, node value and shown text. Passes of a loop share the node map, so results depend
 * on the resets at the start or end of the loop body. Further tests cover a comma locale, a
 * constructor that throws, the run-time class and changes made on another thread.
 */
#include "CAccessFaultWatch.h"
#include "CPixelCanvas.h"
#include "CTextFloatFixture.h"
#include "OtherThread.h"

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
class FloatEdit : public CTextFloatFixture
{
protected:
    double FloatOf(const char* node) const { return m_map.GetFloat(node); }

    // The row's value as the row drawing paints it, against the same text drawn by plain GDI.
    static void ExpectValueDrawnAs(COptionTreeItemFloatEdit* item, const CString& text)
    {
        CPixelCanvas actual(200, COptionTreeItem::kDefaultRowHeight - 1);
        CPixelCanvas expected(200, COptionTreeItem::kDefaultRowHeight - 1);
        const CRect rect = actual.GetRect();
        item->PaintValue(actual.GetDC(), &rect);
        // Font and colour are fixed, so this helper suits only rows drawn bold and not greyed.
        expected.DrawReference(text, COptionTree::GetBoldFont(), ::GetSysColor(COLOR_BTNTEXT),
                               DT_SINGLELINE | DT_VCENTER);
        EXPECT_GT(expected.CountInk(), 0);
        EXPECT_TRUE(actual.HasSamePixels(expected));
    }

    bool RowIsDirty() const
    {
        CRect dirty;
        // With FALSE the query does not erase the background; its return value alone tells whether
        // an update region is pending.
        return ::GetUpdateRect(m_host->RowWindow(), &dirty, FALSE) != FALSE;
    }
};

// A host's C locale and a user's regional settings that both write the decimal point as a comma, while it
// lives.
class CCommaDecimalPoint
{
public:
    // A null locale only queries the current one. The name is copied into a string because a later
    // setlocale call may overwrite the buffer it returns.
    CCommaDecimalPoint() : m_locale(std::setlocale(LC_ALL, nullptr))
    {
        ::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, m_separator, kSeparatorSize);
        std::setlocale(LC_ALL, "German_Germany.1252");
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, L",");
    }
    // LOCALE_USER_DEFAULT settings belong to the user and outlive the process, so the old
    // separator has to be put back along with the C locale.
    ~CCommaDecimalPoint()
    {
        ::SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, m_separator);
        std::setlocale(LC_ALL, m_locale.c_str());
    }
    // A copy would restore the old settings twice, the first time perhaps while the comma is still
    // needed.
    CCommaDecimalPoint(const CCommaDecimalPoint&) = delete;
    CCommaDecimalPoint& operator=(const CCommaDecimalPoint&) = delete;

private:
    static constexpr int kSeparatorSize = 8;
    std::string m_locale;
    wchar_t m_separator[kSeparatorSize] = {};
};

struct CommitCase
{
    // An owning string, because two rows are put together at run time from runs of 400 digits.
    std::wstring text;
    bool written;
    double value;  // what the node holds after a write
};

// 400 nines exceed the range of a double and are written as this largest finite value, not as
// infinity. At the other end, a 1 after 400 zeros is too small and becomes 0.
constexpr double kLargest = std::numeric_limits<double>::max();

// Gain takes every double, so that what is written is what the parse gave.
const std::vector<CommitCase> kCommitCases = {
    {L"12,5", true, 12.5},
    {L"12.5", true, 12.5},
    {L".5", true, 0.5},
    {L",5", true, 0.5},
    {L"5.", true, 5.0},
    {L"0.1", true, 0.1},
    {L"  7.25", true, 7.25},
    {L"\t3", true, 3.0},
    {L"1 000", true, 1.0},
    {L"12,5!", true, 12.5},
    {L"#5", true, 0.0},
    {L"6", true, 6.0},  // the node's own value is written again
    {L"123456789012345678901234567890", true, 1.2345678901234568e29},
    {std::wstring(400, L'9'), true, kLargest},
    {L"0." + std::wstring(400, L'0') + L"1", true, 0.0},
    {L"", false, 0},
    {L"   ", false, 0},
    {L".", false, 0},
    {L",", false, 0},
    {L"-5", false, 0},
    {L"+5", false, 0},
    {L"1e5", false, 0},
    {L"1.5E-05", false, 0},
    {L"inf", false, 0},
    {L"Infinity", false, 0},
    {L"nan", false, 0},
    {L"5_0", false, 0},
    {L"1,234.5", false, 0},  // grouping: which number was meant cannot be told
    {L"1.234.5", false, 0},
    {L"1,2,3", false, 0},
    {L"\xFF14\xFF12", false, 0},  // full-width digits are no decimal digits
};
}  // namespace

TEST_F(FloatEdit, CommitWritesTheLeadingDecimalNumberOfAcceptedTexts)
{
    COptionTreeItemFloatEdit* item = AddFloatEdit();
    for (const CommitCase& commit : kCommitCases)
    {
        // Cut to 40 characters to keep the 400-digit rows from flooding the trace.
        SCOPED_TRACE(::testing::PrintToString(commit.text.substr(0, 40)));
        m_map.SetFloat("Gain", kGainStart);
        // Cleared after the value is reset, so that the counts cover the commit alone.
        m_map.ResetCallCounts();

        Commit(item, commit.text.c_str());

        EXPECT_EQ(Writes("Gain"), commit.written ? 1 : 0);
        // Compared exactly on purpose: "0.1" has to give the same double as the literal 0.1.
        EXPECT_EQ(FloatOf("Gain"), commit.written ? commit.value : kGainStart);
        // After a write and after a refusal alike the field shows the node's own text.
        EXPECT_EQ(TextOf(item), NodeText("Gain"));
        EXPECT_FALSE(IsShown(item));
    }
}

TEST_F(FloatEdit, EachLetterSignAndBracketRefusesTheTextOtherMarksEndTheNumber)
{
    struct Mark
    {
        const wchar_t* characters;
        bool refused;
    };
    const Mark marks[] = {
        {L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ", true},
        {L"`~[]{}-_=+\\|'/?><", true},
        {L"!@#$%^&*():;\"", false},
    };
    COptionTreeItemFloatEdit* item = AddFloatEdit();
    for (const Mark& mark : marks)
    {
        for (const wchar_t* character = mark.characters; *character; ++character)
        {
            // The mark stands between two digits, so the result shows where the number ended:
            // "7!5" writes 7, while "7-5" is refused and leaves the start value. Full stop and
            // comma are absent from the lists because they count as decimal points.
            const std::wstring text = L"7" + std::wstring(1, *character) + L"5";
            SCOPED_TRACE(::testing::PrintToString(text));
            m_map.SetFloat("Gain", kGainStart);
            m_map.ResetCallCounts();

            Commit(item, text.c_str());

            EXPECT_EQ(Writes("Gain"), mark.refused ? 0 : 1);
            EXPECT_EQ(FloatOf("Gain"), mark.refused ? kGainStart : 7.0);
        }
    }
}

TEST_F(FloatEdit, ParseIgnoresTheCLocaleAndTheRegionalSettings)
{
    // Comes first so that the comma is in force before the item is made, and its destructor
    // restores the settings even when an ASSERT below leaves the test early.
    const CCommaDecimalPoint comma;
    // Under the plain "C" locale strtod would stop at the comma and return 2.
    ASSERT_EQ(std::strtod("2,5", nullptr), 2.5) << "the comma locale is not in force";
    wchar_t separator[8] = {};
    ASSERT_GT(::GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8), 0);
    ASSERT_STREQ(separator, L",") << "the regional settings are not in force";
    COptionTreeItemFloatEdit* item = AddFloatEdit();

    // A parser that followed the comma locale would stop at the full stop and read "12.5" as 12.
    const struct
    {
        const wchar_t* text;
        double value;
    } cases[] = {{L"12.5", 12.5}, {L"12,5", 12.5}, {L"0.25", 0.25}};
    for (const auto& commit : cases)
    {
        Commit(item, commit.text);
        EXPECT_EQ(FloatOf("Gain"), commit.value) << commit.text;
    }
}

TEST_F(FloatEdit, ParseRuleIgnoresTheOptionBits)
{
    for (const UINT options : {0u, kDigitsOnly, COptionTreeItemEditField::kOptionPassword})
    {
        SCOPED_TRACE(options);
        COptionTreeItemFloatEdit* item = AddFloatEdit("Gain", options);
        Commit(item, L"2,75");
        EXPECT_EQ(FloatOf("Gain"), 2.75);
        // The minus sign is refused whatever the options are, so the 2.75 from the commit before
        // stays.
        Commit(item, L"-1");
        EXPECT_EQ(FloatOf("Gain"), 2.75);
        m_host->Tree().DeleteItem(item);
    }
}

TEST_F(FloatEdit, FieldAndRowShowTheNodesTextOrAPlainDecimalOfTheValueWhenItIsEmpty)
{
    struct TextCase
    {
        double value;
        const char* nodeText;  // null: the node's default text form
        const wchar_t* shown;
    };
    // With an empty node text the row falls back to a decimal without an exponent. 1e-7 becomes
    // "0.0000001", which the field accepts again, whereas the letter in "1e-07" would get it
    // refused.
    const TextCase cases[] = {
        {12.5, nullptr, L"12.5"},
        {0.000015, "1.5e-05", L"1.5e-05"},
        {2.25, "", L"2.25"},
        {3.7, "", L"3.7"},
        {0.1, "", L"0.1"},
        {1e-7, "", L"0.0000001"},
        {1e20, "", L"100000000000000000000"},
    };
    for (const TextCase& text : cases)
    {
        SCOPED_TRACE(text.value);
        m_map.SetFloat("Gain", text.value);
        if (text.nodeText)
            m_map.SetFloatText("Gain", text.nodeText);
        COptionTreeItemFloatEdit* made = AddFloatEdit();  // the text of CreateItem
        EXPECT_EQ(TextOf(made), CString(text.shown));
        ExpectValueDrawnAs(made, text.shown);

        // The second item starts from another value, so it can reach the expected text only
        // through a refresh.
        m_map.SetFloat("Gain", kGainStart);
        COptionTreeItemFloatEdit* refreshed = AddFloatEdit();
        m_map.SetFloat("Gain", text.value);  // the text of a refresh
        if (text.nodeText)
            m_map.SetFloatText("Gain", text.nodeText);
        EXPECT_EQ(TextOf(refreshed), CString(text.shown));
        EXPECT_EQ(refreshed->GetValue(), text.value);

        m_host->Tree().DeleteItem(made);
        m_host->Tree().DeleteItem(refreshed);
    }
}

TEST_F(FloatEdit, CommittingTheShownTextUnchangedNeverChangesTheNodeWhenItsTextFormIsEmpty)
{
    constexpr double kInfinity = std::numeric_limits<double>::infinity();
    struct Fallback
    {
        double value;
        const wchar_t* shown;
        int writes;  // 0: the text stands for no number the field takes, and is refused
    };
    // The shown text has to parse back to the same double, as "0.1" does, so the write changes
    // nothing. "nan" and "inf" are refused for their letters, and "-2.5" for its sign.
    const Fallback fallbacks[] = {
        {2.25, L"2.25", 1},
        {0.1, L"0.1", 1},
        {1e-7, L"0.0000001", 1},
        {123456789.125, L"123456789.125", 1},
        {std::numeric_limits<double>::quiet_NaN(), L"nan", 0},
        {kInfinity, L"inf", 0},
        {-kInfinity, L"-inf", 0},
        {-2.5, L"-2.5", 0},
    };
    struct Way
    {
        const char* name;
        // A std::function, since the second way captures the fixture, which a plain function
        // pointer could not hold.
        std::function<void(COptionTreeItemFloatEdit* item)> commit;
    };
    const Way ways[] = {
        {"Enter", [](COptionTreeItemFloatEdit* item) { PressKey(item->GetSafeHwnd(), VK_RETURN); }},
        {"a click on another row", [this](COptionTreeItemFloatEdit*) { m_host->ClickCategoryLabel(); }},
    };
    for (const Fallback& fallback : fallbacks)
    {
        for (const Way& way : ways)
        {
            SCOPED_TRACE(way.name);
            SCOPED_TRACE(fallback.value);
            m_map.SetFloat("Gain", fallback.value);
            m_map.SetFloatText("Gain", "");
            COptionTreeItemFloatEdit* item = AddFloatEdit();
            ASSERT_EQ(TextOf(item), CString(fallback.shown));
            m_map.ResetCallCounts();
            m_host->ClearNotifications();

            // Opens the editor without typing, so what gets committed is the fallback text itself.
            ClickValue(item);
            way.commit(item);

            EXPECT_EQ(Writes("Gain"), fallback.writes);
            const double after = FloatOf("Gain");
            // NaN compares unequal even to itself, so that case needs isnan.
            EXPECT_TRUE(std::isnan(fallback.value) ? std::isnan(after) : after == fallback.value) << after;
            // The notification comes once for refused texts too: it tells that the edit was
            // committed, not that the node was written.
            EXPECT_EQ(m_host->CountOf(OTN_ITEMCOMMITTED, item), 1);
            m_host->Tree().DeleteItem(item);
        }
    }
}

TEST_F(FloatEdit, RefreshFaultsKeepTextReadOnlyFlagAndRow)
{
    struct FaultCase
    {
        GenApi::ENodeOperation operation;
        bool valueStored;  // the value is read first and stays when a later read raises
    };
    const FaultCase faults[] = {
        {GenApi::ENodeOperation::GetValue, false},
        {GenApi::ENodeOperation::GetMin, true},
        {GenApi::ENodeOperation::GetMax, true},
        {GenApi::ENodeOperation::ToString, true},
    };
    COptionTreeItemFloatEdit* item = AddFloatEdit("ExposureTime");
    for (const FaultCase& fault : faults)
    {
        SCOPED_TRACE(static_cast<int>(fault.operation));
        // The fault stays in force during both changes below, so neither the new value's text nor
        // the read-only mode may reach the item.
        m_map.InjectFault("ExposureTime", fault.operation);
        ::ValidateRect(m_host->RowWindow(), nullptr);

        m_map.SetFloat("ExposureTime", 250.0);
        m_map.SetAccessMode("ExposureTime", GenApi::RO);

        EXPECT_EQ(TextOf(item), CString(_T("100")));
        EXPECT_FALSE(item->IsReadOnly());
        EXPECT_FALSE(RowIsDirty());
        // Value and text can differ after a fault: if GetMin raises, the item already holds 250
        // while the field still shows 100. If GetValue itself raises, the old value stays as well.
        EXPECT_EQ(item->GetValue(), fault.valueStored ? 250.0 : kExposureStart);

        m_map.ClearFaults();
        m_map.SetAccessMode("ExposureTime", GenApi::RW);  // the next change is read again
        EXPECT_EQ(TextOf(item), CString(_T("250")));
        EXPECT_TRUE(RowIsDirty());
        // The item is shared by all passes, and the next one expects to find "100" in the field.
        m_map.SetFloat("ExposureTime", kExposureStart);
    }
}

TEST_F(FloatEdit, UnreadableTextFormWhenMadeLeavesFieldAndRowEmpty)
{
    struct Unreadable
    {
        const char* name;
        // Receives the map as an argument, so the lambdas capture nothing and fit a plain function
        // pointer.
        void (*arrange)(GenApi::CMemoryNodeMap& map);
    };
    const Unreadable cases[] = {
        {"text form raises",
         [](GenApi::CMemoryNodeMap& map) { map.InjectFault("Gain", GenApi::ENodeOperation::ToString); }},
        {"not available", [](GenApi::CMemoryNodeMap& map) { map.SetAccessMode("Gain", GenApi::NA); }},
    };
    for (const Unreadable& unreadable : cases)
    {
        SCOPED_TRACE(unreadable.name);
        unreadable.arrange(m_map);
        COptionTreeItemFloatEdit* item = AddFloatEdit();

        EXPECT_EQ(TextOf(item), CString());
        CPixelCanvas row(200, COptionTreeItem::kDefaultRowHeight);
        const CRect rect = row.GetRect();
        item->PaintValue(row.GetDC(), &rect);
        // The row must be blank like the field, without a leftover or substitute value.
        EXPECT_EQ(row.CountInk(), 0);
        // Both obstacles are removed whichever was set, so one clean-up serves both cases.
        m_map.ClearFaults();
        m_map.SetAccessMode("Gain", GenApi::RW);
        // Also shows that the item is told of node changes although its first read gave no text.
        m_map.SetFloat("Gain", 7.0);  // the next change is read
        EXPECT_EQ(TextOf(item), CString(_T("7")));

        m_host->Tree().DeleteItem(item);
        m_map.SetFloat("Gain", kGainStart);
    }
}

TEST_F(FloatEdit, RefusedWritesLeaveTheNodeAndShowItsTextAgain)
{
    struct Refusal
    {
        const char* name;
        const wchar_t* text;
        void (*arrange)(GenApi::CMemoryNodeMap& map);
        int writes;  // tried, and refused by the node
    };
    const Refusal refusals[] = {
        {"above the maximum", L"5000", [](GenApi::CMemoryNodeMap&) {}, 1},
        {"two decimal points", L"1,234.5", [](GenApi::CMemoryNodeMap&) {}, 0},
        {"read-only at the commit", L"200",
         [](GenApi::CMemoryNodeMap& map) { map.SetAccessMode("ExposureTime", GenApi::RO); }, 0},
        {"write raises", L"200",
         [](GenApi::CMemoryNodeMap& map) { map.InjectFault("ExposureTime", GenApi::ENodeOperation::SetValue); },
         1},
    };
    COptionTreeItemFloatEdit* item = AddFloatEdit("ExposureTime");
    for (const Refusal& refusal : refusals)
    {
        SCOPED_TRACE(refusal.name);
        // Undoes what the previous pass arranged before the row is clicked, so that editing begins
        // on a writable node.
        m_map.ClearFaults();
        m_map.SetAccessMode("ExposureTime", GenApi::RW);
        m_host->ClearNotifications();
        ClickValue(item);
        // Arranged only once the editor is open, so the obstacle is met at the commit. The text is
        // set after it, because a node change may replace what the field shows.
        refusal.arrange(m_map);
        item->SetWindowText(refusal.text);
        m_map.ResetCallCounts();

        ::SetFocus(m_host->RowWindow());  // a focus move inside the tree commits

        // "5000" passes the parse and is tried once, as the node itself rejects it. "1,234.5"
        // fails the parse and a read-only node is not written to, so both count 0.
        EXPECT_EQ(Writes("ExposureTime"), refusal.writes);
        EXPECT_EQ(FloatOf("ExposureTime"), kExposureStart);
        EXPECT_EQ(m_host->CountOf(OTN_ITEMCOMMITTED, item), 1);
        EXPECT_FALSE(IsShown(item));
        EXPECT_EQ(TextOf(item), CString(_T("100")));
    }
}

TEST_F(FloatEdit, RefusedTextInAWriteOnlyFieldShowsTheTextTheNodeLastGaveAgain)
{
    // Made while the node is still readable, so the item has received "100" before the mode
    // changes. That text has to replace a refused one later.
    COptionTreeItemFloatEdit* item = AddFloatEdit("ExposureTime");
    m_map.SetAccessMode("ExposureTime", GenApi::WO);  // from now on nothing can be read back
    for (const wchar_t* text : {L"abc", L"-5", L"1,2,3"})
    {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(text)));
        m_map.ResetCallCounts();

        Commit(item, text);

        EXPECT_EQ(Writes("ExposureTime"), 0);
        EXPECT_EQ(TextOf(item), CString(_T("100")));
        ExpectValueDrawnAs(item, _T("100"));
    }
}

TEST_F(FloatEdit, FailingCallbackRegistrationMakesNoItem)
{
    m_map.InjectFault("Gain", GenApi::ENodeOperation::RegisterCallback);
    // When a constructor throws, new frees the memory but the item's own destructor does not run.
    // A callback still registered would then point into freed memory, which the watch below would
    // notice.
    EXPECT_THROW(new COptionTreeItemFloatEdit(GenApi::CFloatPtr(m_map.GetNode("Gain"))), GenICam::GenericException);
    m_map.ClearFaults();
    m_map.ResetCallCounts();

    const CAccessFaultWatch faults;
    m_map.SetFloat("Gain", 1.0);  // nothing of the item is left to call
    // Node changes can also arrive through the message queue, as those from another thread do, so
    // the queue is emptied before faults are counted.
    PumpMessages();
    EXPECT_EQ(faults.GetFaults(), 0);

    // A null node pointer differs from a failed registration: the item is made, with callback
    // handle 0 and an empty text.
    auto* empty = Adopt(new COptionTreeItemFloatEdit(GenApi::CFloatPtr()), 0);
    EXPECT_EQ(empty->GetCallbackHandle(), 0);
    EXPECT_EQ(TextOf(empty), CString());
}

TEST_F(FloatEdit, HasARunTimeClassOfItsOwnOnTheEditControl)
{
    COptionTreeItemFloatEdit* item = AddFloatEdit();
    const CRuntimeClass* record = item->GetRuntimeClass();
    EXPECT_STREQ(record->m_lpszClassName, "COptionTreeItemFloatEdit");
    EXPECT_EQ(record->m_pBaseClass, RUNTIME_CLASS(CEdit));
    // Without a create function MFC cannot make the item from its class record alone; it has to be
    // constructed with a node.
    EXPECT_EQ(record->m_pfnCreateObject, nullptr);
    EXPECT_TRUE(item->IsKindOf(RUNTIME_CLASS(CEdit)));
    // The integer edit has none of its own.
    EXPECT_STREQ(AddEdit()->GetRuntimeClass()->m_lpszClassName, "CEdit");
}

TEST_F(FloatEdit, ChangesFromAnotherThreadReachFloatAndTextRowsOnTheWindowThread)
{
    COptionTreeItemFloatEdit* gain = AddFloatEdit();
    COptionTreeItemStatic* model = AddStatic();

    // The writing thread has to finish while this one processes no messages. If a change waited
    // for the window thread to handle it, the two would block each other.
    ASSERT_TRUE(RunOnOtherThread([this] {
        m_map.SetFloat("Gain", 2.5);
        m_map.SetString("Model", "KD-200 Color");
    })) << "the writing thread is stuck";

    // The old texts still stand because the changes are merely queued; pumping the messages
    // applies them on the thread that owns the windows.
    EXPECT_EQ(TextOf(gain), CString(_T("6")));
    EXPECT_EQ(model->GetValueText(), CString(kModelStart));
    PumpMessages();
    EXPECT_EQ(TextOf(gain), CString(_T("2.5")));
    EXPECT_EQ(model->GetValueText(), CString(_T("KD-200 Color")));
}

// What a drop-down list row lists and selects: the fill once its window exists, and afterwards only the
// selection of the node's value; what the row draws of it.
#include "CComboBoxItemFixture.h"
#include "CPixelCanvas.h"
#include "NodeCalls.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <future>
#include <limits>
#include <stdexcept>
#include <string>

using GenApi::CMemoryNodeMap;
using GenApi::ENodeOperation;

namespace
{
// One step done to a node of the given name. The name is a parameter so that each case can work on
// an enumeration of its own.
typedef std::function<void(CMemoryNodeMap& map, const GenICam::gcstring& node)> NodeStep;

// An entry is a node in its own right. Its access mode, faults and display name are set under the
// name returned here, not under that of the enumeration.
GenICam::gcstring EntryOf(const GenICam::gcstring& node, const char* symbolic)
{
    return CMemoryNodeMap::EnumEntryName(node, symbolic);
}

// "Alpha" 1, "Beta" 2, "Gamma" 3, value 1.
void AddAlphaBetaGamma(CMemoryNodeMap& map, const GenICam::gcstring& node)
{
    map.AddEnumeration(node).Entry("A", 1, "Alpha").Entry("B", 2, "Beta").Entry("C", 3, "Gamma").Value(1);
}

// Builds the three entries first and then runs the given step on them. The step is captured by
// value because the returned function is kept in the table, long after the argument is gone.
NodeStep AlphaBetaGammaAnd(NodeStep then)
{
    return [then](CMemoryNodeMap& map, const GenICam::gcstring& node) {
        AddAlphaBetaGamma(map, node);
        then(map, node);
    };
}

// Serves both as a step before the row is made, where it decides the first selection, and as a
// later change that reaches the row through the node's callback.
NodeStep SetValue(int64_t value)
{
    return [value](CMemoryNodeMap& map, const GenICam::gcstring& node) { map.SetEnumeration(node, value); };
}

// Each case is checked twice: the list and the shown text right after the row is made, and both
// again after the change.
struct FillCase
{
    const char* name;
    NodeStep arrange;  // builds the enumeration before its row is made
    std::vector<const wchar_t*> listed;
    const wchar_t* shown;
    NodeStep change;   // a later change of the node, delivered through its callback
    std::vector<const wchar_t*> listedAfterChange;
    const wchar_t* shownAfterChange;
};

// Has to stand before kFillCases, which copies it: variables of one source file are initialized in
// the order of their definitions.
const std::vector<const wchar_t*> kAlphaBetaGamma = {L"Alpha", L"Beta", L"Gamma"};
constexpr int64_t kLowest = std::numeric_limits<int64_t>::min();
constexpr int64_t kHighest = std::numeric_limits<int64_t>::max();

// Together the cases fix two rules. An empty list is filled at any refresh that can read the node,
// while a list with at least one entry is never filled again and only its selection moves.
const FillCase kFillCases[] = {
    {"readable from the start", AlphaBetaGammaAnd(SetValue(2)), kAlphaBetaGamma, L"Beta", SetValue(3),
     kAlphaBetaGamma, L"Gamma"},
    {"not available at creation: the first readable change fills",
     AlphaBetaGammaAnd([](CMemoryNodeMap& map, const GenICam::gcstring& node) { map.SetAccessMode(node, GenApi::NA); }),
     {}, L"", [](CMemoryNodeMap& map, const GenICam::gcstring& node) { map.SetAccessMode(node, GenApi::RW); },
     kAlphaBetaGamma, L"Alpha"},
    {"write-only at creation: the first readable change fills",
     AlphaBetaGammaAnd([](CMemoryNodeMap& map, const GenICam::gcstring& node) { map.SetAccessMode(node, GenApi::WO); }),
     {}, L"", [](CMemoryNodeMap& map, const GenICam::gcstring& node) { map.SetAccessMode(node, GenApi::RO); },
     kAlphaBetaGamma, L"Alpha"},
    {"every entry unavailable: each refresh tries the fill again",
     AlphaBetaGammaAnd([](CMemoryNodeMap& map, const GenICam::gcstring& node) {
         // NI and NA both count as unavailable, so the fill finds nothing to list and the list
         // stays empty.
         map.SetAccessMode(EntryOf(node, "A"), GenApi::NI);
         map.SetAccessMode(EntryOf(node, "B"), GenApi::NA);
         map.SetAccessMode(EntryOf(node, "C"), GenApi::NA);
     }),
     {}, L"",
     [](CMemoryNodeMap& map, const GenICam::gcstring& node) {
         map.SetAccessMode(EntryOf(node, "B"), GenApi::RO);  // an entry's change reaches only the entry
         // Setting the enumeration's own value is what triggers the refresh. The list is still
         // empty, so the fill runs again and finds "Beta" as the only available entry.
         map.SetEnumeration(node, 2);
     },
     {L"Beta"}, L"Beta"},
    {"an entry added after the fill is never listed", AddAlphaBetaGamma, kAlphaBetaGamma, L"Alpha",
     [](CMemoryNodeMap& map, const GenICam::gcstring& node) {
         map.AddEnumEntry(node, "D", 4).DisplayName("Delta");
         // The node now holds 4, but the list knows only 1, 2 and 3. No entry matches, so the
         // selection stays on "Alpha".
         map.SetEnumeration(node, 4);
     },
     kAlphaBetaGamma, L"Alpha"},
    {"an entry that becomes unavailable stays listed", AddAlphaBetaGamma, kAlphaBetaGamma, L"Alpha",
     [](CMemoryNodeMap& map, const GenICam::gcstring& node) {
         map.SetAccessMode(EntryOf(node, "C"), GenApi::NA);
         // A refresh searches the list and does not ask for the entry's availability, so 3 still
         // selects "Gamma".
         map.SetEnumeration(node, 3);
     },
     kAlphaBetaGamma, L"Gamma"},
    {"a value of no entry: nothing selected at the fill, the selection kept at a refresh",
     AlphaBetaGammaAnd(SetValue(9)), kAlphaBetaGamma, L"",
     [](CMemoryNodeMap& map, const GenICam::gcstring& node) {
         // Selects "Beta" first, so that the following 9 has a selection to keep. Without this
         // step, a kept selection could not be told from a missing one.
         map.SetEnumeration(node, 2);
         map.SetEnumeration(node, 9);
     },
     kAlphaBetaGamma, L"Beta"},
    {"an unreadable value counts as -1",
     AlphaBetaGammaAnd([](CMemoryNodeMap& map, const GenICam::gcstring& node) {
         // With the value unreadable, the fill looks for -1 and finds this entry, so the list
         // shows "Minus" although the node holds 1.
         map.AddEnumEntry(node, "M", -1).DisplayName("Minus");
         map.InjectFault(node, ENodeOperation::GetIntValue);
     }),
     {L"Alpha", L"Beta", L"Gamma", L"Minus"}, L"Minus",
     [](CMemoryNodeMap& map, const GenICam::gcstring& node) {
         // The fault has to go before the value is set, because the refresh reads the value during
         // that call.
         map.ClearFaults();
         map.SetEnumeration(node, 2);
     },
     {L"Alpha", L"Beta", L"Gamma", L"Minus"}, L"Beta"},
    {"an unreadable value selects nothing without an entry of -1",
     AlphaBetaGammaAnd([](CMemoryNodeMap& map, const GenICam::gcstring& node) {
         // This fault stays through the later change as well: the node gets 2, but the refresh
         // still reads -1 and selects nothing.
         map.InjectFault(node, ENodeOperation::GetIntValue);
     }),
     kAlphaBetaGamma, L"", SetValue(2), kAlphaBetaGamma, L""},
    {"two entries of one value: the last at the fill, the first at a refresh",
     [](CMemoryNodeMap& map, const GenICam::gcstring& node) {
         // The fill ends on the last of the two entries with value 5, "Second", while the search
         // at a refresh stops at the first.
         map.AddEnumeration(node).Entry("F", 5, "First").Entry("S", 5, "Second").Entry("O", 6, "Other").Value(5);
     },
     {L"First", L"Second", L"Other"}, L"Second",
     [](CMemoryNodeMap& map, const GenICam::gcstring& node) {
         // Moves the selection to "Other", so that the return to 5 has to pick one of the two
         // entries anew.
         map.SetEnumeration(node, 6);
         map.SetEnumeration(node, 5);
     },
     {L"First", L"Second", L"Other"}, L"First"},
    {"names of no node and nodes that are no entries are left out",
     AlphaBetaGammaAnd([](CMemoryNodeMap& map, const GenICam::gcstring& node) {
         // One reference leads to no node at all, the other to a node that is not an enumeration
         // entry. Both are skipped and the entries around them stay listed.
         map.AddEntryReference(node, "NoSuchNode");
         map.AddEntryReference(node, "Width");
     }),
     kAlphaBetaGamma, L"Alpha", SetValue(2), kAlphaBetaGamma, L"Beta"},
    {"a fault in the middle of the fill leaves it short for good",
     AlphaBetaGammaAnd([](CMemoryNodeMap& map, const GenICam::gcstring& node) {
         // The fill breaks off at "Beta", with "Alpha" already listed. As the list is no longer
         // empty, it is not filled again, and the later value 3 finds no entry and leaves "Alpha"
         // selected.
         map.InjectFault(EntryOf(node, "B"), ENodeOperation::GetDisplayName, 1);
     }),
     {L"Alpha"}, L"Alpha", SetValue(3), {L"Alpha"}, L"Alpha"},
    {"an entry whose value cannot be read is left out, the others are listed",
     AlphaBetaGammaAnd([](CMemoryNodeMap& map, const GenICam::gcstring& node) {
         // Unlike a display name that fails, a value that fails costs only its own entry: "Gamma"
         // comes after it and is still listed.
         map.InjectFault(EntryOf(node, "B"), ENodeOperation::GetValue);
     }),
     {L"Alpha", L"Gamma"}, L"Alpha", SetValue(3), {L"Alpha", L"Gamma"}, L"Gamma"},
    {"a fault before the fill leaves the list empty until the next refresh",
     AlphaBetaGammaAnd([](CMemoryNodeMap& map, const GenICam::gcstring& node) {
         // The fault strikes before any entry is added, so the list is empty and the next refresh
         // fills it completely.
         map.InjectFault(node, ENodeOperation::GetEntries, 1);
     }),
     {}, L"", SetValue(2), kAlphaBetaGamma, L"Beta"},
    {"values at both ends of 64 bits",
     [](CMemoryNodeMap& map, const GenICam::gcstring& node) {
         // The item data has to carry all 64 bits. Cut to the lower 32 and extended again, the
         // lowest value would become 0 and the highest -1, and neither would match the node.
         map.AddEnumeration(node).Entry("L", kLowest, "Lowest").Entry("H", kHighest, "Highest").Value(kHighest);
     },
     {L"Lowest", L"Highest"}, L"Highest", SetValue(kLowest), {L"Lowest", L"Highest"}, L"Lowest"},
};

// An enumeration of its own whose callback removal raises an exception that is no GenICam exception; it keeps
// the callback it was given and can still run it.
class CStubbornEnumeration : public GenApi::INode, public GenApi::IEnumeration
{
public:
    // Removal never succeeds on this node, so it still owns the callback and has to destroy it
    // itself.
    ~CStubbornEnumeration() override
    {
        if (m_pCallback)
            m_pCallback->Destroy();
    }

    // Calls the callback as a node does after a change, even when the row that registered it is
    // gone.
    void RunCallback() const
    {
        if (m_pCallback)
            (*m_pCallback)(GenApi::cbPostInsideLock);
    }

    GenApi::EAccessMode GetAccessMode() const override { return GenApi::RW; }
    GenICam::gcstring GetName(bool) const override { return "Stubborn"; }
    GenApi::EVisibility GetVisibility() const override { return GenApi::Beginner; }
    GenICam::gcstring GetToolTip() const override { return ""; }
    GenICam::gcstring GetDisplayName() const override { return "Stubborn"; }
    // The handle 1 differs from 0, which is what a row without a registered callback reports.
    GenApi::CallbackHandleType RegisterCallback(GenApi::CNodeCallback* pCallback) override
    {
        m_pCallback = pCallback;
        return 1;
    }
    // Throws before it lets go of m_pCallback, so the callback outlives the row. The type is a
    // standard exception, which a handler for GenICam exceptions alone would not catch.
    bool DeregisterCallback(GenApi::CallbackHandleType) override { throw std::runtime_error("not now"); }
    // The interface asks for a non-const node from a const method, hence the cast.
    GenApi::INode* GetNode() const override { return const_cast<CStubbornEnumeration*>(this); }
    GenICam::gcstring ToString(bool, bool) const override { return ""; }
    void GetEntries(GenApi::node_vector& entries) const override { entries.clear(); }
    int64_t GetIntValue(bool, bool) const override { return 0; }
    void SetIntValue(int64_t, bool) override {}

private:
    GenApi::CNodeCallback* m_pCallback = nullptr;
};

// Turns the table's literals into the type that Entries returns, so the two lists can be compared
// directly.
std::vector<CString> Texts(const std::vector<const wchar_t*>& texts)
{
    return std::vector<CString>(texts.begin(), texts.end());
}

class ComboBoxFill : public CComboBoxItemFixture
{
protected:
    // Draws the value and a reference text on two canvases of equal size and compares them pixel
    // by pixel. A wrong font, colour or position fails just as a wrong text does.
    void ExpectValueDrawnAs(COptionTreeItemComboBox* item, const CString& text, CFont* pFont, COLORREF color)
    {
        CPixelCanvas actual(kCanvasWidth, COptionTreeItem::kDefaultRowHeight - 1);
        CPixelCanvas expected(kCanvasWidth, COptionTreeItem::kDefaultRowHeight - 1);
        const CRect rect = actual.GetRect();
        item->PaintValue(actual.GetDC(), &rect);
        expected.DrawReference(text, pFont, color, DT_SINGLELINE | DT_VCENTER);
        // Guards the comparison: if the reference were blank, a row that draws nothing would pass.
        EXPECT_GT(expected.CountInk(), 0);
        EXPECT_TRUE(actual.HasSamePixels(expected));
    }

    // Counts what the row draws on a blank canvas, for tests that need to know only whether
    // something appears.
    int InkOfValue(COptionTreeItemComboBox* item)
    {
        CPixelCanvas canvas(kCanvasWidth, COptionTreeItem::kDefaultRowHeight - 1);
        const CRect rect = canvas.GetRect();
        item->PaintValue(canvas.GetDC(), &rect);
        return canvas.CountInk();
    }

    static constexpr int kCanvasWidth = 200;
};
}  // namespace

TEST_F(ComboBoxFill, ListsAvailableEntriesOnceAndLaterOnlySelects)
{
    int number = 0;
    for (const FillCase& fill : kFillCases)
    {
        SCOPED_TRACE(fill.name);
        // Each case gets a node of its own, "Case1", "Case2" and so on, so entries and access
        // modes left by one cannot reach the next.
        const GenICam::gcstring node = ("Case" + std::to_string(++number)).c_str();
        // Must run before the row is made, since the first fill happens as the row gets its
        // window.
        fill.arrange(m_map, node);
        COptionTreeItemComboBox* item = AdoptComboBox(new COptionTreeItemComboBox(EnumerationNode(node.c_str())));

        EXPECT_EQ(Entries(item), Texts(fill.listed));
        EXPECT_EQ(ShownText(item), CString(fill.shown));

        fill.change(m_map, node);
        EXPECT_EQ(Entries(item), Texts(fill.listedAfterChange));
        EXPECT_EQ(ShownText(item), CString(fill.shownAfterChange));

        // Cases may leave faults behind. They are cleared before the row is deleted, so that
        // neither its removal nor the next case meets them.
        m_map.ClearFaults();
        m_host->Tree().DeleteItem(item);
    }
}

TEST_F(ComboBoxFill, EveryEntryKeepsItsValueAsItemDataInNodeOrder)
{
    COptionTreeItemComboBox* item = AddComboBox();
    ASSERT_EQ(item->GetCount(), 3);
    // The node's value travels in the item data, which is unsigned. The cast back to a signed type
    // is what lets negative values compare correctly.
    EXPECT_EQ(static_cast<int64_t>(item->GetItemData(0)), kMono8);
    EXPECT_EQ(static_cast<int64_t>(item->GetItemData(1)), kMono12);
    EXPECT_EQ(static_cast<int64_t>(item->GetItemData(2)), kRgb8);
    EXPECT_EQ(item->GetCurSel(), 0);
}

TEST_F(ComboBoxFill, ManyEntriesAndNamesOfAnyLengthFillInOrder)
{
    constexpr int kEntries = 10000;
    constexpr size_t kLongName = 70000;  // more than 16 bits can count
    const std::string longName(kLongName, 'x');
    // Plain bytes outside ASCII, whose meaning depends on the code page used to convert them.
    const char nonAscii[] = "Gr\xFC\xDF \xB5m";
    GenApi::CEnumerationBuilder many = m_map.AddEnumeration("Many");
    for (int index = 0; index < kEntries; ++index)
        many.Entry(("E" + std::to_string(index)).c_str(), index);
    // The names are changed before the row exists, because a filled list does not read them again.
    m_map.SetDisplayName(EntryOf("Many", "E1"), longName.c_str());
    m_map.SetDisplayName(EntryOf("Many", "E2"), nonAscii);
    many.Value(kEntries - 1);

    COptionTreeItemComboBox* item = AdoptComboBox(new COptionTreeItemComboBox(EnumerationNode("Many")));

    ASSERT_EQ(item->GetCount(), kEntries);
    EXPECT_EQ(item->GetCurSel(), kEntries - 1);
    EXPECT_EQ(ShownText(item), CString(_T("E9999")));
    EXPECT_EQ(item->GetLBTextLen(1), static_cast<int>(kLongName));
    // The expected text is made with the thread's own code page instead of a fixed literal, so the
    // comparison holds whatever code page the machine uses.
    wchar_t converted[16] = {};
    ::MultiByteToWideChar(CP_THREAD_ACP, 0, nonAscii, -1, converted, 16);
    CString second;
    item->GetLBText(2, second);
    EXPECT_EQ(second, CString(converted));

    // Selects the long name. A length kept in 16 bits would come out as 4464, which is 70000 less
    // 65536.
    m_map.SetEnumeration("Many", 1);
    EXPECT_EQ(ShownText(item).GetLength(), static_cast<int>(kLongName));
    // Painting has to cope with the long text as well and still draw something.
    EXPECT_GT(InkOfValue(item), 0);
    m_host->Tree().DeleteItem(item);
}

TEST_F(ComboBoxFill, ConstructionRegistersTheCallbackWithoutReadingTheNode)
{
    // Fetched before the counts are reset, so that looking up the node is not counted against the
    // constructor.
    const GenApi::CEnumerationPtr node = EnumerationNode("PixelFormat");
    m_map.ResetCallCounts();
    auto* item = new COptionTreeItemComboBox(node);
    EXPECT_NE(item->GetCallbackHandle(), 0);
    EXPECT_EQ(m_map.GetCallCount("PixelFormat", ENodeOperation::RegisterCallback), 1);
    // The total of all calls must equal the registrations plus the calls of GetNode. A read of the
    // value, the entries or the access mode would make the total larger.
    EXPECT_EQ(CountNodeCalls(m_map, "PixelFormat"),
              m_map.GetCallCount("PixelFormat", ENodeOperation::RegisterCallback) +
                  m_map.GetCallCount("PixelFormat", ENodeOperation::GetNode));

    m_host->Insert(item);
    // Only now, with the row in the tree and its window created, are the entries read.
    ASSERT_TRUE(item->CreateItem(0));
    EXPECT_EQ(Entries(item), std::vector<CString>({_T("Mono 8"), _T("Mono 12"), _T("RGB 8")}));

    m_map.ResetCallCounts();
    m_host->Tree().DeleteItem(item);
    // Deleting the row takes its callback off the node exactly once, so a later change of the node
    // cannot call into a deleted item.
    EXPECT_EQ(m_map.GetCallCount("PixelFormat", ENodeOperation::DeregisterCallback), 1);
}

TEST_F(ComboBoxFill, RemovalOfTheCallbackDropsEveryException)
{
    // Declared before the row and on the stack, so it outlives the item and can still run the
    // callback afterwards.
    CStubbornEnumeration node;
    COptionTreeItem* item = new COptionTreeItemComboBox(GenApi::CEnumerationPtr(&node));

    delete item;  // an exception leaving the destructor would end the process here

    node.RunCallback();  // the callback the node kept reaches no item
}

TEST_F(ComboBoxFill, NullNodeRowIsEmptyReadOnlyAndWritesNothing)
{
    // An empty node pointer still gives a row with a window, but there is nothing to register a
    // callback with and nothing to list.
    COptionTreeItemComboBox* item = AdoptComboBox(new COptionTreeItemComboBox(GenApi::CEnumerationPtr()));
    EXPECT_EQ(item->GetCallbackHandle(), 0);
    ASSERT_NE(item->GetSafeHwnd(), HWND(nullptr));
    EXPECT_EQ(item->GetCount(), 0);

    EXPECT_EQ(InkOfValue(item), 0);
    EXPECT_TRUE(item->IsReadOnly());
    ClickValue(item);
    EXPECT_FALSE(IsShown(item));

    // Gives the list a selected entry by hand, so that StoreValue gets past an empty selection and
    // meets the missing node itself.
    item->AddString(_T("stray"));
    item->SetCurSel(0);
    item->StoreValue();  // nothing to write to; the list is hidden all the same
    EXPECT_FALSE(IsShown(item));
    m_host->Tree().DeleteItem(item);
}

TEST_F(ComboBoxFill, ValueLookFollowsAccessModeAtEveryPaintAndTreeState)
{
    // One look of the value: what happens to the node and the tree between creation and paint, and
    // the font and colour this must lead to.
    struct Look
    {
        const char* name;
        GenApi::EAccessMode modeAtCreation;
        GenApi::EAccessMode modeAtPaint;
        bool callbackRegistered;  // without it only the paint sees the new access mode
        bool accessFaults;
        bool treeEnabled;
        bool readOnly;
        bool grey;
    };
    const Look looks[] = {
        {"writable", GenApi::RW, GenApi::RW, true, false, true, false, false},
        {"turned read-only", GenApi::RW, GenApi::RO, true, false, true, true, true},
        {"turned read-only, seen by the paint alone", GenApi::RW, GenApi::RO, false, false, true, true, true},
        {"turned writable, seen by the paint alone", GenApi::RO, GenApi::RW, false, false, true, false, false},
        {"access test raising", GenApi::RW, GenApi::RW, true, true, true, true, true},
        {"tree disabled", GenApi::RW, GenApi::RW, true, false, false, false, true},
    };
    for (const Look& look : looks)
    {
        SCOPED_TRACE(look.name);
        m_map.SetAccessMode("PixelFormat", look.modeAtCreation);
        // Makes the registration fail, so the row never hears of the later change of mode. The
        // paint has to ask the node for its access mode itself.
        if (!look.callbackRegistered)
            m_map.InjectFault("PixelFormat", ENodeOperation::RegisterCallback);
        COptionTreeItemComboBox* item = AddComboBox();
        // Cleared before the mode changes, so that only a fault the case asks for is active at the
        // paint.
        m_map.ClearFaults();
        m_map.SetAccessMode("PixelFormat", look.modeAtPaint);
        if (look.accessFaults)
            m_map.InjectFault("PixelFormat", ENodeOperation::GetAccessMode);
        m_host->Tree().EnableWindow(look.treeEnabled);

        // Font and colour follow different rules. Read-only access gives the normal font in grey,
        // while a disabled tree greys the text but leaves a writable row bold.
        CFont* font = look.readOnly ? COptionTree::GetNormalFont() : COptionTree::GetBoldFont();
        ExpectValueDrawnAs(item, _T("Mono 8"), font, ::GetSysColor(look.grey ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        EXPECT_EQ(item->IsReadOnly(), look.readOnly ? TRUE : FALSE);

        // Faults and tree state are put back before the row is deleted, so the next look starts
        // from a working node and an enabled tree.
        m_map.ClearFaults();
        m_host->Tree().EnableWindow(TRUE);
        m_host->Tree().DeleteItem(item);
        m_map.SetAccessMode("PixelFormat", GenApi::RW);
    }
}

TEST_F(ComboBoxFill, AccessTestRaisingAtARefreshMakesTheRowReadOnlyBeforeAnyPaint)
{
    COptionTreeItemComboBox* item = AddComboBox();
    ASSERT_FALSE(item->IsReadOnly());
    // From here on, asking for the access mode raises. The row has to take that as read-only and
    // must not let the exception out of the callback.
    m_map.InjectFault("PixelFormat", ENodeOperation::GetAccessMode);

    m_map.SetEnumeration("PixelFormat", kMono12);  // its callback refreshes; nothing paints meanwhile

    EXPECT_TRUE(item->IsReadOnly());
    m_map.ClearFaults();
    // The read-only state is not final: the next refresh asks again, succeeds, and also takes over
    // the new value.
    m_map.SetEnumeration("PixelFormat", kRgb8);
    EXPECT_FALSE(item->IsReadOnly());
    EXPECT_EQ(ShownText(item), CString(_T("RGB 8")));
}

TEST_F(ComboBoxFill, NodeChangeSelectsItsEntryAndRepaintsTheRow)
{
    // The row window is validated right after this, so an update rectangle found later can only
    // come from the node's change.
    COptionTreeItemComboBox* item = AddComboBox();
    ::ValidateRect(m_host->RowWindow(), nullptr);

    m_map.SetEnumeration("PixelFormat", kRgb8);

    EXPECT_EQ(ShownText(item), CString(_T("RGB 8")));
    CRect dirty;
    ASSERT_TRUE(::GetUpdateRect(m_host->RowWindow(), &dirty, FALSE));
    const CRect list = ListRect(item);
    CRect covered;
    // If the part shared by both rectangles equals the list's rectangle, the whole value column is
    // due for repainting. The invalid area may be larger than that.
    covered.IntersectRect(&dirty, &list);
    EXPECT_EQ(covered, list);
    m_host->Repaint();
    ExpectValueDrawnAs(item, _T("RGB 8"), COptionTree::GetBoldFont(), ::GetSysColor(COLOR_BTNTEXT));
}

TEST_F(ComboBoxFill, ChangeFromAnotherThreadIsShownOnceTheWindowThreadPumps)
{
    COptionTreeItemComboBox* item = AddComboBox();
    // Fetched on this thread and copied into the lambda, so the writing thread uses only the node
    // and never the fixture's map object.
    GenApi::CEnumerationPtr node = EnumerationNode("PixelFormat");
    auto writer = std::async(std::launch::async, [node] { node->SetIntValue(kMono12); });
    // This thread handles no messages while it waits. A writer that sends to the window and waits
    // for an answer would still be stuck after the ten seconds.
    const bool finishedAlone = writer.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // Lets a stuck writer finish before the assertion leaves the test. The destructor of a future
    // from std::async waits for its thread and would otherwise hang the run.
    while (writer.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        PumpMessages();
    ASSERT_TRUE(finishedAlone) << "the writing thread waited for the window thread";

    // The node has changed, but the row still shows the old entry: the selection is moved on the
    // window's own thread, once that thread handles its messages.
    EXPECT_EQ(ShownText(item), CString(_T("Mono 8")));
    PumpMessages();
    EXPECT_EQ(ShownText(item), CString(_T("Mono 12")));
}

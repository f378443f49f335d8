// Device descriptions no camera should have, but a broken one may: cycles, deep and wide category trees, huge
// and strange texts, ranges at and past the int64 limits, empty and inverted ranges, NaN and infinities, huge
// enumerations. Each builds, paints and is edited; the module is built with undefined behaviour trapping, so
// arithmetic that C++ leaves undefined ends the run.
#include <gtest/gtest.h>

#include <GenApi/MemoryNodeMap.h>
#include <Tesmar/CameraDevice.h>

#include "COptionTreeItemComboBox.h"
#include "COptionTreeItemEdit.h"
#include "COptionTreeItemSlider.h"
#include "StressHost.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>

using namespace GenApi;

namespace
{

const int64_t kInt64Min = std::numeric_limits<int64_t>::min();
const int64_t kInt64Max = std::numeric_limits<int64_t>::max();
const double kInfinity = std::numeric_limits<double>::infinity();
// NaN compares unequal to everything, itself included, so a check for it needs std::isnan;
// EXPECT_EQ against this constant would fail even on a NaN.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kLargest = std::numeric_limits<double>::max();

// Each test gets its own node map, device, control and user, while the host window is shared. A
// test fills the map first, then calls Build, and mostly ends in WorkRows, whose rebuild means
// that rows must be looked up again afterwards.
class HostileDescriptionTest : public ::testing::Test
{
protected:
    // Pass numbers start at 0 and Exercise types 16 * (pass + 1) into an integer field: 16 in pass
    // 0, 32 in pass 1. Changing the number of passes therefore changes kLastTyped, which the
    // checks after WorkRows rely on.
    static constexpr int kPasses = 2;
    // What the last pass types into an integer edit field.
    static constexpr int64_t kLastTyped = 16 * kPasses;

    // A fatal failure here makes GoogleTest skip the test body, so no test works on a control that
    // is not attached.
    void SetUp() override { ASSERT_EQ(S_OK, control.AttachTo(SharedHost().GetHwnd())); }

    // Also called with the device already set, which builds the tree again. The ASSERT leaves only
    // this helper: after a failure here the calling test still runs on.
    void Build()
    {
        ASSERT_EQ(S_OK, control->SetDevice(&device));
        PumpWaitingMessages();
        user.Paint();
    }

    // Every row (or the first ones of a huge tree) is worked in two passes, painted, and the tree rebuilt.
    void WorkRows(size_t limit = SIZE_MAX)
    {
        for (int pass = 0; pass < kPasses; ++pass)
        {
            // The rows are collected afresh for each pass, and the pointers must stay valid until
            // the pass ends. With a limit only the first rows in tree order are kept; the default
            // SIZE_MAX cuts nothing.
            std::vector<COptionTreeItem*> rows = AllRows(control.Tree());
            if (rows.size() > limit)
                rows.resize(limit);
            for (COptionTreeItem* row : rows)
                user.Exercise(row, pass);
            // An open editor commits when the focus moves on inside the tree. Without this step
            // the text typed into the last row would still be uncommitted when the next pass or
            // the rebuild begins.
            SetFocus(control.RowWindow());
            PumpWaitingMessages();
            user.Paint();
        }
        Build();
    }

    // Opens the row's edit field, puts the text in as a paste would, and commits it.
    void CommitText(const char* label, const wchar_t* text)
    {
        COptionTreeItem* row = FindRow(control.Tree(), label);
        ASSERT_NE(nullptr, row) << label;
        user.ClickRowWindow(user.ValuePoint(row));
        const HWND editor = EditorWindow(row);
        // Makes sure the click really opened the editor; otherwise the text and the Enter below
        // would go to a window that is not being edited, and the caller's value check would
        // mislead.
        ASSERT_EQ(editor, GetFocus()) << label;
        SetWindowTextW(editor, text);
        SendKeyDown(editor, VK_RETURN);
        PumpWaitingMessages();
    }

    // Reads what the edit window shows, not what the node holds, so a test can compare the two.
    // The label must belong to a row with an editor. Text beyond 127 characters is cut, which is
    // ample for an int64: the longest has 20.
    std::wstring EditorText(const char* label)
    {
        wchar_t text[128] = {};
        GetWindowTextW(EditorWindow(FindRow(control.Tree(), label)), text, 128);
        return text;
    }

    // Counts the links up to the tree's root item, so the device row has depth 1, a category
    // directly below it 2, and a feature in that category 3.
    int Depth(const COptionTreeItem* row)
    {
        int depth = 0;
        for (const COptionTreeItem* parent = row->GetParentItem(); parent; parent = parent->GetParentItem())
            ++depth;
        return depth;
    }

    // The order of these members matters: the device takes the map's address and the user takes
    // the control. Destruction runs backwards, so the control goes before the device and the nodes
    // it shows.
    CMemoryNodeMap map;
    Tesmar::CSimpleCameraDevice device{&map, "Cam"};
    CHostedControl control;
    CUser user{control};
};

TEST_F(HostileDescriptionTest, CategoryCyclesAreWalkedOnce)
{
    map.AddCategory("Root").Feature("A");
    map.AddCategory("A").Features({"A", "B", "X"});
    map.AddCategory("B").Features({"A", "Root", "Y"});
    map.AddInteger("X");
    map.AddInteger("Y");
    Build();
    // Root gets no row of its own; its features hang below the device row. A's mention of itself
    // and B's mentions of A and Root lead back to categories already being walked, so they add no
    // rows, while Y and X still appear in listed order.
    const std::vector<std::string> expected = {"Cam", "  A", "    B", "      Y", "    X"};
    EXPECT_EQ(expected, RowLabels(control.Tree()));
    WorkRows();
    EXPECT_EQ(expected, RowLabels(control.Tree()));
}

TEST_F(HostileDescriptionTest, CategoriesListedTwiceAtEveryLevelBuildABoundedTree)
{
    // Walked in full, each level would double the rows: 2^40 of them.
    const int kLevels = 40;
    map.AddCategory("Root").Feature("C0");
    for (int level = 0; level < kLevels; ++level)
    {
        const std::string category = "C" + std::to_string(level);
        const std::string next = "C" + std::to_string(level + 1);
        const std::string feature = "F" + std::to_string(level);
        // The last level names C40, which is never added to the map, so the chain also ends in a
        // feature name without a node.
        map.AddCategory(category.c_str()).Features({feature.c_str(), next.c_str(), next.c_str()});
        map.AddInteger(feature.c_str());
    }
    Build();
    std::map<std::string, int> rowsPerLabel;
    for (const COptionTreeItem* row : AllRows(control.Tree()))
        ++rowsPerLabel[Narrow(row->GetLabel())];
    // A label without any row would be created here with a count of 0, so a missing C1 fails this
    // check too.
    EXPECT_EQ(2, rowsPerLabel["C1"]);  // a category listed in two places is walked in both
    for (const auto& label : rowsPerLabel)
        EXPECT_LE(label.second, CKdGenICamConfig::kMaxCategoryWalks) << label.first;
    WorkRows(40);
}

TEST_F(HostileDescriptionTest, TenThousandDeepNestingStopsAtTheDepthLimit)
{
    const int kLevels = 10000;
    map.AddCategory("Root").Feature("C0");
    for (int level = 0; level < kLevels; ++level)
    {
        const std::string category = "C" + std::to_string(level);
        const std::string feature = "F" + std::to_string(level);
        map.AddCategory(category.c_str()).Features({feature.c_str(), ("C" + std::to_string(level + 1)).c_str()});
        map.AddInteger(feature.c_str()).Value(level);
    }
    Build();
    const std::vector<COptionTreeItem*> rows = AllRows(control.Tree());
    // Guards the call of back() below, which is undefined on an empty vector.
    ASSERT_GT(rows.size(), 2u);
    // Each category lists its feature before the next category, so in depth-first order the last
    // row is also at the greatest depth. Listed the other way round, the last row would be F0,
    // near the top.
    COptionTreeItem* deepest = rows.back();
    // The 2 allows for the device row above the categories and the feature row below the last one:
    // a category at level n has depth n + 1, and its feature n + 2.
    EXPECT_LE(Depth(deepest), CKdGenICamConfig::kMaxCategoryDepth + 2);
    // The deepest row is scrolled to, opened and edited like any other; its value column lies right of the
    // window, so the keyboard opens it.
    user.Exercise(deepest, 0);
    SetFocus(control.RowWindow());
    PumpWaitingMessages();
    // Pass 0 types 16. The label serves as the node's name because these nodes were given no
    // display name.
    EXPECT_EQ(16, map.GetInteger(Narrow(deepest->GetLabel()).c_str()));
    WorkRows(40);
}

TEST_F(HostileDescriptionTest, HundredThousandCharacterToolTipsAndValuesAreShown)
{
    const std::string text(100000, 'W');
    map.AddCategory("Root").Features({"Long", "Wide", "Words"});
    map.AddCategory("Long").ToolTip(text.c_str()).Feature("Inside");
    map.AddInteger("Inside").ToolTip(text.c_str());
    map.AddEnumeration("Wide").ToolTip(text.c_str());
    map.AddEnumEntry("Wide", "Only", 1).DisplayName(text.c_str());
    map.SetEnumeration("Wide", 1);
    map.AddString("Words").Value(text.c_str()).ToolTip(text.c_str());
    Build();
    for (const char* label : {"Long", "Inside", "Wide", "Words"})
        EXPECT_EQ(100000, FindRow(control.Tree(), label)->GetDescription().GetLength()) << label;
    WorkRows();
    EXPECT_EQ(kLastTyped, map.GetInteger("Inside"));
}

TEST_F(HostileDescriptionTest, HundredThousandCharacterDisplayNamesAreShortened)
{
    const std::string text(100000, 'W');
    map.AddCategory("Root").Features({"Long", "Press"});
    map.AddCategory("Long").DisplayName(text.c_str()).Feature("Inside");
    map.AddInteger("Inside").DisplayName(text.c_str());
    map.AddCommand("Press").DisplayName(text.c_str());
    Build();
    for (COptionTreeItem* row : AllRows(control.Tree()))
    {
        // Leaves out the device row, the only one directly below the root item. The other labels
        // must keep their full length, so any shortening must not touch the stored label.
        if (row->GetParentItem() != control.Tree().GetRootItem())
        {
            EXPECT_EQ(100000, row->GetLabel().GetLength());
        }
    }
    WorkRows();
    EXPECT_EQ(kLastTyped, map.GetInteger("Inside"));
}

TEST_F(HostileDescriptionTest, EmptyNonAsciiAndControlCharacterNamesGetRows)
{
    const char* const kNames[] = {"", "\t\r\n\x01\x7f", "Gr\xc3\xbcn \xe2\x82\xac", "\xff\xfe\x80", " "};
    map.AddCategory("Root");
    for (const char* name : kNames)
    {
        // The prefix keeps the category's node name apart from that of the integer inside it,
        // which uses the bare name, even when that is empty.
        const std::string category = std::string("Cat") + name;
        map.AddFeature("Root", category.c_str());
        map.AddCategory(category.c_str()).DisplayName(name).ToolTip(name).Feature(name);
        map.AddInteger(name).DisplayName(name).ToolTip(name).Value(1);
    }
    map.AddFeature("Root", "Flags");
    map.AddEnumeration("Flags").DisplayName("\x01");
    map.AddEnumEntry("Flags", "", 0).DisplayName("");
    map.AddEnumEntry("Flags", "\n", 1).DisplayName("\r\n");
    Build();
    // One device row, a category and an integer for each of the five names, and the Flags row: 1 +
    // 2 * 5 + 1 = 12.
    EXPECT_EQ(1u + 2 * (sizeof(kNames) / sizeof(kNames[0])) + 1, AllRows(control.Tree()).size());
    WorkRows();
    for (const char* name : kNames)
        EXPECT_EQ(kLastTyped, map.GetInteger(name)) << "'" << name << "'";
}

TEST_F(HostileDescriptionTest, Int64ExtremesAreShownSteppedAndDraggedWithoutOverflow)
{
    map.AddCategory("Root").Features({"Whole", "Top", "Bottom", "LinearWhole", "LogWhole", "LogPositive"});
    map.AddInteger("Whole").Min(kInt64Min).Max(kInt64Max).Value(kInt64Min);
    map.AddInteger("Top").Value(kInt64Max).Representation(Linear);
    map.AddInteger("Bottom").Value(kInt64Min).Representation(Linear);
    // Counted from a minimum of kInt64Min, a step of kInt64Max reaches only -1 and kInt64Max - 1,
    // so the starting value -1 lies on that grid.
    map.AddInteger("LinearWhole").Inc(kInt64Max).Value(-1).Representation(Linear);
    // Zero has no logarithm, nor do negative values; LogPositive below starts at 1 and so has one
    // throughout its range.
    map.AddInteger("LogWhole").Value(0).Representation(Logarithmic);
    map.AddInteger("LogPositive").Min(1).Max(kInt64Max).Value(kInt64Max).Representation(Logarithmic);
    Build();
    EXPECT_EQ(L"-9223372036854775808", EditorText("Whole"));

    // Digits past the range give the largest value; a minus sign is refused and the node's value shown again.
    const struct
    {
        const wchar_t* text;
        int64_t written;
    } commits[] = {
        {L"-9223372036854775809", kInt64Min},
        {L"99999999999999999999999", kInt64Max},
        {L"0", 0},
        {L"9223372036854775808", kInt64Max},
    };
    // The order of the entries matters. The refused text comes first, while the node still holds
    // kInt64Min, and the 0 stands between the two overflowing texts so that the last cannot pass
    // on a value left by the second.
    for (const auto& commit : commits)
    {
        CommitText("Whole", commit.text);
        EXPECT_EQ(commit.written, map.GetInteger("Whole")) << commit.text;
        EXPECT_EQ(std::to_wstring(commit.written), EditorText("Whole")) << commit.text;
    }
    WorkRows();
    for (const char* name : {"Top", "Bottom", "LinearWhole", "LogWhole", "LogPositive"})
    {
        auto* slider = dynamic_cast<COptionTreeItemSlider*>(FindRow(control.Tree(), name));
        // Null means either that no row has this label or that the row is not a slider, as
        // dynamic_cast passes a null pointer through.
        ASSERT_NE(nullptr, slider) << name;
        EXPECT_EQ(map.GetInteger(name), slider->GetValue()) << name;
    }
}

TEST_F(HostileDescriptionTest, InvertedAndEmptyRangesAndZeroIncrementsAreEdited)
{
    map.AddCategory("Root").Features({"Inverted", "InvertedLinear", "InvertedLog", "Single", "FlatStep",
                                      "FlatLog", "Backwards", "InvertedFloat"});
    map.AddInteger("Inverted").Min(100).Max(0).Value(50);
    map.AddInteger("InvertedLinear").Min(100).Max(0).Value(50).Representation(Linear);
    // The upper limit is 1 and not 0, so both ends of this inverted range have a logarithm.
    map.AddInteger("InvertedLog").Min(100).Max(1).Value(50).Representation(Logarithmic);
    // Here max - min is 0, the case in which scaling a position by the width of the range would
    // divide by zero.
    map.AddInteger("Single").Min(7).Max(7).Value(7).Representation(Linear);
    map.AddInteger("FlatStep").Min(0).Max(100).Inc(0).Value(0).Representation(Linear);
    map.AddInteger("FlatLog").Min(1).Max(100).Inc(0).Value(1).Representation(Logarithmic);
    map.AddInteger("Backwards").Min(0).Max(99).Inc(-3).Value(9).Representation(Linear);
    map.AddFloat("InvertedFloat").Min(10.0).Max(-10.0).Value(0.0);
    Build();
    WorkRows();
    // Nothing lies inside an inverted range, and only the minimum on a grid of step 0.
    EXPECT_EQ(50, map.GetInteger("Inverted"));
    EXPECT_EQ(50, map.GetInteger("InvertedLinear"));
    EXPECT_EQ(0, map.GetInteger("FlatStep"));
    EXPECT_EQ(0.0, map.GetFloat("InvertedFloat"));
    // Where the drags leave this slider is not fixed, so only the grid is checked: from minimum 0
    // in steps of 3 either way, every value is a multiple of 3.
    EXPECT_EQ(0, map.GetInteger("Backwards") % 3);
}

TEST_F(HostileDescriptionTest, FloatsOverAllFiniteDoublesNaNAndInfinitiesAreShownAndEdited)
{
    map.AddCategory("Root").Features({"Everything", "NotANumber", "Above", "Below", "OpenRange", "NaNRange"});
    map.AddFloat("Everything").Value(0.0);
    map.AddFloat("NotANumber").Value(kNaN);
    map.AddFloat("Above").Value(kInfinity);
    map.AddFloat("Below").Value(-kInfinity);
    map.AddFloat("OpenRange").Min(-kInfinity).Max(kInfinity).Value(kLargest);
    map.AddFloat("NaNRange").Min(kNaN).Max(kNaN).Value(kNaN);
    Build();
    // A 1 and 308 zeros is 1e308, still below the largest double of about 1.8e308, so it must
    // arrive unchanged.
    const std::wstring largest = L"1" + std::wstring(308, L'0');
    CommitText("Everything", largest.c_str());
    EXPECT_EQ(1e308, map.GetFloat("Everything"));
    // Digits past the largest double give the largest one.
    const std::wstring past = L"1" + std::wstring(400, L'0') + L",5";
    CommitText("Everything", past.c_str());
    EXPECT_EQ(kLargest, map.GetFloat("Everything"));
    WorkRows();
    // Every ordered comparison with NaN is false, so no typed number counts as inside these limits
    // and the node keeps its NaN.
    EXPECT_TRUE(std::isnan(map.GetFloat("NaNRange")));
    // The last pass types 1,5 over each value the node could not show.
    for (const char* name : {"NotANumber", "Above", "Below"})
        EXPECT_EQ(1.5, map.GetFloat(name)) << name;
}

TEST_F(HostileDescriptionTest, TenThousandEntryEnumerationIsFilledAndChosenFrom)
{
    const int kEntries = 10000;
    map.AddCategory("Root").Feature("Huge");
    map.AddEnumeration("Huge");
    // Each entry's value equals its position, so choosing the last one must give the node kEntries
    // - 1.
    for (int entry = 0; entry < kEntries; ++entry)
        map.AddEnumEntry("Huge", ("E" + std::to_string(entry)).c_str(), entry);
    // Starts at the first entry, so that the End key below has to move the selection across the
    // whole list.
    map.SetEnumeration("Huge", 0);
    Build();
    auto* list = dynamic_cast<COptionTreeItemComboBox*>(FindRow(control.Tree(), "Huge"));
    ASSERT_NE(nullptr, list);
    EXPECT_EQ(kEntries, static_cast<int>(SendMessageW(EditorWindow(list), CB_GETCOUNT, 0, 0)));
    user.ClickRowWindow(user.ValuePoint(list));
    ASSERT_EQ(EditorWindow(list), GetFocus());
    SendKeyDown(EditorWindow(list), VK_END);
    PumpWaitingMessages();
    EXPECT_EQ(kEntries - 1, map.GetEnumeration("Huge"));
    WorkRows();
}

TEST_F(HostileDescriptionTest, OneFeatureInAThousandCategoriesFollowsEveryChange)
{
    const int kCategories = 1000;
    map.AddCategory("Root");
    map.AddInteger("Shared").Value(1);
    for (int index = 0; index < kCategories; ++index)
    {
        const std::string category = "Cat" + std::to_string(index);
        map.AddFeature("Root", category.c_str());
        map.AddCategory(category.c_str()).Feature("Shared");
    }
    Build();
    std::vector<COptionTreeItemEdit*> shared;
    for (COptionTreeItem* row : AllRows(control.Tree()))
    {
        if (auto* edit = dynamic_cast<COptionTreeItemEdit*>(row))
            shared.push_back(edit);
    }
    // Fatal, because the front, middle and back elements are used below. Only rows of the Shared
    // node are integer edits here, so there must be one per category.
    ASSERT_EQ(static_cast<size_t>(kCategories), shared.size());
    user.Exercise(shared.back(), 0);
    SetFocus(control.RowWindow());
    PumpWaitingMessages();
    EXPECT_EQ(16, map.GetInteger("Shared"));
    // Changes the node directly, not through any row. The rows follow once messages are pumped,
    // and the first, middle and last stand for all thousand.
    map.SetInteger("Shared", 4242);
    PumpWaitingMessages();
    for (COptionTreeItemEdit* edit : {shared.front(), shared[kCategories / 2], shared.back()})
    {
        wchar_t text[32] = {};
        GetWindowTextW(EditorWindow(edit), text, 32);
        EXPECT_STREQ(L"4242", text);
    }
    // The first six rows are the device, Cat0 with its Shared row, Cat1 with its Shared row, and
    // Cat2.
    WorkRows(6);
}

}  // namespace

// The item base: row drawing read back from a memory DC, FitText, and the edit and expansion protocol.
#include <gtest/gtest.h>

#include <string>

#include "OptionTreeHost.h"

namespace
{
using namespace TestColors;

// Magenta is in none of the TestColors, so a pixel that still has it after a draw proves that no
// drawing step touched it.
constexpr COLORREF kUntouched = RGB(255, 0, 255);  // canvas fill: nothing was drawn there
constexpr COLORREF kStroke = RGB(0, 0, 0);          // the expand box's plus and minus
constexpr int kSplit = COptionTree::kDefaultSplitterPos;
// The literal y values in the tests below, such as 42, 63 and 84, are multiples of this height and
// take it to be 21, so changing the default height means changing them too.
constexpr int kRow = COptionTreeItem::kDefaultRowHeight;
// It starts at 0,0 so that row coordinates and canvas coordinates are the same; its right and
// bottom also give the canvas its size.
const RECT kClient = {0, 0, 300, 200};

// Device (top level, expanded)
//   Alpha (expanded)      y 21
//     a1                  y 42
//     a2                  y 63
//   Beta (collapsed)      y 84
//     b1                  not drawn
class RowDrawing : public ::testing::Test
{
protected:
    // Tests call this again when they need other options. The new host is complete before the
    // assignment destroys the former one, and each row pointer is set again, so none keeps naming
    // a row of the former tree.
    void Build(UINT options)
    {
        host = std::make_unique<OptionTreeHost>(400, 300, options);
        device = host->Add(L"Device");
        alpha = host->Add(L"Alpha", device);
        a1 = host->Add(L"a1", alpha);
        a2 = host->Add(L"a2", alpha);
        beta = host->Add(L"Beta", device);
        b1 = host->Add(L"b1", beta);
        // Only Device and Alpha are expanded. Beta has a child but stays collapsed, which gives
        // the tests both a box with a plus and a row that must not be drawn.
        device->SetExpanded(TRUE);
        alpha->SetExpanded(TRUE);
    }

    void SetUp() override { Build(0); }

    // Nothing here refills the canvas, so a second call in one test draws over the first picture.
    // An expected kUntouched therefore means something only where no earlier draw has painted.
    void Draw() { DrawAllRows(host->Tree(), canvas, kClient); }

    int CountIn(int left, int top, int right, int bottom, COLORREF color) const
    {
        return canvas.CountColor(RECT{left, top, right, bottom}, color);
    }

    std::unique_ptr<OptionTreeHost> host;
    // It belongs to the fixture and not to the host, so it keeps its pixels when a test builds the
    // tree again.
    CPixelCanvas canvas{kClient.right, kClient.bottom, kUntouched};
    // The row pointers do not own anything: the tree inside host deletes the rows, and Build
    // replaces pointers and tree together.
    RecordingItem* device = nullptr;
    RecordingItem* alpha = nullptr;
    RecordingItem* a1 = nullptr;
    RecordingItem* a2 = nullptr;
    RecordingItem* beta = nullptr;
    RecordingItem* b1 = nullptr;
};

struct PixelCase
{
    const char* what;
    int x;
    int y;
    COLORREF expected;
};

// Each case samples one pixel where two drawing steps could be confused. Beta starts at y 84 and
// its box at 84 + 5 = 89, so the centre of the 9-pixel box is (8, 93): (8, 92) lies on the
// vertical stroke above it and (6, 93) on the horizontal one. Device is expanded, so the same spot
// above its centre, (8, 7), must stay empty.
TEST_F(RowDrawing, RowsDrawBackgroundsBoxesAndGridLines)
{
    Draw();
    const PixelCase cases[] = {
        {"top-level band, unshaded", 250, 10, kWindow},
        {"top-level box frame, top left", 4, 5, kShadow},
        {"top-level box frame, bottom right", 12, 13, kShadow},
        {"top-level box is hollow", 5, 7, kUntouched},
        {"minus of an expanded box", 8, 9, kStroke},
        {"no vertical stroke when expanded", 8, 7, kUntouched},
        {"right of the 9-pixel box", 13, 9, kUntouched},
        {"line under the top-level row", 100, kRow - 1, kShadow},
        {"line at x 16", 16, 150, kShadow},
        {"lower box is filled", 5, 28, kWindow},
        {"plus of a collapsed box, vertical", 8, 84 + 5 + 3, kStroke},
        {"plus of a collapsed box, horizontal", 6, 84 + 5 + 4, kStroke},
        {"splitter line on a lower row", kSplit, 30, kShadow},
        {"no splitter line on the top-level row", kSplit, 10, kWindow},
        {"value background", 200, 30, kWindow},
        {"row background stops 2 pixels short of the edge", 298, 30, kUntouched},
        {"label background", 120, 30, kWindow},
        {"line under a lower row", 200, 2 * kRow - 1, kShadow},
        {"indent of a third-level row is not painted", 24, 50, kUntouched},
        {"third-level label column starts at 32", 32, 50, kWindow},
        {"nothing below the drawn rows", 100, 5 * kRow + 5, kUntouched},
    };
    for (const PixelCase& c : cases)
        EXPECT_EQ(canvas.GetPixel(c.x, c.y), c.expected) << c.what;
}

// The face colour appears for two separate reasons: the option asks for it, or the tree is
// disabled. The last case has no option set, so it proves that disabling is enough by itself.
TEST_F(RowDrawing, TopLevelShadingFollowsOptionAndDisabledTree)
{
    struct Case
    {
        UINT options;
        BOOL enabled;
        COLORREF band;
    } const cases[] = {
        {0, TRUE, kWindow},
        {OTO_SHADEDTOPLEVEL, TRUE, kFace},
        {0, FALSE, kFace},
    };
    for (const Case& c : cases)
    {
        // The options are given when the host is made, so each case needs a new tree.
        Build(c.options);
        host->Tree().EnableWindow(c.enabled);
        Draw();
        EXPECT_EQ(canvas.GetPixel(250, 10), c.band) << "options " << c.options << " enabled " << c.enabled;
        // y 30 lies in Alpha, which covers 21 to 41, to the right of the splitter.
        EXPECT_EQ(canvas.GetPixel(250, 30), kWindow) << "lower rows keep their own background";
    }
}

// The box is drawn 9 pixels wide but answers to 8. For a1 at y 42 the box starts at 42 + 5 = 47,
// so x 4 to 11 and y 47 to 54 hit, while x 12, where the right frame line is drawn, and y 55 miss.
TEST_F(RowDrawing, ExpandBoxHitRectangleIsEightPixelsAtEveryDepth)
{
    // In the fixture a1 is a leaf, and a row without children has no box to hit.
    host->Add(L"x1", a1);
    a1->SetExpanded(TRUE);
    Draw();
    const int top = 42 + COptionTreeItem::kExpandBoxTop;
    EXPECT_EQ(canvas.GetPixel(4, top), kShadow) << "a third-level row's box stays in the margin";
    EXPECT_TRUE(a1->HitTestExpandBox(POINT{4, top}));
    EXPECT_TRUE(a1->HitTestExpandBox(POINT{11, top + 7}));
    EXPECT_FALSE(a1->HitTestExpandBox(POINT{12, top}));
    EXPECT_FALSE(a1->HitTestExpandBox(POINT{4, top + 8}));
    EXPECT_FALSE(a2->HitTestExpandBox(POINT{4, 63 + COptionTreeItem::kExpandBoxTop})) << "no children, no box";
}

// The a1 row covers y 42 to 62, with its grid line on 62, so the highlight may reach 61. Sideways
// it runs from x 32, where a third-level label column starts, up to the splitter line.
TEST_F(RowDrawing, SelectedLowerRowIsHighlightedInsideItsLabelColumn)
{
    a1->Select(TRUE);
    Draw();
    EXPECT_EQ(canvas.GetPixel(140, 45), kHighlight);
    EXPECT_EQ(canvas.GetPixel(32, 61), kHighlight) << "highlight reaches the row's last pixel line above the grid";
    EXPECT_EQ(canvas.GetPixel(31, 45), kUntouched) << "clipped to the label column";
    EXPECT_EQ(canvas.GetPixel(kSplit, 45), kShadow);
    EXPECT_EQ(canvas.GetPixel(kSplit + 1, 45), kWindow) << "value column not highlighted";
    EXPECT_GT(CountIn(32, 42, kSplit, 62, kButtonHighlight), 0) << "selected label text colour";
    EXPECT_EQ(CountIn(32, 42, kSplit, 62, kText), 0);
}

// A top-level row has no splitter and no value, so its highlight goes on to the last column, x
// 299. That is further than the background of a lower row, which stops 2 pixels short. The grid
// line on y 20 is drawn after the highlight and stays visible.
TEST_F(RowDrawing, SelectedTopLevelRowIsHighlightedToTheRightEdge)
{
    device->Select(TRUE);
    Draw();
    EXPECT_EQ(canvas.GetPixel(17, 10), kHighlight);
    EXPECT_EQ(canvas.GetPixel(kClient.right - 1, kRow - 2), kHighlight);
    EXPECT_EQ(canvas.GetPixel(kClient.right - 1, kRow - 1), kShadow) << "grid line drawn over it";
}

// The selection is made before disabling to show which of the two colours wins. The counts start
// at x 16 because the plus and minus in the margin are black, the same colour as kText, and would
// otherwise be counted as label text.
TEST_F(RowDrawing, DisabledTreeDrawsEveryLabelGrey)
{
    a1->Select(TRUE);
    host->Tree().EnableWindow(FALSE);
    Draw();
    EXPECT_GT(CountIn(16, 21, kSplit, 41, kGray), 0) << "unselected label";
    EXPECT_GT(CountIn(32, 42, kSplit, 62, kGray), 0) << "grey wins over the selection colour";
    EXPECT_GT(CountIn(16, 0, kClient.right, 20, kGray), 0) << "top-level label";
    EXPECT_EQ(CountIn(16, 0, kClient.right, 84, kText), 0);
    EXPECT_EQ(CountIn(16, 0, kClient.right, 84, kButtonHighlight), 0);
}

// Blank means empty or made of spaces; a tab counts as text. A selected blank row still gets its
// background, splitter and grid line, but its label rectangle is empty and the highlight is left
// out.
TEST_F(RowDrawing, BlankLabelsDrawNoTextAndNoHighlight)
{
    struct Case
    {
        const wchar_t* label;
        bool blank;
    } const cases[] = {{L"", true}, {L"   ", true}, {L"\t", false}, {L" x ", false}};
    for (const Case& c : cases)
    {
        a1->SetLabel(c.label);
        a1->Select(TRUE);
        EXPECT_EQ(COptionTreeItem::IsLabelBlank(c.label) ? true : false, c.blank);
        Draw();
        // This is read after drawing, because DrawAllRows clears the label rectangles first and
        // the row then sets its own again.
        const RECT text = a1->GetLabelTextRect();
        EXPECT_EQ(::IsRectEmpty(&text) ? true : false, c.blank) << "label text rectangle";
        EXPECT_EQ(CountIn(32, 42, kSplit, 62, kHighlight) == 0, c.blank) << "highlight";
        EXPECT_EQ(canvas.GetPixel(140, 50), c.blank ? kWindow : kHighlight);
        EXPECT_EQ(canvas.GetPixel(kSplit, 50), kShadow) << "lines drawn as usual";
    }
}

// The label rectangle must describe the shortened text, not the full label, so its right side
// stays within the column even for 100,000 characters.
TEST_F(RowDrawing, LongLabelIsShortenedInsideItsColumn)
{
    for (const size_t length : {200u, 100000u})
    {
        SCOPED_TRACE(testing::Message() << "length " << length);
        a1->SetLabel(std::wstring(length, L'W').c_str());
        Draw();
        const RECT text = a1->GetLabelTextRect();
        EXPECT_EQ(text.left, 32 + COptionTreeItem::kTextIndent);
        EXPECT_LE(text.right, kSplit);
        EXPECT_GT(CountIn(text.left, 42, text.right, 62, kText), 0);
        EXPECT_EQ(CountIn(kSplit + 1, 42, kClient.right, 62, kText), 0) << "nothing spills into the value column";
    }
}

// Fills everything it can reach, to show where the row lets it draw.
class FloodingItem : public RecordingItem
{
public:
    FloodingItem() : RecordingItem(L"flood") {}
    // The base call keeps the call counter working. The fill then ignores the rectangle it was
    // given, so the clipping set by the row is all that limits it.
    void PaintValue(CDC* pDC, const RECT* valueRect) override
    {
        RecordingItem::PaintValue(pDC, valueRect);
        // The rectangle is copied because the pointer is only good for the duration of the call.
        given = *valueRect;
        // This is far larger than the 300 by 200 canvas on each side.
        const RECT everything = {-1000, -1000, 1000, 1000};
        CBrush brush(kFlood);
        ::FillRect(pDC->GetSafeHdc(), &everything, brush);
    }
    static constexpr COLORREF kFlood = RGB(10, 200, 220);
    RECT given = {};
};

// The new row comes after Device, Alpha, a1, a2 and Beta, which puts it at 5 * 21 = 105. Its value
// rectangle ends at 105 + 20 = 125, exclusive, which leaves pixel row 125 to the grid line.
TEST_F(RowDrawing, ValueIsPaintedOnlyInsideTheValueRectangle)
{
    auto* flood = new FloodingItem;
    host->Tree().InsertItem(flood, device);  // y 105
    for (RecordingItem* row : {device, a1, b1})
        row->paintValueCalls = 0;  // the row window's own paints count too
    Draw();
    const int top = 5 * kRow;
    EXPECT_EQ(flood->given.left, kSplit + COptionTreeItem::kValueIndent);
    EXPECT_EQ(flood->given.top, top);
    EXPECT_EQ(flood->given.right, kClient.right);
    EXPECT_EQ(flood->given.bottom, top + kRow - 1);
    EXPECT_EQ(canvas.GetPixel(kSplit + 5, top + 1), FloodingItem::kFlood);
    EXPECT_EQ(canvas.GetPixel(kSplit + 4, top + 1), kWindow);
    EXPECT_EQ(canvas.GetPixel(kSplit + 5, top + kRow - 1), kShadow) << "grid line stays";
    EXPECT_EQ(device->paintValueCalls, 0) << "top-level rows have no value";
    EXPECT_EQ(a1->paintValueCalls, 1);
    EXPECT_EQ(b1->paintValueCalls, 0) << "rows under a collapsed row are not drawn";
}

// The walk follows the links that the last paint left, so b1, under collapsed Beta, must be
// missing from it.
TEST_F(RowDrawing, PaintListsExactlyTheDrawnRowsInOrder)
{
    Draw();
    std::vector<COptionTreeItem*> listed;
    // This makes sure that the walk starts from a listed row.
    ASSERT_TRUE(host->Tree().IsInVisibleList(device));
    for (COptionTreeItem* row = device; row != nullptr; row = row->GetNextVisible())
        listed.push_back(row);
    const std::vector<COptionTreeItem*> expected = {device, alpha, a1, a2, beta};
    EXPECT_EQ(listed, expected);
    EXPECT_FALSE(host->Tree().IsInVisibleList(b1));
    EXPECT_EQ(a2->GetLocation()->x, COptionTreeItem::kLevelIndent);
    EXPECT_EQ(a2->GetLocation()->y, 3 * kRow);
}

// FitText

class FitTextTest : public ::testing::Test
{
protected:
    // FitText and Width must measure with the same font, or the expected widths would mean
    // nothing. The font exists by now because the tree member is constructed before SetUp runs.
    void SetUp() override { ::SelectObject(canvas.GetDC()->GetSafeHdc(), COptionTree::GetNormalFont()->GetSafeHandle()); }

    int Width(const std::wstring& text)
    {
        SIZE size = {0, 0};
        ::GetTextExtentPoint32W(canvas.GetDC()->m_hAttribDC, text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    // The result must be the longest prefix (at least one character) that fits with the dots.
    void ExpectLongestFittingPrefix(const std::wstring& text, int maxWidth, int extra)
    {
        // The text is copied at once, so that the checks do not depend on how long the returned
        // pointer stays good.
        const std::wstring result = COptionTreeItem::FitText(canvas.GetDC(), text.c_str(), maxWidth, extra);
        // Four is one kept character and three dots; a shorter result would also make the
        // subtraction below wrap round.
        ASSERT_GE(result.size(), 4u);
        ASSERT_EQ(result.substr(result.size() - 3), L"...");
        const size_t kept = result.size() - 3;
        EXPECT_EQ(result.substr(0, kept), text.substr(0, kept));
        const int dots = Width(L"...");
        // One character is kept even when it does not fit, so a single kept character says nothing
        // about the width.
        if (kept > 1)
        {
            EXPECT_LE(Width(text.substr(0, kept)) + dots + extra, maxWidth);
        }
        // One more character must be too wide. If that character were the last one, the result
        // would be the whole text and no longer a shortened one, so that case is left out.
        if (kept + 1 < text.size())
        {
            EXPECT_GT(Width(text.substr(0, kept + 1)) + dots + extra, maxWidth);
        }
    }

    COptionTree tree;  // the shared fonts live while a tree does
    CPixelCanvas canvas{50, 50, kWindow};
};

// The comparison is of addresses, not of text: a text that fits is returned without a copy. An
// empty text fits even a width of 0, and Gain fits exactly when the limit is its width plus the
// extra pixel.
TEST_F(FitTextTest, TextThatFitsComesBackAsTheSamePointer)
{
    const wchar_t empty[] = L"";
    const wchar_t gain[] = L"Gain";
    EXPECT_EQ(COptionTreeItem::FitText(canvas.GetDC(), empty, 0, 1), empty);
    EXPECT_EQ(COptionTreeItem::FitText(canvas.GetDC(), gain, Width(gain) + 1, 1), gain);
}

// In the second case the prefix Expo, the dots and the extra pixel add up to the limit itself, so
// a fit with nothing to spare must be accepted.
TEST_F(FitTextTest, TextThatDoesNotFitKeepsItsLongestPrefixAndDots)
{
    const std::wstring exposure = L"Exposure time";
    struct Case
    {
        std::wstring text;
        int maxWidth;
    } const cases[] = {
        {exposure, Width(exposure)},  // the extra width makes the whole text miss by one pixel
        {exposure, Width(L"Expo") + Width(L"...") + 1},
        {exposure, 0},
        {L"W", 0},
        {std::wstring(1000, L'x'), 600 * Width(L"x")},  // far longer than the fixed buffer
        {std::wstring(1000, L'x'), 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "length " << c.text.size() << " width " << c.maxWidth);
        ExpectLongestFittingPrefix(c.text, c.maxWidth, 1);
    }
    // The result is longer than the text it replaces, since the rule of one character and dots
    // holds for a one-letter text too.
    EXPECT_EQ(std::wstring(COptionTreeItem::FitText(canvas.GetDC(), L"W", 0, 1)), L"W...");
}

// The last step of the loop is the one width at which the whole text fits; at each smaller width
// the result must be the longest prefix.
TEST_F(FitTextTest, EveryWidthGivesTheLongestFittingPrefix)
{
    const std::wstring mixed = L"Acquisition frame rate (Hz), iW.,;|";
    for (int width = 0; width <= Width(mixed) + 1; ++width)
    {
        SCOPED_TRACE(testing::Message() << "width " << width);
        if (Width(mixed) + 1 > width)
            ExpectLongestFittingPrefix(mixed, width, 1);
        else
            EXPECT_EQ(COptionTreeItem::FitText(canvas.GetDC(), mixed.c_str(), width, 1), mixed.c_str());
    }
    // The first half is narrow letters and the second half wide ones, so the average width of a
    // character says little about how many fit at the start.
    const std::wstring huge = std::wstring(50000, L'i') + std::wstring(50000, L'W');
    for (const int width : {0, 40, 150, 600})
    {
        SCOPED_TRACE(testing::Message() << "100,000 characters, width " << width);
        ExpectLongestFittingPrefix(huge, width, 1);
    }
}

// Edit protocol, selection and expansion

class ItemProtocol : public ::testing::Test
{
protected:
    ItemProtocol() : host(300, 200, 0)
    {
        parent = host.Add(L"Parent");
        row = host.Add(L"Row", parent);
    }

    // It counts from the creation of the host, as none of these tests clears the notifications.
    int Commits() const
    {
        int count = 0;
        for (const Notification& n : host.GetCodeItems())
            count += n.code == OTN_ITEMCOMMITTED ? 1 : 0;
        return count;
    }

    OptionTreeHost host;
    RecordingItem* parent;
    RecordingItem* row;
};

// A commit closes the edit, so the second call in a row does nothing until BeginEdit opens a new
// one.
TEST_F(ItemProtocol, CommitStoresAndNotifiesOncePerEdit)
{
    row->BeginEdit();
    row->CommitEdit();
    row->CommitEdit();
    EXPECT_EQ(row->showEditorCalls, 1);
    EXPECT_EQ(row->storeValueCalls, 1);
    EXPECT_EQ(Commits(), 1);
    row->BeginEdit();
    row->CommitEdit();
    EXPECT_EQ(row->storeValueCalls, 2);
    EXPECT_EQ(Commits(), 2);
}

// A new row counts as not yet committed, so one commit works without BeginEdit.
TEST_F(ItemProtocol, FirstCommitWithoutBeginStoresAndNotifies)
{
    row->CommitEdit();
    EXPECT_EQ(row->storeValueCalls, 1);
    ASSERT_EQ(Commits(), 1);
    EXPECT_EQ(host.GetCodeItems().back(), (Notification{OTN_ITEMCOMMITTED, row}));
}

// Without a tree there is nobody to notify and nothing to draw: the value is not stored, expanding
// has no effect, and DrawRow returns a height of 0 without using its null DC.
TEST_F(ItemProtocol, ItemOutsideATreeOnlyMarksItsCommit)
{
    RecordingItem loose(L"loose");
    loose.CommitEdit();
    loose.SetExpanded(TRUE);
    EXPECT_EQ(loose.storeValueCalls, 0);
    EXPECT_FALSE(loose.IsExpanded());
    EXPECT_FALSE(loose.IsTopLevel());
    EXPECT_EQ(loose.DrawRow(nullptr, &kClient, 0, 0), 0);
}

TEST_F(ItemProtocol, SelectingASelectedRowCallsOnSelectedAgain)
{
    row->Select(TRUE);
    row->Select(TRUE);
    EXPECT_EQ(row->selectedCalls, 2);
    row->Select(FALSE);
    EXPECT_FALSE(row->selected);
}

// The row between parent and child stays collapsed throughout, so child is told although it is not
// shown.
TEST_F(ItemProtocol, SetExpandedTellsTheWholeSubtree)
{
    RecordingItem* child = host.Add(L"Child", row);
    parent->SetExpanded(TRUE);
    EXPECT_EQ(parent->expandChangedCalls, 1);
    EXPECT_EQ(row->expandChangedCalls, 1);
    EXPECT_EQ(child->expandChangedCalls, 1);
    // The parent is expanded when the loop starts, so each of the three values is a real change.
    for (const BOOL expanded : {FALSE, TRUE, FALSE})
    {
        parent->SetExpanded(expanded);
        for (RecordingItem* item : {parent, row, child})
            EXPECT_EQ(item->lastExpandChanged, expanded) << std::string(item->name.begin(), item->name.end());
    }
}

// The heights go from 21 to 42 when parent opens, and to 42 + 75 = 117 when row opens as well. An
// expanded row without children still counts just its own height.
TEST_F(ItemProtocol, SubtreeHeightCountsOnlyExpandedChildren)
{
    RecordingItem* tall = host.Add(L"Tall", row);
    tall->SetRowHeight(75);
    EXPECT_EQ(parent->GetSubtreeHeight(), kRow) << "collapsed";
    parent->SetExpanded(TRUE);
    EXPECT_EQ(parent->GetSubtreeHeight(), 2 * kRow);
    row->SetExpanded(TRUE);
    EXPECT_EQ(parent->GetSubtreeHeight(), 2 * kRow + 75);
    tall->SetExpanded(TRUE);
    EXPECT_EQ(tall->GetSubtreeHeight(), 75) << "expanded without children";
}
}  // namespace

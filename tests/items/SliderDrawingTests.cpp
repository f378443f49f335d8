// The slider's picture by its pixels: text, step buttons, arrow glyphs, track line and thumb, enabled and disabled.
#include "CPixelCanvas.h"
#include "CSliderFixture.h"

#include <cstdlib>
#include <limits>

namespace
{
// The distance between these two does not fit into int64_t, so a scale that simply subtracted them
// would overflow.
constexpr int64_t kLargest = std::numeric_limits<int64_t>::max();
constexpr int64_t kSmallest = std::numeric_limits<int64_t>::min();

// Pixels of a picture 20 high with the narrowest text column, in its own coordinates.
constexpr int kHeight = 20;
// Each button is 11 wide and 10 high. Right and bottom are exclusive, so the buttons cover x 39 to
// 49 and end where the narrowest text column of 50 ends.
constexpr RECT kUpRect = {39, 0, 50, 10};
constexpr RECT kDownRect = {39, 10, 50, 20};
// Seven columns from x 41 leave two free on either side of the button, so the glyphs stay clear of
// the two pixel rings that HasEdge compares.
constexpr POINT kUpGlyph = {41, 2};    // the 7 x 5 glyph boxes
constexpr POINT kDownGlyph = {41, 13};
// The text column of 50, a gap of 2 and a margin of 5 before the line.
constexpr int kLineLeft = 57;
constexpr int kLineY = 10;
constexpr int kAboveLineY = 3;         // crosses the thumb, not the line
// From 167 go 52 before the track and 5 after it, which leaves a track of 110; the line is 10
// shorter than the track and so 100 long.
constexpr int kHundredPixelLine = 167; // width whose line runs from 57 to 157
constexpr int kNarrowestTextColumn = 50;
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kTrackColor = RGB(145, 145, 189);
constexpr COLORREF kDisabledThumb = RGB(234, 234, 234);
// Over white, red and green give 255 * 127 / 255 = 127, and blue gives (102 * 128 + 255 * 127) /
// 255 = 178.
constexpr COLORREF kThumbOverWhite = RGB(127, 127, 178);  // alpha 128 of RGB(0, 0, 102)

// Black pixels per glyph row, centred in 7.
constexpr int kUpArrowRows[5] = {1, 3, 5, 7, 0};
// The empty row is on top here and at the bottom of the up arrow; either way four rows carry ink,
// 7, 5, 3 and 1 wide.
constexpr int kDownArrowRows[5] = {0, 7, 5, 3, 1};

class SliderDrawing : public CSliderFixture
{
protected:
    // A slider over the node with the given range and value, in no tree.
    std::unique_ptr<COptionTreeItemSlider> Loose(int64_t minimum, int64_t maximum, int64_t value, bool logarithmic)
    {
        // The range goes in before the value, so that the value lies within it when it is written.
        // The node belongs to the fixture's map, so a later call changes what an earlier slider
        // shows.
        m_map.SetIntegerMin("Width", minimum);
        m_map.SetIntegerMax("Width", maximum);
        m_map.SetIntegerInc("Width", 1);
        m_map.SetInteger("Width", value);
        auto slider = std::make_unique<COptionTreeItemSlider>(GenApi::CIntegerPtr(m_map.GetNode("Width")));
        slider->SetLogarithmic(logarithmic ? TRUE : FALSE);
        return slider;
    }

    static void Draw(COptionTreeItemSlider& slider, CPixelCanvas& canvas)
    {
        slider.DrawSlider(canvas.GetDC(), canvas.GetRect());
    }

    // GetPixel returns CLR_INVALID for a point outside the picture, which equals none of the
    // colours expected here.
    static COLORREF At(CPixelCanvas& canvas, int x, int y) { return canvas.GetDC()->GetPixel(x, y); }

    // Blending may round either way, so one step per channel is allowed: a blue of 177 or 179
    // still passes for 178.
    static bool Near(COLORREF actual, COLORREF wanted)
    {
        constexpr int kTolerance = 1;
        return std::abs(GetRValue(actual) - GetRValue(wanted)) <= kTolerance &&
               std::abs(GetGValue(actual) - GetGValue(wanted)) <= kTolerance &&
               std::abs(GetBValue(actual) - GetBValue(wanted)) <= kTolerance;
    }

    // The middle of the thumb's pixels on a row above the line, right of the buttons, which move right with the
    // text column; -1 when there are none.
    static int ThumbCentre(CPixelCanvas& canvas, int widening)
    {
        int first = -1;
        int last = -1;
        // Starts at x 52 when the column is not widened, the left end of the track, so that text
        // and buttons are not taken for the thumb.
        for (int x = kUpRect.right + 2 + widening; x < canvas.GetRect().right; ++x)
        {
            if (At(canvas, x, kAboveLineY) == kWhite)
                continue;
            if (first < 0)
                first = x;
            last = x;
        }
        // Pixels 52 to 61 give (52 + 61 + 1) / 2 = 57: with an even width the centre is the right
        // one of the two middle pixels.
        return first < 0 ? -1 : (first + last + 1) / 2;
    }

    static int CountIn(CPixelCanvas& canvas, const RECT& area, COLORREF color)
    {
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
        {
            for (int x = area.left; x < area.right; ++x)
                count += At(canvas, x, y) == color ? 1 : 0;
        }
        return count;
    }

    static bool SameIn(CPixelCanvas& a, CPixelCanvas& b, const RECT& area)
    {
        for (int y = area.top; y < area.bottom; ++y)
        {
            for (int x = area.left; x < area.right; ++x)
            {
                if (At(a, x, y) != At(b, x, y))
                    return false;
            }
        }
        return true;
    }

    // The button's outer two pixel rings, where its edge lies, compared with DrawEdge of those flags.
    static bool HasEdge(CPixelCanvas& canvas, const RECT& button, UINT edge)
    {
        // As wide as the canvas under test, so that the button has the same coordinates in both
        // pictures.
        CPixelCanvas reference(canvas.GetRect().right, kHeight);
        CRect rect(button);
        // DrawEdge with BF_RECT paints the border and leaves the inside alone, so the face colour
        // has to be laid down first.
        reference.GetDC()->FillSolidRect(&rect, ::GetSysColor(COLOR_3DFACE));
        reference.GetDC()->DrawEdge(&rect, edge, BF_RECT);
        constexpr int kRing = 2;
        for (int y = button.top; y < button.bottom; ++y)
        {
            for (int x = button.left; x < button.right; ++x)
            {
                // For the up button these are columns 39, 40, 48 and 49 and rows 0, 1, 8 and 9.
                // The inside is left out because the arrow is drawn there.
                const bool ring = x < button.left + kRing || x >= button.right - kRing || y < button.top + kRing ||
                                  y >= button.bottom - kRing;
                if (ring && At(canvas, x, y) != At(reference, x, y))
                    return false;
            }
        }
        return true;
    }

    // Black where the glyph's rows have pixels, the button face elsewhere.
    static bool HasGlyph(CPixelCanvas& canvas, POINT box, const int (&rows)[5])
    {
        constexpr int kGlyphWidth = 7;
        const COLORREF face = ::GetSysColor(COLOR_3DFACE);
        for (int row = 0; row < 5; ++row)
        {
            // A row of 3 starts at (7 - 3) / 2 = 2 and inks columns 2 to 4; a row of 0 inks none,
            // so all seven pixels must show the face.
            const int start = (kGlyphWidth - rows[row]) / 2;
            for (int column = 0; column < kGlyphWidth; ++column)
            {
                const bool ink = column >= start && column < start + rows[row];
                if (At(canvas, box.x + column, box.y + row) != (ink ? kBlack : face))
                    return false;
            }
        }
        return true;
    }
};

struct ThumbCase
{
    // Becomes part of the test's name, so it must be unique in the table and made of letters,
    // digits and underscores.
    const char* name;
    int64_t minimum;
    int64_t maximum;
    int64_t value;
    bool logarithmic;
    // Holds for the narrowest text column; the test adds the widening to it.
    int centre;
};

// The linear centres are the fraction of the range times 100, cut to whole pixels: 1 of 3 gives
// 33. The logarithmic ones fit 100 raised to that fraction: 100^0 = 1 for the minimum, 100^0.5 =
// 10 for the middle and 100^1 = 100 for the maximum. Equal ends give a range of zero, which leaves
// no fraction to compute, and the thumb stands on the line's start.
const ThumbCase kThumbCases[] = {
    {"LinearMinimumOnTheLinesStart", 0, 1000, 0, false, kLineLeft},
    {"LinearMiddleOnTheLinesMiddle", 0, 1000, 500, false, kLineLeft + 50},
    {"LinearMiddleTruncated", 0, 3, 1, false, kLineLeft + 33},
    {"LinearMaximumOnTheLinesEnd", 0, 1000, 1000, false, kLineLeft + 100},
    {"LogarithmicMinimumOnePixelIn", 0, 1000, 0, true, kLineLeft + 1},
    {"LogarithmicHundredPixelLine", 0, 2, 1, true, kLineLeft + 10},
    {"LogarithmicMaximumOnTheLinesEnd", 0, 1000, 1000, true, kLineLeft + 100},
    {"FullRangeMinimum", kSmallest, kLargest, kSmallest, false, kLineLeft},
    {"FullRangeMiddle", kSmallest, kLargest, 0, false, kLineLeft + 50},
    {"FullRangeMaximum", kSmallest, kLargest, kLargest, false, kLineLeft + 100},
    {"EqualEndsOnTheLinesStart", 7, 7, 7, false, kLineLeft},
};

class SliderThumb : public SliderDrawing, public ::testing::WithParamInterface<ThumbCase>
{
};
}  // namespace

TEST_P(SliderThumb, CentreShowsTheValueOnTheScale)
{
    const ThumbCase& thumb = GetParam();
    auto slider = Loose(thumb.minimum, thumb.maximum, thumb.value, thumb.logarithmic);
    // A long value text widens the text column; the picture widens with it, so that the line stays 100 long.
    CPixelCanvas measure(kHundredPixelLine, kHeight);
    // This picture is thrown away; the drawing is there so that the text column has been measured
    // before its width is asked for.
    Draw(*slider, measure);
    const int widening = slider->GetTextColumnWidth() - kNarrowestTextColumn;
    CPixelCanvas canvas(kHundredPixelLine + widening, kHeight);
    Draw(*slider, canvas);
    EXPECT_EQ(ThumbCentre(canvas, widening), thumb.centre + widening);
}

INSTANTIATE_TEST_SUITE_P(Slider, SliderThumb, ::testing::ValuesIn(kThumbCases),
                         [](const ::testing::TestParamInfo<ThumbCase>& info) { return info.param.name; });

TEST_F(SliderDrawing, TrackAndThumbHaveTheirColoursEnabledAndDisabled)
{
    // At the maximum the thumb stands at x 157, which leaves the line bare near its start, where
    // the track colour is read.
    auto slider = Loose(0, 1000, 1000, false);
    CPixelCanvas enabled(kHundredPixelLine, kHeight);
    Draw(*slider, enabled);
    EXPECT_EQ(At(enabled, kLineLeft + 3, kLineY), kTrackColor);
    EXPECT_TRUE(Near(At(enabled, kLineLeft + 100, kAboveLineY), kThumbOverWhite));

    m_map.SetAccessMode("Width", GenApi::RO);
    CPixelCanvas disabled(kHundredPixelLine, kHeight);
    // The same slider is drawn again without being told of the new access mode, so the drawing has
    // to take it from the node.
    Draw(*slider, disabled);
    EXPECT_EQ(At(disabled, kLineLeft + 3, kLineY), ::GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(At(disabled, kLineLeft + 100, kAboveLineY), kDisabledThumb);
    EXPECT_EQ(At(disabled, kLineLeft + 100, kLineY), kDisabledThumb);  // opaque over the line
}

TEST_F(SliderDrawing, TrackNoWiderThanTheThumbHasNeitherLineNorThumb)
{
    constexpr int kTrackLeft = 52;
    constexpr int kTrackMargin = 5;
    auto slider = Loose(0, 1000, 500, false);
    for (int trackWidth : {3, 10})
    {
        SCOPED_TRACE(trackWidth);
        CPixelCanvas canvas(kTrackLeft + trackWidth + kTrackMargin, kHeight);
        Draw(*slider, canvas);
        // White throughout means that nothing was drawn: 8 * 20 = 160 pixels for a track of 3 and
        // 15 * 20 = 300 for one of 10.
        EXPECT_EQ(CountIn(canvas, CRect(kTrackLeft, 0, canvas.GetRect().right, kHeight), kWhite),
                  (trackWidth + kTrackMargin) * kHeight);
    }
    // At 11, one pixel more than the widest track that stays empty, something must appear. Some
    // white has to remain as well, as otherwise a picture that was not painted at all would pass
    // the check for fewer than 320 white pixels.
    CPixelCanvas wider(kTrackLeft + 11 + kTrackMargin, kHeight);
    Draw(*slider, wider);
    EXPECT_GT(CountIn(wider, CRect(kTrackLeft, 0, wider.GetRect().right, kHeight), kWhite),
              0);
    EXPECT_LT(CountIn(wider, CRect(kTrackLeft, 0, wider.GetRect().right, kHeight), kWhite),
              (11 + kTrackMargin) * kHeight);
}

TEST_F(SliderDrawing, ValueTextIsRightAlignedWithAllDigitsAndWidensTheTextColumn)
{
    struct Text
    {
        int64_t value;
        const wchar_t* digits;
        GenApi::EAccessMode access;
    };
    // 640 is short, while the other two numbers have 13 digits and, with the minus sign, 20
    // characters. The read-only case repeats a number because the normal font measures it
    // differently from the bold one.
    const Text texts[] = {
        {640, L"640", GenApi::RW},
        {int64_t(1) << 40, L"1099511627776", GenApi::RW},
        {kSmallest, L"-9223372036854775808", GenApi::RW},
        {int64_t(1) << 40, L"1099511627776", GenApi::RO},
    };
    constexpr int kCanvasWidth = 300;
    for (const Text& text : texts)
    {
        SCOPED_TRACE(text.digits);
        auto slider = Loose(kSmallest, kLargest, text.value, false);
        m_map.SetAccessMode("Width", text.access);
        CPixelCanvas canvas(kCanvasWidth, kHeight);
        Draw(*slider, canvas);

        CFont* font = text.access == GenApi::RW ? COptionTree::GetBoldFont() : COptionTree::GetNormalFont();
        CPixelCanvas reference(kCanvasWidth, kHeight);
        reference.GetDC()->SelectObject(font);
        const CSize extent = reference.GetDC()->GetTextExtent(CString(text.digits));
        // The text area keeps 4 pixels beside the whole text; the 13 of the step buttons come on top.
        const int column = std::max(50, static_cast<int>(extent.cx) + 4 + 13);
        // A text 80 wide makes the column 80 + 4 + 13 = 97 and ends the text area at 84; aligned
        // right, the text then starts at x 4.
        const CRect textArea(0, 0, column - 13, kHeight);
        CRect place(0, 3, textArea.right, 3 + extent.cy);
        reference.GetDC()->SetBkMode(TRANSPARENT);
        reference.GetDC()->DrawText(CString(text.digits), &place, DT_RIGHT);
        // Without ink in the reference, the comparison below could be met by two blank areas.
        EXPECT_GT(CountIn(reference, textArea, kBlack), 0);
        const int firstWidth = reference.GetDC()->GetTextExtent(CString(text.digits).Left(1)).cx;
        const CRect firstDigit(textArea.right - extent.cx, 0, textArea.right - extent.cx + firstWidth, kHeight);
        EXPECT_GT(CountIn(canvas, firstDigit, kBlack), 0) << "the leading digit is cut";
        EXPECT_TRUE(SameIn(canvas, reference, textArea));
        EXPECT_EQ(slider->GetTextColumnWidth(), column);

        // The buttons, when drawn, and the track move right with the column.
        const COLORREF face = ::GetSysColor(COLOR_3DFACE);
        // In a column of 50 this is x 38, in the gap between the text area, which ends at 37, and
        // the buttons, which start at 39.
        EXPECT_EQ(At(canvas, column - 12, 7), kWhite);
        // Here x is 41: inside the up button's edge rings and, at y 7, just below the glyph's box,
        // so a drawn button shows its plain face.
        EXPECT_EQ(At(canvas, column - 9, 7), text.access == GenApi::RW ? face : kWhite);
        EXPECT_EQ(At(canvas, column + 1, kLineY), kWhite);
        // Three pixels into the line. For the smallest value the thumb stands at the line's start
        // and may cover this point, so any colour but white will do.
        EXPECT_NE(At(canvas, column + 2 + 5 + 3, kLineY), kWhite);
        m_map.SetAccessMode("Width", GenApi::RW);
    }
}

TEST_F(SliderDrawing, HeldButtonIsSunkenAndTheOtherRaised)
{
    // EDGE_RAISED with the sunken inner flag added. The reference in HasEdge has to be drawn with
    // the same flags, or its inner ring could differ.
    constexpr UINT kRaised = BDR_RAISEDOUTER | BDR_RAISEDINNER | BDR_SUNKENINNER;
    struct Hold
    {
        const char* name;
        bool press;
        POINT at;
        UINT upEdge;
        UINT downEdge;
    };
    // Dragging presses the value text instead of a button, so it shows that a held mouse alone
    // sinks neither of them.
    const Hold holds[] = {
        {"Idle", false, kValueText, kRaised, kRaised},
        {"UpHeld", true, kUpButton, EDGE_SUNKEN, kRaised},
        {"DownHeld", true, kDownButton, kRaised, EDGE_SUNKEN},
        {"Dragging", true, kValueText, kRaised, kRaised},
    };
    // A slider in the tree instead of a loose one, because it has to be selected and pressed.
    CTestSlider* slider = AddSlider();
    SelectRow(slider);
    for (const Hold& hold : holds)
    {
        SCOPED_TRACE(hold.name);
        if (hold.press)
            Press(slider, hold.at);
        CPixelCanvas canvas(kHundredPixelLine, kHeight);
        slider->DrawSlider(canvas.GetDC(), canvas.GetRect());
        EXPECT_TRUE(HasEdge(canvas, kUpRect, hold.upEdge));
        EXPECT_TRUE(HasEdge(canvas, kDownRect, hold.downEdge));
        // Comes after the drawing, which needs the button still held, and ends the hold before the
        // next case.
        if (hold.press)
            Release(slider, kValueText);
    }
}

TEST_F(SliderDrawing, ArrowGlyphsAreTheModulesBitmapsDrawnTransparent)
{
    for (UINT id : {COptionTreeItemSlider::kUpArrowBitmapId, COptionTreeItemSlider::kDownArrowBitmapId})
    {
        SCOPED_TRACE(id);
        // LR_CREATEDIBSECTION keeps the colour depth of the resource; without it the bitmap would
        // take on that of the display, and GetObject would fill in a plain BITMAP and not a
        // DIBSECTION.
        const HANDLE bitmap = ::LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0,
                                           LR_CREATEDIBSECTION);
        ASSERT_NE(bitmap, nullptr);
        DIBSECTION section = {};
        ASSERT_EQ(::GetObjectW(bitmap, sizeof(section), &section), static_cast<int>(sizeof(section)));
        EXPECT_EQ(section.dsBm.bmWidth, 7);
        EXPECT_EQ(section.dsBm.bmHeight, 5);
        EXPECT_EQ(section.dsBm.bmBitsPixel, 4);
        ::DeleteObject(bitmap);
    }
    auto slider = Loose(0, 1000, 500, false);
    CPixelCanvas canvas(kHundredPixelLine, kHeight);
    Draw(*slider, canvas);
    // HasGlyph wants the button face around the ink, so a bitmap drawn with an opaque background
    // of another colour would fail.
    EXPECT_TRUE(HasGlyph(canvas, kUpGlyph, kUpArrowRows));
    EXPECT_TRUE(HasGlyph(canvas, kDownGlyph, kDownArrowRows));
}

TEST_F(SliderDrawing, TrianglesReplaceBothGlyphsWhenAnArrowBitmapIsMissing)
{
    struct Module
    {
        const wchar_t* name;
        HMODULE handle;
    };
    // The first module lacks one bitmap and the second lacks both; in either case both glyphs have
    // to give way. GetModuleHandle adds no reference, which is why the first handle alone is freed
    // at the end.
    const Module modules[] = {
        {L"only the up arrow", ::LoadLibraryW(L"slider_uparrowonly.dll")},
        {L"no arrows", ::GetModuleHandleW(L"GenApi.dll")},
    };
    auto slider = Loose(0, 1000, 500, false);
    const HINSTANCE own = AfxGetResourceHandle();
    for (const Module& module : modules)
    {
        SCOPED_TRACE(module.name);
        // Checked before the resource handle is swapped, so that a failed assertion does not leave
        // the wrong handle set for later tests.
        ASSERT_NE(module.handle, nullptr);
        AfxSetResourceHandle(module.handle);
        CPixelCanvas canvas(kHundredPixelLine, kHeight);
        // The slider was built under the program's own handle, so the missing glyphs show that the
        // bitmaps are looked up when it draws.
        Draw(*slider, canvas);
        AfxSetResourceHandle(own);

        EXPECT_FALSE(HasGlyph(canvas, kUpGlyph, kUpArrowRows));
        EXPECT_FALSE(HasGlyph(canvas, kDownGlyph, kDownArrowRows));
        // Near the tips and the bases of the triangles, in black; the down glyph's empty top row would show the
        // face at its base.
        constexpr int kMiddle = 44;
        // The middle column of both glyph boxes is 41 + 3 = 44; the first two points lie in the up
        // button and the last two in the down button.
        for (POINT point : {POINT{kMiddle, 3}, POINT{kMiddle, 5}, POINT{kMiddle, 13}, POINT{kMiddle, 16}})
        {
            SCOPED_TRACE(point.y);
            EXPECT_EQ(At(canvas, point.x, point.y), kBlack);
        }
        EXPECT_GT(CountIn(canvas, kUpRect, kBlack), 5);
        EXPECT_GT(CountIn(canvas, kDownRect, kBlack), 5);
    }
    ::FreeLibrary(modules[0].handle);
}

TEST_F(SliderDrawing, DisabledLookHasNoButtonsAndTheNormalFont)
{
    struct Disabled
    {
        const char* name;
        GenApi::EAccessMode access;
        // False builds the slider over a null node; the access mode set on Width then has no
        // bearing on it.
        bool node;
    };
    const Disabled cases[] = {
        {"ReadOnly", GenApi::RO, true},
        {"NotAvailable", GenApi::NA, true},
        {"NoNode", GenApi::RW, false},
    };
    for (const Disabled& disabled : cases)
    {
        SCOPED_TRACE(disabled.name);
        auto slider = disabled.node ? Loose(0, 1000, 500, false)
                                    : std::make_unique<COptionTreeItemSlider>(GenApi::CIntegerPtr(nullptr));
        m_map.SetAccessMode("Width", disabled.access);
        CPixelCanvas canvas(kHundredPixelLine, kHeight);
        Draw(*slider, canvas);
        const CRect buttons(kUpRect.left, 0, kUpRect.right, kHeight);
        // The buttons' whole area, 11 * 20 = 220 pixels, must be background.
        EXPECT_EQ(CountIn(canvas, buttons, kWhite), buttons.Width() * buttons.Height());
        // At x 87 the line is clear of the thumb in all three cases, whether it stands at 107 or,
        // without a node, at 57.
        EXPECT_EQ(At(canvas, kLineLeft + 30, kLineY), ::GetSysColor(COLOR_3DLIGHT));
        const int thumb = kLineLeft + (disabled.node ? 50 : 0);
        EXPECT_EQ(At(canvas, thumb, kAboveLineY), kDisabledThumb);
        m_map.SetAccessMode("Width", GenApi::RW);
    }
}

TEST_F(SliderDrawing, RowPictureIsTwoPixelsNarrowerAndTheRowKeepsTheWindowOverIt)
{
    CTestSlider* slider = AddSlider();
    const CRect placed = m_host->RowRectOf(slider->GetSafeHwnd());
    // Put out of place on purpose: the last check can then tell that painting the row has moved
    // the window back.
    slider->MoveWindow(0, 0, 5, 5);

    constexpr int kLeft = 7;
    constexpr int kWidth = kHundredPixelLine;
    // The value is 7 + 167 + 2 = 176 pixels from the left edge to its end, and 4 more beyond it
    // would show any drawing that ran over.
    CPixelCanvas row(kLeft + kWidth + 2 + 4, kHeight);
    const CRect value(kLeft, 0, kLeft + kWidth + 2, kHeight);
    // Black where the slider paints white, so that each pixel left untouched can be told from the
    // background it draws.
    row.GetDC()->FillSolidRect(CRect(0, 0, row.GetRect().right, kHeight), kBlack);
    slider->PaintValue(row.GetDC(), &value);

    CPixelCanvas alone(kLeft + kWidth + 2 + 4, kHeight);
    alone.GetDC()->FillSolidRect(CRect(0, 0, alone.GetRect().right, kHeight), kBlack);
    // The picture to match: the slider drawn directly into 167 pixels, while PaintValue was handed
    // 169.
    slider->DrawSlider(alone.GetDC(), CRect(kLeft, 0, kLeft + kWidth, kHeight));
    EXPECT_TRUE(row.HasSamePixels(alone));
    EXPECT_EQ(At(row, kLeft + kWidth, kLineY), kBlack);  // the two pixels on the right are left alone

    EXPECT_EQ(m_host->RowRectOf(slider->GetSafeHwnd()), placed);
}

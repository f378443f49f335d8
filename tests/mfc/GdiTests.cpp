// Device contexts, GDI object wrappers and CImage, checked by the pixels they leave.

#include <atlimage.h>

#include "MfcTestSupport.h"

namespace
{
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 255, 0);
const COLORREF kGlyphGrey = RGB(192, 192, 192);
const int kCanvasSize = 16;

// A memory DC with a 32-bit bitmap selected, undone at the end of the test.
class Canvas
{
public:
    Canvas()
    {
        CClientDC screen(nullptr);
        m_dc.CreateCompatibleDC(&screen);
        // Made compatible with the screen, not with m_dc: a new memory DC holds a monochrome
        // bitmap, and a bitmap compatible with that would have no colours.
        m_bitmap.CreateCompatibleBitmap(&screen, kCanvasSize, kCanvasSize);
        m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, kCanvasSize, kCanvasSize, kRed);
    }
    // Runs before the members are destroyed. GDI does not delete a bitmap that is still selected,
    // so the old one has to go back in first.
    ~Canvas() { m_dc.SelectObject(m_pOldBitmap); }

    CDC& DC() { return m_dc; }
    COLORREF Pixel(int x, int y) const { return m_dc.GetPixel(x, y); }

private:
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
};

// A 32-bit top-down DIB section, as LoadImage with LR_CREATEDIBSECTION gives.
HBITMAP MakeDib(int nWidth, int nHeight, const COLORREF* pColors)
{
    // The caller owns the returned bitmap and must delete it or hand it to an owner.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = nWidth;
    // A negative height makes the rows run from the top, so pColors starts with the top left
    // pixel.
    info.bmiHeader.biHeight = -nHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
    DWORD* pPixels = static_cast<DWORD*>(pBits);
    // COLORREF keeps red in its low byte, while a 32-bit DIB pixel keeps blue there, so the two
    // are swapped: kBlue, 0x00FF0000, is stored as 0x000000FF. Rows of 32-bit pixels need no
    // padding, so one index runs through the whole picture.
    for (int i = 0; i < nWidth * nHeight; ++i)
        pPixels[i] = (GetRValue(pColors[i]) << 16) | (GetGValue(pColors[i]) << 8) | GetBValue(pColors[i]);
    return hBitmap;
}
}

TEST(CDC, SelectObjectHandsBackThePreviousObjectsForRestoring)
{
    Canvas canvas;
    CDC& dc = canvas.DC();
    const HGDIOBJ hOriginalPen = ::GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ hOriginalBrush = ::GetCurrentObject(dc, OBJ_BRUSH);
    const HGDIOBJ hOriginalFont = ::GetCurrentObject(dc, OBJ_FONT);
    HGDIOBJ hPen = nullptr;
    HGDIOBJ hBrush = nullptr;
    {
        CPen pen(PS_SOLID, 1, kBlue);
        CBrush brush(kGreen);
        LOGFONT logFont = {};
        logFont.lfHeight = -12;
        ::lstrcpyW(logFont.lfFaceName, L"Tahoma");
        CFont font;
        ASSERT_TRUE(font.CreateFontIndirect(&logFont));
        // Raw handles are kept because the wrappers are gone when the deletion is checked.
        hPen = pen.m_hObject;
        hBrush = brush.m_hObject;

        CPen* pOldPen = dc.SelectObject(&pen);
        CBrush* pOldBrush = dc.SelectObject(&brush);
        CFont* pOldFont = dc.SelectObject(&font);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), hBrush);
        // The right and bottom edges are excluded, so the outline runs along 2 and 7 and the brush
        // fills 3 to 6.
        dc.Rectangle(2, 2, 8, 8);
        LOGFONT readBack = {};
        EXPECT_EQ(font.GetLogFont(&readBack), static_cast<int>(sizeof(LOGFONT)));
        EXPECT_EQ(readBack.lfHeight, -12);

        // The returned pointers may be MFC's temporary wrappers, which last only until idle
        // processing, so they are used at once and not stored.
        EXPECT_EQ(pOldPen->m_hObject, hOriginalPen);
        EXPECT_EQ(pOldBrush->m_hObject, hOriginalBrush);
        EXPECT_EQ(pOldFont->m_hObject, hOriginalFont);
        // Has to happen before the block ends, or the pen, brush and font would be destroyed while
        // still selected.
        dc.SelectObject(pOldPen);
        dc.SelectObject(pOldBrush);
        dc.SelectObject(pOldFont);
    }

    EXPECT_EQ(canvas.Pixel(2, 2), kBlue);   // the pen's outline
    EXPECT_EQ(canvas.Pixel(4, 4), kGreen);  // the brush's inside
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_PEN), hOriginalPen);
    EXPECT_EQ(::GetObjectType(hPen), 0u);  // deselected, so the wrappers could delete them
    EXPECT_EQ(::GetObjectType(hBrush), 0u);
}

TEST(CDC, ClipRegionLimitsFillsUntilItIsRemoved)
{
    Canvas canvas;
    CDC& dc = canvas.DC();
    CRgn region;
    ASSERT_TRUE(region.CreateRectRgnIndirect(CRect(4, 4, 8, 8)));
    CBrush blue(kBlue);

    dc.SelectClipRgn(&region);
    // Asks for the whole canvas, but only pixels 4 to 7 in each direction lie inside the region.
    dc.FillRect(CRect(0, 0, kCanvasSize, kCanvasSize), &blue);
    // A null region lifts the clipping; otherwise the green square, outside the region, would not
    // appear.
    dc.SelectClipRgn(nullptr);
    dc.FillSolidRect(CRect(12, 12, 14, 14), kGreen);

    EXPECT_EQ(canvas.Pixel(4, 4), kBlue);
    EXPECT_EQ(canvas.Pixel(7, 7), kBlue);
    EXPECT_EQ(canvas.Pixel(8, 8), kRed);  // right and bottom edges lie outside
    EXPECT_EQ(canvas.Pixel(3, 5), kRed);
    EXPECT_EQ(canvas.Pixel(13, 13), kGreen);
    EXPECT_EQ(dc.GetBkColor(), kGreen);  // FillSolidRect leaves its colour as the background
}

TEST(CDC, PatternBrushInvertsTwiceBackToThePicture)
{
    Canvas canvas;
    CDC& dc = canvas.DC();
    // Rows of a monochrome bitmap are padded to 16 bits, so a row of eight pixels takes one WORD.
    const WORD checkerboard[8] = { 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55 };
    CBitmap pattern;
    ASSERT_TRUE(pattern.CreateBitmap(8, 8, 1, 1, checkerboard));
    CBrush brush(&pattern);
    // Ties the pattern to the canvas corner, so its phase does not depend on an earlier origin.
    dc.SetBrushOrg(0, 0);
    CBrush* pOld = dc.SelectObject(&brush);

    // PATINVERT combines brush and picture by XOR. A monochrome pattern takes the DC's text and
    // background colours, here the default black and the red left by the canvas's first fill. Red
    // XOR black stays red and red XOR red becomes black; the same brush applied again undoes both.
    dc.PatBlt(0, 0, 4, 4, PATINVERT);
    const COLORREF first = canvas.Pixel(0, 0);
    const COLORREF second = canvas.Pixel(1, 0);
    dc.PatBlt(0, 0, 4, 4, PATINVERT);
    dc.SelectObject(pOld);

    EXPECT_NE(first, second);  // neighbours alternate: one inverted, one left
    EXPECT_TRUE(first == kRed || second == kRed);
    EXPECT_EQ(canvas.Pixel(0, 0), kRed);
    EXPECT_EQ(canvas.Pixel(1, 0), kRed);
}

TEST(CImage, TransparentBltLeavesTheTransparentColourOut)
{
    // Row by row from the top: grey and black, then grey and blue.
    const COLORREF glyph[] = { kGlyphGrey, RGB(0, 0, 0), kGlyphGrey, kBlue };
    Canvas canvas;
    CImage image;
    // The image takes over the bitmap and deletes it at the end of the test.
    image.Attach(MakeDib(2, 2, glyph));
    ASSERT_FALSE(image.IsNull());
    EXPECT_EQ(image.GetWidth(), 2);
    EXPECT_EQ(image.GetHeight(), 2);

    EXPECT_TRUE(image.TransparentBlt(canvas.DC(), 3, 3, 2, 2, kGlyphGrey));
    // Each source pixel covers two by two: the blue one fills 10 to 11 in both directions, and the
    // grey one at the top left leaves 8 to 9 untouched.
    EXPECT_TRUE(image.TransparentBlt(canvas.DC(), 8, 8, 4, 4, 0, 0, 2, 2, kGlyphGrey));  // stretched

    EXPECT_EQ(canvas.Pixel(3, 3), kRed);
    EXPECT_EQ(canvas.Pixel(4, 3), RGB(0, 0, 0));
    EXPECT_EQ(canvas.Pixel(3, 4), kRed);
    EXPECT_EQ(canvas.Pixel(4, 4), kBlue);
    EXPECT_EQ(canvas.Pixel(10, 10), kBlue);
    EXPECT_EQ(canvas.Pixel(9, 9), kRed);
}

TEST(CImage, OwnsItsBitmapUntilDetached)
{
    const COLORREF pixel[] = { kGreen };
    // One bitmap for each way out of the image: detached, replaced by another, and destroyed with
    // it.
    const HBITMAP hKept = MakeDib(1, 1, pixel);
    const HBITMAP hReplaced = MakeDib(1, 1, pixel);
    const HBITMAP hDestroyed = MakeDib(1, 1, pixel);
    {
        CImage image;
        image.Attach(hReplaced);
        image.Attach(hKept);  // the first bitmap goes
        EXPECT_EQ(static_cast<HBITMAP>(image), hKept);
        // After this the handle belongs to the test again, which has to delete it.
        EXPECT_EQ(image.Detach(), hKept);
        EXPECT_TRUE(image.IsNull());
        // An empty image reports failure before the null DC could matter.
        EXPECT_FALSE(image.TransparentBlt(nullptr, 0, 0, 1, 1, kGlyphGrey));
        // Still attached when the block ends, so the image's destructor deletes it.
        image.Attach(hDestroyed);
    }
    // GetObjectType gives 0 for a handle that no longer names a GDI object.
    EXPECT_EQ(::GetObjectType(hReplaced), 0u);
    EXPECT_EQ(::GetObjectType(hDestroyed), 0u);
    EXPECT_EQ(::GetObjectType(hKept), static_cast<DWORD>(OBJ_BITMAP));
    ::DeleteObject(hKept);
}

TEST(CRect, EdgesAndAdjustments)
{
    CRect rect(10, 20, 30, 60);
    EXPECT_EQ(rect.Width(), 20);
    EXPECT_EQ(rect.Height(), 40);
    EXPECT_TRUE(rect.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(rect.PtInRect(CPoint(30, 59)));  // right edge outside
    EXPECT_FALSE(rect.PtInRect(CPoint(29, 60)));  // bottom edge outside
    EXPECT_EQ(rect.CenterPoint(), CPoint(20, 40));

    rect.DeflateRect(2, 3);
    EXPECT_EQ(rect, CRect(12, 23, 28, 57));
    // Four arguments move the edges separately: left 12 - 1, top 23 - 2, right 28 + 3, bottom 57 +
    // 4.
    rect.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(rect, CRect(11, 21, 31, 61));
    rect.OffsetRect(-11, -21);
    EXPECT_EQ(rect.TopLeft(), CPoint(0, 0));
    // The rectangle was 20 wide, so left becomes 20 and right 0. Crossed edges count as empty.
    rect.DeflateRect(20, 0);
    EXPECT_TRUE(rect.IsRectEmpty());
    // Swaps the crossed edges back into order.
    rect.NormalizeRect();
    EXPECT_EQ(rect, CRect(0, 0, 20, 40));
    rect.SetRectEmpty();
    EXPECT_TRUE(rect.IsRectNull());
    // The low word holds -3 as 0xFFFD and must be read as signed, or x would be 65533.
    EXPECT_EQ(CPoint(MAKELPARAM(-3, 4)), CPoint(-3, 4));
}

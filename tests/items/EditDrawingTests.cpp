/*
 * Checks how an edit row paints its value: the item draws into one off-screen canvas, a plain
 * reference drawing goes into a second, and the pixels are compared. The tests vary the access
 * mode or value of the "Width" node, the enabled state of the tree or the options of the item, and
 * expect matching text, font and colour. Passes of a loop share one node map and tree, so each
 * deletes its item and sets the node back to RW. The last test fills a device context with odd
 * settings and checks that painting leaves them in place.
 */
#include "CEditItemFixture.h"
#include "CPixelCanvas.h"

namespace
{
class EditDrawing : public CEditItemFixture
{
protected:
    static constexpr int kCanvasWidth = 200;

    // Draws the item's value as the row drawing does and compares it with a reference drawing.
    void ExpectValueDrawnAs(COptionTreeItemEdit* item, const CString& text, CFont* pFont, COLORREF color,
                            UINT format = DT_SINGLELINE | DT_VCENTER)
    {
        // The height follows the item's own row height, so the same helper also fits the taller
        // multiline row.
        CPixelCanvas actual(kCanvasWidth, item->GetRowHeight() - 1);
        CPixelCanvas expected(kCanvasWidth, item->GetRowHeight() - 1);
        const CRect rect = actual.GetRect();
        item->PaintValue(actual.GetDC(), &rect);
        expected.DrawReference(text, pFont, color, format);
        // Two blank canvases would be equal too, so the comparison means something only if the
        // reference contains ink.
        EXPECT_GT(expected.CountInk(), 0);
        EXPECT_TRUE(actual.HasSamePixels(expected));
    }

    static CFont* Bold() { return COptionTree::GetBoldFont(); }
    static CFont* Normal() { return COptionTree::GetNormalFont(); }
    static COLORREF Grey() { return ::GetSysColor(COLOR_GRAYTEXT); }
    static COLORREF ValueColor() { return ::GetSysColor(COLOR_BTNTEXT); }
};

struct LookCase
{
    const char* name;
    GenApi::EAccessMode modeBefore;  // while the item is made
    GenApi::EAccessMode modeAfter;   // changed at run time, a node change like any other
    bool treeEnabled;
    const wchar_t* text;
    bool readOnly;
    bool boldFont;
    bool grey;
};

const LookCase kLooks[] = {
    {"writable", GenApi::RW, GenApi::RW, true, L"640", false, true, false},
    {"turned read-only", GenApi::RW, GenApi::RO, true, L"640", true, false, true},
    {"read-only from the start", GenApi::RO, GenApi::RO, true, L"640", true, false, true},
    {"tree disabled", GenApi::RW, GenApi::RW, false, L"640", false, true, true},
    // Never readable: the stored 0 in the bold font, since no refresh ever set the flag.
    {"not available", GenApi::NA, GenApi::NA, true, L"0", false, true, false},
    {"write-only", GenApi::WO, GenApi::WO, true, L"0", false, true, false},
};
}  // namespace

TEST_F(EditDrawing, ValueLookFollowsAccessModeAndTreeState)
{
    for (const LookCase& look : kLooks)
    {
        SCOPED_TRACE(look.name);
        m_map.SetAccessMode("Width", look.modeBefore);
        COptionTreeItemEdit* item = AddEdit();
        // Set after the item is made, so that "turned read-only" has to reach an existing item
        // through a refresh. With equal modes the look stems from the making alone.
        m_map.SetAccessMode("Width", look.modeAfter);
        m_host->Tree().EnableWindow(look.treeEnabled);

        EXPECT_EQ(item->IsReadOnly(), look.readOnly ? TRUE : FALSE);
        ExpectValueDrawnAs(item, look.text, look.boldFont ? Bold() : Normal(), look.grey ? Grey() : ValueColor());

        // The next pass makes its item before it sets the tree state, so the tree must be enabled
        // again by then.
        m_host->Tree().EnableWindow(TRUE);
        m_host->Tree().DeleteItem(item);
        m_map.SetAccessMode("Width", GenApi::RW);
    }
}

TEST_F(EditDrawing, PasswordRowShowsOneStarPerCharacter)
{
    COptionTreeItemEdit* item = AddEdit("Width", kDigitsOnly | COptionTreeItemEditField::kOptionPassword);
    // One star per character: the start value 640 gives three stars, the five digits set below
    // give five.
    ExpectValueDrawnAs(item, _T("***"), Bold(), ValueColor());
    item->SetWindowText(_T("12345"));
    ExpectValueDrawnAs(item, _T("*****"), Bold(), ValueColor());
}

TEST_F(EditDrawing, MultilineRowIsTallAndDrawnFromTopLeftWithLineBreaks)
{
    COptionTreeItemEdit* item = AddEdit("Width", kDigitsOnly | COptionTreeItemEditField::kOptionMultiline);
    item->SetWindowText(_T("12\r\n34"));
    EXPECT_EQ(item->GetRowHeight(), COptionTreeItemEditField::kMultilineRowHeight);
    // Format 0 leaves out DT_SINGLELINE and DT_VCENTER, so the reference breaks the line at \r\n
    // and starts at the top left.
    ExpectValueDrawnAs(item, _T("12\r\n34"), Bold(), ValueColor(), 0);
}

TEST_F(EditDrawing, NodeChangeReplacesTextAndInvalidatesTheRow)
{
    COptionTreeItemEdit* item = AddEdit();
    ::ValidateRect(m_host->RowWindow(), nullptr);

    // The row window was validated just before, so a pending repaint found below comes from this
    // change.
    m_map.SetInteger("Width", 256);

    EXPECT_EQ(TextOf(item), CString(_T("256")));
    // The row window covers the tree window, so it is the one that must paint the row again.
    EXPECT_TRUE(m_host->RowWillRepaint(m_host->RowRectOf(item->GetSafeHwnd())));
    m_host->Repaint();
    ExpectValueDrawnAs(item, _T("256"), Bold(), ValueColor());
}

TEST_F(EditDrawing, PaintValueLeavesTheDeviceContextAsItFoundIt)
{
    struct DrawCase
    {
        const char* name;
        UINT options;
        GenApi::EAccessMode mode;
    };
    const DrawCase cases[] = {
        {"writable, bold", kDigitsOnly, GenApi::RW},
        {"read-only, normal", kDigitsOnly, GenApi::RO},
        {"password", kDigitsOnly | COptionTreeItemEditField::kOptionPassword, GenApi::RW},
        {"multiline", kDigitsOnly | COptionTreeItemEditField::kOptionMultiline, GenApi::RW},
    };
    // Unlikely colours, together with a stock font and an opaque background, make a setting that
    // was not put back show up.
    const COLORREF hostText = RGB(1, 2, 3), hostBackground = RGB(4, 5, 6);
    const HGDIOBJ hostFont = ::GetStockObject(ANSI_FIXED_FONT);
    for (const DrawCase& draw : cases)
    {
        SCOPED_TRACE(draw.name);
        m_map.SetAccessMode("Width", draw.mode);
        COptionTreeItemEdit* item = AddEdit("Width", draw.options);
        CPixelCanvas canvas(kCanvasWidth, item->GetRowHeight() - 1);
        const HDC dc = canvas.GetDC()->GetSafeHdc();
        ::SelectObject(dc, hostFont);
        ::SetTextColor(dc, hostText);
        ::SetBkMode(dc, OPAQUE);
        ::SetBkColor(dc, hostBackground);
        const CRect rect = canvas.GetRect();

        item->PaintValue(canvas.GetDC(), &rect);

        // A PaintValue that drew nothing would leave the context untouched and pass the checks
        // below, so ink is required first.
        EXPECT_GT(canvas.CountInk(), 0);
        EXPECT_EQ(::GetCurrentObject(dc, OBJ_FONT), hostFont);
        EXPECT_EQ(::GetTextColor(dc), hostText);
        EXPECT_EQ(::GetBkMode(dc), OPAQUE);
        EXPECT_EQ(::GetBkColor(dc), hostBackground);
        m_host->Tree().DeleteItem(item);
        m_map.SetAccessMode("Width", GenApi::RW);
    }
}

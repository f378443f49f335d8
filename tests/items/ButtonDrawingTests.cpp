/*
 * Checks what the button item paints by comparing pixels. The expected picture is a reference
 * drawing of face and caption on a canvas of the same size; the actual one is painted into a
 * canvas through PaintValue or copied from the live window. The edges are left out of that
 * comparison and sampled by colour in tests of their own. The later tests rename the command's
 * node and follow the new caption to the item, at once on the same thread and through the message
 * queue from another. Table cases share one node map, so names and modes are reset between them.
 */
#include "CButtonItemFixture.h"
#include "CPixelCanvas.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>

namespace
{
class ButtonDrawing : public CButtonItemFixture
{
protected:
    static constexpr int kEdge = 2;  // the raised or sunken edge is two pixels wide

    static COLORREF Face() { return ::GetSysColor(COLOR_3DFACE); }

    // The face alone as the design describes it: the face colour, and the caption centred in the face less
    // one pixel on every side, or from that inner rectangle's top left and cut at its edges when it is wider
    // or taller.
    static void DrawCaptionReference(CPixelCanvas& canvas, const CRect& face, const CString& text, COLORREF color)
    {
        CDC* dc = canvas.GetDC();
        // The saved state puts back the font and colours, so the reference drawing leaves the
        // canvas's device context as it found it.
        const int saved = dc->SaveDC();
        dc->SelectObject(COptionTree::GetNormalFont());
        // Besides filling, this sets the background colour to the face colour, so the opaque text
        // drawn below brings no box of another colour with it.
        dc->FillSolidRect(&face, Face());
        CRect inner = face;
        inner.DeflateRect(1, 1);
        CRect measured(0, 0, 0, 0);
        dc->DrawText(text, &measured, DT_CALCRECT);
        // In a row 160 wide the face is 158 and the inner rectangle 156, so a caption 30 wide
        // starts at 1 + (156 - 30) / 2 = 64. In a row 60 wide the inner rectangle is 56; a caption
        // of 200 gives a negative offset, which is raised to 0, and the text starts at 1.
        const int left = inner.left + std::max(0, (inner.Width() - measured.Width()) / 2);
        const int top = inner.top + std::max(0, (inner.Height() - measured.Height()) / 2);
        // The smaller of text and inner size bounds the target. DrawText clips to it because
        // DT_NOCLIP is not given, and that cuts a caption that is too long or too tall.
        CRect target(left, top, left + std::min(measured.Width(), inner.Width()),
                     top + std::min(measured.Height(), inner.Height()));
        dc->SetTextColor(color);
        dc->DrawText(text, &target, 0);
        dc->RestoreDC(saved);
    }

    // Pixels that differ inside the edges of the face.
    static int DifferencesInside(CPixelCanvas& actual, CPixelCanvas& expected, CRect face)
    {
        // The rectangle is a copy, so the caller's face keeps its size. Taking the edge off both
        // pictures matters because the reference draws none.
        face.DeflateRect(kEdge, kEdge);
        int differences = 0;
        for (int y = face.top; y < face.bottom; ++y)
        {
            // Each comparison adds 1 for a differing pixel and 0 for an equal one.
            for (int x = face.left; x < face.right; ++x)
                differences += actual.GetDC()->GetPixel(x, y) != expected.GetDC()->GetPixel(x, y);
        }
        return differences;
    }

    // What the window shows now, copied from the screen.
    static void CopyPainted(HWND window, CPixelCanvas& canvas)
    {
        ::UpdateWindow(window);
        canvas.CopyFrom(window, POINT{0, 0});
    }
};
}  // namespace

TEST_F(ButtonDrawing, CaptionIsCentredOrCutAndGreyWhileTheCommandIsNotWritable)
{
    struct Case
    {
        const char* name;
        const char* node;
        GenApi::EAccessMode mode;
        const char* displayName;  // before the item is made; none: the fixture's
        int width;
        int height;
        const wchar_t* shown;
        bool grey;
    };
    const char* const wide = "A caption much wider than the button face";
    // The node's access mode decides two things separately: whether the display name can be read,
    // and whether the text is grey. A write-only command therefore shows the fallback text in the
    // normal colour, while a read-only one shows its own name in grey. An empty name also falls
    // back to Execute.
    const Case cases[] = {
        {"centred", kStart, GenApi::RW, nullptr, 160, 20, L"Start", false},
        {"wider than the face", kStart, GenApi::RW, wide, 60, 20, L"A caption much wider than the button face",
         false},
        {"taller than the face", kStart, GenApi::RW, nullptr, 160, 9, L"Start", false},
        {"empty display name", kStart, GenApi::RW, "", 160, 20, L"Execute", false},
        {"read-only", kStart, GenApi::RO, nullptr, 160, 20, L"Start", true},
        {"not available, so never read", kLocked, GenApi::NA, nullptr, 160, 20, L"Execute", true},
        {"write-only, so never read", kWriteOnly, GenApi::WO, nullptr, 160, 20, L"Execute", false},
        {"no node", nullptr, GenApi::NI, nullptr, 160, 20, L"Execute", true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Mode and name are set before the item is made, so the case tests what the item finds at
        // creation and not its reaction to a later change.
        if (test.node)
        {
            m_map.SetAccessMode(test.node, test.mode);
            if (test.displayName)
                m_map.SetDisplayName(test.node, test.displayName);
        }
        COptionTreeItemButton* item = AddButton(test.node);
        CPixelCanvas actual(test.width, test.height);
        CPixelCanvas expected(test.width, test.height);
        const CRect rect = actual.GetRect();
        item->PaintValue(actual.GetDC(), &rect);

        // The canvas stands for the whole row and the face stops two pixels short of its right
        // side: a row of 160 has its face in columns 0 to 157 and leaves 158 and 159 as
        // background.
        const CRect face(0, 0, test.width - 2, test.height);
        DrawCaptionReference(expected, face, test.shown, ::GetSysColor(test.grey ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
        EXPECT_EQ(DifferencesInside(actual, expected, face), 0);
        // The caption is there at all, and the face leaves the row's last two columns alone.
        EXPECT_LT(actual.CountColor(Face()), (test.width - 2) * test.height - 2 * (test.width + test.height));
        EXPECT_EQ(actual.GetDC()->GetPixel(test.width - 1, test.height / 2), CPixelCanvas::kBackground);
        EXPECT_EQ(actual.GetDC()->GetPixel(test.width - 2, test.height / 2), CPixelCanvas::kBackground);

        m_host->Tree().DeleteItem(item);
        // A name left behind would spoil a later case. The taller case sets no display name and
        // expects Start, yet it uses the node that was given the wide caption just before.
        if (test.node)
        {
            m_map.SetDisplayName(test.node, test.node);
            m_map.SetAccessMode(test.node, GenApi::RW);
        }
    }
}

TEST_F(ButtonDrawing, RaisedFaceHasAHighlightLineOverItsLeftAndTopEdge)
{
    COptionTreeItemButton* item = AddButton();
    constexpr int kWidth = 80;
    constexpr int kHeight = 20;
    CPixelCanvas canvas(kWidth, kHeight);
    const CRect rect = canvas.GetRect();
    item->PaintValue(canvas.GetDC(), &rect);

    // The raised edge alone would leave its lighter outer colour there.
    ASSERT_NE(::GetSysColor(COLOR_3DLIGHT), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    const COLORREF highlight = ::GetSysColor(COLOR_BTNHIGHLIGHT);
    const int right = kWidth - 2;  // the face is two pixels narrower than the row
    // The line runs the full height, bottom left corner included, so the dark bottom edge does not
    // reach column 0.
    for (int y = 0; y < kHeight; ++y)
        EXPECT_EQ(canvas.GetDC()->GetPixel(0, y), highlight) << "left column, y " << y;
    for (int x = 0; x < right; ++x)
        EXPECT_EQ(canvas.GetDC()->GetPixel(x, 0), highlight) << "top row, x " << x;
    // The dark sides are sampled at their middles, (77, 10) and (39, 19), away from the corners
    // that the highlight line takes.
    const COLORREF darkShadow = ::GetSysColor(COLOR_3DDKSHADOW);
    EXPECT_EQ(canvas.GetDC()->GetPixel(right - 1, kHeight / 2), darkShadow);
    EXPECT_EQ(canvas.GetDC()->GetPixel(right / 2, kHeight - 1), darkShadow);
}

TEST_F(ButtonDrawing, PressedWindowShowsTheSunkenEdge)
{
    COptionTreeItemButton* item = AddButton();
    // The window is created hidden; selecting the row shows it, and only a shown window has pixels
    // to copy from the screen.
    ClickLabel(item);
    CRect client;
    item->GetClientRect(&client);
    const HWND window = item->GetSafeHwnd();

    Press(item, Centre(item));
    // Sunken, the outer edge is shadow at the top left and highlight at the bottom right, with the
    // dark shadow one pixel further in. The release below has to swap the outer corners back.
    EXPECT_EQ(PaintedPixel(window, 0, 0), ::GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(PaintedPixel(window, client.right - 1, client.bottom - 1), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(PaintedPixel(window, 1, 1), ::GetSysColor(COLOR_3DDKSHADOW));

    Release(item, Centre(item));
    EXPECT_EQ(PaintedPixel(window, 0, 0), ::GetSysColor(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(PaintedPixel(window, client.right - 1, client.bottom - 1), ::GetSysColor(COLOR_3DDKSHADOW));
}

TEST_F(ButtonDrawing, CaptionFollowsADisplayNameChangeWhileTheWindowTextKeepsTheFirst)
{
    COptionTreeItemButton* item = AddButton();
    // The selection leaves areas waiting to be painted. Updating both windows here empties their
    // update regions, so what is found in them later comes from the rename.
    ClickLabel(item);
    ::UpdateWindow(m_host->RowWindow());
    ::UpdateWindow(item->GetSafeHwnd());

    // The rename runs on the window's own thread, so the caption is expected to be new straight
    // afterwards, with no messages pumped.
    m_map.SetDisplayName(kStart, "Begin");

    EXPECT_EQ(item->GetCaption(), CString(_T("Begin")));
    CString text;
    item->GetWindowText(text);
    EXPECT_EQ(text, CString(_T("Start")));
    // The row in the row window, which covers the tree window, and the shown button are painted anew.
    CRect dirty;
    ASSERT_TRUE(::GetUpdateRect(m_host->RowWindow(), &dirty, FALSE));
    // The intersection equals the face only if the dirty area holds all of it. The update regions
    // must be read before CopyPainted, whose UpdateWindow call paints and so empties them.
    const CRect face = FaceRect(item);
    CRect covered;
    covered.IntersectRect(&dirty, &face);
    EXPECT_EQ(covered, face);
    EXPECT_TRUE(::GetUpdateRect(item->GetSafeHwnd(), nullptr, FALSE));

    CRect client;
    item->GetClientRect(&client);
    CPixelCanvas painted(client.Width(), client.Height());
    CPixelCanvas expected(client.Width(), client.Height());
    CopyPainted(item->GetSafeHwnd(), painted);
    // The live window is the face alone, without the two spare columns of a row, so its whole
    // client area is the reference face.
    DrawCaptionReference(expected, client, _T("Begin"), ::GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(DifferencesInside(painted, expected, client), 0);
}

TEST_F(ButtonDrawing, CaptionOfACommandThatCannotBeReadStaysAsItWas)
{
    struct Case
    {
        const char* name;
        const char* node;
        std::function<void(GenApi::CMemoryNodeMap&)> spoil;
        const wchar_t* caption;
    };
    // The write-only item never had a name to read, so its stored caption is empty from the start;
    // Execute is only what gets painted in its place. The other three read Start when they were
    // made and must keep it.
    const Case cases[] = {
        {"write-only", kWriteOnly, [](GenApi::CMemoryNodeMap&) {}, L""},
        {"turned unavailable", kStart, [](GenApi::CMemoryNodeMap& map) { map.SetAccessMode(kStart, GenApi::NA); },
         L"Start"},
        {"display name fails", kStart,
         [](GenApi::CMemoryNodeMap& map) { map.InjectFault(kStart, GenApi::ENodeOperation::GetDisplayName); },
         L"Start"},
        {"access mode fails", kStart,
         [](GenApi::CMemoryNodeMap& map) { map.InjectFault(kStart, GenApi::ENodeOperation::GetAccessMode); },
         L"Start"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        COptionTreeItemButton* item = AddButton(test.node);
        // This has to come between creation and rename: earlier, and the item could not have read
        // Start; later, and the rename would get through.
        test.spoil(m_map);
        m_map.SetDisplayName(test.node, "Renamed");
        EXPECT_EQ(item->GetCaption(), CString(test.caption));
        // Faults are cleared before the mode and name are restored, so an injected failure does
        // not last into the next case.
        m_map.ClearFaults();
        m_host->Tree().DeleteItem(item);
        m_map.SetAccessMode(kStart, GenApi::RW);
        m_map.SetDisplayName(test.node, test.node);
    }
}

TEST_F(ButtonDrawing, CaptionChangedOnAnotherThreadArrivesWhenTheWindowThreadPumps)
{
    COptionTreeItemButton* item = AddButton();
    // Empties the queue first, so the later pump has the rename to deliver and nothing left over
    // from creation.
    PumpMessages();

    // The other thread does not wait for this one: the change reaches the item through its message queue.
    auto renamer = std::async(std::launch::async, [this] { m_map.SetDisplayName(kStart, "Begin"); });
    // This thread pumps nothing while it waits. A rename that waited for the window thread to
    // answer would not finish, and the time limit turns that into a failure message.
    ASSERT_EQ(renamer.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the renaming thread is stuck";

    // The rename has finished by now, yet the item still holds the old caption, because its update
    // waits in the queue for the pump below.
    EXPECT_EQ(item->GetCaption(), CString(_T("Start")));
    PumpMessages();
    EXPECT_EQ(item->GetCaption(), CString(_T("Begin")));
}

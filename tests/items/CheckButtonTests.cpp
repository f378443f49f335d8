// The owner-drawn check button on its own: what its window paints, where a release toggles, and that the
// state is the derived class's alone.
#include "CCheckBoxFixture.h"

#include <vector>

namespace
{
// A check button whose derived behaviour only records the requested states and, when asked to, takes them.
class CRecordingCheckButton : public COptionTreeCheckButton
{
public:
    // Sets the options before the window exists, so messages handled during creation already see
    // them. The class is registered without a background brush, so Windows has nothing of its own
    // to fill the window with.
    BOOL CreateIn(HWND parent, const CRect& rect, UINT options, DWORD visible)
    {
        m_nOptions = options;
        const LPCTSTR windowClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, ::LoadCursor(nullptr, IDC_ARROW));
        return CWnd::Create(windowClass, _T(""), WS_CHILD | visible, rect, CWnd::FromHandle(parent), kId);
    }
    // Changes the state without a repaint, so the picture follows only at the next paint. Make
    // therefore calls this before it paints.
    void SetState(BOOL checked) { m_nCheck = checked; }
    // Each request is recorded, but the state changes only when takesRequests is set. With the
    // default, a changed GetCheck after a release could only come from the base class.
    void OnCheckToggled(BOOL checked) override
    {
        requests.push_back(checked);
        if (takesRequests)
            m_nCheck = checked;
    }

    std::vector<BOOL> requests;
    bool takesRequests = false;

private:
    static constexpr UINT kId = 4242;
};

class CheckButton : public CCheckBoxFixture
{
protected:
    static constexpr int kWidth = 140;
    static constexpr int kHeight = COptionTreeItem::kDefaultRowHeight - 1;

    // Shown over the middle of the row window and painted once, owned by the host's tree.
    void Make(UINT options, BOOL checked = FALSE)
    {
        // Assigning the new object destroys the previous one, and CWnd's destructor takes its
        // window along. Tests can therefore call Make in a loop without buttons piling up at the
        // same place.
        m_button = std::make_unique<CRecordingCheckButton>();
        ASSERT_TRUE(m_button->CreateIn(m_host->RowWindow(), CRect(160, 100, 160 + kWidth, 100 + kHeight), options,
                                       WS_VISIBLE));
        // Tree and state are both set before the paint: a button without an owner tree draws
        // nothing, and the state decides whether the mark is drawn.
        m_button->SetOwnerTree(&m_host->Tree());
        m_button->SetState(checked);
        Paint();
    }
    void Paint()
    {
        // UpdateWindow sends WM_PAINT at once, but only if something is invalid, hence the
        // Invalidate. When Paint returns, the button has painted and a release can be tested
        // against what was drawn.
        m_button->Invalidate(TRUE);
        m_button->UpdateWindow();
    }
    // Sends only the button-up, without a press before it, in client coordinates. SendMessage
    // returns after the handler has run, so the requests can be checked on the next line.
    void Release(CPoint point) { m_button->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y)); }

    // The window as the design draws it: the tree's background, the 3-D box at (1, 4), the state text in the
    // normal font from 20 pixels on.
    static void DrawExpected(CPixelCanvas& canvas, bool checked, bool treeEnabled, bool stateText)
    {
        CDC* dc = canvas.GetDC();
        const CRect client = canvas.GetRect();
        ::FillRect(dc->GetSafeHdc(), &client, ::GetSysColorBrush(treeEnabled ? COLOR_WINDOW : COLOR_BTNFACE));
        // The box covers columns 1 to 14 and rows 4 to 17. The release cases below test exactly
        // these edges, so a box moved here needs new points there.
        DrawBox(dc, 1, 4, DFCS_BUTTONCHECK | (checked ? DFCS_CHECKED : 0));
        if (stateText)
            DrawReferenceText(dc, CRect(20, 0, client.right, client.bottom), StateText(checked),
                              COptionTree::GetNormalFont(), ::GetSysColor(COLOR_WINDOWTEXT), kStateTextFormat);
    }
    // Compares the window's real pixels with a picture drawn independently on a canvas of the same
    // size. One differing pixel anywhere fails it, background included.
    void ExpectPainted(bool checked, bool treeEnabled, bool stateText)
    {
        CPixelCanvas painted(kWidth, kHeight);
        CPixelCanvas expected(kWidth, kHeight);
        painted.CopyFrom(*m_button, POINT{0, 0});
        DrawExpected(expected, checked, treeEnabled, stateText);
        EXPECT_TRUE(painted.HasSamePixels(expected));
    }

    void TearDown() override
    {
        // The button goes first, because its window is a child of the row window and it was given
        // the tree's address. Enabling the tree covers a test that stopped while it was disabled.
        m_button.reset();
        m_host->Tree().EnableWindow(TRUE);
        CCheckBoxFixture::TearDown();
    }

    std::unique_ptr<CRecordingCheckButton> m_button;
};

struct LookCase
{
    const char* name;
    bool checked;
    bool treeEnabled;
    bool stateText;
};

// Covers every mix of check mark and tree state with text. Without text, only the enabled tree is
// tried.
const LookCase kLooks[] = {
    {"unchecked with text", false, true, true},
    {"checked with text", true, true, true},
    {"checked, tree disabled", true, false, true},
    {"unchecked, tree disabled", false, false, true},
    {"checked without text", true, true, false},
    {"unchecked without text", false, true, false},
};

struct ReleaseCase
{
    const char* name;
    UINT options;
    // In the button's client coordinates, as Release sends them.
    CPoint point;
    bool toggles;
};

constexpr UINT kText = COptionTreeCheckButton::kOptionStateText;
// Repeats CheckButton::kWidth, which is protected and out of reach here. Both must change
// together, or the "rightmost column" case no longer lies on the edge.
constexpr int kRight = 140;  // the window's width

// The edges are tried from both sides: row 3 misses and row 4 hits, row 17 hits and row 18 misses,
// column 0 misses and column 1 hits. With text the area runs on to column 139; without it, column
// 14 still hits and column 15 misses.
const ReleaseCase kReleases[] = {
    {"box's top left pixel", kText, CPoint(1, 4), true},
    {"leftmost column", kText, CPoint(0, 10), false},
    {"fourth row from the top", kText, CPoint(8, 3), false},
    {"last row of the box", kText, CPoint(8, 17), true},
    {"eighteenth row", kText, CPoint(8, 18), false},
    {"on the text", kText, CPoint(40, 10), true},
    {"rightmost column", kText, CPoint(kRight - 1, 10), true},
    {"text row above the box", kText, CPoint(40, 3), false},
    {"box's right column without text", 0, CPoint(14, 10), true},
    {"right of the box without text", 0, CPoint(15, 10), false},
    {"box's bottom row without text", 0, CPoint(1, 17), true},
};
}  // namespace

TEST_F(CheckButton, WindowPaintsBoxAndStateTextInTheTreesColours)
{
    for (const LookCase& look : kLooks)
    {
        SCOPED_TRACE(look.name);
        // Has to come before Make, which paints: the background is chosen from the tree's state at
        // that paint.
        m_host->Tree().EnableWindow(look.treeEnabled);
        Make(look.stateText ? kText : 0, look.checked ? TRUE : FALSE);
        ExpectPainted(look.checked, look.treeEnabled, look.stateText);
        m_host->Tree().EnableWindow(TRUE);
    }
}

TEST_F(CheckButton, BackgroundIsNeverErasedBySystem)
{
    Make(kText);
    CPixelCanvas canvas(kWidth, kHeight);
    // The answer 0 tells Windows that the background was not erased, and the blank canvas shows
    // that the handler drew nothing into the given context either.
    EXPECT_EQ(m_button->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.GetDC()->GetSafeHdc())), 0);
    EXPECT_EQ(canvas.CountInk(), 0);
}

TEST_F(CheckButton, ReleaseRequestsTheOppositeStateOnlyInsideTheLastPaintedBoxAndText)
{
    for (const ReleaseCase& release : kReleases)
    {
        SCOPED_TRACE(release.name);
        for (const BOOL checked : {FALSE, TRUE})
        {
            // A fresh button for each release starts with an empty request list, so the checks
            // below see this release alone.
            Make(release.options, checked);
            Release(release.point);
            // A hit must give exactly one request, for the opposite state: FALSE asks for TRUE,
            // and TRUE asks for FALSE.
            if (release.toggles)
                EXPECT_EQ(m_button->requests, std::vector<BOOL>{!checked});
            else
                EXPECT_TRUE(m_button->requests.empty());
            EXPECT_EQ(m_button->GetCheck(), checked);  // only the derived class sets it
        }
    }
}

TEST_F(CheckButton, ReleaseBeforeTheFirstPaintRequestsNothing)
{
    m_button = std::make_unique<CRecordingCheckButton>();
    // Created without WS_VISIBLE, so no paint has happened when the first release arrives.
    ASSERT_TRUE(m_button->CreateIn(m_host->RowWindow(), CRect(160, 100, 160 + kWidth, 100 + kHeight), kText, 0));
    m_button->SetOwnerTree(&m_host->Tree());

    Release(CPoint(8, 10));
    EXPECT_TRUE(m_button->requests.empty());

    m_button->ShowWindow(SW_SHOW);
    m_button->UpdateWindow();
    // The same point as before now hits, so it was the missing paint that made the first release
    // miss.
    Release(CPoint(8, 10));
    EXPECT_EQ(m_button->requests, std::vector<BOOL>{TRUE});
}

TEST_F(CheckButton, ReleaseShowsTheStateTheDerivedClassSetBeforeItReturns)
{
    for (const bool takes : {true, false})
    {
        SCOPED_TRACE(takes ? "derived class takes the request" : "derived class ignores it");
        Make(kText);
        m_button->takesRequests = takes;

        Release(CPoint(40, 10));

        EXPECT_EQ(m_button->GetCheck(), takes ? TRUE : FALSE);
        CRect dirty;
        EXPECT_FALSE(::GetUpdateRect(*m_button, &dirty, FALSE));  // painted already, not merely invalidated
        // If the request was ignored, the picture must still show the unchecked box and its text.
        ExpectPainted(takes, true, true);
    }
}

TEST_F(CheckButton, PaintWithoutOwnerTreeDrawsNothingAndAsksForNoFurtherPaint)
{
    // Built by hand because Make would set the owner tree, which has to be missing here.
    m_button = std::make_unique<CRecordingCheckButton>();
    ASSERT_TRUE(m_button->CreateIn(m_host->RowWindow(), CRect(160, 100, 160 + kWidth, 100 + kHeight), kText,
                                   WS_VISIBLE));
    m_button->Invalidate(TRUE);

    m_button->UpdateWindow();

    CRect dirty;
    // The paint must validate the window even though it draws nothing. Otherwise Windows would
    // keep producing WM_PAINT messages and the message loop would never become idle.
    EXPECT_FALSE(::GetUpdateRect(*m_button, &dirty, FALSE));
    MSG message;
    EXPECT_FALSE(::PeekMessageW(&message, *m_button, WM_PAINT, WM_PAINT, PM_NOREMOVE));
    Release(CPoint(8, 10));  // nothing painted, so nothing to hit
    EXPECT_TRUE(m_button->requests.empty());
}

/*
 * Draws an integer node as a number, two step buttons and a track with a thumb, and turns mouse
 * input into writes to the node. A drawing, in the tree or in the row's own window, leaves its
 * rectangles in m_layout for the mouse handlers to test against. A press sets m_state and captures
 * the mouse; moves, timer ticks and the release act on that state until EndPress clears it. A
 * write can run callbacks that delete the row, so the write methods return FALSE when it is gone,
 * and their caller must then not touch the object again.
 */
#include "COptionTreeItemSlider.h"

#include "CBufferedPaint.h"
#include "CDCStateGuard.h"
#include "COptionTree.h"
#include "COptionTreeNodeAccess.h"
#include "COptionTreeSliderScale.h"
#include "CRowWatch.h"

#include <atlimage.h>
#include <mmsystem.h>
#include <objidl.h>  // GDI+ needs the COM types that a lean windows.h leaves out
#include <gdiplus.h>

#include <algorithm>
#include <memory>

namespace
{
const TCHAR kValueFormat[] = _T("%I64d");
const TCHAR kWindowText[] = _T("Test");

// Layout of one drawing, in pixels.
constexpr int kTextPadding = 4;       // the text area is the text's width plus this, when wider than the minimum
constexpr int kButtonWidth = 11;
constexpr int kButtonGap = 2;         // between the text and the buttons, and between the buttons and the track
constexpr int kButtonShare = kButtonWidth + kButtonGap;  // of the text column, right of the text area
constexpr int kTextTop = 3;
constexpr int kTrackRightMargin = 5;
constexpr int kLineHalfHeight = 2;    // the line's rectangle is twice this high around the track's middle
constexpr int kMaxThumbHeight = 20;
constexpr int kGlyphInset = 2;
constexpr int kGlyphHeight = 5;
constexpr int kDownGlyphDrop = 1;
// Corners of the fallback triangles, in pixels in from their button's edges.
constexpr int kTriangleLeftInset = 2;
constexpr int kTriangleRightInset = 3;
constexpr int kUpTipInset = 2;      // from the top
constexpr int kUpBaseInset = 4;     // from the bottom
constexpr int kDownTipInset = 3;    // from the bottom
constexpr int kDownBaseInset = 3;   // from the top

constexpr COLORREF kBackground = RGB(255, 255, 255);
constexpr COLORREF kTextColor = RGB(0, 0, 0);
constexpr COLORREF kGlyphTransparent = RGB(192, 192, 192);
constexpr UINT kRaisedEdge = BDR_RAISEDOUTER | BDR_RAISEDINNER | BDR_SUNKENINNER;

constexpr Gdiplus::ARGB kTrackColor = 0xFF9191BD;
// Half transparent (alpha 0x80), so the line shows through the thumb; the disabled thumb is opaque
// and covers it.
constexpr Gdiplus::ARGB kThumbColor = 0x80000066;
constexpr Gdiplus::ARGB kDisabledThumbColor = 0xFFEAEAEA;
constexpr Gdiplus::ARGB kGlyphColor = 0xFF000000;
constexpr Gdiplus::ARGB kOpaque = 0xFF000000;
constexpr Gdiplus::REAL kLineWidth = 5.0f;

// COLORREF keeps red in the lowest byte and has no alpha, ARGB keeps blue there and needs one:
// 0x00332211 becomes 0xFF112233. Without the alpha the colour would be fully transparent.
Gdiplus::ARGB OpaqueSystemColor(int index)
{
    const COLORREF color = ::GetSysColor(index);
    return kOpaque | static_cast<Gdiplus::ARGB>(GetRValue(color)) << 16 |
           static_cast<Gdiplus::ARGB>(GetGValue(color)) << 8 | GetBValue(color);
}

// Null when the resource is missing. The caller owns the bitmap.
HBITMAP LoadArrowBitmap(UINT id)
{
    return static_cast<HBITMAP>(
        ::LoadImage(AfxGetResourceHandle(), MAKEINTRESOURCE(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

int WidthOf(const RECT& rect)
{
    return rect.right - rect.left;
}

int HeightOf(const RECT& rect)
{
    return rect.bottom - rect.top;
}
}  // namespace

// The GDI+ graphics object of one drawing; each element creates and deletes its own pen, brush or path. The
// status of the calls is not looked at: an element whose call fails stays undrawn.
class COptionTreeItemSlider::CGraphics
{
public:
    explicit CGraphics(HDC hdc)
    {
        Gdiplus::DllExports::GdipCreateFromHDC(hdc, &m_pGraphics);
    }
    ~CGraphics()
    {
        if (m_pGraphics)
            Gdiplus::DllExports::GdipDeleteGraphics(m_pGraphics);
    }
    // A copy would delete the same graphics object twice.
    CGraphics(const CGraphics&) = delete;
    CGraphics& operator=(const CGraphics&) = delete;

    void DrawRoundLine(POINT from, POINT to, Gdiplus::REAL width, Gdiplus::ARGB color) const
    {
        Gdiplus::GpPen* pen = nullptr;
        Gdiplus::DllExports::GdipCreatePen1(color, width, Gdiplus::UnitWorld, &pen);
        // Takes the pen over before the test below, so that the early return frees it too; a null
        // pen is never passed to the deleter.
        const std::unique_ptr<Gdiplus::GpPen, decltype(&Gdiplus::DllExports::GdipDeletePen)> owned(
            pen, &Gdiplus::DllExports::GdipDeletePen);
        if (!m_pGraphics || !pen)
            return;
        Gdiplus::DllExports::GdipSetPenStartCap(pen, Gdiplus::LineCapRound);
        Gdiplus::DllExports::GdipSetPenEndCap(pen, Gdiplus::LineCapRound);
        Gdiplus::DllExports::GdipDrawLineI(m_pGraphics, pen, from.x, from.y, to.x, to.y);
    }

    void FillEllipse(int x, int y, int width, int height, Gdiplus::ARGB color) const
    {
        const SolidBrush brush(color);
        if (m_pGraphics && brush.Get())
            Gdiplus::DllExports::GdipFillEllipseI(m_pGraphics, brush.Get(), x, y, width, height);
    }

    // A path of a start point and two line points; filling closes it.
    void FillTriangle(const Gdiplus::GpPoint (&points)[3], Gdiplus::ARGB color) const
    {
        const SolidBrush brush(color);
        Gdiplus::GpPath* path = nullptr;
        Gdiplus::DllExports::GdipCreatePath(Gdiplus::FillModeAlternate, &path);
        const std::unique_ptr<Gdiplus::GpPath, decltype(&Gdiplus::DllExports::GdipDeletePath)> owned(
            path, &Gdiplus::DllExports::GdipDeletePath);
        if (!m_pGraphics || !path || !brush.Get())
            return;
        Gdiplus::DllExports::GdipAddPathLine2I(path, points, 3);
        Gdiplus::DllExports::GdipFillPath(m_pGraphics, brush.Get(), path);
    }

private:
    // Owns one brush for the length of a drawing call. Get gives null when the brush could not be
    // created, and the callers test for that before they fill.
    class SolidBrush
    {
    public:
        explicit SolidBrush(Gdiplus::ARGB color)
        {
            Gdiplus::DllExports::GdipCreateSolidFill(color, &m_pBrush);
        }
        ~SolidBrush()
        {
            if (m_pBrush)
                Gdiplus::DllExports::GdipDeleteBrush(m_pBrush);
        }
        SolidBrush(const SolidBrush&) = delete;
        SolidBrush& operator=(const SolidBrush&) = delete;

        Gdiplus::GpSolidFill* Get() const { return m_pBrush; }

    private:
        Gdiplus::GpSolidFill* m_pBrush = nullptr;
    };

    Gdiplus::GpGraphics* m_pGraphics = nullptr;
};

IMPLEMENT_DYNAMIC(COptionTreeItemSlider, CWnd)

BEGIN_MESSAGE_MAP(COptionTreeItemSlider, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    ON_WM_CAPTURECHANGED()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

COptionTreeItemSlider::COptionTreeItemSlider(GenApi::CPointer<GenApi::IInteger> pNode)
    : COptionTreeEditorItem(static_cast<CWnd&>(*this)),
      m_textColumnWidth(kMinTextColumnWidth),
      m_minimum(0),
      m_maximum(0),
      m_value(0),
      m_increment(0),
      m_logarithmic(FALSE),
      m_layout{},
      m_pressTime(0),
      m_state(kStateIdle),
      m_wheelRest(0),
      m_pNode(pNode)
{
    BindNode(m_pNode);
}

COptionTreeItemSlider::~COptionTreeItemSlider() = default;

// Takes effect with the next drawing or drag; nothing is repainted here. Only the thumb's place
// and the value under a drag depend on it, while button and wheel steps stay linear in the
// increment.
void COptionTreeItemSlider::SetLogarithmic(BOOL on)
{
    m_logarithmic = on;
}

BOOL COptionTreeItemSlider::IsLogarithmic() const
{
    return m_logarithmic;
}

// The value last read from the node, or during a drag the one under the mouse, which is set before
// the node has accepted it.
INT64 COptionTreeItemSlider::GetValue() const
{
    return m_value;
}

INT64 COptionTreeItemSlider::GetMinimum() const
{
    return m_minimum;
}

INT64 COptionTreeItemSlider::GetMaximum() const
{
    return m_maximum;
}

INT64 COptionTreeItemSlider::GetIncrement() const
{
    return m_increment;
}

int COptionTreeItemSlider::GetState() const
{
    return m_state;
}

int COptionTreeItemSlider::GetTextColumnWidth() const
{
    return m_textColumnWidth;
}

// In the coordinates of the last drawing: those of the rectangle given to PaintValue, or the
// window's client area after OnPaint.
const COptionTreeItemSlider::CLayout& COptionTreeItemSlider::GetLayout() const
{
    return m_layout;
}

// The options and the extra style that the edit fields honour have no effect on a slider.
BOOL COptionTreeItemSlider::CreateItem(UINT /*options*/, DWORD /*extraStyle*/)
{
    return CreatePlacedEditorWindow(kWindowText);
}

// Paints both the tree row and the row's own window. The order matters: the font must be selected
// before the text is measured, the measured width sets the text column, and the column places
// everything drawn after it.
void COptionTreeItemSlider::DrawSlider(CDC* pDC, const RECT& rect)
{
    if (!pDC)
        return;
    const CDCStateGuard state(pDC->GetSafeHdc());
    // Asked once per drawing, so that font, buttons and colours agree even if the node's access
    // changes meanwhile.
    const BOOL enabled = IsWritableNode();
    pDC->FillSolidRect(&rect, kBackground);
    const CString text = ValueText();
    CFont* pFont = enabled ? COptionTree::GetBoldFont() : COptionTree::GetNormalFont();
    if (pFont)
        pDC->SelectObject(pFont);
    pDC->SetTextColor(kTextColor);
    // Over the white background; the row's device context may carry another background colour.
    pDC->SetBkMode(TRANSPARENT);
    const CSize extent = MeasureValueText(pDC, text);
    // The step buttons share the column with the text, which must still show all its digits.
    m_textColumnWidth = std::max(kMinTextColumnWidth, static_cast<int>(extent.cx) + kTextPadding + kButtonShare);
    LayOutText(rect);
    DrawNumber(pDC, text, extent.cy);
    // Declared after the state guard and so destroyed before it, while the device context is still
    // as this drawing set it up.
    CGraphics graphics(pDC->GetSafeHdc());
    if (enabled)
        DrawStepButtons(pDC, graphics, rect);
    DrawTrack(graphics, enabled);
}

void COptionTreeItemSlider::RefreshFromNode()
{
    if (!m_pNode)
        return;
    try
    {
        // An unreadable node keeps the values and the picture of the last refresh.
        if (!COptionTreeNodeAccess::IsReadable(m_pNode))
            return;
        m_minimum = m_pNode->GetMin();
        m_maximum = m_pNode->GetMax();
        m_value = m_pNode->GetValue(COptionTreeNodeAccess::kReadVerify, COptionTreeNodeAccess::kReadIgnoreCache);
        m_increment = m_pNode->GetInc();
    }
    catch (const GenICam::GenericException&)
    {
        // What was read so far stays; the picture is not repainted.
        return;
    }
    // The picture exists twice, in the tree and in the row's own window. The second call does
    // nothing before that window exists, so a refresh may come ahead of CreateItem.
    RepaintRow();
    RepaintWindow();
}

void COptionTreeItemSlider::OnNodeChanged(GenApi::INode* pNode)
{
    RefreshIfReadable(pNode);
}

void COptionTreeItemSlider::PaintValue(CDC* pDC, const RECT* pRect)
{
    if (!pRect)
        return;
    PlaceEditor();
    CRect picture(*pRect);
    picture.right -= kPlaceWidthReduction;
    DrawSlider(pDC, picture);
}

void COptionTreeItemSlider::RepositionEditor()
{
    PlaceEditor();
}

void COptionTreeItemSlider::RepositionAfterCommit()
{
    PlaceAndFocusEditor();
}

void COptionTreeItemSlider::OnDeselected()
{
    HideEditor();
}

void COptionTreeItemSlider::OnSelected()
{
    PlaceShowAndFocusEditor();
}

DWORD COptionTreeItemSlider::ReadClock() const
{
    return ::timeGetTime();
}

// DrawSlider fills its whole rectangle before it draws, so erasing first would only add flicker.
BOOL COptionTreeItemSlider::OnEraseBkgnd(CDC* /*pDC*/)
{
    return FALSE;
}

void COptionTreeItemSlider::OnPaint()
{
    CBufferedPaint paint(*this);
    DrawSlider(&paint.GetDC(), paint.GetClient());
}

// Whatever is not a button starts a drag, the number included; the value changes only with the
// first move. The state is set before the capture is taken, as the later handlers need both.
void COptionTreeItemSlider::OnLButtonDown(UINT /*nFlags*/, CPoint point)
{
    const CPoint at = ToLayout(point);
    if (::PtInRect(&m_layout.upButton, at))
        m_state = kStateUpHeld;
    else if (::PtInRect(&m_layout.downButton, at))
        m_state = kStateDownHeld;
    else
        m_state = kStateDragging;
    // A drag follows the mouse and needs no timer; only a held button repeats.
    if (m_state != kStateDragging)
        StartRepeat();
    Default();
    // Brings the moves and the release here even when the mouse leaves the window. Losing the
    // capture counts as the end of the press.
    SetCapture();
}

void COptionTreeItemSlider::OnMouseMove(UINT /*nFlags*/, CPoint point)
{
    if (m_state == kStateDragging)
    {
        // A drag can end without a release reaching this window, for instance when it is hidden or
        // disabled; this move then only clears up.
        if (!IsPressGoingOn())
            EndPress();
        else if (!DragTo(point))
            return;
    }
    Default();
}

void COptionTreeItemSlider::OnLButtonUp(UINT /*nFlags*/, CPoint point)
{
    // The press is over before the step is written, so that nothing of it is left when the write's callbacks
    // run host code. A press that went on elsewhere steps nothing here.
    const int pressed = IsPressGoingOn() ? m_state : kStateIdle;
    EndPress();
    // The point is converted after EndPress, whose repaint can lay the picture out anew in client
    // coordinates. Converted earlier, it would be tested against rectangles with another origin.
    if (!StepAtRelease(pressed, ToLayout(point)))
        return;
    Default();
}

BOOL COptionTreeItemSlider::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/)
{
    // Written at once, as a step button's step: the row never shows a value that the node does not hold.
    const int notches = COptionTreeSliderScale::TakeWheelNotches(m_wheelRest, zDelta);
    // A turn that does not yet make a notch writes nothing.
    if (notches != 0)
    {
        WriteStep([this, notches](INT64 value) {
            return COptionTreeSliderScale::WheelStep(value, notches, m_increment, m_minimum, m_maximum);
        });
    }
    return FALSE;
}

void COptionTreeItemSlider::OnTimer(UINT_PTR nIDEvent)
{
    // Ticks of other timers go straight to the default handling.
    if (nIDEvent == kRepeatTimerId)
    {
        if (!IsPressGoingOn())
            EndPress();
        else if (!StepRepeat())
            return;
    }
    Default();
}

void COptionTreeItemSlider::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (!PassRowKey(nChar, nRepCnt, nFlags))
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

UINT COptionTreeItemSlider::OnGetDlgCode()
{
    return GetRowKeysDlgCode();
}

void COptionTreeItemSlider::OnCaptureChanged(CWnd* pWnd)
{
    // Another window took the mouse, or the system cancelled the press: no release will come here.
    if (m_state != kStateIdle)
        EndPress();
    CWnd::OnCaptureChanged(pWnd);
}

BOOL COptionTreeItemSlider::DragTo(CPoint point)
{
    // Measured in client coordinates, where the picture starts at 0, so the point does not go
    // through ToLayout as the button tests do.
    const int offset = point.x - m_textColumnWidth - kThumbWidth / 2;
    m_value = COptionTreeSliderScale::ValueAtOffset(offset, WidthOf(m_layout.line), m_minimum, m_maximum,
                                                    m_increment, m_logarithmic);
    RepaintRow();
    // Paints at once; otherwise the thumb would wait for the queue to run empty of mouse moves.
    UpdateWindow();
    // The thumb follows the node: the write's node callback repaints the window.
    const INT64 value = m_value;
    if (!m_pNode)
        return TRUE;
    // Writes the copy, since a refresh during the write can overwrite m_value. Access is not asked
    // first as in WriteStep: a refused write throws, and the row shows the node's value again.
    return WriteNode([this, value] {
        m_pNode->SetValue(value, COptionTreeNodeAccess::kWriteVerify);
        return true;
    });
}

BOOL COptionTreeItemSlider::StepRepeat()
{
    // Counted from the press, not from the last tick. The unsigned difference stays right when the
    // millisecond clock wraps: pressed at 0xFFFFFF00 and read at 0x00000100, it gives 0x200, or
    // 512 ms.
    const UINT64 steps = COptionTreeSliderScale::RepeatSteps(ReadClock() - m_pressTime);
    return WriteStep([this, steps](INT64 value) {
        if (m_state == kStateUpHeld)
            return COptionTreeSliderScale::StepUp(value, m_increment, steps, m_maximum);
        if (m_state == kStateDownHeld)
            return COptionTreeSliderScale::StepDown(value, m_increment, steps, m_minimum);
        return value;
    });
}

// Takes the state as an argument because m_state is idle again by now. The release must hit the
// button that was pressed, so sliding off it gives up this step; steps the timer has already made
// stay. TRUE without a write means that the row still exists.
BOOL COptionTreeItemSlider::StepAtRelease(int pressed, CPoint layoutPoint)
{
    if (pressed == kStateUpHeld && ::PtInRect(&m_layout.upButton, layoutPoint))
    {
        return WriteStep([this](INT64 value) {
            return COptionTreeSliderScale::StepUp(value, m_increment, 1, m_maximum);
        });
    }
    if (pressed == kStateDownHeld && ::PtInRect(&m_layout.downButton, layoutPoint))
    {
        return WriteStep([this](INT64 value) {
            return COptionTreeSliderScale::StepDown(value, m_increment, 1, m_minimum);
        });
    }
    return TRUE;
}

// The state alone is not enough: capture can go to another window, and the row can be hidden or
// disabled while the button is down. Handlers ask this before they act on a press.
BOOL COptionTreeItemSlider::IsPressGoingOn() const
{
    return m_state != kStateIdle && ::GetCapture() == m_hWnd && ::IsWindowVisible(m_hWnd) &&
           ::IsWindowEnabled(m_hWnd);
}

// May be called with no press going on, as a stray release does; it then only repaints.
void COptionTreeItemSlider::EndPress()
{
    // Cleared first, because ReleaseCapture sends WM_CAPTURECHANGED before it returns, and that
    // handler would otherwise end the press a second time. The repaint at the end needs it too, to
    // draw the buttons raised.
    m_state = kStateIdle;
    StopRepeat();
    if (::GetCapture() == m_hWnd)
        ::ReleaseCapture();  // its capture change finds the press over already
    RepaintWindow();
}

// Reads the node, passes the value through step and writes the result. The return value tells
// whether the row still exists, not whether anything was written.
template <class TStep>
BOOL COptionTreeItemSlider::WriteStep(TStep step)
{
    if (!m_pNode)
        return TRUE;
    return WriteNode([this, &step] {
        // False makes the caller show the node's value again.
        if (!COptionTreeNodeAccess::IsReadable(m_pNode) || !COptionTreeNodeAccess::IsWritable(m_pNode))
            return false;
        // Steps start from what the node holds now, not from m_value: if the row still shows 16
        // but the node has moved to 20, the step starts at 20.
        const INT64 current =
            m_pNode->GetValue(COptionTreeNodeAccess::kReadVerify, COptionTreeNodeAccess::kReadIgnoreCache);
        m_pNode->SetValue(step(current), COptionTreeNodeAccess::kWriteVerify);
        return true;
    });
}

// Runs a write that may delete this row through the node's callbacks. Returns FALSE only when the
// row is gone; a refused write, or one not made for want of an owner tree, returns TRUE.
template <class TWrite>
BOOL COptionTreeItemSlider::WriteNode(TWrite write)
{
    if (!m_pOwnerTree)
        return TRUE;
    // The watch and the result are locals, so both can still be read after the row's own members
    // are gone. The watch has to be in place before the write starts.
    const CRowWatch watch(*m_pOwnerTree, this);
    BOOL alive = TRUE;
    WriteOrShowNodeValue([&] {
        try
        {
            const bool written = write();
            alive = watch.IsAlive();
            // With the row gone this reports success whatever was written, so that no attempt is
            // made to show a value in a deleted row.
            return written || !alive;
        }
        catch (const GenICam::GenericException&)
        {
            // A refusal shows the node's value again, unless the row went with the write.
            alive = watch.IsAlive();
            // Passed on so that the surrounding call handles it as a refused write; with the row
            // deleted the exception ends here.
            if (alive)
                throw;
            return true;
        }
    });
    return alive;
}

// Runs during painting, where a GenApi exception must not escape into the message handling.
BOOL COptionTreeItemSlider::IsWritableNode() const
{
    if (!m_pNode)
        return FALSE;
    try
    {
        return COptionTreeNodeAccess::IsWritable(m_pNode) ? TRUE : FALSE;
    }
    catch (const GenICam::GenericException&)
    {
        return FALSE;  // drawn disabled
    }
}

// The text area starts at the corner of the last drawing, so adding that corner moves a client
// point into its coordinates. For a row drawn at (200, 40), client point (97, 5) becomes (297,
// 45).
CPoint COptionTreeItemSlider::ToLayout(CPoint client) const
{
    return CPoint(client.x + m_layout.textArea.left, client.y + m_layout.textArea.top);
}

void COptionTreeItemSlider::StartRepeat()
{
    // The start time that StepRepeat measures from; taken before the timer runs.
    m_pressTime = ReadClock();
    SetTimer(kRepeatTimerId, kRepeatPeriod, nullptr);
}

void COptionTreeItemSlider::StopRepeat()
{
    // Does not take back a tick that is already in the queue; OnTimer therefore checks the press
    // again before it steps.
    KillTimer(kRepeatTimerId);
}

void COptionTreeItemSlider::RepaintWindow()
{
    if (!HasEditorWindow())
        return;
    // Invalidating alone would leave the painting to a later message; the update does it before
    // this returns.
    Invalidate(TRUE);
    UpdateWindow();
}

CString COptionTreeItemSlider::ValueText() const
{
    CString text;
    text.Format(kValueFormat, m_value);
    return text;
}

// Draws nothing. The size depends on the font selected in pDC at the moment of the call.
CSize COptionTreeItemSlider::MeasureValueText(CDC* pDC, const CString& text) const
{
    CRect extent(0, 0, 0, 0);
    pDC->DrawText(text, &extent, DT_CALCRECT);
    return CSize(extent.Width(), extent.Height());
}

void COptionTreeItemSlider::LayOutText(const RECT& rect)
{
    // With a column of 107 pixels and rect.left 0, the text area is 0 to 94, the buttons take 96
    // to 107 and the track starts at 109.
    m_layout.textArea = CRect(rect.left, rect.top, rect.left + m_textColumnWidth - kButtonShare, rect.bottom);
    m_layout.track = CRect(rect.left + m_textColumnWidth + kButtonGap, rect.top, rect.right - kTrackRightMargin,
                           rect.bottom);
}

void COptionTreeItemSlider::DrawNumber(CDC* pDC, const CString& text, int textHeight) const
{
    const RECT& area = m_layout.textArea;
    // Without DT_SINGLELINE the text starts at the rectangle's top and is clipped to it.
    CRect place(area.left, area.top + kTextTop, area.right, area.top + kTextTop + textHeight);
    pDC->DrawText(text, &place, DT_RIGHT | DT_VCENTER);
}

void COptionTreeItemSlider::DrawStepButtons(CDC* pDC, CGraphics& graphics, const RECT& rect)
{
    const RECT& area = m_layout.textArea;
    // Rounded down, so an odd height leaves one background row between the buttons: 21 gives 10,
    // with the upper button at 0 to 10 and the lower at 11 to 21.
    const int half = HeightOf(rect) / 2;
    const int left = area.right + kButtonGap;
    m_layout.upButton = CRect(left, area.top, left + kButtonWidth, area.top + half);
    m_layout.downButton = CRect(left, area.bottom - half, left + kButtonWidth, area.bottom);
    const COLORREF face = ::GetSysColor(COLOR_3DFACE);
    pDC->FillSolidRect(&m_layout.upButton, face);
    pDC->FillSolidRect(&m_layout.downButton, face);
    // DrawEdge takes a rectangle it may change, so it gets copies and the ones used for hit tests
    // stay as they are.
    CRect up(m_layout.upButton);
    CRect down(m_layout.downButton);
    pDC->DrawEdge(&up, m_state == kStateUpHeld ? EDGE_SUNKEN : kRaisedEdge, BF_RECT);
    pDC->DrawEdge(&down, m_state == kStateDownHeld ? EDGE_SUNKEN : kRaisedEdge, BF_RECT);
    DrawArrowGlyphs(pDC, graphics);
}

void COptionTreeItemSlider::DrawArrowGlyphs(CDC* pDC, CGraphics& graphics) const
{
    // Loaded anew for each drawing; the images own their bitmaps and delete them on return.
    CImage upArrow;
    CImage downArrow;
    upArrow.Attach(LoadArrowBitmap(kUpArrowBitmapId));
    downArrow.Attach(LoadArrowBitmap(kDownArrowBitmapId));
    const RECT& up = m_layout.upButton;
    const RECT& down = m_layout.downButton;
    if (!upArrow.IsNull() && !downArrow.IsNull())
    {
        // For a button 11 wide and 10 high the glyph is 7 by 5, starting 2 pixels below the top in
        // the upper button and 3 in the lower.
        const int glyphWidth = WidthOf(up) - 2 * kGlyphInset;
        upArrow.TransparentBlt(pDC->GetSafeHdc(), up.left + kGlyphInset, up.top + (HeightOf(up) - kGlyphHeight) / 2,
                               glyphWidth, kGlyphHeight, kGlyphTransparent);
        downArrow.TransparentBlt(pDC->GetSafeHdc(), down.left + kGlyphInset,
                                 down.top + kDownGlyphDrop + (HeightOf(down) - kGlyphHeight) / 2, glyphWidth,
                                 kGlyphHeight, kGlyphTransparent);
        return;
    }
    // Either bitmap missing: both glyphs become triangles.
    const Gdiplus::GpPoint upTriangle[3] = {
        Gdiplus::GpPoint(up.left + WidthOf(up) / 2, up.top + kUpTipInset),
        Gdiplus::GpPoint(up.left + kTriangleLeftInset, up.bottom - kUpBaseInset),
        Gdiplus::GpPoint(up.right - kTriangleRightInset, up.bottom - kUpBaseInset),
    };
    // In a button 11 wide and 10 high at (0, 0) the tip is at (5, 7) and the base runs from (2, 3)
    // to (8, 3).
    const Gdiplus::GpPoint downTriangle[3] = {
        Gdiplus::GpPoint(down.left + WidthOf(down) / 2, down.bottom - kDownTipInset),
        Gdiplus::GpPoint(down.left + kTriangleLeftInset, down.top + kDownBaseInset),
        Gdiplus::GpPoint(down.right - kTriangleRightInset, down.top + kDownBaseInset),
    };
    graphics.FillTriangle(upTriangle, kGlyphColor);
    graphics.FillTriangle(downTriangle, kGlyphColor);
}

void COptionTreeItemSlider::DrawTrack(CGraphics& graphics, BOOL enabled)
{
    const RECT& track = m_layout.track;
    // Leaves m_layout.line as it was. Beyond this test the line is at least one pixel wide, since
    // the insets below take no more than one thumb width in all.
    if (WidthOf(track) <= kThumbWidth)
        return;
    // A track 21 high at top 0 gives 10 - 2 = 8, so the line's rectangle is 8 to 12 and its middle
    // 10.
    const int lineTop = track.top + HeightOf(track) / 2 - kLineHalfHeight;
    // Half a thumb is kept free at each side, so that the thumb stays inside the track at the
    // minimum and the maximum.
    m_layout.line = CRect(track.left + kThumbWidth / 2, lineTop, track.right - kThumbWidth / 2,
                          lineTop + 2 * kLineHalfHeight);
    const RECT& line = m_layout.line;
    const int middle = line.top + kLineHalfHeight;
    graphics.DrawRoundLine(POINT{line.left, middle}, POINT{line.right, middle}, kLineWidth,
                           enabled ? kTrackColor : OpaqueSystemColor(COLOR_3DLIGHT));
    // Counted from the line's left end to the thumb's centre, which is why half the thumb's width
    // is taken off when it is drawn.
    const int position =
        COptionTreeSliderScale::ThumbPosition(m_value, m_minimum, m_maximum, WidthOf(line), m_logarithmic);
    // In a track 21 high the thumb is limited to 20: it starts 10 above the middle and is drawn 19
    // high.
    const int thumbHeight = std::min(HeightOf(track), kMaxThumbHeight);
    graphics.FillEllipse(line.left + position - kThumbWidth / 2, middle - thumbHeight / 2, kThumbWidth,
                         thumbHeight - 1, enabled ? kThumbColor : kDisabledThumbColor);
}

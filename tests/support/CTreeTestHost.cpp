/*
 * Puts an option tree into a recording host window, drives it with messages and reads back what it
 * shows. Construction wraps the host's handle in a CWnd, then makes the outside button and the
 * tree window as asked; destruction silences the test's handler before it takes these down. The
 * input methods all aim at RowWindow, and the area pixel methods copy from a window into a
 * CPixelCanvas sized to the area.
 */
#include "CTreeTestHost.h"

#include "MessagePump.h"
#include "TestInput.h"

#include <string>

namespace
{
constexpr POINT kWheelPoint = {50, 50};
constexpr int kOutsideGap = 10;
constexpr int kOutsideWidth = 80;
constexpr int kOutsideHeight = 24;
}  // namespace

CTreeTestHost::CTreeTestHost(int width, int height, UINT options, bool createTreeWindow)
    : CTreeTestHost(width, height, CRect(0, 0, width, height), options, false, createTreeWindow)
{
}

CTreeTestHost::CTreeTestHost(int width, int height, const CRect& treeRect, UINT options)
    : CTreeTestHost(width, height, treeRect, options, true, true)
{
}

CTreeTestHost::CTreeTestHost(int width, int height, const CRect& treeRect, UINT options, bool outside,
                             bool createTreeWindow)
    : CTestHostWindow(width, height), m_treeRect(treeRect), m_options(options), m_hOutside(nullptr),
      m_tree(new COptionTree)
{
    // Attached before CreateTreeWindow, which passes m_hostWnd as the tree's parent and notify
    // target.
    m_hostWnd.Attach(GetHwnd());
    ::SetForegroundWindow(GetHwnd());
    if (outside)
        CreateOutside();
    if (createTreeWindow)
        CreateTreeWindow();
}

CTreeTestHost::~CTreeTestHost()
{
    // The handler goes first, since it may refer to locals of a test that is ending; notifications
    // sent during the teardown are then only recorded.
    SetHandler(nullptr);
    DestroyTree();
    // The host window outlives this object in the pool, so the button would otherwise turn up
    // under the next host.
    if (m_hOutside)
        ::DestroyWindow(m_hOutside);
    // Without the detach, the CWnd destructor would destroy the window that the base class is
    // about to give back to the pool.
    m_hostWnd.Detach();
    PumpMessages();
}

COptionTree& CTreeTestHost::Tree()
{
    // Not to be called after DestroyTree, which leaves m_tree empty; the same holds for the
    // methods that go through RowWindow or InfoPane.
    return *m_tree;
}

CWnd& CTreeTestHost::HostWnd()
{
    return m_hostWnd;
}

HWND CTreeTestHost::RowWindow() const
{
    return m_tree->GetListWindow()->GetSafeHwnd();
}

HWND CTreeTestHost::InfoPane() const
{
    return ::GetDlgItem(m_tree->GetSafeHwnd(), COptionTree::kInfoPaneId);
}

HWND CTreeTestHost::Outside() const
{
    return m_hOutside;
}

RECT CTreeTestHost::RowClient() const
{
    RECT client = {0, 0, 0, 0};
    ::GetClientRect(RowWindow(), &client);
    return client;
}

int CTreeTestHost::ScrollOffset() const
{
    return m_tree->GetSplitterAndScroll().y;
}

CRect CTreeTestHost::RowRectOf(HWND window) const
{
    // Mapping two points converts both corners of the rectangle at once: with the row window's
    // client origin at screen (100, 200), a corner at (110, 220) becomes (10, 20).
    CRect rect;
    ::GetWindowRect(window, &rect);
    ::MapWindowPoints(HWND_DESKTOP, RowWindow(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

bool CTreeTestHost::RowWillRepaint(const RECT& area) const
{
    CRect dirty;
    // Asking does not validate the region, and FALSE keeps the background from being erased, so
    // the pending repaint stays as it was.
    if (!::GetUpdateRect(RowWindow(), &dirty, FALSE))
        return false;
    CRect covered;
    covered.IntersectRect(&dirty, &area);
    // The area is covered if the intersection leaves it whole: dirty (0, 0, 100, 50) cuts area
    // (10, 10, 60, 60) to (10, 10, 60, 50), which gives false. The dirty rectangle is the bounding
    // box of the update region, so gaps inside it count as pending.
    return covered == CRect(area);
}

COLORREF CTreeTestHost::RowPixel(int x, int y) const
{
    return WindowPixel(RowWindow(), x, y);
}

int CTreeTestHost::CountPaneColor(const RECT& area, COLORREF color) const
{
    const CRect part(area);
    // The canvas is as large as the area and starts at its top-left corner, so the whole canvas
    // can be counted without an offset.
    CPixelCanvas shown(part.Width(), part.Height());
    shown.CopyFrom(InfoPane(), part.TopLeft());
    return shown.CountColor(color);
}

std::unique_ptr<CPixelCanvas> CTreeTestHost::ShownRows(const CRect* area) const
{
    CRect shown(RowClient());
    if (area)
        shown = *area;
    auto pixels = std::make_unique<CPixelCanvas>(shown.Width(), shown.Height());
    pixels->CopyFrom(RowWindow(), shown.TopLeft());
    return pixels;
}

// RDW_UPDATENOW makes the window paint before RedrawWindow returns, so the copy that follows shows
// the new picture.
std::unique_ptr<CPixelCanvas> CTreeTestHost::RepaintedRows(const CRect* area) const
{
    ::RedrawWindow(RowWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    return ShownRows(area);
}

void CTreeTestHost::CreateTreeWindow()
{
    m_tree->Create(WS_VISIBLE, m_treeRect, &m_hostWnd, m_options, kTreeId);
    m_tree->SetNotifyTarget(TRUE, &m_hostWnd);
}

void CTreeTestHost::DestroyTree()
{
    // A test may destroy the tree itself; the destructor's later call then finds none and does
    // nothing.
    if (!m_tree)
        return;
    // Rows, window and object go in this order, with m_tree still set during the first two, so a
    // handler that calls Tree() meanwhile still reaches the object.
    m_tree->DeleteAllItems();
    m_tree->DestroyWindow();
    m_tree.reset();
}

void CTreeTestHost::Repaint()
{
    m_tree->UpdateScrollAndRepaint();
}

void CTreeTestHost::Press(int x, int y)
{
    SendMouse(RowWindow(), WM_LBUTTONDOWN, POINT{x, y}, MK_LBUTTON);
}

void CTreeTestHost::Release(int x, int y)
{
    // No button flag here: at a release the left button is already up, while a press reports it as
    // down.
    SendMouse(RowWindow(), WM_LBUTTONUP, POINT{x, y});
}

void CTreeTestHost::Move(int x, int y)
{
    // The flag makes this a drag with the left button held, not a hover.
    SendMouse(RowWindow(), WM_MOUSEMOVE, POINT{x, y}, MK_LBUTTON);
}

void CTreeTestHost::Click(int x, int y)
{
    ClickAt(RowWindow(), POINT{x, y});
}

void CTreeTestHost::DoubleClick(int x, int y)
{
    // Windows reports a double click as down, up, double-click, up: WM_LBUTTONDBLCLK takes the
    // place of the second press, so one whole click has to come first.
    Click(x, y);
    SendMouse(RowWindow(), WM_LBUTTONDBLCLK, POINT{x, y}, MK_LBUTTON);
    Release(x, y);
}

void CTreeTestHost::InputClick(int x, int y)
{
    RealClickAt(RowWindow(), POINT{x, y});
}

void CTreeTestHost::ClickRowAt(HWND window)
{
    ClickAt(RowWindow(), RowRectOf(window).CenterPoint());
}

void CTreeTestHost::Key(UINT vk)
{
    SendKeyDown(RowWindow(), vk);
}

void CTreeTestHost::Wheel(short delta)
{
    SendWheel(RowWindow(), delta, kWheelPoint);
}

// The position travels in the high word, so it is limited to 65535, and it has a meaning only for
// the thumb codes.
void CTreeTestHost::Scroll(UINT code, UINT position)
{
    ::SendMessageW(RowWindow(), WM_VSCROLL, MAKEWPARAM(code, position), 0);
}

void CTreeTestHost::CreateOutside()
{
    // The button starts 10 pixels right of the tree: for a tree ending at x = 300 it spans 310 to
    // 390, so the host must be wide enough to show it.
    m_hOutside = ::CreateWindowExW(0, L"BUTTON", L"outside", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                   m_treeRect.right + kOutsideGap, kOutsideGap, kOutsideWidth, kOutsideHeight,
                                   GetHwnd(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
}

std::ostream& operator<<(std::ostream& out, const CTestHostWindow::CCodeItem& notification)
{
    out << "{" << notification.code << ", ";
    if (notification.item == nullptr)
        return out << "null}";
    // The row is read at printing time, so it must still exist; a recorded pointer does not keep
    // it alive.
    const CString label = notification.item->GetLabel();
    return out << std::string(label.GetString(), label.GetString() + label.GetLength()) << "}";
}

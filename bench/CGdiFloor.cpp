/*
 * Copies what the row window shows into plain row records, then repaints it from them without
 * touching the tree again. Install swaps the row window's procedure for WindowProc, which answers
 * erase and paint messages itself and forwards the rest to the saved procedure. Paint forces a
 * WM_PAINT, which reaches OnPaint through s_pPainting; OnPaint draws background, rows and border
 * into a memory bitmap and copies it over in one step. The rows are fixed at construction, so
 * scrolling or changing the tree afterwards calls for a new object.
 */
#include "CGdiFloor.h"

#include "COptionTree.h"

namespace
{
constexpr int kMargin = COptionTreeItem::kMarginWidth;
constexpr UINT kTextFormat = DT_SINGLELINE | DT_VCENTER;

// The value text is the window text of an item that is also a window, cut to 63 characters by the
// buffer. Items without a live window give an empty text.
std::wstring WindowText(const COptionTreeItem* item)
{
    const CWnd* window = dynamic_cast<const CWnd*>(item);
    if (!window || !::IsWindow(window->GetSafeHwnd()))
        return std::wstring();
    wchar_t text[64] = {};
    ::GetWindowTextW(window->GetSafeHwnd(), text, static_cast<int>(std::size(text)));
    return text;
}
}  // namespace

// WindowProc is static and finds its object here, so just one floor may be installed at a time.
const CGdiFloor* CGdiFloor::s_pPainting = nullptr;

// The fonts are borrowed from the tree class and not deleted here, so they must outlive this
// object.
CGdiFloor::CGdiFloor(COptionTree& tree, HWND rowWindow)
    : m_rowWindow(rowWindow),
      m_rowWindowProc(nullptr),
      m_split(tree.GetSplitterPos()),
      m_normalFont(static_cast<HFONT>(COptionTree::GetNormalFont()->GetSafeHandle())),
      m_boldFont(static_cast<HFONT>(COptionTree::GetBoldFont()->GetSafeHandle()))
{
    RECT client = {};
    ::GetClientRect(rowWindow, &client);
    const int scroll = tree.GetSplitterAndScroll().y;
    // The head of the visible list is the first top-level row.
    for (COptionTreeItem* row = tree.GetRootItem()->GetFirstChild(); row; row = row->GetNextVisible())
    {
        // Keeps rows with at least one pixel in view: at location 100 with height 20, a scroll of
        // 119 gives y = -19 and keeps the row, while 120 gives -20 and skips it.
        const int y = row->GetLocation()->y - scroll;
        if (y + row->GetRowHeight() <= 0 || y >= client.bottom)
            continue;
        m_rows.push_back(CRow{row->GetLocation()->x, y, row->GetRowHeight(), row->IsTopLevel() != FALSE,
                              row->GetFirstChild() != nullptr, row->IsExpanded() != FALSE,
                              static_cast<LPCWSTR>(row->GetLabel()), WindowText(row)});
    }
}

CGdiFloor::~CGdiFloor()
{
    Remove();
}

void CGdiFloor::Install()
{
    // A second install would save WindowProc as its own predecessor, and forwarding would then
    // recurse without end.
    if (m_rowWindowProc)
        return;
    // Set before the swap, because WindowProc dereferences it from its first message on.
    s_pPainting = this;
    m_rowWindowProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrW(m_rowWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CGdiFloor::WindowProc)));
}

void CGdiFloor::Remove()
{
    // Makes a repeated Remove, such as the destructor's, harmless. The old procedure goes back
    // before s_pPainting is cleared, since WindowProc cannot run without it.
    if (!m_rowWindowProc)
        return;
    ::SetWindowLongPtrW(m_rowWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_rowWindowProc));
    m_rowWindowProc = nullptr;
    s_pPainting = nullptr;
}

void CGdiFloor::Paint() const
{
    ::InvalidateRect(m_rowWindow, nullptr, TRUE);
    ::UpdateWindow(m_rowWindow);
}

LRESULT CALLBACK CGdiFloor::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message)
    {
    case WM_ERASEBKGND:
        // Nothing is erased on screen; OnPaint fills the whole background in its bitmap.
        return FALSE;
    case WM_PAINT:
        s_pPainting->OnPaint();
        return 0;
    default:
        return ::CallWindowProcW(s_pPainting->m_rowWindowProc, hwnd, message, wParam, lParam);
    }
}

void CGdiFloor::OnPaint() const
{
    RECT client = {};
    ::GetClientRect(m_rowWindow, &client);
    PAINTSTRUCT paint = {};
    const HDC window = ::BeginPaint(m_rowWindow, &paint);
    const HDC memory = ::CreateCompatibleDC(window);
    // Made compatible with the window's DC, as a fresh memory DC holds a monochrome bitmap and
    // would yield another one.
    const HBITMAP bitmap = ::CreateCompatibleBitmap(window, client.right, client.bottom);
    const HGDIOBJ oldBitmap = ::SelectObject(memory, bitmap);
    const HGDIOBJ oldFont = ::SelectObject(memory, m_normalFont);
    // The face colour fills everything, then the window colour covers all but a 2-pixel frame: a
    // 583 x 800 client gets a 579 x 796 inner area.
    const HGDIOBJ oldBrush = ::SelectObject(memory, ::GetSysColorBrush(COLOR_3DFACE));
    ::PatBlt(memory, 0, 0, client.right, client.bottom, PATCOPY);
    ::SelectObject(memory, ::GetSysColorBrush(COLOR_WINDOW));
    ::PatBlt(memory, 2, 2, client.right - 4, client.bottom - 4, PATCOPY);
    ::SetBkMode(memory, TRANSPARENT);
    ::SetTextColor(memory, ::GetSysColor(COLOR_BTNTEXT));
    const HPEN boxPen = ::CreatePen(PS_SOLID, 1, ::GetSysColor(COLOR_BTNSHADOW));
    // DrawRow leaves its own pens selected, so the original is noted here. It must be back in the
    // DC before boxPen is deleted, just as the old bitmap must be before the new one is.
    const HGDIOBJ oldPen = ::GetCurrentObject(memory, OBJ_PEN);
    for (const CRow& row : m_rows)
        DrawRow(memory, row, client, boxPen);
    DrawLine(memory, kMargin, 0, 1, client.bottom);
    // Drawn last, over the ends of row fills and lines that run up to the client's edge.
    RECT edge = client;
    ::DrawEdge(memory, &edge, BDR_SUNKENOUTER, BF_RECT);
    ::BitBlt(window, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, oldPen);
    ::DeleteObject(boxPen);
    ::SelectObject(memory, oldBrush);
    ::SelectObject(memory, oldFont);
    ::SelectObject(memory, oldBitmap);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::EndPaint(m_rowWindow, &paint);
}

void CGdiFloor::DrawRow(HDC dc, const CRow& row, const RECT& client, HPEN boxPen) const
{
    const int bottom = row.y + row.height;
    // A top-level label may use the full width; any other ends at the splitter, where DrawTextW
    // clips it.
    RECT label = {row.x + kMargin, row.y, row.topLevel ? client.right : m_split, bottom};
    if (row.topLevel)
    {
        ::SelectObject(dc, ::GetSysColorBrush(COLOR_3DFACE));
        ::PatBlt(dc, kMargin, row.y, client.right + 1, row.height, PATCOPY);
        ::SelectObject(dc, ::GetSysColorBrush(COLOR_WINDOW));
        DrawLine(dc, kMargin, row.y - 1, client.right, 1);
    }
    else
    {
        // Stops short of the frame at the right and of the grid line below: with y 40 and height
        // 20 the fill covers 40 to 58, and the line lies at 59.
        const RECT value = {m_split, row.y, client.right - 2, bottom - 1};
        ::FillRect(dc, &value, ::GetSysColorBrush(COLOR_WINDOW));
        ::FillRect(dc, &label, ::GetSysColorBrush(COLOR_WINDOW));
    }
    if (row.hasChildren)
    {
        // LineTo leaves out its end point, so the stroke covers left + 2 to left + 6, five pixels
        // centred on left + 4. A collapsed row gets a matching vertical stroke, which turns the
        // minus into a plus.
        const int top = row.y + COptionTreeItem::kExpandBoxTop;
        const int left = COptionTreeItem::kExpandBoxLeft;
        ::SelectObject(dc, boxPen);
        ::Rectangle(dc, left, top, left + COptionTreeItem::kExpandBoxDrawnSize, top + COptionTreeItem::kExpandBoxDrawnSize);
        ::SelectObject(dc, ::GetStockObject(BLACK_PEN));
        ::MoveToEx(dc, left + 2, top + 4, nullptr);
        ::LineTo(dc, left + 7, top + 4);
        if (!row.expanded)
        {
            ::MoveToEx(dc, left + 4, top + 2, nullptr);
            ::LineTo(dc, left + 4, top + 7);
        }
    }
    ::SelectObject(dc, row.topLevel ? m_boldFont : m_normalFont);
    // Indented only now, so that the fill above starts right at the margin.
    label.left += COptionTreeItem::kTextIndent;
    ::DrawTextW(dc, row.label.c_str(), static_cast<int>(row.label.size()), &label, kTextFormat);
    DrawLine(dc, kMargin, bottom - 1, client.right, 1);
    DrawLine(dc, kMargin, 0, 1, client.bottom);
    if (row.topLevel)
        return;
    DrawLine(dc, m_split, row.y, 1, row.height);
    RECT value = {m_split + COptionTreeItem::kValueIndent, row.y, client.right, bottom - 1};
    ::SelectObject(dc, m_boldFont);
    ::DrawTextW(dc, row.value.c_str(), static_cast<int>(row.value.size()), &value, kTextFormat);
}

// An opaque ExtTextOutW without text fills the rectangle with the background colour, so no brush
// or pen is needed. A width or height of 1 makes it a line.
void CGdiFloor::DrawLine(HDC dc, int x, int y, int width, int height)
{
    const RECT line = {x, y, x + width, y + height};
    const COLORREF previous = ::SetBkColor(dc, ::GetSysColor(COLOR_BTNSHADOW));
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &line, nullptr, 0, nullptr);
    ::SetBkColor(dc, previous);
}

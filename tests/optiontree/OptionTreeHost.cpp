#include "OptionTreeHost.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ostream>

#include <gtest/gtest.h>

namespace
{
const wchar_t kHostClass[] = L"KdOptionTreeTestHost";
constexpr int kHostLeft = 20;
constexpr int kHostTop = 20;
constexpr unsigned char kPoison = 0xDD;

struct KeptMemory
{
    unsigned char* bytes;
    size_t size;
};

std::vector<KeptMemory>& DeletedRows()
{
    static std::vector<KeptMemory> rows;
    return rows;
}

// A crash (a stale row used after its deletion, say) ends the run at once with its code, instead of
// waiting in Wine's debugger until the test times out.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception)
{
    std::fprintf(stderr, "crash: exception 0x%08lx at %p\n", exception->ExceptionRecord->ExceptionCode,
                 exception->ExceptionRecord->ExceptionAddress);
    std::fflush(stderr);
    ::ExitProcess(3);
}

class TestEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        ::SetUnhandledExceptionFilter(ReportCrash);
        const INT elements[] = {COLOR_WINDOW, COLOR_3DFACE, COLOR_BTNSHADOW, COLOR_BTNTEXT,
                                COLOR_GRAYTEXT, COLOR_HIGHLIGHT, COLOR_BTNHIGHLIGHT, COLOR_WINDOWTEXT};
        const COLORREF colors[] = {TestColors::kWindow, TestColors::kFace, TestColors::kShadow,
                                   TestColors::kText, TestColors::kGray, TestColors::kHighlight,
                                   TestColors::kButtonHighlight, TestColors::kText};
        ::SetSysColors(static_cast<int>(std::size(elements)), elements, colors);
        // Unsmoothed text keeps glyph pixels in the exact text colour.
        ::SystemParametersInfoW(SPI_SETFONTSMOOTHING, FALSE, nullptr, 0);
    }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new TestEnvironment);

}  // namespace

// RecordingItem

RecordingItem::RecordingItem(const wchar_t* label) : name(label)
{
    SetLabel(label);
}

RecordingItem::~RecordingItem()
{
    Log().push_back(L"delete " + name);
}

// Kept out of line so that the compiler pairs each allocation with this class's own deallocation.
__attribute__((noinline)) void* RecordingItem::operator new(size_t size)
{
    return ::operator new(size);
}

void RecordingItem::operator delete(void* memory, size_t size)
{
    std::memset(memory, kPoison, size);
    DeletedRows().push_back({static_cast<unsigned char*>(memory), size});
}

void RecordingItem::PaintValue(CDC*, const RECT*) { ++paintValueCalls; }
void RecordingItem::ShowEditor() { ++showEditorCalls; }
void RecordingItem::StoreValue() { ++storeValueCalls; }
void RecordingItem::DestroyEditor() { Log().push_back(L"DestroyEditor " + name); }
void RecordingItem::OnSelected()
{
    selected = true;
    ++selectedCalls;
}
void RecordingItem::OnDeselected() { selected = false; }
void RecordingItem::OnExpandChanged(BOOL expanded)
{
    ++expandChangedCalls;
    lastExpandChanged = expanded;
}
void RecordingItem::RepositionEditor()
{
    ++repositionCalls;
    repositionedAt = m_rcValue;
}

std::vector<std::wstring>& RecordingItem::Log()
{
    static std::vector<std::wstring> log;
    return log;
}

bool RecordingItem::RowsUntouchedAfterDeletion()
{
    for (const KeptMemory& row : DeletedRows())
    {
        for (size_t i = 0; i < row.size; ++i)
        {
            if (row.bytes[i] != kPoison)
                return false;
        }
    }
    return true;
}

std::ostream& operator<<(std::ostream& out, const Notification& notification)
{
    const RecordingItem* item = dynamic_cast<const RecordingItem*>(notification.item);
    out << "{" << notification.code << ", ";
    if (item == nullptr)
        out << (notification.item == nullptr ? "null" : "?");
    else
        out << std::string(item->name.begin(), item->name.end());
    return out << "}";
}

// OptionTreeHost

namespace
{
std::vector<OptionTreeHost*>& LiveHosts()
{
    static std::vector<OptionTreeHost*> hosts;
    return hosts;
}

// Created on first use and kept until the process ends.
HWND SharedHostWindow(WNDPROC procedure)
{
    static HWND window = nullptr;
    if (window != nullptr)
        return window;
    WNDCLASSW windowClass = {};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = ::GetModuleHandleW(nullptr);
    windowClass.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kHostClass;
    ::RegisterClassW(&windowClass);
    window = ::CreateWindowExW(0, kHostClass, L"option tree test", WS_POPUP | WS_CLIPCHILDREN, kHostLeft, kHostTop,
                               100, 100, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    ::ShowWindow(window, SW_SHOW);
    return window;
}

CWnd& SharedHostWnd(WNDPROC procedure)
{
    static CWnd* const wrapper = [procedure] {
        auto* wnd = new CWnd;  // never deleted: the window outlives every test
        wnd->Attach(SharedHostWindow(procedure));
        return wnd;
    }();
    return *wrapper;
}
}  // namespace

OptionTreeHost::OptionTreeHost(int width, int height, UINT options, bool createTreeWindow)
    : m_width(width), m_height(height), m_options(options), m_tree(new COptionTree)
{
    ::SetWindowPos(HostHwnd(), nullptr, kHostLeft, kHostTop, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    LiveHosts().push_back(this);
    if (createTreeWindow)
        CreateTreeWindow();
}

void OptionTreeHost::CreateTreeWindow()
{
    m_tree->Create(WS_VISIBLE, RECT{0, 0, m_width, m_height}, &HostWnd(), m_options, kTreeId);
    m_tree->SetNotifyTarget(TRUE, &HostWnd());
}

OptionTreeHost::~OptionTreeHost()
{
    DestroyTree();
    auto& hosts = LiveHosts();
    hosts.erase(std::remove(hosts.begin(), hosts.end(), this), hosts.end());
}

void OptionTreeHost::DestroyTree()
{
    onNotify = nullptr;
    m_tree.reset();
}

CWnd& OptionTreeHost::HostWnd()
{
    return SharedHostWnd(HostProc);
}

HWND OptionTreeHost::HostHwnd() const
{
    return SharedHostWindow(HostProc);
}

OptionTreeHost* OptionTreeHost::FindByTree(HWND tree)
{
    for (OptionTreeHost* host : LiveHosts())
    {
        if (host->m_tree != nullptr && host->m_tree->GetSafeHwnd() == tree)
            return host;
    }
    return nullptr;
}

LRESULT CALLBACK OptionTreeHost::HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NOTIFY)
    {
        const auto* record = reinterpret_cast<const NMOPTIONTREE*>(lParam);
        if (OptionTreeHost* host = FindByTree(record->hdr.hwndFrom))
            return host->Record(*record);
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT OptionTreeHost::Record(const NMOPTIONTREE& record)
{
    const int code = static_cast<int>(record.hdr.code);
    notifications.push_back({code, record.item});
    lastFrom = record.hdr.hwndFrom;
    lastId = record.hdr.idFrom;
    if (onNotify)
        onNotify(code, record.item);
    const auto answer = answers.find(code);
    return answer == answers.end() ? 0 : answer->second;
}

HWND OptionTreeHost::RowWindow() const
{
    return m_tree->GetListWindow()->GetSafeHwnd();
}

HWND OptionTreeHost::InfoPane() const
{
    return ::GetDlgItem(m_tree->GetSafeHwnd(), COptionTree::kInfoPaneId);
}

RecordingItem* OptionTreeHost::Add(const wchar_t* label, COptionTreeItem* parent, bool expanded)
{
    auto* item = new RecordingItem(label);
    m_tree->InsertItem(item, parent);
    if (expanded)
        item->SetExpanded(TRUE);
    m_tree->UpdateScrollAndRepaint();
    return item;
}

void OptionTreeHost::Press(int x, int y)
{
    ::SendMessageW(RowWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
}

void OptionTreeHost::InputClick(int x, int y)
{
    POINT point = {x, y};
    ::ClientToScreen(RowWindow(), &point);
    ::SetCursorPos(point.x, point.y);
    INPUT buttons[2] = {};
    buttons[0].type = INPUT_MOUSE;
    buttons[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    buttons[1].type = INPUT_MOUSE;
    buttons[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ::SendInput(2, buttons, sizeof(INPUT));
    PumpMessages();
}

void OptionTreeHost::Release(int x, int y)
{
    ::SendMessageW(RowWindow(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
}

void OptionTreeHost::Move(int x, int y)
{
    ::SendMessageW(RowWindow(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, y));
}

void OptionTreeHost::Click(int x, int y)
{
    Press(x, y);
    Release(x, y);
}

void OptionTreeHost::DoubleClick(int x, int y)
{
    Click(x, y);
    ::SendMessageW(RowWindow(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(x, y));
    Release(x, y);
}

void OptionTreeHost::Key(UINT vk)
{
    ::SendMessageW(RowWindow(), WM_KEYDOWN, vk, 1);
}

void OptionTreeHost::Wheel(short delta)
{
    POINT centre = {50, 50};
    ::ClientToScreen(RowWindow(), &centre);
    ::SendMessageW(RowWindow(), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), MAKELPARAM(centre.x, centre.y));
}

void OptionTreeHost::Scroll(UINT code, UINT position)
{
    ::SendMessageW(RowWindow(), WM_VSCROLL, MAKEWPARAM(code, position), 0);
}

COLORREF OptionTreeHost::RowPixel(int x, int y) const
{
    const HDC dc = ::GetDC(RowWindow());
    const COLORREF color = ::GetPixel(dc, x, y);
    ::ReleaseDC(RowWindow(), dc);
    return color;
}

int OptionTreeHost::CountPaneColor(const RECT& area, COLORREF color) const
{
    const HDC dc = ::GetDC(InfoPane());
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
    {
        for (int x = area.left; x < area.right; ++x)
            count += ::GetPixel(dc, x, y) == color ? 1 : 0;
    }
    ::ReleaseDC(InfoPane(), dc);
    return count;
}

RECT OptionTreeHost::RowClient() const
{
    RECT client = {0, 0, 0, 0};
    ::GetClientRect(RowWindow(), &client);
    return client;
}

// MemoryCanvas

MemoryCanvas::MemoryCanvas(int width, int height, COLORREF fill) : m_width(width), m_height(height)
{
    m_dc.CreateCompatibleDC(nullptr);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = ::CreateDIBSection(m_dc.GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_previous = ::SelectObject(m_dc.GetSafeHdc(), m_bitmap);
    const HBRUSH brush = ::CreateSolidBrush(fill);
    const RECT all = Bounds();
    ::FillRect(m_dc.GetSafeHdc(), &all, brush);
    ::DeleteObject(brush);
}

MemoryCanvas::~MemoryCanvas()
{
    ::SelectObject(m_dc.GetSafeHdc(), m_previous);
    ::DeleteObject(m_bitmap);
}

COLORREF MemoryCanvas::Pixel(int x, int y) const
{
    return ::GetPixel(m_dc.GetSafeHdc(), x, y);
}

int MemoryCanvas::Count(const RECT& area, COLORREF color) const
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y)
    {
        for (int x = area.left; x < area.right; ++x)
            count += Pixel(x, y) == color ? 1 : 0;
    }
    return count;
}

void DrawAllRows(COptionTree& tree, MemoryCanvas& canvas, const RECT& client)
{
    tree.ClearVisibleList();
    tree.ClearLabelRects();
    int y = 0;
    for (COptionTreeItem* row = tree.GetRootItem()->GetFirstChild(); row != nullptr; row = row->GetNextSibling())
        y += row->DrawRow(&canvas.DC(), &client, 0, y);
}

namespace
{
// Reads a protected member through a pointer to it, formed where access is granted.
struct ValueRectReader : COptionTreeItem
{
    static RECT Read(const COptionTreeItem& item) { return item.*(&ValueRectReader::m_rcValue); }
};
}  // namespace

RECT ValueRectOf(const COptionTreeItem& item)
{
    return ValueRectReader::Read(item);
}

int NormalTextWidth(const std::wstring& text)
{
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ previous = ::SelectObject(dc, COptionTree::GetNormalFont()->GetSafeHandle());
    SIZE size = {0, 0};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    ::SelectObject(dc, previous);
    ::DeleteDC(dc);
    return size.cx;
}

void PumpMessages()
{
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

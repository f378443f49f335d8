#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <afxwin.h>

#include "COptionTree.h"

// Known, pairwise different system colours, set once for the whole test executable before any item reads
// them, so that every pixel tells which drawing step made it.
namespace TestColors
{
constexpr COLORREF kWindow = RGB(255, 255, 255);
constexpr COLORREF kFace = RGB(200, 200, 200);
constexpr COLORREF kShadow = RGB(128, 128, 128);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kGray = RGB(0, 140, 0);
constexpr COLORREF kHighlight = RGB(0, 0, 200);
constexpr COLORREF kButtonHighlight = RGB(255, 255, 0);
}  // namespace TestColors

// A plain row that logs the calls the tree makes on it. Its memory is never given back: a deleted row is
// filled with a poison pattern and kept, so that any later write through a stale pointer is seen
// (RowsUntouchedAfterDeletion) and any virtual call through one crashes.
class RecordingItem : public COptionTreeItem
{
public:
    explicit RecordingItem(const wchar_t* label);
    ~RecordingItem() override;

    static void* operator new(size_t size);
    static void operator delete(void* memory, size_t size);

    void PaintValue(CDC* pDC, const RECT* valueRect) override;
    void ShowEditor() override;
    void RepositionEditor() override;
    void StoreValue() override;
    void DestroyEditor() override;
    void OnSelected() override;
    void OnDeselected() override;
    void OnExpandChanged(BOOL expanded) override;

    std::wstring name;
    bool selected = false;
    int showEditorCalls = 0;
    int storeValueCalls = 0;
    int paintValueCalls = 0;
    int selectedCalls = 0;
    int expandChangedCalls = 0;
    BOOL lastExpandChanged = -1;
    int repositionCalls = 0;
    RECT repositionedAt = {};  // the value rectangle when RepositionEditor was last called

    static std::vector<std::wstring>& Log();  // "DestroyEditor a1", "delete a1", ...
    static bool RowsUntouchedAfterDeletion();
};

struct Notification
{
    int code;
    COptionTreeItem* item;
    bool operator==(const Notification& other) const { return code == other.code && item == other.item; }
};

std::ostream& operator<<(std::ostream& out, const Notification& notification);

// One tree over the client area of a visible top-level window, recording every WM_NOTIFY the tree sends.
// All hosts share one window: Wine waits about two seconds for a window manager each time a shown
// top-level window goes away, which would dominate every test.
class OptionTreeHost
{
public:
    static constexpr UINT kTreeId = 1001;

    // Without createTreeWindow the tree object exists but gets its window only from CreateTreeWindow.
    OptionTreeHost(int width, int height, UINT options, bool createTreeWindow = true);
    ~OptionTreeHost();
    OptionTreeHost(const OptionTreeHost&) = delete;
    OptionTreeHost& operator=(const OptionTreeHost&) = delete;

    COptionTree& Tree() { return *m_tree; }
    CWnd& HostWnd();
    HWND HostHwnd() const;
    HWND RowWindow() const;
    HWND InfoPane() const;
    void CreateTreeWindow();
    void DestroyTree();

    // Adds a row; the tree owns it.
    RecordingItem* Add(const wchar_t* label, COptionTreeItem* parent = nullptr, bool expanded = false);

    // Recorded notifications and the answers the host gives.
    std::vector<Notification> notifications;
    std::map<int, LRESULT> answers;
    std::function<void(int code, COptionTreeItem* item)> onNotify;
    HWND lastFrom = nullptr;
    UINT_PTR lastId = 0;

    // Real messages to the row window (client coordinates).
    void Press(int x, int y);
    // A press and release of the left button as the mouse makes them, handled before it returns.
    void InputClick(int x, int y);
    void Release(int x, int y);
    void Move(int x, int y);
    void Click(int x, int y);
    void DoubleClick(int x, int y);
    void Key(UINT vk);
    void Wheel(short delta);
    void Scroll(UINT code, UINT position = 0);

    // Pixels of what the row window (or pane) shows now.
    COLORREF RowPixel(int x, int y) const;
    int CountPaneColor(const RECT& area, COLORREF color) const;
    RECT RowClient() const;
    int ScrollOffset() const { return m_tree->GetSplitterAndScroll().y; }

private:
    static LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    static OptionTreeHost* FindByTree(HWND tree);
    LRESULT Record(const NMOPTIONTREE& record);

    int m_width;
    int m_height;
    UINT m_options;
    std::unique_ptr<COptionTree> m_tree;
};

// A 32-bit memory canvas that rows are drawn into directly.
class MemoryCanvas
{
public:
    MemoryCanvas(int width, int height, COLORREF fill);
    ~MemoryCanvas();
    MemoryCanvas(const MemoryCanvas&) = delete;
    MemoryCanvas& operator=(const MemoryCanvas&) = delete;

    CDC& DC() { return m_dc; }
    COLORREF Pixel(int x, int y) const;
    int Count(const RECT& area, COLORREF color) const;
    RECT Bounds() const { return RECT{0, 0, m_width, m_height}; }

private:
    int m_width;
    int m_height;
    CDC m_dc;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
};

// Draws every top-level row of the tree into the canvas as the row window's paint does, without its frame.
void DrawAllRows(COptionTree& tree, MemoryCanvas& canvas, const RECT& client);

// The row's value rectangle as the last paint left it.
RECT ValueRectOf(const COptionTreeItem& item);
// Width of the text in the tree's shared normal font, measured apart from the tree.
int NormalTextWidth(const std::wstring& text);
// Dispatches every message queued for this thread.
void PumpMessages();

#pragma once

#include <string>
#include <vector>

#include "COptionTree.h"
#include "CPixelCanvas.h"
#include "CSpoiltMemory.h"
#include "CTreeTestHost.h"
#include "MessagePump.h"
#include "TSpoiltOnDelete.h"

// Known, pairwise different system colours, set once for each of this suite's executables before any item
// reads them, so that every pixel tells which drawing step made it.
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
// spoilt and kept, so that any later write through a stale pointer is seen (CSpoiltMemory::AllKeptUntouched)
// and any virtual call through one crashes.
class RecordingItem : public TSpoiltOnDelete<COptionTreeItem>
{
public:
    explicit RecordingItem(const wchar_t* label);
    ~RecordingItem() override;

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
};

using Notification = CTestHostWindow::CCodeItem;

// The shared tree host with the suite's recording rows.
class OptionTreeHost : public CTreeTestHost
{
public:
    using CTreeTestHost::CTreeTestHost;

    // Adds a row; the tree owns it.
    RecordingItem* Add(const wchar_t* label, COptionTreeItem* parent = nullptr, bool expanded = false);
};

// Draws every top-level row of the tree into the canvas as the row window's paint does, without its frame.
void DrawAllRows(COptionTree& tree, CPixelCanvas& canvas, const RECT& client);

// The row's value rectangle as the last paint left it.
RECT ValueRectOf(const COptionTreeItem& item);
// Width of the text in the tree's shared normal font, measured apart from the tree.
int NormalTextWidth(const std::wstring& text);

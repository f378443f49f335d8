#pragma once

#include <afxwin.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "COptionTreeInfo.h"
#include "COptionTreeItem.h"
#include "COptionTreeList.h"
#include "KdOptionTreeNotify.h"

// Results of COptionTree::HitTest.
#define OTHT_LABEL     2024
#define OTHT_SPLITTER  2025
#define OTHT_EXPANDBOX 2026
#define OTHT_VALUE     2027
#define OTHT_NOWHERE   2028

// The property-tree window: owns the items, the row window and the description pane, and holds what every
// row shares (splitter, scroll offset, focus, visible list, fonts, notifications).
class CRowWatch;

class COptionTree : public CWnd
{
    friend class COptionTreeItem;  // reads which emptying of the label rectangles is the latest

public:
    static constexpr int kDefaultSplitterPos = 150;
    static constexpr int kSplitterMinimum = 16;  // also kept this far from the right edge
    static constexpr int kSplitterBand = 5;      // half-width of the splitter's hit band
    static constexpr int kInfoPaneHeight = 50;
    static constexpr UINT kInfoPaneId = 0xFFFF;
    static constexpr UINT kListWindowId = 30000;

    // Callback of WalkSubtree; FALSE skips the item's descendants.
    typedef BOOL (*ItemCallback)(COptionTree* tree, COptionTreeItem* item, LPARAM param);

    // While one lives, insertions leave the scroll range and the picture to its end, which brings them up to
    // date once, as the last of the insertions would have: a build of many rows pays for one. Batches nest.
    class CInsertionBatch
    {
    public:
        explicit CInsertionBatch(COptionTree& tree);
        ~CInsertionBatch();
        CInsertionBatch(const CInsertionBatch&) = delete;
        CInsertionBatch& operator=(const CInsertionBatch&) = delete;

    private:
        COptionTree& m_tree;
    };

    COptionTree();
    ~COptionTree() override;

// Attributes
    COptionTreeItem* GetRootItem();
    const COptionTreeItem* GetRootItem() const;
    COptionTreeItem* GetFocusItem() const;
    int GetSplitterPos() const;
    POINT GetSplitterAndScroll() const;
    void SetScrollOffset(int y);
    COptionTreeList* GetListWindow();
    BOOL ShowsInfoPlaceholder() const;
    BOOL ShadesMargin() const;
    BOOL ShadesTopLevel() const;
    BOOL IsInVisibleList(const COptionTreeItem* item) const;
    BOOL ContainsItem(const COptionTreeItem* item) const;
    UINT GetDeletionCount() const;  // items deleted so far; lets a handler see that a receiver deleted rows
    // TRUE while the row is in the tree as the insertion that gave it the serial (a new row at the address of a
    // deleted one has another).
    BOOL IsLiveItem(const COptionTreeItem* item, UINT64 serial) const;
    // TRUE until the tree has been destroyed. A row watch keeps it, so that a handler whose receiver destroyed
    // the whole tree can still ask.
    std::shared_ptr<const bool> GetAliveFlag() const;
    static CFont* GetNormalFont();
    static CFont* GetBoldFont();

// Operations
    BOOL Create(DWORD style, const RECT& rect, CWnd* pParentWnd, UINT options, UINT id);
    void LayoutChildren(int cx, int cy);
    void SetNotifyTarget(BOOL on, CWnd* pWnd);
    LRESULT NotifyOwner(int code, COptionTreeItem* item);

    COptionTreeItem* InsertItem(COptionTreeItem* item, COptionTreeItem* parent = nullptr);
    void DeleteItem(COptionTreeItem* item);
    void DeleteAllItems();
    BOOL WalkSubtree(COptionTreeItem* start, ItemCallback callback, LPARAM param);
    void SelectSubtree(COptionTreeItem* item, BOOL selected);
    void NotifyExpandChanged(COptionTreeItem* item, BOOL expanded);
    void RepositionEditors();
    void RefreshAfterCommit(COptionTreeItem* item);
    void UpdateScrollAndRepaint();

    void ClearVisibleList();
    void AddToVisibleList(COptionTreeItem* item);
    void ClearLabelRects();
    RECT GetWidestLabelRect();
    COptionTreeItem* ItemFromPoint(POINT point) const;
    int HitTest(POINT point) const;

    void SetFocusItem(COptionTreeItem* item);
    COptionTreeItem* MoveFocusToFirst();
    COptionTreeItem* MoveFocusToLast();
    COptionTreeItem* MoveFocusToNext();
    COptionTreeItem* MoveFocusToPrevious();
    void EnsureVisible(COptionTreeItem* item);
    void SetSplitterPos(int x);

    static void CreateSharedFonts();
    static void DeleteSharedFonts();
    // Invalidates with erasing and paints at once; nothing for an object without a window.
    static void RepaintWindow(CWnd& wnd);

// Message handlers
protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnEnable(BOOL bEnable);
    afx_msg void OnSysColorChange();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnSizing(UINT fwSide, LPRECT pRect);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()

// Implementation
private:
    BOOL HasWindow() const;
    void RepaintIfWindow();
    static BOOL IsDeliveredCode(int code);
    void LinkAsLastChild(COptionTreeItem* item, COptionTreeItem* parent);
    COptionTreeItem* LastChildOf(COptionTreeItem* parent) const;
    void DeleteSubtree(COptionTreeItem* item);
    BOOL DeleteChildren(COptionTreeItem* item);  // FALSE when the item itself went meanwhile
    static void Unlink(COptionTreeItem* item);
    void DestroyItem(COptionTreeItem* item);
    template <class TCall>
    static void CallDroppingEveryException(TCall call);
    BOOL WalkFrom(COptionTreeItem* item, ItemCallback callback, LPARAM param, UINT64 walk);
    COptionTreeItem* NextToWalk(COptionTreeItem* parent, const CRowWatch& parentWatch, COptionTreeItem* walked,
                                const CRowWatch& walkedWatch, UINT64 walk) const;
    COptionTreeItem* VisiblePredecessor(const COptionTreeItem* item) const;
    COptionTreeItem* PlaceFocus(COptionTreeItem* target, COptionTreeItem* focusBefore);
    void FinishFocusMove(COptionTreeItem* focusBefore);
    void ExpandAncestors(COptionTreeItem* item);
    void SettleLabelTextRects();
    static std::vector<COptionTree*>& LiveTrees();
    static LOGFONT SharedFontBasis();
    static int CALLBACK EnumFontFamProc(const LOGFONT* font, const TEXTMETRIC* metric, DWORD type, LPARAM param);

    static BOOL EnumWidestLabel(COptionTree* tree, COptionTreeItem* item, LPARAM param);
    static BOOL EnumRepositionEditor(COptionTree* tree, COptionTreeItem* item, LPARAM param);
    static BOOL EnumExpandChanged(COptionTree* tree, COptionTreeItem* item, LPARAM param);
    static BOOL EnumRepositionAfterCommit(COptionTree* tree, COptionTreeItem* item, LPARAM param);
    static BOOL EnumSelect(COptionTree* tree, COptionTreeItem* item, LPARAM param);
    static BOOL EnumSettleLabelTextRect(COptionTree* tree, COptionTreeItem* item, LPARAM param);

    UINT m_options;
    COptionTreeInfo m_infoPane;
    COptionTreeItem m_rootItem;
    COptionTreeItem* m_pVisibleHead;
    COptionTreeItem* m_pFocusItem;
    int m_splitterPos;
    int m_scrollOffset;
    COptionTreeList m_listWindow;
    UINT m_itemIdCounter;
    CWnd* m_pNotifyWnd;
    COptionTreeItem* m_pVisibleTail;  // keeps appending to the visible list linear
    UINT m_deletionCount;
    UINT64 m_visibleListSerial;  // which list an item's mark belongs to: membership without walking the list
    UINT64 m_itemSerialCounter;
    std::unordered_map<const COptionTreeItem*, UINT64> m_liveItems;  // every inserted row with its serial
    UINT64 m_walkSerial;
    UINT64 m_labelTextSerial;  // counts the emptyings of every label text rectangle
    int m_deletionDepth;
    BOOL m_repaintAfterDeletion;
    int m_insertionBatchDepth;
    BOOL m_repaintAfterInsertions;
    COptionTreeItem* m_pLastInserted;  // with its serial: where the next row of a build goes
    UINT64 m_lastInsertedSerial;
    std::shared_ptr<bool> m_pAlive;

    static CFont* s_pNormalFont;
    static CFont* s_pBoldFont;
    static UINT s_liveTrees;
};

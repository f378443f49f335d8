#include "COptionTree.h"

#include <algorithm>
#include <cstddef>

#include "CRowWatch.h"

namespace
{
// SPI_GETNONCLIENTMETRICS is asked for the layout without the padded-border field, which every
// Windows version accepts.
constexpr UINT kNonClientMetricsSize = offsetof(NONCLIENTMETRICS, iPaddedBorderWidth);
static_assert(kNonClientMetricsSize == 500, "NONCLIENTMETRICS layout without the padded border");

constexpr int kFirstDeliveredRangeLow = OTN_EDITSTARTING;   // -1110 ... -1105
constexpr int kFirstDeliveredRangeHigh = OTN_ITEMCOMMITTED;
constexpr int kSecondDeliveredRangeLow = -1103;             // -1103 ... -1101
constexpr int kSecondDeliveredRangeHigh = OTN_ITEMINSERTED;

const TCHAR kPreferredFace[] = _T("Tahoma");
const TCHAR kFallbackFace[] = _T("MS Sans Serif");

class CScreenDC
{
public:
    CScreenDC() : m_hdc(::GetDC(nullptr)) {}
    ~CScreenDC() { ::ReleaseDC(nullptr, m_hdc); }
    CScreenDC(const CScreenDC&) = delete;
    CScreenDC& operator=(const CScreenDC&) = delete;
    operator HDC() const { return m_hdc; }

private:
    HDC m_hdc;
};
}  // namespace

CFont* COptionTree::s_pNormalFont = nullptr;
CFont* COptionTree::s_pBoldFont = nullptr;
UINT COptionTree::s_liveTrees = 0;

BEGIN_MESSAGE_MAP(COptionTree, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_ENABLE()
    ON_WM_SYSCOLORCHANGE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_WM_SIZING()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

COptionTree::COptionTree()
    : m_options(0),
      m_pVisibleHead(nullptr),
      m_pFocusItem(nullptr),
      m_splitterPos(kDefaultSplitterPos),
      m_scrollOffset(0),
      m_itemIdCounter(0),
      m_pNotifyWnd(nullptr),
      m_pVisibleTail(nullptr),
      m_deletionCount(0),
      m_visibleListSerial(1),
      m_itemSerialCounter(0),
      m_walkSerial(0),
      m_labelTextSerial(1),
      m_deletionDepth(0),
      m_repaintAfterDeletion(FALSE),
      m_insertionBatchDepth(0),
      m_repaintAfterInsertions(FALSE),
      m_pLastInserted(nullptr),
      m_lastInsertedSerial(0),
      m_pAlive(std::make_shared<bool>(true))
{
    if (s_liveTrees == 0)
        CreateSharedFonts();
    ++s_liveTrees;
    LiveTrees().push_back(this);
}

COptionTree::~COptionTree()
{
    DeleteItem(nullptr);
    UpdateScrollAndRepaint();
    m_itemIdCounter = 1;
    std::vector<COptionTree*>& trees = LiveTrees();
    trees.erase(std::remove(trees.begin(), trees.end(), this), trees.end());
    if (--s_liveTrees == 0)
        DeleteSharedFonts();
    // Only now: the rows' deletions above still take watches of their own.
    *m_pAlive = false;
}

// Attributes

COptionTreeItem* COptionTree::GetRootItem() { return &m_rootItem; }
const COptionTreeItem* COptionTree::GetRootItem() const { return &m_rootItem; }
COptionTreeItem* COptionTree::GetFocusItem() const { return m_pFocusItem; }
int COptionTree::GetSplitterPos() const { return m_splitterPos; }
POINT COptionTree::GetSplitterAndScroll() const { return POINT{m_splitterPos, m_scrollOffset}; }
void COptionTree::SetScrollOffset(int y) { m_scrollOffset = y; }
COptionTreeList* COptionTree::GetListWindow() { return &m_listWindow; }
BOOL COptionTree::ShowsInfoPlaceholder() const { return (m_options & OTO_INFOPLACEHOLDER) ? TRUE : FALSE; }
BOOL COptionTree::ShadesMargin() const { return (m_options & OTO_SHADEDMARGIN) ? TRUE : FALSE; }
BOOL COptionTree::ShadesTopLevel() const { return (m_options & OTO_SHADEDTOPLEVEL) ? TRUE : FALSE; }
UINT COptionTree::GetDeletionCount() const { return m_deletionCount; }
CFont* COptionTree::GetNormalFont() { return s_pNormalFont; }
CFont* COptionTree::GetBoldFont() { return s_pBoldFont; }

BOOL COptionTree::IsInVisibleList(const COptionTreeItem* item) const
{
    return ContainsItem(item) && item->m_visibleListSerial == m_visibleListSerial;
}

BOOL COptionTree::ContainsItem(const COptionTreeItem* item) const
{
    return item != nullptr && m_liveItems.count(item) != 0;
}

BOOL COptionTree::IsLiveItem(const COptionTreeItem* item, UINT64 serial) const
{
    const auto found = m_liveItems.find(item);
    return found != m_liveItems.end() && found->second == serial;
}

std::shared_ptr<const bool> COptionTree::GetAliveFlag() const
{
    return m_pAlive;
}

// Life and windows

BOOL COptionTree::Create(DWORD style, const RECT& rect, CWnd* pParentWnd, UINT options, UINT id)
{
    m_options = options;
    const LPCTSTR windowClass =
        AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW, ::LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr);
    return CWnd::Create(windowClass, _T(""), style | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd, id);
}

void COptionTree::LayoutChildren(int cx, int cy)
{
    if (cx <= 0 || cy <= 0)
        return;
    int listHeight = cy;
    if (m_options & OTO_INFOPANE)
    {
        listHeight = cy - kInfoPaneHeight;
        if (::IsWindow(m_infoPane.GetSafeHwnd()))
            m_infoPane.MoveWindow(0, listHeight, cx, kInfoPaneHeight, TRUE);
    }
    if (::IsWindow(m_listWindow.GetSafeHwnd()))
        m_listWindow.MoveWindow(0, 0, cx, listHeight, TRUE);
    RepaintIfWindow();
}

void COptionTree::SetNotifyTarget(BOOL on, CWnd* pWnd)
{
    m_pNotifyWnd = pWnd;
    if (on == TRUE)
        m_options |= OTO_NOTIFY;
    else
        m_options &= ~OTO_NOTIFY;
    CRect client(0, 0, 0, 0);
    if (HasWindow())
        GetClientRect(&client);
    LayoutChildren(client.Width(), client.Height());
    RepaintIfWindow();
}

LRESULT COptionTree::NotifyOwner(int code, COptionTreeItem* item)
{
    if (!HasWindow() || !(m_options & OTO_NOTIFY) || m_pNotifyWnd == nullptr ||
        !::IsWindow(m_pNotifyWnd->GetSafeHwnd()) || !IsDeliveredCode(code))
        return 0;
    NMOPTIONTREE record = {};
    record.hdr.hwndFrom = m_hWnd;
    record.hdr.idFrom = static_cast<UINT>(GetDlgCtrlID());
    record.hdr.code = static_cast<UINT>(code);
    record.item = item;
    return m_pNotifyWnd->SendMessage(WM_NOTIFY, record.hdr.idFrom, reinterpret_cast<LPARAM>(&record));
}

BOOL COptionTree::IsDeliveredCode(int code)
{
    // NM_CLICK, NM_DBLCLK and the other common codes never reach the owner.
    return (code >= kFirstDeliveredRangeLow && code <= kFirstDeliveredRangeHigh) ||
           (code >= kSecondDeliveredRangeLow && code <= kSecondDeliveredRangeHigh);
}

BOOL COptionTree::HasWindow() const
{
    return ::IsWindow(m_hWnd);
}

void COptionTree::RepaintIfWindow()
{
    RepaintWindow(*this);
}

void COptionTree::RepaintWindow(CWnd& wnd)
{
    if (!::IsWindow(wnd.GetSafeHwnd()))
        return;
    wnd.InvalidateRect(nullptr, TRUE);
    wnd.UpdateWindow();
}

// Items

COptionTreeItem* COptionTree::InsertItem(COptionTreeItem* item, COptionTreeItem* parent)
{
    if (item == nullptr)
        return nullptr;
    if (parent == nullptr)
        parent = &m_rootItem;
    LinkAsLastChild(item, parent);
    item->SetControlId(++m_itemIdCounter);
    item->SetParentItem(parent);
    item->SetOwnerTree(this);
    item->m_serial = ++m_itemSerialCounter;
    item->m_labelTextSerial = m_labelTextSerial;  // a rectangle set before stays until the next paint
    m_liveItems[item] = item->m_serial;
    m_pLastInserted = item;
    m_lastInsertedSerial = item->m_serial;

    const CRowWatch watch(*this, item);
    NotifyOwner(OTN_ITEMINSERTED, item);
    if (m_insertionBatchDepth > 0)
        m_repaintAfterInsertions = TRUE;
    else
        UpdateScrollAndRepaint();
    return watch.IsAlive() ? item : nullptr;
}

COptionTree::CInsertionBatch::CInsertionBatch(COptionTree& tree) : m_tree(tree)
{
    ++m_tree.m_insertionBatchDepth;
}

COptionTree::CInsertionBatch::~CInsertionBatch()
{
    if (--m_tree.m_insertionBatchDepth > 0 || !m_tree.m_repaintAfterInsertions)
        return;
    m_tree.m_repaintAfterInsertions = FALSE;
    m_tree.UpdateScrollAndRepaint();
}

void COptionTree::LinkAsLastChild(COptionTreeItem* item, COptionTreeItem* parent)
{
    COptionTreeItem* last = LastChildOf(parent);
    if (last == nullptr)
        parent->SetFirstChild(item);
    else
        last->SetNextSibling(item);
}

// A build appends row after row to the same parent, whose last child is then the row inserted last: rows never
// move to another parent, and one that is still in the tree with no sibling after it is its parent's last.
// Walking the siblings for every row would make a long list of features quadratic.
COptionTreeItem* COptionTree::LastChildOf(COptionTreeItem* parent) const
{
    if (IsLiveItem(m_pLastInserted, m_lastInsertedSerial) && m_pLastInserted->GetParentItem() == parent &&
        m_pLastInserted->GetNextSibling() == nullptr)
        return m_pLastInserted;
    COptionTreeItem* last = parent->GetFirstChild();
    while (last != nullptr && last->GetNextSibling() != nullptr)
        last = last->GetNextSibling();
    return last;
}

void COptionTree::DeleteItem(COptionTreeItem* item)
{
    // However many rows go, the scroll range and the picture are brought up to date once, when the outermost
    // deletion is done: a repaint or a sum of the heights for every row that goes would make it quadratic.
    ++m_deletionDepth;
    DeleteSubtree(item);
    if (--m_deletionDepth == 0 && m_repaintAfterDeletion)
    {
        m_repaintAfterDeletion = FALSE;
        UpdateScrollAndRepaint();
    }
}

void COptionTree::DeleteSubtree(COptionTreeItem* item)
{
    ClearVisibleList();
    const CRowWatch watch(*this, item);
    NotifyOwner(OTN_ITEMDELETED, item);
    if (item != nullptr && !watch.IsAlive())
        return;  // the receiver deleted it already
    COptionTreeItem* const target = item != nullptr ? item : &m_rootItem;
    if (!DeleteChildren(target))
        return;  // a receiver deleted it while its children went
    Unlink(target);
    if (target == &m_rootItem)
        return;
    if (m_pFocusItem == target)
    {
        m_pFocusItem = nullptr;
        RepaintIfWindow();
    }
    DestroyItem(target);
}

BOOL COptionTree::DeleteChildren(COptionTreeItem* item)
{
    // Each deletion unlinks the child, so the first child is always the next one in sibling order; this
    // stays right when a receiver deletes further rows meanwhile. A receiver told about a child may also
    // delete the item itself (or an ancestor): its own deletion then took the remaining children.
    const CRowWatch watch(*this, item);
    while (item->GetFirstChild() != nullptr)
    {
        DeleteSubtree(item->GetFirstChild());
        m_repaintAfterDeletion = TRUE;
        if (item != &m_rootItem && !watch.IsAlive())
            return FALSE;
    }
    return TRUE;
}

void COptionTree::Unlink(COptionTreeItem* item)
{
    COptionTreeItem* const parent = item->GetParentItem();
    if (parent == nullptr)
        return;
    if (parent->GetFirstChild() == item)
    {
        parent->SetFirstChild(item->GetNextSibling());
        return;
    }
    for (COptionTreeItem* sibling = parent->GetFirstChild(); sibling != nullptr; sibling = sibling->GetNextSibling())
    {
        if (sibling->GetNextSibling() == item)
        {
            sibling->SetNextSibling(item->GetNextSibling());
            return;
        }
    }
}

// Deliberately every exception, not only the standard and GenICam ones: whatever an editor or its destructor
// throws, the remaining rows are still deleted. The framework's exceptions come by pointer and are freed.
template <class TCall>
void COptionTree::CallDroppingEveryException(TCall call)
{
    try
    {
        call();
    }
    catch (CException* exception)
    {
        exception->Delete();
    }
    catch (...)
    {
    }
}

void COptionTree::DestroyItem(COptionTreeItem* item)
{
    // A repaint while the children went may have listed the item again.
    ClearVisibleList();
    m_liveItems.erase(item);
    ++m_deletionCount;
    CallDroppingEveryException([item] { item->DestroyEditor(); });
    CallDroppingEveryException([item] { delete item; });
}

void COptionTree::DeleteAllItems()
{
    DeleteItem(nullptr);
    UpdateScrollAndRepaint();
    m_itemIdCounter = 1;
}

BOOL COptionTree::WalkSubtree(COptionTreeItem* start, ItemCallback callback, LPARAM param)
{
    if (start == nullptr || callback == nullptr)
        return FALSE;
    return WalkFrom(start, callback, param, ++m_walkSerial);
}

// A callback may reach a receiver that deletes rows (a commit on deselection, say); the walk goes on with the
// rows that are left, so that deselecting all reaches every one of them.
BOOL COptionTree::WalkFrom(COptionTreeItem* item, ItemCallback callback, LPARAM param, UINT64 walk)
{
    item->m_walkSerial = walk;
    const CRowWatch watch(*this, item);
    if (item != &m_rootItem)
    {
        if (!callback(this, item, param))
            return FALSE;
        if (!watch.IsAlive())
            return TRUE;  // its children went with it
    }
    BOOL result = TRUE;
    COptionTreeItem* child = item->GetFirstChild();
    while (child != nullptr)
    {
        const CRowWatch childWatch(*this, child);
        if (!WalkFrom(child, callback, param, walk))
            result = FALSE;
        child = NextToWalk(item, watch, child, childWatch, walk);
    }
    return result;
}

// The links of a row that is still there are right. Where the row just walked went, the parent's children are
// looked through again for the first one that this walk has not visited. A walk started inside a callback marks
// the rows it visits as its own, so after such a walk the look may visit a row a second time, but never leaves
// one out.
COptionTreeItem* COptionTree::NextToWalk(COptionTreeItem* parent, const CRowWatch& parentWatch,
                                         COptionTreeItem* walked, const CRowWatch& walkedWatch, UINT64 walk) const
{
    if (walkedWatch.IsAlive())
        return walked->GetNextSibling();
    if (parent != &m_rootItem && !parentWatch.IsAlive())
        return nullptr;  // the walk of the parent's parent goes on
    for (COptionTreeItem* child = parent->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
    {
        if (child->m_walkSerial != walk)
            return child;
    }
    return nullptr;
}

void COptionTree::SelectSubtree(COptionTreeItem* item, BOOL selected)
{
    WalkSubtree(item != nullptr ? item : &m_rootItem, EnumSelect, selected);
}

void COptionTree::NotifyExpandChanged(COptionTreeItem* item, BOOL expanded)
{
    WalkSubtree(item, EnumExpandChanged, expanded);
}

void COptionTree::RepositionEditors()
{
    WalkSubtree(&m_rootItem, EnumRepositionEditor, 0);
}

void COptionTree::RefreshAfterCommit(COptionTreeItem* item)
{
    WalkSubtree(item != nullptr ? item : &m_rootItem, EnumRepositionAfterCommit, 0);
    UpdateScrollAndRepaint();
}

void COptionTree::UpdateScrollAndRepaint()
{
    if (!HasWindow())
        return;
    m_listWindow.UpdateScrollRange();
    RepaintIfWindow();
}

namespace
{
// The walk's parameter: the widest label so far and a device context to measure the labels of rows that the
// last paint did not draw.
struct CWidestLabelSearch
{
    RECT widest;
    CDC* measuring;
};
}  // namespace

BOOL COptionTree::EnumWidestLabel(COptionTree*, COptionTreeItem* item, LPARAM param)
{
    if (item == nullptr)
        return FALSE;
    const COptionTreeItem* parent = item->GetParentItem();
    if (item->IsTopLevel() || parent == nullptr || parent->IsExpanded() != TRUE)
        return TRUE;
    auto* search = reinterpret_cast<CWidestLabelSearch*>(param);
    item->SettleLabelTextRect(search->measuring);
    const RECT label = item->GetLabelTextRect();
    if (label.right > search->widest.right)
        search->widest = label;
    return TRUE;
}

BOOL COptionTree::EnumRepositionEditor(COptionTree*, COptionTreeItem* item, LPARAM)
{
    if (item == nullptr)
        return FALSE;
    item->RepositionEditor();
    return TRUE;
}

BOOL COptionTree::EnumExpandChanged(COptionTree*, COptionTreeItem* item, LPARAM param)
{
    if (item == nullptr)
        return FALSE;
    item->OnExpandChanged(static_cast<BOOL>(param));
    return TRUE;
}

BOOL COptionTree::EnumRepositionAfterCommit(COptionTree*, COptionTreeItem* item, LPARAM)
{
    if (item == nullptr)
        return FALSE;
    item->RepositionAfterCommit();
    return TRUE;
}

BOOL COptionTree::EnumSelect(COptionTree*, COptionTreeItem* item, LPARAM param)
{
    if (item == nullptr)
        return FALSE;
    item->Select(static_cast<BOOL>(param));
    return TRUE;
}

BOOL COptionTree::EnumSettleLabelTextRect(COptionTree*, COptionTreeItem* item, LPARAM param)
{
    if (item == nullptr)
        return FALSE;
    item->SettleLabelTextRect(reinterpret_cast<CDC*>(param));
    return TRUE;
}

// Rows, focus and geometry

void COptionTree::ClearVisibleList()
{
    m_pVisibleHead = nullptr;
    m_pVisibleTail = nullptr;
    ++m_visibleListSerial;  // every item's mark now names an old list
}

void COptionTree::AddToVisibleList(COptionTreeItem* item)
{
    if (item == nullptr)
        return;
    if (m_pVisibleTail == nullptr)
        m_pVisibleHead = item;
    else
        m_pVisibleTail->SetNextVisible(item);
    item->SetNextVisible(nullptr);
    item->m_pPrevVisible = m_pVisibleTail;
    item->m_visibleListSerial = m_visibleListSerial;
    m_pVisibleTail = item;
}

void COptionTree::ClearLabelRects()
{
    ++m_labelTextSerial;  // every rectangle set before now reads as empty
}

RECT COptionTree::GetWidestLabelRect()
{
    CDC measuring;
    measuring.CreateCompatibleDC(nullptr);
    CWidestLabelSearch search = {{0, 0, 0, 0}, &measuring};
    WalkSubtree(&m_rootItem, EnumWidestLabel, reinterpret_cast<LPARAM>(&search));
    return search.widest;
}

COptionTreeItem* COptionTree::ItemFromPoint(POINT point) const
{
    const int y = point.y + m_scrollOffset;
    for (COptionTreeItem* entry = m_pVisibleHead; entry != nullptr; entry = entry->GetNextVisible())
    {
        const int top = entry->GetLocation()->y;
        if (top <= y && y < top + entry->GetRowHeight())
            return entry;
    }
    return nullptr;
}

int COptionTree::HitTest(POINT point) const
{
    const COptionTreeItem* row = ItemFromPoint(point);
    if (row == nullptr)
        return OTHT_NOWHERE;
    if (!row->IsTopLevel() && point.x >= m_splitterPos - kSplitterBand && point.x <= m_splitterPos + kSplitterBand)
        return OTHT_SPLITTER;
    if (point.x > m_splitterPos + kSplitterBand)
        return OTHT_VALUE;
    if (row->HitTestExpandBox(POINT{point.x, point.y + m_scrollOffset}))
        return OTHT_EXPANDBOX;
    return OTHT_LABEL;
}

void COptionTree::SetFocusItem(COptionTreeItem* item)
{
    m_pFocusItem = item;
    EnsureVisible(item);
    RepaintIfWindow();
}

COptionTreeItem* COptionTree::MoveFocusToFirst()
{
    return PlaceFocus(m_pVisibleHead, m_pFocusItem);
}

COptionTreeItem* COptionTree::MoveFocusToLast()
{
    if (m_pVisibleHead == nullptr)
        return nullptr;
    return PlaceFocus(m_pVisibleTail, m_pFocusItem);
}

COptionTreeItem* COptionTree::MoveFocusToNext()
{
    COptionTreeItem* const before = m_pFocusItem;
    // The focused row's link is followed only while the row is listed: a deletion empties the list and
    // leaves the links of the remaining rows pointing anywhere.
    COptionTreeItem* target = m_pVisibleHead;
    if (before != nullptr)
        target = IsInVisibleList(before) ? before->GetNextVisible() : nullptr;
    if (target != nullptr)
        return PlaceFocus(target, before);
    FinishFocusMove(before);
    return nullptr;
}

COptionTreeItem* COptionTree::MoveFocusToPrevious()
{
    COptionTreeItem* const before = m_pFocusItem;
    COptionTreeItem* const target = before == nullptr ? m_pVisibleTail : VisiblePredecessor(before);
    if (target != nullptr)
        return PlaceFocus(target, before);
    FinishFocusMove(before);
    return nullptr;
}

COptionTreeItem* COptionTree::VisiblePredecessor(const COptionTreeItem* item) const
{
    return IsInVisibleList(item) ? item->m_pPrevVisible : nullptr;
}

COptionTreeItem* COptionTree::PlaceFocus(COptionTreeItem* target, COptionTreeItem* focusBefore)
{
    const CRowWatch watch(*this, target);
    m_pFocusItem = target;
    EnsureVisible(target);
    RepaintIfWindow();
    FinishFocusMove(focusBefore);
    return watch.IsAlive() ? target : nullptr;
}

void COptionTree::FinishFocusMove(COptionTreeItem* focusBefore)
{
    // The focus is read afresh after each call out: deleting the focused row clears it.
    if (m_pFocusItem != nullptr)
    {
        SelectSubtree(nullptr, FALSE);
        if (m_pFocusItem != nullptr)
            m_pFocusItem->Select(TRUE);
    }
    if (m_pFocusItem != focusBefore)
        NotifyOwner(OTN_FOCUSCHANGED, m_pFocusItem);
}

void COptionTree::EnsureVisible(COptionTreeItem* item)
{
    if (item == nullptr)
        return;
    if (!IsInVisibleList(item))
    {
        ExpandAncestors(item);
        UpdateScrollAndRepaint();
        if (HasWindow())
            UpdateWindow();
    }
    if (!IsInVisibleList(item))
        return;

    CRect view(0, 0, 0, 0);
    m_listWindow.GetClientRect(&view);
    view.OffsetRect(0, m_scrollOffset);
    const int rowHeight = item->GetRowHeight();
    const POINT location = *item->GetLocation();
    // A row shown whole stays where it is, also one that ends on the window's bottom edge.
    const BOOL shownWhole = location.x >= view.left && location.x < view.right && location.y >= view.top &&
                            location.y + rowHeight <= view.bottom;
    if (shownWhole)
        return;
    // A row above comes to the top; any other gets its top two row heights above the bottom.
    const int top = location.y < view.top ? location.y : location.y - view.Height() + 2 * rowHeight;
    m_listWindow.OnVScroll(SB_THUMBTRACK, static_cast<UINT>(top), nullptr);
}

void COptionTree::ExpandAncestors(COptionTreeItem* item)
{
    // The root is never inserted and so has no owner tree: expanding it changes nothing.
    for (COptionTreeItem* ancestor = item->GetParentItem(); ancestor != nullptr; ancestor = ancestor->GetParentItem())
        ancestor->SetExpanded(TRUE);
}

void COptionTree::SetSplitterPos(int x)
{
    if (x < kSplitterMinimum)
        x = kSplitterMinimum;
    CRect client(0, 0, 0, 0);
    if (HasWindow())
        GetClientRect(&client);
    if (!client.IsRectEmpty() && x > client.Width() - kSplitterMinimum)
        x = client.Width() - kSplitterMinimum;
    m_splitterPos = x;
    RepaintIfWindow();
}

// Options and fonts

void COptionTree::CreateSharedFonts()
{
    // Label rectangles still owed by a paint are measured in the fonts that paint used.
    for (COptionTree* tree : LiveTrees())
        tree->SettleLabelTextRects();
    DeleteSharedFonts();
    LOGFONT font = SharedFontBasis();
    s_pNormalFont = new CFont;
    s_pNormalFont->CreateFontIndirect(&font);
    font.lfWeight = FW_BOLD;
    s_pBoldFont = new CFont;
    s_pBoldFont->CreateFontIndirect(&font);
}

void COptionTree::SettleLabelTextRects()
{
    CDC measuring;
    measuring.CreateCompatibleDC(nullptr);
    WalkSubtree(&m_rootItem, EnumSettleLabelTextRect, reinterpret_cast<LPARAM>(&measuring));
}

std::vector<COptionTree*>& COptionTree::LiveTrees()
{
    static std::vector<COptionTree*> trees;
    return trees;
}

LOGFONT COptionTree::SharedFontBasis()
{
    // When the metrics cannot be read the menu font stays zero: default height and weight, and a face
    // chosen as for an ANSI menu font.
    NONCLIENTMETRICS metrics = {};
    metrics.cbSize = kNonClientMetricsSize;
    ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, kNonClientMetricsSize, &metrics, 0);
    const LOGFONT& menu = metrics.lfMenuFont;

    LOGFONT font = {};
    font.lfHeight = menu.lfHeight;
    font.lfWeight = menu.lfWeight;
    font.lfItalic = menu.lfItalic;
    ::lstrcpyn(font.lfFaceName, menu.lfFaceName, LF_FACESIZE);
    const CScreenDC screen;
    font.lfCharSet = static_cast<BYTE>(::GetTextCharsetInfo(screen, nullptr, 0));
    if (menu.lfCharSet <= SYMBOL_CHARSET)
    {
        const BOOL hasTahoma = ::EnumFontFamilies(screen, nullptr, EnumFontFamProc, 0) == 0;
        ::lstrcpyn(font.lfFaceName, hasTahoma ? kPreferredFace : kFallbackFace, LF_FACESIZE);
    }
    return font;
}

int CALLBACK COptionTree::EnumFontFamProc(const LOGFONT* font, const TEXTMETRIC*, DWORD, LPARAM)
{
    return ::lstrcmpi(font->lfFaceName, kPreferredFace) == 0 ? 0 : 1;
}

void COptionTree::DeleteSharedFonts()
{
    for (CFont** font : {&s_pNormalFont, &s_pBoldFont})
    {
        if (*font == nullptr)
            continue;
        (*font)->DeleteObject();
        delete *font;
        *font = nullptr;
    }
}

// Message handlers

int COptionTree::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect client(0, 0, 0, 0);
    GetClientRect(&client);
    m_infoPane.SetOwnerTree(this);
    if (!m_infoPane.Create(_T(""), WS_CHILD | WS_VISIBLE, client, this, kInfoPaneId))
        return -1;
    m_listWindow.SetOwnerTree(this);
    if (!m_listWindow.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL, client, this, kListWindowId))
        return -1;
    m_infoPane.ShowWindow((m_options & OTO_INFOPANE) ? SW_SHOW : SW_HIDE);
    LayoutChildren(client.Width(), client.Height());
    ShowWindow(SW_SHOW);
    RepaintIfWindow();
    return 0;
}

void COptionTree::OnSize(UINT nType, int cx, int cy)
{
    LayoutChildren(cx, cy);
    CWnd::OnSize(nType, cx, cy);
}

void COptionTree::OnSizing(UINT fwSide, LPRECT pRect)
{
    LayoutChildren(pRect->right - pRect->left, pRect->bottom - pRect->top);
    CWnd::OnSizing(fwSide, pRect);
}

void COptionTree::OnEnable(BOOL bEnable)
{
    RepaintIfWindow();
    CWnd::OnEnable(bEnable);
}

void COptionTree::OnSysColorChange()
{
    CreateSharedFonts();
    RepaintIfWindow();
    CWnd::OnSysColorChange();
}

BOOL COptionTree::OnEraseBkgnd(CDC*)
{
    return FALSE;  // the children cover the client area
}

void COptionTree::OnPaint()
{
    const CPaintDC paint(this);
    RepaintWindow(m_listWindow);
    RepaintWindow(m_infoPane);
}

void COptionTree::OnSetFocus(CWnd* pOldWnd)
{
    RepaintIfWindow();
    CWnd::OnSetFocus(pOldWnd);
    // The tree window handles no keys: a host that focuses it gives the keyboard to the rows.
    if (::IsWindow(m_listWindow.GetSafeHwnd()))
        m_listWindow.SetFocus();
}

void COptionTree::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
}

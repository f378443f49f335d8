#include "COptionTreeItemComboBox.h"

#include "COptionTree.h"
#include "COptionTreeNodeAccess.h"
#include "CRowWatch.h"

BEGIN_MESSAGE_MAP(COptionTreeItemComboBox, CComboBox)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_CONTROL_REFLECT(CBN_SELCHANGE, &COptionTreeItemComboBox::OnSelChange)
END_MESSAGE_MAP()

COptionTreeItemComboBox::COptionTreeItemComboBox(GenApi::CPointer<GenApi::IEnumeration> pNode)
    : COptionTreeEditorItem(static_cast<CWnd&>(*this)), m_nDropDownHeight(kDropDownHeight), m_pNode(pNode)
{
    // No refresh here: the list fills itself once its window exists.
    RegisterNodeCallback(m_pNode);
}

COptionTreeItemComboBox::~COptionTreeItemComboBox() = default;

int COptionTreeItemComboBox::GetDropDownHeight() const
{
    return m_nDropDownHeight;
}

BOOL COptionTreeItemComboBox::CreateItem(DWORD extraStyle)
{
    if (!CanCreateEditor())
        return FALSE;
    if (!CComboBox::Create(kListStyle | extraStyle, m_rcValue, GetEditorParent(), GetControlId()))
        return FALSE;
    ApplySharedFont();
    MoveEditor();
    HideEditor();
    RefreshFromNode();
    return TRUE;
}

void COptionTreeItemComboBox::RefreshFromNode()
{
    const CShownState before = GetShownState();
    SyncWithNode();
    if (GetShownState() != before)
        RepaintRow();
}

void COptionTreeItemComboBox::PaintValue(CDC* pDC, const RECT* pRect)
{
    if (!BeginValuePaint())
        return;
    CString text;
    GetWindowText(text);
    // An access mode may change without a callback; the look follows the node at every paint.
    UpdateReadOnlyFromNode(m_pNode, EAccessFault::SetReadOnly);
    DrawValueText(pDC, pRect, text);
}

void COptionTreeItemComboBox::ShowEditor()
{
    if (!HasEditorWindow())
        return;
    ShowWindow(SW_SHOW);
    CRect open(m_rcValue);
    open.bottom += m_nDropDownHeight;
    MoveWindow(&open, TRUE);
    FocusEditor();
}

void COptionTreeItemComboBox::RepositionEditor()
{
    MoveEditorHideUnlessFocused();
}

void COptionTreeItemComboBox::RepositionAfterCommit()
{
    MoveEditor();
}

void COptionTreeItemComboBox::StoreValue()
{
    if (!HasEditorWindow() || !m_pOwnerTree)
        return;
    // The write runs node callbacks, and a receiver of those may delete this row.
    if (WriteSelectedValue())
        HideEditor();
}

void COptionTreeItemComboBox::OnDeselected()
{
    HideEditor();
}

void COptionTreeItemComboBox::ShowNodeValueAgain()
{
    // Without an entry of the node's value to select, the refused entry must not stay shown as if taken.
    if (!SyncWithNode() && HasEditorWindow())
        SetCurSel(CB_ERR);
    RepaintRow();
}

void COptionTreeItemComboBox::OnSetFocus(CWnd* pOldWnd)
{
    OnEditorFocusGained();
    CComboBox::OnSetFocus(pOldWnd);
}

void COptionTreeItemComboBox::OnKillFocus(CWnd* pNewWnd)
{
    // A commit whose receiver deleted the row has destroyed the list with it.
    if (CommitIfFocusStaysInTree(pNewWnd))
        CComboBox::OnKillFocus(pNewWnd);
}

void COptionTreeItemComboBox::OnSelChange()
{
    // No commit here: the hide after the write hands the focus to the row window, and that commits. Nothing of
    // this item may be touched after the store, whose commit may have let a receiver delete the row.
    StoreValue();
}

bool COptionTreeItemComboBox::CShownState::operator!=(const CShownState& other) const
{
    return selection != other.selection || readOnly != other.readOnly;
}

COptionTreeItemComboBox::CShownState COptionTreeItemComboBox::GetShownState() const
{
    return CShownState{HasEditorWindow() ? GetCurSel() : CB_ERR, IsReadOnly()};
}

BOOL COptionTreeItemComboBox::SyncWithNode()
{
    if (!m_pNode)
        return FALSE;
    UpdateReadOnlyFromNode(m_pNode, EAccessFault::SetReadOnly);
    try
    {
        if (!COptionTreeNodeAccess::IsReadable(m_pNode) || !HasEditorWindow())
            return FALSE;
        GenApi::node_vector entries;
        m_pNode->GetEntries(entries);
        const INT64 current = ReadNodeValue();
        // The items are never rebuilt: entries that come or go later do not change the list.
        if (GetCount() == 0 && !entries.empty())
            return FillList(entries, current);
        return SelectFirstWithValue(current);
    }
    catch (const GenICam::GenericException&)
    {
        // The refresh ends here; what it did to the list stays, so a fill cut short is never completed.
        return FALSE;
    }
}

INT64 COptionTreeItemComboBox::ReadNodeValue() const
{
    try
    {
        return m_pNode->GetIntValue(COptionTreeNodeAccess::kReadVerify, COptionTreeNodeAccess::kReadIgnoreCache);
    }
    catch (const GenICam::GenericException&)
    {
        return kUnreadableValue;
    }
}

BOOL COptionTreeItemComboBox::FillList(const GenApi::node_vector& entries, INT64 current)
{
    ResetContent();
    BOOL selected = FALSE;
    for (GenApi::INode* pEntry : entries)
    {
        if (AddEntry(pEntry, current))
            selected = TRUE;  // of several entries with the value, the last stays selected
    }
    return selected;
}

// TRUE when the entry was listed and selected.
BOOL COptionTreeItemComboBox::AddEntry(GenApi::INode* pEntry, INT64 current)
{
    if (!pEntry)
        return FALSE;
    const GenApi::EAccessMode mode = pEntry->GetAccessMode();
    if (mode == GenApi::NI || mode == GenApi::NA)
        return FALSE;
    const GenApi::IEnumEntry* pEnumEntry = dynamic_cast<GenApi::IEnumEntry*>(pEntry);
    if (!pEnumEntry)
        return FALSE;
    INT64 value = 0;
    if (!ReadEntryValue(*pEnumEntry, value))
        return FALSE;  // listed without its value, choosing it would write some other entry's
    const int index = AddString(CString(pEntry->GetDisplayName().c_str()));
    if (index < 0)
        return FALSE;  // no room for it in the list
    SetItemData(index, static_cast<DWORD_PTR>(value));
    if (value != current)
        return FALSE;
    SetCurSel(index);
    return TRUE;
}

BOOL COptionTreeItemComboBox::ReadEntryValue(const GenApi::IEnumEntry& entry, INT64& value)
{
    try
    {
        value = entry.GetValue();
        return TRUE;
    }
    catch (const GenICam::GenericException&)
    {
        return FALSE;
    }
}

BOOL COptionTreeItemComboBox::SelectFirstWithValue(INT64 value)
{
    for (int index = 0; index < GetCount(); ++index)
    {
        if (static_cast<INT64>(GetItemData(index)) == value)
        {
            SetCurSel(index);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL COptionTreeItemComboBox::WriteSelectedValue()
{
    const int selected = GetCurSel();
    if (selected == CB_ERR || !m_pNode)
        return TRUE;
    const INT64 value = static_cast<INT64>(GetItemData(selected));
    return WriteOrShowNodeValue([&] {
        if (!COptionTreeNodeAccess::IsWritable(m_pNode))
            return false;
        m_pNode->SetIntValue(value, COptionTreeNodeAccess::kWriteVerify);
        return true;
    });
}

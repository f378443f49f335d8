/*
 * Keeps a copy of a string node's text, and PaintValue hands that copy to the drawing code.
 * Construction and changes of a readable node both lead to RefreshFromNode, which replaces the
 * copy and repaints the row only when a read succeeds with a different text.
 */
#include "COptionTreeItemStatic.h"

#include "COptionTree.h"
#include "COptionTreeNodeAccess.h"
#include "COptionTreeValueText.h"

COptionTreeItemStatic::COptionTreeItemStatic(GenApi::CPointer<GenApi::IString> pNode) : m_nOptions(0), m_pNode(pNode)
{
    // Called in the body, once the members are set: BindNode at once runs RefreshFromNode, which
    // uses m_pNode and m_strValue.
    BindNode(m_pNode);
}

COptionTreeItemStatic::~COptionTreeItemStatic() = default;

CString COptionTreeItemStatic::GetValueText() const
{
    return m_strValue;
}

UINT COptionTreeItemStatic::GetOptions() const
{
    return m_nOptions;
}

BOOL COptionTreeItemStatic::CreateItem(UINT options)
{
    if (!m_pOwnerTree)
        return FALSE;
    m_nOptions = options;
    return TRUE;
}

void COptionTreeItemStatic::RefreshFromNode()
{
    CString text;
    // After a failed read the row keeps its last text instead of going blank.
    if (!ReadNodeText(text) || text == m_strValue)
        return;
    m_strValue = text;
    RepaintRow();
}

void COptionTreeItemStatic::OnNodeChanged(GenApi::INode* pNode)
{
    RefreshIfReadable(pNode);
}

void COptionTreeItemStatic::PaintValue(CDC* pDC, const RECT* pRect)
{
    if (!m_pOwnerTree)
        return;
    COptionTreeValueText::Draw(pDC, pRect, m_strValue, *this, *m_pOwnerTree, COptionTree::GetNormalFont());
}

// FALSE, and the text untouched, when there is no node, it is not readable or a read raises.
BOOL COptionTreeItemStatic::ReadNodeText(CString& text) const
{
    if (!m_pNode)
        return FALSE;
    try
    {
        // Inside the try block because the access test can raise as well as the read.
        if (!COptionTreeNodeAccess::IsReadable(m_pNode))
            return FALSE;
        const GenICam::gcstring value =
            m_pNode->GetValue(COptionTreeNodeAccess::kReadVerify, COptionTreeNodeAccess::kReadIgnoreCache);
        text = CString(value.c_str());  // the calling thread's ANSI code page
        return TRUE;
    }
    catch (const GenICam::GenericException&)
    {
        return FALSE;
    }
}

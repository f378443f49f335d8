/*
 * Fixes the tree's size and margin option and gives it an expanded category row, painted and with
 * its messages pumped before other rows are inserted.
 */
#include "CItemTestHost.h"

CItemTestHost::CItemTestHost()
    : CTreeTestHost(kWidth, kHeight, CRect(0, 0, kTreeWidth, kTreeHeight), OTO_SHADEDMARGIN), m_pCategory(nullptr)
{
    m_pCategory = Tree().InsertItem(new COptionTreeItem());
    m_pCategory->SetLabel(_T("Category"));
    m_pCategory->SetExpanded(TRUE);
    Repaint();
    PumpMessages();
}

void CItemTestHost::ClickCategoryLabel()
{
    constexpr int kLabelX = 40;  // left of the default splitter
    // The category is the first row, so with nothing scrolled its middle is half a row down.
    Click(kLabelX, COptionTreeItem::kDefaultRowHeight / 2);
}

COptionTreeItem* CItemTestHost::Category() const
{
    return m_pCategory;
}

/*
 * Paints an item's value text in a colour chosen from the item's and tree's state, then restores
 * the device context.
 */
#include "COptionTreeValueText.h"

#include "CDCStateGuard.h"
#include "COptionTree.h"
#include "COptionTreeItem.h"

void COptionTreeValueText::Draw(CDC* pDC, const RECT* pRect, const CString& text, const COptionTreeItem& item,
                                const COptionTree& tree, CFont* pFont, UINT format)
{
    if (!pDC || !pRect)
        return;
    // Stands before the first change to the context, so the state it saves is still the caller's.
    CDCStateGuard restore(pDC->GetSafeHdc());
    if (pFont)
        pDC->SelectObject(pFont);
    pDC->SetTextColor(TextColor(item, tree));
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetBkColor(item.GetValueBkColor());
    CRect textRect(*pRect);
    pDC->DrawText(text, &textRect, format);
}

COLORREF COptionTreeValueText::TextColor(const COptionTreeItem& item, const COptionTree& tree)
{
    // Either condition is enough: an editable item in a disabled tree also loses its own colour.
    if (item.IsReadOnly() || !tree.IsWindowEnabled())
        return ::GetSysColor(COLOR_GRAYTEXT);
    return item.GetValueTextColor();
}

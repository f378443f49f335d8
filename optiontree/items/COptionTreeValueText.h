#pragma once

#include <afxwin.h>

class COptionTree;
class COptionTreeItem;

// How an item editor draws its value as text into its row: grey when the item is read-only or the tree is
// disabled, transparent over the value background, the device context left as it was found.
class COptionTreeValueText
{
public:
    static constexpr UINT kDefaultFormat = DT_SINGLELINE | DT_VCENTER;

    COptionTreeValueText() = delete;

// Operations
    // The caller picks the font; the rectangle is copied, since DrawText may write to it.
    static void Draw(CDC* pDC, const RECT* pRect, const CString& text, const COptionTreeItem& item,
                     const COptionTree& tree, CFont* pFont, UINT format = kDefaultFormat);

// Implementation
private:
    static COLORREF TextColor(const COptionTreeItem& item, const COptionTree& tree);
};

#pragma once

#include "CEditItemFixture.h"
#include "COptionTreeItemComboBox.h"

#include <vector>

// The edit rows' node map and host with enumerations added, and the ways a user drives a drop-down list row:
// a click on its value column opens it, a click on the combo box drops its list, a click on an entry of the
// dropped list or an arrow key on the closed list chooses.
class CComboBoxItemFixture : public CEditItemFixture
{
public:
    // PixelFormat: "Mono 8" 1, "Mono 12" 2, "RGB 8" 3, value 1.
    static constexpr int64_t kMono8 = 1;
    static constexpr int64_t kMono12 = 2;
    static constexpr int64_t kRgb8 = 3;

protected:
    void SetUp() override;

    COptionTreeItemComboBox* AddComboBox(const char* node = "PixelFormat");
    // Inserts the item under the host's category and makes its list window.
    template <class T>
    T* AdoptComboBox(T* item)
    {
        m_host->Insert(item);
        item->CreateItem(0);
        m_host->Repaint();
        return item;
    }
    GenApi::CEnumerationPtr EnumerationNode(const char* node) const;

    // A click on the middle of the row's value column, as the row window receives it.
    void ClickValue(const COptionTreeItemComboBox* item);
    // Opens the row by a click, drops its list and clicks the entry, all as messages.
    void ChooseByMouse(COptionTreeItemComboBox* item, int index);
    // Opens the row by a click and presses the arrow key on the closed list.
    void ChooseByKey(COptionTreeItemComboBox* item, UINT key);
    CString ShownText(const COptionTreeItemComboBox* item) const;
    std::vector<CString> Entries(const COptionTreeItemComboBox* item) const;
    bool IsShown(const COptionTreeItemComboBox* item) const;
    // The combo box's rectangle in row-window coordinates, and the rectangle its list drops into.
    CRect ListRect(const COptionTreeItemComboBox* item) const;
    CRect DroppedRect(const COptionTreeItemComboBox* item) const;
    int EnumWrites(const char* node) const;
    int Commits(const COptionTreeItem* item) const;
};

#pragma once

#include "CItemTestHost.h"
#include "COptionTreeItemCheckBox.h"
#include "CPixelCanvas.h"
#include "TestInput.h"

#include <GenApi/MemoryNodeMap.h>
#include <gtest/gtest.h>

#include <memory>

// A node map with the booleans that the check-box rows are bound to, a shown host with a tree, the ways a user
// reaches a check-box row (presses on the row window, releases on whatever window lies under the pointer) and
// the pictures a check box should give, drawn here from the design rather than by the code under test.
class CCheckBoxFixture : public ::testing::Test
{
protected:
    static constexpr UINT kBoxAndText = COptionTreeItemCheckBox::kOptionBox | COptionTreeItemCheckBox::kOptionStateText;
    // How the design sets the state text beside the box.
    static constexpr UINT kStateTextFormat = DT_SINGLELINE | DT_VCENTER;

    void SetUp() override;
    void TearDown() override;

    // Under the host's category, with its hidden check window made.
    COptionTreeItemCheckBox* AddCheckBox(const char* node, UINT options = kBoxAndText);
    template <class T>
    T* Adopt(T* item, UINT options = kBoxAndText)
    {
        m_host->Insert(item);
        item->CreateItem(0, options);
        m_host->Repaint();
        return item;
    }

    // The row's value rectangle in row-window coordinates: where its hidden check window lies.
    CRect ValueRect(const COptionTreeItemCheckBox* item) const;
    // Offsets are from the value rectangle's top left corner.
    void PressValue(const COptionTreeItemCheckBox* item, CPoint offset);
    // As the system delivers a release: to the shown window under the point, in its client coordinates.
    void ReleaseAt(CPoint rowWindowPoint);
    void ReleaseValue(const COptionTreeItemCheckBox* item, CPoint offset);
    // A user's click at the middle of the box: the press opens the window, the release toggles.
    void ClickBox(const COptionTreeItemCheckBox* item);
    bool IsOpen(const COptionTreeItemCheckBox* item) const;
    int Commits(const COptionTreeItem* item) const;
    int Writes(const char* node) const;

// Pictures
    static void DrawBox(CDC* pDC, int left, int top, UINT state);
    static CString StateText(bool checked);

    GenApi::CMemoryNodeMap m_map;
    std::unique_ptr<CItemTestHost> m_host;
};

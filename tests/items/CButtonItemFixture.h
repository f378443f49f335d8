#pragma once

#include "CItemTestHost.h"
#include "CPixelCanvas.h"
#include "TestInput.h"
#include "COptionTreeItemButton.h"

#include <GenApi/MemoryNodeMap.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// A node map with the commands that the button rows are bound to, a shown host with a tree, and the ways a
// user reaches a button row: a click on its label selects it, presses and releases on its window, and a real
// click that the system routes to whichever window lies under the pointer.
class CButtonItemFixture : public ::testing::Test
{
protected:
    // Readable, so that the caption is read; the first row under the host's category.
    static constexpr const char* kStart = "Start";
    // Not available: GenApi refuses its execution.
    static constexpr const char* kLocked = "Locked";
    // Write-only, as many cameras declare their commands.
    static constexpr const char* kWriteOnly = "WriteOnly";

    void SetUp() override;
    void TearDown() override;

    // Under the host's category, with its window made. No name: an item without a node.
    COptionTreeItemButton* AddButton(const char* node = kStart);
    template <class T>
    T* Adopt(T* item)
    {
        m_host->Insert(item);
        item->CreateItem(0, 0);
        m_host->Repaint();
        return item;
    }

    // Where the tree placed the button's window, in row-window coordinates: the value rectangle less 2
    // pixels on the right.
    CRect FaceRect(const COptionTreeItemButton* item) const;
    // A click on the row's label, as the row window receives it: the row becomes selected.
    void ClickLabel(const COptionTreeItemButton* item);
    // A click of the mouse at the middle of the row's value column, through the system's input queue; the
    // messages are dispatched until the condition holds (or a second has passed).
    void RealClickOnValue(const COptionTreeItemButton* item, const std::function<bool()>& done);
    // Client coordinates of the button window.
    static void Press(COptionTreeItemButton* item, POINT point);
    static void DoubleClick(COptionTreeItemButton* item, POINT point);
    static void Release(COptionTreeItemButton* item, POINT point);
    static POINT Centre(const COptionTreeItemButton* item);

    int Executions(const char* node) const;

    GenApi::CMemoryNodeMap m_map;
    std::unique_ptr<CItemTestHost> m_host;
};

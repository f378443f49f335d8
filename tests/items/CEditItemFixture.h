#pragma once

#include "CItemTestHost.h"
#include "TestInput.h"
#include "COptionTreeItemEdit.h"

#include <GenApi/MemoryNodeMap.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

// Lets failures show texts rather than addresses.
inline void PrintTo(const CString& text, std::ostream* stream)
{
    *stream << ::testing::PrintToString(std::wstring(text.GetString()));
}

// A node map with the integers that the edit rows are bound to, a shown host with a tree, and the ways a user
// drives an edit row: a click on its value column, keys and focus moves.
class CEditItemFixture : public ::testing::Test
{
protected:
    static constexpr int64_t kWidthStart = 640;
    static constexpr int64_t kWidthMax = 1000;
    static constexpr UINT kDigitsOnly = COptionTreeItemEditField::kOptionDigitsOnly;

    void SetUp() override;
    void TearDown() override;

    COptionTreeItemEdit* AddEdit(const char* node = "Width", UINT options = kDigitsOnly, DWORD extraStyle = 0);
    // Inserts the item under the host's category and makes its editor window.
    template <class T>
    T* Adopt(T* item, UINT options = kDigitsOnly, DWORD extraStyle = 0)
    {
        m_host->Insert(item);
        item->CreateItem(options, extraStyle);
        m_host->Repaint();
        return item;
    }

    // Where the row's value column lies in the row window: the hidden editor lies over it.
    CRect ValueRect(const COptionTreeItemEditField* item) const;
    // A click on the middle of the row's value column, as the row window receives it.
    void ClickValue(COptionTreeItemEditField* item);
    void Commit(COptionTreeItemEditField* item, const wchar_t* text);
    CString TextOf(const COptionTreeItemEditField* item) const;
    bool IsShown(const COptionTreeItemEditField* item) const;
    int Writes(const char* node) const;
    int64_t ValueOf(const char* node) const;

    GenApi::CMemoryNodeMap m_map;
    std::unique_ptr<CItemTestHost> m_host;
};

#pragma once

#include "CEditItemFixture.h"

#include <functional>
#include <vector>

// The edit rows' fixture with a node for every other kind of editor beside its integers, and for each kind: its
// row made under the host's category, what a user does to have it write, and a change of its node that the row
// reads again.
class CEveryKindFixture : public CEditItemFixture
{
protected:
    struct CKind
    {
        const char* name;
        const char* node;
        std::function<COptionTreeItem*(CEveryKindFixture& fixture)> add;
        // Nothing for the read-only text row, which never writes.
        std::function<void(CEveryKindFixture& fixture, COptionTreeItem* row)> write;
        // Another value at each step.
        std::function<void(GenApi::CMemoryNodeMap& map, int step)> change;
    };

    static const std::vector<CKind>& Kinds();

    void SetUp() override;

    // Under the host's category, its window made with the arguments.
    template <class T, class... TArguments>
    T* AddRow(T* row, TArguments... arguments)
    {
        m_host->Insert(row);
        row->CreateItem(arguments...);
        m_host->Repaint();
        return row;
    }
};

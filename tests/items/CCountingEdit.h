#pragma once

#include "COptionTreeItemEdit.h"

#include <atomic>

// An integer edit row that counts the node changes delivered to it and notes the thread they ran on. The
// counters are static, so that they still tell after the row is deleted whether anything reached it.
class CCountingEdit : public COptionTreeItemEdit
{
public:
    explicit CCountingEdit(GenApi::CPointer<GenApi::IInteger> pNode);

    static void ResetCounters();
    static int GetChanges();
    static DWORD GetLastThread();

// COptionTreeNodeItem
    void OnNodeChanged(GenApi::INode* pNode) override;

private:
    static std::atomic<int> s_changes;
    static std::atomic<DWORD> s_lastThread;
};

/*
 * Records each node change and its thread in static atomics, then lets the edit row handle it as
 * usual.
 */
#include "CCountingEdit.h"

std::atomic<int> CCountingEdit::s_changes{0};
std::atomic<DWORD> CCountingEdit::s_lastThread{0};

CCountingEdit::CCountingEdit(GenApi::CPointer<GenApi::IInteger> pNode) : COptionTreeItemEdit(pNode)
{
}

void CCountingEdit::ResetCounters()
{
    s_changes = 0;
    s_lastThread = 0;
}

int CCountingEdit::GetChanges()
{
    return s_changes;
}

DWORD CCountingEdit::GetLastThread()
{
    return s_lastThread;
}

void CCountingEdit::OnNodeChanged(GenApi::INode* pNode)
{
    // Recorded before the base handler runs, so the change counts even if that handler throws.
    ++s_changes;
    s_lastThread = ::GetCurrentThreadId();
    COptionTreeItemEdit::OnNodeChanged(pNode);
}

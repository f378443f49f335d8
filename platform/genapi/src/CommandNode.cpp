/*
 * Executes a command as a write without a value: inside one change the call is recorded, write
 * access is checked and the node is reported as written.
 */
#include "CommandNode.h"

#include "ChangeScope.h"
#include "NodeMapCore.h"
#include "ValueCheck.h"

namespace GenApi
{

CCommandNode::CCommandNode(CNodeMapCore& core, const std::string& name) : CMemoryNode(core, name, name, WO)
{
}

void CCommandNode::Execute(bool Verify)
{
    CChangeScope change(Core());
    Enter(ENodeOperation::Execute, WriteCall(Verify));
    CValueCheck::Writable(*this);
    Core().Written(*this);
    change.Complete();
}

std::string CCommandNode::Text() const
{
    return std::string();
}

}  // namespace GenApi

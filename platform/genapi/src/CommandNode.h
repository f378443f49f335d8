#pragma once

#include "MemoryNode.h"

namespace GenApi
{

class CCommandNode : public CMemoryNode, public virtual ICommand
{
public:
    CCommandNode(CNodeMapCore& core, const std::string& name);

// ICommand
    // Runs the command's write actions, which stand for what the command does.
    void Execute(bool Verify) override;

protected:
    std::string Text() const override;
};

}  // namespace GenApi

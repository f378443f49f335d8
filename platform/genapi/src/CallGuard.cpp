#include "CallGuard.h"

#include "NodeMapCore.h"

namespace GenApi
{

CCallGuard::CCallGuard(CNodeMapCore& core, const std::string& name, ENodeOperation operation)
    : m_Lock(core.Mutex())
{
    core.Faults().Enter(name, operation);
}

}  // namespace GenApi

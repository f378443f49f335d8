/*
 * Takes the lock before recording the call; the lock then lasts as long as the guard object.
 */
#include "CallGuard.h"

#include "NodeMapCore.h"

namespace GenApi
{

CCallGuard::CCallGuard(CNodeMapCore& core, const std::string& name, ENodeOperation operation,
                       const SNodeCall& call)
    : m_Lock(core.Mutex())
{
    core.Enter(name, operation, call);
}

}  // namespace GenApi

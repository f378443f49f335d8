/*
 * Gives each thread its own state, zeroed before first use.
 */
#include "ThreadState.h"

namespace kdmfc
{
ThreadState& GetThreadState()
{
    static thread_local ThreadState s_state = {};
    return s_state;
}
}

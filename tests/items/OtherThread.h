#pragma once

#include "CItemTestHost.h"

#include <chrono>
#include <functional>
#include <future>

// Runs work on a thread of its own, as a host or the camera software changes a node, and waits for it without
// pumping this thread's messages. FALSE when the work could not finish alone; it is then let go by pumping, so
// that the test fails rather than hangs.
inline bool RunOnOtherThread(const std::function<void()>& work)
{
    auto worker = std::async(std::launch::async, work);
    const bool finishedAlone = worker.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    while (worker.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        CItemTestHost::PumpMessages();
    return finishedAlone;
}

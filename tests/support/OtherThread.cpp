#include "OtherThread.h"

#include "MessagePump.h"

#include <chrono>
#include <future>

bool RunOnOtherThread(const std::function<void()>& work)
{
    auto worker = std::async(std::launch::async, work);
    const bool finishedAlone = worker.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    while (worker.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        PumpMessages();
    return finishedAlone;
}

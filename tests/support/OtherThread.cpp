/*
 * Both functions run work on a second thread; they differ in when the caller pumps and whether it
 * may leave the worker running.
 */
#include "OtherThread.h"

#include "MessagePump.h"

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

bool RunOnOtherThread(const std::function<void()>& work)
{
    auto worker = std::async(std::launch::async, work);
    const bool finishedAlone = worker.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
    // Work blocked in a SendMessage to this thread's window goes on only once this thread pumps;
    // the result stays false even though it then ends.
    while (worker.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        PumpMessages();
    return finishedAlone;
}

bool RunOnWorkerPumping(const std::function<void()>& work, DWORD timeoutMilliseconds)
{
    // Shared with the worker, which may outlive this call.
    const auto done = std::make_shared<std::atomic<bool>>(false);
    std::thread worker([work, done] {
        work();
        *done = true;
    });
    const bool finished = PumpMessagesUntil([&done] { return done->load(); }, timeoutMilliseconds);
    // Destroying a joinable std::thread terminates the process, so it is joined or detached.
    if (finished)
        worker.join();
    else
        worker.detach();
    return finished;
}

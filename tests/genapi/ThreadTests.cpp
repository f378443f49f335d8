/*
 * Checks how a node map behaves when a thread other than the test's own writes to it. Writing
 * Width runs a callback that stores twice its value in PayloadSize, so one write makes two changes
 * to follow. One test records which thread the change callbacks run on, the other holds the map's
 * lock while a write waits for it. Both join their thread before reading its final results.
 */
#include "CallbackRecorder.h"

#include <GenApi/MemoryNodeMap.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace GenApi;

namespace
{
const auto kBlockedWait = std::chrono::milliseconds(200);

class ThreadTest : public ::testing::Test
{
protected:
    ThreadTest()
    {
        map.AddInteger("Width").Value(640);
        map.AddInteger("PayloadSize").AccessMode(RO);
        map.OnWrite("Width", [](CMemoryNodeMap& m) { m.SetInteger("PayloadSize", m.GetInteger("Width") * 2); });
    }

    CMemoryNodeMap map;
};
}  // namespace

TEST_F(ThreadTest, WriteFromAnotherThreadRunsTheCallbacksOnThatThread)
{
    CCallbackRecorder recorder(map);
    recorder.Watch({"Width", "PayloadSize"});
    std::thread::id writer;
    std::thread thread([&] {
        writer = std::this_thread::get_id();
        CIntegerPtr(map.GetNode("Width"))->SetValue(320);
    });
    thread.join();

    // The written node is recorded before the one its callback writes: 320 first, then 320 * 2 =
    // 640.
    EXPECT_EQ(recorder.changes, (std::vector<std::string>{"Width=320", "PayloadSize=640"}));
    ASSERT_EQ(recorder.threads.size(), 2u);
    EXPECT_EQ(recorder.threads[0], writer);
    EXPECT_EQ(recorder.threads[1], writer);
    EXPECT_NE(writer, std::this_thread::get_id());
}

TEST_F(ThreadTest, HeldLockKeepsAnotherThreadsWriteWaitingUntilReleased)
{
    std::atomic<bool> written(false);
    // Taken before the thread starts, so the write cannot get in first.
    map.Lock();
    std::thread thread([&] {
        CIntegerPtr(map.GetNode("Width"))->SetValue(320);
        written = true;
    });
    std::this_thread::sleep_for(kBlockedWait);
    EXPECT_FALSE(written);
    EXPECT_EQ(map.GetInteger("Width"), 640);  // the lock is recursive for its holder
    map.Unlock();
    thread.join();
    EXPECT_TRUE(written);
    // The starting width of 640 would have given 1280, so 640 here can only follow from the write
    // of 320.
    EXPECT_EQ(map.GetInteger("PayloadSize"), 640);
}

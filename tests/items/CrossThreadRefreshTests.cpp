#include "CEditItemFixture.h"
#include "COptionTreeRefreshMarshaller.h"
#include "OtherThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <memory>

namespace
{
class CrossThreadRefresh : public CEditItemFixture
{
protected:
    static size_t Pending() { return COptionTreeRefreshMarshaller::GetPendingCount(); }

    // Runs the work on a thread of its own while this thread pumps its messages, as a user-interface thread
    // does during a burst of camera changes; notes the most refreshes ever pending that this thread saw.
    size_t RunOnWorkerWhilePumping(const std::function<void()>& work)
    {
        auto worker = std::async(std::launch::async, work);
        size_t mostPending = 0;
        while (worker.wait_for(std::chrono::milliseconds(1)) != std::future_status::ready)
        {
            mostPending = std::max(mostPending, Pending());
            PumpMessages();
        }
        worker.get();
        return mostPending;
    }

    // Pumps until the row shows the text or a generous bound passes (the bound only keeps a broken build
    // from hanging; nothing is measured).
    void PumpUntilShown(const COptionTreeItemEdit* item, const CString& text)
    {
        constexpr DWORD kBoundMs = 5000;
        PumpMessagesUntil([&] { return TextOf(item) == text; }, kBoundMs);
    }

    // What a host's message loop does that throws away the application messages it does not know.
    static int DropApplicationMessages()
    {
        constexpr UINT kLastApplicationMessage = 0xBFFF;
        int dropped = 0;
        MSG message;
        while (::PeekMessageW(&message, nullptr, WM_APP, kLastApplicationMessage, PM_REMOVE))
            ++dropped;
        return dropped;
    }

    void ExpectScreenMatchesAFullPaint()
    {
        const std::unique_ptr<CPixelCanvas> shown = m_host->ShownRows();
        EXPECT_TRUE(shown->HasSamePixels(*m_host->RepaintedRows()));
    }
};
}  // namespace

TEST_F(CrossThreadRefresh, BurstFromAWorkerNeverQueuesMoreRefreshesThanRowsAndEndsOnTheLastValues)
{
    constexpr int kWrites = 100000;
    constexpr size_t kRows = 3;
    COptionTreeItemEdit* width = AddEdit("Width");
    COptionTreeItemEdit* offset = AddEdit("Offset");
    COptionTreeItemEdit* binning = AddEdit("Binning");
    GenApi::CIntegerPtr widthNode(m_map.GetNode("Width"));
    GenApi::CIntegerPtr offsetNode(m_map.GetNode("Offset"));
    std::atomic<size_t> mostPendingAtWriter(0);

    const size_t mostPendingAtWindowThread = RunOnWorkerWhilePumping([&] {
        for (int write = 0; write < kWrites; ++write)
        {
            GenApi::CIntegerPtr node = write % 2 == 0 ? widthNode : offsetNode;
            node->SetValue(write % kWidthMax);
            mostPendingAtWriter = std::max(mostPendingAtWriter.load(), Pending());
        }
    });
    PumpMessages();

    EXPECT_LE(mostPendingAtWriter.load(), kRows);
    EXPECT_GE(mostPendingAtWriter.load(), 1u);
    EXPECT_LE(mostPendingAtWindowThread, kRows);
    EXPECT_EQ(Pending(), 0u);
    EXPECT_EQ(TextOf(width), CString(_T("998")));   // write 99998
    EXPECT_EQ(TextOf(offset), CString(_T("999")));  // write 99999
    EXPECT_EQ(TextOf(binning), CString(_T("1")));
    ExpectScreenMatchesAFullPaint();
}

TEST_F(CrossThreadRefresh, ChangesAfterTheFirstFoldIntoTheRefreshThatWaits)
{
    COptionTreeItemEdit* item = AddEdit();
    GenApi::CIntegerPtr width(m_map.GetNode("Width"));

    ASSERT_TRUE(RunOnOtherThread([width] {
        width->SetValue(1);
        width->SetValue(2);
        width->SetValue(3);
    }));

    EXPECT_EQ(Pending(), 1u);
    EXPECT_EQ(TextOf(item), CString(_T("640")));  // nothing touched the row from the worker
    m_map.ResetCallCounts();
    PumpMessages();
    EXPECT_EQ(m_map.GetCallCount("Width", GenApi::ENodeOperation::GetValue), 1);  // one refresh for three changes
    EXPECT_EQ(TextOf(item), CString(_T("3")));
    EXPECT_EQ(Pending(), 0u);
}

TEST_F(CrossThreadRefresh, ChangeWhoseMessageAHostLoopDroppedIsStillShownAndLaterOnesComePromptly)
{
    COptionTreeItemEdit* item = AddEdit();
    GenApi::CIntegerPtr width(m_map.GetNode("Width"));
    ASSERT_TRUE(RunOnOtherThread([width] { width->SetValue(111); }));

    ASSERT_GE(DropApplicationMessages(), 1);
    PumpUntilShown(item, _T("111"));

    EXPECT_EQ(TextOf(item), CString(_T("111")));
    EXPECT_EQ(Pending(), 0u);
    ExpectScreenMatchesAFullPaint();
    // The lost message is not waited for any more: the next change is posted again and shown at the next pump.
    ASSERT_TRUE(RunOnOtherThread([width] { width->SetValue(222); }));
    PumpMessages();
    EXPECT_EQ(TextOf(item), CString(_T("222")));
}

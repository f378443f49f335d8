// The messages being dispatched: each thread keeps its own chain, innermost first, and a handler's return
// takes its message off the chain.

#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "MfcTestSupport.h"

namespace
{
const UINT kOuterMessage = WM_APP + 10;
const UINT kInnerMessage = WM_APP + 11;

struct CSeenMessage
{
    HWND hWnd;
    UINT message;

    bool operator==(const CSeenMessage& other) const { return hWnd == other.hWnd && message == other.message; }
};
typedef std::vector<CSeenMessage> Chain;

Chain DispatchedMessages()
{
    Chain seen;
    for (const MSG* pMsg = CWnd::GetEnclosingMessage(nullptr); pMsg != nullptr; pMsg = CWnd::GetEnclosingMessage(pMsg))
        seen.push_back({ pMsg->hwnd, pMsg->message });
    return seen;
}

// A message-only window of our own whose handler runs whatever the test gives it.
class CHandlerWnd : public CWnd
{
public:
    std::function<void()> m_onMessage;

    BOOL CreateMessageOnly()
    {
        return CreateEx(0, AfxRegisterWndClass(0), L"handler", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr);
    }

protected:
    LRESULT OnTestMessage(WPARAM, LPARAM)
    {
        if (m_onMessage)
            m_onMessage();
        return 0;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CHandlerWnd, CWnd)
    ON_MESSAGE(kOuterMessage, &CHandlerWnd::OnTestMessage)
    ON_MESSAGE(kInnerMessage, &CHandlerWnd::OnTestMessage)
END_MESSAGE_MAP()
}

TEST(DispatchedMessages, NestedHandlersSeeTheChainInnermostFirstAndReturnsUnwindIt)
{
    CHandlerWnd outer, inner;
    ASSERT_TRUE(outer.CreateMessageOnly());
    ASSERT_TRUE(inner.CreateMessageOnly());
    Chain seenInside, seenAfterInnerReturned;
    inner.m_onMessage = [&] { seenInside = DispatchedMessages(); };
    outer.m_onMessage = [&] {
        inner.SendMessage(kInnerMessage);
        seenAfterInnerReturned = DispatchedMessages();
    };

    outer.SendMessage(kOuterMessage);

    EXPECT_EQ(seenInside, (Chain{ { inner, kInnerMessage }, { outer, kOuterMessage } }));
    EXPECT_EQ(seenAfterInnerReturned, (Chain{ { outer, kOuterMessage } }));
    EXPECT_TRUE(DispatchedMessages().empty());
    EXPECT_EQ(nullptr, CWnd::GetCurrentMessage()->hwnd);
}

// A host may call in from a worker while its user-interface thread is inside a handler: neither thread may see
// the other's messages, or a handler's window destroyed on one thread would count as running on the other.
TEST(DispatchedMessages, EachThreadSeesOnlyItsOwnMessages)
{
    CHandlerWnd mainWindow;
    ASSERT_TRUE(mainWindow.CreateMessageOnly());
    Chain workerBefore, workerInside, workerAfter, mainAfterWorker;
    HWND workerCurrentBefore = reinterpret_cast<HWND>(1);
    HWND workerWindowHandle = nullptr;
    mainWindow.m_onMessage = [&] {
        std::thread worker([&] {
            workerCurrentBefore = CWnd::GetCurrentMessage()->hwnd;
            workerBefore = DispatchedMessages();
            CHandlerWnd workerWindow;
            workerWindow.CreateMessageOnly();
            workerWindowHandle = workerWindow;
            workerWindow.m_onMessage = [&] { workerInside = DispatchedMessages(); };
            workerWindow.SendMessage(kInnerMessage);
            workerAfter = DispatchedMessages();
            workerWindow.DestroyWindow();
        });
        worker.join();
        mainAfterWorker = DispatchedMessages();
    };

    mainWindow.SendMessage(kOuterMessage);

    EXPECT_EQ(nullptr, workerCurrentBefore);
    EXPECT_TRUE(workerBefore.empty());
    ASSERT_NE(nullptr, workerWindowHandle);
    EXPECT_EQ(workerInside, (Chain{ { workerWindowHandle, kInnerMessage } }));
    EXPECT_TRUE(workerAfter.empty());
    EXPECT_EQ(mainAfterWorker, (Chain{ { mainWindow, kOuterMessage } }));
}

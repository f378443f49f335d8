// Rebuilds asked for while code of the old tree is still on the stack wait for the message loop; the rows that
// code works on stay alive until it has returned.
#include "ConfigTestFixture.h"

#include <functional>

#include "CFunctionCallback.h"

using namespace GenApi;

namespace
{

class ReentrancyTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        map.AddCategory("Root").Features({"Width", "Height"});
        map.AddInteger("Width").Value(640);
        map.AddInteger("Height").Value(480).Visibility(Expert);
        otherMap.AddCategory("Root").Feature("Gain");
        otherMap.AddInteger("Gain");
        AttachAndShow(&device);
        source.SetDevice(&device);
        control->SetDeviceSource(&source);
        UpdateWindow(TreeWindow());
    }

    void TearDown() override { control.reset(); }

    // The host answers the commit of an edit by handing over another device, whose rebuild has to wait.
    void CommitAskingForAnotherDevice()
    {
        host.SetHandler([&](const NMOPTIONTREE& record) -> LRESULT {
            if (static_cast<int>(record.hdr.code) == OTN_ITEMCOMMITTED)
                source.GetCallback()->OnDeviceChanged(&otherDevice);
            return 0;
        });
        CommitEditorText(1, L"10");
        host.SetHandler(nullptr);
    }

    bool ShowsOtherDevice() const { return Rows() == std::vector<std::string>{"Other", "  Gain [edit]"}; }

    // The host's answer to a commit runs while the edit item that committed is on the stack; the rows it
    // works on must outlive that answer, and whatever the answer asked for follows from the message loop.
    void ExpectRowsOutliveTheCommitAnswer(const std::function<void()>& answer, const char* rowsAfter)
    {
        std::vector<std::string> rowsAfterAnswer;
        bool rowAliveAfterAnswer = false;
        host.SetHandler([&](const NMOPTIONTREE& record) -> LRESULT {
            if (static_cast<int>(record.hdr.code) != OTN_ITEMCOMMITTED)
                return 0;
            answer();
            rowsAfterAnswer = Rows();
            rowAliveAfterAnswer = control->GetTree().ContainsItem(record.item);
            return 0;
        });
        CommitEditorText(1, L"700");
        host.SetHandler(nullptr);

        EXPECT_TRUE(rowAliveAfterAnswer);
        ASSERT_FALSE(rowsAfterAnswer.empty());
        EXPECT_EQ("Cam", rowsAfterAnswer.front());
        EXPECT_EQ(700, map.GetInteger("Width"));
        EXPECT_TRUE(PumpMessagesUntil([&] { return Rows() == std::vector<std::string>{"Other", rowsAfter}; }));
    }

    COptionTreeItem* WidthRow() const { return const_cast<COptionTreeItem*>(FindRow(control->GetTree(), "Width")); }

    CMemoryNodeMap otherMap;
    Tesmar::CSimpleCameraDevice otherDevice{&otherMap, "Other"};
    CFakeDeviceSource source{log, "src", 1};
};

}  // namespace

TEST_F(ReentrancyTest, DeviceChangeFromTheCommitNotificationWaitsUntilTheEditorReturns)
{
    bool rowAliveAfterCallback = false;
    host.SetHandler([&](const NMOPTIONTREE& record) -> LRESULT {
        if (static_cast<int>(record.hdr.code) != OTN_ITEMCOMMITTED)
            return 0;
        source.GetCallback()->OnDeviceChanged(&otherDevice);
        rowAliveAfterCallback = control->GetTree().ContainsItem(record.item);
        return 0;
    });
    CommitEditorText(1, L"700");
    host.SetHandler(nullptr);

    EXPECT_TRUE(rowAliveAfterCallback);
    EXPECT_EQ(700, map.GetInteger("Width"));
    EXPECT_TRUE(PumpMessagesUntil([&] { return ShowsOtherDevice(); }));
}

TEST_F(ReentrancyTest, DeviceChangeFromANodeCallbackOfAnEditorWriteWaitsUntilTheEditorReturns)
{
    bool rowAliveAfterCallback = false;
    const COptionTreeItem* widthRow = WidthRow();
    INode* width = map.GetNode("Width");
    width->RegisterCallback(new CFunctionCallback(width, [&] {
        source.GetCallback()->OnDeviceChanged(&otherDevice);
        rowAliveAfterCallback = control->GetTree().ContainsItem(widthRow);
    }));
    CommitEditorText(1, L"320");

    EXPECT_TRUE(rowAliveAfterCallback);
    EXPECT_EQ(1, host.CountCode(OTN_ITEMCOMMITTED));
    EXPECT_TRUE(PumpMessagesUntil([&] { return ShowsOtherDevice(); }));
}

TEST_F(ReentrancyTest, DeviceChangeFromANodeCallbackOfAHostWriteRebuildsAtOnce)
{
    // No code of the tree is on the stack: the node map copes with callbacks that go during its own call.
    INode* width = map.GetNode("Width");
    width->RegisterCallback(new CFunctionCallback(width, [&] { source.GetCallback()->OnDeviceChanged(&otherDevice); }));
    dynamic_cast<IInteger*>(width)->SetValue(100);
    EXPECT_TRUE(ShowsOtherDevice());
}

// Detaching takes the tree window away while its edit control is still handling the Enter that committed.
TEST_F(ReentrancyTest, DetachAndNewDeviceFromTheCommitNotificationWaitUntilTheEditorReturns)
{
    ExpectRowsOutliveTheCommitAnswer(
        [&] {
            control->SetParentWindow(nullptr);
            control->SetDevice(&otherDevice);
        },
        "  Gain [edit, no window]");
}

TEST_F(ReentrancyTest, MoveToAnotherHostAndNewDeviceFromTheCommitNotificationWaitUntilTheEditorReturns)
{
    CTestHostWindow otherHost;
    ExpectRowsOutliveTheCommitAnswer(
        [&] {
            control->SetParentWindow(nullptr);
            control->SetParentWindow(otherHost.GetHwnd());
            control->SetDevice(&otherDevice);
        },
        "  Gain [edit]");
    EXPECT_EQ(otherHost.GetHwnd(), GetParent(TreeWindow()));
    control->SetParentWindow(nullptr);
}

TEST_F(ReentrancyTest, HostOperationsFromTheControlsOwnBuildNotificationsWaitForTheBuild)
{
    int calls = 0;
    host.SetHandler([&](const NMOPTIONTREE& record) -> LRESULT {
        if (static_cast<int>(record.hdr.code) == OTN_ITEMINSERTED && calls++ == 0)
            control->SetDevice(&otherDevice);
        return 0;
    });
    control->SetVisibility(Beginner);
    host.SetHandler(nullptr);
    // The build that was running finished on its own device...
    EXPECT_EQ((std::vector<std::string>{"Cam", "  Width [edit]"}), Rows());
    // ...and the one asked for from inside it follows from the message loop.
    EXPECT_TRUE(PumpMessagesUntil([&] { return ShowsOtherDevice(); }));
}

TEST_F(ReentrancyTest, AWaitingRebuildDoesNotRunInsideAMessageLoopBelowTheTree)
{
    bool rowAliveAfterPumping = false;
    host.SetHandler([&](const NMOPTIONTREE& record) -> LRESULT {
        if (static_cast<int>(record.hdr.code) != OTN_ITEMCOMMITTED)
            return 0;
        source.GetCallback()->OnDeviceChanged(&otherDevice);
        PumpMessagesFor(60);  // a host's modal loop while the editor waits for the answer
        rowAliveAfterPumping = control->GetTree().ContainsItem(record.item);
        return 0;
    });
    CommitEditorText(1, L"10");
    host.SetHandler(nullptr);
    EXPECT_TRUE(rowAliveAfterPumping);
    EXPECT_TRUE(PumpMessagesUntil([&] { return ShowsOtherDevice(); }));
}

TEST_F(ReentrancyTest, ALaterDirectRequestReplacesAWaitingOne)
{
    CommitAskingForAnotherDevice();
    // The host clears the tree before the waiting rebuild had its turn: the rebuild is dropped.
    source.GetCallback()->OnDeviceCleared();
    PumpMessagesFor(100);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(ReentrancyTest, AWaitingRebuildGoesWithTheControl)
{
    CommitAskingForAnotherDevice();
    control.reset();
    PumpMessagesFor(100);  // nothing left to run
    EXPECT_EQ(0, otherMap.GetCallCount("Gain", ENodeOperation::RegisterCallback));
}

// The walker's rows for command features: a button row each, with its texts and its hidden window.
#include "ConfigTestFixture.h"

#include "COptionTreeItemButton.h"

#include <functional>

using namespace GenApi;

namespace {

std::vector<const COptionTreeItemButton*> ButtonRows(const COptionTree& tree)
{
    std::vector<const COptionTreeItemButton*> buttons;
    for (const COptionTreeItem* row : AllRows(tree)) {
        if (const auto* button = dynamic_cast<const COptionTreeItemButton*>(row))
            buttons.push_back(button);
    }
    return buttons;
}

std::string WindowText(HWND window)
{
    wchar_t text[64] = {};
    GetWindowTextW(window, text, 64);
    return Narrow(text);
}

}  // namespace

TEST_F(ConfigTest, CommandFeaturesBecomeButtonRowsInWalkOrder)
{
    map.AddCategory("Root").Features({"Width", "Start", "Image", "Expert", "Absent", "Trigger"});
    map.AddInteger("Width");
    map.AddCommand("Start").DisplayName("Acquisition Start").ToolTip("Starts the acquisition.").AccessMode(RW);
    map.AddCategory("Image").Feature("Reset");
    map.AddCommand("Reset").AccessMode(RW);
    map.AddCommand("Expert").Visibility(Expert);
    map.AddCommand("Absent").AccessMode(NI);
    map.AddCommand("Trigger").AccessMode(NA);  // not available: a row all the same
    AttachAndShow(&device);

    EXPECT_EQ(Rows(), (std::vector<std::string>{"Cam", "  Width [edit]", "  Acquisition Start ~Starts the acquisition.",
                                                "  Image", "    Reset", "  Trigger"}));
    const std::vector<const COptionTreeItemButton*> buttons = ButtonRows(control->GetTree());
    ASSERT_EQ(buttons.size(), 3u);
    const char* const captions[] = {"Acquisition Start", "Reset", ""};  // Trigger cannot be read
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(captions[i]);
        const HWND window = buttons[i]->GetSafeHwnd();
        ASSERT_TRUE(IsWindow(window));  // made by its create operation
        EXPECT_FALSE(IsWindowVisible(window));
        EXPECT_EQ(GetParent(window), RowWindow());
        EXPECT_EQ(WindowText(window), captions[i]);
    }
    EXPECT_FALSE(IsChild(TreeWindow(), GetFocus())) << "no hidden button took the keyboard focus";
}

TEST_F(ConfigTest, ButtonRowExecutesItsCommandOnRelease)
{
    map.AddCategory("Root").Feature("Start");
    map.AddCommand("Start").AccessMode(RW);
    AttachAndShow(&device);
    const std::vector<const COptionTreeItemButton*> buttons = ButtonRows(control->GetTree());
    ASSERT_EQ(buttons.size(), 1u);
    const HWND window = buttons.front()->GetSafeHwnd();

    ClickValueOfRow(1);  // selects the row: the button shows over its value column
    ASSERT_TRUE(IsWindowVisible(window));
    ClickAt(window, POINT{5, 5});

    EXPECT_EQ(map.GetCallCount("Start", ENodeOperation::Execute), 1);
    EXPECT_EQ(host.CountCode(OTN_ITEMCOMMITTED), 0);
}

namespace {

// Runs host code from inside a change of its node, as a host's own node callback does.
struct CHostCallback
{
    std::function<void()> run;
    void OnNodeChanged(INode* /*node*/) { run(); }
};

}  // namespace

// A command that changes the device: the host answers its callback with another device, a detach or the
// control's release, while the button that executed it is still handling the release.
TEST_F(ConfigTest, HostAnsweringACommandsCallbackLeavesTheReleasingButtonAlive)
{
    map.AddCategory("Root").Feature("DeviceReset");
    map.AddCommand("DeviceReset").AccessMode(RW);
    CMemoryNodeMap otherMap;
    otherMap.AddCategory("Root").Feature("Gain");
    otherMap.AddInteger("Gain");
    Tesmar::CSimpleCameraDevice otherDevice{&otherMap, "Other"};
    struct Answer
    {
        const char* name;
        std::function<void()> run;
        std::vector<std::string> rowsAfter;  // once the messages have been dispatched; none: the control went
    };
    const Answer answers[] = {
        {"another device", [&] { control->SetDevice(&otherDevice); }, {"Other", "  Gain [edit]"}},
        {"detach", [&] { control->SetParentWindow(nullptr); }, {"Cam", "  DeviceReset"}},
        {"release", [&] { control.reset(); }, {}},
    };
    INode* reset = map.GetNode("DeviceReset");
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.name);
        if (!control)
            control = std::make_unique<CKdGenICamConfig>();
        AttachAndShow(&device);
        const COptionTreeItemButton* button = ButtonRows(control->GetTree()).front();
        bool rowAliveAfterAnswer = false;
        CHostCallback hostCallback{[&] {
            answer.run();
            rowAliveAfterAnswer = control && control->GetTree().ContainsItem(button);
        }};
        const CallbackHandleType handle = reset->RegisterCallback(
            make_MemberNodeCallback(reset, hostCallback, &CHostCallback::OnNodeChanged, cbPostInsideLock));
        map.ResetCallCounts();

        ClickValueOfRow(1);  // the button shows over the value column
        const HWND window = button->GetSafeHwnd();
        ClickAt(window, POINT{5, 5});
        reset->DeregisterCallback(handle);

        EXPECT_EQ(map.GetCallCount("DeviceReset", ENodeOperation::Execute), 1);
        if (answer.rowsAfter.empty()) {
            EXPECT_FALSE(control);
            continue;
        }
        EXPECT_TRUE(rowAliveAfterAnswer);  // a rebuild waits until the button has returned
        EXPECT_TRUE(PumpMessagesUntil([&] { return Rows() == answer.rowsAfter; }));
        control->SetParentWindow(nullptr);
        control->SetDevice(nullptr);
    }
}

// Boolean features in the control: the row the walker gives them and what a click on it does to the camera.
#include "ConfigTestFixture.h"

#include "COptionTreeItemCheckBox.h"

using namespace GenApi;

namespace {

class CheckBoxWalkerTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        map.AddCategory("Root").Features({"Width", "ReverseX", "ReverseY"});
        map.AddInteger("Width").Value(640);
        map.AddBoolean("ReverseX").Value(true).DisplayName("Reverse X").ToolTip("Mirrors the image");
        map.AddBoolean("ReverseY").Value(false);
    }

    const COptionTreeItemCheckBox* CheckBoxRow(const char* label) const
    {
        return dynamic_cast<const COptionTreeItemCheckBox*>(FindRow(control->GetTree(), label));
    }

    // A user's click on the box of a row counted from the top of the row window: the press reaches the row
    // window, the release the check window that the press opened.
    void ClickBoxOfRow(int visibleRow) const
    {
        const int boxX = COptionTree::kDefaultSplitterPos + COptionTreeItem::kValueIndent +
                         COptionTreeCheckButton::kBoxLeft + COptionTreeCheckButton::kBoxSize / 2;
        POINT point = {boxX, visibleRow * COptionTreeItem::kDefaultRowHeight + COptionTreeItem::kDefaultRowHeight / 2};
        SendMessageW(RowWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
        const HWND under = ChildWindowFromPointEx(RowWindow(), point, CWP_SKIPINVISIBLE);
        MapWindowPoints(RowWindow(), under, &point, 1);
        SendMessageW(under, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
    }
};

}  // namespace

TEST_F(CheckBoxWalkerTest, BooleanFeatureGetsACheckBoxRowWithBoxAndTextBoundToItsNode)
{
    AttachAndShow(&device);

    EXPECT_EQ((std::vector<std::string>{"Cam", "  Width [edit]", "  Reverse X ~Mirrors the image", "  ReverseY"}),
              Rows());
    const COptionTreeItemCheckBox* reverseX = CheckBoxRow("Reverse X");
    ASSERT_NE(nullptr, reverseX);
    EXPECT_EQ(RowWindow(), GetParent(*reverseX));
    EXPECT_FALSE(IsWindowVisible(*reverseX));
    EXPECT_TRUE(reverseX->HasOption(COptionTreeItemCheckBox::kOptionBox));
    EXPECT_TRUE(reverseX->HasOption(COptionTreeCheckButton::kOptionStateText));
    EXPECT_EQ(TRUE, reverseX->GetCheck());

    dynamic_cast<IBoolean*>(map.GetNode("ReverseX"))->SetValue(false);
    EXPECT_EQ(FALSE, reverseX->GetCheck());
}

TEST_F(CheckBoxWalkerTest, ClickOnABooleanRowWritesTheCamerasFeatureAtOnce)
{
    AttachAndShow(&device);

    ClickBoxOfRow(3);  // ReverseY, under the device row, Width and Reverse X

    EXPECT_TRUE(map.GetBoolean("ReverseY"));
    EXPECT_EQ(1, map.GetCallCount("ReverseY", ENodeOperation::SetValue));
    EXPECT_EQ(TRUE, CheckBoxRow("ReverseY")->GetCheck());
    EXPECT_TRUE(map.GetBoolean("ReverseX"));
}

TEST_F(CheckBoxWalkerTest, DeviceChangeFromTheCommitsOfTheFirstClickWaitsUntilTheTreeReturns)
{
    CMemoryNodeMap otherMap;
    otherMap.AddCategory("Root").Feature("Gain");
    otherMap.AddInteger("Gain");
    Tesmar::CSimpleCameraDevice otherDevice{&otherMap, "Other"};
    CFakeDeviceSource source{log, "src", 1};
    Attach();
    source.SetDevice(&device);
    control->SetDeviceSource(&source);
    UpdateWindow(TreeWindow());

    // The first click deselects every row, and each never-opened check-box row commits on the way.
    int commits = 0;
    host.SetHandler([&](const NMOPTIONTREE& record) -> LRESULT {
        if (static_cast<int>(record.hdr.code) == OTN_ITEMCOMMITTED && commits++ == 0)
            source.GetCallback()->OnDeviceChanged(&otherDevice);
        return 0;
    });
    ClickValueOfRow(1);
    host.SetHandler(nullptr);

    EXPECT_EQ(2, commits);
    EXPECT_TRUE(PumpMessagesUntil([&] { return Rows() == std::vector<std::string>{"Other", "  Gain [edit]"}; }));
    control.reset();  // before the source and the other camera go
}

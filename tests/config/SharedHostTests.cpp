// Two controls in one host window, side by side, as hosts show two cameras: each builds, paints, takes input
// and notifies the host, and either goes without taking the other or the host window with it.
#include "ConfigTestFixture.h"

#include <array>
#include <memory>

using namespace GenApi;

namespace
{

const int kRowHeight = COptionTreeItem::kDefaultRowHeight;
const int kHalfWidth = CTestHostWindow::kDefaultWidth / 2;
const int kLabelX = 60;
const int kValueX = COptionTree::kDefaultSplitterPos + 30;  // inside a half-width tree's value column

HWND RowWindowOf(CKdGenICamConfig& control)
{
    return GetDlgItem(TreeWindowOf(control), COptionTree::kListWindowId);
}

void ClickRow(CKdGenICamConfig& control, int x, int visibleRow)
{
    const HWND rows = RowWindowOf(control);
    UpdateWindow(rows);
    ClickAt(rows, POINT{x, visibleRow * kRowHeight + kRowHeight / 2});
}

void CommitText(CKdGenICamConfig& control, int visibleRow, const wchar_t* text)
{
    ClickRow(control, kValueX, visibleRow);
    const HWND editor = GetFocus();
    ASSERT_TRUE(IsChild(RowWindowOf(control), editor));
    SetWindowTextW(editor, text);
    SendKeyDown(editor, VK_RETURN);
}

COLORREF RowPixel(CKdGenICamConfig& control, int visibleRow)
{
    return PaintedPixel(RowWindowOf(control), kValueX, visibleRow * kRowHeight + kRowHeight / 2);
}

int LeftInHost(HWND window, HWND host)
{
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, host, reinterpret_cast<POINT*>(&rect), 2);
    return rect.left;
}

class SharedHostTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        map.AddCategory("Root").Feature("Width");
        map.AddInteger("Width").Value(640);
        otherMap.AddCategory("Root").Feature("Gain");
        otherMap.AddInteger("Gain").Value(1);
    }

    // The first control on the left half, the second on the right, each built from its own camera.
    void PlaceSideBySide(CKdGenICamConfig& left, CKdGenICamConfig& right)
    {
        ASSERT_EQ(S_OK, left.SetParentWindow(host.GetHwnd()));
        ASSERT_EQ(S_OK, right.SetParentWindow(host.GetHwnd()));
        left.SetWindowSize(kHalfWidth, CTestHostWindow::kDefaultHeight);
        MoveWindow(TreeWindowOf(right), kHalfWidth, 0, kHalfWidth, CTestHostWindow::kDefaultHeight, TRUE);
        ASSERT_EQ(S_OK, left.SetDevice(&device));
        ASSERT_EQ(S_OK, right.SetDevice(&otherDevice));
    }

    // The control takes a click and a commit, and the host hears of both from that control's tree.
    void ExpectTakesInputAndNotifies(CKdGenICamConfig& control, CMemoryNodeMap& nodes, const char* feature,
                                     const wchar_t* text, int64_t written)
    {
        host.ClearNotifications();
        ClickRow(control, kLabelX, 1);
        CommitText(control, 1, text);
        EXPECT_EQ(written, nodes.GetInteger(feature));
        const HWND tree = TreeWindowOf(control);
        ASSERT_FALSE(host.GetNotifications().empty());
        for (const CTestHostWindow::CNotification& notification : host.GetNotifications())
            EXPECT_EQ(tree, notification.from);
        EXPECT_EQ(1, host.CountCode(OTN_ITEMCOMMITTED));
        EXPECT_LE(1, host.CountCode(OTN_FOCUSCHANGED));
    }

    CMemoryNodeMap otherMap;
    Tesmar::CSimpleCameraDevice otherDevice{&otherMap, "Other"};
};

}  // namespace

TEST_F(SharedHostTest, TwoControlsInOneHostWindowEachBuildPaintTakeInputAndNotify)
{
    CKdGenICamConfig second;
    PlaceSideBySide(*control, second);

    const HWND firstTree = TreeWindowOf(*control);
    const HWND secondTree = TreeWindowOf(second);
    ASSERT_NE(nullptr, secondTree);
    EXPECT_NE(firstTree, secondTree);
    EXPECT_EQ(host.GetHwnd(), GetParent(secondTree));
    EXPECT_EQ(kHalfWidth, LeftInHost(secondTree, host.GetHwnd()));
    // Neither control claims the host window as its own window object.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(host.GetHwnd()));
    EXPECT_EQ((std::vector<std::string>{"Cam", "  Width [edit]"}), Rows());
    EXPECT_EQ((std::vector<std::string>{"Other", "  Gain [edit]"}), DumpRows(second.GetTree()));

    // Each paints its shaded device row over its own feature row.
    for (CKdGenICamConfig* shown : {control.get(), &second})
    {
        EXPECT_EQ(GetSysColor(COLOR_3DFACE), RowPixel(*shown, 0));
        EXPECT_EQ(GetSysColor(COLOR_WINDOW), RowPixel(*shown, 1));
    }

    ExpectTakesInputAndNotifies(second, otherMap, "Gain", L"12", 12);
    ExpectTakesInputAndNotifies(*control, map, "Width", L"700", 700);
    second.SetParentWindow(nullptr);
}

TEST_F(SharedHostTest, ReleasingEitherControlLeavesTheOtherAndTheHostWindowAlive)
{
    for (int going = 0; going < 2; ++going)
    {
        std::array<std::unique_ptr<CKdGenICamConfig>, 2> controls = {std::make_unique<CKdGenICamConfig>(),
                                                                      std::make_unique<CKdGenICamConfig>()};
        PlaceSideBySide(*controls[0], *controls[1]);
        const HWND goneTree = TreeWindowOf(*controls[going]);
        CKdGenICamConfig& staying = *controls[1 - going];
        const HWND stayingTree = TreeWindowOf(staying);

        controls[going].reset();

        EXPECT_FALSE(IsWindow(goneTree)) << going;
        EXPECT_TRUE(IsWindowVisible(host.GetHwnd())) << going;
        EXPECT_TRUE(IsWindowVisible(stayingTree)) << going;
        EXPECT_EQ(host.GetHwnd(), GetParent(stayingTree)) << going;
        if (going == 0)
            ExpectTakesInputAndNotifies(staying, otherMap, "Gain", L"3", 3);
        else
            ExpectTakesInputAndNotifies(staying, map, "Width", L"5", 5);
        staying.SetParentWindow(nullptr);
    }
}

// The host interface: attaching, sizing, devices, visibility, the feature filter, notifications and the
// lifetime of the host window.
#include "ConfigTestFixture.h"

using namespace GenApi;

namespace
{

// Root: Width (Beginner) and Height (Expert), straight under the device row.
void TwoFeatures(CMemoryNodeMap& map)
{
    // The Root category gives no row of its own: its tool tip turns up as the description of the
    // device row, hence "Cam ~root tip" in the tests. Height, being Expert, is missing from the
    // rows until the threshold is raised, so the tests count two rows at first and three at
    // Expert.
    map.AddCategory("Root").ToolTip("root tip").Features({"Width", "Height"});
    map.AddInteger("Width").Value(640);
    map.AddInteger("Height").Value(480).Visibility(Expert);
}

// Gives the rectangle in the parent's client coordinates, where it can be compared directly with
// the parent's client rectangle.
RECT WindowRectInParent(HWND window)
{
    RECT rect;
    GetWindowRect(window, &rect);
    MapWindowPoints(HWND_DESKTOP, GetParent(window), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

}  // namespace

TEST_F(ConfigTest, NewControlAnswersWithoutWindowOrDevice)
{
    EXPECT_EQ(0u, control->GetVisibility());
    // Starts from a value other than zero, so that the zero below shows the call has written to
    // it.
    DWORD window = 0xABCD;
    EXPECT_EQ(S_OK, control->GetTreeWindow(&window));
    EXPECT_EQ(0u, window);
    EXPECT_EQ(E_INVALIDARG, control->GetTreeWindow(nullptr));
    EXPECT_EQ(S_OK, control->SetWindowSize(100, 100));
    EXPECT_EQ(S_OK, control->Reserved());
    // A detach answers with all ones even when nothing was attached. The tests below see the same
    // answer from detaches that do their work, so it does not tell a failure from a success.
    EXPECT_EQ(kResultAllOnes, static_cast<DWORD>(control->SetParentWindow(nullptr)));
    EXPECT_EQ(S_OK, control->OnDeviceCleared());
    EXPECT_EQ(S_OK, control->OnDeviceChanged(nullptr));
    EXPECT_TRUE(Rows().empty());
}

TEST_F(ConfigTest, AttachCreatesTheTreeAsChildOverTheHostClientArea)
{
    Attach();
    const HWND tree = TreeWindow();
    EXPECT_EQ(host.GetHwnd(), GetParent(tree));
    EXPECT_EQ(static_cast<int>(CKdGenICamConfig::kTreeControlId), GetDlgCtrlID(tree));
    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(tree, GWL_STYLE));
    // Compares against the full set of four, since a test for nonzero would pass with any one of
    // them.
    EXPECT_EQ(static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN),
              style & (WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
    RECT hostClient, treeRect;
    GetClientRect(host.GetHwnd(), &hostClient);
    // The host's client rectangle starts at 0,0 and the tree's is mapped into the same
    // coordinates, so equality means that the tree covers the client area exactly.
    treeRect = WindowRectInParent(tree);
    EXPECT_TRUE(EqualRect(&hostClient, &treeRect));
    EXPECT_NE(nullptr, GetDlgItem(tree, COptionTree::kListWindowId));
    EXPECT_NE(nullptr, GetDlgItem(tree, COptionTree::kInfoPaneId));
}

// The description pane under the rows, the expand-box margin in the button-face colour, and the device row,
// the only top-level row, in its own shade.
TEST_F(ConfigTest, TreeShowsTheDescriptionPaneAndShadesTheMarginAndTheTopLevelRow)
{
    TwoFeatures(map);
    AttachAndShow(&device);
    const HWND pane = GetDlgItem(TreeWindow(), COptionTree::kInfoPaneId);
    ASSERT_TRUE(IsWindowVisible(pane));
    RECT treeClient;
    GetClientRect(TreeWindow(), &treeClient);
    const RECT paneRect = WindowRectInParent(pane);
    // The tree's client rectangle starts at 0, so its bottom is also its height. The pane has to
    // end there and be as high as its constant.
    EXPECT_EQ(treeClient.bottom, paneRect.bottom);
    EXPECT_EQ(COptionTree::kInfoPaneHeight, paneRect.bottom - paneRect.top);

    RECT rows;
    GetClientRect(RowWindow(), &rows);
    const int kRow = COptionTreeItem::kDefaultRowHeight;
    // Samples near the right edge, in the value column and away from the labels.
    const int kValueX = rows.right - 20;
    // Halfway across the margin and 10 pixels above the bottom of the window, which lies below the
    // two rows, so no row's own shade is sampled.
    const COLORREF marginBelowRows = WindowPixel(RowWindow(), COptionTreeItem::kMarginWidth / 2, rows.bottom - 10);
    // Row 0 is the device and row 1 the feature: the samples are taken half a row height and one
    // and a half row heights down.
    const COLORREF deviceRow = WindowPixel(RowWindow(), kValueX, kRow / 2);
    const COLORREF featureRow = WindowPixel(RowWindow(), kValueX, kRow + kRow / 2);
    // Under a colour scheme where the two are the same, the comparisons below could not tell a
    // shaded row from a plain one.
    ASSERT_NE(GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_WINDOW));
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), marginBelowRows);
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), deviceRow);
    EXPECT_EQ(GetSysColor(COLOR_WINDOW), featureRow);
}

TEST_F(ConfigTest, SecondAttachIsRefusedUntilADetach)
{
    CTestHostWindow otherHost;
    Attach();
    const HWND tree = TreeWindow();
    EXPECT_EQ(kResultAllOnes, static_cast<DWORD>(control->SetParentWindow(otherHost.GetHwnd())));
    EXPECT_EQ(tree, TreeWindow());
    EXPECT_EQ(host.GetHwnd(), GetParent(tree));

    // Detaching destroys the tree window but must leave the host's alone, as it belongs to the
    // host.
    EXPECT_EQ(kResultAllOnes, static_cast<DWORD>(control->SetParentWindow(nullptr)));
    EXPECT_FALSE(IsWindow(tree));
    EXPECT_EQ(nullptr, TreeWindow());
    EXPECT_TRUE(IsWindow(host.GetHwnd()));
    // No framework object may stay bound to the host's handle after the detach.
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(host.GetHwnd()));

    // Once detached, the control accepts a host other than its first.
    EXPECT_EQ(S_OK, control->SetParentWindow(otherHost.GetHwnd()));
    EXPECT_EQ(otherHost.GetHwnd(), GetParent(TreeWindow()));
}

TEST_F(ConfigTest, FailedTreeCreationKeepsTheWrapperAttachedUntilADetach)
{
    // A handle that names no window: the client rectangle reads as zeros and the tree cannot be created.
    const HWND noWindow = reinterpret_cast<HWND>(static_cast<LONG_PTR>(0x7FFE));
    ASSERT_FALSE(IsWindow(noWindow));
    // The attach reports success although no tree comes of it. The control counts as attached all
    // the same, so the real host is refused below until a detach has cleared that state.
    EXPECT_EQ(S_OK, control->SetParentWindow(noWindow));
    EXPECT_EQ(nullptr, TreeWindow());
    // Sizing without a tree window is harmless and still succeeds.
    EXPECT_EQ(S_OK, control->SetWindowSize(50, 50));
    EXPECT_EQ(kResultAllOnes, static_cast<DWORD>(control->SetParentWindow(host.GetHwnd())));
    EXPECT_EQ(kResultAllOnes, static_cast<DWORD>(control->SetParentWindow(nullptr)));
    EXPECT_EQ(S_OK, control->SetParentWindow(host.GetHwnd()));
    EXPECT_NE(nullptr, TreeWindow());
}

TEST_F(ConfigTest, SetWindowSizeResizesTheTreeInPlace)
{
    Attach();
    const RECT before = WindowRectInParent(TreeWindow());
    EXPECT_EQ(S_OK, control->SetWindowSize(200, 150));
    const RECT after = WindowRectInParent(TreeWindow());
    // The position must stay as it was, while width and height become the values passed: 200 by
    // 150.
    EXPECT_EQ(before.left, after.left);
    EXPECT_EQ(before.top, after.top);
    EXPECT_EQ(200, after.right - after.left);
    EXPECT_EQ(150, after.bottom - after.top);
}

TEST_F(ConfigTest, SetDeviceNoneClearsAndTheDeviceIsRememberedForSetVisibility)
{
    TwoFeatures(map);
    Attach();
    EXPECT_EQ(S_OK, control->SetDevice(&device));
    EXPECT_EQ((std::vector<std::string>{"Cam ~root tip", "  Width [edit]"}), Rows());
    // Clears the rows without forgetting the camera. SetVisibility is handed no device, so the
    // rows that come back below can come only from the remembered one.
    EXPECT_EQ(S_OK, control->SetDevice(nullptr));
    EXPECT_TRUE(Rows().empty());
    EXPECT_EQ(S_OK, control->SetVisibility(Beginner));
    EXPECT_EQ((std::vector<std::string>{"Cam ~root tip", "  Width [edit]"}), Rows());
}

TEST_F(ConfigTest, DeviceWithoutNodeMapOrRootLeavesTheTreeEmptyButIsRemembered)
{
    Tesmar::CSimpleCameraDevice noMap(nullptr, "No map");
    Attach();
    EXPECT_EQ(S_OK, control->SetDevice(&noMap));
    EXPECT_TRUE(Rows().empty());

    // The map now has a feature but no Root to start from, which leaves the tree as empty as
    // having no map at all.
    map.AddInteger("Width");
    EXPECT_EQ(S_OK, control->SetDevice(&device));
    EXPECT_TRUE(Rows().empty());
    map.AddCategory("Root").Feature("Width");
    // Builds again from the remembered device and finds the Root added since, so the node map is
    // read anew at a build.
    EXPECT_EQ(S_OK, control->SetVisibility(Beginner));
    EXPECT_EQ((std::vector<std::string>{"Cam", "  Width [edit]"}), Rows());
}

TEST_F(ConfigTest, SetVisibilityRebuildsAtOnceAndGetVisibilityGivesItBack)
{
    TwoFeatures(map);
    AttachAndShow(&device);
    EXPECT_EQ(S_OK, control->SetVisibility(Expert));
    EXPECT_EQ(static_cast<DWORD>(Expert), control->GetVisibility());
    EXPECT_EQ((std::vector<std::string>{"Cam ~root tip", "  Width [edit]", "  Height [edit]"}), Rows());
    // Stored unaltered, not tested.
    EXPECT_EQ(S_OK, control->SetVisibility(77));
    EXPECT_EQ(77u, control->GetVisibility());
}

TEST_F(ConfigTest, SetVisibilityWithoutDeviceOnlyStoresTheThreshold)
{
    Attach();
    // Drops whatever attaching may have sent, so that the empty list below speaks for
    // SetVisibility alone: with no device it neither clears nor builds.
    host.ClearNotifications();
    EXPECT_EQ(S_OK, control->SetVisibility(Guru));
    EXPECT_EQ(static_cast<DWORD>(Guru), control->GetVisibility());
    EXPECT_TRUE(host.GetNotifications().empty());
}

TEST_F(ConfigTest, FilterChangesTakeEffectAtTheNextBuild)
{
    TwoFeatures(map);
    // Brings Height down to the default threshold, so that the filter alone decides which rows
    // appear.
    map.SetVisibility("Height", Beginner);
    AttachAndShow(&device);
    const std::vector<std::string> unfiltered = Rows();
    EXPECT_EQ(S_OK, control->EnableFeatureFilter(TRUE));
    // The name differs in case from the feature's, and the build below still finds Height by it.
    EXPECT_EQ(S_OK, control->AddFeatureFilter(L"height"));
    // Neither switching the filter on nor adding a name touches the rows already built;
    // SetVisibility serves here to start the next build.
    EXPECT_EQ(unfiltered, Rows());
    control->SetVisibility(Beginner);
    EXPECT_EQ((std::vector<std::string>{"Cam ~root tip", "  Height [edit]"}), Rows());
    EXPECT_EQ(S_OK, control->ClearFeatureFilter());
    control->SetVisibility(Beginner);
    // Clearing empties the list of names but leaves the filter on. With no name to match, no
    // feature passes and just the device row is left.
    EXPECT_EQ((std::vector<std::string>{"Cam ~root tip"}), Rows());
}

TEST_F(ConfigTest, AddFeatureFilterRefusesNamesThatComeOutEmpty)
{
    control->EnableFeatureFilter(TRUE);
    ASSERT_EQ(S_OK, control->AddFeatureFilter(L"Width"));
    const LPCWSTR empties[] = {nullptr, L"", MAKEINTRESOURCEW(0x7FFF)};  // the last names no string
    for (LPCWSTR name : empties)
        EXPECT_EQ(E_INVALIDARG, control->AddFeatureFilter(name));
    // The refused names have left the list as it was: Width still passes, and no empty name has
    // slipped in for the empty string to match.
    EXPECT_TRUE(control->FeatureFilterPass(L"Width"));
    EXPECT_FALSE(control->FeatureFilterPass(L""));
}

TEST_F(ConfigTest, NotificationsReachTheHostWindowFromTheTree)
{
    map.AddCategory("Root").Features({"Image"});
    map.AddCategory("Image").Feature("Width");
    map.AddInteger("Width");
    Attach();
    std::vector<std::string> labelsAtInsert;
    // The labels have to be read inside the handler, as they are at that moment; read afterwards,
    // the texts would already be set.
    host.SetHandler([&](const NMOPTIONTREE& record) -> LRESULT {
        if (static_cast<int>(record.hdr.code) == OTN_ITEMINSERTED)
            labelsAtInsert.push_back(Narrow(record.item->GetLabel()));
        return 0;
    });
    host.ClearNotifications();
    control->SetDevice(&device);

    // The clear before the build, then one insertion per row.
    const std::vector<int> codes = host.GetCodes();
    // One deletion for clearing a tree without rows, then insertions for the device row, Image and
    // Width.
    ASSERT_EQ((std::vector<int>{OTN_ITEMDELETED, OTN_ITEMINSERTED, OTN_ITEMINSERTED, OTN_ITEMINSERTED}), codes);
    // The notification for the clear as a whole names no item.
    EXPECT_EQ(nullptr, host.GetNotifications()[0].item);
    for (const CTestHostWindow::CNotification& notification : host.GetNotifications())
    {
        EXPECT_EQ(TreeWindow(), notification.from);
        EXPECT_EQ(CKdGenICamConfig::kTreeControlId, notification.id);
    }
    // The device row and a feature row are announced before their texts are set, a category row after.
    EXPECT_EQ((std::vector<std::string>{"", "Image", ""}), labelsAtInsert);
}

TEST_F(ConfigTest, TheTreeWindowIsHiddenWhileItsRowsAreDeletedAndBuilt)
{
    TwoFeatures(map);
    AttachAndShow(&device);
    std::vector<BOOL> visibleAtNotification;
    host.SetHandler([&](const NMOPTIONTREE&) -> LRESULT {
        visibleAtNotification.push_back(IsWindowVisible(TreeWindow()));
        return 0;
    });
    control->SetVisibility(Beginner);
    // The handler writes to a local vector, so it is taken off before anything later can notify.
    host.SetHandler(nullptr);
    // Everything deleted, each of the two rows deleted, the two rows inserted again.
    EXPECT_EQ(std::vector<BOOL>(5, FALSE), visibleAtNotification);
    EXPECT_TRUE(IsWindowVisible(TreeWindow()));
}

TEST_F(ConfigTest, ClearingSendsOneDeletionPerRowAndLeavesTheTreeShown)
{
    TwoFeatures(map);
    AttachAndShow(&device);
    host.ClearNotifications();
    control->OnDeviceCleared();
    // Two rows give three deletions: one for the clear as a whole and one for each row.
    EXPECT_EQ((std::vector<int>{OTN_ITEMDELETED, OTN_ITEMDELETED, OTN_ITEMDELETED}), host.GetCodes());
    EXPECT_TRUE(IsWindowVisible(TreeWindow()));
    EXPECT_TRUE(Rows().empty());
    // The device stays remembered.
    control->SetVisibility(Beginner);
    EXPECT_EQ(2u, Rows().size());
}

TEST_F(ConfigTest, AnEditCommittedInTheTreeWritesTheNodeAndNotifiesTheHost)
{
    TwoFeatures(map);
    AttachAndShow(&device);
    host.ClearNotifications();
    // Row 0 is the device, so row 1 is Width.
    CommitEditorText(1, L"800");
    EXPECT_EQ(800, map.GetInteger("Width"));
    EXPECT_EQ(1, host.CountCode(OTN_ITEMCOMMITTED));
}

TEST_F(ConfigTest, DeletingAnAttachedControlLeavesTheHostWindowAlive)
{
    TwoFeatures(map);
    AttachAndShow(&device);
    const HWND tree = TreeWindow();
    host.ClearNotifications();
    // Releases the control without a detach first, so its destruction has to take down the tree
    // window and the rows by itself.
    control.reset();

    EXPECT_FALSE(IsWindow(tree));
    ASSERT_TRUE(IsWindow(host.GetHwnd()));
    EXPECT_EQ(nullptr, CWnd::FromHandlePermanent(host.GetHwnd()));
    // The clear as a whole and the two rows, the same three as when the device is cleared.
    EXPECT_EQ(3, host.CountCode(OTN_ITEMDELETED));  // the host heard of the rows going
    // Setting and reading back the title shows that the host window still handles messages, beyond
    // its handle being valid.
    SetWindowTextW(host.GetHwnd(), L"still here");
    wchar_t title[32] = {};
    GetWindowTextW(host.GetHwnd(), title, 32);
    EXPECT_STREQ(L"still here", title);
    // Registrations less deregistrations must come to zero. A callback left on the node would call
    // into the deleted control at the next change of Width.
    EXPECT_EQ(0, map.GetCallCount("Width", ENodeOperation::RegisterCallback) -
                     map.GetCallCount("Width", ENodeOperation::DeregisterCallback));
}

TEST_F(ConfigTest, RowsLeftFromBeforeADetachShowAgainAndIgnoreEditing)
{
    TwoFeatures(map);
    AttachAndShow(&device);
    control->SetParentWindow(nullptr);
    // The editor windows went with the tree window; the rows stay.
    EXPECT_EQ((std::vector<std::string>{"Cam ~root tip", "  Width [edit, no window]"}), Rows());

    Attach();
    UpdateWindow(TreeWindow());
    // Clicks and keys now meet a row whose editor window is gone. Enter, Down and Tab must pass
    // without effect, and the node keeps its 640.
    ClickValueOfRow(1);
    SendMessageW(RowWindow(), WM_KEYDOWN, VK_RETURN, 0);
    SendMessageW(RowWindow(), WM_KEYDOWN, VK_DOWN, 0);
    SendMessageW(RowWindow(), WM_KEYDOWN, VK_TAB, 0);
    // Gives anything the click and the keys may have posted time to be handled before the value is
    // checked.
    PumpMessagesFor(50);
    EXPECT_EQ(640, map.GetInteger("Width"));

    // Handed the device again, the rows get their editors back.
    control->SetDevice(&device);
    EXPECT_EQ((std::vector<std::string>{"Cam ~root tip", "  Width [edit]"}), Rows());
}

TEST_F(ConfigTest, WithoutATreeWindowBuildsRowsWithoutEditorsAndClearsThem)
{
    TwoFeatures(map);
    // There is no Attach in this test: rows are built, rebuilt and cleared as data alone, and the
    // host hears nothing of it.
    EXPECT_EQ(S_OK, control->SetDevice(&device));
    EXPECT_EQ((std::vector<std::string>{"Cam ~root tip", "  Width [edit, no window]"}), Rows());
    EXPECT_EQ(S_OK, control->SetVisibility(Expert));
    EXPECT_EQ(3u, Rows().size());
    EXPECT_EQ(S_OK, control->OnDeviceChanged(&device));
    EXPECT_EQ(3u, Rows().size());
    EXPECT_EQ(S_OK, control->OnDeviceCleared());
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(host.GetNotifications().empty());
}

namespace
{

// A device whose parts cannot be read as the control expects.
class CUnreadableDevice : public ICameraDevice
{
public:
    // With mapRaises set, GetNodeMap throws and the map is not used; otherwise the map is given
    // and the missing device information is what remains to be coped with.
    CUnreadableDevice(GenApi::INodeMap* map, bool mapRaises) : m_pMap(map), m_mapRaises(mapRaises) {}

    Tesmar::CInfoBase* GetDeviceInfo() override { return nullptr; }
    bool IsOpen() const override { return true; }
    bool IsGrabbing() const override { return false; }
    GenApi::INodeMap* GetNodeMap() override
    {
        // Raises the camera library's own exception type, as a camera that has gone away might.
        if (m_mapRaises)
            throw GenICam::RuntimeException("device gone");
        return m_pMap;
    }

private:
    GenApi::INodeMap* m_pMap;
    bool m_mapRaises;
};

}  // namespace

TEST_F(ConfigTest, NodeMapThatRaisesCountsAsNone)
{
    TwoFeatures(map);
    CUnreadableDevice raising(&map, true);
    Attach();
    // The exception must not get out of SetDevice: the call succeeds and the tree stays empty,
    // although the map behind the device has features.
    EXPECT_EQ(S_OK, control->SetDevice(&raising));
    EXPECT_TRUE(Rows().empty());
}

TEST_F(ConfigTest, DeviceWithoutDeviceInformationGetsAnUnlabelledRow)
{
    TwoFeatures(map);
    CUnreadableDevice noInfo(&map, false);
    Attach();
    EXPECT_EQ(S_OK, control->SetDevice(&noInfo));
    // The device row is still built, with an empty label, so its line starts directly with the "
    // ~" before the description.
    EXPECT_EQ((std::vector<std::string>{" ~root tip", "  Width [edit]"}), Rows());
}

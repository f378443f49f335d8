// Enumeration features as drop-down list rows of the control, and a host that answers a selection's commit by
// handing over another device.
#include "ConfigTestFixture.h"

#include <functional>

#include "CAccessFaultWatch.h"
#include "COptionTreeItemComboBox.h"
#include "ComboBoxInput.h"

using namespace GenApi;

namespace {

constexpr int kPixelFormatRow = 1;  // the device row is row 0

// Root: PixelFormat ("Mono 8" 1, "Mono 12" 2, "RGB 8" 3; value 2), the read-only TriggerMode, the
// unavailable Unavailable, and an entry listed as a feature.
void Enumerations(CMemoryNodeMap& map)
{
    map.AddCategory("Root").Features({"PixelFormat", "TriggerMode", "Unavailable"});
    // Puts the node of a single entry under Root as if it were a feature of its own. The rows
    // expected below have no line for it.
    map.AddFeature("Root", CMemoryNodeMap::EnumEntryName("PixelFormat", "Mono8"));
    map.AddEnumeration("PixelFormat")
        .DisplayName("Pixel Format")
        .ToolTip("format tip")
        .Entry("Mono8", 1, "Mono 8")
        .Entry("Mono12", 2, "Mono 12")
        .Entry("RGB8", 3, "RGB 8")
        .Value(2);
    map.AddEnumeration("TriggerMode").Entry("Off", 0).Entry("On", 1).Value(1).AccessMode(RO);
    map.AddEnumeration("Unavailable").Entry("Any", 0).Value(0).AccessMode(NA);
}

// Gives null both when no row has the label and when the row is of another kind.
const COptionTreeItemComboBox* ComboBoxRow(const COptionTree& tree, const char* label)
{
    return dynamic_cast<const COptionTreeItemComboBox*>(FindRow(tree, label));
}

CString ShownText(const COptionTreeItemComboBox* row)
{
    CString text;
    row->GetWindowText(text);
    return text;
}

class ComboBoxRowTest : public ConfigTest
{
protected:
    void SetUp() override
    {
        Enumerations(map);
        otherMap.AddCategory("Root").Feature("Gain");
        otherMap.AddInteger("Gain");
    }

    // The members of this class are destroyed before those of the base fixture, which owns the
    // control. Releasing the control here lets it go while the source and the other camera it was
    // given still exist.
    void TearDown() override { control.reset(); }

    bool ShowsOtherDevice() const { return Rows() == std::vector<std::string>{"Other", "  Gain [edit]"}; }

    CMemoryNodeMap otherMap;
    Tesmar::CSimpleCameraDevice otherDevice{&otherMap, "Other"};
    CFakeDeviceSource source{log, "src", 1};
};

}  // namespace

TEST_F(ComboBoxRowTest, EnumerationFeaturesGetFilledDropDownListRows)
{
    AttachAndShow(&device);

    EXPECT_EQ(Rows(), (std::vector<std::string>{"Cam", "  Pixel Format ~format tip", "  TriggerMode",
                                                "  Unavailable"}));
    struct RowCase
    {
        const char* label;
        int entries;
        const wchar_t* shown;
        BOOL readOnly;
    };
    // A read-only enumeration still lists its entries and shows its value. The unavailable one has
    // an entry in the map, but its row is expected empty and read-only.
    const RowCase rows[] = {
        {"Pixel Format", 3, L"Mono 12", FALSE}, {"TriggerMode", 2, L"On", TRUE}, {"Unavailable", 0, L"", TRUE}};
    for (const RowCase& expected : rows)
    {
        SCOPED_TRACE(expected.label);
        const COptionTreeItemComboBox* row = ComboBoxRow(control->GetTree(), expected.label);
        ASSERT_NE(row, nullptr);
        ASSERT_TRUE(IsWindow(row->GetSafeHwnd()));
        EXPECT_EQ(GetParent(row->GetSafeHwnd()), RowWindow());
        // Compares the masked bits as a whole: CBS_DROPDOWNLIST (3) shares a bit with CBS_DROPDOWN
        // (2), so a test for nonzero would not tell them apart. With WS_VISIBLE in the mask, the
        // same line requires the window to be hidden.
        EXPECT_EQ(row->GetStyle() & (WS_VISIBLE | CBS_DROPDOWNLIST), static_cast<DWORD>(CBS_DROPDOWNLIST));
        EXPECT_EQ(row->GetCount(), expected.entries);
        EXPECT_EQ(ShownText(row), CString(expected.shown));
        EXPECT_EQ(row->IsReadOnly(), expected.readOnly);
    }
}

// Crosses two ways of choosing an entry with two ways of handing over a device, four rounds in
// all. In each, the row and its list must outlive the host's answer, and the other camera's rows
// may appear only once messages are dispatched.
TEST_F(ComboBoxRowTest, DeviceChangeFromTheCommitOfASelectionWaitsUntilTheListReturns)
{
    struct Way
    {
        const char* name;
        std::function<void(HWND comboBox)> choose;
        int64_t chosen;
    };
    // Each round starts on "Mono 12", index 1. The click takes index 2, "RGB 8" with value 3; the
    // up arrow moves to index 0, "Mono 8" with value 1.
    const Way ways[] = {
        {"mouse on the dropped list",
         [](HWND comboBox) { ComboBoxInput::ClickEntry(ComboBoxInput::DropList(comboBox), 2); }, 3},
        {"arrow key on the closed list",
         [](HWND comboBox) {
             // Posted and then pumped, so that the key arrives through the message loop as a typed
             // one does.
             PostMessageW(comboBox, WM_KEYDOWN, VK_UP, 1);
             PumpMessagesFor(20);
         },
         1},
    };
    struct Answer
    {
        const char* name;
        std::function<void()> handOver;
    };
    const Answer answers[] = {
        {"SetDevice", [this] { control->SetDevice(&otherDevice); }},
        {"OnDeviceChanged", [this] { source.GetCallback()->OnDeviceChanged(&otherDevice); }},
    };
    Attach();
    source.SetDevice(&device);
    control->SetDeviceSource(&source);
    for (const Way& way : ways)
    {
        for (const Answer& answer : answers)
        {
            SCOPED_TRACE(::testing::Message() << way.name << ", " << answer.name);
            // The round before left another value and the other camera's rows. The value is put
            // back first, so that the rows built next start from "Mono 12".
            map.SetEnumeration("PixelFormat", 2);
            control->OnDeviceChanged(&device);
            UpdateWindow(TreeWindow());
            // From here on the count of commits covers this round alone.
            host.ClearNotifications();
            bool rowAliveAfterAnswer = false;
            bool listAliveAfterAnswer = false;
            host.SetHandler([&](const NMOPTIONTREE& record) -> LRESULT {
                if (static_cast<int>(record.hdr.code) != OTN_ITEMCOMMITTED)
                    return 0;
                answer.handOver();
                rowAliveAfterAnswer = control->GetTree().ContainsItem(record.item);
                const auto* row = dynamic_cast<const COptionTreeItemComboBox*>(record.item);
                listAliveAfterAnswer = rowAliveAfterAnswer && row && IsWindow(row->GetSafeHwnd());
                return 0;
            });
            ClickValueOfRow(kPixelFormatRow);
            // The click has opened the row's list and given it the focus, which is how the test
            // gets its handle.
            const HWND comboBox = GetFocus();
            ASSERT_EQ(comboBox, ComboBoxRow(control->GetTree(), "Pixel Format")->GetSafeHwnd());

            const CAccessFaultWatch faults;
            way.choose(comboBox);
            // The handler refers to locals of this round, and a later commit must not hand over
            // the device again.
            host.SetHandler(nullptr);

            EXPECT_EQ(host.CountCode(OTN_ITEMCOMMITTED), 1);
            EXPECT_TRUE(rowAliveAfterAnswer);
            EXPECT_TRUE(listAliveAfterAnswer);
            EXPECT_EQ(map.GetEnumeration("PixelFormat"), way.chosen);
            // The rebuild was put off, so it takes dispatched messages to bring the new rows. The
            // fault count is read after it to take in the deletion of the old ones.
            EXPECT_TRUE(PumpMessagesUntil([&] { return ShowsOtherDevice(); }));
            EXPECT_EQ(faults.GetFaults(), 0);
        }
    }
}

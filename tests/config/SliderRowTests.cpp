// Slider rows of the walker: which integers get them, on which scale, and one driven through the control.
#include "ConfigTestFixture.h"

#include <GenApi/MemberNodeCallback.h>

#include "COptionTreeItemSlider.h"

using namespace GenApi;

namespace {

// Null has two causes, a label that no row carries or a row of another kind, so a test that must
// tell them apart looks the row up with FindRow first.
const COptionTreeItemSlider* FindSlider(const COptionTree& tree, const char* label)
{
    return dynamic_cast<const COptionTreeItemSlider*>(FindRow(tree, label));
}

// A host's node callback that hands the control its device again, as a host reacting to a change would.
class CRebuildingHost
{
public:
    CRebuildingHost(CKdGenICamConfig& control, ICameraDevice& device, INode* node)
        : m_control(control), m_device(device), m_node(node)
    {
        // The node calls OnChanged while it handles the change, so the host's SetDevice arrives
        // while the code that wrote the value is still on the call stack. That nesting is what the
        // drag test needs.
        m_handle = node->RegisterCallback(
            make_MemberNodeCallback(node, *this, &CRebuildingHost::OnChanged, cbPostInsideLock));
    }
    // The callback holds a pointer to this object, so it has to come off the node before the
    // object goes out of scope.
    ~CRebuildingHost() { m_node->DeregisterCallback(m_handle); }

    void OnChanged(INode*)
    {
        // Only the first change hands the device over; later ones are counted and otherwise
        // ignored.
        if (m_calls++ == 0)
            m_control.SetDevice(&m_device);
    }

private:
    CKdGenICamConfig& m_control;
    ICameraDevice& m_device;
    INode* m_node;
    CallbackHandleType m_handle = 0;
    int m_calls = 0;
};

}  // namespace

TEST_F(ConfigTest, IntegersOfEveryRepresentationButPureNumberGetSlidersLogarithmicOnlyForLogarithmic)
{
    struct Integer
    {
        const char* name;
        ERepresentation representation;
        bool slider;
        bool logarithmic;
    };
    // PureNumber is the one representation without a slider. The value 42 matches no named
    // representation and still counts as a linear slider, so the choice works by exclusion and not
    // by a list of slider kinds.
    const Integer integers[] = {
        {"Pure", PureNumber, false, false},      {"Lin", Linear, true, false},
        {"Log", Logarithmic, true, true},        {"Bool", Boolean, true, false},
        {"Hex", HexNumber, true, false},         {"Ip", IPV4Address, true, false},
        {"Mac", MACAddress, true, false},        {"Unnamed", static_cast<ERepresentation>(42), true, false},
    };
    map.AddCategory("Root");
    for (const Integer& integer : integers) {
        map.AddFeature("Root", integer.name);
        map.AddInteger(integer.name).Representation(integer.representation);
    }
    AttachAndShow(&device);

    for (const Integer& integer : integers) {
        SCOPED_TRACE(integer.name);
        ASSERT_NE(nullptr, FindRow(control->GetTree(), integer.name));
        const COptionTreeItemSlider* slider = FindSlider(control->GetTree(), integer.name);
        ASSERT_EQ(integer.slider, slider != nullptr);
        if (!slider)
            continue;
        EXPECT_EQ(integer.logarithmic ? TRUE : FALSE, slider->IsLogarithmic());
        EXPECT_EQ(RowWindow(), GetParent(slider->GetSafeHwnd()));
        // The slider's window exists from the build on but stays hidden; the drag test below has
        // to click the row's value before it shows.
        EXPECT_FALSE(IsWindowVisible(slider->GetSafeHwnd()));
    }
}

TEST_F(ConfigTest, SliderWhoseTextsFailStaysLinearWithoutWindow)
{
    map.AddCategory("Root").Feature("Gain");
    // Logarithmic is chosen on purpose: a row that still reports linear shows that the failing
    // tool tip came before the scale was applied, and the missing window that it came before
    // creation too.
    map.AddInteger("Gain").Representation(Logarithmic);
    map.InjectFault("Gain", ENodeOperation::GetToolTip);
    AttachAndShow(&device);

    const COptionTreeItemSlider* slider = FindSlider(control->GetTree(), "Gain");
    ASSERT_NE(nullptr, slider);
    EXPECT_FALSE(slider->IsLogarithmic());
    EXPECT_EQ(nullptr, slider->GetSafeHwnd());
}

TEST_F(ConfigTest, SliderRowWritesWhileDraggedAndAHostRebuildingInsideTheWriteWaitsForIt)
{
    map.AddCategory("Root").Feature("Width");
    map.AddInteger("Width").Min(0).Max(100).Value(50).Representation(Linear);
    AttachAndShow(&device);
    ClickValueOfRow(1);
    const COptionTreeItemSlider* slider = FindSlider(control->GetTree(), "Width");
    ASSERT_NE(nullptr, slider);
    const HWND window = slider->GetSafeHwnd();
    ASSERT_TRUE(IsWindowVisible(window));
    UpdateWindow(window);

    const LPARAM valueText = MAKELPARAM(5, 10);  // left of the line: the minimum
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, valueText);
    {
        // Registered after the button press, so the first change this host sees is the write
        // caused by the mouse move, from 50 down to the minimum 0.
        CRebuildingHost host(*control, device, map.GetNode("Width"));
        SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, valueText);
        EXPECT_EQ(0, map.GetInteger("Width"));
        // The slider's handler is still running: the old rows stay until it has returned.
        EXPECT_EQ(slider, FindSlider(control->GetTree(), "Width"));
    }
    SendMessageW(window, WM_LBUTTONUP, 0, valueText);
    // The postponed rebuild runs from the message loop, so the test pumps until the old slider's
    // window is destroyed. From then on the old slider pointer must not be used; the row is looked
    // up again and shows the node's 0.
    ASSERT_TRUE(PumpMessagesUntil([&] { return !IsWindow(window); }));
    const COptionTreeItemSlider* rebuilt = FindSlider(control->GetTree(), "Width");
    ASSERT_NE(nullptr, rebuilt);
    EXPECT_EQ(0, rebuilt->GetValue());
}

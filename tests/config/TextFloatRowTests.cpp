// The walker's rows for string and floating-point features, and what a float row that cannot be made leaves.
#include "ConfigTestFixture.h"

#include "COptionTreeItemFloatEdit.h"
#include "COptionTreeItemStatic.h"

using namespace GenApi;

namespace {

// Root: the camera's model name, its exposure time, its serial number and its gain, in that order.
void CameraTexts(CMemoryNodeMap& map)
{
    map.AddCategory("Root").Features({"DeviceModelName", "ExposureTime", "DeviceSerialNumber", "Gain"});
    map.AddString("DeviceModelName").DisplayName("Model").ToolTip("model tip").Value("KD-100 & Co");
    map.AddFloat("ExposureTime").DisplayName("Exposure").Min(10.0).Max(1000000.0).Value(5000.0);
    map.AddString("DeviceSerialNumber").DisplayName("Serial").Value("0042");
    map.AddFloat("Gain").DisplayName("Gain").Value(1.5).Text("1.50 dB");
}

// Depth first, one line each: the label, then the kind of row and what it shows.
std::vector<std::string> TextAndFloatRows(const COptionTree& tree)
{
    std::vector<std::string> lines;
    for (const COptionTreeItem* row : AllRows(tree)) {
        std::string line = Narrow(row->GetLabel());
        if (const auto* text = dynamic_cast<const COptionTreeItemStatic*>(row))
            line += " [text " + Narrow(text->GetValueText()) + "]";
        if (const auto* edit = dynamic_cast<const COptionTreeItemFloatEdit*>(row)) {
            CString shown;
            if (edit->GetSafeHwnd())
                edit->GetWindowText(shown);
            line += edit->GetSafeHwnd() ? " [float " + Narrow(shown) + "]" : " [float, no window]";
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

TEST_F(ConfigTest, StringAndFloatFeaturesGetTextAndFloatRows)
{
    CameraTexts(map);
    AttachAndShow(&device);

    const std::vector<std::string> expected = {"Cam", "Model [text KD-100 & Co]", "Exposure [float 5000]",
                                               "Serial [text 0042]", "Gain [float 1.50 dB]"};
    EXPECT_EQ(expected, TextAndFloatRows(control->GetTree()));
    const auto* model = dynamic_cast<const COptionTreeItemStatic*>(FindRow(control->GetTree(), "Model"));
    const auto* exposure = dynamic_cast<const COptionTreeItemFloatEdit*>(FindRow(control->GetTree(), "Exposure"));
    ASSERT_TRUE(model && exposure);
    EXPECT_EQ(0u, model->GetOptions());
    EXPECT_EQ("model tip", Narrow(model->GetDescription()));
    EXPECT_EQ(0u, exposure->GetOptions());
    EXPECT_EQ(0u, exposure->GetStyle() & (ES_NUMBER | ES_PASSWORD | ES_MULTILINE));
    EXPECT_EQ(COptionTreeItem::kDefaultRowHeight, exposure->GetRowHeight());

    // The float row edits its node through the whole control, a comma counting as the decimal point.
    CommitEditorText(2, L"12,5");
    EXPECT_EQ(12.5, map.GetFloat("ExposureTime"));
    map.SetString("DeviceSerialNumber", "0043");
    EXPECT_EQ("0043", Narrow(dynamic_cast<const COptionTreeItemStatic*>(FindRow(control->GetTree(), "Serial"))
                                 ->GetValueText()));
}

TEST_F(ConfigTest, FloatWhoseCallbackCannotBeRegisteredGetsNoRowAndTheWalkGoesOn)
{
    CameraTexts(map);
    map.InjectFault("ExposureTime", ENodeOperation::RegisterCallback);
    map.InjectFault("DeviceSerialNumber", ENodeOperation::RegisterCallback);  // a text row lives on without it
    AttachAndShow(&device);

    const std::vector<std::string> expected = {"Cam", "Model [text KD-100 & Co]", "Serial [text 0042]",
                                               "Gain [float 1.50 dB]"};
    EXPECT_EQ(expected, TextAndFloatRows(control->GetTree()));

    // Nothing of the float that was given up is left to call or to remove.
    map.ClearFaults();
    map.ResetCallCounts();
    map.SetFloat("ExposureTime", 20.0);
    control->SetDevice(nullptr);
    EXPECT_EQ(0, map.GetCallCount("ExposureTime", ENodeOperation::DeregisterCallback));
    EXPECT_EQ(1, map.GetCallCount("Gain", ENodeOperation::DeregisterCallback));
}

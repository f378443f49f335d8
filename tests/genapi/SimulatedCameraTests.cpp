#include "CallbackRecorder.h"

#include <SimulatedCamera.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace GenApi;
using Changes = std::vector<std::string>;

namespace
{
// What the category tree below "Root" holds, every feature counted once.
struct CModelSurvey
{
    std::vector<std::string> missing;  // null entries: names the map does not hold
    std::set<std::string> kinds;
    std::set<int> visibilities, accessModes, representations;
    std::set<std::string> seen;

    void Walk(INode* node)
    {
        if (!seen.insert(node->GetName().c_str()).second)
            return;
        visibilities.insert(node->GetVisibility());
        accessModes.insert(node->GetAccessMode());
        if (const CCategoryPtr category = CCategoryPtr(node))
            WalkFeatures(category);
        else
            Classify(node);
    }

    void WalkFeatures(const CCategoryPtr& category)
    {
        value_vector features;
        category->GetFeatures(features);
        for (IValue* feature : features)
        {
            if (feature)
                Walk(feature->GetNode());
            else
                missing.push_back("feature of " + std::string(category->GetNode()->GetName().c_str()));
        }
    }

    void Classify(INode* node)
    {
        if (const CIntegerPtr integer = CIntegerPtr(node))
        {
            kinds.insert("integer");
            representations.insert(integer->GetRepresentation());
        }
        else if (const CEnumerationPtr enumeration = CEnumerationPtr(node))
        {
            kinds.insert("enumeration");
            node_vector entries;
            enumeration->GetEntries(entries);
            for (INode* entry : entries)
                if (!CEnumEntryPtr(entry))
                    missing.push_back("entry of " + std::string(node->GetName().c_str()));
        }
        else
        {
            kinds.insert(OtherKind(node));
        }
    }

    static const char* OtherKind(INode* node)
    {
        if (CFloatPtr(node))
            return "float";
        if (CBooleanPtr(node))
            return "boolean";
        if (CStringPtr(node))
            return "string";
        return CCommandPtr(node) ? "command" : "other";
    }
};

class SimulatedCameraTest : public ::testing::Test
{
protected:
    CMemoryNodeMap& Map() { return camera.GetNodeMap(); }

    template <class Interface>
    CPointer<Interface> Node(const char* name)
    {
        return CPointer<Interface>(Map().GetNode(name));
    }

    CSimulatedCamera camera;
};
}  // namespace

TEST_F(SimulatedCameraTest, DeviceGivesItsFriendlyNameAndNodeMap)
{
    ICameraDevice* device = camera.GetDevice();
    EXPECT_EQ(device->GetDeviceInfo()->GetFriendlyName(), "Tesmar TC-1280 (SN 20261227)");
    EXPECT_EQ(device->GetNodeMap(), static_cast<INodeMap*>(&camera.GetNodeMap()));
}

TEST_F(SimulatedCameraTest, RootHoldsTheStandardCategoriesAndEveryListedNodeExists)
{
    value_vector features;
    Node<ICategory>("Root")->GetFeatures(features);
    Changes names;
    for (IValue* feature : features)
        names.push_back(feature->GetNode()->GetName().c_str());
    EXPECT_EQ(names, (Changes{"DeviceControl", "ImageFormatControl", "AcquisitionControl", "AnalogControl",
                              "TriggerControl"}));

    CModelSurvey survey;
    survey.Walk(Map().GetNode("Root"));
    EXPECT_TRUE(survey.missing.empty()) << survey.missing.front();
    EXPECT_EQ(survey.kinds, (std::set<std::string>{"integer", "float", "boolean", "string", "command",
                                                   "enumeration"}));
    EXPECT_EQ(survey.visibilities, (std::set<int>{Beginner, Expert, Guru, Invisible}));
    EXPECT_EQ(survey.accessModes, (std::set<int>{NI, NA, WO, RO, RW}));
    EXPECT_EQ(survey.representations, (std::set<int>{Linear, Logarithmic, PureNumber, HexNumber}));
}

TEST_F(SimulatedCameraTest, ImageSizeAndPixelFormatSetThePayloadSizeDuringTheWrite)
{
    CCallbackRecorder recorder(Map());
    recorder.Watch({"PayloadSize"});
    EXPECT_EQ(Map().GetInteger("PayloadSize"), 1280 * 1024);

    Node<IInteger>("Width")->SetValue(640);
    Node<IInteger>("Height")->SetValue(480);
    Node<IEnumeration>("PixelFormat")->SetIntValue(Node<IEnumEntry>("EnumEntry_PixelFormat_Mono12")->GetValue());
    EXPECT_EQ(recorder.changes, (Changes{"PayloadSize=655360", "PayloadSize=307200", "PayloadSize=614400"}));
}

TEST_F(SimulatedCameraTest, OffsetAndSizeLimitEachOther)
{
    Node<IInteger>("Width")->SetValue(640);
    EXPECT_EQ(Node<IInteger>("OffsetX")->GetMax(), 640);
    Node<IInteger>("OffsetX")->SetValue(640);
    EXPECT_EQ(Node<IInteger>("Width")->GetMax(), 640);
    EXPECT_THROW(Node<IInteger>("Width")->SetValue(656), GenICam::OutOfRangeException);
    EXPECT_EQ(Map().GetInteger("Width"), 640);
}

TEST_F(SimulatedCameraTest, ContinuousExposureAutoMakesExposureTimeReadOnly)
{
    CCallbackRecorder recorder(Map());
    recorder.Watch({"ExposureTime"});
    const CEnumerationPtr exposureAuto = Node<IEnumeration>("ExposureAuto");
    exposureAuto->SetIntValue(Node<IEnumEntry>("EnumEntry_ExposureAuto_Continuous")->GetValue());
    EXPECT_EQ(Map().GetAccessMode("ExposureTime"), RO);
    EXPECT_EQ(Map().GetAccessMode("ExposureTimeRaw"), RO);
    EXPECT_EQ(recorder.changes, Changes{"ExposureTime=10000"});
    EXPECT_THROW(Node<IFloat>("ExposureTime")->SetValue(5000.0), GenICam::AccessException);

    exposureAuto->SetIntValue(Node<IEnumEntry>("EnumEntry_ExposureAuto_Off")->GetValue());
    Node<IFloat>("ExposureTime")->SetValue(5000.0);
    EXPECT_EQ(Map().GetInteger("ExposureTimeRaw"), 5000);

    // Once adjusts a single time and falls back to Off.
    exposureAuto->SetIntValue(Node<IEnumEntry>("EnumEntry_ExposureAuto_Once")->GetValue());
    EXPECT_EQ(exposureAuto->ToString(), "Off");
    EXPECT_EQ(Map().GetFloat("ExposureTime"), 8000.0);
    EXPECT_EQ(Map().GetAccessMode("ExposureTime"), RW);
}

TEST_F(SimulatedCameraTest, SoftwareTriggerIsAvailableOnlyInTriggerMode)
{
    const CCommandPtr trigger = Node<ICommand>("TriggerSoftware");
    EXPECT_EQ(CNodePtr(trigger)->GetAccessMode(), NA);
    EXPECT_THROW(trigger->Execute(), GenICam::AccessException);

    const CEnumerationPtr mode = Node<IEnumeration>("TriggerMode");
    mode->SetIntValue(Node<IEnumEntry>("EnumEntry_TriggerMode_On")->GetValue());
    EXPECT_EQ(CNodePtr(trigger)->GetAccessMode(), WO);
    EXPECT_NO_THROW(trigger->Execute());

    mode->SetIntValue(Node<IEnumEntry>("EnumEntry_TriggerMode_Off")->GetValue());
    EXPECT_EQ(CNodePtr(trigger)->GetAccessMode(), NA);
}

TEST_F(SimulatedCameraTest, AcquisitionLocksTheImageFormatUntilItStops)
{
    Node<ICommand>("AcquisitionStart")->Execute();
    EXPECT_TRUE(Node<IBoolean>("AcquisitionStatus")->GetValue());
    EXPECT_THROW(Node<IInteger>("Width")->SetValue(640), GenICam::AccessException);
    Node<ICommand>("AcquisitionStop")->Execute();
    EXPECT_FALSE(Node<IBoolean>("AcquisitionStatus")->GetValue());
    EXPECT_NO_THROW(Node<IInteger>("Width")->SetValue(640));
}

TEST(SimpleCameraDevice, MayHaveNoNodeMapAndNoName)
{
    Tesmar::CSimpleCameraDevice device(nullptr, nullptr);
    EXPECT_EQ(device.GetNodeMap(), nullptr);
    EXPECT_EQ(device.GetDeviceInfo()->GetFriendlyName(), "");
}

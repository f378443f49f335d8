/*
 * Checks the simulated camera's feature model by acting as a user of its node map: writing
 * features and looking at what else changes. A survey walks the category tree to see that the
 * model is complete and varied. Other tests follow the links between features: image size and
 * payload, offsets and limits, exposure, trigger, acquisition and binning. Each test gets a new
 * camera, so the start values are known, but within a test the writes build on each other and
 * their order matters.
 */
#include "CallbackRecorder.h"

#include <SimulatedCamera.h>

#include <gtest/gtest.h>

#include <functional>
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
    // Names of the nodes visited so far, categories included.
    std::set<std::string> seen;

    void Walk(INode* node)
    {
        // The insertion fails for a name met before. A feature listed in two categories is
        // therefore counted once, and categories that listed each other would not recurse forever.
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
            // A null feature has no name to report, so the category that lists it is named
            // instead.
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
            // Entries are only checked and not walked, so their access modes and visibilities stay
            // out of the sets. A null entry and a node that is no entry both give an empty pointer
            // and are recorded alike.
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
        // "other" is in no expected set, so a node of an unforeseen type makes the survey
        // comparison fail.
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
    // Both sides have to be the same interface pointer for the addresses to be comparable.
    EXPECT_EQ(device->GetNodeMap(), static_cast<INodeMap*>(&camera.GetNodeMap()));
}

TEST_F(SimulatedCameraTest, RootHoldsTheStandardCategoriesAndEveryListedNodeExists)
{
    value_vector features;
    Node<ICategory>("Root")->GetFeatures(features);
    Changes names;
    for (IValue* feature : features)
        names.push_back(feature->GetNode()->GetName().c_str());
    // The comparison includes the order, which is the order a tree view would show.
    EXPECT_EQ(names, (Changes{"DeviceControl", "ImageFormatControl", "AcquisitionControl", "AnalogControl",
                              "TriggerControl"}));

    CModelSurvey survey;
    survey.Walk(Map().GetNode("Root"));
    // The first missing name is read only when the check fails, and then the list is not empty.
    EXPECT_TRUE(survey.missing.empty()) << survey.missing.front();
    EXPECT_EQ(survey.kinds, (std::set<std::string>{"integer", "float", "boolean", "string", "command",
                                                   "enumeration"}));
    // The sets must match exactly: the model needs at least one feature of each listed level, mode
    // and representation, and none of another. Removing the only feature of some kind breaks this
    // test.
    EXPECT_EQ(survey.visibilities, (std::set<int>{Beginner, Expert, Guru, Invisible}));
    EXPECT_EQ(survey.accessModes, (std::set<int>{NI, NA, WO, RO, RW}));
    EXPECT_EQ(survey.representations, (std::set<int>{Linear, Logarithmic, PureNumber, HexNumber}));
}

TEST_F(SimulatedCameraTest, ImageSizeAndPixelFormatSetThePayloadSizeDuringTheWrite)
{
    CCallbackRecorder recorder(Map());
    recorder.Watch({"PayloadSize"});
    EXPECT_EQ(Map().GetInteger("PayloadSize"), 1024 * 768);

    Node<IInteger>("Width")->SetValue(640);
    Node<IInteger>("Height")->SetValue(480);
    Node<IEnumeration>("PixelFormat")->SetIntValue(Node<IEnumEntry>("EnumEntry_PixelFormat_Mono12")->GetValue());
    // Each write gives one notice: 640 * 768 = 491520, then 640 * 480 = 307200, then twice that,
    // as Mono12 takes two bytes per pixel here.
    EXPECT_EQ(recorder.changes, (Changes{"PayloadSize=491520", "PayloadSize=307200", "PayloadSize=614400"}));
}

TEST_F(SimulatedCameraTest, OffsetAndSizeLimitEachOther)
{
    Node<IInteger>("Width")->SetValue(640);
    // Offset and width share 1280 pixels, so a width of 640 leaves an offset of up to 640. Once
    // the offset takes that, the width can no longer grow: 656, the next step of 16, is refused.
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
    // ExposureTime was not written by the test, yet its watchers are told once, so a display can
    // follow the switch.
    EXPECT_EQ(recorder.changes, Changes{"ExposureTime=10000"});
    EXPECT_THROW(Node<IFloat>("ExposureTime")->SetValue(5000.0), GenICam::AccessException);

    exposureAuto->SetIntValue(Node<IEnumEntry>("EnumEntry_ExposureAuto_Off")->GetValue());
    Node<IFloat>("ExposureTime")->SetValue(5000.0);
    // The integer feature follows the float one, 5000.0 giving 5000. The write is possible only
    // because Off has lifted the lock.
    EXPECT_EQ(Map().GetInteger("ExposureTimeRaw"), 5000);

    // Once adjusts a single time and falls back to Off.
    exposureAuto->SetIntValue(Node<IEnumEntry>("EnumEntry_ExposureAuto_Once")->GetValue());
    // The fallback happens within the write, so the text is already "Off" here. The adjustment has
    // replaced 5000 with 8000, and the feature is writable again.
    EXPECT_EQ(exposureAuto->ToString(), "Off");
    EXPECT_EQ(Map().GetFloat("ExposureTime"), 8000.0);
    EXPECT_EQ(Map().GetAccessMode("ExposureTime"), RW);
}

TEST_F(SimulatedCameraTest, SoftwareTriggerIsAvailableOnlyInTriggerMode)
{
    // The pointer is kept through the whole test; only the access mode of the node behind it
    // changes.
    const CCommandPtr trigger = Node<ICommand>("TriggerSoftware");
    EXPECT_EQ(CNodePtr(trigger)->GetAccessMode(), NA);
    EXPECT_THROW(trigger->Execute(), GenICam::AccessException);

    const CEnumerationPtr mode = Node<IEnumeration>("TriggerMode");
    mode->SetIntValue(Node<IEnumEntry>("EnumEntry_TriggerMode_On")->GetValue());
    EXPECT_EQ(CNodePtr(trigger)->GetAccessMode(), RW);  // readable too: its button shows its display name
    EXPECT_NO_THROW(trigger->Execute());

    mode->SetIntValue(Node<IEnumEntry>("EnumEntry_TriggerMode_Off")->GetValue());
    EXPECT_EQ(CNodePtr(trigger)->GetAccessMode(), NA);
}

TEST_F(SimulatedCameraTest, AcquisitionLocksTheImageFormatUntilItStops)
{
    // The features that must be locked and released together. They are checked in both states, so
    // a lock that is never lifted is noticed as well.
    const char* const imageFormat[] = {"Width",       "Height",           "OffsetX",        "OffsetY",
                                       "PixelFormat", "BinningHorizontal", "BinningVertical"};
    EXPECT_EQ(Map().GetAccessMode("AcquisitionStop"), RO);  // nothing to stop yet
    EXPECT_THROW(Node<ICommand>("AcquisitionStop")->Execute(), GenICam::AccessException);

    Node<ICommand>("AcquisitionStart")->Execute();
    EXPECT_TRUE(Node<IBoolean>("AcquisitionStatus")->GetValue());
    for (const char* name : imageFormat)
        EXPECT_EQ(Map().GetAccessMode(name), RO) << name;
    EXPECT_THROW(Node<IInteger>("Width")->SetValue(640), GenICam::AccessException);
    // Start and stop swap roles: while images are being acquired only stop can be executed,
    // otherwise only start. RO refuses the execution, as the access exceptions show.
    EXPECT_EQ(Map().GetAccessMode("AcquisitionStart"), RO);
    EXPECT_THROW(Node<ICommand>("AcquisitionStart")->Execute(), GenICam::AccessException);

    Node<ICommand>("AcquisitionStop")->Execute();
    EXPECT_FALSE(Node<IBoolean>("AcquisitionStatus")->GetValue());
    for (const char* name : imageFormat)
        EXPECT_EQ(Map().GetAccessMode(name), RW) << name;
    EXPECT_NO_THROW(Node<IInteger>("Width")->SetValue(640));
    EXPECT_EQ(Map().GetAccessMode("AcquisitionStart"), RW);
    EXPECT_EQ(Map().GetAccessMode("AcquisitionStop"), RO);
}

// A user's first edits in the sample host: every feature shown at the Expert level that a row lets them edit
// starts inside a range that leaves it room, and none looks editable while it is not available.
TEST_F(SimulatedCameraTest, EveryFeatureShownAtTheExpertLevelStartsWithRoomToEdit)
{
    std::vector<INode*> shown;
    // std::function gives the lambda a name it can call itself by, which a lambda held in auto
    // could not do.
    const std::function<void(INode*)> walk = [&](INode* node) {
        // Returning at a category leaves out everything below it, so a feature hidden by its
        // parent is not expected to be editable. The comparison relies on the visibility levels
        // rising from Beginner to Invisible.
        if (node->GetVisibility() > Expert || node->GetAccessMode() == NI)
            return;
        if (const CCategoryPtr category = CCategoryPtr(node))
        {
            value_vector features;
            category->GetFeatures(features);
            for (IValue* feature : features)
                walk(feature->GetNode());
            return;
        }
        shown.push_back(node);
    };
    walk(Map().GetNode("Root"));
    ASSERT_FALSE(shown.empty());
    for (INode* node : shown)
    {
        const std::string name = node->GetName().c_str();
        SCOPED_TRACE(name);
        // Only a command shows that it is not available: its button is grey.
        if (!CCommandPtr(node))
        {
            EXPECT_NE(node->GetAccessMode(), NA);
        }
        // Limits matter only where a user can write, so read-only features may have a range of a
        // single value.
        if (node->GetAccessMode() != RW)
            continue;
        if (const CIntegerPtr integer = CIntegerPtr(node))
        {
            // Strictly less, because equal limits would leave nothing to change. The start value
            // itself may lie on either limit.
            EXPECT_LT(integer->GetMin(), integer->GetMax());
            EXPECT_LE(integer->GetMin(), integer->GetValue());
            EXPECT_LE(integer->GetValue(), integer->GetMax());
        }
        else if (const CFloatPtr number = CFloatPtr(node))
        {
            EXPECT_LT(number->GetMin(), number->GetMax());
            EXPECT_LE(number->GetMin(), number->GetValue());
            EXPECT_LE(number->GetValue(), number->GetMax());
        }
    }
}

TEST_F(SimulatedCameraTest, SensibleFirstEditsAreAcceptedAndShowTheirEffect)
{
    // A smaller image leaves the offsets more room.
    Node<IInteger>("Width")->SetValue(640);
    EXPECT_EQ(Node<IInteger>("OffsetX")->GetMax(), 640);
    Node<IInteger>("OffsetX")->SetValue(320);
    // The offset of 320 takes its share of the 1280 pixels, leaving 960 for the width.
    EXPECT_EQ(Node<IInteger>("Width")->GetMax(), 960);
    Node<IInteger>("Height")->SetValue(480);
    Node<IInteger>("OffsetY")->SetValue(256);
    EXPECT_EQ(Map().GetInteger("PayloadSize"), 640 * 480);

    // Binning shrinks the image to the binned sensor: the size first, then the offset.
    Node<IInteger>("BinningHorizontal")->SetValue(2);
    // Half of 1280 is 640, so the width just fits and is kept. No room is left beside it, so the
    // offset falls from 320 to 0.
    EXPECT_EQ(Map().GetInteger("Width"), 640);
    EXPECT_EQ(Map().GetInteger("OffsetX"), 0);
    EXPECT_EQ(Node<IInteger>("Width")->GetMax(), 640);
    Node<IInteger>("BinningVertical")->SetValue(3);
    // The third of 1024 is 341 in whole pixels. Counted from 32 in steps of 2, the highest value
    // not above it is 32 + 308 = 340, so the height of 480 is cut down to that.
    EXPECT_EQ(Map().GetInteger("Height"), 340);  // 1024 / 3 on the grid of 2 from 32
    EXPECT_EQ(Map().GetInteger("OffsetY"), 0);
    EXPECT_EQ(Map().GetInteger("PayloadSize"), 640 * 340);
    Node<IInteger>("BinningHorizontal")->SetValue(1);
    // Without binning the limit opens up again.
    EXPECT_EQ(Node<IInteger>("Width")->GetMax(), 1280);

    // Multi-frame mode makes the frame count editable.
    const CIntegerPtr frameCount = Node<IInteger>("AcquisitionFrameCount");
    EXPECT_EQ(Map().GetAccessMode("AcquisitionFrameCount"), RO);
    // Read-only still allows reading, so the count is visible before it can be edited.
    EXPECT_EQ(frameCount->GetValue(), 10);
    Node<IEnumeration>("AcquisitionMode")
        ->SetIntValue(Node<IEnumEntry>("EnumEntry_AcquisitionMode_MultiFrame")->GetValue());
    frameCount->SetValue(25);
    EXPECT_EQ(frameCount->GetValue(), 25);
    Node<IEnumeration>("AcquisitionMode")
        ->SetIntValue(Node<IEnumEntry>("EnumEntry_AcquisitionMode_Continuous")->GetValue());
    EXPECT_EQ(Map().GetAccessMode("AcquisitionFrameCount"), RO);

    // These writes stand without a check of their own: a refusal would raise and fail the test.
    Node<IFloat>("ExposureTime")->SetValue(2500.0);
    Node<IFloat>("Gain")->SetValue(6.0);
    Node<IFloat>("AcquisitionFrameRate")->SetValue(60.0);
    Node<IBoolean>("ReverseX")->SetValue(true);
    Node<IBoolean>("TestPatternEnable")->SetValue(true);
    Node<IInteger>("ExposureTimeRaw")->SetValue(400);
    // The link also works from the integer side: 400 written to ExposureTimeRaw arrives as 400.0.
    EXPECT_EQ(Map().GetFloat("ExposureTime"), 400.0);
    EXPECT_THROW(Node<IBoolean>("ReverseY")->SetValue(true), GenICam::AccessException);
}

TEST(SimpleCameraDevice, MayHaveNoNodeMapAndNoName)
{
    // Both arguments may be null. The missing map is handed back as null, while the missing name
    // becomes an empty string, so callers can use the name without a test.
    Tesmar::CSimpleCameraDevice device(nullptr, nullptr);
    EXPECT_EQ(device.GetNodeMap(), nullptr);
    EXPECT_EQ(device.GetDeviceInfo()->GetFriendlyName(), "");
}

/*
 * Checks how CMemoryNodeMap behaves as a GenApi node map: what reads return, which writes it
 * refuses and with which exception, how values turn into text, and how categories and enumerations
 * list their nodes. The fixture builds a small map, and the tests reach its nodes through
 * interface pointers, as a caller would. The map's own getters and setters prepare states that the
 * interfaces would refuse and read results back without access checks. Most refusals sit in tables
 * of small calls, which RaisedBy runs and sorts by kind of exception.
 */
#include "CallbackRecorder.h"

#include <GenApi/MemoryNodeMap.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

using namespace GenApi;

namespace
{
// The ends of int64_t lie 2^64 - 1 apart, which int64_t itself cannot hold. The grid test uses
// them to catch signed overflow.
const int64_t kInt64Min = std::numeric_limits<int64_t>::min();
const int64_t kInt64Max = std::numeric_limits<int64_t>::max();

// A small camera-like map with one node of every type.
class NodeMapTest : public ::testing::Test
{
protected:
    NodeMapTest()
    {
        map.AddCategory("Root").Features({"Width", "Gain"});
        // The values Width accepts are 16, 32 and so on up to 1280. The start value 640 is on that
        // grid, as 640 - 16 = 624 = 39 * 16.
        map.AddInteger("Width").Min(16).Max(1280).Inc(16).Value(640).Representation(Linear)
            .DisplayName("Image Width").ToolTip("Width in pixels.").Visibility(Expert);
        map.AddInteger("Key").Value(31).Representation(HexNumber);
        map.AddInteger("Offset").Value(-5);
        map.AddInteger("Locked").Value(7).AccessMode(RO);
        map.AddFloat("Gain").Min(0.0).Max(24.0).Value(2.5);
        map.AddFloat("Temperature").Value(41.5).AccessMode(RO);
        map.AddBoolean("ReverseX").Value(true);
        map.AddBoolean("Status").AccessMode(RO);
        map.AddString("Vendor").Value("Tesmar").AccessMode(RO);
        map.AddString("Secret").Value("hidden").AccessMode(WO);
        map.AddCommand("Start");
        map.AddCommand("Trigger").AccessMode(NA);
        // The current value 3 selects Mono12. The optional third argument of Entry is a display
        // name; Mono12 has none and shows its own name.
        map.AddEnumeration("PixelFormat").Entry("Mono8", 1, "Mono 8").Entry("Mono12", 3).Value(3);
        // The access mode here belongs to the new entry and not to the enumeration. PixelFormat
        // stays writable while its value 5 cannot be chosen.
        map.AddEnumEntry("PixelFormat", "RGB8", 5).AccessMode(NA);
        // Here the access mode applies to the enumeration itself, so even its valid value 0 must
        // be refused.
        map.AddEnumeration("Scan").Entry("Area", 0).AccessMode(NI);
    }

    // A wrong interface gives an empty pointer, and using it raises LogicalErrorException.
    // RaisedBy reports that as another kind, so a mistake in a table row cannot pass as the
    // expected refusal.
    template <class Interface>
    CPointer<Interface> Node(const char* name)
    {
        return CPointer<Interface>(map.GetNode(name));
    }

    CMemoryNodeMap map;
};

enum class EKind
{
    Access,
    Range,
    Argument
};

// Casting the address gives null on a mismatch, where casting a reference would throw
// std::bad_cast out of the handler.
bool IsKind(const GenICam::GenericException& e, EKind kind)
{
    switch (kind)
    {
    case EKind::Access:
        return dynamic_cast<const GenICam::AccessException*>(&e) != nullptr;
    case EKind::Range:
        return dynamic_cast<const GenICam::OutOfRangeException*>(&e) != nullptr;
    case EKind::Argument:
        return dynamic_cast<const GenICam::InvalidArgumentException*>(&e) != nullptr;
    }
    // Reached only with a value outside the three enumerators; it then counts as no match.
    return false;
}

// Runs the call and tells which GenICam exception it raised ("" for none).
template <class Call>
std::string RaisedBy(Call call, EKind expected)
{
    try
    {
        call();
    }
    catch (const GenICam::GenericException& e)
    {
        // A mismatch carries the description along, so a failed comparison prints what was really
        // raised. An empty result means that the call went through.
        return IsKind(e, expected) ? "expected" : std::string("other kind: ") + e.GetDescription();
    }
    return "";
}
}  // namespace

TEST_F(NodeMapTest, ReadsGiveWhatTheMapWasBuiltWith)
{
    const CIntegerPtr width = Node<IInteger>("Width");
    EXPECT_EQ(width->GetValue(), 640);
    EXPECT_EQ(width->GetMin(), 16);
    EXPECT_EQ(width->GetMax(), 1280);
    EXPECT_EQ(width->GetInc(), 16);
    EXPECT_EQ(width->GetRepresentation(), Linear);
    // The integer interface has no name or visibility, so the pointer is cast across to the node
    // interface of the same object.
    const CNodePtr node(width);
    EXPECT_EQ(node->GetName(), "Width");
    EXPECT_EQ(node->GetDisplayName(), "Image Width");
    EXPECT_EQ(node->GetToolTip(), "Width in pixels.");
    EXPECT_EQ(node->GetVisibility(), Expert);
    EXPECT_EQ(node->GetAccessMode(), RW);

    const CFloatPtr gain = Node<IFloat>("Gain");
    EXPECT_EQ(gain->GetValue(), 2.5);
    EXPECT_EQ(gain->GetMin(), 0.0);
    EXPECT_EQ(gain->GetMax(), 24.0);
    EXPECT_TRUE(Node<IBoolean>("ReverseX")->GetValue());
    EXPECT_EQ(Node<IString>("Vendor")->GetValue(), "Tesmar");
    EXPECT_EQ(Node<IEnumeration>("PixelFormat")->GetIntValue(), 3);
}

TEST_F(NodeMapTest, DefaultsSpanTheWholeRangeAndNameTheNodeItself)
{
    map.AddInteger("Plain");
    map.AddFloat("PlainFloat");
    const CIntegerPtr plain = Node<IInteger>("Plain");
    EXPECT_EQ(plain->GetMin(), kInt64Min);
    EXPECT_EQ(plain->GetMax(), kInt64Max);
    EXPECT_EQ(plain->GetInc(), 1);
    EXPECT_EQ(plain->GetRepresentation(), PureNumber);
    EXPECT_EQ(Node<IFloat>("PlainFloat")->GetMax(), std::numeric_limits<double>::max());
    const CNodePtr node(plain);
    EXPECT_EQ(node->GetDisplayName(), "Plain");
    EXPECT_EQ(node->GetToolTip(), "");
    EXPECT_EQ(node->GetVisibility(), Beginner);
    // Defaults depend on the type: a category and an enumeration entry are read-only and a command
    // is write-only, whereas the integer Width, also built without an access mode, is RW.
    EXPECT_EQ(Node<INode>("Root")->GetAccessMode(), RO);
    EXPECT_EQ(Node<INode>("Start")->GetAccessMode(), WO);
    EXPECT_EQ(Node<INode>("EnumEntry_PixelFormat_Mono8")->GetAccessMode(), RO);
}

TEST_F(NodeMapTest, ToStringGivesEachTypesTextForm)
{
    // A given text replaces the formatted number. An empty text counts as given too, so Blank
    // shows nothing instead of "3".
    map.AddFloat("Exposure").Value(1250.0).Text("1,25 ms");
    map.AddFloat("Blank").Value(3.0).Text("");
    map.AddEnumeration("Odd").Entry("One", 1).Value(7);
    // The representation decides how an integer reads: Key holds 31 and shows 0x1F. An enumeration
    // shows the name of the matching entry, while categories and commands, having no value, give
    // an empty text.
    const struct
    {
        const char* node;
        const char* text;
    } cases[] = {
        {"Width", "640"},
        {"Key", "0x1F"},
        {"Offset", "-5"},
        {"Gain", "2.5"},
        {"Exposure", "1,25 ms"},
        {"Blank", ""},
        {"ReverseX", "true"},
        {"Status", "false"},
        {"Vendor", "Tesmar"},
        {"PixelFormat", "Mono12"},
        {"Odd", "7"},  // a value of no entry
        {"EnumEntry_PixelFormat_Mono8", "Mono8"},
        {"Root", ""},
        {"Start", ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.node);
        EXPECT_EQ(Node<IValue>(c.node)->ToString(), c.text);
    }
}

TEST_F(NodeMapTest, FloatTextHoldsUntilTheValueChanges)
{
    map.SetFloatText("Gain", "2.50 dB");
    // Writing the value it already has is no change, so the text stays.
    map.SetFloat("Gain", 2.5);
    EXPECT_EQ(Node<IValue>("Gain")->ToString(), "2.50 dB");
    // A real change drops the text, and the number is formatted again, without trailing zeros. One
    // third comes out with fifteen significant digits.
    Node<IFloat>("Gain")->SetValue(3.0);
    EXPECT_EQ(Node<IValue>("Gain")->ToString(), "3");
    map.SetFloat("Gain", 1.0 / 3.0);
    EXPECT_EQ(Node<IValue>("Gain")->ToString(), "0.333333333333333");
}

TEST_F(NodeMapTest, RefusedWritesRaiseTheirKindAndChangeNothing)
{
    bool actionRan = false;
    // Each node written below gets an action and a watch, so one that ran in spite of the refusal
    // would show up after the loop.
    for (const char* name : {"Width", "Locked", "Gain", "Temperature", "Status", "PixelFormat", "Scan", "Trigger"})
        map.OnWrite(name, [&](CMemoryNodeMap&) { actionRan = true; });
    CCallbackRecorder recorder(map);
    recorder.Watch({"Width", "Locked", "Gain", "Temperature", "Status", "PixelFormat", "Scan", "Trigger"});

    // Each row breaks one rule. 1296 is on the grid, so only the maximum refuses it; 650 is within
    // the limits but 634 above the minimum, no multiple of 16. NaN compares false with both
    // limits, so testing for below and above alone would let it through. For PixelFormat, 2 has no
    // entry and is a bad argument, while 5 has one that is not available.
    const struct
    {
        const char* what;
        std::function<void()> write;
        EKind kind;
    } cases[] = {
        {"above the maximum", [&] { Node<IInteger>("Width")->SetValue(1296); }, EKind::Range},
        {"below the minimum", [&] { Node<IInteger>("Width")->SetValue(0); }, EKind::Range},
        {"off the grid", [&] { Node<IInteger>("Width")->SetValue(650); }, EKind::Range},
        {"read-only integer", [&] { Node<IInteger>("Locked")->SetValue(8); }, EKind::Access},
        {"float above the maximum", [&] { Node<IFloat>("Gain")->SetValue(24.5); }, EKind::Range},
        {"float NaN", [&] { Node<IFloat>("Gain")->SetValue(std::nan("")); }, EKind::Range},
        {"float infinity", [&] { Node<IFloat>("Gain")->SetValue(HUGE_VAL); }, EKind::Range},
        {"read-only float", [&] { Node<IFloat>("Temperature")->SetValue(20.0); }, EKind::Access},
        {"read-only boolean", [&] { Node<IBoolean>("Status")->SetValue(true); }, EKind::Access},
        {"value of no entry", [&] { Node<IEnumeration>("PixelFormat")->SetIntValue(2); }, EKind::Argument},
        {"entry not available", [&] { Node<IEnumeration>("PixelFormat")->SetIntValue(5); }, EKind::Access},
        {"enumeration not implemented", [&] { Node<IEnumeration>("Scan")->SetIntValue(0); }, EKind::Access},
        {"command not available", [&] { Node<ICommand>("Trigger")->Execute(); }, EKind::Access},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RaisedBy(c.write, c.kind), "expected");
    }
    // Checking once after the loop is enough, because no row may change anything.
    EXPECT_EQ(map.GetInteger("Width"), 640);
    EXPECT_EQ(map.GetInteger("Locked"), 7);
    EXPECT_EQ(map.GetFloat("Gain"), 2.5);
    EXPECT_EQ(map.GetFloat("Temperature"), 41.5);
    EXPECT_FALSE(map.GetBoolean("Status"));
    EXPECT_EQ(map.GetEnumeration("PixelFormat"), 3);
    EXPECT_FALSE(actionRan);
    EXPECT_TRUE(recorder.changes.empty());
}

// A value is accepted when its distance from the minimum is a multiple of the increment. From 10
// in steps of 3, 13 lies 3 above and passes, while 12 lies 2 above and fails.
TEST_F(NodeMapTest, IntegerGridCountsFromTheMinimumOverTheWholeRange)
{
    // The last two rows take the magnitude of kInt64Min, 2^63, as the step. From the lowest value
    // one such step lands exactly on 0, so 0 passes and 1 does not.
    const struct
    {
        int64_t minimum, maximum, increment, value;
        bool accepted;
    } cases[] = {
        {16, 1280, 16, 16, true},
        {16, 1280, 16, 1280, true},
        {16, 1280, 16, 1264, true},
        {16, 1280, 16, 1270, false},
        {10, 100, 3, 13, true},  // on the grid from 10, not a multiple of 3
        {10, 100, 3, 12, false},
        {-7, 7, 7, 0, true},
        {kInt64Min, kInt64Max, 1, kInt64Max, true},
        {kInt64Min, kInt64Max, 1, kInt64Min, true},
        {kInt64Min, kInt64Max, 2, kInt64Max, false},  // 2^64 - 1 above the minimum
        {kInt64Min, kInt64Max, 2, 0, true},
        {5, 4, 1, 5, false},  // an empty range takes nothing
        {0, 100, 0, 0, true},  // an increment of 0 leaves the minimum alone on the grid
        {0, 100, 0, 5, false},
        {0, 100, -5, 10, true},  // a negative increment by its magnitude
        {0, 100, -5, 7, false},
        {kInt64Min, kInt64Max, kInt64Min, 0, true},
        {kInt64Min, kInt64Max, kInt64Min, 1, false},
    };
    map.AddInteger("Value");
    const CIntegerPtr value = Node<IInteger>("Value");
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "[" << c.minimum << ", " << c.maximum << "] step " << c.increment
                                        << ", value " << c.value);
        // One node is set up anew for each row. The map's own setter stores the minimum unchecked,
        // even for the range from 5 to 4, where the interface would refuse it. Every row thus
        // starts from a known value that a refused write must leave in place.
        map.SetIntegerMin("Value", c.minimum);
        map.SetIntegerMax("Value", c.maximum);
        map.SetIntegerInc("Value", c.increment);
        map.SetInteger("Value", c.minimum);
        if (c.accepted)
        {
            EXPECT_NO_THROW(value->SetValue(c.value));
            EXPECT_EQ(map.GetInteger("Value"), c.value);
        }
        else
        {
            EXPECT_EQ(RaisedBy([&] { value->SetValue(c.value); }, EKind::Range), "expected");
            EXPECT_EQ(map.GetInteger("Value"), c.minimum);
        }
    }
}

TEST_F(NodeMapTest, ReadsOfNodesThatAreNotReadableRaiseAccess)
{
    // The map can change an access mode after building. Width becomes unavailable and Gain
    // write-only, two different ways of not being readable.
    map.SetAccessMode("Width", NA);
    map.SetAccessMode("Gain", WO);
    const struct
    {
        const char* what;
        std::function<void()> read;
    } cases[] = {
        {"integer not available", [&] { Node<IInteger>("Width")->GetValue(); }},
        {"its text", [&] { Node<IValue>("Width")->ToString(); }},
        {"write-only float", [&] { Node<IFloat>("Gain")->GetValue(); }},
        {"write-only string", [&] { Node<IString>("Secret")->GetValue(); }},
        {"enumeration not implemented", [&] { Node<IEnumeration>("Scan")->GetIntValue(); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RaisedBy(c.read, EKind::Access), "expected");
    }
    // What describes a node stays readable whatever its access mode.
    EXPECT_EQ(Node<IInteger>("Width")->GetMax(), 1280);
    EXPECT_EQ(Node<INode>("Scan")->GetDisplayName(), "Scan");
}

TEST_F(NodeMapTest, CategoryListsItsFeaturesInOrderWithSharedAndMissingOnes)
{
    // Nothing is named "Missing". Its place is kept as a null entry, so callers have to test each
    // feature before using it.
    map.AddCategory("Image").Features({"Width", "Missing", "Gain"});
    // Root already lists Width and Gain, so Image becomes its third feature.
    map.AddFeature("Root", "Image");
    value_vector features;
    features.push_back(nullptr);  // replaced, not appended to
    Node<ICategory>("Image")->GetFeatures(features);
    ASSERT_EQ(features.size(), 3u);
    EXPECT_EQ(features[0], static_cast<IValue*>(Node<IValue>("Width")));
    EXPECT_EQ(features[1], nullptr);
    EXPECT_EQ(features[2], static_cast<IValue*>(Node<IValue>("Gain")));

    value_vector root;
    Node<ICategory>("Root")->GetFeatures(root);
    std::vector<IValue*> walked(root.begin(), root.end());
    ASSERT_EQ(walked.size(), 3u);
    EXPECT_EQ(walked[0], features[0]);  // the same node in both categories
    EXPECT_EQ(walked[2], static_cast<IValue*>(Node<IValue>("Image")));
}

TEST_F(NodeMapTest, EnumerationEntriesAreNodesWithTheirOwnNamesAndAccess)
{
    // A reference adds an existing name to the list without creating an entry. Width is a node but
    // no entry, and "Missing" is no node at all.
    map.AddEntryReference("PixelFormat", "Width");
    map.AddEntryReference("PixelFormat", "Missing");
    node_vector entries;
    Node<IEnumeration>("PixelFormat")->GetEntries(entries);
    // Three real entries and two references. RGB8 is listed even though it is not available;
    // leaving it out is up to the caller.
    ASSERT_EQ(entries.size(), 5u);
    const struct
    {
        const char* name;
        const char* displayName;
        int64_t value;
        EAccessMode access;
    } expected[] = {
        {"EnumEntry_PixelFormat_Mono8", "Mono 8", 1, RO},
        {"EnumEntry_PixelFormat_Mono12", "Mono12", 3, RO},
        {"EnumEntry_PixelFormat_RGB8", "RGB8", 5, NA},
    };
    for (size_t index = 0; index < 3; ++index)
    {
        SCOPED_TRACE(expected[index].name);
        EXPECT_EQ(entries[index]->GetName(), expected[index].name);
        EXPECT_EQ(entries[index]->GetDisplayName(), expected[index].displayName);
        EXPECT_EQ(entries[index]->GetAccessMode(), expected[index].access);
        EXPECT_EQ(CEnumEntryPtr(entries[index])->GetValue(), expected[index].value);
    }
    EXPECT_FALSE(CEnumEntryPtr(entries[3]).IsValid());  // a node that is no entry
    EXPECT_EQ(entries[4], nullptr);
    EXPECT_EQ(CMemoryNodeMap::EnumEntryName("PixelFormat", "RGB8"), "EnumEntry_PixelFormat_RGB8");
}

TEST_F(NodeMapTest, NamesAndLookUp)
{
    EXPECT_EQ(map.GetNode("Nothing"), nullptr);
    EXPECT_EQ(map.GetNode("width"), nullptr);
    // The qualified name puts the namespace in front. Look-up above uses the bare name and minds
    // upper and lower case.
    EXPECT_EQ(Node<INode>("Width")->GetName(true), "Std::Width");
    EXPECT_EQ(Node<INode>("Width")->GetName(false), "Width");
}

TEST_F(NodeMapTest, BuilderMisuseRaisesInvalidArgument)
{
    // Asking for another type is refused rather than converted: Gain cannot be set as an integer,
    // nor Width read as a float.
    const struct
    {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"name used twice", [&] { map.AddFloat("Width"); }},
        {"entry used twice", [&] { map.AddEnumEntry("PixelFormat", "Mono8", 9); }},
        {"unknown node", [&] { map.SetInteger("Nothing", 1); }},
        {"setter of another type", [&] { map.SetInteger("Gain", 1); }},
        {"getter of another type", [&] { map.GetFloat("Width"); }},
        {"feature added to no category", [&] { map.AddFeature("Width", "Gain"); }},
        {"entry added to no enumeration", [&] { map.AddEnumEntry("Width", "One", 1); }},
        {"action for no node", [&] { map.OnWrite("Nothing", [](CMemoryNodeMap&) {}); }},
        {"null callback", [&] { Node<INode>("Width")->RegisterCallback(nullptr); }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(RaisedBy(c.call, EKind::Argument), "expected");
    }
    // The refused second "Width" must not have replaced the first node, which still has its
    // increment of 16.
    EXPECT_EQ(Node<IInteger>("Width")->GetInc(), 16);
}

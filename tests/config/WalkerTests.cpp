// The node-map walker: which nodes become rows, where, of which kind, and what each GenICam failure leaves.
#include "ConfigTestFixture.h"

#include <functional>

#include "COptionTreeItemEdit.h"

using namespace GenApi;

namespace
{

// A function and not a finished map, so that the static table can describe node maps while each
// test fills a fresh one of its own.
typedef std::function<void(CMemoryNodeMap& map)> MapSetup;

struct WalkerCase
{
    // Becomes part of the test's name, so it must be unique in the table and hold only letters and
    // digits, as GoogleTest demands.
    const char* name;
    MapSetup setup;
    // Passed to SetVisibility as a DWORD but compared as a signed number: 0xFFFFFFFF acts as -1,
    // below Beginner.
    DWORD threshold;
    std::vector<std::string> rows;
    // Most table rows leave out this member and the list after it; aggregate initialization then
    // gives false and an empty list, meaning no filter.
    bool filterOn;
    std::vector<const wchar_t*> filter;
};

// Root: Width (Beginner), Height (Expert), Gain (Guru), Hidden (Invisible), and the Expert category Advanced
// holding the Beginner feature Depth.
void VisibilityLadder(CMemoryNodeMap& map)
{
    map.AddCategory("Root").Features({"Width", "Height", "Gain", "Hidden", "Advanced"});
    map.AddInteger("Width").Visibility(Beginner);
    map.AddInteger("Height").Visibility(Expert);
    map.AddInteger("Gain").Visibility(Guru);
    map.AddInteger("Hidden").Visibility(Invisible);
    // Depth is a Beginner feature, yet it goes missing at threshold Beginner: a hidden category
    // takes its features with it, whatever their own visibility.
    map.AddCategory("Advanced").Visibility(Expert).Feature("Depth");
    map.AddInteger("Depth");
}

// Root: the category Image (Width, Height), then Gain; each with a tool tip but Height.
void ToolTipped(CMemoryNodeMap& map)
{
    map.AddCategory("Root").ToolTip("root tip").Features({"Image", "Gain"});
    map.AddCategory("Image").ToolTip("image tip").Features({"Width", "Height"});
    map.AddInteger("Width").ToolTip("width tip");
    map.AddInteger("Height");
    map.AddInteger("Gain").ToolTip("gain tip");
}

// The result without any fault, and the measure for the failure cases below. It must stay above
// kWalkerCases, which copies it: both are initialized at run time, in the order in which they are
// defined here.
const std::vector<std::string> kToolTippedRows = {
    "Cam ~root tip", "  Image ~image tip", "    Width [edit] ~width tip", "    Height [edit]",
    "  Gain [edit] ~gain tip"};

MapSetup WithFault(MapSetup setup, const char* node, ENodeOperation operation)
{
    // Runs the setup first, so the fault lands on a node that already exists. The lambda keeps a
    // copy of the setup but only the pointer to the node name, which is why callers pass string
    // literals.
    return [setup, node, operation](CMemoryNodeMap& map) {
        setup(map);
        map.InjectFault(node, operation);
    };
}

// Root: Image (Width, Height), ExposureTime, Gain.
void FilterMap(CMemoryNodeMap& map)
{
    // The category's features and those directly under Root are mixed on purpose, so a filter case
    // shows its effect at both levels. Image stays even when all its features are filtered out.
    map.AddCategory("Root").Features({"Image", "ExposureTime", "Gain"});
    map.AddCategory("Image").Features({"Width", "Height"});
    for (const char* name : {"Width", "Height", "ExposureTime", "Gain"})
        map.AddInteger(name);
}

// In the expected lines two spaces stand for one level, "[edit]" marks an edit row, and "~" leads
// the tool tip. Lines without a mark are rows as well, of a category or of another kind.
const WalkerCase kWalkerCases[] = {
    // Visibility gate, signed comparison.
    {"ThresholdBeginner", VisibilityLadder, Beginner, {"Cam", "  Width [edit]"}},
    {"ThresholdExpert", VisibilityLadder, Expert,
     {"Cam", "  Width [edit]", "  Height [edit]", "  Advanced", "    Depth [edit]"}},
    {"ThresholdGuru", VisibilityLadder, Guru,
     {"Cam", "  Width [edit]", "  Height [edit]", "  Gain [edit]", "  Advanced", "    Depth [edit]"}},
    {"ThresholdInvisible", VisibilityLadder, Invisible,
     {"Cam", "  Width [edit]", "  Height [edit]", "  Gain [edit]", "  Hidden [edit]", "  Advanced",
      "    Depth [edit]"}},
    {"NegativeThresholdHidesEveryReadableNode", VisibilityLadder, 0xFFFFFFFF, {"Cam"}},
    {"UnreadableVisibilityPassesThresholdZero", WithFault(VisibilityLadder, "Gain", ENodeOperation::GetVisibility),
     Beginner, {"Cam", "  Width [edit]", "  Gain [edit]"}},
    {"UnreadableVisibilityPassesNegativeThreshold",
     [](CMemoryNodeMap& map) {
         // Root needs the fault too. With a readable visibility it would itself be above the
         // threshold of -1 and the walk would end before Gain. Width stays hidden because its
         // visibility can be read.
         VisibilityLadder(map);
         map.InjectFault("Root", ENodeOperation::GetVisibility);
         map.InjectFault("Gain", ENodeOperation::GetVisibility);
     },
     0xFFFFFFFF, {"Cam", "  Gain [edit]"}},

    // "root" in any letter case dissolves into its parent at any depth; longer or shorter names do not.
    {"RootCategoriesDissolveAtAnyDepth",
     [](CMemoryNodeMap& map) {
         // Traced: A lists rOOt before Y, so X lands under A ahead of Y. ROOT dissolves into Root,
         // which dissolves into the device row, so Z appears directly under Cam. Roots and MyRoot
         // keep their own rows.
         map.AddCategory("Root").Features({"A", "ROOT", "Roots", "MyRoot"});
         map.AddCategory("A").Features({"rOOt", "Y"});
         map.AddCategory("rOOt").Feature("X");
         map.AddCategory("ROOT").Feature("Z");
         map.AddCategory("Roots").Feature("W");
         map.AddCategory("MyRoot").Feature("V");
         for (const char* name : {"X", "Y", "Z", "W", "V"})
             map.AddInteger(name);
     },
     Beginner,
     {"Cam", "  A", "    X [edit]", "    Y [edit]", "  Z [edit]", "  Roots", "    W [edit]", "  MyRoot",
      "    V [edit]"}},

    // Access modes: NI and NA categories yield nothing of their own; only NI features are left out.
    {"CategoriesNotImplementedOrNotAvailableYieldNothing",
     [](CMemoryNodeMap& map) {
         // P is listed by the not implemented category and by Root, and appears once, under Root.
         // So the category is what gets skipped, not the feature. Q has no other place and
         // disappears; a write-only category is walked as usual.
         map.AddCategory("Root").Features({"CatNI", "CatNA", "CatWO", "P"});
         map.AddCategory("CatNI").AccessMode(NI).Feature("P");
         map.AddCategory("CatNA").AccessMode(NA).Feature("Q");
         map.AddCategory("CatWO").AccessMode(WO).Feature("R");
         for (const char* name : {"P", "Q", "R"})
             map.AddInteger(name);
     },
     Beginner, {"Cam", "  CatWO", "    R [edit]", "  P [edit]"}},
    {"FeaturesOfEveryAccessButNotImplementedGetRows",
     [](CMemoryNodeMap& map) {
         // NA is where features and categories part: an unavailable feature keeps its row, while
         // an unavailable category is dropped with all it holds.
         map.AddCategory("Root").Features({"FNI", "FNA", "FWO", "FRO", "FRW"});
         map.AddInteger("FNI").AccessMode(NI);
         map.AddInteger("FNA").AccessMode(NA);
         map.AddInteger("FWO").AccessMode(WO);
         map.AddInteger("FRO").AccessMode(RO);
         map.AddInteger("FRW").AccessMode(RW);
     },
     Beginner, {"Cam", "  FNA [edit]", "  FWO [edit]", "  FRO [edit]", "  FRW [edit]"}},

    // Interface table: first match decides; rows without an item class yet give no row.
    {"OnlyPureNumberIntegersGetEditRows",
     [](CMemoryNodeMap& map) {
         // The others have rows too, only not edit rows; which of them are sliders and on which
         // scale is checked in the slider tests. The value 42 stands for a representation without
         // a name.
         map.AddCategory("Root").Features({"Pure", "Lin", "Log", "Hex", "Unnamed"});
         map.AddInteger("Pure").Representation(PureNumber);
         map.AddInteger("Lin").Representation(Linear);
         map.AddInteger("Log").Representation(Logarithmic);
         map.AddInteger("Hex").Representation(HexNumber);
         map.AddInteger("Unnamed").Representation(static_cast<ERepresentation>(42));
     },
     Beginner, {"Cam", "  Pure [edit]", "  Lin", "  Log", "  Hex", "  Unnamed"}},
    {"InterfacesWithoutItemClassAndUnlistedNodesGetNoRow",
     [](CMemoryNodeMap& map) {
         // All six named features get a row, but only Count, the integer, gets an edit row. The
         // enumeration entry is a node without one of the interfaces the walker looks for, so it
         // yields no line.
         map.AddCategory("Root").Features({"Flag", "Text", "Ratio", "Go", "Mode", "Count"});
         map.AddBoolean("Flag");
         map.AddString("Text");
         map.AddFloat("Ratio");
         map.AddCommand("Go");
         map.AddEnumeration("Mode").Entry("One", 1).Value(1);
         map.AddFeature("Root", CMemoryNodeMap::EnumEntryName("Mode", "One"));  // an entry: no listed interface
         map.AddInteger("Count");
     },
     Beginner, {"Cam", "  Flag", "  Text", "  Ratio", "  Go", "  Mode", "  Count [edit]"}},
    {"FeatureInTwoCategoriesGetsARowUnderEach",
     [](CMemoryNodeMap& map) {
         // The walker does not remember features it has already placed, so each listing makes a
         // row of its own.
         map.AddCategory("Root").Features({"A", "B"});
         map.AddCategory("A").Feature("Width");
         map.AddCategory("B").Feature("Width");
         map.AddInteger("Width");
     },
     Beginner, {"Cam", "  A", "    Width [edit]", "  B", "    Width [edit]"}},

    // An entry that names no node ends its category's walk; the enclosing walk goes on.
    {"MissingEntryEndsOnlyItsCategory",
     [](CMemoryNodeMap& map) {
         // W2 exists and would get a row, but it comes after the missing name and is lost with the
         // rest of A's list. W3 belongs to Root's walk and is still reached.
         map.AddCategory("Root").Features({"A", "W3"});
         map.AddCategory("A").Features({"W1", "Missing", "W2"});
         for (const char* name : {"W1", "W2", "W3"})
             map.AddInteger(name);
     },
     Beginner, {"Cam", "  A", "    W1 [edit]", "  W3 [edit]"}},
    {"CategoryListingItselfOrAnAncestorIsLeftOutThere",
     [](CMemoryNodeMap& map) {
         // Only the path from Root down to the current category counts. Inside B the ancestor A is
         // skipped and W still follows; inside C the same goes for C itself and X. Unlike a
         // missing name, a repeated category does not end the list.
         map.AddCategory("Root").Features({"A", "C"});
         map.AddCategory("A").Features({"B", "Root"});
         map.AddCategory("B").Features({"A", "W"});
         map.AddCategory("C").Features({"C", "X"});
         map.AddInteger("W");
         map.AddInteger("X");
     },
     Beginner, {"Cam", "  A", "    B", "      W [edit]", "  C", "    X [edit]"}},

    // Feature filter: whole names, A to Z case-blind, features only.
    {"FilterPassesListedNamesWithoutRegardToCase", FilterMap, Beginner,
     {"Cam", "  Image", "    Width [edit]", "  Gain [edit]"}, true, {L"width", L"GAIN"}},
    {"FilterWithEmptyListLeavesDeviceAndCategoryRows", FilterMap, Beginner, {"Cam", "  Image"}, true, {}},
    {"FilterEntryMatchesWholeNamesOnly", FilterMap, Beginner, {"Cam", "  Image"}, true, {L"Exposure", L"Imag"}},
    {"FilterNeverAppliesToCategories", FilterMap, Beginner, {"Cam", "  Image"}, true, {L"Image"}},
    {"FilterListWithoutSwitchHidesNothing", FilterMap, Beginner,
     {"Cam", "  Image", "    Width [edit]", "    Height [edit]", "  ExposureTime [edit]", "  Gain [edit]"}, false,
     {L"Width"}},

    // Failure table: what a GenICam exception at each step leaves behind.
    {"NoFault", ToolTipped, Beginner, kToolTippedRows},
    {"CategoryAccessModeFails", WithFault(ToolTipped, "Image", ENodeOperation::GetAccessMode), Beginner,
     {"Cam ~root tip", "  Gain [edit] ~gain tip"}},
    {"CategoryFeaturesFail", WithFault(ToolTipped, "Image", ENodeOperation::GetFeatures), Beginner,
     {"Cam ~root tip", "  Gain [edit] ~gain tip"}},
    {"CategoryNameFails", WithFault(ToolTipped, "Image", ENodeOperation::GetName), Beginner,
     {"Cam ~root tip", "  Gain [edit] ~gain tip"}},
    {"CategoryNodeFails", WithFault(ToolTipped, "Image", ENodeOperation::GetNode), Beginner,
     {"Cam ~root tip", "  Gain [edit] ~gain tip"}},
    {"CategoryDisplayNameFailsRowStaysWithFeatures", WithFault(ToolTipped, "Image", ENodeOperation::GetDisplayName),
     Beginner, {"Cam ~root tip", "  ", "    Width [edit] ~width tip", "    Height [edit]", "  Gain [edit] ~gain tip"}},
    {"CategoryToolTipFailsRowKeepsLabel", WithFault(ToolTipped, "Image", ENodeOperation::GetToolTip), Beginner,
     {"Cam ~root tip", "  Image", "    Width [edit] ~width tip", "    Height [edit]", "  Gain [edit] ~gain tip"}},
    {"CategoryVisibilityFailsCountsAsVisible", WithFault(ToolTipped, "Image", ENodeOperation::GetVisibility),
     Beginner, kToolTippedRows},
    {"FeatureAccessModeFails", WithFault(ToolTipped, "Width", ENodeOperation::GetAccessMode), Beginner,
     {"Cam ~root tip", "  Image ~image tip", "    Height [edit]", "  Gain [edit] ~gain tip"}},
    {"FeatureNameFails", WithFault(ToolTipped, "Width", ENodeOperation::GetName), Beginner,
     {"Cam ~root tip", "  Image ~image tip", "    Height [edit]", "  Gain [edit] ~gain tip"}},
    {"FeatureRepresentationFails", WithFault(ToolTipped, "Width", ENodeOperation::GetRepresentation), Beginner,
     {"Cam ~root tip", "  Image ~image tip", "    Height [edit]", "  Gain [edit] ~gain tip"}},
    {"FeatureCallbackRegistrationFailsRowStays", WithFault(ToolTipped, "Width", ENodeOperation::RegisterCallback),
     Beginner, kToolTippedRows},
    {"FeatureDisplayNameFailsRowStaysWithoutTextsOrWindow",
     WithFault(ToolTipped, "Width", ENodeOperation::GetDisplayName), Beginner,
     {"Cam ~root tip", "  Image ~image tip", "     [edit, no window]", "    Height [edit]", "  Gain [edit] ~gain tip"}},
    {"FeatureToolTipFailsRowKeepsLabelWithoutWindow", WithFault(ToolTipped, "Width", ENodeOperation::GetToolTip),
     Beginner,
     {"Cam ~root tip", "  Image ~image tip", "    Width [edit, no window]", "    Height [edit]",
      "  Gain [edit] ~gain tip"}},
    {"RootToolTipFailsDeviceRowWithoutDescription", WithFault(ToolTipped, "Root", ENodeOperation::GetToolTip),
     Beginner,
     {"Cam", "  Image ~image tip", "    Width [edit] ~width tip", "    Height [edit]", "  Gain [edit] ~gain tip"}},
    {"RootFeaturesFailDeviceRowOnly", WithFault(ToolTipped, "Root", ENodeOperation::GetFeatures), Beginner,
     {"Cam ~root tip"}},
    {"RootLookupFailsTreeEmpty", WithFault(ToolTipped, "Root", ENodeOperation::MapGetNode), Beginner, {}},
    {"NoRootNodeTreeEmpty", [](CMemoryNodeMap& map) { map.AddInteger("Width"); }, Beginner, {}},
};

// GoogleTest builds a new fixture for each table row, so maps, injected faults and filter entries
// do not carry over from one case to the next.
class WalkerTableTest : public ConfigTest, public ::testing::WithParamInterface<WalkerCase>
{
};

}  // namespace

TEST_P(WalkerTableTest, BuildsTheRowsOfTheNodeMap)
{
    const WalkerCase& walkerCase = GetParam();
    walkerCase.setup(map);
    // Filter and threshold are set before the device, so the build started by SetDevice already
    // sees both, and the rows compared are those of that build.
    control->EnableFeatureFilter(walkerCase.filterOn);
    for (const wchar_t* name : walkerCase.filter)
        ASSERT_EQ(S_OK, control->AddFeatureFilter(name));
    Attach();
    control->SetVisibility(walkerCase.threshold);
    control->SetDevice(&device);
    EXPECT_EQ(walkerCase.rows, Rows());
}

INSTANTIATE_TEST_SUITE_P(NodeMaps, WalkerTableTest, ::testing::ValuesIn(kWalkerCases),
                         [](const ::testing::TestParamInfo<WalkerCase>& info) { return info.param.name; });

// The walker table cannot check this, since its listing also holds the rows below a collapsed
// category.
TEST_F(ConfigTest, DeviceRowIsExpandedAndCategoryRowsCollapsed)
{
    ToolTipped(map);
    AttachAndShow(&device);
    const COptionTreeItem* deviceRow = FindRow(control->GetTree(), "Cam");
    const COptionTreeItem* image = FindRow(control->GetTree(), "Image");
    ASSERT_TRUE(deviceRow && image);
    EXPECT_TRUE(deviceRow->IsExpanded());
    EXPECT_TRUE(deviceRow->IsTopLevel());
    EXPECT_FALSE(image->IsExpanded());
}

TEST_F(ConfigTest, FeatureInTwoCategoriesHasTwoItemsBoundToTheSameNode)
{
    map.AddCategory("Root").Features({"A", "B"});
    map.AddCategory("A").Feature("Width");
    map.AddCategory("B").Feature("Width");
    map.AddInteger("Width").Value(5);
    AttachAndShow(&device);

    // Gathered in a walk over all rows, because a lookup by label could not tell the two Width
    // rows apart.
    std::vector<const COptionTreeItemEdit*> edits;
    for (const COptionTreeItem* row : AllRows(control->GetTree()))
    {
        if (const auto* edit = dynamic_cast<const COptionTreeItemEdit*>(row))
            edits.push_back(edit);
    }
    ASSERT_EQ(2u, edits.size());
    EXPECT_NE(edits[0], edits[1]);
    // One registration for each item, not one for the node: each row hears of changes by itself,
    // and each has to deregister by itself.
    EXPECT_EQ(2, map.GetCallCount("Width", ENodeOperation::RegisterCallback));

    // Both follow the node.
    dynamic_cast<IInteger*>(map.GetNode("Width"))->SetValue(9);
    // No rebuild happens between the write and this check; the new value gets to both rows through
    // their node callbacks.
    EXPECT_EQ(9, edits[0]->GetValue());
    EXPECT_EQ(9, edits[1]->GetValue());
}

TEST_F(ConfigTest, DeepCategoryNestingStopsAtTheDepthLimit)
{
    const int kNesting = 5000;  // deep enough to overflow the stack without the guard
    map.AddCategory("Root").Feature("C0");
    for (int level = 0; level < kNesting; ++level)
    {
        const std::string name = "C" + std::to_string(level);
        // Each category lists only the next one, and the last lists Leaf, so the map is a single
        // chain without a repeated ancestor. Only the depth limit can cut it short.
        const std::string inner = level + 1 < kNesting ? "C" + std::to_string(level + 1) : "Leaf";
        map.AddCategory(name.c_str()).Feature(inner.c_str());
    }
    map.AddInteger("Leaf");
    AttachAndShow(&device);

    const std::vector<std::string> rows = Rows();
    // Root counts as the first level of the walk and dissolves; the device row comes on top.
    EXPECT_EQ(static_cast<size_t>(CKdGenICamConfig::kMaxCategoryDepth), rows.size());
    // With a limit of 4, for example, the walk enters Root, C0, C1 and C2. Root gives no row but
    // the device does, which makes four rows with C2 as the last, and 4 - 2 = 2.
    const int deepest = CKdGenICamConfig::kMaxCategoryDepth - 2;
    // C0 is indented by two spaces, one level below the device row, so category number n has 2 *
    // (n + 1) of them.
    EXPECT_EQ(std::string(2 * (deepest + 1), ' ') + "C" + std::to_string(deepest), rows.back());
}

TEST_F(ConfigTest, ClearingTheTreeRemovesEveryNodeCallback)
{
    ToolTipped(map);
    AttachAndShow(&device);
    ASSERT_EQ(1, map.GetCallCount("Width", ENodeOperation::RegisterCallback));
    control->SetDevice(nullptr);
    EXPECT_TRUE(Rows().empty());
    // One removal for the one registration of each row. A callback left on the node would call
    // into a row that no longer exists once the camera changes a value.
    for (const char* name : {"Width", "Height", "Gain"})
        EXPECT_EQ(1, map.GetCallCount(name, ENodeOperation::DeregisterCallback)) << name;
}

TEST(FeatureFilterPass, ComparesWholeNamesCaseBlindInAToZOnly)
{
    struct FilterCase
    {
        const wchar_t* entry;
        const wchar_t* name;
        BOOL passes;
    };
    // The pairs check both directions of a partial match, an entry shorter than the name and one
    // longer. The accented letter passes in equal case and fails in the other, as only A to Z are
    // folded.
    const FilterCase cases[] = {
        {L"exposuretime", L"ExposureTime", TRUE},
        {L"EXPOSURETIME", L"exposureTime", TRUE},
        {L"Exposure", L"ExposureTime", FALSE},
        {L"ExposureTime", L"Exposure", FALSE},
        {L"\u00e9tat", L"\u00e9tat", TRUE},
        {L"\u00e9tat", L"\u00c9tat", FALSE},  // letters outside A to Z match in case
        {L"Gain ", L"Gain", FALSE},           // entries are not trimmed
    };
    for (const FilterCase& filterCase : cases)
    {
        // A new control for each pair, since filter entries add up and an earlier one could let a
        // later name pass. Neither window nor device is needed for the comparison.
        CKdGenICamConfig control;
        control.EnableFeatureFilter(TRUE);
        ASSERT_EQ(S_OK, control.AddFeatureFilter(filterCase.entry));
        EXPECT_EQ(filterCase.passes, control.FeatureFilterPass(filterCase.name))
            << Narrow(filterCase.entry) << " / " << Narrow(filterCase.name);
    }
}

TEST(FeatureFilterPass, SwitchOffPassesEverythingAndAnyNonZeroSwitchesOn)
{
    CKdGenICamConfig control;
    EXPECT_TRUE(control.FeatureFilterPass(L"Anything"));
    // The value 2 shows that the switch is tested for non-zero and not compared with TRUE. With
    // the filter on and an empty list nothing passes.
    control.EnableFeatureFilter(2);
    EXPECT_FALSE(control.FeatureFilterPass(L"Anything"));
    control.AddFeatureFilter(L"anything");
    EXPECT_TRUE(control.FeatureFilterPass(L"Anything"));
    // Clearing empties the list but leaves the switch on, so the name that just passed is refused
    // again; it does not return the control to its unfiltered state.
    control.ClearFeatureFilter();
    EXPECT_FALSE(control.FeatureFilterPass(L"Anything"));
}

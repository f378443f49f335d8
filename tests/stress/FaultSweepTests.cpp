// Every node of a map with one node of each kind the walker knows, failing in each of its operations: armed
// before a build, and again after a clean build, while the rows are built, painted, worked by the user,
// changed from the map's side, rebuilt and destroyed. The rows follow the walker's rules, the witness rows work
// throughout, a refused write shows the node's value again, and nothing crashes or hangs.
#include <gtest/gtest.h>

#include <GenApi/MemoryNodeMap.h>
#include <Tesmar/CameraDevice.h>

#include "COptionTreeItemEdit.h"
#include "COptionTreeItemSlider.h"
#include "StressHost.h"
#include "TestProgress.h"

#include <ostream>
#include <set>
#include <string>

using namespace GenApi;

namespace
{

// The sweep's cases take this executable over a minute: the test command shows how far it is.
[[maybe_unused]] const bool kReportsEachTest = ReportEachTest("stress");

enum class EKind
{
    Root,
    Category,
    Edit,    // an integer shown as a plain number
    Slider,  // an integer of any other representation
    Float,
    Boolean,
    String,
    Command,
    Enumeration,
    Entry
};

struct CSweptNode
{
    const char* name;
    const char* label;  // the node's own row, or none
    const char* row;    // the row whose editor the node serves, or none
    EKind kind;
};

const CSweptNode kNodes[] = {
    {"Root", nullptr, nullptr, EKind::Root},
    {"Group", "Group", "Group", EKind::Category},
    {"Pure", "Pure", "Pure", EKind::Edit},
    {"Linear", "Linear", "Linear", EKind::Slider},
    {"Log", "Log", "Log", EKind::Slider},
    {"Gain", "Gain", "Gain", EKind::Float},
    {"Flag", "Flag", "Flag", EKind::Boolean},
    {"Text", "Text", "Text", EKind::String},
    {"Start", "Start", "Start", EKind::Command},
    {"Mode", "Mode", "Mode", EKind::Enumeration},
    {"EnumEntry_Mode_Fast", nullptr, "Mode", EKind::Entry},
    {"EnumEntry_Mode_Slow", nullptr, "Mode", EKind::Entry},
};

struct COperation
{
    ENodeOperation operation;
    const char* name;
};

#define KD_OPERATION(name) COperation{ENodeOperation::name, #name}

// Every node has these; the map's GetNode is asked for every name.
const COperation kNodeOperations[] = {
    KD_OPERATION(GetAccessMode), KD_OPERATION(GetVisibility), KD_OPERATION(GetName),
    KD_OPERATION(GetDisplayName), KD_OPERATION(GetToolTip), KD_OPERATION(RegisterCallback),
    KD_OPERATION(DeregisterCallback), KD_OPERATION(GetNode), KD_OPERATION(ToString), KD_OPERATION(MapGetNode),
};

// The operations of each node's own interface.
std::vector<COperation> InterfaceOperations(EKind kind)
{
    switch (kind)
    {
    case EKind::Root:
    case EKind::Category:
        return {KD_OPERATION(GetFeatures)};
    case EKind::Edit:
    case EKind::Slider:
        return {KD_OPERATION(GetValue), KD_OPERATION(SetValue), KD_OPERATION(GetMin), KD_OPERATION(GetMax),
                KD_OPERATION(GetInc), KD_OPERATION(GetRepresentation)};
    case EKind::Float:
        return {KD_OPERATION(GetValue), KD_OPERATION(SetValue), KD_OPERATION(GetMin), KD_OPERATION(GetMax)};
    case EKind::Boolean:
        return {KD_OPERATION(GetValue), KD_OPERATION(SetValue)};
    case EKind::String:
    case EKind::Entry:
        return {KD_OPERATION(GetValue)};
    case EKind::Command:
        return {KD_OPERATION(Execute)};
    case EKind::Enumeration:
        return {KD_OPERATION(GetEntries), KD_OPERATION(GetIntValue), KD_OPERATION(SetIntValue)};
    }
    return {};
}

#undef KD_OPERATION

struct CFaultCase
{
    CSweptNode node;
    COperation operation;
};

std::vector<CFaultCase> EveryNodeAndOperation()
{
    std::vector<CFaultCase> cases;
    for (const CSweptNode& node : kNodes)
    {
        for (const COperation& operation : kNodeOperations)
            cases.push_back({node, operation});
        for (const COperation& operation : InterfaceOperations(node.kind))
            cases.push_back({node, operation});
    }
    return cases;
}

// What the walker's rules leave of the faulted node's row.
enum class ERow
{
    Shown,           // with its editor window
    WithoutEditor,   // inserted, but the walk stopped before its window was made
    Absent,
    DeviceRowOnly,   // the root's walk failed: nothing below the device row
    NoRows           // the device could not be read at all
};

bool IsOneOf(ENodeOperation operation, std::initializer_list<ENodeOperation> operations)
{
    for (ENodeOperation listed : operations)
    {
        if (listed == operation)
            return true;
    }
    return false;
}

bool IsFeature(EKind kind)
{
    return kind != EKind::Root && kind != EKind::Category && kind != EKind::Entry;
}

ERow ExpectedRow(EKind kind, ENodeOperation operation)
{
    using Op = ENodeOperation;
    const bool categoryWalkFails = IsOneOf(operation, {Op::GetAccessMode, Op::GetFeatures, Op::GetName, Op::GetNode});
    if (kind == EKind::Root)
    {
        if (operation == Op::MapGetNode)
            return ERow::NoRows;
        return categoryWalkFails ? ERow::DeviceRowOnly : ERow::Shown;
    }
    if (kind == EKind::Category)
        return categoryWalkFails ? ERow::Absent : ERow::Shown;
    if (!IsFeature(kind))
        return ERow::Shown;
    if (IsOneOf(operation, {Op::GetAccessMode, Op::GetName}))
        return ERow::Absent;
    const bool isInteger = kind == EKind::Edit || kind == EKind::Slider;
    if (isInteger && operation == Op::GetRepresentation)
        return ERow::Absent;
    // Only the floating-point item lets a failed registration end its construction.
    if (kind == EKind::Float && IsOneOf(operation, {Op::RegisterCallback, Op::GetNode}))
        return ERow::Absent;
    if (IsOneOf(operation, {Op::GetDisplayName, Op::GetToolTip}))
        return ERow::WithoutEditor;
    return ERow::Shown;
}

bool HasWindowBackedEditor(EKind kind)
{
    return IsFeature(kind) && kind != EKind::String;
}

class FaultSweepTest : public ::testing::TestWithParam<CFaultCase>
{
protected:
    static constexpr int64_t kWitnessStart = 1;

    void SetUp() override
    {
        map.AddCategory("Root").Features({"WitnessFirst", "Group", "Pure", "Linear", "Log", "Gain", "Flag", "Text",
                                          "Start", "Mode", "WitnessLast"});
        map.AddInteger("WitnessFirst").DisplayName("Witness first").Value(kWitnessStart);
        map.AddCategory("Group").ToolTip("A group");
        map.AddFeature("Group", "Inner");
        map.AddInteger("Inner").Min(0).Max(1000).Value(7).ToolTip("Inside the group");
        map.AddInteger("Pure").Min(-1000).Max(1000).Value(10).ToolTip("A number");
        map.AddInteger("Linear").Min(0).Max(1000).Inc(2).Value(500).Representation(Linear);
        map.AddInteger("Log").Min(1).Max(1000000).Value(1000).Representation(Logarithmic);
        map.AddFloat("Gain").Min(-100.0).Max(100.0).Value(2.5);
        map.AddBoolean("Flag").Value(false);
        map.AddString("Text").Value("hello");
        map.AddCommand("Start");
        map.AddEnumeration("Mode");
        map.AddEnumEntry("Mode", "Fast", 1);
        map.AddEnumEntry("Mode", "Slow", 2);
        map.SetEnumeration("Mode", 1);
        map.AddInteger("WitnessLast").DisplayName("Witness last").Value(kWitnessStart);
        for (const CSweptNode& node : kNodes)
        {
            if (node.label)
                map.SetToolTip(node.name, "tip");
        }
    }

    const CSweptNode& Node() const { return GetParam().node; }
    ENodeOperation Operation() const { return GetParam().operation.operation; }
    ERow Expected() const { return ExpectedRow(Node().kind, Operation()); }

    void Arm() { map.InjectFault(Node().name, Operation()); }

    void Build()
    {
        EXPECT_EQ(S_OK, control->SetDevice(&device));
        PumpWaitingMessages();
    }

    bool WitnessesExpected() const
    {
        return Expected() != ERow::DeviceRowOnly && Expected() != ERow::NoRows;
    }

    void ExpectRowsFollowTheWalkersRules()
    {
        COptionTree& tree = control.Tree();
        const std::vector<COptionTreeItem*> rows = AllRows(tree);
        if (Expected() == ERow::NoRows)
        {
            EXPECT_TRUE(rows.empty());
            return;
        }
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ("Cam", Narrow(rows.front()->GetLabel()));
        if (!WitnessesExpected())
        {
            EXPECT_EQ(1u, rows.size());
            return;
        }
        for (const char* witness : {"Witness first", "Witness last"})
        {
            COptionTreeItem* row = FindRow(tree, witness);
            ASSERT_NE(nullptr, row) << witness;
            EXPECT_NE(nullptr, EditorWindow(row)) << witness;
        }
        ExpectFaultedRow(tree);
    }

    void ExpectFaultedRow(COptionTree& tree)
    {
        const CSweptNode& node = Node();
        if (!node.label)
            return;
        // A display name that cannot be read leaves the label empty.
        const std::string label = Operation() == ENodeOperation::GetDisplayName ? "" : node.label;
        COptionTreeItem* row = FindRow(tree, label);
        if (Expected() == ERow::Absent)
        {
            EXPECT_EQ(nullptr, FindRow(tree, node.label)) << node.label;
            if (node.kind == EKind::Category)
            {
                EXPECT_EQ(nullptr, FindRow(tree, "Inner"));
            }
            return;
        }
        ASSERT_NE(nullptr, row) << "no row labelled '" << label << "'";
        if (node.kind == EKind::Category)
        {
            EXPECT_NE(nullptr, FindRow(tree, "Inner"));
        }
        if (HasWindowBackedEditor(node.kind))
        {
            EXPECT_EQ(Expected() == ERow::Shown, EditorWindow(row) != nullptr);
        }
    }

    // A value the user's edits leave alone while the node refuses every write.
    struct CValues
    {
        int64_t integer;
        double real;
        bool flag;
        int64_t enumeration;
    };

    CValues ReadFaultedValue() const
    {
        CValues values = {};
        switch (Node().kind)
        {
        case EKind::Edit:
        case EKind::Slider:
            values.integer = map.GetInteger(Node().name);
            break;
        case EKind::Float:
            values.real = map.GetFloat(Node().name);
            break;
        case EKind::Boolean:
            values.flag = map.GetBoolean(Node().name);
            break;
        case EKind::Enumeration:
            values.enumeration = map.GetEnumeration(Node().name);
            break;
        default:
            break;
        }
        return values;
    }

    bool WritesAreRefused() const
    {
        const EKind kind = Node().kind;
        if (kind == EKind::Enumeration)
            return Operation() == ENodeOperation::SetIntValue;
        return IsFeature(kind) && Operation() == ENodeOperation::SetValue;
    }

    // The witnesses, and the row that the faulted node serves.
    void ExerciseFaultedRow(int pass)
    {
        const CUser user(control);
        for (const char* label : {"Witness first", Node().row, "Witness last"})
        {
            if (COptionTreeItem* row = label ? FindRow(control.Tree(), label) : nullptr)
                user.Exercise(row, pass);
        }
        SetFocus(control.RowWindow());
        PumpWaitingMessages();
    }

    template <class TExercise>
    void ExerciseAndCheck(int pass, TExercise exercise)
    {
        CUser(control).Paint();
        const CValues before = ReadFaultedValue();
        const int executes = map.GetCallCount("Start", ENodeOperation::Execute);
        exercise(pass);
        if (WitnessesExpected())
        {
            EXPECT_EQ(16 * (pass + 1), map.GetInteger("WitnessFirst"));
            EXPECT_EQ(16 * (pass + 1), map.GetInteger("WitnessLast"));
        }
        if (WritesAreRefused())
            ExpectRefusedWritesShowTheNodeValue(before);
        // The button executes on every press, a failing Execute included.
        COptionTreeItem* button = FindRow(control.Tree(), "Start");
        if (Node().kind == EKind::Command && button && EditorWindow(button))
        {
            EXPECT_GT(map.GetCallCount("Start", ENodeOperation::Execute), executes);
        }
    }

    void ExpectRefusedWritesShowTheNodeValue(const CValues& before)
    {
        const CValues after = ReadFaultedValue();
        EXPECT_EQ(before.integer, after.integer);
        EXPECT_EQ(before.real, after.real);
        EXPECT_EQ(before.flag, after.flag);
        EXPECT_EQ(before.enumeration, after.enumeration);
        if (Node().label == nullptr || Expected() != ERow::Shown)
            return;
        COptionTreeItem* row = FindRow(control.Tree(), Node().label);
        ASSERT_NE(nullptr, row);
        if (auto* slider = dynamic_cast<COptionTreeItemSlider*>(row))
        {
            EXPECT_EQ(after.integer, slider->GetValue());
        }
        if (auto* edit = dynamic_cast<COptionTreeItemEdit*>(row))
        {
            wchar_t text[64] = {};
            GetWindowTextW(EditorWindow(edit), text, 64);
            EXPECT_EQ(std::to_wstring(after.integer), text);
        }
    }

    // The camera changes every node, its access and its texts while the rows are shown.
    void ChangeEveryNodeFromTheMap(int pass)
    {
        map.SetInteger("Inner", 100 + pass);
        map.SetInteger("Pure", -5 - pass);
        map.SetInteger("Linear", 250 + 2 * pass);
        map.SetInteger("Log", 99999 + pass);
        map.SetFloat("Gain", -12.25 - pass);
        map.SetBoolean("Flag", pass % 2 == 0);
        map.SetString("Text", pass % 2 ? "odd" : "even");
        map.SetEnumeration("Mode", pass % 2 ? 1 : 2);
        map.SetDisplayName("Start", pass % 2 ? "Go" : "Run");
        PumpWaitingMessages();
        map.SetDisplayName("Start", "Start");
        for (const CSweptNode& node : kNodes)
        {
            if (!IsFeature(node.kind))
                continue;
            const EAccessMode access = map.GetAccessMode(node.name);
            map.SetAccessMode(node.name, RO);
            map.SetAccessMode(node.name, access);
        }
        PumpWaitingMessages();
    }

    CMemoryNodeMap map;
    Tesmar::CSimpleCameraDevice device{&map, "Cam"};
    CHostedControl control;
};

TEST_P(FaultSweepTest, RowsFollowTheWalkerAndEveryEditorSurvivesTheFault)
{
    ASSERT_EQ(S_OK, control.AttachTo(SharedHost().GetHwnd()));
    const CUser user(control);

    // Armed before the build: every editor is opened and committed.
    Arm();
    Build();
    ExpectRowsFollowTheWalkersRules();
    ExerciseAndCheck(0, [&](int pass) { user.ExerciseAll(pass); });
    ChangeEveryNodeFromTheMap(0);

    // Armed again after a clean build: the fault now reaches an editor that was made without it.
    map.ClearFaults();
    Build();
    ASSERT_NE(nullptr, FindRow(control.Tree(), "Witness last"));
    Arm();
    ExerciseAndCheck(1, [&](int pass) { ExerciseFaultedRow(pass); });
    ChangeEveryNodeFromTheMap(1);
    Build();
    ExpectRowsFollowTheWalkersRules();
    user.Paint();

    // Destroyed with the fault still armed.
    EXPECT_EQ(S_OK, control.Release());
    map.ClearFaults();
}

std::string CaseName(const ::testing::TestParamInfo<CFaultCase>& info)
{
    return std::string(info.param.node.name) + "_" + info.param.operation.name;
}

INSTANTIATE_TEST_SUITE_P(EveryNodeAndOperation, FaultSweepTest, ::testing::ValuesIn(EveryNodeAndOperation()),
                         CaseName);

void PrintTo(const CFaultCase& faultCase, std::ostream* out)
{
    *out << faultCase.node.name << " " << faultCase.operation.name;
}

}  // namespace

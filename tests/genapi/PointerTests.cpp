/*
 * Checks the smart pointers that cast between GenApi interfaces: which casts succeed, which give
 * an empty pointer and which raise. Where a null comes from decides the result. A raw null pointer
 * or an unsupported interface gives an empty pointer quietly, while converting an empty pointer of
 * another interface raises, as does dereferencing an empty one. The fixture supplies one node of
 * every type as the source of the casts.
 */
#include <GenApi/MemoryNodeMap.h>

#include <gtest/gtest.h>

#include <string>

using namespace GenApi;

namespace
{
// One node of every type, and which interfaces it implements.
struct CCastCase
{
    const char* node;
    bool category, integer, floating, boolean, string, command, enumeration, entry;
};

// Each node has exactly one true column, so a cast that succeeds too easily fails the test just as
// a missing one does. The node and value interfaces have no column because all of these nodes
// implement them.
const CCastCase kCastCases[] = {
    {"Root", true, false, false, false, false, false, false, false},
    {"Width", false, true, false, false, false, false, false, false},
    {"Gain", false, false, true, false, false, false, false, false},
    {"ReverseX", false, false, false, true, false, false, false, false},
    {"Vendor", false, false, false, false, true, false, false, false},
    {"Start", false, false, false, false, false, true, false, false},
    {"Mode", false, false, false, false, false, false, true, false},
    {"EnumEntry_Mode_On", false, false, false, false, false, false, false, true},
};

class PointerTest : public ::testing::Test
{
protected:
    PointerTest()
    {
        map.AddCategory("Root");
        map.AddInteger("Width");
        map.AddFloat("Gain");
        map.AddBoolean("ReverseX");
        map.AddString("Vendor");
        map.AddCommand("Start");
        // The entry is needed for its own sake: it creates the node EnumEntry_Mode_On of the last
        // table row.
        map.AddEnumeration("Mode").Entry("On", 1);
    }

    CMemoryNodeMap map;
};

template <class Pointer>
void ExpectNullPointerDereferenced(const Pointer& pointer)
{
    // The exception comes from the arrow operator, before GetAccessMode could run on a null
    // object. That method serves well because node and value interfaces alike have it.
    try
    {
        (void)pointer->GetAccessMode();
        FAIL() << "no exception";
    }
    catch (const GenICam::LogicalErrorException& e)
    {
        EXPECT_STREQ(e.GetDescription(), "NULL pointer dereferenced");
    }
}
}  // namespace

TEST_F(PointerTest, CastFromNodeGivesTheInterfacesTheNodeImplementsAndEmptyForTheOthers)
{
    for (const CCastCase& c : kCastCases)
    {
        SCOPED_TRACE(c.node);
        const CNodePtr node(map.GetNode(c.node));
        // Stops here if the node is missing, since the conversions below would raise on an empty
        // pointer and hide the cause.
        ASSERT_TRUE(node.IsValid());
        EXPECT_TRUE(CValuePtr(node).IsValid());
        EXPECT_EQ(CCategoryPtr(node).IsValid(), c.category);
        EXPECT_EQ(CIntegerPtr(node).IsValid(), c.integer);
        EXPECT_EQ(CFloatPtr(node).IsValid(), c.floating);
        EXPECT_EQ(CBooleanPtr(node).IsValid(), c.boolean);
        EXPECT_EQ(CStringPtr(node).IsValid(), c.string);
        EXPECT_EQ(CCommandPtr(node).IsValid(), c.command);
        EXPECT_EQ(CEnumerationPtr(node).IsValid(), c.enumeration);
        EXPECT_EQ(CEnumEntryPtr(node).IsValid(), c.entry);
    }
}

TEST_F(PointerTest, CastsBackToTheSameNode)
{
    const CNodePtr node(map.GetNode("Width"));
    const CIntegerPtr width(node);
    // Interfaces of one object may lie at different addresses, so both sides are brought to the
    // same interface before comparing.
    EXPECT_EQ(static_cast<INode*>(CNodePtr(width)), static_cast<INode*>(node));
    EXPECT_EQ(width->GetNode(), static_cast<INode*>(node));
    // Through IBase as well, as a walker holding the common base would cast.
    const CBasePtr base(node);
    EXPECT_EQ(static_cast<IInteger*>(CIntegerPtr(base)), static_cast<IInteger*>(width));
}

TEST_F(PointerTest, ConvertingAnEmptyPointerOfAnotherInterfaceRaises)
{
    const CNodePtr empty;
    try
    {
        // Conversion dereferences its source first, so the exception comes from the constructor
        // and no empty category pointer results.
        CCategoryPtr category(empty);
        FAIL() << "converted";
    }
    catch (const GenICam::GenericException& e)
    {
        EXPECT_NE(dynamic_cast<const GenICam::LogicalErrorException*>(&e), nullptr);
        EXPECT_STREQ(e.GetDescription(), "NULL pointer dereferenced");
    }
    // The braces matter: with round brackets, this statement would declare a new variable called
    // empty.
    EXPECT_THROW(CFloatPtr{empty}, GenICam::LogicalErrorException);
    EXPECT_THROW(CNodePtr{CFloatPtr()}, GenICam::LogicalErrorException);
}

TEST_F(PointerTest, RawNullAndCopiesOfTheSameInterfaceGiveEmptyPointersWithoutRaising)
{
    INode* none = nullptr;
    const CNodePtr fromNull(none);
    const CIntegerPtr fromNullCast(none);
    const CNodePtr copy(fromNull);
    // The source is the same interface that CFloatPtr wraps, so this is a copy and not a cast, and
    // emptiness is simply passed on.
    const CFloatPtr floatFromEmptyBase{CPointer<IFloat>()};
    EXPECT_FALSE(fromNull.IsValid());
    EXPECT_FALSE(fromNullCast.IsValid());
    EXPECT_FALSE(copy);
    EXPECT_FALSE(floatFromEmptyBase);
    EXPECT_EQ(static_cast<INode*>(copy), nullptr);
}

TEST_F(PointerTest, DereferencingAnEmptyPointerRaises)
{
    ExpectNullPointerDereferenced(CNodePtr());
    ExpectNullPointerDereferenced(CFloatPtr());
    // Gain is a float, so the cast itself gives an empty pointer, and the mistake surfaces only
    // when that pointer is used.
    ExpectNullPointerDereferenced(CIntegerPtr(map.GetNode("Gain")));
    EXPECT_THROW(*CEnumerationPtr(), GenICam::LogicalErrorException);
}

// The module includes the Windows headers before GenApi's; so does this file, to keep the names apart.
#include <windows.h>

#include <GenApi/MemoryNodeMap.h>

#include <gtest/gtest.h>

#include <utility>

using namespace GenApi;
using GenICam::gcstring;

// The lambda-free try block matters here: the exception is raised inside SetValue and has to keep
// its type and texts while it travels to this handler.
TEST(Boundary, ExceptionRaisedInTheDllIsCaughtHereByBaseReference)
{
    CMemoryNodeMap map;
    map.AddInteger("Width").Max(100);
    CIntegerPtr width(map.GetNode("Width"));
    try
    {
        width->SetValue(101);
        FAIL() << "write accepted";
    }
    catch (const GenICam::GenericException& e)
    {
        // The handler names the base type only, so the cast proves that the derived type is still
        // recognised here.
        EXPECT_NE(dynamic_cast<const GenICam::OutOfRangeException*>(&e), nullptr);
        // No Min was set, so the lower bound shown is the smallest 64-bit integer.
        EXPECT_STREQ(e.GetDescription(), "'Width': 101 outside [-9223372036854775808, 100]");
        EXPECT_STREQ(e.what(), e.GetDescription());
    }
}

TEST(Boundary, GcstringComparesWholeTextsAndTakesNullAsEmpty)
{
    const gcstring empty;
    const gcstring fromNull(static_cast<const char*>(nullptr));
    // The explicit length 3 keeps the zero byte and the "b" behind it, so later comparisons must
    // not stop at the zero.
    const gcstring withZero("a\0b", 3);
    EXPECT_STREQ(fromNull.c_str(), "");
    EXPECT_TRUE(fromNull.empty());
    EXPECT_EQ(fromNull, empty);
    EXPECT_EQ(withZero.size(), 3u);
    EXPECT_NE(withZero, gcstring("a"));
    // "a" is a prefix of the three-character text, and the shorter text sorts first.
    EXPECT_LT(gcstring("a"), withZero);
    EXPECT_LT(gcstring("Height"), gcstring("Width"));
    EXPECT_FALSE(gcstring("Width") < gcstring("Width"));
    EXPECT_TRUE("Root" == gcstring("Root"));

    gcstring moved("Gain");
    gcstring target(std::move(moved));
    EXPECT_EQ(target, "Gain");
    EXPECT_STREQ(moved.c_str(), "");  // a moved-from text is empty, not dangling
    target = target;
    EXPECT_EQ(target, "Gain");
}

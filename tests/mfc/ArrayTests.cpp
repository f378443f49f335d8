// CArray: growth, insertion and removal keep the elements and their order; failures throw the
// framework's exceptions and leave the array as it was.

#include <cstdint>
#include <vector>

#include <afxtempl.h>

#include <gtest/gtest.h>

namespace
{
// Counts live elements, so that every construction is matched by one destruction.
struct Counted
{
    // Shared by all instances, so it has to be back at zero before another test can rely on it.
    static int s_nLive;
    int value;

    Counted(int v = 0) : value(v) { ++s_nLive; }
    Counted(const Counted& other) : value(other.value) { ++s_nLive; }
    // Assignment neither creates nor ends an object, so the count stays.
    Counted& operator=(const Counted&) = default;
    ~Counted() { --s_nLive; }
};
int Counted::s_nLive = 0;

std::vector<int> Values(const CArray<int, int>& array)
{
    // For an empty array GetData may be null; null plus zero gives an empty range.
    return std::vector<int>(array.GetData(), array.GetData() + array.GetSize());
}

// Other exceptions pass through and fail the calling test.
template <typename Action>
bool ThrowsInvalidArg(Action action)
{
    try
    {
        action();
    }
    catch (CInvalidArgException* pException)
    {
        // MFC throws exceptions by pointer, and the catcher has to release them.
        pException->Delete();
        return true;
    }
    return false;
}
}

TEST(CArray, AddingAnElementOfTheArrayItselfSurvivesGrowth)
{
    CArray<CString, const CString&> array;
    array.Add(CString(L"a string long enough to live outside the object"));
    // Add gets a reference into the array's own buffer. When that buffer is replaced, the element
    // must be copied before the old storage goes, or the new one would be read from freed memory.
    for (int i = 0; i < 100; ++i)
        array.Add(array[array.GetUpperBound()]);

    ASSERT_EQ(array.GetCount(), 101);
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        EXPECT_EQ(array.GetAt(i), L"a string long enough to live outside the object") << i;
}

TEST(CArray, InsertAndRemoveKeepTheOrder)
{
    CArray<int, int> array;
    for (int value : { 0, 1, 2 })
        array.Add(value);

    array.InsertAt(1, 9, 2);
    EXPECT_EQ(Values(array), (std::vector<int>{ 0, 9, 9, 1, 2 }));
    // Takes out the 0 and the first 9.
    array.RemoveAt(0, 2);
    EXPECT_EQ(Values(array), (std::vector<int>{ 9, 1, 2 }));
    // The size is 3, so indices 3 and 4 become zeros and the 7 lands at index 5.
    array.InsertAt(5, 7);  // past the end: the gap is filled with default elements
    EXPECT_EQ(Values(array), (std::vector<int>{ 9, 1, 2, 0, 0, 7 }));
    array.SetAt(0, 4);
    array[1] = 5;
    EXPECT_EQ(Values(array), (std::vector<int>{ 4, 5, 2, 0, 0, 7 }));
    array.RemoveAll();
    EXPECT_TRUE(array.IsEmpty());
    // RemoveAll also gives up the buffer.
    EXPECT_EQ(array.GetData(), nullptr);
}

TEST(CArray, RemovingOrInsertingOutsideTheArrayThrowsAndChangesNothing)
{
    CArray<int, int> array;
    for (int value : { 1, 2, 3 })
        array.Add(value);
    struct Case
    {
        INT_PTR nIndex;
        INT_PTR nCount;
    };
    // With three elements: a negative start, a start at the end, a range ending at 4, a negative
    // count and a range ending at 5.
    for (const Case& c : { Case{ -1, 1 }, Case{ 3, 1 }, Case{ 2, 2 }, Case{ 0, -1 }, Case{ 1, 4 } })
        EXPECT_TRUE(ThrowsInvalidArg([&] { array.RemoveAt(c.nIndex, c.nCount); })) << c.nIndex << "," << c.nCount;
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.InsertAt(-1, 0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.InsertAt(0, 0, 0); }));
    EXPECT_TRUE(ThrowsInvalidArg([&] { array.SetSize(-1); }));

    // One check after all the refused calls, since none of them may have changed anything.
    EXPECT_EQ(Values(array), (std::vector<int>{ 1, 2, 3 }));
    array.RemoveAt(3, 0);  // an empty range at the end is fine
    EXPECT_EQ(array.GetSize(), 3);
}

TEST(CArray, GrowthThatCannotBeAllocatedThrowsTheMemoryException)
{
    CArray<int, int> array;
    array.Add(5);
    // With four-byte elements the first size needs four bytes less than the whole range of size_t,
    // which no allocation can give. The second overflows the multiplication, so an unchecked
    // product would wrap to a wrong byte count.
    for (INT_PTR nHuge : { static_cast<INT_PTR>(PTRDIFF_MAX / 2), static_cast<INT_PTR>(PTRDIFF_MAX) })
    {
        bool bThrown = false;
        try
        {
            array.SetSize(nHuge);
        }
        catch (CMemoryException* pException)
        {
            bThrown = true;
            pException->Delete();
        }
        EXPECT_TRUE(bThrown) << nHuge;
    }
    EXPECT_EQ(Values(array), (std::vector<int>{ 5 }));
}

TEST(CArray, ElementsAreConstructedAndDestroyedOnceEach)
{
    {
        // The inner block ends the array's life before the final count.
        CArray<Counted, const Counted&> array;
        array.SetSize(10);
        EXPECT_EQ(Counted::s_nLive, 10);
        array.SetSize(3);
        EXPECT_EQ(Counted::s_nLive, 3);
        // Each temporary is gone by the end of its statement, so only the array's copies count: 3
        // + 50 = 53.
        for (int i = 0; i < 50; ++i)
            array.Add(Counted(i));
        EXPECT_EQ(Counted::s_nLive, 53);
        array.RemoveAt(0, 10);
        EXPECT_EQ(Counted::s_nLive, 43);
        // The ten removed were the three default elements and the values 0 to 6.
        EXPECT_EQ(array[0].value, 7);
        // Shrinking the buffer may move the elements but must not create or lose any.
        array.FreeExtra();
        EXPECT_EQ(Counted::s_nLive, 43);
    }
    EXPECT_EQ(Counted::s_nLive, 0);
}

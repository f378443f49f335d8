#include "CEditItemFixture.h"
#include "OtherThread.h"

#include <memory>

namespace
{
class RowRepaint : public CEditItemFixture
{
protected:
    // What the row's value column shows once everything so far has been painted.
    std::unique_ptr<CPixelCanvas> ValueBefore(const COptionTreeItemEdit* item)
    {
        PumpMessages();
        const CRect value = ValueRect(item);
        return m_host->RepaintedRows(&value);
    }

    // Once this thread has pumped its messages the screen must show the row's new value: a change that never
    // made the row window paint leaves the old picture, which a full paint of the row window would replace.
    void ExpectRowRepainted(const COptionTreeItemEdit* item, const CPixelCanvas& valueBefore)
    {
        PumpMessages();
        const CRect value = ValueRect(item);
        const std::unique_ptr<CPixelCanvas> shownValue = m_host->ShownRows(&value);
        const std::unique_ptr<CPixelCanvas> shownRows = m_host->ShownRows();
        const std::unique_ptr<CPixelCanvas> repaintedRows = m_host->RepaintedRows();
        EXPECT_FALSE(shownValue->HasSamePixels(valueBefore)) << "the row still shows its old value";
        EXPECT_TRUE(shownRows->HasSamePixels(*repaintedRows)) << "the screen differs from a full paint";
    }
};
}  // namespace

TEST_F(RowRepaint, TenThousandWritesFromAWorkerShowTheLastValueOnceTheWindowThreadPumps)
{
    constexpr int kWrites = 10000;
    constexpr int64_t kLast = 777;
    COptionTreeItemEdit* item = AddEdit();
    const std::unique_ptr<CPixelCanvas> before = ValueBefore(item);
    GenApi::CIntegerPtr width(m_map.GetNode("Width"));

    ASSERT_TRUE(RunOnOtherThread([width] {
        for (int write = 1; write < kWrites; ++write)
            width->SetValue(write % kWidthMax);
        width->SetValue(kLast);
    }));

    ExpectRowRepainted(item, *before);
    EXPECT_EQ(TextOf(item), CString(_T("777")));
}

TEST_F(RowRepaint, DependentRowChangedByAnotherNodesWriteOnTheWindowThreadIsRepainted)
{
    COptionTreeItemEdit* width = AddEdit("Width");
    AddEdit("Binning");
    const std::unique_ptr<CPixelCanvas> before = ValueBefore(width);

    // A host's write, not a commit: nothing repaints the tree afterwards.
    GenApi::CIntegerPtr(m_map.GetNode("Binning"))->SetValue(2);

    ExpectRowRepainted(width, *before);
    EXPECT_EQ(TextOf(width), CString(_T("500")));
}

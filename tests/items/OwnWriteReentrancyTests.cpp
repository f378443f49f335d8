// Camera code that a row's own write runs (a node callback or a write action) may destroy the whole tree, not
// only rows: the row's handler touches neither the row nor the tree afterwards. Freed memory is poisoned in
// this suite, so a handler that went on would fault.
#include "CAccessFaultWatch.h"
#include "CEveryKindFixture.h"

namespace
{
class OwnWriteReentrancy : public CEveryKindFixture
{
protected:
    bool m_destroyOnWrite = false;
};
}  // namespace

TEST_F(OwnWriteReentrancy, CameraCodeRunByARowsOwnWriteMayDestroyTheWholeTree)
{
    for (const CKind& kind : Kinds())
    {
        if (!kind.write)
            continue;
        SCOPED_TRACE(kind.name);
        m_host = std::make_unique<CItemTestHost>();
        COptionTreeItem* row = kind.add(*this);
        m_map.OnWrite(kind.node, [this](GenApi::CMemoryNodeMap&) {
            if (!m_destroyOnWrite)
                return;
            m_destroyOnWrite = false;
            m_host->DestroyTree();
        });
        m_destroyOnWrite = true;

        const CAccessFaultWatch faults;
        kind.write(*this, row);
        PumpMessages();

        EXPECT_FALSE(m_destroyOnWrite) << "nothing was written";
        EXPECT_EQ(faults.GetFaults(), 0) << "the row or the tree was used after its destruction";
        EXPECT_EQ(::GetCapture(), nullptr);
        m_destroyOnWrite = false;
        m_host.reset();
    }
}

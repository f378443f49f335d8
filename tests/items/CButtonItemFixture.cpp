/*
 * Builds three commands that differ in access, puts button rows for them into a tree window, and
 * reaches those rows by mouse messages or real input. SetUp must have made the host before a row
 * is added or clicked. Executions then reads the node map's count of Execute calls for a command.
 */
#include "CButtonItemFixture.h"

namespace
{
constexpr int kLabelX = 40;  // left of the default splitter
}  // namespace

void CButtonItemFixture::SetUp()
{
    m_map.AddCategory("Root").Features({kStart, kLocked, kWriteOnly});
    m_map.AddCommand(kStart).DisplayName("Start").AccessMode(GenApi::RW);
    m_map.AddCommand(kLocked).DisplayName("Locked").AccessMode(GenApi::NA);
    m_map.AddCommand(kWriteOnly).DisplayName("Write Only");
    m_host = std::make_unique<CItemTestHost>();
}

void CButtonItemFixture::TearDown()
{
    // The host goes first, while the nodes its rows point to still exist in m_map.
    m_host.reset();
}

COptionTreeItemButton* CButtonItemFixture::AddButton(const char* node)
{
    return Adopt(new COptionTreeItemButton(GenApi::CCommandPtr(node ? m_map.GetNode(node) : nullptr)));
}

CRect CButtonItemFixture::FaceRect(const COptionTreeItemButton* item) const
{
    return m_host->RowRectOf(item->GetSafeHwnd());
}

void CButtonItemFixture::ClickLabel(const COptionTreeItemButton* item)
{
    // Row-window coordinates are the content's less the scroll offset.
    const int top = item->GetLocation()->y - m_host->Tree().GetSplitterAndScroll().y;
    // A row at content y 60, scrolled by 20 and 22 high, is clicked at y 51.
    m_host->Click(kLabelX, top + item->GetRowHeight() / 2);
}

void CButtonItemFixture::RealClickOnValue(const COptionTreeItemButton* item, const std::function<bool()>& done)
{
    RealClickAt(m_host->RowWindow(), FaceRect(item).CenterPoint(), done);
}

void CButtonItemFixture::Press(COptionTreeItemButton* item, POINT point)
{
    SendMouse(item->GetSafeHwnd(), WM_LBUTTONDOWN, point, MK_LBUTTON);
}

void CButtonItemFixture::DoubleClick(COptionTreeItemButton* item, POINT point)
{
    // Windows sends this in place of the second press, so a full double click is Press, Release,
    // DoubleClick, Release.
    SendMouse(item->GetSafeHwnd(), WM_LBUTTONDBLCLK, point, MK_LBUTTON);
}

void CButtonItemFixture::Release(COptionTreeItemButton* item, POINT point)
{
    SendMouse(item->GetSafeHwnd(), WM_LBUTTONUP, point);
}

POINT CButtonItemFixture::Centre(const COptionTreeItemButton* item)
{
    CRect client;
    item->GetClientRect(&client);
    return client.CenterPoint();
}

int CButtonItemFixture::Executions(const char* node) const
{
    return m_map.GetCallCount(node, GenApi::ENodeOperation::Execute);
}

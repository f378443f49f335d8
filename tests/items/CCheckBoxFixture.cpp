/*
 * Puts boolean nodes behind check-box rows and plays a click in two halves, because the window
 * that receives it changes on the way: the press goes to the row window while the check window is
 * hidden, the release to whatever is shown under the point by then. Afterwards the commits are
 * read from the host and the writes from the node map.
 */
#include "CCheckBoxFixture.h"

void CCheckBoxFixture::SetUp()
{
    m_map.AddCategory("Root").Features({"ReverseX", "ReverseY", "TestPattern"});
    m_map.AddBoolean("ReverseX").Value(false);
    m_map.AddBoolean("ReverseY").Value(true);
    m_map.AddBoolean("TestPattern").Value(false);
    m_host = std::make_unique<CItemTestHost>();
}

void CCheckBoxFixture::TearDown()
{
    m_host.reset();
}

COptionTreeItemCheckBox* CCheckBoxFixture::AddCheckBox(const char* node, UINT options)
{
    return Adopt(new COptionTreeItemCheckBox(GenApi::CBooleanPtr(m_map.GetNode(node))), options);
}

CRect CCheckBoxFixture::ValueRect(const COptionTreeItemCheckBox* item) const
{
    return m_host->RowRectOf(item->GetSafeHwnd());
}

void CCheckBoxFixture::PressValue(const COptionTreeItemCheckBox* item, CPoint offset)
{
    SendMouse(m_host->RowWindow(), WM_LBUTTONDOWN, ValueRect(item).TopLeft() + offset, MK_LBUTTON);
}

void CCheckBoxFixture::ReleaseAt(CPoint rowWindowPoint)
{
    const HWND rows = m_host->RowWindow();
    // A check window that is still hidden is skipped, so the release then falls to the row window
    // itself; a point outside the row window would give null.
    const HWND target = ::ChildWindowFromPointEx(rows, rowWindowPoint, CWP_SKIPINVISIBLE);
    CPoint point = rowWindowPoint;
    ::MapWindowPoints(rows, target, &point, 1);
    SendMouse(target, WM_LBUTTONUP, point);
}

void CCheckBoxFixture::ReleaseValue(const COptionTreeItemCheckBox* item, CPoint offset)
{
    ReleaseAt(ValueRect(item).TopLeft() + offset);
}

void CCheckBoxFixture::ClickBox(const COptionTreeItemCheckBox* item)
{
    const CPoint boxMiddle(COptionTreeCheckButton::kBoxLeft + COptionTreeCheckButton::kBoxSize / 2,
                           COptionTreeCheckButton::kBoxTop + COptionTreeCheckButton::kBoxSize / 2);
    PressValue(item, boxMiddle);
    ReleaseValue(item, boxMiddle);
}

bool CCheckBoxFixture::IsOpen(const COptionTreeItemCheckBox* item) const
{
    // Reads the window's own style bit, which doesn't depend on whether its parents are visible.
    return (item->GetStyle() & WS_VISIBLE) != 0;
}

int CCheckBoxFixture::Commits(const COptionTreeItem* item) const
{
    return m_host->CountOf(OTN_ITEMCOMMITTED, item);
}

int CCheckBoxFixture::Writes(const char* node) const
{
    return m_map.GetCallCount(node, GenApi::ENodeOperation::SetValue);
}

void CCheckBoxFixture::DrawBox(CDC* pDC, int left, int top, UINT state)
{
    // Written out rather than taken from kBoxSize, so the expected picture doesn't follow a change
    // of that constant.
    constexpr int kSize = 14;
    CRect box(left, top, left + kSize, top + kSize);
    ::DrawFrameControl(pDC->GetSafeHdc(), &box, DFC_BUTTON, state);
}

CString CCheckBoxFixture::StateText(bool checked)
{
    return checked ? CString(_T("Enabled")) : CString(_T("Disabled"));
}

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
    CRect value;
    item->GetWindowRect(&value);
    ::MapWindowPoints(HWND_DESKTOP, m_host->RowWindow(), reinterpret_cast<POINT*>(&value), 2);
    return value;
}

void CCheckBoxFixture::PressValue(const COptionTreeItemCheckBox* item, CPoint offset)
{
    const CPoint point = ValueRect(item).TopLeft() + offset;
    ::SendMessageW(m_host->RowWindow(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(point.x, point.y));
}

void CCheckBoxFixture::ReleaseAt(CPoint rowWindowPoint)
{
    const HWND rows = m_host->RowWindow();
    const HWND target = ::ChildWindowFromPointEx(rows, rowWindowPoint, CWP_SKIPINVISIBLE);
    CPoint point = rowWindowPoint;
    ::MapWindowPoints(rows, target, &point, 1);
    ::SendMessageW(target, WM_LBUTTONUP, 0, MAKELPARAM(point.x, point.y));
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

void CCheckBoxFixture::ClickCategory()
{
    const LPARAM categoryLabel = MAKELPARAM(40, COptionTreeItem::kDefaultRowHeight / 2);
    ::SendMessageW(m_host->RowWindow(), WM_LBUTTONDOWN, MK_LBUTTON, categoryLabel);
    ::SendMessageW(m_host->RowWindow(), WM_LBUTTONUP, 0, categoryLabel);
}

bool CCheckBoxFixture::IsOpen(const COptionTreeItemCheckBox* item) const
{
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

void CCheckBoxFixture::CaptureClient(HWND hwnd, CPixelCanvas& canvas)
{
    const HDC window = ::GetDC(hwnd);
    const CRect rect = canvas.GetRect();
    ::BitBlt(canvas.GetDC()->GetSafeHdc(), 0, 0, rect.Width(), rect.Height(), window, 0, 0, SRCCOPY);
    ::ReleaseDC(hwnd, window);
}

void CCheckBoxFixture::DrawBox(CDC* pDC, int left, int top, UINT state)
{
    constexpr int kSize = 14;
    CRect box(left, top, left + kSize, top + kSize);
    ::DrawFrameControl(pDC->GetSafeHdc(), &box, DFC_BUTTON, state);
}

void CCheckBoxFixture::DrawText(CDC* pDC, const CRect& rect, const CString& text, CFont* pFont, COLORREF color)
{
    const int saved = pDC->SaveDC();
    pDC->SelectObject(pFont);
    pDC->SetTextColor(color);
    pDC->SetBkMode(TRANSPARENT);
    CRect area = rect;
    pDC->DrawText(text, &area, DT_SINGLELINE | DT_VCENTER);
    pDC->RestoreDC(saved);
}

CString CCheckBoxFixture::StateText(bool checked)
{
    return checked ? CString(_T("Enabled")) : CString(_T("Disabled"));
}

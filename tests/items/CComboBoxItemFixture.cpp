/*
 * Extends the integer fixture with an enumeration and drives its combo box through clicks and
 * keys. Each way of choosing first clicks the row's value column to open it, then acts on the
 * combo box. The rectangles come back in row-window coordinates, so they can be compared with each
 * other.
 */
#include "CComboBoxItemFixture.h"

#include "ComboBoxInput.h"

void CComboBoxItemFixture::SetUp()
{
    m_map.AddEnumeration("PixelFormat")
        .Entry("Mono8", kMono8, "Mono 8")
        .Entry("Mono12", kMono12, "Mono 12")
        .Entry("RGB8", kRgb8, "RGB 8")
        .Value(kMono8);
    // The base makes m_host, which AddComboBox needs, and adds its integers to the same map.
    CEditItemFixture::SetUp();
}

COptionTreeItemComboBox* CComboBoxItemFixture::AddComboBox(const char* node)
{
    return AdoptComboBox(new COptionTreeItemComboBox(EnumerationNode(node)));
}

GenApi::CEnumerationPtr CComboBoxItemFixture::EnumerationNode(const char* node) const
{
    return GenApi::CEnumerationPtr(m_map.GetNode(node));
}

void CComboBoxItemFixture::ClickValue(const COptionTreeItemComboBox* item)
{
    const CRect value = ListRect(item);
    // Half a default row below the top, so the point doesn't depend on how tall the combo box is.
    m_host->Click(value.CenterPoint().x, value.top + COptionTreeItem::kDefaultRowHeight / 2);
}

void CComboBoxItemFixture::ChooseByMouse(COptionTreeItemComboBox* item, int index)
{
    ClickValue(item);
    ComboBoxInput::ClickEntry(ComboBoxInput::DropList(item->GetSafeHwnd()), index);
}

void CComboBoxItemFixture::ChooseByKey(COptionTreeItemComboBox* item, UINT key)
{
    ClickValue(item);
    PressKey(item->GetSafeHwnd(), key);
}

CString CComboBoxItemFixture::ShownText(const COptionTreeItemComboBox* item) const
{
    CString text;
    item->GetWindowText(text);
    return text;
}

std::vector<CString> CComboBoxItemFixture::Entries(const COptionTreeItemComboBox* item) const
{
    std::vector<CString> entries;
    for (int index = 0; index < item->GetCount(); ++index)
    {
        CString text;
        item->GetLBText(index, text);
        entries.push_back(text);
    }
    return entries;
}

bool CComboBoxItemFixture::IsShown(const COptionTreeItemComboBox* item) const
{
    return (item->GetStyle() & WS_VISIBLE) != 0;
}

CRect CComboBoxItemFixture::ListRect(const COptionTreeItemComboBox* item) const
{
    return m_host->RowRectOf(item->GetSafeHwnd());
}

CRect CComboBoxItemFixture::DroppedRect(const COptionTreeItemComboBox* item) const
{
    CRect rect;
    // The message answers in screen coordinates; mapping two points converts both corners of the
    // rectangle.
    item->SendMessage(CB_GETDROPPEDCONTROLRECT, 0, reinterpret_cast<LPARAM>(&rect));
    ::MapWindowPoints(HWND_DESKTOP, m_host->RowWindow(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

int CComboBoxItemFixture::EnumWrites(const char* node) const
{
    // Counts SetIntValue, not the SetValue that the inherited Writes counts for integers.
    return m_map.GetCallCount(node, GenApi::ENodeOperation::SetIntValue);
}

int CComboBoxItemFixture::Commits(const COptionTreeItem* item) const
{
    return m_host->CountOf(OTN_ITEMCOMMITTED, item);
}

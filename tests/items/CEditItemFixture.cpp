/*
 * Supplies three integer nodes and a tree host, and edits a row as a user would: click to show the
 * editor, replace its text, press Return. Results are read from the node map, as the stored value
 * or the number of SetValue calls.
 */
#include "CEditItemFixture.h"

void CEditItemFixture::SetUp()
{
    m_map.AddCategory("Root").Features({"Width", "Offset", "Binning"});
    m_map.AddInteger("Width").Min(0).Max(kWidthMax).Value(kWidthStart);
    m_map.AddInteger("Offset").Value(0);
    // A write of Binning changes Width, as a camera's dependent features do.
    m_map.AddInteger("Binning").Min(1).Max(4).Value(1).OnWrite([](GenApi::CMemoryNodeMap& map) {
        // Integer division: Binning 2 gives Width 500, Binning 3 gives 333.
        map.SetInteger("Width", kWidthMax / map.GetInteger("Binning"));
    });
    m_host = std::make_unique<CItemTestHost>();
}

void CEditItemFixture::TearDown()
{
    m_host.reset();
}

COptionTreeItemEdit* CEditItemFixture::AddEdit(const char* node, UINT options, DWORD extraStyle)
{
    return Adopt(new COptionTreeItemEdit(GenApi::CIntegerPtr(m_map.GetNode(node))), options, extraStyle);
}

CRect CEditItemFixture::ValueRect(const COptionTreeItemEditField* item) const
{
    return m_host->RowRectOf(item->GetSafeHwnd());
}

void CEditItemFixture::ClickValue(COptionTreeItemEditField* item)
{
    m_host->ClickRowAt(item->GetSafeHwnd());
}

void CEditItemFixture::Commit(COptionTreeItemEditField* item, const wchar_t* text)
{
    ClickValue(item);
    // Replaces the whole text without any typed characters, so a filter on key input doesn't see
    // it.
    item->SetWindowText(text);
    PressKey(item->GetSafeHwnd(), VK_RETURN);
}

CString CEditItemFixture::TextOf(const COptionTreeItemEditField* item) const
{
    CString text;
    item->GetWindowText(text);
    return text;
}

bool CEditItemFixture::IsShown(const COptionTreeItemEditField* item) const
{
    return (item->GetStyle() & WS_VISIBLE) != 0;
}

int CEditItemFixture::Writes(const char* node) const
{
    return m_map.GetCallCount(node, GenApi::ENodeOperation::SetValue);
}

int64_t CEditItemFixture::ValueOf(const char* node) const
{
    return m_map.GetInteger(node);
}

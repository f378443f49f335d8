/*
 * Extends the edit-row fixture's node map with one string and two float nodes, and makes rows in
 * the shared host that are bound to them.
 */
#include "CTextFloatFixture.h"

void CTextFloatFixture::SetUp()
{
    CEditItemFixture::SetUp();
    m_map.AddString("Model").Value(kModelStart);
    m_map.AddFloat("Gain").Value(kGainStart);
    m_map.AddFloat("ExposureTime").Min(0.0).Max(kExposureMax).Value(kExposureStart);
}

COptionTreeItemFloatEdit* CTextFloatFixture::AddFloatEdit(const char* node, UINT options)
{
    return Adopt(new COptionTreeItemFloatEdit(GenApi::CFloatPtr(m_map.GetNode(node))), options);
}

COptionTreeItemStatic* CTextFloatFixture::AddStatic(const char* node)
{
    auto* item = m_host->Insert(new COptionTreeItemStatic(GenApi::CPointer<GenApi::IString>(m_map.GetNode(node))));
    item->CreateItem(0);
    m_host->Repaint();
    return item;
}

CString CTextFloatFixture::NodeText(const char* node) const
{
    // The reference cast throws std::bad_cast for a node without an IValue interface instead of
    // giving null.
    return CString(dynamic_cast<GenApi::IValue&>(*m_map.GetNode(node)).ToString().c_str());
}

CRect CTextFloatFixture::ValueRectOfRow(int row)
{
    CRect client;
    ::GetClientRect(m_host->RowWindow(), &client);
    const int top = row * COptionTreeItem::kDefaultRowHeight;
    const int left = m_host->Tree().GetSplitterPos() + COptionTreeItem::kValueIndent;
    // The bottom edge is exclusive: if rows were 20 high, row 2 would cover y 40 to 58.
    return CRect(left, top, client.right, top + COptionTreeItem::kDefaultRowHeight - 1);
}

#include "CFeatureItemFactory.h"

#include "COptionTreeItemButton.h"
#include "COptionTreeItemEdit.h"

using namespace GenApi;

namespace
{
CFeatureItemFactory::CProduct MakeButton(INode* node)
{
    COptionTreeItemButton* button = new COptionTreeItemButton(CPointer<ICommand>(node));
    CFeatureItemFactory::CProduct product;
    product.item.reset(button);
    product.complete = [button] { button->CreateItem(0, 0); };
    return product;
}
}  // namespace

// Rows still without an item class give their nodes no row; each class, once it exists, takes its row's
// maker here.
const CFeatureItemFactory::CRow CFeatureItemFactory::s_rows[] = {
    { &Implements<IInteger>, &MakeInteger },  // PureNumber: COptionTreeItemEdit; else COptionTreeItemSlider
    { &Implements<IBoolean>, nullptr },       // COptionTreeItemCheckBox
    { &Implements<IString>, nullptr },        // COptionTreeItemStatic
    { &Implements<IFloat>, nullptr },         // COptionTreeItemFloatEdit
    { &Implements<ICommand>, &MakeButton },
    { &Implements<IEnumeration>, nullptr },   // COptionTreeItemComboBox
};

CFeatureItemFactory::CProduct CFeatureItemFactory::Make(INode* node)
{
    for (const CRow& row : s_rows) {
        if (row.implements(node))
            return row.make ? row.make(node) : CProduct();
    }
    return CProduct();
}

CFeatureItemFactory::CProduct CFeatureItemFactory::MakeInteger(INode* node)
{
    CPointer<IInteger> integer(node);
    if (integer->GetRepresentation() == PureNumber)
        return MakeIntegerEdit(integer);
    // Logarithmic and every other representation: COptionTreeItemSlider, with SetLogarithmic(TRUE) exactly
    // for Logarithmic before its CreateItem(0, 0).
    return CProduct();
}

CFeatureItemFactory::CProduct CFeatureItemFactory::MakeIntegerEdit(CPointer<IInteger> node)
{
    COptionTreeItemEdit* edit = new COptionTreeItemEdit(node);
    CProduct product;
    product.item.reset(edit);
    product.complete = [edit] { edit->CreateItem(COptionTreeItemEdit::kOptionDigitsOnly, 0); };
    return product;
}

#include "CFeatureItemFactory.h"

#include "COptionTreeItemEdit.h"
#include "COptionTreeItemSlider.h"

using namespace GenApi;

// Rows still without an item class give their nodes no row; each class, once it exists, takes its row's
// maker here.
const CFeatureItemFactory::CRow CFeatureItemFactory::s_rows[] = {
    { &Implements<IInteger>, &MakeInteger },  // PureNumber: COptionTreeItemEdit; else COptionTreeItemSlider
    { &Implements<IBoolean>, nullptr },       // COptionTreeItemCheckBox
    { &Implements<IString>, nullptr },        // COptionTreeItemStatic
    { &Implements<IFloat>, nullptr },         // COptionTreeItemFloatEdit
    { &Implements<ICommand>, nullptr },       // COptionTreeItemButton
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
    const ERepresentation representation = integer->GetRepresentation();
    if (representation == PureNumber)
        return MakeIntegerEdit(integer);
    return MakeSlider(integer, representation == Logarithmic);
}

CFeatureItemFactory::CProduct CFeatureItemFactory::MakeIntegerEdit(CPointer<IInteger> node)
{
    COptionTreeItemEdit* edit = new COptionTreeItemEdit(node);
    CProduct product;
    product.item.reset(edit);
    product.complete = [edit] { edit->CreateItem(COptionTreeItemEdit::kOptionDigitsOnly, 0); };
    return product;
}

// Logarithmic and every other representation but PureNumber.
CFeatureItemFactory::CProduct CFeatureItemFactory::MakeSlider(CPointer<IInteger> node, bool logarithmic)
{
    COptionTreeItemSlider* slider = new COptionTreeItemSlider(node);
    CProduct product;
    product.item.reset(slider);
    product.complete = [slider, logarithmic] {
        slider->SetLogarithmic(logarithmic ? TRUE : FALSE);
        slider->CreateItem(0, 0);
    };
    return product;
}

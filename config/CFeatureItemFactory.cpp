#include "CFeatureItemFactory.h"

#include "COptionTreeItemButton.h"
#include "COptionTreeItemCheckBox.h"
#include "COptionTreeItemComboBox.h"
#include "COptionTreeItemEdit.h"
#include "COptionTreeItemFloatEdit.h"
#include "COptionTreeItemStatic.h"
#include "COptionTreeItemSlider.h"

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

CFeatureItemFactory::CProduct MakeCheckBox(INode* node)
{
    constexpr UINT kBoxAndText = COptionTreeItemCheckBox::kOptionBox | COptionTreeItemCheckBox::kOptionStateText;
    COptionTreeItemCheckBox* checkBox = new COptionTreeItemCheckBox(CPointer<IBoolean>(node));
    CFeatureItemFactory::CProduct product;
    product.item.reset(checkBox);
    product.complete = [checkBox] { checkBox->CreateItem(0, kBoxAndText); };
    return product;
}
}  // namespace

// Rows still without an item class give their nodes no row; each class, once it exists, takes its row's
// maker here.
const CFeatureItemFactory::CRow CFeatureItemFactory::s_rows[] = {
    { &Implements<IInteger>, &MakeInteger },  // PureNumber: COptionTreeItemEdit; else COptionTreeItemSlider
    { &Implements<IBoolean>, &MakeCheckBox },
    { &Implements<IString>, &MakeStatic },
    { &Implements<IFloat>, &MakeFloatEdit },
    { &Implements<ICommand>, &MakeButton },
    { &Implements<IEnumeration>, &MakeComboBox },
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

CFeatureItemFactory::CProduct CFeatureItemFactory::MakeStatic(INode* node)
{
    std::unique_ptr<COptionTreeItemStatic> text(new COptionTreeItemStatic(CPointer<IString>(node)));
    COptionTreeItemStatic* item = text.get();
    return CProduct{ std::move(text), [item] { item->CreateItem(0); } };
}

// A float item whose node callback cannot be registered raises from its constructor: the feature gets no row.
CFeatureItemFactory::CProduct CFeatureItemFactory::MakeFloatEdit(INode* node)
{
    std::unique_ptr<COptionTreeItemFloatEdit> edit(new COptionTreeItemFloatEdit(CFloatPtr(node)));
    COptionTreeItemFloatEdit* item = edit.get();
    return CProduct{ std::move(edit), [item] { item->CreateItem(0, 0); } };
}

CFeatureItemFactory::CProduct CFeatureItemFactory::MakeComboBox(INode* node)
{
    COptionTreeItemComboBox* comboBox = new COptionTreeItemComboBox(CPointer<IEnumeration>(node));
    CProduct product;
    product.item.reset(comboBox);
    product.complete = [comboBox] { comboBox->CreateItem(0); };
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

/*
 * Picks the tree item for a feature node by walking a table of interface tests and maker
 * functions. The maker constructs the item at once with a typed pointer to the node, but puts the
 * CreateItem call into the product's completion. The caller inserts and labels the item first and
 * runs the completion after that. The completion holds a bare pointer to the item, so it must not
 * run once the item has been deleted.
 */
#include "CFeatureItemFactory.h"

#include "COptionTreeItemButton.h"
#include "COptionTreeItemCheckBox.h"
#include "COptionTreeItemComboBox.h"
#include "COptionTreeItemEdit.h"
#include "COptionTreeItemFloatEdit.h"
#include "COptionTreeItemSlider.h"
#include "COptionTreeItemStatic.h"

using namespace GenApi;

// Each test is paired with a maker for the same interface, so the maker's own cast of the node
// succeeds. Keep the pairs matched when adding a row.
const CFeatureItemFactory::CRow CFeatureItemFactory::s_rows[] = {
    {&Implements<IInteger>, &MakeInteger},
    {&Implements<IBoolean>, &MakeCheckBox},
    {&Implements<IString>, &MakeStatic},
    {&Implements<IFloat>, &MakeFloatEdit},
    {&Implements<ICommand>, &MakeButton},
    {&Implements<IEnumeration>, &MakeComboBox},
};

CFeatureItemFactory::CProduct CFeatureItemFactory::Make(INode* node)
{
    for (const CRow& row : s_rows)
    {
        if (row.implements(node))
            return row.make(node);
    }
    // Both members are empty here, and calling an empty completion would throw, so callers check
    // the item first.
    return CProduct();
}

// A plain number gets an edit field; every other representation a slider, on the logarithmic scale exactly
// for Logarithmic.
CFeatureItemFactory::CProduct CFeatureItemFactory::MakeInteger(INode* node)
{
    const CPointer<IInteger> integer(node);
    const ERepresentation representation = integer->GetRepresentation();
    if (representation == PureNumber)
    {
        return MakeProduct<COptionTreeItemEdit>(integer, [](COptionTreeItemEdit& edit) {
            edit.CreateItem(COptionTreeItemEdit::kOptionDigitsOnly, 0);
        });
    }
    // Linear, for example, gives a slider with FALSE here. The value is captured by copy because
    // the completion runs after this function has returned.
    const BOOL logarithmic = representation == Logarithmic ? TRUE : FALSE;
    return MakeProduct<COptionTreeItemSlider>(integer, [logarithmic](COptionTreeItemSlider& slider) {
        // The scale is chosen before CreateItem, so the slider is created with it already set.
        slider.SetLogarithmic(logarithmic);
        slider.CreateItem(0, 0);
    });
}

CFeatureItemFactory::CProduct CFeatureItemFactory::MakeCheckBox(INode* node)
{
    return MakeProduct<COptionTreeItemCheckBox>(CPointer<IBoolean>(node), [](COptionTreeItemCheckBox& checkBox) {
        checkBox.CreateItem(0, COptionTreeItemCheckBox::kOptionBox | COptionTreeItemCheckBox::kOptionStateText);
    });
}

CFeatureItemFactory::CProduct CFeatureItemFactory::MakeStatic(INode* node)
{
    return MakeProduct<COptionTreeItemStatic>(CPointer<IString>(node),
                                              [](COptionTreeItemStatic& text) { text.CreateItem(0); });
}

// A float item whose node callback cannot be registered raises from its constructor: the feature gets no row.
CFeatureItemFactory::CProduct CFeatureItemFactory::MakeFloatEdit(INode* node)
{
    return MakeProduct<COptionTreeItemFloatEdit>(CFloatPtr(node),
                                                 [](COptionTreeItemFloatEdit& edit) { edit.CreateItem(0, 0); });
}

CFeatureItemFactory::CProduct CFeatureItemFactory::MakeButton(INode* node)
{
    return MakeProduct<COptionTreeItemButton>(CPointer<ICommand>(node),
                                              [](COptionTreeItemButton& button) { button.CreateItem(0, 0); });
}

CFeatureItemFactory::CProduct CFeatureItemFactory::MakeComboBox(INode* node)
{
    return MakeProduct<COptionTreeItemComboBox>(CPointer<IEnumeration>(node),
                                                [](COptionTreeItemComboBox& comboBox) { comboBox.CreateItem(0); });
}

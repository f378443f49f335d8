#pragma once

#include <GenApi/GenApi.h>

#include <functional>
#include <memory>

class COptionTreeItem;

// The walker's interface table: which item a feature node gets. The rows are tested in order, each a dynamic
// cast of the node to one interface; the first interface that the node implements decides, so the node gets
// at most one item even when a later row would also match.
class CFeatureItemFactory
{
public:
    // An item made for a feature, not yet in the tree, and the step that completes it once it has been
    // inserted and labelled (the slider's scale, the create operation).
    struct CProduct
    {
        std::unique_ptr<COptionTreeItem> item;
        std::function<void()> complete;
    };

// Operations
    // Empty when the node implements none of the table's interfaces. GenICam exceptions (the representation,
    // an item's constructor) pass to the caller; an item whose constructor raised is freed and never handed
    // out.
    static CProduct Make(GenApi::INode* node);

// Implementation
private:
    typedef bool (*InterfaceTest)(GenApi::INode* node);
    typedef CProduct (*Maker)(GenApi::INode* node);

    struct CRow
    {
        InterfaceTest implements;
        Maker make;
    };

    template <class TInterface>
    static bool Implements(GenApi::INode* node)
    {
        return dynamic_cast<TInterface*>(node) != nullptr;
    }

    // The item of the node's interface, constructed now, and its completion.
    template <class TItem, class TPointer, class TComplete>
    static CProduct MakeProduct(TPointer node, TComplete complete)
    {
        std::unique_ptr<TItem> item(new TItem(node));
        TItem* const made = item.get();
        return CProduct{std::move(item), [made, complete] { complete(*made); }};
    }

    static CProduct MakeInteger(GenApi::INode* node);
    static CProduct MakeCheckBox(GenApi::INode* node);
    static CProduct MakeStatic(GenApi::INode* node);
    static CProduct MakeFloatEdit(GenApi::INode* node);
    static CProduct MakeButton(GenApi::INode* node);
    static CProduct MakeComboBox(GenApi::INode* node);

    static const CRow s_rows[];
};

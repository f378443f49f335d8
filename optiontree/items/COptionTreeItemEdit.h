#pragma once

#include "COptionTreeItemEditField.h"

#include <GenApi/GenApi.h>

// The row editor of an integer feature shown as a plain number: commits parse the control's text as a decimal
// number and write it to the node; node changes replace the text with the node's value.
class COptionTreeItemEdit : public COptionTreeItemEditField
{
public:
    explicit COptionTreeItemEdit(GenApi::CPointer<GenApi::IInteger> pNode);
    ~COptionTreeItemEdit() override;

// Attributes
    // As read by the last refresh; 0 before one. The item never checks what it writes against them.
    INT64 GetValue() const;
    INT64 GetMinimum() const;
    INT64 GetMaximum() const;

// Operations
    // The control's text becomes the value in "%I64d" form, if the control exists; the stored value stays.
    void SetEditValue(INT64 value);
    // TRUE and the value when the control's text passes the parse rule, else FALSE and 0.
    BOOL GetEditValue(INT64& value) const;
    // The character test of the parse rule: at least one digit, none of the refused characters.
    static BOOL CheckEditText(CString text);

// COptionTreeNodeItem
    void RefreshFromNode() override;

// COptionTreeItem
    void StoreValue() override;

protected:
// COptionTreeItemEditField
    void ShowNodeValue() override;

// Implementation
private:
    static BOOL ParseLeadingDecimal(const CString& checkedText, INT64& value);

    INT64 m_nValue;
    INT64 m_nMinimum;
    INT64 m_nMaximum;
    GenApi::CPointer<GenApi::IInteger> m_pNode;
};

#pragma once

#include "COptionTreeItemEditField.h"

#include <GenApi/GenApi.h>

#include <string>

// The row editor of a floating-point feature: shows the node's value in the node's own text form, and a
// commit parses the control's text as a decimal number, a comma counting as the decimal point, and writes it.
// A node it cannot follow gets no row: the constructor passes a failed callback registration on.
class COptionTreeItemFloatEdit : public COptionTreeItemEditField
{
    DECLARE_DYNAMIC(COptionTreeItemFloatEdit)

public:
    explicit COptionTreeItemFloatEdit(GenApi::CFloatPtr pNode);
    ~COptionTreeItemFloatEdit() override;

// Attributes
    // As read by the last refresh; 0.0 before one. The item never checks what it writes against them.
    double GetValue() const;
    double GetMinimum() const;
    double GetMaximum() const;

// Operations
    // The control's text becomes the text, or when that is empty a plain decimal that reads back as the value,
    // if the control exists; the stored value stays.
    void SetEditValue(double value, const CString& text);
    // TRUE and the value when the control's text passes the parse rule, else FALSE and 0.0.
    BOOL GetEditValue(double& value) const;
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
    static BOOL ParseDecimalFraction(const CString& checkedText, double& value);
    static double ConvertDecimal(const std::string& number);
    static CString FallbackText(double value);
    CString GetNodeText() const;

    double m_dValue;
    double m_dMinimum;
    double m_dMaximum;
    GenApi::CFloatPtr m_pNode;
};

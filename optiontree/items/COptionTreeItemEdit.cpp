/*
 * Shows an integer node as plain decimal text and writes typed numbers back to it. A refresh reads
 * the value and range from the node and puts the value into the control; a commit takes the text
 * through the character test and the digit parser to the node. The order of these steps comes from
 * the base class, while the number format, the refused characters and the overflow rule are
 * settled here.
 */
#include "COptionTreeItemEdit.h"

#include <limits>

namespace
{
// Signs, letters and separators that make a text no plain number.
const TCHAR kRefusedCharacters[] =
    _T("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ`~[]{}-_=+\\|'/?>,<");
const TCHAR kValueFormat[] = _T("%I64d");
}

COptionTreeItemEdit::COptionTreeItemEdit(GenApi::CPointer<GenApi::IInteger> pNode)
    : m_nValue(0), m_nMinimum(0), m_nMaximum(0), m_pNode(pNode)
{
    BindNode(m_pNode);
}

COptionTreeItemEdit::~COptionTreeItemEdit() = default;

INT64 COptionTreeItemEdit::GetValue() const
{
    return m_nValue;
}

INT64 COptionTreeItemEdit::GetMinimum() const
{
    return m_nMinimum;
}

INT64 COptionTreeItemEdit::GetMaximum() const
{
    return m_nMaximum;
}

void COptionTreeItemEdit::SetEditValue(INT64 value)
{
    CString text;
    text.Format(kValueFormat, value);
    SetNodeText(text);
}

BOOL COptionTreeItemEdit::GetEditValue(INT64& value) const
{
    return ParseEditText(value, &CheckEditText, &ParseLeadingDecimal);
}

BOOL COptionTreeItemEdit::CheckEditText(CString text)
{
    return HasDigitAndNoneOf(text, kRefusedCharacters);
}

void COptionTreeItemEdit::RefreshFromNode()
{
    RefreshNumberField(m_pNode, [this] {
        ReadValueAndRange(m_pNode, m_nValue, m_nMinimum, m_nMaximum);
        SetEditValue(m_nValue);
    });
}

void COptionTreeItemEdit::StoreValue()
{
    INT64 value = 0;
    const BOOL accepted = GetEditValue(value);
    StoreParsedValue(m_pNode, accepted, value);
}

void COptionTreeItemEdit::ShowNodeValue()
{
    if (m_pNode)
        SetEditValue(m_nValue);
}

// Reads digits up to the first other character, so 12.7 gives 12. A number too large for INT64
// becomes the largest one.
BOOL COptionTreeItemEdit::ParseLeadingDecimal(const CString& checkedText, INT64& value)
{
    constexpr INT64 kLargest = std::numeric_limits<INT64>::max();
    constexpr int kBase = 10;
    value = 0;
    for (int position = SkipLeadingSpace(checkedText); position < checkedText.GetLength(); ++position)
    {
        if (!IsDecimalDigit(checkedText[position]))
            break;
        const int digit = checkedText[position] - _T('0');
        // Tested before multiplying, because signed overflow is undefined: after
        // 922337203685477580 a digit 7 still fits exactly, an 8 does not.
        if (value > (kLargest - digit) / kBase)
        {
            value = kLargest;
            break;
        }
        value = value * kBase + digit;
    }
    return TRUE;
}

#include "COptionTreeItemEdit.h"

#include "COptionTreeNodeAccess.h"

#include <cwchar>
#include <cwctype>
#include <limits>

namespace
{
const TCHAR kDigits[] = _T("1234567890");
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
    if (HasEditorWindow())
        SetWindowText(text);
}

BOOL COptionTreeItemEdit::GetEditValue(INT64& value) const
{
    value = 0;
    if (!HasEditorWindow())
        return FALSE;
    CString text;
    GetWindowText(text);
    if (!CheckEditText(text))
        return FALSE;
    value = ParseLeadingDecimal(text);
    return TRUE;
}

BOOL COptionTreeItemEdit::CheckEditText(CString text)
{
    const LPCTSTR characters = text;
    return std::wcspbrk(characters, kDigits) != nullptr && std::wcspbrk(characters, kRefusedCharacters) == nullptr;
}

void COptionTreeItemEdit::RefreshFromNode()
{
    if (!m_pNode || !ReadNodeValues())
        return;
    UpdateReadOnlyFromNode(m_pNode, EAccessFault::KeepFlag);
    RepaintRow();
}

void COptionTreeItemEdit::StoreValue()
{
    INT64 value = 0;
    if (m_pNode)
    {
        WriteOrShowNodeValue([&] {
            if (!GetEditValue(value) || !COptionTreeNodeAccess::IsWritable(m_pNode))
                return false;
            m_pNode->SetValue(value, COptionTreeNodeAccess::kWriteVerify);
            return true;
        });
    }
    HideEditor();
}

void COptionTreeItemEdit::ShowNodeValue()
{
    if (m_pNode)
        SetEditValue(m_nValue);
}

INT64 COptionTreeItemEdit::ParseLeadingDecimal(const CString& text)
{
    constexpr INT64 kLargest = std::numeric_limits<INT64>::max();
    constexpr int kBase = 10;
    int position = 0;
    const int length = text.GetLength();
    while (position < length && std::iswspace(static_cast<wint_t>(text[position])))
        ++position;
    INT64 value = 0;
    for (; position < length && text[position] >= _T('0') && text[position] <= _T('9'); ++position)
    {
        const int digit = text[position] - _T('0');
        if (value > (kLargest - digit) / kBase)
            return kLargest;
        value = value * kBase + digit;
    }
    return value;
}

BOOL COptionTreeItemEdit::ReadNodeValues()
{
    try
    {
        if (!COptionTreeNodeAccess::IsReadable(m_pNode))
            return FALSE;
        m_nValue = m_pNode->GetValue(COptionTreeNodeAccess::kReadVerify, COptionTreeNodeAccess::kReadIgnoreCache);
        m_nMinimum = m_pNode->GetMin();
        m_nMaximum = m_pNode->GetMax();
        SetEditValue(m_nValue);
        return TRUE;
    }
    catch (const GenICam::GenericException&)
    {
        // The refresh ends here: text, read-only flag and row stay as they were.
        return FALSE;
    }
}

#include "COptionTreeItemFloatEdit.h"

#include <array>
#include <charconv>
#include <limits>
#include <string>

namespace
{
// Signs, letters and separators that make a text no plain decimal number; the comma is a decimal point here.
const TCHAR kRefusedCharacters[] =
    _T("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ`~[]{}-_=+\\|'/?><");

bool IsDecimalPoint(TCHAR character)
{
    return character == _T('.') || character == _T(',');
}
}

IMPLEMENT_DYNAMIC(COptionTreeItemFloatEdit, CEdit)

COptionTreeItemFloatEdit::COptionTreeItemFloatEdit(GenApi::CFloatPtr pNode)
    : m_dValue(0.0), m_dMinimum(0.0), m_dMaximum(0.0), m_pNode(pNode)
{
    if (!m_pNode)
        return;
    RefreshFromNode();
    // An item that cannot follow its node is not made at all.
    RegisterNodeCallbackOrThrow(m_pNode);
}

COptionTreeItemFloatEdit::~COptionTreeItemFloatEdit() = default;

double COptionTreeItemFloatEdit::GetValue() const
{
    return m_dValue;
}

double COptionTreeItemFloatEdit::GetMinimum() const
{
    return m_dMinimum;
}

double COptionTreeItemFloatEdit::GetMaximum() const
{
    return m_dMaximum;
}

void COptionTreeItemFloatEdit::SetEditValue(double value, const CString& text)
{
    SetNodeText(text.IsEmpty() ? FallbackText(value) : text);
}

BOOL COptionTreeItemFloatEdit::GetEditValue(double& value) const
{
    return ParseEditText(value, &CheckEditText, &ParseDecimalFraction);
}

BOOL COptionTreeItemFloatEdit::CheckEditText(CString text)
{
    return HasDigitAndNoneOf(text, kRefusedCharacters);
}

void COptionTreeItemFloatEdit::RefreshFromNode()
{
    RefreshNumberField(m_pNode, [this] {
        ReadValueAndRange(m_pNode, m_dValue, m_dMinimum, m_dMaximum);
        SetEditValue(m_dValue, GetNodeText());
    });
}

void COptionTreeItemFloatEdit::StoreValue()
{
    double value = 0.0;
    const BOOL accepted = GetEditValue(value);
    StoreParsedValue(m_pNode, accepted, value);
}

void COptionTreeItemFloatEdit::ShowNodeValue()
{
    if (!m_pNode)
        return;
    try
    {
        SetEditValue(m_dValue, GetNodeText());
    }
    catch (const GenICam::GenericException&)
    {
        // The control's text stays empty.
    }
}

// Commas count as full stops. A text that then has two decimal points, as 1,234.5 has, gives no telling which
// number was meant and is refused. Otherwise the longest run of digits with at most one point after the
// leading white space is the number, converted the same way whatever the locale or the regional settings.
BOOL COptionTreeItemFloatEdit::ParseDecimalFraction(const CString& checkedText, double& value)
{
    value = 0.0;
    int points = 0;
    for (int position = 0; position < checkedText.GetLength(); ++position)
        points += IsDecimalPoint(checkedText[position]) ? 1 : 0;
    if (points > 1)
        return FALSE;
    std::string number;
    for (int position = SkipLeadingSpace(checkedText); position < checkedText.GetLength(); ++position)
    {
        const TCHAR character = checkedText[position];
        if (IsDecimalDigit(character))
            number += static_cast<char>(character);
        else if (IsDecimalPoint(character))
            number += '.';
        else
            break;
    }
    value = ConvertDecimal(number);
    return TRUE;
}

// Digits with at most one full stop; without a digit the value is 0.0. A number beyond the range of a double
// gives the largest one, as the integer edit gives its largest integer; one too small to tell from 0 gives 0.0.
double COptionTreeItemFloatEdit::ConvertDecimal(const std::string& number)
{
    double value = 0.0;
    const char* const end = number.data() + number.size();
    const std::from_chars_result result = std::from_chars(number.data(), end, value);
    if (result.ec == std::errc::result_out_of_range)
    {
        const std::string::size_type wholeDigits = number.find('.');
        const bool atLeastOne = number.find_first_not_of('0') < wholeDigits;
        return atLeastOne ? std::numeric_limits<double>::max() : 0.0;
    }
    return result.ec == std::errc() ? value : 0.0;
}

// The shortest plain decimal that reads back as the value, so that committing the shown text unchanged writes
// the value itself. Signs and the words that stand for no finite number ("nan", "inf") are shown as they are,
// and the parse rule refuses them.
CString COptionTreeItemFloatEdit::FallbackText(double value)
{
    // Room for the longest fixed form of a double, 327 characters (a sign, "0." and 324 digits).
    std::array<char, 512> digits{};
    const std::to_chars_result result =
        std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed);
    return CString(std::string(digits.data(), result.ptr).c_str());
}

CString COptionTreeItemFloatEdit::GetNodeText() const
{
    const GenICam::gcstring text =
        m_pNode->ToString(COptionTreeNodeAccess::kReadVerify, COptionTreeNodeAccess::kReadIgnoreCache);
    return CString(text.c_str());  // the calling thread's ANSI code page
}

#pragma once

#include "COptionTreeEditorItem.h"
#include "COptionTreeNodeAccess.h"

#include <afxwin.h>

// What the integer and floating-point edit items share: an edit control that is at the same time a tree row.
// It is created hidden over the row's value column, shown with the caret at the start when the row is edited,
// and commits on Enter or when the keyboard focus moves on inside the tree; the row shows the control's text
// while it is hidden. The derived item holds its typed node and values and brings its own parse rule and
// text form; the steps of reading, parsing and writing around them are here.
class COptionTreeItemEditField : public CEdit, public COptionTreeEditorItem
{
public:
    // Item option bits.
    static constexpr UINT kOptionDigitsOnly = 0x200;
    static constexpr UINT kOptionPassword = 0x400;
    static constexpr UINT kOptionMultiline = 0x40000;
    static constexpr int kMultilineRowHeight = 75;
    static constexpr TCHAR kPasswordMask = _T('*');

    ~COptionTreeItemEditField() override;

// Attributes
    UINT GetOptions() const;
    BOOL HasOption(UINT option) const;

// Operations
    // Makes the hidden edit control; FALSE without an owner tree, when it exists already (nothing changes) or
    // when the window cannot be created.
    BOOL CreateItem(UINT options, DWORD extraStyle);

// COptionTreeItem
    void PaintValue(CDC* pDC, const RECT* pRect) override;
    void ShowEditor() override;
    void RepositionEditor() override;
    void RepositionAfterCommit() override;
    void OnDeselected() override;

protected:
    COptionTreeItemEditField();

// Overridables
    // The last step of CreateItem: give the new control the node's value as text.
    virtual void ShowNodeValue() = 0;

// Implementation for the number fields
    typedef BOOL (*CharacterTest)(CString text);
    template <class TValue>
    using ParseRule = BOOL (*)(const CString& checkedText, TValue& value);

    // The character test of the parse rules: at least one decimal digit and none of the refused characters.
    static BOOL HasDigitAndNoneOf(const CString& text, LPCTSTR refusedCharacters);
    // Where a number starts: the position of the first character after the leading white space.
    static int SkipLeadingSpace(const CString& text);
    // 0 to 9 only: other scripts' digits make no number here.
    static bool IsDecimalDigit(TCHAR character);

    // A refresh: for a readable node, read stores the values and sets the control's text inside the protected
    // block; a fault there ends the refresh with the text, the read-only flag and the row as they were.
    // Otherwise the read-only flag follows writability and the row is painted anew.
    template <class TRead>
    void RefreshNumberField(GenApi::IValue* pValue, TRead read)
    {
        if (!pValue)
            return;
        try
        {
            if (!COptionTreeNodeAccess::IsReadable(pValue))
                return;
            read();
        }
        catch (const GenICam::GenericException&)
        {
            return;
        }
        UpdateReadOnlyFromNode(pValue, EAccessFault::KeepFlag);
        RepaintRow();
    }

    template <class TPointer, class TValue>
    static void ReadValueAndRange(const TPointer& pNode, TValue& value, TValue& minimum, TValue& maximum)
    {
        value = pNode->GetValue(COptionTreeNodeAccess::kReadVerify, COptionTreeNodeAccess::kReadIgnoreCache);
        minimum = pNode->GetMin();
        maximum = pNode->GetMax();
    }

    // The control's text through the character test and the parse rule: FALSE and a zero value without a
    // window or for a refused text.
    template <class TValue>
    BOOL ParseEditText(TValue& value, CharacterTest test, ParseRule<TValue> parse) const
    {
        value = TValue();
        if (!HasEditorWindow())
            return FALSE;
        CString text;
        GetWindowText(text);
        if (!test(text))
            return FALSE;
        return parse(text, value);
    }

    // A commit: the parsed value is written, verified, only when the text was accepted and the node is
    // writable; anything else, a write that GenApi refuses included, shows the node's value again. The
    // control is hidden in every case, unless the write's callbacks deleted the row with it.
    template <class TPointer, class TValue>
    void StoreParsedValue(const TPointer& pNode, BOOL accepted, TValue value)
    {
        const BOOL alive = WriteOrShowNodeValue([&] {
            if (!pNode || !accepted || !COptionTreeNodeAccess::IsWritable(pNode))
                return false;
            pNode->SetValue(value, COptionTreeNodeAccess::kWriteVerify);
            return true;
        });
        if (alive)
            HideEditor();
    }

    // The control's text as the node gave it; a refused commit shows it again even when the node cannot be
    // read at that moment.
    void SetNodeText(const CString& text);

// COptionTreeNodeItem
    void ShowNodeValueAgain() override;

// Message handlers
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    DECLARE_MESSAGE_MAP()

// Implementation
private:
    static DWORD ControlStyle(UINT options, DWORD extraStyle);
    BOOL EnterCommits() const;
    CString GetShownText() const;
    void PutCaretAtStart();

    UINT m_nOptions;
    CString m_nodeText;
};

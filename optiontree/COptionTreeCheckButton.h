#pragma once

#include <afxwin.h>

class COptionTree;

// A small owner-drawn check box, with "Enabled" or "Disabled" beside it on request. A release of the left
// button on it asks the derived class, through OnCheckToggled, for the opposite state; the button never
// changes its state itself. It paints in the owner tree's colours and shared font, into a memory bitmap.
class COptionTreeCheckButton : public CWnd
{
public:
    // Option bit: draw the state text right of the box, and let the text toggle too.
    static constexpr UINT kOptionStateText = 0x40000;
    static constexpr int kBoxLeft = 1;
    static constexpr int kBoxTop = 4;
    static constexpr int kBoxSize = 14;
    static constexpr int kTextGap = 5;  // between the box and the state text

    COptionTreeCheckButton();
    ~COptionTreeCheckButton() override;

// Attributes
    BOOL GetCheck() const;
    CString GetCheckedText() const;
    CString GetUncheckedText() const;
    BOOL HasOption(UINT mask) const;
    void SetOwnerTree(COptionTree* tree);

// Overridables
    // A release on the box (or its text) asks for this state; nothing happens here.
    virtual void OnCheckToggled(BOOL checked);

// Message handlers
protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

// Implementation
    // The text that goes with a state.
    CString GetStateText(BOOL checked) const;
    // The box's rectangle with its top left corner here.
    static CRect BoxRect(int left, int top);

private:
    void DrawButton(CDC& dc, const CRect& client);

    // Fields in their documented order; the derived class writes the check state and the option bits.
    CString m_uncheckedText;
    CString m_checkedText;
protected:
    BOOL m_nCheck;  // 0 or 1
private:
    CRect m_rcHit;  // client coordinates, from the last paint
    COptionTree* m_pTree;
protected:
    UINT m_nOptions;
};

#pragma once

#include <afxwin.h>

class COptionTree;

// The description pane under the rows: the focused row's label and description, double-buffered.
class COptionTreeInfo : public CStatic
{
public:
    static constexpr int kTextInset = 4;

    COptionTreeInfo();
    ~COptionTreeInfo() override;

// Operations
    void SetOwnerTree(COptionTree* tree);

// Message handlers
protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

// Implementation
private:
    void GetTexts(CString& title, CString& description) const;
    void DrawTexts(CDC& dc, const RECT& textArea) const;

    COptionTree* m_pOwnerTree;
};

#pragma once

#include "COptionTreeEditorItem.h"

#include <GenApi/GenApi.h>

#include <afxwin.h>

// The row editor of an integer feature that is not a plain number: the value as text, two step buttons and a
// track with an elliptical thumb on a linear or logarithmic scale. The slider is a window of its own, shown over
// the value column while its row is selected; the row draws the same picture while it is hidden. It writes its
// node at once: at every mouse move while the thumb is dragged, when a step button is released over itself and
// at every tick of the auto-repeat timer while a step button is held, and at each notch of the wheel, which
// steps as the buttons do.
class COptionTreeItemSlider : public CWnd, public COptionTreeEditorItem
{
    DECLARE_DYNAMIC(COptionTreeItemSlider)
public:
    // Interaction states.
    static constexpr int kStateIdle = 0;
    static constexpr int kStateUpHeld = 1;
    static constexpr int kStateDownHeld = 2;
    static constexpr int kStateDragging = 3;

    static constexpr UINT_PTR kRepeatTimerId = 1002;
    static constexpr UINT kRepeatPeriod = 100;  // milliseconds
    static constexpr UINT kUpArrowBitmapId = 129;
    static constexpr UINT kDownArrowBitmapId = 1004;
    static constexpr int kMinTextColumnWidth = 50;
    static constexpr int kThumbWidth = 10;

    // Where the last drawing put the parts of the picture, in the coordinates of the rectangle it was given.
    struct CLayout
    {
        RECT textArea;
        RECT track;
        RECT line;        // kept from an earlier drawing while the track is no wider than the thumb
        RECT upButton;    // kept from an earlier drawing in the disabled look, which has no buttons
        RECT downButton;
    };

    explicit COptionTreeItemSlider(GenApi::CPointer<GenApi::IInteger> pNode);
    ~COptionTreeItemSlider() override;

// Overridables (SetLogarithmic is the first slot after the window's own)
    // Stores the scale only; the next drawing uses it.
    virtual void SetLogarithmic(BOOL on);

// Attributes
    BOOL IsLogarithmic() const;
    // The value shown; the node's value at the last refresh unless a drag changed it since.
    INT64 GetValue() const;
    INT64 GetMinimum() const;
    INT64 GetMaximum() const;
    INT64 GetIncrement() const;
    int GetState() const;
    int GetTextColumnWidth() const;
    const CLayout& GetLayout() const;

// Operations
    // Makes the hidden slider window in the row window; the keyboard focus stays where it is. The arguments are
    // the option bits and extra style of the other editors, unused here. FALSE without an owner tree, when the
    // window exists already (nothing changes) or when it cannot be created.
    BOOL CreateItem(UINT options, DWORD extraStyle);
    // The whole picture inside rect, the layout stored for the input handlers.
    void DrawSlider(CDC* pDC, const RECT& rect);

// COptionTreeNodeItem
    void RefreshFromNode() override;
    void OnNodeChanged(GenApi::INode* pNode) override;

// COptionTreeItem
    void PaintValue(CDC* pDC, const RECT* pRect) override;
    void RepositionEditor() override;
    void RepositionAfterCommit() override;
    void OnDeselected() override;
    void OnSelected() override;

protected:
// Overridables
    // The millisecond clock of the auto-repeat (timeGetTime).
    virtual DWORD ReadClock() const;

// Message handlers
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnCaptureChanged(CWnd* pWnd);
    // Handles no keys of its own: the row window's keys go on to it.
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg UINT OnGetDlgCode();
    DECLARE_MESSAGE_MAP()

// Implementation
private:
    class CGraphics;

    // The drag's value under the pointer, written; FALSE when the host deleted this row meanwhile.
    BOOL DragTo(CPoint point);
    // One auto-repeat tick; FALSE when the host deleted this row meanwhile.
    BOOL StepRepeat();
    // The step of the button held in the pressed state when it is released over itself; FALSE when the host
    // deleted this row meanwhile.
    BOOL StepAtRelease(int pressed, CPoint layoutPoint);
    // A press goes on only while the slider holds the capture and is shown and enabled. Hiding the slider or its
    // tree leaves it the capture, so each tick, move or release that would write for a press asks first.
    BOOL IsPressGoingOn() const;
    // Back to idle: the timer stops, the capture goes and the window shows the buttons raised.
    void EndPress();
    // Writes the value that step computes from the node's current value, if the node is readable and writable.
    template <class TStep>
    BOOL WriteStep(TStep step);
    // One write of the slider's own through the shared refused-write rule. FALSE when a receiver of the write's
    // node callbacks deleted this row: the caller returns at once, without touching the item or its window.
    template <class TWrite>
    BOOL WriteNode(TWrite write);
    BOOL IsWritableNode() const;
    CPoint ToLayout(CPoint client) const;
    void StartRepeat();
    void StopRepeat();
    // Paints the slider window anew at once, if it exists.
    void RepaintWindow();
    CString ValueText() const;

    // DrawSlider's steps.
    CSize MeasureValueText(CDC* pDC, const CString& text) const;
    void LayOutText(const RECT& rect);
    void DrawNumber(CDC* pDC, const CString& text, int textHeight) const;
    void DrawStepButtons(CDC* pDC, CGraphics& graphics, const RECT& rect);
    void DrawArrowGlyphs(CDC* pDC, CGraphics& graphics) const;
    void DrawTrack(CGraphics& graphics, BOOL enabled);

    int m_textColumnWidth;
    INT64 m_minimum;
    INT64 m_maximum;
    INT64 m_value;
    INT64 m_increment;
    BOOL m_logarithmic;
    CLayout m_layout;
    DWORD m_pressTime;
    int m_state;
    int m_wheelRest;  // of a turn smaller than a notch, added to the next one
    GenApi::CPointer<GenApi::IInteger> m_pNode;
};

/*
 * Gives each slider test a new node map and host, and turns user gestures into messages sent to
 * the slider's window. AddSlider has to come before any gesture, since the gestures need its
 * window handle. Time is an input as well: Tick stores the clock value that ReadClock returns,
 * then sends the timer message.
 */
#include "CSliderFixture.h"

#include <objidl.h>
#include <gdiplus.h>

#include "TestInput.h"

DWORD CTestSlider::ReadClock() const
{
    return now;
}

void CSliderFixture::SetUpTestSuite()
{
    // As every control does: once, never shut down.
    static ULONG_PTR token = 0;
    // GoogleTest runs this for each suite built on the fixture, so the static token keeps GDI+
    // from being started again.
    if (token != 0)
        return;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

void CSliderFixture::SetUp()
{
    m_map.AddCategory("Root").Feature("Width");
    m_map.AddInteger("Width").Min(0).Max(kMaximum).Inc(kIncrement).Value(kStart).Representation(GenApi::Linear);
    m_host = std::make_unique<CItemTestHost>();
}

void CSliderFixture::TearDown()
{
    // The host goes while the node map still exists, as its rows are bound to nodes of that map.
    m_host.reset();
}

CTestSlider* CSliderFixture::AddSlider(const char* node)
{
    CTestSlider* slider = m_host->Insert(new CTestSlider(GenApi::CIntegerPtr(m_map.GetNode(node))));
    slider->CreateItem(0, 0);
    m_host->Repaint();
    return slider;
}

void CSliderFixture::SelectRow(const CTestSlider* slider)
{
    m_host->ClickRowAt(slider->GetSafeHwnd());
    PumpMessages();
}

void CSliderFixture::Send(const CTestSlider* slider, UINT message, POINT at, WPARAM keys)
{
    SendMouse(slider->GetSafeHwnd(), message, at, keys);
}

void CSliderFixture::Press(const CTestSlider* slider, POINT at)
{
    Send(slider, WM_LBUTTONDOWN, at, MK_LBUTTON);
}

void CSliderFixture::Move(const CTestSlider* slider, POINT at)
{
    Send(slider, WM_MOUSEMOVE, at, MK_LBUTTON);
}

void CSliderFixture::Release(const CTestSlider* slider, POINT at)
{
    Send(slider, WM_LBUTTONUP, at);
}

void CSliderFixture::Tick(CTestSlider* slider, DWORD now)
{
    // Set first, because SendMessageW runs the timer handler before it returns.
    slider->now = now;
    ::SendMessageW(slider->GetSafeHwnd(), WM_TIMER, COptionTreeItemSlider::kRepeatTimerId, 0);
}

void CSliderFixture::Wheel(const CTestSlider* slider, short delta)
{
    CRect client;
    slider->GetClientRect(&client);
    SendWheel(slider->GetSafeHwnd(), delta, client.CenterPoint());
}

POINT CSliderFixture::DragPoint(int offset)
{
    return POINT{kTextColumn + kLineInset + offset, 10};
}

int CSliderFixture::LineLength(const CTestSlider* slider)
{
    CRect client;
    slider->GetClientRect(&client);
    const int trackRight = client.right - kLineInset;
    // With a client area 200 wide, trackRight is 195 and the length is 190 - 57 = 133.
    return (trackRight - kLineInset) - (kTrackLeft + kLineInset);
}

int CSliderFixture::Writes(const char* node) const
{
    return m_map.GetCallCount(node, GenApi::ENodeOperation::SetValue);
}

int64_t CSliderFixture::ValueOf(const char* node) const
{
    return m_map.GetInteger(node);
}

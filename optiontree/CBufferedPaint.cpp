/*
 * Construction begins the paint and selects a client-sized bitmap into the memory context; callers
 * draw through GetDC, and destruction copies the result out.
 */
#include "CBufferedPaint.h"

CBufferedPaint::CBufferedPaint(CWnd& wnd) : m_paint(&wnd), m_client(0, 0, 0, 0), m_previousBitmap(nullptr)
{
    wnd.GetClientRect(&m_client);
    m_memory.CreateCompatibleDC(&m_paint);
    m_bitmap.CreateCompatibleBitmap(&m_paint, m_client.Width(), m_client.Height());
    m_previousBitmap = ::SelectObject(m_memory.GetSafeHdc(), m_bitmap.GetSafeHandle());
}

CBufferedPaint::~CBufferedPaint()
{
    // This body runs before the members are destroyed, so m_paint has not yet ended the paint.
    const HDC memory = m_memory.GetSafeHdc();
    ::BitBlt(m_paint.GetSafeHdc(), 0, 0, m_client.Width(), m_client.Height(), memory, 0, 0, SRCCOPY);
    ::SelectObject(memory, m_previousBitmap);
}

CDC& CBufferedPaint::GetDC()
{
    return m_memory;
}

const CRect& CBufferedPaint::GetClient() const
{
    return m_client;
}

const RECT& CBufferedPaint::GetUpdateRect() const
{
    return m_paint.m_ps.rcPaint;
}

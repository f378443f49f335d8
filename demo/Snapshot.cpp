/*
 * Saves a window's client area in three steps: start GDI+, repaint the window and copy its pixels
 * into a GDI bitmap, then encode that bitmap to the given path. The GDI+ session is a local of the
 * exported function, so it outlives the encoding and ends on each return path.
 */
#include "Snapshot.h"

#include <objidl.h>

#include <gdiplus.h>

namespace
{

// GDI+'s built-in PNG encoder.
const CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};

class GdiplusSession
{
public:
    GdiplusSession()
    {
        Gdiplus::GdiplusStartupInput input;
        m_ok = Gdiplus::GdiplusStartup(&m_token, &input, nullptr) == Gdiplus::Ok;
    }
    ~GdiplusSession()
    {
        // The token is valid for shutdown only after a successful startup.
        if (m_ok)
            Gdiplus::GdiplusShutdown(m_token);
    }
    bool ok() const { return m_ok; }

private:
    ULONG_PTR m_token = 0;
    bool m_ok = false;
};

// Copies the client area, children included, from the screen into a new bitmap.
HBITMAP CaptureClientArea(HWND window)
{
    RECT rc;
    GetClientRect(window, &rc);
    HDC windowDc = GetDC(window);
    HDC memDc = CreateCompatibleDC(windowDc);
    // Made from the window's context: a new memory context holds a monochrome bitmap, and so would
    // yield a monochrome copy.
    HBITMAP bitmap = CreateCompatibleBitmap(windowDc, rc.right, rc.bottom);
    HGDIOBJ old = SelectObject(memDc, bitmap);
    BitBlt(memDc, 0, 0, rc.right, rc.bottom, windowDc, 0, 0, SRCCOPY);
    // GDI+ must not be given a bitmap that is still selected into a device context.
    SelectObject(memDc, old);
    DeleteDC(memDc);
    ReleaseDC(window, windowDc);
    return bitmap;
}

bool SaveBitmapPng(HBITMAP bitmap, const wchar_t* path)
{
    Gdiplus::GpBitmap* image = nullptr;
    if (Gdiplus::DllExports::GdipCreateBitmapFromHBITMAP(bitmap, nullptr, &image) != Gdiplus::Ok)
        return false;
    const bool saved =
        Gdiplus::DllExports::GdipSaveImageToFile(image, path, &kPngEncoder, nullptr) == Gdiplus::Ok;
    Gdiplus::DllExports::GdipDisposeImage(image);
    return saved;
}

} // namespace

bool SaveClientAreaPng(HWND window, const wchar_t* path)
{
    GdiplusSession gdiplus;
    if (!gdiplus.ok())
        return false;
    // RDW_UPDATENOW paints before the call returns, so the copy below does not pick up stale
    // content.
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    HBITMAP bitmap = CaptureClientArea(window);
    const bool saved = bitmap && SaveBitmapPng(bitmap, path);
    DeleteObject(bitmap);
    return saved;
}

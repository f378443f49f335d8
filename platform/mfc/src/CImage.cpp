/*
 * Owns a bitmap and draws it onto a caller's DC. Attach caches the size and colour depth that the
 * shorter drawing overloads use, and Detach resets them together with the handle. Each drawing
 * path ends in a full overload that rejects an empty image and selects the bitmap into a memory DC
 * for that one call.
 */
#include "kdmfc/CImage.h"

// Memory DC with the bitmap selected, for the length of one drawing call. GDI allows a bitmap in
// only one DC at a time, so the selection must not outlast the call.
class CImage::SourceDC
{
public:
    SourceDC(HDC hDestDC, HBITMAP hBitmap)
        : m_hDC(::CreateCompatibleDC(hDestDC)),
          m_hOldBitmap(m_hDC != nullptr ? ::SelectObject(m_hDC, hBitmap) : nullptr)
    {
    }
    ~SourceDC()
    {
        if (m_hDC == nullptr)
            return;
        ::SelectObject(m_hDC, m_hOldBitmap);
        ::DeleteDC(m_hDC);
    }
    SourceDC(const SourceDC&) = delete;
    SourceDC& operator=(const SourceDC&) = delete;

    HDC Get() const { return m_hDC; }

private:
    // Must stay declared before m_hOldBitmap: members are initialised in declaration order, and
    // the second initialiser reads this one.
    HDC m_hDC;
    HGDIOBJ m_hOldBitmap;
};

CImage::~CImage()
{
    Destroy();
}

// Takes ownership of hBitmap on success and drops the previous bitmap in either case. The
// orientation argument is ignored. If the handle is null or is not a bitmap, the image stays
// empty.
void CImage::Attach(HBITMAP hBitmap, DIBOrientation) noexcept
{
    Destroy();
    BITMAP bitmap = {};
    if (hBitmap == nullptr || ::GetObjectW(hBitmap, sizeof(bitmap), &bitmap) == 0)
        return;
    m_hBitmap = hBitmap;
    m_nWidth = bitmap.bmWidth;
    m_nHeight = bitmap.bmHeight;
    m_nBPP = bitmap.bmBitsPixel;
}

// The caller becomes the owner; the sizes are zeroed too, so they never describe a bitmap that has
// gone.
HBITMAP CImage::Detach() noexcept
{
    HBITMAP hBitmap = m_hBitmap;
    m_hBitmap = nullptr;
    m_nWidth = m_nHeight = m_nBPP = 0;
    return hBitmap;
}

void CImage::Destroy() noexcept
{
    HBITMAP hBitmap = Detach();
    if (hBitmap != nullptr)
        ::DeleteObject(hBitmap);
}

void CImage::LoadFromResource(HINSTANCE hInstance, LPCTSTR pszResourceName) noexcept
{
    // Zero sizes without LR_DEFAULTSIZE keep the resource's own size, and LR_CREATEDIBSECTION
    // keeps its colours instead of mapping them to the display. A failed load passes null to
    // Attach and leaves the image empty.
    Attach(static_cast<HBITMAP>(::LoadImageW(hInstance, pszResourceName, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION)));
}

void CImage::LoadFromResource(HINSTANCE hInstance, UINT nIDResource) noexcept
{
    LoadFromResource(hInstance, MAKEINTRESOURCE(nIDResource));
}

BOOL CImage::TransparentBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                            int nSrcWidth, int nSrcHeight, UINT crTransparent) const noexcept
{
    if (IsNull())
        return FALSE;
    SourceDC source(hDestDC, m_hBitmap);
    // Source pixels equal to crTransparent are skipped; the rest are stretched when the two sizes
    // differ.
    return ::TransparentBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, source.Get(), xSrc, ySrc, nSrcWidth,
                            nSrcHeight, crTransparent);
}

BOOL CImage::TransparentBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                            UINT crTransparent) const noexcept
{
    return TransparentBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, 0, 0, m_nWidth, m_nHeight, crTransparent);
}

BOOL CImage::TransparentBlt(HDC hDestDC, const RECT& rectDest, UINT crTransparent) const noexcept
{
    // The rectangle becomes a position and a size: left = 10 and right = 42 give a width of 32.
    return TransparentBlt(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left,
                          rectDest.bottom - rectDest.top, crTransparent);
}

BOOL CImage::BitBlt(HDC hDestDC, int xDest, int yDest, DWORD dwROP) const noexcept
{
    // An empty image passes zero sizes here and is turned away by the IsNull check in the full
    // overload.
    return BitBlt(hDestDC, xDest, yDest, m_nWidth, m_nHeight, 0, 0, dwROP);
}

BOOL CImage::BitBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                    DWORD dwROP) const noexcept
{
    if (IsNull())
        return FALSE;
    SourceDC source(hDestDC, m_hBitmap);
    // Copies without scaling: nDestWidth and nDestHeight apply to source and destination alike.
    return ::BitBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, source.Get(), xSrc, ySrc, dwROP);
}

BOOL CImage::Draw(HDC hDestDC, int xDest, int yDest) const noexcept
{
    return Draw(hDestDC, xDest, yDest, m_nWidth, m_nHeight);
}

BOOL CImage::Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight) const noexcept
{
    if (IsNull())
        return FALSE;
    SourceDC source(hDestDC, m_hBitmap);
    // The source is the whole image, so a destination of another size scales it; a 16 by 16 image
    // drawn at 32 by 32 doubles each side.
    return ::StretchBlt(hDestDC, xDest, yDest, nDestWidth, nDestHeight, source.Get(), 0, 0, m_nWidth, m_nHeight,
                        SRCCOPY);
}

BOOL CImage::Draw(HDC hDestDC, const RECT& rectDest) const noexcept
{
    return Draw(hDestDC, rectDest.left, rectDest.top, rectDest.right - rectDest.left, rectDest.bottom - rectDest.top);
}

#pragma once
// ATL-shaped image: owns one bitmap and draws it into device contexts.

#include "AfxDefs.h"

class CImage
{
public:
    enum DIBOrientation
    {
        DIBOR_DEFAULT,
        DIBOR_BOTTOMUP,
        DIBOR_TOPDOWN
    };

    CImage() noexcept = default;
    ~CImage();
    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

// Attributes
    bool IsNull() const noexcept { return m_hBitmap == nullptr; }
    int GetWidth() const noexcept { return m_nWidth; }
    int GetHeight() const noexcept { return m_nHeight; }
    int GetBPP() const noexcept { return m_nBPP; }
    operator HBITMAP() const noexcept { return m_hBitmap; }

// Operations
    // Takes ownership; an image held before is destroyed.
    void Attach(HBITMAP hBitmap, DIBOrientation eOrientation = DIBOR_DEFAULT) noexcept;
    HBITMAP Detach() noexcept;
    void Destroy() noexcept;
    void LoadFromResource(HINSTANCE hInstance, LPCTSTR pszResourceName) noexcept;
    void LoadFromResource(HINSTANCE hInstance, UINT nIDResource) noexcept;

    // Pixels of crTransparent in the source are left out.
    BOOL TransparentBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                        int nSrcWidth, int nSrcHeight, UINT crTransparent = CLR_INVALID) const noexcept;
    BOOL TransparentBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight,
                        UINT crTransparent = CLR_INVALID) const noexcept;
    BOOL TransparentBlt(HDC hDestDC, const RECT& rectDest, UINT crTransparent = CLR_INVALID) const noexcept;
    BOOL BitBlt(HDC hDestDC, int xDest, int yDest, DWORD dwROP = SRCCOPY) const noexcept;
    BOOL BitBlt(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight, int xSrc, int ySrc,
                DWORD dwROP = SRCCOPY) const noexcept;
    BOOL Draw(HDC hDestDC, int xDest, int yDest) const noexcept;
    BOOL Draw(HDC hDestDC, int xDest, int yDest, int nDestWidth, int nDestHeight) const noexcept;
    BOOL Draw(HDC hDestDC, const RECT& rectDest) const noexcept;

private:
    // The bitmap selected into a memory DC for one drawing call.
    class SourceDC;

    HBITMAP m_hBitmap = nullptr;
    int m_nWidth = 0;
    int m_nHeight = 0;
    int m_nBPP = 0;
};
